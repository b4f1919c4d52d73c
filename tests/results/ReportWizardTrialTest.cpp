// Trial of the report wizard and editor as a new user meets them: the example project analysed,
// the Report Wizard command, two tables and all load cases, Finish; Edit Report, a column moved
// and cancelled; a table's decimals changed and kept, through saving and reopening the project.
// With BREVANT_SCREENSHOT_DIR set it saves report-wizard.png and report-editor.png.
#include "results/ReportView.h"

#include "BVUser/Controller.h"
#include "QMTData/Project.h"
#include "QMTData/ReportTable.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/ReportDialogs.h"
#include "dialogs/framework/ReportIncludesPage.h"
#include "dialogs/framework/ReportLoadCasePage.h"
#include "dialogs/framework/ReportResultCasePage.h"
#include "dialogs/framework/ReportTablePage.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/ShellTestSupport.h"
#include "shell/commands/AnalysisCommands.h"
#include "toolkit/PropertySheet.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using bvtest::NewProjectTest;

namespace {

// Drives the report dialogs by script over the analysed example project and checks the report that
// comes out. Each script is queued in a ScriptedDialogs before the call that opens the dialog; its
// lambda then works the controls by id while that call waits, and ends with a button so that the
// call returns. The first test carries one report from wizard to editor, table properties and
// project file, so its steps depend on their order. The second applies a series of result case
// choices to one local report and counts the table's rows after each.
QListWidget* listOf(QDialog& d, int id)
{
    return qobject_cast<QListWidget*>(CDlgItems::find(&d, id));
}

// An ASSERT returns only from the function it stands in and needs that function to return void. A
// missing text therefore ends pick, not the dialog script that called it.
void pick(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // NoUpdate moves the current item without touching the selection, and setSelected then adds to
    // it. Two picks in a row thus leave both items selected.
    list->setCurrentItem(found.front(), QItemSelectionModel::NoUpdate);
    found.front()->setSelected(true);
}

// Unlike pick, this clears the selection first, so the given row, counted from 0, is the one left
// selected.
void pickRow(QListWidget* list, int row)
{
    list->clearSelection();
    list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    list->item(row)->setSelected(true);
}

void shoot(QDialog& d, const char* name)
{
    d.resize(640, 460);
    d.show();
    bvtest::settle(&d);
    bvtest::saveShot(&d, name);
}

struct ReportWizardTrial : NewProjectTest
{
    // The example project, analysed.
    void openAnalysedExample()
    {
        const QString example = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
        // A failed ASSERT here leaves only this method; the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too.
        ASSERT_NE(app->OpenDocumentFile(example), nullptr);
        // The scripted answers must be in place before the analysis starts, since a message box
        // raised during it would otherwise wait for a user.
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
        ASSERT_TRUE(theController.hasValidResults(-1));
    }
};

} // namespace

TEST_F(ReportWizardTrial, TwoTablesEditCancelledAndDecimalsKept)
{
    f->resize(1400, 950);
    ASSERT_NO_FATAL_FAILURE(openAnalysedExample());
    f->windows().activeGraphicFrame()->showMaximized();

    // The wizard: two tables, every load case, every result case, Finish.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("New Custom Report"), [&](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            QListWidget* available = listOf(d, TReportIncludesPage::IDC_AVAILABLE);
            pick(available, TableName(tbMemberProperties));
            pick(available, TableName(tbMemberEndForces));
            // One click moves both picked tables, which works because pick keeps the earlier
            // selection.
            CDlgItems::click(&d, TReportIncludesPage::IDC_IN);
            EXPECT_EQ(listOf(d, TReportIncludesPage::IDC_REPORTED)->count(), 2);
            shoot(d, "report-wizard.png");
            sheet.PressButton(PSBTN_NEXT);
            EXPECT_EQ(CDlgItems::checkedRadio(&d, TReportLoadCasePage::IDC_ALL, TReportLoadCasePage::IDC_PICK),
                      int(TReportLoadCasePage::IDC_ALL));
            // Back and Next without Finish means that another page follows the load cases.
            EXPECT_EQ(sheet.wizardButtons(), DWORD(PSWIZB_BACK | PSWIZB_NEXT)) << "results: on to the result cases";
            sheet.PressButton(PSBTN_NEXT);
            sheet.PressButton(PSBTN_FINISH);
        });
        // The command id goes in the low word, with 0 in the high word. The script above runs
        // inside this call.
        f->OnCommand(MAKEWPARAM(38580, 0), 0);
    }
    CReportView* view = f->activeReportView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->report().objects(), 2);
    EXPECT_EQ(view->report().loadCaseOption(), 0);
    EXPECT_TRUE(view->control()->body()->toPlainText().contains(TableName(tbMemberEndForces)));

    // Edit Report: a column of the end forces moved down, then Cancel: the report as it was.
    const CReport before(view->report());
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Edit Report"), [&](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            ASSERT_TRUE(sheet.SetActivePage(5));
            CDlgItems::choose(&d, TReportTablePage::IDC_TABLE, 0);
            QListWidget* included = listOf(d, TReportTablePage::IDC_INCLUDED);
            // The text is remembered before the move, because row 1 holds another column
            // afterwards: the column from row 1 must turn up in row 2.
            const QString first = included->item(1)->text();
            pickRow(included, 1);
            CDlgItems::click(&d, TReportTablePage::IDC_DOWN);
            EXPECT_EQ(included->item(2)->text(), first);
            shoot(d, "report-editor.png");
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(view->EditReportProperties(), IDCANCEL);
    }
    // The copy was taken before the editor opened, so a column move that outlived Cancel would
    // show up as a difference.
    EXPECT_TRUE(view->report().isEqual(before));
    EXPECT_EQ(theProject.savedReportCount(), 0) << "nothing stored on Cancel";

    // Table Properties of the end forces: 3 decimals for the axial force, OK: kept and stored.
    // The wizard lists the tables by name: the end forces come first.
    ASSERT_EQ(view->report().object(0)->code(), int(tbMemberEndForces));
    // The cast is unchecked and relies on the code compared just above.
    auto* forces = static_cast<CReportTable*>(view->report().object(0));
    // Columns count from 1, so 0 can stand for "not found" and the ASSERT after the loop catches
    // it.
    int axial = 0;
    for (int c = 1; c <= forces->columns(); ++c)
        if (forces->column(c).field == fdEndAxial)
            axial = c;
    ASSERT_GT(axial, 0);
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Edit Member End Forces Table"), [&](QDialog& d) {
            // The list's rows count from 0 and the table's columns from 1: column 4, for example,
            // is row 3.
            pickRow(listOf(d, TReportTablePage::IDC_INCLUDED), axial - 1);
            CDlgItems::type(&d, TReportTablePage::IDC_DECIMALS, QStringLiteral("3"));
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(view->EditTableProperties(forces), IDOK);
    }
    ASSERT_EQ(theProject.savedReportCount(), 1);
    EXPECT_EQ(view->report().reportType(), 2) << "the view goes on with the stored report";
    // The table is fetched from the view again instead of through forces, which was taken from the
    // report shown before the edit.
    EXPECT_EQ(static_cast<const CReportTable*>(view->report().object(0))->column(axial).decimals, 3);
    const QString axialText = static_cast<const CReportTable*>(view->report().object(0))->cell(1, axial);
    // Section 1 is the text after the first point: "12.345" gives "345", size 3, while a text
    // without a point gives size 0 and fails.
    EXPECT_EQ(axialText.section(QLatin1Char('.'), 1).size(), 3) << axialText.toStdString();

    // Saved with the project and found again after reopening it.
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("report-trial.bvp"));
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();
    // The project is closed before it is opened again, so that the report found below comes from
    // the file.
    f->OnCommand(ID_FILE_CLOSE, 0);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(theProject.savedReportCount(), 1);
    // Saved reports count from 1, but the objects inside a report count from 0.
    const auto* saved = dynamic_cast<const CReport*>(theProject.savedReport(1));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->objects(), 2);
    EXPECT_EQ(static_cast<const CReportTable*>(saved->object(0))->column(axial).decimals, 3);
}

