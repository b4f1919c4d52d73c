#pragma once
// What the area mesher hands the meshing library: an area's outline and lines in its own plane.
// The mesher (AreaMesher.cpp) lays an area out; the code that drives the meshing library lives in a
// module of its own (QMTDataGmsh), loaded when the first area is meshed, so that a start of the
// program (or a batch run) that meshes nothing does not load that library and all it needs.
#include "QMTData/AreaMesh.h"
#include "QMTData/Coordinate.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace areaMesher::detail {

struct Frame
{
    double axes[3][3];
    CCoordinate origin;
    void toLocal(const CCoordinate& p, double& u, double& v) const
    {
        const double d[3] = {p.x() - origin.x(), p.y() - origin.y(), p.z() - origin.z()};
        u = axes[0][0] * d[0] + axes[0][1] * d[1] + axes[0][2] * d[2];
        v = axes[1][0] * d[0] + axes[1][1] * d[1] + axes[1][2] * d[2];
    }
    double offPlane(const CCoordinate& p) const
    {
        return axes[2][0] * (p.x() - origin.x()) + axes[2][1] * (p.y() - origin.y())
            + axes[2][2] * (p.z() - origin.z());
    }
    CCoordinate toGlobal(double u, double v) const
    {
        return CCoordinate(origin.x() + u * axes[0][0] + v * axes[1][0], origin.y() + u * axes[0][1] + v * axes[1][1],
                           origin.z() + u * axes[0][2] + v * axes[1][2]);
    }
};

struct P2
{
    double u = 0.0, v = 0.0;
};

// The points of the mesh's outline and lines in the area's plane, each once, with the size of
// the plates about it.
class Points
{
public:
    explicit Points(double tol) : m_tol(tol) {}
    int at(const P2& p)
    {
        if (const int i = find(p); i >= 0)
            return i;
        m_points.push_back(p);
        m_size.push_back(0.0);
        m_grid[keyOf(p)].push_back(int(m_points.size()) - 1);
        return int(m_points.size()) - 1;
    }
    // The point within the tolerance of p, or -1.
    int find(const P2& p) const
    {
        const auto key = keyOf(p);
        for (long long du = -1; du <= 1; ++du)
            for (long long dv = -1; dv <= 1; ++dv)
                if (auto it = m_grid.find({key.first + du, key.second + dv}); it != m_grid.end())
                    for (int i : it->second)
                        if (std::hypot(m_points[size_t(i)].u - p.u, m_points[size_t(i)].v - p.v) < m_tol)
                            return i;
        return -1;
    }
    const P2& operator[](int i) const { return m_points[size_t(i)]; }
    int count() const { return int(m_points.size()); }
    // Asks for plates no larger than size about point i.
    void limit(int i, double size)
    {
        double& s = m_size[size_t(i)];
        s = s > 0.0 ? std::min(s, size) : size;
    }
    double size(int i) const { return m_size[size_t(i)]; }

private:
    std::pair<long long, long long> keyOf(const P2& p) const
    {
        return {std::llround(p.u / m_tol), std::llround(p.v / m_tol)};
    }
    double m_tol;
    std::vector<P2> m_points;
    std::vector<double> m_size;
    std::map<std::pair<long long, long long>, std::vector<int>> m_grid;
};

// What gmsh is given: the points with the plate size about each, the outlines as loops of points
// (the boundary first), the line pieces inside the area and the lone points inside it.
struct Layout
{
    const Points& pts;
    const std::vector<std::vector<int>>& loops;
    const std::set<std::pair<int, int>>& pieces;
    const std::vector<int>& embeddedPoints;
    double spacing;
    double size(int i) const { return pts.size(i) > 0.0 ? pts.size(i) : spacing; }
};

// Areas expected to give more plates than this are meshed in strips, about this many plates in
// each; the smoothing and recombination of a strip cost less than its share of one large
// surface's.
constexpr double kPlatesBeforeStrips = 6000.0;
constexpr double kPlatesPerStrip = 2500.0;
constexpr int kMostStrips = 16;

// The module's entry: meshes the layout (in strips when strips > 1, falling back to one surface
// when the strips do not give a sound mesh of the whole area) into mesh, in the area's frame; false
// when the meshing library fails. wholeArea is the area's net area, and areaScale its gross one
// (the tolerance of the strips' check).
using MeshLayoutEntry = bool (*)(const Frame& f, const Layout& layout, bool quadrilaterals, double maxSize, int strips,
                                 double plate, double wholeArea, double areaScale, CAreaMesh& mesh);
inline constexpr const char* kMeshLayoutEntry = "bvMeshAreaLayout";
inline constexpr const char* kMeshModule = "QMTDataGmsh";

} // namespace areaMesher::detail
