// The spreadsheet report view: how report texts become cells, the growth of the grid, pasting a
// copied block over a larger selection, the project summary's file rows, the workbook it saves as
// LibreOffice reads it, inserting a workbook at a cell, a failed save, the context menu and
// Format Cells.
#include "results/ObjGridView.h"

#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/XlsxFile.h"
#include "QMTCore/gui/FormatCellsDlg.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTData/DataTable.h"
#include "QMTData/Ini.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/MainFrame.h"

#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/ShellTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// A report of the parts that need no analysis: notes, messages and a page set of two tables.
CReport notesAndTables()
{
    // The row positions of this report matter to the tests that show it: "Notes" is A1, its lines
    // follow from row 2, the message for "Empty" is in row 6 and the "Dead" row of the table is
    // row 11. Adding or reordering objects moves them all.
    CReport r(QStringLiteral("Grid Report"));
    r.addObject(std::make_unique<CReportSummary>(
        smNotes, QStringLiteral("Notes"), QStringList{QStringLiteral("Fy = 50 ksi"), QStringLiteral("Checked")}));
    r.addObject(std::make_unique<CReportSummary>(smNotes, QStringLiteral("Empty"), QStringList{}));
    // Each row added has three cells, and those of the first row carry the flag true. "1.5e3" and
    // "-3" become numbers, which lets a test sum the row to 1497, while "12 kN" stays text because
    // of its unit.
    CDataTable loads(3, 1);
    loads.setTitle(QStringLiteral("Loads"));
    loads.addRow({{QStringLiteral("Case"), true}, {QStringLiteral("Fx"), true}, {QStringLiteral("Fy"), true}});
    loads.addRow({{QStringLiteral("Dead")}, {QStringLiteral("1.5e3")}, {QStringLiteral("-3")}});
    loads.addRow({{QStringLiteral("Live")}, {QStringLiteral("12 kN")}, {QStringLiteral("0.25")}});
    CReportPage page(QStringLiteral("Page One"));
    CReportPage::Section section;
    section.tables.push_back(loads);
    page.addSection(section);
    auto pages = std::make_unique<CReportPageSet>(0, QStringLiteral("Pages"));
    pages->addPage(page);
    r.addObject(std::move(pages));
    return r;
}

// The fields of a CSV line (quoted fields may hold commas and doubled quotes).
QStringList csvFields(const QString& line)
{
    // A line such as "a ""b"", c",7 gives the two fields a "b", c and 7. The quotes that enclose a
    // field are dropped.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or its first half would
            // end the field. Skipping the second half keeps it from being read as a closing quote.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here. An empty line therefore gives one
    // empty field, not an empty list.
    fields << field;
    return fields;
}

// The result is a position in namedColours(), passed on as the entry to choose in the dialog's
// colour list. A name that isn't in the list gives -1.
int colourIndex(const QString& name)
{
    const auto& colours = CFormatCellsDlg::namedColours();
    for (int i = 0; i < colours.size(); ++i)
        if (colours[i].first == name)
            return i;
    return -1;
}

} // namespace

// Tests on this fixture use the view inside the main window's active graphic frame. The tests
// named ObjGridView construct a view of their own and need no project.
class ObjGridViewTest : public bvtest::NewProjectTest
{
protected:
    // The view is looked up again at each call and the frame isn't checked for null, so a graphic
    // frame must be active.
    CObjGridView* view() const { return f->windows().activeGraphicFrame()->gridView(); }
    // This is a reference to the grid's own sheet, so a value set through it is set in the view
    // under test.
    CSpreadsheet& sheet() const { return view()->grid()->sheet(); }
};

