/*
 * Lists the line and point positions of an evenly spaced grid and enlarges the grid to cover a
 * model. Both lines() and points() take the offsets along the three axes from positions() and pass
 * them to the inherited lattice helpers. expandExtents() changes the origin and the division
 * counts but leaves the spacing alone, and it moves the origin by whole spacings.
 */
#include "QMTCore/RectangularGrid.h"

#include "QMTCore/CoreMath.h"

#include <algorithm>
#include <cmath>

CRectangularGrid::CRectangularGrid(ETGraphicGridType type) : CGraphicGrid(type)
{
    // A new grid has ten spaces in each direction it spans.
    m_divisions = CPoint3D(spans(0) ? 10 : 0, spans(1) ? 10 : 0, spans(2) ? 10 : 0);
}

bool CRectangularGrid::spans(int axis) const
{
    switch (m_type) {
    case ggtRectXY:
        return axis != 2;
    case ggtRectYZ:
        return axis != 0;
    case ggtRectXZ:
        return axis != 1;
    case ggtRect3D:
        return true;
    case ggtLineX:
        return axis == 0;
    case ggtLineY:
        return axis == 1;
    case ggtLineZ:
        return axis == 2;
    default:
        return false;
    }
}

void CRectangularGrid::positions(Positions (&at)[3]) const
{
    for (int a = 0; a < 3; ++a) {
        // Level 0 is there even for an axis without divisions, so the lattice has a position on
        // all three axes. Spacing 2 with 3 divisions gives 0, 2, 4, 6.
        at[a] = {0.0};
        const int n = spans(a) ? int(m_divisions.coordinate(a)) : 0;
        const double step = m_spacing.coordinate(a);
        if (zero(step))
            continue;
        for (int k = 1; k <= n; ++k)
            at[a].push_back(k * step);
    }
}

void CRectangularGrid::lines(std::vector<CPoint3D>& pairs) const
{
    Positions at[3];
    positions(at);
    latticeLines(at, pairs);
}

void CRectangularGrid::points(std::vector<CPoint3D>& out) const
{
    Positions at[3];
    positions(at);
    latticePoints(at, out);
}

void CRectangularGrid::expandExtents(const CPoint3D& minimum, const CPoint3D& maximum, double factor, int minDivisions)
{
    if (maximum.x < minimum.x || maximum.y < minimum.y || maximum.z < minimum.z)
        return; // an empty model
    // The enlarged box's corners in the grid's frame.
    const CPoint3D centre((minimum.x + maximum.x) / 2, (minimum.y + maximum.y) / 2, (minimum.z + maximum.z) / 2);
    CPoint3D lo(BIG, BIG, BIG), hi(-BIG, -BIG, -BIG);
    // Bit a of corner picks the side on axis a: corner 5 (binary 101) takes +half, -half, +half.
    // All eight are needed because the grid's frame may be turned against the model's.
    for (int corner = 0; corner < 8; ++corner) {
        CPoint3D p;
        for (int a = 0; a < 3; ++a) {
            const double half = (maximum.coordinate(a) - minimum.coordinate(a)) / 2 * factor;
            p.setCoordinate(a, centre.coordinate(a) + ((corner >> a) & 1 ? half : -half));
        }
        const CPoint3D local = toLocal(p);
        for (int a = 0; a < 3; ++a) {
            lo.setCoordinate(a, std::min(lo.coordinate(a), local.coordinate(a)));
            hi.setCoordinate(a, std::max(hi.coordinate(a), local.coordinate(a)));
        }
    }
    CPoint3D shift; // of the origin, in the grid's frame: whole spacings only
    CPoint3D divisions = m_divisions;
    for (int a = 0; a < 3; ++a) {
        const double step = m_spacing.coordinate(a);
        if (!spans(a) || step <= TOLERANCE)
            continue;
        // With step 2, lo -3, hi 25 and 10 divisions, before is -2 and end is 13, so n is 15 and
        // the origin moves by -4. TOLERANCE keeps a rounding error from adding a space.
        const double before = std::min(0.0, std::floor(lo.coordinate(a) / step + TOLERANCE));
        const double end = std::max(m_divisions.coordinate(a), std::ceil(hi.coordinate(a) / step - TOLERANCE));
        double n = std::max(end - before, double(minDivisions));
        // The cap comes last, so it wins over both minDivisions and the model's far side.
        n = std::min(n, double(MaxDivisions));
        shift.setCoordinate(a, before * step);
        divisions.setCoordinate(a, n);
    }
    m_origin = toModel(shift);
    m_divisions = divisions;
}
