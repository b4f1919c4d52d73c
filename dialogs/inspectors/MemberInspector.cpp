/*
 * Presents the selected structural members as a grid of rows and edits them through one scratch
 * CMember. A static table gives the rows with function pointers that read, write and compare a
 * member's values, and an ordered rule list decides which rows show. Load() merges the selection
 * into the scratch and into a state object shared by the inspectors, and the row queries answer
 * from these two. SelectDropItem() and EllipsisPressed() change the scratch and mark rows as
 * edited; Apply() turns the marks into copy flags and sends the flagged values to the model as one
 * group change. Rows are addressed by 1-based number, so the table's order, the rules and the row
 * constants have to agree.
 */
#include "dialogs/inspectors/MemberInspector.h"

#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/HelpString.h"
#include "QMTCore/Units.h"
#include "QMTData/DBMaterial.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/MemberTaper.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/Structure.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "QMTData/gui/ParametricDlg.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/CustomBlobDialog.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QWidget>

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Indexed by the value ConnectionType() returns, so the order has to follow those constants. The
// drop list is 1-based: connectionCurrent() adds 1 and connectionName() takes it off again.
const char* const CMemberInspector::ConnectionTypeName[6] = {"Rigid Connect", "Simple Connect", "Simple-Rigid",
                                                             "Rigid-Simple",  "<See Releases>", "Varies"};

