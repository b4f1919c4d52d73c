#include "dialogs/framework/ControllerHandOver.h"

#include "QMTData/Data.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"

#include <memory>

namespace {
// Hands a new object to the controller; true when it took it (a refused one is deleted).
bool handOverNew(const CControllerHandOver::Make& make, bool element)
{
    std::unique_ptr<CData> object(make());
    if (!object)
        return false;
    if (!DialogController().add(object.get(), nullptr, element))
        return false;
    object.release(); // the controller owns it now
    return true;
}
} // namespace

int CControllerHandOver::addNew(const Run& run, const Make& make, ERefusal onRefusal, bool element)
{
    for (;;) {
        const int result = run();
        if (result != IDOK || handOverNew(make, element) || onRefusal == StopWhenRefused)
            return result;
    }
}

int CControllerHandOver::modifyOne(const Run& run, CData& object, const CData& scratch)
{
    for (;;) {
        const int result = run();
        if (result != IDOK || DialogController().modify(&object, scratch, nullptr))
            return result;
    }
}

int CControllerHandOver::modifySelection(const Run& run, const char* label, const CData& scratch)
{
    const CGroupChange group(label);
    for (;;) {
        const int result = run();
        if (result != IDOK || CData::isCopyNormal() || DialogController().modifySelected(scratch))
            return result;
    }
}

int CControllerHandOver::addOnce(const Run& run, const Make& make)
{
    if (run() != IDOK)
        return IDCANCEL;
    return handOverNew(make, false) ? IDOK : IDCANCEL;
}

int CControllerHandOver::modifyOnce(const Run& run, CData& object, const CData& scratch)
{
    if (run() != IDOK)
        return IDCANCEL;
    return DialogController().modify(&object, scratch, nullptr) ? IDOK : IDCANCEL;
}
