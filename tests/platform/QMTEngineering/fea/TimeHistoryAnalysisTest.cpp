// Direct integration against closed forms: a damped single-degree-of-freedom oscillator under a
// harmonic force, and the refusal of unstable settings.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/TimeHistoryAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace featest;

namespace {

// A mass m on a bar of stiffness k = E A / L along X (plane truss; the mass's node held along Y),
// loaded along X by F in the load case.
Model oscillator(double m, double k, double F)
{
    Model model = trussPanel(1.0, 1.0, 1.0);
    model.nodes.clear();
    model.members.clear();
    const double L = 100.0;
    addNode(model, 0, 0, 0, Model::DX | Model::DY);
    addNode(model, L, 0, 0, Model::DY);
    model.members[size_t(addMember(model, 0, 1, k * L / kE))].truss = true;
    model.nodes[1].mass[0] = m;
    addCase(model).nodalLoads.push_back(nodalLoad(1, 0, F));
    return model;
}

} // namespace

// m u'' + c u' + k u = F sin(w t) from rest: the steady response (F / k) ((1 - r^2) sin wt -
// 2 z r cos wt) / D, D = (1 - r^2)^2 + (2 z r)^2, plus the free vibration that starts it at rest.
// With dt = T / 50 the peaks of every one of five periods agree within 1 %, for the average
// acceleration (1/2, 1/4) and the linear acceleration (1/2, 1/6) methods.
TEST(TimeHistoryAnalysis, DampedOscillatorUnderAHarmonicForce)
{
    const double m = 0.5, k = 20.0, F = 3.0, zeta = 0.05, r = 0.8;
    const double wn = std::sqrt(k / m), w = r * wn, wd = wn * std::sqrt(1.0 - zeta * zeta), T = 2.0 * M_PI / wn;
    const double D = (1 - r * r) * (1 - r * r) + (2 * zeta * r) * (2 * zeta * r);
    const double A = F / k * 2.0 * zeta * r / D;                         // u(0) of the free part: -u_p(0)
    const double B = (zeta * wn * A - F / k * w * (1 - r * r) / D) / wd; // v(0) of the free part: -v_p(0)
    auto exact = [&](double t) {
        const double steady = F / k * ((1 - r * r) * std::sin(w * t) - 2 * zeta * r * std::cos(w * t)) / D;
        return steady + std::exp(-zeta * wn * t) * (A * std::cos(wd * t) + B * std::sin(wd * t));
    };
    const Model model = oscillator(m, k, F);
    for (auto [gamma, beta] : {std::pair{0.5, 0.25}, std::pair{0.5, 1.0 / 6.0}}) {
        SCOPED_TRACE(beta);
        CLinearStaticAnalysis statics(model);
        ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
        ASSERT_EQ(statics.factor(), TASK_SUCCESS);
        CLinearStaticAnalysis::SparseMatrix mass;
        ASSERT_EQ(statics.formMass(mass), TASK_SUCCESS);
        CTimeHistoryAnalysis::Settings settings;
        settings.dt = T / 50.0;
        settings.steps = 250;
        settings.gamma = gamma;
        settings.beta = beta;
        settings.damping = 2.0 * zeta * wn;
        CTimeHistoryAnalysis history(statics, mass, settings);
        EXPECT_EQ(history.check("Case"), "");
        const Eigen::VectorXd p = statics.loadVector(0);
        Eigen::MatrixXd u;
        std::string problem;
        ASSERT_EQ(history.run([&](double t, Eigen::VectorXd& f) { f = p * std::sin(w * t); }, u, problem),
                  TASK_SUCCESS);
        ASSERT_EQ(u.rows(), 1);
        for (int period = 0; period < 5; ++period) {
            double peak = 0.0, exactPeak = 0.0;
            for (int s = 50 * period; s < 50 * (period + 1); ++s)
                peak = std::max(peak, std::abs(u(0, s)));
            for (int i = 0; i <= 5000; ++i)
                exactPeak = std::max(exactPeak, std::abs(exact(T * (period + i / 5000.0))));
            EXPECT_NEAR(peak / exactPeak, 1.0, 0.01) << "period " << period + 1;
        }
    }
}

TEST(TimeHistoryAnalysis, UnstableSettingsAreRefusedByName)
{
    const Model model = oscillator(0.5, 20.0, 1.0);
    CLinearStaticAnalysis statics(model);
    ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
    ASSERT_EQ(statics.factor(), TASK_SUCCESS);
    CLinearStaticAnalysis::SparseMatrix mass;
    ASSERT_EQ(statics.formMass(mass), TASK_SUCCESS);
    const double wn = std::sqrt(20.0 / 0.5);
    struct Row
    {
        double gamma, beta, dtTimesOmega;
        const char* says; // nullptr: accepted
    } rows[] = {
        {0.5, 0.25, 100.0, nullptr},    // average acceleration: any step
        {0.5, 1.0 / 6.0, 3.0, nullptr}, // linear acceleration: up to sqrt(12) = 3.46
        {0.5, 1.0 / 6.0, 3.6, "stable only for time steps up to"},
        {0.5, 0.05, 1.0, nullptr}, // limit 1 / sqrt(0.2) = 2.24
        {0.5, 0.05, 2.5, "stable only for time steps up to"},
        {0.4, 0.25, 0.1, "below 1/2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dtTimesOmega);
        CTimeHistoryAnalysis::Settings s;
        s.gamma = r.gamma;
        s.beta = r.beta;
        s.dt = r.dtTimesOmega / wn;
        CTimeHistoryAnalysis history(statics, mass, s);
        const std::string text = history.check("Time-history case Quake");
        if (!r.says) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find("Time-history case Quake"), std::string::npos) << text;
        EXPECT_NE(text.find(r.says), std::string::npos) << text;
    }
}
