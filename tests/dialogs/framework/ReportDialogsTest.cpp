// The report wizard and editors driven as a user drives them: the items page, the column and
// result option pages, the object options page, the pages each function shows, Cancel putting
// the report back, the wizard's steps and its refusals, and edits kept through the project file.
#include "dialogs/framework/ReportDialogs.h"
#include "BVUser/Controller.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Node.h"
#include "QMTData/NodeIterator.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/ReportIncludesPage.h"
#include "dialogs/framework/ReportLoadCasePage.h"
#include "dialogs/framework/ReportOptionsPage.h"
#include "dialogs/framework/ReportResultCasePage.h"
#include "dialogs/framework/ReportTableOptionsPage.h"
#include "dialogs/framework/ReportTablePage.h"
#include "toolkit/PropertySheet.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Items = TReportIncludesPage;
using Columns = TReportTablePage;
using Options = TReportTableOptionsPage;
using Objects = TReportOptionsPage;
using LoadCases = TReportLoadCasePage;

// Each test runs against the global controller, project, structure and ini, so a change one test
// makes is visible to the next unless it is put back. A dialog script is queued first and runs
// inside the later call that opens the sheet. Its lambda therefore works on the open dialog, and
// the checks after the call see what OK or Cancel left behind.
class ReportDialogs : public ::testing::Test
{
protected:
    // Builds the model the tests count on: three nodes, two members and two service cases with one
    // uniform load each. An ASSERT that fails here only leaves SetUp, so later objects would be
    // absent. Nodes go in before the members made from them, and each case before its load.
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        theController.setDesignSoftware(true, true, false);
        CData::resetCopyFlags();
        // The nodes form an L: a to b is 120 along Y, b to c is 120 along X. Both members share b,
        // so supporting one node is enough to hold the whole frame.
        auto* a = new CNode(0, 0, 0);
        auto* b = new CNode(0, 120, 0);
        auto* c = new CNode(120, 120, 0);
        for (CNode* n : {a, b, c})
            ASSERT_TRUE(theController.add(n));
        auto* m1 = new CMember(a, b);
        auto* m2 = new CMember(b, c);
        ASSERT_TRUE(theController.add(m1));
        ASSERT_TRUE(theController.add(m2));
        // Both cases carry a load because the case pages leave out empty ones. The expected counts
        // of two cases in the wizard test come from here.
        for (const char* name : {"Dead", "Live"}) {
            auto* lc = new CServiceCase(QString::fromLatin1(name));
            ASSERT_TRUE(theController.add(lc));
            auto* load = new CMemberLoad;
            load->type(mlUniform);
            load->member(m1);
            load->loadCase(lc);
            ASSERT_TRUE(theController.add(lc, load));
        }
    }
    // The structure type is set back here as well as in the test that changes it, since a failed
    // ASSERT there returns before its own reset.
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
        theStructure.setType(esSpaceFrame);
    }

    // The report owns the new table, so the returned pointer is good only while the report keeps
    // that object. Columns are filled in here because a table built from its code alone is not
    // relied on to have them, and the tests index columns directly.
    static CReportTable* addTable(CReport& r, int code)
    {
        auto* t = static_cast<CReportTable*>(r.addObject(std::make_unique<CReportTable>(code)));
        t->ensureColumns();
        return t;
    }
    // Nodes, members, member end forces (a result table of members).
    static CReport frameReport()
    {
        // The order matters, because tests reach the parts by position: 0 is the model summary, 1
        // node coordinates, 2 member properties, 3 member end forces. A part inserted in between
        // would make the static casts below pick the wrong table.
        CReport r(QStringLiteral("Frame"));
        r.addObject(std::make_unique<CReportSummary>(smModel));
        addTable(r, tbNodeCoordinates);
        addTable(r, tbMemberProperties);
        addTable(r, tbMemberEndForces);
        return r;
    }

    // The cast gives null when the control is not a list widget. The Cancel test depends on that
    // to tell sheets with a reported list from those without one.
    static QListWidget* list(QDialog& d, int id) { return qobject_cast<QListWidget*>(CDlgItems::find(&d, id)); }
    static void select(QListWidget* l, std::initializer_list<int> rows)
    {
        // Clearing first makes the given rows the whole selection, whatever an earlier step left
        // selected.
        l->clearSelection();
        // As a click: the caret moves to the entry, then it is selected.
        for (int r : rows) {
            // NoUpdate moves only the current row. Without it the list would apply its own
            // selection rule to the move, which can drop the rows selected earlier in this loop.
            l->setCurrentRow(r, QItemSelectionModel::NoUpdate);
            l->item(r)->setSelected(true);
        }
    }
    // Takes the first entry whose whole text matches, so with duplicates the later ones are not
    // reached. The ASSERT returns from this helper only; the calling script goes on after a
    // failure. Unlike select, it leaves the current row where it was.
    static void selectText(QListWidget* l, const QString& text)
    {
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        l->clearSelection();
        found.front()->setSelected(true);
    }
    // A check box clicked as a user clicks it, until it shows the state.
    static void setChecked(QDialog& d, int id, UINT state)
    {
        // Two clicks are enough to reach any state of a three-state box. A box already in the
        // wanted state is not clicked at all, so its handler does not run, and a state that is not
        // reached is left for the caller's checks to notice.
        for (int i = 0; i < 2 && CDlgItems::checkState(&d, id) != state; ++i)
            CDlgItems::click(&d, id);
    }
    static QStringList texts(const QListWidget* l)
    {
        QStringList t;
        for (int r = 0; r < l->count(); ++r)
            t << l->item(r)->text();
        return t;
    }
    // Gives the parts in report order, to be compared with the texts of the reported list. The two
    // agree only once the page has applied its list to the report.
    static QStringList names(const CReport& r)
    {
        QStringList t;
        for (int i = 0; i < r.objects(); ++i)
            t << r.object(i)->name();
        return t;
    }
    // The template ids identify the pages and their order, so one comparison finds a page that is
    // absent, extra or out of place. The cast is unchecked: the dialog must be a property sheet.
    static std::vector<UINT> pageIds(QDialog& d)
    {
        auto& sheet = static_cast<CPropertySheet&>(d);
        std::vector<UINT> ids;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            ids.push_back(sheet.GetPage(i)->templateId());
        return ids;
    }
    // An unchecked cast, valid because the dialogs scripted in these tests are property sheets.
    static CPropertySheet& sheet(QDialog& d) { return static_cast<CPropertySheet&>(d); }
};

