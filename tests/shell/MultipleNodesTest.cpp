// Multiple Node Generation: the node grid's entries, navigation, formulas, references, copy and
// paste, and OK with its report, run from the Model menu.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Spreadsheet.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/ModelCommandIds.h"
#include "shell/MultipleNodeDialog.h"
#include "shell/MyGridWnd.h"
#include "toolkit/DlgItems.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// The model's lengths are in inches, so the "3 m" entries below are expected as 3 * kMetre, about
// 118.11.
constexpr double kMetre = 39.37007874015748; // inches

// Cells are counted from 1 here as in the grid and its sheet: column 1 (A) is the name, 2 to 4 (B
// to D) are X, Y and Z. Only the Qt model behind the grid counts from 0. Plain numbers in the
// cells are feet, while nodes and expected coordinates are in inches, so a cell holding 10 gives
// 120.
class MultipleNodes : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        // The units are shared by the whole program. Resetting them makes a bare number mean feet
        // whatever ran before, and the expected values rely on that.
        CommandTest::SetUp();
        Units::resetToDefaults();
    }

    static QString feet() { return Units::showUnit(unLength); }

    // Sends a key to what has the focus in the grid: its editor while a cell is edited.
    static void press(CMyGridWnd& grid, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The editor is looked up anew for each key, because the key before may have opened or
        // closed it. The cast gives both branches of the conditional one type.
        QWidget* target = grid.activeEditor() ? static_cast<QWidget*>(grid.activeEditor()) : &grid;
        QTest::keyClick(target, key, mods);
        // Lets queued events run, so the caller sees the grid as it is after the key has taken
        // full effect.
        QCoreApplication::processEvents();
    }
    // Types an entry into a cell as a user does: the cell is opened, the text typed, Enter pressed.
    static void enter(CMyGridWnd& grid, int row, int col, const QString& text)
    {
        // With true the cell is opened for editing; with false it only becomes the current cell.
        grid.moveToCell(row, col, true);
        QLineEdit* editor = grid.activeEditor();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(editor, nullptr) << row << ", " << col;
        editor->setText(text);
        // Return commits the text and moves on. If the entry is refused the editor is still open
        // when this returns, which the test of the bad entry uses.
        press(grid, Qt::Key_Return);
    }
    static std::pair<int, int> cell(const CMyGridWnd& grid) { return {grid.currentRow(), grid.currentCol()}; }
    static QString shown(CMyGridWnd& grid, int row, int col)
    {
        // Reads the text as displayed, through the 0-based model: cell (2, 3) is index (1, 2). For
        // the stored text or formula use sheet().value() instead.
        return grid.model()->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
    }
    // Writes straight into the sheet, past the reading of typed lengths, so numbers must already
    // be in feet. Columns beyond the end of the list are left as they are: a row of three cells
    // sets no Z.
    static void putRow(CSpreadsheet& sheet, int row, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            ASSERT_TRUE(sheet.setValue(row, c + 1, cells[c]));
    }
    // Gives a grid on screen with the focus, ready for keys and clicks. The caller owns it. Pass 3
    // columns for a plane structure, which has no Z.
    static std::unique_ptr<CMyGridWnd> shownGrid(int columns = 4)
    {
        auto grid = std::make_unique<CMyGridWnd>(CMultipleNodeDialog::kRows, columns);
        grid->resize(500, 400);
        grid->show();
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
        // cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.get(), 5000));
        grid->activateWindow();
        grid->setFocus();
        return grid;
    }
};

} // namespace

