// The meshing library's side of the area mesher (see AreaMesherLayout.h): a module of its own,
// loaded when the first area is meshed.
#include "QMTData/AreaMesherLayout.h"

#include <gmsh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace areaMesher::detail {
namespace {

// The mesher keeps one global state: one area is meshed at a time.
std::mutex& mesherLock()
{
    static std::mutex lock;
    return lock;
}

// The area as one plane surface with its lines and points embedded (the geometry kernel).
void addOneSurface(const Layout& l)
{
    std::vector<int> tagOf(size_t(l.pts.count()), 0);
    const auto tag = [&](int i) {
        if (tagOf[size_t(i)] == 0)
            tagOf[size_t(i)] = gmsh::model::geo::addPoint(l.pts[i].u, l.pts[i].v, 0.0, l.size(i));
        return tagOf[size_t(i)];
    };
    std::vector<int> curveLoops;
    for (const std::vector<int>& loop : l.loops) {
        std::vector<int> sides;
        for (size_t k = 0; k < loop.size(); ++k)
            sides.push_back(gmsh::model::geo::addLine(tag(loop[k]), tag(loop[(k + 1) % loop.size()])));
        curveLoops.push_back(gmsh::model::geo::addCurveLoop(sides));
    }
    const int surface = gmsh::model::geo::addPlaneSurface(curveLoops);
    std::vector<int> embeddedLines, embedded;
    for (const auto& [a, b] : l.pieces)
        embeddedLines.push_back(gmsh::model::geo::addLine(tag(a), tag(b)));
    for (int i : l.embeddedPoints)
        embedded.push_back(tag(i));
    gmsh::model::geo::synchronize();
    if (!embeddedLines.empty())
        gmsh::model::mesh::embed(1, embeddedLines, 2, surface);
    if (!embedded.empty())
        gmsh::model::mesh::embed(0, embedded, 2, surface);
}

// The area cut across its longer side into the given number of strips that share their cut lines
// (the solid-modelling kernel splits the surface, its lines and its holes where the cuts cross
// them, and embeds the lines and points in the strips they fall in). A cut keeps up to one and a
// half plates clear of the points across it, so that it makes no slivers at a chain corner or a
// line's end, nor runs along an edge (where points crowd, there is no cut).
std::vector<int> addStrips(const Layout& l, int count, double plate)
{
    namespace occ = gmsh::model::occ;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int i = 0; i < l.pts.count(); ++i) {
        const double c[2] = {l.pts[i].u, l.pts[i].v};
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    const int axis = hi[0] - lo[0] >= hi[1] - lo[1] ? 0 : 1;
    std::vector<double> across;
    for (int i = 0; i < l.pts.count(); ++i)
        across.push_back(axis == 0 ? l.pts[i].u : l.pts[i].v);
    std::sort(across.begin(), across.end());
    const auto clearance = [&](double c) {
        const auto it = std::lower_bound(across.begin(), across.end(), c);
        double d = 1e300;
        if (it != across.end())
            d = *it - c;
        if (it != across.begin())
            d = std::min(d, c - *std::prev(it));
        return d;
    };

