// The report inspector: a report window's definition edited on the Modify tab and kept among the
// project's saved reports, the main frame told after every edit, the rows shown by what the model
// and the report hold, and the report's dialogs whose Cancel leaves the definition alone.
#include "dialogs/inspectors/InspectorTestSupport.h"

#include "common/ScriptedDialogs.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "dialogs/framework/ReportIncludesPage.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/ReportInspector.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using RI = CReportInspector;

// Takes the main frame's place as the receiver of messages and counts the definition changes it is
// told about. It overrides WindowProc itself, so every message sent to it ends here and is
// answered with 1.
class MainFrameDouble : public CMsgTarget
{
public:
    int definitionChanges = 0;
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_REPORT_DEFINITION_CHANGED)
            ++definitionChanges;
        return 1;
    }
};

// Reports here are locals of each test, while saved copies belong to the project. The inspector
// edits the test's own report, and Apply then saves the definition and tells the frame, so tests
// compare three things: the local report, the saved copy and the frame's count.
class ReportInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        // Makes the counter the application's main window, so that messages meant for the frame
        // arrive at it.
        AfxSetMainWnd(&mainFrame);
    }
    void TearDown() override
    {
        // Cleared before the fixture is destroyed, as the main window pointer would otherwise
        // outlive the member it points to.
        AfxSetMainWnd(nullptr);
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }

    // One member between two nodes is enough for the rows that depend on the model having members.
    void addMember()
    {
        CNode* a = node(0, 0, 0);
        CNode* b = node(0, 120, 0);
        ASSERT_TRUE(theController.add(new CMember(a, b)));
    }
    static CReportTable* addTable(CReport& r, int code)
    {
        // The report takes over the table and returns the stored object; the cast back holds
        // because a CReportTable was just handed in.
        auto* t = static_cast<CReportTable*>(r.addObject(std::make_unique<CReportTable>(code)));
        t->ensureColumns();
        return t;
    }
    // A summary, node coordinates, member properties and member end forces.
    static CReport frameReport(const char* name = "Frame")
    {
        // The order of adding fixes the positions the tests use: object 0 is the summary, 1 the
        // node coordinates, 2 the member properties and 3 the member end forces.
        CReport r(QString::fromLatin1(name));
        r.addObject(std::make_unique<CReportSummary>(smModel));
        addTable(r, tbNodeCoordinates);
        addTable(r, tbMemberProperties);
        addTable(r, tbMemberEndForces);
        return r;
    }
    // Saves a copy of the report as a saved report and makes the report that saved report.
    static int save(CReport& r)
    {
        // Set before the copy is made, so that the window's report and the project's copy both
        // carry type 2.
        r.setReportType(2);
        const int index = theProject.saveReport(new CReport(r));
        // Saved reports are numbered from 1, so a smaller index means that nothing was saved.
        EXPECT_GE(index, 1);
        return index;
    }
    // The inspector works on the report passed in, not on a copy, so the report must outlive it.
    static std::unique_ptr<CInspector> made(CReport& r)
    {
        std::unique_ptr<CInspector> i(CreateInspector(itReport, &r, nullptr));
        EXPECT_NE(i, nullptr);
        return i;
    }
    // An edit as the Modify tab makes it: the slot, then Apply and Load.
    static bool edited(CInspector& i, bool taken)
    {
        // The slot call is this function's argument and has therefore already run. If it was
        // refused, there is no Apply, and the frame's count stays as it was.
        if (!taken)
            return false;
        const bool applied = i.Apply();
        // Load follows even a failed Apply, so the rows read afterwards show the report as it now
        // is.
        i.Load();
        return applied;
    }
    static QStringList savedNames()
    {
        QStringList names;
        for (int k = 1; k <= theProject.savedReportCount(); ++k)
            names << theProject.savedReport(k)->name();
        return names;
    }
    static const CReport* saved(int k) { return dynamic_cast<const CReport*>(theProject.savedReport(k)); }

    MainFrameDouble mainFrame;
};

} // namespace

