#pragma once
// The message box responder of the program: a modal QMessageBox with the type's buttons, icon
// and default button, owned by the active window. Installed when the widget library loads,
// unless another responder was installed first.
#include "toolkit/core/MessageBoxResponder.h"

class CMessageBoxPresenter : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override;

    // The one presenter the library installs.
    static CMessageBoxPresenter& instance();
};