TEST(ObjGridView, WriteCellReadsNumbersSplitsAtTabsAndEqualsAndKeepsFormulasAsText)
{
    struct Case
    {
        const char* text;
        QStringList cells;
        bool number; // the first cell is a number, right-aligned
    };
    // A text is split at a tab or at an "=" inside it, and the parts are trimmed: "Fy = 50 ksi"
    // fills two cells. A leading "=" doesn't split, and it doesn't make a formula either. Numbers
    // are rewritten from their value, so "1.5e3" reads 1500 and 0.30000000000000004 reads 0.3.
    const Case cases[] = {
        {"1.5e3", {QStringLiteral("1500")}, true},
        {"12 kN", {QStringLiteral("12 kN")}, false},
        {"-3", {QStringLiteral("-3")}, true},
        {"  42  ", {QStringLiteral("42")}, true},
        {"0.30000000000000004", {QStringLiteral("0.3")}, true},
        {"Fy = 50 ksi", {QStringLiteral("Fy"), QStringLiteral("50 ksi")}, false},
        {"a\tb\t7", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("7")}, false},
        {"=A1+B1", {QStringLiteral("=A1+B1")}, false},
    };
    for (const Case& c : cases) {
        // A new view for each case makes writing start at A1, so the expected cells can be counted
        // from column 1.
        CObjGridView view;
        view.SetCellFont(4, false, 0);
        view.WriteCell(QString::fromLatin1(c.text), false, false, false);
        const CSpreadsheet& s = view.grid()->sheet();
        for (int i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(s.value(1, i + 1), c.cells[i]) << c.text;
        // The cell after the last expected one must be empty, which catches a text split into too
        // many parts. writeCol() is the next column to be written, so three cells leave it at 4.
        EXPECT_TRUE(s.value(1, int(c.cells.size()) + 1).isEmpty()) << c.text;
        EXPECT_EQ(view.writeCol(), int(c.cells.size()) + 1) << c.text;
        EXPECT_FALSE(s.isFormula(1, 1)) << c.text;
        // Only the first cell's kind is checked. For "a\tb\t7" that is the text "a", so the case
        // says false although its last part is a 7.
        EXPECT_EQ(s.result(1, 1).kind == CFormulaValue::Number, c.number) << c.text;
        EXPECT_EQ(s.effectiveStyle(1, 1).align.value(), c.number ? ETGridAlign::Right : ETGridAlign::Left) << c.text;
        EXPECT_EQ(s.effectiveStyle(1, 1).face.value(), ini.font().font(4).face) << c.text;
    }
    // As text, and right-aligned text.
    CObjGridView view;
    // With the second flag set the digits stay text, where the same call with all three flags
    // false would store a number, as it does for "42" above.
    view.WriteCell(QStringLiteral("123"), false, true, false);
    view.WriteCell(QStringLiteral("Fx (kip)"), true, false, true);
    view.WriteCell(QString(), false, false, false); // a null text writes nothing
    EXPECT_EQ(view.grid()->sheet().result(1, 1).kind, CFormulaValue::Text);
    EXPECT_EQ(view.grid()->sheet().effectiveStyle(1, 2).align.value(), ETGridAlign::Right);
    EXPECT_TRUE(view.grid()->sheet().effectiveStyle(1, 2).floatText.value());
    // Two cells were written, so the next column is 3. The null text didn't move it on.
    EXPECT_EQ(view.writeCol(), 3);
}

TEST(ObjGridView, NamesInTablesAreOneTextCellEachAndStayTextInTheWorkbook)
{
    // Names a table may hold: one with "=" inside, one a spreadsheet program would run as a
    // formula, one with a tab.
    const QString names[] = {QStringLiteral("A=B"), QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"x\")"),
                             QStringLiteral("a\tb")};
    CDataTable table(2, 1);
    table.addRow({{QStringLiteral("Name"), true}, {QStringLiteral("Value"), true}});
    // The values 1, 2 and 3 stand beside the names to show a split: if "A=B" were divided as
    // WriteCell divides "Fy = 50 ksi", column 2 would hold "B" and not 1.
    for (int i = 0; i < 3; ++i)
        table.addRow({{names[i]}, {QString::number(i + 1)}});
    CReportPage page(QStringLiteral("Names"));
    CReportPage::Section section;
    section.tables.push_back(table);
    page.addSection(section);
    auto pages = std::make_unique<CReportPageSet>(0, QStringLiteral("Pages"));
    pages->addPage(page);
    CReport report(QStringLiteral("Names"));
    report.addObject(std::move(pages));
    CObjGridView view;
    view.setReport(report);

    // Each name is one cell, as it stands, with its value beside it.
    const auto check = [&names](const CSpreadsheet& s, const char* where) {
        const CGridRange used = s.usedRange();
        int found = 0;
        for (int r = used.top; r <= used.bottom; ++r)
            for (int i = 0; i < 3; ++i)
                if (s.value(r, 1) == names[i]) {
                    ++found;
                    EXPECT_FALSE(s.isFormula(r, 1)) << where << ": " << names[i].toStdString();
                    EXPECT_EQ(s.result(r, 1).kind, CFormulaValue::Text) << where << ": " << names[i].toStdString();
                    EXPECT_EQ(s.displayText(r, 2), QString::number(i + 1)) << where << ": " << names[i].toStdString();
                }
        // Without this count a name that was split or changed would match no row, and the checks
        // inside the loop would pass by not running.
        EXPECT_EQ(found, 3) << where;
    };
    check(view.grid()->sheet(), "grid");

    // In the workbook they are text cells: read back, none is a formula.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.xlsx"));
    QString error;
    ASSERT_TRUE(view.SaveAsExcelFile(path, &error)) << error.toStdString();
    // The file is read into a bare sheet, with no view in between, so the check sees what the
    // workbook itself holds.
    CSpreadsheet back;
    ASSERT_TRUE(CXlsxFile::read(path, back, error)) << error.toStdString();
    check(back, "workbook");
}

