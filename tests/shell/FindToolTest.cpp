// The find tool in the running program: the tabs it offers per window type and model, when it
// rebuilds its tables, selecting objects from its rows (with and without Ctrl, reported once when
// the mouse leaves), the double-click, sorting, editing the columns, hiding and showing, and the
// design view's group toggles.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/framework/ReportTablePage.h"
#include "graphics/GraphicView.h"
#include "shell/FindTool.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/DlgItems.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace {

// Stands in for the main window: records the find tool's messages.
class MessageRecorder : public CMsgTarget
{
public:
    // Returns 1 for every message but keeps the wParam of WM_FIND_SELECTION_CHANGED alone. Other
    // messages that reach it, such as the controller's model changes in the removed-object test,
    // are swallowed and leave no trace.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_FIND_SELECTION_CHANGED)
            zooms.push_back(int(wParam));
        return 1;
    }
    // One entry per report, in order of arrival. The tests expect 0 when the mouse leaves after a
    // changed selection and 1 as the last report of a double-click.
    std::vector<int> zooms;
};

// Units and the main window pointer are global state that outlives a test, so the fixture saves
// the unit settings before each test and puts both back afterwards. The helpers drive the tool
// through real Qt events and read the results from its widgets and from theModel.
class FindToolTest : public bvtest::CommandTest
{
protected:
    // The base SetUp has to run first, because the frame f is used here. The size gives the rows
    // and headings room on screen, as the mouse helpers click at positions taken from the laid-out
    // widgets.
    void SetUp() override
    {
        CommandTest::SetUp();
        m_style = Units::currentStyle();
        m_places = Units::decimalPlaces();
        f->resize(1200, 800);
    }
    void TearDown() override
    {
        // Several tests make a MessageRecorder on their own stack the main window. By now that
        // object is destroyed, so the frame must be put back before the base class tears down
        // anything that might use the main window. This also runs when an ASSERT ended the test
        // early.
        if (AfxGetMainWnd() != f)
            AfxSetMainWnd(f);
        Units::setDecimalPlaces(m_places);
        Units::setStyle(m_style, false);
        CommandTest::TearDown();
    }

    CFindTool* tool() const { return f->findTool(); }
    // Shows the tool as F7 does.
    void showTool()
    {
        // The command toggles the tool: run on a visible tool it would hide it, as the hiding test
        // relies on. Hence the check first.
        if (tool()->isHidden())
            run(ID_VIEW_FIND_TOOL);
        // Lets pending show and layout events be handled, so that row and heading positions are
        // valid when a test clicks on them.
        QCoreApplication::processEvents();
    }
    // Each tab carries its table type as tab data. The types come back in tab order, so comparing
    // the vector checks the order of the tabs as well as their presence.
    std::vector<int> tabTypes() const
    {
        std::vector<int> types;
        for (int i = 0; i < tool()->tabs()->count(); ++i)
            types.push_back(tool()->tabs()->tabData(i).toInt());
        return types;
    }
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tool()->tabs()->count(); ++i)
            texts << tool()->tabs()->tabText(i);
        return texts;
    }
    // Looks the tab up by its type rather than by position, since the offered tabs vary with
    // window type and model. A missing tab records a failure but does not stop the test; the
    // caller goes on with whatever table is current.
    void chooseTable(int type)
    {
        for (int i = 0; i < tool()->tabs()->count(); ++i)
            if (tool()->tabs()->tabData(i).toInt() == type) {
                tool()->tabs()->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no tab of table " << type;
    }
    // The centre of the row's first cell, in viewport coordinates. The row must exist and be laid
    // out, or the rectangle is empty and the click lands elsewhere.
    QPoint rowPoint(int row) const
    {
        QTableView* list = tool()->list();
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    // The event goes to the viewport, not to the table itself, because a Qt scroll area receives
    // its mouse input there and visualRect uses the same coordinates.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(tool()->list()->viewport(), Qt::LeftButton, modifiers, rowPoint(row));
    }
    // A user's double-click reaches the widget as an ordinary click followed by the double-click
    // event, so the single click is sent first and has already changed the selection when the
    // second event comes.
    void doubleClickRow(int row)
    {
        clickRow(row);
        QTest::mouseDClick(tool()->list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(row));
    }
    // Sends the leave event straight to the tool, without moving a pointer. sendEvent works
    // synchronously, so any report has been recorded when this returns.
    void mouseLeaves()
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(tool(), &leave);
    }
    // Node names of the model selected, in model order.
    static QStringList selectedNodes()
    {
        QStringList names;
        for (CNode* n : theModel.nodes(EScope::All))
            if (n->isSelected())
                names << n->name();
        return names;
    }
    QString cell(int row, int column) const { return tool()->list()->model()->index(row, column).data().toString(); }

    int m_style = 0;
    int m_places = 0;
};

} // namespace