TEST_F(MultipleNodes, EntriesKeepTheirExactValueAndShowItRounded)
{
    struct Case
    {
        const char* typed;
        bool accepted;
        double inches; // the value kept, NAN: stored as typed
    };
    // Bare numbers and sums are feet: "2*3" is 6 ft, or 72 inches, and "10 ft 6 in" is 126. A
    // formula and an empty entry are accepted but not turned into a number. The 0 of the refused
    // entries is not looked at.
    const std::vector<Case> cases = {
        {"10", true, 120.0},  {"3 m", true, 3 * kMetre}, {"2*3", true, 72.0}, {"10 ft 6 in", true, 126.0},
        {"=B1*2", true, NAN}, {"", true, NAN},           {"abc", false, 0},   {"3 parsecs", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString stored, message;
        ASSERT_EQ(CMyGridWnd::coordinateEntry(QString::fromLatin1(c.typed), stored, message), c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(message.isEmpty());
            continue;
        }
        // NAN equals nothing, not even itself, so the marker can be found only with isnan.
        if (std::isnan(c.inches)) {
            EXPECT_EQ(stored, QString::fromLatin1(c.typed));
            continue;
        }
        bool number = false;
        // What is stored is a plain number in feet, without its unit: "3 m" becomes about 9.8425.
        const double display = stored.toDouble(&number);
        ASSERT_TRUE(number) << stored.toStdString();
        // Proves that the stored text is not the rounded one: 9.843 would come back as 118.116
        // inches instead of 118.110.
        EXPECT_DOUBLE_EQ(Units::internalValue(unLength, display), c.inches);
        EXPECT_EQ(CMyGridWnd::showCoordinate(display), Units::show(unLength, c.inches, false));
    }
}

TEST_F(MultipleNodes, TabEnterAndShiftTabMoveAsTheTableRuns)
{
    auto grid = shownGrid();
    // Row 5 is the only one with a name, so leaving its last column leads to column 1 of row 6,
    // while leaving row 1 leads to column 2 of row 2.
    grid->sheet().setValue(5, 1, QStringLiteral("N5"));
    struct Case
    {
        int row, col;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int toRow, toCol;
    };
    // The last entry is the edge of the table: Shift+Tab in the first cell stays there.
    const std::vector<Case> cases = {
        {1, 1, Qt::Key_Tab, Qt::NoModifier, 1, 2},
        {1, 2, Qt::Key_Tab, Qt::NoModifier, 1, 3},
        {1, 3, Qt::Key_Return, Qt::NoModifier, 1, 4},
        // The last coordinate column goes on to the next row: its X column while the row above has
        // no name, its name column when it has one.
        {1, 4, Qt::Key_Tab, Qt::NoModifier, 2, 2},
        {5, 4, Qt::Key_Tab, Qt::NoModifier, 6, 1},
        {5, 4, Qt::Key_Return, Qt::NoModifier, 6, 1},
        // Back: the name column is passed over as it is going forward.
        {6, 2, Qt::Key_Backtab, Qt::ShiftModifier, 6, 1},
        {2, 2, Qt::Key_Backtab, Qt::ShiftModifier, 1, 4},
        {6, 1, Qt::Key_Backtab, Qt::ShiftModifier, 5, 4},
        {1, 1, Qt::Key_Backtab, Qt::ShiftModifier, 1, 1},
    };
    for (const Case& c : cases) {
        // Each key is tried with the focus in the grid and again in an open editor, since press()
        // sends it to a different widget in each case. Both must end in the same cell.
        for (bool editing : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.row << ", " << c.col << " key " << c.key << " editing " << editing);
            grid->moveToCell(c.row, c.col, editing);
            // Also shows that moving with false closed an editor the previous round may have left
            // open.
            EXPECT_EQ(grid->activeEditor() != nullptr, editing);
            press(*grid, c.key, c.mods);
            EXPECT_EQ(cell(*grid), std::make_pair(c.toRow, c.toCol));
        }
    }
    // Moving through cells writes nothing into them.
    EXPECT_EQ(grid->sheet().usedRange(), CGridRange::cell(5, 1));

    // A plane structure has no Z: Y is the last coordinate column.
    theStructure.setType(esPlaneFrame);
    auto plane = shownGrid(3);
    // In the wider grid Enter in (1, 3) went on to (1, 4). Here column 3 is the last, so Tab goes
    // to the next row, and to its X column as row 1 has no name.
    EXPECT_EQ(plane->lastCoordinateColumn(), 3);
    plane->moveToCell(1, 3, false);
    press(*plane, Qt::Key_Tab);
    EXPECT_EQ(cell(*plane), std::make_pair(2, 2));
}