TEST(ObjGridView, WritingNearTheLastRowGrowsTheGridByTwenty)
{
    CObjGridView view;
    CSpreadsheet& s = view.grid()->sheet();
    const int rows = s.rowCount();
    // The loop stops with the write row at rows - 20, the last position that must not cause
    // growth. In a grid of 100 rows that is row 80; row 81 then makes it 120.
    while (view.writeRow() < rows - 20)
        view.NextRow();
    EXPECT_EQ(s.rowCount(), rows);
    view.NextRow(); // now within 20 of the end
    EXPECT_EQ(s.rowCount(), rows + 20);
    const int cols = s.colCount();
    // The same limit holds for columns. After cols - 20 writes the next column is cols - 19, the
    // first one past it: with 50 columns, 30 writes leave column 31 next and the grid grows to 70.
    for (int c = 1; c <= cols - 20; ++c)
        view.WriteCell(QStringLiteral("x"), false, false, false);
    EXPECT_EQ(s.colCount(), cols + 20);
}

TEST(ObjGridView, ACopiedBlockIsRepeatedOverTheSelectionAndACutIsEmptied)
{
    CObjGridView view;
    CSpreadsheet& s = view.grid()->sheet();
    s.setValue(1, 1, QStringLiteral("a"));
    s.setValue(1, 2, QStringLiteral("b"));
    s.setValue(2, 1, QStringLiteral("c"));
    s.setValue(2, 2, QStringLiteral("=A1"));
    view.grid()->selectRange({1, 1, 2, 2});
    view.CopySelection();
    // A range is given as top, left, bottom, right, so this is five rows by three columns. The
    // copied block is two by two and is pasted whole each time: three copies down and two across,
    // covering rows 10 to 15 and columns 1 to 4, one row and one column beyond the selection.
    view.grid()->selectRange({10, 1, 14, 3});
    ASSERT_TRUE(view.PasteAtCurrentCell());
    for (int r : {10, 12, 14})
        for (int c : {1, 3}) {
            EXPECT_EQ(s.value(r, c), QStringLiteral("a")) << r << "," << c;
            EXPECT_EQ(s.value(r + 1, c), QStringLiteral("c")) << r << "," << c;
        }
    // The source formula in B2 refers to the cell one row up and one column left. Its copy in D15
    // lies 13 rows down and 2 columns right, so A1 becomes C14.
    EXPECT_EQ(s.value(15, 4), QStringLiteral("=C14")); // the formula moved with its copy
    EXPECT_TRUE(s.value(16, 1).isEmpty());
    EXPECT_TRUE(s.value(10, 5).isEmpty());
    // One undo is enough to empty A10 again, although the paste wrote six copies of the block.
    s.undo();
    EXPECT_TRUE(s.value(10, 1).isEmpty());

    view.grid()->selectRange({1, 1, 1, 2});
    EXPECT_TRUE(view.UpdateCutCommand());
    // A1 and B1 are looked at only after the paste, so this test doesn't fix whether the cut or
    // the paste empties them. A2 lies outside the cut range and has to keep its "c".
    view.OnEditCut();
    view.grid()->selectRange(CGridRange::cell(5, 5));
    EXPECT_FALSE(view.UpdateCutCommand());
    ASSERT_TRUE(view.PasteAtCurrentCell());
    EXPECT_EQ(s.value(5, 5), QStringLiteral("a"));
    EXPECT_EQ(s.value(5, 6), QStringLiteral("b"));
    EXPECT_TRUE(s.value(1, 1).isEmpty());
    EXPECT_TRUE(s.value(1, 2).isEmpty());
    EXPECT_EQ(s.value(2, 1), QStringLiteral("c"));
}

