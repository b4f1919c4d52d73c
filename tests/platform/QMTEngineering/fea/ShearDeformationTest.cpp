// Members with shear areas (Timoshenko beams) against their closed-form answers: a plane of
// bending deforms in shear by V / (G As) where its shear area is above zero, and not at all where
// it is zero.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"

#include <functional>

using namespace featest;
using Type = Model::MemberLoadType;

namespace {

constexpr double L = 120.0;
constexpr double EIz = kE * 100.0, EIy = kE * 50.0;
constexpr double Ay = 4.0, Az = 6.0;
constexpr double GAy = kG * Ay, GAz = kG * Az;
constexpr unsigned kAll = Model::kAllDirections;

// How the member's section is given to the element: prismatic (the closed-form stiffness), as a
// varying section whose pieces hold the same values (the flexibility integrated numerically), or
// with a flexible panel zone of factor p at its start.
enum class Form { Prismatic, Pieces, RootPanel };
constexpr double kPanel = 30.0, kPanelFactor = 0.5;

// A member along X from node 0 (at the origin) to node 1 in a space frame, with shear areas.
Model beam(unsigned fixed1, unsigned fixed2, Form form, double ay = Ay, double az = Az)
{
    Model m;
    addNode(m, 0, 0, 0, fixed1);
    addNode(m, L, 0, 0, fixed2);
    Model::Member& b = m.members[size_t(addMember(m, 0, 1))];
    b.Ay = ay;
    b.Az = az;
    if (form == Form::Pieces)
        for (double from : {0.0, 0.4 * L}) {
            Model::Member::SectionPiece p;
            p.start = from;
            p.end = from == 0.0 ? 0.4 * L : L;
            p.A.fill(b.A);
            p.Iy.fill(b.Iy);
            p.Iz.fill(b.Iz);
            p.J.fill(b.J);
            p.Ay.fill(ay);
            p.Az.fill(az);
            b.sections.push_back(p);
        }
    if (form == Form::RootPanel) {
        b.panelZone1 = kPanel;
        b.panelFactor1 = kPanelFactor;
    }
    addCase(m);
    return m;
}

// The integral of 1 / f over [0, x] for the stiffness factor f of the form (root panel or none).
double softLength(Form form, double x)
{
    if (form != Form::RootPanel)
        return x;
    return std::min(x, kPanel) / kPanelFactor + std::max(0.0, x - kPanel);
}

// The bending part of a cantilever's tip deflection under a tip force P (integral of
// P (L - s)^2 / (EI f(s)) ds).
double bendingTip(Form form, double P, double EI)
{
    auto cube = [](double r) { return r * r * r / 3.0; };
    if (form != Form::RootPanel)
        return P * L * L * L / (3.0 * EI);
    return P / EI * ((cube(L) - cube(L - kPanel)) / kPanelFactor + cube(L - kPanel));
}

struct ShearCase
{
    const char* name;
    Form form;
};

void PrintTo(const ShearCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShearDeformation : public ::testing::TestWithParam<ShearCase>
{};

Model::MemberLoad pointAt(double x, unsigned dir, double value)
{
    return memberLoad(0, Type::Point, dir, value, 0.0, x, x, false);
}

CAnalysisResults solve(const Model& m)
{
    CLinearStaticAnalysis analysis(m);
    EXPECT_EQ(analysis.run(), TASK_SUCCESS) << (analysis.diagnostics().empty() ? "" : analysis.diagnostics()[0].text);
    return analysis.results();
}

} // namespace

// A cantilever under tip forces along y and z: PL^3 / (3 EI) + P L / (G As) in each plane, the
// rotation as in bending alone, and the deflection along the member with its shear part growing
// linearly from the support.
TEST_P(ShearDeformation, CantileverTipForces)
{
    const Form form = GetParam().form;
    Model m = beam(kAll, 0, form);
    const double Py = -3.0, Pz = 2.0;
    m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, Py));
    m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 2, Pz));
    const CAnalysisResults r = solve(m);
    EXPECT_TRUE(close(r.displacement(0, 1)(1), bendingTip(form, Py, EIz) + Py * softLength(form, L) / GAy));
    EXPECT_TRUE(close(r.displacement(0, 1)(2), bendingTip(form, Pz, EIy) + Pz * softLength(form, L) / GAz));
    if (form != Form::RootPanel) {
        EXPECT_TRUE(close(r.displacement(0, 1)(5), Py * L * L / (2 * EIz)));
        // Station 5 of 11 is mid-span.
        const double x = L / 2;
        EXPECT_TRUE(close(r.memberDisplacement(0, 0, 5)(1), Py * x * x * (3 * L - x) / (6 * EIz) + Py * x / GAy));
        EXPECT_TRUE(close(r.memberDisplacement(0, 0, 5)(2), Pz * x * x * (3 * L - x) / (6 * EIy) + Pz * x / GAz));
    }
    EXPECT_TRUE(close(r.reaction(0, 0)(5), -Py * L));
}