    std::vector<int> tagOf(size_t(l.pts.count()), 0);
    const auto tag = [&](int i) {
        if (tagOf[size_t(i)] == 0)
            tagOf[size_t(i)] = occ::addPoint(l.pts[i].u, l.pts[i].v, 0.0, l.size(i));
        return tagOf[size_t(i)];
    };
    std::vector<int> curveLoops;
    for (const std::vector<int>& loop : l.loops) {
        std::vector<int> sides;
        for (size_t k = 0; k < loop.size(); ++k)
            sides.push_back(occ::addLine(tag(loop[k]), tag(loop[(k + 1) % loop.size()])));
        curveLoops.push_back(occ::addCurveLoop(sides));
    }
    const int surface = occ::addPlaneSurface(curveLoops);
    gmsh::vectorpair tools;
    for (const auto& [a, b] : l.pieces)
        tools.emplace_back(1, occ::addLine(tag(a), tag(b)));
    for (int i : l.embeddedPoints)
        tools.emplace_back(0, tag(i));
    const size_t firstCut = tools.size();
    const double span = hi[axis] - lo[axis], margin = 0.01 * span + plate;
    for (int k = 1; k < count; ++k) {
        const double want = lo[axis] + span * k / count;
        double at = want, best = -1e300;
        for (int j = -12; j <= 12; ++j) {
            const double c = want + j * plate / 4.0;
            const double score = std::min(clearance(c), 1.5 * plate) - 0.01 * std::abs(c - want);
            if (score > best) {
                best = score;
                at = c;
            }
        }
        // Where points crowd the whole stretch, no cut: it would run along an edge or a member,
        // or through a point.
        if (clearance(at) < plate / 4.0)
            continue;
        const int a = axis == 0 ? occ::addPoint(at, lo[1] - margin, 0.0) : occ::addPoint(lo[0] - margin, at, 0.0);
        const int b = axis == 0 ? occ::addPoint(at, hi[1] + margin, 0.0) : occ::addPoint(hi[0] + margin, at, 0.0);
        tools.emplace_back(1, occ::addLine(a, b));
    }
    gmsh::vectorpair out;
    std::vector<gmsh::vectorpair> pieces;
    occ::fragment({{2, surface}}, tools, out, pieces);
    occ::synchronize();

    // The cuts' pieces outside the area or in its holes bound no strip: they go.
    gmsh::vectorpair strips, bounds, loose;
    gmsh::model::getEntities(strips, 2);
    gmsh::model::getBoundary(strips, bounds, false, false, false);
    std::set<int> bounding;
    for (const auto& [dim, t] : bounds)
        bounding.insert(std::abs(t));
    for (size_t k = 1 + firstCut; k < pieces.size(); ++k)
        for (const auto& [dim, t] : pieces[k])
            if (dim == 1 && !bounding.count(t))
                loose.emplace_back(dim, t);
    std::vector<int> cuts;
    for (size_t k = 1 + firstCut; k < pieces.size(); ++k)
        for (const auto& [dim, t] : pieces[k])
            if (dim == 1 && bounding.count(t))
                cuts.push_back(t);
    if (!loose.empty())
        gmsh::model::removeEntities(loose, false);

