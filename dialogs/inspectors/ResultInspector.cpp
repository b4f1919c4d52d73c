/*
 * Shows the results of the load case in a results or member graph window as rows of read-only
 * values, with one editable choice, the statics direction. One static table says how each row's
 * value is queried and in what unit, and a list of rules says when each row shows; the engine in
 * m_rows joins the two. The constructor ties the inspector to the window's current result case,
 * IsCurrent() tests that tie before results are read, and study() refreshes the facts about model
 * and selection on which the rules depend. RowCount() and UpdateShownRows() run that study, so one
 * of them has to follow a change of selection before row visibility is read. The statics direction
 * lives in one object shared by the inspectors of this class, so it outlasts each of them.
 */
#include "dialogs/inspectors/ResultInspector.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/Direction.h"
#include "QMTData/Element.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MeshedDataLock.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"
#include "QMTData/WindowFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Rows = TInspectorRows<SResultView>;
using Row = TInspectorRow<SResultView>;

// --- what the inspector class keeps for the run of the program
class CResultInspectorState : public CInspectorClassState
{
public:
    // An ETDir value kept as int; the statics rows, their unit and the direction list all read it.
    int direction = edX;
    // Set once study() has picked a starting direction, so that later studies leave the user's
    // choice alone.
    bool chosen = false;
    // Clearing chosen as well as the direction lets the next study() that shows the statics check
    // pick a starting direction again.
    void reset() override
    {
        CInspectorClassState::reset();
        direction = edX;
        chosen = false;
    }
};
// The constructor hands this same object to the row engine as the class state, and the free
// functions below read it directly because the table's function pointers can capture nothing.
CResultInspectorState gState;

// --- the row table
// How a row's value is read.
enum ERowKind : int {
    rkNone,      // nothing (statics and self-weight headings, the modal heading)
    rkNames,     // a heading: the names of the selected objects of its kind
    rkRange,     // minimum -> maximum of a result query
    rkSpring,    // the spring rows: minimum -> maximum, or "N.A."
    rkSingle,    // one value
    rkDirection, // the statics direction
};
// Whose names a heading lists.
enum ENames : int { nmNodes, nmMembers, nmPlates, nmCables, nmSprings, nmSides };

using Query = double (*)(const CResultCase&, int arg, bool selectedOnly);
using Single = double (*)(const SResultView&, int arg);

// One entry of the row table. The kind decides which of the other fields RowValue() reads: min and
// max for rkRange, single for rkSingle, names for rkNames. The pointers a kind needs are called
// without a null test, so they must be filled in.
struct SResultRow
{
    const char* label = "";
    ETCellType cell = ctReadOnly;
    // With 0 the row takes the inspector's default help number when the engine rows are built.
    unsigned help = 0;
    // ETUnit of the value; -1 the statics unit (force or moment by the direction).
    int unit = unNumber;
    ERowKind kind = rkNone;
    // Asked of the view's minCase, while max is asked of its maxCase; for an envelope these are
    // two different result cases.
    Query min = nullptr;
    Query max = nullptr;
    Single single = nullptr;
    // Passed unchanged to the query: a direction, a stress or force component, or an axis number.
    // In the spring rows it selects force (0) or moment (1).
    int arg = 0;
    ENames names = nmNodes;
};

// Marks a unit that cannot be fixed in the table, because the user can switch the direction
// between force and moment; unitOf() resolves it at each read.
constexpr int kStaticsUnit = -1;

// Wraps a member function of the result case in a lambda without captures, which converts to the
// plain function pointer that the table stores.
#define BV_QUERY(fn) [](const CResultCase& c, int a, bool s) { return c.fn(a, s); }
// For queries that take no component: the row's arg is accepted to fit the Query signature and
// then dropped.
#define BV_QUERY0(fn) [](const CResultCase& c, int, bool s) { return c.fn(s); }
// The same arg goes to both the minimum and the maximum query, so the two ends describe the same
// quantity.
#define BV_RANGE(text, help, unit, lo, hi, a)                                                                          \
    SResultRow                                                                                                         \
    {                                                                                                                  \
        text, ctReadOnly, help, unit, rkRange, BV_QUERY(lo), BV_QUERY(hi), nullptr, a                                  \
    }
// A heading has no queries; whose matters only with rkNames, and the rkNone headings pass nmNodes
// merely to fill the place.
#define BV_HEAD(text, help, kind, whose)                                                                               \
    SResultRow                                                                                                         \
    {                                                                                                                  \
        text, ctSection, help, unNumber, kind, nullptr, nullptr, nullptr, 0, whose                                     \
    }

// The bending stresses about one axis: the two faces' stresses taken together (the second face on
// a tie).
template <int First>
double bendingMin(const CResultCase& c, int, bool s)
{
    // Takes the enumerator right after First as the other face, so the two must stay adjacent in
    // the stress enumeration. With face minima of 3 and -5 the result is -5.
    const double a = c.minimumMemberStressResult(First, s), b = c.minimumMemberStressResult(First + 1, s);
    return a < b ? a : b;
}
template <int First>
double bendingMax(const CResultCase& c, int, bool s)
{
    // Works on the same pair of adjacent enumerators as bendingMin(); face maxima of 3 and 7 give
    // 7.
    const double a = c.maximumMemberStressResult(First, s), b = c.maximumMemberStressResult(First + 1, s);
    return a > b ? a : b;
}