TEST_F(ObjGridViewTest, TheProjectSummaryShowsTheFileOrAnUnsavedProject)
{
    CReport r(QStringLiteral("Project"));
    // The rows about the file go in after the third line, so the fourth moves down by as many rows
    // as there are: to row 6 for a saved project, to row 5 for an unsaved one.
    r.addObject(std::make_unique<CReportSummary>(smProject, QString(),
                                                 QStringList{QStringLiteral("Title"), QStringLiteral("Engineer"),
                                                             QStringLiteral("Date"), QStringLiteral("Line four")}));
    struct Case
    {
        QString path;
        QStringList rows;
    };
    // The second path isn't empty, yet its project counts as unsaved: its last part is "abcd",
    // without the .bvp of the first.
    const Case cases[] = {
        {QStringLiteral("/work/projects/Frame.bvp"),
         {QStringLiteral("Project File: Frame.bvp"), QStringLiteral("Folder: /work/projects/")}},
        {QStringLiteral("/work/projects/abcd"), {QStringLiteral("Unsaved Project")}},
    };
    for (const Case& c : cases) {
        SetCurrentProjectFilePath(c.path);
        theController.setProjectChanged();
        // Both passes fill the same view, so the second also shows that a new report replaces the
        // old one: row 5 held the folder and must now hold "Line four".
        view()->setReport(r);
        EXPECT_EQ(sheet().value(1, 1), QStringLiteral("Title"));
        EXPECT_EQ(sheet().value(3, 1), QStringLiteral("Date"));
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(sheet().value(4 + i, 1), c.rows[i]) << c.path.toStdString();
        EXPECT_EQ(sheet().value(4 + int(c.rows.size()), 1), QStringLiteral("Line four"));
    }
    // The path is held outside the fixture, so it is emptied here and doesn't carry over into the
    // tests that follow.
    SetCurrentProjectFilePath(QString());
}

