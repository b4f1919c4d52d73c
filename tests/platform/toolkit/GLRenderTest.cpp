// The 3-D view draws with fixed-function OpenGL in a compatibility context: check that such a
// context really renders under the test display by clearing to a colour, drawing a quad with
// glBegin/glEnd and reading the pixels back.
#include <GL/gl.h>
#include <QApplication>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <gtest/gtest.h>

namespace {
class ColourWidget : public QOpenGLWidget
{
protected:
    void paintGL() override
    {
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3ub(255, 128, 0);
        glBegin(GL_QUADS);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(0.5f, 0.0f);
        glVertex2f(0.5f, 1.0f);
        glVertex2f(0.0f, 1.0f);
        glEnd();
    }
};
} // namespace

TEST(OpenGL, FixedFunctionContextRendersKnownColours)
{
    QSurfaceFormat fmt;
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    fmt.setVersion(2, 1);
    ColourWidget w;
    w.setFormat(fmt);
    w.resize(64, 32);
    w.show();
    QApplication::processEvents();
    const QImage img = w.grabFramebuffer();
    ASSERT_FALSE(img.isNull());
    ASSERT_TRUE(w.context() && w.context()->isValid());
    EXPECT_NE(w.context()->format().profile(), QSurfaceFormat::CoreProfile);
    const QColor left = img.pixelColor(img.width() / 4, img.height() / 2);
    const QColor right = img.pixelColor(3 * img.width() / 4, img.height() / 2);
    EXPECT_EQ(left.red(), 255);
    EXPECT_NEAR(left.green(), 128, 1);
    EXPECT_EQ(left.blue(), 0);
    EXPECT_EQ(right, QColor(0, 0, 255));
}