// Read when a value is asked for, not when the table is built, so the same rows follow every
// change of direction.
int staticsDirection()
{
    return gState.direction;
}

// Finds the case again by its id at each call. The cast gives null when there is no such case or
// it is not a mode shape case, and the modal rows then read 0.
const CModeShapeCase* modeCase(const SResultView& v)
{
    return dynamic_cast<const CModeShapeCase*>(theProject.loadCaseById(v.loadCaseId));
}

// Row n is entry n - 1, so the order here must agree with the row constants of the class and with
// the row numbers written out in kRules. The leading blanks of a label are more than indentation:
// RowLabel() takes a label without them for a heading.
const SResultRow kRows[CResultInspector::rowCount] =
    {
        BV_HEAD("Displacements", 20305, rkNames, nmNodes),
        BV_RANGE("  DX", 20309, unSmallLength, minimumDisplacement, maximumDisplacement, edX),
        BV_RANGE("  DY", 20310, unSmallLength, minimumDisplacement, maximumDisplacement, edY),
        BV_RANGE("  DZ", 20311, unSmallLength, minimumDisplacement, maximumDisplacement, edZ),
        BV_RANGE("  RX", 20849, unAngle, minimumDisplacement, maximumDisplacement, edRX),
        BV_RANGE("  RY", 20850, unAngle, minimumDisplacement, maximumDisplacement, edRY),
        BV_RANGE("  RZ", 20851, unAngle, minimumDisplacement, maximumDisplacement, edRZ),
        BV_RANGE("  Drift Dy", 20308, unSmallLength, minimumMemberDrift, maximumMemberDrift, edY),
        BV_RANGE("  Drift Dz", 20308, unSmallLength, minimumMemberDrift, maximumMemberDrift, edZ),
        BV_HEAD("Reactions", 20797, rkNames, nmNodes),
        BV_RANGE("  FX", 20358, unForce, minimumReaction, maximumReaction, edX),
        BV_RANGE("  FY", 20359, unForce, minimumReaction, maximumReaction, edY),
        BV_RANGE("  FZ", 20361, unForce, minimumReaction, maximumReaction, edZ),
        BV_RANGE("  MX", 20621, unMoment, minimumReaction, maximumReaction, edRX),
        BV_RANGE("  MY", 20622, unMoment, minimumReaction, maximumReaction, edRY),
        BV_RANGE("  MZ", 20623, unMoment, minimumReaction, maximumReaction, edRZ),
        BV_HEAD("Members", 20766, rkNames, nmMembers),
        BV_RANGE("  Fx", 20506, unForce, minimumMemberResult, maximumMemberResult, edX),
        BV_RANGE("  Vy", 20540, unForce, minimumMemberResult, maximumMemberResult, edY),
        BV_RANGE("  Vz", 20541, unForce, minimumMemberResult, maximumMemberResult, edZ),
        BV_RANGE("  Mx", 20512, unMoment, minimumMemberResult, maximumMemberResult, edRX),
        BV_RANGE("  My", 20513, unMoment, minimumMemberResult, maximumMemberResult, edRY),
        BV_RANGE("  Mz", 20514, unMoment, minimumMemberResult, maximumMemberResult, edRZ),
        BV_RANGE("  fa", 20502, unStress, minimumMemberStressResult, maximumMemberStressResult, emsAxial),
        SResultRow{"  fby", ctReadOnly, 20503, unStress, rkRange, &bendingMin<emsBendingYPlusZ>,
                   &bendingMax<emsBendingYPlusZ>},
        SResultRow{"  fbz", ctReadOnly, 20504, unStress, rkRange, &bendingMin<emsBendingZPlusY>,
                   &bendingMax<emsBendingZPlusY>},
        BV_HEAD("Plates", 20766, rkNames, nmPlates),
        BV_RANGE("  Sigma x", 20728, unStress, minimumPlanarStressResult, maximumPlanarStressResult, psSx),
        BV_RANGE("  Sigma y", 20729, unStress, minimumPlanarStressResult, maximumPlanarStressResult, psSy),
        BV_RANGE("  Tau xy", 20731, unStress, minimumPlanarStressResult, maximumPlanarStressResult, psTxy),
        BV_RANGE("  Moment-x", 20721, unMomentPerLength, minimumPlanarForceResult, maximumPlanarForceResult, pfMx),
        BV_RANGE("  Moment-y", 20722, unMomentPerLength, minimumPlanarForceResult, maximumPlanarForceResult, pfMy),
        BV_RANGE("  Shear-x", 20732, unForcePerLength, minimumPlanarForceResult, maximumPlanarForceResult, pfQx),
        BV_RANGE("  Shear-y", 7003, unForcePerLength, minimumPlanarForceResult, maximumPlanarForceResult, pfQy),
        SResultRow{"  Bearing Press.", ctReadOnly, 20713, unStress, rkRange,
                   BV_QUERY0(minimumPlanarBearingPressureResult), BV_QUERY0(maximumPlanarBearingPressureResult)},
        BV_HEAD("Cables", 20766, rkNames, nmCables),
        SResultRow{"  Fx", ctReadOnly, 20109, unForce, rkRange, BV_QUERY0(minimumCableForce),
                   BV_QUERY0(maximumCableForce)},
        SResultRow{"  fa", ctReadOnly, 20107, unStress, rkRange, BV_QUERY0(minimumCableStress),
                   BV_QUERY0(maximumCableStress)},
        BV_HEAD("Springs", 20766, rkNames, nmSprings),
        SResultRow{"  F", ctReadOnly, 20917, unForce, rkSpring, nullptr, nullptr, nullptr, 0},
        SResultRow{"  M", ctReadOnly, 20919, unMoment, rkSpring, nullptr, nullptr, nullptr, 1},
        BV_HEAD("Statics Check", 20766, rkNone, nmNodes),
        SResultRow{"  Direction", ctDropList, 20300, unNumber, rkDirection},
        SResultRow{"  Applied", ctReadOnly, 20048, kStaticsUnit, rkSingle, nullptr, nullptr,
                   [](const SResultView& v, int) { return v.resultCase->appliedForceResultant(staticsDirection()); }},
        SResultRow{"  Reaction", ctReadOnly, 20796, kStaticsUnit, rkSingle, nullptr, nullptr,
                   [](const SResultView& v, int) { return v.resultCase->reactionResultant(staticsDirection()); }},
        SResultRow{"  Balance", ctReadOnly, 20299, kStaticsUnit, rkSingle, nullptr, nullptr,
                   [](const SResultView& v, int) {
                       // Reactions oppose the loads, so the sum is near zero in equilibrium: 10
                       // applied and -10 in reaction balance to 0.
                       return v.resultCase->reactionResultant(staticsDirection())
                           + v.resultCase->appliedForceResultant(staticsDirection());
                   }},
        SResultRow{
            "  % Error", ctReadOnly, 20700, unNumber, rkSingle, nullptr, nullptr,
            [](const SResultView& v, int) { return v.resultCase->RelativeStaticsError(staticsDirection()) * 100.0; }},
        BV_HEAD("Self Weight", 20766, rkNone, nmNodes),
#define BV_WEIGHT(text, help, unit, fn, dir)                                                                           \
    SResultRow                                                                                                         \
    {                                                                                                                  \
        text, ctReadOnly, help, unit, rkSingle, nullptr, nullptr,                                                      \
            [](const SResultView& v, int a) { return v.resultCase->fn(a); }, dir                                       \
    }
        BV_WEIGHT("  X Weight", 20867, unForce, selfWeight, edX),
        BV_WEIGHT("  Y Weight", 20868, unForce, selfWeight, edY),
        BV_WEIGHT("  Z Weight", 20869, unForce, selfWeight, edZ),
        BV_WEIGHT("  X Center", 20144, unLength, selfWeightLocation, edX),
        BV_WEIGHT("  Y Center", 20145, unLength, selfWeightLocation, edY),
        BV_WEIGHT("  Z Center", 20146, unLength, selfWeightLocation, edZ),
#undef BV_WEIGHT
        BV_HEAD("Modal Results", 20593, rkNone, nmNodes),
#define BV_MODAL(text, help, unit, expr, axis)                                                                         \
    SResultRow                                                                                                         \
    {                                                                                                                  \
        text, ctReadOnly, help, unit, rkSingle, nullptr, nullptr,                                                      \
            [](const SResultView& v, int a) {                                                                          \
                const CModeShapeCase* m = modeCase(v);                                                                 \
                return m ? (expr) : 0.0;                                                                               \
            },                                                                                                         \
            axis                                                                                                       \
    }
        BV_MODAL("  Frequency (Hz)", 20351, unNumber, m->frequency(), 0),
        BV_MODAL("  Period (Sec.)", 20702, unNumber, m->period(), 0),
        BV_MODAL("  X Participation", 20697, unNumber, m->participation(a), 0),
        BV_MODAL("  Y Participation", 20698, unNumber, m->participation(a), 1),
        BV_MODAL("  Z Participation", 20699, unNumber, m->participation(a), 2),
        BV_MODAL("  X Modal Mass", 20471, unMass, m->modalMass(a), 0),
        BV_MODAL("  Y Modal Mass", 20472, unMass, m->modalMass(a), 1),
        BV_MODAL("  Z Modal Mass", 20473, unMass, m->modalMass(a), 2),
#undef BV_MODAL
        // Area sides: what the selected sides pass, from the plates of their areas.
        BV_HEAD("Area Side Results", 20766, rkNames, nmSides),
        BV_RANGE("  P", 20051, unForcePerLength, minimumAreaUnitForce, maximumAreaUnitForce,
                 CAreaSideResults::askNormal),
        BV_RANGE("  V", 20057, unForcePerLength, minimumAreaUnitForce, maximumAreaUnitForce,
                 CAreaSideResults::askInPlaneShear),
        BV_RANGE("  M'", 20069, unMomentPerLength, minimumAreaUnitForce, maximumAreaUnitForce,
                 CAreaSideResults::askMoment),
        BV_RANGE("  V'", 20070, unForcePerLength, minimumAreaUnitForce, maximumAreaUnitForce,
                 CAreaSideResults::askOutOfPlaneShear),
        BV_RANGE("  P Total", 20051, unForce, minimumAreaResultant, maximumAreaResultant, CAreaSideResults::askNormal),
        BV_RANGE("  V Total", 20057, unForce, minimumAreaResultant, maximumAreaResultant,
                 CAreaSideResults::askInPlaneShear),
        BV_RANGE("  V' Total", 20070, unForce, minimumAreaResultant, maximumAreaResultant,
                 CAreaSideResults::askOutOfPlaneShear),
        BV_RANGE("  M' Total", 20069, unMoment, minimumAreaResultant, maximumAreaResultant,
                 CAreaSideResults::askMoment),
        BV_RANGE("  Mot", 21106, unMoment, minimumAreaResultant, maximumAreaResultant, CAreaSideResults::askTwist),
};