TEST_F(MultipleNodes, TypedEntriesAreReadAsLengthsAndABadOneStaysInEdit)
{
    auto grid = shownGrid();
    enter(*grid, 1, 2, QStringLiteral("3 m"));
    // The cell keeps the number of feet and not the typed "3 m", so converting it must give the
    // full 3 m in inches, unrounded.
    EXPECT_DOUBLE_EQ(Units::internalValue(unLength, grid->sheet().value(1, 2).toDouble()), 3 * kMetre);
    EXPECT_EQ(shown(*grid, 1, 2), Units::show(unLength, 3 * kMetre, false));
    EXPECT_EQ(cell(*grid), std::make_pair(1, 3)) << "Enter went on to Y";

    // A bad entry: the unit library's message, the cell stays in edit and keeps its value.
    ETUnitError error = ueNone;
    // Parsing the same text first gets the message to expect, so the test does not depend on its
    // wording. It is read at once, because a later parse may replace it.
    Units::parse(unLength, QStringLiteral("3 parsecs"), error);
    ASSERT_NE(error, ueNone);
    const QString why = Units::lastParseMessage();
    ScriptedMessageBoxes boxes;
    // The answer must be scripted before the entry is typed: the box comes up while enter() is
    // still running.
    boxes.expect(why, IDOK);
    enter(*grid, 1, 2, QStringLiteral("3 parsecs"));
    EXPECT_EQ(boxes.requests().size(), 1u);
    // The type holds the buttons as well as the icon; the mask leaves the icon alone for the
    // comparison.
    EXPECT_EQ(boxes.requests().front().type & MB_ICONMASK, UINT(MB_ICONSTOP));
    ASSERT_NE(grid->activeEditor(), nullptr);
    EXPECT_EQ(grid->activeEditor()->text(), QStringLiteral("3 parsecs"));
    EXPECT_EQ(cell(*grid), std::make_pair(1, 2));
    // The refused text is only in the editor; the sheet still has the 3 m entered before.
    EXPECT_DOUBLE_EQ(Units::internalValue(unLength, grid->sheet().value(1, 2).toDouble()), 3 * kMetre);
    // Esc takes the entry back.
    press(*grid, Qt::Key_Escape);
    EXPECT_EQ(grid->activeEditor(), nullptr);
    EXPECT_DOUBLE_EQ(Units::internalValue(unLength, grid->sheet().value(1, 2).toDouble()), 3 * kMetre);

    // Delete empties the selected cells.
    grid->selectRange({1, 2, 1, 3});
    // The range reads first row, first column, last row, last column, so this clears X and Y of
    // row 1. Esc has closed the editor, so the key goes to the grid.
    press(*grid, Qt::Key_Delete);
    EXPECT_TRUE(grid->sheet().value(1, 2).isEmpty());
}

