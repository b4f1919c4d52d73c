// CGraphicView: picking objects under a window rectangle, snapping a window point to the model,
// and the conversions between window points and model points.
#include "graphics/GraphicView.h"

#include "QMTCore/Line3D.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "graphics/PickedObject.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The two selection buffers: picks at a point or in a box, and snapping.
std::uint32_t gPickBuffer[CGraphicView::kPickBufferSize];
// Both buffers are shared by all views, so two picks cannot run at once. Each pick clears its
// buffer before drawing and turns it into hits before returning, so nothing in it has to last from
// one pick to the next.
std::uint32_t gSnapBuffer[CGraphicView::kPickBufferSize];

// The pick rectangle's side for snapping: five times the large width.
int snapPickSize()
{
    // The cast drops the fraction and the lower limit keeps at least one pixel: a point size of
    // 3.5 gives 17, and 0.1 gives 0.5, which is cut to 0 and raised to 1.
    return std::max(1, int(ini.graphics().pointSize * 5.0));
}

} // namespace

CServiceCase* CGraphicView::serviceCase() const
{
    // Null when there is no load case or it is of another class, so callers must be ready for
    // null.
    return dynamic_cast<CServiceCase*>(loadCase());
}

namespace {

// One pick of the rectangle; on an overflow of the buffer the halves are picked in turn (the
// rectangle is given by its left and top edges and its size).
void pickRect(const CViewCamera& viewCamera, CGraphicScene& scene, const CWindowFilter& filter,
              const QPaintDevice* device, int left, int top, int width, int height, CHitRecordCollection& out)
{
    std::memset(gPickBuffer, 0, sizeof gPickBuffer);
    // The pick works on a copy, so the narrowed view never reaches the caller's camera.
    CViewCamera camera = viewCamera;
    camera.beginPick(left + width / 2, top + height / 2, width, height, CGraphicView::kPickBufferSize, gPickBuffer);
    scene.setCamera(camera);
    scene.setFilter(filter);
    scene.drawForPick(device);
    CHitRecordCollection hits;
    const int count = camera.endPick(gPickBuffer, hits);
    // The normal camera goes back into the scene before any return or recursion. The filter set
    // above stays.
    scene.setCamera(viewCamera);
    if (count >= 0) {
        // Only a pass that fitted the buffer adds its hits. Those of an overflowed pass are
        // dropped, because the halves pick the same objects again.
        out.append(std::move(hits));
        return;
    }
    if (width <= 1 && height <= 1)
        return; // a single pixel holds more names than the buffer: nothing more can be done
    // The longer side is cut, and it is at least 2 here, so neither half is empty and the
    // recursion ends. With left 10 and width 5 the halves start at 10 and 12 and are 2 and 3 wide.
    // The buffer can be reused because its hits have already been read.
    if (width >= height) {
        const int half = width / 2;
        pickRect(viewCamera, scene, filter, device, left, top, half, height, out);
        pickRect(viewCamera, scene, filter, device, left + half, top, width - half, height, out);
    } else {
        const int half = height / 2;
        pickRect(viewCamera, scene, filter, device, left, top, width, half, out);
        pickRect(viewCamera, scene, filter, device, left, top + half, width, height - half, out);
    }
}

} // namespace

