/*
 * Builds a grid from a list of segment sizes per direction. positions adds the sizes up into
 * coordinates, and lines and points pass those to the base class's lattice helpers. m_divisions
 * mirrors the list lengths, so the constructor, setPointSpacings and setDivisions each update
 * both. read ends in setPointSpacings, which puts stored sizes through the same check as new ones.
 */
#include "QMTCore/IrregularGrid.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cmath>

namespace {

// Sizes must be finite and above zero, so that the summed positions keep ascending; the list
// counts from 1.
bool plausible(const CTArray<double>& sizes)
{
    if (sizes.count > CGraphicGrid::MaxDivisions)
        return false;
    for (int i = 1; i <= sizes.count; ++i)
        if (!std::isfinite(sizes[i]) || sizes[i] <= 0.0)
            return false;
    return true;
}

} // namespace

CIrregularGrid::CIrregularGrid(ETGraphicGridType type) : CGraphicGrid(type)
{
    // Five segments of ten feet in each direction the kind spans.
    for (int axis = 0; axis < (type == ggtIrregular3D ? 3 : 2); ++axis)
        for (int i = 0; i < 5; ++i)
            m_sizes[axis].Add(DefaultSegment);
    // A ggtIrregularXY grid keeps an empty Z list, so this gives (5, 5, 0).
    m_divisions = CPoint3D(m_sizes[0].count, m_sizes[1].count, m_sizes[2].count);
}

bool CIrregularGrid::setPointSpacings(const CPoint3D& origin, const CTArray<double>& x, const CTArray<double>& y,
                                      const CTArray<double>& z)
{
    // All three lists are checked before anything is stored, so a refusal leaves the grid
    // unchanged.
    if (!plausible(x) || !plausible(y) || !plausible(z))
        return false;
    m_origin = origin;
    m_sizes[0] = x;
    m_sizes[1] = y;
    m_sizes[2] = z;
    m_divisions = CPoint3D(x.count, y.count, z.count);
    return true;
}

void CIrregularGrid::setDivisions(const CPoint3D& divisions)
{
    // The base rounds and limits the counts first; n below is taken from its result.
    CGraphicGrid::setDivisions(divisions);
    for (int axis = 0; axis < 3; ++axis) {
        const CTArray<double> old = m_sizes[axis];
        CTArray<double> sizes;
        const int n = int(m_divisions.coordinate(axis));
        // Existing sizes are kept and new ones repeat the last: {120, 60} set to 4 becomes {120,
        // 60, 60, 60}, and set to 1 becomes {120}. An empty list fills with DefaultSegment.
        for (int i = 1; i <= n; ++i)
            sizes.Add(i <= old.count ? old[i] : old.count > 0 ? old[old.count] : DefaultSegment);
        m_sizes[axis] = sizes;
    }
}

void CIrregularGrid::positions(Positions (&at)[3]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        // Each direction starts with 0, so one without segments still has the single position the
        // lattice helpers need. Sizes {120, 60} give 0, 120, 180.
        at[axis] = {0.0};
        double sum = 0.0;
        for (int i = 1; i <= m_sizes[axis].count; ++i)
            at[axis].push_back(sum += m_sizes[axis][i]);
    }
}

void CIrregularGrid::lines(std::vector<CPoint3D>& pairs) const
{
    Positions at[3];
    positions(at);
    latticeLines(at, pairs);
}

void CIrregularGrid::points(std::vector<CPoint3D>& out) const
{
    Positions at[3];
    positions(at);
    latticePoints(at, out);
}

void CIrregularGrid::scale(double scale)
{
    CGraphicGrid::scale(scale);
    for (CTArray<double>& sizes : m_sizes)
        for (int i = 1; i <= sizes.count; ++i)
            sizes[i] *= scale;
}

void CIrregularGrid::write(obfstream& out) const
{
    CGraphicGrid::write(out);
    for (const CTArray<double>& sizes : m_sizes) {
        out << std::int32_t(sizes.count);
        for (int i = 1; i <= sizes.count; ++i)
            out << sizes[i];
    }
}

bool CIrregularGrid::read(ibfstream& in)
{
    if (!CGraphicGrid::read(in))
        return false;
    CTArray<double> lists[3];
    for (CTArray<double>& sizes : lists) {
        std::int32_t n = 0;
        in >> n;
        // The count is checked before the loop, so a damaged one does not drive it.
        if (!in || n < 0 || n > MaxDivisions || !in.canHold(n, 8))
            return false;
        for (int i = 0; i < n; ++i) {
            double size = 0.0;
            in >> size;
            sizes.Add(size);
        }
    }
    return in && setPointSpacings(m_origin, lists[0], lists[1], lists[2]);
}

bool CIrregularGrid::operator==(const CGraphicGrid& other) const
{
    if (!CGraphicGrid::operator==(other))
        return false;
    const auto& o = static_cast<const CIrregularGrid&>(other);
    for (int axis = 0; axis < 3; ++axis) {
        if (m_sizes[axis].count != o.m_sizes[axis].count)
            return false;
        for (int i = 1; i <= m_sizes[axis].count; ++i)
            if (!equal(m_sizes[axis][i], o.m_sizes[axis][i]))
                return false;
    }
    return true;
}
