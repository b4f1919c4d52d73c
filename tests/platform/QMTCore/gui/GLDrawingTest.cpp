// The GL helpers and the text renderers, checked by reading back the pixels they draw.
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLText.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSize = 200;

// A current compatibility context drawing into a 200 x 200 framebuffer with a depth buffer, an
// orthographic projection of -1..1 on both axes and a black background.
class GLDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QSurfaceFormat f;
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        f.setVersion(2, 1);
        context.setFormat(f);
        ASSERT_TRUE(context.create());
        surface.setFormat(context.format());
        surface.create();
        ASSERT_TRUE(context.makeCurrent(&surface));
        fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(fbo->bind());
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        ClearGLBG(0, 0, 0);
    }
    void TearDown() override
    {
        fbo.reset();
        context.doneCurrent();
    }
    QImage frame()
    {
        glFinish();
        return fbo->toImage();
    }
    static bool lit(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) > 60; }

    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

TEST_F(GLDrawingTest, AWireDrawnOverASolidAtTheSameDepthStaysInFront)
{
    // A red square, then a green line across it in the same plane: without the solid offset the
    // line would lose the depth ties (GL_LESS) and vanish.
    for (const bool offset : {true, false}) {
        ClearGLBG(0, 0, 0);
        if (offset)
            StartSolidDrawing(0.0);
        SetGLColor(RGB(255, 0, 0));
        CGLFace({{-0.8, -0.8, 0}, {0.8, -0.8, 0}, {0.8, 0.8, 0}, {-0.8, 0.8, 0}}).Draw(false);
        if (offset)
            EndSolidDrawing();
        StartWireframeDrawing(3.0f);
        SetGLColor(RGB(0, 255, 0));
        glBegin(GL_LINES);
        glVertex3d(-0.8, 0, 0);
        glVertex3d(0.8, 0, 0);
        glEnd();
        EndWireframeDrawing();
        const QImage image = frame();
        const QRgb onLine = image.pixel(kSize / 2 + 20, kSize / 2);
        const QRgb offLine = image.pixel(kSize / 2 + 20, kSize / 2 + 40);
        EXPECT_EQ(qRed(offLine), 255) << "offset " << offset;
        if (offset) {
            EXPECT_EQ(qGreen(onLine), 255) << "the line wins over the offset face";
        } else {
            EXPECT_EQ(qRed(onLine), 255) << "without the offset the face keeps its pixels";
        }
    }
}

TEST_F(GLDrawingTest, ATessellatedPolygonLeavesItsHoleOpen)
{
    CGLTessellatedPolygon polygon;
    polygon.addContour({{-0.8, -0.8, 0}, {0.8, -0.8, 0}, {0.8, 0.8, 0}, {-0.8, 0.8, 0}});
    // The hole runs the same way as the outside; odd winding still opens it.
    polygon.addContour({{-0.3, -0.3, 0}, {0.3, -0.3, 0}, {0.3, 0.3, 0}, {-0.3, 0.3, 0}});
    SetGLColor(RGB(255, 255, 255));
    ASSERT_TRUE(polygon.Draw());
    const QImage image = frame();
    EXPECT_FALSE(lit(image.pixel(kSize / 2, kSize / 2))) << "the hole";
    EXPECT_TRUE(lit(image.pixel(kSize / 2 + 55, kSize / 2))) << "the ring";
    EXPECT_TRUE(lit(image.pixel(25, 25))) << "a corner of the ring";
    EXPECT_FALSE(lit(image.pixel(5, 5))) << "outside";
    // A concave outline (an L) is filled only where it is.
    ClearGLBG(0, 0, 0);
    CGLTessellatedPolygon ell;
    ell.addContour({{-0.8, -0.8, 0}, {0.8, -0.8, 0}, {0.8, -0.2, 0}, {-0.2, -0.2, 0}, {-0.2, 0.8, 0}, {-0.8, 0.8, 0}});
    ASSERT_TRUE(ell.Draw());
    const QImage l = frame();
    EXPECT_TRUE(lit(l.pixel(30, 30)));
    EXPECT_FALSE(lit(l.pixel(170, 30))) << "the notch of the L (y down in the image)";
}

