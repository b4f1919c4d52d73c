/*
 * Holds a uniform, linear or wind load on an area and turns it into loads on members or on the
 * area's mesh plates. The area is found by identifier, and its normal decides which directions and
 * variation axes the load may use. Wind pressures come from the service case, the design criteria
 * and the area's slope and height. generatedLoadsAreUpToDate builds the generated loads and keeps
 * them under a fingerprint of their inputs; the count and access methods read what it stored, so
 * it must be called before them.
 */
#include "QMTData/AreaLoad.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/AreaManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
constexpr int kVersion = 1;

CVector3D axisVector(int axis)
{
    return CVector3D(axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0);
}

QString axisName(int axis)
{
    return QStringLiteral("Global %1").arg(QLatin1String(AxisName[axis]));
}

// Linear interpolation in a table of (x, y) rows sorted by x, held at both ends.
double interpolate(const double (*table)[2], int rows, double x)
{
    if (x <= table[0][0])
        return table[0][1];
    // Row i is reached only when x lies above row i - 1, so the divisor below is positive. In the
    // leeward wall table, x = 1.5 lies halfway between -0.5 and -0.3 and gives -0.4.
    for (int i = 1; i < rows; ++i)
        if (x <= table[i][0]) {
            const double t = (x - table[i - 1][0]) / (table[i][0] - table[i - 1][0]);
            return table[i - 1][1] + t * (table[i][1] - table[i - 1][1]);
        }
    return table[rows - 1][1];
}

// Interpolation over h/L between the rows for h/L 0.25, 0.5 and 1.0 of the standard's roof table.
double byHeightRatio(double hOverL, double quarter, double half, double one)
{
    // Ratios outside 0.25 to 1.0 take the nearest end. With -0.9 at 0.5 and -1.3 at 1.0, a ratio
    // of 0.75 gives -1.1.
    const double rows[3][2] = {{0.25, quarter}, {0.5, half}, {1.0, one}};
    return interpolate(rows, 3, hOverL);
}

// The direction the wind of a wind source blows along (unit vector); zero for a source without
// one. Sources 10 .. 15 and 48 .. 53 are +X, -X, +Y, -Y, +Z, -Z; 16 .. 27 the skewed pairs.
CVector3D windBlowsAlong(ETLoadSource source)
{
    const auto axis = [](int code) { return CVector3D().direction(code); };
    // Axis direction codes of CVector3D: 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z.
    static const int single[6] = {0, 3, 1, 4, 2, 5};
    // Source 11 picks entry 1, code 3, which is -X.
    if (source >= 10 && source <= 15)
        return axis(single[source - 10]);
    if (source >= 48 && source <= 53)
        return axis(single[source - 48]);
    static const int skewed[12][2] = {{0, 1}, {0, 4}, {3, 1}, {3, 4}, {1, 2}, {1, 5},
                                      {4, 2}, {4, 5}, {2, 0}, {2, 3}, {5, 0}, {5, 3}};
    // The sum of two unit axes has length 1.414, so it is normalized: source 16 blows along
    // (0.707, 0.707, 0).
    if (source >= 16 && source <= 27)
        return (axis(skewed[source - 16][0]) + axis(skewed[source - 16][1])).normalized();
    return {};
}

