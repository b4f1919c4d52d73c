// Single members and small frames against their closed-form answers.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"

#include <functional>

using namespace featest;
using Type = Model::MemberLoadType;

namespace {

// The closed forms take Iz = 100 and Iy = 50 here and an axial area of 10 in the temperature and
// offset cases, while most builders call addMember without a section. Its default section
// therefore has to keep these values, or the expected numbers no longer belong to the model being
// solved.
constexpr double L = 240.0;
constexpr double EIz = kE * 100.0, EIy = kE * 50.0;
constexpr unsigned kAll = Model::kAllDirections;
constexpr double kPi = 3.14159265358979323846;

// A beam along X from (0,0,0) to (L,0,0) in a plane frame (X, Y, RZ), Y vertical.
Model planeBeam(unsigned fixed1, unsigned fixed2)
{
    Model m;
    // Only the in-plane directions are active, so a node with fixed mask 0 is free in X, Y and RZ
    // and needs no out-of-plane restraint. The single load case added below is empty; builders
    // fill it through loadCases[0], the same case the reading helpers look at.
    m.activeDirections = Model::structureDirections(2);
    addNode(m, 0, 0, 0, fixed1);
    addNode(m, L, 0, 0, fixed2);
    addMember(m, 0, 1);
    addCase(m);
    return m;
}

// A cantilever along X in a space frame, rolled by beta, with a tip load along -Y.
Model spaceCantilever(double beta)
{
    // The active directions are left at the model's default, because a rolled section deflects out
    // of the load's plane and the Z movement must be able to appear. Node 1 is entirely free; its
    // load acts in direction 1, global Y, and does not turn with beta.
    Model m;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, L, 0, 0);
    addMember(m, 0, 1);
    m.members[0].beta = beta;
    addCase(m).nodalLoads.push_back(nodalLoad(1, 1, -10.0));
    return m;
}

// One quantity to compare: how to read it from the results and the value the formula gives. The
// reader is a function rather than a number because the checks are put together from formulas
// alone and applied to the results afterwards.
struct Check
{
    const char* what;
    std::function<double(const CAnalysisResults&)> actual;
    double expected;
    double scale = 0.0; // for values expected to be zero
};

// A model and its expectations, kept as functions so that nothing is built or solved until the
// test for that case runs. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores, as GoogleTest demands.
struct ClosedFormCase
{
    const char* name;
    std::function<Model()> build;
    std::function<std::vector<Check>(const Model&)> checks;
};

// Reads load case 0, as do the three helpers below. Directions count from 0: X, Y, Z, then the
// rotations about them, so 1 is the vertical movement and 5 the in-plane rotation.
double disp(const CAnalysisResults& r, int node, int dir)
{
    return r.displacement(0, node)(dir);
}
// Reactions are what the support applies to the structure: a tip load of -10 on a cantilever gives
// a support force of +10 and a support moment of +2400.
double reac(const CAnalysisResults& r, int node, int dir)
{
    return r.reaction(0, node)(dir);
}
// Station k lies at k tenths of the member, so 5 is mid-span and 3 is 0.3 L. Component 0 is the
// axial force, positive in tension, 1 the shear and 5 the moment. The moment has the sign of EIz
// v'': positive where a beam along X sags, so a cantilever with its tip pushed down has P L =
// -2400 at the support.
double station(const CAnalysisResults& r, int member, int k, int comp)
{
    return r.internalForces(0, member, k)(comp);
}
// Uses the same station numbering as the forces; component 0 is movement along the member and 1
// across it. The members read this way lie along global X without roll, so the cases can compare
// these values directly with deflections along Y.
double stationDisp(const CAnalysisResults& r, int member, int k, int comp)
{
    return r.memberDisplacement(0, member, k)(comp);
}

// Fixed-fixed beam, uniform load w over [s1, s2]: reactions by integrating the point-load formulas.
struct PartialLoad
{
    // The load w is signed and per unit length, negative downwards, and s1 <= s2 are distances
    // from end A. The minus signs in momentA and shearA turn the load into the reaction that
    // opposes it.
    double w, s1, s2;
    double momentA() const
    {
        // Antiderivative of s (L - s)^2, the numerator of the fixed-end moment at A for a unit
        // load at s. Over the whole span the bracket gives L^4 (1/2 - 2/3 + 1/4) = L^4 / 12, which
        // brings back the familiar -w L^2 / 12.
        auto f = [](double s) { return L * L * s * s / 2 - 2 * L * s * s * s / 3 + s * s * s * s / 4; };
        return -w / (L * L) * (f(s2) - f(s1));
    }
    double momentB() const
    {
        // Antiderivative of s^2 (L - s), the mirror image of the kernel at A. The moment at B
        // turns the other way, so the result carries the sign of w.
        auto f = [](double s) { return L * s * s * s / 3 - s * s * s * s / 4; };
        return w / (L * L) * (f(s2) - f(s1));
    }
    double shearA() const
    {
        // Antiderivative of (L - s)^2 (L + 2 s), the share of a unit load at s that goes to
        // support A. Over the whole span it gives L^4 / 2, hence -w L / 2. The reaction at B is
        // not integrated; the case takes it as the total load less this one.
        auto f = [](double s) { return L * L * L * s - L * s * s * s + s * s * s * s / 2; };
        return -w / (L * L * L) * (f(s2) - f(s1));
    }
};

