/*
 * Shows the selected member loads of one load case as rows and writes edits back to those loads. A
 * static table describes each row through small functions that read, write and compare a load, and
 * an ordered list of rules decides which rows show for the loaded types. Load must run first: it
 * copies the loads into the row engine, whose scratch load then stands for them all, and notes the
 * shortest member length and the first Cf. Typed text is checked here for limits that need their
 * own message, then passed on to the engine. Apply walks the load case again and changes the loads
 * one at a time, so rows that were not edited keep each load's own values.
 */
#include "dialogs/inspectors/MemberLoadInspector.h"

#include "QMTData/Direction.h"
#include "QMTData/ElementLoadIterator.h"
#include "QMTData/Member.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/MemberLoadDirections.h"

#include <algorithm>
#include <vector>

namespace {

using MLI = CMemberLoadInspector;
using Load = CMemberLoad;
using Rows = TInspectorRows<CMemberLoad>;

// The sections and the Cf that checking Override Cf? gives back.
class CMemberLoadClassState : public CInspectorClassState
{
public:
    // Starting value until a load is read; Load replaces it with the Cf of the first load it
    // meets. Checking the override box then writes this number to the scratch load.
    double storedCf = 2.0;
    void reset() override
    {
        // The base part holds state of its own, and this override would leave it untouched without
        // the call.
        CInspectorClassState::reset();
        storedCf = 2.0;
    }
};

// One state for all inspectors of this class. It is made on first use and outlives any single
// inspector, so what it remembers carries over to the next one.
CMemberLoadClassState& state()
{
    static CMemberLoadClassState s;
    return s;
}

// Direction numbers 0 to 2 are translations and the rest rotations. This decides between force and
// moment units, so a load in direction 1 reads as a force and one in direction 4 as a moment.
bool isTranslation(const Load& l)
{
    return ETDirToInt(l.direction()) < 3;
}
// Point patterns. Their magnitudes and offsets can be read in the rows but not typed, and both the
// cell types and the setters ask this function.
bool isPattern(ETMemberLoad t)
{
    return t == mlEvenPoints || t == mlFractionalPoints;
}
// Types with a separate start and end, held at positions 0 and 1. They are also the types for
// which the full-span switch can count as common.
bool isSpan(ETMemberLoad t)
{
    return t == mlUniform || t == mlLinear;
}
bool isThermal(ETMemberLoad t)
{
    return t == mlTempChange || t == mlTempGradient;
}
// Wind and ice loads compute their magnitude per member.
bool isComputed(ETMemberLoad t)
{
    return t == mlWind || t == mlIce;
}

// The unit of a magnitude of the load.
ETUnit valueUnit(const Load& l)
{
    // Only distributed loads are per length. The default covers the point load and the point
    // patterns, which carry plain forces or moments. The result depends on type and direction, so
    // it must be asked again after either changes.
    switch (l.type()) {
    case mlTempChange:
        return unTemperatureChange;
    case mlTempGradient:
        return unTemperatureGradient;
    case mlUniform:
    case mlLinear:
    case mlWind:
    case mlIce:
        return isTranslation(l) ? unForcePerLength : unMomentPerLength;
    default:
        return isTranslation(l) ? unForce : unMoment;
    }
}

// The position the End Value row reads and writes: loads of one magnitude keep it at the start.
ETPosition endValuePosition(const Load& l)
{
    // Gives 1 for uniform, linear, wind and ice loads and 0 for the others. A point load's end
    // value is therefore the same number as its start value.
    const ETMemberLoad t = l.type();
    return isSpan(t) || isComputed(t) ? 1 : 0;
}

// Type, direction and global flag alike: only then are the values of two loads compared.
bool sameDirection(const Load& a, const Load& b)
{
    // The global flag is needed because the same direction number means a different axis in global
    // and in member coordinates.
    return a.type() == b.type() && a.direction() == b.direction() && a.isGlobal() == b.isGlobal();
}

// The wind rows under Use ASCE7 compare only wind loads that agree on it.
bool windAlike(const Load& a, const Load& b)
{
    // Testing the type of one load is enough, since sameDirection has already found both types
    // equal.
    return sameDirection(a, b) && a.type() == mlWind && a.useASCE7IceWind() == b.useASCE7IceWind();
}

// Keeps a row visible but closed to typing. SetText refuses every cell that is not a text cell, so
// this also blocks the edit itself.
ETCellType readOnlyWhen(bool readOnly, ETCellType cell)
{
    return readOnly ? ctReadOnly : cell;
}

// A heading row without value functions; it only groups the rows that follow it.
TInspectorRow<Load> section(const char* label)
{
    return {.label = label, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID};
}

// Gives the type: the thermal types act about their own axes, ice along the vertical axis, and a
// direction that the new type does not offer becomes its first choice.
bool chooseType(Load& l, int index)
{
    // Choices count from 1 while load types count from 0, so choice 1 gives type 0. An index
    // outside the offered range leaves the load unchanged.
    if (index < 1 || index > MLI::OfferedTypes)
        return false;
    l.type(index - 1);
    const ETMemberLoad t = l.type();
    if (t == mlIce)
        l.setGlobal(true);
    // The type has to be set before this test, because the direction index is looked up for the
    // load as it now stands. A negative index means the old direction is not among the new type's
    // choices. A direction that both types offer survives the change, except for thermal and ice
    // loads, which always go to their first choice.
    if (isThermal(t) || t == mlIce || MemberLoadDirectionIndex(l) < 0)
        SetMemberLoadDirection(l, 0);
    return true;
}

// A typed magnitude; wind and ice compute theirs, the patterns show theirs only.
bool setMagnitude(Load& l, double v, ETPosition position)
{
    // Returning false refuses the value and leaves the load as it was. The same refusal covers
    // both the start and the end magnitude.
    const ETMemberLoad t = l.type();
    if (isComputed(t) || isPattern(t))
        return false;
    // A uniform load of zero would do nothing, so it is refused within the tolerance; a linear
    // load may have a zero end. SetText catches this case earlier in order to give the user a
    // reason.
    if (t == mlUniform && zero(v, TOLERANCE))
        return false;
    l.magnitude(v, position);
    return true;
}

// A point load has a single offset, so either offset row writes position 0. Types other than
// point, uniform and linear refuse the value.
bool setOffset(Load& l, double v, ETPosition position)
{
    const ETMemberLoad t = l.type();
    if (t == mlPoint)
        l.offset(v, 0);
    else if (isSpan(t))
        l.offset(v, position);
    else
        return false;
    return true;
}

// Full span off: the load's own offsets, an end offset of zero standing for mid-span.
void setFullSpan(Load& l, bool on)
{
    // With a member 12 long and a stored end offset of 0, switching full span off stores 6. An end
    // offset that is already set is kept. Without a member there is no length to halve, and the
    // end offset becomes 0.
    if (!on && zero(l.storedOffset(1), TOLERANCE)) {
        const CMember* m = l.member();
        l.offset(m ? m->length() * 0.5 : 0.0, 1);
    }
    l.setFullLength(on);
}

// The rows are built once and are the same for all inspectors. Whatever depends on the selection
// is therefore a function that gets the load or the row engine when asked, not a value stored
// here.
const std::vector<TInspectorRow<Load>>& rowTable()
{
    static const std::vector<TInspectorRow<Load>> rows = [] {
        // Sized in full at the start. The references taken below stay valid because the vector
        // does not grow afterwards.
        std::vector<TInspectorRow<Load>> t(MLI::rowCount);
        // Row numbers start at 1 and the vector at 0, so row 1 is element 0.
        const auto at = [&t](int row) -> TInspectorRow<Load>& { return t[std::size_t(row - 1)]; };

        at(MLI::rowMemberLoad) = section("Member Load");
        TInspectorRow<Load>& type = at(MLI::rowType);
        type = {.label = "   Type:", .cell = ctDropList, .helpId = 20581, .copyFlag = CLoad::flagType};
        type.choices = [](const Load&) { return MLI::OfferedTypes; };
        type.choiceName = [](const Load&, int i) {
            return QString::fromLatin1(i >= 1 && i <= MLI::OfferedTypes ? MemberLoadTypeName[i - 1] : "");
        };
        // A load whose type lies beyond the offered ones gives 0, meaning that no entry of the
        // list is current.
        type.choice = [](const Load& l) { return l.type() < MLI::OfferedTypes ? int(l.type()) + 1 : 0; };
        type.same = [](const Load& a, const Load& b) { return a.type() == b.type(); };
        type.choose = &chooseType;

        TInspectorRow<Load>& direction = at(MLI::rowDirection);
        direction = {.label = "   Direction:", .cell = ctDropList, .helpId = 20544, .copyFlag = CLoad::flagDirection};
        // The list of directions follows the type, so the number of choices changes as soon as
        // another type is chosen.
        direction.choices = [](const Load& l) { return MemberLoadDirectionCount(l.type()); };
        direction.choiceName = [](const Load& l, int i) {
            const char* name = MemberLoadDirectionName(l.type(), i - 1);
            return QString::fromLatin1(name ? name : "");
        };
        // The lookup gives -1 for a direction the type does not offer, which becomes choice 0, no
        // entry.
        direction.choice = [](const Load& l) { return MemberLoadDirectionIndex(l) + 1; };
        direction.same = &sameDirection;
        direction.choose = [](Load& l, int i) {
            if (i < 1 || i > MemberLoadDirectionCount(l.type()))
                return false;
            SetMemberLoadDirection(l, i - 1);
            return true;
        };

        TInspectorRow<Load>& projected = at(MLI::rowProjected);
        projected = {.label = "   On Projected:",
                     .cell = ctCheck,
                     .helpId = 20555,
                     .copyFlag = CLoad::flagDirection,
                     .comparedWhileSame = MLI::rowDirection};
        // The third state is needed only when several loads disagree; a single load has a plain
        // check box.
        projected.cellOf = [](const Rows& r, int row) {
            return r.count() > 1 && !r.isSame(row) ? ctTriState : ctCheck;
        };
        projected.flag = [](const Load& l) { return l.onProjectedLength(); };
        projected.setFlag = [](Load& l, bool on) { l.onProjectedLength(on); };
        // Loads that differ in direction count as alike here, so the difference is charged to the
        // Direction row alone. The comparisons of the other rows tied to Direction follow the same
        // pattern. Local loads also count as alike, as the flag is of no interest for them.
        projected.same = [](const Load& a, const Load& b) {
            return !a.isGlobal() || !sameDirection(a, b) || a.onProjectedLength() == b.onProjectedLength();
        };

        at(MLI::rowMagnitude) = section("Magnitude");
        TInspectorRow<Load>& asce7 = at(MLI::rowUseASCE7);
        asce7 = {.label = "   Use ASCE7:",
                 .cell = ctCheck,
                 .helpId = 21130,
                 .copyFlag = Load::flagASCE7,
                 .comparedWhileSame = MLI::rowDirection};
        asce7.flag = [](const Load& l) { return l.useASCE7IceWind(); };
        asce7.setFlag = [](Load& l, bool on) { l.setUseASCE7IceWind(on); };
        // Types other than wind and ice do not use the setting, so a difference in it is ignored
        // for them.
        asce7.same = [](const Load& a, const Load& b) {
            return !sameDirection(a, b) || !isComputed(a.type()) || a.useASCE7IceWind() == b.useASCE7IceWind();
        };

        TInspectorRow<Load>& ice = at(MLI::rowIceThickness);
        ice = {.label = "   Ice Thickness:",
               .cell = ctText,
               .copyFlag = Load::flagIceThickness,
               .comparedWhileSame = MLI::rowDirection,
               .unit = unSmallLength,
               .range = urNonNegative};
        // A typed thickness is accepted only while the ASCE 7 setting is off.
        ice.cellOf = [](const Rows& r, int) { return readOnlyWhen(r.scratch().useASCE7IceWind(), ctText); };
        ice.number = [](const Load& l) { return l.iceThickness(); };
        ice.setNumber = [](Load& l, double v) {
            l.setIceThickness(v);
            return true;
        };
        ice.same = [](const Load& a, const Load& b) {
            return !sameDirection(a, b) || !isComputed(a.type()) || equal(a.iceThickness(), b.iceThickness());
        };

        TInspectorRow<Load>& endValue = at(MLI::rowEndValue);
        endValue = {.label = "   End Value:",
                    .cell = ctText,
                    .helpId = 20551,
                    .copyFlag = CLoad::flagMagnitude,
                    .comparedWhileSame = MLI::rowDirection};
        // Closed for magnitudes that are computed or come from a pattern, matching what
        // setMagnitude refuses. The Value row takes over this same function below.
        endValue.cellOf = [](const Rows& r, int) {
            const ETMemberLoad t = r.scratch().type();
            return readOnlyWhen(isComputed(t) || isPattern(t), ctText);
        };
        endValue.unitOf = &valueUnit;
        endValue.number = [](const Load& l) { return l.magnitude(endValuePosition(l)); };
        endValue.setNumber = [](Load& l, double v) { return setMagnitude(l, v, endValuePosition(l)); };
        // Only linear loads have an end value worth comparing. Two loads of another type in the
        // same direction are reported as different, even if their stored numbers agree.
        endValue.same = [](const Load& a, const Load& b) {
            return !sameDirection(a, b) || (a.type() == mlLinear && equal(a.magnitude(1), b.magnitude(1)));
        };

        TInspectorRow<Load>& reverse = at(MLI::rowReverse);
        reverse = {.label = "   Reverse:",
                   .cell = ctCheck,
                   .helpId = 21131,
                   .copyFlag = Load::flagReverse,
                   .comparedWhileSame = MLI::rowDirection};
        reverse.flag = [](const Load& l) { return l.reverseASCE7WindDirection(); };
        reverse.setFlag = [](Load& l, bool on) { l.setReverseASCE7WindDirection(on); };
        // The direction switch matters only under ASCE 7; without it, two wind loads count as
        // alike whatever the flag says.
        reverse.same = [](const Load& a, const Load& b) {
            return !windAlike(a, b) || !a.useASCE7IceWind()
                || a.reverseASCE7WindDirection() == b.reverseASCE7WindDirection();
        };

        TInspectorRow<Load>& pressure = at(MLI::rowWindPressure);
        pressure = {.label = "   Wind Pressure:",
                    .cell = ctText,
                    .helpId = 21133,
                    .copyFlag = Load::flagWindPressure,
                    .comparedWhileSame = MLI::rowDirection,
                    .unit = unPressure};
        pressure.cellOf = [](const Rows& r, int) { return readOnlyWhen(r.scratch().useASCE7IceWind(), ctText); };
        pressure.number = [](const Load& l) { return l.windPressure(); };
        pressure.setNumber = [](Load& l, double v) {
            l.setWindPressure(v);
            return true;
        };
        // The opposite case to the Reverse row: the pressure is typed only without ASCE 7, so it
        // is compared only then.
        pressure.same = [](const Load& a, const Load& b) {
            return !windAlike(a, b) || a.useASCE7IceWind() || equal(a.windPressure(), b.windPressure());
        };

        TInspectorRow<Load>& overrideCf = at(MLI::rowOverrideCf);
        overrideCf = {.label = "   Override Cf?",
                      .cell = ctCheck,
                      .helpId = 21130,
                      .copyFlag = Load::flagCf,
                      .comparedWhileSame = MLI::rowDirection};
        overrideCf.flag = [](const Load& l) { return l.hasOverrideCf(); };
        // No override is what -1 means to the load.
        overrideCf.setFlag = [](Load& l, bool on) { l.setCf(on ? state().storedCf : -1.0); };
        overrideCf.same = [](const Load& a, const Load& b) {
            return !windAlike(a, b) || !a.useASCE7IceWind() || a.hasOverrideCf() == b.hasOverrideCf();
        };

        TInspectorRow<Load>& cf = at(MLI::rowCf);
        cf = {.label = "      Cf:",
              .cell = ctText,
              .helpId = 21130,
              .copyFlag = Load::flagCf,
              .comparedWhileSame = MLI::rowDirection,
              .unit = unNumber,
              .range = urPositive};
        // Both conditions are needed: Cf can be typed only for a load that uses ASCE 7 and
        // overrides the coefficient.
        cf.cellOf = [](const Rows& r, int) {
            const Load& l = r.scratch();
            return readOnlyWhen(!(l.useASCE7IceWind() && l.hasOverrideCf()), ctText);
        };
        cf.number = [](const Load& l) { return l.Cf(); };
        cf.setNumber = [](Load& l, double v) {
            // The upper limit is exclusive. The range of the row covers the lower end, so this
            // function tests the upper one only.
            if (v >= MLI::CfLimit)
                return false;
            l.setCf(v);
            return true;
        };
        // One load with an override and one without are different whatever their numbers. Two
        // loads without an override are alike and their Cf is not compared. Two overrides of 1.2
        // and 1.4 differ.
        cf.same = [](const Load& a, const Load& b) {
            if (!windAlike(a, b) || !a.useASCE7IceWind())
                return true;
            if (a.hasOverrideCf() != b.hasOverrideCf())
                return false;
            return !a.hasOverrideCf() || equal(a.Cf(), b.Cf());
        };

        TInspectorRow<Load>& value = at(MLI::rowValue);
        value = {
            .cell = ctText, .helpId = 20551, .copyFlag = CLoad::flagMagnitude, .comparedWhileSame = MLI::rowDirection};
        value.labelOf = [](const Load& l) {
            switch (l.type()) {
            case mlUniform:
            case mlLinear:
                return QStringLiteral("   Start Value:");
            case mlTempChange:
                return QStringLiteral("   Temp. Change:");
            case mlTempGradient:
                return QStringLiteral("   Temp. Gradient:");
            case mlWind:
                return QStringLiteral("   Wind Load:");
            case mlIce:
                return QStringLiteral("   Ice Load:");
            default:
                return QStringLiteral("   Value:");
            }
        };
        // Copied from the End Value row, so that row's function has to be set before this line.
        value.cellOf = endValue.cellOf;
        value.unitOf = &valueUnit;
        value.number = [](const Load& l) { return l.magnitude(0); };
        value.setNumber = [](Load& l, double v) { return setMagnitude(l, v, 0); };
        // Computed wind and ice values count as different even between two loads of the same
        // direction, since each depends on its own member.
        value.same = [](const Load& a, const Load& b) {
            return !sameDirection(a, b) || (!isComputed(a.type()) && equal(a.magnitude(0), b.magnitude(0)));
        };

        // Where a load lies does not depend on its direction: the offsets compare every load of the
        // same type, and the full-span switch is common only to uniform and linear loads that share
        // it.
        at(MLI::rowLocation) = section("Location");
        TInspectorRow<Load>& full = at(MLI::rowFullSpan);
        full = {.label = "   On Full Span:", .cell = ctCheck, .helpId = 20546, .copyFlag = Load::flagFullLength};
        full.flag = [](const Load& l) { return l.fullLength(); };
        full.setFlag = &setFullSpan;
        // The two types may differ from each other: a uniform and a linear load that both cover
        // the full span still share this row.
        full.same = [](const Load& a, const Load& b) {
            return isSpan(a.type()) && isSpan(b.type()) && a.fullLength() == b.fullLength();
        };

        const auto offsetCell = [](const Rows& r, int) { return readOnlyWhen(isPattern(r.scratch().type()), ctText); };
        TInspectorRow<Load>& offset = at(MLI::rowOffset);
        offset = {.cell = ctText,
                  .helpId = 20556,
                  .copyFlag = Load::flagStartOffset,
                  .comparedWhileSame = MLI::rowType,
                  .unit = unLength,
                  .range = urNonNegative};
        offset.labelOf = [](const Load& l) {
            return isSpan(l.type()) ? QStringLiteral("   Start Offset:") : QStringLiteral("   Offset:");
        };
        offset.cellOf = offsetCell;
        offset.number = [](const Load& l) { return l.offset(0); };
        offset.setNumber = [](Load& l, double v) { return setOffset(l, v, 0); };
        // Relies on the order of the type enumeration. Two loads of the same type count as
        // different here when that type comes after the linear one, whatever their offsets.
        offset.same = [](const Load& a, const Load& b) {
            return a.type() != b.type() || (a.type() <= mlLinear && equal(a.offset(0), b.offset(0)));
        };

        TInspectorRow<Load>& endOffset = at(MLI::rowEndOffset);
        endOffset = {.label = "   End Offset:",
                     .cell = ctText,
                     .helpId = 20545,
                     .copyFlag = Load::flagEndOffset,
                     .comparedWhileSame = MLI::rowType,
                     .unit = unLength,
                     .range = urNonNegative};
        endOffset.cellOf = offsetCell;
        // Reads a point load's single offset from position 0, the place where setOffset writes it.
        endOffset.number = [](const Load& l) { return l.type() == mlPoint ? l.offset(0) : l.offset(1); };
        endOffset.setNumber = [](Load& l, double v) { return setOffset(l, v, 1); };
        endOffset.same = [](const Load& a, const Load& b) {
            return a.type() != b.type() || (isSpan(a.type()) && equal(a.offset(1), b.offset(1)));
        };

        TInspectorRow<Load>& member = at(MLI::rowOnMember);
        member = {.label = "   On Member:", .cell = ctReadOnly, .helpId = 20580, .oneObjectOnly = true};
        // A load without a member shows an empty name.
        member.text = [](const Load& l) {
            const CMember* m = l.member();
            return m ? m->name() : QString();
        };
        return t;
    }();
    return rows;
}

// Which rows show, in this order: the rows of one type only, then what several loads hide.
const std::vector<THideRule<Load>>& hideRules()
{
    // The order of the rules matters: a later rule can show again what an earlier one has hidden.
    // Most rules first ask whether the type is common, because only then does the scratch load's
    // type speak for all the loads.
    static const std::vector<THideRule<Load>> rules = [] {
        using R = Rows;
        std::vector<THideRule<Load>> h;
        // Loads of different types share only the type and the full-span switch.
        h.push_back({.when = [](const R& r) { return !r.isSame(MLI::rowType); },
                     .rows = {{MLI::rowDirection, MLI::rowProjected},
                              {MLI::rowUseASCE7, MLI::rowValue},
                              {MLI::rowOffset, MLI::rowEndOffset}}});
        // Values of loads in different directions are not alike.
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType) && !r.isSame(MLI::rowDirection); },
                     .rows = {MLI::rowProjected, MLI::rowValue, MLI::rowEndValue}});
        // The starting point for loads of one type: the wind and ice rows are hidden, and the
        // rules for those two types further down bring back the ones they need.
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType); },
                     .rows = {{MLI::rowUseASCE7, MLI::rowIceThickness}, {MLI::rowReverse, MLI::rowCf}}});
        // Point loads, and the point patterns, which show their values only.
        h.push_back({.when =
                         [](const R& r) {
                             const ETMemberLoad t = r.scratch().type();
                             return r.isSame(MLI::rowType) && (t == mlPoint || isPattern(t));
                         },
                     .rows = {MLI::rowFullSpan, MLI::rowEndValue, MLI::rowProjected, MLI::rowEndOffset}});
        // A uniform load has one magnitude, so the Value row is enough.
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType) && r.scratch().type() == mlUniform; },
                     .rows = {MLI::rowEndValue}});
        // Projected length: global uniform and linear loads only.
        h.push_back({.when =
                         [](const R& r) {
                             return r.isSame(MLI::rowType) && isSpan(r.scratch().type()) && !r.scratch().isGlobal();
                         },
                     .rows = {MLI::rowProjected}});
        // The offsets have no effect while the load covers the whole member. Clearing the
        // full-span box makes them appear.
        h.push_back({.when =
                         [](const R& r) {
                             return r.isSame(MLI::rowType) && isSpan(r.scratch().type()) && r.scratch().fullLength();
                         },
                     .rows = {MLI::rowOffset, MLI::rowEndOffset}});
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType) && isThermal(r.scratch().type()); },
                     .rows = {MLI::rowOffset, MLI::rowEndValue, MLI::rowProjected, MLI::rowEndOffset}});
        // Wind: its pressure and ice area, and the ASCE 7 settings while every load uses them.
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType) && r.scratch().type() == mlWind; },
                     .rows = {MLI::rowUseASCE7, MLI::rowIceThickness, MLI::rowWindPressure},
                     .show = true});
        // The scratch load alone is not enough here: with several loads it could use ASCE 7 while
        // others do not, so the setting must be common as well.
        h.push_back({.when =
                         [](const R& r) {
                             return r.isSame(MLI::rowType) && r.scratch().type() == mlWind
                                 && r.scratch().useASCE7IceWind() && r.isSame(MLI::rowUseASCE7);
                         },
                     .rows = {MLI::rowReverse, {MLI::rowOverrideCf, MLI::rowCf}},
                     .show = true});
        h.push_back(
            {.when = [](const R& r) { return r.isSame(MLI::rowType) && r.scratch().type() == mlWind; },
             .rows = {MLI::rowOffset, MLI::rowFullSpan, MLI::rowEndValue, MLI::rowProjected, MLI::rowEndOffset}});
        // Ice weight: its thickness.
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType) && r.scratch().type() == mlIce; },
                     .rows = {MLI::rowIceThickness},
                     .show = true});
        h.push_back({.when = [](const R& r) { return r.isSame(MLI::rowType) && r.scratch().type() == mlIce; },
                     .rows = {MLI::rowFullSpan, MLI::rowOffset, MLI::rowProjected, MLI::rowEndOffset}});
        // Several loads: no member, and no computed wind or ice values (they differ per member).
        h.push_back({.when = [](const R& r) { return r.count() > 1; }, .rows = {MLI::rowOnMember}});
        h.push_back(
            {.when =
                 [](const R& r) { return r.count() > 1 && r.isSame(MLI::rowType) && isComputed(r.scratch().type()); },
             .rows = {MLI::rowValue, MLI::rowEndValue}});
        return h;
    }();
    return rules;
}