// The point is the centre of the rectangle. Returns the number of hits; 0 also stands for a
// context that could not be made current, with hits left empty.
int CGraphicView::pickObjects(int width, int height, CHitRecordCollection& hits, const QPoint& point)
{
    hits.clear();
    // A box dragged to the left or upwards has negative sizes, and a plain click may have none.
    width = std::max(1, std::abs(width));
    height = std::max(1, std::abs(height));
    if (!makeContextCurrent())
        return 0;
    glViewport(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
    // The left edge is chosen so that pickRect finds the same centre again: x 100 and width 5 give
    // left 98, and 98 + 2 is 100.
    pickRect(m_camera, *m_scene, m_filter, this, point.x() - width / 2, point.y() - height / 2, width, height, hits);
    doneContext();
    return hits.count();
}

// Uses the matrices and viewport that are set in the current context, so the caller must have
// applied its camera first. A depth from 0 (near plane) to 1 (far plane) is used as given; a
// negative one means reading the depth drawn at the point. On failure out keeps its value.
bool CGraphicView::unprojectPoint(const QPoint& point, CPoint3D& out, double depth)
{
    if (!QOpenGLContext::currentContext())
        return false;
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLdouble wx = point.x();
    // Window points count y downwards and OpenGL counts it upwards: in a viewport 600 high, y 100
    // becomes 500.
    const GLdouble wy = viewport[3] - point.y();
    if (depth < 0) {
        // A depth that cannot be read gives no point rather than one on the far plane.
        while (glGetError() != GL_NO_ERROR) {
        }
        // Starts outside the valid range, so that if no read takes place the test below rejects
        // it.
        GLfloat z = -1.0f;
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples > 0) {
            // A multisampled frame: its depth at the pixel is resolved into a frame of one
            // sample first.
            auto* f = QOpenGLContext::currentContext()->extraFunctions();
            GLint drawn = 0;
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
            // As large as the viewport, so the pixel has the same coordinates in both frames.
            QOpenGLFramebufferObject resolved(viewport[2], viewport[3], QOpenGLFramebufferObject::CombinedDepthStencil);
            if (resolved.isValid()) {
                const int x = point.x(), y = int(wy);
                f->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(drawn));
                f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.handle());
                // One pixel is enough. Depth can only be blitted with GL_NEAREST.
                f->glBlitFramebuffer(x, y, x + 1, y + 1, x, y, x + 1, y + 1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
                f->glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.handle());
                glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
                // Binds the view's frame again for both reading and drawing before the temporary
                // one is destroyed.
                f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawn));
            }
        } else {
            glReadPixels(point.x(), int(wy), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
        }
        if (glGetError() != GL_NO_ERROR || z < 0.0f || z > 1.0f)
            return false;
        depth = z;
    }
    GLdouble x = 0, y = 0, z = 0;
    if (gluUnProject(wx, wy, depth, model, proj, viewport, &x, &y, &z) != GL_TRUE)
        return false;
    out = CPoint3D(x, y, z);
    return true;
}

bool CGraphicView::snapPoint(const QPoint& point, CPoint3D& out)
{
    if ((m_interaction & ifMiddleDrag) || !makeContextCurrent())
        return false;
    glViewport(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
    m_camera.applyProjection();
    std::memset(gSnapBuffer, 0, sizeof gSnapBuffer);
    const int size = snapPickSize();
    CViewCamera camera = m_camera;
    camera.beginPick(point.x(), point.y(), size, size, kPickBufferSize, gSnapBuffer);
    m_scene->setCamera(camera);
    m_scene->setFilter(m_filter);
    m_scene->drawMembersForPick(this);
    CHitRecordCollection hits;
    camera.endPick(gSnapBuffer, hits);
    m_scene->setCamera(m_camera);

    bool found = FindSnapPoint(out, m_filter, point.x(), point.y());
    int wx = 0, wy = 0;
    const bool projected = found && ProjectToWindow(out, wx, wy);
    // More than 8 pixels off in x or y is far: an offset of (6, 8) is still near, (9, 0) is not. A
    // found point that cannot be projected is kept.
    const bool far = !found || (projected && std::max(std::abs(wx - point.x()), std::abs(wy - point.y())) > 8);
    if (far) {
        if (auto* member = dynamic_cast<CMember*>(PickedObject(pickMember, hits, serviceCase(), *m_scene))) {
            CPoint3D nearPoint, farPoint;
            // Depths 0 and 1 give the two ends of the line of sight through the window point.
            // Neither is negative, so the depth buffer is not read.
            if (unprojectPoint(point, nearPoint, 0.0) && unprojectPoint(point, farPoint, 1.0)) {
                const CNode* a = member->node(1);
                const CNode* b = member->node(2);
                const CLine3D line(CPoint3D(a->x(), a->y(), a->z()), CPoint3D(b->x(), b->y(), b->z()));
                const CPoint3D onLine = line.nearest_point(CLine3D(nearPoint, farPoint), TOLERANCE);
                // A miss of the member's segment also discards the far point that FindSnapPoint
                // may have given.
                if (onLine.isUndefined() || !line.is_on_segment(onLine, TOLERANCE)) {
                    found = false;
                } else {
                    const double length = line.length();
                    // The share of the length measured from node 1: a point 1 along a member 4
                    // long gives 0.25. A member without length gives 0 instead of a division by
                    // zero.
                    const double t = length > 0 ? line.p1.distance_to(onLine) / length : 0.0;
                    out = line.offset(MemberSnapParameter(t));
                    found = true;
                }
            }
        }
    }
    doneContext();
    return found;
}

bool CGraphicView::snapWindowPoint(QPoint& point)
{
    CPoint3D model;
    // The point is converted back only after a successful snap; otherwise it stays as it was.
    return snapPoint(point, model) && windowPointOf(model, point);
}
