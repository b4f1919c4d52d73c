/*
 * Describes the properties of the selected springs as a table of rows, each with its getters,
 * setters and hide rules, and lets m_rows run that table on a scratch spring. Load fills m_rows
 * from the selection, the row calls read or change the scratch, and Apply carries the edits to the
 * model. The inspector steps in itself where one row affects another: a new type may need a new
 * direction, and typed cosines must become a unit vector. The tables and the class state are
 * function statics shared by all inspectors of this class, so the remembered stiffness outlives a
 * single inspector.
 */
#include "dialogs/inspectors/SpringInspector.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/ElementRows.h"

#include <cmath>
#include <vector>

namespace {

using SI = CSpringInspector;
using Rows = TInspectorRows<CSpring>;

// The sections (none) and the remembered stiffness.
class CSpringClassState : public CInspectorClassState
{
public:
    // Until RowValue has seen a finite stiffness, this is the stiffness of a default-constructed
    // spring.
    double stiffness = CSpring().stiffness();
    void reset() override
    {
        CInspectorClassState::reset();
        stiffness = CSpring().stiffness();
    }
};

CSpringClassState& state()
{
    // One instance serves every spring inspector; RowValue writes its stiffness, and the Infinite
    // row's setter reads it.
    static CSpringClassState s;
    return s;
}

// A cosine counts as small below this.
constexpr double kSmall = 0.01;
// The cosine of 45 degrees, and how near a typed one must come to it (four decimals).
constexpr double kDiagonal = 0.70710678;
// 0.7071 is within this of kDiagonal, but 0.707 is about 0.000107 away and so falls to "Other".
constexpr double kDiagonalTolerance = 1.0e-4;

bool small(double v)
{
    return std::fabs(v) < kSmall;
}
bool diagonal(double v, double target)
{
    return zero(v - target, kDiagonalTolerance);
}
// Along one axis (0 X, 1 Y, 2 Z), the others small, in the direction of sign.
template <int Axis, int Sign>
bool alongAxis(double cx, double cy, double cz)
{
    // The cosines go into an array so that Axis can pick one. Length is not tested: (0.5, 0, 0) is
    // along +X just as (1, 0, 0) is, while (0.9, 0.3, 0) fails because 0.3 is not small.
    const double c[3] = {cx, cy, cz};
    for (int a = 0; a < 3; ++a)
        if (a != Axis && !small(c[a]))
            return false;
    // The size test comes first, so a cosine near zero never counts as a direction; after it, "not
    // greater than zero" can only mean negative.
    return !small(c[Axis]) && (Sign > 0) == (c[Axis] > 0);
}

int structureType()
{
    // A type outside the enumeration becomes 0, for which OfferedDirections offers nothing, so the
    // result can be used as an index.
    return theStructure.type >= 0 && theStructure.type < esCount ? int(theStructure.type) : 0;
}

const SI::SOffered& offered(const CSpring& s)
{
    return SI::OfferedDirections(structureType(), s.isRotational());
}

// The position of the spring's class in the list offered (1-based); 0 when it is not offered.
int offeredPosition(const CSpring& s)
{
    const SI::SOffered& list = offered(s);
    const int c = SI::DirectionClass(s);
    // In a plane truss a displacement spring along "-Y+X" has class 6, found at index 4, so the
    // position is 5. Class 4 ("+Z") is not in that list and gives 0, the entry for which
    // choiceName shows the spring's own class.
    for (int i = 0; i < list.count; ++i)
        if (list.classes[i] == c)
            return i + 1;
    return 0;
}

// Makes the direction a unit vector (one without length stays as it is).
void normalise(CSpring& s)
{
    // (1, 1, 0) has length 1.4142 and becomes (0.7071, 0.7071, 0). All three quotients are
    // computed before cosines() is called, so each uses the old values.
    const double length = std::sqrt(s.cosine(0) * s.cosine(0) + s.cosine(1) * s.cosine(1) + s.cosine(2) * s.cosine(2));
    if (length > 0)
        s.cosines(s.cosine(0) / length, s.cosine(1) / length, s.cosine(2) / length);
}

// The axis is a template argument, so the lambdas below can use it without capturing anything.
template <int Axis>
TInspectorRow<CSpring> cosineRow(const char* label)
{
    TInspectorRow<CSpring> row{.label = label,
                               .cell = ctText,
                               .helpId = MODIFY_TAB_HELP_ID,
                               .copyFlag = CSpring::flagDirection,
                               .comparedWhileSame = SI::rowDirection,
                               .unit = unNumber,
                               .limited = true,
                               .minimum = -1.0,
                               .maximum = 1.0};
    row.number = [](const CSpring& s) { return s.cosine(Axis); };
    row.setNumber = [](CSpring& s, double v) {
        // A direction needs a length.
        double left = 0;
        // Sums the squares as they would be after the edit. Typing X = 0 into (1, 0, 0) leaves 0
        // and is refused; typing it into (0.6, 0.8, 0) leaves 0.64 and is taken, and Apply later
        // makes that direction (0, 1, 0).
        for (int a = 0; a < 3; ++a)
            left += a == Axis ? v * v : s.cosine(a) * s.cosine(a);
        if (zero(std::sqrt(left)))
            return false;
        s.cosine(Axis, v);
        return true;
    };
    return row;
}

const std::vector<TInspectorRow<CSpring>>& rowTable()
{
    // Built once, on first use. The order of the push_back calls must follow the row numbers of
    // the header, because SelectDropItem looks up rowTable()[rowType - 1] and the hide rules name
    // rows by number.
    static const std::vector<TInspectorRow<CSpring>> rows = [] {
        std::vector<TInspectorRow<CSpring>> t;
        t.push_back(NameRow<CSpring>("Name:", 20932));
        t.push_back(NodeRow<CSpring, 1>("At Node:", 20925, CSpring::flagNode));

        TInspectorRow<CSpring> type{
            .label = "Type:", .cell = ctDropList, .helpId = 20922, .copyFlag = CSpring::flagStiffness};
        // No bending in a truss: displacement springs only.
        type.cellOf = [](const Rows& r, int row) { return theStructure.truss ? ctReadOnly : r.rowOf(row).cell; };
        type.choices = [](const CSpring&) { return 2; };
        type.choiceName = [](const CSpring&, int i) {
            return QString::fromLatin1(i == 1 ? "Displacement" : i == 2 ? "Rotational" : ERROR_TEXT);
        };
        // In a truss the row reads "Displacement" even for a spring stored as rotational, in
        // keeping with the read-only cell.
        type.choice = [](const CSpring& s) { return s.isRotational() && !theStructure.truss ? 2 : 1; };
        // Taken by SelectDropItem, which also finds a direction the new type can act along.
        type.choose = [](CSpring&, int) { return false; };
        t.push_back(type);

        TInspectorRow<CSpring> infinite{
            .label = "Is Infinite:", .cell = ctCheck, .helpId = 20931, .copyFlag = CSpring::flagStiffness};
        infinite.cellOf = [](const Rows& r, int row) { return r.isSame(row) ? ctCheck : ctTriState; };
        infinite.flag = [](const CSpring& s) { return s.isInfinite(); };
        // Switching off keeps the spring's own stiffness when it is positive and otherwise takes
        // the remembered one, so a spring made finite does not end up with zero stiffness.
        infinite.setFlag = [](CSpring& s, bool on) {
            if (on)
                s.setInfinite(true);
            else
                s.stiffness(s.stiffness() > 0 ? s.stiffness() : state().stiffness);
        };
        t.push_back(infinite);

        TInspectorRow<CSpring> stiffness{.label = "Stiffness:",
                                         .cell = ctText,
                                         .helpId = 20934,
                                         .copyFlag = CSpring::flagStiffness,
                                         .range = urPositive};
        stiffness.unitOf = [](const CSpring& s) { return s.isRotational() ? unRotationalStiffness : unForcePerLength; };
        stiffness.number = [](const CSpring& s) { return s.stiffness(); };
        stiffness.setNumber = [](CSpring& s, double v) {
            // Written as a negation so that a NaN is refused along with zero and negative values.
            if (!(v > 0))
                return false;
            s.stiffness(v);
            return true;
        };
        // Compared only while the first spring is finite.
        stiffness.same = [](const CSpring& a, const CSpring& b) {
            // When a is infinite every comparison succeeds; the stiffness row is hidden then
            // anyway by the first hide rule.
            return a.isInfinite() || equal(a.stiffness(), b.stiffness());
        };
        t.push_back(stiffness);

        TInspectorRow<CSpring> direction{
            .label = "Direction:", .cell = ctDropList, .helpId = 20924, .copyFlag = CSpring::flagDirection};
        direction.choices = [](const CSpring& s) { return offered(s).count; };
        // Entry 0 (a class the list does not offer): the spring's own class.
        direction.choiceName = [](const CSpring& s, int i) {
            // The list depends on structure type and spring kind, so the same entry number can
            // mean different classes: entry 1 is "+X" for a displacement spring in a plane frame
            // but "+Z" for a rotational one.
            const SI::SOffered& list = offered(s);
            if (i == 0)
                return QString::fromLatin1(SI::DirectionClasses[SI::DirectionClass(s)].name);
            if (i < 1 || i > list.count)
                return QString::fromLatin1(ERROR_TEXT);
            return QString::fromLatin1(SI::DirectionClasses[list.classes[i - 1]].name);
        };
        direction.choice = &offeredPosition;
        direction.same = [](const CSpring& a, const CSpring& b) {
            return SI::DirectionClass(a) == SI::DirectionClass(b);
        };
        direction.choose = [](CSpring& s, int i) {
            const SI::SOffered& list = offered(s);
            if (i < 1 || i > list.count || list.classes[i - 1] == SI::classOther)
                return false; // "Other" has no cosines of its own: they are typed below
            const double* c = SI::DirectionClasses[list.classes[i - 1]].cosines;
            s.cosines(c[0], c[1], c[2]);
            return true;
        };
        t.push_back(direction);
        t.push_back(cosineRow<0>("   X:"));
        t.push_back(cosineRow<1>("   Y:"));
        t.push_back(cosineRow<2>("   Z:"));

        TInspectorRow<CSpring> action{
            .label = "Action:", .cell = ctDropList, .helpId = 20916, .copyFlag = CElement::flagOneWay};
        // A project that neglects nonlinear effects has two-way springs only.
        action.cellOf = [](const Rows& r, int row) {
            return theProject.neglectNonlinear() ? ctReadOnly : r.rowOf(row).cell;
        };
        action.choices = [](const CSpring&) { return 3; };
        action.choiceName = [](const CSpring&, int i) {
            return QString::fromLatin1(i >= 1 && i <= 3 ? OneWayOptionName[i - 1] : ERROR_TEXT);
        };
        // oneWayAction counts from 0 and the entries from 1, hence the + 1 here and the - 1 in
        // choose.
        action.choice = [](const CSpring& s) { return theProject.neglectNonlinear() ? 1 : s.oneWayAction() + 1; };
        action.choose = [](CSpring& s, int i) {
            if (i < 1 || i > 3)
                return false;
            s.oneWayAction(i - 1);
            return true;
        };
        t.push_back(action);
        // Checks only the number of rows; a wrong order would pass unnoticed.
        Q_ASSERT(int(t.size()) == SI::rowCount);
        return t;
    }();
    return rows;
}

const std::vector<THideRule<CSpring>>& hideRules()
{
    // A row is hidden while a rule that names it holds. Stiffness therefore needs one common type,
    // one common Infinite state and a finite spring; Action needs displacement springs only. The
    // cosines need a common direction class, and each of them also needs its coordinate to be in
    // use in the structure. Name and node are for a single spring.
    static const std::vector<THideRule<CSpring>> rules = {
        {.when =
             [](const Rows& r) {
                 return !(r.isSame(SI::rowType) && r.isSame(SI::rowInfinite) && !r.scratch().isInfinite());
             },
         .rows = {SI::rowStiffness}},
        {.when = [](const Rows& r) { return !r.isSame(SI::rowType) || r.scratch().isRotational(); },
         .rows = {SI::rowAction}},
        {.when = [](const Rows& r) { return !r.isSame(SI::rowDirection); },
         .rows = {{SI::rowCosineX, SI::rowCosineX + 2}}},
        {.when = [](const Rows&) { return !theStructure.usesCoordinate(ecX); }, .rows = {SI::rowCosineX}},
        {.when = [](const Rows&) { return !theStructure.usesCoordinate(ecY); }, .rows = {SI::rowCosineX + 1}},
        {.when = [](const Rows&) { return !theStructure.usesCoordinate(ecZ); }, .rows = {SI::rowCosineX + 2}},
        {.when = [](const Rows& r) { return r.count() >= 2; }, .rows = {SI::rowName, SI::rowNode}},
    };
    return rules;
}

const TInspectorTable<CSpring>& table()
{
    // Name and node are hidden for two or more springs, and forSeveral clears the node of the
    // spring it is handed, so that no single spring's node stands for the group.
    static const TInspectorTable<CSpring> t{.rows = rowTable(),
                                            .hide = hideRules(),
                                            .countName = "%d Springs",
                                            .forSeveral = [](CSpring& s) { s.node(1, nullptr); },
                                            .groupLabel = SI::UndoLabel};
    return t;
}

} // namespace