// Builds a model with one member and two load cases, only one of them loaded, then passes one
// filter after another and compares the offered tabs. The expected lists depend on both the window
// type and what the model holds.
TEST_F(FindToolTest, OffersTheTablesOfTheWindowTypeThatTheModelHolds)
{
    showTool();
    // tbTableCount marks the absence of a table: the single placeholder tab carries it as its data
    // when nothing can be found.
    const std::vector<int> none = {tbTableCount};
    // An empty model: its node table only.
    EXPECT_EQ(tabTypes(), std::vector<int>{tbNodeCoordinates});
    EXPECT_EQ(tabTexts(), QStringList{TableName(tbNodeCoordinates)});

    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    CMember* m = member(a, b);
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theController.add(live));
    auto* load = new CMemberLoad; // uniform
    load->member(m);
    load->magnitude(-0.1, 0);
    ASSERT_TRUE(theController.add(live, load));

    struct Row
    {
        const char* what;
        int windowType;
        CLoadCase* loadCase;
        std::vector<int> tabs;
    };
    // The first two rows differ in the load case alone. The uniform load belongs to the case
    // "Live", so its tab appears there and is missing for "Dead".
    const Row rows[] = {
        {"model view of a case without loads", wtModel, dead, {tbNodeCoordinates, tbMemberProperties}},
        {"model view of the case with a uniform load",
         wtModel,
         live,
         {tbNodeCoordinates, tbMemberProperties, tbMemberUniformLoads}},
        {"result view without results", wtResults, dead, {tbNodeCoordinates}},
        // Effective lengths need members only (their rows: the members of design groups).
        {"design view", wtDesign, dead, {tbMemberEffectiveLengths}},
        {"report", wtReport, dead, none},
        {"member graph", 4, dead, none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CWindowFilter filter(r.windowType);
        filter.setLoadCase(r.loadCase);
        // No force is needed: consecutive rows differ in window type or load case, and either
        // change makes the tool rebuild here.
        tool()->OnWindowChange(filter);
        EXPECT_EQ(tabTypes(), r.tabs);
        if (r.tabs == none) {
            EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("Nothing to Find!")});
            EXPECT_EQ(tool()->list()->model()->rowCount(), 0);
            EXPECT_EQ(tool()->currentTable(), nullptr);
        } else {
            EXPECT_EQ(tool()->currentTableType(), r.tabs.front()) << "the first offered table is shown";
        }
    }

    // A model view without a case offers the loads of every case.
    CWindowFilter model(wtModel);
    // This filter has no load case set. All six load tables are offered even though the model
    // holds just one uniform load, so without a case the tabs do not depend on which loads exist.
    tool()->OnWindowChange(model);
    EXPECT_EQ(
        tabTypes(),
        (std::vector<int>{tbNodeCoordinates, tbMemberProperties, tbMemberPointLoads, tbMemberUniformLoads,
                          tbMemberLinearLoads, tbMemberThermalLoads, tbMemberGradientLoads, tbMemberIceWindLoads}));
    // Without a project: nothing to find.
    theController.closeProject();
    tool()->OnWindowChange(model, true);
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("Nothing to Find!")});
    EXPECT_EQ(tool()->currentTable(), nullptr);
}