namespace {

using M = CMemberInspector;
using Rows = TInspectorRows<CMember>;
using Row = TInspectorRow<CMember>;
using Rule = THideRule<CMember>;

// The sections' states, the database shape last left, and what the latest Load found.
class CMemberClassState : public CInspectorClassState
{
public:
    // A plain pointer that this object does not delete. SelectDropItem() sets it when a member
    // leaves its database shape for a parametric section or a blob, and reads it when the user
    // goes back to "Database Shape".
    const ShapeDB::CShape* lastShape = nullptr;
    // Rewritten from scratch by each Load(). The hide rules read rigid and canTaper from here,
    // because they receive the rows object and not the inspector.
    M::SLoaded loaded;
    void reset() override
    {
        CInspectorClassState::reset();
        lastShape = nullptr;
        loaded = {};
    }
};

// Returns one function-local static, created on first use. Every CMemberInspector therefore shares
// the same section states, last shape and load results, and a Load() in one instance replaces what
// Loaded() reports in another.
CMemberClassState& state()
{
    static CMemberClassState s;
    return s;
}

// --- the structure
bool truss()
{
    return theStructure.truss;
}
// Decides whether the connection type row has choices: connectionChoices(), DropCount(),
// SelectDropItem() and ConnectionType() all give up on structures that are neither plane nor space
// frames.
bool frame()
{
    return theStructure.type == esPlaneFrame || theStructure.type == esSpaceFrame;
}
bool spaceFrame()
{
    return theStructure.type == esSpaceFrame;
}
// Takes a direction value such as edRZ, not a 0-based index; callers that count from 0 to 5
// convert with IntToETDir() first.
bool canMove(int dir)
{
    return theStructure.canMembersDisplace(dir);
}
// The releases of a simple connection: the rotations that carry bending.
int releaseMask()
{
    return theStructure.type == esPlaneFrame ? edRZ : edRY | edRZ;
}
bool neglectNonlinear()
{
    return theProject.neglectNonlinear();
}
// Covers both kinds of sub nodes. The action, taper type and end zone type cells turn read-only
// when it holds, whereas the node cells look at exposed sub nodes alone.
bool subNodes(const CMember& m)
{
    return m.hasExposedSubNodes() || m.hasMeshedSubNodes();
}
// The section is the member's property number 1. The result is a const reference into the member,
// so setters copy it, change the copy and store it back with m.property(p, 1).
const CProperty& section(const CMember& m)
{
    return m.property(1);
}

// A member that has no section yet (no axial area, not rigid): it carries and weighs nothing.
bool noSection(const CMember& m)
{
    // Rigid links and drag struts are ruled out first, since a missing area means nothing for
    // them. The negated comparison also counts a NaN area as no section.
    return !m.isARigidLink() && !m.isADragStrut() && !section(m).isRigid() && !(section(m).area(0) > 0.0);
}

// --- cells
ETCellType nodeCell(const Rows& r, int row)
{
    return r.scratch().hasExposedSubNodes() ? ctReadOnly : r.rowOf(row).cell;
}
// A one-way member reads as simple in ConnectionType() whatever its release codes are, so its type
// is shown but cannot be picked.
ETCellType typeCell(const Rows& r, int row)
{
    return r.scratch().oneWayAction() != 0 ? ctReadOnly : r.rowOf(row).cell;
}
// Read-only while the project neglects nonlinear behaviour; RowValue() then shows the first option
// name in place of the stored action.
ETCellType actionCell(const Rows& r, int row)
{
    return neglectNonlinear() || subNodes(r.scratch()) ? ctReadOnly : r.rowOf(row).cell;
}
ETCellType subNodeCell(const Rows& r, int row)
{
    return subNodes(r.scratch()) ? ctReadOnly : r.rowOf(row).cell;
}
ETCellType semiRigidCell(const Rows& r, int row)
{
    return neglectNonlinear() ? ctReadOnly : r.rowOf(row).cell;
}
// One member, or several that agree, needs two states. Members that differ get a tri-state box,
// whose third state stands for "Varies"; Apply() skips a release row that is still in that state.
ETCellType releaseCell(const Rows& r, int row)
{
    return r.count() == 1 || r.isSame(row) ? ctCheck : ctTriState;
}

// For rows whose differences are handled elsewhere. The semi-rigid value rows rely on sameGroup(),
// which already compares the values on the type row above them, and the wood rows show only while
// the materials agree.
bool alwaysSame(const CMember&, const CMember&)
{
    return true;
}

// --- the source of the section (row 3)
const char* const kSources[4] = {"Standard Parametric", "Database Shape", "Rigid Link", "<Add Custom 'Blob'...>"};
// The four fixed entries come first and the model's shape names follow, so with two model shapes
// the list has 6 entries and those shapes are numbers 5 and 6.
int sourceCount(const CMember&)
{
    return 4 + int(theModel.modelShapeNames().size());
}
// k is 1-based. Entry 5 is names[0], hence the k - 5; a number past the end gives the error text
// instead of reading outside the list.
QString sourceName(const CMember& m, int k)
{
    // No source of the list: a section of typed values, or none at all.
    if (k == 0)
        return noSection(m) ? QStringLiteral("None") : QStringLiteral("User Defined");
    if (k >= 1 && k <= 4)
        return QString::fromLatin1(kSources[k - 1]);
    const QStringList names = theModel.modelShapeNames();
    return k > 4 && k - 5 < names.size() ? names[k - 5] : QString::fromLatin1(ERROR_TEXT);
}
// The order of the tests matters. Rigid links and drag struts are caught first because they may
// still hold a parametric or database section. Entry 4, the command that adds a blob, is not
// returned here, and a name the model does not know gives 0, which sourceName() words as "User
// Defined" or "None".
int sourceCurrent(const CMember& m)
{
    const CProperty& p = section(m);
    // A rigid link keeps the section it had, but reads as what it is.
    if (m.isARigidLink() || m.isADragStrut())
        return 3;
    if (p.type() == eptStandard)
        return 1;
    if (p.GetDBShape())
        return 2;
    if (p.isRigid())
        return 3;
    const int index = int(theModel.modelShapeNames().indexOf(p.name()));
    return index < 0 ? 0 : 5 + index;
}

// --- the connection type (row 18)
int connectionChoices(const CMember&)
{
    return frame() ? 4 : 0;
}
QString connectionName(const CMember&, int k)
{
    return k >= 1 && k <= 6 ? QString::fromLatin1(M::ConnectionTypeName[k - 1]) : QString::fromLatin1(ERROR_TEXT);
}
int connectionCurrent(const CMember& m)
{
    return M::ConnectionType(m) + 1;
}

// --- the fixed lists
template <const char* const* Names, int N, int First = 0>
QString listName(const CMember&, int k)
{
    return k >= 1 && k <= N ? QString::fromLatin1(Names[First + k - 1]) : QString::fromLatin1(ERROR_TEXT);
}
template <int N>
int fixedCount(const CMember&)
{
    return N;
}
// An unknown framing type reads as a beam. Choosing Beam for such a member still counts as a
// change, because SelectDropItem() compares the stored type, efUnknown, with efBeam.
int framingCurrent(const CMember& m)
{
    switch (m.framingType()) {
    case efUnknown:
    case efBeam:
        return 1;
    case efColumn:
        return 2;
    case efBrace:
        return 3;
    default:
        return 0;
    }
}

// --- the releases: end 1 or 2, 0-based direction d
const char* const kReleaseNames[6] = {"Axial, Fx", "Shear, Fy", "Shear, Fz", "Torsion, Mx", "Weak, My", "Strong, Mz"};
template <int End, int D>
bool released(const CMember& m)
{
    return m.isReleased(End, IntToETDir(D));
}
template <int End, int D>
void setReleased(CMember& m, bool on)
{
    m.setRelease(End, IntToETDir(D), on);
}
// A direction the structure cannot displace in counts as agreeing, so leftover releases in it do
// not turn a row into "Varies". The same holds for trusses, whose release rows are hidden.
template <int End, int D>
bool sameRelease(const CMember& a, const CMember& b)
{
    if (truss() || !canMove(IntToETDir(D)))
        return true;
    return a.isReleased(End, IntToETDir(D)) == b.isReleased(End, IntToETDir(D));
}

// --- the semi-rigid groups: G 0 end 1 about z, 1 end 1 about y, 2 end 2 about z, 3 end 2 about y
constexpr int groupRow(int g)
{
    return M::rowGroup1Z + 5 * g;
}
constexpr int groupEnd(int g)
{
    return g < 2 ? 1 : 2;
}
// Even groups turn about z and odd ones about y, so groups 0 to 3 are 1Z, 1Y, 2Z and 2Y, the order
// of the flag table in Apply().
constexpr int groupRot(int g)
{
    return g % 2 == 0 ? edRZ : edRY;
}
template <int G>
const CSemiRigidConnection* connection(const CMember& m)
{
    return m.semiRigidConnection(groupEnd(G), groupRot(G));
}
// Compares in steps: whether both have a connection, then its type, then the values that type
// uses. Two bilinear connections that differ in the break moment alone are already different.
// Values belonging to another type are not looked at, so leftovers do not cause "Varies".
template <int G>
bool sameGroup(const CMember& a, const CMember& b)
{
    if (!canMove(groupRot(G)))
        return true;
    // Either pointer is null when the member has no connection there. The two checks that follow
    // deal with one null and with both null, so the type comparison can dereference them.
    const CSemiRigidConnection* x = connection<G>(a);
    const CSemiRigidConnection* y = connection<G>(b);
    if ((x != nullptr) != (y != nullptr))
        return false;
    if (!x || !y)
        return true;
    if (x->type() != y->type())
        return false;
    switch (x->type()) {
    case CSemiRigidConnection::constant:
        return equal(x->constantStiffness(), y->constantStiffness());
    case CSemiRigidConnection::bilinear:
        return equal(x->bilinearStiffness1(), y->bilinearStiffness1())
            && equal(x->bilinearStiffness2(), y->bilinearStiffness2())
            && equal(x->bilinearMomentBreak(), y->bilinearMomentBreak());
    default:
        return x->powerModelN() == y->powerModelN()
            && equal(x->powerModelInitialStiffness(), y->powerModelInitialStiffness())
            && equal(x->powerModelMu(), y->powerModelMu());
    }
}
// Choice 1 is "None" and a connection's type t is choice t + 2. groupName() takes the 2 off again,
// and SelectDropItem() arrives at the same type from its 0-based j as j - 1.
template <int G>
int groupCurrent(const CMember& m)
{
    const CSemiRigidConnection* c = connection<G>(m);
    return c ? c->type() + 2 : 1;
}
QString groupName(const CMember&, int k)
{
    return k >= 1 && k <= 4 ? QString::fromLatin1(k == 1 ? "None" : SemiRigidName[k - 2])
                            : QString::fromLatin1(ERROR_TEXT);
}
// The connection's value a row shows and takes: 1 n, 2 the first stiffness, 3 the second, 4 the
// moment.
template <int G, int K>
double groupValue(const CMember& m)
{
    const CSemiRigidConnection* c = connection<G>(m);
    if (!c)
        return 0.0;
    switch (K) {
    case 1:
        return c->powerModelN();
    case 2:
        return c->type() == CSemiRigidConnection::constant ? c->constantStiffness()
            : c->type() == CSemiRigidConnection::bilinear  ? c->bilinearStiffness1()
                                                           : c->powerModelInitialStiffness();
    case 3:
        return c->bilinearStiffness2();
    default:
        return c->type() == CSemiRigidConnection::bilinear  ? c->bilinearMomentBreak()
            : c->type() == CSemiRigidConnection::powerModel ? c->powerModelMu()
                                                            : 0.0;
    }
}
// The member hands out a const connection, so the value goes into a copy that is stored back with
// setSemiRigid(). The choice of field follows groupValue(), and the two have to stay in step or a
// row would show one field and write another. False means there was nothing to write to: no
// connection, or n on a type without an exponent.
template <int G, int K>
bool setGroupValue(CMember& m, double v)
{
    const CSemiRigidConnection* c = connection<G>(m);
    if (!c)
        return false;
    CSemiRigidConnection copy = *c;
    switch (K) {
    case 1:
        if (c->type() != CSemiRigidConnection::powerModel)
            return false;
        // The conversion drops a fraction, so 2.9 is stored as 2. The row's limits are 2 and 1000.
        copy.powerModelN(int(v));
        break;
    case 2:
        if (c->type() == CSemiRigidConnection::constant)
            copy.constantStiffness(v);
        else if (c->type() == CSemiRigidConnection::bilinear)
            copy.bilinearStiffness1(v);
        else
            copy.powerModelInitialStiffness(v);
        break;
    case 3:
        copy.bilinearStiffness2(v);
        break;
    default:
        if (c->type() == CSemiRigidConnection::bilinear)
            copy.bilinearMomentBreak(v);
        else if (c->type() == CSemiRigidConnection::powerModel)
            copy.powerModelMu(v);
        break;
    }
    m.setSemiRigid(groupEnd(G), groupRot(G), copy);
    return true;
}

// --- sections of the scratch member
template <int Coord>
double factor(const CMember& m)
{
    return 100.0 * section(m).stiffnessFactor(Coord);
}
template <int Coord>
bool setFactor(CMember& m, double percent)
{
    CProperty p = section(m);
    p.setStiffnessFactor(percent / 100.0, Coord);
    m.property(p, 1);
    return true;
}
template <int End>
double zonePercent(const CMember& m)
{
    return 100.0 * m.endZonePercent(End);
}
template <int End>
bool setZonePercent(CMember& m, double percent)
{
    // setEndZone() takes type, width and fraction together, so the two values that are not being
    // edited are read back and passed again. An entry of 75 becomes 0.75.
    m.setEndZone(m.endZoneType(End), End, m.endZoneDistance(End), percent / 100.0);
    return true;
}
template <int End>
double zoneWidth(const CMember& m)
{
    return m.endZoneDistance(End);
}
template <int End>
bool setZoneWidth(CMember& m, double width)
{
    m.setEndZone(m.endZoneType(End), End, width, m.endZonePercent(End));
    return true;
}
template <int End>
int zoneCurrent(const CMember& m)
{
    return m.endZoneType(End) + 1;
}
template <int End>
bool sameZoneType(const CMember& a, const CMember& b)
{
    return a.endZoneType(End) == b.endZoneType(End);
}
// If the first member has no end zone at this end, there is no percentage to compare and the row
// counts as the same.
template <int End>
bool sameZonePercent(const CMember& a, const CMember& b)
{
    return !a.hasEndZone(End) || equal(a.endZonePercent(End), b.endZonePercent(End));
}
template <int End>
bool sameZoneWidth(const CMember& a, const CMember& b)
{
    return !a.hasEndZone(End) || equal(a.endZoneDistance(End), b.endZoneDistance(End));
}
// Also compares whether the members have an offset at all, so two members with equal numbers still
// differ when one of them has none set.
template <int Dir>
bool sameOffset(const CMember& a, const CMember& b)
{
    return a.hasCenterlineOffset() == b.hasCenterlineOffset()
        && equal(a.centerlineOffset(Dir), b.centerlineOffset(Dir));
}
template <int Dir>
double offset(const CMember& m)
{
    return m.centerlineOffset(Dir);
}
template <int Dir>
bool setOffset(CMember& m, double v)
{
    m.setCenterlineOffset(Dir, v);
    return true;
}
// The scratch has no nodes when several members are selected, because clearNodes() removes them,
// and this null is what produces the "Varies" text.
QString nodeName(const CMember& m, int end)
{
    const CNode* n = m.node(end);
    return n ? n->name() : QString::fromLatin1(VARIES_TEXT);
}
// The name is trimmed before the lookup. A name the model does not know leaves the member as it
// was and hands the message back through error.
template <int End>
bool setNode(CMember& m, const QString& text, QString& error)
{
    CNode* n = theModel.nodeByName(text.trimmed());
    if (!n) {
        error = QString::fromLatin1(M::NoSuchNode);
        return false;
    }
    m.node(End, n);
    return true;
}
QString woodType(const CMember& m, int i)
{
    return m.material().woodTypeName(i);
}

// The header line of a group of rows. Sections passed with collapsed = true are the releases, the
// end zones and the semi-rigid ends.
Row sectionRow(const char* label, unsigned help, bool collapsed = false)
{
    return Row{.label = label, .cell = ctSection, .helpId = help, .collapsed = collapsed};
}

// The labels made from the small tables (kept for the program's run; a deque never moves them).
const char* keep(const QString& text)
{
    // Row labels are bare pointers into these strings. A short string may hold its characters
    // inside the object itself, so a container that moved its elements while growing would leave
    // earlier labels dangling.
    static std::deque<std::string> labels;
    labels.push_back(text.toStdString());
    return labels.back().c_str();
}

// D indexes both the release names and the help ids. For End = 2 and D = 4 the label becomes "
// Weak, My 2". The End and D arguments also pick the functions that read, write and compare that
// one release.
template <int End, int D>
Row releaseRow()
{
    static const unsigned help[6] = {20160, 20162, 20162, 20163, 20161, 20161};
    Row r{.label = keep(QStringLiteral("   %1 %2").arg(QLatin1String(kReleaseNames[D])).arg(End)),
          .cell = ctCheck,
          .helpId = help[D]};
    r.cellOf = &releaseCell;
    r.flag = &released<End, D>;
    r.setFlag = &setReleased<End, D>;
    r.same = &sameRelease<End, D>;
    r.yes = "Released";
    r.no = "Rigid";
    return r;
}

// Adds the five rows of one group in the order that groupRow() and the offsets +1 to +4 elsewhere
// expect. The type row alone compares the members; the four value rows use alwaysSame.
template <int G>
void addGroup(std::vector<Row>& rows)
{
    const char* axis = groupRot(G) == edRZ ? "Rz" : "Ry";
    Row type{.label = keep(QStringLiteral("   Node %1 %2").arg(groupEnd(G)).arg(QLatin1String(axis))),
             .cell = ctDropList,
             .helpId = 20870};
    type.cellOf = &semiRigidCell;
    type.choices = &fixedCount<4>;
    type.choiceName = &groupName;
    type.choice = &groupCurrent<G>;
    type.same = &sameGroup<G>;
    rows.push_back(type);
    rows.push_back(Row{.label = "     Power n",
                       .cell = ctText,
                       .helpId = 20880,
                       .unit = unNumber,
                       .limited = true,
                       .minimum = 2.0,
                       .maximum = 1000.0,
                       .number = &groupValue<G, 1>,
                       .setNumber = &setGroupValue<G, 1>,
                       .same = &alwaysSame});
    rows.push_back(Row{.label = "     Stiffness 1",
                       .cell = ctText,
                       .helpId = 20875,
                       .unit = unRotationalStiffness,
                       .range = urNonNegative,
                       .number = &groupValue<G, 2>,
                       .setNumber = &setGroupValue<G, 2>,
                       .same = &alwaysSame});
    rows.push_back(Row{.label = "     Stiffness 2",
                       .cell = ctText,
                       .helpId = 20873,
                       .unit = unRotationalStiffness,
                       .range = urNonNegative,
                       .number = &groupValue<G, 3>,
                       .setNumber = &setGroupValue<G, 3>,
                       .same = &alwaysSame});
    rows.push_back(Row{.label = "     Moment",
                       .cell = ctText,
                       .helpId = 20871,
                       .unit = unMoment,
                       .range = urSigned,
                       .number = &groupValue<G, 4>,
                       .setNumber = &setGroupValue<G, 4>,
                       .same = &alwaysSame});
}

// Adds three rows, type, percent and width, in the order the rules and Apply() count on. The help
// id of the width differs between the two ends and is passed in.
template <int End>
void addEndZone(std::vector<Row>& rows, unsigned widthHelp)
{
    Row type{.label = End == 1 ? "   End Zone 1" : "   End Zone 2", .cell = ctDropList, .helpId = 20501};
    type.cellOf = &subNodeCell;
    type.choices = &fixedCount<eezCount>;
    type.choiceName = &listName<EndZoneName, eezCount>;
    type.choice = &zoneCurrent<End>;
    type.same = &sameZoneType<End>;
    rows.push_back(type);
    // Taken after the push, so the size is the 1-based number of the type row just added: 45 for
    // end 1 and 48 for end 2. The percent and width rows refer to it in comparedWhileSame.
    const int typeRow = int(rows.size());
    rows.push_back(Row{.label = End == 1 ? "   Percent 1" : "   Percent 2",
                       .cell = ctText,
                       .helpId = 20500,
                       .comparedWhileSame = typeRow,
                       .unit = unNumber,
                       .limited = true,
                       .minimum = 0.0,
                       .maximum = 100.0,
                       .number = &zonePercent<End>,
                       .setNumber = &setZonePercent<End>,
                       .same = &sameZonePercent<End>});
    rows.push_back(Row{.label = End == 1 ? "   Width 1" : "   Width 2",
                       .cell = ctText,
                       .helpId = widthHelp,
                       .comparedWhileSame = typeRow,
                       .unit = unSmallLength,
                       .range = urNonNegative,
                       .number = &zoneWidth<End>,
                       .setNumber = &setZoneWidth<End>,
                       .same = &sameZoneWidth<End>});
}

// The first fold adds the six releases of end 1 and the second those of end 2, giving rows 20 to
// 25 and 26 to 31. Alternating the ends would break BV_RELEASE and the rowRelease1 + d arithmetic
// in Apply().
template <std::size_t... D>
void addReleases(std::vector<Row>& rows, std::index_sequence<D...>)
{
    (rows.push_back(releaseRow<1, int(D)>()), ...);
    (rows.push_back(releaseRow<2, int(D)>()), ...);
}

// Built once, on the first call, and kept. The position in the vector is the row's identity:
// element 0 is row 1. A row inserted in the middle shifts those after it, so the row constants,
// the literal numbers in kRules and the range comments here have to be changed together.
const std::vector<Row>& rowTable()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> t;
        t.reserve(M::rowCount);
        // 1 to 6: name and shape
        t.push_back(Row{.label = "Name",
                        .cell = ctText,
                        .helpId = 20578,
                        .copyFlag = 1,
                        .oneObjectOnly = true,
                        .text = [](const CMember& m) { return m.name(); },
                        .setText =
                            [](CMember& m, const QString& text, QString&) {
                                m.name(text.trimmed());
                                return true;
                            }});
        t.push_back(sectionRow("Shape", 20578));
        Row source{.label = "   Source", .cell = ctDropList, .helpId = 20575};
        source.choices = &sourceCount;
        source.choiceName = &sourceName;
        source.choice = &sourceCurrent;
        // Compares the kind of section and not the section itself, so two different database
        // shapes still share one source.
        source.same = [](const CMember& a, const CMember& b) { return section(a).type() == section(b).type(); };
        t.push_back(source);
        auto sectionName = [](const CMember& m) { return section(m).name(); };
        t.push_back(Row{.label = "   Type",
                        .cell = ctEllipsis,
                        .helpId = 20578,
                        .text = sectionName,
                        .same = [](const CMember& a, const CMember& b) {
                            // Asks whether both or neither come from the database, not whether
                            // they are the same shape. Two members with different database shapes
                            // pass here, and RowValue() shows "Varies" for them because their
                            // names differ on the blob row.
                            return (section(a).GetDBShape() != nullptr) == (section(b).GetDBShape() != nullptr);
                        }});
        t.push_back(
            Row{.label = "   Custom Blob",
                .cell = ctEllipsis,
                .helpId = 20578,
                .text = sectionName,
                .same = [](const CMember& a, const CMember& b) { return section(a).name() == section(b).name(); }});
        t.push_back(Row{.label = "   Parametric Shape",
                        .cell = ctEllipsis,
                        .helpId = MODIFY_TAB_HELP_ID,
                        // A section without a name of its own reads as its family ("Rectangle").
                        .text =
                            [](const CMember& m) {
                                const CProperty& p = section(m);
                                return p.name().isEmpty() ? p.list(2) : p.name();
                            },
                        .same =
                            [](const CMember& a, const CMember& b) {
                                // The shape and the parametric family both have to agree.
                                return section(a).hasSameShape(section(b))
                                    && section(a).standardType() == section(b).standardType();
                            }});
        // 7 to 14: material
        t.push_back(sectionRow("Material", 20479));
        // Agreement is judged by the materials' properties and not by the displayed name.
        t.push_back(Row{
            .label = "   Name",
            .cell = ctEllipsis,
            .helpId = 20479,
            .text = [](const CMember& m) { return m.material().name(); },
            .same = [](const CMember& a, const CMember& b) { return a.material().haveSameProperties(b.material()); }});
        t.push_back(Row{.label = "   %Iz",
                        .cell = ctText,
                        .helpId = 20526,
                        .unit = unNumber,
                        .limited = true,
                        .minimum = 0.01,
                        .maximum = 100.0,
                        .number = &factor<2>,
                        .setNumber = &setFactor<2>,
                        .same = &alwaysSame});
        t.push_back(Row{.label = "   %Iy",
                        .cell = ctText,
                        .helpId = 20525,
                        .unit = unNumber,
                        .limited = true,
                        .minimum = 0.01,
                        .maximum = 100.0,
                        .number = &factor<1>,
                        .setNumber = &setFactor<1>,
                        .same = &alwaysSame});
        t.push_back(Row{.label = "   %J, %A",
                        .cell = ctText,
                        .helpId = 20527,
                        .unit = unNumber,
                        .limited = true,
                        .minimum = 0.01,
                        .maximum = 100.0,
                        .number = &factor<0>,
                        .setNumber = &setFactor<0>,
                        .same = &alwaysSame});
        t.push_back(Row{.label = "   Wood Type",
                        .helpId = 20479,
                        .text = [](const CMember& m) { return woodType(m, 1); },
                        .same = &alwaysSame});
        t.push_back(Row{.label = "      Info",
                        .helpId = 20479,
                        .text = [](const CMember& m) { return woodType(m, 2); },
                        .same = &alwaysSame});
        t.push_back(Row{.label = "      Info",
                        .helpId = 20479,
                        .text = [](const CMember& m) { return woodType(m, 3); },
                        .same = &alwaysSame});
        // 15 to 18: connections
        t.push_back(sectionRow("Connections", MODIFY_TAB_HELP_ID));
        Row node1{.label = "   Node 1",
                  .cell = ctText,
                  .helpId = 20159,
                  .copyFlag = CMember::flagNode1,
                  .oneObjectOnly = true,
                  .text = [](const CMember& m) { return nodeName(m, 1); },
                  .setText = &setNode<1>};
        node1.cellOf = &nodeCell;
        t.push_back(node1);
        Row node2{.label = "   Node 2",
                  .cell = ctText,
                  .helpId = 20159,
                  .copyFlag = CMember::flagNode2,
                  .oneObjectOnly = true,
                  .text = [](const CMember& m) { return nodeName(m, 2); },
                  .setText = &setNode<2>};
        node2.cellOf = &nodeCell;
        t.push_back(node2);
        Row type{.label = "   Type", .cell = ctDropList, .helpId = 20490};
        type.cellOf = &typeCell;
        type.choices = &connectionChoices;
        type.choiceName = &connectionName;
        type.choice = &connectionCurrent;
        // Compares the full release codes of both ends, not the type they add up to. Two members
        // that both read "<See Releases>" therefore differ when their releases do.
        type.same = [](const CMember& a, const CMember& b) {
            return a.releaseCode(1) == b.releaseCode(1) && a.releaseCode(2) == b.releaseCode(2);
        };
        t.push_back(type);
        // 19 to 31: releases
        t.push_back(sectionRow("Releases", 20490, true));
        addReleases(t, std::make_index_sequence<6>());
        // 32 to 38: options
        t.push_back(sectionRow("Options", MODIFY_TAB_HELP_ID));
        // Has no setter, so alpha is displayed and not edited here. Alpha and beta are compared in
        // space frames only; elsewhere their rows are hidden and a difference is ignored.
        t.push_back(Row{
            .label = "   Alpha",
            .helpId = 30044,
            .unit = unAngle,
            .number = [](const CMember& m) { return section(m).alpha(); },
            .same = [](const CMember& a,
                       const CMember& b) { return !spaceFrame() || equal(section(a).alpha(), section(b).alpha()); }});
        t.push_back(
            Row{.label = "   Beta",
                .cell = ctText,
                .helpId = 20565,
                .unit = unAngle,
                .number = [](const CMember& m) { return section(m).beta(); },
                .setNumber =
                    [](CMember& m, double v) {
                        CProperty p = section(m);
                        p.beta(v);
                        m.property(p, 1);
                        return true;
                    },
                .same = [](const CMember& a,
                           const CMember& b) { return !spaceFrame() || equal(section(a).beta(), section(b).beta()); }});
        Row action{.label = "   Action", .cell = ctDropList, .helpId = 20564};
        action.cellOf = &actionCell;
        action.choices = &fixedCount<3>;
        action.choiceName = &listName<OneWayOptionName, 3>;
        // The stored action is 0-based and the choice 1-based. SelectDropItem() stores j = index -
        // 1 and so undoes this shift.
        action.choice = [](const CMember& m) { return m.oneWayAction() + 1; };
        action.same = [](const CMember& a, const CMember& b) { return a.oneWayAction() == b.oneWayAction(); };
        t.push_back(action);
        // Three choices for four stored values: framingCurrent() folds efUnknown into Beam, and
        // listName skips the first entry of the name table.
        Row framing{.label = "   Framing", .cell = ctDropList, .helpId = 20562};
        framing.choices = &fixedCount<3>;
        framing.choiceName = &listName<FramingName, 3, 1>;
        framing.choice = &framingCurrent;
        framing.same = [](const CMember& a, const CMember& b) { return a.framingType() == b.framingType(); };
        t.push_back(framing);
        t.push_back(Row{.label = "   Offset y",
                        .cell = ctText,
                        .helpId = 20517,
                        .unit = unSmallLength,
                        .number = &offset<edY>,
                        .setNumber = &setOffset<edY>,
                        .same = &sameOffset<edY>});
        t.push_back(Row{.label = "   Offset z",
                        .cell = ctText,
                        .helpId = 20518,
                        .unit = unSmallLength,
                        .number = &offset<edZ>,
                        .setNumber = &setOffset<edZ>,
                        .same = &sameOffset<edZ>});
        // 39 to 43: taper
        t.push_back(sectionRow("Taper", 20534));
        Row taper{.label = "   Type", .cell = ctDropList, .helpId = 20539};
        taper.cellOf = &subNodeCell;
        taper.choices = &fixedCount<etCount>;
        taper.choiceName = &listName<TaperName, etCount>;
        taper.choice = [](const CMember& m) { return m.taperType() + 1; };
        taper.same = [](const CMember& a, const CMember& b) { return a.taperType() == b.taperType(); };
        t.push_back(taper);
        // The depth at end 2 lives in the section, so the setter goes through a copy of property
        // 1. The two offsets below it live in the member's taper instead, which is why Apply()
        // uses a different flag for this row than for those.
        t.push_back(
            Row{.label = "   Depth 2",
                .cell = ctText,
                .helpId = 20536,
                .comparedWhileSame = M::rowTaperType,
                .unit = unSmallLength,
                .number = [](const CMember& m) { return m.taperDepth(2); },
                .setNumber =
                    [](CMember& m, double v) {
                        CProperty p = section(m);
                        p.setTaperDepth(v, false);
                        m.property(p, 1);
                        return true;
                    },
                .same = [](const CMember& a,
                           const CMember& b) { return !a.isTapered() || equal(a.taperDepth(2), b.taperDepth(2)); }});
        t.push_back(Row{.label = "   Start x",
                        .cell = ctText,
                        .helpId = 20538,
                        .comparedWhileSame = M::rowTaperType,
                        .unit = unLength,
                        .range = urNonNegative,
                        .number = [](const CMember& m) { return m.taperStartOffset(); },
                        .setNumber =
                            [](CMember& m, double v) {
                                // setTaper() takes the type and both offsets at once; the type and
                                // the other offset are passed back unchanged.
                                m.setTaper(m.taperType(), v, m.taperEndOffset());
                                return true;
                            },
                        .same =
                            [](const CMember& a, const CMember& b) {
                                return !a.isTapered() || equal(a.taperStartOffset(), b.taperStartOffset());
                            }});
        t.push_back(Row{
            .label = "   End x",
            .cell = ctText,
            .helpId = 20537,
            .comparedWhileSame = M::rowTaperType,
            .unit = unLength,
            .range = urNonNegative,
            .number = [](const CMember& m) { return m.taperEndOffset(); },
            .setNumber =
                [](CMember& m, double v) {
                    m.setTaper(m.taperType(), m.taperStartOffset(), v);
                    return true;
                },
            .same = [](const CMember& a,
                       const CMember& b) { return !a.isTapered() || equal(a.taperEndOffset(), b.taperEndOffset()); }});
        // 44 to 50: end zones
        t.push_back(sectionRow("End Zones", MODIFY_TAB_HELP_ID, true));
        addEndZone<1>(t, 20498);
        addEndZone<2>(t, 20499);
        // 51 to 71: semi-rigid ends
        t.push_back(sectionRow("Semi Rigid", MODIFY_TAB_HELP_ID, true));
        addGroup<0>(t);
        addGroup<1>(t);
        addGroup<2>(t);
        addGroup<3>(t);
        // 72 to 75: information
        t.push_back(sectionRow("Information", MODIFY_TAB_HELP_ID));
        t.push_back(Row{.label = "   Length",
                        .helpId = 20569,
                        .unit = unLength,
                        .number = [](const CMember& m) { return m.length(); },
                        .same = [](const CMember& a, const CMember& b) { return equal(a.length(), b.length()); }});
        t.push_back(Row{.label = "   Weight",
                        .helpId = 20573,
                        .unit = unForce,
                        .number = [](const CMember& m) { return m.weight(); },
                        .same = [](const CMember& a, const CMember& b) { return equal(a.weight(), b.weight()); }});
        t.push_back(Row{.label = "   Combined",
                        .helpId = 20489,
                        .flag = [](const CMember& m) { return m.isCombinedMember(); },
                        .same = [](const CMember& a,
                                   const CMember& b) { return a.hasExposedSubNodes() == b.hasExposedSubNodes(); }});
        // Catches a row added or dropped without a change to rowCount, in builds where asserts are
        // on. It does not notice two rows that have changed places.
        Q_ASSERT(int(t.size()) == M::rowCount);
        return t;
    }();
    return rows;
}

