/*
 * Defines the table of rows in which the parameters of an aluminum design group are shown and
 * edited. makeRows lists the rows from top to bottom, and makeRules lists the conditions under
 * which some of them are hidden; the constructor hands both to Table together with one shared
 * class state. The rules address rows by the AI::row constants, so a row added, removed or moved
 * in makeRows needs the same change in those constants.
 */
#include "dialogs/design/AluminumInspector.h"

#include "QMTData/DBMaterial.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"

#include <utility>

namespace {

using AI = CAluminumInspector;
using P = CAluminumParameters;
using namespace DesignRows;

CInspectorClassState& state()
{
    // Built on the first call and shared by all inspectors of this class from then on.
    static CInspectorClassState s;
    return s;
}

const P& params(const Rows& r)
{
    return Params<P>(r.scratch());
}

// The welded (heat-affected) strengths are all known.
bool withoutWeldedStrengths(const Rows& r)
{
    // One strength at zero or below is enough for true, and makeRules then hides the Heat Affected
    // row. With three positive values and Ftuw at 0 the row is hidden; it can show once all four
    // are positive. Only the values are read here, not whether an override is checked.
    const P& p = params(r);
    for (int k : {P::Ftuw, P::Ftyw, P::Fcyw, P::Fsuw})
        if (p.overrides[k].value <= 0.0)
            return true;
    return false;
}

std::vector<Row> makeRows()
{
    std::vector<Row> rows = {
        section("Aluminum"),
        groupName("   Group Name"),
        asdLrfdSpecification<P>("   Specification:", P::flagSpecification, DESIGN_NAMES(AluminumCodeNames)),
        choiceField<&P::structureType, 2>("   Structure Type:", P::flagStructureType, 20023,
                                          DESIGN_NAMES(AluminumStructureTypeNames)),
        hiddenMemberType("   Member Type:"),
        overstrength("   Overstrength?"),
        shapeCategory<P, MatDB::mpsAluminum>("   Shape Category:"),
        designSelection("   Design Selection:"),
        disableChecks("   Disable Checks?"),
        flagField<&P::heatAffected>("   Heat Affected?", P::flagHeatAffected, 20409),
        members("   Members:"),
        section("Bracing"),
    };
    AddBracing<P>(rows, StandardBracing);
    rows.push_back(section("Deflections"));
    AddDeflections<P>(rows);
    // Written out instead of calling section() so that collapsed can be set; the Overrides section
    // does the same.
    rows.push_back(Row{.label = "Columns:", .cell = ctSection, .collapsed = true});
    AddEffectiveLengths<P>(rows, "      Is Sidesway?", "      Is Sidesway?");
    rows.push_back(section("Constraints"));
    AddSearchLimits<P>(rows);
    rows.push_back(Row{.label = "Overrides", .cell = ctSection, .collapsed = true});
    // Adds the check row and then the value row of one override. K must be a template argument
    // because the row helpers need it at compile time, and as it cannot be deduced from the
    // arguments, the calls spell out operator(). The ten calls make 20 rows.
    const auto pair = [&]<int K>(const char* check, unsigned checkHelp, const char* value, unsigned valueHelp,
                                 ETUnit unit) {
        rows.push_back(overrideCheck<P, K>(check, checkHelp));
        rows.push_back(overrideValue<P, K>(value, valueHelp, unit));
    };
    pair.template operator()<P::Ftu>("   Override Ftu?", 20688, "     Ftu:", 20354, unStress);
    pair.template operator()<P::Fty>("   Override Fty?", 20690, "     Fty:", 20356, unStress);
    pair.template operator()<P::Fcy>("   Override Fcy?", 20684, "     Fcy:", 20331, unStress);
    pair.template operator()<P::Fsu>("   Override Fsu?", 20686, "     Fsu:", 20352, unStress);
    pair.template operator()<P::Ftuw>("   Override Ftuw?", 20689, "     Ftuw:", 20355, unStress);
    pair.template operator()<P::Ftyw>("   Override Ftyw?", 20691, "     Ftyw:", 20357, unStress);
    pair.template operator()<P::Fcyw>("   Override Fcyw?", 20685, "     Fcyw:", 20332, unStress);
    pair.template operator()<P::Fsuw>("   Override Fsuw?", 20687, "     Fsuw:", 20353, unStress);
    pair.template operator()<P::Ct>("   Override Ct?", 20683, "     Ct:", 20219, unNumber);
    pair.template operator()<P::Cb>("   Override Cb?", 20681, "     Cb Value:", 20141, unNumber);
    // Catches a wrong number of rows in debug builds, but not two rows that changed places.
    Q_ASSERT(rows.size() == std::size_t(AI::rowCount));
    return rows;
}

std::vector<Rule> makeRules()
{
    // Each rule hides its rows while its condition holds. The member type row is hidden under
    // Always yet stays in the table, so it still takes up a position.
    std::vector<Rule> hide = {
        {.when = &Unloaded<P>, .rows = {{1, AI::rowCount}}},
        {.when = &Always, .rows = {AI::rowMemberType}},
        {.when = &Several, .rows = {AI::rowName, AI::rowMembers, AI::rowDesignSelection}},
        {.when = &HidesDesignSelection, .rows = {AI::rowDesignSelection}},
    };
    // This gets just the first override row and the indexes from 0 to kOverrides - 1, so the check
    // and value pairs must stay together and in order.
    AddOverrideRules<P, AI::rowFirstOverride>(hide, std::make_integer_sequence<int, P::kOverrides>());
    // Second-order analysis finds the effective lengths itself.
    hide.push_back(
        {.when = [](const Rows&) { return theProject.designCriteria().staticAnalysisType() == saSecondOrder; },
         .rows = {{AI::rowColumns, AI::rowKy}}});
    AddSearchLimitRules<P, AI::rowLimitDepth>(hide);
    AddEffectiveLengthRules<P, AI::rowManualKz>(hide);
    AddBracingRules<P, AI::rowBracing>(hide);
    AddDeflectionRules<P, AI::rowStrongType>(hide);
    hide.insert(hide.end(),
                {
                    {.when = &SquareSection, .rows = {{AI::rowLimitWidth, 48}}},
                    {.when = &withoutWeldedStrengths, .rows = {AI::rowHeatAffected}},
                });
    return hide;
}

} // namespace

CAluminumInspector::CAluminumInspector() : m_rows(Table<&makeRows, &makeRules, CountNameTight>(), state())
{
    // Nothing shows before a Load found a group.
    m_rows.UpdateShownRows();
}