// External pressure coefficient Cp (ASCE 7-10, Figure 27.4-1) of a wind surface: 0 windward wall,
// 1 leeward wall, 2 side wall, 3 flat roof, 4 windward roof, 5 leeward roof. theta in degrees.
double externalCp(int surface, double LoverB, double hOverL, double thetaDeg, bool second)
{
    switch (surface) {
    case 0:
        return 0.8;
    case 1: {
        static const double leeward[3][2] = {{1.0, -0.5}, {2.0, -0.3}, {4.0, -0.2}};
        return interpolate(leeward, 3, LoverB);
    }
    case 2:
        return -0.7;
    case 3:
        // First zone of a roof normal to the ridge with theta below 10 degrees.
        return second ? -0.18 : byHeightRatio(hOverL, -0.9, -0.9, -1.3);
    case 4: {
        // At 60 degrees this gives 0.6, the same as the last row added to the table below, so the
        // coefficient has no jump there.
        if (thetaDeg >= 60.0)
            return 0.01 * thetaDeg;
        // Rows by theta (10, 15, 20, 25, 30, 35, 45) for h/L <= 0.25, 0.5 and >= 1.0; the first
        // and second values of the standard.
        static const double angles[7] = {10, 15, 20, 25, 30, 35, 45};
        static const double first[3][7] = {{-0.7, -0.5, -0.3, -0.2, -0.2, 0.0, 0.0},
                                           {-0.9, -0.7, -0.4, -0.3, -0.2, -0.2, 0.0},
                                           {-1.3, -1.0, -0.7, -0.5, -0.3, -0.2, 0.0}};
        static const double secondValue[3][7] = {{-0.18, 0.0, 0.2, 0.3, 0.3, 0.4, 0.4},
                                                 {-0.18, -0.18, 0.0, 0.2, 0.2, 0.3, 0.4},
                                                 {-0.18, -0.18, -0.18, 0.0, 0.2, 0.2, 0.3}};
        const auto& table = second ? secondValue : first;
        double byRatio[3];
        // Interpolates by angle first, once per h/L row, then between the three results by h/L. A
        // first value at 12 degrees and h/L 0.25 is -0.7 + 0.4 * 0.2 = -0.62.
        for (int r = 0; r < 3; ++r) {
            double rows[8][2];
            for (int i = 0; i < 7; ++i) {
                rows[i][0] = angles[i];
                rows[i][1] = table[r][i];
            }
            // The eighth row carries the slope from 45 up to 60 degrees: a first value at 50
            // degrees is a third of 0.6, or 0.2.
            rows[7][0] = 60.0;
            rows[7][1] = 0.6;
            byRatio[r] = interpolate(rows, 8, thetaDeg);
        }
        return byHeightRatio(hOverL, byRatio[0], byRatio[1], byRatio[2]);
    }
    case 5: {
        // Angles below 10 degrees keep the 10 degree value and angles above 20 keep -0.6, since
        // interpolate holds both ends.
        const double quarter[3][2] = {{10, -0.3}, {15, -0.5}, {20, -0.6}};
        const double half[3][2] = {{10, -0.5}, {15, -0.5}, {20, -0.6}};
        const double one[3][2] = {{10, -0.7}, {15, -0.6}, {20, -0.6}};
        return byHeightRatio(hOverL, interpolate(quarter, 3, thetaDeg), interpolate(half, 3, thetaDeg),
                             interpolate(one, 3, thetaDeg));
    }
    default:
        return 0.0;
    }
}
} // namespace

CAreaLoad::CAreaLoad() = default;

CAreaLoad::CAreaLoad(const QString& name) : CLoad(name)
{
}

CArea* CAreaLoad::area() const
{
    // The area is looked up anew at each call, so the load keeps an identifier and no pointer that
    // could go stale.
    return modelLookup::area(objectId());
}

void CAreaLoad::area(const CArea& a)
{
    setObjectId(a.id());
}

void CAreaLoad::area(const CArea* a)
{
    // A null area stores identifier 0.
    setObjectId(a ? a->id() : 0);
}

CVector3D CAreaLoad::areaNormal() const
{
    // Without an area the result is the zero vector, which the direction and axis methods test to
    // recognise that case.
    const CArea* a = area();
    if (!a)
        return {};
    double m[3][3];
    a->localAxes(m);
    // The third row of the local axes is z, the boundary's normal, so its sense follows the order
    // of the boundary points.
    CVector3D n(m[2][0], m[2][1], m[2][2]);
    n.normalize();
    return n;
}

void CAreaLoad::loadType(int type)
{
    // A value out of range leaves the type as it was; list() uses the type as an array index and
    // relies on this.
    if (type >= altUniform && type <= altWind)
        m_type = ETAreaLoadType(type);
}

void CAreaLoad::loadDirection(const CVector3D& direction)
{
    CVector3D d = direction;
    // The stored direction has unit length, since the magnitudes carry the load's size. A vector
    // that normalize() refuses leaves the old direction in place.
    if (d.normalize())
        m_direction.set(d.x, d.y, d.z);
}