// The function-local statics settle the building order: the first call here builds the rows and
// the rules before the table that uses them.
const TInspectorTable<Load>& table()
{
    static const TInspectorTable<Load> t{.rows = rowTable(), .hide = hideRules(), .groupLabel = MLI::UndoLabel};
    return t;
}

} // namespace

// The load case pointer is kept as given. Load and Apply both ask the project whether it is still
// valid before they use it, since the case can disappear while the inspector is open.
CMemberLoadInspector::CMemberLoadInspector(CServiceCase* lc) : m_rows(table(), state()), m_lc(lc)
{
}

double CMemberLoadInspector::StoredCf()
{
    return state().storedCf;
}

QString CMemberLoadInspector::DirectionName(const CMemberLoad& load)
{
    const int index = MemberLoadDirectionIndex(load);
    // The name from the type's own list comes first. A direction not on that list falls back to
    // the general names: direction 1 takes the second name of the global or the local table. A
    // number outside 0 to 5 gives an empty string.
    if (index >= 0) {
        if (const char* name = MemberLoadDirectionName(load.type(), index))
            return QString::fromLatin1(name);
    }
    const int d = ETDirToInt(load.direction());
    if (d < 0 || d > 5)
        return {};
    return QString::fromLatin1(load.isGlobal() ? GlobalDirectionName[d] : LocalMemberDirectionName[d]);
}