// Uses the tool's rebuild counter to tell a real rebuild from a call that merely stores the new
// filter. A needless rebuild would pass unnoticed if only the tabs were compared.
TEST_F(FindToolTest, TakesOverTheFilterAndRebuildsOnlyWhenWhatItShowsChanged)
{
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theController.add(live));
    showTool();
    CWindowFilter base(wtModel);
    base.setLoadCase(dead);
    tool()->OnWindowChange(base, true);

    struct Row
    {
        const char* what;
        // Works on a copy of the base filter. The two unit rows leave that copy alone and change
        // the global Units instead, which shows that the tool also compares the units it last
        // built with.
        std::function<void(CWindowFilter&)> change;
        bool rebuilds;
    };
    // The unit changes are made relative to the current setting so that they do change something:
    // style 0 becomes 1 and any other becomes 0, and places go up by one and wrap, so 7 gives (7 +
    // 1) % 8 = 0.
    const Row rows[] = {
        {"the same filter", [](CWindowFilter&) {}, false},
        {"another window type", [](CWindowFilter& w) { w.setWindowType(wtResults); }, true},
        {"another load case in a model view", [live](CWindowFilter& w) { w.setLoadCase(live); }, true},
        {"another display switch",
         [](CWindowFilter& w) { w.setFlag(CWindowFilter::showNodes, !w.flag(CWindowFilter::showNodes)); }, false},
        {"another unit style", [](CWindowFilter&) { Units::setStyle(Units::currentStyle() == 0 ? 1 : 0, false); },
         true},
        {"other decimal places", [](CWindowFilter&) { Units::setDecimalPlaces((Units::decimalPlaces() + 1) % 8); },
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The forced call brings the tool back to the base filter and the current units, so a
        // change made by the previous row cannot cause the rebuild counted below. The counter is
        // read only after it.
        tool()->OnWindowChange(base, true);
        CWindowFilter changed = base;
        r.change(changed);
        const int before = tool()->rebuilds();
        tool()->OnWindowChange(changed);
        EXPECT_EQ(tool()->rebuilds(), before + (r.rebuilds ? 1 : 0));
        EXPECT_EQ(tool()->filter(), changed) << "the filter is taken over either way";
    }

    // A result view rebuilds for another result case, not for another load case alone.
    CWindowFilter results(wtResults);
    tool()->OnWindowChange(results, true);
    CWindowFilter otherCase = results;
    otherCase.setLoadCase(live);
    int before = tool()->rebuilds();
    // The new filter differs from the stored one in its load case alone. The same difference does
    // rebuild in a model view, as the table above shows.
    tool()->OnWindowChange(otherCase);
    EXPECT_EQ(tool()->rebuilds(), before);

    // A hidden tool takes nothing over unless forced.
    run(ID_VIEW_FIND_TOOL);
    ASSERT_TRUE(tool()->isHidden());
    // Read after hiding, so that whatever hiding does to the counter is not counted. The filter
    // must remain the last one passed while the tool was visible.
    before = tool()->rebuilds();
    tool()->OnWindowChange(base);
    EXPECT_EQ(tool()->rebuilds(), before);
    EXPECT_EQ(tool()->filter(), otherCase);
}

// A rebuild makes the tabs and the table anew, a refill renews only the rows of the current table.
// The two counters are separate: a code that rebuilds must not count as a refill too.
TEST_F(FindToolTest, ModelChangesRebuildTheTabsOrRefillTheList)
{
    showTool();
    node(0, 0);
    // The codes below are all sent with this same filter. A different one would force a rebuild by
    // itself and hide the effect of the code.
    CWindowFilter filter = view()->filter();
    tool()->OnWindowChange(filter, true);
    struct Row
    {
        ETChangeCode code;
        int rebuild; // 1 rebuild, 0 refill, -1 nothing
    };
    const Row rows[] = {{ccAdd, 1},
                        {ccRemove, 1},
                        {ccProjectSaved, 1},
                        {ccProjectOpened, 1},
                        {ccSettings, 1},
                        {ccDesignGroups, 1},
                        {ccProjectSettings, 1},
                        {ccNewProjectViews, 1},
                        {ETChangeCode(5), 1},
                        {ETChangeCode(14), 1},
                        {ETChangeCode(16), 1},
                        {ETChangeCode(17), 1},
                        {ETChangeCode(19), 1},
                        {ccModify, 0},
                        {ccResultsInvalidated, 0},
                        {ccResults, 0},
                        {ccGridsModified, 0},
                        {ccGrids, -1},
                        {ccSavedViews, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.code));
        const int rebuilds = tool()->rebuilds(), refills = tool()->refills();
        tool()->OnModelChange(filter, r.code);
        EXPECT_EQ(tool()->rebuilds(), rebuilds + (r.rebuild == 1 ? 1 : 0));
        EXPECT_EQ(tool()->refills(), refills + (r.rebuild == 0 ? 1 : 0));
        EXPECT_EQ(tool()->list()->model()->rowCount(), 1) << "the list shows the node either way";
    }
    // A changed filter rebuilds whatever the code.
    CWindowFilter results = filter;
    // ccModify with an unchanged filter only refills, as the table above shows, so the rebuild
    // counted here comes from the changed window type.
    results.setWindowType(wtResults);
    const int rebuilds = tool()->rebuilds();
    tool()->OnModelChange(results, ccModify);
    EXPECT_EQ(tool()->rebuilds(), rebuilds + 1);

    // A node added through the controller appears in the list.
    tool()->OnModelChange(filter, ccModify);
    // The tool is not called directly here. The second row can appear only if the controller's
    // change message travels through the frame to the tool.
    node(10, 0);
    EXPECT_EQ(tool()->list()->model()->rowCount(), 2);
}

