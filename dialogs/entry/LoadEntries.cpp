/*
 * Creates, edits and deletes loads of a service case through dialogs that work on a scratch load.
 * For new loads an entry gathers the selected objects, starts the scratch from the last load of
 * that kind kept by theController, and gives CControllerHandOver a run function for the dialog and
 * a create function that makes the loads from the scratch. For edits it copies an existing load
 * into the scratch and hands over the same kind of run function. CData's copy flags are reset
 * before each of these dialogs, so that they tell what this dialog changed. LoadScaleDialog stands
 * apart and just returns two numbers.
 */
#include "dialogs/entry/LoadEntries.h"

#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/MemberLoadPatterns.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/loads/AreaLoad.h"
#include "dialogs/loads/LoadScaleDialog.h"
#include "dialogs/loads/NewMemberLoadDlg.h"
#include "dialogs/loads/NewNodeLoadDlg.h"
#include "dialogs/loads/NewSideLoadDlg.h"
#include "dialogs/loads/PlanarLoadDialog.h"
#include "dialogs/loads/RigidDiaphragmLoadPage.h"
#include "toolkit/core/MessageBox.h"

#include <vector>

namespace {

using H = CControllerHandOver;

// Loads a copy of the scratch, pointed at each object in turn, for every selected object.
template <class Load, class Object, class Dialog>
int createOnSelection(QWidget* parent, CServiceCase* lc, Load& scratch, const std::vector<Object*>& objects,
                      const QString& label)
{
    // The scratch lives outside the dialog, so its values are still there when create copies it
    // after the dialog has gone.
    const auto run = [&] {
        Dialog dialog(parent, scratch);
        return int(dialog.DoModal());
    };
    // Stops at the first load refused and answers false, which tells addLoads that the set is
    // incomplete; true means that every object got its load.
    const auto create = [&](const H::AddLoad& addLoad) {
        for (Object* object : objects) {
            // The scratch is pointed first and then copied: it ends pointed at the last object.
            if constexpr (std::is_same_v<Load, CNodalLoad>)
                scratch.node(object);
            else
                scratch.side(object);
            if (!addLoad(new Load(scratch)))
                return false;
        }
        return true;
    };
    // The function in the middle tells whether the loads belong together as one step: false for a
    // single object, true from two up. StopWhenRefused means the dialog is not offered again.
    return H::addLoads(
        run, scratch, lc, label, [&] { return objects.size() > 1; }, create, H::StopWhenRefused);
}

// Takes a snapshot of the selection before the dialog opens. Indexes run from 1 to count, and an
// index that yields no node is skipped, so the list holds no null pointers.
std::vector<CNode*> selectedNodes()
{
    std::vector<CNode*> nodes;
    const int count = theModel.nodes(EScope::Selected).size();
    for (int i = 1; i <= count; ++i)
        if (CNode* n = theModel.node(i, EScope::Selected))
            nodes.push_back(n);
    return nodes;
}

// The same snapshot for area sides, where the argument true limits both the count and the lookup
// to the selection.
std::vector<CAreaSide*> selectedSides()
{
    std::vector<CAreaSide*> sides;
    const int count = theAreaManager.areaSideCount(true);
    for (int i = 1; i <= count; ++i)
        if (CAreaSide* s = theAreaManager.areaSide(i, true))
            sides.push_back(s);
    return sides;
}

// The last load of the kind made is the start of the new ones, one on each selected object; with
// nothing selected the user is told what to select.
template <class Load, class Object, class Dialog>
int newLoadsOnSelection(QWidget* parent, CServiceCase* lc, const std::vector<Object*>& objects, const QString& what,
                        const QString& label)
{
    UseDialogResources();
    // Checked before a scratch is made, so create further down can rely on at least one object.
    if (objects.empty()) {
        AfxMessageBox(QStringLiteral("Please select one or more %1 to load (graphically or in the Find Tool), then use "
                                     "this command.")
                          .arg(what),
                      MB_ICONINFORMATION);
        return IDCANCEL;
    }
    Load scratch;
    scratch.editDummy(true);
    if constexpr (std::is_same_v<Load, CNodalLoad>)
        scratch = theController.lastNodalLoad();
    else
        scratch = theController.lastAreaSideLoad();
    // Set again because the assignment above may have replaced the mark with that of the last
    // load.
    scratch.editDummy(true);
    CData::resetCopyFlags();
    // Follows the assignment, as the last load can belong to another case than the one being
    // loaded now.
    scratch.loadCase(lc);
    return createOnSelection<Load, Object, Dialog>(parent, lc, scratch, objects, label);
}

} // namespace

