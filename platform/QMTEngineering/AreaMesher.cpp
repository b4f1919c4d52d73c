/*
 * Fills a plane area with triangles and quadrilaterals by way of the Gmsh library. The outline,
 * the holes and the given inside points are turned into the area's own plane coordinates,
 * described to Gmsh as a surface and meshed in two dimensions. The nodes and elements are then
 * read back, turned to global coordinates, given one sense of rotation and stripped of unused
 * points. Gmsh's model and options are global to the process, so a lock is held from the first
 * Gmsh call to the last.
 */
#include "QMTEngineering/AreaMesher.h"

#include "QMTData/Area.h"

#include <gmsh.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace areaMesher {
namespace {

// The mesher keeps one global state: one area is meshed at a time.
std::mutex& mesherLock()
{
    // A function's static is constructed once even when several threads make the first call
    // together.
    static std::mutex lock;
    return lock;
}

// The area's plane as a coordinate system: the rows of axes are the local directions, of which
// only the first two are used. toGlobal undoes toLocal only while those rows are perpendicular
// unit vectors. With origin (10, 0, 0) and rows (0, 1, 0) and (0, 0, 1), the point (10, 2, 3)
// becomes u = 2, v = 3 and comes back as (10, 2, 3).
struct Frame
{
    double axes[3][3];
    CCoordinate origin;
    void toLocal(const CCoordinate& p, double& u, double& v) const
    {
        // The distance out of the plane is dropped, so a point slightly off it is projected onto
        // it.
        const double d[3] = {p.x() - origin.x(), p.y() - origin.y(), p.z() - origin.z()};
        u = axes[0][0] * d[0] + axes[0][1] * d[1] + axes[0][2] * d[2];
        v = axes[1][0] * d[0] + axes[1][1] * d[1] + axes[1][2] * d[2];
    }
    CCoordinate toGlobal(double u, double v) const
    {
        return CCoordinate(origin.x() + u * axes[0][0] + v * axes[1][0], origin.y() + u * axes[0][1] + v * axes[1][1],
                           origin.z() + u * axes[0][2] + v * axes[1][2]);
    }
};

// Adds the chain as a closed loop of lines, each point sized by its shorter neighbouring edge
// (but no finer than floor); the loop's tag, or 0 when the chain has repeated points.
int addLoop(const CChain& c, const Frame& f, double floor)
{
    const int n = c.points();
    std::vector<int> points, lines;
    for (int i = 1; i <= n; ++i) {
        // Chain points count from 1 and wrap round: with n = 4, point 1 has 4 before it and 2
        // after it, and point 4 is followed by 1.
        const CCoordinate& prev = *c.point((i + n - 2) % n + 1);
        const CCoordinate& p = *c.point(i);
        const CCoordinate& next = *c.point(i % n + 1);
        // With edges of 2 and 0.5 and a floor of 0.1 the size is 0.5; an edge of 0.02 would give
        // 0.1.
        const double size = std::max(std::min(prev.distanceTo(p), p.distanceTo(next)), floor);
        double u, v;
        f.toLocal(p, u, v);
        points.push_back(gmsh::model::geo::addPoint(u, v, 0.0, size));
    }
    // Neighbouring lines share their point tags, and the last line returns to the first point,
    // which closes the loop.
    for (int i = 0; i < n; ++i)
        lines.push_back(gmsh::model::geo::addLine(points[size_t(i)], points[size_t((i + 1) % n)]));
    return gmsh::model::geo::addCurveLoop(lines);
}

} // namespace