void CAreaLoad::getMagnitudes(CVector3D points[3]) const
{
    // Each point holds its place in x, y, z and the load's magnitude there in w.
    for (int i = 0; i < 3; ++i)
        points[i] = m_points[size_t(i)];
}

void CAreaLoad::setMagnitudes(const CVector3D points[3])
{
    for (int i = 0; i < 3; ++i)
        m_points[size_t(i)] = points[i];
}

double CAreaLoad::magnitude(ETPosition position) const
{
    return position >= 0 && position < 3 ? m_points[size_t(position)].w : 0.0;
}

void CAreaLoad::magnitude(double value, ETPosition position)
{
    if (position >= 0 && position < 3)
        m_points[size_t(position)].w = value;
}

double CAreaLoad::nodeChainMagnitude(int i) const
{
    const CArea* a = area();
    // Boundary points count from 1; a number without a point, or a load without an area, gives 0.
    const CCoordinate* p = a ? a->boundary().point(i) : nullptr;
    return p ? magnitudeAtPoint(p->x(), p->y(), p->z()) : 0.0;
}

double CAreaLoad::magnitudeAtPoint(double x, double y, double z) const
{
    // Types other than linear have one magnitude, that of the first point.
    if (m_type != altLinear)
        return m_points[0].w;
    const CVector3D span = m_points[1] - m_points[0];
    const double length2 = span.length2();
    // The two points coincide, so there is no line to vary along and the division below would be
    // by zero.
    if (length2 <= ALTOL * ALTOL)
        return m_points[0].w;
    const CVector3D rel = CVector3D(x, y, z) - m_points[0];
    // t is the position of the point projected on the line from point 0 to point 1, and it is not
    // held to 0..1. With 2 at x = 0 and 6 at x = 120, x = 30 gives t = 0.25 and 3, while x = 240
    // gives t = 2 and 10.
    const double t = rel.dot(span) / length2;
    return m_points[0].w + t * (m_points[1].w - m_points[0].w);
}

void CAreaLoad::windSurface(int surface)
{
    // The number indexes windAreaNames and selects the pressure rule, with 6 the parapet, so
    // values outside 0 to 6 are ignored.
    if (surface >= 0 && surface < 7)
        m_windSurface = surface;
}

double CAreaLoad::planeSlope() const
{
    const CVector3D n = areaNormal();
    // Without an area the stored angle stands in. It is in radians like the computed one, because
    // setupWindPressures converts either to degrees.
    if (n.is_zero())
        return m_theta;
    const int v = theProject.designCriteria().getVerticalDirection();
    // The absolute value makes the slope independent of which way the normal points, and the clamp
    // keeps rounding above 1 out of acos. A vertical component of 0.866 gives 0.524 radians, 30
    // degrees; a wall gives 90 degrees.
    return std::acos(std::clamp(std::fabs(n.coordinate(v)), 0.0, 1.0));
}

std::array<int, 3> CAreaLoad::offeredDirections(int& count) const
{
    std::array<int, 3> axes{};
    count = 0;
    const CVector3D n = areaNormal();
    // With no normal to judge by, all three global axes are offered.
    if (n.is_zero()) {
        for (int a = 0; a < 3; ++a)
            axes[size_t(count++)] = a;
        return axes;
    }
    for (int a = 0; a < 3; ++a) {
        const double c = std::fabs(n.coordinate(a));
        // Drops an axis lying in the plane, which has no component along the normal, and an axis
        // along the normal, which the separate normal entry covers. A normal of (0, 0.6, 0.8)
        // offers Y and Z; a normal of (0, 0, 1) offers none.
        if (c > ALTOL && c < 1.0 - ALTOL)
            axes[size_t(count++)] = a;
    }
    return axes;
}

std::array<int, 3> CAreaLoad::offeredLinearAxes(int& count) const
{
    std::array<int, 3> axes{};
    count = 0;
    const CVector3D n = areaNormal();
    // Unlike the load directions, an axis within the plane is kept here; only one along the normal
    // is dropped, since nothing varies along it. A normal of (0, 0, 1) leaves X and Y.
    for (int a = 0; a < 3; ++a)
        if (n.is_zero() || std::fabs(n.coordinate(a)) < 1.0 - ALTOL)
            axes[size_t(count++)] = a;
    return axes;
}