TEST_F(ReportDialogs, ATableAddedOnTheItemsPageTakesTheReportSettings)
{
    // Result tables are offered with results: the frame fixed at its first node and analysed.
    theEngine.disableBackgroundThread(true);
    // One fully fixed node holds the connected frame. With no support it could move as a rigid
    // body and the analysis would have no stable solution.
    CNodeIterator first(false);
    ASSERT_TRUE(first);
    (*first)->supportState(edAll);
    ASSERT_EQ(theEngine.batchAnalyze(false, true), TASK_SUCCESS);
    // The controller has to be told of the analysis before it reports valid results. The ASSERT
    // after it stops the test early, since without results the member force table would not be
    // offered and the script could not select it.
    theController.successfulAnalysis(0);
    ASSERT_TRUE(theController.hasValidResults(-1));
    // A full copy, because the loop below overwrites the global report settings.
    const CReportSection before = ini.report();
    // Each row: the settings, the table added, its option and member sections as added.
    const struct
    {
        bool extremeOnly;
        int sections;
        int code;
        int option;
        int offsets;
    } rows[] = {
        {true, 7, tbMemberInternalForces, 1, 7},
        {false, 4, tbMemberInternalForces, 0, 4},
        {true, 7, tbNodeCoordinates, 0, 0},
    };
    // A member force table takes both settings: true and 7 give option 1 and 7 offsets, false and
    // 4 give option 0 and 4 offsets. Node coordinates have neither extremes nor sections, so true
    // and 7 still leave both at 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        ini.report().extremeTablesOnly = row.extremeOnly;
        ini.report().memberSections = row.sections;
        // A new report for each row keeps the added table at index 4, after the four parts it
        // starts with.
        CReport report = frameReport();
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Organize Report Items"), [&](QDialog& d) {
            selectText(list(d, Items::IDC_AVAILABLE), TableName(row.code));
            CDlgItems::click(&d, Items::IDC_IN);
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(ReportIncludesDialog(nullptr, report), IDOK);
        ASSERT_EQ(report.objects(), 5);
        const auto* added = static_cast<const CReportTable*>(report.object(4));
        EXPECT_EQ(added->code(), row.code);
        EXPECT_EQ(added->option(), row.option);
        EXPECT_EQ(added->memberOffsets(), row.offsets);
        // The tables the report had keep their own.
        EXPECT_EQ(static_cast<const CReportTable*>(report.object(3))->option(), 0);
    }
    // The settings are global, so the copy must go back before other tests add tables.
    ini.report() = before;
    theEngine.cleanUp();
}

