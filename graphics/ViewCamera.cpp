/*
 * Keeps an orthographic camera (extents, zoom, pan centre, pivot and angles) and turns it into
 * OpenGL matrices. Zooming, panning and setView change the fields and then call applyProjection,
 * which also reloads the model view. screenToModel uses the same visible size as the projection,
 * so cursor positions and drawing agree. beginPick and endPick enclose a drawing in selection
 * mode. updatePixelSizes carries the camera's scale into the shared ini settings, from which the
 * scene takes its symbol sizes.
 */
#include "graphics/ViewCamera.h"

#include "QMTCore/AABB.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/Matrix44.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Ini.h"

#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Camera changes made while no OpenGL context is current (a window not shown yet, or one whose
// OpenGL set-up failed) change the camera alone; the next frame loads them.
bool haveContext()
{
    return QOpenGLContext::currentContext() != nullptr;
}

void writePoint(obfstream& out, const CPoint3D& p)
{
    out << p.x << p.y << p.z;
}
void readPoint(ibfstream& in, CPoint3D& p)
{
    in >> p.x >> p.y >> p.z;
}
} // namespace

double CViewCamera::visibleWidth() const
{
    // The extents fit the shorter side of the viewport and the longer side shows more: at aspect
    // 2, extents of 100 show 200 across and 100 up.
    return aspect >= 1.0 ? extents.x * aspect : extents.x;
}

double CViewCamera::visibleHeight() const
{
    return aspect < 1.0 ? extents.y / aspect : extents.y;
}

void CViewCamera::applyProjection() const
{
    if (!haveContext())
        return;
    glMatrixMode(GL_PROJECTION);
    if (picking) {
        // The push lets endPick pop back to the former projection. Each call while picking pushes
        // again but endPick pops once, so this must run only once between beginPick and endPick.
        glPushMatrix();
        glLoadIdentity();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Has to precede glOrtho, since it narrows the finished projection to the pick area.
        // OpenGL counts y from the bottom, hence the flip.
        gluPickMatrix(pickPoint[0], viewport[3] - pickPoint[1], pickSize[0], pickSize[1], viewport);
    } else {
        glLoadIdentity();
    }
    const double w = zoom * visibleWidth() / 2;
    const double h = zoom * visibleHeight() / 2;
    const double d = 10.0 * extents.z;
    glOrtho(panCentre.x - w, panCentre.x + w, panCentre.y - h, panCentre.y + h, panCentre.z - d, panCentre.z + d);
    glMatrixMode(GL_MODELVIEW);
    applyModelView();
}

void CViewCamera::applyModelView() const
{
    if (!haveContext())
        return;
    glLoadIdentity();
    // Applied last to the points: the closing translation takes the pivot to the origin, the
    // rotations turn about it, and this one puts it back.
    glTranslated(pivot.x, pivot.y, pivot.z);
    // The vertical axis of the model points up the screen; the angles turn about the screen's
    // horizontal axis first, then about the vertical axis of the model.
    float first[3] = {1, 0, 0}, second[3] = {0, 1, 0};
    // first and second are the model axes that lie along the screen's horizontal and vertical
    // after the fixed turns. For axis 2, model z points up and model y to the right, the same
    // pairing as in screenSize.
    switch (verticalAxis) {
    case 0:
        glRotatef(90.0f, 0, 0, 1);
        glRotatef(90.0f, 1, 0, 0);
        first[0] = 0, first[2] = 1;
        second[0] = 1, second[1] = 0;
        break;
    case 2:
        glRotatef(-90.0f, 1, 0, 0);
        glRotatef(-90.0f, 0, 0, 1);
        first[0] = 0, first[1] = 1;
        second[1] = 0, second[2] = 1;
        break;
    default:
        break;
    }
    glRotatef(float(angles.x * RAD2DEG), first[0], first[1], first[2]);
    glRotatef(float(angles.y * RAD2DEG), second[0], second[1], second[2]);
    glTranslated(-pivot.x, -pivot.y, -pivot.z);
}

void CViewCamera::setViewport(int width, int height)
{
    // A collapsed window counts as 10 pixels, so the divisions by viewport size still work.
    viewportWidth = width < 1 ? 10 : width;
    viewportHeight = height < 1 ? 10 : height;
    if (haveContext())
        glViewport(0, 0, viewportWidth, viewportHeight);
    setAspect(viewportWidth, viewportHeight);
    applyProjection();
    updatePixelSizes();
}

void CViewCamera::refreshViewport()
{
    setViewport(viewportWidth, viewportHeight);
    updatePixelSizes();
}

void CViewCamera::setAspect(int width, int height)
{
    aspect = height > 0 ? double(width) / double(height) : 1.0;
}

void CViewCamera::dragRotate(double a, double b)
{
    // The angles are in radians, so 75 units of b make one radian. They are not loaded into OpenGL
    // here.
    angles.x += b / 75.0;
    angles.y += a / 50.0;
}

void CViewCamera::getView(CPoint3D& outExtents, CPoint3D& outPanCentre, CPoint3D& outAngles, double& outZoom) const
{
    outExtents = extents;
    outPanCentre = panCentre;
    outAngles = angles;
    outZoom = zoom;
}

