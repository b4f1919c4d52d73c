/*
 * Builds the row table for cold-formed design groups and the rules that hide rows of it, and hands
 * both to m_rows, which the constructor sets up. Rows and rules meet only through row numbers:
 * makeRows must give its rows in the order of the header's enum, because the rules name rows by
 * those numbers. The rules read the scratch group and the project's analysis type, so what is
 * shown depends on both.
 */
#include "dialogs/design/CFSInspector.h"

#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"

namespace {

using CI = CCFSInspector;
using P = CCFSParameters;
using namespace DesignRows;

// A local static, made on the first call: all inspectors of this class share one state, and the
// reference stays good after any one of them is gone.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

const P& params(const Rows& r)
{
    return Params<P>(r.scratch());
}

// A check row shows what is under it while the groups agree and it is on.
template <bool P::*F>
bool offOrVaries(const Rows& r, int checkRow)
{
    // isSame comes first because the scratch holds only one value: with one group on and another
    // off, its flag says nothing about the other group, so the rows under the check stay hidden.
    return !r.isSame(checkRow) || !(params(r).*F);
}

// Entry n - 1 is row n. Twelve rows stand before AddBracing, which must fill 13 to 21;
// AddDeflections must fill 23 to 32 and AddEffectiveLengths 34 to 39, or every later row slips
// away from its number.
std::vector<Row> makeRows()
{
    std::vector<Row> rows = {
        section("Cold-Formed"),
        groupName("   Group Name"),
        choiceField<&P::designCode, 10>("   Specification:", P::flagSpecification, 20903,
                                        DESIGN_NAMES(ColdSpecificationName)),
        hiddenMemberType("   Member Type:"),
        overstrength("   Overstrength?"),
        shapeCategory<P>("   Shape Category:"),
        designSelection("   Design Selection:"),
        disableChecks("   Disable Checks?"),
        members("   Members:"),
        flagField<&P::strengthIncrease>("   Strength Increase?", P::flagStrengthIncrease, 20987),
        valueField<&P::kPhi, urNonNegative>("   Flange Conn. K-Phi", P::flagKPhi, 20342, unForce),
        section("Bracing"),
    };
    AddBracing<P>(rows, StandardBracing);
    rows.push_back(section("Deflections"));
    AddDeflections<P>(rows);
    rows.insert(rows.end(),
                {
                    Row{.label = "Axial", .cell = ctSection, .collapsed = true},
                });
    AddEffectiveLengths<P>(rows);
    rows.insert(rows.end(),
                {
                    section("Constraints"),
                    limitCheck<P, ecDepth>("   Limit Depth?", 20453),
                    limitValue<P, ecDepth, false>("      Minimum:", 20588),
                    limitValue<P, ecDepth, true>("      Maximum:", 20484),
                    limitCheck<P, ecWidth>("   Limit Width?", 20454),
                    limitValue<P, ecWidth, false>("      Minimum:", 20589),
                    limitValue<P, ecWidth, true>("      Maximum:", 20485),
                    Row{.label = "Overrides", .cell = ctSection, .collapsed = true},
                    flagField<&P::overrideCb>("   Override Cb?", P::flagCb, 20681),
                    valueField<&P::cbz, urAny>("     Cbz:", P::flagCb, 20143, unNumber),
                    valueField<&P::cby, urAny>("     Cby:", P::flagCb, 20142, unNumber),
                    flagField<&P::overrideCm>("   Override Cm?", P::flagCm, 20682),
                    valueField<&P::cmz, urAny>("     Cmz:", P::flagCm, 20148, unNumber),
                    valueField<&P::cmy, urAny>("     Cmy:", P::flagCm, 20147, unNumber),
                });
    // Checks the count in debug builds only; two swapped rows would pass.
    Q_ASSERT(rows.size() == std::size_t(CI::rowCount));
    return rows;
}

// An inner pair is a range with both ends included, a bare number is one row. The plain 42, 43, 45
// and 46 are the minimum and maximum rows under Limit Depth and Limit Width, so they must move
// with the enum.
std::vector<Rule> makeRules()
{
    std::vector<Rule> hide = {
        {.when = &Unloaded<P>, .rows = {{1, CI::rowCount}}},
        {.when = &Always, .rows = {CI::rowMemberType}},
        {.when = &Several, .rows = {CI::rowName, CI::rowMembers, CI::rowDesignSelection}},
        {.when = &HidesDesignSelection, .rows = {CI::rowDesignSelection}},
        {.when = [](const Rows& r) { return offOrVaries<&P::overrideCb>(r, CI::rowOverrideCb); },
         .rows = {CI::rowCbz, CI::rowCby}},
        {.when = [](const Rows& r) { return offOrVaries<&P::overrideCm>(r, CI::rowOverrideCm); },
         .rows = {CI::rowCmz, CI::rowCmy}},
        // Second-order analysis finds the effective lengths itself.
        {.when = [](const Rows&) { return theProject.designCriteria().staticAnalysisType() == saSecondOrder; },
         .rows = {{CI::rowAxial, CI::rowKy}}},
        {.when = [](const Rows& r) { return HidesLimitValues<P, ecDepth>(r, CI::rowLimitDepth); }, .rows = {42, 43}},
        {.when = [](const Rows& r) { return HidesLimitValues<P, ecWidth>(r, CI::rowLimitWidth); }, .rows = {45, 46}},
    };
    AddBracingRules<P, CI::rowBracing>(hide);
    AddDeflectionRules<P, CI::rowStrongType>(hide);
    AddEffectiveLengthRules<P, CI::rowManualKz>(hide);
    return hide;
}

} // namespace

CCFSInspector::CCFSInspector() : m_rows(Table<&makeRows, &makeRules, CountNameTight>(), state())
{
    // Nothing shows before a Load found a group.
    m_rows.UpdateShownRows();
}