int CAreaLoad::directionAxisCount() const
{
    int count = 0;
    offeredDirections(count);
    // The normal adds one entry after the global axes, so its index equals their count. A sloped
    // roof with Y and Z offered has three entries, the normal at index 2.
    return count + (areaNormal().is_zero() ? 0 : 1);
}

QString CAreaLoad::directionAxisName(int i) const
{
    int count = 0;
    const auto axes = offeredDirections(count);
    if (i >= 0 && i < count)
        return axisName(axes[size_t(i)]);
    // This numbering must match directionAxisDirection, which puts the normal at the same index.
    if (i == count && !areaNormal().is_zero())
        return QStringLiteral("Normal to Area");
    return {};
}

CVector3D CAreaLoad::directionAxisDirection(int i) const
{
    int count = 0;
    const auto axes = offeredDirections(count);
    if (i >= 0 && i < count)
        return axisVector(axes[size_t(i)]);
    if (i == count)
        return areaNormal();
    return {};
}

int CAreaLoad::directionAxisIndex(const CVector3D& v, double* angle) const
{
    const int n = directionAxisCount();
    // The first parallel entry wins, and angle is written only when there is one. The angle tells
    // how v is turned against the offered axis.
    for (int i = 0; i < n; ++i) {
        const CVector3D d = directionAxisDirection(i);
        if (d.is_parallel(v, ALTOL)) {
            if (angle)
                *angle = d.angle_to(v);
            return i;
        }
    }
    return -1;
}

int CAreaLoad::linearAxisCount() const
{
    int count = 0;
    offeredLinearAxes(count);
    return count;
}

QString CAreaLoad::linearAxisName(int i) const
{
    int count = 0;
    const auto axes = offeredLinearAxes(count);
    return i >= 0 && i < count ? axisName(axes[size_t(i)]) : QString();
}

CVector3D CAreaLoad::linearAxisDirection(int i) const
{
    int count = 0;
    const auto axes = offeredLinearAxes(count);
    return i >= 0 && i < count ? axisVector(axes[size_t(i)]) : CVector3D();
}

int CAreaLoad::linearAxisIndex(const CVector3D& v) const
{
    const int n = linearAxisCount();
    // Indexes follow offeredLinearAxes, so they can shift when the area's plane changes; -1 means
    // v runs along none of the offered axes.
    for (int i = 0; i < n; ++i)
        if (linearAxisDirection(i).is_parallel(v, ALTOL))
            return i;
    return -1;
}