TEST_F(GLDrawingTest, TextLiesInItsAlignedBoxWithBothRenderers)
{
    struct Case
    {
        bool texture;
        int alignment;
    };
    const Case cases[] = {{true, CGLText::alignLeft},  {true, CGLText::alignCenter},  {true, CGLText::alignRight},
                          {false, CGLText::alignLeft}, {false, CGLText::alignCenter}, {false, CGLText::alignRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "texture " << c.texture << ", alignment " << c.alignment);
        ClearGLBG(0, 0, 0);
        std::unique_ptr<CGLText> text = MakeGLText(c.texture);
        text->AddLine(QStringLiteral("HHHH"));
        text->AddLine(QStringLiteral("H"));
        text->SetHAlignment(c.alignment);
        text->Draw(nullptr, QString(), 12, RGB(255, 255, 0), 100, 100, 0.0);
        const QRect box = text->boundingRect(nullptr, QString(), 12, 100, 100);
        ASSERT_FALSE(box.isEmpty());
        const QImage image = frame();
        int inside = 0, outside = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (lit(image.pixel(x, y))) {
                    (box.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside)++;
                }
        EXPECT_GT(inside, 30);
        EXPECT_EQ(outside, 0);
        // The anchor: left text starts at the point, right text ends there, centred text is
        // centred on it both ways.
        if (c.alignment == CGLText::alignLeft) {
            EXPECT_EQ(box.left(), 100);
        }
        if (c.alignment == CGLText::alignRight) {
            EXPECT_NEAR(box.right(), 100, 1);
        }
        if (c.alignment == CGLText::alignCenter) {
            EXPECT_NEAR(box.center().x(), 100, 1);
            EXPECT_NEAR(box.center().y(), 100, 1);
        }
        // Disabled text draws nothing.
        ClearGLBG(0, 0, 0);
        text->Disable();
        text->Draw(nullptr, QString(), 12, RGB(255, 255, 0), 100, 100, 0.0);
        const QImage blank = frame();
        EXPECT_FALSE(lit(blank.pixel(box.center().x(), box.center().y())));
        text->ClearFonts();
    }
}

TEST_F(GLDrawingTest, PointsGoToTheWindowAndBack)
{
    CPoint3D window;
    ASSERT_TRUE(GetScreenPtFrom3DPoint(CPoint3D(0.5, 0.5, 0.0), &window));
    EXPECT_NEAR(window.x, 150, 1e-9);
    EXPECT_NEAR(window.y, 50, 1e-9) << "y from the top";
    CPoint3D model;
    ASSERT_TRUE(Get3DPointFromScreen(window.x, window.y, window.z, &model));
    EXPECT_NEAR(model.x, 0.5, 1e-9);
    EXPECT_NEAR(model.y, 0.5, 1e-9);
}

TEST_F(GLDrawingTest, TheDashTextureDashesALineWhereTheStippleWould)
{
    // The same red line twice across the window (180 pixels): stippled 16 on, 16 off above, and
    // textured by the dash texture below with its coordinate counting repeats of 32 pixels.
    glLineWidth(1.0f);
    SetGLColor(RGB(255, 0, 0));
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x00FF);
    glBegin(GL_LINES);
    glVertex3d(-0.9, 0.5, 0);
    glVertex3d(0.9, 0.5, 0);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    unsigned texture = 0;
    SetupDashTexture(texture);
    ASSERT_NE(texture, 0U);
    StartGLDashTexture(texture);
    SetGLColor(RGB(255, 0, 0));
    glBegin(GL_LINES);
    glTexCoord1d(0.0);
    glVertex3d(-0.9, -0.5, 0);
    glTexCoord1d(1.8 / 0.32);
    glVertex3d(0.9, -0.5, 0);
    glEnd();
    EndGLDashTexture();
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_1D));
    const QImage image = frame();
    int stippled = 0, dashed = 0, differ = 0, runs = 0;
    bool before = false;
    for (int x = 0; x < kSize; ++x) {
        const QRgb s = image.pixel(x, 50), t = image.pixel(x, 150);
        stippled += lit(s);
        dashed += lit(t);
        differ += lit(s) != lit(t);
        if (lit(t)) {
            EXPECT_GT(qRed(t), 200) << "the line's own colour at " << x;
            EXPECT_LT(qGreen(t), 60);
        }
        runs += lit(t) && !before;
        before = lit(t);
    }
    // 5 whole repeats and 20 pixels: 96 pixels in 6 dashes, within a pixel of the stipple's.
    EXPECT_NEAR(dashed, 96, 3);
    EXPECT_EQ(runs, 6);
    EXPECT_LE(differ, 6) << "stippled " << stippled << ", dashed " << dashed;
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