TEST_F(ReportWizardTrial, ResultCasePageTakesAllNoneOrPickedCasesAndTablesFollowThem)
{
    ASSERT_NO_FATAL_FAILURE(openAnalysedExample());
    int cases = 0;
    // Result cases are numbered from 1 without a gap as far as this loop goes: the first null ends
    // the count.
    while (theProject.resultCase(cases + 1, false))
        ++cases;
    // With a single case, picking the first could not be told from taking all.
    ASSERT_GE(cases, 2);
    CReport report(QStringLiteral("Displacements"));
    // The report owns the table; the raw pointer is valid only as long as the report keeps it.
    auto* table = static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(tbNodeDisplacements)));
    report.create();
    // Assumes that each case fills the same number of rows: 12 rows over 3 cases give 4, so one
    // picked case must show 4.
    const int rowsPerCase = table->rows() / cases;
    ASSERT_GT(rowsPerCase, 0);

    // Each row: the option chosen, the cases left picked (-1: all as they are), the cases the
    // table then shows.
    struct Row
    {
        const char* what;
        int option;
        int picked;
        int shown;
    };
    // The rows work on the same report one after another, so their order matters: the last one
    // relies on the list emptied by the one before.
    const Row rows[] = {
        {"all", rcoAll, -1, cases},
        {"picked: the first", rcoListed, 1, 1},
        {"picked: none", rcoListed, 0, 0},
        {"all again: the list is kept", rcoAll, -1, cases},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Report Pick Result Cases"), [&](QDialog& d) {
            CDlgItems::choose(&d, TReportResultCasePage::IDC_OPTION, row.option);
            // The case list can be used only while the option is to list cases.
            EXPECT_EQ(CDlgItems::isEnabled(&d, TReportResultCasePage::IDC_CASES), row.option == rcoListed);
            auto* page = static_cast<TReportResultCasePage*>(static_cast<CPropertySheet&>(d).GetActivePage());
            CBVListCtrl* list = page->list();
            // Rows below picked are selected and the rest deselected; with picked 1 only row 0
            // stays on. The final LVIS_SELECTED is the mask that limits the change to the
            // selection state.
            if (row.picked >= 0)
                for (int r = 0; r < list->GetItemCount(); ++r)
                    list->SetItemState(r, r < row.picked ? LVIS_SELECTED : 0, LVIS_SELECTED);
            CDlgItems::click(&d, IDOK);
        });
        ASSERT_EQ(ReportPickResultCases(f, report), IDOK);
        EXPECT_EQ(report.resultCaseOption(), row.option);
        // The rows are counted after create has run with the new choice, through the pointer taken
        // at the start, so create must keep the table object.
        report.create();
        EXPECT_EQ(table->rows(), row.shown * rowsPerCase);
    }
    EXPECT_TRUE(report.resultCaseNames().isEmpty()) << "the last picked list (none) stays with option all";
}