TEST_F(ReportDialogs, TheItemsPageMovesEntriesAndAppliesItsListOnce)
{
    CReport report = frameReport();
    // Each row: the entries selected (rows of the reported list), the button, the order after.
    struct Row
    {
        // Rows are counted in the list as the previous row left it, not in the starting order.
        std::initializer_list<int> selected;
        int button;
        QStringList order;
    };
    const QString S = SummaryName(smModel), N = TableName(tbNodeCoordinates), M = TableName(tbMemberProperties),
                  F = TableName(tbMemberEndForces);
    // The list starts as S, N, M, F and the moves build on each other. Moving rows 0 and 1 down
    // gives M, S, N, F; moving rows 2 and 3 up then carries N and F past S, giving M, N, F, S. In
    // the fourth row M and F each pass one neighbour, which gives N, M, S, F. Reordering these
    // rows would change every expected result after the change.
    const Row rows[] = {
        {{0, 1}, Items::IDC_DOWN, {M, S, N, F}}, // two adjacent entries move together
        {{2, 3}, Items::IDC_UP, {M, N, F, S}},   // and back up
        {{0, 3}, Items::IDC_UP, {M, N, F, S}},   // the first at the top: "Up" is off
        {{0, 2}, Items::IDC_DOWN, {N, M, S, F}}, // each moves one place
        {{3}, Items::IDC_DOWN, {N, M, S, F}},    // at the bottom: "Down" is off
    };
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Organize Report Items"), [&](QDialog& d) {
        QListWidget* reported = list(d, Items::IDC_REPORTED);
        ASSERT_EQ(texts(reported), (QStringList{S, N, M, F}));
        for (const Row& row : rows) {
            select(reported, row.selected);
            // The button is clicked even where it should be off; the order must then stay as it
            // was.
            CDlgItems::click(&d, row.button);
            EXPECT_EQ(texts(reported), row.order) << "button " << row.button;
            EXPECT_EQ(int(reported->selectedItems().size()), int(row.selected.size())) << "they stay selected";
        }
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Items::IDC_DOWN)) << "the last entry cannot go down";
        // The same table twice, and one taken out.
        selectText(list(d, Items::IDC_AVAILABLE), TableName(tbNodeCoordinates));
        CDlgItems::click(&d, Items::IDC_IN);
        // The added table comes last, so the list is N, M, S, F, N at this point. Taking out row 1
        // removes M and leaves node coordinates at both ends, one the original part and one new.
        select(reported, {1});
        CDlgItems::click(&d, Items::IDC_OUT);
        EXPECT_EQ(texts(reported), (QStringList{N, S, F, N}));

        // Applied twice without a change: the same report.
        auto* page = static_cast<Items*>(sheet(d).GetActivePage());
        // Applying must match list entries to parts already in the report. If it made new parts or
        // added to the old ones, a second call would change the report. The duplicate N makes this
        // harder, as two entries share one name.
        page->applyList();
        const CReport once(report);
        page->applyList();
        EXPECT_TRUE(report.isEqual(once));
        EXPECT_EQ(names(report), (QStringList{N, S, F, N}));
        CDlgItems::click(&d, IDOK);
    });
    // Read before the dialog call, while the end forces are still at index 3. The script queued
    // above has not run yet; afterwards the same object must be found at index 2.
    const auto* forces = report.object(3);
    EXPECT_EQ(ReportIncludesDialog(nullptr, report), IDOK);
    EXPECT_EQ(names(report), (QStringList{N, S, F, N}));
    EXPECT_EQ(report.object(2), forces) << "a kept part is the same object, with its settings";
    // Index 0 holds the original node table, index 3 the one added by the script, so their column
    // counts must agree.
    EXPECT_EQ(static_cast<const CReportTable*>(report.object(3))->columns(),
              static_cast<const CReportTable*>(report.object(0))->columns())
        << "a new table comes with its default columns";
}

TEST_F(ReportDialogs, TheItemsPageOffersWhatAppliesAndAllWithShowAll)
{
    CReport report;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Organize Report Items"), [&](QDialog& d) {
        QListWidget* available = list(d, Items::IDC_AVAILABLE);
        // Copied before the box is clicked, since the click fills the same list again.
        const QStringList offered = texts(available);
        EXPECT_TRUE(offered.contains(TableName(tbMemberProperties)));
        EXPECT_TRUE(offered.contains(TableName(tbMemberUniformLoads)));
        EXPECT_FALSE(offered.contains(TableName(tbNodeDisplacements))) << "no results yet";
        EXPECT_FALSE(offered.contains(TableName(tbElementMaterials))) << "left out unless all are shown";
        EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end())) << "sorted by text";
        setChecked(d, Items::IDC_SHOW_ALL, BST_CHECKED);
        const QStringList all = texts(available);
        EXPECT_TRUE(all.contains(TableName(tbElementMaterials)));
        EXPECT_FALSE(all.contains(TableName(tbNodeDisplacements))) << "still not applicable";
        EXPECT_TRUE(all.contains(DesignName(0))) << "design blocks with the design add-on";
        CDlgItems::click(&d, IDCANCEL);
    });
    // Cancel discards edits to the report but not the "show all" choice, which the next sheet is
    // expected to open with.
    EXPECT_EQ(ReportIncludesDialog(nullptr, report), IDCANCEL);
    // The choice lasts while the library is loaded; without the design add-on no design block.
    theController.setDesignSoftware(false, false, false);
    // The box is still checked here, so the design block is absent because of the missing add-on
    // and not because the list is shortened.
    dialogs.expect(QStringLiteral("Organize Report Items"), [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, Items::IDC_SHOW_ALL), BST_CHECKED);
        EXPECT_FALSE(texts(list(d, Items::IDC_AVAILABLE)).contains(DesignName(0)));
        CDlgItems::click(&d, Items::IDC_SHOW_ALL); // off again for the other tests
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(ReportIncludesDialog(nullptr, report), IDCANCEL);
    theController.setDesignSoftware(true, true, false);
}

