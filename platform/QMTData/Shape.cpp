/*
 * Answers questions about one database shape from its row of published figures, and works out its
 * outline once, on construction. Figures are found by column name through the family's column
 * index, and a missing column or NaN figure reads as 0. depth() and width() hide which columns a
 * shape type uses; the outline, parts of the section modulus and the angle's shear area build on
 * them. buildOutline() places the origin at the centroid where the figures give its position, and
 * runs outer loops counter-clockwise and holes clockwise.
 */
#include "QMTData/Shape.h"

#include <cmath>

namespace ShapeDB {

namespace {

struct Corner
{
    // Position of the corner and the radius wanted there; 0 or less keeps it sharp.
    double x, y, r;
};

// A closed outline through the corners, each corner with r > 0 rounded by a tangent arc of that
// radius (clamped so that it fits between its neighbours).
CShapeGeometry roundedLoop(const std::vector<Corner>& corners)
{
    // A segment starts at the point given and runs to the next one added, the last back to the
    // first; a nonzero radius makes it an arc.
    CShapeGeometry g;
    const int n = int(corners.size());
    for (int i = 0; i < n; ++i) {
        // Adding n before the remainder keeps the index from going negative: with n = 4, corner 0
        // has corner 3 before it.
        const Corner& p = corners[(i + n - 1) % n];
        const Corner& c = corners[i];
        const Corner& q = corners[(i + 1) % n];
        const double l1 = std::hypot(p.x - c.x, p.y - c.y);
        const double l2 = std::hypot(q.x - c.x, q.y - c.y);
        // A zero-length edge has no direction and would divide by zero below, so the corner stays
        // sharp.
        if (c.r <= 0.0 || l1 <= 0.0 || l2 <= 0.0) {
            g.addSegment(c.x, c.y);
            continue;
        }
        const double u1x = (p.x - c.x) / l1, u1y = (p.y - c.y) / l1;
        const double u2x = (q.x - c.x) / l2, u2y = (q.y - c.y) / l2;
        // Rounding can push the dot product just past 1 in size, for which acos would give NaN.
        const double cosA = std::clamp(u1x * u2x + u1y * u2y, -1.0, 1.0);
        const double half = std::acos(cosA) / 2.0;
        // A half angle near 0 means the edges fold back on each other, one near 90 degrees that
        // they run straight on. Neither leaves a corner in which a tangent arc makes sense.
        if (half <= 1e-9 || half >= M_PI / 2.0 - 1e-9) {
            g.addSegment(c.x, c.y);
            continue;
        }
        double r = c.r;
        // The arc touches both edges at this distance from the corner. At a square corner half is
        // 45 degrees, so t equals r.
        double t = r / std::tan(half);
        // Each corner may use up to half of its shorter edge, so the arcs of two neighbours cannot
        // overlap. With a shorter edge of 1 and r = 0.6 at a square corner, t is cut to 0.5 and r
        // follows to 0.5, which keeps the arc tangent.
        const double room = std::min(l1, l2) / 2.0;
        if (t > room) {
            t = room;
            r = t * std::tan(half);
        }
        // Turning left (counter-clockwise) when the cross product of the two edges is positive.
        const double turn = (c.x - p.x) * (q.y - c.y) - (c.y - p.y) * (q.x - c.x);
        // The first tangent point starts the arc and the second starts the straight run to the
        // next corner. The sign of the radius carries the turning direction, positive to the left.
        g.addSegment(c.x + u1x * t, c.y + u1y * t, turn > 0.0 ? r : -r);
        g.addSegment(c.x + u2x * t, c.y + u2y * t);
    }
    return g;
}

// Two half-circle arcs between the ends of a diameter. The negative radius of a hole makes it run
// clockwise, against the outer loop.
CShapeGeometry circle(double radius, bool hole)
{
    CShapeGeometry g;
    const double r = hole ? -radius : radius;
    g.addSegment(radius, 0.0, r);
    g.addSegment(-radius, 0.0, r);
    return g;
}

// Turns a counter-clockwise loop into a clockwise one for use as a hole; roundedLoop() then finds
// right turns and gives its arcs negative radii.
std::vector<Corner> reversed(std::vector<Corner> corners)
{
    return {corners.rbegin(), corners.rend()};
}

// Slope of the inner flange faces of S shapes and C channels (2 in 12).
constexpr double kFlangeSlope = 1.0 / 6.0;

double orZero(double v)
{
    return std::isnan(v) ? 0.0 : v;
}

} // namespace

// The family is kept by pointer and must outlive the shape. Its type, key and column index must be
// filled in beforehand, because buildOutline() reads them here, and values must hold one figure
// per column in the same order.
CShape::CShape(const QString& name, const QString& alias, const CShapeFamily* family, std::vector<double> values)
    : mName(name), mAlias(alias), mFamily(family), mValues(std::move(values))
{
    buildOutline();
}

QString CShape::GetPath(bool withName) const
{
    return withName ? mFamily->path + QLatin1Char('\\') + mName : mFamily->path;
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 or more
// is undefined. Set 5 tests the bit of value 32.
bool CShape::SupportsPropertySet(int set) const
{
    return set >= 0 && set < 32 && (mFamily->propertySets & (1u << set)) != 0;
}

// Tells a figure that is really 0 from one that is absent, which GetPropertyValue() reports alike.
bool CShape::HasProperty(const QString& property) const
{
    const int i = mFamily->columnIndex.value(property, -1);
    return i >= 0 && !std::isnan(mValues[i]);
}

double CShape::GetPropertyValue(const QString& property) const
{
    const int i = mFamily->columnIndex.value(property, -1);
    return i >= 0 ? orZero(mValues[i]) : 0.0;
}

double CShape::value(const char* property) const
{
    return GetPropertyValue(QString::fromLatin1(property));
}

// The published figures of a single angle give its long leg as b and its short leg as d; the
// section stands on its short leg with the long leg vertical (as the published x, y and Ix take
// it), so its depth is b and its width d. Double angles give d as their vertical leg.
double CShape::depth() const
{
    switch (type()) {
    case kShapeAngle:
        return value("b");
    case kShapeRectTube:
        return value("Ht");
    case kShapeRoundTube:
    case kShapeCable:
        return value("OD");
    default:
        return value("d");
    }
}

double CShape::width() const
{
    switch (type()) {
    case kShapeI:
    case kShapeChannel:
    case kShapeTee:
        return value("bf");
    case kShapeAngle:
        return value("d");
    case kShapeRectangle:
        return value("b");
    case kShapeDoubleAngle:
        // Both horizontal legs and the gap between the angles: b = 3 and s = 0.5 give 6.5.
        return 2.0 * value("b") + value("s");
    case kShapeRectTube:
        return value("B");
    case kShapeRoundTube:
    case kShapeCable:
        return value("OD");
    default:
        return 0.0;
    }
}

// Where the centroid lies off the middle, the modulus is the inertia divided by the distance to
// the face asked for. Other cases, or missing figures, fall back on the tabulated value, the same
// for both sides.
double CShape::sectionModulus(int axis, bool positiveSide) const
{
    const double tabulated = value(axis == 0 ? "Sx" : "Sy");
    const double inertia = axis == 0 ? inertiaX() : inertiaY();
    // Distance of the centroid from the face the figures measure it from, and the extent.
    double from = 0.0, extent = 0.0;
    bool fromNegativeSide = true;
    if (axis == 0 && (type() == kShapeTee)) {
        from = value("y"); // from the flange's outer face, which is on top
        extent = value("d");
        fromNegativeSide = false;
    } else if (axis == 0 && (type() == kShapeAngle || type() == kShapeDoubleAngle)) {
        from = value("y"); // from the heel, at the bottom
        extent = depth();
    } else if (axis == 1 && (type() == kShapeChannel || type() == kShapeAngle)) {
        from = value("x"); // from the back of the web or vertical leg, on the left
        extent = width();
    }
    if (from <= 0.0 || extent <= from || inertia <= 0.0)
        return tabulated;
    // For an angle 4 deep with y = 1, near divides the inertia by 1 and far by 3.
    const double near = inertia / from;
    const double far = inertia / (extent - from);
    // The far face is the positive one when the centroid is measured from the negative side, as
    // for an angle's heel. A tee is measured from its top, so there the positive side gets near.
    return positiveSide == fromNegativeSide ? far : near;
}

double CShape::shearArea(int axis) const
{
    const bool alongY = axis == 1;
    switch (type()) {
    case kShapeI:
    case kShapeChannel:
        // Along y the web carries the shear over the full depth. Along x each of the two flanges
        // counts with 5/6 of its area, hence 5/3; a tee has one flange and takes 5/6.
        return alongY ? value("d") * value("tw") : 5.0 / 3.0 * value("bf") * value("tf");
    case kShapeTee:
        return alongY ? value("d") * value("tw") : 5.0 / 6.0 * value("bf") * value("tf");
    case kShapeAngle:
        return (alongY ? depth() : width()) * value("t");
    case kShapeDoubleAngle:
        return 2.0 * value(alongY ? "d" : "b") * value("t");
    case kShapeRectTube:
        return 2.0 * value(alongY ? "Ht" : "B") * value("tdes");
    case kShapeRoundTube:
        return area() / 2.0;
    case kShapeRectangle:
        return 5.0 / 6.0 * area();
    default:
        return 0.0;
    }
}

const CShapeGeometry* CShape::GetGeometry(int index) const
{
    return index >= 0 && index < NumGeometries() ? &mGeometries[index] : nullptr;
}

// Adds up all loops, so a tube's inner outline counts as well as its outer one.
double CShape::perimeter() const
{
    double p = 0.0;
    for (const CShapeGeometry& g : mGeometries)
        p += g.perimeter();
    return p;
}

bool CShape::slopedFlanges() const
{
    return (type() == kShapeI && mFamily->key == QLatin1String("S"))
        || (type() == kShapeChannel && mFamily->key == QLatin1String("C"));
}

// Runs once, from the constructor; a second call would append the loops again.
void CShape::buildOutline()
{
    const double d = depth(), b = width();
    // Without both dimensions the shape has no outline, and NumGeometries() stays 0. Types for
    // which width() returns 0 end here too.
    if (d <= 0.0 || b <= 0.0)
        return;
    switch (type()) {
    case kShapeI: {
        // The fillet radius is what kdes leaves beyond the flange thickness. A missing kdes reads
        // as 0 and would make it negative, so it is held at 0, which gives sharp corners.
        const double tw = value("tw"), tf = value("tf"), r = std::max(0.0, value("kdes") - tf);
        const double h = d / 2.0, f = b / 2.0, w = tw / 2.0;
        // S shapes: the inner flange faces slope 1 in 6 (16 2/3 %); tf is the thickness halfway
        // between toe and web face.
        const double rise = slopedFlanges() ? (f - w) / 2.0 * kFlangeSlope : 0.0;
        // With f = 3.1, w = 0.1 and tf = 0.6 the rise is 3 / 2 / 6 = 0.25, so the flange is 0.35
        // thick at the toe and 0.85 at the web, still 0.6 on average.
        const double toe = tf - rise, root = tf + rise;
        mGeometries.push_back(roundedLoop({{-f, -h, 0},
                                           {f, -h, 0},
                                           {f, -h + toe, 0},
                                           {w, -h + root, r},
                                           {w, h - root, r},
                                           {f, h - toe, 0},
                                           {f, h, 0},
                                           {-f, h, 0},
                                           {-f, h - toe, 0},
                                           {-w, h - root, r},
                                           {-w, -h + root, r},
                                           {-f, -h + toe, 0}}));
        break;
    }
    case kShapeChannel: {
        const double tw = value("tw"), tf = value("tf"), r = std::max(0.0, value("kdes") - tf);
        // The figure x is the distance from the back of the web to the centroid, so the back lies
        // at -x and the flange toes at b - x.
        const double h = d / 2.0, back = -value("x"), toe = b - value("x");
        // C channels: sloped inner flange faces as the S shapes, tf halfway along the flange.
        const double rise = slopedFlanges() ? (b - tw) / 2.0 * kFlangeSlope : 0.0;
        const double tToe = tf - rise, tRoot = tf + rise;
        mGeometries.push_back(roundedLoop({{back, -h, 0},
                                           {toe, -h, 0},
                                           {toe, -h + tToe, 0},
                                           {back + tw, -h + tRoot, r},
                                           {back + tw, h - tRoot, r},
                                           {toe, h - tToe, 0},
                                           {toe, h, 0},
                                           {back, h, 0}}));
        break;
    }
    case kShapeTee: {
        const double tw = value("tw"), tf = value("tf"), r = std::max(0.0, value("kdes") - tf);
        // The flange is on top and y is measured down from its outer face: y = 1.5 and d = 6 put
        // the top at 1.5 and the stem's tip at -4.5.
        const double top = value("y"), tip = top - d, f = b / 2.0, w = tw / 2.0;
        mGeometries.push_back(roundedLoop({{-w, tip, 0},
                                           {w, tip, 0},
                                           {w, top - tf, r},
                                           {f, top - tf, 0},
                                           {f, top, 0},
                                           {-f, top, 0},
                                           {-f, top - tf, 0},
                                           {-w, top - tf, r}}));
        break;
    }
    case kShapeAngle: {
        const double t = value("t"), r = std::max(0.0, value("kdes") - t);
        // The heel lies left of and below the centroid. Here d and b come from depth() and
        // width(), so d is the long vertical leg, not the column named d.
        const double x0 = -value("x"), y0 = -value("y");
        mGeometries.push_back(roundedLoop({{x0, y0, 0},
                                           {x0 + b, y0, 0},
                                           {x0 + b, y0 + t, 0},
                                           {x0 + t, y0 + t, r},
                                           {x0 + t, y0 + d, 0},
                                           {x0, y0 + d, 0}}));
        break;
    }
    case kShapeDoubleAngle: {
        // Halves the gap, so that the two angles stand back to back at equal distances from the y
        // axis.
        const double t = value("t"), leg = value("b"), s = value("s") / 2.0, y0 = -value("y");
        mGeometries.push_back(roundedLoop({{s, y0, 0},
                                           {s + leg, y0, 0},
                                           {s + leg, y0 + t, 0},
                                           {s + t, y0 + t, 0},
                                           {s + t, y0 + d, 0},
                                           {s, y0 + d, 0}}));
        // The mirrored angle lists its corners from its left end; mirroring the points in the
        // order above would make the loop clockwise, like a hole.
        mGeometries.push_back(roundedLoop({{-s - leg, y0, 0},
                                           {-s, y0, 0},
                                           {-s, y0 + d, 0},
                                           {-s - t, y0 + d, 0},
                                           {-s - t, y0 + t, 0},
                                           {-s - leg, y0 + t, 0}}));
        break;
    }
    case kShapeRectTube: {
        const double t = value("tdes"), h = d / 2.0, f = b / 2.0;
        // Outer corners of radius 2t and inner ones of t share a centre, which keeps the wall t
        // thick around the bend.
        mGeometries.push_back(roundedLoop({{-f, -h, 2 * t}, {f, -h, 2 * t}, {f, h, 2 * t}, {-f, h, 2 * t}}));
        const double hi = h - t, fi = f - t;
        // Walls that meet in the middle leave no hole to cut out.
        if (hi > 0.0 && fi > 0.0)
            mGeometries.push_back(roundedLoop(reversed({{-fi, -hi, t}, {fi, -hi, t}, {fi, hi, t}, {-fi, hi, t}})));
        break;
    }
    case kShapeRoundTube: {
        mGeometries.push_back(circle(d / 2.0, false));
        const double inner = d / 2.0 - value("tdes");
        if (inner > 0.0)
            mGeometries.push_back(circle(inner, true));
        break;
    }
    case kShapeRectangle:
        mGeometries.push_back(
            roundedLoop({{-b / 2, -d / 2, 0}, {b / 2, -d / 2, 0}, {b / 2, d / 2, 0}, {-b / 2, d / 2, 0}}));
        break;
    case kShapeCable:
        mGeometries.push_back(circle(d / 2.0, false));
        break;
    default:
        break;
    }
}

} // namespace ShapeDB