    // The strips are built again from these pieces in the geometry kernel: gmsh meshes its plane
    // surfaces for much less than the solid-modelling kernel's (whose every point look-up asks
    // the kernel what the surface is). The points keep their sizes; the new ones where the cuts
    // cross an outline or a line take the plates' size.
    gmsh::vectorpair points;
    gmsh::model::getEntities(points, 0);
    struct Corner
    {
        int tag;
        double u, v, size;
    };
    std::vector<Corner> corners;
    for (const auto& dimTag : points) {
        std::vector<double> xyz;
        gmsh::model::getValue(0, dimTag.second, {}, xyz);
        if (xyz.size() < 2)
            throw std::runtime_error("point without place");
        const int i = l.pts.find(P2{xyz[0], xyz[1]});
        corners.push_back({dimTag.second, xyz[0], xyz[1], i >= 0 ? l.size(i) : plate});
    }
    struct Side
    {
        int tag, from, to;
    };
    std::vector<Side> sides;
    gmsh::vectorpair curves;
    gmsh::model::getEntities(curves, 1);
    for (const auto& [dim, t] : curves) {
        std::vector<int> up, down;
        gmsh::model::getAdjacencies(1, t, up, down);
        if (down.size() != 2)
            throw std::runtime_error("curve without two ends");
        sides.push_back({t, down[0], down[1]});
    }
    struct Strip
    {
        int tag;
        std::vector<int> boundary;
        gmsh::vectorpair embedded;
    };
    std::vector<Strip> faces;
    for (const auto& [dim, t] : strips) {
        Strip st{t, {}, {}};
        gmsh::vectorpair b;
        gmsh::model::getBoundary({{2, t}}, b, false, true, false);
        for (const auto& [d, c] : b)
            st.boundary.push_back(c);
        gmsh::model::mesh::getEmbedded(2, t, st.embedded);
        faces.push_back(std::move(st));
    }
    gmsh::clear();
    gmsh::model::add("area");
    namespace geo = gmsh::model::geo;
    std::map<int, const Corner*> cornerOf;
    for (const Corner& c : corners) {
        geo::addPoint(c.u, c.v, 0.0, c.size, c.tag);
        cornerOf[c.tag] = &c;
    }
    std::map<int, const Side*> sideOf;
    for (const Side& s : sides) {
        geo::addLine(s.from, s.to, s.tag);
        sideOf[s.tag] = &s;
    }
    // A curve's ends in the direction it is taken (turned when its tag is negative).
    const auto ends = [&](int c) {
        const Side& s = *sideOf.at(std::abs(c));
        return c > 0 ? std::pair{s.from, s.to} : std::pair{s.to, s.from};
    };
    for (const Strip& st : faces) {
        // The boundary's curves, each turned as the strip goes round it, chained into loops; the
        // loop that encloses the most is the strip's outline, the others its holes.
        std::vector<int> left = st.boundary;
        std::vector<std::pair<double, int>> loops; // twice the area enclosed, loop
        while (!left.empty()) {
            std::vector<int> loop{left.front()};
            left.erase(left.begin());
            while (ends(loop.back()).second != ends(loop.front()).first) {
                const int at = ends(loop.back()).second;
                const auto next = std::find_if(left.begin(), left.end(), [&](int c) { return ends(c).first == at; });
                if (next == left.end())
                    throw std::runtime_error("open loop");
                loop.push_back(*next);
                left.erase(next);
            }
            double twice = 0.0;
            for (int c : loop) {
                const auto [a, b] = ends(c);
                twice += cornerOf.at(a)->u * cornerOf.at(b)->v - cornerOf.at(b)->u * cornerOf.at(a)->v;
            }
            loops.emplace_back(std::abs(twice), geo::addCurveLoop(loop));
        }
        std::sort(loops.begin(), loops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<int> loopTags;
        for (const auto& loop : loops)
            loopTags.push_back(loop.second);
        geo::addPlaneSurface(loopTags, st.tag);
    }
    geo::synchronize();
    // The lines and points inside a strip stay embedded in it.
    for (const Strip& st : faces) {
        std::vector<int> lines, lone;
        for (const auto& [dim, t] : st.embedded)
            (dim == 1 ? lines : lone).push_back(t);
        if (!lines.empty())
            gmsh::model::mesh::embed(1, lines, 2, st.tag);
        if (!lone.empty())
            gmsh::model::mesh::embed(0, lone, 2, st.tag);
    }
    return cuts;
}

// The angle in degrees (0 to 180) between two directions whose cross product is y > 0 and dot
// product x: to within 1e-3 degrees, for a fraction of std::atan2's cost (the smoothing weighs
// every corner about a point at each move).
double angleOf(double y, double x)
{
    const double ax = std::abs(x);
    const double a = std::min(ax, y) / std::max(ax, y), s = a * a;
    double r = a * (0.9998660 + s * (-0.3302995 + s * (0.1801410 + s * (-0.0851330 + s * 0.0208351))));
    if (y > ax)
        r = M_PI / 2.0 - r;
    if (x < 0.0)
        r = M_PI - r;
    return r * (180.0 / M_PI);
}

// Laplace smoothing of the movable points of a mesh in its plane: each moves to the mean of its
// neighbours along plate edges, unless that makes the worst corner of its plates worse.
void smooth(std::vector<std::pair<double, double>>& uv, const std::vector<std::array<int, 4>>& plates,
            const std::vector<char>& movable, int passes)
{
    // For each point, its neighbours along plate edges (once each, in order) and the plates it
    // is a corner of, as stretches of two arrays.
    const size_t count = uv.size();
    std::vector<int> nearFrom(count + 1, 0), nearTo(count, 0), platesFrom(count + 1, 0);
    for (const auto& p : plates)
        for (int k = 0, n = p[3] < 0 ? 3 : 4; k < n; ++k) {
            nearFrom[size_t(p[size_t(k)]) + 1] += 2;
            ++platesFrom[size_t(p[size_t(k)]) + 1];
        }
    for (size_t i = 0; i < count; ++i) {
        nearFrom[i + 1] += nearFrom[i];
        platesFrom[i + 1] += platesFrom[i];
    }
    std::vector<int> near(static_cast<size_t>(nearFrom[count])), platesAt(static_cast<size_t>(platesFrom[count]));
    {
        std::vector<int> nearAt(nearFrom.begin(), nearFrom.end() - 1),
            plateAt(platesFrom.begin(), platesFrom.end() - 1);
        for (size_t e = 0; e < plates.size(); ++e) {
            const auto& p = plates[e];
            const int n = p[3] < 0 ? 3 : 4;
            for (int k = 0; k < n; ++k) {
                const size_t a = size_t(p[size_t(k)]);
                near[size_t(nearAt[a]++)] = p[size_t((k + 1) % n)];
                near[size_t(nearAt[a]++)] = p[size_t((k + n - 1) % n)];
                platesAt[size_t(plateAt[a]++)] = int(e);
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const auto first = near.begin() + nearFrom[i];
        std::sort(first, near.begin() + nearFrom[i + 1]);
        nearTo[i] = int(std::unique(first, near.begin() + nearFrom[i + 1]) - near.begin());
    }
    // A plate's worst corner: its largest angle deviation from a square's or an equilateral
    // triangle's (in degrees); above 180 when it does not turn anticlockwise or is not convex.
    const auto worst = [&](const std::array<int, 4>& p) {
        const int n = p[3] < 0 ? 3 : 4;
        const double ideal = n == 4 ? 90.0 : 60.0;
        double w = 0.0;
        for (int k = 0; k < n; ++k) {
            const auto& a = uv[size_t(p[size_t((k + n - 1) % n)])];
            const auto& o = uv[size_t(p[size_t(k)])];
            const auto& b = uv[size_t(p[size_t((k + 1) % n)])];
            const double au = a.first - o.first, av = a.second - o.second;
            const double bu = b.first - o.first, bv = b.second - o.second;
            const double turn = bu * av - bv * au;
            if (turn <= 0.0)
                return 360.0;
            const double angle = angleOf(turn, au * bu + av * bv);
            w = std::max(w, std::abs(angle - ideal));
        }
        return w;
    };
    // Each plate's worst corner as the points stand now.
    std::vector<double> worstOf(plates.size());
    for (size_t e = 0; e < plates.size(); ++e)
        worstOf[e] = worst(plates[e]);
    std::vector<double> moved;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < count; ++i) {
            const int near0 = nearFrom[i], nears = nearTo[i] - near0;
            if (!movable[i] || nears == 0)
                continue;
            double u = 0.0, v = 0.0;
            for (int k = near0; k < nearTo[i]; ++k) {
                u += uv[size_t(near[size_t(k)])].first;
                v += uv[size_t(near[size_t(k)])].second;
            }
            const std::pair<double, double> was = uv[i];
            double before = 0.0, after = 0.0;
            for (int k = platesFrom[i]; k < platesFrom[i + 1]; ++k)
                before = std::max(before, worstOf[size_t(platesAt[size_t(k)])]);
            uv[i] = {u / double(nears), v / double(nears)};
            moved.clear();
            for (int k = platesFrom[i]; k < platesFrom[i + 1]; ++k) {
                moved.push_back(worst(plates[size_t(platesAt[size_t(k)])]));
                after = std::max(after, moved.back());
            }
            if (after > before) {
                uv[i] = was;
                continue;
            }
            for (size_t k = 0; k < moved.size(); ++k)
                worstOf[size_t(platesAt[size_t(platesFrom[i]) + k])] = moved[k];
        }
}

// gmsh's mesh in the area's plane: its nodes (tags, and where each is) and its plates as places
// in that list, corners turning anticlockwise about the area's normal.
struct PlaneMesh
{
    std::vector<std::size_t> tags;
    std::vector<int> places; // by tag; -1 for none
    std::vector<std::pair<double, double>> uv;
    std::vector<std::array<int, 4>> plates;
    // The place of the node with the given tag.
    size_t at(std::size_t tag) const
    {
        if (tag >= places.size() || places[tag] < 0)
            throw std::out_of_range("no such node");
        return size_t(places[tag]);
    }
};

PlaneMesh readPlaneMesh()
{
    PlaneMesh m;
    std::vector<double> coords, parametric;
    gmsh::model::mesh::getNodes(m.tags, coords, parametric, -1, -1, false, false);
    m.places.assign(m.tags.empty() ? 0 : *std::max_element(m.tags.begin(), m.tags.end()) + 1, -1);
    for (size_t i = 0; i < m.tags.size(); ++i) {
        m.places[m.tags[i]] = int(i);
        m.uv.emplace_back(coords[3 * i], coords[3 * i + 1]);
    }
    for (const auto& [type, corners] : {std::pair{2, 3}, std::pair{3, 4}}) {
        std::vector<std::size_t> elements, nodes;
        gmsh::model::mesh::getElementsByType(type, elements, nodes, -1);
        for (size_t e = 0; e < elements.size(); ++e) {
            std::array<int, 4> plate{-1, -1, -1, -1};
            for (int k = 0; k < corners; ++k)
                plate[size_t(k)] = int(m.at(nodes[e * size_t(corners) + size_t(k)]));
            double twice = 0.0;
            for (int k = 0; k < corners; ++k) {
                const auto& a = m.uv[size_t(plate[size_t(k)])];
                const auto& b = m.uv[size_t(plate[size_t((k + 1) % corners)])];
                twice += a.first * b.second - b.first * a.second;
            }
            if (twice < 0.0)
                std::reverse(plate.begin(), plate.begin() + corners);
            m.plates.push_back(plate);
        }
    }
    return m;
}

// Reads the plates of all surfaces into mesh, in the area's plane (corners turning anticlockwise
// about its normal), keeping only the points that plates use.
void readPlates(const Frame& f, CAreaMesh& mesh, const std::vector<int>& cuts = {})
{
    PlaneMesh read = readPlaneMesh();
    const std::vector<std::size_t>& tags = read.tags;
    std::vector<std::pair<double, double>>& uv = read.uv;
    for (const auto& [u, v] : uv)
        mesh.points.push_back(f.toGlobal(u, v));
    mesh.plates = std::move(read.plates);
    if (!cuts.empty()) {
        // gmsh smooths each strip with the nodes on its cuts held: these nodes, and those inside,
        // are smoothed over the whole mesh.
        std::vector<char> movable(tags.size(), 0);
        const auto mark = [&](int dim, int tag) {
            std::vector<std::size_t> on;
            std::vector<double> xyz, par;
            gmsh::model::mesh::getNodes(on, xyz, par, dim, tag, false, false);
            for (std::size_t t : on)
                movable[read.at(t)] = 1;
        };
        gmsh::vectorpair strips;
        gmsh::model::getEntities(strips, 2);
        for (const auto& [dim, tag] : strips)
            mark(dim, tag);
        for (int c : cuts)
            mark(1, c);
        smooth(uv, mesh.plates, movable, 3);
        for (size_t i = 0; i < uv.size(); ++i)
            mesh.points[i] = f.toGlobal(uv[i].first, uv[i].second);
    }
    std::vector<int> renumber(mesh.points.size(), -1);
    std::vector<CCoordinate> used;
    for (auto& plate : mesh.plates)
        for (int& k : plate)
            if (k >= 0) {
                if (renumber[size_t(k)] < 0) {
                    renumber[size_t(k)] = int(used.size());
                    used.push_back(mesh.points[size_t(k)]);
                }
                k = renumber[size_t(k)];
            }
    mesh.points = std::move(used);
}

// The plates' area in the area's plane.
double platesArea(const Frame& f, const CAreaMesh& mesh)
{
    double twice = 0.0;
    for (const auto& plate : mesh.plates)
        for (int k = 0, n = plate[3] < 0 ? 3 : 4; k < n; ++k) {
            double au, av, bu, bv;
            f.toLocal(mesh.points[size_t(plate[size_t(k)])], au, av);
            f.toLocal(mesh.points[size_t(plate[size_t((k + 1) % n)])], bu, bv);
            twice += au * bv - bu * av;
        }
    return twice / 2.0;
}

// Smooths the triangles of all surfaces: the points inside each surface move (guarded, as in
// smooth), those on curves stay.
void smoothTriangles(int passes)
{
    PlaneMesh m = readPlaneMesh();
    const std::vector<std::size_t>& tags = m.tags;
    std::vector<std::pair<double, double>>& uv = m.uv;
    const std::vector<std::array<int, 4>>& plates = m.plates;
    std::vector<char> movable(tags.size(), 0);
    gmsh::vectorpair strips;
    gmsh::model::getEntities(strips, 2);
    std::vector<std::vector<std::size_t>> inside;
    for (const auto& [dim, tag] : strips) {
        std::vector<std::size_t> on;
        std::vector<double> xyz, par;
        gmsh::model::mesh::getNodes(on, xyz, par, dim, tag, false, false);
        for (std::size_t t : on)
            movable[m.at(t)] = 1;
        inside.push_back(std::move(on));
    }
    smooth(uv, plates, movable, passes);
    for (size_t s = 0; s < strips.size(); ++s) {
        std::vector<double> xyz, par;
        for (std::size_t t : inside[s]) {
            const auto& p = uv[m.at(t)];
            xyz.insert(xyz.end(), {p.first, p.second, 0.0});
        }
        gmsh::model::getParametrization(2, strips[s].second, xyz, par);
        for (size_t k = 0; k < inside[s].size(); ++k)
            gmsh::model::mesh::setNode(inside[s][k], {xyz[3 * k], xyz[3 * k + 1], 0.0}, {par[2 * k], par[2 * k + 1]});
    }
}

// Meshes what is in the model, on this thread. gmsh 4.8 can mesh the strips of a cut area on
// several threads, but its triangulation then depends on how the threads interleave (the same
// area gives a few plates more or fewer from run to run) and its recombination is not safe on
// several threads: an engineer gets the same plates for the same area every time instead.
void generate(bool quadrilaterals, double maxSize, bool strips = false)
{
    gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 1);
    gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 1);
    gmsh::option::setNumber("Mesh.MeshSizeMax", maxSize);
    gmsh::option::setNumber("Mesh.Algorithm", 6);
    // The simple recombination gives the better-shaped plates here.
    gmsh::option::setNumber("Mesh.RecombinationAlgorithm", 0);
    gmsh::option::setNumber("Mesh.Smoothing", 1);
    if (!strips || !quadrilaterals) {
        gmsh::option::setNumber("Mesh.RecombineAll", quadrilaterals ? 1 : 0);
        gmsh::model::mesh::generate(2);
        return;
    }
    // The strips' triangles are smoothed here rather than by gmsh before it recombines them (its
    // pass weighs every move with costly shape measures and costs more than the rest of the
    // triangulation); gmsh then recombines them and moves the quadrilaterals' corners as usual.
    gmsh::option::setNumber("Mesh.RecombineAll", 0);
    gmsh::option::setNumber("Mesh.Smoothing", 0);
    gmsh::model::mesh::generate(2);
    smoothTriangles(1);
    gmsh::option::setNumber("Mesh.Smoothing", 1);
    gmsh::model::mesh::recombine();
}

} // namespace
} // namespace areaMesher::detail

