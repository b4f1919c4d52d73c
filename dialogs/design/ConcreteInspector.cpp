/*
 * Edits the selected concrete design groups, beams and columns alike, in one table: labels change
 * with the member type, and hide rules take away the rows that do not fit it. The row functions
 * read and write the scratch group, and Apply copies what was edited to the groups whose
 * parameters are of this class. Two things need extra copy flags there: bars edited in a dialog,
 * and width limits derived from the depth limits. WidthFollowsDepth decides both whether the width
 * rows are hidden and whether Apply may derive them, so the two must go on sharing it.
 */
#include "dialogs/design/ConcreteInspector.h"

#include "QMTData/Material.h"
#include "QMTData/gui/ConcBeamRebarDlg.h"
#include "QMTData/gui/ConcColumnRebarDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>

namespace {

using CI = CConcreteInspector;
using P = CConcreteParameters;
using namespace DesignRows;

// Shared by all inspectors of this class; made on the first call, it outlives each of them.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

const P& params(const Rows& r)
{
    return Params<P>(r.scratch());
}
// isColumn and isBeam are not opposites: a member type that is neither fails both. Code that tests
// only one of them puts such a group on the other side.
bool isColumn(const CDesignGroup& g)
{
    return Params<P>(g).designMemberType() == edmColumn;
}
bool isBeam(const CDesignGroup& g)
{
    return Params<P>(g).designMemberType() == edmBeam;
}

// A text that always shows the first group's.
using TextOf = QString (*)(const CDesignGroup&);
// With neither a copy flag nor a setter, such a row is for display only and gives Apply nothing to
// copy.
Row shownText(const char* label, unsigned help, TextOf text)
{
    return NotCompared(Row{.label = label, .cell = ctReadOnly, .helpId = help, .text = text});
}

// The column rebar patterns offered: those of the family of the first group's pattern (straight
// 0 and 1, round 2 to 4, the others 5 and 6).
int patternFirst(int pattern)
{
    // patternFirst and patternCount must split the patterns alike: for pattern 3 they give first 2
    // and count 3, that is patterns 2, 3 and 4; for pattern 6 they give 5 and 2, that is 5 and 6.
    return pattern <= 1 ? 0 : pattern <= 4 ? 2 : 5;
}
int patternCount(int pattern)
{
    return pattern >= 2 && pattern <= 4 ? 3 : 2;
}

// A width row reads "Stem Width" for a beam whose flange is wider than its stem.
template <bool Max>
QString widthLabel(const CDesignGroup& g)
{
    // The label speaks of a stem whenever the two widths are unequal, in either direction, and the
    // group is not a column. For a column the widths do not matter.
    const P& p = Params<P>(g);
    const bool stem = !isColumn(g) && !equal(p.flangeWidth, p.stemWidth);
    if (Max)
        return QString::fromLatin1(stem ? "   Max. Stem Width:" : "   Max. Width:");
    return QString::fromLatin1(stem ? "   Min. Stem Width:" : "   Min. Width:");
}

// A column's rows name beams where a beam's name columns.
template <const char* Beam, const char* Column>
QString byMemberType(const CDesignGroup& g)
{
    // A group that is not a column gets the beam's text, whether or not it is a beam.
    return QString::fromLatin1(isColumn(g) ? Column : Beam);
}
// The texts are named arrays because byMemberType takes them as template arguments, which string
// literals cannot be.
constexpr char kBeamOptions[] = "Beam Options";
constexpr char kColumnOptions[] = "Column Options";
constexpr char kStartWidth[] = "   Start Col. Width:";
constexpr char kStartDepth[] = "Start Beam Depth:";
constexpr char kEndWidth[] = "   End Col. Width:";
constexpr char kEndDepth[] = "End Beam Depth:";
constexpr char kStirrups[] = "Stirrups";
constexpr char kConfinement[] = "Confinement";

Row withLabel(Row row, QString (*labelOf)(const CDesignGroup&))
{
    row.labelOf = labelOf;
    return row;
}

// The row uses setText instead of setNumber so that it can refuse a number with its own message.
// Nothing is stored until all checks have passed, so refused text leaves the old number of legs.
bool takeLegs(CDesignGroup& g, const QString& text, QString& error)
{
    ETUnitError why = ueNone;
    const double v = Units::parse(unNumber, text, why, urPositive);
    P* p = ParamsOf<P>(g);
    if (!p)
        return false;
    // This is the message of the latest parse, so no other parse may come in between.
    if (why != ueNone) {
        error = Units::lastParseMessage();
        return false;
    }
    // The range is checked before the fraction is cut off: 1.9 is refused rather than becoming 1,
    // 99.7 is taken as 99, and 100 is refused.
    if (v < 2.0 || v >= 100.0) {
        error = QString::fromLatin1(CI::LegsOutOfRange);
        return false;
    }
    p->stirrupLegs = int(v);
    return true;
}

// The Edit Bars button: the beam's or the column's bars, edited in place in the scratch.
int editBars(CDesignGroup& g)
{
    // Returns 1 after OK, and 2 after any other end or when the group has no concrete parameters.
    // Both dialogs get the scratch's own parameters, not a copy as with the slab. The choice by
    // isBeam must match the one in Apply, which picks the copy flag of the bars.
    P* p = ParamsOf<P>(g);
    if (!p)
        return 2;
    QWidget* parent = QApplication::activeWindow();
    if (isBeam(g)) {
        TConcBeamRebarDlg dlg(*p, parent);
        return dlg.DoModal() == IDOK ? 1 : 2;
    }
    TConcColumnRebarDlg dlg(*p, parent);
    return dlg.DoModal() == IDOK ? 1 : 2;
}

// The rows must stand in the order of the enum, since the rules, EllipsisPressed and Apply all
// name them by number. Beam and column rows are both always built; the rules choose between them
// later.
std::vector<Row> makeRows()
{
    std::vector<Row> rows = {
        section("Concrete"),
        groupName("   Group Name"),
        shownText("   Specification:", 20903,
                  [](const CDesignGroup&) { return QString::fromLatin1(CI::Specification); }),
        memberType<P>("   Member Type:", 2),
        overstrength("   Overstrength?"),
        disableChecks("   Disable Checks?"),
        members("   Members:"),
        flagField<&P::highSeismic>("   High Seismic?", P::flagHighSeismic, 20085),
        section("Design"),
        designSelection("   Design Selection:"),
        limitValue<P, ecDepth, false>("   Min. Depth:", 20271),
        limitValue<P, ecDepth, true>("   Max. Depth:", 20271),
        limitIncrement<P, ecDepth>("   Increment Depth:", 20271),
        withLabel(limitValue<P, ecWidth, false>("   Min. Width:", 20271), &widthLabel<false>),
        withLabel(limitValue<P, ecWidth, true>("   Max. Width:", 20271), &widthLabel<true>),
        limitIncrement<P, ecWidth>("   Increment Width:", 20271),
        section("Details"),
        NotCompared(Row{.label = "   Adjust Rebar:",
                        .cell = ctEllipsis,
                        .helpId = 20000,
                        .text = [](const CDesignGroup&) { return QStringLiteral("Edit Bars..."); },
                        .press = &editBars}),
        shownText("   Top Rebar:", 20096, [](const CDesignGroup& g) { return Params<P>(g).beamRebar.barText(0); }),
        shownText("   Bottom Rebar:", 20083, [](const CDesignGroup& g) { return Params<P>(g).beamRebar.barText(3); }),
        shownText("   Side Rebar:", 20088,
                  [](const CDesignGroup& g) { return Params<P>(g).beamRebar.barSet(5).text(false); }),
        shownText("   Stirrup Spacing:", 20090, [](const CDesignGroup& g) { return Params<P>(g).stirrupText(); }),
        shownText("   Column Rebar:", 20150,
                  [](const CDesignGroup& g) {
                      const SRebarSet& bars = Params<P>(g).columnRebar;
                      if (bars.count <= 0)
                          return QStringLiteral("-None-");
                      // The temporary behind qPrintable lives to the end of this statement, by
                      // which time asprintf has built its own string. A count of 8 gives "8-" and
                      // the size name.
                      return QString::asprintf("%d-%s", bars.count, qPrintable(TableItem(RebarSizeName, bars.size)));
                  }),
        withLabel(section("Beam Options"), &byMemberType<kBeamOptions, kColumnOptions>),
        Row{.label = "   Rebar Pattern:",
            .cell = ctDropList,
            .helpId = 20153,
            .copyFlag = P::flagPattern,
            .choices = [](const CDesignGroup& g) { return patternCount(Params<P>(g).rebarPattern); },
            .choiceName =
                [](const CDesignGroup& g, int i) {
                    // Entries count from 1 within the family: for pattern 5 or 6, entry 2 is name
                    // 5 + 2 - 1 = 6.
                    return TableItem(ColumnRebarPattern, patternFirst(Params<P>(g).rebarPattern) + i - 1);
                },
            .choice =
                [](const CDesignGroup& g) {
                    // The inverse of choose below: pattern 4 is entry 4 - 2 + 1 = 3 of its family.
                    const int p = Params<P>(g).rebarPattern;
                    return p - patternFirst(p) + 1;
                },
            .choose =
                [](CDesignGroup& g, int i) {
                    P* p = ParamsOf<P>(g);
                    if (!p)
                        return false;
                    // The family comes from the old pattern, so a choice never leaves it: pattern
                    // 3 with entry 3 becomes 2 + 3 - 1 = 4.
                    p->rebarPattern = patternFirst(p->rebarPattern) + i - 1;
                    return true;
                },
            .same = [](const CDesignGroup& a,
                       const CDesignGroup& b) { return Params<P>(a).rebarPattern == Params<P>(b).rebarPattern; }},
        valueField<&P::mainFy>("   Main Fy:", P::flagMainFy, 20087, unStress),
        Row{.label = "   f'c:",
            .cell = ctReadOnly,
            .helpId = 20155,
            .unit = unStress,
            .number = [](const CDesignGroup& g) { return g.material().concreteStrength(); }},
        valueField<&P::beamSpacing>("   Beam Spacing:", P::flagBeamSpacing, 20089, unSmallLength),
        valueField<&P::topCover>("   Top Cover:", P::flagTopCover, 20084, unSmallLength),
        valueField<&P::bottomCover>("   Bottom Cover:", P::flagBottomCover, 20084, unSmallLength),
        valueField<&P::columnCover>("   Cover:", P::flagColumnCover, 20149, unSmallLength),
        NotCompared(
            choiceField<&P::spliceType, 4>("   Splice Type:", P::flagSplice, 21128, DESIGN_NAMES(ColumnSpliceNames))),
        withLabel(valueField<&P::startWidth>(kStartWidth, P::flagStartWidth, 20350, unSmallLength),
                  &byMemberType<kStartWidth, kStartDepth>),
        withLabel(valueField<&P::endWidth>(kEndWidth, P::flagEndWidth, 20350, unSmallLength),
                  &byMemberType<kEndWidth, kEndDepth>),
        withLabel(section("Stirrups"), &byMemberType<kStirrups, kConfinement>),
        valueField<&P::stirrupFy>("   Fy:", P::flagStirrupFy, 20091, unStress),
        choiceField<&P::stirrupSize, 19>("   Size:", P::flagStirrupSize, 20092, DESIGN_NAMES(RebarSizeName)),
        NotCompared(Row{.label = "   Spacing:",
                        .cell = ctReadOnly,
                        .helpId = 20154,
                        .unit = unSmallLength,
                        .number = [](const CDesignGroup& g) { return Params<P>(g).confinementSpacing; }}),
        // Whole legs, 2 to 99: the typed number is cut to a whole one.
        Row{.label = "   Number of Legs:",
            .cell = ctText,
            .helpId = 20094,
            .copyFlag = P::flagLegs,
            .unit = unNumber,
            .number = [](const CDesignGroup& g) { return double(Params<P>(g).stirrupLegs); },
            .setText = &takeLegs},
        flagField<&P::symmetricStirrups>("   Symmetric?", P::flagSymmetric, 20093),
        section("Columns"),
        valueField<&P::beta>("   Parme Beta:", P::flagBeta, 20152, unNumber),
        sidesway<P, false>("   Is z Sidesway?", 20896),
        manualK<P, false>("   Manual Kz?", 20693),
        kFactor<P, false>("      Strong Kz:", 20448),
        sidesway<P, true>("   Is y Sidesway?", 20896),
        manualK<P, true>("   Manual Ky?", 20694),
        kFactor<P, true>("      Weak Ky:", 20449),
        valueField<&P::magnifierZ>("   Mom. Magnifier z:", P::flagMagnifierZ, 20151, unNumber),
        valueField<&P::magnifierY>("   Mom. Magnifier y:", P::flagMagnifierY, 20151, unNumber),
    };
    // Debug builds only, and only the number of rows; their order is not checked.
    Q_ASSERT(rows.size() == std::size_t(CI::rowCount));
    return rows;
}

// A K value is shown only while the groups agree on its manual check and it is on. The pattern row
// is hidden for columns with different patterns, because its list offers only the family of the
// scratch's pattern, which may not be theirs.
std::vector<Rule> makeRules()
{
    return {
        {.when = &Unloaded<P>, .rows = {{1, CI::rowCount}}},
        {.when = &Several, .rows = {CI::rowName, CI::rowMembers, CI::rowDesignSelection}},
        {.when = &HidesDesignSelection, .rows = {CI::rowDesignSelection}},
        {.when = [](const Rows& r) { return !r.isSame(CI::rowManualKz) || !params(r).overrideK(false); },
         .rows = {CI::rowKz}},
        {.when = [](const Rows& r) { return !r.isSame(CI::rowManualKy) || !params(r).overrideK(true); },
         .rows = {CI::rowKy}},
        // A beam has no column rows, a column no beam bars, spacing or covers.
        {.when = [](const Rows& r) { return isBeam(r.scratch()); },
         .rows = {CI::rowColumnRebar,
                  CI::rowPattern,
                  CI::rowCover,
                  CI::rowSplice,
                  CI::rowConfinement,
                  {CI::rowColumns, CI::rowMagnifierY}}},
        {.when = [](const Rows& r) { return isColumn(r.scratch()) && !r.isSame(CI::rowPattern); },
         .rows = {CI::rowPattern}},
        {.when = [](const Rows& r) { return isColumn(r.scratch()); },
         .rows = {{CI::rowTopRebar, CI::rowStirrupSpacing},
                  {CI::rowBeamSpacing, CI::rowBottomCover},
                  CI::rowStartWidth,
                  CI::rowEndWidth,
                  CI::rowLegs,
                  CI::rowSymmetric}},
        {.when = [](const Rows& r) { return CI::WidthFollowsDepth(r.scratch()); },
         .rows = {{CI::rowMinWidth, CI::rowWidthIncrement}}},
        // The reinforcement is the last design's, shown while its unity checks are valid.
        {.when = [](const Rows& r) { return !r.scratch().areUnityChecksValid(); },
         .rows = {{CI::rowDetails, CI::rowColumnRebar}}},
    };
}

} // namespace

