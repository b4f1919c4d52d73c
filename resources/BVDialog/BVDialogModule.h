#pragma once
// The resource module of the dialogs library: its string table and other tables (resources/BVDialog).
#include "toolkit/core/ResourceModule.h"

HINSTANCE BVDialogModule();
