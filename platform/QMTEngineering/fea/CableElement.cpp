/*
 * Models a cable as an elastic catenary, or as a tension-only bar where it has no weight, and
 * finds the forces it puts on its two nodes for given displacements. setUp checks the input and
 * solves the undisplaced position; updateState then solves each new position, starting from the
 * last state. The stiffness and the offset forces both describe the cable linearised about the
 * displacements last given to updateState, so they belong together. Tension and sag are worked out
 * from a state's force components H and V.
 */
#include "QMTEngineering/fea/CableElement.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>

namespace {

bool positive(double v)
{
    return v > 0.0 && std::isfinite(v);
}

} // namespace

bool CCableElement::setUp(const CAnalysisModel& model, int cable, std::string& problem)
{
    const CAnalysisModel::Cable& c = model.cables[size_t(cable)];
    mCable = cable;
    mNode1 = c.node1;
    mNode2 = c.node2;
    const std::string who = "Cable " + model.cableName(cable);
    if (!positive(c.length)) {
        problem = who + " has no length of its own (its catenary length is zero or negative).";
        return false;
    }
    if (!positive(c.A) || !positive(c.E)) {
        problem = who + " has no section area or no modulus of elasticity.";
        return false;
    }
    // Written as a negated comparison so that NaN is refused as well; zero is allowed and selects
    // the straight bar.
    if (!(c.weight >= 0.0) || !std::isfinite(c.weight)) {
        problem = who + " has a weight that is not a number.";
        return false;
    }
    mP1 = model.nodes[size_t(mNode1)].position;
    mP2 = model.nodes[size_t(mNode2)].position;
    mUp = Eigen::Vector3d::Unit(std::clamp(model.verticalAxis, 0, 2));
    mL0 = c.length;
    mEA = c.E * c.A;
    mW = c.weight;
    const Eigen::Vector3d d = mP2 - mP1;
    // The catenary equations divide by the horizontal span, so a cable with weight needs one; the
    // limit is relative to the cable's size.
    if (mW > 0.0 && (d - d.dot(mUp) * mUp).norm() <= 1e-9 * std::max(d.norm(), mL0)) {
        problem = who + " hangs vertically: its weight gives it no catenary; model it as a member.";
        return false;
    }
    mU.setZero(12);
    mState = stateAt(mU, State());
    if (!mState.valid) {
        problem = who + ": no catenary of its length joins its nodes.";
        return false;
    }
    mKept = mState;
    mKeptU = mU;
    return true;
}

// H is the tension across the weight, the same all along; V is the upward part at node 1 and
// reaches V + wl at node 2. The terms over mEA are the stretch, the others the shape, and f holds
// the derivatives of span and rise by H and V. H and mW must not be zero. For a level cable V =
// -wl / 2, which makes ta equal tb and the rise zero.
void CCableElement::spanOf(double H, double V, double& lx, double& ly, Eigen::Matrix2d& f) const
{
    const double wl = mW * mL0, B = V + wl, A = V;
    const double tb = std::hypot(H, B), ta = std::hypot(H, A);
    lx = H * mL0 / mEA + (H / mW) * (std::asinh(B / H) - std::asinh(A / H));
    ly = (V * mL0 + 0.5 * mW * mL0 * mL0) / mEA + (tb - ta) / mW;
    f(0, 0) = mL0 / mEA + (std::asinh(B / H) - std::asinh(A / H)) / mW + (A / ta - B / tb) / mW;
    f(0, 1) = f(1, 0) = (H / mW) * (1.0 / tb - 1.0 / ta);
    f(1, 1) = mL0 / mEA + (B / tb - A / ta) / mW;
}

