/*
 * Reads the forces and displacements at places along a member out of one result case. A query
 * finds the element that holds x, gathers its span loads and its stored end values, and has
 * CFrameElement evaluate them at x less the element's offset. The extremes are found per element,
 * piece by piece between load breakpoints, and merged over the member. Every read from
 * memberDeformation relies on the slots of numberDeformations, which must therefore run once the
 * element list is complete and before the first query.
 */
#include "QMTEngineering/fea/FrameRecovery.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Vector6d = CFrameElement::Vector6d;
using Vector12d = CFrameElement::Vector12d;

// Four Chebyshev points on [-1, 1], and the inverse of their Vandermonde matrix: the monomial
// coefficients of the cubic through four values.
const double kNodes[4] = {0.9238795325112867, 0.3826834323650898, -0.3826834323650898, -0.9238795325112867};

const Eigen::Matrix4d& cubicFit()
{
    // Built on the first call and shared afterwards. Row i holds the powers 0 to 3 of point i, so
    // the inverse times a column of four values gives c0 to c3.
    static const Eigen::Matrix4d inverse = [] {
        Eigen::Matrix4d v;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                v(i, j) = std::pow(kNodes[i], j);
        return Eigen::Matrix4d(v.inverse());
    }();
    return inverse;
}

// Where the derivative of c0 + c1 t + c2 t^2 + c3 t^3 vanishes inside (-1, 1). A root too many
// costs one more evaluation, a root missed a wrong extreme, so nearly linear derivatives give
// their linear root as well.
void stationaryPoints(const Eigen::Vector4d& c, std::vector<double>& out)
{
    const double a = 3.0 * c(3), b = 2.0 * c(2), k = c(1);
    auto add = [&](double t) {
        if (std::isfinite(t) && t > -1.0 && t < 1.0)
            out.push_back(t);
    };
    const double scale = std::abs(a) + std::abs(b) + std::abs(k);
    if (scale == 0.0)
        return;
    // Here the quadratic formula would lose the root that matters to rounding, or divide by a zero
    // a.
    if (std::abs(a) <= 1e-6 * scale && b != 0.0)
        add(-k / b);
    if (a == 0.0)
        return;
    const double disc = b * b - 4.0 * a * k;
    if (disc < 0.0)
        return;
    // Giving the square root the sign of b avoids cancellation. For t^2 - 2.5 t + 1, disc is 2.25
    // and q is 2: q / a = 2 falls outside, and k / q = 0.5 is kept.
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    add(q / a);
    // q is zero only when b and k are, and then q / a has already given the double root at 0.
    if (q != 0.0)
        add(k / q);
}

} // namespace

// The result points either into the case or to scratch, so scratch must outlive its use. Null
// means that no term with a nonzero factor loads the element.
const CSpanLoads* CFrameRecovery::loadsOf(const Case& c, int member, CSpanLoads& scratch) const
{
    if (!c.loads)
        return nullptr;
    const CSpanLoads* first = nullptr;
    double firstFactor = 0.0;
    int count = 0;
    for (const auto& [factor, terms] : *c.loads) {
        const auto* caseLoads = dynamic_cast<const CaseLoads*>(terms.get());
        const CSpanLoads* s = caseLoads ? caseLoads->of(member) : nullptr;
        if (!s || factor == 0.0)
            continue;
        if (count == 0) {
            first = s;
            firstFactor = factor;
        } else {
            // The sum starts only at the second term, so a single term with factor 1 is never
            // copied. With factors 1.35 and 1.5, scratch first takes 1.35 times the first term,
            // then 1.5 times the second.
            if (count == 1) {
                scratch = CSpanLoads();
                scratch.addScaled(*first, firstFactor);
            }
            scratch.addScaled(*s, factor);
        }
        ++count;
    }
    if (count == 0)
        return nullptr;
    if (count == 1 && firstFactor != 1.0) {
        scratch = CSpanLoads();
        scratch.addScaled(*first, firstFactor);
    }
    return count == 1 && firstFactor == 1.0 ? first : &scratch;
}