#undef BV_QUERY
#undef BV_QUERY0
#undef BV_RANGE
#undef BV_HEAD

// --- the statics direction list
const char* const kDirectionNames[6] = {"X Forces", "Y Forces", "Z Forces", "X Moment", "Y Moment", "Z Moment"};

// Decides, with spaceStructure(), how list entries map to directions. A structure type in neither
// group has every entry mapped to X Forces.
bool planeStructure()
{
    return theStructure.type == esPlaneTruss || theStructure.type == esPlaneFrame;
}
bool spaceStructure()
{
    return theStructure.type == esSpaceTruss || theStructure.type == esSpaceFrame;
}
// Entry k of the list as an index of kDirectionNames (0 to 5).
int directionIndex(int k)
{
    // Entries count from 1. A plane structure offers the X and Y forces and the moment about Z, so
    // entry 3 jumps to index 5, "Z Moment"; an entry outside 1 to 3 falls back to index 0.
    if (planeStructure())
        return k == 1 ? 0 : k == 2 ? 1 : k == 3 ? 5 : 0;
    // Here the list has the order of the names, so entry 4 is index 3, "X Moment"; anything
    // outside 1 to 6 falls back to index 0.
    if (spaceStructure())
        return k >= 1 && k <= 6 ? k - 1 : 0;
    return 0;
}
int directionCount(const SResultView&)
{
    // Without a Z coordinate three entries remain, matching the three that directionIndex() maps
    // for a plane structure.
    return theStructure.usesCoordinate(2) ? 6 : 3;
}
QString directionName(const SResultView&, int k)
{
    return QString::fromLatin1(kDirectionNames[directionIndex(k)]);
}
// The inverse of directionIndex(): turns the stored direction back into an entry counted from 1.
// The two must change together, or the list would mark a different entry from the one chosen.
int directionCurrent(const SResultView&)
{
    // A direction that a plane structure does not offer is shown as entry 1, X Forces.
    if (planeStructure())
        return gState.direction == edY ? 2 : gState.direction == edRZ ? 3 : 1;
    if (spaceStructure())
        return ETDirToInt(gState.direction) + 1;
    return 1;
}
// Writes to the shared state, not to the view, so the choice also holds for inspectors opened
// later. In a plane structure entry 2 becomes index 1 and is stored as the Y direction.
bool chooseDirection(SResultView&, int k)
{
    gState.direction = IntToETDir(directionIndex(k));
    return true;
}