TEST_F(ReportDialogs, EachFunctionShowsItsPagesAndCancelPutsTheReportBack)
{
    CReport report = frameReport();
    auto* forces = static_cast<CReportTable*>(report.object(3));
    auto* nodes = static_cast<CReportTable*>(report.object(1));
    const CReport before(report);
    using Ids = std::vector<UINT>;
    // Every sheet: its caption, the pages, and changes of every kind made before Cancel.
    const auto mess = [&](QDialog& d, bool reportLevel, CReportTable* table) {
        // The reported list exists only on sheets with the items page. With one entry or none
        // nothing is taken out, so the list is not emptied.
        if (QListWidget* reported = list(d, Items::IDC_REPORTED); reported && reported->count() > 1) {
            select(reported, {0});
            CDlgItems::click(&d, Items::IDC_OUT);
        }
        // These edits go straight to the table, past the pages, so Cancel has to restore a copy
        // and cannot just skip storing its controls. Columns count from 1: after the first is
        // removed, column(1) is the former second one.
        table->removeColumn(1);
        table->column(1).decimals = 5;
        table->setOption(1);
        // Report settings are changed only under the sheets that put back the whole report. A
        // table sheet restores its table, so a change made here would remain and fail the
        // comparison.
        if (reportLevel) {
            report.setLoadCaseOption(1);
            report.flushCases();
            report.setNodeOption(ooNamed);
        }
        CDlgItems::click(&d, IDCANCEL);
    };
    struct Row
    {
        // The caption both matches the sheet and decides, by the words in it, which table is
        // changed and whether the table must stay the same object.
        const char* caption;
        // The lambdas capture by reference, so forces and nodes are read when the row runs. They
        // therefore use the pointers refreshed after the row before.
        std::function<int()> run;
        Ids pages;
        int result;
    };
    // Cancel of a report-level sheet assigns the copy back (the parts are new objects); the table
    // sheet puts its table back in place, so the caller's reference stays good.
    const Row rows[] = {
        {"Edit Report", [&] { return ReportEditDialog(nullptr, report, false); },
         Ids{Items::IDD, Objects::IDD, LoadCases::IDD, TReportResultCasePage::IDD}, IDCANCEL},
        {"Edit Report", [&] { return ReportEditDialog(nullptr, report, true); },
         Ids{Items::IDD, Objects::IDD, LoadCases::IDD, TReportResultCasePage::IDD, Options::IDD, Columns::IDD},
         IDCANCEL},
        {"Organize Report Items", [&] { return ReportIncludesDialog(nullptr, report); }, Ids{Items::IDD}, IDCANCEL},
        {"Report Pick Load Cases", [&] { return ReportPickLoadCases(nullptr, report); }, Ids{LoadCases::IDD}, IDCANCEL},
        {"Report Pick Result Cases", [&] { return ReportPickResultCases(nullptr, report); },
         Ids{TReportResultCasePage::IDD}, IDCANCEL},
        {"New Custom Report", [&] { return ReportWizardDialog(nullptr, report); },
         Ids{Items::IDD, LoadCases::IDD, TReportResultCasePage::IDD}, IDCANCEL},
        {"Edit Member End Forces Table", [&] { return TableEditDialog(nullptr, report, *forces, false); },
         Ids{Columns::IDD, Options::IDD}, IDCANCEL},
        {"Edit Node Coordinates Table", [&] { return TableEditDialog(nullptr, report, *nodes, false); },
         Ids{Columns::IDD}, IDCANCEL},
        {"Edit Find Tool Columns", [&] { return TableEditDialog(nullptr, report, *forces, true); },
         Ids{Columns::IDD, Options::IDD}, IDCANCEL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromLatin1(row.caption), [&](QDialog& d) {
            EXPECT_EQ(pageIds(d), row.pages);
            // A table sheet starts with the column page and a report sheet does not, so the first
            // page is enough to tell them apart.
            const bool reportLevel = pageIds(d).front() != Columns::IDD;
            mess(d, reportLevel,
                 reportLevel || QString::fromLatin1(row.caption).contains(QStringLiteral("Forces"))
                         || QString::fromLatin1(row.caption).contains(QStringLiteral("Find"))
                     ? forces
                     : nodes);
        });
        EXPECT_EQ(row.run(), row.result);
        EXPECT_TRUE(report.isEqual(before)) << "cancelled: the report as it was";
        // Only the table sheets promise to keep the object. Report-level sheets replace the parts,
        // so there an equal report is all that can be checked.
        if (QString::fromLatin1(row.caption).endsWith(QStringLiteral("Table"))
            || QString::fromLatin1(row.caption).contains(QStringLiteral("Find Tool")))
            EXPECT_EQ(report.object(3), forces);
        // After a report-level Cancel the old pointers refer to parts that are gone. They must be
        // fetched again before the next row uses them.
        forces = static_cast<CReportTable*>(report.object(3));
        nodes = static_cast<CReportTable*>(report.object(1));
    }
}

