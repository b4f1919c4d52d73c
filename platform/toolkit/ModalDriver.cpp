#include "toolkit/ModalDriver.h"

#include "toolkit/WaitCursor.h"

#include <QDialog>

namespace {
CModalDriver* gDriver = nullptr;
}

CModalDriver* AfxSetModalDriver(CModalDriver* driver)
{
    CModalDriver* previous = gDriver;
    gDriver = driver;
    return previous;
}

CModalDriver* AfxGetModalDriver()
{
    return gDriver;
}

int AfxRunModal(QDialog& dialog)
{
    // The user works in the dialog: no wait cursor over it.
    const CWaitCursor::Pause notBusy;
    if (!gDriver)
        return dialog.exec();
    dialog.setResult(0);
    gDriver->runModal(dialog);
    return dialog.result();
}
