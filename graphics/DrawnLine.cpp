#include "graphics/DrawnLine.h"

#include "graphics/GraphicsContourBar.h"
#include "graphics/GraphicsMember.h"
#include "graphics/ViewCamera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kBands = CGraphicsContourBar::kBands;

double distance2(const CPoint3D& p, const CPoint3D& q)
{
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z);
}

CPoint3D between(const CPoint3D& p, const CPoint3D& q, double w)
{
    return CPoint3D(p.x + (q.x - p.x) * w, p.y + (q.y - p.y) * w, p.z + (q.z - p.z) * w);
}

// Whether the straight segment from point a to point c draws what the points a .. c draw.
bool joins(const std::vector<CPoint3D>& p, const std::vector<double>& t, std::size_t a, std::size_t c, double tol)
{
    const CPoint3D& pa = p[a];
    const CPoint3D& pc = p[c];
    const double d[3] = {pc.x - pa.x, pc.y - pa.y, pc.z - pa.z};
    const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double tol2 = tol * tol;
    const bool coloured = !t.empty();
    // Every point within the tolerance of the segment: then so is the whole line through them
    // (the distance to a segment is largest at a line's corners), and, as that line runs from a
    // to c, every point of the segment is within the tolerance of it.
    for (std::size_t j = a + 1; j < c; ++j) {
        const double w = length2 > 0.0
            ? std::clamp(((p[j].x - pa.x) * d[0] + (p[j].y - pa.y) * d[1] + (p[j].z - pa.z) * d[2]) / length2, 0.0, 1.0)
            : 0.0;
        if (!(distance2(p[j], between(pa, pc, w)) <= tol2))
            return false;
        if (coloured && !(std::abs(t[j] - (t[a] + (t[c] - t[a]) * w)) <= kCoordinateTolerance))
            return false;
    }
    if (!coloured)
        return true;
    // Each band boundary crossed as often (the segment crosses it at most once) and at the same
    // place.
    for (int k = 1; k < kBands; ++k) {
        const double level = double(k) / kBands;
        int crossings = 0;
        CPoint3D where;
        for (std::size_t j = a; j < c; ++j)
            if ((t[j] < level) != (t[j + 1] < level)) {
                ++crossings;
                where = between(p[j], p[j + 1], (level - t[j]) / (t[j + 1] - t[j]));
            }
        const bool crossed = (t[a] < level) != (t[c] < level);
        if (crossings != (crossed ? 1 : 0))
            return false;
        if (crossed && !(distance2(where, between(pa, pc, (level - t[a]) / (t[c] - t[a]))) <= tol2))
            return false;
    }
    return true;
}
} // namespace

std::vector<std::size_t> DrawnPoints(const std::vector<CPoint3D>& points, const std::vector<double>& coords,
                                     double tolerance)
{
    const std::size_t n = points.size();
    const std::vector<double> none;
    const std::vector<double>& t = coords.size() == n ? coords : none;
    std::vector<std::size_t> kept;
    if (n == 0)
        return kept;
    kept.push_back(0);
    // From each point kept, the farthest point the straight segment can reach.
    for (std::size_t a = 0; a + 1 < n;) {
        std::size_t c = a + 1;
        if (tolerance > 0.0)
            while (c + 1 < n && joins(points, t, a, c + 1, tolerance))
                ++c;
        kept.push_back(c);
        a = c;
    }
    return kept;
}

void DrawResultLine(const CGraphicsMember& line, double tolerance)
{
    if (!(tolerance > 0.0)) {
        line.Draw();
        return;
    }
    const std::vector<CPoint3D>& p = line.points();
    const std::vector<double>& t = line.textureCoords();
    const bool textured = t.size() == p.size();
    const std::vector<std::size_t> kept = DrawnPoints(p, t, tolerance);
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        for (std::size_t k : {kept[i], kept[i + 1]}) {
            if (textured)
                glTexCoord1d(t[k]);
            glVertex3d(p[k].x, p[k].y, p[k].z);
        }
}

double PixelSize(const CViewCamera& camera)
{
    if (camera.viewportWidth < 1 || camera.viewportHeight < 1)
        return 0.0;
    const double pixel = camera.zoom
        * std::min(camera.visibleWidth() / camera.viewportWidth, camera.visibleHeight() / camera.viewportHeight);
    return pixel > 0.0 && std::isfinite(pixel) ? pixel : 0.0;
}

double PixelTolerance(const CViewCamera& camera)
{
    const double pixel = PixelSize(camera);
    return pixel > 0.0 ? std::exp2(std::floor(std::log2(0.25 * pixel))) : 0.0;
}

double UndisplacedDashRepeat(const CViewCamera& camera, int members)
{
    return members > kManyMembers ? 2 * kDashPixels * PixelSize(camera) : 0.0;
}

bool DrawUndisplacedLines(int elements, bool interactive)
{
    return !interactive || elements <= kManyMembers;
}

double ResultLineTolerance(const CViewCamera& camera, int members)
{
    return members > kManyMembers ? PixelTolerance(camera) : 0.0;
}