bool meshArea(const CArea& area, const std::vector<CCoordinate>& inside, CAreaMesh& mesh, QString& error)
{
    // Emptied first, so that the early return below also leaves no earlier mesh behind.
    mesh = CAreaMesh();
    if (!area.formsAPlane() || area.area(true) <= 0.0) {
        error = QStringLiteral("Area %1 cannot be meshed: its boundary does not enclose a plane region.").arg(area.name());
        return false;
    }
    Frame f;
    area.localAxes(f.axes);
    f.origin = *area.vertex(1);
    // No plate smaller than a hundredth of the area's size across.
    const double floor = std::sqrt(area.area(false)) / 100.0;

    // Also guards the started flag, which stays false if initialize throws, so that the next call
    // tries again.
    std::lock_guard<std::mutex> hold(mesherLock());
    try {
        static bool started = false;
        if (!started) {
            // The last argument keeps Gmsh from reading the user's configuration files, which
            // could change the options.
            gmsh::initialize(0, nullptr, false);
            started = true;
        }
        gmsh::option::setNumber("General.Terminal", 0);
        gmsh::option::setNumber("General.Verbosity", 0);
        // Removes what a call that ended in an exception may have left in the global state.
        gmsh::clear();
        gmsh::model::add("area");
        // Order matters: Gmsh takes the first loop as the outline and the later ones as holes.
        std::vector<int> loops{addLoop(area.boundary(), f, floor)};
        for (int h = 1; h <= area.holes(); ++h)
            loops.push_back(addLoop(*area.hole(h), f, floor));
        const int surface = gmsh::model::geo::addPlaneSurface(loops);
        // Points inside take the boundary's mean spacing.
        const CChain& outline = area.boundary();
        double perimeter = 0.0;
        for (int k = 1; k <= outline.points(); ++k)
            perimeter += outline.point(k)->distanceTo(*outline.point(k % outline.points() + 1));
        // A perimeter of 20 with 8 points gives a spacing of 2.5.
        const double spacing = std::max(perimeter / outline.points(), floor);
        std::vector<int> embedded;
        for (const CCoordinate& p : inside) {
            double u, v;
            f.toLocal(p, u, v);
            embedded.push_back(gmsh::model::geo::addPoint(u, v, 0.0, spacing));
        }
        // Points and surfaces of the geo kernel become visible to the mesher only here, so this
        // has to come before embed and generate.
        gmsh::model::geo::synchronize();
        // Embedding is what makes each inside point a node of the surface mesh; merely adding the
        // point would not.
        if (!embedded.empty())
            gmsh::model::mesh::embed(0, embedded, 2, surface);
        gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 1);
        gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 1);
        if (area.useQuadrilateralElements()) {
            gmsh::option::setNumber("Mesh.Algorithm", 6);
            gmsh::option::setNumber("Mesh.RecombineAll", 1);
            gmsh::option::setNumber("Mesh.RecombinationAlgorithm", 0); // the simple way gives the better-shaped plates here
        } else {
            gmsh::option::setNumber("Mesh.Algorithm", 6);
            // Options outlive gmsh::clear(), so recombination must be switched off explicitly
            // after an area that used quadrilaterals.
            gmsh::option::setNumber("Mesh.RecombineAll", 0);
        }
        gmsh::model::mesh::generate(2);

        std::vector<std::size_t> tags;
        std::vector<double> coords, parametric;
        gmsh::model::mesh::getNodes(tags, coords, parametric, -1, -1, false, false);
        std::map<std::size_t, int> index;
        std::vector<std::pair<double, double>> local;
        for (size_t i = 0; i < tags.size(); ++i) {
            // Node tags need not be consecutive, so elements find their points through this map.
            index[tags[i]] = int(i);
            local.emplace_back(coords[3 * i], coords[3 * i + 1]);
            mesh.points.push_back(f.toGlobal(coords[3 * i], coords[3 * i + 1]));
        }
        // Both element types are read in either mode, since recombining may leave some triangles.
        // A triangle keeps -1 as its fourth corner.
        for (const auto& [type, corners] : {std::pair{2, 3}, std::pair{3, 4}}) {
            std::vector<std::size_t> elements, nodes;
            gmsh::model::mesh::getElementsByType(type, elements, nodes);
            for (size_t e = 0; e < elements.size(); ++e) {
                std::array<int, 4> plate{-1, -1, -1, -1};
                for (int k = 0; k < corners; ++k)
                    plate[size_t(k)] = index.at(nodes[e * size_t(corners) + size_t(k)]);
                // Corners run anticlockwise about the area's normal.
                double twice = 0.0;
                for (int k = 0; k < corners; ++k) {
                    const auto& a = local[size_t(plate[size_t(k)])];
                    const auto& b = local[size_t(plate[size_t((k + 1) % corners)])];
                    // Sums to twice the signed area: (0,0), (1,0), (0,1) gives 1, and the opposite
                    // order gives -1 and is reversed.
                    twice += a.first * b.second - b.first * a.second;
                }
                // Only the real corners are turned, so (5, 7, 9, -1) becomes (9, 7, 5, -1) with
                // the -1 still last.
                if (twice < 0.0)
                    std::reverse(plate.begin(), plate.begin() + corners);
                mesh.plates.push_back(plate);
            }
        }
        gmsh::clear();
        // Only the points that plates use are kept.
        std::vector<int> renumber(mesh.points.size(), -1);
        std::vector<CCoordinate> used;
        for (auto& plate : mesh.plates)
            for (int& k : plate)
                if (k >= 0) {
                    // Points are numbered in order of first use: a first plate (4, 7, 9, -1)
                    // becomes (0, 1, 2, -1), and later plates using point 7 get 1.
                    if (renumber[size_t(k)] < 0) {
                        renumber[size_t(k)] = int(used.size());
                        used.push_back(mesh.points[size_t(k)]);
                    }
                    k = renumber[size_t(k)];
                }
        mesh.points = std::move(used);
    } catch (...) {
        // Catches Gmsh's errors as well as index.at on an unknown tag; plates already gathered are
        // discarded.
        mesh = CAreaMesh();
        error = QStringLiteral("Area %1 could not be meshed into plates.").arg(area.name());
        return false;
    }
    if (mesh.isEmpty() || !mesh.isSound()) {
        mesh = CAreaMesh();
        error = QStringLiteral("Area %1 could not be meshed into plates.").arg(area.name());
        return false;
    }
    return true;
}

} // namespace areaMesher
