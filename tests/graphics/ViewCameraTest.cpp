// The view camera: projection against OpenGL's own projection of points, fits, zoom, pan, the
// vertical axis, picking and its record.
#include "GraphicsTestSupport.h"

#include "QMTCore/AABB.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "graphics/ViewCamera.h"

#include <cmath>

namespace {

using bvtest::GLContextFixture;
using bvtest::projected;

// At zoom 1 the shorter side shows 50 model units and the longer side grows with the aspect:
// 300x100 gives a width of 50 * 300 / 100 = 150 and a height of 50.
TEST_F(GLContextFixture, TheWindowShowsMoreAlongItsLongerSide)
{
    struct Case
    {
        int w, h;
        double width, height;
    } cases[] = {{300, 100, 150, 50}, {100, 300, 50, 150}, {200, 200, 50, 50}};
    for (const Case& c : cases) {
        CViewCamera camera;
        // projected is given only a point, so the camera reaches it through OpenGL's state;
        // setViewport has to load the projection by itself for the checks below to hold.
        camera.setViewport(c.w, c.h);
        // The window's left and right edges are the model's visible width apart.
        const QPointF left = projected(-c.width / 2, 0, 0), right = projected(c.width / 2, 0, 0);
        const QPointF top = projected(0, c.height / 2, 0);
        EXPECT_NEAR(left.x(), 0, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(right.x(), c.w, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(top.y(), 0, 1e-3) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(camera.visibleWidth(), c.width);
        EXPECT_DOUBLE_EQ(camera.visibleHeight(), c.height);
    }
}

TEST_F(GLContextFixture, AViewportWithoutSizeIsTakenAsTenPixels)
{
    CViewCamera camera;
    // A zero and a negative side are each replaced, which also keeps the aspect a finite 10 / 10 =
    // 1.
    camera.setViewport(0, -5);
    EXPECT_EQ(camera.viewportWidth, 10);
    EXPECT_EQ(camera.viewportHeight, 10);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 10);
    EXPECT_EQ(viewport[3], 10);
    EXPECT_DOUBLE_EQ(camera.aspect, 1.0);
}

// screenToModel must undo what OpenGL does to a point: the pixel of a point maps back onto it,
// whatever the window, zoom and pan.
TEST_F(GLContextFixture, ScreenToModelInvertsTheProjection)
{
    struct Case
    {
        int w, h;
        double zoom, panX, panY;
    } cases[] = {{400, 300, 1.0, 0, 0}, {301, 199, 0.37, 12.5, -4}, {120, 640, 3.2, -80, 33}, {1000, 50, 1.0, 5, 5}};
    const double points[][2] = {{0, 0}, {10, -7}, {-23.5, 14.25}, {3, 40}};
    for (const Case& c : cases) {
        CViewCamera camera;
        // Zoom and pan are plain fields, so they are set before setViewport, which loads them into
        // OpenGL along with the new size.
        camera.zoom = c.zoom;
        camera.panCentre = CPoint3D(c.panX, c.panY, 0);
        camera.setViewport(c.w, c.h);
        // Model units per pixel. visibleWidth leaves the zoom out, so it is multiplied in: 400x300
        // at zoom 1 shows 66.67 units across 400 pixels, about 0.167 each.
        const double pixel = camera.visibleWidth() * camera.zoom / c.w;
        for (const auto& p : points) {
            const QPointF at = projected(p[0], p[1], 0);
            double x = 0, y = 0;
            // screenToModel takes whole pixels, so rounding alone costs up to half a pixel; hence
            // a tolerance of about one pixel instead of a fixed length.
            camera.screenToModel(int(std::lround(at.x())), int(std::lround(at.y())), x, y);
            EXPECT_NEAR(x, p[0], 1.01 * pixel) << c.w << "x" << c.h << " zoom " << c.zoom;
            EXPECT_NEAR(y, p[1], 1.01 * pixel) << c.w << "x" << c.h << " zoom " << c.zoom;
        }
    }
}

TEST_F(GLContextFixture, TheVerticalAxisPointsUpTheScreen)
{
    // For each vertical axis: the model's axis of that name goes up the screen at angles 0, and
    // turning by the third angle changes nothing of the picture.
    for (int axis : {0, 1, 2}) {
        CViewCamera camera;
        camera.setVerticalAxis(axis);
        camera.setViewport(200, 200);
        const double up[3] = {axis == 0 ? 10.0 : 0.0, axis == 1 ? 10.0 : 0.0, axis == 2 ? 10.0 : 0.0};
        const QPointF origin = projected(0, 0, 0), top = projected(up[0], up[1], up[2]);
        EXPECT_NEAR(top.x(), origin.x(), 1e-3) << "axis " << axis;
        // Screen y grows downwards, so a higher point has the smaller y. Ten units at 200 pixels
        // per 50 units are 40 pixels, well beyond the 10 asked for.
        EXPECT_LT(top.y(), origin.y() - 10) << "axis " << axis;
        camera.rotateZ(0.7);
        camera.applyProjection();
        // Only the tip of the axis is compared. It lies on the line the model turns about, so it
        // must keep its pixel, while points off that line may move.
        const QPointF still = projected(up[0], up[1], up[2]);
        EXPECT_NEAR(still.x(), top.x(), 1e-3);
        EXPECT_NEAR(still.y(), top.y(), 1e-3);
    }
}

TEST_F(GLContextFixture, FittingABox)
{
    CViewCamera camera;
    camera.setViewport(300, 300);
    camera.fitExtents(CAABB());
    EXPECT_EQ(camera.extents, CPoint3D(200, 200, 200)) << "an empty box leaves a default cube";

    CViewCamera point;
    point.setViewport(300, 300);
    point.fitBox(CAABB(CPoint3D(5, 6, 7), CPoint3D(5, 6, 7)));
    EXPECT_DOUBLE_EQ(point.zoom, 1.0) << "a box without size keeps zoom 1";
    EXPECT_EQ(point.panCentre, CPoint3D(5, 6, 7));
    EXPECT_EQ(point.pivot, CPoint3D(5, 6, 7));

    // A fitted frame fills the window along its wider side, and its centre is the window's.
    for (int axis : {0, 1, 2}) {
        CViewCamera fit;
        fit.setVerticalAxis(axis);
        fit.setViewport(400, 400);
        // Three different side lengths, so that a fit measuring the wrong model axis gives a
        // different span. With y upwards, 360 units must fill the 400 pixels.
        const CAABB box(CPoint3D(0, 0, 0), CPoint3D(240, 360, 120));
        fit.fitBox(box);
        fit.applyProjection();
        const QPointF lo = projected(0, 0, 0), hi = projected(240, 360, 120), centre = projected(120, 180, 60);
        EXPECT_NEAR(centre.x(), 200, 1e-3) << axis;
        EXPECT_NEAR(centre.y(), 200, 1e-3) << axis;
        // Absolute differences, because a model axis may run left or down on the screen depending
        // on the vertical axis.
        const double span = std::max(std::fabs(hi.x() - lo.x()), std::fabs(hi.y() - lo.y()));
        EXPECT_NEAR(span, 400, 1e-3) << "axis " << axis;
    }
}

TEST_F(GLContextFixture, ZoomAtAPointKeepsTheModelPointUnderIt)
{
    CViewCamera camera;
    camera.setViewport(500, 300);
    // The camera is not reset between rounds, so each factor starts from the zoom and pan the
    // previous one left.
    for (double factor : {0.8, 1.25, 3.0}) {
        double x0, y0, x1, y1;
        // Pixel (120, 40) lies away from the window's centre (250, 150); zooming about the centre
        // would shift the model point under it.
        camera.screenToModel(120, 40, x0, y0);
        camera.zoomAtPoint(120, 40, factor);
        camera.screenToModel(120, 40, x1, y1);
        // The same whole pixel is converted both times, so no rounding to pixels enters and the
        // tolerance can be tiny.
        EXPECT_NEAR(x1, x0, 1e-9);
        EXPECT_NEAR(y1, y0, 1e-9);
    }
}

TEST_F(GLContextFixture, ZoomToARectangle)
{
    CViewCamera camera;
    camera.setViewport(400, 200);
    const CViewCamera before = camera;
    camera.zoomToRect(50, 50, 50, 50);
    EXPECT_DOUBLE_EQ(camera.zoom, before.zoom) << "a rectangle without size changes nothing";
    EXPECT_EQ(camera.panCentre, before.panCentre);

    double cx, cy;
    // (150, 100) is the middle of the rectangle below. It is converted first, because zoomToRect
    // changes the mapping from pixels to model.
    camera.screenToModel(150, 100, cx, cy);
    camera.zoomToRect(100, 50, 200, 150);
    // The rectangle takes 100 / 400 of the width and 100 / 200 of the height; the larger share,
    // 0.5, wins so that all of it stays visible.
    EXPECT_DOUBLE_EQ(camera.zoom, 0.5);
    EXPECT_DOUBLE_EQ(camera.panCentre.x, cx);
    EXPECT_DOUBLE_EQ(camera.panCentre.y, cy);
}

TEST_F(GLContextFixture, PanMovesTheModelWithTheMouse)
{
    CViewCamera camera;
    camera.setViewport(300, 200);
    const QPointF before = projected(4, 4, 0);
    camera.panPixels(30, -20);
    // Projected with no applyProjection in between, so panPixels must load the moved view itself.
    // The negative y step moves the picture up.
    const QPointF after = projected(4, 4, 0);
    EXPECT_NEAR(after.x() - before.x(), 30, 1e-3);
    EXPECT_NEAR(after.y() - before.y(), -20, 1e-3);
}

TEST_F(GLContextFixture, PixelSizesFollowTheZoomUpToTheCap)
{
    CViewCamera camera;
    camera.setViewport(100, 100);
    // ini is shared by other code, so this change lasts until restoreDefaults at the end of the
    // test.
    ini.size().setSize(2, 10);
    camera.updatePixelSizes();
    const float atOne = ini.graphics().symbolSize;
    // 50 units over 100 pixels make 0.5 units per pixel, so a size of 10 pixels is 5 units long.
    // lineWidth stays in pixels.
    EXPECT_FLOAT_EQ(atOne, 50.0f * 10 / 100);
    EXPECT_FLOAT_EQ(ini.graphics().lineWidth, float(ini.size().size(0)));
    camera.zoom = 4.0;
    camera.updatePixelSizes();
    // Zoom 4 would give 20 units; the cap holds it at 5.25. braceSize below is not capped and
    // follows the full zoom.
    EXPECT_FLOAT_EQ(ini.graphics().symbolSize, float(1.05 * 50 * 10 / 100)) << "lengths stop growing past 1.05";
    EXPECT_FLOAT_EQ(ini.graphics().braceSize, float(4.0 * 50 * ini.size().size(0) / 100));
    ini.size().restoreDefaults();
}

TEST_F(GLContextFixture, APickFindsTheNamedPointUnderTheCursor)
{
    CViewCamera camera;
    camera.setViewport(200, 200);
    // The pixel is taken before beginPick, while the ordinary projection is still loaded.
    const QPointF at = projected(10, 10, 0);
    GLuint buffer[64] = {};
    camera.beginPick(int(at.x()), int(at.y()), 5, 5, 64, buffer);
    // glLoadName replaces the top of the name stack and fails on an empty one, so beginPick must
    // already have pushed an entry. That is why the hit carries exactly one name.
    glLoadName(7);
    glBegin(GL_POINTS);
    glVertex3d(10, 10, 0);
    glEnd();
    glLoadName(8);
    glBegin(GL_POINTS);
    // At 4 pixels per unit this point is 120 pixels away from the cursor in x and y, far outside
    // the 5x5 pick area.
    glVertex3d(-20, -20, 0);
    glEnd();
    CHitRecordCollection hits;
    EXPECT_EQ(camera.endPick(buffer, hits), 1);
    ASSERT_EQ(hits.count(), 1);
    EXPECT_EQ(hits.record(0).names, std::vector<std::uint32_t>{7});
    EXPECT_NEAR(hits.record(0).nearDepth, 0.5, 1e-3);
    EXPECT_FALSE(camera.picking);
}

TEST(HitRecordCollectionTest, DecodesASelectionBuffer)
{
    // Each record is a name count, the nearest and farthest depth, then the names: five words for
    // {3, 4}, four for {9}. Depths are scaled so that 0xFFFFFFFF reads as 1.0.
    const std::uint32_t buffer[] = {2, 0, 0xFFFFFFFFu, 3, 4, 1, 0x80000000u, 0x80000000u, 9};
    CHitRecordCollection hits;
    EXPECT_EQ(LoadHitRecordCollection(hits, 2, buffer), 2);
    EXPECT_EQ(hits.record(0).names, (std::vector<std::uint32_t>{3, 4}));
    EXPECT_DOUBLE_EQ(hits.record(0).farDepth, 1.0);
    EXPECT_EQ(hits.nearest(), 0);
    EXPECT_EQ(LoadHitRecordCollection(hits, -1, buffer), 0) << "an overflowed buffer gives nothing";
    // With 6 words the first record fits in words 0 to 4; the second starts at word 5 and would
    // need 9, so it is dropped.
    EXPECT_EQ(LoadHitRecordCollection(hits, 2, buffer, 6), 1) << "a record past the buffer's end is not read";
}

TEST(ViewCameraRecordTest, ReadKeepsTheWindowsViewportAndRefusesOtherVersions)
{
    CViewCamera saved;
    saved.extents = CPoint3D(1, 2, 3);
    saved.angles = CPoint3D(0.1, 0.2, 0.3);
    saved.zoom = 2.5;
    // Differs from the 321 set below, so a read that took over the stored width would show.
    saved.viewportWidth = 999;
    obfstream out;
    saved.write(out);

    CViewCamera window;
    window.viewportWidth = 321;
    ibfstream in(out.data());
    ASSERT_TRUE(window.read(in));
    EXPECT_EQ(window.extents, saved.extents);
    EXPECT_EQ(window.angles, saved.angles);
    EXPECT_DOUBLE_EQ(window.zoom, 2.5);
    EXPECT_EQ(window.viewportWidth, 321);

    QByteArray other = out.data();
    // Changing the first byte is enough for read to refuse the record. other is a QByteArray of
    // its own, so out keeps its data.
    other[0] = 2;
    CViewCamera unchanged;
    ibfstream in2(other);
    EXPECT_FALSE(unchanged.read(in2));
    EXPECT_EQ(unchanged.extents, CViewCamera().extents);
    EXPECT_DOUBLE_EQ(unchanged.zoom, 1.0);
}

} // namespace

namespace {

TEST(ViewCameraWithoutContextTest, ChangesWaitForTheNextFrame)
{
    // Without the fixture no context should be current; if one were, the checks below would not
    // exercise the path without OpenGL.
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    CViewCamera camera;
    camera.setViewport(300, 100);
    EXPECT_DOUBLE_EQ(camera.aspect, 3.0);
    camera.zoomAtPoint(150, 50, 2.0);
    EXPECT_DOUBLE_EQ(camera.zoom, 2.0);
    std::uint32_t buffer[8] = {};
    camera.beginPick(1, 1, 3, 3, 8, buffer);
    EXPECT_FALSE(camera.picking) << "no pick without OpenGL";
    CHitRecordCollection hits;
    // endPick must cope with a pick that never began: it returns 0 and leaves the collection
    // empty.
    EXPECT_EQ(camera.endPick(buffer, hits), 0);
    EXPECT_TRUE(hits.isEmpty());
}

} // namespace
