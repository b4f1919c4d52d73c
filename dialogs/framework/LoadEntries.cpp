/*
 * Creates nodal, side and member loads on the current selection, and runs the load scale dialog.
 * The three creating entries need a load case and a selection, start a scratch load from the
 * controller's last load of that kind, and let the dialog edit it. CControllerHandOver::addLoads
 * gets the dialog run and a create function, which copies the scratch for each object to be loaded
 * and passes the copy to addLoad.
 */
#include "dialogs/framework/LoadEntries.h"

#include "BVUser/Controller.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/MemberLoadPatterns.h"
#include "dialogs/loads/LoadScaleDialog.h"
#include "dialogs/loads/NewMemberLoadDlg.h"
#include "dialogs/loads/NewNodeLoadDlg.h"
#include "dialogs/loads/NewSideLoadDlg.h"
#include "toolkit/core/MessageBox.h"

#include <vector>

namespace {

using H = CControllerHandOver;

// Loads a copy of the scratch, pointed at each object in turn, for every selected object.
template <class Load, class Object, class Dialog>
int createOnSelection(QWidget* parent, CServiceCase* lc, Load& scratch, const std::vector<Object*>& objects,
                      const QString& label)
{
    const auto run = [&] {
        Dialog dialog(parent, scratch);
        return int(dialog.DoModal());
    };
    const auto create = [&](const H::AddLoad& addLoad) {
        for (Object* object : objects) {
            // The scratch is pointed first and then copied: it ends pointed at the last object.
            if constexpr (std::is_same_v<Load, CNodalLoad>)
                scratch.node(object);
            else
                scratch.side(object);
            // The first refused load ends the loop, and false tells addLoads that the set is
            // incomplete.
            if (!addLoad(new Load(scratch)))
                return false;
        }
        return true;
    };
    // The question whether several loads are made comes down to the selection here: one object
    // answers false, two or more true.
    return H::addLoads(run, scratch, lc, label, [&] { return objects.size() > 1; }, create, H::StopWhenRefused);
}

std::vector<CNode*> selectedNodes()
{
    std::vector<CNode*> nodes;
    const int count = theModel.nodes(true);
    // The selection is numbered from 1 to count inclusive. An empty answer is skipped, so the
    // vector holds no null pointers.
    for (int i = 1; i <= count; ++i)
        if (CNode* n = theModel.node(i, true))
            nodes.push_back(n);
    return nodes;
}

std::vector<CAreaSide*> selectedSides()
{
    std::vector<CAreaSide*> sides;
    const int count = theAreaManager.areaSideCount(true);
    // Numbered from 1, like the nodes. The vector borrows the sides and does not own them.
    for (int i = 1; i <= count; ++i)
        if (CAreaSide* s = theAreaManager.areaSide(i, true))
            sides.push_back(s);
    return sides;
}

} // namespace

int NewNodalLoadDialog(QWidget* parent, CServiceCase* lc)
{
    if (!lc)
        return IDCANCEL;
    UseDialogResources();
    CNodalLoad scratch;
    scratch.editDummy(true);
    const std::vector<CNode*> nodes = selectedNodes();
    if (nodes.empty()) {
        AfxMessageBox(QStringLiteral("Please select one or more nodes to load (graphically or in the Find Tool), then use "
                                     "this command."),
                      MB_ICONINFORMATION);
        return IDCANCEL;
    }
    // The assignment replaces the whole scratch, so the dummy mark is set again after it, and the
    // load case must follow too or the last load's case could stay in force.
    scratch = theController.lastNodalLoad();
    scratch.editDummy(true);
    CData::resetCopyFlags();
    scratch.loadCase(lc);
    return createOnSelection<CNodalLoad, CNode, CNewNodeLoadDlg>(parent, lc, scratch, nodes,
                                                                 QStringLiteral("Create Nodal Loads"));
}

