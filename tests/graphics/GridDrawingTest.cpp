// The construction grids in the graphic view: drawn in model views when shown, grown with the
// model, their points offered for snapping, their origin snapped to a node, and the first grid
// sizing the volume of an empty model.
#include "GraphicsTestSupport.h"

#include "QMTCore/GridManager.h"
#include "QMTData/ColorSection.h"
#include "graphics/ViewCamera.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/core/PrivateMessages.h"

#include <QImage>

#include <cmath>

namespace {

using bvtest::pixelOf;
using bvtest::ProjectFixture;
using bvtest::shownView;

// Pixels of the grids' colour in the picture, outside the view cube's corner.
int gridPixels(const QImage& image)
{
    const COLORREF c = ini.color().color(kColorGrids);
    const QColor grid(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    const QRect cube(0, image.height() - 100, 101, 100);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (!cube.contains(x, y) && std::abs(p.red() - grid.red()) <= 2 && std::abs(p.green() - grid.green()) <= 2
                && std::abs(p.blue() - grid.blue()) <= 2)
                ++n;
        }
    return n;
}

class GridDrawingTest : public ProjectFixture
{
protected:
    std::unique_ptr<CGraphicView> quietView()
    {
        auto view = shownView(300, 200);
        view->filter().setFlag(CWindowFilter::showTitle, false);
        view->filter().setFlag(CWindowFilter::showAxes, false);
        view->update();
        return view;
    }
};

TEST_F(GridDrawingTest, AShownGridIsDrawnWithItsDots)
{
    node(0, 0, 0);
    node(600, 600, 0);
    auto view = quietView();
    EXPECT_EQ(gridPixels(view->grabFramebuffer()), 0) << "the new project's grid starts hidden";
    theGridManager.grid(1)->setVisibility(true);
    view->update();
    const int small = gridPixels(view->grabFramebuffer());
    EXPECT_GT(small, 200);
    theGridManager.grid(1)->setBigDots(true);
    view->update();
    EXPECT_GT(gridPixels(view->grabFramebuffer()), small) << "big dots cover more";
}

TEST_F(GridDrawingTest, AddedObjectsGrowTheGridsByWholeSpacings)
{
    node(0, 0, 0);
    node(2000, 0, 0);
    auto view = quietView();
    theGridManager.addGrid(ggtPolarZ, "Polar");
    const CGridManager before = theGridManager;
    sendMessage(view.get(), WM_MODEL_CHANGED, 2, 1);
    // 0 .. 2000 enlarged by 1.25: -250 .. 2250, in spaces of 120.
    EXPECT_NEAR(theGridManager.grid(1)->origin().x, -360, 1e-9);
    EXPECT_EQ(theGridManager.grid(1)->divisions().x, 22);
    EXPECT_EQ(theGridManager.grid(1)->divisions().y, 10) << "the model lies within in Y";
    EXPECT_TRUE(*theGridManager.grid(2) == *before.grid(2)) << "a polar grid does not grow";
}

// Growth belongs to the model's change; a later grid edit is undone to the grown grid.
TEST_F(GridDrawingTest, UndoingAGridEditAfterGrowthKeepsTheGrowth)
{
    node(0, 0, 0);
    node(2000, 0, 0);
    auto view = quietView();
    sendMessage(view.get(), WM_MODEL_CHANGED, 2, 1);
    const CGridManager grown = theGridManager;
    ASSERT_EQ(grown.grid(1)->divisions().x, 22);
    theGridManager.grid(1)->setBigDots(true);
    theController.gridModify();
    ASSERT_EQ(theController.undoMenu(), QStringLiteral("Edit Grids"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(theGridManager == grown) << "the grid keeps its 22 spaces";
}

TEST_F(GridDrawingTest, GridPointsAreSnappedToAndNodesWinTies)
{
    node(0, 0, 0);
    node(600, 600, 0);
    auto view = quietView();
    CPoint3D out;
    const QPoint atGridPoint = pixelOf(*view, 240, 360, 0);
    theGridManager.grid(1)->setVisibility(true);
    ASSERT_TRUE(view->snapPoint(atGridPoint, out));
    EXPECT_NEAR(out.x, 240, 1e-6);
    EXPECT_NEAR(out.y, 360, 1e-6);
    // On a node that is also a grid point, the node is taken.
    ASSERT_TRUE(view->snapPoint(pixelOf(*view, 600, 600, 0), out));
    EXPECT_NEAR(out.x, 600, 1e-6);
    // A hidden grid offers nothing: the nearest node instead.
    theGridManager.grid(1)->setVisibility(false);
    ASSERT_TRUE(view->snapPoint(pixelOf(*view, 60, 60, 0), out));
    EXPECT_NEAR(out.x, 0, 1e-6);
}

TEST_F(GridDrawingTest, SnapGridOriginMovesEveryShownGridToTheSelectedNode)
{
    node(0, 0, 0);
    CNode* b = node(240, 120, 36);
    auto view = quietView();
    theGridManager.grid(1)->setVisibility(true);
    theGridManager.addGrid(ggtPolarZ, "Hidden")->setVisibility(false);
    // Nothing selected: nothing moves.
    view->OnCmdMsg(CGraphicView::ID_SNAP_GRID_ORIGIN, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(theGridManager.grid(1)->origin(), CPoint3D());
    b->select();
    view->OnCmdMsg(CGraphicView::ID_SNAP_GRID_ORIGIN, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(theGridManager.grid(1)->origin(), CPoint3D(240, 120, 36));
    EXPECT_EQ(theGridManager.grid(2)->origin(), CPoint3D());
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Grids"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theGridManager.grid(1)->origin(), CPoint3D());
}

class GridCameraTest : public bvtest::GLContextFixture
{
protected:
    void TearDown() override
    {
        theGridManager.reset();
        GLContextFixture::TearDown();
    }
};

TEST_F(GridCameraTest, AnEmptyModelIsFittedToTheFirstShownGrid)
{
    theGridManager.reset();
    CViewCamera hidden;
    hidden.setViewport(300, 300);
    hidden.fitExtents(CAABB());
    EXPECT_EQ(hidden.extents, CPoint3D(200, 200, 200)) << "a hidden grid leaves the default cube";
    theGridManager.grid(1)->setVisibility(true);
    CViewCamera shown;
    shown.setViewport(300, 300);
    shown.fitExtents(CAABB());
    // 1200 x 1200 grid: 1.05 times that, a depth of twice as much, and a cube twice the largest.
    EXPECT_NEAR(shown.extents.x, 4 * 1.05 * 1200, 1e-6);
    EXPECT_NEAR(shown.extents.z, 4 * 1.05 * 1200, 1e-6);
}

} // namespace
