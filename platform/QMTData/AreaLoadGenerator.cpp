/*
 * Turns the pressure on an area into uniform loads on the members that lie in its plane.
 * memberLoads picks the carriers, cuts the area into small triangles, asks forcePerArea for the
 * pressure vector at each triangle's centre, and hands the resulting force to the nearest carrier
 * or, for a one-way area, to the carriers met along the span in both senses. The shares pile up
 * per stretch of each carrier and become member loads only at the end, so a failure part way
 * delivers none. Plane geometry is done in the area's local u, v coordinates, while forces stay in
 * global components throughout.
 */
#include "QMTData/AreaLoadGenerator.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaMesher.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"

#include <array>
#include <cmath>
#include <limits>

QString CAreaLoadGenerator::lastErrorMessage;

namespace {

CVector3D vec(const CCoordinate& p)
{
    return {p.x(), p.y(), p.z()};
}

// A member that carries the area, in the area's plane coordinates.
struct Carrier
{
    const CMember* member;
    // End 1 is the member's first node, so a parameter t along the segment, and the load offsets
    // made from it, run from that node.
    double u1, v1, u2, v2; // ends in the plane
    double length;         // between its nodes
};

// Distance from (u, v) to the segment, and where the nearest point lies along it (0 to 1).
double distanceTo(const Carrier& c, double u, double v, double& t)
{
    const double du = c.u2 - c.u1, dv = c.v2 - c.v1, len2 = du * du + dv * dv;
    // Clamping makes a point beyond an end measure to that end instead of to the member's extended
    // line. A segment of no length gives t = 0 rather than a division by zero.
    t = len2 > 0.0 ? std::clamp(((u - c.u1) * du + (v - c.v1) * dv) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(c.u1 + t * du - u, c.v1 + t * dv - v);
}

// Where the ray from (u, v) along (su, sv) meets the segment: the distance along the ray (above
// 0) and where along the segment; false when it misses or runs parallel.
bool rayHits(const Carrier& c, double u, double v, double su, double sv, double& s, double& t)
{
    const double du = c.u2 - c.u1, dv = c.v2 - c.v1;
    const double den = su * dv - sv * du;
    // The ray direction must have unit length: the test then compares the sine of the angle
    // between ray and segment with 1e-9, whatever the segment's length.
    if (std::abs(den) < 1e-9 * std::hypot(du, dv))
        return false;
    const double wu = c.u1 - u, wv = c.v1 - v;
    // Solves start + s * ray = end 1 + t * segment by cross products. From (0, 0) along (1, 0) to
    // the segment (5, -2)-(5, 8): den = 10, s = 50 / 10 = 5 and t = 2 / 10 = 0.2.
    s = (wu * dv - wv * du) / den;
    t = (wu * sv - wv * su) / den;
    const double slack = 1e-9;
    // The slack lets a ray through a joint between two members hit at least one of them despite
    // rounding.
    return s > 0.0 && t >= -slack && t <= 1.0 + slack;
}

} // namespace

// Force vector per unit of the area's own surface at point p, in global components; the caller
// multiplies it by a surface area.
CVector3D CAreaLoadGenerator::forcePerArea(const CAreaLoad& load, const CCoordinate& p)
{
    const CArea* area = load.area();
    if (!area)
        return {};
    const CVector3D n = load.areaNormal();
    double pressure = 0.0;
    CVector3D direction = load.loadDirection();
    switch (load.loadType()) {
    case CAreaLoad::altWind: {
        double external = 0.0, internal = 0.0;
        load.setupWindPressures(external, internal);
        pressure = external + internal;
        // The wind pressures are positive outward: they act along the normal out of the building.
        direction = load.areaNormalIsOutward() ? n : -n;
        // Returns early, so wind takes neither the load's own direction nor the projected-area
        // factor.
        return direction * pressure;
    }
    case CAreaLoad::altLinear:
        pressure = load.magnitudeAtPoint(p.x(), p.y(), p.z());
        break;
    default:
        pressure = load.magnitude(0);
        // The corridor pressure replaces the uniform one, it is not added, and a point inside two
        // corridors is still counted once.
        for (int c = 1; c <= area->corridors(); ++c)
            if (area->corridor(c)->isPointContained(p)) {
                pressure = load.corridorMagnitude();
                break;
            }
        break;
    }
    // A pressure given on the projected area is reduced by the cosine between the normal and the
    // load direction. A vertical load on a plane sloping 60 degrees keeps half its pressure per
    // unit of surface.
    const double projected = load.onProjectedArea() ? std::abs(n.dot(direction)) : 1.0;
    return direction * (pressure * projected);
}

// On failure returns false with out empty and the reason in error; on success error is left
// untouched, so callers must go by the return value.
bool CAreaLoadGenerator::memberLoads(const CAreaLoad& load, std::vector<CMemberLoad>& out, QString& error)
{
    out.clear();
    const CArea* area = load.area();
    if (!area)
        return true; // the load's area has left the model: nothing to carry
    // Has to come before the local axes are taken, and the positive area is also needed for the
    // mesh size below.
    if (area->vertices() < 3 || !area->formsAPlane() || area->area(true) <= 0.0) {
        error = QStringLiteral("Area %1 does not form a plane: its load cannot be distributed.").arg(area->name());
        return false;
    }
    double axes[3][3];
    area->localAxes(axes);
    const CCoordinate origin = *area->vertex(1);
    // Writes the in-plane coordinates of p and returns its signed distance from the plane, which
    // the carrier test uses.
    const auto local = [&](const CCoordinate& p, double& u, double& v) {
        const double d[3] = {p.x() - origin.x(), p.y() - origin.y(), p.z() - origin.z()};
        u = axes[0][0] * d[0] + axes[0][1] * d[1] + axes[0][2] * d[2];
        v = axes[1][0] * d[0] + axes[1][1] * d[1] + axes[1][2] * d[2];
        return axes[2][0] * d[0] + axes[2][1] * d[1] + axes[2][2] * d[2];
    };
    const auto onHole = [&](const CCoordinate& p) {
        for (int h = 1; h <= area->holes(); ++h) {
            const CChain& c = *area->hole(h);
            // The modulo closes the loop: with 4 points, k = 4 pairs point 4 with point 1.
            for (int k = 1; k <= c.points(); ++k)
                if (p.isOnLine(*c.point(k), *c.point(k % c.points() + 1)))
                    return true;
        }
        return false;
    };

    // The members that carry the area.
    std::vector<Carrier> carriers;
    areaMesher::Input input;
    for (const CElement* e : theModel.elements(eeMember, EScope::All)) {
        const auto* m = static_cast<const CMember*>(e);
        const CNode* a = m->node(1);
        const CNode* b = m->node(2);
        if (!a || !b || (m->framingType() == efBrace && !area->loadBraces()))
            continue;
        Carrier c{m, 0, 0, 0, 0, a->distanceTo(*b)};
        const double offA = local(*a, c.u1, c.v1), offB = local(*b, c.u2, c.v2);
        const CCoordinate mid((a->x() + b->x()) / 2, (a->y() + b->y()) / 2, (a->z() + b->z()) / 2);
        // Both ends must lie in the plane, but only the midpoint must lie on the area or on a
        // hole's edge. A member that sticks out past the boundary can therefore still carry load.
        if (std::abs(offA) > CCoordinate::tolerance || std::abs(offB) > CCoordinate::tolerance
            || c.length <= CCoordinate::tolerance || !(area->isPointInArea(mid) || onHole(mid)))
            continue;
        carriers.push_back(c);
        input.lines.emplace_back(CCoordinate(a->x(), a->y(), a->z()), CCoordinate(b->x(), b->y(), b->z()));
    }
    if (carriers.empty()) {
        error = QStringLiteral("Area %1 has no member in its plane to carry its load.").arg(area->name());
        return false;
    }
    // Pressure is sampled once per triangle, so corridor borders go in as mesh lines to keep a
    // triangle from straddling two pressures.
    for (int c = 1; c <= area->corridors(); ++c) {
        const CChain& k = *area->corridor(c);
        for (int j = 1; j <= k.points(); ++j)
            input.lines.emplace_back(*k.point(j), *k.point(j % k.points() + 1));
    }

    // One-way: the span direction in the plane.
    double su = 0.0, sv = 0.0;
    if (area->isOneWay()) {
        double s[3] = {0, 0, 0};
        if (area->usesGlobalSpanDirection())
            s[area->globalSpanDirection()] = 1.0;
        else
            area->spanDirection(s[0], s[1], s[2]);
        // Only the part of the span direction within the plane counts. It is scaled to unit length
        // below, as rayHits needs; a direction along the normal leaves nothing to scale and is
        // refused.
        su = axes[0][0] * s[0] + axes[0][1] * s[1] + axes[0][2] * s[2];
        sv = axes[1][0] * s[0] + axes[1][1] * s[1] + axes[1][2] * s[2];
        const double len = std::hypot(su, sv);
        if (len < 1e-6) {
            error = QStringLiteral("Area %1 spans across its plane: its load cannot be distributed.").arg(area->name());
            return false;
        }
        su /= len;
        sv /= len;
    }

    // A fine triangulation that follows the members and corridors.
    CArea fine(*area);
    // Set on a copy, so the model's area keeps its own setting. The loop below reads three corners
    // per plate, which needs triangles.
    fine.useQuadrilateralElements(false);
    // Aims at some thousands of triangles whatever the area's size: an area of 12000 gives a size
    // of 2.
    input.size = std::sqrt(area->area(true) / 3000.0);
    CAreaMesh mesh;
    QString why;
    if (!areaMesher::meshArea(fine, input, mesh, why)) {
        error = QStringLiteral("The load on area %1 cannot be distributed: %2").arg(area->name(), why);
        return false;
    }

    // Each member's share, per stretch along it.
    constexpr int n = kStretches;
    std::vector<std::array<CVector3D, n>> share(carriers.size());
    // Spreads force f over the stretch from t0 to t1 (0 to 1) of carrier k.
    const auto give = [&](size_t k, double t0, double t1, const CVector3D& f) {
        // All corners fall at one spot, for example beyond the member's end, so the whole force
        // goes to one stretch and the division by t1 - t0 is avoided. The clamp puts t0 = 1 in the
        // last stretch.
        if (t1 - t0 < 1e-12) {
            share[k][size_t(std::clamp(int(t0 * n), 0, n - 1))] += f;
            return;
        }
        // Splits f by overlap, so the parts add up to f. If n were 10, t0 = 0.25 and t1 = 0.45
        // would give stretches 2, 3 and 4 a quarter, a half and a quarter.
        for (int j = std::clamp(int(t0 * n), 0, n - 1); j < n && j <= int(t1 * n); ++j) {
            const double overlap = std::min(t1, double(j + 1) / n) - std::max(t0, double(j) / n);
            if (overlap > 0.0)
                share[k][size_t(j)] += f * (overlap / (t1 - t0));
        }
    };
    for (const auto& plate : mesh.plates) {
        const CCoordinate& p0 = mesh.points[size_t(plate[0])];
        const CCoordinate& p1 = mesh.points[size_t(plate[1])];
        const CCoordinate& p2 = mesh.points[size_t(plate[2])];
        const CVector3D e1 = vec(p1) - vec(p0), e2 = vec(p2) - vec(p0);
        const double a = 0.5 * e1.cross(e2).length();
        const CCoordinate centre((p0.x() + p1.x() + p2.x()) / 3, (p0.y() + p1.y() + p2.y()) / 3,
                                 (p0.z() + p1.z() + p2.z()) / 3);
        // Where pressure varies linearly across the triangle, its value at the centre times the
        // area is the exact total.
        const CVector3D f = forcePerArea(load, centre) * a;
        // Skipped before any carrier is sought, so an unloaded patch with no member across its
        // span raises no error.
        if (f.length2() == 0.0)
            continue;
        double uc, vc;
        local(centre, uc, vc);
        // Where the triangle's corners fall along a carrier: the stretch it loads.
        const auto stretch = [&](size_t k, double& t0, double& t1) {
            t0 = 1.0;
            t1 = 0.0;
            for (const CCoordinate* q : {&p0, &p1, &p2}) {
                double u, v, t;
                local(*q, u, v);
                distanceTo(carriers[k], u, v, t);
                t0 = std::min(t0, t);
                t1 = std::max(t1, t);
            }
        };
        double t0, t1;
        if (!area->isOneWay()) {
            // Without a span direction, the nearest carrier takes the triangle's whole force; on a
            // tie the first one found keeps it.
            size_t best = 0;
            double nearest = std::numeric_limits<double>::max();
            for (size_t k = 0; k < carriers.size(); ++k) {
                double t;
                if (const double d = distanceTo(carriers[k], uc, vc, t); d < nearest) {
                    nearest = d;
                    best = k;
                }
            }
            stretch(best, t0, t1);
            give(best, t0, t1, f);
            continue;
        }
        int hit[2] = {-1, -1};
        double reach[2] = {0, 0};
        // Looks both ways along the span and keeps the closest hit on each side; hit stays -1
        // where there is none.
        for (int side = 0; side < 2; ++side) {
            const double sign = side == 0 ? 1.0 : -1.0;
            double nearest = std::numeric_limits<double>::max();
            for (size_t k = 0; k < carriers.size(); ++k) {
                double s, t;
                if (rayHits(carriers[k], uc, vc, sign * su, sign * sv, s, t) && s < nearest) {
                    nearest = s;
                    hit[side] = int(k);
                }
            }
            reach[side] = nearest;
        }
        if (hit[0] < 0 && hit[1] < 0) {
            error = QStringLiteral("Area %1 has no member across its span near (%2, %3, %4) to carry its load.")
                        .arg(area->name())
                        .arg(centre.x(), 0, 'g', 6)
                        .arg(centre.y(), 0, 'g', 6)
                        .arg(centre.z(), 0, 'g', 6);
            out.clear();
            return false;
        }
        // With hits at 30 and 90, the nearer member gets 90 / 120 = 0.75 of the force and the
        // other 0.25. With a hit on one side only, as at an overhang, that member takes all of it.
        for (int side = 0; side < 2; ++side) {
            if (hit[side] < 0)
                continue;
            // The lever rule: the nearer member takes the larger part.
            const double part = hit[1 - side] < 0 ? 1.0 : reach[1 - side] / (reach[0] + reach[1]);
            stretch(size_t(hit[side]), t0, t1);
            give(size_t(hit[side]), t0, t1, f * part);
        }
    }

    // Uniform loads over the stretches, joined where neighbouring stretches carry the same.
    for (size_t k = 0; k < carriers.size(); ++k) {
        const double step = carriers[k].length / n;
        for (int axis = 0; axis < 3; ++axis) {
            int j = 0;
            while (j < n) {
                // Force on the stretch divided by its length gives the load per unit length, one
                // global component at a time.
                const double w = share[k][size_t(j)].coordinate(axis) / step;
                int last = j;
                // Each stretch is compared with the first of the run, not with its neighbour, so
                // small differences cannot add up to a drift. The tiny 1e-30 term keeps the
                // tolerance above zero when w is zero.
                while (last + 1 < n
                       && std::abs(share[k][size_t(last + 1)].coordinate(axis) / step - w)
                           <= 1e-9 * (std::abs(w) + 1e-30))
                    ++last;
                if (w != 0.0) {
                    CMemberLoad ml;
                    ml.member(carriers[k].member);
                    ml.type(mlUniform);
                    ml.direction(axis == 0 ? edX : axis == 1 ? edY : edZ);
                    ml.setGlobal(true);
                    ml.setFullLength(j == 0 && last == n - 1);
                    ml.magnitude(w, 0);
                    ml.offset(j * step, 0);
                    ml.offset((last + 1) * step, 1);
                    out.push_back(ml);
                }
                j = last + 1;
            }
        }
    }
    return true;
}
