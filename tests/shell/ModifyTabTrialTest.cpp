// The Modify tab of the running program, tried as a user would. The graphic view does not pick
// objects yet and the program has no Undo command yet, so the harness selects nodes through the
// model and tells the frame as the view would (WM_SELECTION_CHANGED), and undoes through the
// controller; everything in the tab is done with the mouse and keyboard. With
// BREVANT_SCREENSHOT_DIR set it saves modify-tab-example.png (a node of the portal frame example
// after an edit) and modify-tab-nodes.png (two nodes turned in a spherical system) there.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/NodeInspector.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

// The Modify tab as the user sees it.
struct ModifyTab
{
    CEditGrid* grid;

    int lineOf(int row) const { return bvtest::lineOfRow(grid, row); }
    QString valueOf(int row) const { return grid->GetItemText(lineOf(row), 1); }
    QString header() const { return grid->GetItemText(0, 1); }
    void click(int line, int col) const
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(line, col).center());
    }
    void type(int row, const QString& text) const
    {
        const int line = lineOf(row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        click(line, 1);
        auto* editor = qobject_cast<QLineEdit*>(CGridCtrl::ActiveEdit());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void choose(int row, int index) const
    {
        click(lineOf(row), 1);
        ASSERT_TRUE(grid->chooseFromList(lineOf(row), 1, index));
    }
};

} // namespace

TEST_F(NewProjectTest, ModifyTabEditsANodeOfTheExampleAndUndoes)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 800);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_GT(theModel.nodes(EScope::All).size(), 2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));

    CProjectBar* bar = f->projectBar();
    ModifyTab tab{bar->editGrid()};
    CNode* node = theModel.node(2, EScope::All);
    const double y = node->y();
    theModel.unSelectEverything();
    node->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    EXPECT_EQ(bar->tabs()->currentIndex(), CProjectBar::tabModify);
    EXPECT_EQ(tab.header(), "Node");
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowName), node->name());

    tab.type(CNodeInspector::rowX + 1, QStringLiteral("%1 in").arg(y + 24.0));
    EXPECT_DOUBLE_EQ(node->y(), y + 24.0);
    EXPECT_EQ(theController.undoMenu(), "Edit Nodes");
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowX + 1), Units::show(unLength, y + 24.0, true));
    bvtest::settle(f);
    saveShot(f, "modify-tab-example.png");

    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(node->y(), y);
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowX + 1), Units::show(unLength, y, true));
}

TEST_F(NewProjectTest, ModifyTabMovesTwoNodesAndTurnsThemSpherically)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 800);
    theController.modify(esSpaceFrame);
    CNode* nodes[3] = {new CNode(0, 0, 0), new CNode(120, 0, 0), new CNode(120, 120, 0)};
    for (CNode* n : nodes)
        ASSERT_TRUE(theController.add(n));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CProjectBar* bar = f->projectBar();
    ModifyTab tab{bar->editGrid()};

    theModel.unSelectEverything();
    nodes[1]->select();
    nodes[2]->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    EXPECT_EQ(tab.header(), "2 Nodes");
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowDistance), "10.000 ft");

    // A new Z for both, and back.
    tab.type(CNodeInspector::rowX + 2, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(nodes[1]->z(), 72.0);
    EXPECT_DOUBLE_EQ(nodes[2]->z(), 72.0);
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowX + 2), "6.000 ft");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(nodes[1]->z(), 0.0);
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowX + 2), "0.000 ft");

    // Spherical: both turned by 10 degrees about Z, one undo step.
    tab.choose(CNodeInspector::rowSystem, ecsSpherical);
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowSystem), "Spherical");
    ASSERT_GE(tab.lineOf(CNodeInspector::rowMoveRho + 1), 0);
    tab.type(CNodeInspector::rowMoveRho + 1, QStringLiteral("10"));
    const double turn = 10.0 * M_PI / 180.0;
    EXPECT_NEAR(nodes[1]->x(), 120 * std::cos(turn), 1e-9);
    EXPECT_NEAR(nodes[1]->y(), 120 * std::sin(turn), 1e-9);
    EXPECT_NEAR(nodes[2]->spherical_theta(), M_PI / 4 + turn, 1e-9);
    EXPECT_EQ(theController.undoMenu(), "Edit Nodes");
    EXPECT_EQ(tab.valueOf(CNodeInspector::rowMoveRho + 1), "0.000 deg") << "a move reads zero again";
    bvtest::settle(bar);
    saveShot(bar, "modify-tab-nodes.png");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_NEAR(nodes[1]->x(), 120.0, 1e-9);
    EXPECT_NEAR(nodes[1]->y(), 0.0, 1e-9);
}