// The rows of the engine: labels, cells and help of the table, and the direction list.
const std::array<Row, CResultInspector::rowCount> kEngineRows = [] {
    // Filled once at program start from kRows. Objects of one source file are initialised in the
    // order of their definitions, so this has to stay below kRows and above kTable.
    std::array<Row, CResultInspector::rowCount> rows{};
    for (int i = 0; i < CResultInspector::rowCount; ++i) {
        rows[std::size_t(i)].label = kRows[i].label;
        rows[std::size_t(i)].cell = kRows[i].cell;
        rows[std::size_t(i)].helpId = kRows[i].help ? kRows[i].help : CResultInspector::DefaultHelpId;
    }
    // Row constants count from 1 and the array from 0. The direction row is the only one that
    // needs the list functions.
    Row& direction = rows[CResultInspector::rowDirection - 1];
    direction.choices = &directionCount;
    direction.choiceName = &directionName;
    direction.choice = &directionCurrent;
    direction.choose = &chooseDirection;
    return rows;
}();

// --- the visibility rules: each row shows while its condition holds; a case without results to
// read shows every row.
bool noSelection(const SResultView& v)
{
    // With nothing selected the rows speak for the whole model, so most rules accept this case
    // beside a selection of their own kind.
    return !v.selection;
}
bool nodesCan(int dir)
{
    return theStructure.canNodesDisplace(dir);
}
bool membersCan(int dir)
{
    return theStructure.canMembersDisplace(dir);
}
// With a selection, the displacement rows need either nodes or members, but not both: mixed they
// are hidden, and so they are when only plates, for instance, are selected.
bool displacementsShown(const SResultView& v)
{
    return noSelection(v) || v.N != v.M;
}
// Needs a direction in which the structure's nodes can move, on top of the rule for the heading.
template <int D>
bool translation(const SResultView& v)
{
    return nodesCan(D) && displacementsShown(v);
}
template <int D>
bool rotation(const SResultView& v)
{
    // Stricter than the translations: with only members selected DX can show but RX does not,
    // since rotations need selected nodes and no selected members.
    return nodesCan(D) && (noSelection(v) || (v.N && !v.M));
}
template <int D>
bool drift(const SResultView& v)
{
    // Drift belongs to members alone, so a selected node, plate, cable or spring hides it. With
    // nothing selected it is hidden too, because v.M is then false.
    const bool onlyMembers = v.M && !v.N && !v.P && !v.C && !v.S;
    return !v.modeShape && onlyMembers && membersCan(D);
}
bool reactionsShown(const SResultView& v)
{
    // A mode shape shows no reactions; otherwise they need selected nodes or an empty selection.
    return !v.modeShape && (noSelection(v) || v.N);
}
template <int D>
bool reaction(const SResultView& v)
{
    return reactionsShown(v) && nodesCan(D);
}
bool membersShown(const SResultView& v)
{
    // v.members says that the model has members at all, v.M that some are selected. The heading
    // needs the first even when nothing is selected; plates, cables and springs follow the same
    // pattern.
    return !v.modeShape && v.members && (noSelection(v) || v.M);
}
template <int D>
bool memberResult(const SResultView& v)
{
    return membersShown(v) && membersCan(D);
}
bool platesShown(const SResultView& v)
{
    return !v.modeShape && v.plates && (noSelection(v) || v.P);
}
bool plateStress(const SResultView& v)
{
    // In-plane stresses need plates that can stretch; the moments and shears of plateForce() need
    // plates that can bend. A structure may allow one group without the other.
    return platesShown(v) && theStructure.canPlanarsStretch();
}
bool plateForce(const SResultView& v)
{
    return platesShown(v) && theStructure.canPlanarsBend();
}
bool bearing(const SResultView& v)
{
    // The pointer is tested before the case is asked, and only once the plate forces themselves
    // show.
    return plateForce(v) && v.resultCase && v.resultCase->hasBearingPressures();
}
bool cablesShown(const SResultView& v)
{
    return !v.modeShape && v.cables && (noSelection(v) || v.C);
}
bool springsShown(const SResultView& v)
{
    return !v.modeShape && v.springs && (noSelection(v) || v.S);
}
// The resultants are asked for by direction only and know no selection, so the check is hidden as
// soon as anything is selected. study() uses this rule too, to decide when to pick the starting
// direction.
bool staticsShown(const SResultView& v)
{
    return v.statics && noSelection(v);
}
bool weightShown(const SResultView& v)
{
    return v.weight && noSelection(v);
}
template <int D>
bool weight(const SResultView& v)
{
    // A direction without weight drops its row, so gravity along Y alone leaves just "Y Weight".
    // The result case can be used without a null test because hideUnless() calls a rule only when
    // the view is valid.
    return weightShown(v) && nodesCan(D) && !zero(v.resultCase->selfWeight(D));
}
template <int C>
bool centre(const SResultView& v)
{
    // Depends on the coordinate, not on the weight along it: a structure weighing only along Y
    // still has an X centre to show.
    return weightShown(v) && theStructure.usesCoordinate(C);
}
bool modalShown(const SResultView& v)
{
    return v.modeShape;
}
template <int D>
bool modal(const SResultView& v)
{
    // Participation and modal mass appear only for directions in which nodes can move; frequency
    // and period follow modalShown() alone.
    return v.modeShape && nodesCan(D);
}
bool sidesShown(const SResultView& v)
{
    // Unlike the other kinds, area sides need a selection of their own; an empty selection does
    // not bring these rows up.
    return v.A && theStructure.areaResults() > 1;
}
bool sidesTwist(const SResultView& v)
{
    return sidesShown(v) && theStructure.canPlanarsBend();
}