// Runs the same table sheet three times, each starting from what the last OK stored. List rows
// count from 0 and table columns from 1, so row 3 on the page is column(4) in the table.
TEST_F(ReportDialogs, ColumnsMoveTakeCustomHeadingsAndDecimalsAndBadOnesAreRefused)
{
    CReport report = frameReport();
    CReportTable& nodes = *static_cast<CReportTable*>(report.object(1));
    const QString x = FieldHeading(fdCoordinateX), y = FieldHeading(fdCoordinateY), z = FieldHeading(fdCoordinateZ);
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Edit Node Coordinates Table"), [&](QDialog& d) {
        QListWidget* included = list(d, Columns::IDC_INCLUDED);
        ASSERT_EQ(texts(included), (QStringList{FieldHeading(fdNode), x, y, z, FieldHeading(fdSupport)}));
        // Two adjacent columns down one place, keeping their order.
        select(included, {1, 2});
        CDlgItems::click(&d, Columns::IDC_DOWN);
        EXPECT_EQ(texts(included), (QStringList{FieldHeading(fdNode), z, x, y, FieldHeading(fdSupport)}));
        // A text column: decimals off and empty.
        select(included, {0});
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Columns::IDC_DECIMALS));
        EXPECT_TRUE(CDlgItems::text(&d, Columns::IDC_DECIMALS).isEmpty());
        EXPECT_EQ(CDlgItems::checkState(&d, Columns::IDC_CUSTOM), BST_UNCHECKED);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Columns::IDC_HEADING));
        // X: a heading of its own, descending, 4 decimals.
        select(included, {2});
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Columns::IDC_DECIMALS));
        setChecked(d, Columns::IDC_CUSTOM, BST_CHECKED);
        CDlgItems::type(&d, Columns::IDC_HEADING, QStringLiteral("East"));
        CDlgItems::choose(&d, Columns::IDC_SORT, 1);
        CDlgItems::type(&d, Columns::IDC_DECIMALS, QStringLiteral("4"));
        // Decimals out of range keep the sheet open, the edit saying why.
        select(included, {3});
        CDlgItems::type(&d, Columns::IDC_DECIMALS, QStringLiteral("9"));
        // The answer is queued before the click because the box opens inside it, and the script
        // could not answer it afterwards.
        boxes.expect(QStringLiteral("Please enter a value between -1 and 7."), IDOK);
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(d.isHidden() && static_cast<CDialog&>(d).isEnded()) << "still open";
        EXPECT_EQ(nodes.column(4).decimals, -1) << "refused decimals change nothing";
        // 7 is the upper limit and is accepted. The bad value has to be replaced first, so that
        // the next refusal is due to the empty table alone.
        CDlgItems::type(&d, Columns::IDC_DECIMALS, QStringLiteral("7"));
        // Every column out: the empty table is refused.
        select(included, {0, 1, 2, 3, 4});
        CDlgItems::click(&d, Columns::IDC_OUT);
        EXPECT_EQ(included->count(), 0);
        boxes.expect(QStringLiteral("You have included an empty table.  Please include at least one column in each "
                                    "table."),
                     IDOK);
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        // Back in: the columns come back from the available list, in the catalogue's order.
        select(list(d, Columns::IDC_AVAILABLE), {0, 1, 2, 3, 4});
        CDlgItems::click(&d, Columns::IDC_IN);
        EXPECT_EQ(included->count(), 5);
        EXPECT_EQ(list(d, Columns::IDC_AVAILABLE)->count(), 0);
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(TableEditDialog(nullptr, report, nodes, false), IDOK);
    // One box for the decimals and one for the empty table. The value 7 and the last OK raise
    // none.
    EXPECT_TRUE(boxes.texts().size() == 2);
    // The columns as they came back in: the settings made before "&Out" went with the columns.
    EXPECT_EQ(nodes.columns(), 5);

    // Settings kept: a second run keeps heading, sort and decimals through OK.
    dialogs.expect(QStringLiteral("Edit Node Coordinates Table"), [&](QDialog& d) {
        QListWidget* included = list(d, Columns::IDC_INCLUDED);
        // X is at row 1 again, because the columns came back in catalogue order, so its settings
        // are expected in column(2) below.
        select(included, {1});
        setChecked(d, Columns::IDC_CUSTOM, BST_CHECKED);
        CDlgItems::type(&d, Columns::IDC_HEADING, QStringLiteral("East"));
        CDlgItems::choose(&d, Columns::IDC_SORT, 1);
        CDlgItems::type(&d, Columns::IDC_DECIMALS, QStringLiteral("4"));
        select(included, {2});
        // Reset is pressed with the next column selected. It must leave the heading, sort and 4
        // decimals just given to X alone, which also shows that changing the selection keeps them.
        CDlgItems::click(&d, Columns::IDC_RESET);
        EXPECT_EQ(CDlgItems::text(&d, Columns::IDC_DECIMALS), QStringLiteral("-1"));
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(TableEditDialog(nullptr, report, nodes, false), IDOK);
    EXPECT_EQ(nodes.column(2).heading1, QStringLiteral("East"));
    EXPECT_TRUE(nodes.column(2).hasCustomHeading());
    EXPECT_EQ(nodes.column(2).sort, 1);
    EXPECT_EQ(nodes.column(2).decimals, 4);
    EXPECT_EQ(nodes.column(3).decimals, -1);

    // Unchecking "Custom heading" gives the column its standard heading back.
    dialogs.expect(QStringLiteral("Edit Node Coordinates Table"), [&](QDialog& d) {
        select(list(d, Columns::IDC_INCLUDED), {1});
        EXPECT_EQ(CDlgItems::checkState(&d, Columns::IDC_CUSTOM), BST_CHECKED);
        EXPECT_EQ(CDlgItems::text(&d, Columns::IDC_HEADING), QStringLiteral("East"));
        setChecked(d, Columns::IDC_CUSTOM, BST_UNCHECKED);
        // The standard heading must show at once, before OK, and the custom flag is checked on the
        // table after it.
        EXPECT_EQ(CDlgItems::text(&d, Columns::IDC_HEADING), x);
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(TableEditDialog(nullptr, report, nodes, false), IDOK);
    EXPECT_FALSE(nodes.column(2).hasCustomHeading());
}

TEST_F(ReportDialogs, ResultOptionsFollowTheTableAndTheStructure)
{
    // Each row: the table, the structure, what is done, what the table holds after OK.
    struct Row
    {
        const char* what;
        int code;
        ETStructure structure;
        bool findTool;
        // act runs on the open options page just before OK, and check reads the table once the
        // sheet has closed.
        std::function<void(QDialog&)> act;
        std::function<void(const CReportTable&)> check;
    };
    ScriptedMessageBoxes boxes;
    const Row rows[] = {
        {"extremes only", tbMemberEndForces, esSpaceFrame, false,
         [](QDialog& d) { CDlgItems::click(&d, Options::IDC_EXTREMES); },
         [](const CReportTable& t) { EXPECT_EQ(t.option(), 1); }},
        {"the find tool cannot change the type", tbMemberEndForces, esSpaceFrame, true,
         [](QDialog& d) {
             // Both type buttons are off, so OK has to leave the option at 0.
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Options::IDC_DETAILED));
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Options::IDC_EXTREMES));
         },
         [](const CReportTable& t) { EXPECT_EQ(t.option(), 0); }},
        {"201 sections taken", tbMemberEndForces, esSpaceFrame, false,
         [](QDialog& d) { CDlgItems::type(&d, Options::IDC_SECTIONS, QStringLiteral("201")); },
         [](const CReportTable& t) { EXPECT_EQ(t.memberOffsets(), 201); }},
        {"202 sections refused", tbMemberEndForces, esSpaceFrame, false,
         [&boxes](QDialog& d) {
             // Queued before the number is typed, so the answer is ready whenever the edit is
             // checked. The sheet still ends with OK, and the table keeps its 0 offsets instead of
             // 202.
             boxes.expect(QStringLiteral("Please enter a value between 3 and 201."), IDOK);
             CDlgItems::type(&d, Options::IDC_SECTIONS, QStringLiteral("202"));
         },
         [](const CReportTable& t) { EXPECT_EQ(t.memberOffsets(), 0); }},
        {"plates that bend: top and bottom faces", 25, esSpaceFrame, false,
         [](QDialog& d) {
             EXPECT_TRUE(CDlgItems::isEnabled(&d, Options::IDC_TOP_FACE));
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Options::IDC_SECTIONS)) << "no member or cable results";
             CDlgItems::click(&d, Options::IDC_TOP_FACE);
             CDlgItems::click(&d, Options::IDC_MID_PLANE);
         },
         [](const CReportTable& t) {
             // The mid-plane box starts checked, so one click clears it, while the click on the
             // top face sets it. That gives planarStress(1) true and planarStress(0) false.
             EXPECT_TRUE(t.planarStress(1));
             EXPECT_FALSE(t.planarStress(0));
         }},
        {"plates that cannot bend: mid-plane forced on", 25, esPlaneFrame, false,
         [](QDialog& d) {
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Options::IDC_TOP_FACE));
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Options::IDC_BOTTOM_FACE));
             // Nothing is clicked in this row: the page itself must have the mid-plane on, as
             // neither face can be chosen and the table would otherwise report no stress.
             EXPECT_EQ(CDlgItems::checkState(&d, Options::IDC_MID_PLANE), BST_CHECKED);
         },
         [](const CReportTable& t) { EXPECT_TRUE(t.planarStress(0)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Set before the sheet opens, because the faces offered depend on the structure type. The
        // last row leaves a plane frame, hence the reset after the loop.
        theStructure.setType(row.structure);
        CReport report;
        CReportTable& table = *addTable(report, row.code);
        ScriptedDialogs dialogs;
        // No caption is given, since it differs with the table of each row.
        dialogs.then([&](QDialog& d) {
            // Page 0 holds the columns and page 1 the result options, whose controls act uses.
            ASSERT_TRUE(sheet(d).SetActivePage(1));
            row.act(d);
            CDlgItems::click(&d, IDOK);
        });
        ASSERT_EQ(TableEditDialog(nullptr, report, table, row.findTool), IDOK);
        row.check(table);
    }
    theStructure.setType(esSpaceFrame);
}