// Simpson's rule over [lo, hi]: exact for cubics, so for the bending integrals of a uniformly
// loaded beam over a piece of constant stiffness.
double simpson(const std::function<double(double)>& f, double lo, double hi)
{
    return (hi - lo) / 6.0 * (f(lo) + 4.0 * f(0.5 * (lo + hi)) + f(hi));
}

// Cantilever of length L clamped at 0 under a tip force P along y, with its stiffness scaled by p
// over [0, a): v(x) is the integral of P (L - s) / (EIz f(s)) (x - s) over [0, x].
struct RootPanelCantilever
{
    double P, a, p;
    double deflection(double x) const
    {
        // Antiderivative in s of (L - s)(x - s), the moment of a unit tip load times the lever arm
        // to x. It depends on x, so it is formed anew for each point; F(0) is zero and is written
        // out only to show the limits.
        auto F = [x](double s) { return L * x * s - (L + x) * s * s / 2 + s * s * s / 3; };
        if (x <= a)
            return P / (EIz * p) * (F(x) - F(0));
        // Splits the integral at the zone's edge and divides only the part up to a by p. For the
        // tip with a = 60 and p = 0.5, F(a) is 2664000 and F(L) 4608000, so the sum is 5328000 +
        // 1944000 = 7272000, about 1.58 times the deflection of the uniform beam.
        return P / EIz * ((F(a) - F(0)) / p + F(x) - F(a));
    }
    // Integral of the curvature P (L - s) / (EIz f(s)) over the length, cut at a. With a = 60 and
    // p = 0.5 the bracket is 50400 + 32400 = 82800, against L^2 = 57600 without a zone.
    double tipRotation() const { return P / (2 * EIz) * ((L * L - (L - a) * (L - a)) / p + (L - a) * (L - a)); }
};

// Fixed-fixed beam of length L under a uniform load w along y, with panel zones of width a and
// factor p at both ends. By symmetry the end moment is constant: Mz(x) = Ms(x) + M0, where Ms is
// the simply supported moment, and no end rotates: the integral of Mz / f vanishes.
struct PanelFixedBeam
{
    double w, a, p;
    // The comparisons are strict, so the edges s = a and s = L - a themselves count as the middle
    // part. Code that integrates up to an edge from inside a zone has to use p itself and not this
    // function.
    double factor(double s) const { return s < a || s > L - a ? p : 1.0; }
    double simple(double x) const { return -w * x * (L - x) / 2; }
    // Solves the integral of (Ms + M0) / f = 0 for M0. The zones add (1/p - 1) times their own
    // share to both integrals, and part is the integral of Ms over one zone. For w = -0.1, a = 30,
    // p = 0.6: part is 4950, the numerator 115200 + 6600 = 121800 and the denominator 240 + 40 =
    // 280, so M0 = -435. With p = 1 it falls back to w L^2 / 12 = -480.
    double endMoment() const
    {
        const double part = -w / 2 * (L * a * a / 2 - a * a * a / 3);
        return -(-w * L * L * L / 12 + (1 / p - 1) * 2 * part) / (L + 2 * a * (1 / p - 1));
    }
    double moment(double x) const { return simple(x) + endMoment(); }
    // v(x) = integral of Mz(s) / (EIz f(s)) (x - s) over [0, x], exact piece by piece.
    double deflection(double x) const
    {
        auto integrand = [&](double s) { return moment(s) / (EIz * factor(s)) * (x - s); };
        // Up to x = a one Simpson step is exact: the moment is quadratic in s, the arm linear and
        // the stiffness constant. When x equals a, the last sample takes the middle stiffness, but
        // its arm x - s is zero and it adds nothing.
        if (x <= a)
            return simpson(integrand, 0, x);
        // The zone's part is written with p because its last sample lies at s = a, where factor
        // already returns 1 and the arm is no longer zero. The second part is a single piece only
        // while x <= L - a; beyond that the stiffness changes inside it and Simpson's rule would
        // not be exact.
        return simpson([&](double s) { return moment(s) / (EIz * p) * (x - s); }, 0, a) + simpson(integrand, a, x);
    }
};

