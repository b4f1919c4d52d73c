/*
 * Shows and edits the selected rigid diaphragms through a table of rows that read and write one
 * scratch diaphragm. Load feeds the selection into the rows, the user's edits change the scratch
 * through the row setters, and Apply passes the result to the dialog controller's modify. A single
 * diaphragm is given the scratch itself, while several each get the edited rows on a copy of their
 * own. The row table, the hide rules and the class state are function statics, built on first use
 * and shared by all instances.
 */
#include "dialogs/inspectors/RDInspector.h"

#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodePtrArray.h"
#include "dialogs/inspectors/ElementRows.h"
#include "dialogs/model/NodeListDlg.h"

#include <vector>

namespace {

using RI = CRDInspector;
using Rows = TInspectorRows<CRigidDiaphragm>;

CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// The rows show the first diaphragm selected: nothing is compared.
bool shown(const CRigidDiaphragm&, const CRigidDiaphragm&)
{
    return true;
}

// Indexed by the normal axis, 0 to 2, while the list choices count from 1: choice 3 shows entry 2,
// "XY (Z normal)".
const char* const kPlaneName[3] = {"YZ (X normal)", "ZX (Y normal)", "XY (Z normal)"};

// The axis is a template argument, so the lambdas need no capture. The three rows made here carry
// the same copy flag because the location is one group of data.
template <int Axis>
TInspectorRow<CRigidDiaphragm> massLocationRow(const char* label)
{
    TInspectorRow<CRigidDiaphragm> row{.label = label,
                                       .cell = ctText,
                                       .helpId = 20788,
                                       .copyFlag = CRigidDiaphragm::flagMassLocation,
                                       .unit = unLength};
    row.number = [](const CRigidDiaphragm& d) { return d.massLocation().coordinate(Axis); };
    row.setNumber = [](CRigidDiaphragm& d, double v) {
        // The setter takes all three coordinates, so the two that are not edited are read first
        // and written back. With Axis 1, a location of (2, 3, 4) and 5 typed, the result is (2, 5,
        // 4).
        double at[3] = {d.massLocation().x(), d.massLocation().y(), d.massLocation().z()};
        at[Axis] = v;
        d.massLocation(at[0], at[1], at[2]);
        return true;
    };
    row.same = &shown;
    return row;
}

// The rows must be pushed in the order of the row numbers in CRDInspector, because the hide rules
// and Apply address them by number.
const std::vector<TInspectorRow<CRigidDiaphragm>>& rowTable()
{
    static const std::vector<TInspectorRow<CRigidDiaphragm>> rows = [] {
        std::vector<TInspectorRow<CRigidDiaphragm>> t;
        t.push_back(NameRow<CRigidDiaphragm>("Name", 20790));
        TInspectorRow<CRigidDiaphragm> plane{
            .label = "Plane", .cell = ctDropList, .helpId = 20792, .copyFlag = CRigidDiaphragm::flagNormal};
        plane.choices = [](const CRigidDiaphragm&) { return 3; };
        plane.choiceName = [](const CRigidDiaphragm&, int i) {
            return QString::fromLatin1(i >= 1 && i <= 3 ? kPlaneName[i - 1] : ERROR_TEXT);
        };
        plane.choice = [](const CRigidDiaphragm& d) { return d.normalDirection() + 1; };
        // Choice 1 becomes direction 0. A simple diaphragm keeps the number of its plane
        // coordinate and only turns the axis: one at Z = 10 switched to choice 1 lies at X = 10.
        plane.choose = [](CRigidDiaphragm& d, int i) {
            if (i < 1 || i > 3)
                return false;
            // A simple diaphragm ties the nodes of its new plane.
            if (d.simple())
                d.defineAsSimple(i - 1, d.planeCoordinate());
            else
                d.normalDirection(i - 1);
            return true;
        };
        plane.same = &shown;
        t.push_back(plane);
        TInspectorRow<CRigidDiaphragm> type{
            .label = "Type", .cell = ctDropList, .helpId = 20795, .copyFlag = CRigidDiaphragm::flagType};
        type.choices = [](const CRigidDiaphragm&) { return 2; };
        type.choiceName = [](const CRigidDiaphragm&, int i) {
            return QString::fromLatin1(i == 1 ? "Simple" : i == 2 ? "Advanced" : ERROR_TEXT);
        };
        type.choice = [](const CRigidDiaphragm& d) { return d.simple() ? 1 : 2; };
        type.choose = [](CRigidDiaphragm& d, int i) {
            if (i == 1) {
                // In the plane of its nodes, when it has any.
                const CNode* first = d.node(1);
                // The first node alone sets the coordinate: with a Z normal and that node at Z =
                // 12, the diaphragm becomes the plane Z = 12. Without nodes the stored plane
                // coordinate stays.
                d.defineAsSimple(d.normalDirection(),
                                 first ? first->coordinate(d.normalDirection()) : d.planeCoordinate());
                return true;
            }
            if (i == 2) {
                d.simple(false); // it keeps its nodes
                return true;
            }
            return false;
        };
        type.same = &shown;
        t.push_back(type);
        TInspectorRow<CRigidDiaphragm> coordinate{.label = "Coordinate",
                                                  .cell = ctText,
                                                  .helpId = 20785,
                                                  .copyFlag = CRigidDiaphragm::flagCoordinate,
                                                  .unit = unLength};
        // Only a simple diaphragm is defined by its coordinate, so an advanced one shows it
        // read-only. The scratch is asked, so the cell follows a type change that is not applied
        // yet.
        coordinate.cellOf = [](const Rows& r, int row) {
            return r.scratch().simple() ? r.rowOf(row).cell : ctReadOnly;
        };
        coordinate.number = [](const CRigidDiaphragm& d) { return d.planeCoordinate(); };
        coordinate.setNumber = [](CRigidDiaphragm& d, double v) {
            if (!d.simple())
                return false;
            // Goes through defineAsSimple, as the plane and type rows do, so that the diaphragm is
            // defined anew at the new coordinate.
            d.defineAsSimple(d.normalDirection(), v);
            return true;
        };
        coordinate.same = &shown;
        t.push_back(coordinate);
        // One diaphragm's nodes, picked in the node dialog (which takes only three or more in one
        // plane normal to the diaphragm's axis); the Modify tab applies them.
        TInspectorRow<CRigidDiaphragm> nodes{.label = "Nodes",
                                             .cell = ctEllipsis,
                                             .helpId = 20786,
                                             .copyFlag = CRigidDiaphragm::flagNodes,
                                             .oneObjectOnly = true};
        nodes.text = [](const CRigidDiaphragm& d) { return QStringLiteral("%1 nodes").arg(d.nodes()); };
        // Works on the diaphragm passed in and leaves its nodes alone until the dialog is
        // confirmed; a cancel returns the dialog's own result.
        nodes.press = [](CRigidDiaphragm& d) {
            CNodePtrArray chosen;
            for (int i = 1; i <= d.nodes(); ++i)
                chosen.Add(d.node(i));
            // A diaphragm without nodes starts from the nodes selected in the model.
            if (d.nodes() == 0)
                for (CNode* n : theModel.nodes(EScope::Selected))
                    chosen.Add(n);
            CNodeListDlg dialog(d.normalDirection(), CRigidDiaphragm::ms_Tolerance);
            dialog.SetNodes(chosen);
            const int result = int(dialog.DoModal());
            if (result != IDOK)
                return result;
            dialog.GetNodes(chosen);
            // The old nodes go only after the picked ones are in chosen, so the list replaces them
            // instead of adding to them.
            d.removeAllNodes();
            // The array has its own lower bound, so the loop runs from there and not from a fixed
            // 0 or 1.
            for (int i = chosen.lower; i < chosen.lower + chosen.count; ++i)
                d.addNode(chosen.GetAt(i));
            return 1;
        };
        t.push_back(nodes);
        TInspectorRow<CRigidDiaphragm> mass{.label = "Mass",
                                            .cell = ctText,
                                            .helpId = 20788,
                                            .copyFlag = CRigidDiaphragm::flagMass,
                                            .unit = unMass,
                                            .range = urNonNegative};
        mass.number = [](const CRigidDiaphragm& d) { return d.mass(); };
        mass.setNumber = [](CRigidDiaphragm& d, double v) {
            d.mass(v);
            return true;
        };
        mass.same = &shown;
        t.push_back(mass);
        // X, Y, Z in this order: the hide rules find a coordinate's row as rowMassX plus its axis.
        t.push_back(massLocationRow<0>("Mass-X Location"));
        t.push_back(massLocationRow<1>("Mass-Y Location"));
        t.push_back(massLocationRow<2>("Mass-Z Location"));
        TInspectorRow<CRigidDiaphragm> status{.label = "Status", .helpId = 20794};
        status.text = &RI::Status;
        status.same = &shown;
        t.push_back(status);
        // Checks only the number of rows, and only in builds with assertions; a wrong order would
        // pass unnoticed.
        Q_ASSERT(int(t.size()) == RI::rowCount);
        return t;
    }();
    return rows;
}

// The type decides between two rows: a simple diaphragm has a plane to choose, an advanced one has
// nodes to pick. The mass coordinate along the normal is hidden as well, so a diaphragm in the XY
// plane shows rows 7 and 8 but not 9.
const std::vector<THideRule<CRigidDiaphragm>>& hideRules()
{
    static const std::vector<THideRule<CRigidDiaphragm>> rules = {
        {.when = [](const Rows& r) { return r.scratch().simple(); }, .rows = {RI::rowNodes}},
        {.when = [](const Rows& r) { return !r.scratch().simple(); }, .rows = {RI::rowPlane}},
        {.when = [](const Rows& r) { return r.scratch().normalDirection() == ecX; }, .rows = {RI::rowMassX}},
        {.when = [](const Rows& r) { return r.scratch().normalDirection() == ecY; }, .rows = {RI::rowMassX + 1}},
        {.when = [](const Rows& r) { return r.scratch().normalDirection() == ecZ; }, .rows = {RI::rowMassX + 2}},
    };
    return rules;
}

const TInspectorTable<CRigidDiaphragm>& table()
{
    static const TInspectorTable<CRigidDiaphragm> t{
        .rows = rowTable(), .hide = hideRules(), .groupLabel = RI::UndoLabel};
    return t;
}

} // namespace

