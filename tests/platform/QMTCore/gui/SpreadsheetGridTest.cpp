/*
 * Exercises the spreadsheet grid as a user would: typing, formulas, formatting, clipboard, find
 * and replace, printing and saving. Entries go from the grid's editor to the sheet, which works
 * out formulas, and the tests read the results back from the sheet, the Qt model or the painted
 * picture. Sheet rows and columns count from 1 while model indexes count from 0, so sheet cell (3,
 * 2) is model index (2, 1). Answers to dialogs and message boxes are queued before the call that
 * opens them, since that call does not return until they are closed.
 */
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/gui/FormatCellsDlg.h"
#include "QMTCore/gui/GridFindDlg.h"
#include "QMTCore/gui/GridStylesDlg.h"

#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// Gives the position in the dialog's colour list, which is what choose() takes, or -1 for a name
// the list lacks. Looking it up keeps the tests independent of the list's order.
int indexOfColour(const QString& name)
{
    const auto& colours = CFormatCellsDlg::namedColours();
    for (int i = 0; i < colours.size(); ++i)
        if (colours[i].first == name)
            return i;
    return -1;
}

QLineEdit* editorOf(CSpreadsheetGrid& grid)
{
    // Null when no editor is open on the current cell, or when the widget there is not a line
    // edit.
    return qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
}

// The editor of the current cell, opened as F2 opens it.
QLineEdit* openEditor(CSpreadsheetGrid& grid)
{
    QTest::keyClick(&grid, Qt::Key_F2);
    return editorOf(grid);
}

// Types into the current cell as the user does: the first key opens the editor.
void typeIntoCell(CSpreadsheetGrid& grid, const QString& text)
{
    // The grid has the focus until the first key creates the editor, so the rest of the text must
    // be sent to the editor instead.
    QTest::keyClicks(&grid, text.left(1));
    QLineEdit* edit = editorOf(grid);
    // Ends this helper, not the calling test, which goes on with the cell left as it was.
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, text.mid(1));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents(); // the editor's text goes to the cell from the event loop
}

} // namespace

