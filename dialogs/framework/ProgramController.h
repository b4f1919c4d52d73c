#pragma once
// The program's controller behind CDialogController: each call goes to theController of BVUser.
#include "dialogs/framework/DialogController.h"

// The library's instance (lives for the run of the program).
CDialogController& ProgramController();
