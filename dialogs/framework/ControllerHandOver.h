#pragma once
// How an entry function hands the result of its sheet or dialog to the controller. The entry
// function edits a scratch object; run builds the sheet (or dialog) on the scratch, runs it
// modally, destroys it and returns the DoModal result. Each form runs it again, on the same
// scratch, where the controller refuses and the form says so, so that the user sees what he
// entered. A refusal is shown first: the controller's reason in a message box with the
// exclamation icon. Every form returns the last DoModal result.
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
#include <QString>
#include <functional>

class CData;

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

    // The forms that run their dialog once and answer 1 when the controller accepted, else 2
    // (the load case entries): a new object from make() passed to add (a refused one is
    // deleted), or modify (object, scratch).
    static int addOnce(const Run& run, const Make& make);
    static int modifyOnce(const Run& run, CData& object, const CData& scratch);
};
