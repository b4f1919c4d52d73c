/*
 * Lets the user edit the selected diaphragm loads of a service case through one working copy, the
 * scratch load held by the row engine. Loading feeds the loads into the rows and lists the nodes
 * in the plane of the scratch load's diaphragm. Edits change the scratch load only, and applying
 * writes the edited rows back to each load. The row table is static and its callbacks know no
 * inspector, so they reach the node list through a state object that all inspectors of this class
 * share. Loading must therefore come before the location list is read.
 */
#include "dialogs/inspectors/RigidDiaphragmLoadInspector.h"

#include "QMTData/Direction.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoadIterator.h"
#include "QMTData/ServiceCase.h"

namespace {

using RLI = CRigidDiaphragmLoadInspector;
using Load = CRigidDiaphragmLoad;
using Rows = TInspectorRows<CRigidDiaphragmLoad>;

// The sections, and the nodes in the plane of the first load's diaphragm at the latest Load (by
// identifier: the model may change under them).
class CDiaphragmLoadClassState : public CInspectorClassState
{
public:
    // Entry i of the location list is element i - 1 here, in the model's node order.
    std::vector<std::uint32_t> planeNodes;
    void reset() override
    {
        CInspectorClassState::reset();
        planeNodes.clear();
    }
};

// One instance serves the whole program run, so a later inspector sees the previous node list
// until its own Load replaces it.
CDiaphragmLoadClassState& state()
{
    static CDiaphragmLoadClassState s;
    return s;
}

// Turns a 1-based list entry into a node. With three nodes listed, entry 3 reads element 2, while
// entries 0 and 4 give null.
const CNode* planeNode(int i)
{
    const std::vector<std::uint32_t>& nodes = state().planeNodes;
    return i >= 1 && i <= int(nodes.size()) ? modelLookup::node(nodes[std::size_t(i - 1)]) : nullptr;
}

// The inverse of planeNode: a 1-based position, or 0 for no node and for a node outside the listed
// plane, which leaves the list without a current entry.
int planePosition(const CNode* node)
{
    const std::vector<std::uint32_t>& nodes = state().planeNodes;
    for (std::size_t i = 0; node && i < nodes.size(); ++i)
        if (nodes[i] == node->id())
            return int(i) + 1;
    return 0;
}

TInspectorRow<Load> section(const char* label)
{
    return {.label = label, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID};
}

template <int D>
TInspectorRow<Load> magnitudeRow(const char* label)
{
    TInspectorRow<Load> row{.label = label,
                            .cell = ctText,
                            .helpId = MODIFY_TAB_HELP_ID,
                            .copyFlag = CLoad::flagMagnitude,
                            .unit = D < 8 ? unForce : unMoment};
    row.number = [](const Load& l) { return l.rdl_magnitude(D); };
    row.setNumber = [](Load& l, double v) {
        l.rdl_magnitude(v, D);
        return true;
    };
    return row;
}

const std::vector<TInspectorRow<Load>>& rowTable()
{
    static const std::vector<TInspectorRow<Load>> rows = [] {
        std::vector<TInspectorRow<Load>> t;
        t.push_back(section("Rigid Dia. Load"));
        TInspectorRow<Load> diaphragm{.label = "   Diaphragm:",
                                      .cell = ctDropList,
                                      .helpId = MODIFY_TAB_HELP_ID,
                                      .copyFlag = CRigidDiaphragmLoad::flagDiaphragm};
        // The count, the names and the lookup in SelectDropItem must use the same scope, or an
        // entry would name one diaphragm and select another.
        diaphragm.choices = [](const Load&) { return theModel.rigidDiaphragms(EScope::All).size(); };
        diaphragm.choiceName = [](const Load& l, int i) {
            const CRigidDiaphragm* d = i >= 1 ? theModel.rigidDiaphragm(i, EScope::All) : l.diaphragm();
            return d ? d->name() : QString();
        };
        diaphragm.choice = [](const Load& l) { return theModel.index(l.diaphragm()); };
        diaphragm.same = [](const Load& a, const Load& b) { return a.diaphragm() == b.diaphragm(); };
        // Taken by SelectDropItem, which also places the load in the new plane.
        diaphragm.choose = [](Load&, int) { return false; };
        t.push_back(diaphragm);
        t.push_back(section("Location:"));
        TInspectorRow<Load> location{.label = "   Location Node:",
                                     .cell = ctDropList,
                                     .helpId = MODIFY_TAB_HELP_ID,
                                     .copyFlag = CRigidDiaphragmLoad::flagLocation};
        location.choices = [](const Load&) { return int(state().planeNodes.size()); };
        // Entry 0 (none current): the load's own node, or "None!".
        location.choiceName = [](const Load& l, int i) {
            const CNode* n = i >= 1 ? planeNode(i) : l.location();
            return n ? n->name() : QString::fromLatin1(i >= 1 ? "Bad Data!" : "None!");
        };
        location.choice = [](const Load& l) { return planePosition(l.location()); };
        location.same = [](const Load& a, const Load& b) { return a.location() == b.location(); };
        // An entry without a node is refused before the load is touched.
        location.choose = [](Load& l, int i) {
            const CNode* n = planeNode(i);
            if (!n)
                return false;
            l.location(n);
            return true;
        };
        t.push_back(location);
        t.push_back(section("Magnitude:"));
        t.push_back(magnitudeRow<edX>("   Force X:"));
        t.push_back(magnitudeRow<edY>("   Force Y:"));
        t.push_back(magnitudeRow<edZ>("   Force Z:"));
        t.push_back(magnitudeRow<edRX>("   Moment X:"));
        t.push_back(magnitudeRow<edRY>("   Moment Y:"));
        t.push_back(magnitudeRow<edRZ>("   Moment Z:"));
        // Rows are addressed by the header's numbers, so the order of the pushes must match the
        // enum. The assertion compares the count only; two swapped rows would pass it.
        Q_ASSERT(int(t.size()) == RLI::rowCount);
        return t;
    }();
    return rows;
}

// The force along the normal and the moments about the two axes in the plane do not act on a
// diaphragm.
template <int Normal>
bool normalIs(const Rows& r)
{
    // Reads the scratch load, so a newly chosen diaphragm counts before it is applied. Without a
    // diaphragm no rule matches, and these rules hide nothing.
    const CRigidDiaphragm* d = r.scratch().diaphragm();
    return d && d->normalDirection() == Normal;
}

const std::vector<THideRule<Load>>& hideRules()
{
    // Offsets from rowForceX run 0-2 for forces and 3-5 for moments. With normal 1 (Y), rows 7, 9
    // and 11 are hidden, leaving Force X, Force Z and Moment Y.
    static const std::vector<THideRule<Load>> rules = {
        {.when = &normalIs<0>, .rows = {RLI::rowForceX, RLI::rowForceX + 4, RLI::rowForceX + 5}},
        {.when = &normalIs<1>, .rows = {RLI::rowForceX + 1, RLI::rowForceX + 3, RLI::rowForceX + 5}},
        {.when = &normalIs<2>, .rows = {RLI::rowForceX + 2, RLI::rowForceX + 3, RLI::rowForceX + 4}},
    };
    return rules;
}

const TInspectorTable<Load>& table()
{
    static const TInspectorTable<Load> t{
        .rows = rowTable(), .hide = hideRules(), .groupLabel = RLI::UndoLabel, .groupForOne = true};
    return t;
}

// The node a load on the diaphragm acts at: its own when it lies in the plane, else the plane's
// first; null when the plane has none.
const CNode* placeIn(const CRigidDiaphragm& d, const CNode* own)
{
    if (own && d.isNodeInPlane(*own))
        return own;
    // The scan over all model nodes is needed only when the load's own node is missing or out of
    // plane.
    const std::vector<CNode*> nodes = RLI::PlaneNodes(&d);
    return nodes.empty() ? nullptr : nodes.front();
}

} // namespace

