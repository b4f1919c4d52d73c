/*
 * Describes the generic stress check's property rows as a table of small functions, with rules
 * that hide rows by the state of the loaded groups. makeRows builds the rows and makeRules the
 * hiding conditions; the constructor hands both to m_rows together with a state object that every
 * inspector of this class shares. Rows are known by their position, counted from 1, so the table,
 * the row numbers in the rules, the class's row constants and GenericCheckOfRow must change
 * together. Edits reach a group through its CGenericParameters, one whole limit at a time.
 */
#include "dialogs/design/GenericInspector.h"

#include "QMTData/LoadTypes.h"

#include <cmath>

namespace {

using GI = CGenericInspector;
using P = CGenericParameters;
using namespace DesignRows;

// One static object, made at the first call and returned by reference, so the state outlives any
// single inspector.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// --- the stress checks: the check row, then its tension and compression rows

template <int Check>
CGenericLimit limitOf(const CDesignGroup& g)
{
    // Returned by value: changing the result does not touch the group. The setters below therefore
    // read a limit, alter one field and store it with setLimit, which keeps the other fields as
    // they were.
    return Params<P>(g).limit(Check);
}

using HelpText = QString (*)(const CDesignGroup&);
// A row's help text (its string id belongs to another table of this library).
#define HELP(text) [](const CDesignGroup&) { return QStringLiteral(text); }

// Builds the on/off row of one check. Only a stored value of 1 reads as checked, and the setter
// writes 1 or 0. The copy flag is the same one that stressLimit uses for this check, so the check
// and its two limits are copied together. A group without these parameters is left alone.
template <int Check>
Row stressCheck(const char* label, HelpText help)
{
    return Row{.label = label,
               .cell = ctCheck,
               .copyFlag = P::limitFlag(Check),
               .helpText = help,
               .flag = [](const CDesignGroup& g) { return limitOf<Check>(g).check == 1; },
               .setFlag =
                   [](CDesignGroup& g, bool on) {
                       if (P* p = ParamsOf<P>(g)) {
                           CGenericLimit l = p->limit(Check);
                           l.check = on ? 1 : 0;
                           p->setLimit(Check, l);
                       }
                   },
               .yes = "Checked",
               .no = "Not Checked",
               // With several groups the checks count as varying (their rows hide then).
               .same = [](const CDesignGroup&, const CDesignGroup&) { return false; }};
}

// Builds the tension or compression row of one check. The compression side changes sign both ways:
// 20 typed is stored as -20, and fabs shows it as 20 again. Code that reads the stored limit must
// expect the negative value.
template <int Check, bool Compression>
Row stressLimit(const char* label, HelpText help)
{
    return Row{.label = label,
               .cell = ctText,
               .copyFlag = P::limitFlag(Check),
               .helpText = help,
               .unitOf = [](const CDesignGroup&) { return ETUnit(P::limitUnitType(Check)); },
               .range = urPositive,
               .number =
                   [](const CDesignGroup& g) {
                       const CGenericLimit l = limitOf<Check>(g);
                       return Compression ? std::fabs(l.compression) : l.tension;
                   },
               .setNumber =
                   [](CDesignGroup& g, double v) {
                       P* p = ParamsOf<P>(g);
                       // Returning false refuses the edit: there are no generic parameters to
                       // write to, or the typed limit is zero.
                       if (!p || zero(v))
                           return false;
                       CGenericLimit l = p->limit(Check);
                       if (Compression)
                           l.compression = -1.0 * v;
                       else
                           l.tension = v;
                       p->setLimit(Check, l);
                       return true;
                   },
               .same = [](const CDesignGroup&, const CDesignGroup&) { return true; }};
}

// Tells whether one check's limit rows should hide, which is when its check value is 0. With more
// than one group it answers false, since the rule for several groups already hides every stress
// row.
template <int Check>
bool checkOff(const Rows& r)
{
    return r.count() <= 1 && limitOf<Check>(r.scratch()).check == 0;
}

// The order of the entries is the row numbering: the first entry is row 1. A row added or moved
// here shifts all later ones, and with them the row constants and the numbers used in makeRules
// and GenericCheckOfRow.
std::vector<Row> makeRows()
{
    std::vector<Row> rows = {
        section("Stress Checks"),         groupName("   Group Name"),
        overstrength("   Overstrength?"), disableChecks("   Disable Checks?"),
        members("   Members:"),           section("Deflections"),
    };
    // Must supply the ten rows 7 to 16, five for each axis, between the Deflections heading (6)
    // and the Stress Limits heading (17).
    AddDeflections<P>(rows);
    rows.insert(
        rows.end(),
        {
            section("Stress Limits"),
            Row{.label = "   ASD or LRFD?",
                .cell = ctDropList,
                .copyFlag = P::flagCaseType,
                .helpText =
                    HELP("Specifies whether strength level (LRFD) or service level (ASD) design combinations are to "
                         "be used in the checks."),
                .choices = [](const CDesignGroup&) { return 2; },
                .choiceName = [](const CDesignGroup&, int i) { return TableItem(CombinationName, i); },
                .choice = [](const CDesignGroup& g) { return Params<P>(g).caseType() == 2 ? 2 : 1; },
                .choose =
                    [](CDesignGroup& g, int i) {
                        P* p = ParamsOf<P>(g);
                        if (!p)
                            return false;
                        // The choices count from 1, and the picked number is stored as it is. When
                        // read back, a stored 2 gives 2 and anything else gives 1.
                        p->setCaseType(i);
                        return true;
                    }},
            stressCheck<edcAxial>(
                "  Axial?",
                HELP("Indicates the type of axial stress check to make, i.e. none, tensile stresses checked "
                     "only, compressive stresses checked only, or both tension and compression checked.")),
            stressLimit<edcAxial, false>("    Tension", HELP("Specifies the axial tension stress limit.")),
            stressLimit<edcAxial, true>("    Compression", HELP("Specifies the axial compressive stress limit.")),
            stressCheck<edcStrongBending>(
                "  Strong Bending?",
                HELP("Indicates the type of strong axis bending (Mz) stress check to make, i.e. none, tensile stresses "
                     "checked "
                     "only, compressive stresses checked only, or both tension and compression checked.")),
            stressLimit<edcStrongBending, false>(
                "     Tension", HELP("Specifies the tension stress limit for strong axis bending (Mz).")),
            stressLimit<edcStrongBending, true>(
                "     Compression", HELP("Specifies the compressive stress limit for strong axis bending (Mz).")),
            stressCheck<edcWeakBending>(
                "  Weak Bending?",
                HELP("Indicates the type of weak axis bending (My) stress check to make, i.e. none, tensile stresses "
                     "checked "
                     "only, compressive stresses checked only, or both tension and compression checked.")),
            stressLimit<edcWeakBending, false>("     Tension",
                                               HELP("Specifies the tension stress limit for weak axis bending (My).")),
            stressLimit<edcWeakBending, true>(
                "     Compression", HELP("Specifies the compressive stress limit for weak axis bending (My).")),
            stressCheck<edcCombined>(
                "  Combined?",
                HELP("Indicates the type of combined stress check to make, i.e. none, tensile stresses checked only, "
                     "compressive stresses checked only, or both tension and compression checked.")),
            stressLimit<edcCombined, false>(
                "     Tension", HELP("Specifies the tension stress limit for combined stress (P/A+-Mz/Sz+-My/Sy).")),
            stressLimit<edcCombined, true>(
                "     Compression",
                HELP("Specifies the compressive stress limit for combined stress (P/A+-Mz/Sz+-My/Sy).")),
        });
    // 6 rows up to the Deflections heading, 10 deflection rows, then 2 rows and 4 checks of 3 rows
    // each make 30. The assert acts in debug builds only and catches a wrong count, not a wrong
    // order.
    Q_ASSERT(rows.size() == std::size_t(GI::rowCount));
    return rows;
}

// Lists which rows hide and when. Row ranges include both ends: {20, 21} is the tension and
// compression row under the axial check in row 19, which itself stays visible so that the check
// can be turned on again.
std::vector<Rule> makeRules()
{
    std::vector<Rule> hide = {
        {.when = &Unloaded<P>, .rows = {{1, GI::rowCount}}},
        {.when = &Several, .rows = {GI::rowName, GI::rowMembers, {GI::rowAxial, GI::rowCount}}},
        {.when = &checkOff<edcAxial>, .rows = {{20, 21}}},
        {.when = &checkOff<edcStrongBending>, .rows = {{23, 24}}},
        {.when = &checkOff<edcWeakBending>, .rows = {{26, 27}}},
        {.when = &checkOff<edcCombined>, .rows = {{29, 30}}},
    };
    // The template argument gives the first deflection row, 7, so these rules follow that constant
    // and need no literal numbers here.
    AddDeflectionRules<P, GI::rowStrongType>(hide);
    return hide;
}

} // namespace

CGenericInspector::CGenericInspector() : m_rows(Table<&makeRows, &makeRules>(), state())
{
    // Nothing shows before a Load found a group.
    m_rows.UpdateShownRows();
}

// Without a loaded group the answer is 0. Otherwise the state from m_rows passes through, except
// that its 2 becomes -1.
int CGenericInspector::CheckState(int row)
{
    if (!loaded())
        return 0;
    const int s = m_rows.CheckState(row);
    return s == 2 ? -1 : s;
}

// Adds 1 to get back to the table's numbering, then finds the block of three rows: an argument of
// 21 means row 22 and gives edcStrongBending, while 17 means row 18 and gives 0. The bounds are
// literals and have to follow any change in makeRows.
int CGenericInspector::GenericCheckOfRow(int rowMinusOne)
{
    const int row = rowMinusOne + 1;
    if (row >= 19 && row <= 21)
        return edcAxial;
    if (row >= 22 && row <= 24)
        return edcStrongBending;
    if (row >= 25 && row <= 27)
        return edcWeakBending;
    if (row >= 28 && row <= 30)
        return edcCombined;
    return 0;
}
