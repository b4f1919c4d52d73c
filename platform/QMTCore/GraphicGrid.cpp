/*
 * Gives the drawing grids their type names and the fields and geometry helpers their kinds share.
 * A derived kind can list positions in its own frame and hand them to latticeLines or
 * latticePoints, which turn and move each point through toModel. closestPoint and extents work
 * from the virtual points() alone, so they need not know a kind's layout. read takes the fields
 * back in the order write puts them.
 */
#include "QMTCore/GraphicGrid.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/Matrix44.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cmath>

namespace {

// "Plan" for a plane across the vertical direction, "Elevation" for one that holds it.
const char* planeWord(int acrossAxis, int verticalDirection)
{
    return acrossAxis == verticalDirection ? "Plan" : "Elevation";
}

const char* const kAxis[3] = {"X", "Y", "Z"};

// Rounds to the nearest whole count and holds it to 0..MaxDivisions: 2.5 gives 3, 1500 gives 1000,
// and a negative, infinite or NaN value gives 0.
double wholeCount(double value)
{
    if (!std::isfinite(value) || value < 0.0)
        return 0.0;
    return std::min(std::floor(value + 0.5), double(CGraphicGrid::MaxDivisions));
}

bool finite(const CPoint3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

QString getGridTypeName(ETGraphicGridType type, int verticalDirection)
{
    switch (type) {
    case ggtIrregularXY:
        return QStringLiteral("Irregular X-Y");
    case ggtRectXY:
        return QStringLiteral("X-Y %1").arg(planeWord(2, verticalDirection));
    case ggtRectYZ:
        return QStringLiteral("Y-Z %1").arg(planeWord(0, verticalDirection));
    case ggtRectXZ:
        return QStringLiteral("X-Z %1").arg(planeWord(1, verticalDirection));
    case ggtLineX:
    case ggtLineY:
    case ggtLineZ: {
        // The line types are numbered in axis order, so the difference is the axis index: ggtLineZ
        // gives 7 - 5 = 2, and with verticalDirection 2 the name is "Vertical Z Line".
        const int axis = type - ggtLineX;
        return QStringLiteral("%1%2 Line").arg(axis == verticalDirection ? "Vertical " : "", kAxis[axis]);
    }
    case ggtPolarZ:
    case ggtPolarX:
    case ggtPolarY: {
        // The polar types are numbered Z, X, Y, so a subtraction would give the wrong axis.
        const int axis = type == ggtPolarZ ? 2 : type == ggtPolarX ? 0 : 1;
        return QStringLiteral("Polar about %1").arg(kAxis[axis]);
    }
    case ggtIrregular3D:
        return QStringLiteral("Irregular 3-D");
    case ggtRect3D:
        return QStringLiteral("Rectangular 3-D");
    case ggtSpherical:
        return QStringLiteral("Spherical");
    default:
        return QStringLiteral("Choose a Grid Type");
    }
}

bool isPlanarGridType(ETGraphicGridType type)
{
    switch (type) {
    case ggtNone:
    case ggtIrregularXY:
    case ggtRectXY:
    case ggtLineX:
    case ggtLineY:
    case ggtPolarZ:
        return true;
    default:
        return false;
    }
}

CGraphicGrid::~CGraphicGrid() = default;

void CGraphicGrid::setDivisions(const CPoint3D& divisions)
{
    m_divisions = CPoint3D(wholeCount(divisions.x), wholeCount(divisions.y), wholeCount(divisions.z));
}

CPoint3D CGraphicGrid::toModel(const CPoint3D& local) const
{
    // The turn comes before the move, since the rotation is about the frame's own zero point;
    // toLocal undoes the two in reverse order.
    CMatrix44 turn;
    turn.SetEulerAngles(m_rotation.x, m_rotation.y, m_rotation.z);
    const CPoint3D p = turn.RightMultiply(local);
    return CPoint3D(p.x + m_origin.x, p.y + m_origin.y, p.z + m_origin.z);
}

CPoint3D CGraphicGrid::toLocal(const CPoint3D& model) const
{
    CMatrix44 turn;
    turn.SetEulerAngles(m_rotation.x, m_rotation.y, m_rotation.z);
    // A turn's inverse is its transpose: the point as a row.
    return turn.LeftMultiply(CPoint3D(model.x - m_origin.x, model.y - m_origin.y, model.z - m_origin.z));
}

// Each direction with two or more positions gets one line, from its first to its last position,
// for each pairing of positions in the other two. With X {0, 120, 240}, Y {0, 120} and Z {0} that
// is 2 lines along X, 3 along Y and none along Z, so 10 points are added. An empty list would
// suppress the lines along the other directions, so a flat direction must still hold one position.
void CGraphicGrid::latticeLines(const Positions (&at)[3], std::vector<CPoint3D>& pairs) const
{
    for (int a = 0; a < 3; ++a) {
        if (at[a].size() < 2)
            continue;
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (double pb : at[b])
            for (double pc : at[c]) {
                CPoint3D from, to;
                from.setCoordinate(a, at[a].front());
                to.setCoordinate(a, at[a].back());
                from.setCoordinate(b, pb);
                to.setCoordinate(b, pb);
                from.setCoordinate(c, pc);
                to.setCoordinate(c, pc);
                pairs.push_back(toModel(from));
                pairs.push_back(toModel(to));
            }
    }
}

void CGraphicGrid::latticePoints(const Positions (&at)[3], std::vector<CPoint3D>& out) const
{
    for (double x : at[0])
        for (double y : at[1])
            for (double z : at[2])
                out.push_back(toModel(CPoint3D(x, y, z)));
}

double CGraphicGrid::closestPoint(const CLine3D& ray, CPoint3D& point) const
{
    std::vector<CPoint3D> all;
    points(all);
    double best = BIG;
    for (const CPoint3D& p : all) {
        const double d = ray.distance_to(p);
        // On a tie the earlier point stays, and point is left untouched when the grid has none.
        if (d < best) {
            best = d;
            point = p;
        }
    }
    return best;
}

CPoint3D CGraphicGrid::extents() const
{
    std::vector<CPoint3D> all;
    points(all);
    if (all.empty())
        return {};
    CPoint3D lo = all.front(), hi = all.front();
    for (const CPoint3D& p : all)
        for (int a = 0; a < 3; ++a) {
            lo.setCoordinate(a, std::min(lo.coordinate(a), p.coordinate(a)));
            hi.setCoordinate(a, std::max(hi.coordinate(a), p.coordinate(a)));
        }
    return CPoint3D(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
}

// The base grid has nothing to grow, in line with isExpandable() returning false here.
void CGraphicGrid::expandExtents(const CPoint3D&, const CPoint3D&, double, int)
{
}

void CGraphicGrid::scale(double scale)
{
    m_spacing = CPoint3D(m_spacing.x * scale, m_spacing.y * scale, m_spacing.z * scale);
    m_origin = CPoint3D(m_origin.x * scale, m_origin.y * scale, m_origin.z * scale);
}

void CGraphicGrid::write(obfstream& out) const
{
    out << m_name << m_visible << m_bigDots << m_spacing << m_origin << m_rotation << m_divisions;
}

bool CGraphicGrid::read(ibfstream& in)
{
    // Counts go to a local first, so m_divisions changes only once they are checked. The other
    // fields are already overwritten when read fails, so a caller must drop the grid then.
    CPoint3D divisions;
    in >> m_name >> m_visible >> m_bigDots >> m_spacing >> m_origin >> m_rotation >> divisions;
    if (!in || !finite(m_spacing) || !finite(m_origin) || !finite(m_rotation) || !finite(divisions))
        return false;
    for (int a = 0; a < 3; ++a) {
        const double d = divisions.coordinate(a);
        if (d < 0.0 || d > MaxDivisions || d != std::floor(d))
            return false;
    }
    m_divisions = divisions;
    return true;
}

// kind() is compared first, so that an override can cast other to its own class once this returns
// true.
bool CGraphicGrid::operator==(const CGraphicGrid& other) const
{
    return kind() == other.kind() && m_type == other.m_type && m_name == other.m_name && m_visible == other.m_visible
        && m_bigDots == other.m_bigDots && m_spacing == other.m_spacing && m_origin == other.m_origin
        && m_rotation == other.m_rotation && m_divisions == other.m_divisions;
}