// Follows one selection through several clicks and checks two things apart: the objects selected
// in the model change at once, while the main window is told only when the mouse leaves.
TEST_F(FindToolTest, RowsSelectTheirObjectsAndTheFrameHearsItOnceWhenTheMouseLeaves)
{
    node(0, 0);
    node(10, 0);
    node(20, 0);
    showTool();
    chooseTable(tbNodeCoordinates);
    ASSERT_EQ(tool()->list()->model()->rowCount(), 3);
    MessageRecorder recorder;
    // From here the tool's reports go to the recorder instead of the frame. It is swapped in after
    // the table is set up, so that it hears only what the clicks cause.
    AfxSetMainWnd(&recorder);

    // Node numbers start at 1 and rows at 0, so this is the node of row 2. Selecting it beforehand
    // shows that the plain click on row 0 drops it.
    theModel.node(3, EScope::All)->select();
    clickRow(0);
    EXPECT_EQ(selectedNodes(), QStringList{cell(0, 0)}) << "a plain click starts the selection afresh";
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(selectedNodes(), (QStringList{cell(0, 0), cell(2, 0)})) << "Ctrl adds";
    EXPECT_TRUE(recorder.zooms.empty()) << "nothing is reported while the mouse is over the tool";
    mouseLeaves();
    EXPECT_EQ(recorder.zooms, std::vector<int>{0});
    mouseLeaves();
    EXPECT_EQ(recorder.zooms, std::vector<int>{0}) << "once";

    // Ctrl on a picked row takes its object out again; a plain click keeps only its row's object.
    clickRow(0, Qt::ControlModifier);
    EXPECT_EQ(selectedNodes(), QStringList{cell(2, 0)});
    clickRow(1);
    EXPECT_EQ(selectedNodes(), QStringList{cell(1, 0)});
    mouseLeaves();
    // Two clicks changed the selection since the last leave, yet only one further 0 is added:
    // reports are made per leave, not per click.
    EXPECT_EQ(recorder.zooms, (std::vector<int>{0, 0}));

    // The marks follow a selection made elsewhere.
    theModel.unSelectEverything();
    theModel.node(1, EScope::All)->select();
    theModel.node(3, EScope::All)->select();
    // The nodes were selected directly in the model, which marks no rows by itself. This call
    // copies the model's selection into the list.
    tool()->refreshSelection();
    EXPECT_EQ(tool()->list()->selectionModel()->selectedRows().size(), 2);
    mouseLeaves();
    EXPECT_EQ(recorder.zooms.size(), 2u) << "marks set by the tool report nothing";
}

// Node 1 is selected beforehand and the other row is double-clicked, so the test also shows that
// the earlier selection is replaced.
TEST_F(FindToolTest, ADoubleClickSelectsOneObjectAndAsksForTheZoom)
{
    node(0, 0);
    node(10, 0);
    showTool();
    MessageRecorder recorder;
    AfxSetMainWnd(&recorder);
    theModel.node(1, EScope::All)->select();
    doubleClickRow(1);
    EXPECT_EQ(selectedNodes(), QStringList{cell(1, 0)});
    // Only the last report is checked for its value. How many come before it during a double-click
    // is left open.
    ASSERT_FALSE(recorder.zooms.empty());
    EXPECT_EQ(recorder.zooms.back(), 1);
    const std::size_t reported = recorder.zooms.size();
    mouseLeaves();
    EXPECT_EQ(recorder.zooms.size(), reported) << "the double-click was reported already";
}

