// The spreadsheet report view as a new user tries it: the portal frame example analysed, its
// report shown in the spreadsheet tab, a formula typed under a column of numbers and F4 pressed on
// its reference, the grid saved through Save Report As as an .xlsx workbook and opened in
// LibreOffice. With BREVANT_SCREENSHOT_DIR set it saves spreadsheet-view.png (the program) and
// spreadsheet-view-calc.png (the workbook as LibreOffice Calc prints it).
#include "results/ObjGridView.h"

#include "BVUser/Controller.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTData/ReportTable.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/MainFrame.h"

#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/ShellTestSupport.h"
#include "shell/commands/AnalysisCommands.h"
#include "shell/commands/ReportCommands.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class ObjGridViewTrialTest : public bvtest::NewProjectTest
{};

TEST_F(ObjGridViewTrialTest, AnAnalysedReportInTheSpreadsheetTabGetsAFormulaAndIsSavedAsAWorkbook)
{
    const QString example = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(example), nullptr);
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    }
    ASSERT_TRUE(theController.hasValidResults(-1));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    CReport report(QStringLiteral("Frame Report"));
    report.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    report.create();
    window->reportView()->SetReport(report);
    window->setReportAsGrid(true); // the report inspector's "Spreadsheet View"
    window->selectTab(wtReport);
    CObjGridView* view = window->gridView();
    ASSERT_EQ(window->activeView(), view);
    ASSERT_NE(view->report(), nullptr);
    CSpreadsheet& sheet = view->grid()->sheet();
    EXPECT_EQ(sheet.value(1, 1), QStringLiteral("Node Coordinates"));
    EXPECT_EQ(sheet.value(2, 2), QStringLiteral("X"));
    EXPECT_EQ(sheet.value(3, 1), QString()); // the names have no unit: an empty heading cell
    EXPECT_EQ(sheet.value(3, 2), QStringLiteral("ft"));
    EXPECT_EQ(sheet.value(4, 1), QStringLiteral("N1"));

    // The first column of numbers (the X coordinates) and the row under it.
    int first = 0, last = 0;
    for (int r = 1; r <= sheet.rowCount() && (first == 0 || last == r - 1); ++r)
        if (sheet.result(r, 2).kind == CFormulaValue::Number) {
            first = first ? first : r;
            last = r;
        }
    ASSERT_GT(first, 0);
    double total = 0;
    for (int r = first; r <= last; ++r)
        total += sheet.result(r, 2).number;

    view->grid()->setFocus();
    view->grid()->setCurrentCell(last + 1, 2);
    QTest::keyClicks(view->grid(), QStringLiteral("="));
    QLineEdit* edit = view->grid()->activeEditor();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("SUM(B%1..B%2)").arg(first).arg(last));
    edit->setCursorPosition(6);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(sheet.value(last + 1, 2), QStringLiteral("=SUM($B$%1..$B$%2)").arg(first).arg(last));
    ASSERT_EQ(sheet.result(last + 1, 2).kind, CFormulaValue::Number);
    EXPECT_NEAR(sheet.result(last + 1, 2).number, total, 1e-9);
    view->grid()->setCurrentCell(last + 1, 2);
    bvtest::saveShot(f, "spreadsheet-view.png");

    // Save Report As, the workbook entry first while the spreadsheet is active.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.xlsx"));
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Specify Report File Name"), [&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            EXPECT_EQ(files.nameFilters().front(), QStringLiteral("Excel Workbook (*.xlsx)"));
            EXPECT_EQ(files.defaultSuffix(), QStringLiteral("xlsx"));
            files.selectNameFilter(CReportCommands::reportFileFilters()[4]);
            files.selectFile(path);
            QMetaObject::invokeMethod(&files, "accept");
        });
        f->OnCommand(38306, 0);
    }
    ASSERT_TRUE(QFile::exists(path));

    // The workbook as a library made for the format reads it: the report's numbers at their full
    // value with a number format of the report's decimals, and columns wide enough for what they hold.
    {
        const char* script = "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "for ref in sys.argv[2:]:\n"
                             "    c = ws[ref]\n"
                             "    print(ref, repr(c.value), c.number_format)\n"
                             "for letter in 'AB':\n"
                             "    print(letter, ws.column_dimensions[letter].width)\n";
        const QString cell = QStringLiteral("B%1").arg(first + 1); // the second node's X
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(script), path, cell});
        ASSERT_TRUE(python.waitForFinished(60000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << lines.join(QStringLiteral(" / ")).toStdString();
        const QStringList number = lines[0].split(QLatin1Char(' '));
        ASSERT_EQ(number.size(), 3) << lines[0].toStdString();
        EXPECT_DOUBLE_EQ(number[1].toDouble(), sheet.result(first + 1, 2).number)
            << "the whole value, not its rounding";
        EXPECT_EQ(number[2], QStringLiteral("0.") + QString(Units::decimalPlaces(unLength), QLatin1Char('0')));
        EXPECT_EQ(sheet.displayText(first + 1, 2),
                  QString::number(sheet.result(first + 1, 2).number, 'f', Units::decimalPlaces(unLength)));
        // Widths in characters: the longest name and the longest number each fit.
        for (const QString& line : lines.mid(1)) {
            const QStringList w = line.split(QLatin1Char(' '));
            int longest = 0;
            for (int r = 1; r <= last; ++r)
                if (!sheet.effectiveStyle(r, w[0] == QLatin1String("A") ? 1 : 2).floatText.value_or(false))
                    longest = std::max(longest, int(sheet.displayText(r, w[0] == QLatin1String("A") ? 1 : 2).size()));
            EXPECT_GE(w.value(1).toDouble(), longest) << line.toStdString();
        }
    }
    if (!bvtest::HaveTool("soffice"))
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString csv = QString::fromUtf8(bvtest::OfficeConvert(path, QStringLiteral("csv"), QStringLiteral("csv")));
    const QStringList lines = csv.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), last);
    EXPECT_NEAR(lines[last].split(QLatin1Char(',')).value(1).toDouble(), total, 1e-6) << lines[last].toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Node Coordinates")));
    const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) // the workbook as LibreOffice Calc prints it
        bvtest::OfficePicture(path, QDir(shots).filePath(QStringLiteral("spreadsheet-view-calc.png")), 900, 500, 90);
}
