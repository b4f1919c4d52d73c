// The Grid tab of the running program, tried as a new user would: in a new project the grid
// manager adds a polar grid, which is renamed in the list; its R-Spacing is typed on the tab; the
// project is saved, another project opened, and the saved one opened again with the same grids.
// With BREVANT_SCREENSHOT_DIR set it saves grid-manager.png (the dialog after the grid was added
// and renamed) and grid-tab.png (the reopened project with the polar grid current and drawn).
#include "shell/ShellTestSupport.h"

#include "QMTCore/GridManager.h"
#include "common/ScriptedDialogs.h"
#include "QMTCore/Units.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/GridInspector.h"
#include "dialogs/inspectors/GridManagerDlg.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicView.h"
#include "shell/BVDocument.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/ListCtrl.h"

#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

int lineOf(CTwoColGrid* grid, int row)
{
    return bvtest::lineOfRow(grid, row);
}

} // namespace

TEST_F(NewProjectTest, GridTabAddsAPolarGridThatComesBackWithTheProject)
{
    using G = CGridInspector;
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 800);
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabGrid);
    CGridGrid* grid = bar->gridGrid();
    ASSERT_NE(grid->inspector(), nullptr);
    ASSERT_EQ(theGridManager.gridCount(), 1);

    // Grid Manager, from the tab's first row: a polar grid, renamed in the list.
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Grid Manager", [](QDialog& d) {
        auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_TYPE));
        CDlgItems::choose(&d, CGridManagerDlg::IDC_GRID_TYPE, types->findData(int(ggtPolarZ)));
        auto* list = qobject_cast<CListCtrl*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_LIST));
        bool accept = false;
        emit list->endLabelEdit(1, QStringLiteral("Tank"), &accept);
        list->SetItemText(1, 0, QStringLiteral("Tank"));
        saveShot(&d, "grid-manager.png");
        CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE);
    });
    const int managerLine = lineOf(grid, G::rowGridManager);
    ASSERT_GE(managerLine, 0);
    grid->clickCell(managerLine, 1);
    ASSERT_EQ(theGridManager.gridCount(), 2);
    EXPECT_EQ(theGridManager.grid(2)->name(), QStringLiteral("Tank"));
    EXPECT_EQ(G::CurrentGrid(), 2) << "the new grid is current";

    // R-Spacing typed on the tab, in feet.
    const int rLine = lineOf(grid, G::rowRSpacing);
    ASSERT_GE(rLine, 0) << "a polar grid shows its R-Spacing";
    ASSERT_TRUE(grid->editCell(rLine, 1, QStringLiteral("6")));
    EXPECT_NEAR(theGridManager.grid(2)->spacing().x, 72.0, 1e-9);
    EXPECT_FALSE(theController.isProjectSaved()) << "grids are part of the project";
    const CGridManager edited = theGridManager;

    // Saved, another project, and the saved one again.
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("grids.bvp"));
    ASSERT_TRUE(theController.saveProject(path)) << theController.lastFileError().toStdString();
    CBVDocument::current()->SetModifiedFlag(false);
    app->OnFileNew();
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(theGridManager == CGridManager());
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(theGridManager == edited);

    // The tab follows the reopened project: the polar grid is picked again and drawn.
    grid = bar->gridGrid();
    bar->tabs()->setCurrentIndex(CProjectBar::tabGrid);
    const int currentLine = lineOf(grid, G::rowCurrentGrid);
    ASSERT_GE(currentLine, 0);
    grid->chooseFromList(currentLine, 1, 1); // entries from 0: the second grid
    EXPECT_EQ(G::CurrentGrid(), 2);
    ASSERT_GE(lineOf(grid, G::rowRSpacing), 0);
    EXPECT_EQ(grid->GetItemText(lineOf(grid, G::rowRSpacing), 1), Units::show(unLength, 72.0, true));
    if (CGraphicView* view = f->activeGraphicView())
        view->update();
    QTest::qWait(200);
    saveShot(f, "grid-tab.png");
}

// View, Grid Manager: grids changed there are a change of the project, one undo step; closing
// the dialog unchanged changes nothing.
TEST_F(NewProjectTest, GridManagerCommandMakesAChangedGridListOneUndoStep)
{
    ASSERT_TRUE(theController.isProjectSaved());
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Grid Manager", [](QDialog& d) { CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE); });
        f->OnCmdMsg(ID_VIEW_GRID_MANAGER, CN_COMMAND, nullptr, nullptr);
    }
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(theController.undoMenu(), QString());
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Grid Manager", [](QDialog& d) {
            auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_TYPE));
            CDlgItems::choose(&d, CGridManagerDlg::IDC_GRID_TYPE, types->findData(int(ggtSpherical)));
            CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE);
        });
        f->OnCmdMsg(ID_VIEW_GRID_MANAGER, CN_COMMAND, nullptr, nullptr);
    }
    EXPECT_EQ(theGridManager.gridCount(), 2);
    EXPECT_FALSE(theController.isProjectSaved());
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Grids"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theGridManager.gridCount(), 1);
}
