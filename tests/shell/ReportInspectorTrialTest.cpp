// The report inspector on the Modify tab of the running program, tried as a new user would: a
// custom report opened in a report window is renamed and so saved in the project, its saved copy
// is deleted with "Delete Saved?" (the window keeps the report) and the next edit saves it again;
// "Spreadsheet View" shows it as a spreadsheet. With BREVANT_SCREENSHOT_DIR set it saves
// report-inspector.png.
#include "shell/ShellTestSupport.h"

#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/ReportInspector.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"

#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using RI = CReportInspector;

TEST_F(CommandTest, AReportWindowsReportIsRenamedSavedDeletedAndSavedAgain)
{
    CInspectorClassState::ResetAll();
    f->resize(1200, 900);
    member(node(0, 0, 0), node(0, 144, 0));
    member(node(0, 144, 0), node(240, 144, 0));

    CReport report(QStringLiteral("Frame"));
    report.addObject(std::make_unique<CReportSummary>(smModel));
    report.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    report.addObject(std::make_unique<CReportTable>(tbMemberProperties));
    f->windows().openReportWindow(report);
    CReportView* window = f->activeReportView();
    ASSERT_NE(window, nullptr);
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    const bvtest::ModifyTab tab{bar};
    ASSERT_TRUE(dynamic_cast<RI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(RI::rowType), ReportTypeName(1));

    // Renamed: saved in the project under the typed name.
    tab.type(RI::rowName, QStringLiteral("Frame Check"));
    ASSERT_EQ(theProject.savedReportCount(), 1);
    EXPECT_EQ(theProject.savedReport(1)->name(), "Frame Check");
    EXPECT_EQ(window->report().name(), "Frame Check");
    EXPECT_EQ(tab.valueOf(RI::rowName), "Frame Check");
    EXPECT_EQ(tab.valueOf(RI::rowType), ReportTypeName(2));
    EXPECT_FALSE(theController.isProjectSaved());

    // Only selected members: the window's report and the saved copy change together.
    tab.choose(RI::rowMembers, 1); // the second entry
    EXPECT_EQ(window->report().elementOption(1), ooSelected);
    EXPECT_EQ(static_cast<const CReport*>(theProject.savedReport(1))->elementOption(1), ooSelected);
    bvtest::saveScreenShot(f, "report-inspector.png");

    // The saved copy deleted; the window keeps its report.
    bvtest::clickRow(tab.grid(), RI::rowDeleteSaved);
    EXPECT_EQ(theProject.savedReportCount(), 0);
    EXPECT_EQ(window->report().name(), "Frame Check");
    EXPECT_EQ(window->report().objects(), 3);
    EXPECT_EQ(tab.valueOf(RI::rowType), ReportTypeName(1));
    EXPECT_LT(tab.lineOf(RI::rowDeleteSaved), 0);

    // The next edit saves it again.
    tab.choose(RI::rowNodes, 1);
    ASSERT_EQ(theProject.savedReportCount(), 1);
    EXPECT_EQ(theProject.savedReport(1)->name(), "Frame Check");
    EXPECT_EQ(static_cast<const CReport*>(theProject.savedReport(1))->nodeOption(), ooSelected);

    // Shown as a spreadsheet.
    bvtest::clickRow(tab.grid(), RI::rowSpreadsheet);
    EXPECT_TRUE(window->report().showAsGrid());
    if (CGraphicWindowChildFrame* frame = f->windows().activeGraphicFrame())
        EXPECT_TRUE(frame->reportAsGrid());
    EXPECT_FALSE(static_cast<const CReport*>(theProject.savedReport(1))->showAsGrid());
}
