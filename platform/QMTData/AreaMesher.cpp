/*
 * Turns a plane area into plates: it checks the outlines, breaks them and the lines inside into
 * shared points and pieces, and passes that layout to a meshing module loaded at run time.
 * inputFrom reads the model for the nodes, members and corridor sides that the mesh must follow;
 * meshArea needs only the area and that input, so it can work on copies in another thread.
 * fingerprint condenses the same area and input into the number stored as the mesh's source, by
 * which callers tell whether a mesh is still current.
 */
#include "QMTData/AreaMesher.h"

#include "QMTData/Area.h"
#include "QMTData/AreaMesherLayout.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <array>
#include <cmath>
#include <dlfcn.h>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace areaMesher {
using namespace detail;
namespace {

// The meshing module, loaded once, from the folder of this library; null with the reason when it
// cannot be.
MeshLayoutEntry meshModule(QString& error)
{
    // The lock is needed because a meshing job and a call on another thread can get here together.
    // A failed load is remembered in why and not tried again, so later calls return null with the
    // same reason.
    static std::mutex loading;
    static MeshLayoutEntry entry = nullptr;
    static QString why;
    std::lock_guard<std::mutex> hold(loading);
    if (!entry && why.isEmpty()) {
        Dl_info self{};
        const QString folder = dladdr(reinterpret_cast<void*>(&meshModule), &self) && self.dli_fname
            ? QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath()
            : QString();
        // module goes out of scope after this block, but QLibrary does not unload on destruction,
        // so the resolved entry stays usable.
        QLibrary module(QDir(folder).filePath(QString::fromLatin1(kMeshModule)));
        entry = reinterpret_cast<MeshLayoutEntry>(module.resolve(kMeshLayoutEntry));
        if (!entry)
            why = QStringLiteral("the mesher could not be loaded (%1).").arg(module.errorString());
    }
    if (!entry)
        error = why;
    return entry;
}

Frame frameOf(const CArea& area)
{
    // The first vertex becomes the origin, so the area must have one; both callers first turn away
    // areas with fewer than three.
    Frame f;
    area.localAxes(f.axes);
    f.origin = *area.vertex(1);
    return f;
}

bool onChain(const CChain& c, const CCoordinate& p)
{
    // The remainder closes the chain: with 4 points, side 4 runs from point 4 back to point 1.
    for (int k = 1; k <= c.points(); ++k)
        if (p.isOnLine(*c.point(k), *c.point(k % c.points() + 1)))
            return true;
    return false;
}

bool isChainPoint(const CChain& c, const CCoordinate& p)
{
    for (int k = 1; k <= c.points(); ++k)
        if (p.isAt(*c.point(k)))
            return true;
    return false;
}

// The boundary and the holes.
std::vector<const CChain*> outlines(const CArea& area)
{
    std::vector<const CChain*> chains{&area.boundary()};
    for (int h = 1; h <= area.holes(); ++h)
        chains.push_back(area.hole(h));
    return chains;
}

// Where segments ab and cd cross inside both (s along ab, from 0 to 1); false when they do not
// cross or run parallel.
bool crossing(const P2& a, const P2& b, const P2& c, const P2& d, double& s)
{
    // den is the cross product of the two directions, near 0 when they are parallel. For ab from
    // (0,0) to (4,0) and cd from (1,-1) to (1,1), den is 8, s is 0.25 and t is 0.5. The strict
    // limits below leave out contact at an end, so neighbouring sides of an outline do not count
    // as crossing.
    const double den = (b.u - a.u) * (d.v - c.v) - (b.v - a.v) * (d.u - c.u);
    if (std::abs(den) < 1e-12 * (1.0 + std::abs(b.u - a.u) + std::abs(d.u - c.u)))
        return false;
    s = ((c.u - a.u) * (d.v - c.v) - (c.v - a.v) * (d.u - c.u)) / den;
    const double t = ((c.u - a.u) * (b.v - a.v) - (c.v - a.v) * (b.u - a.u)) / den;
    return s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0;
}

// Where p lies along ab (0 to 1), when it lies on the segment within tol; -1 otherwise.
double along(const P2& a, const P2& b, const P2& p, double tol)
{
    // Projects p onto ab, then compares its distance from the foot with tol. With a (0,0), b
    // (10,0), p (4,0.0005) and tol 0.001 the result is 0.4. A p beyond either end gives -1 even
    // when it is within tol of that end, and so does an ab of no length.
    const double du = b.u - a.u, dv = b.v - a.v, len2 = du * du + dv * dv;
    if (len2 <= 0.0)
        return -1.0;
    const double t = ((p.u - a.u) * du + (p.v - a.v) * dv) / len2;
    if (t < 0.0 || t > 1.0)
        return -1.0;
    const double eu = a.u + t * du - p.u, ev = a.v + t * dv - p.v;
    return eu * eu + ev * ev <= tol * tol ? t : -1.0;
}

// Both 1.0 and 1.0000001 become 1000000 and so count as equal. Bytes are folded in one after
// another, so the order of the calls affects the result.
void mix(std::uint64_t& h, double value)
{
    // Rounded to the coordinate tolerance's scale, so that noise does not make a new mesh.
    const long long q = std::llround(value * 1e6);
    const auto* p = reinterpret_cast<const unsigned char*>(&q);
    for (size_t k = 0; k < sizeof q; ++k)
        h = (h ^ p[k]) * 1099511628211ull;
}

void mix(std::uint64_t& h, const CCoordinate& c)
{
    mix(h, c.x());
    mix(h, c.y());
    mix(h, c.z());
}

} // namespace

