/*
 * Shows and edits the definition of one report: its name, contents, filters and view options, and
 * the options of the table or design block that is current in it. The scratch object holds a
 * pointer to the report, so a row setter changes the report itself at once, before Apply. Apply
 * then brings the project's saved copy into line: it updates it, stores a first one or completes a
 * deletion, and announces the change. Load has to run first for a saved report, since it finds the
 * index of the saved copy that SetCheck and Apply work with. Hide rules leave only the rows that
 * suit the report, the model and the current object.
 */
#include "dialogs/inspectors/ReportInspector.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportTable.h"
#include "dialogs/framework/ReportDialogs.h"
#include "dialogs/framework/ShellMessages.h"
#include "toolkit/core/MainWnd.h"

#include <cmath>
#include <vector>

namespace {

using S = SReportView;
using Row = TInspectorRow<S>;
using R = TInspectorRows<S>;
using I = CReportInspector;

// One object for the whole class, so the state is common to all report inspectors and outlives
// each of them.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// The cast gives null when the main window is not a QWidget, or when there is none; the dialogs
// then get a null parent.
QWidget* mainWindow()
{
    return dynamic_cast<QWidget*>(AfxGetMainWnd());
}

// --- the parts the window made current

CReportTable* currentTable(const S& s)
{
    // The current object may be missing or of another part, so both are tested. The part code is
    // what makes the static_cast valid.
    if (!s.report)
        return nullptr;
    CReportObject* o = s.report->object(s.report->currentObject());
    return o && o->part() == rpTable ? static_cast<CReportTable*>(o) : nullptr;
}

// Looks at the same current object as currentTable, so at most one of the two returns something:
// the table rows and the design rows are never both in use.
CReportDesign* currentDesign(const S& s)
{
    if (!s.report)
        return nullptr;
    CReportObject* o = s.report->object(s.report->currentObject());
    return o && o->part() == rpDesign ? static_cast<CReportDesign*>(o) : nullptr;
}

// Whether the report has a table of one of the codes.
bool hasTable(const CReport& r, std::initializer_list<int> codes)
{
    for (int i = 0; i < r.objects(); ++i)
        if (const CReportObject* o = r.object(i); o->part() == rpTable)
            for (int code : codes)
                if (o->code() == code)
                    return true;
    return false;
}

// The side load table is left out here, because the Area Side Loads row has a test of its own in
// lacksSideLoadTables.
bool hasSideTables(const CReport& r)
{
    return hasTable(r, {tbAreaSides, tbAreaSideForces, tbAreaSideShears, tbAreaSideMoments});
}

// A table of member results takes member offsets; one of cable results, cable offsets.
int offsetsOf(const CReportTable& t)
{
    // A table with both kinds of results counts as a member table. The setter of the Result
    // Offsets row tests in the same order, so the value shown is the one an edit changes.
    return t.hasCableResults() && !t.hasMemberResults() ? t.cableOffsets() : t.memberOffsets();
}

// --- row makers

Row section(const char* label, unsigned helpId = 0)
{
    return Row{.label = label, .cell = ctSection, .helpId = helpId};
}

// An object option: all, selected or named objects.
template <int (*Get)(const CReport&), void (*Set)(CReport&, int)>
Row option(const char* label)
{
    // The getter and setter are template arguments, which lets the lambdas do without captures.
    // List choices count from 1 and the stored options from 0, so choice 3 is stored as option 2.
    Row r{.label = label, .cell = ctDropList, .helpId = 20828};
    r.choices = [](const S&) { return 3; };
    r.choiceName = [](const S&, int i) { return ObjectOptionName(i - 1); };
    r.choice = [](const S& s) { return Get(*s.report) + 1; };
    r.choose = [](S& s, int i) {
        Set(*s.report, i - 1);
        return true;
    };
    return r;
}

// A row for the name filter of one kind of object. Blank text is refused without a message and the
// old filter stays, so a filter cannot be emptied here.
template <const CNameFilter& (*Get)(const CReport&), void (*Set)(CReport&, const CNameFilter&)>
Row names(const char* label)
{
    Row r{.label = label, .cell = ctText, .helpId = 20826};
    r.text = [](const S& s) { return Get(*s.report).list(); };
    r.setText = [](S& s, const QString& text, QString&) {
        if (text.trimmed().isEmpty())
            return false;
        Set(*s.report, CNameFilter(text));
        return true;
    };
    return r;
}

// The options and filters by kind.
int nodeOption(const CReport& r)
{
    return r.nodeOption();
}
void setNodeOption(CReport& r, int o)
{
    r.setNodeOption(o);
}
// These small functions give each kind of element an address of its own, which the row makers and
// hide rules take as a template argument.
template <int Kind>
int elementOption(const CReport& r)
{
    return r.elementOption(Kind);
}
template <int Kind>
void setElementOption(CReport& r, int o)
{
    r.setElementOption(Kind, o);
}
int sideOption(const CReport& r)
{
    return r.sideOption();
}
void setSideOption(CReport& r, int o)
{
    r.setSideOption(o);
}
int nodalLoadOption(const CReport& r)
{
    return r.nodalLoadOption();
}
void setNodalLoadOption(CReport& r, int o)
{
    r.setNodalLoadOption(o);
}
template <int Kind>
int elementLoadOption(const CReport& r)
{
    return r.elementLoadOption(Kind);
}
template <int Kind>
void setElementLoadOption(CReport& r, int o)
{
    r.setElementLoadOption(Kind, o);
}
int designGroupOption(const CReport& r)
{
    return r.designGroupOption();
}
void setDesignGroupOption(CReport& r, int o)
{
    r.setDesignGroupOption(o);
}
const CNameFilter& nodeFilter(const CReport& r)
{
    return r.nodeFilter();
}
void setNodeFilter(CReport& r, const CNameFilter& f)
{
    r.setNodeFilter(f);
}
template <int Kind>
const CNameFilter& elementFilter(const CReport& r)
{
    return r.elementFilter(Kind);
}
template <int Kind>
void setElementFilter(CReport& r, const CNameFilter& f)
{
    r.setElementFilter(Kind, f);
}
const CNameFilter& sideFilter(const CReport& r)
{
    return r.sideFilter();
}
void setSideFilter(CReport& r, const CNameFilter& f)
{
    r.setSideFilter(f);
}

// A plate stress surface of the current table (0 mid-plane, 1 top, 2 bottom face).
template <int Surface>
Row surface(const char* label, unsigned helpId)
{
    Row r{.label = label, .cell = ctCheck, .helpId = helpId};
    r.flag = [](const S& s) {
        const CReportTable* t = currentTable(s);
        return t && t->planarStress(Surface);
    };
    r.setFlag = [](S& s, bool on) {
        if (CReportTable* t = currentTable(s))
            t->setPlanarStress(Surface, on);
    };
    return r;
}

// Whether a name is a saved report's, other than the report's own saved copy.
bool isOtherSavedName(const S& s, const QString& name)
{
    // The index of the report's own saved copy is passed along so that it is left out of the
    // search; otherwise a saved report would clash with itself.
    return theProject.savedReportNamed(name, s.saved) != 0;
}

// An empty name, the placeholder for unsaved reports or the present name is no edit and returns
// false without a message. Only a clash with another saved report fills in error. The typed text
// is trimmed before each test, so " A " and "A" are the same name.
bool rename(S& s, const QString& typed, QString& error)
{
    const QString name = typed.trimmed();
    if (name.isEmpty() || name == QLatin1String(I::UnsavedName) || name == s.report->name())
        return false;
    if (isOtherSavedName(s, name)) {
        error = QStringLiteral("A saved report is already named \"%1\".  Please choose another name.").arg(name);
        return false;
    }
    s.report->setName(name);
    return true;
}

// The resource scope has to last until the dialog returns, so the pick is called inside this
// function.
int pickCases(S& s, int (*pick)(QWidget*, CReport&))
{
    const CResourceHandleScope resources(BVDialogModule());
    return pick(mainWindow(), *s.report);
}

// Builds the rows in the order of the row numbers in CReportInspector, which the hide rules,
// SetCheck and Apply use. A row inserted here needs its number at the same place there.
std::vector<Row> makeRows()
{
    std::vector<Row> t;
    Row type{.label = "Report Type:", .cell = ctReadOnly, .helpId = 20814};
    type.text = [](const S& s) { return ReportTypeName(s.report->reportType()); };
    t.push_back(type);

    Row name{.label = "Name:", .cell = ctText, .helpId = 20852};
    // Type 3 is shown as a style: the label changes and the name becomes read-only, while the
    // other types can be renamed.
    name.labelOf = [](const S& s) {
        return QString::fromLatin1(s.report->reportType() == 3 ? "Style Name:" : "Name:");
    };
    name.cellOf = [](const R& rows, int) { return rows.scratch().report->reportType() == 3 ? ctReadOnly : ctText; };
    name.text = [](const S& s) { return s.report->name(); };
    name.setText = &rename;
    t.push_back(name);

    Row contents{.label = "Contents:", .cell = ctEllipsis, .helpId = 20818};
    contents.text = [](const S& s) { return QStringLiteral("%1 items").arg(s.report->objects()); };
    // The dialog gets the report itself and not a copy, so what it changes is changed in the
    // report at once.
    contents.press = [](S& s) { return ReportIncludesDialog(mainWindow(), *s.report); };
    t.push_back(contents);

    t.push_back(section("Filters"));
    Row loadCases{.label = "   Load Cases:", .cell = ctDropList, .helpId = 20816};
    // Two choices, not the three of the object options below: option 0 is choice 1, and option 1,
    // the listed cases, is choice 2.
    loadCases.choices = [](const S&) { return 2; };
    loadCases.choiceName = [](const S&, int i) { return ObjectOptionName(i - 1); };
    loadCases.choice = [](const S& s) { return s.report->loadCaseOption() + 1; };
    loadCases.choose = [](S& s, int i) {
        s.report->setLoadCaseOption(i - 1);
        // Listed cases: which ones, at once.
        if (s.report->loadCaseOption() == 1)
            pickCases(s, &ReportPickLoadCases);
        return true;
    };
    t.push_back(loadCases);
    Row resultCases{.label = "   Result Cases:", .cell = ctDropList, .helpId = 20811};
    resultCases.choices = [](const S&) { return int(rcoCount); };
    resultCases.choiceName = [](const S&, int i) { return ResultCaseOptionName(i - 1); };
    resultCases.choice = [](const S& s) { return s.report->resultCaseOption() + 1; };
    // The option is stored first and read back, so the pick dialog opens only when the report now
    // holds the listed option. Its result is not used, and the choice counts as made either way.
    resultCases.choose = [](S& s, int i) {
        s.report->setResultCaseOption(i - 1);
        if (s.report->resultCaseOption() == rcoListed)
            pickCases(s, &ReportPickResultCases);
        return true;
    };
    t.push_back(resultCases);

    t.push_back(option<&nodeOption, &setNodeOption>("   Nodes:"));
    t.push_back(names<&nodeFilter, &setNodeFilter>("     Name Filter:"));
    t.push_back(option<&elementOption<eeMember>, &setElementOption<eeMember>>("   Members:"));
    t.push_back(names<&elementFilter<eeMember>, &setElementFilter<eeMember>>("     Name Filter:"));
    t.push_back(option<&elementOption<eePlanar>, &setElementOption<eePlanar>>("   Plates:"));
    t.push_back(names<&elementFilter<eePlanar>, &setElementFilter<eePlanar>>("     Name Filter:"));
    t.push_back(option<&elementOption<eeSpring>, &setElementOption<eeSpring>>("   Springs:"));
    t.push_back(names<&elementFilter<eeSpring>, &setElementFilter<eeSpring>>("     Name Filter:"));
    t.push_back(option<&sideOption, &setSideOption>("   Area Sides:"));
    t.push_back(names<&sideFilter, &setSideFilter>("     Area Name Filter:"));
    t.push_back(option<&nodalLoadOption, &setNodalLoadOption>("   Nodal Loads:"));
    t.push_back(option<&elementLoadOption<eeMember>, &setElementLoadOption<eeMember>>("   Member Loads:"));
    t.push_back(option<&elementLoadOption<eePlanar>, &setElementLoadOption<eePlanar>>("   Plate Loads:"));
    // Uses the same option as the Area Sides row, so a change in one of the two rows shows in the
    // other.
    t.push_back(option<&sideOption, &setSideOption>("   Area Side Loads:"));
    t.push_back(option<&designGroupOption, &setDesignGroupOption>("   Design Groups:"));

    t.push_back(section("Options"));
    Row grid{.label = "   Spreadsheet View:", .cell = ctCheck, .helpId = 20893};
    grid.flag = [](const S& s) { return s.report->showAsGrid(); };
    grid.setFlag = [](S& s, bool on) { s.report->setShowAsGrid(on); };
    t.push_back(grid);
    // Never checked: a click deletes the saved copy (CReportInspector::SetCheck).
    Row deleteSaved{.label = "   Delete Saved?", .cell = ctCheck, .helpId = 20810};
    // The flag is constant because the row acts as a button; both its texts read the same for that
    // reason.
    deleteSaved.flag = [](const S&) { return false; };
    deleteSaved.yes = " Delete?";
    deleteSaved.no = " Delete?";
    t.push_back(deleteSaved);

    t.push_back(section("Table Options", 20813));
    Row tableName{.label = "   Name:", .cell = ctReadOnly, .helpId = 20813};
    // The placeholder text stands in when no table is current. The hide rules take the row away in
    // that case, yet the text must not rely on a table.
    tableName.text = [](const S& s) {
        const CReportTable* table = currentTable(s);
        return table ? table->name() : QString::fromLatin1(VARIES_TEXT);
    };
    t.push_back(tableName);
    Row columns{.label = "   Columns:", .cell = ctEllipsis, .helpId = 20834};
    columns.text = [](const S& s) {
        const CReportTable* table = currentTable(s);
        return table ? QString::number(table->includedColumns()) : QString::fromLatin1(VARIES_TEXT);
    };
    columns.press = [](S& s) {
        CReportTable* table = currentTable(s);
        // Without a table the press answers 2, which differs from IDOK, so it does not pass for a
        // confirmed dialog.
        return table ? TableEditDialog(mainWindow(), *s.report, *table, false) : 2;
    };
    t.push_back(columns);
    Row filter{.label = "   Results Filter:", .cell = ctDropList, .helpId = 20831};
    filter.choices = [](const S&) { return 2; };
    filter.choiceName = [](const S&, int i) {
        return QString::fromLatin1(i == 1 ? "All Results" : i == 2 ? "Column Extremes" : ERROR_TEXT);
    };
    // Any option other than 0 is shown as "Column Extremes", while an edit stores just 0 or 1.
    filter.choice = [](const S& s) {
        const CReportTable* table = currentTable(s);
        return table && table->option() != 0 ? 2 : 1;
    };
    filter.choose = [](S& s, int i) {
        CReportTable* table = currentTable(s);
        if (!table)
            return false;
        table->setOption(i - 1);
        return true;
    };
    t.push_back(filter);
    Row offsets{.label = "   Result Offsets:", .cell = ctText, .helpId = 20560};
    offsets.text = [](const S& s) {
        const CReportTable* table = currentTable(s);
        return table ? QString::number(offsetsOf(*table)) : QString::fromLatin1(VARIES_TEXT);
    };
    offsets.setText = [](S& s, const QString& text, QString&) {
        CReportTable* table = currentTable(s);
        if (!table)
            return false;
        // The accepted range is 3 to 201. The parse error has to be read right after the call,
        // before another parse can replace it.
        const double v = Units::parseRange(unNumber, text, 3.0, 201.0);
        if (Units::lastParseError() != ueNone)
            return false;
        // Rounded to the nearest whole number, not cut off: 20.6 gives 21 offsets.
        const int n = int(std::lround(v));
        if (table->hasMemberResults())
            table->memberOffsets(n);
        else if (table->hasCableResults())
            table->cableOffsets(n);
        else
            return false;
        return true;
    };
    t.push_back(offsets);
    t.push_back(surface<0>("   Plate Mid-Plane:", 20833));
    t.push_back(surface<1>("   Plate Top-Face:", 20835));
    t.push_back(surface<2>("   Plate Bottom-Face:", 20829));

    t.push_back(section("Design"));
    Row designName{.label = "   Name:", .cell = ctReadOnly, .helpId = 20813};
    designName.text = [](const S& s) {
        const CReportDesign* design = currentDesign(s);
        return design ? design->name() : QString::fromLatin1(VARIES_TEXT);
    };
    t.push_back(designName);
    Row designReport{.label = "   Report Type:", .cell = ctDropList, .helpId = 20295};
    designReport.choices = [](const S&) { return 3; };
    designReport.choiceName = [](const S&, int i) { return DesignOptionName(i - 1); };
    designReport.choice = [](const S& s) {
        const CReportDesign* design = currentDesign(s);
        return design ? design->option() + 1 : 1;
    };
    designReport.choose = [](S& s, int i) {
        CReportDesign* design = currentDesign(s);
        if (!design)
            return false;
        design->setOption(i - 1);
        return true;
    };
    t.push_back(designReport);
    Row echo{.label = "   Echo Input:", .cell = ctCheck, .helpId = 20285};
    echo.flag = [](const S& s) {
        const CReportDesign* design = currentDesign(s);
        return design && design->showParameters();
    };
    echo.setFlag = [](S& s, bool on) {
        if (CReportDesign* design = currentDesign(s))
            design->setShowParameters(on);
    };
    t.push_back(echo);
    // Guards the count against the row numbers in builds with assertions; it cannot tell whether
    // two rows are swapped.
    Q_ASSERT(int(t.size()) == I::rowCount);
    return t;
}

const std::vector<Row>& rowTable()
{
    static const std::vector<Row> rows = makeRows();
    return rows;
}

using Rule = THideRule<S>;

// Hides rows when the report (or the model) lacks something.
template <bool (*Lacks)(const CReport&)>
Rule hideWhen(CRowSet rows)
{
    Rule r;
    // The test comes in as a template argument, so the lambda captures nothing. It reads the
    // report through the scratch and so sees edits that are not applied yet.
    r.when = [](const R& view) { return Lacks(*view.scratch().report); };
    r.rows = rows;
    return r;
}

template <int Kind>
bool lacksKind(const CReport& r)
{
    return !r.hasObjectType(Kind);
}
// Asks the model and ignores the report; the parameter is there only to fit the signature hideWhen
// expects.
template <ETElement Kind>
bool modelLacks(const CReport&)
{
    return theModel.elements(Kind, EScope::All).size() == 0;
}
bool modelLacksAreas(const CReport&)
{
    return theModel.areas(EScope::All).size() == 0;
}
bool lacksSideTables(const CReport& r)
{
    return !hasSideTables(r);
}
bool lacksSideLoadTables(const CReport& r)
{
    return !hasTable(r, {tbAreaSideLoads});
}
bool lacksResults(const CReport& r)
{
    return !r.hasResults();
}
// Takes the getter of an option, so one test serves nodes, elements and sides: a name filter has a
// use only while the option is ooNamed.
template <int (*Option)(const CReport&)>
bool notNamed(const CReport& r)
{
    return Option(r) != ooNamed;
}

const std::vector<Rule>& hideRules()
{
    // A row may stand in several rules, each with a reason of its own. The member name filter has
    // three: the model has no members, the report lists none, or the option is not named objects.
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> h;
        // A check or analysis report keeps the program's name; only a saved report has a saved copy.
        h.push_back({.when = [](const R& v) { return v.scratch().report->reportType() == 0; }, .rows = {I::rowName}});
        h.push_back(
            {.when = [](const R& v) { return v.scratch().report->reportType() != 2; }, .rows = {I::rowDeleteSaved}});
        // What the model does not hold.
        h.push_back(hideWhen<&modelLacks<eeMember>>({I::rowMembers, I::rowMemberNames, I::rowMemberLoads}));
        h.push_back(hideWhen<&modelLacks<eePlanar>>({I::rowPlates, I::rowPlateNames, I::rowPlateLoads}));
        h.push_back(hideWhen<&modelLacks<eeSpring>>({I::rowSprings, I::rowSpringNames}));
        h.push_back(hideWhen<&modelLacksAreas>({I::rowSides, I::rowSideNames, I::rowSideLoads}));
        // What the report does not list.
        h.push_back(hideWhen<&lacksKind<roNode>>({I::rowNodes, I::rowNodeNames}));
        h.push_back(hideWhen<&lacksKind<roMember>>({I::rowMembers, I::rowMemberNames}));
        h.push_back(hideWhen<&lacksKind<roPlate>>({I::rowPlates, I::rowPlateNames}));
        h.push_back(hideWhen<&lacksKind<roSpring>>({I::rowSprings, I::rowSpringNames}));
        h.push_back(hideWhen<&lacksKind<roNodalLoad>>({I::rowNodalLoads}));
        h.push_back(hideWhen<&lacksKind<roMemberLoad>>({I::rowMemberLoads}));
        h.push_back(hideWhen<&lacksKind<roPlateLoad>>({I::rowPlateLoads}));
        h.push_back(hideWhen<&lacksKind<roDesignGroup>>({I::rowDesignGroups}));
        h.push_back(hideWhen<&lacksSideTables>({I::rowSides, I::rowSideNames}));
        h.push_back(hideWhen<&lacksSideLoadTables>({I::rowSideLoads}));
        // Result cases only with results; a name filter only for named objects.
        h.push_back(hideWhen<&lacksResults>({I::rowResultCases}));
        h.push_back(hideWhen<&notNamed<&nodeOption>>({I::rowNodeNames}));
        h.push_back(hideWhen<&notNamed<&elementOption<eeMember>>>({I::rowMemberNames}));
        h.push_back(hideWhen<&notNamed<&elementOption<eePlanar>>>({I::rowPlateNames}));
        h.push_back(hideWhen<&notNamed<&elementOption<eeSpring>>>({I::rowSpringNames}));
        h.push_back(hideWhen<&notNamed<&sideOption>>({I::rowSideNames}));
        // The current table's options: a model table has none; offsets for member and cable
        // results, surfaces for plate stresses.
        h.push_back({.when = [](const R& v) { return !currentTable(v.scratch()); },
                     .rows = {I::rowTableOptions, I::rowTableName, I::rowColumns, I::rowResultsFilter, I::rowOffsets,
                              I::rowMidPlane, I::rowTopFace, I::rowBottomFace}});
        h.push_back({.when =
                         [](const R& v) {
                             // The null test leaves the case of no current table to the rule
                             // above. A table without results keeps its heading and name and loses
                             // the other table rows.
                             const CReportTable* t = currentTable(v.scratch());
                             return t && !t->hasResults();
                         },
                     .rows = {I::rowColumns, I::rowResultsFilter, I::rowOffsets, I::rowMidPlane, I::rowTopFace,
                              I::rowBottomFace}});
        h.push_back({.when =
                         [](const R& v) {
                             const CReportTable* t = currentTable(v.scratch());
                             return t && !t->hasMemberResults() && !t->hasCableResults();
                         },
                     .rows = {I::rowOffsets}});
        h.push_back({.when =
                         [](const R& v) {
                             const CReportTable* t = currentTable(v.scratch());
                             return t && !t->hasPlanarStressResults();
                         },
                     .rows = {I::rowMidPlane, I::rowTopFace, I::rowBottomFace}});
        // The design block's report type only where it has check tables.
        h.push_back({.when =
                         [](const R& v) {
                             // Either kind of check table is enough to keep the row; the block's
                             // name and Echo Input do not depend on them.
                             const CReportDesign* d = currentDesign(v.scratch());
                             return d && !d->hasCheckTables() && !d->hasDesignMeshCheckTables();
                         },
                     .rows = {I::rowDesignReport}});
        h.push_back({.when = [](const R& v) { return !currentDesign(v.scratch()); },
                     .rows = {I::rowDesign, I::rowDesignName, I::rowDesignReport, I::rowEchoInput}});
        return h;
    }();
    return rules;
}