TEST_F(MultipleNodes, FormulasReferencesAndF4)
{
    auto grid = shownGrid();
    CSpreadsheet& sheet = grid->sheet();
    // Worked through: B1 = 10 and C1 = 4 give B2 = 20 and C2 = 5. The sum of B1..B2 is 30 and the
    // average 15; over B1..C2 the largest is 20 and the smallest 4. B5 refers to itself, and C5
    // divides by zero.
    putRow(sheet, 1, {"A", "10", "4"});
    putRow(sheet, 2, {"B", "=B1*2", "=$C$1+1"});
    putRow(sheet, 3, {"C", "=SUM(B1..B2)", "=MAX(B1..C2)"});
    putRow(sheet, 4, {"D", "=AVERAGE(B1..B2)", "=MIN(B1..C2)"});
    putRow(sheet, 5, {"E", "=B5+1", "=B9/0"});
    struct Case
    {
        int row, col;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {2, 2, "20"}, {2, 3, "5"}, {3, 2, "30"},      {3, 3, "20"},
        {4, 2, "15"}, {4, 3, "4"}, {5, 2, "#CYCLE!"}, {5, 3, "#DIV/0!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.col);
        // Error texts are shown as they are. Numbers go from feet to inches and through
        // Units::show, so they are expected with the same rounding as the grid's.
        const QString expected = QString::fromLatin1(c.shown).startsWith(QLatin1Char('#'))
            ? QString::fromLatin1(c.shown)
            : Units::show(unLength, Units::internalValue(unLength, QString::fromLatin1(c.shown).toDouble()), false);
        EXPECT_EQ(shown(*grid, c.row, c.col), expected);
    }
    EXPECT_EQ(sheet.value(2, 2), QStringLiteral("=B1*2")) << "a formula is kept";

    // Point and click: while a formula is edited, a click on another cell puts its reference in at
    // the caret and selects it; F4 toggles it; typing goes on after it.
    grid->moveToCell(6, 2, true);
    // The same editor is used up to the Return below; a click that closed and reopened the edit
    // would leave this pointer stale, hence the check after the first click.
    QLineEdit* editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("="));
    editor->setCursorPosition(1);
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // grid itself.
    const auto click = [&](int row, int col) {
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    };
    click(1, 2);
    ASSERT_EQ(grid->activeEditor(), editor) << "the click kept the edit open";
    EXPECT_EQ(editor->text(), QStringLiteral("=B1"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("B1"));
    EXPECT_EQ(cell(*grid), std::make_pair(6, 2)) << "the current cell stayed";
    struct Toggle
    {
        const char* before;
        const char* after;
    };
    // The second round starts from the result of the first. After both, the editor again holds
    // "=B1" with the reference selected, which the next click needs.
    for (const Toggle& t : std::vector<Toggle>{{"=B1", "=$B$1"}, {"=$B$1", "=B1"}}) {
        EXPECT_EQ(editor->text(), QString::fromLatin1(t.before));
        press(*grid, Qt::Key_F4);
        EXPECT_EQ(editor->text(), QString::fromLatin1(t.after));
    }
    // A second click replaces the selected reference.
    click(1, 3);
    EXPECT_EQ(editor->text(), QStringLiteral("=C1"));
    // Drops the selection and puts the caret at the end. With C1 still selected, the "+" would
    // replace it.
    editor->end(false);
    editor->insert(QStringLiteral("+"));
    // A drag gives a range.
    const QRect from = grid->visualRect(grid->model()->index(0, 1));
    const QRect to = grid->visualRect(grid->model()->index(1, 2));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, from.center());
    // The event is built by hand to say that the left button is held during the move: no button
    // changed, but the left one is down. That is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to.center()), grid->viewport()->mapToGlobal(QPointF(to.center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, to.center());
    EXPECT_EQ(editor->text(), QStringLiteral("=C1+B1..C2"));
    // Only the reference put in last is toggled, at both ends of its range; C1 stays relative.
    press(*grid, Qt::Key_F4);
    EXPECT_EQ(editor->text(), QStringLiteral("=C1+$B$1..$C$2"));
    press(*grid, Qt::Key_Return);
    EXPECT_EQ(sheet.value(6, 2), QStringLiteral("=C1+$B$1..$C$2"));
    EXPECT_EQ(sheet.displayText(6, 2), QStringLiteral("#VALUE!")) << "a range is no number";

    // Without "=" a click moves to the clicked cell.
    grid->moveToCell(7, 2, true);
    grid->activeEditor()->setText(QStringLiteral("12"));
    click(1, 4);
    // An entry that is no formula is finished by the click: the 12 is stored in row 7 and the
    // clicked cell becomes current.
    EXPECT_EQ(cell(*grid), std::make_pair(1, 4));
    EXPECT_EQ(sheet.value(7, 2), QStringLiteral("12"));
}

