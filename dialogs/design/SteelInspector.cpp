/*
 * Describes the Modify tab's rows for steel design groups and the conditions that hide them.
 * makeRows builds the rows in the order of the header's row numbers, partly through helpers shared
 * with other materials, and makeRules names rows by those same numbers, so the two and the enum
 * must change together. The constructor hands both functions to a common table. Edits go through
 * each row's own setter, and the specification and torsion setters test a choice before they write
 * it.
 */
#include "dialogs/design/SteelInspector.h"

#include "QMTData/Project.h"

namespace {

using SI = CSteelInspector;
using P = CSteelParameters;
using namespace DesignRows;

// Built on the first call and shared by the steel inspectors, each of which passes it to its
// m_rows.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// --- rows over one datum of the steel parameters

template <bool P::*F>
Row flagRow(const char* label, int copyFlag, unsigned help)
{
    return flagField<F>(label, copyFlag, help);
}
// A value must be above 0 unless NonNegative is given. Only the slab steel area gives it, so that
// area may be 0 while a slab thickness may not.
template <double P::*F, bool NonNegative = false>
Row valueRow(const char* label, int copyFlag, unsigned help, ETUnit unit)
{
    // The spaced angle brackets enclose template arguments and are not comparisons: the range is
    // picked at compile time.
    return valueField < F, NonNegative ? urNonNegative : urPositive > (label, copyFlag, help, unit);
}
template <int P::*F, int Count>
Row choiceRow(const char* label, int copyFlag, unsigned help, NameOf name)
{
    return choiceField<F, Count>(label, copyFlag, help, name);
}
#define NAMES(table) DESIGN_NAMES(table)

// Takes the list entry, counted from 1, and writes designCode only after all tests have passed, so
// a refused choice leaves the group as it was.
bool chooseSpecification(CDesignGroup& g, int i)
{
    P* p = ParamsOf<P>(g);
    // A code of 0 means the entry maps to no specification, and the choice is dropped.
    const int code = mapInt2SteelCode(i - 1);
    if (!p || code == 0)
        return false;
    // This test and the rule that hides the Composite Beam row under code 2 work as a pair: a
    // composite group cannot take code 2 here, and a group with code 2 is not offered the
    // composite check.
    if (code == 2 && p->composite)
        return Refuse(SI::NoCompositeInCisc);
    // Code 3 asks for combinations of kind 2, the other codes for kind 1. Without them the old
    // code stays.
    if (!HasCombinations(code == 3 ? 2 : 1))
        return false;
    p->designCode = code;
    return true;
}

// The seismic compactness entries: not checked, the first variant, the second, neither.
int seismicChoice(const P& p)
{
    // Without seismicCompact the two variant flags are not looked at.
    if (!p.seismicCompact)
        return 1;
    // The first variant wins if both flags are set. With only seismicSecond set the entry is 3,
    // and with neither it is 4.
    return p.seismicFirst ? 2 : p.seismicSecond ? 3 : 4;
}

// F is the end being edited and Other the opposite end, so one function serves both rows with the
// two fields swapped.
template <int P::*F, int P::*Other>
bool chooseTorsion(CDesignGroup& g, int i)
{
    P* p = ParamsOf<P>(g);
    if (!p)
        return false;
    // Entries 1 to 3 are stored as 0 to 2, and 2 is a free end. Picking entry 3 for the start
    // while the end holds 2 is refused; with the end at 1 it is stored.
    if (i - 1 == 2 && p->*Other == 2)
        return Refuse(SI::BothEndsFree);
    p->*F = i - 1;
    return true;
}

template <int P::*F, int P::*Other>
Row torsionRow(const char* label)
{
    // Starts as an ordinary choice row and swaps in only the setter that knows the other end. Both
    // ends use the copy flag of the Advanced Torsion check, so the three are copied together.
    Row row = choiceRow<F, 3>(label, P::flagTorsion, 21123, NAMES(TorsionBCName));
    row.choose = &chooseTorsion<F, Other>;
    return row;
}

// --- rules

const P& params(const Rows& r)
{
    return Params<P>(r.scratch());
}
bool composite(const Rows& r)
{
    return params(r).composite;
}
// A check row shows what is under it while the groups agree and it is on.
template <bool P::*F>
bool offOrVaries(const Rows& r, int checkRow)
{
    // True means hide. When the groups differ on checkRow, the scratch group's flag cannot speak
    // for all of them. The torsion rules pass the boundary row itself, so Start Boundary is also
    // hidden when the groups' start conditions differ.
    return !r.isSame(checkRow) || !(params(r).*F);
}
std::vector<Row> makeRows()
{
    // A row's place in this list is its number, counted from 1, so a row added here shifts the
    // number of each later one.
    std::vector<Row> rows = {
        Row{.label = "Steel",
            .cell = ctSection,
            .labelOf =
                [](const CDesignGroup& g) {
                    // Without steel parameters the label falls back to "Steel".
                    const P* p = ParamsOf<P>(g);
                    return QString::fromLatin1(p && p->composite ? "Composite Beam" : "Steel");
                }},
        groupName("   Group Name"),
        Row{.label = "   Specification:",
            .cell = ctDropList,
            .helpId = 20903,
            .copyFlag = P::flagSpecification,
            .choices = [](const CDesignGroup&) { return 3; },
            .choiceName = NAMES(SteelCodeNames),
            .choice = [](const CDesignGroup& g) { return Params<P>(g).designCode - 1; },
            .choose = &chooseSpecification},
        hiddenMemberType("   Member Type:"),
        flagRow<&P::composite>("   Composite Beam?", P::flagComposite, 20445),
        overstrength("   Overstrength?"),
        Row{.label = "   Seismic Comp. Req.",
            .cell = ctDropList,
            .helpId = 21125,
            .copyFlag = P::flagSeismicCompact,
            .choices = [](const CDesignGroup&) { return 4; },
            .choiceName = NAMES(SeismicCompactName),
            .choice = [](const CDesignGroup& g) { return seismicChoice(Params<P>(g)); },
            .choose =
                [](CDesignGroup& g, int i) {
                    P* p = ParamsOf<P>(g);
                    if (!p)
                        return false;
                    // Entry 1 clears all three flags, entry 2 or 3 sets seismicCompact and one
                    // variant, and entry 4 sets seismicCompact alone. seismicChoice turns these
                    // back into the same entries.
                    p->seismicCompact = i > 1;
                    p->seismicFirst = i == 2;
                    p->seismicSecond = i == 3;
                    return true;
                },
            .same =
                [](const CDesignGroup& a, const CDesignGroup& b) {
                    // The three flags together make up the choice, so all of them must match for
                    // groups to count as equal.
                    const P& x = Params<P>(a);
                    const P& y = Params<P>(b);
                    return x.seismicCompact == y.seismicCompact && x.seismicFirst == y.seismicFirst
                        && x.seismicSecond == y.seismicSecond;
                }},
        shapeCategory<P>("   Shape Category:"),
        designSelection("   Design Selection:"),
        disableChecks("   Disable Checks?"),
        members("   Members:"),
        section("Bracing"),
    };
    // Appends rows 13 to 21 and must come right after the Bracing heading, row 12.
    AddBracing<P>(rows, StandardBracing);
    rows.push_back(section("Deflections"));
    // Appends rows 23 to 32, five for the strong axis and five for the weak one, which puts the
    // Concrete Slab heading at 33.
    AddDeflections<P>(rows);
    rows.insert(rows.end(),
                {
                    section("Concrete Slab"),
                    flagRow<&P::shored>("   Is Shored?", P::flagShored, 20892),
                    valueRow<&P::slabStrength>("   Strength, f'c", P::flagSlabStrength, 20330, unStress),
                    valueRow<&P::slabThickness>("   Thickness", P::flagSlabThickness, 20898, unSmallLength),
                    choiceRow<&P::concreteWeight, 3>("   Weight", P::flagConcreteWeight, 21056, NAMES(ConcreteName)),
                    valueRow<&P::beamSpacing>("   Beam Spacing", P::flagBeamSpacing, 20901, unSmallLength),
                    flagRow<&P::spandrel>("   Is Spandrel?", P::flagSpandrel, 20902),
                    valueRow<&P::overhang>("      Overhang", P::flagOverhang, 20680, unSmallLength),
                    valueRow<&P::slabSteelArea, true>("   Steel Area", P::flagSlabSteelArea, 20802, unSectionArea),
                    valueRow<&P::slabSteelHeight>("   Steel Height", P::flagSlabSteelHeight, 20803, unSmallLength),
                    section("Deck, Studs"),
                    choiceRow<&P::deck, 3>("   Deck Type", P::flagDeck, 20249, NAMES(DeckName)),
                    valueRow<&P::ribHeight>("      Rib Height", P::flagRibHeight, 20843, unSmallLength),
                    valueRow<&P::ribWidth>("      Rib Width", P::flagRibWidth, 20844, unSmallLength),
                    choiceRow<&P::stud, 6>("   Stud Type", P::flagStud, 20996, NAMES(StudName)),
                    valueRow<&P::studLength>("      Stud Length", P::flagStudLength, 20995, unSmallLength),
                    Row{.label = "      Rows, Nr",
                        .cell = ctText,
                        .helpId = 20676,
                        .copyFlag = P::flagStudRows,
                        .unit = unNumber,
                        .range = urPositive,
                        .number = [](const CDesignGroup& g) { return double(Params<P>(g).studRows); },
                        // Whole rows only: the typed number is cut to a whole one, which must be 1 or more.
                        .setNumber =
                            [](CDesignGroup& g, double v) {
                                P* p = ParamsOf<P>(g);
                                // Tested before the cut, so 0.5 is refused and never becomes 0
                                // rows, while 2.9 is stored as 2. The upper bound keeps the
                                // conversion to int in range.
                                if (!p || v < 1.0 || v > 1.0e6)
                                    return false;
                                p->studRows = int(v);
                                return true;
                            }},
                    valueRow<&P::studFu>("      Stud Fu", P::flagStudFu, 20994, unStress),
                    valueRow<&P::studHeight>("      Stud EmidHt", P::flagStudHeight, 20993, unSmallLength),
                    Row{.label = "Axial", .cell = ctSection, .collapsed = true},
                });
    // Appends rows 53 to 58 under the Axial heading that ends the list above.
    AddEffectiveLengths<P>(rows);
    rows.push_back(section("Constraints"));
    // Appends rows 60 to 67: a check, minimum, increment and maximum for the depth, then the same
    // for the width.
    AddSearchLimits<P>(rows);
    rows.insert(rows.end(),
                {
                    Row{.label = "Overrides", .cell = ctSection, .collapsed = true},
                    NotCompared(flagRow<&P::overrideFy>("   Override Fy?", P::flagFy, 20692)),
                    NotCompared(valueRow<&P::fy>("     Fy:", P::flagFy, 20360, unStress)),
                    NotCompared(flagRow<&P::overrideCb>("   Override Cb?", P::flagCb, 20681)),
                    NotCompared(valueRow<&P::cb>("     Cb Value:", P::flagCb, 20141, unNumber)),
                    flagRow<&P::advancedTorsion>("   Advanced Torsion?", P::flagTorsion, 21122),
                    torsionRow<&P::torsionStart, &P::torsionEnd>("      Start Boundary"),
                    torsionRow<&P::torsionEnd, &P::torsionStart>("      End Boundary"),
                });
    // Checks the number of rows in debug builds only, and not their order: two swapped rows would
    // pass here and be hidden by each other's rules.
    Q_ASSERT(rows.size() == std::size_t(SI::rowCount));
    return rows;
}

std::vector<Rule> makeRules()
{
    // Inner braces give a range and a bare number a single row: {{64, 67}} covers the four width
    // rows, while the sidesway rule names just 54 and 57. Rows under Always stay in the table
    // because the numbering counts them. Ranges written as plain numbers do not follow a change of
    // the enum.
    std::vector<Rule> hide = {
        {.when = &Unloaded<P>, .rows = {{1, SI::rowCount}}},
        {.when = &Always, .rows = {SI::rowMemberType, SI::rowSlabSteelArea, SI::rowSlabSteelHeight}},
        {.when = &Several, .rows = {SI::rowName, SI::rowDesignSelection, SI::rowMembers}},
        {.when = &HidesDesignSelection, .rows = {SI::rowDesignSelection}},
        {.when = [](const Rows& r) { return offOrVaries<&P::overrideCb>(r, SI::rowOverrideCb); }, .rows = {SI::rowCb}},
        {.when = [](const Rows& r) { return offOrVaries<&P::overrideFy>(r, SI::rowOverrideFy); }, .rows = {SI::rowFy}},
        {.when = [](const Rows& r) { return offOrVaries<&P::advancedTorsion>(r, SI::rowTorsionStart); },
         .rows = {SI::rowTorsionStart}},
        {.when = [](const Rows& r) { return offOrVaries<&P::advancedTorsion>(r, SI::rowTorsionEnd); },
         .rows = {SI::rowTorsionEnd}},
        {.when = [](const Rows& r) { return !r.isSame(SI::rowSeismic) || !params(r).supportsSeismicCompact(); },
         .rows = {SI::rowSeismic}},
        {.when = [](const Rows&) { return theProject.designCriteria().staticAnalysisType() == saSecondOrder; },
         .rows = {SI::rowSideswayZ, SI::rowSideswayY}},
        {.when = [](const Rows& r) { return params(r).designCode == 2; }, .rows = {SI::rowComposite}},
        // A composite beam is braced by its slab and bends about its strong axis only.
        {.when = &composite, .rows = {{12, 21}, {28, 32}, {71, 73}}},
        {.when = [](const Rows& r) { return !composite(r); }, .rows = {{33, 51}}},
        {.when = [](const Rows& r) { return !params(r).spandrel; }, .rows = {SI::rowOverhang}},
        {.when = [](const Rows& r) { return params(r).deck == 0; }, .rows = {SI::rowRibHeight, SI::rowRibWidth}},
        {.when = [](const Rows& r) { return params(r).deck != 1; }, .rows = {SI::rowStudHeight}},
        {.when = &SquareSection, .rows = {{64, 67}}},
    };
    // The shared rules get the number of one known row as a template argument and find their rows
    // from it, so these must match where makeRows placed the groups of rows.
    AddBracingRules<P, SI::rowBracing>(hide);
    AddDeflectionRules<P, SI::rowStrongType>(hide);
    AddEffectiveLengthRules<P, SI::rowManualKz>(hide);
    AddSearchLimitRules<P, SI::rowLimitDepth>(hide);
    return hide;
}

} // namespace

// The first rule hides rows 1 to 75 while no group is loaded, and the call in the body puts that
// into effect at once.
CSteelInspector::CSteelInspector() : m_rows(Table<&makeRows, &makeRules>(), state())
{
    // Nothing shows before a Load found a group.
    m_rows.UpdateShownRows();
}
