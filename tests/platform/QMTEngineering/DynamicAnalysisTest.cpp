// Dynamic analyses of projects end to end: mode shapes with masses from a load case, stored in
// the mode-shape cases; the refusals of models that cannot vibrate as asked.
#include "ProjectBuilder.h"

#include "BVUser/Controller.h"

#include "QMTData/AreaManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Ini.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResponseCase.h"
#include "QMTEngineering/fea/SolverThreads.h"
#include "platform/QMTData/SquareChain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

using namespace enginetest;

namespace {

// Threads of this process, other than the calling one, that are running or ready to run.
int workingThreads()
{
    int working = 0;
    const QString self = QString::number(gettid());
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == self)
            continue;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // the thread has just ended
        // "pid (name) state ...": the state follows the name's closing bracket.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size() && line.at(close + 2) == 'R')
            ++working;
    }
    return working;
}

// Waits, at most a few seconds, for every other thread of the process to rest.
bool otherThreadsRest()
{
    QElapsedTimer clock;
    clock.start();
    while (workingThreads() > 0) {
        if (clock.elapsed() > 5000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

struct DynamicRun : ProjectFixture
{
    void SetUp() override
    {
        ProjectFixture::SetUp();
        CResponseCase::resetSettings();
    }
    void TearDown() override
    {
        CResponseCase::resetSettings();
        ProjectFixture::TearDown();
    }

    // A plane frame of three storeys of the height and one bay of the width, fixed at its bases,
    // whose dead load case "Dead" carries the members' weight and a weight W at each floor's
    // joints.
    CServiceCase* threeStoreyFrame(double height = 144.0, double width = 240.0, double W = 20.0)
    {
        theStructure.setType(esPlaneFrame);
        CNode* left = node(0, 0, 0, edAll);
        CNode* right = node(width, 0, 0, edAll);
        CServiceCase* dead = serviceCase("Dead");
        dead->selfWeight(swVertical);
        for (int storey = 1; storey <= 3; ++storey) {
            CNode* l = node(0, storey * height, 0);
            CNode* r = node(width, storey * height, 0);
            member(left, l, 20.0, 500.0, 800.0, 10.0, 0.000284);
            member(right, r, 20.0, 500.0, 800.0, 10.0, 0.000284);
            member(l, r, 15.0, 300.0, 1500.0, 10.0, 0.000284);
            nodalLoad(dead, l, edY, -W);
            nodalLoad(dead, r, edY, -W);
            left = l;
            right = r;
        }
        return dead;
    }

    // One storey of height h and bay b: two columns (I) fixed at their bases under a rigid
    // beam, the floor's mass M along X at the beam's ends, which are returned.
    static constexpr double h = 144.0, b = 240.0, I = 500.0, M = 0.4;
    std::pair<CNode*, CNode*> oneStorey()
    {
        theStructure.setType(esPlaneFrame);
        CNode* b1 = node(0, 0, 0, edAll);
        CNode* b2 = node(b, 0, 0, edAll);
        CNode* t1 = node(0, h, 0);
        CNode* t2 = node(b, h, 0);
        member(b1, t1, 1e6, I, I, 10.0);
        member(b2, t2, 1e6, I, I, 10.0);
        member(t1, t2, 1e6, 1e9, 1e9, 10.0);
        t1->mass(M / 2, 0);
        t2->mass(M / 2, 0);
        return {t1, t2};
    }

    // A response case "Quake" along X of a flat spectrum Sa, added to the project (null when it
    // is refused).
    static CResponseCase* flatQuake(double Sa)
    {
        auto quake = std::make_unique<CResponseCase>(QStringLiteral("Quake"));
        quake->factor(0, 1.0);
        quake->factor(1, 0.0);
        quake->designSpectrum().setName(QStringLiteral("Flat"));
        quake->designSpectrum().addPoint(0.0, Sa);
        quake->designSpectrum().addPoint(10.0, Sa);
        return theProject.add(quake.get()) ? quake.release() : nullptr;
    }

    static std::vector<CModeShapeCase*> modeCases()
    {
        std::vector<CModeShapeCase*> out;
        for (int i = 1; CLoadCase* lc = theProject.loadCase(lcModeShape, i); ++i)
            out.push_back(dynamic_cast<CModeShapeCase*>(lc));
        return out;
    }
};

} // namespace

TEST_F(DynamicRun, ModeShapesOfAFrameWithMassFromItsDeadLoad)
{
    threeStoreyFrame();
    CResponseCase::massCaseName(QStringLiteral("Dead"));
    CResponseCase::smMassCaseDirection = 1;
    theProject.setAutoModeShapes(true, 3);
    EXPECT_TRUE(engine.isAnalysisNeeded());
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(engine.isAnalysisNeeded());
    EXPECT_EQ(engine.autoModeShapeCount(), 3);
    ASSERT_EQ(frame.of(WM_ENGINE_MODE_SHAPES).size(), 1u);
    EXPECT_EQ(frame.of(WM_ENGINE_MODE_SHAPES)[0].wParam, 2u);

    const std::vector<CModeShapeCase*> modes = modeCases();
    ASSERT_EQ(modes.size(), 3u);
    double total = 0.0, last = 0.0;
    for (CModeShapeCase* ms : modes) {
        SCOPED_TRACE(ms->mode());
        EXPECT_GT(ms->frequency(), last);
        last = ms->frequency();
        total += ms->modalMass(0);
        const CResultCase* rc = ms->resultCase(kFirstOrderResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        EXPECT_EQ(rc->type(), ercModeShape);
        // The largest translation of the shape is 1.
        const double most =
            std::max({std::abs(rc->minimumDisplacement(edX, false)), std::abs(rc->maximumDisplacement(edX, false)),
                      std::abs(rc->minimumDisplacement(edY, false)), std::abs(rc->maximumDisplacement(edY, false))});
        EXPECT_NEAR(most, 1.0, 1e-9);
    }
    // The floors' weight dominates: the first mode sways and takes most of the mass along X; the
    // three lowest modes take nearly all of it.
    const double floors = 6.0 * 20.0 / 386.08858;
    EXPECT_GT(modes[0]->modalMass(0), 0.75 * floors);
    EXPECT_LT(total, 1.2 * floors);
    EXPECT_GT(std::abs(modes[0]->participation(0)), 1.0);
    EXPECT_NEAR(modes[0]->period(), 1.0 / modes[0]->frequency(), 1e-12);

    // The dead load's own results are still there.
    EXPECT_TRUE(theProject.loadCase(lcService, 1)->areResultsValid(kFirstOrderResultTime));

    // Fewer modes next time: the modes no longer found lose their results.
    theProject.setAutoModeShapes(true, 2);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_TRUE(modeCases()[1]->areResultsValid(kFirstOrderResultTime));
    EXPECT_FALSE(modeCases()[2]->areAnyResultsValid());
    EXPECT_EQ(modeCases()[2]->frequency(), 0.0);
}

TEST_F(DynamicRun, ModelsThatCannotVibrateAsAskedAreRefused)
{
    threeStoreyFrame();
    theProject.setAutoModeShapes(true, 3);
    // No mass case and no masses at the nodes.
    EXPECT_EQ(analyze(), TASK_EIGENVALUES_FAILED);
    EXPECT_TRUE(mentions(diagnostics(), {"no mass"}));
    // Masses at two nodes, translations only: four directions in a plane frame.
    CResponseCase::massCaseName(QString());
    theModel.node(3, EScope::All)->mass(0.1, 0);
    theModel.node(4, EScope::All)->mass(0.1, 0);
    theProject.setAutoModeShapes(true, 5);
    frame.calls.clear();
    EXPECT_EQ(analyze(), TASK_EIGENVALUES_FAILED);
    EXPECT_TRUE(mentions(diagnostics(), {"4 directions only", "5 were asked for"}));
    theProject.setAutoModeShapes(true, 4);
    EXPECT_EQ(analyze(), TASK_SUCCESS);
}

// One storey, two columns fixed at both ends under a rigid beam, the floor's mass M along X: one
// mode, omega^2 = k / M with k = 2 x 12 E I / h^3. A response case along X with a flat spectrum
// Sa moves the floor by Sa g / omega^2 and the bases take M Sa g between them, whatever the
// combination.
TEST_F(DynamicRun, ResponseSpectrumOfOneStoreyByHand)
{
    const double Sa = 0.4, g = 386.08858;
    const auto [t1, t2] = oneStorey();
    serviceCase("Nothing");
    for (auto method : {rmCQC, rmSRSS}) {
        SCOPED_TRACE(int(method));
        CResponseCase::smResponseMethod = method;
        theProject.setAutoModeShapes(true, 1);
        CResponseCase* quake = flatQuake(Sa);
        ASSERT_TRUE(quake);
        EXPECT_TRUE(engine.isAnalysisNeeded());
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        EXPECT_FALSE(engine.isAnalysisNeeded());
        const CResultCase* rc = quake->resultCase(kResponseResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        EXPECT_EQ(rc->type(), ercResponse);
        const double k = 2.0 * 12.0 * kE * I / (h * h * h);
        const double u = Sa * g * M / k;
        EXPECT_NEAR(rc->result(t1)->displacement(edX, 0, false) / u, 1.0, 1e-6);
        EXPECT_NEAR(rc->result(t2)->displacement(edX, 0, false) / u, 1.0, 1e-6);
        EXPECT_NEAR(rc->reactionResultant(edX) / (M * Sa * g), 1.0, 1e-6);
        // The mode pushes one column down and pulls the other up: each base has a vertical
        // reaction, but the case's resultant is the mode's, which has none.
        EXPECT_GT(rc->result(theModel.node(1, EScope::All))->force(edY, 0), 1e-3 * M * Sa * g);
        EXPECT_NEAR(rc->reactionResultant(edY), 0.0, 1e-9 * M * Sa * g);
        // So has the story force across the bases: the columns' axial forces oppose each other.
        {
            theProject.designCriteria().setVerticalDirection(1);
            CReport report;
            auto table = std::make_unique<CReportTable>(tbStoryForces);
            CReportTable* t = table.get();
            report.addObject(std::move(table));
            report.create();
            int row = 0;
            for (int r = 1; r <= t->rows(); ++r)
                if (t->cell(r, 1) == QStringLiteral("Quake"))
                    row = r;
            ASSERT_GT(row, 0);
            std::map<int, double> force;
            for (int c = 1; c <= t->columns(); ++c)
                force[t->column(c).field] = t->value(row, c);
            EXPECT_NEAR(force[fdLevel], 0.0, 1e-9);
            EXPECT_NEAR(std::abs(force[fdStoryFX]) / (M * Sa * g), 1.0, 1e-6);
            EXPECT_NEAR(force[fdStoryFY], 0.0, 1e-9 * M * Sa * g);
        }
        // Magnitudes: the column bends both ways in the mode, and both end moments come out positive.
        const CResult* column = rc->result(theModel.element(1, 1, EScope::All));
        ASSERT_TRUE(column);
        EXPECT_GT(column->force(edRZ, 1), 0.0);
        EXPECT_GT(column->force(edRZ, column->locations()), 0.0);
        theProject.remove(quake, false);
    }
}

// What of the dynamic cases calls for an analysis: a mode asked for whose case has no results,
// and a response case with a spectrum and no results, unless it is ignored or no modes are asked
// for.
TEST_F(DynamicRun, ModeAndResponseCasesWithoutResultsCallForAnAnalysis)
{
    oneStorey();
    serviceCase("Nothing");
    theProject.setAutoModeShapes(true, 1);
    CResponseCase* quake = flatQuake(0.4);
    ASSERT_TRUE(quake);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    ASSERT_FALSE(engine.isAnalysisNeeded());
    ASSERT_EQ(modeCases().size(), 1u);

    quake->results().invalidate();
    EXPECT_TRUE(engine.isAnalysisNeeded());
    quake->ignoreFlag(true);
    EXPECT_FALSE(engine.isAnalysisNeeded());
    quake->ignoreFlag(false);
    theProject.setAutoModeShapes(false, 1);
    EXPECT_FALSE(engine.isAnalysisNeeded());
    theProject.setAutoModeShapes(true, 1);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    ASSERT_FALSE(engine.isAnalysisNeeded());

    modeCases()[0]->results().invalidate();
    EXPECT_TRUE(engine.isAnalysisNeeded());
    theProject.setAutoModeShapes(false, 1);
    EXPECT_FALSE(engine.isAnalysisNeeded());
    theProject.setAutoModeShapes(true, 1);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    ASSERT_FALSE(engine.isAnalysisNeeded());
    // A second mode asked for has no case yet.
    theProject.setAutoModeShapes(true, 2);
    EXPECT_TRUE(engine.isAnalysisNeeded());
}

// The one-storey frame as an oscillator: a harmonic force P sin(w t) at the floor, mass-
// proportional damping delta = 2 zeta omega_n. Every step has its results at its time; the
// envelope holds the largest and smallest of the steps; the peak of the steady motion is that of
// the closed form, (P / k) / sqrt((1 - r^2)^2 + (2 zeta r)^2).
TEST_F(DynamicRun, TimeHistoryOfOneStoreyAgainstTheClosedForm)
{
    const double P = 2.0;
    const auto [t1, t2] = oneStorey();
    const double k = 2.0 * 12.0 * kE * I / (h * h * h), wn = std::sqrt(k / M), zeta = 0.05, r = 0.8;
    CServiceCase* shake = serviceCase("Shake");
    nodalLoad(shake, t1, edX, P);
    shake->setTimeHistoryType(thHarmonic);
    shake->forcingFunction().setHarmonic(true);
    shake->forcingFunction().setAo(1.0);
    shake->forcingFunction().setOmega(r * wn);
    const double T = 2.0 * M_PI / wn;
    shake->timeIncrement(T / 50.0);
    shake->timeSteps(1000); // 20 natural periods: the free vibration has died down
    shake->gamma(0.5);
    shake->beta(0.25);
    shake->damping(2.0 * zeta * wn);
    EXPECT_TRUE(engine.isAnalysisNeeded());
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(engine.isAnalysisNeeded());
    ASSERT_EQ(shake->results().count(false), 1000);
    double peak = 0.0, lowest = 0.0, peakVelocity = 0.0, peakAcceleration = 0.0;
    for (int s = 1; s <= 1000; ++s) {
        const CResultCase* rc = shake->results().at(s);
        ASSERT_TRUE(rc && rc->isValid());
        EXPECT_NEAR(rc->time(), s * T / 50.0, 1e-12);
        const double u = rc->result(t2)->displacement(edX, 0, false);
        if (s > 750) {
            peak = std::max(peak, std::abs(u));
            peakVelocity = std::max(peakVelocity, std::abs(rc->result(t2)->velocity(edX, 0)));
            peakAcceleration = std::max(peakAcceleration, std::abs(rc->result(t2)->acceleration(edX, 0)));
        }
        lowest = std::min(lowest, u);
    }
    const double steady = P / k / std::sqrt((1 - r * r) * (1 - r * r) + (2 * zeta * r) * (2 * zeta * r));
    EXPECT_NEAR(peak / steady, 1.0, 0.01);
    // The steady motion's velocity and acceleration: w and w^2 times its amplitude.
    EXPECT_NEAR(peakVelocity / (r * wn * steady), 1.0, 0.01);
    EXPECT_NEAR(peakAcceleration / (r * r * wn * wn * steady), 1.0, 0.01);
    const CResultCase* low = shake->resultCase(kEnvelopeMinResultTime);
    const CResultCase* high = shake->resultCase(kEnvelopeMaxResultTime);
    ASSERT_TRUE(low && low->isValid() && high && high->isValid());
    EXPECT_DOUBLE_EQ(low->result(t2)->displacement(edX, 0, false), lowest);
    EXPECT_GE(high->result(t2)->displacement(edX, 0, false), peak * 0.999);
    // The base shear follows the motion: at the envelope it is about k times the largest sway.
    EXPECT_NEAR(high->reactionResultant(edX) / (k * lowest), -1.0, 0.05);

    // A linear-acceleration step beyond the model's stability limit is refused by name; the
    // case has no results.
    shake->beta(1.0 / 6.0);
    shake->timeIncrement(T);
    frame.calls.clear();
    EXPECT_EQ(analyze(), TASK_NOT_ALL_DESIGN_CASES_VALID);
    EXPECT_TRUE(mentions(diagnostics(), {"Time-history case Shake", "stable only for time steps up to"}))
        << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(shake->areAnyResultsValid());
}

// The ground under the storey moves as g = A sin(W t) (a displacement history of the supports,
// read from a table). With z = u - g the storey obeys z'' + 2 zeta wn z' + wn^2 z = A W^2 sin(W t)
// from absolute rest (z(0) = 0, z'(0) = -A W): the steady response plus the free vibration that
// starts it. The storey's total displacement peaks as the closed form's within 1 % in each of
// five periods (dt = T / 50); the supports are where the ground is, the base shear is -k z.
TEST_F(DynamicRun, SupportDisplacementHistoryAgainstTheClosedForm)
{
    const auto [t1, t2] = oneStorey();
    CNode* base = theModel.node(1, EScope::All);
    const double k = 2.0 * 12.0 * kE * I / (h * h * h), wn = std::sqrt(k / M), zeta = 0.05, r = 0.5, A = 0.5;
    const double W = r * wn, T = 2.0 * M_PI / wn, wd = wn * std::sqrt(1.0 - zeta * zeta);
    const double D = (1 - r * r) * (1 - r * r) + (2 * zeta * r) * (2 * zeta * r), F = A * r * r;
    const double C1 = F * 2.0 * zeta * r / D;
    const double C2 = (-A * W - F * W * (1 - r * r) / D + zeta * wn * C1) / wd;
    auto ground = [&](double t) { return A * std::sin(W * t); };
    auto relative = [&](double t) {
        const double steady = F * ((1 - r * r) * std::sin(W * t) - 2 * zeta * r * std::cos(W * t)) / D;
        return steady + std::exp(-zeta * wn * t) * (C1 * std::cos(wd * t) + C2 * std::sin(wd * t));
    };
    CServiceCase* quake = serviceCase("Quake");
    quake->setTimeHistoryType(thFileDisplacement);
    CForcingFunction& table = quake->forcingFunction();
    table.setHarmonic(false);
    table.setKind(ffDisplacement);
    for (int i = 0; i <= 6000; ++i) // 6 periods, 1000 points each
        table.addDataPoint(i * T / 1000.0, ground(i * T / 1000.0), 0.0, 0.0);
    quake->timeIncrement(T / 50.0);
    quake->timeSteps(250);
    quake->gamma(0.5);
    quake->beta(0.25);
    quake->damping(2.0 * zeta * wn);
    EXPECT_TRUE(engine.isAnalysisNeeded());
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(engine.isAnalysisNeeded());
    ASSERT_EQ(quake->results().count(false), 250);
    for (int period = 0; period < 5; ++period) {
        double peak = 0.0, exactPeak = 0.0;
        for (int s = 50 * period + 1; s <= 50 * (period + 1); ++s) {
            const CResultCase* rc = quake->results().at(s);
            ASSERT_TRUE(rc && rc->isValid());
            const double t = rc->time(), u = rc->result(t2)->displacement(edX, 0, false);
            peak = std::max(peak, std::abs(u));
            ASSERT_NEAR(rc->result(base)->displacement(edX, 0, false), ground(t), 1e-6 * A);
            ASSERT_NEAR(rc->result(base)->displacement(edY, 0, false), 0.0, 1e-12);
            EXPECT_NEAR(rc->reactionResultant(edX), -k * (u - ground(t)), 0.01 * k * A) << t;
        }
        for (int i = 0; i <= 5000; ++i) {
            const double t = T * (period + i / 5000.0);
            exactPeak = std::max(exactPeak, std::abs(relative(t) + ground(t)));
        }
        EXPECT_NEAR(peak / exactPeak, 1.0, 0.01) << "period " << period + 1;
    }
    // The supports move at the ground's velocity.
    const CResultCase* first = quake->results().at(1);
    EXPECT_NEAR(first->result(base)->velocity(edX, 0), A * W * std::cos(W * T / 50.0), 0.01 * A * W);

    // A node held to the ground by a spring cannot follow the ground: the case is refused by
    // name and has no results.
    spring(t1, 0, 1, 0, 5.0);
    frame.calls.clear();
    EXPECT_EQ(analyze(), TASK_NOT_ALL_DESIGN_CASES_VALID);
    EXPECT_TRUE(mentions(diagnostics(), {"Time-history case Quake", "holds its node to the ground"}))
        << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(quake->areAnyResultsValid());
}

// Cancelling while a time history is integrated stops the analysis; nothing gets results.
TEST_F(DynamicRun, CancellingDuringTheIntegrationLeavesNoResults)
{
    const std::pair<CNode*, CNode*> floor = oneStorey();
    CServiceCase* shake = serviceCase("Shake");
    nodalLoad(shake, floor.first, edX, 1.0);
    shake->setTimeHistoryType(thHarmonic);
    shake->timeIncrement(0.01);
    shake->timeSteps(5000);
    // The progress of the integration reaches the frame every tenth of a second or so: the cancel
    // answers the first message that tells of it.
    int asked = 0;
    frame.progressReply = [&](WPARAM) {
        const bool integrating = frame.calls.back().text.startsWith(QLatin1String("Integrating"));
        asked += integrating ? 1 : 0;
        return LRESULT(integrating ? 0 : 1);
    };
    EXPECT_EQ(analyze(), TASK_TIME_ABORT);
    EXPECT_GE(asked, 1);
    EXPECT_FALSE(shake->areAnyResultsValid());
    // Nothing of the stopped analysis goes on working: the solver's threads are handed back and
    // every other thread of the process comes to rest.
    EXPECT_EQ(CSolverThreads::blasThreads(), 1);
    EXPECT_TRUE(otherThreadsRest());
}

// The analysis threads of the desktop settings reach the solver (0: every core); the environment
// variable of scripts and tests wins over them.
TEST_F(DynamicRun, TheAnalysisThreadsSettingReachesTheSolver)
{
    oneStorey();
    const CDesktopSection saved = ini.desktop();
    const char* fixed = std::getenv("BREVANT_SOLVER_THREADS");
    const std::string environment = fixed ? fixed : "";
    unsetenv("BREVANT_SOLVER_THREADS");
    ini.desktop().analysisThreads = 3;
    EXPECT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_EQ(CSolverThreads::requested(), 3);
    ini.desktop().analysisThreads = 0;
    EXPECT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_EQ(CSolverThreads::requested(), CSolverThreads::hardwareCores());
    setenv("BREVANT_SOLVER_THREADS", "2", 1);
    EXPECT_EQ(CSolverThreads::requested(), 2);
    if (fixed)
        setenv("BREVANT_SOLVER_THREADS", environment.c_str(), 1);
    else
        unsetenv("BREVANT_SOLVER_THREADS");
    ini.desktop() = saved;
    CSolverThreads::setRequested(0);
}

// A slab's mass comes from its weight in the mass case: a simply supported square slab meshed from
// an area vibrates first at the plate-theory frequency, omega = 2 pi^2 / a^2 sqrt(D / m), with m
// its mass per area.
TEST_F(DynamicRun, SlabVibratesAtThePlateTheoryFrequency)
{
    const double a = 160.0, t = 1.6, nu = 0.3, density = 0.000284, g = 386.08858;
    const CChain edge = squareChain(0, 0, a, 16, ectArea);
    for (int k = 1; k <= edge.points(); ++k)
        node(edge.point(k)->x(), 0.0, edge.point(k)->z(), edX | edY | edZ);
    ASSERT_TRUE(theModel.add(slabArea(edge, t, nu, density)));
    CServiceCase* dead = serviceCase("Dead");
    dead->selfWeight(swVertical);
    CResponseCase::massCaseName(QStringLiteral("Dead"));
    CResponseCase::smMassCaseDirection = 1;
    theProject.setAutoModeShapes(true, 1);
    theAreaManager.totalElementCount(256);
    const ETTaskError run = analyze();
    theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
    ASSERT_EQ(run, TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const std::vector<CModeShapeCase*> modes = modeCases();
    ASSERT_EQ(modes.size(), 1u);
    const double D = kE * t * t * t / (12.0 * (1.0 - nu * nu));
    const double m = density * t / g;
    const double f = 2.0 * M_PI * M_PI / (a * a) * std::sqrt(D / m) / (2.0 * M_PI);
    EXPECT_NEAR(modes[0]->frequency(), f, 0.03 * f);
}

// Modes are small vibrations about the unloaded structure, whatever the static method and the
// one-way action of the members: a P-delta or second-order project, or one whose columns act in
// compression only, finds the forces of its modes and of its response cases from the stiffness
// the modes were found with, as a first-order one does, and the base shear is the floor's inertia.
TEST_F(DynamicRun, ModalForcesDoNotDependOnTheStaticMethod)
{
    const double Sa = 0.4, g = 386.08858;
    const auto [t1, t2] = oneStorey();
    serviceCase("Nothing");
    theProject.setAutoModeShapes(true, 1);
    CResponseCase* quake = flatQuake(Sa);
    ASSERT_TRUE(quake);
    const double k = 2.0 * 12.0 * kE * I / (h * h * h);
    const double u = Sa * g * M / k;
    const struct
    {
        ETStaticAnalysisType method;
        int columns; // their one-way action
    } cases[] = {{saFirstOrder, eowTwoWay}, {saPDelta, eowTwoWay}, {saSecondOrder, eowTwoWay},
                 {saFirstOrder, eowCompressionOnly}};
    for (const auto& [method, columns] : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << int(method) << ", columns " << columns);
        theProject.designCriteria().setStaticAnalysisType(method);
        for (int i : {1, 2})
            theModel.element(1, i, EScope::All)->oneWayAction(columns);
        theController.invalidateAllResults(-1, true);
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        // The mode's column shears are those of its sway of 1: k / 2 each.
        const std::vector<CModeShapeCase*> modes = modeCases();
        ASSERT_EQ(modes.size(), 1u);
        const CResultCase* mode = modes[0]->resultCase(kFirstOrderResultTime);
        ASSERT_TRUE(mode && mode->isValid());
        EXPECT_NEAR(std::abs(mode->reactionResultant(edX)) / k, 1.0, 1e-6);
        const CResult* column = mode->result(theModel.element(1, 1, EScope::All));
        ASSERT_TRUE(column);
        EXPECT_NEAR(std::abs(column->force(edY, 1)) / (k / 2.0), 1.0, 1e-6);
        EXPECT_NEAR(std::abs(column->force(edRZ, 1)) / (6.0 * kE * I / (h * h)), 1.0, 1e-6);
        const CResultCase* rc = quake->resultCase(kResponseResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        EXPECT_NEAR(rc->result(t1)->displacement(edX, 0, false) / u, 1.0, 1e-6);
        EXPECT_NEAR(rc->reactionResultant(edX) / (M * Sa * g), 1.0, 1e-6);
    }
}

// A pyramid of four slender members (one element each, as drawn) whose apex is turned by their
// own bending: the engine divides them inside for its modes, and the mode shapes and the response
// to a spectrum read as the user's model, with the user's five nodes; the members bend between
// their ends. A time history is integrated on the model as drawn, whether modes are asked or not.
// The first mode is the fixed-pinned bending of the members (omega = 15.418 sqrt(E I / (m L^4))
// for a member alone; the apex's turning stiffens it a little), not the 33 % higher frequency of
// a single element.
TEST_F(DynamicRun, PyramidOfSlenderMembersIsDividedForItsModes)
{
    const double A = 0.0558, I = 0.001182, J = 0.0024, density = 0.000284, g = 386.08858;
    CNode* apex = node(0.0, 40.0, 0.0);
    std::vector<CMember*> members;
    for (auto [x, z] : {std::pair{48.0, 36.0}, std::pair{-48.0, 36.0}, std::pair{-48.0, -36.0}, std::pair{48.0, -36.0}})
        members.push_back(member(node(x, 0.0, z, edAll), apex, A, I, I, J, density));
    CServiceCase* dead = serviceCase("Dead");
    dead->selfWeight(swVertical);
    CResponseCase::massCaseName(QStringLiteral("Dead"));
    CResponseCase::smMassCaseDirection = 1;
    theProject.setAutoModeShapes(true, 6);
    CResponseCase* quake = flatQuake(0.4);
    ASSERT_TRUE(quake);
    CServiceCase* shake = serviceCase("Shake");
    nodalLoad(shake, apex, edX, 0.001);
    shake->setTimeHistoryType(thHarmonic);
    shake->forcingFunction().setHarmonic(true);
    shake->forcingFunction().setAo(1.0);
    shake->forcingFunction().setOmega(50.0);
    shake->timeIncrement(0.002);
    shake->timeSteps(20);
    shake->gamma(0.5);
    shake->beta(0.25);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 5);

    const double L = std::sqrt(48.0 * 48.0 + 40.0 * 40.0 + 36.0 * 36.0), m = density * A / g;
    const double fixedPinned = 15.418 * std::sqrt(kE * I / (m * std::pow(L, 4)));
    const std::vector<CModeShapeCase*> modes = modeCases();
    ASSERT_EQ(modes.size(), 6u);
    const double omega1 = 2.0 * M_PI * modes[0]->frequency();
    EXPECT_GT(omega1 / fixedPinned, 0.99);
    EXPECT_LT(omega1 / fixedPinned, 1.15);
    for (CModeShapeCase* ms : modes) {
        SCOPED_TRACE(ms->mode());
        const CResultCase* rc = ms->resultCase(kFirstOrderResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        EXPECT_EQ(rc->layout()->nodeCount(), 5);
        ASSERT_TRUE(rc->result(apex));
        // Some member bends between its ends: a station inside moves more than both its ends.
        bool bends = false;
        for (CMember* mb : members) {
            const CResult* r = rc->result(mb);
            ASSERT_TRUE(r);
            auto moved = [&](int k) {
                return std::hypot(r->displacement(edX, k, false), r->displacement(edY, k, false),
                                  r->displacement(edZ, k, false));
            };
            for (int k = 2; k < r->locations(); ++k)
                bends = bends || moved(k) > 2.0 * std::max(moved(1), moved(r->locations()));
        }
        EXPECT_TRUE(bends);
    }
    const CResultCase* response = quake->resultCase(kResponseResultTime);
    ASSERT_TRUE(response && response->isValid());
    EXPECT_GT(response->result(members[0])->force(edRZ, 1) + response->result(members[0])->force(edRY, 1), 0.0);
    ASSERT_EQ(shake->results().count(false), 20);
    for (int s = 1; s <= 20; ++s)
        ASSERT_TRUE(shake->results().at(s) && shake->results().at(s)->isValid());
    const CResultCase* high = shake->resultCase(kEnvelopeMaxResultTime);
    ASSERT_TRUE(high && high->isValid());
    const double apexHigh = high->result(apex)->displacement(edX, 0, false);
    const double memberHigh = high->result(members[0])->force(edRZ, 1);
    EXPECT_GT(apexHigh, 0.0);
    // The time history is integrated on the model as drawn: without modes it is the same.
    theProject.remove(quake, false);
    theProject.setAutoModeShapes(false, 0);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    high = shake->resultCase(kEnvelopeMaxResultTime);
    ASSERT_TRUE(high && high->isValid());
    EXPECT_DOUBLE_EQ(high->result(apex)->displacement(edX, 0, false), apexHigh);
    EXPECT_DOUBLE_EQ(high->result(members[0])->force(edRZ, 1), memberHigh);
}