// The position in this table is the class number used by OfferedDirections and classOther, so
// entries cannot be moved without changing those lists. "Other" must stay last: its test accepts
// everything, and DirectionClass stops at the first match.
const CSpringInspector::SDirectionClass CSpringInspector::DirectionClasses[classCount] = {
    {{1, 0, 0}, "+X", &alongAxis<0, 1>},
    {{-1, 0, 0}, "-X", &alongAxis<0, -1>},
    {{0, 1, 0}, "+Y", &alongAxis<1, 1>},
    {{0, -1, 0}, "-Y", &alongAxis<1, -1>},
    {{0, 0, 1}, "+Z", &alongAxis<2, 1>},
    {{0, 0, -1}, "-Z", &alongAxis<2, -1>},
    {{kDiagonal, -kDiagonal, 0},
     "-Y+X",
     [](double cx, double cy, double cz) { return small(cz) && diagonal(cx, kDiagonal) && diagonal(cy, -kDiagonal); }},
    {{-kDiagonal, -kDiagonal, 0},
     "-Y-X",
     [](double cx, double cy, double cz) { return small(cz) && diagonal(cx, -kDiagonal) && diagonal(cy, -kDiagonal); }},
    {{0, 0, 0}, "Other", [](double, double, double) { return true; }},
};