TEST_F(GLDrawingTest, ABatchOfArrowsDrawsWhatTheyDrawOneByOne)
{
    // Arrows of two colours and two widths, each turned and moved by the matrix of its own, drawn
    // at once and then in a batch compiled into a display list: the same pixels, and the colour,
    // width and matrix left as they were.
    const auto arrows = [] {
        for (int i = 0; i < 6; ++i) {
            glPushMatrix();
            glTranslated(-0.7 + 0.25 * i, 0.1 * (i % 3), 0);
            glRotated(30.0 * i, 0, 0, 1);
            SetGLColor(i % 2 ? RGB(255, 0, 0) : RGB(0, 255, 0));
            DrawLineArrow(0.3, i < 3 ? 1.0f : 3.0f, true, true);
            glLineWidth(2.0f);
            DrawLines({CPoint3D(0, -0.2, 0), CPoint3D(0.2, -0.2, 0)});
            glPopMatrix();
        }
        SetGLColor(RGB(0, 0, 255));
        glLineWidth(5.0f);
    };
    glTranslated(0.05, -0.1, 0); // the batch's own start is not the identity
    arrows();
    const QImage direct = frame();
    ClearGLBG(0, 0, 0);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    {
        const CGLSegmentBatch batch;
        EXPECT_EQ(CGLSegmentBatch::active(), &batch);
        arrows();
    }
    glEndList();
    EXPECT_EQ(CGLSegmentBatch::active(), nullptr);
    const QImage compiled = frame();
    ClearGLBG(0, 0, 0);
    glCallList(list);
    glDeleteLists(list, 1);
    const QImage replayed = frame();
    for (const QImage* batched : {&compiled, &replayed}) {
        int lit = 0, differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                lit += GLDrawingTest::lit(direct.pixel(x, y));
                differ += direct.pixel(x, y) != batched->pixel(x, y);
            }
        EXPECT_GT(lit, 300);
        EXPECT_LE(differ, lit / 50) << "of " << lit << " pixels drawn";
    }
    GLfloat colour[4], width = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    EXPECT_FLOAT_EQ(width, 5.0f);
}