CRigidDiaphragmLoadInspector::CRigidDiaphragmLoadInspector(CServiceCase* lc) : m_rows(table(), state()), m_lc(lc)
{
}

std::vector<CNode*> CRigidDiaphragmLoadInspector::PlaneNodes(const CRigidDiaphragm* diaphragm)
{
    std::vector<CNode*> nodes;
    if (!diaphragm)
        return nodes;
    for (CNode* n : theModel.nodes(EScope::All))
        if (n && diaphragm->isNodeInPlane(*n))
            nodes.push_back(n);
    return nodes;
}

void CRigidDiaphragmLoadInspector::Load()
{
    m_rows.beginLoad();
    // The project is asked before the pointer is used, since the case may have left it. No load is
    // then added, and Apply has nothing to write.
    if (theProject.isValidServiceCase(m_lc)) {
        for (CRigidDiaphragmLoadIterator it(m_lc, true); it; ++it)
            if (const CRigidDiaphragmLoad* l = *it)
                m_rows.add(*l);
    }
    // The scratch load has its diaphragm only after the loads are added, so the node list is built
    // here and not earlier.
    state().planeNodes.clear();
    for (const CNode* n : PlaneNodes(m_rows.scratch().diaphragm()))
        state().planeNodes.push_back(n->id());
    m_rows.endLoad();
}