int CSpringInspector::DirectionClass(double cx, double cy, double cz)
{
    for (int c = 0; c < classCount; ++c)
        if (DirectionClasses[c].test(cx, cy, cz))
            return c;
    return classOther;
}

const CSpringInspector::SOffered& CSpringInspector::OfferedDirections(int structureType, bool rotational)
{
    // The numbers are indexes into DirectionClasses: plane leaves out 4 and 5 ("+Z" and "-Z"), and
    // aboutZ has only those two. Slots beyond count are zero, which would read as "+X", so a
    // reader has to stop at count.
    static constexpr SOffered none{0, {}};
    static constexpr SOffered plane{7, {0, 1, 2, 3, 6, 7, 8}};
    static constexpr SOffered all{9, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    static constexpr SOffered aboutX{1, {0}};
    static constexpr SOffered aboutZ{2, {4, 5}};
    // By structure type (unknown, plane truss, plane frame, space truss, space frame): displacement
    // springs, rotational springs.
    static const SOffered* const lists[esCount][2] = {
        {&none, &none}, {&plane, &aboutX}, {&plane, &aboutZ}, {&all, &aboutX}, {&all, &all}};
    if (structureType < 0 || structureType >= esCount)
        return none;
    return *lists[structureType][rotational ? 1 : 0];
}

double CSpringInspector::RememberedStiffness()
{
    return state().stiffness;
}

// m_rows works on the shared table and class state, so a new inspector starts with the stiffness
// remembered by earlier ones.
CSpringInspector::CSpringInspector() : m_rows(table(), state())
{
}

void CSpringInspector::Load()
{
    m_rows.beginLoad();
    // The query asks for eeSpring elements only, which is what makes the static_cast valid.
    for (CElement* e : theModel.elements(eeSpring, EScope::Selected))
        m_rows.add(*static_cast<const CSpring*>(e));
    m_rows.endLoad();
}

// Reading the Infinite row also records the stiffness, so drawing the grid is enough to remember
// it. After a spring of stiffness 250 has been shown, one without a positive stiffness of its own
// gets 250 when it is made finite.
QString CSpringInspector::RowValue(int row)
{
    // A finite stiffness shown is the one a spring made finite again gets.
    if (row == rowInfinite && m_rows.isSame(row) && !m_rows.scratch().isInfinite() && m_rows.scratch().stiffness() > 0)
        state().stiffness = m_rows.scratch().stiffness();
    return m_rows.RowValue(row);
}

bool CSpringInspector::SetText(int row, const QString& text, QString& error)
{
    // A false result with an empty error on a shown cosine row means the number was readable but
    // the row's setter turned it down for leaving no length. Any message already set is kept.
    if (m_rows.SetText(row, text, error))
        return true;
    // Say why a cosine that the unit library took was refused.
    if (row >= rowCosineX && row <= rowCosineX + 2 && error.isEmpty() && m_rows.IsRowShown(row))
        error = QString::fromLatin1(NoDirection);
    return false;
}

bool CSpringInspector::SelectDropItem(int row, int index)
{
    // The type row is handled here because its own choose always returns false: a new type may
    // need a new direction too.
    if (row != rowType)
        return m_rows.SelectDropItem(row, index);
    if (!m_rows.IsRowShown(row) || m_rows.CellType(row) != ctDropList || index < 1 || index > 2)
        return false;
    CSpring& s = m_rows.scratch();
    // Choosing the type already shown is no edit. While the springs differ in type the choice
    // counts even if it equals the scratch's type, since it makes them all alike.
    if (m_rows.isSame(row) && index == rowTable()[rowType - 1].choice(s))
        return false;
    // Works on a copy, so a failed search below leaves the scratch untouched.
    CSpring changed = s;
    changed.direction(index == 2 ? CSpring::rotational : CSpring::displacement);
    // A direction the new type cannot act along gives way to the first named one it can.
    if (!changed.checkDirection().isEmpty()) {
        bool found = false;
        // Tries the classes in table order from "+X" and stops short of "Other", whose cosines are
        // all zero.
        for (int c = 0; c < classOther && !found; ++c) {
            const double* cos = DirectionClasses[c].cosines;
            changed.cosines(cos[0], cos[1], cos[2]);
            found = changed.checkDirection().isEmpty();
        }
        if (!found)
            return false;
        // The direction was replaced as well, so its row is marked as edited along with the type.
        m_rows.setEdited(rowDirection);
    }
    s = changed;
    m_rows.setEdited(rowType);
    // The hide rules look at type and direction, so the Action row, for one, can appear or vanish
    // after this change.
    m_rows.UpdateShownRows();
    return true;
}

bool CSpringInspector::Apply()
{
    // Typed cosines are made a unit vector.
    bool typed = false;
    for (int axis = 0; axis < 3; ++axis)
        typed = typed || m_rows.isEdited(rowCosineX + axis);
    if (!typed)
        return m_rows.Apply();
    if (m_rows.count() == 1) {
        // Scaling changes the untyped cosines too: typing Y = 1 into (1, 0, 0) stores (0.7071,
        // 0.7071, 0).
        normalise(m_rows.scratch());
        return m_rows.Apply();
    }
    // Several springs: each keeps its own cosines in the rows not typed.
    std::vector<CSpring*> springs;
    for (CElement* e : theModel.elements(eeSpring, EScope::Selected))
        springs.push_back(static_cast<CSpring*>(e));
    // Normalising has to happen per spring, because the length depends on the cosines each one
    // keeps. The changed spring arrives const, so a copy is scaled and handed to modify.
    return m_rows.ApplyEach(springs, [](CSpring* s, const CSpring& changed, QString* reason) {
        CSpring unit = changed;
        normalise(unit);
        return DialogController().modify(s, unit, reason);
    });
}
