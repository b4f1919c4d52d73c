/*
 * Describes the selected nodes as a table of rows with hide rules, and writes typed values back to
 * the model. Load gathers the nodes, the distance of two of them and any support override into a
 * state shared by all inspectors of this class, which the rows and rules read. Apply turns the
 * edited rows into copy flags and then takes one of three ways: a merge with a node already at the
 * typed place, a change node by node, or one change of the whole selection. Load must run first,
 * since Apply does nothing without loaded nodes.
 */
#include "dialogs/inspectors/NodeInspector.h"

#include "BVUser/Controller.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/CoordinateRows.h"
#include "dialogs/inspectors/SupportRows.h"
#include "toolkit/core/MessageBox.h"

#include <vector>

namespace {

// The coordinate system, the five sections, and what the latest Load found.
class CNodeClassState : public CInspectorClassState
{
public:
    int system = ecsCartesian;
    CNodeInspector::SLoaded loaded;
    void reset() override
    {
        // The base class resets its own part first; the coordinate system and the findings of the
        // last Load exist only here and must be cleared as well.
        CInspectorClassState::reset();
        system = ecsCartesian;
        loaded = {};
    }
};

CNodeClassState& state()
{
    static CNodeClassState s;
    return s;
}

// A function and not a value, because the row template takes its address and so reads the system
// anew at each call, after the user has changed it.
int currentSystem()
{
    return state().system;
}

using Rows = TCoordinateRows<CNode, &currentSystem>;

// The getter and setter of the support share one name in CNode, so these two plain functions give
// the support template one definite signature each.
int supportCode(const CNode& n)
{
    return n.supportState();
}

void setSupportCode(CNode& n, int code)
{
    n.supportState(code);
}

using Support = TSupportRows<CNode, &supportCode, &setSupportCode>;

// Locks a row while an area side overrides the support of any selected node; otherwise the row
// keeps the cell type given in the table.
ETCellType overridable(const TInspectorRows<CNode>& rows, int row)
{
    return CNodeInspector::Loaded().overridden ? ctReadOnly : rows.rowOf(row).cell;
}

// The override is tested first and wins; only without one does the support template decide the
// cell from the row itself.
ETCellType fixityCell(const TInspectorRows<CNode>& rows, int row)
{
    return CNodeInspector::Loaded().overridden ? ctReadOnly : Support::fixityCell(rows, row);
}

TInspectorRow<CNode> section(const char* label)
{
    return {.label = label, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID};
}

const std::vector<TInspectorRow<CNode>>& rowTable()
{
    static const std::vector<TInspectorRow<CNode>> rows = [] {
        std::vector<TInspectorRow<CNode>> t;
        TInspectorRow<CNode> name{
            .label = "Name:", .cell = ctText, .helpId = 20662, .copyFlag = 1, .oneObjectOnly = true};
        name.text = [](const CNode& n) { return n.name(); };
        name.setText = [](CNode& n, const QString& text, QString&) {
            // An unchanged name returns false, so that typing the same text again does not count
            // as an edit.
            if (text == n.name())
                return false;
            n.name(text);
            return true;
        };
        t.push_back(name);
        t.push_back(section("Location"));
        // The list counts from 1 and the systems from 0: choosing entry 3 sets system 2. An index
        // outside 1 to ecsCount is ignored.
        t.push_back(Rows::systemRow(20663, &overridable, [](CNode&, int index) {
            if (index >= 1 && index <= ecsCount)
                CNodeInspector::SetCoordinateSystem(index - 1);
            return false; // only what is shown changes
        }));
        // Nine help ids for nine rows, 4 to 12: three coordinates in each of the Cartesian,
        // cylindrical and spherical groups.
        for (const TInspectorRow<CNode>& r :
             Rows::locationRows({20661, 20661, 20661, 20661, 20661, 20661, 20661, 20661, 20661}, Rows::typedValue))
            t.push_back(r);
        TInspectorRow<CNode> distance{.label = "   Distance:", .helpId = MODIFY_TAB_HELP_ID, .unit = unLength};
        // The distance belongs to the selection, not to a node, so the node passed in is ignored.
        // For the same reason the comparison below always reports equal; a real one would have
        // nothing to compare.
        distance.number = [](const CNode&) { return CNodeInspector::Loaded().distance; };
        distance.same = [](const CNode&, const CNode&) { return true; };
        t.push_back(distance);
        t.push_back(section("Move"));
        for (const TInspectorRow<CNode>& r :
             Rows::moveRows({20668, 20668, 20668, 20668, MODIFY_TAB_HELP_ID, MODIFY_TAB_HELP_ID, 20668, 20668, 20668}))
            t.push_back(r);
        t.push_back(section("Support"));
        t.push_back(Support::typeRow(20673, &overridable));
        for (const TInspectorRow<CNode>& r :
             Support::fixityRows({20637, 20638, 20639, 20652, 20653, 20654}, &fixityCell))
            t.push_back(r);
        t.push_back(section("Mass"));
        TInspectorRow<CNode> mass{
            .label = "   Translation:", .cell = ctText, .helpId = 20664, .unit = unMass, .range = urNonNegative};
        // Index 0 stands for the translational mass here, while the rotation row further down uses
        // edAll for both reading and writing. The two must not be swapped.
        mass.number = [](const CNode& n) { return n.mass(0); };
        mass.setNumber = [](CNode& n, double v) {
            n.mass(v, 0);
            return true;
        };
        t.push_back(mass);
        TInspectorRow<CNode> rotation{
            .label = "   Rotation:", .cell = ctText, .helpId = 20664, .unit = unRotationalMass, .range = urNonNegative};
        rotation.number = [](const CNode& n) { return n.mass(edAll); };
        rotation.setNumber = [](CNode& n, double v) {
            n.mass(v, edAll);
            return true;
        };
        t.push_back(rotation);
        t.push_back(section("Special"));
        TInspectorRow<CNode> scissor{.label = "   Scissor Joint:", .cell = ctCheck, .helpId = 20655};
        scissor.flag = [](const CNode& n) { return n.isScissor(); };
        scissor.setFlag = [](CNode& n, bool on) { n.isScissor(on); };
        // Nodes with and without a scissor joint are not reported as different by this row.
        scissor.same = [](const CNode&, const CNode&) { return true; };
        t.push_back(scissor);
        // The enum and the literal numbers in the hide rules address rows by position, counted
        // from 1. A row added or removed here must be matched there; this check catches only a
        // wrong total, not a wrong order.
        Q_ASSERT(int(t.size()) == CNodeInspector::rowCount);
        return t;
    }();
    return rows;
}

const std::vector<THideRule<CNode>>& hideRules()
{
    static const std::vector<THideRule<CNode>> rules = [] {
        using R = TInspectorRows<CNode>;
        std::vector<THideRule<CNode>> h;
        // The condition is constant, so the rotational mass is always hidden. Its row stays in the
        // table, which keeps Special at 35 and the scissor joint at 36.
        h.push_back({.when = [](const R&) { return true; }, .rows = {CNodeInspector::rowRotationMass}});
        // Goes with Load, which forces the Cartesian system for a planar structure and so leaves
        // nothing to choose.
        h.push_back({.when = [](const R&) { return theStructure.planar; }, .rows = {CNodeInspector::rowSystem}});
        for (const THideRule<CNode>& r : Rows::hideRules(CNodeInspector::rowX, CNodeInspector::rowMoveX))
            h.push_back(r);
        h.push_back({.when = [](const R& r) { return r.count() > 1; }, .rows = {CNodeInspector::rowName}});
        // Hides rows 14 to 23, the Move heading and its nine rows, unless several nodes are
        // selected; a single node is moved by typing its location.
        h.push_back({.when = [](const R& r) { return r.count() <= 1; },
                     .rows = {{CNodeInspector::rowMove, CNodeInspector::rowMoveRho + 2}}});
        // Each of these three rules pairs a coordinate with its move: X is row 4 and its move row
        // 15, Y is 5 and 16, Z is 6 and 17.
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecX); }, .rows = {4, 15}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecY); }, .rows = {5, 16}});
        h.push_back({.when = [](const R&) { return !theStructure.usesCoordinate(ecZ); }, .rows = {6, 17}});
        // The six fixity rows follow the directions from rowFixity on: 26 to 28 for displacement
        // in X, Y and Z, 29 to 31 for rotation about them.
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edX); }, .rows = {26}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edY); }, .rows = {27}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edZ); }, .rows = {28}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edRX); }, .rows = {29}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edRY); }, .rows = {30}});
        h.push_back({.when = [](const R&) { return !theStructure.canNodesDisplace(edRZ); }, .rows = {31}});
        h.push_back({.when = [](const R& r) { return !theModel.isAScissorCandidate(r.scratch()); },
                     .rows = {CNodeInspector::rowSpecial, CNodeInspector::rowScissor}});
        // With three or more nodes a distance is still in the state, that of the first two, so the
        // row is shown for exactly two nodes.
        h.push_back({.when = [](const R& r) { return r.count() != 2; }, .rows = {CNodeInspector::rowDistance}});
        return h;
    }();
    return rules;
}