CConcreteInspector::CConcreteInspector() : m_rows(Table<&makeRows, &makeRules, CountNameTight>(), state())
{
    // Nothing shows before a Load found a group.
    m_rows.UpdateShownRows();
}

// A beam qualifies only with a square section: 12 by 12 does, 12 by 20 does not. A column also
// qualifies, whatever its sides, with a pattern above 1, that is any but the straight ones. A
// group that is neither keeps its own width limits.
bool CConcreteInspector::WidthFollowsDepth(const CDesignGroup& scratch)
{
    const CProperty& section = scratch.property(1);
    const bool square = equal(section.depth(), section.width());
    if (isBeam(scratch))
        return square;
    if (isColumn(scratch))
        return Params<P>(scratch).rebarPattern > 1 || square;
    return false;
}

// The Members button is handled here, and only for a single group on a shown row; every other
// button, Edit Bars among them, goes to the function in its table row.
int CConcreteInspector::EllipsisPressed(int row)
{
    if (row == rowMembers && m_rows.IsRowShown(row) && m_rows.count() == 1)
        return DesignRows::EditGroupMembers();
    return m_rows.EllipsisPressed(row);
}

bool CConcreteInspector::Apply()
{
    CDesignGroup& scratch = m_rows.scratch();
    P* p = ParamsOf<P>(scratch);
    const bool bars = m_rows.isEdited(rowAdjustRebar);
    // All edit marks are read before ApplyGroups runs. A null p, from a scratch without concrete
    // parameters, ends the test before it is used.
    const bool widthFollows =
        p && WidthFollowsDepth(scratch) && (m_rows.isEdited(rowMinDepth) || m_rows.isEdited(rowMaxDepth));
    if (widthFollows) {
        // Hidden width rows cannot be typed in, so the depth limits are carried over: a depth of
        // 12 to 24 in steps of 2 gives a width of 12 to 24 in steps of 2.
        p->constrain(ecWidth, p->minimum(ecDepth), p->maximum(ecDepth));
        p->setIncrement(ecWidth, p->increment(ecDepth));
    }
    return ApplyGroups(m_rows, &IsOfClass<P>, [&] {
        // The dialog changed the bars directly in the scratch, so this flag is what marks them for
        // copying, for the beam or the column set.
        if (bars)
            CData::setCopyFlag(isBeam(scratch) ? P::flagBeamRebar : P::flagColumnRebar, true);
        // No width row was edited, so without this flag the derived limits would have no mark of
        // their own.
        if (widthFollows)
            CData::setCopyFlag(P::flagWidthLimits, true);
        // A new parameter makes the last design's checks out of date; new bars are checked.
        if (!bars && CData::countSetFlags() > 0) {
            // The count is taken before the out-of-date flag is set, as that flag would itself
            // make it more than 0. Invalidating changes only the scratch; the flag marks that
            // state for copying to the groups.
            scratch.invalidateDesign();
            CData::setCopyFlag(CDesignGroup::flagChecksOutOfDate, true);
        }
    });
}
