/*
 * Keeps loads in append-only lists and integrates them in closed form on request. The add methods
 * store a distributed load as a start value and a slope, which lets scaling, cutting at a part's
 * ends and integration all work on the same two numbers. Thermal terms are running sums that
 * resultant and breakpoints leave out.
 */
#include "QMTEngineering/fea/SpanLoads.h"

#include <algorithm>

namespace {
// ex x v for the member axis ex = (1, 0, 0).
Eigen::Vector3d axisCross(const Eigen::Vector3d& v)
{
    return {0.0, -v.z(), v.y()};
}
} // namespace

void CSpanLoads::addPoint(double s, const Eigen::Vector3d& value, bool moment)
{
    mPoints.push_back({s, value, moment});
}

void CSpanLoads::addDistributed(double s1, double s2, const Eigen::Vector3d& q1, const Eigen::Vector3d& q2, bool moment)
{
    // Written as a negation so that a NaN position is dropped too; the slope below divides by s2 -
    // s1.
    if (!(s2 > s1))
        return;
    mLines.push_back({s1, s2, q1, (q2 - q1) / (s2 - s1), moment});
}

void CSpanLoads::addThermal(double change, double gradientY, double gradientZ)
{
    mChange += change;
    mGradY += gradientY;
    mGradZ += gradientZ;
}

void CSpanLoads::addScaled(const CSpanLoads& other, double factor)
{
    for (const Point& p : other.mPoints)
        mPoints.push_back({p.s, p.value * factor, p.moment});
    for (const Line& l : other.mLines)
        mLines.push_back({l.s1, l.s2, l.q1 * factor, l.slope * factor, l.moment});
    addThermal(other.mChange * factor, other.mGradY * factor, other.mGradZ * factor);
}

void CSpanLoads::addPart(const CSpanLoads& other, double lo, double hi, bool last)
{
    // A point exactly at hi is left for the part that starts there, so adjoining parts count it
    // once.
    for (const Point& p : other.mPoints)
        if (p.s >= lo && (p.s < hi || (last && p.s == hi)))
            mPoints.push_back({p.s - lo, p.value, p.moment});
    for (const Line& l : other.mLines) {
        const double a = std::max(l.s1, lo), b = std::min(l.s2, hi);
        // For q1 = 10 and slope = 5 over [2, 6], the part [3, 5) stores a line over [0, 2] that
        // starts at 15 with the same slope.
        if (b > a)
            mLines.push_back({a - lo, b - lo, l.q1 + l.slope * (a - l.s1), l.slope, l.moment});
    }
    addThermal(other.mChange, other.mGradY, other.mGradZ);
}

void CSpanLoads::resultant(double lo, double hi, bool withLo, bool withHi, double about, Eigen::Vector3d& force,
                           Eigen::Vector3d& moment) const
{
    force.setZero();
    moment.setZero();
    for (const Point& p : mPoints) {
        // When lo equals hi, a point load there counts only if both flags are set.
        const bool inside = (p.s > lo || (withLo && p.s == lo)) && (p.s < hi || (withHi && p.s == hi));
        if (!inside)
            continue;
        if (p.moment) {
            moment += p.value;
        } else {
            force += p.value;
            moment += (p.s - about) * axisCross(p.value);
        }
    }
    for (const Line& l : mLines) {
        const double u1 = std::max(lo, l.s1), u2 = std::min(hi, l.s2);
        if (!(u2 > u1))
            continue;
        // With t = s - s1: q = q1 + slope t; integrate q and (s - about) q over [t1, t2].
        const double t1 = u1 - l.s1, t2 = u2 - l.s1;
        const double d1 = t2 - t1, d2 = (t2 * t2 - t1 * t1) / 2.0, d3 = (t2 * t2 * t2 - t1 * t1 * t1) / 3.0;
        const Eigen::Vector3d f = l.q1 * d1 + l.slope * d2;
        if (l.moment) {
            moment += f;
        } else {
            // Since s - about = (s1 - about) + t, the first moment splits into these three terms.
            // A constant 10 over [0, 4] about 0 gives f = 40 and first = 10 x 8 = 80.
            const Eigen::Vector3d first = (l.s1 - about) * f + l.q1 * d2 + l.slope * d3;
            force += f;
            moment += axisCross(first);
        }
    }
}

void CSpanLoads::breakpoints(double lo, double hi, std::vector<double>& out) const
{
    auto add = [&](double s) {
        if (s > lo && s < hi)
            out.push_back(s);
    };
    for (const Point& p : mPoints)
        add(p.s);
    for (const Line& l : mLines) {
        add(l.s1);
        add(l.s2);
    }
}
