/*
 * Supplies the controller that receives the dialogs' changes: the installed one, or the program's
 * own when none is installed.
 */
#include "dialogs/framework/DialogController.h"

#include "dialogs/framework/ProgramController.h"

namespace {
// Not owned: whoever installs a controller keeps it alive.
CDialogController* gInstalled = nullptr;
} // namespace

CDialogController& DialogController()
{
    return gInstalled ? *gInstalled : ProgramController();
}

CDialogController* SetDialogController(CDialogController* controller)
{
    CDialogController* previous = gInstalled;
    gInstalled = controller;
    return previous;
}