using namespace areaMesher::detail;

extern "C" __attribute__((visibility("default"))) bool bvMeshAreaLayout(const Frame& f, const Layout& layout,
                                                                        bool quads, double maxSize, int strips,
                                                                        double plate, double wholeArea,
                                                                        double areaScale, CAreaMesh& mesh)
{
    std::lock_guard<std::mutex> hold(mesherLock());
    try {
        static bool started = false;
        if (!started) {
            gmsh::initialize(0, nullptr, false);
            started = true;
        }
        gmsh::option::setNumber("General.Terminal", 0);
        gmsh::option::setNumber("General.Verbosity", 0);
        if (strips > 1) {
            // Should the cut surface not mesh soundly, the area is meshed whole.
            try {
                gmsh::clear();
                gmsh::model::add("area");
                const std::vector<int> cuts = addStrips(layout, strips, plate);
                generate(quads, maxSize, true);
                readPlates(f, mesh, cuts);
            } catch (...) {
                mesh = CAreaMesh();
            }
            if (mesh.isEmpty() || !mesh.isSound() || std::abs(platesArea(f, mesh) - wholeArea) > 1e-6 * areaScale)
                mesh = CAreaMesh();
        }
        if (mesh.isEmpty()) {
            gmsh::clear();
            gmsh::model::add("area");
            addOneSurface(layout);
            generate(quads, maxSize);
            readPlates(f, mesh);
        }
        gmsh::clear();
    } catch (...) {
        try {
            gmsh::clear();
        } catch (...) {
        }
        return false;
    }
    return true;
}
