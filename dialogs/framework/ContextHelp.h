#pragma once
// Context help of the dialogs library, shared by every dialog and property page of the program
// (the tools library calls the same functions with tables and resources of its own).
//
// Each dialog or page class has a table smHelpContext of int pairs (control id, help-string id)
// ended by a control id of 0, and a keyword list. F1 on a control, or a click on it in "What's
// This?" mode, shows the control's help string in a small pop-up at the mouse cursor
// (DialogHelpInfo); the Help button asks the program for help (DialogHelpButton).
//
//     const int CMyDialog::smHelpContext[] = {IDC_NAME, 20578, IDC_LENGTH, 20579, 0};
#include "toolkit/Dialog.h"

class QKeyEvent;
class QWidget;

// The help string shown for a control that has no entry in its table.
inline constexpr int NO_SPECIFIC_HELP_ID = 20410;
// The help id that stands for QMTCore's global help string.
inline constexpr int GLOBAL_HELP_ID = 9999;

// The help-string id of control ctrlId in a table of smHelpContext form: the first pair with that
// control; NO_SPECIFIC_HELP_ID when none (or no table).
int findHelpId(int ctrlId, const int* table);

// Shows the pop-up for help-string id helpId at the mouse cursor (the point is not used): 0 shows
// nothing; GLOBAL_HELP_ID shows the global help string when one is stored, and clears it;
// otherwise the string of that id, from the current resources or else the dialogs library's.
// A missing or empty string shows a pointer to the help contents.
void ContextHelp(int helpId, const POINT* point);

// True while the last context-help pop-up is on the screen.
bool IsContextHelpUp();

// The last context-help pop-up while it is up; null otherwise.
QWidget* ContextHelpWindow();

// Makes the dialogs library's resources current and posts ID_CONTEXT_HELP to window; the command
// takes the route of the window, its owners and the program. The two texts are not used.
void DialogHelp2(QWidget* window, const char* keywords, const char* text);

// The body of every class's OnHelpInfo: for a control (HELPINFO_WINDOW) makes the module of the
// table's strings current and shows the control's help; nothing for a menu item or no request.
// Answers TRUE, but FALSE for OK, Cancel and Help when the table has no text for them: help on
// those buttons is the dialog's topic (its help-mode hit test).
BOOL DialogHelpInfo(const HELPINFO* info, const int* table, void (*useResources)());
// The body of every class's OnHelpButton.
void DialogHelpButton(QWidget* window, const char* keywords, void (*useResources)());

// "What's This?" mode (the caption's help button, then a click on a control) from the keyboard:
// Shift+F1, for the window managers that do not draw the caption's help button. True (the mode
// entered) when e is that key. The library's dialogs and sheets call it for the keys they get.
bool EnterWhatsThisOnKey(const QKeyEvent* e);
