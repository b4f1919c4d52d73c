#pragma once
// Where library code finds the program's main window: the main frame registers its message target
// at start-up; the controller, the engine and the dialogs send their private messages to it.
// The registration ends by itself when the target is destroyed.
#include "toolkit/core/Message.h"

// The registered main window, or null (no frame yet, or it has been destroyed).
HWND AfxGetMainWnd();
// Registers the main window (null clears it). A handle that is not a live target clears it too.
void AfxSetMainWnd(HWND target);
// Whether the handle is a live message target.
bool IsWindow(HWND target);