TEST(SpreadsheetGrid, FormatCellsMakesTheSelectionBoldAndRedAsOneUndoStep)
{
    CSpreadsheetGrid grid(10, 5);
    grid.sheet().setValue(3, 2, QStringLiteral("=1+2"));
    // The range is top, left, bottom, right: rows 3 to 4 and columns 2 to 3, four cells.
    grid.selectRange({3, 2, 4, 3});
    ScriptedDialogs dialogs;
    // Runs while formatCells() waits. It first checks that the dialog opens with the selection's
    // present style, then changes weight and colour and leaves the font alone.
    dialogs.expect(QStringLiteral("Format Cells"), [](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, CFormatCellsDlg::IDC_BOLD), 0u);
        EXPECT_EQ(CDlgItems::text(&d, CFormatCellsDlg::IDC_COLOUR), QStringLiteral("Black"));
        CDlgItems::click(&d, CFormatCellsDlg::IDC_BOLD);
        CDlgItems::choose(&d, CFormatCellsDlg::IDC_COLOUR, indexOfColour(QStringLiteral("Red")));
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_TRUE(grid.formatCells());
    for (int r = 3; r <= 4; ++r)
        for (int c = 2; c <= 3; ++c) {
            const CGridStyle s = grid.sheet().effectiveStyle(r, c);
            EXPECT_TRUE(s.bold.value()) << r << "," << c;
            EXPECT_EQ(s.colour.value(), 0xff0000u) << r << "," << c;
            EXPECT_EQ(s.face.value(), QStringLiteral("Arial")); // not chosen: unchanged
        }
    // The cell just above the selection must stay as it was.
    EXPECT_FALSE(grid.sheet().effectiveStyle(2, 2).bold.value());
    const QModelIndex cell = grid.model()->index(2, 1);
    EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

    // A single undo has to bring back all four cells, so one corner is checked for weight and the
    // opposite one for colour. The formula in (3, 2) was entered earlier and must survive.
    ASSERT_TRUE(grid.undo());
    EXPECT_FALSE(grid.sheet().effectiveStyle(3, 2).bold.value());
    EXPECT_EQ(grid.sheet().effectiveStyle(4, 3).colour.value(), 0u);
    EXPECT_EQ(grid.sheet().displayText(3, 2), QStringLiteral("3"));

    // A size that is no size is refused and the dialog stays.
    dialogs.expect(QStringLiteral("Format Cells"), [](QDialog& d) {
        // The box opens inside the click on OK below, so its answer is queued first, and its
        // script ends with this dialog's.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Enter a font size from 1 to 409 points."), IDOK);
        CDlgItems::setText(&d, CFormatCellsDlg::IDC_SIZE, QStringLiteral("big"));
        CDlgItems::click(&d, IDOK);
        EXPECT_TRUE(d.isVisible() || !static_cast<CDialog&>(d).isEnded());
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_FALSE(grid.formatCells());
    // A new step would have discarded the formatting undone above, so a redo still on offer shows
    // that the cancelled dialog recorded nothing.
    EXPECT_TRUE(grid.sheet().canRedo()); // nothing new was done
}

TEST(SpreadsheetGrid, TheStylesDialogAddsAndChangesNamedStyles)
{
    CSpreadsheetGrid grid(10, 5);
    CGridStyle based;
    // The cell names its base style before that style exists; it takes effect once the dialog has
    // added it.
    based.baseStyle = QStringLiteral("Total");
    grid.sheet().setValue(1, 1, QStringLiteral("Sum"));
    grid.sheet().setCellStyle(1, 1, based);

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Styles"), [](QDialog& d) {
        {
            // The dialog opens with Standard selected, so Delete is tried on it straight away.
            ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("The Standard style cannot be deleted."), IDOK);
            CDlgItems::click(&d, CGridStylesDlg::IDC_DELETE);
        }
        CDlgItems::setText(&d, CGridStylesDlg::IDC_STYLE_NAME, QStringLiteral("Total"));
        CDlgItems::click(&d, CGridStylesDlg::IDC_NEW);
        // Modify opens Format Cells on top of this dialog, and the script queued next answers it.
        // Both scripts must therefore be queued before editStyles() is called.
        CDlgItems::click(&d, CGridStylesDlg::IDC_MODIFY);
        CDlgItems::click(&d, IDOK);
    });
    dialogs.expect(QStringLiteral("Format Cells"), [](QDialog& d) {
        CDlgItems::click(&d, CFormatCellsDlg::IDC_BOLD);
        CDlgItems::setText(&d, CFormatCellsDlg::IDC_SIZE, QStringLiteral("12"));
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_TRUE(grid.editStyles());
    ASSERT_TRUE(grid.sheet().styles().contains(QStringLiteral("Total")));
    // The cell itself sets neither weight nor size; both reach it through its base style, Total.
    const CGridStyle s = grid.sheet().effectiveStyle(1, 1);
    EXPECT_TRUE(s.bold.value());
    EXPECT_EQ(s.size.value(), 12.0);
    // A cell without that base keeps the Standard weight.
    EXPECT_FALSE(grid.sheet().effectiveStyle(2, 1).bold.value());

    // Changing the Standard style changes every cell; Cancel changes nothing.
    dialogs.expect(QStringLiteral("Styles"), ScriptedDialogs::press(IDCANCEL));
    EXPECT_FALSE(grid.editStyles());
    EXPECT_TRUE(grid.sheet().effectiveStyle(1, 1).bold.value());
}

TEST(SpreadsheetGrid, F4TogglesTheReferenceAtTheCaret)
{
    struct Case
    {
        const char* text;
        // Selection before the call; equal numbers mean a bare caret. newStart and newEnd are the
        // selection expected afterwards, around the rewritten reference.
        int start, end;
        const char* result;
        int newStart, newEnd;
    };
    // In the first case the caret at 2 lies in A1, characters 1 to 3; "$A$1" is two longer, so 1
    // to 5 is selected. In the last, the caret is in the second A1 at 6 to 8; the first A1 grows
    // as well and pushes it two further, to 8 to 12. A range such as A1..B3 is toggled as one
    // reference.
    const Case cases[] = {
        {"=A1+B2", 2, 2, "=$A$1+B2", 1, 5},
        {"=A1+B2", 5, 5, "=A1+$B$2", 4, 8},
        {"=$A$1*2", 1, 1, "=A1*2", 1, 3},
        {"=SUM(A1..B3)", 6, 6, "=SUM($A$1..$B$3)", 5, 15},
        {"=SUM(A1..B3)", 5, 11, "=SUM($A$1..$B$3)", 5, 15},
        {"=SUM($A$1..$B$3)", 7, 7, "=SUM(A1..B3)", 5, 11},
        {"=A1*2+A1/B1", 7, 7, "=$A$1*2+$A$1/B1", 8, 12}, // every occurrence, the one at the caret selected
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.text);
        // Passed by reference and overwritten with the new selection, hence copies of the constant
        // case.
        int s = c.start, e = c.end;
        ASSERT_TRUE(CSpreadsheetGrid::toggleReferenceAt(text, s, e)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(s, c.newStart) << c.text;
        EXPECT_EQ(e, c.newEnd) << c.text;
    }
    // Without a leading "=" the text is no formula, so there is no reference to toggle.
    QString plain = QStringLiteral("A1");
    int s = 0, e = 0;
    EXPECT_FALSE(CSpreadsheetGrid::toggleReferenceAt(plain, s, e));

    // In the grid's editor, as the user presses it.
    CSpreadsheetGrid grid(10, 5);
    grid.resize(500, 300);
    grid.show();
    // Key events need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentCell(4, 1);
    QLineEdit* edit = openEditor(grid);
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("=SUM(A1..A3)"));
    // Position 6 is inside A1, but the whole range counts as the reference.
    edit->setCursorPosition(6);
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_EQ(edit->text(), QStringLiteral("=SUM($A$1..$A$3)"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("$A$1..$A$3"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The editor hands its text over from the event loop; without this the sheet would still hold
    // the old value.
    QApplication::processEvents();
    EXPECT_EQ(grid.sheet().value(4, 1), QStringLiteral("=SUM($A$1..$A$3)"));
    // The three cells are empty and add up to 0.
    EXPECT_EQ(grid.sheet().displayText(4, 1), QStringLiteral("0"));

    // Delete as the first key of an edit empties the cell's text.
    grid.setCurrentCell(4, 1);
    edit = openEditor(grid);
    ASSERT_NE(edit, nullptr);
    // With the caret at 3 an ordinary Delete would remove one character; as the first key it
    // clears the whole text.
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST(SpreadsheetGrid, TypedNumbersAndAFormulaAddUpAndDeleteEmptiesTheSelection)
{
    CSpreadsheetGrid grid(10, 5);
    grid.resize(500, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // 12.5 + 7.5 + 30 = 50, entered into A1 to A3, with the sum in A4.
    const char* typed[] = {"12.5", "7.5", "30", "=SUM(A1..A3)"};
    for (int r = 1; r <= 4; ++r) {
        grid.setCurrentCell(r, 1);
        typeIntoCell(grid, QString::fromLatin1(typed[r - 1]));
    }
    EXPECT_EQ(grid.sheet().displayText(4, 1), QStringLiteral("50"));
    // The display role gives the result, the edit role the formula that the editor should open
    // with.
    EXPECT_EQ(grid.model()->index(3, 0).data().toString(), QStringLiteral("50"));
    EXPECT_EQ(grid.model()->index(3, 0).data(Qt::EditRole).toString(), QStringLiteral("=SUM(A1..A3)"));
    // Emptying A2 takes away 7.5, so the sum falls to 42.5 without the formula being touched;
    // Ctrl+Z brings it back.
    grid.selectRange({2, 1, 2, 1});
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.sheet().displayText(4, 1), QStringLiteral("42.5"));
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid.sheet().displayText(4, 1), QStringLiteral("50"));
}

TEST(SpreadsheetGrid, PastesClipboardTextAndSaysWhyATooLargePasteIsRefused)
{
    CSpreadsheetGrid grid(4, 3);
    grid.setCurrentCell(2, 2);
    // Tabs separate columns and line ends separate rows, so from B2 on this fills B2, C2, B3 and
    // C3. The formula lands in C3 and refers to C3, which makes a cycle.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t=B2+C3\n"));
    ASSERT_TRUE(grid.pasteAtCurrentCell());
    EXPECT_EQ(grid.sheet().displayText(3, 3), CFormulaEngine::errCycle);
    EXPECT_EQ(grid.sheet().value(2, 3), QStringLiteral("2"));
    grid.selectRange({2, 2, 3, 3});
    ASSERT_TRUE(grid.copySelection());
    // Copying takes the displayed texts, so the formula leaves as its error, and rows end in a
    // carriage return and a line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\r\n3\t#CYCLE!\r\n"));

    // The clipboard now holds two rows and the sheet ends at row 4, so the second row has nowhere
    // to go.
    grid.setCurrentCell(4, 2);
    ScriptedMessageBoxes boxes;
    // Accepts whatever text comes; the wording is checked below by the part that matters.
    boxes.answer(IDOK);
    EXPECT_FALSE(grid.pasteAtCurrentCell());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("does not fit")));
    // The first row would have fitted, but a refused paste writes nothing at all.
    EXPECT_TRUE(grid.sheet().value(4, 2).isEmpty());

    grid.selectRange({2, 2, 2, 3});
    // Cutting fills the clipboard before it empties the cells, so the old values are still there
    // to paste.
    ASSERT_TRUE(grid.cutSelection());
    EXPECT_TRUE(grid.sheet().value(2, 2).isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\r\n"));
}

TEST(SpreadsheetGrid, FloatingTextRunsOverEmptyNeighboursOnly)
{
    CSpreadsheetGrid grid(6, 4);
    grid.resize(400, 200);
    CGridStyle floating;
    floating.floatText = true;
    const QString title = QStringLiteral("A long title that needs three columns");
    grid.sheet().setValue(1, 1, title);
    grid.sheet().setCellStyle(1, 1, floating);
    grid.sheet().setValue(2, 1, title); // not floating: cut at its cell
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    // Counts pixels darker than grey level 100, which text is and the empty background is not.
    auto darkPixelsIn = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++n;
        return n;
    };
    // B1 and B2, the empty cells right of the two titles. The margin of 2 pixels keeps grid lines
    // and cell borders out of the count.
    const QRect b1 = grid.visualRect(grid.model()->index(0, 1)).adjusted(2, 2, -2, -2);
    const QRect b2 = grid.visualRect(grid.model()->index(1, 1)).adjusted(2, 2, -2, -2);
    EXPECT_GT(darkPixelsIn(b1), 10);
    EXPECT_EQ(darkPixelsIn(b2), 0);
    // A neighbour with a value stops it.
    grid.sheet().setValue(1, 2, QStringLiteral(" "));
    // The neighbour now holds a single space, which counts as a value but draws nothing, so dark
    // pixels found there could only be the title's.
    grid.viewport()->repaint();
    const QImage stopped = grid.viewport()->grab().toImage();
    // Counted here again because darkPixelsIn reads the earlier picture.
    int n = 0;
    for (int y = b1.top(); y <= b1.bottom(); ++y)
        for (int x = b1.left(); x <= b1.right(); ++x)
            if (qGray(stopped.pixel(x, y)) < 100)
                ++n;
    EXPECT_EQ(n, 0);
}

TEST(SpreadsheetGrid, FindAndReplaceDialog)
{
    CSpreadsheetGrid grid(6, 4);
    grid.sheet().setValue(2, 3, QStringLiteral("Beam 1"));
    grid.sheet().setValue(5, 1, QStringLiteral("beam 2"));
    grid.setCurrentCell(1, 1);
    ScriptedDialogs dialogs;
    // The grid is captured so that its current cell can be checked while the dialog is still open.
    dialogs.expect(QStringLiteral("Find and Replace"), [&grid](QDialog& d) {
        CDlgItems::setText(&d, CGridFindDlg::IDC_FIND_WHAT, QStringLiteral("beam"));
        // The search goes on from A1 row by row and ignores case, so "beam" finds "Beam 1" in row
        // 2 before "beam 2" in row 5.
        CDlgItems::click(&d, CGridFindDlg::IDC_FIND_NEXT);
        EXPECT_EQ(grid.currentRow(), 2);
        EXPECT_EQ(grid.currentCol(), 3);
        CDlgItems::setText(&d, CGridFindDlg::IDC_REPLACE_WITH, QStringLiteral("Girder"));
        // Replaces the match just found and moves on to the next, which leaves row 5 current and
        // not yet changed.
        CDlgItems::click(&d, CGridFindDlg::IDC_REPLACE);
        EXPECT_EQ(grid.sheet().value(2, 3), QStringLiteral("Girder 1"));
        EXPECT_EQ(grid.currentRow(), 5);
        {
            ScriptedMessageBoxes boxes;
            // One match is left, since the cell in row 2 already reads "Girder 1".
            boxes.expect(QStringLiteral("1 cells were changed."), IDOK);
            CDlgItems::click(&d, CGridFindDlg::IDC_REPLACE_ALL);
        }
        {
            // The replacement does not contain "beam", so nothing is left to find.
            ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("Cannot find \"beam\"."), IDOK);
            CDlgItems::click(&d, CGridFindDlg::IDC_FIND_NEXT);
        }
        CDlgItems::click(&d, IDCANCEL);
    });
    grid.showFindDialog();
    EXPECT_EQ(grid.sheet().value(5, 1), QStringLiteral("Girder 2"));
}