// Needs offsets that ascend along the member. With offsets 0, 2 and 5, x = 2 gives the first
// element and x = 2.1 the second; places beyond either end go to the end elements.
int CFrameRecovery::elementAt(int member, double x) const
{
    int j = firstElement[member];
    const int last = firstElement[member + 1] - 1;
    while (j < last && x > members[j + 1].offset())
        ++j;
    return j;
}

// For a member of elements 0, 1, 2 and another of element 3, with releases on 1 and 3, the
// deformation slots are -1, 0, -1, 1 and the force slots -1, 0, 1, -1. forceSlot adds the two
// deformation slots, so the forces of element 1 start at value 24 and hidden nodes at 48.
void CFrameRecovery::numberDeformations()
{
    mSlot.assign(members.size(), -1);
    mForceSlot.assign(members.size(), -1);
    mSlots = mForceSlots = 0;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].hasReleases())
            mSlot[i] = mSlots++;
    for (int m = 0; m < memberCount(); ++m)
        for (int j = firstElement[m] + 1; j < firstElement[m + 1]; ++j)
            mForceSlot[j] = mForceSlots++;
}

// The index is that of an element, not of a member.
Vector12d CFrameRecovery::nodeDisplacements(const Case& c, int member) const
{
    const CFrameElement& e = members[member];
    Vector12d u;
    for (int p = 0; p < 2; ++p) {
        const int n = e.node(p);
        const double* at = mHidden > 0 && n >= mUserNodes
            ? c.memberDeformation + hiddenNodeSlot() + 6 * size_t(n - mUserNodes)
            : c.nodeDisplacement + 6 * size_t(n);
        u.segment<6>(6 * p) = Eigen::Map<const Vector6d>(at);
    }
    return u;
}

CFrameElement::Recovery CFrameRecovery::recovery(const Case& c, int element, const Vector12d& u) const
{
    CFrameElement::Recovery r;
    const int forces = forceSlot(element);
    r.endForces = forces >= 0 ? Eigen::Map<const Vector12d>(c.memberDeformation + 12 * size_t(forces))
                              : Eigen::Map<const Vector12d>(c.memberEndForce + 12 * size_t(members[element].member()));
    const int slot = mSlot[element];
    // Released ends move apart from their nodes, so u cannot give their displacements and the
    // case's stored ones are read.
    r.memberSide = slot >= 0 ? Vector12d(Eigen::Map<const Vector12d>(c.memberDeformation + 12 * size_t(slot)))
                             : members[element].toFlexibleEnds(u);
    r.flexibleEndForces.setZero();
    r.nodeForces.setZero();
    return r;
}

void CFrameRecovery::forces(const Case& c, int member, double x, double out[6]) const
{
    const int j = elementAt(member, x);
    CSpanLoads scratch;
    const CSpanLoads* loads = loadsOf(c, j, scratch);
    Vector6d::Map(out) =
        members[j].internalForces(recovery(c, j, nodeDisplacements(c, j)), loads, x - members[j].offset());
}

void CFrameRecovery::displacements(const Case& c, int member, double x, double translation[3], double rotation[3]) const
{
    const int j = elementAt(member, x);
    const CFrameElement& e = members[j];
    CSpanLoads scratch;
    const CSpanLoads* loads = loadsOf(c, j, scratch);
    const Vector12d u = nodeDisplacements(c, j);
    Eigen::Vector3d t, r;
    const double at = x - e.offset();
    e.displacements(recovery(c, j, u), u, loads, &at, 1, &t, &r);
    Eigen::Vector3d::Map(translation) = t;
    Eigen::Vector3d::Map(rotation) = r;
}

