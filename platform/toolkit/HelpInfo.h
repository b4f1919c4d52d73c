#pragma once
// A help request (F1 or "What's This?") and the framework's help commands.
#include "toolkit/core/WinTypes.h"

// The framework's help commands: the Help button of a property sheet sends ID_HELP to its active
// page; ID_CONTEXT_HELP asks the program for help on what is under the cursor.
constexpr UINT ID_HELP = 0xE146;
constexpr UINT ID_CONTEXT_HELP = 0xE145;

// A help request: HELPINFO_WINDOW for a control, HELPINFO_MENUITEM for a menu item.
constexpr int HELPINFO_WINDOW = 1;
constexpr int HELPINFO_MENUITEM = 2;
struct HELPINFO
{
    UINT cbSize = sizeof(HELPINFO);
    int iContextType = HELPINFO_WINDOW;
    // The control's id (0 when it has none).
    int iCtrlId = 0;
    void* hItemHandle = nullptr;
    DWORD_PTR dwContextId = 0;
    // The mouse position in screen coordinates.
    POINT MousePos;
};