int NewNodalLoadDialog(QWidget* parent, CServiceCase* lc)
{
    // Without a case there is nothing to load, so the answer is a silent cancel before the
    // selection is even looked at.
    if (!lc)
        return IDCANCEL;
    return newLoadsOnSelection<CNodalLoad, CNode, CNewNodeLoadDlg>(parent, lc, selectedNodes(), QStringLiteral("nodes"),
                                                                   QStringLiteral("Create Nodal Loads"));
}

int NewSideLoadDialog(QWidget* parent, CServiceCase* lc)
{
    if (!lc)
        return IDCANCEL;
    return newLoadsOnSelection<CAreaSideLoad, CAreaSide, CNewSideLoadDlg>(
        parent, lc, selectedSides(), QStringLiteral("sides"), QStringLiteral("Create Area Side Loads"));
}

int NewMemberLoadDialog(QWidget* parent, CServiceCase* lc)
{
    if (!lc)
        return IDCANCEL;
    UseDialogResources();
    CMemberLoad scratch;
    scratch.editDummy(true);
    if (theProject.designCriteria().getVerticalDirection() == 1 && theStructure.canNodesDisplace(edY)) {
        scratch.setGlobal(true);
        scratch.direction(edY);
    }
    // Counted once and used both for the one-step question and as the limit of the loop in create.
    const int selected = theModel.elements(eeMember, EScope::Selected).size();
    if (selected == 0) {
        AfxMessageBox(
            QStringLiteral("Please select one or more members to load (graphically or in the Find Tool), then "
                           "use this command."),
            MB_ICONINFORMATION);
        return IDCANCEL;
    }
    scratch = theController.lastMemberLoad();
    // As in newLoadsOnSelection, the mark, the flags and the case are set after the assignment
    // from the last load, so that they hold for this run.
    scratch.editDummy(true);
    CData::resetCopyFlags();
    scratch.loadCase(lc);

    // What the dialog's last OK chose for fractional span points.
    int spanPoints = 2;
    bool spanEnds = false;
    const auto run = [&] {
        CNewMemberLoadDlg dialog(parent, scratch);
        const int result = int(dialog.DoModal());
        // Kept outside the dialog because create needs them after the dialog object is destroyed.
        spanPoints = dialog.spanPoints();
        spanEnds = dialog.spanEnds();
        return result;
    };
    // Asked as a function because the dialog can change the type. Evenly spaced and fractional
    // points count as one step even on a single member, since one such entry can turn into several
    // point loads.
    const auto oneStep = [&] {
        return selected > 1 || scratch.type() == mlEvenPoints || scratch.type() == mlFractionalPoints;
    };
    const auto create = [&](const H::AddLoad& addLoad) {
        bool warned = false;
        // Type and both offsets are saved first, because the loop below overwrites them in the
        // scratch while it places point loads.
        const ETMemberLoad type = scratch.type();
        const double first = scratch.storedOffset(0), second = scratch.storedOffset(1);
        bool all = true;
        // The test of all ends the loop at the first refusal; members after it are not tried.
        for (int i = 1; i <= selected && all; ++i) {
            auto* member = dynamic_cast<CMember*>(theModel.element(eeMember, i, EScope::Selected));
            if (!member)
                continue;
            // A member that is not two-way is passed over, with one message for the whole
            // selection however many there are. If all are skipped, create still answers true with
            // nothing added.
            if (member->oneWayAction() != eowTwoWay) {
                if (!warned)
                    AfxMessageBox(QStringLiteral("One-way members may not be loaded in Brevant.  Any members with this "
                                                 "setting will be skipped."),
                                  MB_ICONEXCLAMATION);
                warned = true;
                continue;
            }
            scratch.member(member);
            // An ordinary type needs one load per member, copied straight from the scratch once it
            // points at that member.
            if (type != mlEvenPoints && type != mlFractionalPoints) {
                all = addLoad(new CMemberLoad(scratch));
                continue;
            }
            // Positions are worked out anew for each member because they depend on its length: the
            // same entry lands at different distances on a short and a long member.
            const double length = member->length();
            const std::vector<double> positions = type == mlEvenPoints
                ? EvenlySpacedPositions(first, second, length)
                : FractionalSpanPositions(spanPoints, spanEnds, length);
            // Each position becomes a plain point load, so the type is switched for the copies and
            // only offset 0 is filled with the position.
            scratch.type(mlPoint);
            for (double p : positions) {
                scratch.offset(p, 0);
                // A refusal takes this OK's loads back anyway: placing more would be wasted.
                if (!(all = addLoad(new CMemberLoad(scratch))))
                    break;
            }
            // Puts back what the user entered. The next member needs it, and so does the dialog
            // when it is shown again after a refusal; the break above leaves just the inner loop,
            // so this runs in that case too.
            scratch.type(type);
            scratch.offset(first, 0);
            scratch.offset(second, 1);
        }
        return all;
    };
    // Unlike nodal and side loads, a refusal brings the dialog back on the same scratch, so the
    // user can correct the entry.
    const int result =
        H::addLoads(run, scratch, lc, QStringLiteral("Create Member Loads"), oneStep, create, H::RunAgainWhenRefused);
    return result;
}