void CFrameRecovery::displacementsAlong(const Case& c, int member, const double* x, int count, double* translations,
                                        double* rotations) const
{
    // The places on one element of the member go through it together: its recovery is found once
    // and its axis followed from place to place.
    std::vector<double> at;
    std::vector<Eigen::Vector3d> t, r;
    for (int k = 0; k < count;) {
        const int j = elementAt(member, x[k]);
        // Only neighbouring places are grouped, so places in order along the member cost one
        // recovery per element.
        int end = k + 1;
        while (end < count && elementAt(member, x[end]) == j)
            ++end;
        const CFrameElement& e = members[j];
        CSpanLoads scratch;
        const CSpanLoads* loads = loadsOf(c, j, scratch);
        const Vector12d u = nodeDisplacements(c, j);
        const int n = end - k;
        at.resize(size_t(n));
        t.resize(size_t(n));
        r.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            at[size_t(i)] = x[k + i] - e.offset();
        e.displacements(recovery(c, j, u), u, loads, at.data(), n, t.data(), r.data());
        for (int i = 0; i < n; ++i) {
            Eigen::Vector3d::Map(translations + 3 * (k + i)) = t[size_t(i)];
            Eigen::Vector3d::Map(rotations + 3 * (k + i)) = r[size_t(i)];
        }
        k = end;
    }
}

void CFrameRecovery::forceRange(const Case& c, int member, double lo[6], double hi[6]) const
{
    Vector6d low = Vector6d::Constant(std::numeric_limits<double>::infinity()), high = -low;
    for (int j = firstElement[member]; j < firstElement[member + 1]; ++j) {
        double l[6], h[6];
        elementForceRange(c, j, l, h);
        low = low.cwiseMin(Vector6d::Map(l));
        high = high.cwiseMax(Vector6d::Map(h));
    }
    Vector6d::Map(lo) = low;
    Vector6d::Map(hi) = high;
}

// Each of the six forces gets its own range, so the extremes need not occur at the same place.
void CFrameRecovery::elementForceRange(const Case& c, int element, double lo[6], double hi[6]) const
{
    const CFrameElement& e = members[element];
    CSpanLoads scratch;
    const CSpanLoads* loads = loadsOf(c, element, scratch);
    const CFrameElement::Recovery r = recovery(c, element, nodeDisplacements(c, element));
    const double length = e.length();
    auto at = [&](double x) { return e.internalForces(r, loads, x); };

    Vector6d low = at(0.0), high = low;
    auto take = [&](const Vector6d& f) {
        low = low.cwiseMin(f);
        high = high.cwiseMax(f);
    };
    take(at(length));
    std::vector<double> cuts{0.0, length};
    if (loads)
        loads->breakpoints(0.0, length, cuts);
    std::sort(cuts.begin(), cuts.end());
    // Loads may share breakpoints or have them at the ends; repeated cuts would give pieces of no
    // length.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<double> roots;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double h = 0.5 * (cuts[k + 1] - cuts[k]), mid = 0.5 * (cuts[k + 1] + cuts[k]);
        if (!(h > 0.0))
            continue;
        // Just after the piece's start (a point load there counts), and the cubic of each force
        // inside the piece: its value just before the piece's end, and its stationary points.
        take(at(cuts[k]));
        Eigen::Matrix<double, 4, 6> values;
        for (int i = 0; i < 4; ++i)
            values.row(i) = at(mid + h * kNodes[i]).transpose();
        const Eigen::Matrix<double, 4, 6> coefficients = cubicFit() * values;
        // At t = 1 every power is 1, so the sum of the coefficients is the cubic at the piece's
        // end, without the jump of a point load there.
        take(coefficients.colwise().sum().transpose());
        roots.clear();
        for (int d = 0; d < 6; ++d)
            stationaryPoints(coefficients.col(d), roots);
        // The roots of all six forces are pooled; an extra place cannot widen a range wrongly,
        // since its forces do occur there. In a piece from 2 to 6, t = -0.5 is x = 3.
        for (double t : roots)
            take(at(mid + h * t));
    }
    Vector6d::Map(lo) = low;
    Vector6d::Map(hi) = high;
}