// The order of the points and lines follows the model's nodes and members, and fingerprint depends
// on that order. With fewer than three vertices only the size is filled in, as there is no plane
// to test against.
Input inputFrom(const CArea& area, const CModel& model, double size)
{
    Input in;
    in.size = size;
    if (area.vertices() < 3)
        return in;
    const Frame f = frameOf(area);
    const std::vector<const CChain*> chains = outlines(area);
    const auto inPlane = [&](const CCoordinate& p) { return std::abs(f.offPlane(p)) <= CCoordinate::tolerance; };
    for (int i = 1; const CNode* n = model.node(i, false); ++i) {
        const CCoordinate p(n->x(), n->y(), n->z());
        if (!inPlane(p))
            continue;
        bool onOutline = false, atChainPoint = false;
        for (const CChain* c : chains) {
            onOutline = onOutline || onChain(*c, p);
            atChainPoint = atChainPoint || isChainPoint(*c, p);
        }
        // A node at a chain point adds nothing, since meshArea makes points of the outlines' own
        // corners anyway.
        if (atChainPoint)
            continue;
        if (onOutline || area.isPointInArea(p))
            in.points.push_back(p);
    }
    for (int i = 1; const CElement* e = model.element(eeMember, i, false); ++i) {
        const CNode* a = e->node(1);
        const CNode* b = e->node(2);
        if (!a || !b)
            continue;
        const CCoordinate pa(a->x(), a->y(), a->z()), pb(b->x(), b->y(), b->z());
        const CCoordinate mid((pa.x() + pb.x()) / 2, (pa.y() + pb.y()) / 2, (pa.z() + pb.z()) / 2);
        // Only the midpoint is tested against the area, so a member whose ends lie outside can be
        // listed here; meshArea makes the stricter choice.
        if (inPlane(pa) && inPlane(pb) && !pa.isAt(pb) && area.isPointInArea(mid))
            in.lines.emplace_back(pa, pb);
    }
    // Corridor sides are taken without a test, closing side included; meshArea drops those that do
    // not lie within the area.
    for (int c = 1; c <= area.corridors(); ++c) {
        const CChain& k = *area.corridor(c);
        for (int j = 1; j <= k.points(); ++j)
            in.lines.emplace_back(*k.point(j), *k.point(j % k.points() + 1));
    }
    return in;
}

std::uint64_t fingerprint(const CArea& area, const Input& input)
{
    // Counts go in ahead of their lists, so a point moving from one list to the next changes the
    // sequence. Anything new that influences the mesh must be mixed in here too, or old meshes
    // will pass as current.
    std::uint64_t h = 1469598103934665603ull;
    for (const CChain* c : outlines(area)) {
        mix(h, double(c->points()));
        for (int k = 1; k <= c->points(); ++k)
            mix(h, *c->point(k));
    }
    mix(h, area.useQuadrilateralElements() ? 1.0 : 2.0);
    mix(h, double(input.points.size()));
    for (const CCoordinate& p : input.points)
        mix(h, p);
    mix(h, double(input.lines.size()));
    for (const auto& [a, b] : input.lines) {
        mix(h, a);
        mix(h, b);
    }
    mix(h, input.size);
    // 0 is reserved for an unknown source, so a hash of 0 becomes 1.
    return h == 0 ? 1 : h;
}

