// The grid control: what a click, typing and a drop list do on a cell of each kind, as the hooks
// of its owner see it.
#include "QMTCore/gui/GridCtrl.h"
#include "QMTCore/gui/UnitsEditCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the owner of the grid. EndEdit, ListSelect and the ellipsis hook log their calls in order,
// and the tests compare the log, so an extra call fails as surely as a missing one.
class RecordingGrid : public CGridCtrl
{
public:
    RecordingGrid() : CGridCtrl(4, 2, 0, 0) {}
    std::vector<std::string> hooks;
    // With -1 a text cell opens a plain line edit; unLength makes it open the unit edit instead.
    int unit = -1;

protected:
    bool EndEdit(const CGridCell& cell, QString&) override
    {
        // Reads the text from the grid and not from the argument, so the log also shows that a
        // typed text is already stored when the hook is called.
        hooks.push_back("EndEdit " + GetItemText(cell.row, cell.col).toStdString());
        return true;
    }
    int FillDropList(const CGridCell&, QStringList& list) override
    {
        list = {QStringLiteral("Free"), QStringLiteral("Fixed")};
        // The result is the index of the entry selected at the start: 1 is "Fixed", although the
        // cell's own text is "old".
        return 1;
    }
    bool ListSelect(const CGridCell&, int index) override
    {
        hooks.push_back("ListSelect " + std::to_string(index));
        return true;
    }
    void OnEllipsisButtonPressed(const CGridCell&) override { hooks.push_back("Ellipsis"); }
    int CellUnit(const CGridCell&) override { return unit; }
};

class GridCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The height leaves free space below the four rows, which the hit test at (5, 190) relies
        // on.
        grid.resize(300, 200);
        grid.show();
        for (int line = 0; line < 4; ++line)
            grid.SetItemText(line, 0, QStringLiteral("label"));
        grid.SetItemText(1, 1, QStringLiteral("old"));
    }
    // Changes row 1 only. Its label cell is kept read-only, so the cell in column 1 is the one
    // under test.
    void set(ETCellType type)
    {
        grid.SetItemType(1, 0, ctReadOnly);
        grid.SetItemType(1, 1, type);
    }
    // In a scroll area the viewport receives the mouse events, so the click is sent there and not
    // to the grid itself.
    void click(const QPoint& at) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at); }

    RecordingGrid grid;
};

} // namespace

TEST_F(GridCtrlTest, AClickDoesWhatTheCellsKindSays)
{
    struct Case
    {
        ETCellType type;
        bool onButton; // an ellipsis cell: on its button, else on its text
        std::vector<std::string> hooks;
        bool editorOpen;
    };
    // Check and tri-state cells report at once and open no editor; the owner's hook does not
    // change the text, so the log shows "old". An ellipsis cell reacts on its button but not on
    // its text.
    const Case cases[] = {
        {ctReadOnly, false, {}, false},
        {ctText, false, {}, true},
        {ctDropList, false, {}, true},
        {ctCheck, false, {"EndEdit old"}, false},
        {ctTriState, false, {"EndEdit old"}, false},
        {ctEllipsis, true, {"Ellipsis"}, false},
        {ctEllipsis, false, {}, false},
        {ctHeading, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        set(c.type);
        grid.hooks.clear();
        click(c.onButton ? grid.EllipsisButtonRect(1, 1).center() : grid.CellRect(1, 1).center());
        EXPECT_EQ(grid.hooks, c.hooks);
        EXPECT_EQ(CGridCtrl::ActiveEdit() != nullptr, c.editorOpen);
        // Escape leaves an editor; a drop list closed without a choice goes.
        if (auto* list = qobject_cast<QComboBox*>(CGridCtrl::ActiveEdit())) {
            // Hiding the popup chooses nothing. The events are processed before the check below,
            // which expects the editor to be gone.
            list->hidePopup();
            QCoreApplication::processEvents();
        } else if (QWidget* open = CGridCtrl::ActiveEdit()) {
            QTest::keyClick(open, Qt::Key_Escape);
        }
        // The active editor belongs to the class, not to one grid. One left open here would be
        // taken for the next row's editor.
        EXPECT_EQ(CGridCtrl::ActiveEdit(), nullptr);
    }
}

TEST_F(GridCtrlTest, TheEditorHandsOverAChangedTextOnlyAndEscapeDropsIt)
{
    set(ctText);
    struct Case
    {
        const char* typed; // null: nothing typed
        Qt::Key key;
        std::vector<std::string> hooks;
        const char* textAfter;
    };
    // The rows build on each other: the first stores "12 ft", and the other two must leave it
    // there. Escape drops the typed "3", and Return on an untouched text is no edit, so EndEdit is
    // not called.
    const Case cases[] = {
        {"12 ft", Qt::Key_Return, {"EndEdit 12 ft"}, "12 ft"},
        {"3", Qt::Key_Escape, {}, "12 ft"},
        {nullptr, Qt::Key_Return, {}, "12 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textAfter);
        grid.hooks.clear();
        click(grid.CellRect(1, 1).center());
        auto* editor = qobject_cast<QLineEdit*>(CGridCtrl::ActiveEdit());
        ASSERT_NE(editor, nullptr);
        if (c.typed) {
            // Selecting everything makes the typed text replace the old one instead of adding to
            // it.
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        }
        QTest::keyClick(editor, c.key);
        EXPECT_EQ(grid.hooks, c.hooks);
        EXPECT_EQ(grid.GetItemText(1, 1), QString::fromLatin1(c.textAfter));
        EXPECT_EQ(CGridCtrl::ActiveEdit(), nullptr);
    }
    // A cell with a unit gets the unit edit, which starts from the cell's text.
    grid.unit = unLength;
    click(grid.CellRect(1, 1).center());
    // The cell's type is still ctText; the unit alone decides which editor opens.
    auto* units = qobject_cast<CUnitsEditCtrl*>(CGridCtrl::ActiveEdit());
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->Unit(), unLength);
    EXPECT_EQ(units->text(), "12 ft");
    QTest::keyClick(units, Qt::Key_Escape);
}

TEST_F(GridCtrlTest, TheDropListOffersTheOwnersEntriesAndReportsTheChoice)
{
    set(ctDropList);
    click(grid.CellRect(1, 1).center());
    auto* list = qobject_cast<QComboBox*>(CGridCtrl::ActiveEdit());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "Fixed");
    EXPECT_EQ(list->currentIndex(), 1);
    list->hidePopup();
    // Makes the choice by call, without the popup. The hook gets the index, here 0 for "Free", and
    // not the text.
    ASSERT_TRUE(grid.chooseFromList(1, 1, 0));
    EXPECT_EQ(grid.hooks, std::vector<std::string>{"ListSelect 0"});
    // Two entries allow the indexes 0 and 1. The refusal comes before the hook, so the log keeps
    // its single call.
    EXPECT_FALSE(grid.chooseFromList(1, 1, 2)); // no such entry
    EXPECT_EQ(grid.hooks.size(), 1u);
    EXPECT_EQ(CGridCtrl::ActiveEdit(), nullptr);
}

