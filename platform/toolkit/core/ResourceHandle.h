#pragma once
// The current-module switch. Resources (strings, menus, dialogs' texts) are looked up in the
// module whose handle is current, then in the modules that joined the resource chain:
//
//  - the program registers its own module at start-up (AfxSetInstanceHandle); it is the current
//    one until something switches;
//  - a library that keeps its resources off the chain (the dialogs library) makes its module
//    current at every entry (AfxSetResourceHandle) and leaves it so; the program switches back
//    to its own module when it is idle;
//  - a library that joins the chain (AfxAddResourceModule, the tools library at start-up) is
//    searched after the current module whatever is current; the last joined is searched first.
//
// So while the dialogs library is current, the program's own strings are not found: code that
// needs them makes the program's module current first (CResourceHandleScope).
#include "toolkit/core/ResourceModule.h"
#include "toolkit/core/WinTypes.h"

HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE module);

// The current module; the instance handle while none was set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// Joining and leaving the resource chain.
void AfxAddResourceModule(HINSTANCE module);
void AfxRemoveResourceModule(HINSTANCE module);

// The module whose folder holds a file (a path within the folder, "icons/148.svg"): the current
// module, then the chain; null when none.
HINSTANCE AfxFindFileResourceHandle(const QString& fileName);

// The module whose string table holds id: the current module, then the chain; null when none.
HINSTANCE AfxFindStringResourceHandle(UINT id);

// Loads string id by the rule above. False (text untouched) when no module has it.
bool AfxLoadString(UINT id, QString& text);
// The text of string id, or an empty text when no module has it.
QString AfxLoadString(UINT id);