void CAreaLoad::setupWindPressures(double& external, double& internal) const
{
    // Cleared first, so that each early return below reports no pressure: no wind service case, or
    // a roof height, length or width that is not positive.
    external = internal = 0.0;
    auto* sc = dynamic_cast<const CServiceCase*>(loadCase());
    if (!sc || !sc->isWindLoad())
        return;
    const CASCE_7_10_WindDesign& wind = sc->windLoadDesign();
    const CDesignCriteria& criteria = theProject.designCriteria();
    const double h = criteria.getWindRoofHeight();
    const double L = wind.sideLength;
    const double B = wind.projectedWidth;
    // L and B are divisors in the ratios L / B and h / L below.
    if (h <= 0.0 || L <= 0.0 || B <= 0.0)
        return;
    const double V = criteria.getWindSpeed();
    const double G = criteria.getWindGustFactor();
    auto q = [&](double z) { // velocity pressure at height z in kip/in^2
        const double psf = wind.velocityPressureCoefficient() * wind.Kz(z) * wind.Kzt(z) * wind.Kd * V * V;
        // Pounds per square foot become kip per square inch: 14.4 psf gives 14.4 / 1000 / 144 =
        // 0.0001.
        return psf / 1000.0 / 144.0;
    };
    // Pressure at roof height serves the internal part and the external part of surfaces other
    // than the windward wall and the parapet.
    const double qh = q(h);
    const double thetaDeg = planeSlope() * 180.0 / std::numbers::pi;

    if (m_windSurface == 6) {
        // Parapet (ASCE 7-10, 27.4.5): p = qp GCpn with qp at the top of the parapet, GCpn +1.5
        // on a windward parapet and -1.0 on a leeward one, whose outer face the wind leaves; the
        // combined coefficient leaves no internal part.
        double top = h;
        if (const CArea* a = area()) {
            const int v = criteria.getVerticalDirection();
            // Starts below any real height so that the first vertex replaces it. Heights count
            // from the ground elevation; without an area the roof height is used.
            top = -1.0e300;
            for (int i = 1; i <= a->vertices(); ++i)
                top = std::max(top, a->vertex(i)->coordinate(v) - criteria.getGroundElevation());
        }
        CVector3D outward = areaNormal();
        // The normal follows the point order, so m_outward tells whether it already points out of
        // the building.
        if (!m_outward)
            outward.scale(-1.0);
        // A face whose outward normal points the way the wind blows is leeward; one square to the
        // wind counts as windward.
        const bool leeward = outward.dot(windBlowsAlong(sc->loadSource())) > ALTOL;
        // The minus sign turns a push on the face into a negative outward pressure. With q =
        // 0.0002 a windward parapet gets -0.0003 and a leeward one +0.0002.
        external = -q(std::max(0.0, top)) * (leeward ? -1.0 : 1.5);
        return;
    }
    double qSurface = qh;
    if (m_windSurface == 0) {
        // A windward wall takes the velocity pressure at the height of the area's centroid.
        if (const CArea* a = area()) {
            const CCoordinate c = a->centroid(false);
            const int v = criteria.getVerticalDirection();
            // A centroid below ground is taken at height 0.
            qSurface = q(std::max(0.0, c.coordinate(v) - criteria.getGroundElevation()));
        }
    }
    // The slope is passed in degrees, and roofSecondValue selects the second of the two roof
    // coefficients.
    const double cp = externalCp(m_windSurface, L / B, h / L, thetaDeg, wind.roofSecondValue);
    // Coefficients push on the surface when positive; the pressures here are positive outward.
    external = -qSurface * G * cp;
    // The sign of the internal part comes from GCpi.
    internal = qh * wind.GCpi();
}

QString CAreaLoad::getWindDescription(bool showUnits) const
{
    double external = 0.0, internal = 0.0;
    setupWindPressures(external, internal);
    const QString surface = QString::fromLatin1(windAreaNames[m_windSurface]);
    return QStringLiteral("%1: %2 (%3 external + %4 internal)")
        .arg(surface, Units::show(unPressure, external + internal, showUnits),
             Units::show(unPressure, external, showUnits), Units::show(unPressure, internal, showUnits));
}

bool CAreaLoad::scaleMagnitude(double factor, double add)
{
    // Wind pressures are computed from the service case, so there is no magnitude to scale and the
    // load stays unchanged.
    if (m_type == altWind)
        return false;
    // Each point and the corridor magnitude get the same change: factor 2 and add 1 turn 3 into 7.
    for (CVector3D& p : m_points)
        p.w = factor * p.w + add;
    m_corridor = factor * m_corridor + add;
    return true;
}

void CAreaLoad::chooseGoodDirections()
{
    // Falls back to the last entry, the area's normal when there is an area. A direction the area
    // still offers is kept.
    if (directionAxisIndex(m_direction) < 0 && directionAxisCount() > 0)
        loadDirection(directionAxisDirection(directionAxisCount() - 1));
    if (m_type == altLinear) {
        const CVector3D span = m_points[1] - m_points[0];
        // A variation line that is too short or runs along no offered axis is replaced by one from
        // the origin, 120 long, on the first offered axis. checkIntegrity refuses the same two
        // cases.
        if (linearAxisCount() > 0 && (span.is_zero(ALTOL) || linearAxisIndex(span) < 0)) {
            const CVector3D axis = linearAxisDirection(0);
            m_points[0].set(0.0, 0.0, 0.0);
            m_points[1].set(axis.x * 120.0, axis.y * 120.0, axis.z * 120.0);
        }
    }
}

