#include "dialogs/framework/ControllerHandOver.h"

#include "BVUser/Controller.h"
#include "QMTData/Data.h"
#include "QMTData/Load.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/Dialog.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <memory>
#include <vector>

namespace {
// The user confirmed the sheet: OK, or Finish in a wizard.
bool confirmed(int result)
{
    return result == IDOK || result == ID_WIZFINISH;
}

// The controller's work on the model, under the wait cursor; the arrow is back when it is done,
// before a refusal is shown or the sheet runs again.
template <class Work>
bool underWaitCursor(const Work& work)
{
    const CWaitCursor wait;
    return work();
}

// Shows why the controller refused (nothing when it gave no reason); answers false.
bool refused(const QString& reason)
{
    if (!reason.isEmpty()) {
        const CWaitCursor::Pause notBusy; // also where the refusal comes amid a run of changes
        AfxMessageBox(reason, MB_ICONEXCLAMATION);
    }
    return false;
}

// Hands a new object to the controller with add (object, reason); true when it took it (a
// refused one is deleted).
template <class T, class Add>
bool handOverNew(T* made, const Add& add)
{
    std::unique_ptr<T> object(made);
    if (!object)
        return false;
    QString reason;
    if (!underWaitCursor([&] { return add(object.get(), &reason); }))
        return refused(reason);
    object.release(); // the controller owns it now
    return true;
}

bool handOverNew(const CControllerHandOver::Make& make)
{
    return handOverNew(make(), [](CData* object, QString* reason) { return DialogController().add(object, reason); });
}

// The service case a load is in (null when its case is not a service case of the project).
CServiceCase* serviceCaseOf(const CLoad& load)
{
    return dynamic_cast<CServiceCase*>(load.loadCase());
}

bool handOverLoad(CLoad* made)
{
    return handOverNew(
        made, [](CLoad* load, QString* reason) { return DialogController().add(serviceCaseOf(*load), load, reason); });
}

bool handOverChange(CData& object, const CData& scratch)
{
    QString reason;
    return underWaitCursor([&] { return DialogController().modify(&object, scratch, &reason); }) || refused(reason);
}
} // namespace

int CControllerHandOver::addNew(const Run& run, const Make& make, ERefusal onRefusal)
{
    for (;;) {
        const int result = run();
        if (!confirmed(result) || handOverNew(make) || onRefusal == StopWhenRefused)
            return result;
    }
}

int CControllerHandOver::createNew(const Run& run, const std::function<bool()>& create, ERefusal onRefusal)
{
    for (;;) {
        const int result = run();
        if (!confirmed(result))
            return result;
        if (create())
            return result;
        if (onRefusal == StopWhenRefused)
            return IDCANCEL;
    }
}

void CControllerHandOver::seedFrom(const CData& entered)
{
    theController.seedFrom(entered);
}

bool CControllerHandOver::addObject(const Make& make)
{
    return handOverNew(make);
}

int CControllerHandOver::modifyOne(const Run& run, CData& object, const CData& scratch)
{
    for (;;) {
        const int result = run();
        if (!confirmed(result) || handOverChange(object, scratch))
            return result;
    }
}

int CControllerHandOver::editSelection(const Run& run, const QString& label, const std::function<bool(QString*)>& apply)
{
    const CGroupChange group(label);
    for (;;) {
        const int result = run();
        if (!confirmed(result) || CData::isCopyNormal())
            return result;
        QString reason;
        if (underWaitCursor([&] { return apply(&reason); }) || refused(reason))
            return result;
    }
}

int CControllerHandOver::modifySelection(const Run& run, const QString& label, const CData& scratch)
{
    return editSelection(run, label,
                         [&](QString* reason) { return DialogController().modifySelected(scratch, reason); });
}

bool CControllerHandOver::modifySelected(const CData& templ)
{
    QString reason;
    if (!underWaitCursor([&] { return DialogController().modifySelected(templ, &reason); }))
        return refused(reason);
    return true;
}

int CControllerHandOver::addOnce(const Run& run, const Make& make)
{
    if (!confirmed(run()))
        return IDCANCEL;
    return handOverNew(make) ? IDOK : IDCANCEL;
}

int CControllerHandOver::modifyOnce(const Run& run, CData& object, const CData& scratch)
{
    if (!confirmed(run()))
        return IDCANCEL;
    return handOverChange(object, scratch) ? IDOK : IDCANCEL;
}

int CControllerHandOver::addLoads(const Run& run, CLoad& scratch, CServiceCase* lc, const QString& label,
                                  const std::function<bool()>& oneStep, const CreateLoads& create, ERefusal onRefusal)
{
    const AddLoad addLoad = handOverLoad;
    for (;;) {
        const int result = run();
        if (!confirmed(result))
            return result;
        const bool allTaken = underWaitCursor([&] {
            CGroupChange group(label, oneStep && oneStep());
            const bool all = create(addLoad);
            // The dialog runs again on what the user entered: this run's loads go, so that its
            // next OK makes each of them once.
            if (!all && onRefusal == RunAgainWhenRefused)
                group.takeBack();
            return all;
        });
        if (allTaken || onRefusal == StopWhenRefused)
            return result;
        scratch.loadCase(lc);
    }
}

int CControllerHandOver::modifyLoad(const Run& run, CServiceCase* lc, CLoad& load, const CLoad& scratch,
                                    ERefusal onRefusal)
{
    for (;;) {
        const int result = run();
        if (!confirmed(result))
            return result;
        QString reason;
        CServiceCase* to = serviceCaseOf(scratch);
        const bool accepted = underWaitCursor([&] {
            return to == lc ? DialogController().modify(lc, &load, scratch, &reason)
                            : DialogController().modify(lc, &load, to, scratch, &reason);
        });
        if (accepted)
            return result;
        refused(reason);
        if (onRefusal == StopWhenRefused)
            return result;
    }
}

int CControllerHandOver::modifySelectedLoads(const Run& run, const QString& label, const CLoad& scratch)
{
    return editSelection(run, label, [&](QString* reason) {
        return DialogController().modifySelected(serviceCaseOf(scratch), scratch, reason);
    });
}

int CControllerHandOver::removeSelectedLoads(CServiceCase* lc, ETLoadKind kind, const QString& label)
{
    if (!lc)
        return 1;
    const CWaitCursor wait;
    // Gathered in one pass before anything is removed: each removal changes the case's lists.
    std::vector<CLoad*> selected;
    const int count = lc->loads(kind, false);
    for (int i = 1; i <= count; ++i)
        if (CLoad* load = lc->load(kind, i, false); load->isSelected())
            selected.push_back(load);
    const CGroupChange group(label, selected.size() > 1);
    // The last first: the loads before a removed one keep their places in the list, so that
    // neither the removals nor their undo move the rest of a long list each time.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        DialogController().remove(lc, *it);
    return 1;
}
