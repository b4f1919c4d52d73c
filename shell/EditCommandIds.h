#pragma once
// The command ids of the Edit menu that the main frame handles (the report views answer some of
// them themselves and keep their own names for them).
#include "toolkit/core/WinTypes.h"

constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_DELETE = 57633;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 33075;
constexpr UINT ID_FORMAT_PAINTER = 33086;
constexpr UINT ID_EDIT_PREFERENCES = 39401;
