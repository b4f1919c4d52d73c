// The model work of Delete and Scale Loads on the selection.
#include "shell/SelectionEdits.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Load.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/DialogController.h"
#include "toolkit/core/MessageBox.h"

#include <memory>
#include <vector>

namespace {

// The selected objects of a list, in one pass over all of them (count and at over all objects:
// the i-th selected load is found by walking its list), gathered once so that removing them one
// by one from the last does not walk the selection again for each one.
template <class Count, class At>
std::vector<CData*> gatherSelected(Count count, At at)
{
    std::vector<CData*> out;
    const int n = count();
    for (int i = 1; i <= n; ++i) {
        CData* object = at(i);
        if (object && object->isSelected())
            out.push_back(object);
    }
    return out;
}

// Removes a chain point (or the chain) of an area: the boundary (type ectArea), a hole or a
// corridor (1-based index among its kind). A chain left with fewer than three points goes whole:
// a boundary takes its area with it. False when the controller refused.
bool removeChainPoint(CDialogController& controller, CArea* area, int type, int chainIndex, int point)
{
    const CChain* chain = type == ectArea ? &area->boundary()
        : type == ectHole                 ? area->hole(chainIndex)
                                          : area->corridor(chainIndex);
    if (type == ectArea && chain->points() < 4)
        return controller.remove(area);
    std::unique_ptr<CArea> copy(static_cast<CArea*>(area->clone()));
    int flag = CArea::flagBoundary;
    if (type == ectArea) {
        CChain changed = *chain;
        changed.removePoint(point);
        copy->boundary(changed);
    } else {
        CChain changed = *chain;
        const bool whole = point == 0 || chain->points() < 4;
        changed.removePoint(point);
        // The chains of a kind are replaced all at once so that their order stays.
        const int count = type == ectHole ? area->holes() : area->corridors();
        std::vector<CChain> chains;
        for (int i = 1; i <= count; ++i) {
            if (i == chainIndex) {
                if (!whole)
                    chains.push_back(changed);
            } else {
                chains.push_back(type == ectHole ? *area->hole(i) : *area->corridor(i));
            }
        }
        for (int i = count; i >= 1; --i)
            type == ectHole ? copy->removeHole(i) : copy->removeCorridor(i);
        for (const CChain& c : chains)
            type == ectHole ? copy->addHole(c) : copy->addCorridor(c);
        flag = type == ectHole ? CArea::flagHoles : CArea::flagCorridors;
    }
    CData::resetCopyFlags();
    CData::setCopyFlag(flag);
    const bool done = controller.modify(area, *copy, nullptr);
    CData::resetCopyFlags();
    return done;
}

// Removes the selected points of the areas' boundaries, holes and corridors (and the selected
// holes and corridors). False at the first refusal.
bool removeSelectedAreaPoints(CDialogController& controller)
{
    for (int a = theModel.areas(EScope::All).size(); a >= 1; --a) {
        CArea* area = theModel.area(a, EScope::All);
        if (!area)
            continue;
        for (int p = area->boundary().points(); p >= 1 && theModel.contains(area); --p) {
            if (p <= area->boundary().points() && area->boundary().point(p)->isSelected()
                && !removeChainPoint(controller, area, ectArea, 0, p))
                return false;
        }
        if (!theModel.contains(area))
            continue;
        for (int type : {int(ectHole), int(ectCorridor)}) {
            const auto chains = [&] { return type == ectHole ? area->holes() : area->corridors(); };
            for (int c = chains(); c >= 1; --c) {
                const CChain* chain = type == ectHole ? area->hole(c) : area->corridor(c);
                if (!chain)
                    continue;
                if (chain->isSelected()) {
                    if (!removeChainPoint(controller, area, type, c, 0))
                        return false;
                    continue;
                }
                for (int p = chain->points(); p >= 1; --p) {
                    chain = type == ectHole ? area->hole(c) : area->corridor(c);
                    if (!chain || p > chain->points() || !chain->point(p)->isSelected())
                        continue;
                    if (!removeChainPoint(controller, area, type, c, p))
                        return false;
                }
            }
        }
    }
    return true;
}

} // namespace

namespace {

// The program's controller is told that only removals follow, so that it finds the loads on
// each removed object without walking every load.
class BulkRemoval
{
public:
    BulkRemoval() { theController.beginBulkRemoval(); }
    ~BulkRemoval() { theController.endBulkRemoval(); }
    BulkRemoval(const BulkRemoval&) = delete;
    BulkRemoval& operator=(const BulkRemoval&) = delete;
};

} // namespace