// The list may hold a row whose object no longer exists. Clicking such a row must neither report
// anything nor disturb the selection of the remaining objects.
TEST_F(FindToolTest, RowsOfObjectsRemovedMeanwhileSelectNothing)
{
    CNode* a = node(0, 0);
    node(10, 0);
    showTool();
    ASSERT_EQ(tool()->list()->model()->rowCount(), 2);
    // The node goes while the tool does not hear of it.
    MessageRecorder recorder;
    // Sends the controller's change messages to the recorder, which ignores them, so the list
    // keeps its row for the removed node. Line by line the order matters: redirect, remove, then
    // restore the frame, so that later changes are heard again.
    theController.initialize(&recorder, WM_MODEL_CHANGED);
    const QString gone = a->name();
    ASSERT_TRUE(theController.remove(a, false));
    theController.initialize(f, WM_MODEL_CHANGED);
    // One node is left after the removal, so number 1 now means the node at (10, 0).
    theModel.node(1, EScope::All)->select();
    AfxSetMainWnd(&recorder);
    // The list still shows both names; comparing the first with the saved name finds the outdated
    // row whichever way the list is ordered.
    const int row = cell(0, 0) == gone ? 0 : 1;
    doubleClickRow(row);
    mouseLeaves();
    EXPECT_TRUE(recorder.zooms.empty());
    EXPECT_EQ(selectedNodes().size(), 1) << "the other node stays selected";
}