TEST_F(ReportDialogs, ObjectOptionsKeepWhatTheUserDidNotChange)
{
    CReport report = frameReport();
    // This table brings the "Member Loads" row into the types list; the tables of the starting
    // report give only nodes and members.
    report.addObject(std::make_unique<CReportTable>(tbMemberUniformLoads));
    report.setElementLoadOption(1, ooNamed); // a named option the page cannot show for loads
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Edit Report"), [&](QDialog& d) {
        ASSERT_TRUE(sheet(d).SetActivePage(1));
        QListWidget* types = list(d, Objects::IDC_TYPES);
        // Member properties and member end forces share one "Members" row. The row numbers used
        // below, 0 for nodes and 2 for member loads, follow from this order.
        EXPECT_EQ(texts(types),
                  (QStringList{QStringLiteral("Nodes"), QStringLiteral("Members"), QStringLiteral("Member Loads")}));
        // Member loads: shown as selected objects, "Named" off.
        types->setCurrentRow(2);
        // The page falls back to "Selected" for an option it cannot show. That display must not be
        // stored as if the user had chosen it, which the check after OK confirms.
        EXPECT_EQ(CDlgItems::checkState(&d, Objects::IDC_SELECTED), BST_CHECKED);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Objects::IDC_NAMED));
        // Nodes: a filter typed, another type, back: the filter is there.
        types->setCurrentRow(0);
        CDlgItems::click(&d, Objects::IDC_NAMED);
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Objects::IDC_FILTER));
        CDlgItems::type(&d, Objects::IDC_FILTER, QStringLiteral("N1*"));
        // Going to Members and back makes the page store and reload the node settings, so the
        // filter cannot survive just by staying in the edit.
        types->setCurrentRow(1);
        types->setCurrentRow(0);
        EXPECT_EQ(CDlgItems::checkState(&d, Objects::IDC_NAMED), BST_CHECKED);
        EXPECT_EQ(CDlgItems::text(&d, Objects::IDC_FILTER), QStringLiteral("N1*"));
        ASSERT_TRUE(sheet(d).SetActivePage(0)); // leaving the page stores
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(ReportEditDialog(nullptr, report, false), IDOK);
    EXPECT_EQ(report.elementLoadOption(1), ooNamed) << "looked at, not changed: kept";
    EXPECT_EQ(report.nodeOption(), ooNamed);
    EXPECT_EQ(report.nodeFilter().list(), QStringLiteral("N1*"));

    // A report of summaries only: the page cannot be shown.
    CReport summaries(QStringLiteral("Summaries"));
    summaries.addObject(std::make_unique<CReportSummary>(smModel));
    dialogs.expect(QStringLiteral("Edit Report"), [&](QDialog& d) {
        // The return value is ignored because the page is expected to refuse; the check on the
        // active page decides.
        sheet(d).SetActivePage(1);
        EXPECT_NE(sheet(d).GetActivePage()->templateId(), UINT(Objects::IDD));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(ReportEditDialog(nullptr, summaries, false), IDCANCEL);
}

TEST_F(ReportDialogs, TheWizardStepsRefusesAnEmptyReportAndAsksBeforeFinishingWithoutCases)
{
    // Each row: the steps on the way, the answer to the Finish question (0: none asked), the result.
    CReport report;
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("New Custom Report"), [&](QDialog& d) {
        // An empty report does not go on.
        EXPECT_EQ(sheet(d).wizardButtons(), DWORD(PSWIZB_BACK));
        boxes.expect(QStringLiteral("Please include at least one item in your report, or choose Cancel to abort."),
                     IDOK);
        // Pressed although only Back is on, so the page's own refusal is tested as well as the
        // state of the buttons.
        sheet(d).PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet(d).GetActiveIndex(), 0);
        // Two tables in: Next only, then the load cases, all picked.
        selectText(list(d, Items::IDC_AVAILABLE), TableName(tbMemberProperties));
        CDlgItems::click(&d, Items::IDC_IN);
        selectText(list(d, Items::IDC_AVAILABLE), TableName(tbMemberUniformLoads));
        CDlgItems::click(&d, Items::IDC_IN);
        EXPECT_EQ(sheet(d).wizardButtons(), DWORD(PSWIZB_NEXT));
        sheet(d).PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet(d).GetActiveIndex(), 1);
        EXPECT_EQ(report.objects(), 2) << "Next applies the list";
        EXPECT_EQ(sheet(d).wizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_FINISH)) << "no results: Finish here";
        // Back and Next again: the order shown stays.
        sheet(d).PressButton(PSBTN_BACK);
        EXPECT_EQ(sheet(d).GetActiveIndex(), 0);
        // Uniform loads were added second, so row 1 moved up puts them before member properties.
        // Going Next a second time must apply this new order without adding the tables again.
        select(list(d, Items::IDC_REPORTED), {1});
        CDlgItems::click(&d, Items::IDC_UP);
        sheet(d).PressButton(PSBTN_NEXT);
        EXPECT_EQ(names(report), (QStringList{TableName(tbMemberUniformLoads), TableName(tbMemberProperties)}));
        // Picked cases, none picked: Finish asks; No stays, Yes finishes.
        CDlgItems::click(&d, LoadCases::IDC_PICK);
        auto* cases = static_cast<LoadCases*>(sheet(d).GetActivePage())->list();
        EXPECT_EQ(cases->GetItemCount(), 2);
        EXPECT_EQ(int(cases->GetSelectedCount()), 2) << "the wizard picks every case at first";
        // Clears the selection the wizard made, to reach the case where Finish has to ask.
        for (int r = 0; r < cases->GetItemCount(); ++r)
            cases->SetItemState(r, 0, LVIS_SELECTED);
        boxes.expect(QStringLiteral("No load cases are included in the report.  Continue anyway?"), IDNO);
        sheet(d).PressButton(PSBTN_FINISH);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        // With one case picked, Finish must go through without a question; no answer is queued for
        // one. This row is the single case counted after the call.
        cases->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        sheet(d).PressButton(PSBTN_FINISH);
    });
    // Finish ends the wizard with its own code, not with IDOK, so callers have to compare with
    // ID_WIZFINISH.
    EXPECT_EQ(ReportWizardDialog(nullptr, report), ID_WIZFINISH);
    EXPECT_EQ(report.objects(), 2);
    EXPECT_EQ(report.loadCaseOption(), 1);
    EXPECT_EQ(report.cases().size(), 1);

    // Yes to the question finishes with an empty case list.
    CReport second;
    dialogs.expect(QStringLiteral("New Custom Report"), [&](QDialog& d) {
        selectText(list(d, Items::IDC_AVAILABLE), TableName(tbMemberProperties));
        CDlgItems::click(&d, Items::IDC_IN);
        sheet(d).PressButton(PSBTN_NEXT);
        CDlgItems::click(&d, LoadCases::IDC_PICK);
        auto* cases = static_cast<LoadCases*>(sheet(d).GetActivePage())->list();
        for (int r = 0; r < cases->GetItemCount(); ++r)
            cases->SetItemState(r, 0, LVIS_SELECTED);
        boxes.expect(QStringLiteral("No load cases are included in the report.  Continue anyway?"), IDYES);
        sheet(d).PressButton(PSBTN_FINISH);
    });
    EXPECT_EQ(ReportWizardDialog(nullptr, second), ID_WIZFINISH);
    // An empty list with option 1 means that no case was picked. It differs from option 0, which
    // reports all load cases whatever the list holds.
    EXPECT_TRUE(second.cases().isEmpty());
    EXPECT_EQ(second.loadCaseOption(), 1);
}