bool DeleteSelectedItems(CDialogController& controller, CServiceCase* lc)
{
    const BulkRemoval bulk;
    TChangeGroup<CDialogController> step(controller, QStringLiteral("Delete Selected Items"));
    bool accepted = true;
    if (lc) {
        const auto removeLoads = [&](const std::vector<CData*>& loads) {
            for (auto it = loads.rbegin(); accepted && it != loads.rend(); ++it)
                if (lc->contains(static_cast<CLoad*>(*it)))
                    accepted = controller.remove(lc, static_cast<CLoad*>(*it));
        };
        for (ETLoadKind kind : {lkNodal, lkMember, lkPlanar, lkMoving, lkArea, lkRigidDiaphragm, lkAreaSide})
            removeLoads(gatherSelected([lc, kind] { return lc->loads(kind, false); },
                                       [lc, kind](int i) { return lc->load(kind, i, false); }));
    }
    const auto removeObjects = [&](const std::vector<CData*>& objects) {
        for (auto it = objects.rbegin(); accepted && it != objects.rend(); ++it)
            if (theModel.contains(*it)) // removing an earlier one may have taken it along
                accepted = controller.remove(*it);
    };
    removeObjects(gatherSelected([] { return theModel.areas(EScope::All).size(); },
                                 [](int i) { return theModel.area(i, EScope::All); }));
    if (accepted)
        accepted = removeSelectedAreaPoints(controller);
    removeObjects(gatherSelected([] { return theModel.foundations(EScope::All).size(); },
                                 [](int i) { return theModel.foundation(i, EScope::All); }));
    for (int kind : {int(eeMember), int(eePlanar), int(eeSpring), int(eeCable)})
        removeObjects(gatherSelected([kind] { return theModel.elements(kind, EScope::All).size(); },
                                     [kind](int i) { return theModel.element(kind, i, EScope::All); }));
    removeObjects(gatherSelected([] { return theModel.rigidDiaphragms(EScope::All).size(); },
                                 [](int i) { return theModel.rigidDiaphragm(i, EScope::All); }));
    removeObjects(gatherSelected([] { return theModel.nodes(EScope::All).size(); },
                                 [](int i) { return theModel.node(i, EScope::All); }));
    return accepted;
}

bool DeleteSelectedDesignObjects(CDialogController& controller)
{
    bool removed = false;
    TChangeGroup<CDialogController> step(controller, QStringLiteral("Delete Design Groups"));
    bool accepted = true;
    const auto removeAll = [&](const std::vector<CData*>& objects) {
        for (auto it = objects.rbegin(); accepted && it != objects.rend(); ++it) {
            accepted = controller.remove(*it);
            removed = removed || accepted;
        }
    };
    removeAll(gatherSelected([] { return theGroupManager.groups(false); },
                             [](int i) { return theGroupManager.group(i, false); }));
    removeAll(gatherSelected([] { return theMeshManager.meshes(false); },
                             [](int i) { return theMeshManager.mesh(i, false); }));
    removeAll(gatherSelected([] { return theConnectionManager.groups(false); },
                             [](int i) { return theConnectionManager.group(i, false); }));
    return removed;
}

void ScaleSelectedLoads(CDialogController& controller, CServiceCase& lc, double factor, double add)
{
    // Gathered first: a modified load is replaced in its list.
    std::vector<CLoad*> loads;
    for (ETLoadKind kind : {lkNodal, lkMember, lkPlanar, lkArea, lkRigidDiaphragm, lkAreaSide})
        for (int i = 1; i <= lc.loads(kind, false); ++i)
            if (CLoad* load = lc.load(kind, i, false); load->isSelected())
                loads.push_back(load);
    for (CLoad* load : loads) {
        CData::resetCopyFlags();
        std::unique_ptr<CLoad> changed(static_cast<CLoad*>(load->clone()));
        changed->scaleMagnitude(factor, add);
        controller.modify(&lc, load, *changed, nullptr);
    }
    CData::resetCopyFlags();
}

bool FormatPaintDesignGroup(CDialogController& controller, const CMember& source)
{
    CDesignGroup* from = theGroupManager.groupOf(&source);
    CElement* target = theModel.element(eeMember, 1, EScope::Selected);
    if (!from || !target)
        return false;
    QString message;
    int targetGroup = 0;
    if (!CDesignGroup::bCanFormatPaint(from, static_cast<CMember*>(target), message, targetGroup)) {
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (AfxMessageBox(message, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CDesignGroup* to = theGroupManager.group(targetGroup, false);
    CData::resetCopyFlags();
    CData::setCopyFlag(CDesignGroup::flagChecksOutOfDate);
    const bool done = controller.modify(to, *from, nullptr);
    CData::resetCopyFlags();
    return done;
}