// The engine expects beginLoad, then the loads, then endLoad. An invalid load case still runs the
// first and the last step, which leaves an empty inspector rather than the rows of an earlier
// selection.
void CMemberLoadInspector::Load()
{
    m_rows.beginLoad();
    m_shortest = 0.0;
    if (theProject.isValidServiceCase(m_lc)) {
        for (CElementLoadIterator it(m_lc, eeMember, true); it; ++it) {
            const auto* load = dynamic_cast<const CMemberLoad*>(*it);
            if (!load)
                continue;
            // Must come before the load is added, because a count of 0 is what marks the first
            // one.
            if (m_rows.count() == 0)
                state().storedCf = load->Cf();
            m_rows.add(*load);
            // The count is now 1 for the first load, whose member sets the starting length; later
            // members can only lower it. Lengths of 6 and then 4 leave 4.
            if (const CMember* m = load->member())
                m_shortest = m_rows.count() == 1 ? m->length() : std::min(m_shortest, m->length());
        }
    }
    m_rows.endLoad();
}

// Type and direction names are taken from the name tables rather than the drop lists, so a load
// with a type or direction that the lists do not offer still shows its name. Rows whose loads
// differ are left to the engine.
QString CMemberLoadInspector::RowValue(int row)
{
    if (!m_rows.isSame(row))
        return m_rows.RowValue(row);
    const CMemberLoad& l = m_rows.scratch();
    if (row == rowType)
        return QString::fromLatin1(MemberLoadTypeName[l.type()]);
    if (row == rowDirection)
        return DirectionName(l);
    return m_rows.RowValue(row);
}