TEST(SpreadsheetGrid, PrintsTheUsedCells)
{
    // Has 200 rows, of which 121 are used; the last page is expected to end with the used ones.
    CSpreadsheetGrid grid(200, 5);
    for (int r = 1; r <= 120; ++r)
        grid.sheet().setValue(r, 1, QStringLiteral("Row %1").arg(r));
    grid.sheet().setValue(121, 2, QStringLiteral("=SUM(C1..C3)+7"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    grid.print(printer);
    // Checked before the tool is looked for, so a missing pdftotext still leaves the printing
    // itself tested.
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    if (!bvtest::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    const QStringList pages = bvtest::PdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Row 1")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("Row 120")));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("7")));
}

// As a new user tries it: a column of numbers typed in, a formula that sums it with F4 pressed on
// its reference, the total made bold and red, the grid saved as .xlsx and opened in LibreOffice.
// With BREVANT_SCREENSHOT_DIR set it saves spreadsheet-grid.png (the grid) and
// spreadsheet-grid-calc.png (the workbook as LibreOffice Calc draws it).
TEST(SpreadsheetGrid, ANewUserSumsAColumnMakesTheTotalBoldAndRedAndSavesIt)
{
    CSpreadsheetGrid grid(30, 8);
    grid.setWindowTitle(QStringLiteral("Spreadsheet grid"));
    grid.resize(560, 320);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const char* loads[] = {"12.5", "8.25", "30", "4.75"};
    // The heading takes A1, so the four loads go to rows 2 to 5 and the sum to row 6.
    grid.setCurrentCell(1, 1);
    typeIntoCell(grid, QStringLiteral("Load (kip)"));
    for (int r = 0; r < 4; ++r) {
        grid.setCurrentCell(r + 2, 1);
        typeIntoCell(grid, QString::fromLatin1(loads[r]));
    }
    grid.setCurrentCell(6, 1);
    // Typed by hand instead of through typeIntoCell, because F4 has to be pressed before Return
    // closes the editor.
    QTest::keyClicks(&grid, QStringLiteral("="));
    QLineEdit* edit = editorOf(grid);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("SUM(A2..A5)"));
    // The caret goes into A2; at the end of the text it would stand behind the bracket, outside
    // the reference.
    edit->setCursorPosition(6);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.sheet().value(6, 1), QStringLiteral("=SUM($A$2..$A$5)"));
    // 12.5 + 8.25 + 30 + 4.75 = 55.5.
    EXPECT_EQ(grid.sheet().displayText(6, 1), QStringLiteral("55.5"));

    grid.selectRange(CGridRange::cell(6, 1));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Format Cells"), [](QDialog& d) {
        CDlgItems::click(&d, CFormatCellsDlg::IDC_BOLD);
        CDlgItems::choose(&d, CFormatCellsDlg::IDC_COLOUR, indexOfColour(QStringLiteral("Red")));
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_TRUE(grid.formatCells());
    // Moves the selection off the total, so its highlight does not lie over the red text in the
    // picture.
    grid.setCurrentCell(8, 3);
    QApplication::processEvents();

    // The directory is deleted with this object, so the workbook has to be converted and drawn
    // before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loads.xlsx"));
    QString error;
    ASSERT_TRUE(grid.saveAsXlsx(path, error)) << error.toStdString();
    const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        grid.grab().save(QDir(shots).filePath(QStringLiteral("spreadsheet-grid.png")));
    if (!bvtest::HaveTool("soffice"))
        GTEST_SKIP() << "LibreOffice is not installed";
    const QByteArray csv = bvtest::OfficeConvert(path, QStringLiteral("csv"), QStringLiteral("csv"));
    // None of the loads reads 55.5, so finding it shows that the total reached LibreOffice through
    // the workbook.
    EXPECT_TRUE(csv.contains("55.5")) << csv.constData();
    if (!shots.isEmpty()) // the workbook as LibreOffice Calc prints it
        bvtest::OfficePicture(path, QDir(shots).filePath(QStringLiteral("spreadsheet-grid-calc.png")), 700, 300, 110);
}