// A beam fixed at both ends under a point load at mid-span: PL^3 / (192 EI) + P L / (4 G As) under
// the load, end moments P L / 8 as without shear (symmetry); a uniform load on it:
// wL^4 / (384 EI) + w L^2 / (8 G As) at mid-span.
TEST(ShearDeformationBeams, FixedBeamUnderPointAndUniformLoads)
{
    for (Form form : {Form::Prismatic, Form::Pieces}) {
        SCOPED_TRACE(int(form));
        Model m = beam(kAll, kAll, form);
        const double P = -5.0, w = -0.2;
        m.loadCases[0].memberLoads.push_back(pointAt(L / 2, Model::DY, P));
        addCase(m, "Uniform").memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DZ, w));
        const CAnalysisResults r = solve(m);
        EXPECT_TRUE(close(r.memberDisplacement(0, 0, 5)(1), P * L * L * L / (192 * EIz) + P * L / (4 * GAy)));
        EXPECT_TRUE(close(r.reaction(0, 0)(5), -P * L / 8));
        EXPECT_TRUE(close(r.reaction(0, 0)(1), -P / 2));
        EXPECT_TRUE(close(r.memberDisplacement(1, 0, 5)(2), w * L * L * L * L / (384 * EIy) + w * L * L / (8 * GAz)));
    }
}

// A cantilever propped at its tip under a uniform load: the prop takes what closes the tip's
// deflection, [w L^4 / (8 EI) + w L^2 / (2 G As)] / [L^3 / (3 EI) + L / (G As)].
TEST(ShearDeformationBeams, ProppedCantileverReaction)
{
    for (Form form : {Form::Prismatic, Form::Pieces}) {
        SCOPED_TRACE(int(form));
        Model m = beam(kAll, Model::DY, form);
        const double w = -0.1;
        m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, w));
        const CAnalysisResults r = solve(m);
        const double prop =
            -(w * L * L * L * L / (8 * EIz) + w * L * L / (2 * GAy)) / (L * L * L / (3 * EIz) + L / GAy);
        EXPECT_TRUE(close(r.reaction(0, 1)(1), prop));
        EXPECT_TRUE(close(r.reaction(0, 0)(1), -w * L - prop));
    }
}

INSTANTIATE_TEST_SUITE_P(Fea, ShearDeformation,
                         ::testing::Values(ShearCase{"Prismatic", Form::Prismatic}, ShearCase{"Pieces", Form::Pieces},
                                           ShearCase{"RootPanel", Form::RootPanel}),
                         [](const ::testing::TestParamInfo<ShearCase>& info) { return info.param.name; });

// A zero shear area leaves its plane a slender beam: the same numbers, to the last bit, as a
// member without shear areas, while the other plane takes its shear.
TEST(ShearDeformationOff, ZeroShearAreaChangesNothingInItsPlane)
{
    for (Form form : {Form::Prismatic, Form::Pieces}) {
        Model with = beam(kAll, Model::DY | Model::DZ, form, 0.0, Az);
        Model without = beam(kAll, Model::DY | Model::DZ, form, 0.0, 0.0);
        for (Model* m : {&with, &without}) {
            m->loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::DY, -0.1));
            m->loadCases[0].memberLoads.push_back(pointAt(0.3 * L, Model::DZ, 2.0));
        }
        const CAnalysisResults a = solve(with), b = solve(without);
        for (int node = 0; node < 2; ++node)
            for (int dir : {1, 5}) {
                EXPECT_EQ(a.displacement(0, node)(dir), b.displacement(0, node)(dir));
                EXPECT_EQ(a.reaction(0, node)(dir), b.reaction(0, node)(dir));
            }
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ(a.memberDisplacement(0, 0, k)(1), b.memberDisplacement(0, 0, k)(1)) << k;
        // In the x-z plane the propped cantilever takes its shear: the prop force differs.
        EXPECT_NE(a.reaction(0, 1)(2), b.reaction(0, 1)(2));
    }
}

// A negative or not-a-number shear area is refused with the member's name.
TEST(ShearDeformationOff, BadShearAreaIsRefused)
{
    for (double bad : {-1.0, std::nan("")}) {
        Model m = beam(kAll, 0, Form::Prismatic, bad, Az);
        m.members[0].name = "B7";
        m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -1.0));
        CLinearStaticAnalysis analysis(m);
        EXPECT_NE(analysis.run(), TASK_SUCCESS);
        ASSERT_FALSE(analysis.diagnostics().empty());
        EXPECT_NE(analysis.diagnostics()[0].text.find("B7"), std::string::npos);
    }
}
