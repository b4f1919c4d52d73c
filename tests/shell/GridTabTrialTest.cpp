// The Grid tab of the running program, tried as a new user would: in a new project the grid
// manager adds a polar grid, which is renamed in the list; its R-Spacing is typed on the tab; the
// project is saved, another project opened, and the saved one opened again with the same grids.
// With BREVANT_SCREENSHOT_DIR set it saves grid-manager.png (the dialog after the grid was added
// and renamed) and grid-tab.png (the reopened project with the polar grid current and drawn,
// taken from the screen).
#include "shell/ShellTestSupport.h"

#include "BVUser/ChangeCodes.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/GridInspector.h"
#include "dialogs/inspectors/GridManagerDlg.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVDocument.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/ListCtrl.h"

#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>

#include <cmath>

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
    if (CGraphicView* view = f->windows().activeGraphicView())
        view->update();
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "grid-tab.png");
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

// A shown grid in the running program grows with the frame drawn over it, and Snap Grid Origin
// to Node moves it onto the selected node in every window. With BREVANT_SCREENSHOT_DIR set it
// saves grid-grown.png and grid-origin-snapped.png, as the screen shows them.
using bvtest::CommandTest;

TEST_F(CommandTest, AShownGridGrowsToTheFrameAndSnapsToANodeInEveryWindow)
{
    f->resize(1200, 800);
    theGridManager.grid(1)->setVisibility(true);
    theController.gridModify();
    sendMessage(f, WM_MODEL_CHANGED, ccGrids, 0);
    const CGridManager before = theGridManager;

    // Four 30 ft bays and three 12 ft storeys in the X-Y plane: wider than the 100 ft grid.
    CNode* rows[4][5];
    for (int s = 0; s < 4; ++s)
        for (int b = 0; b < 5; ++b)
            rows[s][b] = node(360.0 * b, 144.0 * s, 0);
    for (int s = 1; s < 4; ++s)
        for (int b = 0; b < 5; ++b) {
            member(rows[s - 1][b], rows[s][b]);
            if (b > 0)
                member(rows[s][b - 1], rows[s][b]);
        }
    const CGraphicGrid* grid = theGridManager.grid(1);
    const CPoint3D spacing = grid->spacing();
    // The grid covers the frame, 1.25 times its width, in whole spaces from where it was.
    EXPECT_LE(grid->origin().x, -180.0 + 1e-9);
    EXPECT_GE(grid->origin().x + spacing.x * grid->divisions().x, 1620.0 - 1e-9);
    EXPECT_EQ(std::fmod(grid->origin().x - before.grid(1)->origin().x, spacing.x), 0.0);
    // In Y the frame's 0 .. 432 grows to -54 .. 486: one space more below, none above.
    EXPECT_EQ(grid->origin().y, before.grid(1)->origin().y - spacing.y);
    EXPECT_EQ(grid->divisions().y, before.grid(1)->divisions().y + 1);
    CGraphicView* first = view();
    ASSERT_NE(first, nullptr);
    for (CNode* n : theModel.nodes(EScope::All))
        n->unSelect();
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        e->unSelect();
    first->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "grid-grown.png");

    // A second window; a node of the second storey selected; the command snaps the grid to it.
    CGraphicWindowChildFrame* second = f->windows().openGraphicWindow();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(view(), first);
    rows[1][1]->select();
    first->grabFramebuffer();
    const int rebuilt = first->scene().rebuilds();
    run(CGraphicView::ID_SNAP_GRID_ORIGIN);
    EXPECT_EQ(theGridManager.grid(1)->origin(), CPoint3D(360, 144, 0));
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Grids"));
    first->grabFramebuffer();
    EXPECT_GT(first->scene().rebuilds(), rebuilt) << "the other window is told to redraw its grids";
    f->mdiArea()->tileSubWindows();
    bvtest::settle(f);
    first->zoomExtents(false);
    view()->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "grid-origin-snapped.png");
    bvtest::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(second->close());
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(boxes.texts().isEmpty()) << "one of two windows closes alone";
}