int NewSideLoadDialog(QWidget* parent, CServiceCase* lc)
{
    if (!lc)
        return IDCANCEL;
    UseDialogResources();
    CAreaSideLoad scratch;
    scratch.editDummy(true);
    const std::vector<CAreaSide*> sides = selectedSides();
    if (sides.empty()) {
        AfxMessageBox(QStringLiteral("Please select one or more sides to load (graphically or in the Find Tool), then use "
                                     "this command."),
                      MB_ICONINFORMATION);
        return IDCANCEL;
    }
    // The same order as for nodal loads: take over the last load, then mark the scratch and point
    // it at this load case.
    scratch = theController.lastAreaSideLoad();
    scratch.editDummy(true);
    CData::resetCopyFlags();
    scratch.loadCase(lc);
    return createOnSelection<CAreaSideLoad, CAreaSide, CNewSideLoadDlg>(parent, lc, scratch, sides,
                                                                        QStringLiteral("Create Area Side Loads"));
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
    const int selected = theModel.elements(eeMember, true);
    if (selected == 0) {
        AfxMessageBox(QStringLiteral("Please select one or more members to load (graphically or in the Find Tool), then "
                                     "use this command."),
                      MB_ICONINFORMATION);
        return IDCANCEL;
    }
    scratch = theController.lastMemberLoad();
    scratch.editDummy(true);
    CData::resetCopyFlags();
    scratch.loadCase(lc);

    // What the dialog's last OK chose for fractional span points.
    int spanPoints = 2;
    bool spanEnds = false;
    const auto run = [&] {
        CNewMemberLoadDlg dialog(parent, scratch);
        const int result = int(dialog.DoModal());
        spanPoints = dialog.spanPoints();
        spanEnds = dialog.spanEnds();
        return result;
    };
    // A function and not a value, since the type is chosen in the dialog. A single member can
    // still get several loads when the type is even or fractional points.
    const auto oneStep = [&] {
        return selected > 1 || scratch.type() == mlEvenPoints || scratch.type() == mlFractionalPoints;
    };
    const auto create = [&](const H::AddLoad& addLoad) {
        bool warned = false;
        const ETMemberLoad type = scratch.type();
        // Saved before the loop, because placing the points below overwrites offset 0 of the
        // scratch.
        const double first = scratch.storedOffset(0), second = scratch.storedOffset(1);
        bool all = true;
        for (int i = 1; i <= selected && all; ++i) {
            auto* member = dynamic_cast<CMember*>(theModel.element(eeMember, i, true));
            if (!member)
                continue;
            // Skipped members do not count as a refusal: with three plain loads asked for and one
            // one-way member among them, two loads are made and the answer is still true. The
            // message appears once per OK.
            if (member->oneWayAction() != eowTwoWay) {
                if (!warned)
                    AfxMessageBox(QStringLiteral("One-way members may not be loaded in Brevant.  Any members with this "
                                                 "setting will be skipped."),
                                  MB_ICONEXCLAMATION);
                warned = true;
                continue;
            }
            scratch.member(member);
            if (type != mlEvenPoints && type != mlFractionalPoints) {
                all = addLoad(new CMemberLoad(scratch));
                continue;
            }
            // Positions are worked out for each member anew, as they depend on its length.
            const double length = member->length();
            const std::vector<double> positions = type == mlEvenPoints
                ? EvenlySpacedPositions(first, second, length)
                : FractionalSpanPositions(spanPoints, spanEnds, length);
            // These two types are not stored as such: each position becomes a point load of its
            // own, so three positions on a member give three loads.
            scratch.type(mlPoint);
            for (double p : positions) {
                scratch.offset(p, 0);
                // A refusal takes this OK's loads back anyway: placing more would be wasted.
                if (!(all = addLoad(new CMemberLoad(scratch))))
                    break;
            }
            // Put back for the next member, and after a refusal too, so that a dialog that runs
            // again shows the type and offsets the user chose rather than the last point placed.
            scratch.type(type);
            scratch.offset(first, 0);
            scratch.offset(second, 1);
        }
        return all;
    };
    // Unlike the nodal and side loads, a refusal here passes RunAgainWhenRefused.
    const int result = H::addLoads(run, scratch, lc, QStringLiteral("Create Member Loads"), oneStep, create,
                                   H::RunAgainWhenRefused);
    return result;
}

int LoadScaleDialog(QWidget* parent, CServiceCase& lc, double* M, double* A)
{
    UseDialogResources();
    CLoadScaleDialog dialog(parent, lc);
    const int result = int(dialog.DoModal());
    // Both results are optional, and are written after a cancel as well: the caller has to look at
    // the answer before using them.
    if (M)
        *M = dialog.factor();
    if (A)
        *A = dialog.addend();
    return result;
}
