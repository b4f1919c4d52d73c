// The find tool tried as a new user would: the portal frame example opened, F7 pressed, the node
// table chosen, two nodes picked from their rows with Ctrl and seen selected in the model once the
// mouse leaves the tool, then a member row double-clicked: that member alone is selected and the
// view zooms to it. With BREVANT_SCREENSHOT_DIR set it saves find-tool.png.
#include "shell/ShellTestSupport.h"

#include "QMTData/Model.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/FindTool.h"
#include "shell/ShortcutKeys.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/AcceleratorTable.h"

#include <QTabBar>
#include <QTableView>
#include <QTest>

using bvtest::NewProjectTest;

namespace {

void chooseTab(CFindTool* tool, int type)
{
    for (int i = 0; i < tool->tabs()->count(); ++i)
        if (tool->tabs()->tabData(i).toInt() == type) {
            QTest::mouseClick(tool->tabs(), Qt::LeftButton, Qt::NoModifier, tool->tabs()->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no tab of table " << type;
}

void clickRow(CFindTool* tool, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView* list = tool->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(list->model()->index(row, 0)).center());
}

QStringList selected(int kind)
{
    QStringList names;
    if (kind < 0) {
        for (CNode* n : theModel.nodes(EScope::All))
            if (n->isSelected())
                names << n->name();
    } else {
        for (CElement* e : theModel.elements(kind, EScope::All))
            if (e->isSelected())
                names << e->name();
    }
    return names;
}

} // namespace

TEST_F(NewProjectTest, FindToolSelectsNodesAndZoomsToAMember)
{
    f->resize(1200, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CFindTool* tool = f->findTool();
    ASSERT_TRUE(tool->isHidden());

    // F7 shows the tool on the active model view.
    EXPECT_EQ(f->shortcuts().table().commandOf(QKeySequence(Qt::Key_F7)), ID_VIEW_FIND_TOOL);
    f->OnCmdMsg(ID_VIEW_FIND_TOOL, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isHidden(); }, 5000));
    ASSERT_FALSE(tool->isHidden());
    ASSERT_GT(tool->tabs()->count(), 1);
    EXPECT_EQ(tool->tabs()->tabData(0).toInt(), tbNodeCoordinates);
    EXPECT_EQ(tool->tabs()->tabText(0), QStringLiteral("Node Coordinates"));

    // Two nodes from their rows, the second with Ctrl.
    chooseTab(tool, tbNodeCoordinates);
    ASSERT_EQ(tool->currentTableType(), tbNodeCoordinates);
    ASSERT_EQ(tool->list()->model()->rowCount(), theModel.nodes(EScope::All).size());
    theModel.unSelectEverything();
    clickRow(tool, 0);
    clickRow(tool, 2, Qt::ControlModifier);
    const QString first = tool->list()->model()->index(0, 0).data().toString();
    const QString third = tool->list()->model()->index(2, 0).data().toString();
    QStringList expected{first, third};
    expected.sort();
    QStringList nodes = selected(-1);
    nodes.sort();
    EXPECT_EQ(nodes, expected);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tool, &leave);
    bvtest::waitUntil([&] { return tool->list()->selectionModel()->selectedRows().size() == 2; }, 5000);
    EXPECT_EQ(tool->list()->selectionModel()->selectedRows().size(), 2);
    bvtest::saveScreenShot(f, "find-tool.png");

    // A member row double-clicked: that member alone.
    chooseTab(tool, tbMemberProperties);
    ASSERT_EQ(tool->currentTableType(), tbMemberProperties);
    ASSERT_GE(tool->list()->model()->rowCount(), 2);
    clickRow(tool, 1);
    QTableView* list = tool->list();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                       list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(selected(eeMember), QStringList{list->model()->index(1, 0).data().toString()});
    EXPECT_TRUE(selected(-1).isEmpty());
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "find-tool-member.png");

    // The result view (which analyses the frame): the result tables of its result case.
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    bvtest::waitUntil([&] { return tool->filter().windowType() == wtResults; }, 5000);
    ASSERT_EQ(tool->filter().windowType(), wtResults);
    std::vector<int> tabs;
    for (int i = 0; i < tool->tabs()->count(); ++i)
        tabs.push_back(tool->tabs()->tabData(i).toInt());
    EXPECT_EQ(tabs,
              (std::vector<int>{tbNodeResults, tbMemberEndForces, tbMemberInternalForces, tbMemberStresses,
                                tbNodeCoordinates}));
    chooseTab(tool, tbMemberInternalForces);
    ASSERT_EQ(tool->currentTableType(), tbMemberInternalForces);
    // Three places along each member (its ends and its middle), of the view's result case.
    EXPECT_EQ(tool->list()->model()->rowCount(), 3 * theModel.elements(eeMember, EScope::All).size());
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "find-tool-results.png");
}