const TInspectorTable<S>& table()
{
    static const TInspectorTable<S> t{.rows = rowTable(), .hide = hideRules(), .defaultHelpId = 0};
    return t;
}

} // namespace

// Only puts the report into the rows, with -1 for no saved copy; the saved index is looked up in
// Load.
CReportInspector::CReportInspector(CReport* report) : m_rows(table(), state())
{
    m_rows.beginLoad();
    m_rows.add(SReportView{report, -1});
    m_rows.endLoad();
}

// Rebuilds the view from the report already in the scratch, and looks the saved index up afresh
// each time. A DeletedSaved mark does not survive this, so Apply has to come after SetCheck and
// before the next Load.
void CReportInspector::Load()
{
    S& s = m_rows.scratch();
    m_rows.beginLoad();
    S view{s.report, -1};
    if (view.report && view.report->reportType() == 2) {
        // Saved reports count from 1, so any lower answer means not found and is stored as -1.
        const int index = theProject.savedReportIndex(view.report);
        view.saved = index >= 1 ? index : -1;
    }
    m_rows.add(view);
    m_rows.endLoad();
}

bool CReportInspector::SetCheck(int row, int state)
{
    if (row != rowDeleteSaved)
        return m_rows.SetCheck(row, state);
    // Deleting the saved copy: the window keeps the report, which the next apply makes a report
    // of its own again.
    S& s = m_rows.scratch();
    // The tests run from left to right and the removal comes last, so nothing is deleted for a
    // hidden row, a cleared check or a report without a saved copy. A failed removal leaves the
    // view as it was.
    if (!IsRowShown(row) || state == 0 || s.saved < 1 || !theProject.removeSavedReport(s.saved))
        return false;
    s.saved = SReportView::DeletedSaved;
    // This path goes round m_rows.SetCheck, so the row is marked by hand; without the mark Apply
    // would find no edit and return false.
    m_rows.setEdited(row);
    theController.setProjectChanged();
    return true;
}