TEST_F(FindToolTest, ClickingAHeadingSortsAndClickingItAgainTurnsTheOrder)
{
    node(0, 0);
    node(30, 0);
    node(20, 0);
    showTool();
    chooseTable(tbNodeCoordinates);
    QHeaderView* header = tool()->list()->horizontalHeader();
    const auto column = [this](int c) {
        QStringList texts;
        for (int r = 0; r < tool()->list()->model()->rowCount(); ++r)
            texts << cell(r, c);
        return texts;
    };
    // Formats a length through Units as the table does, so the expected texts hold in whatever
    // unit style and number of decimal places is set.
    const auto length = [](double v) { return Units::report(unLength, v, 0, -1, false).trimmed(); };
    const QString x0 = length(0), x20 = length(20), x30 = length(30);
    // The nodes were made at 0, 30 and 20, so the unsorted order differs from both the ascending
    // and the descending one and each step is visible.
    EXPECT_EQ(column(1), (QStringList{x0, x30, x20}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    // The table numbers its sort columns from 1 and the header its sections from 0, so a click on
    // section 1 gives sort column 2.
    EXPECT_EQ(tool()->currentTable()->firstSortColumn(), 2);
    const QStringList ascending = column(1);
    EXPECT_EQ(ascending, (QStringList{x0, x20, x30}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    // Emits the header's signal directly instead of sending a second mouse click. The connected
    // code runs before this returns, so the new order can be read at once.
    tool()->list()->horizontalHeader()->sectionClicked(1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(column(1), descending);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Hiding drops the table and its objects, so a hidden tool holds no rows that could go out of
// date. Showing builds everything again from the model and the view's filter.
TEST_F(FindToolTest, HidingDiscardsTheTableAndShowingRebuildsIt)
{
    node(0, 0);
    showTool();
    ASSERT_NE(tool()->currentTable(), nullptr);
    run(ID_VIEW_FIND_TOOL);
    EXPECT_TRUE(tool()->isHidden());
    EXPECT_EQ(tool()->currentTable(), nullptr);
    EXPECT_EQ(tool()->report().objects(), 0);
    // Model changes and selections meanwhile do nothing.
    const int rebuilds = tool()->rebuilds();
    // Adding the node sends a model change while the tool is hidden. It must not rebuild, or a
    // table would exist again without being shown.
    node(10, 0);
    tool()->refreshSelection();
    EXPECT_EQ(tool()->rebuilds(), rebuilds);
    EXPECT_EQ(tool()->currentTable(), nullptr);

    run(ID_VIEW_FIND_TOOL);
    EXPECT_FALSE(tool()->isHidden());
    ASSERT_NE(tool()->currentTable(), nullptr);
    // The second row is the node added while the tool was hidden, picked up because showing reads
    // the model anew.
    EXPECT_EQ(tool()->list()->model()->rowCount(), 2);
    EXPECT_EQ(tool()->filter(), view()->filter());
}

TEST_F(FindToolTest, TheMemberTableShowsNodesSectionAndLength)
{
    member(node(0, 0), node(120, 0));
    showTool();
    chooseTable(tbMemberProperties);
    ASSERT_NE(tool()->currentTable(), nullptr);
    QStringList headings;
    for (int c = 0; c < tool()->list()->model()->columnCount(); ++c)
        headings << tool()->list()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings,
              (QStringList{QStringLiteral("Member"), QStringLiteral("Node 1"), QStringLiteral("Node 2"),
                           QStringLiteral("Section"), QStringLiteral("Length (%1)").arg(Units::showUnit(unLength))}));
    // The member runs from (0, 0) to (120, 0), so its length is 120; column 4 is the fifth
    // heading, Length.
    EXPECT_EQ(cell(0, 4), Units::report(unLength, 120, 0, -1, false).trimmed());
}

TEST_F(FindToolTest, DoubleClickingAHeadingEditsTheColumnsKeptForTheRun)
{
    node(0, 0);
    showTool();
    chooseTable(tbNodeCoordinates);
    ASSERT_EQ(tool()->list()->model()->columnCount(), 5);
    QHeaderView* header = tool()->list()->horizontalHeader();
    const QPoint heading(header->sectionViewportPosition(0) + 5, header->height() / 2);
    // Each expected dialog is scripted before the double-click that opens it, because the columns
    // are checked as soon as that double-click returns.
    bvtest::ScriptedDialogs dialogs;
    // Cancel changes nothing.
    dialogs.expect(QStringLiteral("Edit Find Tool Columns"), bvtest::cancelDialog);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, heading);
    EXPECT_EQ(tool()->list()->model()->columnCount(), 5);
    // The last column taken out.
    dialogs.expect(QStringLiteral("Edit Find Tool Columns"), [](QDialog& d) {
        auto* included = qobject_cast<QListWidget*>(CDlgItems::find(&d, TReportTablePage::IDC_INCLUDED));
        ASSERT_NE(included, nullptr);
        ASSERT_EQ(included->count(), 5);
        included->clearSelection();
        // NoUpdate moves the current row without touching the selection. With the selection
        // cleared before and item 4 selected after, exactly one column is taken out, which leaves
        // 5 - 1 = 4.
        included->setCurrentRow(4, QItemSelectionModel::NoUpdate);
        included->item(4)->setSelected(true);
        CDlgItems::click(&d, TReportTablePage::IDC_OUT);
        CDlgItems::click(&d, IDOK);
    });
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, heading);
    EXPECT_EQ(tool()->list()->model()->columnCount(), 4);
    EXPECT_EQ(tool()->list()->model()->rowCount(), 1);
    // Kept when the table is built again.
    tool()->OnWindowChange(view()->filter(), true);
    EXPECT_EQ(tool()->list()->model()->columnCount(), 4);
}

// Covers both ways a row acts on a design group: a plain click toggles the group beside its own
// member, while Ctrl with the group switch carries the other members along.
TEST_F(FindToolTest, InADesignViewRowsToggleTheirGroups)
{
    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    CNode* c = node(240, 0);
    CMember* m1 = member(a, b);
    CMember* m2 = member(b, c);
    // The first argument turns on the design tables; the end of the test clears it and expects the
    // design view to offer nothing.
    theController.setDesignSoftware(true, false, false);
    auto* group = new CDesignGroup("G1");
    ASSERT_TRUE(theGroupManager.add(group));
    group->addMember(m1);
    group->addMember(m2);
    showTool();
    CWindowFilter design(wtDesign);
    tool()->OnWindowChange(design, true);
    ASSERT_EQ(tool()->currentTableType(), tbDesignGroups);
    // The table has one row per member of the group, not one per group: G1 has two members and so
    // two rows.
    ASSERT_EQ(tool()->list()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), group->name());

    // A row picks its member and toggles its group.
    clickRow(0);
    EXPECT_TRUE(m1->isSelected());
    EXPECT_FALSE(m2->isSelected());
    EXPECT_TRUE(group->isSelected());

    // With the filter's group switch and Ctrl, the group's other members toggle too.
    design.setFlag(CWindowFilter::toggleGroups, true);
    tool()->OnWindowChange(design, true);
    theModel.unSelectEverything();
    // The click below toggles the group, which is still selected from the first click. Without
    // this it would end up unselected.
    group->unSelect();
    // Clears the row marks left by the first click, so that the Ctrl click starts from a list that
    // agrees with the model.
    tool()->refreshSelection();
    clickRow(1, Qt::ControlModifier);
    EXPECT_TRUE(m2->isSelected());
    EXPECT_TRUE(m1->isSelected()) << "the other member toggled with the group";
    EXPECT_TRUE(group->isSelected());

    // Without the design add-on no design table is offered.
    theController.setDesignSoftware(false, false, false);
    tool()->OnWindowChange(design, true);
    // The model still has members and a group, so an empty offer here is due to the design setting
    // alone.
    EXPECT_EQ(tool()->currentTableType(), tbTableCount);
    // The group is taken out of the manager before it is deleted, so the manager is not left with
    // a pointer to a destroyed object.
    theGroupManager.take(group);
    delete group;
}

// Meshes appear in the same table type as design groups, with plates in place of members.
// Connection groups have their own table, and there the group switch works the other way round: it
// keeps the contained connections from being toggled.
TEST_F(FindToolTest, InADesignViewPlateRowsToggleTheirMeshAndConnectionGroupsTheirConnections)
{
    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    CNode* c = node(120, 120);
    CNode* d = node(0, 120);
    // A null fourth node makes a three-cornered plate. The two plates share the edge from a to c
    // and together cover the square of side 120.
    auto* p1 = new CPlanar(a, b, c, nullptr);
    auto* p2 = new CPlanar(a, c, d, nullptr);
    ASSERT_TRUE(theController.add(p1));
    ASSERT_TRUE(theController.add(p2));
    CMember* m1 = member(a, b);
    CMember* m2 = member(b, c);
    theController.setDesignSoftware(true, false, false);
    auto* mesh = new CDesignMesh("D1");
    ASSERT_TRUE(mesh->addPlate(p1));
    ASSERT_TRUE(mesh->addPlate(p2));
    ASSERT_TRUE(theMeshManager.add(mesh));
    auto* connections = new CConnectionGroup("CG1");
    // The connections are passed as temporaries, so the test keeps no pointers to them and later
    // reads them back from the group by number, starting at 1.
    ASSERT_TRUE(connections->addConnection(CConnection("C1", ectShear, m1)));
    ASSERT_TRUE(connections->addConnection(CConnection("C2", ectShear, m2)));
    ASSERT_TRUE(theConnectionManager.add(connections));
    showTool();
    CWindowFilter design(wtDesign);
    tool()->OnWindowChange(design, true);
    ASSERT_EQ(tool()->currentTableType(), tbDesignGroups);
    // Two rows for the two plates of the one mesh. The members m1 and m2 add none, as they belong
    // to no design group.
    ASSERT_EQ(tool()->list()->model()->rowCount(), 2);

    // A row picks its plate and toggles its mesh.
    clickRow(0);
    EXPECT_TRUE(p1->isSelected());
    EXPECT_FALSE(p2->isSelected());
    EXPECT_TRUE(mesh->isSelected());

    // With the filter's group switch and Ctrl, the mesh's other plates toggle too.
    design.setFlag(CWindowFilter::toggleGroups, true);
    tool()->OnWindowChange(design, true);
    theModel.unSelectEverything();
    mesh->unSelect();
    tool()->refreshSelection();
    clickRow(1, Qt::ControlModifier);
    EXPECT_TRUE(p2->isSelected());
    EXPECT_TRUE(p1->isSelected()) << "the other plate toggled with the mesh";
    EXPECT_TRUE(mesh->isSelected());

    // A picked connection group toggles its connections, unless the group switch is on.
    for (bool groups : {true, false}) {
        SCOPED_TRACE(groups ? "group switch on" : "group switch off");
        design.setFlag(CWindowFilter::toggleGroups, groups);
        tool()->OnWindowChange(design, true);
        chooseTable(tbConnectionGroups);
        ASSERT_EQ(tool()->currentTableType(), tbConnectionGroups);
        // Both passes click with a toggle, so the group and its connections have to start
        // unselected. Otherwise the second pass would switch off what the first had switched on.
        connections->unSelect();
        for (int i = 1; i <= connections->connectionCount(); ++i)
            connections->connection(i)->unSelect();
        tool()->refreshSelection();
        clickRow(0);
        EXPECT_TRUE(connections->isSelected());
        // With the switch on, only the group itself is selected; with it off, both connections
        // follow. Hence the expected value is the opposite of the switch.
        EXPECT_EQ(connections->connection(1)->isSelected(), !groups);
        EXPECT_EQ(connections->connection(2)->isSelected(), !groups);
    }
    // As with the design group, mesh and connection group leave their managers first and are
    // deleted afterwards.
    theMeshManager.take(mesh);
    delete mesh;
    theConnectionManager.take(connections);
    delete connections;
}