void CAreaLoad::copy(const CData& src)
{
    CLoad::copy(src);
    auto* s = dynamic_cast<const CAreaLoad*>(&src);
    if (!s)
        return;
    // Type and magnitudes travel together under either flag, because the type decides how many of
    // the points count.
    if (copiesGroup(flagType) || copiesGroup(flagMagnitude)) {
        m_type = s->m_type;
        m_points = s->m_points;
        m_corridor = s->m_corridor;
    }
    if (copiesGroup(flagDirection)) {
        m_direction = s->m_direction;
        m_projected = s->m_projected;
    }
    if (copiesGroup(flagPlacement))
        m_plates = s->m_plates;
    if (copiesGroup(flagWindSurface)) {
        m_windSurface = s->m_windSurface;
        m_theta = s->m_theta;
        m_outward = s->m_outward;
    }
}

bool CAreaLoad::isEqual(const CData& other) const
{
    // Values are compared exactly, without tolerance, and the generated loads take no part since
    // they follow from the rest.
    auto* o = dynamic_cast<const CAreaLoad*>(&other);
    if (!o || !CLoad::isEqual(other) || m_type != o->m_type || m_corridor != o->m_corridor
        || m_projected != o->m_projected || m_plates != o->m_plates || m_outward != o->m_outward
        || m_windSurface != o->m_windSurface || m_theta != o->m_theta)
        return false;
    // Compares w as well, because for the points it holds the magnitude.
    auto same = [](const CVector3D& a, const CVector3D& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };
    return same(m_direction, o->m_direction) && same(m_points[0], o->m_points[0]) && same(m_points[1], o->m_points[1])
        && same(m_points[2], o->m_points[2]);
}

QString CAreaLoad::checkIntegrity() const
{
    if (!hasObject())
        return CLoad::checkIntegrity();
    // A load needs a flat area to act on.
    if (const CArea* a = area(); !a->formsAPlane())
        return a->checkIntegrity();
    // A direction that suited the area can fail after the area is turned; chooseGoodDirections
    // applies the same test and picks a new one.
    if (directionAxisIndex(m_direction) < 0)
        return QStringLiteral("The load's direction is not one the area offers.");
    if (m_type == altLinear) {
        const CVector3D span = m_points[1] - m_points[0];
        if (span.is_zero(ALTOL) || linearAxisIndex(span) < 0)
            return QStringLiteral("The linear variation must run along an axis in the area's plane.");
    }
    if (m_type == altWind) {
        auto* sc = dynamic_cast<const CServiceCase*>(loadCase());
        // A load that is in no service case passes; only a service case of another kind is
        // refused.
        if (sc && !sc->isWindLoad())
            return QStringLiteral("Wind area loads belong in a wind service case.");
    }
    return CLoad::checkIntegrity();
}

QString CAreaLoad::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 3: {
        const CArea* ar = area();
        return ar ? ar->name() : QString();
    }
    case 4: {
        static const char* const names[3] = {"Uniform", "Linear", "ASCE 7 Wind"};
        return QString::fromLatin1(names[m_type]);
    }
    case 5:
        // Shows the first point's magnitude whatever the type, so a linear load's second value
        // does not appear.
        return QString::number(magnitude(0), 'g', 6);
    default:
        return CLoad::list(field, a, b, c, d);
    }
}

void CAreaLoad::write(obfstream& out) const
{
    // read() must take the fields in this same order. generationFingerprint also hashes these
    // bytes, so a field written here makes generated loads stale when it changes.
    CLoad::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_type) << m_direction;
    for (const CVector3D& p : m_points)
        out << p;
    out << m_corridor << m_projected << m_plates << m_outward << std::int32_t(m_windSurface) << m_theta;
}

bool CAreaLoad::read(ibfstream& in)
{
    if (!CLoad::read(in) || !readVersion(in, kVersion))
        return false;
    m_type = ETAreaLoadType(readCode(in, altUniform, altWind));
    in >> m_direction;
    for (CVector3D& p : m_points)
        in >> p;
    in >> m_corridor >> m_projected >> m_plates >> m_outward;
    // The limits match windSurface(), since the number is used as an index into windAreaNames.
    m_windSurface = readCode(in, 0, 6);
    in >> m_theta;
    return in.good();
}