CCableElement::State CCableElement::stateAt(const Eigen::VectorXd& u, const State& guess) const
{
    State s;
    const Eigen::Vector3d d = (mP2 + u.segment<3>(6)) - (mP1 + u.head<3>());
    if (mW == 0.0) {
        // A weightless cable: a straight bar in tension only.
        const double chord = d.norm();
        // A slack cable still counts as valid; only coinciding nodes, which leave no direction, do
        // not.
        s.valid = chord > 0.0;
        if (!s.valid)
            return s;
        const Eigen::Vector3d e = d / chord;
        const double stretch = chord - mL0;
        s.taut = stretch > 0.0;
        if (!s.taut)
            return s;
        const double T = mEA * stretch / mL0;
        // The part of the tension across the vertical: along a 3-4-5 slope rising 3, H = 0.8 T.
        // The max keeps rounding from giving the root a negative value.
        s.H = T * std::sqrt(std::max(0.0, 1.0 - e.dot(mUp) * e.dot(mUp)));
        s.lx = chord;
        s.eh = e;
        s.f1 = T * e;
        s.f2 = -T * e;
        // Elastic stiffness along the chord, and the tension's resistance to turning across it.
        s.kd = (mEA / mL0) * e * e.transpose() + (T / chord) * (Eigen::Matrix3d::Identity() - e * e.transpose());
        return s;
    }
    const double ly = d.dot(mUp);
    const Eigen::Vector3d across = d - ly * mUp;
    const double lx = across.norm();
    if (!(lx > 0.0))
        return s;
    s.eh = across / lx;
    s.ev = mUp;
    s.lx = lx;
    // Newton on the span and rise, from the guess or from a parabola of the cable's length.
    double H = 0.0, V = 0.0;
    if (guess.valid && guess.H > 0.0) {
        H = guess.H;
        V = guess.V;
    } else {
        const double chord = std::hypot(lx, ly);
        if (mL0 > chord * (1.0 + 1e-9)) {
            // For a span of 10, no rise and a length of 10.1, lambda = sqrt(3 x 0.0201) = 0.246
            // and H is about 20.4 mW. The lower bound keeps H above zero for very slack cables.
            const double lambda = std::sqrt(3.0 * ((mL0 * mL0 - ly * ly) / (lx * lx) - 1.0));
            H = std::max(mW * lx / (2.0 * lambda), 1e-6 * mW * mL0);
        } else {
            // No slack to speak of: H starts from the elastic stretch, but from no less than the
            // cable's weight.
            H = std::max(mEA * (chord - mL0) / mL0, mW * mL0) * lx / chord;
        }
        V = H * ly / lx - 0.5 * mW * mL0;
    }
    const double scale = std::max(std::hypot(lx, ly), mL0);
    Eigen::Matrix2d f;
    double x = 0.0, y = 0.0;
    for (int it = 0; it < 200; ++it) {
        spanOf(H, V, x, y, f);
        const Eigen::Vector2d misfit(lx - x, ly - y);
        if (misfit.norm() <= 1e-13 * scale) {
            s.valid = std::isfinite(H) && std::isfinite(V);
            break;
        }
        Eigen::Vector2d step = f.partialPivLu().solve(misfit);
        if (!step.allFinite())
            break;
        // Keep H positive: at most halve it in one step.
        double t = 1.0;
        // With H = 8 and a step of -12, t = 4 / 12, so H becomes 4 and V takes a third of its step
        // too, which keeps the direction.
        if (H + step(0) < 0.5 * H)
            t = 0.5 * H / -step(0);
        H += t * step(0);
        V += t * step(1);
    }
    if (!s.valid)
        return s;
    spanOf(H, V, x, y, f);
    s.H = H;
    s.V = V;
    // Both are the pulls of the cable on its nodes; together they sum to its weight, acting
    // downwards.
    s.f1 = H * s.eh + V * s.ev;
    s.f2 = -(H * s.eh + (V + mW * mL0) * s.ev);
    // Within the plane the tangent is the inverse flexibility; across it the tension H turns the
    // plane about the weight's line.
    Eigen::Matrix<double, 3, 2> basis;
    basis.col(0) = s.eh;
    basis.col(1) = s.ev;
    s.kd = basis * f.inverse() * basis.transpose()
        + (H / lx) * (Eigen::Matrix3d::Identity() - s.eh * s.eh.transpose() - s.ev * s.ev.transpose());
    return s;
}

// Only translations (entries 0 to 2 and 6 to 8) get stiffness, as the cable holds no rotation.
// Equal movements of both nodes cancel.
void CCableElement::stiffness(Eigen::MatrixXd& k) const
{
    k.setZero(12, 12);
    if (!isActive())
        return;
    k.block<3, 3>(0, 0) = mState.kd;
    k.block<3, 3>(6, 6) = mState.kd;
    k.block<3, 3>(0, 6) = -mState.kd;
    k.block<3, 3>(6, 0) = -mState.kd;
}

void CCableElement::updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r)
{
    State next = stateAt(u, mState);
    if (!next.valid)
        next = stateAt(u, State()); // a fresh start where the last state led astray
    mState = next;
    mU = u;
    stiffness(kt);
    r.setZero(12);
    if (isActive()) {
        // The end forces are the pulls with their sign turned, matching the sign of the stiffness.
        r.head<3>() = -mState.f1;
        r.segment<3>(6) = -mState.f2;
    }
}

// Chosen so that k u + f gives exactly the end forces of updateState at u = mU.
void CCableElement::offsetForces(Eigen::VectorXd& f) const
{
    Eigen::MatrixXd k;
    stiffness(k);
    f = -k * mU;
    if (isActive()) {
        f.head<3>() -= mState.f1;
        f.segment<3>(6) -= mState.f2;
    }
}

// `at` is unstressed length from node 1: 0 gives the size of f1, mL0 that of f2.
double CCableElement::tension(const State& s, double at) const
{
    if (!s.valid || !s.taut)
        return 0.0;
    if (mW == 0.0)
        return s.f1.norm();
    return std::hypot(s.H, s.V + mW * at);
}

double CCableElement::sag(const State& s) const
{
    if (!s.valid || !s.taut || mW == 0.0)
        return 0.0;
    // Where the cable runs parallel to its chord: V(s) / H = rise / span.
    const double wl = mW * mL0;
    const double rise =
        (s.V * mL0 + 0.5 * mW * mL0 * mL0) / mEA + (std::hypot(s.H, s.V + wl) - std::hypot(s.H, s.V)) / mW;
    // For a level cable the rise is 0 and V = -wl / 2, so this is the middle, mL0 / 2. The clamp
    // keeps the point on the cable.
    const double at = std::clamp((s.H * rise / s.lx - s.V) / mW, 0.0, mL0);
    const double x = s.H * at / mEA + (s.H / mW) * (std::asinh((s.V + mW * at) / s.H) - std::asinh(s.V / s.H));
    const double y =
        (s.V * at + 0.5 * mW * at * at) / mEA + (std::hypot(s.H, s.V + mW * at) - std::hypot(s.H, s.V)) / mW;
    // Height of the chord above the cable at that point, measured vertically and not square to the
    // chord.
    return rise * x / s.lx - y;
}