// --- which rows show: each rule hides its rows while it holds, in this order
const CMember& scratchOf(const Rows& r)
{
    return r.scratch();
}
int kindOf(const Rows& r)
{
    return section(r.scratch()).type();
}
bool oneWay(const Rows& r)
{
    return r.scratch().oneWayAction() != 0;
}
// Gives the captureless rule functions access to the results of the latest Load().
const M::SLoaded& loaded()
{
    return state().loaded;
}

// Trusses and one-way members are left out because another rule hides their whole release section,
// rows 19 to 31.
template <int D>
bool releaseImpossible(const Rows& r)
{
    return !truss() && !oneWay(r) && !canMove(IntToETDir(D));
}
template <int Rot>
bool cannotRotate(const Rows&)
{
    return !truss() && !canMove(Rot);
}
// A group whose rotation members can perform shows the values of its connection's type.
template <int G, int Type>
bool groupOfType(const Rows& r)
{
    // With no rotation to act on, the whole group is hidden by cannotRotate() or by the truss
    // rule, so no rule about its values has to hold.
    if (truss() || !canMove(groupRot(G)))
        return false;
    const CSemiRigidConnection* c = connection<G>(r.scratch());
    if (!r.isSame(groupRow(G)) || !r.scratch().isSemiRigid(groupEnd(G), groupRot(G)))
        return Type < 0; // no values at all
    return c && c->type() == Type;
}
// n is how many wood type names the material needs for the row to show: with two names, rows 12
// and 13 appear and 14 stays hidden. The material has to be shared by the members and come from
// the database.
bool woodRows(const Rows& r, int n)
{
    const CMaterial& m = r.scratch().material();
    return r.isSame(M::rowMaterialName) && !m.GetDBMaterialPath(false).isEmpty() && m.isWood()
        && m.woodTypeNames() >= n;
}
bool concrete(const Rows& r)
{
    return r.isSame(M::rowMaterialName) && r.scratch().material().isConcrete();
}