TEST_F(MultipleNodes, ACopiedBlockRepeatsUntilTheClipboardChanges)
{
    auto grid = shownGrid();
    CSpreadsheet& sheet = grid->sheet();
    putRow(sheet, 1, {"", "1", "2"});
    putRow(sheet, 2, {"", "=B1+10", "4"});
    grid->selectRange({1, 2, 2, 3});
    ASSERT_TRUE(grid->Copy());
    // Over four rows and two columns: two blocks, the formula following each.
    grid->selectRange({5, 2, 8, 3});
    // The two-row block fits twice into rows 5 to 8. Its formula stood in row 2, so in row 6 it
    // moves by 4 and B1 becomes B5; in row 8 it moves by 6 and becomes B7. Row 9, outside the
    // selection, stays empty.
    ASSERT_TRUE(grid->Paste());
    EXPECT_EQ(sheet.value(5, 2), QStringLiteral("1"));
    EXPECT_EQ(sheet.value(6, 2), QStringLiteral("=B5+10"));
    EXPECT_EQ(sheet.value(7, 3), QStringLiteral("2"));
    EXPECT_EQ(sheet.value(8, 2), QStringLiteral("=B7+10"));
    EXPECT_EQ(sheet.value(9, 2), QString());

    // Another program puts text on the clipboard: that text is pasted, not the old block.
    QGuiApplication::clipboard()->setText(QStringLiteral("P1\t7\t8\t9\r\nP2\t=B10*2\t1\t0\r\n"));
    grid->selectRange(CGridRange::cell(10, 1));
    // One selected cell is enough: the text spreads over two rows and four columns from there. Its
    // formula is taken literally, so "=B10*2" is not shifted.
    ASSERT_TRUE(grid->Paste());
    EXPECT_EQ(sheet.value(10, 1), QStringLiteral("P1"));
    EXPECT_EQ(sheet.value(10, 2), QStringLiteral("7"));
    EXPECT_EQ(sheet.value(11, 2), QStringLiteral("=B10*2"));
    EXPECT_EQ(sheet.value(11, 4), QStringLiteral("0"));
    EXPECT_FALSE(grid->copyRange().isValid());

    // Pasted text that does not fit, or whose coordinates are no lengths, changes nothing.
    ScriptedMessageBoxes boxes;
    const QString sorry = QStringLiteral("Sorry, could not paste nodes from your data, check the format?");
    // One answer for each of the two refused pastes below.
    boxes.expect(sorry, IDOK).expect(sorry, IDOK);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\t1\t2\t3\t4\n"));
    grid->selectRange(CGridRange::cell(20, 1));
    // Five cells starting in column 1 do not fit into four columns.
    EXPECT_FALSE(grid->Paste());
    QGuiApplication::clipboard()->setText(QStringLiteral("a\t1\t2\t3\nb\tten\t2\t3\n"));
    // The first line is good and "ten" stands in the second, yet row 20 must stay empty: a paste
    // is taken whole or not at all.
    EXPECT_FALSE(grid->Paste());
    EXPECT_TRUE(sheet.value(20, 1).isEmpty());
    EXPECT_TRUE(sheet.value(20, 2).isEmpty());
}