TEST_F(ReportInspectorTest, EditsAreSavedIntoTheProjectAndTheFrameToldEachTime)
{
    // Each case opens a report of type 1, a custom one, or type 2, a saved one, makes one edit,
    // and states the names saved afterwards and the report's type. A definition edit turns type 1
    // into 2; the spreadsheet view leaves the type alone.
    struct Case
    {
        const char* what;
        int type; // of the report opened
        int edit; // 0 rename, 1 node option, 2 spreadsheet view
        QStringList savedAfter;
        int typeAfter;
        bool savedCopyHasEdit;
    };
    const Case cases[] = {
        {"an unsaved custom report is saved under its new name", 1, 0, {"Roof Check"}, 2, true},
        {"an unsaved custom report keeps its own name", 1, 1, {"Frame"}, 2, true},
        {"a saved report is updated in place", 2, 1, {"Frame"}, 2, true},
        {"a saved report renamed", 2, 0, {"Roof Check"}, 2, true},
        {"the spreadsheet view saves nothing", 1, 2, {}, 1, false},
        {"nor rewrites a saved copy", 2, 2, {"Frame"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case starts with no saved reports and no unsaved change;
        // otherwise names saved by one case would show up in the next.
        theController.closeProject();
        theController.openNewProject();
        mainFrame.definitionChanges = 0;
        CReport report = frameReport();
        // Only type 2 starts with a copy in the project; the custom report is unknown to it until
        // the edit is applied.
        if (c.type == 2)
            save(report);
        std::unique_ptr<CInspector> i = made(report);
        bool taken = false;
        if (c.edit == 0)
            taken = bvtest::typeInto(*i, RI::rowName, QStringLiteral("Roof Check"));
        else if (c.edit == 1)
            taken = i->SelectDropItem(RI::rowNodes, 2);
        else
            taken = i->SetCheck(RI::rowSpreadsheet, 1);
        ASSERT_TRUE(edited(*i, taken));
        // The spreadsheet view counts here too: the frame is told once even when nothing is saved.
        EXPECT_EQ(mainFrame.definitionChanges, 1);
        EXPECT_EQ(savedNames(), c.savedAfter);
        EXPECT_EQ(report.reportType(), c.typeAfter);
        EXPECT_EQ(i->RowValue(RI::rowType), ReportTypeName(c.typeAfter));
        // Skipped only for the custom report shown as a spreadsheet, which leaves the project
        // without a saved report to look at.
        if (!c.savedAfter.isEmpty()) {
            const CReport* copy = saved(1);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->reportType(), 2);
            EXPECT_EQ(theProject.savedReportIndex(&report), 1) << "the window's report is the saved one";
            if (c.edit == 1)
                EXPECT_EQ(copy->nodeOption(), c.savedCopyHasEdit ? ooSelected : ooAll);
            if (c.edit == 2)
                EXPECT_FALSE(copy->showAsGrid());
            // In the last case the report was saved through the fixture and the project still
            // counts as saved, so the mark in the other cases comes from the inspector's edit.
            EXPECT_EQ(theController.isProjectSaved(), c.edit == 2) << "a saved report is part of the project";
        }
        if (c.edit == 2)
            EXPECT_TRUE(report.showAsGrid());
    }
}

TEST_F(ReportInspectorTest, DeleteSavedKeepsTheWindowsReportAndTheNextEditSavesItAgain)
{
    addMember();
    // A second saved report comes first, so the one deleted has index 2 and deleting by a wrong
    // index would show in the names left.
    CReport other = frameReport("Other");
    save(other);
    CReport report = frameReport("Roof");
    ASSERT_EQ(save(report), 2);
    std::unique_ptr<CInspector> i = made(report);
    ASSERT_TRUE(i->IsRowShown(RI::rowDeleteSaved));
    EXPECT_EQ(i->CheckState(RI::rowDeleteSaved), 0);
    EXPECT_EQ(i->RowValue(RI::rowDeleteSaved), " Delete?");

    ASSERT_TRUE(edited(*i, i->SetCheck(RI::rowDeleteSaved, 1)));
    EXPECT_EQ(savedNames(), QStringList{"Other"});
    // The type falls back from 2 to 1 along with the deletion, which is why the delete row is
    // hidden below and the next edit saves afresh.
    EXPECT_EQ(report.reportType(), 1) << "a report of its own again";
    EXPECT_EQ(report.name(), "Roof") << "the window keeps it";
    EXPECT_EQ(mainFrame.definitionChanges, 1);
    EXPECT_FALSE(i->IsRowShown(RI::rowDeleteSaved));
    EXPECT_FALSE(i->SetCheck(RI::rowDeleteSaved, 1)) << "nothing saved to delete";

    // The next edit saves it again, as a new saved report.
    ASSERT_TRUE(edited(*i, i->SelectDropItem(RI::rowMembers, 2)));
    // The report goes to the end of the list, after "Other", which is why it is read back with
    // index 2 below.
    EXPECT_EQ(savedNames(), (QStringList{"Other", "Roof"}));
    EXPECT_EQ(report.reportType(), 2);
    EXPECT_EQ(saved(2)->elementOption(eeMember), ooSelected);
    // One message for the deletion and one for the edit that saved it again.
    EXPECT_EQ(mainFrame.definitionChanges, 2);
    EXPECT_TRUE(i->IsRowShown(RI::rowDeleteSaved));
}

TEST_F(ReportInspectorTest, BadNamesAndValuesChangeNothing)
{
    CReport other = frameReport("Other");
    save(other);
    CReport report = frameReport();
    CReportTable* forces = static_cast<CReportTable*>(report.object(3));
    // The end forces are made current before the inspector is created, so that the offsets row
    // belongs to this table.
    report.setCurrentObject(forces);
    std::unique_ptr<CInspector> i = made(report);
    struct Case
    {
        int row;
        const char* input;
        bool message; // a message of its own, else the grid's generic warning
    };
    // "Frame" is the name the report already has. "other" differs from the saved "Other" only in
    // case and is still refused, with a message of its own. For the offsets, 2 and 202 fall
    // outside the range, while 7 is taken below.
    const Case cases[] = {
        {RI::rowName, "*Unsaved*", false}, {RI::rowName, "Frame", false}, {RI::rowName, "", false},
        {RI::rowName, "other", true},      {RI::rowOffsets, "2", false},  {RI::rowOffsets, "202", false},
        {RI::rowOffsets, "many", false},   {RI::rowNodeNames, "", false},
    };
    ASSERT_TRUE(i->SelectDropItem(RI::rowNodes, 3)); // named nodes: the filter row shows
    // Copied after the node option has changed, so that the comparison in the loop sees only what
    // the refused inputs do.
    const CReport before(report);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " input '" << c.input << "'");
        QString error;
        EXPECT_FALSE(i->SetText(c.row, QString::fromLatin1(c.input), error));
        // An empty error on a refusal leaves the warning to the grid; a filled one is shown in its
        // place.
        EXPECT_EQ(!error.isEmpty(), c.message);
        EXPECT_TRUE(report.isEqual(before));
    }
    EXPECT_EQ(savedNames(), QStringList{"Other"});
    // Choosing the named nodes above did change the report, but without Apply the frame is not
    // told and nothing is saved.
    EXPECT_EQ(mainFrame.definitionChanges, 0);

    // In range, the member table's offsets; a name filter takes its patterns.
    ASSERT_TRUE(bvtest::typeInto(*i, RI::rowOffsets, QStringLiteral("7")));
    // The value is in the table before any Apply: an accepted slot writes straight into the
    // report.
    EXPECT_EQ(forces->memberOffsets(), 7);
    ASSERT_TRUE(bvtest::typeInto(*i, RI::rowNodeNames, QStringLiteral("N1*, N2")));
    EXPECT_EQ(i->RowValue(RI::rowNodeNames), "N1*, N2");
}