int LoadScaleDialog(QWidget* parent, CServiceCase& lc, double* M, double* A)
{
    UseDialogResources();
    CLoadScaleDialog dialog(parent, lc);
    const int result = int(dialog.DoModal());
    // Both values are written whatever button closed the dialog, so a caller must look at the
    // result before using them. A null pointer means that the caller does not want that value.
    if (M)
        *M = dialog.factor();
    if (A)
        *A = dialog.addend();
    return result;
}

namespace {

// What the entries that edit and delete loads answer for the modes other than 1, 2 and 3: mode 4
// (deleting is mode 5 now) a message and 0, mode 5 the selected loads of the kind deleted and 1,
// another mode 0; -1 for modes 1, 2 and 3, which the entry runs itself.
int otherModes(ETDialog mode, CServiceCase* lc, ETLoadKind kind, const char* name, const QString& deleteLabel)
{
    switch (mode) {
    case edNew:
    case edEdit:
    case edEditSelected:
        // Negative means not handled here. The entries return at once for 0 and above, so an
        // answer for a mode that is finished here must never be below 0.
        return -1;
    case edObsolete:
        AfxMessageBox(QStringLiteral("Programming Error - no %1 delete dialog anymore!").arg(QString::fromLatin1(name)),
                      MB_OK);
        return 0;
    case edDeleteSelected:
        return H::removeSelectedLoads(lc, kind, deleteLabel);
    default:
        return 0;
    }
}

// The load of modes 2 and 3: the first selected of the kind in the case; in mode 3 the case's
// first when none is selected.
template <class Load>
Load* loadToEdit(CServiceCase* lc, ETLoadKind kind, ETDialog mode)
{
    if (!lc)
        return nullptr;
    // The last argument limits the search to selected loads. In mode 2 with nothing selected the
    // result is null, and the entry then answers 0 without a dialog.
    CLoad* load = lc->load(kind, 1, true);
    if (!load && mode == edEditSelected)
        load = lc->load(kind, 1, false);
    // A null load stays null through the cast, and a load of another class becomes null, so
    // callers need one test for all failures.
    return dynamic_cast<Load*>(load);
}

} // namespace

int PlanarLoadDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    UseDialogResources();
    // Past this point the mode is 1, 2 or 3, which the rest of the function depends on.
    if (const int done = otherModes(mode, lc, lkPlanar, "plate load", QStringLiteral("Delete Plate Loads")); done >= 0)
        return done;
    CPlanarLoad scratch;
    const auto run = [&] {
        TPlanarLoadDialog dialog(parent, scratch, mode);
        return int(dialog.DoModal());
    };
    if (mode == edNew) {
        std::vector<CPlanar*> plates;
        const int count = theModel.elements(eePlanar, EScope::Selected).size();
        for (int i = 1; i <= count; ++i)
            if (auto* p = dynamic_cast<CPlanar*>(theModel.element(eePlanar, i, EScope::Selected)))
                plates.push_back(p);
        // Two reasons to stop, but the message is for an empty selection alone; a missing case
        // ends silently with 0.
        if (plates.empty() || !lc) {
            if (plates.empty())
                AfxMessageBox(
                    QStringLiteral("Please select one or more plates to load (graphically or in the Find Tool), "
                                   "then use this command."),
                    MB_ICONINFORMATION);
            return 0;
        }
        scratch = theController.lastPlanarLoad();
        // The pressures the dialog shows across the mesh are those of the first plate; each new
        // load is pointed at its own plate.
        scratch.planar(plates.front());
        // The flags and the case are set after the scratch has taken the last load's values, which
        // may come from another case.
        CData::resetCopyFlags();
        scratch.loadCase(lc);
        const auto create = [&](const H::AddLoad& addLoad) {
            for (CPlanar* plate : plates) {
                // The copy is pointed at the plate and the scratch is left alone, so if a refusal
                // brings the dialog back it still shows the first plate.
                auto* load = new CPlanarLoad(scratch);
                load->planar(plate);
                if (!addLoad(load))
                    return false;
            }
            return true;
        };
        return H::addLoads(
            run, scratch, lc, QStringLiteral("Create Plate Loads"), [&] { return plates.size() > 1; }, create,
            H::RunAgainWhenRefused);
    }
    // Modes 2 and 3 from here on. A null case also ends here, as loadToEdit answers null for it.
    CPlanarLoad* load = loadToEdit<CPlanarLoad>(lc, lkPlanar, mode);
    if (!load)
        return 0;
    CData::resetCopyFlags();
    scratch = *load;
    if (mode == edEdit)
        return H::modifyLoad(run, lc, *load, scratch, H::RunAgainWhenRefused);
    // Mode 3 has no single target: the load found above just supplies the starting values, and the
    // change goes to the selected loads.
    return H::modifySelectedLoads(run, QStringLiteral("Edit Plate Loads"), scratch);
}

int AreaLoadDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    UseDialogResources();
    if (const int done = otherModes(mode, lc, lkArea, "area load", QStringLiteral("Delete Area Loads")); done >= 0)
        return done;
    CAreaLoad scratch;
    // run captures both by reference. multiple gets its real value in the branches below, before
    // run is handed over, and runs counts the calls.
    bool multiple = false;
    int runs = 0;
    // Runs the dialog once (a refused change is not offered again); a load whose directions its
    // area does not offer gets ones it does.
    const auto run = [&] {
        // The first call finds 0 and shows the dialog. A second call, which comes after a refusal,
        // finds 1 and answers cancel without showing anything, leaving runs at 2.
        if (runs++ > 0)
            return int(IDCANCEL);
        TAreaLoad dialog(parent, scratch, mode, multiple);
        const int result = int(dialog.DoModal());
        if (result == IDOK && !scratch.checkIntegrity().isEmpty())
            scratch.chooseGoodDirections();
        return result;
    };
    if (mode == edNew) {
        std::vector<CArea*> areas;
        const int count = theModel.areas(EScope::Selected).size();
        for (int i = 1; i <= count; ++i)
            if (CArea* a = theModel.area(i, EScope::Selected))
                areas.push_back(a);
        if (areas.empty() || !lc) {
            if (areas.empty())
                AfxMessageBox(
                    QStringLiteral("Please select one or more areas to load (graphically or in the Find Tool), "
                                   "then use this command."),
                    MB_ICONINFORMATION);
            return 0;
        }
        multiple = areas.size() > 1;
        scratch = theController.lastAreaLoad();
        // Gives the dialog an area to work with; the directions it can offer depend on it.
        scratch.area(areas.front());
        scratch.loadCase(lc);
        CData::resetCopyFlags();
        const auto create = [&](const H::AddLoad& addLoad) {
            for (CArea* area : areas) {
                // The scratch is pointed first and then copied: it ends pointed at the last area.
                scratch.area(area);
                auto* load = new CAreaLoad(scratch);
                // run has checked the directions for the scratch's area, but other selected areas
                // may not offer the same ones, so each copy is checked again and corrected on its
                // own.
                if (!load->checkIntegrity().isEmpty())
                    load->chooseGoodDirections();
                if (!addLoad(load))
                    return false;
            }
            return true;
        };
        return H::addLoads(
            run, scratch, lc, QStringLiteral("Create Area Loads"), [&] { return multiple; }, create,
            H::StopWhenRefused);
    }
    CAreaLoad* load = loadToEdit<CAreaLoad>(lc, lkArea, mode);
    if (!load)
        return 0;
    // lc cannot be null here, since loadToEdit would have found no load. The dialog is told
    // whether more than one area load is selected in the case.
    multiple = lc->areaLoads(true) > 1;
    CData::resetCopyFlags();
    scratch = *load;
    if (mode == edEdit)
        return H::modifyLoad(run, lc, *load, scratch, H::StopWhenRefused);
    // After one run the result passes through unchanged. After a refusal runs is 2 and the result
    // stems from the cancel that run made up, so it is replaced by IDOK.
    const int result = H::modifySelectedLoads(run, QStringLiteral("Edit Area Loads"), scratch);
    return runs > 1 ? IDOK : result; // a refusal was shown; the run itself was confirmed
}

int RigidDiaphragmLoadDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    UseDialogResources();
    if (const int done = otherModes(mode, lc, lkRigidDiaphragm, "rigid diaphragm load",
                                    QStringLiteral("Delete Rigid Diaphragm Loads"));
        done >= 0)
        return done;
    CRigidDiaphragmLoad scratch;
    static const QString captions[3] = {QStringLiteral("New Rigid Diaphragm Load"),
                                        QStringLiteral("Edit Rigid Diaphragm Load"),
                                        QStringLiteral("Edit Selected Rigid Diaphragm Loads")};
    const auto run = [&] {
        // The caption index is the mode less one: mode 1 takes caption 0 and mode 3 caption 2.
        // otherModes has already returned for other modes, which keeps the index inside the array.
        TPropertySheet sheet(captions[int(mode) - 1], parent, 0, 0);
        TRigidDiaphragmLoadPage page(scratch, mode);
        sheet.AddPage(&page);
        sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
        return int(sheet.DoModal());
    };
    if (mode == edNew) {
        // An empty selection is no obstacle here, unlike for plates and areas, because the page
        // can choose the diaphragm. Only a model without diaphragms or a missing case ends with 0,
        // and no message is shown.
        if (theModel.rigidDiaphragms(EScope::All).size() == 0 || !lc)
            return 0;
        std::vector<CRigidDiaphragm*> selected;
        const int count = theModel.rigidDiaphragms(EScope::Selected).size();
        for (int i = 1; i <= count; ++i)
            if (CRigidDiaphragm* d = theModel.rigidDiaphragm(i, EScope::Selected))
                selected.push_back(d);
        scratch = theController.lastRigidDiaphragmLoad();
        // The page opens on the first selected diaphragm, or on the first of the model when none
        // is selected; the test above ensures that there is one.
        scratch.diaphragm(selected.empty() ? theModel.rigidDiaphragm(1, EScope::All) : selected.front());
        CData::resetCopyFlags();
        scratch.loadCase(lc);
        const auto create = [&](const H::AddLoad& addLoad) {
            // With none selected, the diaphragm chosen in the page.
            if (selected.empty())
                return addLoad(new CRigidDiaphragmLoad(scratch));
            // With a selection each diaphragm in it gets its own copy, and the one the scratch
            // points at plays no part. The scratch itself stays as the page left it, ready for
            // another run after a refusal.
            for (CRigidDiaphragm* d : selected) {
                auto* load = new CRigidDiaphragmLoad(scratch);
                load->diaphragm(d);
                if (!addLoad(load))
                    return false;
            }
            return true;
        };
        // With none or one selected a single load is made, so the one-step question is answered
        // with false.
        return H::addLoads(
            run, scratch, lc, QStringLiteral("Create Rigid Diaphragm Loads"), [&] { return selected.size() > 1; },
            create, H::RunAgainWhenRefused);
    }
    CRigidDiaphragmLoad* load = loadToEdit<CRigidDiaphragmLoad>(lc, lkRigidDiaphragm, mode);
    if (!load)
        return 0;
    CData::resetCopyFlags();
    // The page works on this copy. The load itself is handed over separately in mode 2, and in
    // mode 3 it serves only as the source of the values first shown.
    scratch = *load;
    if (mode == edEdit)
        return H::modifyLoad(run, lc, *load, scratch, H::RunAgainWhenRefused);
    return H::modifySelectedLoads(run, QStringLiteral("Edit Rigid Diaphragm Loads"), scratch);
}