// The lambda captures nothing, so it converts to a plain function pointer. In the list of rows a
// bare number is one row and a braced pair is a range: 4, 6 hides rows 4 and 6, while {4, 6} hides
// 5 as well.
#define BV_RULE(condition, ...)                                                                                        \
    Rule                                                                                                               \
    {                                                                                                                  \
        .when = []([[maybe_unused]] const Rows& r) { return condition; }, .rows = { __VA_ARGS__ }                      \
    }
// The reverse of BV_RULE: brings back rows that an earlier rule has hidden, so it has an effect
// only after that rule.
#define BV_SHOW(condition, ...)                                                                                        \
    Rule                                                                                                               \
    {                                                                                                                  \
        .when = []([[maybe_unused]] const Rows& r) { return condition; }, .rows = {__VA_ARGS__}, .show = true          \
    }
// Four rules for one group. Without values the four rows below the type go; a constant connection
// keeps stiffness 1 alone; a bilinear one loses n; a power model loses stiffness 2. For group 0,
// whose type is row 52, the constant case hides rows 53, 55 and 56.
#define BV_GROUP(G)                                                                                                    \
    Rule{.when = &groupOfType<G, -1>, .rows = {{groupRow(G) + 1, groupRow(G) + 4}}},                                   \
        Rule{.when = &groupOfType<G, CSemiRigidConnection::constant>,                                                  \
             .rows = {groupRow(G) + 1, groupRow(G) + 3, groupRow(G) + 4}},                                             \
        Rule{.when = &groupOfType<G, CSemiRigidConnection::bilinear>, .rows = {groupRow(G) + 1}}, Rule                 \
    {                                                                                                                  \
        .when = &groupOfType<G, CSemiRigidConnection::powerModel>, .rows = { groupRow(G) + 3 }                         \
    }
