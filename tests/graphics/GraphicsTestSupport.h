#pragma once
// Shared by the graphic view tests: a fresh project bound to a frame that records the messages it
// is sent, a current OpenGL context for the camera alone, and a shown graphic view whose frame can
// be read back.
#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "common/Settle.h"
#include "graphics/GraphicView.h"
#include "platform/BVUser/ControllerTestSupport.h"
#include "toolkit/core/PrivateMessages.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>
#include <vector>

namespace bvtest {

// A new project for each test (the controller's fixture), with the settings' defaults.
class ProjectFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ini.restoreDefaults(true, true);
        ControllerFixture::SetUp();
    }
    CServiceCase* serviceCase(const QString& name)
    {
        auto* lc = new CServiceCase(name);
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
};

// A compatibility context on an offscreen surface.
struct OffscreenGL
{
    // Makes the context and the surface and makes them current; false when that fails.
    bool makeCurrent()
    {
        QSurfaceFormat f;
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        f.setVersion(2, 1);
        context.setFormat(f);
        if (!context.create())
            return false;
        surface.setFormat(context.format());
        surface.create();
        return context.makeCurrent(&surface);
    }

    QOpenGLContext context;
    QOffscreenSurface surface;
};

// A current compatibility context on an offscreen surface, for the camera's own tests.
class GLContextFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(gl.makeCurrent()); }
    void TearDown() override { gl.context.doneCurrent(); }

    OffscreenGL gl;
};

// Where OpenGL puts a model point with the matrices in place: window x, and y from the top.
inline QPointF projected(double x, double y, double z)
{
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, proj, viewport, &wx, &wy, &wz);
    return {wx, viewport[3] - wy};
}

// A graphic view shown at a size of its own, with its first frame drawn.
inline std::unique_ptr<CGraphicView> shownView(int width, int height)
{
    auto view = std::make_unique<CGraphicView>();
    view->resize(width, height);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->grabFramebuffer();
    return view;
}

// The window pixel (from the top) where a view draws a model point.
inline QPoint pixelOf(CGraphicView& view, double x, double y, double z)
{
    view.makeCurrent();
    view.camera().applyProjection();
    const QPointF p = projected(x, y, z);
    view.doneCurrent();
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

// Mouse events sent to a view as the user makes them.
inline void mouse(CGraphicView& view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
    QApplication::sendEvent(&view, &event);
}

inline void click(CGraphicView& view, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    mouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
}

// A left drag from a to b in steps.
inline void drag(CGraphicView& view, const QPoint& a, const QPoint& b, Qt::KeyboardModifiers modifiers)
{
    mouse(view, QEvent::MouseButtonPress, a, Qt::LeftButton, modifiers);
    for (int i = 1; i <= 4; ++i)
        mouse(view, QEvent::MouseMove, a + (b - a) * i / 4, Qt::LeftButton, modifiers);
    mouse(view, QEvent::MouseButtonRelease, b, Qt::LeftButton, modifiers);
}

} // namespace bvtest