TEST_F(ObjGridViewTest, TheSavedWorkbookShowsEveryCellInLibreOfficeAndInsertsBackAtACell)
{
    view()->setReport(notesAndTables());
    EXPECT_EQ(sheet().value(1, 1), QStringLiteral("Notes"));
    EXPECT_EQ(sheet().value(2, 1), QStringLiteral("Fy"));
    EXPECT_EQ(sheet().value(2, 2), QStringLiteral("50 ksi"));
    EXPECT_EQ(sheet().value(6, 1),
              QStringLiteral("This item is empty.  Check the selection state, or report properties."));
    // Filling the grid from a report isn't an edit the user can undo, so the undo list has to be
    // empty at this point.
    EXPECT_FALSE(sheet().canUndo());
    // Row 11 is the "Dead" row, so the sum is 1500 + (-3) = 1497. The formula goes into C3, a cell
    // outside the report's own columns on that row.
    sheet().setValue(3, 3, QStringLiteral("=SUM(B11..C11)"));
    EXPECT_EQ(sheet().displayText(3, 3), QStringLiteral("1497"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QString error;
    ASSERT_TRUE(view()->SaveAsExcelFile(path, &error)) << error.toStdString();
    // The range is taken after the formula was set, so that C3 is among the cells compared.
    const CGridRange used = sheet().usedRange();
    // Where LibreOffice isn't installed only this comparison is left out; the rest of the test
    // still runs.
    if (bvtest::HaveTool("soffice")) {
        const QByteArray csv = bvtest::OfficeConvert(path, QStringLiteral("csv"), QStringLiteral("csv"));
        const QStringList lines = QString::fromUtf8(csv).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), used.bottom);
        for (int r = 1; r <= used.bottom; ++r) {
            const QStringList fields = csvFields(lines[r - 1].trimmed());
            for (int c = 1; c <= used.right; ++c) {
                // A line may have fewer fields than the grid has columns, and the ones not there
                // are compared as empty text. Trimming the line above also removes a carriage
                // return at its end.
                const QString office = c <= fields.size() ? fields[c - 1] : QString();
                EXPECT_EQ(office, sheet().displayText(r, c)) << r << "," << c;
            }
        }
    }

    // Back into another grid at a cell: values and fonts.
    CObjGridView other;
    // The workbook's A1 lands on the current cell B3, so every cell moves two rows down and one
    // column right.
    other.grid()->setCurrentCell(3, 2);
    ASSERT_TRUE(other.insertWorkbook(path));
    const CSpreadsheet& s = other.grid()->sheet();
    for (int r = used.top; r <= used.bottom; ++r)
        for (int c = used.left; c <= used.right; ++c) {
            const int tr = r + 2, tc = c + 1;
            // A formula's text changes as its references move with it, so for formula cells only
            // the displayed result is compared in this loop. The moved text itself is checked
            // below.
            if (!sheet().isFormula(r, c))
                EXPECT_EQ(s.value(tr, tc), sheet().value(r, c)) << r << "," << c;
            EXPECT_EQ(s.displayText(tr, tc), sheet().displayText(r, c)) << r << "," << c;
            if (sheet().value(r, c).isEmpty())
                continue;
            const CGridStyle a = sheet().effectiveStyle(r, c), b = s.effectiveStyle(tr, tc);
            EXPECT_EQ(b.face, a.face) << r << "," << c;
            EXPECT_EQ(b.size, a.size) << r << "," << c;
            EXPECT_EQ(b.bold, a.bold) << r << "," << c;
        }
    // The formula from C3 is now in D5, and its range B11..C11 has moved by the same two rows and
    // one column to C13..D13.
    EXPECT_EQ(s.value(5, 4), QStringLiteral("=SUM(C13..D13)"));
    EXPECT_TRUE(s.value(1, 1).isEmpty());

    // Not a workbook by its name, and a damaged one: refused, nothing changes.
    const QStringList before = [&] {
        QStringList v;
        for (int r = 1; r <= 20; ++r)
            v << s.value(r, 2);
        return v;
    }();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Only Excel Files with .xlsx extensions are supported."), IDOK);
        // No file of this name was written to the folder. The message expected is about the
        // extension, so the name alone decides.
        EXPECT_FALSE(other.insertWorkbook(dir.filePath(QStringLiteral("report.xls"))));
    }
    {
        // The block ends the file object's life, which closes the file and writes out its bytes
        // before insertWorkbook reads it.
        QFile bad(dir.filePath(QStringLiteral("bad.xlsx")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a workbook");
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        EXPECT_FALSE(other.insertWorkbook(dir.filePath(QStringLiteral("bad.xlsx"))));
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("not an .xlsx workbook")));
    }
    QStringList after;
    for (int r = 1; r <= 20; ++r)
        after << s.value(r, 2);
    EXPECT_EQ(after, before);
}

TEST_F(ObjGridViewTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    view()->setReport(notesAndTables());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old report");
    old.close();
    // The hook returns EACCES for the rename step and 0 for the other steps, so the new content
    // can be written and only putting it in the old file's place fails.
    CSafeFile::setFaultForTests(
        [](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == CSafeFile::Step::Rename ? EACCES : 0; });
    QString error;
    const bool saved = view()->SaveAsExcelFile(path, &error);
    // The hook is static and would act on later saves too. It is removed before the first check,
    // with the result kept in a variable, so that no failed check can leave it set.
    CSafeFile::setFaultForTests({});
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(QStringLiteral("report.xlsx"))) << error.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old report"));
}