// Hides one direction at both ends: D = 3, torsion, gives rows 23 and 29.
#define BV_RELEASE(D)                                                                                                  \
    Rule                                                                                                               \
    {                                                                                                                  \
        .when = &releaseImpossible<D>, .rows = { 20 + D, 26 + D }                                                      \
    }

// The order is part of the meaning. Rows 9 to 14 are hidden outright and then shown again for
// concrete or wood, so the showing rules have to come after. The rule for rigid members stands
// last so that nothing after it can bring back the rows it hides; ahead of the wood and concrete
// rules it would be partly undone. The numbers are positions in rowTable().
const Rule kRules[] = {
    // The shape rows that fit the section's kind.
    BV_RULE(!r.isSame(M::rowSource), {4, 6}),
    BV_RULE(r.isSame(M::rowSource) && kindOf(r) == eptCustom, 4, 6),
    BV_RULE(r.isSame(M::rowSource) && kindOf(r) == eptStandard, 4, 5),
    BV_RULE(r.isSame(M::rowSource) && kindOf(r) != eptCustom && kindOf(r) != eptStandard
                && section(scratchOf(r)).isRigid(),
            {4, 6}),
    BV_RULE(r.isSame(M::rowSource) && kindOf(r) != eptCustom && kindOf(r) != eptStandard
                && !section(scratchOf(r)).isRigid() && section(scratchOf(r)).GetDBShape(),
            5, 6),
    BV_RULE(r.isSame(M::rowSource) && kindOf(r) != eptCustom && kindOf(r) != eptStandard
                && !section(scratchOf(r)).isRigid() && !section(scratchOf(r)).GetDBShape(),
            4, 6),
    BV_RULE(r.isSame(M::rowSource) && noSection(scratchOf(r)), 5),
    // Stiffness factors of concrete, wood types of a database wood.
    BV_RULE(true, {9, 14}),
    BV_SHOW(concrete(r) && canMove(edRZ), 9),
    BV_SHOW(concrete(r) && canMove(edRY), 10),
    BV_SHOW(concrete(r) && (canMove(edRX) || canMove(edX)), 11),
    BV_SHOW(woodRows(r, 1), 12),
    BV_SHOW(woodRows(r, 2), 13),
    BV_SHOW(woodRows(r, 3), 14),
    // Connections and releases.
    BV_RULE(truss(), 18),
    BV_RELEASE(0),
    BV_RELEASE(1),
    BV_RELEASE(2),
    BV_RELEASE(3),
    BV_RELEASE(4),
    BV_RELEASE(5),
    BV_RULE(truss() || oneWay(r), {19, 31}),
    BV_RULE(r.count() > 1, 1, 16, 17),
    // Options.
    BV_RULE(!spaceFrame(), 33, 34),
    BV_RULE(!r.isSame(M::rowAlpha) || zero(section(scratchOf(r)).alpha()), 33),
    BV_RULE(truss(), 37, 38),
    BV_RULE(!truss() && theStructure.planar, 38),
    // Taper: not with end zones, only where the selected members can taper.
    BV_RULE(scratchOf(r).hasEndZone(-1) || !loaded().canTaper, {39, 43}),
    BV_RULE(!r.isSame(M::rowTaperType) || !scratchOf(r).isTapered(), {41, 43}),
    // End zones: not on trusses or tapered members.
    BV_RULE(truss() || scratchOf(r).isTapered(), {44, 50}),
    BV_RULE(!r.isSame(M::rowEndZone1) || !scratchOf(r).hasEndZone(1), 46, 47),
    BV_RULE(scratchOf(r).endZoneType(1) != eezFlexible, 46),
    BV_RULE(!r.isSame(M::rowEndZone2) || !scratchOf(r).hasEndZone(2), 49, 50),
    BV_RULE(scratchOf(r).endZoneType(2) != eezFlexible, 49),
    // Semi-rigid ends.
    BV_RULE(truss(), {51, 71}),
    Rule{.when = &cannotRotate<edRZ>, .rows = {{52, 56}, {62, 66}}},
    Rule{.when = &cannotRotate<edRY>, .rows = {{57, 61}, {67, 71}}},
    BV_GROUP(0),
    BV_GROUP(1),
    BV_GROUP(2),
    BV_GROUP(3),
    BV_RULE(truss(), 75),
    // Rigid members have no material, options, taper, end zones or semi-rigid ends.
    BV_RULE(loaded().rigid, 7, {9, 14}, 32, 39, 44, 51, {8, 14}, {33, 38}, {40, 43}, {45, 50}, {52, 71}),
};
#undef BV_RULE
#undef BV_SHOW
#undef BV_GROUP
#undef BV_RELEASE