TEST_F(GridCtrlTest, HeadingLinesSpanTheColumnsAndFixedCellsTakeNoEdits)
{
    grid.SetItemType(2, 0, ctSection);
    EXPECT_EQ(grid.columnSpan(2, 0), 2);
    grid.SetItemType(2, 0, ctReadOnly);
    // The span follows the current type, so it drops back to 1 as soon as the line is no longer a
    // section.
    EXPECT_EQ(grid.columnSpan(2, 0), 1);
    const CGridCell cell = grid.GetCellFromPt(grid.CellRect(3, 1).center());
    EXPECT_EQ(cell.row, 3);
    EXPECT_EQ(cell.col, 1);
    // A point below the last row gives an invalid cell; it is not moved to the nearest row.
    EXPECT_FALSE(grid.IsValid(grid.GetCellFromPt(QPoint(5, 190))));

    // Rows 0 and 1 are now fixed, so the cell at (1, 1) is too. As an ordinary check cell it would
    // have logged an EndEdit on the click.
    grid.SetFixedRowCount(2);
    set(ctCheck);
    click(grid.CellRect(1, 1).center());
    EXPECT_TRUE(grid.hooks.empty());
    // The refusal holds for edits made by call as well, not just for clicks.
    EXPECT_FALSE(grid.editCell(1, 1, QStringLiteral("x")));
    grid.DeleteAllItems();
    EXPECT_EQ(grid.GetRowCount(), 0);
    // Setting a text does not create the missing row; it returns false.
    EXPECT_FALSE(grid.SetItemText(0, 0, QStringLiteral("x")));
}

// The width a cell asks for is the one at which the grid draws its text whole; a little less cuts
// it. A heading over both columns asks for its text's room in the first and its value's in the
// second, and for none without a value.
TEST_F(GridCtrlTest, ACellAsksForTheWidthThatShowsItsTextWhole)
{
    const QString range = QStringLiteral("-13.823 -> 16.177 kip-ft");
    grid.SetItemText(1, 1, range);
    const QFontMetrics metrics(grid.font());
    const int need = grid.CellContentWidth(1, 1);
    // The grid keeps 3 pixels before a text and 2 after it.
    EXPECT_EQ(metrics.elidedText(range, Qt::ElideRight, need - 5), range);
    // need - 5 is the room left for the text after the margins of 3 and 2. Two pixels less must
    // already cut it, so the width asked for has less than 2 pixels to spare.
    EXPECT_NE(metrics.elidedText(range, Qt::ElideRight, need - 7), range);

    grid.SetItemType(2, 0, ctHeading);
    grid.SetItemText(2, 0, QStringLiteral("Sel. Members"));
    EXPECT_EQ(grid.CellContentWidth(2, 0), 0);
    grid.SetItemText(2, 1, QStringLiteral("M1"));
    // The heading is measured in bold; a width taken from the grid's plain font could cut it.
    QFont bold = grid.font();
    bold.setBold(true);
    EXPECT_EQ(
        QFontMetrics(bold).elidedText(QStringLiteral("Sel. Members"), Qt::ElideRight, grid.CellContentWidth(2, 0) - 5),
        QStringLiteral("Sel. Members"));
    // Only a lower limit: the value must fit beside the 5 pixels of margin, but the cell may ask
    // for more.
    EXPECT_GE(grid.CellContentWidth(2, 1) - 5, metrics.horizontalAdvance(QStringLiteral("M1")));
    // The grid has rows 0 to 3, so row 9 does not exist and asks for no width.
    EXPECT_EQ(grid.CellContentWidth(9, 0), 0);
}