// The tests run from the plainest to the widest and the first that fails gives the text, so two
// nodes read "<3 Nodes!" whatever else is wrong. An empty answer from checkIntegrity means it
// found nothing to report.
QString CRDInspector::Status(const CRigidDiaphragm& d)
{
    if (d.nodes() < 3)
        return QStringLiteral("<3 Nodes!");
    if (!d.areNodesPlaner())
        return QStringLiteral("Not Planar!");
    return d.checkIntegrity().isEmpty() ? QStringLiteral("OK") : QStringLiteral("Check Model!");
}

CRDInspector::CRDInspector() : m_rows(table(), state())
{
}

// Every selected diaphragm is added between beginLoad and endLoad; with nothing selected the pair
// still runs, with no object in the rows.
void CRDInspector::Load()
{
    m_rows.beginLoad();
    for (CRigidDiaphragm* diaphragm : theModel.rigidDiaphragms(EScope::Selected))
        m_rows.add(*diaphragm);
    m_rows.endLoad();
}

bool CRDInspector::Apply()
{
    // A plane, type or coordinate defines the plane, and a simple diaphragm's nodes with it.
    const auto planeFlags = [this] {
        // An edit of one of these rows alone would leave the related groups unmarked. If only the
        // coordinate changes, the scratch also has new nodes, and without flagNodes they would not
        // be marked to go over with it.
        if (m_rows.isEdited(rowPlane) || m_rows.isEdited(rowType) || m_rows.isEdited(rowCoordinate))
            for (int flag : {CRigidDiaphragm::flagNormal, CRigidDiaphragm::flagType, CRigidDiaphragm::flagCoordinate,
                             CRigidDiaphragm::flagNodes})
                CData::setCopyFlag(flag, true);
    };
    // The selection is gathered first because its size decides the way taken below; an empty one
    // goes the way of several, with an empty list.
    std::vector<CRigidDiaphragm*> diaphragms;
    for (CRigidDiaphragm* rd : theModel.rigidDiaphragms(EScope::Selected))
        diaphragms.push_back(rd);
    if (diaphragms.size() == 1) {
        // The scratch is that diaphragm: its edited groups go over as they are, nodes included.
        return m_rows.Apply([&](const CRigidDiaphragm& scratch, QString* reason) {
            // Set just before modify, so the wider flags are in place when the controller takes
            // the scratch.
            planeFlags();
            return DialogController().modify(diaphragms.front(), scratch, reason);
        });
    }
    // Several: each diaphragm gets the rows edited on a copy of itself.
    return m_rows.ApplyEach(
        diaphragms,
        [](CRigidDiaphragm* d, const CRigidDiaphragm& changed, QString* reason) {
            return DialogController().modify(d, changed, reason);
        },
        planeFlags);
}