// Given to the table as forSeveral. With several members selected there is no node that stands for
// them all, and a null node makes nodeName() show "Varies".
void clearNodes(CMember& m)
{
    m.node(1, nullptr);
    m.node(2, nullptr);
}

// Ties rows and rules together in one static object, so the inspectors share a single table and
// the strings and function pointers in it stay valid for the run.
const TInspectorTable<CMember>& table()
{
    static const TInspectorTable<CMember> t{
        .rows = rowTable(),
        .hide = kRules,
        .countName = "%d Members",
        .forSeveral = &clearNodes,
        .groupLabel = "Edit Members",
        .groupForOne = true,
    };
    return t;
}

// A string of the library's table (empty when it has none).
QString libraryString(unsigned id)
{
    const CResourceHandleScope resources(BVDialogModule());
    QString text;
    if (!AfxLoadString(UINT(id), text))
        return {};
    return text;
}

// The help id of a row whose text leads with a database path: the path, a blank line and the text.
unsigned withPath(const QString& path, unsigned id)
{
    if (path.isEmpty())
        return id;
    const QString text = libraryString(id);
    if (text.isEmpty())
        return id;
    setGlobalHelpString(path + QStringLiteral("\n\n") + text);
    return GLOBAL_HELP_STRING_ID;
}

// Null when there is no main window or when it is not a QWidget; the dialogs that take it are then
// given no parent.
QWidget* mainWindow()
{
    return dynamic_cast<QWidget*>(AfxGetMainWnd());
}

} // namespace

CMemberInspector::CMemberInspector() : m_rows(table(), state())
{
    // Gives the scratch an empty name in place of whatever a newly made member carries.
    m_rows.scratch().name(QString());
}

const CMemberInspector::SLoaded& CMemberInspector::Loaded()
{
    return state().loaded;
}

// Null until a database shape has been left through the source list, and again after the shared
// state is reset.
const ShapeDB::CShape* CMemberInspector::LastDatabaseShape()
{
    return state().lastShape;
}

// Names the pair of release codes when it is one of four known combinations. In a space frame a
// member released at end 1 about z alone has a code that is neither 0 nor the mask, so it falls
// through to ctSeeReleases; in a plane frame the same code is the mask and, with end 2 fixed,
// gives ctSimpleRigid. Outside frames the answer is ctVaries.
int CMemberInspector::ConnectionType(const CMember& member)
{
    if (!frame())
        return ctVaries;
    // Tested before the codes, so a one-way member is simple whatever releases it stores.
    if (member.oneWayAction() != 0)
        return ctSimple;
    const int mask = releaseMask(), c1 = member.releaseCode(1), c2 = member.releaseCode(2);
    if (c1 == 0 && c2 == 0)
        return ctRigid;
    if (c1 == mask && c2 == mask)
        return ctSimple;
    if (c1 == mask && c2 == 0)
        return ctSimpleRigid;
    if (c1 == 0 && c2 == mask)
        return ctRigidSimple;
    return ctSeeReleases;
}

// Starts over from the current selection: the totals, the scratch and a pending change to a model
// section are dropped first, so unapplied edits do not outlive a new selection. An empty selection
// leaves zero rows counted, and Apply() then refuses.
void CMemberInspector::Load()
{
    SLoaded& found = state().loaded;
    found = {};
    m_modelSection.reset();
    m_rows.beginLoad();
    for (CElement* e : theModel.elements(eeMember, EScope::Selected)) {
        // The cast is unchecked and relies on the eeMember filter of the call above it.
        const auto& member = static_cast<const CMember&>(*e);
        m_rows.add(member);
        // Kept apart from the total because SelectDropItem() needs the length of a single member
        // to place the end of a double taper.
        if (m_rows.count() == 1)
            found.firstLength = member.length();
        found.length += member.length();
        found.weight += member.weight();
        // One rigid member is enough to set this, and it then hides the material, option, taper,
        // end zone and semi-rigid rows for the whole selection.
        found.rigid = found.rigid || member.isARigidLink() || member.isADragStrut() || section(member).isRigid();
    }
    // The count is tested first, so an empty selection cannot taper. This has to be set by the
    // time the rules are evaluated, since one of them hides rows 39 to 43 without it.
    found.canTaper = m_rows.count() > 0 && selectedMembersCanTaper();
    m_rows.scratch().editDummy(true);
    m_rows.endLoad();
}

// The length and weight rows show sums, so their labels say "Total" once more than one member is
// selected.
QString CMemberInspector::RowLabel(int row)
{
    if (row == rowLength && m_rows.count() > 1)
        return QStringLiteral("   Total Length");
    if (row == rowWeight && m_rows.count() > 1)
        return QStringLiteral("   Total Weight");
    return m_rows.RowLabel(row);
}

// Handles the rows whose text the table cannot give by itself, then leaves the rest to m_rows. The
// totals come before the test for differing values, since a sum is meaningful for members of
// unequal length.
QString CMemberInspector::RowValue(int row)
{
    if (!m_rows.isRow(row))
        return QString::fromLatin1(ERROR_TEXT);
    const CMember& m = m_rows.scratch();
    const QString varies = QString::fromLatin1(VARIES_TEXT);
    // The totals of all selected members, whether their lengths agree or not.
    if (row == rowLength)
        return Units::show(unLength, state().loaded.length, true);
    if (row == rowWeight)
        return Units::show(unForce, state().loaded.weight, true);
    if (!m_rows.isSame(row))
        return varies;
    // The database row compares only whether there is a shape, so the names are checked here
    // through the blob row, which compares them.
    if ((row == rowDatabaseShape || row == rowCustomBlob) && !m_rows.isSame(rowCustomBlob))
        return varies;
    if (row == rowAction && neglectNonlinear())
        return QString::fromLatin1(OneWayOptionName[0]);
    // Deals with the rows that fit one connection type only: n needs a power model and stiffness 2
    // a bilinear one. In other cases they read "Varies" and not a number the type does not use.
    // For g = 1 these are rows 58 and 60.
    for (int g = 0; g < 4; ++g) {
        const int first = groupRow(g);
        const CSemiRigidConnection* c = m.semiRigidConnection(groupEnd(g), groupRot(g));
        if (row == first && neglectNonlinear())
            return QStringLiteral("None");
        if (row == first + 1)
            return c && c->type() == CSemiRigidConnection::powerModel ? QString::number(c->powerModelN()) : varies;
        if (row == first + 3)
            return c && c->type() == CSemiRigidConnection::bilinear
                ? Units::show(unRotationalStiffness, c->bilinearStiffness2(), true)
                : varies;
    }
    return m_rows.RowValue(row);
}

// Gives -1 for the source row when it is not a valid row, which DropItem() turns into the error
// text. A count of 0 means a list without choices.
int CMemberInspector::DropCount(int row)
{
    if (row == rowSource)
        return m_rows.isRow(row) ? sourceCount(m_rows.scratch()) : -1;
    if (row == rowConnectionType) {
        if (!frame())
            return 0;
        // The fifth entry: "<See Releases>" for a member of another combination, and for several
        // members "<See Releases>" or "Varies".
        const bool fifth = m_rows.count() > 1 || ConnectionType(m_rows.scratch()) == ctSeeReleases;
        return fifth ? 5 : 4;
    }
    return m_rows.DropCount(row);
}

QString CMemberInspector::DropItem(int row, int index)
{
    const int n = DropCount(row);
    if (n < 0 || index < 1)
        return QString::fromLatin1(ERROR_TEXT);
    // An index past the end is how DropCurrent() says that the members differ. With 6 sources it
    // returns 7, and 7 reads as "Varies" here.
    if (index > n)
        return QString::fromLatin1(VARIES_TEXT);
    if (row == rowSource)
        return sourceName(m_rows.scratch(), index);
    if (row == rowConnectionType) {
        // One entry serves two purposes: members that agree on an unlisted combination read "<See
        // Releases>", while members that differ read "Varies".
        if (index == 5)
            return QString::fromLatin1(m_rows.isSame(row) ? ConnectionTypeName[ctSeeReleases] : VARIES_TEXT);
        return connectionName(m_rows.scratch(), index);
    }
    return m_rows.DropItem(row, index);
}

