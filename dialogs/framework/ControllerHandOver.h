#pragma once
// How an entry function hands the result of its sheet or dialog to the controller. The entry
// function edits a scratch object; run builds the sheet (or dialog) on the scratch, runs it
// modally, destroys it and returns the DoModal result. Each form runs it again, on the same
// scratch, where the controller refuses and the form says so, so that the user sees what he
// entered. A refusal is shown first: the controller's reason in a message box with the
// exclamation icon. Every form returns the last DoModal result. The user confirms with OK, or
// with Finish in a wizard (ID_WIZFINISH); "on IDOK" below means either. What an entry does between OK
// and the hand-over (an integrity check of the scratch, say) goes at the end of run. The controller
// works under the wait cursor; the arrow is back before a refusal is shown, the sheet runs again
// or the form returns.
//
//     CNode scratch(nullptr);
//     ...
//     auto run = [&] {
//         TPropertySheet sheet(QStringLiteral("Edit Node"), &parent);
//         TNodeLocationPage location(scratch, mode);
//         sheet.AddPage(&location);
//         sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
//         return int(sheet.DoModal());
//     };
//     return CControllerHandOver::modifyOne(run, *node, scratch);
#include "QMTData/LoadTypes.h"

#include <QString>
#include <functional>

class CData;
class CLoad;
class CServiceCase;

class CControllerHandOver
{
public:
    using Run = std::function<int()>;
    using Make = std::function<CData*()>;

    enum ERefusal { StopWhenRefused, RunAgainWhenRefused };

    // A new object (mode 1): on IDOK make() creates it from the scratch and add hands it over; a
    // refused object is deleted and, with RunAgainWhenRefused, the sheet runs again.
    static int addNew(const Run& run, const Make& make, ERefusal onRefusal);
    // One object edited (mode 2): on IDOK modify (object, scratch); run again while the
    // controller refuses.
    static int modifyOne(const Run& run, CData& object, const CData& scratch);
    // The selection edited with one template (mode 3), in one undo step under label: on IDOK
    // nothing is applied when no copy flag was set; otherwise modifySelected (scratch), run
    // again while the controller refuses. The group is opened before the first run and closed
    // once after the last, whatever happened. Copy flags are not reset between runs.
    static int modifySelection(const Run& run, const QString& label, const CData& scratch);

    // A new object made and handed over by create (mode 1 of the element entries, whose
    // hand-over may be more than one add): on IDOK create() answers whether the controller took
    // what it made (it shows its own refusals). Answers the run's result when it did, IDCANCEL
    // when the user cancelled or the controller refused; with RunAgainWhenRefused a refusal runs
    // the sheet again on the same scratch.
    static int createNew(const Run& run, const std::function<bool()>& create, ERefusal onRefusal);
    // Hands the object make() creates to add: true when the controller took it; a refused one is
    // deleted and the controller's reason shown.
    static bool addObject(const Make& make);

    // The object the user entered in its own property sheet (made new, or one object edited)
    // becomes the seed of new objects of its kind (CController::seedFrom).
    static void seedFrom(const CData& entered);

    // Hands a template to modifySelected (a dialog that applies its own result): true when the
    // controller took it; else the controller's reason is shown.
    static bool modifySelected(const CData& templ);

    // The forms that run their dialog once and answer 1 when the controller accepted, else 2
    // (the load case entries): a new object from make() passed to add (a refused one is
    // deleted), or modify (object, scratch).
    static int addOnce(const Run& run, const Make& make);
    static int modifyOnce(const Run& run, CData& object, const CData& scratch);

    // --- loads, which the controller takes with their service case
    //
    // Hands one new load to the controller with the load's own case: true when it took it; a
    // refused load is deleted (and the refusal shown).
    using AddLoad = std::function<bool(CLoad* load)>;
    // Creates the loads of one accepted run, handing each to addLoad in turn (one per selected
    // object, or the several loads an entry expands into); answers false when a refusal ended the
    // creation.
    using CreateLoads = std::function<bool(const AddLoad& addLoad)>;

    // New loads on the selection (mode 1 of the load entries): on IDOK create, in one undo step
    // under label when oneStep answers true (asked after the run, so that it can look at what was
    // entered). When a refusal ended the creation and the form is RunAgainWhenRefused, the scratch
    // is given its case lc again and the dialog runs again; the loads that run made before the
    // refusal are taken back first (else the rerun's OK would load those objects twice), which
    // needs the undo group: oneStep answers true whenever a run can make more than one load.
    // Without a retry the loads made before the refusal stay, one undo step.
    static int addLoads(const Run& run, CLoad& scratch, CServiceCase* lc, const QString& label,
                        const std::function<bool()>& oneStep, const CreateLoads& create, ERefusal onRefusal);
    // One load of case lc edited (mode 2): on IDOK modify (lc, load, scratch) while the scratch is
    // still in lc, or, when the dialog put it in another service case, the load is moved there
    // with the changed copy (modify (lc, load, new case, scratch)). With RunAgainWhenRefused the
    // dialog runs again while the controller refuses.
    static int modifyLoad(const Run& run, CServiceCase* lc, CLoad& load, const CLoad& scratch, ERefusal onRefusal);
    // The selected loads edited with one template (mode 3): as modifySelection, with
    // modifySelected (the scratch's case, scratch).
    static int modifySelectedLoads(const Run& run, const QString& label, const CLoad& scratch);
    // Deletes the selected loads of kind in case lc, without a dialog (mode 5): all are gathered
    // first, then each is passed to remove (lc, load), in one undo step under label when there is
    // more than one. Answers 1, also when none was selected (or lc is null).
    static int removeSelectedLoads(CServiceCase* lc, ETLoadKind kind, const QString& label);

private:
    // The selection edited with one template in one undo step; apply hands the change over.
    static int editSelection(const Run& run, const QString& label, const std::function<bool(QString*)>& apply);
};