void CViewCamera::setView(const CPoint3D& newExtents, const CPoint3D& newPanCentre, const CPoint3D& newAngles,
                          double newZoom)
{
    extents = newExtents;
    panCentre = newPanCentre;
    angles = newAngles;
    zoom = newZoom;
    // The pivot follows the pan centre in x and y only; its z is kept.
    pivot.x = panCentre.x;
    pivot.y = panCentre.y;
    applyProjection();
}

void CViewCamera::scaleZoom(double factor)
{
    zoom *= factor;
    applyProjection();
}

void CViewCamera::zoomAtPoint(int x, int y, double factor)
{
    double x0, y0, x1, y1;
    // Notes the model point under the cursor, so that the pan can bring it back there after
    // zooming. With the point 25 right of the centre and a factor of 0.5, it moves to 12.5, and
    // the centre shifts right by 12.5.
    screenToModel(x, y, x0, y0);
    zoom *= factor;
    applyProjection();
    screenToModel(x, y, x1, y1);
    panCentre.x -= x1 - x0;
    panCentre.y -= y1 - y0;
    applyProjection();
}

void CViewCamera::zoomToRect(int left, int top, int right, int bottom)
{
    // The larger ratio wins, so the whole rectangle stays in view: 200 by 300 pixels in an 800 by
    // 600 window gives 0.5, not 0.25.
    const double factor = std::max(std::abs(right - left) / double(std::max(viewportWidth, 1)),
                                   std::abs(bottom - top) / double(std::max(viewportHeight, 1)));
    if (!(factor > 0.0))
        return;
    // Must run before zoom changes, as the pixels refer to the old scale. Writing straight into
    // panCentre works because x and y each depend only on their own old value.
    screenToModel((left + right) / 2, (top + bottom) / 2, panCentre.x, panCentre.y);
    zoom *= factor;
    applyProjection();
}

void CViewCamera::panPixels(int dx, int dy)
{
    if (viewportHeight <= 0 || viewportWidth <= 0)
        return;
    const double wz = extents.x * zoom * (aspect >= 1.0 ? aspect : 1.0);
    const double hz = extents.y * zoom / (aspect < 1.0 ? aspect : 1.0);
    panCentre.x -= wz / viewportWidth * dx;
    // Pixel y grows downwards and model y upwards, so the signs differ and the model follows the
    // drag.
    panCentre.y += hz / viewportHeight * dy;
    applyProjection();
}

void CViewCamera::screenToModel(int px, int py, double& x, double& y) const
{
    const int dx = px - int(0.5 * viewportWidth);
    const int dy = viewportHeight - int(0.5 * viewportHeight) - py;
    // In an 800 pixel window showing 100 units at zoom 1, pixel 600 is 200 right of the middle, or
    // 25 units from panCentre.x.
    x = visibleWidth() * zoom * dx / viewportWidth + panCentre.x;
    y = visibleHeight() * zoom * dy / viewportHeight + panCentre.y;
}

void CViewCamera::fitExtents(const CAABB& box)
{
    zoom = 1.0;
    extents = CPoint3D(1.2 * box.Width(), 1.2 * box.Height(), 1.2 * box.Depth());
    // An empty box (or one without a place) takes the size of the first construction grid, when
    // it is shown.
    if (box.Width() >= 1e20 || box.Height() >= 1e20) {
        if (const CGraphicGrid* grid = theGridManager.grid(1); grid && grid->isVisible()) {
            const CPoint3D size = grid->extents();
            extents.x = 1.05 * size.x;
            extents.y = 1.05 * size.y;
            extents.z = std::max(2 * extents.x, 2 * extents.y);
        } else {
            extents = CPoint3D(50.0, 50.0, 100.0);
        }
    }
    if (!(extents.x > 0))
        extents.x = 50.0;
    if (!(extents.y > 0))
        extents.y = 50.0;
    if (!(extents.z > 0))
        extents.z = 100.0;
    // A cube keeps one zoom valid for each direction. A box of 100 by 50 by 20 gives 120 with the
    // margin and a side of 240; fitBox then sets zoom to 100 / 240 in the default orientation.
    const double side = 2.0 * std::max({extents.x, extents.y, extents.z});
    extents = CPoint3D(side, side, side);
    applyProjection();
}

void CViewCamera::screenSize(double width, double height, double depth, double& w, double& h) const
{
    switch (verticalAxis) {
    case 2:
        w = height, h = depth;
        break;
    case 0:
        w = depth, h = width;
        break;
    default:
        w = width, h = height;
        break;
    }
}

void CViewCamera::zoomToSize(double w, double h)
{
    // The larger size decides, since the extents fit the shorter side of the viewport. Zero sizes
    // give zoom 1.
    if (w > h)
        zoom = w > 0 && !zero(extents.x) ? w / extents.x : 1.0;
    else
        zoom = h > 0 && !zero(extents.y) ? h / extents.y : 1.0;
}