// The thickness row serves both wind and ice loads, and its help topic depends on which of them is
// loaded.
unsigned CMemberLoadInspector::HelpId(int row)
{
    if (row == rowIceThickness)
        return m_rows.scratch().type() == mlIce ? 21134 : 21139;
    return m_rows.HelpId(row);
}

bool CMemberLoadInspector::SetText(int row, const QString& text, QString& error)
{
    error.clear();
    // Hidden and read-only rows are refused without a message, so an empty error together with
    // false means the row does not take text.
    if (!m_rows.IsRowShown(row) || m_rows.CellType(row) != ctText)
        return false;
    const CMemberLoad& l = m_rows.scratch();
    // Parses for the checks below only and stores nothing. Text that cannot be read makes it
    // return false, which skips the check and leaves the error to the engine's own parsing at the
    // end.
    const auto parsed = [&](ETUnit unit, ETUnitRange range, double& value) {
        ETUnitError why = ueNone;
        value = Units::parse(unit, text, why, range);
        return why == ueNone;
    };
    double value = 0.0;
    switch (row) {
    case rowCf:
        if (parsed(unNumber, urPositive, value) && value >= CfLimit) {
            error = QStringLiteral("Cf must be less than %1.").arg(CfLimit);
            return false;
        }
        break;
    case rowValue:
    case rowEndValue:
        // Uses the same unit and tolerance as the setter, so this message appears for the values
        // that setMagnitude would refuse. Negative loads pass.
        if (l.type() == mlUniform && parsed(valueUnit(l), urAny, value) && zero(value, TOLERANCE)) {
            error = QStringLiteral("A uniform load cannot be zero.");
            return false;
        }
        break;
    case rowOffset:
    case rowEndOffset:
        // The offset goes to every selected load, so the shortest member sets the limit. The small
        // relative margin accepts an offset equal to the length that unit conversion has moved
        // slightly past it. With a shortest length of 0 there is nothing to measure against and
        // the check is skipped.
        if (parsed(unLength, urNonNegative, value) && m_shortest > 0.0 && value > m_shortest * (1.0 + 1e-9)) {
            error = QStringLiteral("The offset lies beyond the end of the member (%1 long).")
                        .arg(Units::show(unLength, m_shortest, true));
            return false;
        }
        break;
    default:
        break;
    }
    return m_rows.SetText(row, text, error);
}

