// The two-column grid driven as a user drives it: clicks on cells, typing into the cell editor,
// drop lists and "..." buttons, over the sample inspector with a row of every kind, with the
// recording controller standing in for the program's. The grid's edit hook applies and reloads as
// the Modify tab does, and the "model" (two nodes) takes the controller's copy as the controller
// would, so every refill shows what an edit did.
#include "SampleGrid.h"
#include "SampleInspector.h"
#include "common/ContextHelpProbe.h"
#include "common/RecordingController.h"

#include "QMTCore/HelpString.h"
#include "QMTCore/Units.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/inspectors/TwoColGrid.h"
#include "toolkit/core/ResourceHandle.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using bvtest::SampleGrid;
using bvtest::SampleInspector;

namespace {

// Two nodes play the model. They differ in X, so that row reads "Varies", and share full supports,
// so the support row reads "Fixed". The window holds the grid above and the help pane below it.
class TwoColGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Folded sections, units, copy flags and the help string are global and would otherwise
        // carry over from one test to the next.
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        CData::resetCopyFlags();
        setGlobalHelpString(QString());
        a.name(QStringLiteral("N1"));
        b.name(QStringLiteral("N2"));
        a.x(120.0);
        b.x(240.0);
        a.fixSupport(edAll);
        b.fixSupport(edAll);
        window.resize(420, 520);
        // The pane has to exist before show(), which places its window below the grid.
        pane.Create(&window);
        show({&a, &b});
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        bvtest::closeContextHelp();
    }

    // Builds a new grid over the given nodes, replacing any earlier one; tests call it again to
    // change what is shown. The inspector is loaded before the grid gets it, because FillGrid
    // builds its lines from the loaded rows.
    void show(std::vector<CNode*> nodes)
    {
        std::vector<const CNode*> shown(nodes.begin(), nodes.end());
        grid = std::make_unique<SampleGrid>(nodes, controller);
        grid->setParent(&window);
        grid->setGeometry(0, 0, 420, 400);
        BVHelpPane.window()->setGeometry(0, 400, 420, 120);
        window.show();
        // Handed to the grid by raw pointer; the tests never delete it.
        auto* inspector = new SampleInspector(shown);
        inspector->Load();
        grid->SetInspector(inspector);
        grid->FillGrid(0);
        grid->show();
    }
    // The line that shows an inspector row; -1 when it is not shown.
    int lineOf(int row) const
    {
        // Lines and inspector rows are different numbers: rows of a folded section have no line,
        // and the lines below move up. GetItem fills in the property, which holds the row number
        // that a line stands for.
        for (int line = 0; line < grid->GetRowCount(); ++line) {
            CGridItem item{line, 1};
            if (grid->GetItem(item) && item.property == row)
                return line;
        }
        return -1;
    }
    QString valueOf(int row) const { return grid->GetItemText(lineOf(row), 1); }
    // The image tells the state of a cell. In a check cell 0, 1 and 2 are off, on and varying; in
    // a section heading 4 and 5 are collapsed and expanded.
    int imageOf(int row, int col = 1) const
    {
        CGridItem item{lineOf(row), col};
        grid->GetItem(item);
        return item.image;
    }
    QPoint centreOf(int row, int col = 1) const { return grid->CellRect(lineOf(row), col).center(); }
    // The click goes to the viewport because cell rectangles are in its coordinates and a Qt
    // scroll area receives its mouse events there.
    void click(const QPoint& at) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at); }
    void clickRow(int row, int col = 1) { click(centreOf(row, col)); }
    // Clicks the text cell, types into its editor and presses Enter.
    void type(int row, const QString& text)
    {
        clickRow(row);
        auto* editor = qobject_cast<QLineEdit*>(CGridCtrl::ActiveEdit());
        // A failed ASSERT leaves only this helper. The test goes on, and its own checks then fail
        // as well.
        ASSERT_NE(editor, nullptr) << "no editor opened on row " << row;
        // Selecting the old text makes the typed characters replace it instead of being added to
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Sends the move event directly, so the result does not depend on where the real pointer is.
    // sendEvent returns after the event has been handled, and the pane can be read at once.
    void hover(int row, int col = 0)
    {
        const QPoint at = centreOf(row, col);
        QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    }
    // What the user reads in the pane (line breaks as line feeds).
    QString paneText() const { return BVHelpPane.window()->toPlainText().replace(QChar(0x2028), QLatin1Char('\n')); }

    CNode a, b;
    QWidget window;
    CBVHelpPane& pane = BVHelpPane;
    bvtest::RecordingController controller;
    // Declared last and therefore destroyed first, while the nodes, the controller and the parent
    // window still exist. A grid destroyed before its Qt parent leaves the parent's list of
    // children, so the window does not delete it a second time.
    std::unique_ptr<SampleGrid> grid;
};

