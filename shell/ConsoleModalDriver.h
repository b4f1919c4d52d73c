#pragma once
// The dialogs of an unattended run (batch analysis, validation): nobody is there to fill one in,
// so none is shown. Its title goes to the error output and it ends as if cancelled; the run goes
// on without what the dialog would have asked.
#include "toolkit/ModalDriver.h"

class CConsoleModalDriver : public CModalDriver
{
public:
    void runModal(QDialog& dialog) override;
};