const std::vector<ClosedFormCase>& closedFormCases()
{
    // Built once, on the first call, and returned by reference. The formulas use only compile-time
    // constants and locals of each checks function; a reader that needs a formula object captures
    // a copy of it, since the locals are gone when the reader runs.
    static const std::vector<ClosedFormCase> cases = {
        {"CantileverTipLoad",
         [] {
             Model m = planeBeam(kAll, 0);
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -10.0));
             return m;
         },
         [](const Model&) {
             // With P = -10 the support gives back +10 and +2400. The mid-span deflection is P x^2
             // (3 L - x) / (6 EIz) at x = L / 2, where the bracket 3 * 0.25 - 0.125 = 0.625 is
             // written in units of L. The end forces are those acting on the member: components 0
             // to 5 at its first end and 6 to 11 at its second, so 1 and 7 are the two transverse
             // forces.
             const double P = -10.0;
             return std::vector<Check>{
                 {"tip deflection", [](auto& r) { return disp(r, 1, 1); }, P * L * L * L / (3 * EIz)},
                 {"tip rotation", [](auto& r) { return disp(r, 1, 5); }, P * L * L / (2 * EIz)},
                 {"support force", [](auto& r) { return reac(r, 0, 1); }, -P},
                 {"support moment", [](auto& r) { return reac(r, 0, 5); }, -P * L},
                 {"shear at mid-span", [](auto& r) { return station(r, 0, 5, 1); }, P},
                 {"moment at support", [](auto& r) { return station(r, 0, 0, 5); }, P * L},
                 {"moment at 0.3 L", [](auto& r) { return station(r, 0, 3, 5); }, P * 0.7 * L},
                 {"deflection at mid-span", [](auto& r) { return stationDisp(r, 0, 5, 1); },
                  P * L * L * L * (3 * 0.25 - 0.125) / (6 * EIz)},
                 {"end force Fy1", [](auto& r) { return r.memberEndForces(0, 0)(1); }, -P},
                 {"end force Fy2", [](auto& r) { return r.memberEndForces(0, 0)(7); }, P},
             };
         }},
        {"CantileverTipMoment",
         [] {
             Model m = planeBeam(kAll, 0);
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 5, 500.0));
             return m;
         },
         [](const Model&) {
             // A pure moment is constant along the member, so any station would serve. The support
             // force has to vanish, and a zero offers no size to measure an error against, hence
             // the scale given as the last value.
             const double M = 500.0;
             return std::vector<Check>{
                 {"tip deflection", [](auto& r) { return disp(r, 1, 1); }, M * L * L / (2 * EIz)},
                 {"tip rotation", [](auto& r) { return disp(r, 1, 5); }, M * L / EIz},
                 {"support moment", [](auto& r) { return reac(r, 0, 5); }, -M},
                 {"moment along", [](auto& r) { return station(r, 0, 7, 5); }, M},
                 {"support force", [](auto& r) { return reac(r, 0, 1); }, 0.0, 1.0},
             };
         }},
        {"ProppedCantileverUniform",
         [] {
             Model m = planeBeam(kAll, Model::DY);
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
             return m;
         },
         [](const Model&) {
             // The prop takes 9 and the clamp 15 of the 24 applied, with a clamp moment of 720.
             // The mid-span moment follows from the prop side: 9 * 120 - 12 * 60 = 360, which is
             // -w L^2 / 16.
             const double w = -0.1;
             return std::vector<Check>{
                 {"prop reaction", [](auto& r) { return reac(r, 1, 1); }, -3 * w * L / 8},
                 {"fixed reaction", [](auto& r) { return reac(r, 0, 1); }, -5 * w * L / 8},
                 {"fixed moment", [](auto& r) { return reac(r, 0, 5); }, -w * L * L / 8},
                 {"mid-span deflection", [](auto& r) { return stationDisp(r, 0, 5, 1); },
                  w * L * L * L * L / (192 * EIz)},
                 {"mid-span moment", [](auto& r) { return station(r, 0, 5, 5); }, -w * L * L / 16},
             };
         }},
        {"FixedFixedUniform",
         [] {
             // Both nodes are held in every direction, so no displacement is left to solve for at
             // the nodes. The mid-span deflection has to come from the load acting within the
             // member.
             Model m = planeBeam(kAll, kAll);
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
             return m;
         },
         [](const Model&) {
             const double w = -0.1;
             return std::vector<Check>{
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, -w * L / 2},
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, -w * L * L / 12},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, w * L * L / 12},
                 {"mid-span moment", [](auto& r) { return station(r, 0, 5, 5); }, -w * L * L / 24},
                 {"mid-span deflection", [](auto& r) { return stationDisp(r, 0, 5, 1); },
                  w * L * L * L * L / (384 * EIz)},
             };
         }},
        {"FixedFixedPartialUniform",
         [] {
             Model m = planeBeam(kAll, kAll);
             // The load's ends are passed as lengths, 60 and 168, with false as the last argument.
             // The load is therefore 0.2 * 108 = 21.6 in total, which the reaction at B relies on.
             m.loadCases[0].memberLoads.push_back(
                 memberLoad(0, Type::Uniform, Model::DY, -0.2, 0.0, 0.25 * L, 0.7 * L, false));
             return m;
         },
         [](const Model&) {
             const PartialLoad p{-0.2, 0.25 * L, 0.7 * L};
             return std::vector<Check>{
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, p.momentA()},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, p.momentB()},
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, p.shearA()},
                 {"reaction B", [](auto& r) { return reac(r, 1, 1); }, 0.2 * 0.45 * L - p.shearA()},
             };
         }},
        {"FixedFixedPointLoad",
         [] {
             Model m = planeBeam(kAll, kAll);
             m.loadCases[0].memberLoads.push_back(
                 memberLoad(0, Type::Point, Model::DY, -12.0, 0.0, 0.3 * L, 0.0, false));
             return m;
         },
         [](const Model&) {
             // The load sits exactly at station 3, so the deflection under it can be read without
             // interpolation. With a = 72 and b = 168 the moment at A is 423.36 and at B -181.44,
             // the larger one at the nearer end.
             const double P = -12.0, a = 0.3 * L, b = 0.7 * L;
             return std::vector<Check>{
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, -P * a * b * b / (L * L)},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, P * a * a * b / (L * L)},
                 {"reaction B", [](auto& r) { return reac(r, 1, 1); }, -P * a * a * (3 * b + a) / (L * L * L)},
                 {"deflection under load", [](auto& r) { return stationDisp(r, 0, 3, 1); },
                  P * a * a * a * b * b * b / (3 * EIz * L * L * L)},
             };
         }},
        {"FixedFixedTriangularLoad",
         [] {
             Model m = planeBeam(kAll, kAll);
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Linear, Model::DY, 0.0, -0.3));
             return m;
         },
         [](const Model&) {
             // The intensity grows from nothing at A to -0.3 at B, 36 in total. The reactions 10.8
             // and 25.2 add up to it, and the moment at B is one and a half times that at A; a
             // load applied the wrong way round would exchange them.
             const double w = -0.3;
             return std::vector<Check>{
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, -w * L * L / 30},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, w * L * L / 20},
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, -3 * w * L / 20},
                 {"reaction B", [](auto& r) { return reac(r, 1, 1); }, -7 * w * L / 20},
             };
         }},
        {"ReleasedEndActsAsPropped",
         [] {
             Model m = planeBeam(kAll, kAll);
             // The node stays fully fixed and only the member's connection to it is released. The
             // end moment must then be zero both in the support reaction and in the member's own
             // end forces, which are checked separately.
             m.members[0].releases2 = Model::RZ;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
             return m;
         },
         [](const Model&) {
             const double w = -0.1;
             return std::vector<Check>{
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, -w * L * L / 8},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, 0.0, 100.0},
                 {"reaction B", [](auto& r) { return reac(r, 1, 1); }, -3 * w * L / 8},
                 {"member end moment", [](auto& r) { return r.memberEndForces(0, 0)(11); }, 0.0, 100.0},
             };
         }},
        {"BothEndsReleasedActsSimplySupported",
         [] {
             Model m = planeBeam(kAll, kAll);
             // With both nodes clamped, the releases alone make the beam simply supported. The
             // release lets the member end rotate while its node does not, so the mid-span
             // deflection is five times that of the clamped beam.
             m.members[0].releases1 = Model::RZ;
             m.members[0].releases2 = Model::RZ;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
             return m;
         },
         [](const Model&) {
             const double w = -0.1;
             return std::vector<Check>{
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, -w * L / 2},
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, 0.0, 100.0},
                 {"mid-span moment", [](auto& r) { return station(r, 0, 5, 5); }, -w * L * L / 8},
                 {"mid-span deflection", [](auto& r) { return stationDisp(r, 0, 5, 1); },
                  5 * w * L * L * L * L / (384 * EIz)},
             };
         }},
        {"PortalFrameSway",
         [] {
             // Fixed bases, the sway load split between the two joints so that the beam carries
             // no axial force; the columns' axial stretch tilts the beam.
             Model m;
             // The positional section values are area, then two inertias and a last constant; the
             // third number, 200 for the columns and 300 for the beam, is the inertia used by the
             // sway formula.
             m.activeDirections = Model::structureDirections(2);
             const double h = 144.0;
             addNode(m, 0, 0, 0, kAll);
             addNode(m, 0, h, 0);
             addNode(m, L, h, 0);
             addNode(m, L, 0, 0, kAll);
             addMember(m, 0, 1, 2.0, 50, 200, 20);
             addMember(m, 1, 2, 20.0, 50, 300, 20);
             addMember(m, 2, 3, 2.0, 50, 200, 20);
             Model::LoadCase& lc = addCase(m);
             lc.nodalLoads.push_back(nodalLoad(1, 0, 2.5));
             lc.nodalLoads.push_back(nodalLoad(2, 0, 2.5));
             return m;
         },
         [](const Model&) {
             // Slope-deflection with counter-clockwise joint rotation t, sway s and the rise d of
             // the windward joint: beam moments 2 ib (3 t + 6 d / L), column axial force
             // -2 Mb / L, joint and storey equilibrium.
             const double h = 144.0, H = 5.0, ic = kE * 200 / h, ib = kE * 300 / L, EAc = kE * 2.0;
             // Rise of the windward joint per unit of rotation, d = cd t. It comes from setting d
             // equal to the column's stretch N h / EAc, with N itself depending on d through the
             // beam moments; the denominator collects that feedback. Here it is -4.5 / 1.0375,
             // about -4.34.
             const double cd = -(12 * ib * h / (L * EAc)) / (1 + 24 * ib * h / (L * L * EAc));
             // Sway per unit of rotation and storey height, s = h r t, from the moments at a joint
             // adding up to zero. Inside the check functions r is the results object; in the
             // expected values h * r * t it is this ratio.
             const double r = -(4 * ic + 6 * ib + 12 * ib * cd / L) / (6 * ic);
             // From the end moments of both columns balancing H h. As r is about -1.53, the
             // bracket 3 + 6 r is negative and t comes out clockwise for a push along +X, while
             // the sway and the windward rise are positive.
             const double t = H * h / (4 * ic * (3 + 6 * r));
             return std::vector<Check>{
                 {"sway at B", [](auto& r) { return disp(r, 1, 0); }, h * r * t},
                 {"sway at C", [](auto& r) { return disp(r, 2, 0); }, h * r * t},
                 {"joint rotation", [](auto& r) { return disp(r, 1, 5); }, t},
                 {"windward rise", [](auto& r) { return disp(r, 1, 1); }, cd * t},
                 {"leeward drop", [](auto& r) { return disp(r, 2, 1); }, -cd * t},
                 {"base shears", [](auto& r) { return reac(r, 0, 0) + reac(r, 3, 0); }, -H},
             };
         }},
        {"PlaneTrussByHand",
         [] {
             // A 3-4-5 truss: the sloping bars are 5 long and the tie 8. Node 0 is pinned and node
             // 1 can slide along X, so the bar forces follow from equilibrium alone. The members
             // are added as AC, BC, AB, the order the checks count in.
             Model m;
             m.activeDirections = Model::structureDirections(1);
             addNode(m, 0, 0, 0, Model::DX | Model::DY);
             addNode(m, 8, 0, 0, Model::DY);
             addNode(m, 4, 3, 0);
             for (auto [a, b] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{0, 1}}) {
                 const int i = addMember(m, a, b, 2.0, 0.0, 0.0, 0.0);
                 m.members[i].truss = true;
             }
             addCase(m).nodalLoads.push_back(nodalLoad(2, 1, -10.0));
             return m;
         },
         [](const Model&) {
             // At the apex 2 N * 3/5 = P gives N = 5 P / 6 in each sloping bar, and the tie
             // carries -4/5 of that, a tension of 6.67. The apex deflection is the sum of n^2
             // times length per bar: 2 * 25/36 * 5 + 4/9 * 8 = 10.5.
             const double P = -10.0, EA = kE * 2.0;
             return std::vector<Check>{
                 {"apex deflection", [](auto& r) { return disp(r, 2, 1); }, 10.5 * P / EA},
                 {"roller slide", [](auto& r) { return disp(r, 1, 0); }, -2 * P / 3 * 8 / EA},
                 {"force in AC", [](auto& r) { return station(r, 0, 4, 0); }, 5 * P / 6},
                 {"force in BC", [](auto& r) { return station(r, 1, 4, 0); }, 5 * P / 6},
                 {"force in AB", [](auto& r) { return station(r, 2, 4, 0); }, -2 * P / 3},
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, -P / 2},
                 {"reaction B", [](auto& r) { return reac(r, 1, 1); }, -P / 2},
                 {"no horizontal reaction", [](auto& r) { return reac(r, 0, 0); }, 0.0, 10.0},
             };
         }},
        {"TemperatureChangeRestrained",
         [] {
             Model m = planeBeam(kAll, kAll);
             m.members[0].alpha = 6.5e-6;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::TemperatureChange, Model::DX, 50.0));
             return m;
         },
         [](const Model&) {
             // The strain held back is 6.5e-6 * 50 = 3.25e-4 and the area 10. The span does not
             // enter, and by symmetry the middle of the member must not move.
             const double N = kE * 10.0 * 6.5e-6 * 50.0;
             return std::vector<Check>{
                 {"axial force", [](auto& r) { return station(r, 0, 5, 0); }, -N},
                 {"reaction A", [](auto& r) { return reac(r, 0, 0); }, N},
                 {"reaction B", [](auto& r) { return reac(r, 1, 0); }, -N},
                 {"no axial movement", [](auto& r) { return stationDisp(r, 0, 5, 0); }, 0.0, 1.0},
             };
         }},
        {"TemperatureGradientRestrained",
         [] {
             Model m = planeBeam(kAll, kAll);
             m.members[0].alpha = 6.5e-6;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::TemperatureGradient, Model::RZ, 2.0));
             return m;
         },
         [](const Model&) {
             // Restraint holds back a uniform curvature of 6.5e-6 * 2 = 1.3e-5, which gives a
             // constant moment and no shear. Its sign pairs with the next case, where the same
             // gradient on a beam free to bend makes it rise.
             const double M = EIz * 6.5e-6 * 2.0;
             return std::vector<Check>{
                 {"moment along", [](auto& r) { return station(r, 0, 3, 5); }, M},
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, -M},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, M},
                 {"no shear", [](auto& r) { return reac(r, 0, 1); }, 0.0, 1.0},
             };
         }},
        {"TemperatureGradientSimplySupported",
         [] {
             Model m = planeBeam(Model::DX | Model::DY, Model::DY);
             m.members[0].alpha = 6.5e-6;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::TemperatureGradient, Model::RZ, 2.0));
             return m;
         },
         [](const Model&) {
             // A statically determinate beam takes up the curvature without any force: it rises to
             // 1.3e-5 * 57600 / 8 = 0.0936 at mid-span, while the reactions and the moment stay
             // zero.
             return std::vector<Check>{
                 {"mid-span rise", [](auto& r) { return stationDisp(r, 0, 5, 1); }, 6.5e-6 * 2.0 * L * L / 8},
                 {"no reaction", [](auto& r) { return reac(r, 0, 1); }, 0.0, 1.0},
                 {"no moment", [](auto& r) { return station(r, 0, 5, 5); }, 0.0, 1.0},
             };
         }},
        {"SpringSupportAtTip",
         [] {
             Model m = planeBeam(kAll, 0);
             m.nodes[1].springSupport[1] = 3.0;
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -10.0));
             return m;
         },
         [](const Model&) {
             // The spring acts beside the cantilever's own tip stiffness 3 EIz / L^3, so the two
             // add up. The spring's force is reported as the node's reaction, and with the clamp's
             // it balances the load of 10.
             const double v = -10.0 / (3.0 + 3 * EIz / (L * L * L));
             return std::vector<Check>{
                 {"tip deflection", [](auto& r) { return disp(r, 1, 1); }, v},
                 {"spring reaction", [](auto& r) { return reac(r, 1, 1); }, -3.0 * v},
                 {"fixed reaction", [](auto& r) { return reac(r, 0, 1); }, 10.0 + 3.0 * v},
             };
         }},
        {"GroundSpringAtTip",
         [] {
             Model m = planeBeam(kAll, 0);
             Model::Spring s;
             s.node1 = 1;
             // Deliberately not of unit length and pointing down. The expected deformation is -v
             // and not -2 v, so only the sense of the vector may count. As v is negative, the
             // deformation and the force 3 * (-v) are positive.
             s.direction = {0.0, -2.0, 0.0};
             s.stiffness = 3.0;
             m.springs.push_back(s);
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -10.0));
             return m;
         },
         [](const Model&) {
             const double v = -10.0 / (3.0 + 3 * EIz / (L * L * L));
             return std::vector<Check>{
                 {"tip deflection", [](auto& r) { return disp(r, 1, 1); }, v},
                 {"spring deformation", [](auto& r) { return r.springDeformation(0, 0); }, -v},
                 {"spring force", [](auto& r) { return r.springForce(0, 0); }, -3.0 * v},
             };
         }},
        {"SettlementOfFixedEnd",
         [] {
             Model m = planeBeam(kAll, kAll);
             m.loadCases[0].settlements.push_back({1, Model::DY, -0.5});
             return m;
         },
         [](const Model&) {
             // The reactions at the two ends are equal and opposite, whereas the end moments have
             // the same sign: the beam bends in an S. Swapping a sign at one end would break the
             // balance of moments about A.
             const double s = -0.5;
             return std::vector<Check>{
                 {"settled node", [](auto& r) { return disp(r, 1, 1); }, s},
                 {"reaction B", [](auto& r) { return reac(r, 1, 1); }, 12 * EIz * s / (L * L * L)},
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, -12 * EIz * s / (L * L * L)},
                 {"moment A", [](auto& r) { return reac(r, 0, 5); }, -6 * EIz * s / (L * L)},
                 {"moment B", [](auto& r) { return reac(r, 1, 5); }, -6 * EIz * s / (L * L)},
             };
         }},
        {"BetaAngleTurnsStrongAxis", [] { return spaceCantilever(kPi / 6); },
         [](const Model&) {
             // The load is split into the section's two axes and the deflections turned back to
             // global. At 30 degrees the Y factor is 0.75/100 + 0.25/50 = 0.0125 against 0.01
             // unrolled; the Z term is a coupling that vanishes when both inertias are equal. k
             // leaves the inertia out for that reason.
             const double P = -10.0, c = std::cos(kPi / 6), s = std::sin(kPi / 6), k = P * L * L * L / (3 * kE);
             return std::vector<Check>{
                 {"deflection along Y", [](auto& r) { return disp(r, 1, 1); }, k * (c * c / 100.0 + s * s / 50.0)},
                 {"deflection along Z", [](auto& r) { return disp(r, 1, 2); }, k * s * c * (1 / 100.0 - 1 / 50.0)},
             };
         }},
        {"BetaAngleNinetyUsesWeakAxis", [] { return spaceCantilever(kPi / 2); },
         [](const Model&) {
             return std::vector<Check>{
                 {"deflection along Y", [](auto& r) { return disp(r, 1, 1); }, -10.0 * L * L * L / (3 * EIy)},
                 {"no deflection along Z", [](auto& r) { return disp(r, 1, 2); }, 0.0, 1.0},
             };
         }},
        {"AxialOffsetAtTip",
         [] {
             Model m = planeBeam(kAll, 0);
             const double c = 12.0;
             // The node moves out to 252 and the offset of -12 brings the member's end back to
             // 240, so the flexible length is still L and the offset acts as a rigid arm.
             m.nodes[1].position.x() = L + c;
             m.members[0].offset2 = {-c, 0.0, 0.0};
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -10.0));
             return m;
         },
         [](const Model&) {
             // The member's end sees P and the moment P c. Its deflection is P L^3 / 3 + P c L^2 /
             // 2 over EIz, and its rotation times the arm c adds P c L^2 / 2 + P c^2 L, which
             // gives the three terms. The support moment uses the full 252.
             const double P = -10.0, c = 12.0;
             return std::vector<Check>{
                 {"node deflection", [](auto& r) { return disp(r, 1, 1); },
                  P * L * L * L / (3 * EIz) + P * c * L * L / EIz + P * c * c * L / EIz},
                 {"member end force", [](auto& r) { return r.memberEndForces(0, 0)(7); }, P},
                 {"member end moment", [](auto& r) { return r.memberEndForces(0, 0)(11); }, P * c},
                 {"support moment", [](auto& r) { return reac(r, 0, 5); }, -P * (L + c)},
             };
         }},
        {"TransverseOffsetsCarryAxialLoad",
         [] {
             Model m = planeBeam(kAll, 0);
             m.members[0].offset1 = {0.0, 6.0, 0.0};
             m.members[0].offset2 = {0.0, 6.0, 0.0};
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 0, 20.0));
             return m;
         },
         [](const Model&) {
             // The load passes 6 below the member's axis, so the member carries P and a constant
             // moment e P = 120. The node hangs under the member's end and moves with its rotation
             // e P L / EIz, which adds the second term of the slide.
             const double P = 20.0, e = 6.0, EA = kE * 10.0;
             return std::vector<Check>{
                 {"node slide", [](auto& r) { return disp(r, 1, 0); }, P * L / EA + e * e * P * L / EIz},
                 {"node lift", [](auto& r) { return disp(r, 1, 1); }, e * P * L * L / (2 * EIz)},
                 {"member moment", [](auto& r) { return station(r, 0, 5, 5); }, e * P},
                 {"axial force", [](auto& r) { return station(r, 0, 5, 0); }, P},
             };
         }},
        {"RigidZoneAtSupport",
         [] {
             Model m = planeBeam(kAll, 0);
             m.members[0].rigidZone1 = 30.0;
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -10.0));
             return m;
         },
         [](const Model&) {
             // Only 210 of the length bends, yet the support moment still has the full arm of 240.
             // Station 1 lies at 24, inside the rigid 30, which holds only because stations are
             // measured over the whole member, rigid part included.
             const double P = -10.0, Lf = L - 30.0;
             return std::vector<Check>{
                 {"tip deflection", [](auto& r) { return disp(r, 1, 1); }, P * Lf * Lf * Lf / (3 * EIz)},
                 {"tip rotation", [](auto& r) { return disp(r, 1, 5); }, P * Lf * Lf / (2 * EIz)},
                 {"support moment", [](auto& r) { return reac(r, 0, 5); }, -P * L},
                 {"rigid zone stays put", [](auto& r) { return stationDisp(r, 0, 1, 1); }, 0.0, 1e-3},
             };
         }},
        {"PanelZoneAtCantileverRoot",
         [] {
             Model m = planeBeam(kAll, 0);
             m.members[0].panelZone1 = 60.0;
             m.members[0].panelFactor1 = 0.5;
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -10.0));
             return m;
         },
         [](const Model&) {
             // Same load, length and factor as the model above. Station 1, at 24, falls inside the
             // zone of 60 and station 5 beyond it, so both branches of deflection are used. The
             // moments do not depend on the factor, because the cantilever is statically
             // determinate.
             const RootPanelCantilever c{-10.0, 60.0, 0.5};
             return std::vector<Check>{
                 {"tip deflection", [c](auto& r) { return disp(r, 1, 1); }, c.deflection(L)},
                 {"tip rotation", [c](auto& r) { return disp(r, 1, 5); }, c.tipRotation()},
                 {"deflection inside the zone", [c](auto& r) { return stationDisp(r, 0, 1, 1); },
                  c.deflection(0.1 * L)},
                 {"deflection at mid-span", [c](auto& r) { return stationDisp(r, 0, 5, 1); }, c.deflection(0.5 * L)},
                 {"support moment", [](auto& r) { return reac(r, 0, 5); }, 10.0 * L},
                 {"moment in the zone", [](auto& r) { return station(r, 0, 1, 5); }, -10.0 * 0.9 * L},
             };
         }},
        {"PanelZoneAtCantileverTipUnderUniformLoad",
         [] {
             // The zone at the free end: a stiffer tip (factor 1.5) under a uniform load.
             Model m = planeBeam(kAll, 0);
             m.members[0].panelZone2 = 48.0;
             m.members[0].panelFactor2 = 1.5;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
             return m;
         },
         [](const Model&) {
             // v(L) = integral of Mz(s) / (EIz f(s)) (L - s) with Mz = w (L - s)^2 / 2, piece by piece.
             const double w = -0.1, a = L - 48.0, p = 1.5;
             // Integral of w (L - s)^3 / (2 EIz) from lo to hi, for a stiffness factor of 1.
             auto quartic = [&](double lo, double hi) {
                 return w / (2 * EIz) * (std::pow(L - lo, 4) - std::pow(L - hi, 4)) / 4;
             };
             // The zone covers the last fifth of the length, but its share of the integral is only
             // 0.2^4 = 0.0016. The factor 1.5 therefore takes about 0.05% off the tip deflection,
             // and a relative tolerance looser than that would not tell it from 1.
             const double tip = quartic(0, a) + quartic(a, L) / p;
             return std::vector<Check>{
                 {"tip deflection", [tip](auto& r) { return disp(r, 1, 1); }, tip},
                 {"support moment", [](auto& r) { return reac(r, 0, 5); }, -w * L * L / 2},
                 {"support force", [](auto& r) { return reac(r, 0, 1); }, -w * L},
             };
         }},
        {"FixedFixedPanelZonesUniform",
         [] {
             Model m = planeBeam(kAll, kAll);
             m.members[0].panelZone1 = m.members[0].panelZone2 = 30.0;
             m.members[0].panelFactor1 = m.members[0].panelFactor2 = 0.6;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
             return m;
         },
         [](const Model&) {
             // Unlike the cantilevers, this beam is statically indeterminate, so the softer ends
             // shift the moments too: 435 at the supports instead of 480, and 720 - 435 = 285 at
             // mid-span instead of 240. Stations 1 and 3, at 24 and 72, lie on either side of the
             // zone's edge at 30.
             const PanelFixedBeam b{-0.1, 30.0, 0.6};
             return std::vector<Check>{
                 {"moment A", [b](auto& r) { return reac(r, 0, 5); }, -b.endMoment()},
                 {"moment B", [b](auto& r) { return reac(r, 1, 5); }, b.endMoment()},
                 {"reaction A", [](auto& r) { return reac(r, 0, 1); }, 0.1 * L / 2},
                 {"mid-span moment", [b](auto& r) { return station(r, 0, 5, 5); }, b.moment(L / 2)},
                 {"mid-span deflection", [b](auto& r) { return stationDisp(r, 0, 5, 1); }, b.deflection(L / 2)},
                 {"deflection inside the zone", [b](auto& r) { return stationDisp(r, 0, 1, 1); },
                  b.deflection(0.1 * L)},
                 {"deflection past the zone", [b](auto& r) { return stationDisp(r, 0, 3, 1); }, b.deflection(0.3 * L)},
             };
         }},
    };
    return cases;
}

