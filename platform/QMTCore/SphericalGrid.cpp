/*
 * Turns the counts of shells, meridians and parallels into line segments and grid points. lines()
 * and points() walk the same shells, place each position in the grid's own frame with onSphere()
 * and map it through toModel(). They read the inherited m_divisions and m_spacing, where spacing x
 * is a length but y and z are angles in radians, so setDivisions() and scale() correct those
 * values after the base class has run.
 */
#include "QMTCore/SphericalGrid.h"

#include "QMTCore/CoreMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Straight pieces per whole circle when an arc is drawn.
constexpr int kCircleSteps = 72;

// theta turns about the Z axis and phi is measured from the +Z pole: phi 0 gives (0, 0, r) for any
// theta.
CPoint3D onSphere(double r, double theta, double phi)
{
    return CPoint3D(r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta), r * std::cos(phi));
}
} // namespace

CSphericalGrid::CSphericalGrid() : CGraphicGrid(ggtSpherical)
{
    m_divisions = CPoint3D(3, 12, 6);
    // Six parallels at pi/6 reach phi = pi, so the default shells are whole spheres.
    m_spacing = CPoint3D(120.0, 2 * std::numbers::pi / 12, std::numbers::pi / 6);
}

void CSphericalGrid::setDivisions(const CPoint3D& divisions)
{
    CGraphicGrid::setDivisions(divisions);
    m_divisions.y = std::max(1.0, m_divisions.y);
    // The meridians share the full circle evenly: 8 of them give pi/4.
    m_spacing.y = 2 * std::numbers::pi / m_divisions.y;
}

void CSphericalGrid::lines(std::vector<CPoint3D>& pairs) const
{
    const int shells = int(m_divisions.x), meridians = std::max(1, int(m_divisions.y)), parallels = int(m_divisions.z);
    const double dr = m_spacing.x, dphi = m_spacing.z;
    // Capped at the opposite pole: 8 parallels at pi/6 end at pi, not at 4pi/3. Without parallels
    // it is 0, and no meridians are drawn either.
    const double lastPhi = std::min(std::numbers::pi, parallels * dphi);
    for (int k = 1; k <= shells; ++k) {
        const double r = k * dr;
        // Meridians from the pole to the last parallel.
        const int steps = std::max(1, int(std::ceil(kCircleSteps * lastPhi / (2 * std::numbers::pi))));
        for (int m = 0; m < meridians && lastPhi > 0; ++m) {
            const double theta = 2 * std::numbers::pi * m / meridians;
            for (int s = 0; s < steps; ++s) {
                pairs.push_back(toModel(onSphere(r, theta, lastPhi * s / steps)));
                pairs.push_back(toModel(onSphere(r, theta, lastPhi * (s + 1) / steps)));
            }
        }
        // Parallels.
        for (int p = 1; p <= parallels; ++p) {
            const double phi = std::min(std::numbers::pi, p * dphi);
            for (int s = 0; s < kCircleSteps; ++s) {
                pairs.push_back(toModel(onSphere(r, 2 * std::numbers::pi * s / kCircleSteps, phi)));
                pairs.push_back(toModel(onSphere(r, 2 * std::numbers::pi * (s + 1) / kCircleSteps, phi)));
            }
        }
    }
}

void CSphericalGrid::points(std::vector<CPoint3D>& out) const
{
    const int shells = int(m_divisions.x), meridians = std::max(1, int(m_divisions.y)), parallels = int(m_divisions.z);
    out.push_back(toModel(CPoint3D()));
    for (int k = 1; k <= shells; ++k) {
        const double r = k * m_spacing.x;
        out.push_back(toModel(onSphere(r, 0, 0))); // the pole
        for (int p = 1; p <= parallels; ++p)
            for (int m = 0; m < meridians; ++m)
                out.push_back(toModel(
                    onSphere(r, 2 * std::numbers::pi * m / meridians, std::min(std::numbers::pi, p * m_spacing.z))));
    }
}

void CSphericalGrid::scale(double scale)
{
    const CPoint3D angles = m_spacing;
    CGraphicGrid::scale(scale);
    // Restores both angles, so that scaling can change only the shell spacing.
    m_spacing.y = angles.y;
    m_spacing.z = angles.z;
}