bool CMemberLoadInspector::SelectDropItem(int row, int index)
{
    if ((row == rowType || row == rowDirection) && m_rows.IsRowShown(row) && index > 0) {
        // The entry that stands for differing loads comes after the real choices: with six
        // directions offered, index 7 is that entry. Index 0 and hidden rows go straight to the
        // engine.
        const int offered = row == rowType ? OfferedTypes : MemberLoadDirectionCount(m_rows.scratch().type());
        if (index > offered) {
            // The "Varies" entry: each load keeps what it has.
            BVHelpPane.showTempTip(row == rowType ? QStringLiteral("Each load keeps its own type.")
                                                  : QStringLiteral("Each load keeps its own direction."),
                                   true);
            return false;
        }
    }
    return m_rows.SelectDropItem(row, index);
}

bool CMemberLoadInspector::Apply()
{
    // The user is told only if there were loads to change. With an empty inspector the call just
    // returns false.
    if (!theProject.isValidServiceCase(m_lc)) {
        if (m_rows.count() > 0)
            BVHelpPane.showTempTip(QStringLiteral("The load case of these loads is no longer in the project."), true);
        return false;
    }
    // The loads are gathered before the first change, so the iterator is finished by the time the
    // load case is modified. The walk uses the same arguments as Load and thus picks loads by the
    // same rule.
    std::vector<CMemberLoad*> loads;
    for (CElementLoadIterator it(m_lc, eeMember, true); it; ++it)
        if (auto* load = dynamic_cast<CMemberLoad*>(*it))
            loads.push_back(load);
    // Load by load: the copy-flag groups hold more than one row (both magnitudes, both offsets with
    // the full span), and each load keeps its own values in the rows not edited.
    return m_rows.ApplyEach(
        loads,
        [this](CMemberLoad* load, const CMemberLoad& changed, QString* reason) {
            // Each load is changed through the dialog controller, which can hand back the reason
            // for a refusal.
            return DialogController().modify(m_lc, load, changed, reason);
        },
        [this] {
            // A type comes with its direction; the full span switched off with each load's end offset
            // (mid-span where it had none).
            if (m_rows.isEdited(rowType))
                CData::setCopyFlag(CLoad::flagDirection, true);
            if (m_rows.isEdited(rowFullSpan))
                CData::setCopyFlag(CMemberLoad::flagEndOffset, true);
        });
}
