/*
 * Generates areas either on the flat sides of the nodes' convex hull or in planes that hold at
 * least four segments. Both ways begin with collectGeometry, which fills the point list and two
 * parallel arrays of segment ends; these hold 1-based indexes into the points, so points and
 * segments must fit each other. In the planar way findPlaneAreas passes each plane it finds to
 * makePlaneArea, where traceBoundary walks the segments into a closed chain. That chain goes to
 * the view if there is one, otherwise through addAreaOn into the model, as the hull's sides do.
 */
#include "shell/AreaGenerator.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTCore/Convex3DHull.h"
#include "QMTCore/Line2D.h"
#include "QMTCore/Line3D.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "graphics/GraphicView.h"
#include "toolkit/core/MessageBox.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>

namespace {

CPoint3D positionOf(const CNode* n)
{
    return {n->x(), n->y(), n->z()};
}

CCoordinate coordinateOf(const CPoint3D& p)
{
    return {p.x, p.y, p.z};
}

// The smaller index goes into the high half, so the order of the ends does not matter: (3, 7) and
// (7, 3) give the same key.
std::uint64_t pairKey(int i, int j)
{
    const auto [a, b] = std::minmax(i, j);
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

// The hull's vertex list without the repeat of its first vertex at the end.
int distinctHullVertices(const CConvex2DHull& hull)
{
    int h = hull.vertexCount();
    if (h > 1 && hull.vertex(h - 1) == hull.vertex(0))
        --h;
    return h;
}

} // namespace

CAreaGenerator::CAreaGenerator(CGraphicView* view) : m_view(view)
{
}

CAreaGenerator::~CAreaGenerator()
{
    m_points.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// Points and segments

void CAreaGenerator::appendSegment(int i, int j)
{
    m_segmentStart.push_back(i);
    m_segmentEnd.push_back(j);
    ++m_segmentCount;
}

bool CAreaGenerator::hasSegmentJoining(int i, int j) const
{
    for (int k = 0; k < m_segmentCount; ++k)
        if ((m_segmentStart[size_t(k)] == i && m_segmentEnd[size_t(k)] == j)
            || (m_segmentStart[size_t(k)] == j && m_segmentEnd[size_t(k)] == i))
            return true;
    return false;
}

// Without rebuildPoints the present points are kept. They must then be those of all nodes in model
// order, since the segments taken from elements store model indexes.
void CAreaGenerator::collectGeometry(bool selectedOnly, bool rebuildPoints)
{
    m_segmentStart.clear();
    m_segmentEnd.clear();
    m_segmentCount = 0;

    // Selected bare nodes in one plane: every pair of them is a candidate segment.
    const CNode *first = nullptr, *second = nullptr, *third = nullptr;
    if (selectedOnly && rebuildPoints && theModel.nodes(EScope::Selected).size() > 2
        && theModel.elements(eePlanar, EScope::Selected).size() == 0
        && theModel.elements(eeMember, EScope::Selected).size() == 0
        && theModel.selectionPlaneDefinition(first, second, third) && first && second && third) {
        const CPlane3D plane(positionOf(first), positionOf(second), positionOf(third));
        m_points.RemoveAll();
        // The points are now only the selected nodes in the plane, numbered from 1, so their
        // indexes no longer match the model's.
        for (CNode* n : theModel.nodes(EScope::Selected))
            if (const CPoint3D p = positionOf(n); plane.is_in_plane(p))
                m_points.Add(p);
        const int n = m_points.count;
        m_segmentStart.reserve(size_t(n * (n - 1) / 2));
        m_segmentEnd.reserve(size_t(n * (n - 1) / 2));
        // Four points give 4 * 3 / 2 = 6 pairs, for a square its sides and both diagonals.
        // isNewSegment refuses pairs that overlap collinear segments already stored.
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (isNewSegment(i, j))
                    appendSegment(i, j);
        trimDanglingSegments();
        return;
    }

    // Added in model order, so that theModel.index of a node is also the index of its point.
    if (rebuildPoints) {
        m_points.RemoveAll();
        for (CNode* node : theModel.nodes(EScope::All))
            m_points.Add(positionOf(node));
    }
    const int members = theModel.elements(eeMember, EScope::All).size();
    const int plates = theModel.elements(eePlanar, EScope::All).size();
    m_segmentStart.reserve(size_t(4 * plates + members));
    m_segmentEnd.reserve(size_t(4 * plates + members));
    // The point pairs already joined (a member's pair may repeat; a plate side may not).
    std::unordered_set<std::uint64_t> joined;
    // An element is taken when it is selected itself or when all its corner nodes are. The level
    // search relies on the second case, as it selects nodes only.
    const auto taken = [selectedOnly](const CElement* e, int corners) {
        if (!selectedOnly || e->isSelected())
            return true;
        for (int k = 1; k <= corners; ++k)
            if (!e->node(k)->isSelected())
                return false;
        return true;
    };
    for (int i = 1; i <= members; ++i) {
        const CElement* m = theModel.element(eeMember, i, EScope::All);
        if (!taken(m, 2))
            continue;
        const int a = theModel.index(m->node(1)), b = theModel.index(m->node(2));
        appendSegment(a, b);
        joined.insert(pairKey(a, b));
    }
    for (int i = 1; i <= plates; ++i) {
        const auto* p = static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
        const int corners = p->nodes();
        if (!taken(p, corners))
            continue;
        std::array<int, 4> c{};
        for (int k = 0; k < corners; ++k)
            c[size_t(k)] = theModel.index(p->node(k + 1));
        // The remainder closes the ring from the last corner to the first. Two four-sided plates
        // with a common side give seven segments, not eight, because the second insert of that
        // side's key fails.
        for (int k = 0; k < corners; ++k) {
            const int a = c[size_t(k)], b = c[size_t((k + 1) % corners)];
            if (joined.insert(pairKey(a, b)).second)
                appendSegment(a, b);
        }
    }
    trimDanglingSegments();
}

// Drops segments with an end that no other segment uses, since they cannot be part of a closed
// outline. With a tail 4-5, 5-6 on a square, point 6 is counted once and 5-6 goes, while 4-5 stays
// because 5 was counted twice.
void CAreaGenerator::trimDanglingSegments()
{
    // The ends are counted once: of a dangling run only the outermost segment goes.
    std::vector<int> ends(size_t(m_points.count) + 1, 0);
    const auto counted = [&](int p) -> int& { return ends[size_t(std::clamp(p, 0, m_points.count))]; };
    for (int k = 0; k < m_segmentCount; ++k) {
        ++counted(m_segmentStart[size_t(k)]);
        ++counted(m_segmentEnd[size_t(k)]);
    }
    int kept = 0;
    for (int k = 0; k < m_segmentCount; ++k) {
        const int a = m_segmentStart[size_t(k)], b = m_segmentEnd[size_t(k)];
        if (counted(a) == 1 || counted(b) == 1)
            continue;
        m_segmentStart[size_t(kept)] = a;
        m_segmentEnd[size_t(kept)] = b;
        ++kept;
    }
    m_segmentStart.resize(size_t(kept));
    m_segmentEnd.resize(size_t(kept));
    m_segmentCount = kept;
}

// Only parallel segments can overlap the candidate, so the others are passed over. With A, B and C
// on a line in that order, A-B is taken, A-C is refused because it covers A-B, and B-C is taken
// because it meets A-B at one end only.
bool CAreaGenerator::isNewSegment(int i, int j)
{
    const CLine3D candidate(m_points[i], m_points[j]);
    bool touchedAtOneEnd = false;
    for (int k = 0; k < m_segmentCount; ++k) {
        const CPoint3D& s = m_points[m_segmentStart[size_t(k)]];
        const CPoint3D& e = m_points[m_segmentEnd[size_t(k)]];
        const CLine3D segment(s, e);
        if (!candidate.is_parallel(segment, TOLERANCE))
            continue;
        const bool a = segment.is_on_segment(m_points[i], TOLERANCE);
        const bool b = segment.is_on_segment(m_points[j], TOLERANCE);
        const bool c = candidate.is_on_segment(s, TOLERANCE);
        const bool d = candidate.is_on_segment(e, TOLERANCE);
        if (a && b)
            return false; // inside a longer one
        if (a != b) {
            if (touchedAtOneEnd)
                return false; // collinear segments at both of its ends
            touchedAtOneEnd = true;
        }
        if (c && d)
            return false; // over a shorter one
    }
    return true;
}

// Members and plates are unselected along with the nodes, since collectGeometry would take a
// selected element whatever plane it lies in.
void CAreaGenerator::clearGeometrySelection()
{
    for (CNode* n : theModel.nodes(EScope::All))
        n->unSelect();
    for (const int kind : {int(eeMember), int(eePlanar)})
        for (CElement* e : theModel.elements(kind, EScope::All))
            e->unSelect();
}

// ---------------------------------------------------------------------------------------------
// The exterior method

void CAreaGenerator::generateExteriorAreas()
{
    m_hullFallback = false;
    collectGeometry(false, true);

    CConvex3DHull hull;
    hull.CleanUp();
    hull.CreateVertices(m_points);
    if (!hull.DoubleTriangle(TOLERANCE))
        return; // the nodes span no solid
    hull.ConstructHull(TOLERANCE);
    hull.EdgeOrderOnFaces();

    // The faces by their point indexes, in the order of the circular list.
    std::vector<std::array<int, 3>> faces;
    if (const CConvex3DHull::Face* head = hull.head()) {
        // The list is circular, so the walk ends on returning to its head. Hull vertices count
        // from 0 and points from 1, hence the + 1.
        const CConvex3DHull::Face* f = head;
        do {
            faces.push_back({f->vertex[0] + 1, f->vertex[1] + 1, f->vertex[2] + 1});
            f = f->next;
        } while (f && f != head);
    }
    const int faceCount = int(faces.size());
    if (faceCount < 1)
        return;

    // The faces grouped by plane: each group is one flat side of the hull.
    std::vector<int> group(size_t(faceCount), -1);
    std::vector<CPlane3D> planes;
    const auto planeOf = [&](int f) {
        const auto& v = faces[size_t(f)];
        return CPlane3D(m_points[v[0]], m_points[v[1]], m_points[v[2]]);
    };
    group[0] = 0;
    planes.push_back(planeOf(0));
    // Each round gathers the free faces whose three corners lie in the newest plane; the first
    // face left over then founds the next plane. A box has 12 triangles and ends with 6 planes.
    // The reference to the newest plane is taken afresh each round because push_back may move the
    // planes.
    for (;;) {
        const CPlane3D& newest = planes.back();
        for (int f = 1; f < faceCount; ++f) {
            const auto& v = faces[size_t(f)];
            if (group[size_t(f)] < 0 && newest.is_in_plane(m_points[v[0]]) && newest.is_in_plane(m_points[v[1]])
                && newest.is_in_plane(m_points[v[2]]))
                group[size_t(f)] = int(planes.size()) - 1;
        }
        const auto next = std::find(group.begin(), group.end(), -1);
        if (next == group.end())
            break;
        *next = int(planes.size());
        planes.push_back(planeOf(int(next - group.begin())));
    }
    if (m_points.count == 0)
        return;

    int created = 0;
    {
        CChangeGroup step(QStringLiteral("Generate Areas"));
        std::vector<char> used(size_t(m_points.count) + 1);
        for (int g = 0; g < int(planes.size()); ++g) {
            const CPlane3D& plane = planes[size_t(g)];
            // Cleared for each plane because sides share corners. Within one plane it lets a
            // corner in once, so the two triangles of a rectangle give four outline points, not
            // six.
            std::fill(used.begin(), used.end(), 0);
            CConvex2DHull outline;
            for (int f = 0; f < faceCount; ++f) {
                if (group[size_t(f)] != g)
                    continue;
                for (const int v : faces[size_t(f)]) {
                    if (used[size_t(v)])
                        continue;
                    used[size_t(v)] = 1;
                    const CPoint3D local = plane.global_to_local(m_points[v]);
                    outline.addPoint(local.x, local.y);
                }
            }
            // The corners arrive in face order; the hull puts them in order round the side. Local
            // z is 0 on the way back because the points lie in the plane.
            outline.chainHull_2D(TOLERANCE);
            CChain chain(ectArea);
            for (int k = 0; k < distinctHullVertices(outline); ++k)
                chain.addPoint(
                    coordinateOf(plane.local_to_global(CPoint3D(outline.vertex(k).x, outline.vertex(k).y, 0.0))));
            if (addAreaOn(chain))
                ++created;
        }
    }
    AfxMessageBox(QStringLiteral("%1 surface area(s) created").arg(created), MB_OK);
}

bool CAreaGenerator::addAreaOn(const CChain& chain)
{
    // The unique_ptr deletes the area if the controller refuses it, so it may be released only
    // after the add has succeeded.
    auto area = std::make_unique<CArea>();
    area->name(QString());
    area->boundary(chain);
    QString reason; // the controller's reason is not shown
    if (!theController.add(area.get(), &reason))
        return false;
    area.release(); // the model's now
    return true;
}

// ---------------------------------------------------------------------------------------------
// The planar methods

void CAreaGenerator::generatePlanarAreas(bool selectedOnly)
{
    m_hullFallback = true;
    if (selectedOnly) {
        collectGeometry(true, true);
        CChangeGroup step(QStringLiteral("Generating Planes"));
        findPlaneAreas();
    } else {
        collectGeometry(false, true);
        findAxisPlaneAreas();
    }
}

int CAreaGenerator::findPlaneAreas()
{
    if (m_segmentCount <= 1)
        return 0;
    // Each segment in turn is the base line, and later segments off that line may span a plane
    // with it. Looking only forward is enough: a plane shared with an earlier segment was already
    // tried from there.
    std::vector<CPlane3D> handled;
    int count = 0;
    std::vector<int> list; // the plane's segments: segment a, those collinear with it, then the rest
    list.reserve(size_t(m_segmentCount));
    for (int a = 0; a < m_segmentCount - 1; ++a) {
        const int aStart = m_segmentStart[size_t(a)], aEnd = m_segmentEnd[size_t(a)];
        const CLine3D base(m_points[aStart], m_points[aEnd]);
        const auto onBase = [&](int p) { return p == aStart || p == aEnd || base.is_on_line(m_points[p], TOLERANCE); };
        int added = 0;
        // Runs again as long as a pass added a plane. Handled planes are skipped, so each further
        // pass needs a new one and the loop ends.
        do {
            added = 0;
            list.assign(1, a);
            size_t m = 1;
            for (int b = a + 1; b < m_segmentCount; ++b) {
                const int s = m_segmentStart[size_t(b)], e = m_segmentEnd[size_t(b)];
                const bool sOn = onBase(s), eOn = onBase(e);
                // A collinear segment defines no plane. It joins the front part of the list, of
                // length m, and so belongs to each plane tried later from this base; the cut to m
                // drops what the previous plane added.
                if (sOn && eOn) {
                    list.resize(m);
                    list.push_back(b);
                    ++m;
                    continue;
                }
                // The plane through the base line and an end of b off it.
                int third = 0;
                // The third point must be off the base line, or the three points would define no
                // plane. For base 1-2 and segment 2-3 it is 3, and the other end is 2. If that
                // other end is out of the plane, the two segments share none.
                if (s == aStart || s == aEnd)
                    third = e;
                else if (e == aStart || e == aEnd)
                    third = s;
                else
                    third = sOn ? e : s;
                const int other = third == s ? e : s;
                const CPlane3D plane(m_points[aStart], m_points[aEnd], m_points[third]);
                if (!plane.is_in_plane(m_points[other], TOLERANCE))
                    continue;
                if (std::any_of(handled.begin(), handled.end(), [&](const CPlane3D& p) { return p == plane; }))
                    continue;
                handled.push_back(plane);
                ++added;
                list.resize(m);
                list.push_back(b);
                // Only segments after b are searched: collinear ones before it are already in the
                // front part, and another coplanar one would have opened this plane earlier.
                for (int c = b + 1; c < m_segmentCount; ++c)
                    if (plane.is_in_plane(m_points[m_segmentStart[size_t(c)]], TOLERANCE)
                        && plane.is_in_plane(m_points[m_segmentEnd[size_t(c)]], TOLERANCE))
                        list.push_back(c);
                // A triangle with a node in the middle of one side has four segments and passes.
                // For a rejected plane the count is taken back too, so that it causes no further
                // pass.
                if (list.size() <= 3) {
                    // A plane needs at least four segments: a lone triangle never becomes an area.
                    handled.pop_back();
                    --added;
                    continue;
                }
                if (makePlaneArea(plane, list))
                    ++count;
            }
        } while (added > 0);
    }
    return count;
}

bool CAreaGenerator::makePlaneArea(const CPlane3D& plane, const std::vector<int>& list)
{
    std::vector<int> start, end;
    start.reserve(list.size());
    end.reserve(list.size());
    std::vector<int> distinct;
    distinct.reserve(2 * list.size());
    std::unordered_set<int> seen;
    for (const int k : list) {
        start.push_back(m_segmentStart[size_t(k)]);
        end.push_back(m_segmentEnd[size_t(k)]);
        for (const int p : {start.back(), end.back()})
            if (seen.insert(p).second)
                distinct.push_back(p);
    }
    CConvex2DHull hull;
    for (const int p : distinct) {
        const CPoint3D local = plane.global_to_local(m_points[p]);
        hull.addPoint(local.x, local.y);
    }
    hull.chainHull_2D(TOLERANCE);
    CChain chain(ectArea);
    if (!traceBoundary(plane, hull, int(list.size()), start, end, chain))
        return false;
    if (m_view) {
        m_view->addArea(m_view, chain);
        return false; // the view's, not counted here
    }
    return addAreaOn(chain);
}

bool CAreaGenerator::isOnHullBoundary(const CConvex2DHull& hull, int hullVertices, const CPoint2D& p,
                                      double& minimum) const
{
    // When a side is hit, the minimum is within the tolerance; otherwise it ends as the distance
    // to the nearest side, which traceBoundary uses to rank segments.
    minimum = 1e30;
    for (int k = 0; k < hullVertices; ++k) {
        const CLine2D side(hull.vertex(k), hull.vertex((k + 1) % hullVertices), true);
        const double d = side.distance_to(p);
        minimum = std::min(minimum, d);
        if (zero(d, TOLERANCE))
            return true;
    }
    return false;
}

// Starts on the hull's outline and goes from segment to segment until it is back at its first
// point. At each point it prefers a segment on the outline, otherwise the one whose middle is
// nearest to it, so that recessed sides can be followed. The chain is filled only after the walk,
// so a dead end leaves no partial boundary in it.
bool CAreaGenerator::traceBoundary(const CPlane3D& plane, const CConvex2DHull& hull, int n,
                                   const std::vector<int>& start, const std::vector<int>& end, CChain& chain)
{
    const int h = distinctHullVertices(hull);
    const auto local = [&](int p) {
        const CPoint3D q = plane.global_to_local(m_points[p]);
        return CPoint2D(q.x, q.y);
    };
    double distance = 0;
    const auto onHull = [&](const CPoint2D& p) { return isOnHullBoundary(hull, h, p, distance); };

    // The first segment that lies on the hull's outline, its middle too.
    int first = -1;
    // The middle is tested because a square's diagonal has both ends on the outline but runs
    // through the inside.
    for (int k = 0; k < n && first < 0; ++k) {
        const CPoint2D s = local(start[size_t(k)]), e = local(end[size_t(k)]);
        if (onHull(s) && onHull(e) && onHull(s.midpoint(e)))
            first = k;
    }
    if (first < 0)
        return false;

    std::vector<char> used(size_t(n), 0);
    used[size_t(first)] = 1;
    std::vector<int> walked{start[size_t(first)], end[size_t(first)]};
    // Positions are compared, not indexes, so the walk also closes at another node in the same
    // place. Each turn uses up one segment, so there are fewer than n turns.
    while (!(m_points[walked.back()] == m_points[walked.front()])) {
        const int current = walked.back();
        const CPoint2D here = local(current);
        int taken = -1, takenFar = 0, best = -1, bestFar = 0;
        double bestDistance = 1e30;
        for (int k = 0; k < n; ++k) {
            if (used[size_t(k)])
                continue;
            int far = 0;
            if (start[size_t(k)] == current)
                far = end[size_t(k)];
            else if (end[size_t(k)] == current)
                far = start[size_t(k)];
            else
                continue;
            const CPoint2D there = local(far);
            double middleDistance = 0;
            const bool middleOn = isOnHullBoundary(hull, h, here.midpoint(there), middleDistance);
            if (middleOn && onHull(there)) {
                taken = k;
                takenFar = far;
                break;
            }
            // For an L with corners (0,0), (10,0), (10,5), (5,5), (5,10), (0,10) the hull cuts
            // across the notch. At (10,5) the side to (5,5) has its middle about 1.8 from the hull
            // and a brace to (0,0) has it 2.5 away, so the side is taken.
            if (middleDistance < bestDistance) {
                bestDistance = middleDistance;
                best = k;
                bestFar = far;
            }
        }
        if (taken < 0 && best >= 0) {
            taken = best;
            takenFar = bestFar;
        }
        if (taken < 0) {
            // A dead end: the plane's convex outline, or nothing.
            if (!m_hullFallback)
                return false;
            for (int k = 0; k < h; ++k)
                chain.addPoint(coordinateOf(plane.local_to_global(CPoint3D(hull.vertex(k).x, hull.vertex(k).y, 0.0))));
            return true;
        }
        used[size_t(taken)] = 1;
        walked.push_back(takenFar);
    }
    // The last walked point repeats the first and is left out: 1, 2, 3, 4, 1 gives a chain of four
    // points.
    for (size_t i = 0; i + 1 < walked.size(); ++i) {
        const CPoint3D& p = m_points[walked[i]];
        if (!plane.is_in_plane(p, TOLERANCE))
            return false;
        chain.addPoint(coordinateOf(p));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The level search

int CAreaGenerator::findAxisPlaneAreas()
{
    // Searches the levels of nodes along x, y and z, one after the other. A box with members on
    // its 12 edges has two levels of four points in each direction, so six levels are searched.
    int total = 0;
    {
        CChangeGroup step(QStringLiteral("Generating Planes"));
        const CVector3D directions[3] = {CVector3D(1, 0, 0), CVector3D(0, 1, 0), CVector3D(0, 0, 1)};
        for (const CVector3D& direction : directions) {
            // The distinct levels in the order they first appear, with their number of points;
            // levels a tolerance apart are one.
            struct Level
            {
                double value;
                int points;
            };
            std::vector<Level> levels;
            std::map<double, int> byValue; // level -> its place in levels
            for (int i = 1; i <= m_points.count; ++i) {
                const double value = direction.dot(m_points[i] - CPoint3D::ORIGIN);
                // Finds the first level that is not more than a tolerance below the value. With
                // levels 0 and 3, the value 3 finds 3 and is counted there, while 5 finds none and
                // opens a new level.
                auto it = byValue.lower_bound(value - TOLERANCE);
                if (it != byValue.end() && equal(it->first, value, TOLERANCE)) {
                    ++levels[size_t(it->second)].points;
                    continue;
                }
                byValue.emplace(value, int(levels.size()));
                levels.push_back({value, 1});
            }
            for (const Level& level : levels) {
                if (level.points <= 3)
                    continue;
                // The order matters: the old selection goes first, then the level's nodes are
                // selected, then collectGeometry takes the elements that lie wholly between them.
                // It is told to keep the points, which are still those of all nodes and fit the
                // model's indexes.
                clearGeometrySelection();
                const CPlane3D plane(CPoint3D::ORIGIN + direction * level.value, direction);
                for (CNode* n : theModel.nodes(EScope::All))
                    if (plane.is_in_plane(positionOf(n), TOLERANCE))
                        n->select();
                collectGeometry(true, false);
                total += findPlaneAreas();
            }
        }
    }
    // The selection served as working state, so no node, member or plate is selected afterwards,
    // whatever was selected before.
    clearGeometrySelection();
    return total;
}
