// Trial of the report view as a new user meets it: the example project analysed, a report of
// nodes, members and member forces shown, a table clicked, the print preview, the report saved as
// rich text, comma-delimited and plain text and each file opened in LibreOffice. With
// BREVANT_SCREENSHOT_DIR set it saves report-view.png and report-view-preview.png.
#include "results/ReportView.h"

#include "BVUser/Controller.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/ShellTestSupport.h"
#include "shell/commands/AnalysisCommands.h"
#include "shell/commands/ReportCommands.h"

#include <QFileDialog>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using bvtest::NewProjectTest;

TEST_F(NewProjectTest, ReportViewTrialExampleReportPreviewAndFiles)
{
    f->resize(1400, 950);
    const QString example = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(example), nullptr);
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    }
    ASSERT_TRUE(theController.hasValidResults(-1));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    window->showMaximized();
    window->selectTab(wtReport);
    CReportView* view = window->reportView();
    CReport report(QStringLiteral("Frame Report"));
    report.addObject(std::make_unique<CReportSummary>(smProject));
    report.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    report.addObject(std::make_unique<CReportTable>(tbMemberProperties));
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    view->SetReport(report);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    bvtest::settle(f);

    // A click in the member table makes it the current object.
    QTextEdit* body = view->control()->bodyEdit();
    const QTextCursor at = view->control()->body()->find(QStringLiteral("Member Properties"));
    ASSERT_FALSE(at.isNull());
    body->setTextCursor(at);
    body->ensureCursorVisible();
    bvtest::settle(body);
    const QRect r = body->cursorRect(at);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(view->currentObject(), view->report().object(2));
    body->moveCursor(QTextCursor::Start);
    bvtest::settle(f);
    bvtest::saveShot(f, "report-view.png");

    // Print preview: the frame's bars go for the preview and come back.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(f->barsHiddenForPreview());
            d.resize(1000, 900);
            d.show();
            bvtest::settle(&d);
            bvtest::saveShot(&d, "report-view-preview.png");
            d.done(QDialog::Rejected);
        });
        view->OnCommand(57609, 0);
    }
    EXPECT_FALSE(f->barsHiddenForPreview());

    // Save Report As, three times, through the dialog as the user fills it.
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("report-trial"));
    QDir().mkpath(folder);
    struct Save
    {
        int filter;
        QString name;
    };
    const Save saves[] = {
        {0, QStringLiteral("frame.rtf")}, {2, QStringLiteral("frame.csv")}, {1, QStringLiteral("frame.txt")}};
    for (const Save& s : saves) {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Specify Report File Name"), [&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            files.selectNameFilter(CReportCommands::reportFileFilters()[s.filter]);
            files.selectFile(QDir(folder).filePath(s.name));
            QMetaObject::invokeMethod(&files, "accept");
        });
        f->OnCommand(38306, 0);
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(s.name))) << s.name.toStdString();
    }
    if (!bvtest::HaveTool("soffice"))
        return;
    const QString rtfText =
        QString::fromUtf8(bvtest::OfficeConvert(QDir(folder).filePath(QStringLiteral("frame.rtf")),
                                                QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt")));
    EXPECT_TRUE(rtfText.contains(QStringLiteral("Member End Forces")));
    const QString csvText = QString::fromUtf8(bvtest::OfficeConvert(QDir(folder).filePath(QStringLiteral("frame.csv")),
                                                                    QStringLiteral("html"), QStringLiteral("html")));
    EXPECT_TRUE(csvText.contains(QStringLiteral("<td"))) << "the spreadsheet reads cells";
    const QString plain =
        QString::fromUtf8(bvtest::OfficeConvert(QDir(folder).filePath(QStringLiteral("frame.txt")),
                                                QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Node Coordinates")));
}
