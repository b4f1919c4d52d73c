// The design criteria on the Modify tab of the running program with nothing selected, tried as a
// new user would on a small space frame: the nodal tolerance and the project title are typed in
// the grid, each is one undo step that marks the project changed, and both are undone. With
// BREVANT_SCREENSHOT_DIR set it saves design-criteria-inspector.png (the new title and tolerance
// shown, the wind and seismic sections folded).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "dialogs/inspectors/DesnCritInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicView.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using DI = CDesnCritInspector;

TEST_F(CommandTest, DesignCriteriaWithNothingSelectedTakeATolerance)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 900);
    member(node(0, 0, 0), node(0, 144, 0));
    member(node(240, 0, 0), node(240, 144, 0));
    theController.clearUndoList();
    const double tolerance = theProject.designCriteria().nodeTolerance();
    const QString title = theProject.title();

    CProjectBar* bar = f->projectBar();
    theModel.unSelectEverything();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    CEditGrid* grid = bar->editGrid();
    ASSERT_TRUE(dynamic_cast<DI*>(grid->inspector()));
    EXPECT_EQ(grid->GetItemText(0, 1), "Design Criteria");

    const auto type = [&](int row, const QString& text) {
        const int line = bvtest::lineOfRow(grid, row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        ASSERT_TRUE(grid->editCell(line, 1, text));
    };
    const auto value = [&](int row) { return grid->GetItemText(bvtest::lineOfRow(grid, row), 1); };

    type(DI::rowNodeTolerance, QStringLiteral("0.25"));
    EXPECT_DOUBLE_EQ(theProject.designCriteria().nodeTolerance(), 0.25);
    EXPECT_EQ(theController.undoMenu(), "Design Criteria");
    EXPECT_FALSE(theController.isProjectSaved());
    type(DI::rowTitle, QStringLiteral("Warehouse B"));
    EXPECT_EQ(theProject.title(), "Warehouse B");
    EXPECT_EQ(value(DI::rowTitle), "Warehouse B");
    // The wind and seismic data folded away, so that the edited rows show; no step of its own.
    bvtest::clickRow(grid, DI::rowWind, 0);
    bvtest::clickRow(grid, DI::rowSeismic, 0);
    EXPECT_GE(bvtest::lineOfRow(grid, DI::rowNodeTolerance), 0);
    EXPECT_LT(bvtest::lineOfRow(grid, DI::rowSDS), 0);
    EXPECT_EQ(theController.undoMenu(), "Design Criteria");
    if (CGraphicView* v = view())
        v->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "design-criteria-inspector.png");

    // Both undone, one step each.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theProject.title(), title);
    EXPECT_DOUBLE_EQ(theProject.designCriteria().nodeTolerance(), 0.25);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(theProject.designCriteria().nodeTolerance(), tolerance);
    EXPECT_FALSE(theController.undoLastChange());
}

// An edit far down the grid leaves the grid where the user scrolled it: the rows are filled again
// after the change, but the grid does not jump back to the top.
TEST_F(CommandTest, AnEditKeepsTheModifyTabScrolledWhereItWas)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1000, 500);
    CMember* m = member(node(0, 0, 0), node(0, 144, 0));
    theModel.unSelectEverything();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    CEditGrid* grid = bar->editGrid();
    ASSERT_TRUE(dynamic_cast<DI*>(grid->inspector()));
    bvtest::waitUntil([&] { return grid->verticalScrollBar()->maximum() > 0; }, 5000);
    QScrollBar* scroll = grid->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the grid must be taller than its window";
    scroll->setValue(scroll->maximum());
    const int scrolled = scroll->value();
    const int line = bvtest::lineOfRow(grid, DI::rowNodeTolerance);
    ASSERT_GE(line, 0);
    // Typed as a user types: click, the text, Enter (the editor has the focus when it goes).
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    for (const char* text : {"0.125", "0.5"}) {
        grid->clickCell(line, 1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        bvtest::waitUntil(
            [&] { return theProject.designCriteria().nodeTolerance() == QString::fromLatin1(text).toDouble(); }, 5000);
        EXPECT_DOUBLE_EQ(theProject.designCriteria().nodeTolerance(), QString::fromLatin1(text).toDouble());
        EXPECT_EQ(scroll->value(), scrolled) << text;
    }
    // Another kind of object shown starts at the top.
    m->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    EXPECT_FALSE(dynamic_cast<DI*>(grid->inspector()));
    EXPECT_EQ(scroll->value(), 0);
}