double sizeFor(double area, int plates, bool quadrilaterals)
{
    // Written as a negation so that a NaN area also gives 0. An area of 100 with 1000 plates gives
    // 0.5 for triangles and about 0.37 for quadrilaterals.
    if (!(area > 0.0) || plates <= 0)
        return 0.0;
    // Measured on plain areas: a size h gives about 1.4 quadrilaterals (recombined, with some
    // triangles left) or 2.5 triangles per h x h.
    return std::sqrt(area / plates * (quadrilaterals ? 1.4 : 2.5));
}

bool meshArea(const CArea& area, const std::vector<CCoordinate>& inside, CAreaMesh& mesh, QString& error)
{
    // Leaves lines empty and size 0, so the spacing comes from the boundary, and the mesh's source
    // is the fingerprint of that reduced input.
    Input in;
    in.points = inside;
    return meshArea(area, in, mesh, error);
}

bool meshArea(const CArea& area, const Input& input, CAreaMesh& mesh, QString& error)
{
    mesh = CAreaMesh();
    // Clears the mesh as well, so that plates already filled in by the module are not left behind
    // after a failure.
    const auto failed = [&] {
        mesh = CAreaMesh();
        error = QStringLiteral("Area %1 could not be meshed into plates.").arg(area.name());
        return false;
    };
    if (area.vertices() < 3 || !area.formsAPlane() || area.area(true) <= 0.0) {
        error =
            QStringLiteral("Area %1 cannot be meshed: its boundary does not enclose a plane region.").arg(area.name());
        return false;
    }
    const Frame f = frameOf(area);
    const double tol = CCoordinate::tolerance;
    // No plate smaller than a hundredth of the area's size across (or than the asked size).
    double floor = std::sqrt(area.area(false)) / 100.0;
    // An area(false) of 100 gives a floor of 0.1; an asked size of 0.05 lowers it to 0.05, so that
    // a finer request still holds.
    if (input.size > 0.0)
        floor = std::min(floor, input.size);
    const auto local = [&](const CCoordinate& c) {
        P2 p;
        f.toLocal(c, p.u, p.v);
        return p;
    };
    Points pts(tol);

    // The outlines, with the given points on their edges as points of their own.
    const std::vector<const CChain*> chains = outlines(area);
    // Each outline must be a simple loop, the holes inside the boundary and clear of each other.
    std::vector<std::vector<P2>> rings;
    for (const CChain* c : chains) {
        rings.emplace_back();
        for (int k = 1; k <= c->points(); ++k)
            rings.back().push_back(local(*c->point(k)));
    }
    // Ring 0 is the boundary and ring r is hole r, which the messages rely on. Starting q at r,
    // and j at i + 1 within one ring, compares each pair of sides once.
    for (size_t r = 0; r < rings.size(); ++r)
        for (size_t q = r; q < rings.size(); ++q)
            for (size_t i = 0; i < rings[r].size(); ++i)
                for (size_t j = (q == r ? i + 1 : 0); j < rings[q].size(); ++j) {
                    const P2 &a = rings[r][i], &b = rings[r][(i + 1) % rings[r].size()];
                    const P2 &c = rings[q][j], &d = rings[q][(j + 1) % rings[q].size()];
                    double s;
                    if (!crossing(a, b, c, d, s))
                        continue;
                    if (q == r) {
                        error = QStringLiteral("Area %1 cannot be meshed: its %2 crosses itself.")
                                    .arg(area.name(),
                                         r == 0 ? QStringLiteral("boundary") : QStringLiteral("hole %1").arg(r));
                    } else {
                        error = r == 0 ? QStringLiteral("Area %1 cannot be meshed: its hole %2 crosses its boundary.")
                                             .arg(area.name())
                                             .arg(q)
                                       : QStringLiteral("Area %1 cannot be meshed: its holes %2 and %3 cross.")
                                             .arg(area.name())
                                             .arg(r)
                                             .arg(q);
                    }
                    return false;
                }
    // A hole wholly outside the boundary crosses nothing, so the test above cannot find it and its
    // corners are checked as well.
    for (int h = 1; h <= area.holes(); ++h)
        for (int k = 1; k <= area.hole(h)->points(); ++k)
            if (!area.boundary().isPointContained(*area.hole(h)->point(k))) {
                error =
                    QStringLiteral("Area %1 cannot be meshed: its hole %2 lies outside it.").arg(area.name()).arg(h);
                return false;
            }
    // Line ends count as given points too, so that a member ending on an outline side splits that
    // side and the plates on both sides of the line share its end.
    std::vector<P2> given;
    for (const CCoordinate& c : input.points)
        given.push_back(local(c));
    for (const auto& [a, b] : input.lines) {
        given.push_back(local(a));
        given.push_back(local(b));
    }
    std::vector<std::vector<int>> loops;
    std::vector<std::pair<P2, P2>> outlineEdges;
    for (const CChain* c : chains) {
        std::vector<int> loop;
        const int n = c->points();
        for (int k = 1; k <= n; ++k) {
            const P2 a = local(*c->point(k)), b = local(*c->point(k % n + 1));
            outlineEdges.emplace_back(a, b);
            // The side's end is left out because the next side starts with it. Given points at 7
            // and 3 on a side of length 10 are sorted to 0, 3, 7, which keeps the loop running in
            // one direction.
            std::vector<std::pair<double, P2>> on{{0.0, a}};
            for (const P2& g : given)
                if (const double t = along(a, b, g, tol); t > 1e-9 && t < 1.0 - 1e-9)
                    on.emplace_back(t, g);
            std::sort(on.begin(), on.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            for (const auto& [t, p] : on) {
                const int i = pts.at(p);
                if (loop.empty() || loop.back() != i)
                    loop.push_back(i);
            }
        }
        if (loop.size() > 1 && loop.front() == loop.back())
            loop.pop_back();
        // Sorting brings repeated indexes together for the check; it is done on a copy because
        // loop must keep its order around the outline.
        std::vector<int> unique = loop;
        std::sort(unique.begin(), unique.end());
        if (loop.size() < 3 || std::adjacent_find(unique.begin(), unique.end()) != unique.end())
            return failed(); // a chain through one point twice
        for (size_t k = 0; k < loop.size(); ++k) {
            const P2& p = pts[loop[k]];
            const P2& prev = pts[loop[(k + loop.size() - 1) % loop.size()]];
            const P2& next = pts[loop[(k + 1) % loop.size()]];
            // Takes the distance to the nearer neighbour, capped by the asked size and raised to
            // the floor. With neighbours 0.3 and 2 away, size 1 and floor 0.1 the limit is 0.3;
            // with the nearer one at 0.02 it is 0.1.
            double s = std::min(std::hypot(p.u - prev.u, p.v - prev.v), std::hypot(p.u - next.u, p.v - next.v));
            if (input.size > 0.0)
                s = std::min(s, input.size);
            pts.limit(loop[k], std::max(s, floor));
        }
        loops.push_back(std::move(loop));
    }
    const auto onOutline = [&](const P2& p) {
        for (const auto& [a, b] : outlineEdges)
            if (along(a, b, p, tol) >= 0.0)
                return true;
        return false;
    };
    const auto inArea = [&](const P2& p) { return area.isPointInArea(f.toGlobal(p.u, p.v)); };

    // Points inside take the asked size, or else the boundary's mean spacing.
    const CChain& outline = area.boundary();
    // A boundary of 4 by 6 with four points has a perimeter of 20 and thus a spacing of 5 when no
    // size is asked. Points added along the sides do not count in that mean.
    double perimeter = 0.0;
    for (int k = 1; k <= outline.points(); ++k)
        perimeter += outline.point(k)->distanceTo(*outline.point(k % outline.points() + 1));
    const double spacing = input.size > 0.0 ? input.size : std::max(perimeter / outline.points(), floor);

    // The lines inside the area, cut where they cross each other or pass given points.
    std::vector<std::pair<P2, P2>> lines;
    for (const auto& [a3, b3] : input.lines) {
        const P2 a = local(a3), b = local(b3);
        const P2 mid{(a.u + b.u) / 2, (a.v + b.v) / 2};
        // A line whose midpoint is on an outline is skipped, as the outline's own edges already
        // stand there.
        if (std::hypot(b.u - a.u, b.v - a.v) < tol || onOutline(mid) || !inArea(mid))
            continue;
        // Contact at a line's end is no crossing: an outline side counts only when neither end
        // lies on it and the crossing is more than tol from both ends. A line that does cross is
        // left out whole, not clipped.
        bool crossesOutline = false;
        double s;
        for (const auto& [c, d] : outlineEdges)
            crossesOutline = crossesOutline
                || (crossing(a, b, c, d, s) && along(c, d, a, tol) < 0.0 && along(c, d, b, tol) < 0.0
                    && s * std::hypot(b.u - a.u, b.v - a.v) > tol
                    && (1.0 - s) * std::hypot(b.u - a.u, b.v - a.v) > tol);
        if (!crossesOutline && (inArea(a) || onOutline(a)) && (inArea(b) || onOutline(b)))
            lines.emplace_back(a, b);
    }
    // Each piece is stored with the smaller index first, so overlapping lines running in opposite
    // directions yield it once.
    std::set<std::pair<int, int>> pieces;
    std::vector<char> onLine(input.points.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& [a, b] = lines[i];
        // Cuts are kept as positions along the line and sorted before use. A line of length 10
        // crossed at 4 has cuts 0, 0.4 and 1, which become two pieces meeting at the crossing.
        std::vector<std::pair<double, P2>> cuts{{0.0, a}, {1.0, b}};
        for (size_t j = 0; j < lines.size(); ++j) {
            if (j == i)
                continue;
            const auto& [c, d] = lines[j];
            double s;
            if (crossing(a, b, c, d, s))
                cuts.emplace_back(s, P2{a.u + s * (b.u - a.u), a.v + s * (b.v - a.v)});
            // Another line may merely end on this one, which crossing does not report, so its ends
            // are tested separately.
            for (const P2& e : {c, d})
                if (const double t = along(a, b, e, tol); t > 0.0 && t < 1.0)
                    cuts.emplace_back(t, e);
        }
        for (size_t k = 0; k < input.points.size(); ++k) {
            const P2 g = local(input.points[k]);
            if (const double t = along(a, b, g, tol); t >= 0.0) {
                cuts.emplace_back(t, g);
                onLine[k] = 1;
            }
        }
        std::sort(cuts.begin(), cuts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        int prev = -1;
        for (const auto& [t, p] : cuts) {
            const int k = pts.at(p);
            // A point that already has a limit, such as one on an outline, keeps it; only new
            // points get the general spacing.
            if (pts.size(k) <= 0.0)
                pts.limit(k, spacing);
            if (prev >= 0 && prev != k)
                pieces.insert({std::min(prev, k), std::max(prev, k)});
            prev = k;
        }
    }
    std::vector<int> embeddedPoints;
    for (size_t k = 0; k < input.points.size(); ++k) {
        const P2 g = local(input.points[k]);
        // Points on a line or an outline are already part of a piece or loop, so only free points
        // inside the area are passed on singly.
        if (onLine[k] || onOutline(g) || !inArea(g))
            continue;
        const int i = pts.at(g);
        if (pts.size(i) <= 0.0)
            pts.limit(i, spacing);
        embeddedPoints.push_back(i);
    }

    const Layout layout{pts, loops, pieces, embeddedPoints, spacing};
    const double plate = input.size > 0.0 ? input.size : spacing;
    const bool quads = area.useQuadrilateralElements();
    // The reverse of sizeFor, with the same factors, which must be changed together: a net area of
    // 100 with triangles of size 0.5 gives 1000 plates. The count decides only whether, and into
    // how many strips, the work is divided.
    const double expected = area.area(true) / (plate * plate) * (quads ? 1.4 : 2.5);
    const int strips =
        expected > kPlatesBeforeStrips ? std::clamp(int(std::lround(expected / kPlatesPerStrip)), 2, kMostStrips) : 1;

    // Loaded only after the area's own checks, so an unsuitable area gets its own message even
    // where the module is unavailable. On failure error holds the loader's reason, which is then
    // wrapped in a message with the area's name.
    const MeshLayoutEntry meshLayout = meshModule(error);
    if (!meshLayout) {
        mesh = CAreaMesh();
        error = QStringLiteral("Area %1 could not be meshed into plates: %2").arg(area.name(), error);
        return false;
    }
    // Without an asked size, 1e22 is so large that it sets no practical limit.
    const double maxSize = input.size > 0.0 ? input.size : 1e22;
    if (!meshLayout(f, layout, quads, maxSize, strips, plate, area.area(true), area.area(false), mesh))
        return failed();
    if (mesh.isEmpty() || !mesh.isSound())
        return failed();
    // Set last, so a failed mesh keeps source 0 and cannot match a fingerprint. On success error
    // is left as the caller passed it, so callers must go by the returned value.
    mesh.source = fingerprint(area, input);
    return true;
}

} // namespace areaMesher