// A text of the dialogs library's string table.
QString dialogString(unsigned id)
{
    // Has to come first, so that the string is looked up in the dialogs library's table.
    UseDialogResources();
    return AfxLoadString(id);
}

// The calls for one applied edit of the two nodes. modifySelected is at index 1, which is where
// the copy flags are read.
const std::vector<std::string> kGroupApply = {"startGroupChange:Edit Nodes", "modifySelected", "endGroupChange"};

} // namespace

TEST_F(TwoColGridTest, UserEditsReachTheInspectorAndTheRefillShowsTheResult)
{
    // The action decides how the input is used: as typed text, as the name of a list entry, or not
    // at all for the two kinds of click.
    enum Action { Type, Pick, Click, Ellipsis };
    struct Case
    {
        const char* what;
        Action action;
        int row;
        const char* input; // typed text, or the entry picked
        std::vector<std::string> calls;
        // Compared only when calls are expected, as a refused or ineffective edit has no call that
        // could carry flags.
        std::vector<int> flags;
        const char* valueAfter;
    };
    // A bare 15 is read in the display unit and shown as 15.000 ft. With its own unit, 3 m is
    // converted: 3 / 0.3048 = 9.843 ft. Where no calls are listed the old value must return,
    // except for the tri-state check, whose "Varies" is shown without being applied.
    const Case cases[] = {
        {"typed length", Type, SampleInspector::rowX, "15", kGroupApply, {CCoordinate::flagAlignX}, "15.000 ft"},
        {"typed in another unit",
         Type,
         SampleInspector::rowX,
         "3 m",
         kGroupApply,
         {CCoordinate::flagAlignX},
         "9.843 ft"},
        {"unreadable length", Type, SampleInspector::rowX, "abc", {}, {}, "Varies"},
        {"negative mass", Type, SampleInspector::rowMass, "-2", {}, {}, "0.000 kip"},
        {"picked support", Pick, SampleInspector::rowSupport, "Pinned", kGroupApply, {CNode::flagSupports}, "Pinned"},
        {"picked the current support", Pick, SampleInspector::rowSupport, "Fixed", {}, {}, "Fixed"},
        {"ticked check", Click, SampleInspector::rowScissor, "", kGroupApply, {CNode::flagScissor}, "Yes"},
        {"tri-state to varies", Click, SampleInspector::rowFixX, "", {}, {}, "Varies"},
        {"ellipsis", Ellipsis, SampleInspector::rowPreset, "", kGroupApply, {CNode::flagMasses}, "1.000 kip"},
        {"read-only cell", Click, SampleInspector::rowRemark, "", {}, {}, "<i>&amp;</i>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInspectorClassState::ResetAll();
        // An applied edit changes the nodes themselves, so each case starts from new ones. Lengths
        // are held in inches: 10 * 12.0 is 10 ft.
        a = CNode(10 * 12.0, 0, 0);
        b = CNode(20 * 12.0, 0, 0);
        a.fixSupport(edAll);
        b.fixSupport(edAll);
        bvtest::RecordingController recording;
        grid.reset();
        // A fresh grid on the fresh recording controller.
        grid = std::make_unique<SampleGrid>(std::vector<CNode*>{&a, &b}, recording);
        // These are the steps of show(), repeated here because show() ties its grid to the
        // fixture's controller and each case needs a recording of its own.
        grid->setParent(&window);
        grid->setGeometry(0, 0, 420, 400);
        auto* inspector = new SampleInspector({&a, &b});
        inspector->Load();
        grid->SetInspector(inspector);
        grid->FillGrid(0);
        grid->show();
        // Stops the test if the row is hidden; its line would be -1 and the cell lookups below
        // would have no cell to work on.
        ASSERT_GE(lineOf(c.row), 0);

        switch (c.action) {
        case Type:
            type(c.row, QString::fromUtf8(c.input));
            break;
        case Pick: {
            const QStringList entries = grid->dropListOf(lineOf(c.row), 1);
            // This index counts from 0, as the list is a QStringList, while the inspector's own
            // drop entries count from 1. An entry that is not offered gives -1 and stops the test
            // on the next check.
            const int index = int(entries.indexOf(QString::fromUtf8(c.input)));
            ASSERT_GE(index, 0);
            clickRow(c.row); // opens the list
            ASSERT_NE(CGridCtrl::ActiveEdit(), nullptr);
            ASSERT_TRUE(grid->chooseFromList(lineOf(c.row), 1, index));
            break;
        }
        case Click:
            clickRow(c.row);
            break;
        case Ellipsis:
            // The button takes up only part of the cell, so its own rectangle is used rather than
            // the centre of the cell.
            click(grid->EllipsisButtonRect(lineOf(c.row), 1).center());
            break;
        }
        EXPECT_EQ(recording.calls(), c.calls);
        if (!c.calls.empty())
            EXPECT_EQ(recording.flagsAt(1), c.flags);
        // An accepted edit must reach the hook exactly once, and a refused one not at all.
        EXPECT_EQ(grid->edits, c.calls.empty() ? 0 : 1);
        // Read after the refill, so this is what the nodes now hold and not the text left behind
        // by the editor.
        EXPECT_EQ(valueOf(c.row), QString::fromUtf8(c.valueAfter));
        EXPECT_EQ(CGridCtrl::ActiveEdit(), nullptr);
    }
}

TEST_F(TwoColGridTest, ARefusedEntryWarnsInTheHelpPaneAndTheCellShowsTheOldValueAgain)
{
    type(SampleInspector::rowX, QStringLiteral("abc"));
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(pane.background(), CBVHelpPane::warningBackground);
    EXPECT_TRUE(paneText().startsWith(QStringLiteral("Warning:"))) << paneText().toStdString();
    // The reason names the entry itself, so the user can see what was not understood.
    EXPECT_TRUE(paneText().contains(QStringLiteral("abc"))) << paneText().toStdString();
    EXPECT_EQ(valueOf(SampleInspector::rowX), "Varies");

    // A refusal without a reason gets the general text.
    type(SampleInspector::rowMass, QStringLiteral("2000"));
    // 2000 can be read as a number but is still refused, and no reason is given, so the grid
    // supplies its own sentence.
    EXPECT_EQ(paneText(), "Warning:\nInvalid entry...please try again.");
    EXPECT_EQ(valueOf(SampleInspector::rowMass), "0.000 kip");
    // Leaving the editor unchanged is no edit.
    pane.setUIAreaAndText(uiModelView, QStringLiteral("before"));
    type(SampleInspector::rowMass, QStringLiteral("0.000 kip"));
    EXPECT_EQ(paneText(), "before");
    // Covers the whole test: neither the two refused entries nor the unchanged one counted as an
    // edit.
    EXPECT_EQ(grid->edits, 0);
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(TwoColGridTest, TriStateCyclesThroughTheGridAndVariesAppliesNothing)
{
    show({&a});
    // The node is changed after show() has filled the grid, so the inspector has to load again and
    // the grid has to be refilled before X reads as free.
    a.freeSupport(edX);
    grid->inspector()->Load();
    grid->FillGrid(0);
    const int row = SampleInspector::rowFixX;
    struct Step
    {
        int image;
        const char* value;
        // The running total of calls. A single node is sent without a group, so an applied step
        // adds one call and the step to "Varies" adds none.
        std::size_t calls;
    };
    // 0 -> 1 (applied), 1 -> 2 (back to "Varies", nothing applied), 2 -> 0 (applied).
    const Step steps[] = {{1, "Fixed", 1}, {2, "Varies", 1}, {0, "Free", 2}};
    EXPECT_EQ(imageOf(row), 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        clickRow(row);
        EXPECT_EQ(imageOf(row), s.image);
        EXPECT_EQ(valueOf(row), QString::fromUtf8(s.value));
        EXPECT_EQ(controller.calls().size(), s.calls);
    }
    EXPECT_EQ(controller.lastFlags(), std::vector<int>{CNode::flagSupports});
    // The middle step left the node fixed in X, as the first one had set it. Only the last step,
    // which was applied, frees it again.
    EXPECT_FALSE(a.isFixed(edX));
}

TEST_F(TwoColGridTest, ASectionClickFoldsItsRowsAndNeverCountsAsAChange)
{
    const int shown = grid->GetRowCount();
    EXPECT_EQ(imageOf(SampleInspector::rowLocation, 0), 5); // minus: expanded
    clickRow(SampleInspector::rowLocation, 0);
    EXPECT_EQ(grid->edits, 0);
    EXPECT_TRUE(controller.calls().empty());
    // The heading stays and the four rows below it go.
    EXPECT_EQ(grid->GetRowCount(), shown - 4);
    EXPECT_EQ(lineOf(SampleInspector::rowX), -1);
    EXPECT_EQ(imageOf(SampleInspector::rowLocation, 0), 4); // plus: collapsed
    // A new inspector of the class shows it collapsed too.
    show({&b});
    EXPECT_EQ(lineOf(SampleInspector::rowX), -1);
    clickRow(SampleInspector::rowLocation, 1); // the heading spans both columns
    EXPECT_GE(lineOf(SampleInspector::rowX), 0);
    EXPECT_EQ(grid->edits, 0);
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(TwoColGridTest, HelpUnderThePointerGoesToTheHelpPaneAsPlainText)
{
    struct Case
    {
        int row;
        QString shown;
    };
    // The last text holds a path, angle brackets and an ampersand, which a rich text view would
    // read as markup; they must appear literally. Its line break has to survive as well.
    const Case cases[] = {
        {SampleInspector::rowLocation, QStringLiteral("Click to expand or collapse the Location section.")},
        {SampleInspector::rowMass, dialogString(20770)},
        {SampleInspector::rowRemark, QStringLiteral("Shapes from C:\\Data\\<Steel> & Co.db\nsecond line")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The marker is set before both moves. The first must replace it, and the second, within
        // the same cell, must leave it alone.
        pane.setUIAreaAndText(uiModelView, QStringLiteral("before"));
        hover(c.row);
        EXPECT_EQ(pane.area(), uiProjectManager);
        EXPECT_EQ(paneText(), c.shown);
        // Moving within the same cell changes nothing.
        pane.setUIAreaAndText(uiModelView, QStringLiteral("before"));
        hover(c.row);
        EXPECT_EQ(paneText(), "before");
    }
    // The computed text is used once.
    EXPECT_TRUE(globalHelpString().isEmpty());
}

TEST_F(TwoColGridTest, LabelsAndValuesHoldingMarkupAreShownAsTyped)
{
    const int line = lineOf(SampleInspector::rowRemark);
    EXPECT_EQ(grid->GetItemText(line, 0), "   <b>Remark</b>:");
    EXPECT_EQ(grid->GetItemText(line, 1), "<i>&amp;</i>");
    // Drawn as text: the picture of the cell is that of the plain characters, which are wider
    // than the bold word alone would be.
    const QRect cell = grid->CellRect(line, 0);
    QImage shot(grid->viewport()->size(), QImage::Format_ARGB32);
    // On a white ground the dark pixels in the cell belong to the drawn text, which is what the
    // scan looks for.
    shot.fill(Qt::white);
    grid->viewport()->render(&shot);
    // Ends as the rightmost dark column, since the columns are scanned from left to right. An
    // empty cell keeps the starting value and gives a width of 0. The scan leaves out a margin at
    // the top and bottom so that the lines between cells are not taken for text.
    int right = cell.left();
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            if (qGray(shot.pixel(x, y)) < 100)
                right = x;
    const int plainWidth = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("   <b>Remark</b>:"));
    // Three quarters of the measured width leaves room for differences in drawing. Read as markup,
    // the label would lose its seven tag characters and fall short of that.
    EXPECT_GT(right - cell.left(), plainWidth * 3 / 4);
}

TEST_F(TwoColGridTest, ContextHelpAsksTheRowUnderThePointAndTheDefaultElsewhere)
{
    const QPoint mass = centreOf(SampleInspector::rowMass);
    // The point is packed as a Windows message parameter, x in the low word and y in the high
    // word, in the coordinates that CellRect uses.
    grid->OnHelpHitTest(0, MAKELPARAM(UINT(mass.x()), UINT(mass.y())));
    EXPECT_TRUE(bvtest::shownHelp().isEmpty()); // the row has no help id of its own
    // Closed between the questions, so that the next check cannot read help left open by the one
    // before.
    bvtest::closeContextHelp();
    const QPoint remark = centreOf(SampleInspector::rowRemark);
    grid->OnHelpHitTest(0, MAKELPARAM(UINT(remark.x()), UINT(remark.y())));
    EXPECT_TRUE(bvtest::shownHelp().contains(QStringLiteral("C:\\Data\\<Steel> & Co.db")))
        << bvtest::shownHelp().toStdString();
    bvtest::closeContextHelp();
    // A height of 395 is still inside the grid, which is 400 high, but no row lies there, so the
    // default text is shown.
    grid->OnHelpHitTest(0, MAKELPARAM(5u, 395u)); // below the lines
    EXPECT_EQ(bvtest::shownHelp(), dialogString(20770));
}

TEST_F(TwoColGridTest, WithoutAnInspectorTheGridSaysNothingIsSelectedAndEditsDoNothing)
{
    grid->Reset();
    EXPECT_EQ(grid->inspector(), nullptr);
    EXPECT_EQ(grid->GetItemText(0, 1), " Nothing selected ");
    EXPECT_EQ(grid->GetFixedRowCount(), 1);
    // Starts at 0 so that the -1 below proves the call wrote it, even though the list is empty.
    int current = 0;
    EXPECT_TRUE(grid->dropListOf(0, 1, &current).isEmpty());
    EXPECT_EQ(current, -1);
    grid->clickCell(1, 1);
    EXPECT_EQ(CGridCtrl::ActiveEdit(), nullptr);
    // Filling without an inspector is allowed and keeps the placeholder line.
    grid->FillGrid(0);
    EXPECT_EQ(grid->GetItemText(0, 1), " Nothing selected ");
    EXPECT_TRUE(controller.calls().empty());
    // Both columns share the width, down to nothing.
    grid->resize(1, 300);
    // Measured against the viewport, which can be narrower than the grid itself. The halves are
    // whole numbers, so an odd width leaves one pixel over.
    EXPECT_EQ(grid->GetColumnWidth(0), grid->viewport()->width() / 2);
    EXPECT_EQ(grid->GetColumnWidth(0), grid->GetColumnWidth(1));
}

namespace {

// An inspector without rows.
class NoRowsInspector : public CInspector
{
public:
    // Even without rows the load is opened and closed as a pair, so the row object goes through
    // the same steps as in an inspector that has some.
    void Load() override
    {
        m_rows.beginLoad();
        m_rows.endLoad();
    }
    // There is nothing to edit, so there is never anything to send.
    bool Apply() override { return false; }
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

private:
    // The table and the state are static, so the instances of this class share them, while m_rows
    // belongs to one inspector and is built on both.
    static inline const TInspectorTable<CNode> smTable = {.rows = {}};
    static inline CInspectorClassState smState;
    TInspectorRows<CNode> m_rows{smTable, smState};
};

} // namespace

TEST_F(TwoColGridTest, AnInspectorWithoutRowsLeavesTheGridEmpty)
{
    auto* inspector = new NoRowsInspector;
    inspector->Load();
    grid->SetInspector(inspector);
    grid->FillGrid(0);
    // An inspector with no rows differs from no inspector at all: the grid is left with no lines,
    // not with the "Nothing selected" line.
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->inspector(), inspector);
    // A first line beyond the grid's reach does nothing at all.
    grid->FillGrid(-1);
    // The inspector set before is still in place, so the call with -1 did not reset the grid.
    EXPECT_EQ(grid->inspector(), inspector);
}