// For members that differ, the source row points one past its list and the connection row at its
// fifth entry. DropItem() words both as "Varies", so the two methods have to change together.
int CMemberInspector::DropCurrent(int row)
{
    if (row == rowSource)
        return m_rows.isSame(row) ? sourceCurrent(m_rows.scratch()) : sourceCount(m_rows.scratch()) + 1;
    if (row == rowConnectionType)
        return m_rows.isSame(row) ? ConnectionType(m_rows.scratch()) + 1 : 5;
    return m_rows.DropCurrent(row);
}

// Picks the help that fits what the row shows now. Rows tied to a database entry lead with its
// path, and the stiffness 1 and moment rows change their id with the connection type, since the
// same row stands for different quantities.
unsigned CMemberInspector::HelpId(int row)
{
    if (!m_rows.isRow(row))
        return MODIFY_TAB_HELP_ID;
    const CMember& m = m_rows.scratch();
    if (row == rowDatabaseShape) {
        const ShapeDB::CShape* shape = section(m).GetDBShape();
        return withPath(shape ? shape->GetPath(false) : QString(), 20578);
    }
    if (row == rowMaterial || row == rowMaterialName || (row >= rowWoodType && row <= rowWoodType + 2))
        return withPath(m.material().GetDBMaterialPath(false), 20479);
    for (int g = 0; g < 4; ++g) {
        const int first = groupRow(g);
        const CSemiRigidConnection* c = m.semiRigidConnection(groupEnd(g), groupRot(g));
        // The value rows use alwaysSame, so this is mainly a test that the member has a connection
        // to take the type from.
        const bool known = c && m_rows.isSame(row);
        if (row == first + 2 && known && c->type() != CSemiRigidConnection::constant)
            return 20872;
        if (row == first + 4 && known && c->type() == CSemiRigidConnection::powerModel)
            return 20879;
    }
    return m_rows.HelpId(row);
}

// The one place where an accepted section enters the scratch, used by both the source list and the
// dialogs.
void CMemberInspector::setSection(const CProperty& p)
{
    CMember& m = m_rows.scratch();
    m.property(p, 1);
    // A database shape that carries its own material brings it along.
    const ShapeDB::CShape* shape = p.GetDBShape();
    if (shape && shape->UseMaterial()) {
        m.non_const_material().SetupFromDBMaterial(shape->GetMaterial());
        // Apply() sets the material flag from this mark. Without it the members would get the new
        // section while the shape's material stayed behind in the scratch.
        m_rows.setEdited(rowMaterialName);
    }
}

// Takes the 1-based index of the list and works with j = index - 1. True means that the scratch
// was changed and the row marked; the model is not touched until Apply(). A hidden or read-only
// row, an index outside the list, a cancelled dialog, or the choice a single member already has
// gives false.
bool CMemberInspector::SelectDropItem(int row, int index)
{
    const int j = index - 1;
    if (j < 0 || !m_rows.IsRowShown(row) || m_rows.CellType(row) != ctDropList)
        return false;
    CMember& m = m_rows.scratch();
    const int count = m_rows.count();
    // Picking the current choice is refused for one member only. With several, the scratch may
    // already hold that choice while other members do not, so picking it is a real edit.
    const bool one = count == 1;

    switch (row) {
    case rowSource: {
        if (j >= sourceCount(m))
            return false;
        // The choice is worked out on a copy; the scratch takes it only when accepted.
        CMember changed = m;
        // Cleared first, so that any other source ends the rigid link. Picking "Rigid Link" sets
        // it again and leaves the section as it is, which lets the member return to it later.
        changed.setAsRigidLink(false);
        CProperty copy = section(changed);
        if (j == 2) {
            changed.setAsRigidLink(true);
            m = changed;
            break;
        }
        // Remembered before the section is replaced, and before the blob dialog opens, so the
        // shape is kept even when that dialog is cancelled.
        if ((j == 0 || j == 3) && copy.GetDBShape())
            state().lastShape = copy.GetDBShape();
        if (j == 0) {
            copy.standardType(estSquare, true);
        } else if (j == 1) {
            // A section that still has its database shape, as a former rigid link may, is kept.
            // Otherwise the search goes from the shape last left, to the shape of the controller's
            // last member, to whatever shape GetAnyDBShape() finds.
            if (!copy.GetDBShape()) {
                const ShapeDB::CShape* shape = state().lastShape;
                if (!shape)
                    shape = section(theController.lastMember()).GetDBShape();
                if (!shape)
                    shape = GetAnyDBShape();
                if (shape)
                    copy.SetUpFromDBShape(*shape);
            }
        } else if (j == 3) {
            const CResourceHandleScope resources(BVDialogModule());
            CCustomBlobDialog dialog(mainWindow(), copy, false);
            if (dialog.DoModal() != IDOK)
                return false;
        } else {
            const QStringList names = theModel.modelShapeNames();
            // The four fixed entries come before the model shapes: j = 4 is names[0].
            const int k = j - 4;
            if (k >= names.size())
                return false;
            // Model properties are numbered from 1. The search stops at the first one with the
            // chosen name, so that one wins if a name occurs twice.
            const CProperty* found = nullptr;
            for (int i = 1; i <= theModel.properties() && !found; ++i)
                if (theModel.property(i)->name() == names[k])
                    found = theModel.property(i);
            if (!found)
                return false;
            copy = *found;
        }
        // This has to precede setSection(): changed still carries the old section, and assigning
        // it afterwards would overwrite the new one.
        m = changed;
        setSection(copy);
        break;
    }
    case rowConnectionType: {
        if (!frame() || j >= 4 || (one && j == ConnectionType(m)))
            return false;
        // Both codes are replaced as a whole, so axial, shear and torsion releases set earlier are
        // cleared too. "Simple-Rigid" puts the mask on end 1 and 0 on end 2, the same pair
        // ConnectionType() reads back.
        const int mask = releaseMask();
        m.releaseCode(1, j == ctSimple || j == ctSimpleRigid ? mask : 0);
        m.releaseCode(2, j == ctSimple || j == ctRigidSimple ? mask : 0);
        break;
    }
    case rowAction:
        if (j >= 3 || (one && j == m.oneWayAction()))
            return false;
        m.oneWayAction(j);
        break;
    case rowFraming: {
        if (j >= 3)
            return false;
        const int framing = j == 1 ? efColumn : j == 2 ? efBrace : efBeam;
        if (one && framing == m.framingType())
            return false;
        m.setFramingType(framing);
        break;
    }
    case rowTaperType: {
        if (j >= etCount || (one && j == m.taperType()))
            return false;
        // A member that is already tapered keeps its offsets when the type changes; a new taper
        // starts from zero for both.
        const double start = m.isTapered() ? m.taperStartOffset() : 0.0;
        double end = m.isTapered() ? m.taperEndOffset() : 0.0;
        // A double taper meets in the middle unless an end is given.
        // (The scratch of several members has no nodes: the first member's length stands for it.)
        if ((j == etDouble || j == etDoubleHaunch) && zero(end))
            end = state().loaded.firstLength / 2.01;
        // Dividing by 2.01 and not 2 keeps the end just short of the middle: a length of 10 gives
        // about 4.975.
        m.setTaper(j, start, end);
        break;
    }
    case rowEndZone1:
    case rowEndZone2: {
        const int end = row == rowEndZone1 ? 1 : 2;
        if (j >= eezCount || (one && j == m.endZoneType(end)))
            return false;
        const bool has = m.hasEndZone(end);
        // A new end zone starts as wide as the section is deep, with a fraction of 0.75. One that
        // exists keeps its width and fraction when only the type changes.
        m.setEndZone(j, end, has ? m.endZoneDistance(end) : section(m).depth(), has ? m.endZonePercent(end) : 0.75);
        break;
    }
    default: {
        // What is left are the type rows of the semi-rigid groups. The loop looks for the group
        // that starts at this row; g reaching 4 means the row belongs to none of them.
        int g = 0;
        while (g < 4 && groupRow(g) != row)
            ++g;
        if (g == 4 || j >= 4)
            return false;
        const int end = groupEnd(g), rot = groupRot(g);
        const CSemiRigidConnection* existing = m.semiRigidConnection(end, rot);
        if (j == 0) {
            if (one && !existing)
                return false;
            m.removeSemiRigid(end, rot);
            break;
        }
        const int type = j - 1;
        // For one member, the type it already has is no change. With several members the choice is
        // accepted in any case.
        if (!(count > 1 || !existing || existing->type() != type))
            return false;
        // Starts from the existing connection, so the values stored for it carry over when the
        // type changes.
        CSemiRigidConnection c = existing ? *existing : CSemiRigidConnection();
        c.type(type);
        m.setSemiRigid(end, rot, c);
        break;
    }
    }
    m_rows.setEdited(row);
    // The rules depend on the values just set, so a new source or taper type changes which rows
    // fit. The refresh comes after the scratch holds the new choice.
    m_rows.UpdateShownRows();
    return true;
}