TEST_F(ReportDialogs, EditsOfASavedReportSurviveWritingAndReadingTheProject)
{
    // The sheet edits this object in place after it is saved, so the pointer must stay valid until
    // the comparison with the reread report at the end.
    auto* saved = new CReport(frameReport());
    saved->setReportType(2);
    ASSERT_EQ(theProject.saveReport(saved), 1);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Edit Report"), [&](QDialog& d) {
        // Load cases: Live only.
        ASSERT_TRUE(sheet(d).SetActivePage(2));
        CDlgItems::click(&d, LoadCases::IDC_PICK);
        auto* cases = static_cast<LoadCases*>(sheet(d).GetActivePage())->list();
        // Each row's data holds the pointer to its load case. Picking by name makes the test
        // independent of how the list is sorted, and rows other than Live are cleared explicitly.
        for (int r = 0; r < cases->GetItemCount(); ++r)
            cases->SetItemState(r,
                                LoadCases::cellText(*reinterpret_cast<const CLoadCase*>(cases->GetItemData(r)), 0)
                                        == QStringLiteral("Live")
                                    ? LVIS_SELECTED
                                    : 0,
                                LVIS_SELECTED);
        // Columns of the node table: Y out.
        ASSERT_TRUE(sheet(d).SetActivePage(5));
        auto* tables = qobject_cast<QComboBox*>(CDlgItems::find(&d, Columns::IDC_TABLE));
        // The report has four parts but only three are tables; the summary has no columns and is
        // not listed. Entry 0 is therefore node coordinates.
        EXPECT_EQ(tables->count(), 3);
        CDlgItems::choose(&d, Columns::IDC_TABLE, 0);
        // The columns are node, X, Y, Z and support, so row 2 is Y.
        select(list(d, Columns::IDC_INCLUDED), {2});
        CDlgItems::click(&d, Columns::IDC_OUT);
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(ReportEditDialog(nullptr, *saved, true), IDOK);

    obfstream out;
    theProject.write(out);
    ASSERT_TRUE(out.good());
    CProject reread;
    // The factory is set before reading, so that the new project can build its saved reports as
    // the same type as the current one; the cast to CReport below needs that.
    reread.savedReports().setFactory(theProject.savedReports().factory());
    ibfstream in(out.data());
    ASSERT_TRUE(reread.read(in));
    const auto* back = dynamic_cast<const CReport*>(reread.savedReport(1));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(*saved));
    EXPECT_EQ(back->cases(), QStringList{QStringLiteral("Live")});
    const auto* nodes = static_cast<const CReportTable*>(back->object(1));
    EXPECT_EQ(nodes->columns(), 4);
    // Y was column 3. With four columns left, that place must now hold another field, so the right
    // column went out and not just any one.
    EXPECT_NE(nodes->column(3).field, int(fdCoordinateY));
}