TEST_F(GLDrawingTest, KeptLinesDrawWhatTheBatchWouldHaveDrawn)
{
    // Short lines of two colours, more than fill one block of a run, at the batch's own matrix
    // and at one of their own: kept, nothing is drawn until the runs are, and those then draw the
    // same pixels as the lines drawn at once, as often as they are drawn.
    glTranslated(0.05, -0.1, 0);
    const auto lines = [] {
        std::vector<CPoint3D> pairs;
        for (int row = 0; row < 190; ++row)
            for (int k = 0; k < 200; ++k) {
                const double x = -0.95 + 0.0095 * k, y = -0.95 + 0.0095 * row;
                pairs.emplace_back(x, y, 0);
                pairs.emplace_back(x + 0.004, y + 0.004 * (k % 3), 0);
            }
        SetGLColor(RGB(255, 255, 0));
        DrawLineSegments(std::vector<CPoint3D>(pairs.begin(), pairs.begin() + 40000), 1.0f);
        SetGLColor(RGB(0, 255, 255));
        DrawLineSegments(std::vector<CPoint3D>(pairs.begin() + 40000, pairs.end()), 1.0f);
        glPushMatrix();
        glRotated(90, 0, 0, 1);
        DrawLineArrow(0.5, 3.0f, false, true);
        glPopMatrix();
    };
    lines();
    const QImage direct = frame();
    ClearGLBG(0, 0, 0);
    CGLLineRuns kept;
    {
        const CGLSegmentBatch batch(&kept);
        lines();
    }
    EXPECT_FALSE(kept.empty());
    const QImage none = frame();
    int litBefore = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            litBefore += GLDrawingTest::lit(none.pixel(x, y));
    EXPECT_EQ(litBefore, 0) << "the kept lines were drawn before their runs";
    for (int time = 0; time < 2; ++time) {
        ClearGLBG(0, 0, 0);
        kept.draw();
        const QImage drawn = frame();
        int lit = 0, differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                lit += GLDrawingTest::lit(direct.pixel(x, y));
                differ += direct.pixel(x, y) != drawn.pixel(x, y);
            }
        EXPECT_GT(lit, 10000);
        EXPECT_LE(differ, 20) << "of " << lit << " pixels drawn, time " << time;
    }
}

TEST_F(GLDrawingTest, ATextBatchDrawsWhatTheLabelsDrawOneByOne)
{
    // Labels of two colours, alignments and sizes (fonts), on one and two lines, turned and level,
    // and one kept in depth among them: drawn one by one, then in a batch. The batch draws what
    // it gathered before text kept in depth or of another font, the rest when it ends: the same
    // pixels as one by one, and the colour left as it was.
    std::unique_ptr<CGLText> text = MakeGLText(true);
    const auto labels = [&text](int count) {
        for (int i = 0; i < count; ++i) {
            text->ClearText();
            text->AddLine(QStringLiteral("%1 kip/ft").arg(-0.25 * i));
            if (i % 4 == 3)
                text->AddLine(QStringLiteral("x"));
            text->SetHAlignment(i % 3);
            text->Draw(nullptr, QString(), i < 8 ? 12 : 9, i % 2 ? RGB(255, 0, 0) : RGB(0, 255, 255), 20 + 13 * i,
                       15 + 14 * i, i % 4 == 1 ? 0.5 : 0.0, i == 5 ? 0 : 1);
        }
        SetGLColor(RGB(0, 0, 255));
    };
    const auto differing = [](const QImage& a, const QImage& b, int* litInA) {
        int differ = 0;
        *litInA = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                *litInA += GLDrawingTest::lit(a.pixel(x, y));
                differ += a.pixel(x, y) != b.pixel(x, y);
            }
        return differ;
    };
    labels(8);
    const QImage first = frame(); // up to the first label of the other font
    ClearGLBG(0, 0, 0);
    labels(12);
    const QImage direct = frame();
    ClearGLBG(0, 0, 0);
    QImage inside;
    {
        const CGLTextBatch batch(text.get());
        const CGLTextBatch inner(text.get()); // nested: the outer one draws
        labels(12);
        inside = frame();
    }
    const QImage batched = frame();
    int litFirst = 0, lit = 0;
    EXPECT_LE(differing(first, inside, &litFirst), litFirst / 100) << "inside the batch, of " << litFirst;
    EXPECT_LE(differing(direct, batched, &lit), lit / 100) << "of " << lit << " pixels drawn";
    EXPECT_GT(lit, litFirst + 100) << "the labels of the other font came at the end";
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    text->ClearFonts();
}

TEST(GLColours, InverseLightenAndDarken)
{
    EXPECT_EQ(InverseColor(RGB(0, 128, 255)), RGB(255, 127, 0));
    EXPECT_EQ(LightenColor(RGB(0, 128, 255)), RGB(127, 191, 255));
    EXPECT_EQ(DarkenColor(RGB(0, 128, 255)), RGB(0, 64, 127));
}

} // namespace