TEST_F(ReportInspectorTest, RowsFollowTheModelTheReportAndItsCurrentPart)
{
    addMember();
    CReport report = frameReport();
    std::unique_ptr<CInspector> i = made(report);
    EXPECT_EQ(i->Count(), 1);
    // Counts all the rows, hidden ones included, unlike the set of shown rows read next.
    EXPECT_EQ(i->RowCount(false), RI::rowCount);
    const std::set<int> shown = bvtest::shownRows(*i);
    // Nodes and members are reported, the model has members but no plates, springs or areas;
    // the end forces are results. Nothing current: no table or design options.
    for (int row : {RI::rowType, RI::rowName, RI::rowContents, RI::rowLoadCases, RI::rowResultCases, RI::rowNodes,
                    RI::rowMembers, RI::rowSpreadsheet})
        EXPECT_TRUE(shown.count(row)) << row;
    for (int row : {RI::rowNodeNames, RI::rowPlates, RI::rowPlateLoads, RI::rowSprings, RI::rowSides,
                    RI::rowDeleteSaved, RI::rowTableOptions, RI::rowColumns, RI::rowDesign, RI::rowEchoInput})
        EXPECT_FALSE(shown.count(row)) << row;

    // The window makes a table current.
    struct Case
    {
        int part;
        std::set<int> shownRows, hiddenRows;
    };
    // The part is an index into the report's objects: 1 is the node coordinates, a table of the
    // model, and 3 the member end forces, a table of results. Only the second offers columns and
    // offsets.
    const Case cases[] = {
        {1, {RI::rowTableOptions, RI::rowTableName}, {RI::rowColumns, RI::rowOffsets}},                // model table
        {3, {RI::rowColumns, RI::rowResultsFilter, RI::rowOffsets}, {RI::rowMidPlane, RI::rowDesign}}, // member results
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        report.setCurrentObject(report.object(c.part));
        // Changing the current part doesn't move the rows by itself; Load works out again which
        // are shown.
        i->Load();
        for (int row : c.shownRows)
            EXPECT_TRUE(i->IsRowShown(row)) << row;
        for (int row : c.hiddenRows)
            EXPECT_FALSE(i->IsRowShown(row)) << row;
    }
    // The loop ends on part 3, so the rows now describe the end forces, and the collapse below
    // acts on that table's options.
    EXPECT_EQ(i->RowValue(RI::rowTableName), TableName(tbMemberEndForces));
    // Collapsing and expanding "Table Options" brings its rows back.
    EXPECT_FALSE(i->SetCheck(RI::rowTableOptions, 1));
    // SetCheck returned false although the rows did change: a group's check only folds it, 1 to
    // collapse and 0 to expand, and leaves nothing to apply.
    EXPECT_FALSE(i->IsRowShown(RI::rowColumns));
    EXPECT_FALSE(i->SetCheck(RI::rowTableOptions, 0));
    EXPECT_TRUE(i->IsRowShown(RI::rowColumns));

    // A design block made current: its rows instead of the table's.
    auto* design = static_cast<CReportDesign*>(report.addObject(std::make_unique<CReportDesign>(0, "Steel Design")));
    // The block is added as the fifth object, so it is found again at index 4 after the round trip
    // through JSON.
    report.setCurrentObject(design);
    i->Load();
    EXPECT_FALSE(i->IsRowShown(RI::rowTableOptions));
    EXPECT_TRUE(i->IsRowShown(RI::rowDesignName));
    EXPECT_FALSE(i->IsRowShown(RI::rowDesignReport)) << "no check tables";
    ASSERT_TRUE(edited(*i, i->SetCheck(RI::rowEchoInput, 1)));
    EXPECT_TRUE(design->showParameters());
    EXPECT_EQ(i->CheckState(RI::rowEchoInput), 1);
    // Saved with the definition.
    QString why;
    // A failed read gives null and puts the reason in why, which the next check prints.
    const std::unique_ptr<CReport> back = CReport::fromJson(report.toJson(), why);
    ASSERT_NE(back, nullptr) << why.toStdString();
    EXPECT_TRUE(static_cast<const CReportDesign*>(back->object(4))->showParameters());
}