// ---------------------------------------------------------------------------------------------
// Generated loads

struct CAreaLoad::SGenerated
{
    // Identifies the inputs these loads were made from; a different value means they must be made
    // again.
    std::uint64_t fingerprint = 0;
    // False records a failed attempt, which is remembered like a successful one.
    bool made = false;
    std::vector<CMemberLoad> members;
    // The plates of the area's mesh the pressures stand on, with their own corner nodes.
    std::vector<std::unique_ptr<CNode>> nodes;
    // Plates are built from pointers to the nodes and pressures from pointers to the plates.
    // Holding each object on the heap keeps its address when a vector grows, and this order of
    // members destroys pressures first and nodes last.
    std::vector<std::unique_ptr<CPlanar>> plates;
    std::vector<CPlanarLoad> pressures;
};

namespace {

// True when the load goes to the plates of the area's mesh rather than to its members.
bool loadsMeshPlates(const CAreaLoad& load, const CArea& area)
{
    // Both must hold: a load set for plates still goes to members when its area generates no
    // plates.
    return load.loadPlates() && area.generatesPlates();
}

} // namespace

std::uint64_t CAreaLoad::generationFingerprint() const
{
    obfstream out;
    write(out);
    double external = 0.0, internal = 0.0;
    setupWindPressures(external, internal);
    // The pressures depend on the service case and the design criteria, which the load does not
    // write, so their results go into the hash to catch a change there.
    out << external << internal;
    const CArea* a = area();
    if (a) {
        a->write(out);
        if (loadsMeshPlates(*this, *a)) {
            // The mesh the pressures stand on.
            const CAreaMesh& mesh = a->mesh();
            // Including the need for meshing makes the value change once the area is meshed, so
            // loads that failed for lack of a mesh are tried again.
            out << theAreaManager.needsMeshing(*a) << std::uint64_t(mesh.source) << std::int64_t(mesh.plates.size());
            for (const CCoordinate& p : mesh.points)
                out << p.x() << p.y() << p.z();
            for (const auto& corners : mesh.plates)
                for (int k : corners)
                    out << std::int32_t(k);
        } else {
            // The members that may carry the area.
            for (const CElement* e : theModel.elements(eeMember, EScope::All)) {
                const auto* m = static_cast<const CMember*>(e);
                out << m->id() << std::int32_t(m->framingType());
                for (int end = 1; end <= 2; ++end)
                    if (const CNode* n = m->node(end))
                        out << n->x() << n->y() << n->z();
            }
        }
    }
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(out.constData());
    // Mixes in one byte at a time, so the order of the values written above matters as well as the
    // values.
    for (std::int64_t k = 0; bytes && k < out.size(); ++k)
        h = (h ^ bytes[k]) * 1099511628211ull;
    return h;
}