// Turns a condition for showing into the engine's condition for hiding. Without valid results it
// hides nothing, and it never calls the condition, which may then rely on the result case being
// there.
template <bool (*Shown)(const SResultView&)>
bool hideUnless(const Rows& r)
{
    return r.scratch().valid && !Shown(r.scratch());
}

// A plain number names one row and a braced pair a run with both ends included: {28, 30} covers
// rows 28, 29 and 30, while 18, 24 means just those two.
#define BV_SHOW(condition, ...)                                                                                        \
    THideRule<SResultView>                                                                                             \
    {                                                                                                                  \
        .when = &hideUnless<condition>, .rows = { __VA_ARGS__ }                                                        \
    }

// The numbers are positions in kRows counted from 1, written out by hand, so a row added in the
// middle of the table shifts each number after it. Stresses go with the force that causes them:
// row 24 (fa) with 18 (Fx), row 25 (fby) with 22 (My).
const THideRule<SResultView> kRules[] = {
    BV_SHOW(&displacementsShown, 1),
    BV_SHOW(&translation<edX>, 2),
    BV_SHOW(&translation<edY>, 3),
    BV_SHOW(&translation<edZ>, 4),
    BV_SHOW(&rotation<edRX>, 5),
    BV_SHOW(&rotation<edRY>, 6),
    BV_SHOW(&rotation<edRZ>, 7),
    BV_SHOW(&drift<edY>, 8),
    BV_SHOW(&drift<edZ>, 9),
    BV_SHOW(&reactionsShown, 10),
    BV_SHOW(&reaction<edX>, 11),
    BV_SHOW(&reaction<edY>, 12),
    BV_SHOW(&reaction<edZ>, 13),
    BV_SHOW(&reaction<edRX>, 14),
    BV_SHOW(&reaction<edRY>, 15),
    BV_SHOW(&reaction<edRZ>, 16),
    BV_SHOW(&membersShown, 17),
    BV_SHOW(&memberResult<edX>, 18, 24),
    BV_SHOW(&memberResult<edY>, 19),
    BV_SHOW(&memberResult<edZ>, 20),
    BV_SHOW(&memberResult<edRX>, 21),
    BV_SHOW(&memberResult<edRY>, 22, 25),
    BV_SHOW(&memberResult<edRZ>, 23, 26),
    BV_SHOW(&platesShown, 27),
    BV_SHOW(&plateStress, {28, 30}),
    BV_SHOW(&plateForce, {31, 34}),
    BV_SHOW(&bearing, 35),
    BV_SHOW(&cablesShown, {36, 38}),
    BV_SHOW(&springsShown, {39, 41}),
    BV_SHOW(&staticsShown, {42, 47}),
    BV_SHOW(&weightShown, 48),
    BV_SHOW(&weight<edX>, 49),
    BV_SHOW(&weight<edY>, 50),
    BV_SHOW(&weight<edZ>, 51),
    BV_SHOW(&centre<0>, 52),
    BV_SHOW(&centre<1>, 53),
    BV_SHOW(&centre<2>, 54),
    BV_SHOW(&modalShown, {55, 57}),
    BV_SHOW(&modal<edX>, 58, 61),
    BV_SHOW(&modal<edY>, 59, 62),
    BV_SHOW(&modal<edZ>, 60, 63),
    BV_SHOW(&sidesShown, {64, 72}),
    // The sides' twisting moment, where the plates carry moments.
    BV_SHOW(&sidesTwist, 73),
};
#undef BV_SHOW

