/*
 * Generates a polar grid in its own frame and passes each point through toModel. The number of
 * sectors is the master value: both setters derive the sector angle from it, and drawing divides
 * the circle by it directly. Segments and points are appended to the caller's vector, which is not
 * cleared.
 */
#include "QMTCore/PolarGrid.h"

#include "QMTCore/CoreMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Straight pieces per whole circle when a ring is drawn.
constexpr int kCircleSteps = 72;
} // namespace

// Starts with 5 rings, 12 sectors and no further levels. In the right-handed sense, a quarter turn
// about Y carries Z to X, and a negative quarter turn about X carries Z to Y.
CPolarGrid::CPolarGrid(ETGraphicGridType type) : CGraphicGrid(type)
{
    m_divisions = CPoint3D(5, 12, 0);
    // The frame's axis along model X or Y.
    if (type == ggtPolarX)
        m_rotation = CPoint3D(0.0, std::numbers::pi / 2, 0.0);
    else if (type == ggtPolarY)
        m_rotation = CPoint3D(-std::numbers::pi / 2, 0.0, 0.0);
}

void CPolarGrid::setSpacing(const CPoint3D& spacing)
{
    // The sectors divide the whole circle; their angle follows from their number.
    CGraphicGrid::setSpacing(CPoint3D(spacing.x, 2 * std::numbers::pi / std::max(1.0, m_divisions.y), spacing.z));
}

void CPolarGrid::setDivisions(const CPoint3D& divisions)
{
    // The base call stores the divisions first, then the sector count is raised to at least 1, so
    // the division below cannot be by zero; 12 sectors give pi / 6.
    CGraphicGrid::setDivisions(divisions);
    m_divisions.y = std::max(1.0, m_divisions.y);
    m_spacing.y = 2 * std::numbers::pi / m_divisions.y;
}

void CPolarGrid::lines(std::vector<CPoint3D>& pairs) const
{
    // Every two points appended form one segment. The default 5 rings and 12 sectors give 5 * 72 +
    // 12 = 372 segments for the one level.
    const int rings = int(m_divisions.x), sectors = std::max(1, int(m_divisions.y)), levels = int(m_divisions.z);
    const double dr = m_spacing.x, dz = m_spacing.z;
    if (rings < 1 || zero(dr))
        return;
    const double outer = rings * dr;
    for (int l = 0; l <= levels; ++l) {
        const double z = l * dz;
        for (int k = 1; k <= rings; ++k)
            for (int s = 0; s < kCircleSteps; ++s) {
                // Rings use 72 pieces of 5 degrees whatever the number of sectors; the last piece
                // ends at 2 pi and closes the ring.
                const double a0 = 2 * std::numbers::pi * s / kCircleSteps,
                             a1 = 2 * std::numbers::pi * (s + 1) / kCircleSteps;
                pairs.push_back(toModel(CPoint3D(k * dr * std::cos(a0), k * dr * std::sin(a0), z)));
                pairs.push_back(toModel(CPoint3D(k * dr * std::cos(a1), k * dr * std::sin(a1), z)));
            }
        for (int s = 0; s < sectors; ++s) {
            const double a = 2 * std::numbers::pi * s / sectors;
            pairs.push_back(toModel(CPoint3D(0, 0, z)));
            pairs.push_back(toModel(CPoint3D(outer * std::cos(a), outer * std::sin(a), z)));
        }
    }
    if (levels > 0 && !zero(dz)) {
        // Uprights join the lowest and highest level. At k = 0 all sectors meet on the axis, so
        // one line is drawn there instead of several identical ones.
        for (int k = 0; k <= rings; ++k)
            for (int s = 0; s < (k == 0 ? 1 : sectors); ++s) {
                const double a = 2 * std::numbers::pi * s / sectors;
                pairs.push_back(toModel(CPoint3D(k * dr * std::cos(a), k * dr * std::sin(a), 0)));
                pairs.push_back(toModel(CPoint3D(k * dr * std::cos(a), k * dr * std::sin(a), levels * dz)));
            }
    }
}

void CPolarGrid::points(std::vector<CPoint3D>& out) const
{
    const int rings = int(m_divisions.x), sectors = std::max(1, int(m_divisions.y)), levels = int(m_divisions.z);
    for (int l = 0; l <= levels; ++l) {
        const double z = l * m_spacing.z;
        // The centre is added once per level for the same reason; 5 rings of 12 sectors make 61
        // points. Without rings the centres are still given.
        out.push_back(toModel(CPoint3D(0, 0, z)));
        for (int k = 1; k <= rings; ++k)
            for (int s = 0; s < sectors; ++s) {
                const double a = 2 * std::numbers::pi * s / sectors;
                out.push_back(toModel(CPoint3D(k * m_spacing.x * std::cos(a), k * m_spacing.x * std::sin(a), z)));
            }
    }
}

void CPolarGrid::scale(double scale)
{
    // The angle is saved and put back around the base call, so scaling lengths cannot alter how
    // the circle is divided.
    const double sector = m_spacing.y;
    CGraphicGrid::scale(scale);
    m_spacing.y = sector;
}
