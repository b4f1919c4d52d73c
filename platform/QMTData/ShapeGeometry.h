#pragma once
// One closed outline of a cross-section (a shape has one or more: a tube has its outside and its
// inside, a double angle its two angles). The outline runs through its segments' points in order
// and back to the first; the radius of segment i applies to the chord from point i to point i+1:
// 0 is a straight line, a positive radius an arc turning counter-clockwise (its centre on the left
// of the chord's direction), a negative one an arc turning clockwise. Outside outlines run
// counter-clockwise, holes clockwise. Coordinates in inches, the origin at the centroid, x along
// the section's x (strong) axis.
#include <QList>
#include <QPointF>
#include <vector>

namespace ShapeDB {

class CShapeGeometry
{
public:
    struct Segment
    {
        double x = 0.0;
        double y = 0.0;
        double radius = 0.0;
    };

    int NumSegments() const { return int(mSegments.size()); }
    // Segment i (0-based); the first segment for an index out of range, or a zero segment when
    // there is none.
    const Segment& GetSegment(int index) const;
    void addSegment(double x, double y, double radius = 0.0) { mSegments.push_back({x, y, radius}); }

    // Length of the outline, arcs included.
    double perimeter() const;
    // True when the outline runs clockwise (a hole).
    bool isHole() const;
    // The outline as a polygon, arcs split into steps of at most maxStep radians.
    QList<QPointF> polygon(double maxStep = 0.1) const;

private:
    std::vector<Segment> mSegments;
};

} // namespace ShapeDB