TEST_F(MultipleNodes, FivePastedRowsBecomeNodesInOneStep)
{
    const int before = theModel.nodes(EScope::All).size();
    QGuiApplication::clipboard()->setText(QStringLiteral("A1\t0\t0\t0\nA2\t10\t0\t0\nA3\t=B2*2\t0\t0\n"
                                                         "A4\t3 m\t5\t0\nA5\t0\t10 ft\t2\n"));
    // Boxes and dialog are both scripted before the command runs, as they come up and are answered
    // during run().
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("5 nodes were added, 0 had duplicate positions, and 0 had duplicate names\n"
                                "Do you want to accept these results?  Select No to change your entries."),
                 IDYES);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Multiple Node Generation"), [](QDialog& d) {
        auto* grid = qobject_cast<CMyGridWnd*>(CDlgItems::find(&d, CMultipleNodeDialog::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->sheet().colCount(), 4);
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Node Name"));
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("X (%1)").arg(feet()));
        EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Z (%1)").arg(feet()));
        grid->selectRange(CGridRange::cell(1, 1));
        // An ASSERT in this callback ends only the callback, not the test.
        ASSERT_TRUE(grid->Paste());
        EXPECT_TRUE(CDlgItems::click(&d, CMultipleNodeDialog::IDC_CREATE));
    });
    run(ID_CREATE_NODES);

    ASSERT_EQ(theModel.nodes(EScope::All).size(), before + 5);
    struct Expected
    {
        const char* name;
        double x, y, z;
    };
    // A3 is twice the 10 ft of A2, so 240 inches; in A4 metres and bare feet stand side by side, 3
    // m and 5 ft; the 2 in the last column of A5 is 24 inches.
    for (const Expected& e : std::vector<Expected>{
             {"A1", 0, 0, 0}, {"A2", 120, 0, 0}, {"A3", 240, 0, 0}, {"A4", 3 * kMetre, 60, 0}, {"A5", 0, 120, 24}}) {
        SCOPED_TRACE(e.name);
        const CNode* n = theModel.nodeByName(QString::fromLatin1(e.name));
        ASSERT_NE(n, nullptr);
        EXPECT_DOUBLE_EQ(n->x(), e.x);
        EXPECT_DOUBLE_EQ(n->y(), e.y);
        EXPECT_DOUBLE_EQ(n->z(), e.z);
    }
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Create Multiple Nodes"));
    // A single undo must remove all five nodes.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), before);
}

TEST_F(MultipleNodes, DuplicatesAreReportedAndNoTakesTheNodesBackInOneStep)
{
    auto* existing = new CNode(0, 0, 0);
    existing->name("N1");
    ASSERT_TRUE(theController.add(existing));
    // One character more than the longest name a node can take from the table, 50.
    const QString longName(51, QLatin1Char('L'));
    // Seven rows are read and each is counted once. Rows 1 and 4 fall on taken positions, rows 2
    // and 5 repeat a name, and rows 3, 6 and 7 become nodes. A name that is too long or a missing
    // Z does not keep a row out. %1 is the shown 0 and %2 the shown 120 inches.
    const QString report =
        QStringLiteral("3 nodes were added, 2 had duplicate positions, and 2 had duplicate names  Duplicated node "
                       "positions were: (%1, %1, %1), (%2, %1, %1)  Duplicated node names were: N1, A\n"
                       "Do you want to accept these results?  Select No to change your entries.")
            .arg(Units::show(unLength, 0.0), Units::show(unLength, 120.0));
    ScriptedMessageBoxes boxes;
    boxes.expect(report, IDNO);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Multiple Node Generation"), [&](QDialog& d) {
        auto* grid = qobject_cast<CMyGridWnd*>(CDlgItems::find(&d, CMultipleNodeDialog::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        CSpreadsheet& sheet = grid->sheet();
        putRow(sheet, 1, {"P", "0", "0", "0"});  // where N1 stands
        putRow(sheet, 2, {"N1", "5", "0", "0"}); // a name the model has
        putRow(sheet, 3, {"A", "10", "0", "0"});
        putRow(sheet, 4, {"", "10", "0", "0"}); // where row 3 put a node
        putRow(sheet, 5, {"A", "20", "0", "0"});
        putRow(sheet, 6, {longName, "30", "0", "0"});
        // No Z cell is written, and the row still counts as a node.
        putRow(sheet, 7, {"", "40", "0"});
        putRow(sheet, 9, {"Q", "50", "0", "0"}); // after the empty row 8: not read
        EXPECT_TRUE(CDlgItems::click(&d, CMultipleNodeDialog::IDC_CREATE));
        // No: everything taken back, the table as it was, the dialog open.
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        // Only N1 is left; the three nodes added before the question are gone again.
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
        EXPECT_EQ(sheet.value(6, 1), longName);
        // The nodes were taken back by an undo, so the step is now offered for redo.
        EXPECT_EQ(theController.redoMenu(), QStringLiteral("Create Multiple Nodes"));
        // Ends the dialog, which the No left open, so that run() can return.
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_NODES);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
}

TEST_F(MultipleNodes, NamesTooLongAreLeftOutAndZIsZeroInAPlaneStructure)
{
    theStructure.setType(esPlaneFrame);
    const QString longName(51, QLatin1Char('L'));
    ScriptedMessageBoxes boxes;
    // Gives the answer without checking the text; the report is not the subject here.
    boxes.answer(IDYES);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Multiple Node Generation"), [&](QDialog& d) {
        auto* grid = qobject_cast<CMyGridWnd*>(CDlgItems::find(&d, CMultipleNodeDialog::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        // The structure type was set before the command, and the dialog opened without a Z column.
        EXPECT_EQ(grid->sheet().colCount(), 3);
        putRow(grid->sheet(), 1, {longName, "1", "2"});
        putRow(grid->sheet(), 2, {QString(50, QLatin1Char('M')), "3", "4"});
        EXPECT_TRUE(CDlgItems::click(&d, CMultipleNodeDialog::IDC_CREATE));
    });
    run(ID_CREATE_NODES);
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 2);
    // The node of row 1 is created all the same, only not under the name of 51 characters.
    EXPECT_NE(theModel.node(1, EScope::All)->name(), longName);
    EXPECT_EQ(theModel.node(2, EScope::All)->name(), QString(50, QLatin1Char('M')));
    EXPECT_DOUBLE_EQ(theModel.node(2, EScope::All)->y(), 48.0);
    EXPECT_DOUBLE_EQ(theModel.node(2, EScope::All)->z(), 0.0);
}