void CViewCamera::fitBox(const CAABB& box)
{
    fitExtents(box);
    double w = 0, h = 0;
    if (!box.isEmpty()) {
        screenSize(box.Width(), box.Height(), box.Depth(), w, h);
        // Set after fitExtents has loaded the projection, so centre and zoom reach OpenGL with the
        // next applyProjection.
        panCentre = pivot = box.Center();
    }
    zoomToSize(w, h);
}

void CViewCamera::fitRotatedBox(const CAABB& box)
{
    if (box.isEmpty())
        return;
    const CVector3D e = box.Extents();
    CMatrix44 turn;
    turn.SetEulerAngles(angles.x, angles.y, angles.z);
    CPoint3D lo(1e9, 1e9, 1e9), hi(-1e9, -1e9, -1e9);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs, which gives all eight corners.
        const CPoint3D c((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
        const CPoint3D t = turn.RightMultiply(c);
        lo = CPoint3D(std::min(lo.x, t.x), std::min(lo.y, t.y), std::min(lo.z, t.z));
        hi = CPoint3D(std::max(hi.x, t.x), std::max(hi.y, t.y), std::max(hi.z, t.z));
    }
    // The corners at plus and minus the half sizes span the whole turned box.
    double w = 0, h = 0;
    screenSize(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, w, h);
    zoomToSize(1.15 * w, 1.15 * h);
    panCentre = pivot = box.Center();
}

void CViewCamera::beginPick(int x, int y, int width, int height, int bufferSize, std::uint32_t* buffer)
{
    if (!haveContext())
        return;
    picking = 1;
    pickPoint[0] = x, pickPoint[1] = y;
    pickSize[0] = width, pickSize[1] = height;
    // The buffer must be given before entering GL_SELECT, and the name calls are ignored outside
    // that mode. The pushed 0 gives glLoadName an entry to replace. The buffer must last until
    // endPick has read it.
    glSelectBuffer(bufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    applyProjection();
}

int CViewCamera::endPick(const std::uint32_t* buffer, CHitRecordCollection& hits)
{
    if (!picking) {
        hits.clear();
        return 0;
    }
    picking = 0;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    // Leaving selection mode returns the number of hit records, or a negative value when the
    // buffer overflowed.
    const int count = glRenderMode(GL_RENDER);
    LoadHitRecordCollection(hits, count, buffer);
    return count;
}

double CViewCamera::pixelsToModel(double pixels, bool capZoom) const
{
    // With the cap, symbols stop growing in model units beyond zoom 1.05. At zoom 2, extents of
    // 240, 800 pixels and a print scale of 1, 10 pixels become 3.15 instead of 6.
    const double z = capZoom ? std::min(zoom, 1.05) : zoom;
    const double v = viewportWidth > 0 ? viewportWidth : 50;
    return z * extents.x * printScale / v * pixels;
}

void CViewCamera::updatePixelSizes() const
{
    const CSizeSection& size = ini.size();
    // These settings are shared, so the camera updated last decides the sizes.
    CGraphicsSection& g = ini.graphics();
    const double r = pixelRatio > 0.0 ? pixelRatio : 1.0;
    g.lineWidth = float(size.size(0) * r);
    g.pointSize = float(size.size(1) * r);
    g.symbolSize = float(pixelsToModel(size.size(2) * r, true));
    g.arrowSize = float(pixelsToModel(size.size(3) * r, true));
    g.braceSize = float(pixelsToModel(size.size(0) * r, false));
    g.largeWidth = float(pixelsToModel(size.size(1) * r, false));
}

bool CViewCamera::write(obfstream& out) const
{
    out << std::int16_t(kRecordVersion);
    writePoint(out, extents);
    writePoint(out, panCentre);
    writePoint(out, pivot);
    writePoint(out, angles);
    out << std::int32_t(viewportWidth) << std::int32_t(viewportHeight) << zoom << aspect;
    return true;
}

bool CViewCamera::read(ibfstream& in)
{
    std::int16_t version = 0;
    in >> version;
    if (!in.good() || version != kRecordVersion)
        return false;
    // Reads into a copy, so a failed read leaves the camera as it was. The stored viewport and
    // aspect are read to get past them but not adopted.
    CViewCamera c = *this;
    readPoint(in, c.extents);
    readPoint(in, c.panCentre);
    readPoint(in, c.pivot);
    readPoint(in, c.angles);
    std::int32_t width = 0, height = 0;
    double readZoom = 1.0, readAspect = 1.0;
    in >> width >> height >> readZoom >> readAspect;
    if (!in.good())
        return false;
    c.zoom = readZoom;
    *this = c;
    return true;
}

int CViewCamera::ReadLegacyViewState(ibfstream& in)
{
    std::int16_t version = 0, s = 0;
    std::int32_t i = 0;
    double d = 0.0;
    in >> version;
    // The values are read only to move through the record in its fixed order; the camera is not
    // changed.
    for (int k = 0; k < 8; ++k)
        in >> d;
    in >> i >> i >> s;
    for (int k = 0; k < 7; ++k)
        in >> d;
    for (int k = 0; k < 64; ++k)
        in >> d;
    double last[6] = {};
    for (double& v : last)
        in >> v;
    if (!in.good() || last[0] < 0.0 || last[1] < 0.0)
        return 8;
    return 0;
}