const TInspectorTable<CNode>& table()
{
    static const TInspectorTable<CNode> t{.rows = rowTable(),
                                          .hide = hideRules(),
                                          .countName = "%d Nodes",
                                          .groupLabel = CNodeInspector::UndoLabel,
                                          .groupForOne = true};
    return t;
}

// Both ends belong to the range, so first and last may be the same row.
bool edited(const TInspectorRows<CNode>& rows, int first, int last)
{
    for (int row = first; row <= last; ++row)
        if (rows.isEdited(row))
            return true;
    return false;
}

} // namespace

CNodeInspector::CNodeInspector(bool objectNodes) : m_rows(table(), state()), m_objectNodes(objectNodes)
{
}

int CNodeInspector::CoordinateSystem()
{
    return state().system;
}

void CNodeInspector::SetCoordinateSystem(int system)
{
    // A value outside the known systems is dropped and the present one stays.
    if (system >= ecsCartesian && system < ecsCount)
        state().system = system;
}

const CNodeInspector::SLoaded& CNodeInspector::Loaded()
{
    return state().loaded;
}

// Fills the rows and the shared findings from the selection. The findings are cleared before the
// walk, so that neither a distance nor an override of an earlier selection survives when fewer
// nodes are now selected.
void CNodeInspector::Load()
{
    // A structure in one plane shows its nodes in X and Y only.
    if (theStructure.planar)
        state().system = ecsCartesian;
    SLoaded& loaded = state().loaded;
    loaded = {};
    m_rows.beginLoad();
    // Asked once before the walk: a model without area sides is spared the search for a side at
    // every node.
    const bool anySides = theModel.areaSides(EScope::All).size() > 0;
    for (CNode* n : theModel.nodes(EScope::Selected)) {
        const CNode& node = *n;
        m_rows.add(node);
        // Runs only when the second node has just been added, and relies on the scratch node still
        // having the location of the first.
        if (m_rows.count() == 2)
            loaded.distance = m_rows.scratch().distanceTo(node);
        // One overridden node is enough to lock the support rows for the whole selection, so the
        // search stops after the first hit.
        if (anySides && !loaded.overridden) {
            const CAreaSide* side = theModel.sideAt(node);
            loaded.overridden = side && side->overridesNodeSupport();
        }
    }
    m_rows.endLoad();
}