TEST_F(MultipleNodes, BadTablesAreRefusedAndEnterNeverClosesTheDialog)
{
    // The boxes are expected in this order: first for the empty table, then for the cell that
    // refers to itself.
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Generate Zero nodes?  I assume this is an error.  Please correct the problem or "
                                "Cancel..."),
                 IDOK);
    boxes.expect(QStringLiteral("Cell B2 holds \"#CYCLE!\", which is not a coordinate.  Please correct it or "
                                "Cancel..."),
                 IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Multiple Node Generation"), [](QDialog& d) {
        auto& dialog = static_cast<CDialog&>(d);
        auto* grid = qobject_cast<CMyGridWnd*>(CDlgItems::find(&d, CMultipleNodeDialog::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        // The key presses further down need a window that is really on screen.
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 5000));
        EXPECT_TRUE(CDlgItems::click(&d, CMultipleNodeDialog::IDC_CREATE));
        EXPECT_FALSE(dialog.isEnded());

        putRow(grid->sheet(), 1, {"", "1", "2", "3"});
        // B2 refers to itself, so it has no value to use as X.
        putRow(grid->sheet(), 2, {"", "=B2+1", "2", "3"});
        EXPECT_TRUE(CDlgItems::click(&d, CMultipleNodeDialog::IDC_CREATE));
        EXPECT_FALSE(dialog.isEnded());
        // Row 1 was good, but one bad cell stops the whole table before a node is left in the
        // model.
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);

        // Enter, in the grid and in a cell's edit, moves on and never ends the dialog.
        grid->setFocus();
        grid->moveToCell(3, 2, false);
        // A QDialog presses its default button on an Enter that its child widgets leave unhandled,
        // so the grid has to use up the key itself.
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_FALSE(dialog.isEnded());
        grid->moveToCell(3, 2, true);
        ASSERT_NE(grid->activeEditor(), nullptr);
        QTest::keyClick(grid->activeEditor(), Qt::Key_Return);
        // Gives a close that was only queued the chance to happen before the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.isEnded());
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
        // The two refusals left the dialog open; Cancel ends it and adds nothing.
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_NODES);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
}