QString CRigidDiaphragmLoadInspector::RowValue(int row)
{
    if (row == rowLoad)
        return QStringLiteral("%1 Load(s)").arg(m_rows.count());
    return m_rows.RowValue(row);
}

bool CRigidDiaphragmLoadInspector::SelectDropItem(int row, int index)
{
    if (row != rowDiaphragm)
        return m_rows.SelectDropItem(row, index);
    if (!m_rows.IsRowShown(row))
        return false;
    const CRigidDiaphragm* d = theModel.rigidDiaphragm(index, EScope::All);
    if (!d) {
        // When the loads differ in diaphragm, the last entry of the list matches no model
        // diaphragm. Choosing it changes nothing and just explains so.
        if (!m_rows.isSame(row) && index == m_rows.DropCount(row))
            BVHelpPane.showTempTip(QStringLiteral("Each load keeps its own diaphragm."), true);
        return false;
    }
    // Choosing the current diaphragm again is no edit. With differing loads it is one, even if it
    // equals the scratch load's, because the other loads would change.
    if (m_rows.isSame(row) && d == m_rows.scratch().diaphragm())
        return false;
    // The place is found before the scratch load is changed, so a refusal leaves diaphragm and
    // node as they were.
    const CNode* at = placeIn(*d, m_rows.scratch().location());
    if (!at) {
        BVHelpPane.showTempTip(QString::fromLatin1(NoPlaneNode).arg(d->name()), true);
        return false;
    }
    // Diaphragm and node change together to keep the node in the plane. The row is marked by hand
    // because its own choose callback refuses every entry, and the rows are updated because a new
    // normal hides other magnitudes.
    m_rows.scratch().diaphragm(d);
    m_rows.scratch().location(at);
    m_rows.setEdited(rowDiaphragm);
    m_rows.UpdateShownRows();
    return true;
}

bool CRigidDiaphragmLoadInspector::Apply()
{
    if (!theProject.isValidServiceCase(m_lc)) {
        if (m_rows.count() > 0)
            BVHelpPane.showTempTip(QStringLiteral("The load case of these loads is no longer in the project."), true);
        return false;
    }
    if (m_rows.count() == 0)
        return false;
    const CRigidDiaphragm* d = m_rows.scratch().diaphragm();
    std::vector<CRigidDiaphragmLoad*> loads;
    // The loads are gathered first, so the modifications below do not run while the iterator is
    // walking the case.
    for (CRigidDiaphragmLoadIterator it(m_lc, true); it; ++it)
        if (*it)
            loads.push_back(*it);
    if (!m_rows.isEdited(rowDiaphragm) || !d) {
        // Load by load: the six magnitudes are one group, and each load keeps its own in the rows
        // not edited. One load is written whole (its diaphragm always goes with it).
        const bool one = m_rows.count() == 1;
        return m_rows.ApplyEach(
            loads,
            [this](CRigidDiaphragmLoad* load, const CRigidDiaphragmLoad& changed, QString* reason) {
                return DialogController().modify(m_lc, load, changed, reason);
            },
            [one] {
                if (one)
                    CData::setCopyFlag(CRigidDiaphragmLoad::flagDiaphragm, true);
            });
    }
    // Another diaphragm: each load keeps its node where it lies in the new plane.
    if (!m_rows.markCopyFlags())
        return false;
    // All loads change as one group. Each early return in the loop skips done(), which is reached
    // only after every load was modified.
    CGroupChange change(QString::fromLatin1(UndoLabel), true, cgAllOrNothing);
    for (CRigidDiaphragmLoad* load : loads) {
        // The copy flags are shared by all loads, and the previous pass raised the location flag,
        // so they are marked afresh for each load.
        m_rows.markCopyFlags();
        CData::setCopyFlag(CRigidDiaphragmLoad::flagDiaphragm, true);
        CRigidDiaphragmLoad changed(*load);
        // Starts from the load's own data and takes over the flagged fields, so magnitudes in rows
        // not edited stay as each load had them.
        changed.copy(m_rows.scratch());
        // Placed from the load's own node, not the scratch load's, so loads at different nodes are
        // not drawn together.
        const CNode* at = placeIn(*d, load->location());
        if (!at) {
            BVHelpPane.showTempTip(QString::fromLatin1(NoPlaneNode).arg(d->name()), true);
            return false;
        }
        // Set after the copy, so this node has the last word over whatever the copy brought.
        changed.location(at);
        CData::setCopyFlag(CRigidDiaphragmLoad::flagLocation, true);
        QString reason;
        if (!DialogController().modify(m_lc, load, changed, &reason)) {
            if (!reason.isEmpty())
                BVHelpPane.showTempTip(reason, true);
            return false;
        }
    }
    change.done();
    return true;
}