bool CNodeInspector::SetText(int row, const QString& text, QString& error)
{
    // A refused text leaves the edit marks of the other rows as they were.
    if (!m_rows.SetText(row, text, error))
        return false;
    // A move goes in one direction at a time.
    if (row >= rowMoveX && row < rowMoveX + 3)
        for (int other = rowMoveX; other < rowMoveX + 3; ++other)
            if (other != row)
                m_rows.setEdited(other, false);
    return true;
}

// Returns true only if the model was changed. No loaded node, no edited row, a declined merge and
// a refusal by the controller all give false.
bool CNodeInspector::Apply()
{
    const int count = m_rows.count();
    if (count == 0)
        return false;
    // The copy flags are static and shared by all data classes. Flags left from an earlier
    // operation would copy values the user has not edited here.
    CData::resetCopyFlags();
    // A typed cylindrical or spherical value is applied node by node (rows 7 to 12).
    const int perNodeRow = Rows::perPointRow(m_rows, rowX);
    // A name must not be given to several nodes, hence the test of the count besides the edit
    // mark.
    if (count == 1 && m_rows.isEdited(rowName))
        CData::setCopyFlag(CData::flagName, true);
    Rows::markFlags(m_rows, rowX, rowMoveX, perNodeRow);
    Support::markFlags(m_rows, rowSupportType, rowFixity);
    if (edited(m_rows, rowTranslationMass, rowRotationMass))
        CData::setCopyFlag(CNode::flagMasses, true);
    if (m_rows.isEdited(rowScissor))
        CData::setCopyFlag(CNode::flagScissor, true);
    if (CData::countSetFlags() == 0)
        return false;

    const CNode& scratch = m_rows.scratch();
    // Only an edit that touches the location can put a node onto another. A node found there under
    // the scratch node's own name is not taken for another one.
    if (CData::isCopyFlagSet(CCoordinate::flagLocation)) {
        CNode* other = theModel.nodeAt(scratch);
        if (other && other->name() != scratch.name()) {
            CNode* first = theModel.node(1, EScope::Selected);
            // No is the default button, so pressing Enter at once does not merge.
            const int answer = AfxMessageBox(QString::fromLatin1(MergeQuestion).arg(other->name(), scratch.name()),
                                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            if (answer != IDYES || !first)
                return false;
            const bool merged = DialogController().merge(first, other);
            // The selection passes to the node that stays, and only after a successful merge.
            if (merged)
                other->select();
            return merged;
        }
    }

    if (perNodeRow)
        return applyPerNode(perNodeRow);
    // The flags are this inspector's own (by edit and selection), not the rows' groups.
    CGroupChange change(QString::fromLatin1(UndoLabel));
    QString reason;
    const bool ok = DialogController().modifySelected(scratch, &reason);
    // A refusal without a reason stays silent; the caller still gets false.
    if (!ok && !reason.isEmpty())
        BVHelpPane.showTempTip(reason, true);
    return ok;
}

// Brings each selected node to the typed cylindrical or spherical value by its own step in X, Y
// and Z. With R 5 typed, nodes at R 3 and R 4 generally need different steps, so one shared change
// cannot serve them.
bool CNodeInspector::applyPerNode(int row)
{
    // The nodes first: the changes must not move the walk.
    std::vector<CNode*> nodes;
    for (CNode* n : theModel.nodes(EScope::Selected))
        nodes.push_back(n);
    const std::vector<const CNode*> moved(nodes.begin(), nodes.end());
    // Taken before any node moves, so that elements already without length can be told from those
    // this edit would collapse.
    const std::vector<const CElement*> collapsedBefore = theModel.collapsedElementsAt(moved);
    const CNode& typed = m_rows.scratch();
    CGroupChange change(QString::fromLatin1(UndoLabel), true, cgAllOrNothing);
    for (CNode* node : nodes) {
        // The increment that brings this node to the typed value.
        const std::array<double, 3> d = Rows::incrementTo(*node, row, rowX, typed);
        // The node built here is no place in the model: its three coordinates carry the increment.
        CNode step(d[0], d[1], d[2]);
        step.name(QStringLiteral("junk"));
        QString reason;
        if (!DialogController().modify(node, step, &reason)) {
            // All or nothing: the nodes changed before this one go back.
            if (!reason.isEmpty())
                BVHelpPane.showTempTip(reason, true);
            return false;
        }
    }
    // All or nothing too when a member of the nodes is left without length.
    if (const QString why = CController::collapsedElementReason(moved, collapsedBefore); !why.isEmpty()) {
        BVHelpPane.showTempTip(why, true);
        return false;
    }
    // Marks the group as complete. The returns above leave without it, which is what makes the
    // all-or-nothing group take its changes back.
    change.done();
    return true;
}