TEST_F(ReportInspectorTest, CancelledSheetsLeaveTheDefinitionAsItWas)
{
    CReport report = frameReport();
    save(report);
    // Copied after saving, so it has type 2 and can be compared with both the window's report and
    // the project's copy.
    const CReport before(report);
    bvtest::ScriptedDialogs dialogs;
    // The script has to be in place before the dialog opens, since the ellipsis call below returns
    // only when the dialog has closed.
    dialogs.expect(QStringLiteral("Organize Report Items"), [](QDialog& d) {
        auto* reported = qobject_cast<QListWidget*>(CDlgItems::find(&d, TReportIncludesPage::IDC_REPORTED));
        ASSERT_NE(reported, nullptr);
        ASSERT_EQ(reported->count(), 4);
        reported->clearSelection();
        reported->item(1)->setSelected(true);
        CDlgItems::click(&d, TReportIncludesPage::IDC_OUT);
        // The dialog's list drops from four to three before Cancel, so there really is a change
        // for Cancel to discard.
        ASSERT_EQ(reported->count(), 3);
        CDlgItems::click(&d, IDCANCEL);
    });
    std::unique_ptr<CInspector> i = made(report);
    EXPECT_EQ(i->RowValue(RI::rowContents), "4 items");
    EXPECT_EQ(i->EllipsisPressed(RI::rowContents), IDCANCEL);
    EXPECT_EQ(i->Apply(), false) << "nothing to apply";
    // Neither the window's report nor the saved copy may show the removal made in the dialog.
    EXPECT_TRUE(report.isEqual(before));
    EXPECT_TRUE(saved(1)->isEqual(before));
    EXPECT_EQ(mainFrame.definitionChanges, 0);

    // OK keeps the change, which the apply saves.
    dialogs.expect(QStringLiteral("Organize Report Items"), [](QDialog& d) {
        auto* reported = qobject_cast<QListWidget*>(CDlgItems::find(&d, TReportIncludesPage::IDC_REPORTED));
        reported->clearSelection();
        reported->item(1)->setSelected(true);
        CDlgItems::click(&d, TReportIncludesPage::IDC_OUT);
        CDlgItems::click(&d, IDOK);
    });
    // Only OK counts as an edit taken; the comparison turns the dialog's result into the flag that
    // lets Apply run.
    ASSERT_TRUE(edited(*i, i->EllipsisPressed(RI::rowContents) == IDOK));
    EXPECT_EQ(report.objects(), 3);
    EXPECT_EQ(saved(1)->objects(), 3);
    EXPECT_EQ(i->RowValue(RI::rowContents), "3 items");
    // Still one after both dialogs, so the cancelled one sent no message.
    EXPECT_EQ(mainFrame.definitionChanges, 1);
}

TEST_F(ReportInspectorTest, TheModifyTabShowsTheReportOfAReportWindowOnly)
{
    CEditGrid grid;
    CWindowFilter filter(wtReport);
    CReport report = frameReport();
    EXPECT_TRUE(grid.OnWindowChange(filter, &report));
    ASSERT_NE(grid.inspector(), nullptr);
    EXPECT_NE(dynamic_cast<CReportInspector*>(grid.inspector()), nullptr);
    EXPECT_EQ(grid.currentType(), itReport);
    // A check or analysis report is never inspected: the design criteria show instead.
    CReport run = frameReport("Analysis");
    // Type 0 is the one difference that matters here: the same kind of report with type 1 got the
    // report inspector above.
    run.setReportType(0);
    grid.OnWindowChange(filter, &run);
    EXPECT_EQ(grid.currentType(), itDesignCriteria);
    // A report window without its report: no inspector, nothing to edit.
    EXPECT_FALSE(grid.OnWindowChange(filter, nullptr));
    // The grid must also let go of the inspector it held, which would otherwise keep showing rows
    // for a report that is no longer there.
    EXPECT_EQ(grid.inspector(), nullptr);
    EXPECT_EQ(CreateInspector(itReport, nullptr, nullptr), nullptr);
}