// Returns 1 when a dialog changed the scratch and 2 when nothing happened: the row is hidden or
// has no dialog, the user cancelled, or a tree dialog was accepted without a selection. The
// dialogs for blobs and parametric shapes work on a copy, so a cancel leaves the scratch as it
// was.
int CMemberInspector::EllipsisPressed(int row)
{
    if (!m_rows.IsRowShown(row) || m_rows.CellType(row) != ctEllipsis)
        return 2;
    // The dialogs run with the library's resources; the caller's come back after.
    const CResourceHandleScope resources(BVDialogModule());
    CMember& m = m_rows.scratch();
    CProperty copy = section(m);
    switch (row) {
    case rowDatabaseShape: {
        ShapeDB::CShapeTreeDlg dialog(copy.GetDBShape(), ShapeDB::spsAnalysis, 1);
        if (dialog.DoModal() != IDOK || !dialog.GetShape())
            return 2;
        copy.SetUpFromDBShape(*dialog.GetShape());
        setSection(copy);
        break;
    }
    case rowCustomBlob: {
        CCustomBlobDialog dialog(mainWindow(), copy, true);
        if (dialog.DoModal() != IDOK)
            return 2;
        // The model's own section of that name changes with the members, in the same step.
        if (const CProperty* kept = theModel.getMatchingProperty(section(m)))
            for (int i = 1; i <= theModel.properties(); ++i)
                if (theModel.property(i) == kept)
                    m_modelSection.emplace(i, copy);
        setSection(copy);
        break;
    }
    case rowParametric: {
        CParametricDlg dialog(copy, mainWindow());
        if (dialog.DoModal() != IDOK)
            return 2;
        setSection(copy);
        break;
    }
    case rowMaterialName: {
        MatDB::CMaterialTreeDlg dialog(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis);
        dialog.SetSelection(m.material().GetDBMaterialPath(true));
        if (dialog.DoModal() != IDOK || !dialog.GetMaterial())
            return 2;
        // Changes the scratch's material directly; the mark set on this row below makes Apply()
        // copy it.
        m.non_const_material().SetupFromDBMaterial(*dialog.GetMaterial());
        break;
    }
    default:
        return 2;
    }
    m_rows.setEdited(row);
    m_rows.UpdateShownRows();
    return 1;
}

// Turns edited rows into copy flags and sends the scratch to the selected members, which take over
// what is flagged. Where several kinds of edit are pending, the label set last names the change.
// Returns false with an empty selection, when no flag was set, or when the model refused.
bool CMemberInspector::Apply()
{
    const int count = m_rows.count();
    if (count == 0)
        return false;
    // Returns the first edited row of the range, or 0 for none. Rows start at 1, so 0 is free for
    // this and the result also works as a condition.
    auto edited = [this](int first, int last) {
        for (int row = first; row <= last; ++row)
            if (m_rows.isEdited(row))
                return row;
        return 0;
    };
    auto flag = [](int id) { CData::setCopyFlag(id, true); };
    // The flags are static and shared through CData, so they are cleared first; flags left from
    // another edit would copy values nobody changed here.
    CData::resetCopyFlags();
    QString label = QStringLiteral("Edit Members");
    if (count == 1 && edited(rowName, rowName))
        flag(CData::flagName);
    if (edited(rowMaterialName, rowMaterialName)) {
        flag(CElement::flagMaterial);
        label = QStringLiteral("Edit Member Materials");
    }
    // A shape edit takes precedence over the stiffness percentages: the factors belong to the same
    // property, and the branch for them is reached only when no shape row was edited.
    if (edited(rowSource, rowParametric)) {
        flag(CMember::flagSection);
        label = QStringLiteral("Edit Member Shape");
    } else if (edited(rowFactorZ, rowFactorX)) {
        flag(CMember::flagStiffness);
        label = QStringLiteral("Edit Member Stiffness %");
    }
    if (edited(rowConnectionType, rowConnectionType)) {
        flag(CMember::flagReleaseCodes);
        label = QStringLiteral("Edit Member Connections");
    }
    // One release per apply: the first edited one that is not left "Varies".
    for (int d = 0; d < 6; ++d) {
        const int row1 = rowRelease1 + d, row2 = rowRelease2 + d;
        // Flags run through the six directions of end 1 and then those of end 2, so releasing My
        // at end 2, with d = 4, sets flagReleaseStart + 10.
        if (m_rows.isEdited(row1) && m_rows.isSame(row1)) {
            flag(CMember::flagReleaseStart + d);
            flag(CMember::flagReleaseGroup);
            label = QStringLiteral("Edit Member Start Release");
            break;
        }
        if (m_rows.isEdited(row2) && m_rows.isSame(row2)) {
            flag(CMember::flagReleaseStart + 6 + d);
            flag(CMember::flagReleaseGroup);
            label = QStringLiteral("Edit Member End Release");
            break;
        }
    }
    // Limited to one member because the scratch of several has null nodes, which must not be
    // copied to them.
    if (count == 1 && edited(rowNode1, rowNode1))
        flag(CMember::flagNode1);
    if (count == 1 && edited(rowNode2, rowNode2))
        flag(CMember::flagNode2);
    if (edited(rowBeta, rowBeta)) {
        flag(CMember::flagOrientation);
        label = QStringLiteral("Edit Member Orientation");
    }
    if (edited(rowAction, rowAction)) {
        flag(CElement::flagOneWay);
        label = QStringLiteral("Edit Member Actions");
    }
    if (edited(rowFraming, rowFraming)) {
        flag(CMember::flagFraming);
        label = QStringLiteral("Edit Member Framing Type");
    }
    if (edited(rowOffsetY, rowOffsetY)) {
        flag(CMember::flagOffsetY);
        label = QStringLiteral("Edit Member Offsets");
    }
    if (edited(rowOffsetZ, rowOffsetZ)) {
        flag(CMember::flagOffsetZ);
        label = QStringLiteral("Edit Member Offsets");
    }
    // The first edited row decides. The type sets both flags, as it concerns the section and the
    // member's taper; the depth at end 2 is kept in the section and sets that flag alone; the
    // start and end offsets set the taper flag alone.
    if (const int taper = edited(rowTaperType, rowTaperEnd)) {
        if (taper == rowTaperType || taper == rowTaperDepth)
            flag(CMember::flagSection);
        if (taper != rowTaperDepth)
            flag(CMember::flagTaper);
        label = QStringLiteral("Edit Member Tapers");
    }
    // Type, percent and width of one end share a flag, hence the range of three rows.
    if (edited(rowEndZone1, rowEndZone1 + 2)) {
        flag(CMember::flagEndZone1);
        label = QStringLiteral("Edit Member End Zones");
    }
    if (edited(rowEndZone2, rowEndZone2 + 2)) {
        flag(CMember::flagEndZone2);
        label = QStringLiteral("Edit Member End Zones");
    }
    if (const int semi = edited(rowGroup1Z, rowGroup2Y + 4)) {
        static const int flags[4] = {CMember::flagSemiRigid1Z, CMember::flagSemiRigid1Y, CMember::flagSemiRigid2Z,
                                     CMember::flagSemiRigid2Y};
        // Five rows to a group, so the integer division gives the group number. Row 63 is 11 past
        // rowGroup1Z at 52, and 11 / 5 = 2 selects flagSemiRigid2Z.
        flag(flags[(semi - rowGroup1Z) / 5]);
        label = QStringLiteral("Edit Member SR Connections");
    }
    // Checked before the group is opened, so an apply without edits does not start a change in the
    // model.
    if (CData::countSetFlags() < 1)
        return false;

    // All or nothing: the model's section and the members change together.
    CGroupChange group(label, true, cgAllOrNothing);
    QString reason;
    // The model's own section goes first, and a refusal there returns before the members are
    // touched. The reason is shown only when one was given.
    if (m_modelSection
        && !DialogController().modifyModelSection(m_modelSection->first, m_modelSection->second, &reason)) {
        if (!reason.isEmpty())
            BVHelpPane.showTempTip(reason, true);
        return false;
    }
    const bool ok = DialogController().modifySelected(m_rows.scratch(), &reason);
    // done() is reached only when both steps succeeded; a refusal leaves the group without it and
    // shows the reason instead.
    if (ok)
        group.done();
    else if (!reason.isEmpty())
        BVHelpPane.showTempTip(reason, true);
    return ok;
}