bool CAreaLoad::generatedLoadsAreUpToDate() const
{
    const std::uint64_t fingerprint = generationFingerprint();
    // The same inputs give the earlier outcome at once, including a failure, which is not tried
    // again until something in the fingerprint changes.
    if (m_generated && m_generated->fingerprint == fingerprint)
        return m_generated->made;
    auto g = std::make_shared<SGenerated>();
    g->fingerprint = fingerprint;
    const CArea* a = area();
    if (a && loadsMeshPlates(*this, *a)) {
        // Pressures on the plates of the mesh, as the analysis puts them: each corner takes the
        // load's pressure there (at the plate's centre for a load that varies only at corridors),
        // along the plate's normal.
        const CAreaMesh& mesh = a->mesh();
        // Without a current, sound mesh nothing is built and made stays false.
        if (!theAreaManager.needsMeshing(*a) && !mesh.isEmpty() && mesh.isSound()) {
            // One node per mesh point in the same order, so a plate's corner numbers index the
            // nodes directly.
            for (const CCoordinate& p : mesh.points)
                g->nodes.push_back(std::make_unique<CNode>(p.x(), p.y(), p.z()));
            g->plates.reserve(mesh.plates.size());
            g->pressures.reserve(mesh.plates.size());
            for (const auto& corners : mesh.plates) {
                CNode* n[4] = {};
                int count = 0;
                CVector3D centre;
                for (int k = 0; k < 4; ++k)
                    if (corners[size_t(k)] >= 0) {
                        n[k] = g->nodes[size_t(corners[size_t(k)])].get();
                        centre = centre + CVector3D(n[k]->x(), n[k]->y(), n[k]->z());
                        ++count;
                    }
                // The mean of the corners used, three for a triangle and four for a quadrilateral.
                centre = centre * (1.0 / count);
                auto plate = std::make_unique<CPlanar>(n[0], n[1], n[2], n[3]);
                plate->owner(a->id());
                const CVector3D e1(n[1]->x() - n[0]->x(), n[1]->y() - n[0]->y(), n[1]->z() - n[0]->z());
                const CVector3D e2(n[2]->x() - n[0]->x(), n[2]->y() - n[0]->y(), n[2]->z() - n[0]->z());
                // The first three corners set the normal, and their order sets its sense.
                CVector3D normal = e1.cross(e2);
                // A plate without extent has no normal to scale to unit length, so it is left out
                // together with its pressure.
                if (normal.length() <= 0.0)
                    continue;
                normal = normal * (1.0 / normal.length());
                const CVector3D atCentre =
                    CAreaLoadGenerator::forcePerArea(*this, CCoordinate(centre.x, centre.y, centre.z));
                CPlanarLoad pressure;
                pressure.onMeshPlate(plate.get());
                pressure.type(plLinear);
                pressure.setUniform(false);
                bool any = false;
                for (int k = 0; k < count; ++k) {
                    const CVector3D f = m_type == altLinear
                        ? CAreaLoadGenerator::forcePerArea(*this, CCoordinate(n[k]->x(), n[k]->y(), n[k]->z()))
                        : atCentre;
                    // Only the part of the force along the normal is kept: a force of (0, 0, -2)
                    // on a normal of (0, 0.6, 0.8) gives -1.6.
                    const double p = f.dot(normal);
                    pressure.magnitude(p, k);
                    any = any || p != 0.0;
                }
                // A triangle has no fourth corner, so the fourth magnitude repeats the third.
                if (count == 3)
                    pressure.magnitude(pressure.magnitude(2), 3);
                // Plates without load get no pressure but are kept, so the index of a pressure
                // need not be that of its plate.
                if (any)
                    g->pressures.push_back(pressure);
                g->plates.push_back(std::move(plate));
            }
            // Set even when no plate received a pressure; a load of zero is a valid outcome.
            g->made = true;
        }
    } else if (a) {
        QString error;
        // The error text is dropped here and callers learn only that it failed. Loads made before
        // the failure are cleared so that no partial set remains.
        g->made = CAreaLoadGenerator::memberLoads(*this, g->members, error);
        if (!g->made)
            g->members.clear();
    }
    // The new set replaces the old one only when complete, and pointers taken from the old set
    // must not be used after that.
    m_generated = std::move(g);
    return m_generated->made;
}

int CAreaLoad::generatedMemberLoadCount() const
{
    // Does not generate anything: before generatedLoadsAreUpToDate has run, or after a failure,
    // the count is 0.
    return m_generated && m_generated->made ? int(m_generated->members.size()) : 0;
}

CMemberLoad* CAreaLoad::generatedMemberLoad(int i) const
{
    // Indexes run from 0, unlike the area's vertices and chains.
    if (i < 0 || i >= generatedMemberLoadCount())
        return nullptr;
    // The load still belongs to the generated set, so the caller must not delete it or keep it
    // past the next generation.
    return const_cast<CMemberLoad*>(&m_generated->members[size_t(i)]);
}

int CAreaLoad::generatedPlanarLoadCount() const
{
    // Counts pressures, not plates, and is 0 when the load went to members.
    return m_generated && m_generated->made ? int(m_generated->pressures.size()) : 0;
}

CPlanarLoad* CAreaLoad::generatedPlanarLoad(int i) const
{
    if (i < 0 || i >= generatedPlanarLoadCount())
        return nullptr;
    // The pressure refers to a plate held in the same generated set, so both end together when the
    // set is replaced.
    return const_cast<CPlanarLoad*>(&m_generated->pressures[size_t(i)]);
}
