#pragma once
// CAreaGenerator: makes areas out of the model's geometry (its nodes, members and plate sides),
// never changing the areas already there. One generator serves one command run:
//
//     CAreaGenerator generator(activeGraphicView());
//     generator.generatePlanarAreas(false);
//
// Three methods:
// - exterior (generateExteriorAreas): the convex hull of all nodes; every flat side of it becomes
//   one convex area, added through the controller; the count is shown ("%d surface area(s)
//   created"). Nodes that span no solid give nothing and say nothing.
// - through the selection (generatePlanarAreas(true)) and all possible (false): planes spanned by
//   pairs of segments (members, plate sides, or pairs of selected bare nodes) are searched; in each
//   plane that holds more than three segments a closed boundary is walked along the convex outline
//   of its points, and handed to the view (CGraphicView::addArea) or, without a view, added through
//   the controller. All possible does this level by level on the planes square to the global
//   axes, and leaves nodes, members and plates unselected.
// Each method is one undo step: "Generate Areas" (exterior) or "Generating Planes".
//
// Points are indexed from 1: with every node of the model a point's index is the node's place in
// the model. Segments join two point indexes; the order of their ends means nothing.
#include "QMTCore/Convex2DHull.h"
#include "QMTCore/Plane3D.h"
#include "QMTCore/Point3D.h"
#include "toolkit/core/TArray.h"

#include <vector>

class CChain;
class CGraphicView;

class CAreaGenerator
{
public:
    explicit CAreaGenerator(CGraphicView* view);
    ~CAreaGenerator();
    CAreaGenerator(const CAreaGenerator&) = delete;
    CAreaGenerator& operator=(const CAreaGenerator&) = delete;

    // The exterior method; shows how many areas it made.
    void generateExteriorAreas();
    // Through the selection (true) or all possible (false); reports nothing.
    void generatePlanarAreas(bool selectedOnly);

    // Fills the points (with rebuildPoints) and the segments: the members and plate sides of the
    // model, or with selectedOnly of the selection (a member or plate that is selected or whose
    // nodes all are); selected bare nodes in one plane are joined pairwise (isNewSegment). Then a
    // segment whose end no other segment touches is dropped (the outermost of a dangling run).
    void collectGeometry(bool selectedOnly, bool rebuildPoints);
    // Whether the segment from point i to point j may join the list: not over or inside a
    // collinear segment already there, nor touching collinear ones at both ends.
    bool isNewSegment(int i, int j);
    // The plane search over the current segments; answers how many areas it added through the
    // controller itself (those handed to the view are not counted).
    int findPlaneAreas();
    // The plane search level by level, along X, Y and Z; the sum of findPlaneAreas.
    int findAxisPlaneAreas();
    // Walks a closed boundary through the plane's segments (n entries of start and end) along the
    // 2-D hull of their points, into chain. A walk that gets stuck gives the hull's outline itself
    // when hullFallback is set, else nothing. False when there is no boundary to walk or a point of
    // it lies off the plane.
    bool traceBoundary(const CPlane3D& plane, const CConvex2DHull& hull, int n, const std::vector<int>& start,
                       const std::vector<int>& end, CChain& chain);
    // Whether p (in the plane's coordinates) lies on a side of the hull's first hullVertices
    // vertices; minimum is the smallest distance met before the answer.
    bool isOnHullBoundary(const CConvex2DHull& hull, int hullVertices, const CPoint2D& p, double& minimum) const;
    // Unselects every node, member and plate of the model.
    void clearGeometrySelection();

    // What collectGeometry left.
    int points() const { return m_points.count; }
    const CPoint3D& point(int i) const { return m_points[i]; }
    int segments() const { return m_segmentCount; }
    int segmentStart(int k) const { return m_segmentStart[size_t(k)]; }
    int segmentEnd(int k) const { return m_segmentEnd[size_t(k)]; }
    bool hullFallback() const { return m_hullFallback; }

private:
    void appendSegment(int i, int j);
    bool hasSegmentJoining(int i, int j) const;
    void trimDanglingSegments();
    // Adds a new unnamed area on chain through the controller; true when it was taken.
    static bool addAreaOn(const CChain& chain);
    // The plane's area from the segments listed: hull, walk, then the view or the controller.
    bool makePlaneArea(const CPlane3D& plane, const std::vector<int>& list);

    CTArray<CPoint3D> m_points;
    CGraphicView* m_view = nullptr;
    std::vector<int> m_segmentStart;
    std::vector<int> m_segmentEnd;
    int m_segmentCount = 0;
    bool m_hullFallback = true;
};
