/*
 * Describes the Modify tab's rows for wood design groups and the conditions that hide them.
 * makeRows lists the rows in number order, taking bracing, effective-length and deflection rows
 * from shared helpers and ending with a check and a value row for each override. makeRules then
 * hides rows by number, so a row added or moved in one function must be followed up in the other.
 * The constructor joins both in one table, and the rules read the scratch group to decide what
 * shows.
 */
#include "dialogs/design/WoodInspector.h"

#include "QMTData/DBMaterial.h"
#include "QMTData/ShapeFamily.h"

#include <utility>

namespace {

using WI = CWoodInspector;
using P = CWoodParameters;
using namespace DesignRows;

// Built on the first call and shared by the wood inspectors, each of which passes it to its
// m_rows.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// The help of the overrides, but for the COV's.
constexpr unsigned factorHelp = 20003;

// Reads the wood parameters of the scratch group, so the rules below judge the values as edited in
// the rows.
const P& params(const Rows& r)
{
    return Params<P>(r.scratch());
}

// The increment of a wood search limit travels with its limit.
template <int C>
Row increment()
{
    // The 0 is only a placeholder for the copy flag, which the next line sets.
    Row row = limitIncrement<P, C>("      Increment:", 0);
    // ecDepth takes the flag of the depth limits and the other case that of the width limits, so
    // copying a limit brings its increment along.
    row.copyFlag = C == ecDepth ? P::flagDepthLimits : P::flagWidthLimits;
    return row;
}

// A length above 0 in unit, typed as 0 or more (0 is refused without a reason of the unit
// library's), always showing the first group's value.
template <double P::*F>
Row positiveValue(const char* label, int copyFlag, unsigned help, ETUnit unit)
{
    // valueField sets up the reading and writing of the field; only the accepted range is then
    // widened. The range must be changed before NotCompared receives the finished row.
    Row row = valueField<F>(label, copyFlag, help, unit);
    row.range = urNonNegative;
    return NotCompared(row);
}

std::vector<Row> makeRows()
{
    // A row's place in this list is its number, counted from 1. The rules use some of these
    // numbers directly, so a row inserted here also moves the rows they mean.
    std::vector<Row> rows = {
        section("Wood"),
        groupName("   Group Name"),
        asdLrfdSpecification<P>("   Specification:", P::flagSpecification, DESIGN_NAMES(WoodCodeNames)),
        memberType<P>("   Member Type:", 3),
        shapeCategory<P, MatDB::mpsWood>("   Shape Category:"),
        designSelection("   Design Selection:"),
        overstrength("   Overstrength?"),
        disableChecks("   Disable Checks?"),
        members("   Members:"),
        section("Bracing"),
    };
    // Appends nine rows, 11 to 19, which puts the Constraints heading at 20 and the Limit Depth
    // check at 21.
    AddBracing<P>(rows, StandardBracing);
    // Minimum, increment and maximum follow each limit check, as rows 22 to 24 for the depth and
    // 26 to 28 for the width. The rules name these six by number.
    rows.insert(rows.end(),
                {
                    section("Constraints"),
                    limitCheck<P, ecDepth>("   Limit Depth?", 20453),
                    limitValue<P, ecDepth, false>("      Minimum:", 20271),
                    increment<ecDepth>(),
                    limitValue<P, ecDepth, true>("      Maximum:", 20271),
                    limitCheck<P, ecWidth>("   Limit Width?", 20454),
                    limitValue<P, ecWidth, false>("      Minimum:", 20271),
                    increment<ecWidth>(),
                    limitValue<P, ecWidth, true>("      Maximum:", 20271),
                    section("Configuration"),
                    flagField<&P::boltHoles>("   Has Bolt Holes", P::flagBoltHoles, 20157),
                    NotCompared(Row{.label = "      # bolts",
                                    .cell = ctText,
                                    .helpId = 20158,
                                    .copyFlag = P::flagBoltCount,
                                    .unit = unNumber,
                                    .range = urNonNegative,
                                    .number = [](const CDesignGroup& g) { return double(Params<P>(g).boltCount); },
                                    // Whole bolts: the typed number is cut to a whole one.
                                    .setNumber =
                                        [](CDesignGroup& g, double v) {
                                            P* p = ParamsOf<P>(g);
                                            // Unlike the stud rows of a steel group, 0 is
                                            // accepted: 0.9 becomes 0 bolts and 3.7 becomes 3. The
                                            // upper bound keeps the conversion to int in range.
                                            if (!p || v < 0.0 || v > 1.0e6)
                                                return false;
                                            p->boltCount = int(v);
                                            return true;
                                        }}),
                    NotCompared(valueField<&P::holeDiameter>("      Hole Diameter:", P::flagHoleDiameter, 20156,
                                                             unSmallLength)),
                    flagField<&P::multiPieceLams>("   Multi-Piece Lams?", P::flagMultiPieceLams, 20620),
                    Row{.label = "Axial", .cell = ctSection, .collapsed = true},
                });
    // The effective-length rows must follow the Axial heading that closes the list above.
    AddEffectiveLengths<P>(rows);
    // The Beam heading begins the block of rows that is hidden for a column, which runs on through
    // the deflection rows added next.
    rows.insert(
        rows.end(),
        {
            section("Beam"),
            NotCompared(
                choiceField<&P::beamType, 3>("   Beam Type", P::flagBeamType, 20082, DESIGN_NAMES(WoodBeamName))),
            NotCompared(choiceField<&P::loadingPattern, 13>("   Loading Pattern", P::flagLoadingPattern, 20086,
                                                            DESIGN_NAMES(WoodLoadingPatternName))),
            flagField<&P::useLbi>("   Use Lbi?", P::flagUseLbi, 20452),
            positiveValue<&P::lbi>("      Lbi:", P::flagLbi, 20452, unLength),
            NotCompared(choiceField<&P::notchType, 3>("   End Notch Type", P::flagNotchType, 20321,
                                                      DESIGN_NAMES(WoodNotchName))),
            NotCompared(valueField<&P::notchDepth>("      Notch Depth d-dn:", P::flagNotchDepth, 20319, unSmallLength)),
            positiveValue<&P::notchOffset>("      Notch Offset e:", P::flagNotchOffset, 20320, unSmallLength),
            section("Deflections"),
        });
    // The last row added here is number 59, the end of the range hidden for a column. A row added
    // anywhere above changes that number.
    AddDeflections<P>(rows);
    rows.insert(rows.end(),
                {
                    section("C-Factors"),
                    flagField<&P::repetitive>("   Repetitive Member?", P::flagRepetitive, 20809),
                    flagField<&P::incised>("   Use Incising Factor?", P::flagIncised, 20415),
                    flagField<&P::pressureTreated>("   Pressure Treated?", P::flagTreated, 20767),
                    flagField<&P::highMoisture>("   High Moisture Content?", P::flagHighMoisture, 20412),
                    flagField<&P::bucklingStiffness>("   Use Buck.Stiff.Fact?", P::flagBucklingStiffness, 20100),
                    NotCompared(Row{.label = "      KM Value:",
                                    .cell = ctDropList,
                                    .helpId = 20447,
                                    .copyFlag = P::flagKM,
                                    .choices = [](const CDesignGroup&) { return 2; },
                                    .choiceName = DESIGN_NAMES(WoodKMName),
                                    .choice = [](const CDesignGroup& g) { return Params<P>(g).kmSecond ? 2 : 1; },
                                    .choose =
                                        [](CDesignGroup& g, int i) {
                                            P* p = ParamsOf<P>(g);
                                            if (!p)
                                                return false;
                                            // Entry 2 sets the flag and entry 1 clears it; the
                                            // choice function above reads the flag back as 2 or 1.
                                            p->kmSecond = i == 2;
                                            return true;
                                        }}),
                    flagField<&P::singlePile>("   Use Single Pile Fact?", P::flagSinglePile, 20704),
                    NotCompared(choiceField<&P::temperatureRange, 3>("   Temperature Range", P::flagTemperature, 20679,
                                                                     DESIGN_NAMES(WoodTempName))),
                    Row{.label = "   Curvature Cc",
                        .cell = ctText,
                        .helpId = 30038,
                        .copyFlag = P::flagCurvature,
                        .unit = unNumber,
                        .limited = true,
                        .minimum = 0.001,
                        .maximum = 3.0,
                        .number = [](const CDesignGroup& g) { return Params<P>(g).curvature; },
                        .setNumber =
                            [](CDesignGroup& g, double v) {
                                P* p = ParamsOf<P>(g);
                                if (!p)
                                    return false;
                                // Stores the number as it comes: the range of 0.001 to 3.0 is
                                // stated in the row's limits and not tested in this setter.
                                p->curvature = v;
                                return true;
                            },
                        .same = [](const CDesignGroup& a,
                                   const CDesignGroup& b) { return Params<P>(a).curvature == Params<P>(b).curvature; }},
                    Row{.label = "Overrides", .cell = ctSection, .collapsed = true},
                });
    // The overridden strengths, then the factors (0.001 to 3.0).
    const auto strength = [&]<int K>(const char* check, const char* value) {
        // Each call adds two rows, the check and right after it the value it governs. The override
        // rules are given only the number of the first such row, so this pairing must hold
        // throughout.
        rows.push_back(overrideCheck<P, K>(check, factorHelp));
        // A strength is entered in stress units and, unlike the factors, is given no minimum or
        // maximum.
        rows.push_back(overrideValue<P, K>(value, factorHelp, unStress));
    };
    // The help number may be left out, and the common one is then used for both rows.
    const auto factor = [&]<int K>(const char* check, const char* value, unsigned help = factorHelp) {
        rows.push_back(overrideCheck<P, K>(check, help));
        // A factor has no unit and is limited: 0.001 is the smallest value and 3.0 the largest, so
        // 0 is out of range.
        rows.push_back(overrideValue<P, K>(value, help, unNumber, true, 0.001, 3.0));
    };
    // K cannot be deduced from the two labels, so the call operator is named in full to pass it.
    // The order of these calls is the order of the rows.
    strength.template operator()<P::SclFbWeak>("   Override SCL Fb Weak?", "      Fb Weak Value:");
    strength.template operator()<P::SclFvWeak>("   Override SCL Fv Weak?", "      Fv Weak Value:");
    strength.template operator()<P::PoleFt>("   Override Pole Ft?", "      Ft Value:");
    // From here on the overrides are factors with the common limits. The first three pairs, being
    // strengths, have none.
    factor.template operator()<P::CM>("   Override CM?", "      CM Value:");
    factor.template operator()<P::Ct>("   Override Ct?", "      Ct Value:");
    factor.template operator()<P::CL>("   Override CL?", "      CL Value:");
    factor.template operator()<P::CP>("   Override CP?", "      CP Value:");
    factor.template operator()<P::Ci>("   Override Ci?", "      Ci Value:");
    factor.template operator()<P::Cr>("   Override Cr?", "      Cr Value:");
    factor.template operator()<P::Cfu>("   Override Cfu?", "      Cfu Value:");
    factor.template operator()<P::CF>("   Override CF?", "      CF Value:");
    factor.template operator()<P::CV>("   Override CV?", "      CV Value:");
    // CT and the Ct above are two separate overrides whose names and labels differ only in case,
    // so take care not to swap them.
    factor.template operator()<P::CT>("   Override CT?", "      CT Value:");
    factor.template operator()<P::Csp>("   Override Csp?", "      Csp Value:");
    factor.template operator()<P::Cu>("   Override Cu?", "      Cu Value:");
    factor.template operator()<P::Ccs>("   Override Ccs?", "      Ccs Value:");
    // The one override with a help number of its own, passed in place of the default.
    factor.template operator()<P::COV>("   Override COV?", "      COV Value:", 20001);
    // Catches a missing or extra row in debug builds. It does not notice rows in the wrong order.
    Q_ASSERT(rows.size() == std::size_t(WI::rowCount));
    return rows;
}

// Each rule pairs a condition with the rows it hides. A row may be named by several rules, as
// Design Selection is: once for several groups and once by HidesDesignSelection.
std::vector<Rule> makeRules()
{
    std::vector<Rule> hide = {
        {.when = &Unloaded<P>, .rows = {{1, WI::rowCount}}},
        {.when = &Several, .rows = {WI::rowName, WI::rowDesignSelection, WI::rowMembers}},
        {.when = &HidesDesignSelection, .rows = {WI::rowDesignSelection}},
    };
    // The sequence runs from 0 to kOverrides - 1 and gives each override number at compile time,
    // as the templates need. With the first row it is all the helper gets, so a new override needs
    // its number in P and its pair of rows in the matching place.
    AddOverrideRules<P, WI::rowFirstOverride>(hide, std::make_integer_sequence<int, P::kOverrides>());
    // Bare numbers are single rows: {22, 24} is the depth minimum and maximum, and {23, 27} the
    // two increments, which have their own rule and show only when the search uses parametric
    // shapes. For notches, type 0 hides both depth and offset, type 1 the offset alone, and type 2
    // neither.
    hide.insert(
        hide.end(),
        {
            {.when = [](const Rows& r) { return HidesLimitValues<P, ecDepth>(r, WI::rowLimitDepth); },
             .rows = {22, 24}},
            {.when = [](const Rows& r) { return !r.isSame(WI::rowBoltHoles) || !params(r).boltHoles; },
             .rows = {WI::rowBolts, WI::rowHoleDiameter}},
            // Notch type 1 has a depth only, type 2 a depth and an offset.
            {.when = [](const Rows& r) { return !r.isSame(WI::rowNotchType) || params(r).notchType == 0; },
             .rows = {WI::rowNotchDepth, WI::rowNotchOffset}},
            {.when = [](const Rows& r) { return params(r).notchType == 1; }, .rows = {WI::rowNotchOffset}},
            {.when = [](const Rows& r) { return !r.isSame(WI::rowUseLbi) || !params(r).useLbi; }, .rows = {WI::rowLbi}},
            {.when = [](const Rows& r) { return !r.isSame(WI::rowBucklingStiffness) || !params(r).bucklingStiffness; },
             .rows = {WI::rowKM}},
            {.when = [](const Rows& r) { return HidesLimitValues<P, ecWidth>(r, WI::rowLimitWidth); },
             .rows = {26, 28}},
            {.when = [](const Rows& r) { return !params(r).searchParametricShapes(); }, .rows = {23, 27}},
        });
    // The shared rules find their rows from the one row number given, so each number must match
    // where makeRows placed that group of rows.
    AddBracingRules<P, WI::rowBracing>(hide);
    AddDeflectionRules<P, WI::rowStrongType>(hide);
    AddEffectiveLengthRules<P, WI::rowManualKz>(hide);
    // The inner pair is a range from the Beam heading through row 59, the last deflection row.
    // Curvature Cc is named by both rules, so it shows only for a glued-laminated group that is
    // not a column.
    hide.insert(hide.end(),
                {
                    // A column has no beam rows; the curvature factor is a glued-laminated beam's.
                    {.when = [](const Rows& r) { return params(r).designMemberType() == edmColumn; },
                     .rows = {{WI::rowBeam, 59}, WI::rowCurvature}},
                    {.when = [](const Rows& r) { return params(r).designAsPropSet() != ShapeDB::spsGlulam; },
                     .rows = {WI::rowCurvature}},
                });
    return hide;
}

} // namespace

// Differs from the steel inspector in passing CountNameTight to the table as well. The first rule
// hides all rows while no group is loaded, and the call in the body applies it at once.
CWoodInspector::CWoodInspector() : m_rows(Table<&makeRows, &makeRules, CountNameTight>(), state())
{
    // Nothing shows before a Load found a group.
    m_rows.UpdateShownRows();
}