TEST_F(ObjGridViewTest, TheContextMenuOffersTheGridCommands)
{
    // This is set before the first right click. The test then reads the commands from menuItems()
    // and doesn't have to operate an open menu.
    view()->setProperty("noMenuPopup", true);
    view()->OnRButtonDown(QPoint(5, 5));
    EXPECT_TRUE(view()->menuItems().empty()); // no report: no menu
    view()->setReport(notesAndTables());
    view()->grid()->clearSelection();
    view()->grid()->selectionModel()->clear();
    view()->grid()->setCurrentCell(2, 2);
    // Making a cell current can also select it, so the selection is cleared once more. The cell
    // stays current, which gives the menu for a current cell with nothing selected.
    view()->grid()->selectionModel()->clearSelection();
    view()->OnRButtonDown(QPoint(5, 5));
    QStringList texts;
    // An item with id 0 is a separator and is listed as "-".
    for (const auto& item : view()->menuItems())
        texts << (item.id ? item.text : QStringLiteral("-"));
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Report View Help"), QStringLiteral("-"),
                           QStringLiteral("&Insert .xlsx File"), QStringLiteral("-"), QStringLiteral("&Find..."),
                           QStringLiteral("Find &Next"), QStringLiteral("&Paste"), QStringLiteral("&Replace")}));
    // With a range selected, Copy, Cut and Format Cells join the others, each at its fixed place.
    // The exact comparison also shows that the second click builds the list anew and doesn't add
    // to the first.
    view()->grid()->selectRange({2, 1, 3, 2});
    view()->OnRButtonDown(QPoint(5, 5));
    texts.clear();
    for (const auto& item : view()->menuItems())
        texts << (item.id ? item.text : QStringLiteral("-"));
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Report View Help"), QStringLiteral("-"),
                           QStringLiteral("&Insert .xlsx File"), QStringLiteral("-"), QStringLiteral("&Copy"),
                           QStringLiteral("C&ut"), QStringLiteral("&Find..."), QStringLiteral("Find &Next"),
                           QStringLiteral("F&ormat Cells"), QStringLiteral("&Paste"), QStringLiteral("&Replace")}));
}

TEST_F(ObjGridViewTest, FormatCellsNeedsAFontForAColourAndUndoesAsOneStep)
{
    view()->setReport(notesAndTables());
    view()->grid()->selectRange({1, 1, 2, 2});
    const CGridStyle before = sheet().effectiveStyle(2, 2);
    {
        // A colour alone: refused with the two warnings, nothing changes.
        ScriptedDialogs dialogs;
        // The dialog's script has to be in place before OnFormatCells is called, because the
        // dialog is answered while that call runs.
        dialogs.expect(QStringLiteral("Format Cells"), [](QDialog& d) {
            CDlgItems::choose(&d, CFormatCellsDlg::IDC_COLOUR, colourIndex(QStringLiteral("Red")));
            CDlgItems::click(&d, IDOK);
        });
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Warning! FONT data will not be generated. Text color ignored"), IDOK);
        boxes.expect(QStringLiteral("You have to set the font also to set Text Color"), IDOK);
        view()->OnFormatCells();
    }
    // The refused colour must leave neither a changed style nor an undo step behind.
    EXPECT_EQ(sheet().effectiveStyle(2, 2), before);
    EXPECT_FALSE(sheet().canUndo());
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Format Cells"), [](QDialog& d) {
            // Clicking Bold gives the dialog font data, and with that the colour is accepted
            // without the warnings.
            CDlgItems::click(&d, CFormatCellsDlg::IDC_BOLD);
            CDlgItems::choose(&d, CFormatCellsDlg::IDC_COLOUR, colourIndex(QStringLiteral("Blue")));
            CDlgItems::click(&d, IDOK);
        });
        view()->OnFormatCells();
    }
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) {
            // All four cells get the same weight, the opposite of what B2 had before, whatever
            // each of them had. The colour's value has blue in its lowest byte.
            EXPECT_EQ(sheet().effectiveStyle(r, c).bold.value(), !before.bold.value()) << r << "," << c;
            EXPECT_EQ(sheet().effectiveStyle(r, c).colour.value(), 0x0000ffu) << r << "," << c;
        }
    EXPECT_EQ(sheet().undoName(), QStringLiteral("Format Cells"));
    // A single undo has to take back both the weight and the colour.
    ASSERT_TRUE(sheet().undo());
    EXPECT_EQ(sheet().effectiveStyle(2, 2), before);
}