TEST_F(ReportDialogs, CaseListsLeaveOutEmptyCasesAndSortByNameBothWays)
{
    ASSERT_TRUE(theController.add(new CServiceCase(QStringLiteral("Empty"))));
    CReport report = frameReport();
    ScriptedDialogs dialogs;
    // This script runs only at the call near the end of the test, after the report has been given
    // option 1 and the case Live. That is why it finds one case selected.
    dialogs.expect(QStringLiteral("Report Pick Load Cases"), [&](QDialog& d) {
        CBVListCtrl* cases = static_cast<LoadCases*>(sheet(d).GetActivePage())->list();
        // Reads the names through the item data in row order, so it shows the sorting as the user
        // would see it.
        const auto order = [cases] {
            QStringList names;
            for (int r = 0; r < cases->GetItemCount(); ++r)
                names << LoadCases::cellText(*reinterpret_cast<const CLoadCase*>(cases->GetItemData(r)), 0);
            return names;
        };
        EXPECT_EQ(order(), (QStringList{QStringLiteral("Dead"), QStringLiteral("Live")}))
            << "an empty case is left out";
        EXPECT_EQ(cases->GetSelectedCount(), 1U) << "outside the wizard: the cases the report lists";
        // Emits the list's own signal in place of a click on the heading. The test does not fix
        // which direction comes first, only that a second click gives the exact reverse.
        Q_EMIT cases->columnClick(LoadCases::colName);
        const QStringList first = order();
        Q_EMIT cases->columnClick(LoadCases::colName);
        QStringList reversed = order();
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(first, reversed) << "each click turns the order round";
        // "Report all load cases." keeps the report's list as it was and sets only the option.
        CDlgItems::click(&d, LoadCases::IDC_ALL);
        CDlgItems::click(&d, IDOK);
    });
    report.setLoadCaseOption(1);
    // The lookup by name is dereferenced directly, so it needs the Live case that SetUp adds.
    report.addCase(*theProject.loadCase(QStringLiteral("Live")));
    ASSERT_EQ(ReportPickLoadCases(nullptr, report), IDOK);
    EXPECT_EQ(report.loadCaseOption(), 0);
    // The list still holds Live although option 0 no longer uses it, so a user who goes back to
    // picked cases finds the earlier choice.
    EXPECT_EQ(report.cases(), QStringList{QStringLiteral("Live")});
}

} // namespace
