#include "dialogs/framework/ControllerHandOver.h"

#include "QMTData/Data.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"

#include <memory>

namespace {
// Shows why the controller refused (nothing when it gave no reason); answers false.
bool refused(const QString& reason)
{
    if (!reason.isEmpty())
        AfxMessageBox(reason, MB_ICONEXCLAMATION);
    return false;
}

// Hands a new object to the controller; true when it took it (a refused one is deleted).
bool handOverNew(const CControllerHandOver::Make& make)
{
    std::unique_ptr<CData> object(make());
    if (!object)
        return false;
    QString reason;
    if (!DialogController().add(object.get(), &reason))
        return refused(reason);
    object.release(); // the controller owns it now
    return true;
}

bool handOverChange(CData& object, const CData& scratch)
{
    QString reason;
    return DialogController().modify(&object, scratch, &reason) || refused(reason);
}
} // namespace

int CControllerHandOver::addNew(const Run& run, const Make& make, ERefusal onRefusal)
{
    for (;;) {
        const int result = run();
        if (result != IDOK || handOverNew(make) || onRefusal == StopWhenRefused)
            return result;
    }
}

int CControllerHandOver::modifyOne(const Run& run, CData& object, const CData& scratch)
{
    for (;;) {
        const int result = run();
        if (result != IDOK || handOverChange(object, scratch))
            return result;
    }
}

int CControllerHandOver::modifySelection(const Run& run, const QString& label, const CData& scratch)
{
    const CGroupChange group(label);
    for (;;) {
        const int result = run();
        if (result != IDOK || CData::isCopyNormal())
            return result;
        QString reason;
        if (DialogController().modifySelected(scratch, &reason) || refused(reason))
            return result;
    }
}

int CControllerHandOver::addOnce(const Run& run, const Make& make)
{
    if (run() != IDOK)
        return IDCANCEL;
    return handOverNew(make) ? IDOK : IDCANCEL;
}

int CControllerHandOver::modifyOnce(const Run& run, CData& object, const CData& scratch)
{
    if (run() != IDOK)
        return IDCANCEL;
    return handOverChange(object, scratch) ? IDOK : IDCANCEL;
}
