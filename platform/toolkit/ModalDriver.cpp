#include "toolkit/ModalDriver.h"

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
    if (!gDriver)
        return dialog.exec();
    dialog.setResult(0);
    gDriver->runModal(dialog);
    return dialog.result();
}
