#pragma once
// The program's help topics by help context: the number with which a window answers the
// help-mode hit test (CDialog::OnHelpHitTest). The main program installs the handler that opens
// the topic of a context in its help file; tests install a recorder. Without a handler nothing
// opens.
#include "toolkit/core/WinTypes.h"

#include <functional>

// The help context of a dialog or property page: its template id above this base, so that dialog
// contexts never meet the contexts of windows.
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
constexpr DWORD DialogHelpContext(UINT templateId)
{
    return HID_BASE_RESOURCE + templateId;
}

using HelpContextHandler = std::function<void(DWORD context)>;

// Installs handler (an empty one: none) and returns the handler installed before.
HelpContextHandler AfxSetHelpContextHandler(HelpContextHandler handler);
// Opens the program's help at the topic of context.
void AfxShowHelpContext(DWORD context);

// The help context of the window last asked by a help-mode hit test (views, bars and the main
// frame store theirs here); 0 before any.
extern DWORD gLastHelpId;