// Joins the row descriptions and the rules for the engine; the queries stay in kRows, where
// RowValue() reads them directly.
const TInspectorTable<SResultView> kTable{
    .rows = kEngineRows,
    .hide = kRules,
    .defaultHelpId = CResultInspector::DefaultHelpId,
};

// --- values
bool isTranslation(int dir)
{
    return dir == edX || dir == edY || dir == edZ;
}
ETUnit unitOf(const SResultRow& r)
{
    // The applied, reaction and balance rows are forces for X, Y and Z and moments for the other
    // directions, so their unit changes along with the list choice.
    if (r.unit == kStaticsUnit)
        return isTranslation(gState.direction) ? unForce : unMoment;
    return ETUnit(r.unit);
}
QString single(ETUnit unit, double value)
{
    return Units::report(unit, value, -1, -1, true);
}
// "minimum -> maximum", or the maximum alone when they agree.
QString range(ETUnit unit, double lo, double hi)
{
    // The values are compared as the case returned them, before formatting, so two ends that
    // differ by less than the tolerance collapse into a single figure.
    if (equal(lo, hi, 0.001))
        return single(unit, hi);
    return Units::report(unit, lo, -1, -1, false) + QStringLiteral(" -> ") + single(unit, hi);
}

// The names of a heading: the selected objects of its kind, stopping with "..." once the text
// runs past 22 characters.
class CNameList
{
public:
    // False once the list is full.
    bool add(const QString& name)
    {
        // The length is tested before a name is added, so names are never cut: with names of 8
        // characters the text grows to 8, 18 and 28, and the fourth name is replaced by "...". The
        // caller must stop at false, since another call would append the dots again.
        if (m_text.size() > 22) {
            m_text += QStringLiteral("...");
            return false;
        }
        if (!m_text.isEmpty())
            m_text += QStringLiteral(", ");
        m_text += name;
        return true;
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Lists names in the order the model gives them and returns an empty text when nothing of the kind
// is selected.
QString namesOf(ENames whose)
{
    CNameList names;
    switch (whose) {
    case nmNodes:
        for (const CNode* n : theModel.nodes(EScope::Selected))
            if (!names.add(n->name()))
                break;
        break;
    case nmSides:
        // Each selected side once.
        for (const CAreaSide* s : theModel.areaSides(EScope::Selected))
            if (!names.add(s->name()))
                break;
        break;
    default: {
        // Members, plates and cables are matched by name and whatever is left counts as springs,
        // so a new kind of heading needs its own branch here.
        const int kind = whose == nmMembers ? eeMember
            : whose == nmPlates             ? eePlanar
            : whose == nmCables             ? eeCable
                                            : eeSpring;
        // Carries the full state over to the meshed plates below; without it they would add names
        // after the dots.
        bool room = true;
        for (const CElement* e : theModel.elements(kind, EScope::Selected))
            if (!names.add(e->name())) {
                room = false;
                break;
            }
        // Then the selected plates meshed from areas.
        if (whose == nmPlates && room) {
            // Held for the whole loop, because the meshed plates are reached by index and the
            // count must stay true while they are read.
            const CMeshedDataLock hold;
            for (int i = 0; room && i < theModel.meshed_planars(); ++i)
                if (const CPlanar* p = theModel.meshed_planar(i); p && p->isSelected())
                    room = names.add(p->name());
        }
        break;
    }
    }
    return names.text();
}

// The largest size of a node displacement in a mode shape, over the selected nodes or all.
double largestMotion(const CResultCase& rc, int dir)
{
    // Falls back to all nodes when no node is selected, even if members or plates are.
    const EScope scope = theModel.nodes(EScope::Selected).empty() ? EScope::All : EScope::Selected;
    // Stays 0 when no node has a result in this case. Displacements of -0.8 and 0.5 give 0.8, as
    // only the size counts.
    double largest = 0.0;
    for (const CNode* n : theModel.nodes(scope))
        if (const CResult* r = rc.result(n))
            largest = std::max(largest, std::abs(r->displacement(dir, 0, false)));
    return largest;
}

} // namespace

// Binds the inspector to the case the window shows now. The direction is corrected first, because
// the shared state may still hold one chosen for a space structure; that happens even if the
// window turns out to have no case to show.
CResultInspector::CResultInspector(CWindowFilter* filter) : m_rows(kTable, gState)
{
    // A planar structure has no statics about or along the axes out of its plane.
    if (!theStructure.usesCoordinate(2)
        && (gState.direction == edZ || gState.direction == edRX || gState.direction == edRY))
        gState.direction = edY;
    SResultView& v = m_rows.scratch();
    v.filter = filter;
    // Only results and member graph windows are served; for others the binding below is skipped
    // and IsCurrent() answers false.
    if (!filter || (filter->windowType() != wtResults && filter->windowType() != wtMemberGraph))
        return;
    CLoadCase* lc = filter->loadCase();
    const CResultCase* rc = filter->resultCase();
    if (!lc || !rc)
        return;
    // The load case is remembered by id and looked up again when needed, instead of being held by
    // pointer.
    v.loadCaseId = lc->id();
    // For an ordinary case all three are the same object, so both ends of a range come from it.
    v.resultCase = v.minCase = v.maxCase = rc;
    // The ranges of an envelope, or of a time history over all its steps, run from its minimum to
    // its maximum.
    if (lc->isAnEnvelopedCase()) {
        // Only the ends of the ranges move to the envelope's cases. resultCase stays the window's
        // own, which IsCurrent() compares and the single values read.
        v.minCase = lc->resultCase(kEnvelopeMinResultTime);
        v.maxCase = lc->resultCase(kEnvelopeMaxResultTime);
    }
}

int CResultInspector::StaticsDirection()
{
    return gState.direction;
}

// Tells whether the window still shows the case bound by the constructor. It is more than a test:
// when the window has moved to another case the binding is dropped, and as only the constructor
// sets it in this code, the inspector stays out of date from then on.
bool CResultInspector::IsCurrent()
{
    SResultView& v = m_rows.scratch();
    if (!v.filter || (v.filter->windowType() != wtResults && v.filter->windowType() != wtMemberGraph))
        return false;
    const CLoadCase* lc = v.filter->loadCase();
    const CResultCase* rc = v.filter->resultCase();
    // A window without a case for the moment does not drop the binding, so the inspector is
    // current again if the same case returns.
    if (!lc || !rc)
        return false;
    // Both must match, because a new result case could lie at the address of a freed one.
    if (rc != v.resultCase || lc->id() != v.loadCaseId) {
        // The pointers and the valid flag go together: the visibility rules use the result case
        // freely as long as valid is set.
        v.resultCase = v.minCase = v.maxCase = nullptr;
        v.valid = false;
        return false;
    }
    return v.resultCase != nullptr;
}

// Stricter than IsCurrent(): the window may show the bound case while its results are no longer
// valid. The result case is used without a test because IsCurrent() has just confirmed it.
bool CResultInspector::HasResults()
{
    if (!IsCurrent())
        return false;
    const CLoadCase* lc = theProject.loadCaseById(m_rows.scratch().loadCaseId);
    return lc && lc->areAnyResultsValid() && m_rows.scratch().resultCase->isValid();
}

// Gathers what the rules need from the project, the model and the selection. It is called after
// IsCurrent() and before the engine updates its rows, since the rules see only what is stored
// here.
void CResultInspector::study()
{
    SResultView& v = m_rows.scratch();
    const CLoadCase* lc = theProject.loadCaseById(v.loadCaseId);
    const CResultCase* rc = v.resultCase;
    // The two end cases count as well, so an envelope with one invalid end gives no values. The
    // order matters: lc and rc are tested before they are used.
    v.valid = lc && rc && lc->areAnyResultsValid() && rc->isValid() && v.minCase->isValid() && v.maxCase->isValid();
    // The facts below are then left as they were, and hideUnless() lets all rows show.
    if (!v.valid)
        return;
    v.modeShape = rc->type() == ercModeShape;
    v.statics = rc->hasStaticsCheck();
    // True once one direction in which the nodes can move carries weight, the same test that
    // weight() makes for a single row; so the heading shows whenever one of its weight rows would.
    v.weight = false;
    for (int dir : {edX, edY, edZ})
        v.weight = v.weight || (theStructure.canNodesDisplace(dir) && !zero(rc->selfWeight(dir)));

    v.members = theModel.elements(eeMember, EScope::All).size() > 0;
    // Plates meshed from areas count as plates.
    int meshed = 0, meshedSelected = 0;
    {
        // The inner block limits the lock to the meshed plates; it is released before the element
        // lists are read.
        const CMeshedDataLock hold;
        meshed = theModel.meshed_planars();
        for (int i = 0; i < meshed; ++i)
            if (const CPlanar* p = theModel.meshed_planar(i); p && p->isSelected())
                ++meshedSelected;
    }
    v.plates = theModel.elements(eePlanar, EScope::All).size() > 0 || meshed > 0;
    v.cables = theModel.elements(eeCable, EScope::All).size() > 0;
    v.springs = theModel.elements(eeSpring, EScope::All).size() > 0;
    // From here on the flags describe the selection, while those above tell whether the model has
    // such objects at all.
    v.N = theModel.nodes(EScope::Selected).size() > 0;
    v.M = theModel.elements(eeMember, EScope::Selected).size() > 0;
    // A selected plate meshed from an area counts too, even if no plate element is selected.
    v.P = theModel.elements(eePlanar, EScope::Selected).size() > 0 || meshedSelected > 0;
    v.C = theModel.elements(eeCable, EScope::Selected).size() > 0;
    v.S = theModel.elements(eeSpring, EScope::Selected).size() > 0;
    v.A = theModel.areaSides(EScope::Selected).size() > 0;
    // Must come after the flags it combines and before the test below, as staticsShown() depends
    // on it.
    v.selection = v.N || v.M || v.P || v.C || v.S || v.A;

    // The statics direction is chosen once in a run, the first time the check shows: the first
    // direction in which loads act, else the first in which the nodes can move.
    if (staticsShown(v) && !gState.chosen) {
        // Set before the search, so it runs only once whatever it finds, and a direction picked
        // later from the list is kept.
        gState.chosen = true;
        // Here 0 means that nothing has been found yet, which ends neither loop. With loads along
        // Y only, the first loop passes X by and stops at Y; the second loop then does nothing.
        int chosen = 0;
        for (int d = 0; d < 6 && !chosen; ++d)
            if (!zero(rc->appliedForceResultant(IntToETDir(d))))
                chosen = IntToETDir(d);
        for (int d = 0; d < 6 && !chosen; ++d)
            if (theStructure.canNodesDisplace(IntToETDir(d)))
                chosen = IntToETDir(d);
        // X remains when no load acts and no direction is free.
        gState.direction = chosen ? chosen : edX;
    }
}

// When the window has moved on, the study is skipped and the rules work with the view as
// IsCurrent() left it.
void CResultInspector::UpdateShownRows()
{
    if (IsCurrent())
        study();
    m_rows.UpdateShownRows();
}

// Costs more than a plain count: each call studies the model and selection again and updates the
// rows, so the number fits the present state.
int CResultInspector::RowCount(bool shownOnly)
{
    // One row, the Displacements heading, stands for an inspector without a current case;
    // IsRowShown() must name the same row.
    if (!IsCurrent())
        return 1;
    study();
    m_rows.UpdateShownRows();
    return m_rows.RowCount(shownOnly);
}

// Answers from the last update and does not study again, so a change of selection shows only after
// RowCount() or UpdateShownRows().
bool CResultInspector::IsRowShown(int row)
{
    if (!IsCurrent())
        return row == rowDisplacements;
    return m_rows.IsRowShown(row);
}

ETCellType CResultInspector::CellType(int row)
{
    return m_rows.CellType(row);
}

// Adapts the label to the selection: the heading "Members" becomes "Sel. Members", and with
// members but no nodes selected "  DX" becomes "  Dx", the first three characters being kept and
// the rest put in lower case.
QString CResultInspector::RowLabel(int row)
{
    if (!m_rows.isRow(row))
        return QString::fromLatin1(ERROR_TEXT);
    const SResultView& v = m_rows.scratch();
    const QString label = QString::fromLatin1(kRows[row - 1].label);
    if (!v.selection || !IsCurrent())
        return label;
    if (!label.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Sel. ") + label;
    // The displacements of selected members are along their own axes.
    if (v.M && !v.N && row >= rowDX && row < rowDX + 3)
        return label.left(3) + label.mid(3).toLower();
    return label;
}

// Reads the value afresh from the result case at each call, by the kind of the row. An unknown row
// gives the error text; a window that has moved on or invalid results give an empty text.
QString CResultInspector::RowValue(int row)
{
    if (!m_rows.isRow(row))
        return QString::fromLatin1(ERROR_TEXT);
    if (!IsCurrent())
        return {};
    const SResultView& v = m_rows.scratch();
    if (!v.valid)
        return {};
    const SResultRow& r = kRows[row - 1];
    const ETUnit unit = unitOf(r);
    switch (r.kind) {
    case rkNames:
        // A heading is blank without a selection, since its rows then cover the whole model.
        return v.selection ? namesOf(r.names) : QString();
    case rkDirection:
        return directionName(v, directionCurrent(v));
    case rkSingle:
        return single(unit, r.single(v, r.arg));
    case rkSpring: {
        // The spring queries report through these flags whether they found anything, because a
        // value of 0 alone could not tell "no result" from a true zero.
        bool foundMin = false, foundMax = false;
        const double lo = r.arg == 0 ? v.minCase->minimumSpringForceResult(v.selection, foundMin)
                                     : v.minCase->minimumSpringMomentResult(v.selection, foundMin);
        const double hi = r.arg == 0 ? v.maxCase->maximumSpringForceResult(v.selection, foundMax)
                                     : v.maxCase->maximumSpringMomentResult(v.selection, foundMax);
        // "N.A." needs both searches to fail; if either finds a spring, the range is shown.
        if (!foundMin && !foundMax)
            return QStringLiteral("N.A.");
        return range(unit, lo, hi);
    }
    // The sign of a mode shape is arbitrary, so its six displacement rows show one size with a
    // plus-minus sign in place of a range.
    case rkRange:
        if (v.modeShape && row >= rowDX && row <= rowRZ)
            return QString::fromUtf8("\u00b1 ") + single(unit, largestMotion(*v.resultCase, r.arg));
        // Passing v.selection limits the query to the selected objects; without a selection it
        // covers all of them.
        return range(unit, r.min(*v.minCase, r.arg, v.selection), r.max(*v.maxCase, r.arg, v.selection));
    case rkNone:
        break;
    }
    return {};
}

// Returns false even after a successful choice. The choice alters only the direction kept in the
// shared state, and the statics rows pick it up when they are next read.
bool CResultInspector::SelectDropItem(int row, int index)
{
    if (IsCurrent())
        m_rows.SelectDropItem(row, index);
    return false;
}
