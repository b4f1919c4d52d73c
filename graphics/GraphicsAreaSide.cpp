/*
 * Turns one side of an area into a line and draws it with OpenGL. The constructor settles how many
 * result points the side has, and that count decides everywhere else between a straight line from
 * vertex to vertex and a line through displaced result nodes. Both kinds take their positions from
 * points(), which adds the offset of insetVector(). For a coloured line setupTextureCoords() has
 * to run before draw().
 */
#include "graphics/GraphicsAreaSide.h"

#include "graphics/GraphicsMember.h"

#include "QMTCore/gui/GLArrows.h"
#include "QMTData/Area.h"
#include "QMTData/AreaFilter.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/Direction.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// The area and the case are kept as plain pointers, so both must outlive this object. A point
// count above zero implies that area, case and results are all set; points() relies on that
// without checking again.
CGraphicsAreaSide::CGraphicsAreaSide(const CArea* area, int side, const CResultCase* resultCase)
    : m_area(area), m_side(side), m_case(resultCase && resultCase->isValid() ? resultCase : nullptr)
{
    m_results = m_area && m_case ? m_case->areaSideResults(*m_area, m_side) : nullptr;
    m_points = m_results && m_results->valid() ? m_results->points() : 0;
    if (m_points < 2)
        m_points = 0; // one point makes no line
}

// Old coordinates go first, so a call without results leaves the side untextured.
bool CGraphicsAreaSide::setupTextureCoords(const CAreaFilter& filter, double rangeMin, double rangeMax)
{
    m_textured = false;
    m_texture.clear();
    if (m_points == 0)
        return false;
    m_texture.reserve(size_t(m_points));
    // Values are numbered from 1 here, while points() asks for the nodes from 0.
    for (int i = 1; i <= m_points; ++i)
        m_texture.push_back(
            ContourCoordinate(m_results->shownValue(filter.resultType, filter.resultKind, i), rangeMin, rangeMax));
    m_textured = true;
    return true;
}

// A zero vector comes back when the vertices are missing or the side has no length; the line then
// lies on the boundary itself.
CPoint3D CGraphicsAreaSide::insetVector(bool shrink) const
{
    const int n = m_area ? m_area->vertices() : 0;
    const CCoordinate* p = n > 0 ? m_area->vertex(m_side) : nullptr;
    // The modulo closes the boundary: with four vertices side 3 ends at vertex 4 and side 4 at
    // vertex 1.
    const CCoordinate* q = n > 0 ? m_area->vertex(m_side % n + 1) : nullptr;
    if (!p || !q)
        return CPoint3D();
    double m[3][3];
    m_area->localAxes(m);
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int v = 1; v <= n; ++v) {
        const CCoordinate* c = m_area->vertex(v);
        for (int k = 0; k < 2; ++k) {
            const double t = c->x() * m[k][0] + c->y() * m[k][1] + c->z() * m[k][2];
            lo[k] = std::min(lo[k], t), hi[k] = std::max(hi[k], t);
        }
    }
    // The extents are measured along the area's local axes, so an area of 10 by 4 gives 0.08, or
    // 0.2 when shrunk, however it is turned in space.
    const double d = (shrink ? 0.05 : 0.02) * std::max(0.0, std::min(hi[0] - lo[0], hi[1] - lo[1]));
    double nx = 0, ny = 0, nz = 0;
    m_area->boundary().normal(nx, ny, nz);
    // The negated test also catches a normal that is not a number; global Z stands in for it.
    if (!(std::sqrt(nx * nx + ny * ny + nz * nz) > 0))
        nx = 0, ny = 0, nz = 1;
    // Inward: the normal crossed with the side (the boundary turns about its normal).
    const double ex = q->x() - p->x(), ey = q->y() - p->y(), ez = q->z() - p->z();
    // For a normal of (0, 0, 1) and a side along +X this gives +Y, the inner side of a
    // counter-clockwise boundary.
    double ix = ny * ez - nz * ey, iy = nz * ex - nx * ez, iz = nx * ey - ny * ex;
    const double li = std::sqrt(ix * ix + iy * iy + iz * iz);
    if (!(li > 0) || !std::isfinite(d / li))
        return CPoint3D();
    return CPoint3D(ix * d / li, iy * d / li, iz * d / li);
}

std::vector<CPoint3D> CGraphicsAreaSide::points(double scale, bool shrink) const
{
    std::vector<CPoint3D> out;
    const CPoint3D inset = insetVector(shrink);
    if (m_points == 0) {
        const int n = m_area ? m_area->vertices() : 0;
        const CCoordinate* p = n > 0 ? m_area->vertex(m_side) : nullptr;
        const CCoordinate* q = n > 0 ? m_area->vertex(m_side % n + 1) : nullptr;
        if (p && q) {
            out.emplace_back(p->x() + inset.x, p->y() + inset.y, p->z() + inset.z);
            out.emplace_back(q->x() + inset.x, q->y() + inset.y, q->z() + inset.z);
        }
        return out;
    }
    const CResultCase* rc = m_case;
    const CResultLayout* layout = rc->layout();
    out.reserve(size_t(m_points));
    for (int i = 1; i <= m_points; ++i) {
        const int node = m_results->node(i - 1);
        // A skipped node makes the list shorter than the point count, which is why draw() compares
        // sizes before it uses the texture.
        if (node < 0 || node >= layout->nodeCount())
            continue;
        CPoint3D at(layout->nodePosition(node, 0), layout->nodePosition(node, 1), layout->nodePosition(node, 2));
        // The layout's nodes come first among the case's results.
        if (const CResult* moved = scale != 0.0 ? rc->resultAt(node) : nullptr; moved && moved->isNode()) {
            at.x += scale * moved->displacement(edX, 0);
            at.y += scale * moved->displacement(edY, 0);
            at.z += scale * moved->displacement(edZ, 0);
        }
        out.emplace_back(at.x + inset.x, at.y + inset.y, at.z + inset.z);
    }
    return out;
}

void CGraphicsAreaSide::draw(double scale, bool shrink, float width, bool arrow) const
{
    const std::vector<CPoint3D> line = points(scale, shrink);
    if (line.size() < 2)
        return;
    const bool textured = m_textured && m_texture.size() == line.size();
    glBegin(GL_LINE_STRIP);
    for (size_t i = 0; i < line.size(); ++i) {
        if (textured)
            glTexCoord1d(m_texture[i]);
        glVertex3d(line[i].x, line[i].y, line[i].z);
    }
    glEnd();
    // Past this test the line is the plain one of exactly two points, which the arrow's
    // interpolation depends on.
    if (m_points > 0 || !arrow)
        return;
    // The side's direction: an arrow from 0.4 to 0.5 of its length.
    glColor3f(1.0f, 0.0f, 0.0f);
    const auto at = [&](double t) {
        return CPoint3D(line[0].x + (line[1].x - line[0].x) * t, line[0].y + (line[1].y - line[0].y) * t,
                        line[0].z + (line[1].z - line[0].z) * t);
    };
    DrawLineArrow(at(0.5), at(0.4), 1.0, width);
}
