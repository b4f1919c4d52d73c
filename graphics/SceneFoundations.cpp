// The scene's foundation pass: each foundation is a slab of its thickness hanging below its
// nodes, its top face the outline of its nodes and wall lines grown by twice the thickness on
// every side (so a footing under one column is a square pad), drawn as outlines and then as faces
// pushed back behind them, lit in Picture View.
#include "graphics/GraphicScene.h"

#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTData/Foundation.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
struct Slab
{
    std::vector<CPoint3D> top, bottom;
    double up[3] = {0, 0, 0}; // the unit vector up the support direction
};

// The slab of a foundation; empty when it has nothing to stand under or no thickness.
Slab slabOf(const CFoundation& f)
{
    Slab s;
    const double t = f.thickness();
    if (!(t > 0.0) || !std::isfinite(t))
        return s;
    s.top = f.footprint(2.0 * t);
    const int axis = f.supportAxis();
    s.up[axis] = 1.0;
    for (const CPoint3D& p : s.top)
        s.bottom.emplace_back(p.x - s.up[0] * t, p.y - s.up[1] * t, p.z - s.up[2] * t);
    return s;
}

void vertex(const CPoint3D& p)
{
    glVertex3d(p.x, p.y, p.z);
}
} // namespace

void CGraphicScene::drawFoundationGeometry(bool wire)
{
    const int n = theModel.foundations(EScope::All).size();
    for (int i = 1; i <= n; ++i) {
        const CFoundation* f = theModel.foundation(i, EScope::All);
        if (!f || !m_filter.isVisible(f))
            continue;
        const Slab s = slabOf(*f);
        if (s.top.size() < 3)
            continue;
        const size_t k = s.top.size();
        if (m_picking) {
            double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
            for (const auto* face : {&s.top, &s.bottom})
                for (const CPoint3D& p : *face) {
                    lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y), lo[2] = std::min(lo[2], p.z);
                    hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y), hi[2] = std::max(hi[2], p.z);
                }
            if (!mayHit(lo, hi, 1.0))
                continue;
            glLoadName(PickName(pickFoundation, i));
        } else {
            const COLORREF c = selectionColor(kColorFoundations, f->isSelected());
            SetGLColor(c);
            ApplyAmbientGLMaterial(c);
        }
        if (!m_picking && wire)
            RecordGL("Foundation", {double(i), f->thickness()}, s.top);
        if (wire) {
            for (const auto* face : {&s.top, &s.bottom}) {
                glBegin(GL_LINE_LOOP);
                for (const CPoint3D& p : *face)
                    vertex(p);
                glEnd();
            }
            glBegin(GL_LINES);
            for (size_t j = 0; j < k; ++j)
                vertex(s.top[j]), vertex(s.bottom[j]);
            glEnd();
            continue;
        }
        // The top counterclockwise seen from above, the bottom the other way, and the sides with
        // their outward normals.
        glNormal3dv(s.up);
        glBegin(GL_POLYGON);
        for (const CPoint3D& p : s.top)
            vertex(p);
        glEnd();
        glNormal3d(-s.up[0], -s.up[1], -s.up[2]);
        glBegin(GL_POLYGON);
        for (size_t j = k; j-- > 0;)
            vertex(s.bottom[j]);
        glEnd();
        glBegin(GL_QUADS);
        for (size_t j = 0; j < k; ++j) {
            const CPoint3D& a = s.top[j];
            const CPoint3D& b = s.top[(j + 1) % k];
            // The edge's direction crossed with up points out of a counterclockwise outline.
            const double e[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
            const double nx = e[1] * s.up[2] - e[2] * s.up[1], ny = e[2] * s.up[0] - e[0] * s.up[2],
                         nz = e[0] * s.up[1] - e[1] * s.up[0];
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len > 0)
                glNormal3d(nx / len, ny / len, nz / len);
            vertex(s.bottom[j]), vertex(s.bottom[(j + 1) % k]), vertex(b), vertex(a);
        }
        glEnd();
    }
}

void CGraphicScene::drawFoundations()
{
    trace("drawFoundations");
    if (!m_filter.CanShowFoundations() || theModel.foundations(EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    DisableGLLighting();
    if (m_picking) {
        StartSolidDrawing(gMemberPolygonOffset);
        drawFoundationGeometry(false);
        EndSolidDrawing();
        return;
    }
    const auto draw = [this] {
        StartWireframeDrawing(std::max(1.0f, ini.graphics().lineWidth));
        drawFoundationGeometry(true);
        EndWireframeDrawing();
        const bool lit = m_filter.flag(CWindowFilter::pictureView) && ini.graphics().lighting;
        if (lit)
            ApplyDefaultGLLight();
        StartSolidDrawing(gMemberPolygonOffset);
        drawFoundationGeometry(false);
        EndSolidDrawing();
        if (lit)
            DisableGLLighting();
    };
    drawCompiled(cpFoundations, draw,
                 passKey({ini.graphics().lineWidth, ini.graphics().lighting ? 1.0f : 0.0f},
                         {kColorFoundations, kColorUnHighlighted}));
}