// The rows have already changed the report, so what is left is the saved copy, the edit marks and
// the notice to the shell. A report of type 0 has no saved copy to keep, so its edits are only
// announced.
bool CReportInspector::Apply()
{
    S& s = m_rows.scratch();
    if (!s.report)
        return false;
    bool edited = false;
    for (int row = 1; row <= rowCount && !edited; ++row)
        edited = m_rows.isEdited(row);
    if (!edited)
        return false;
    // A change of the spreadsheet view alone is no change of the saved definition.
    if (!m_rows.isEdited(rowSpreadsheet)) {
        // A report with a saved copy overwrites that copy in place, under the same index.
        if (s.saved >= 1) {
            theProject.updateSavedReport(s.saved, *s.report);
            theController.setProjectChanged();
        } else if (s.saved == SReportView::DeletedSaved) {
            // Completes the deletion begun in SetCheck. With the index at -1 and the type at 1,
            // the next edit takes the branch below and stores the report again as a new saved one.
            s.saved = -1;
            s.report->setReportType(1);
        } else if (s.report->reportType() == 1 || s.report->reportType() == 3) {
            // Saved under the name it has (a renamed report keeps the typed name); a report
            // without a usable name gets a free one.
            QString name = s.report->name().trimmed();
            // The report has no saved copy at this point, so any saved report with the same name
            // counts as a clash and leads to a free name.
            if (name.isEmpty() || name == QLatin1String(UnsavedName) || isOtherSavedName(s, name))
                name = theProject.freeSavedReportName();
            // Name and type are set on a copy first. The window's report takes them over only when
            // saveReport answers 1 or more, so after a failed save it keeps its old name and type.
            auto* stored = new CReport(*s.report);
            stored->setName(name);
            stored->setReportType(2);
            if (theProject.saveReport(stored) >= 1) {
                s.report->setName(name);
                s.report->setReportType(2);
                // Later edits need this index: with it they take the update branch above and do
                // not store a second copy.
                s.saved = theProject.savedReportIndex(s.report);
                theController.setProjectChanged();
            }
        }
    }
    // The marks are cleared whichever branch ran, or the next Apply would take the old edits for
    // new ones.
    for (int row = 1; row <= rowCount; ++row)
        m_rows.setEdited(row, false);
    CShellMessages::reportDefinitionChanged();
    return true;
}