// Carries no state of its own; it only gives the parameterised test its name and its parameter
// type.
class ClosedForm : public ::testing::TestWithParam<ClosedFormCase>
{};

} // namespace

TEST_P(ClosedForm, MatchesTheFormula)
{
    // Each run builds its own model and solves it afresh, so the cases cannot influence one
    // another and may run alone or in any order.
    const ClosedFormCase& c = GetParam();
    const Model m = c.build();
    CLinearStaticAnalysis analysis(m);
    // A failed run ends the test here, before any results are read, and shows the first diagnostic
    // if there is one. The check for an empty list matters because the message is formed from
    // element 0.
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << (analysis.diagnostics().empty() ? "" : analysis.diagnostics()[0].text);
    const CAnalysisResults& r = analysis.results();
    ASSERT_TRUE(r.resultCase(0).valid);
    // EXPECT rather than ASSERT, so one wrong quantity does not hide the others; which of them
    // agree usually points to the term that is off.
    for (const Check& check : c.checks(m))
        EXPECT_TRUE(close(check.actual(r), check.expected, check.scale)) << check.what;
}

// Uses the case's name in place of a running number, giving for instance
// Fea/ClosedForm.MatchesTheFormula/PlaneTrussByHand. A filter on that name keeps working when
// cases are added or reordered.
INSTANTIATE_TEST_SUITE_P(Fea, ClosedForm, ::testing::ValuesIn(closedFormCases()),
                         [](const ::testing::TestParamInfo<ClosedFormCase>& info) { return info.param.name; });
