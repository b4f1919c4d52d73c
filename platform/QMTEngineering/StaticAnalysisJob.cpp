/*
 * Carries one snapshot of the project through preparing, solving and storing. Preparing builds and
 * factors the equations; solving finds the static results, moving loads, modes, responses and time
 * histories and keeps them in the job as plain values; storing moves those values into the
 * project's load cases. The stages must run in that order, as each reads what the one before it
 * left. Results are matched to cases by index, service cases first and combinations after them,
 * and their arrays are moved along the way, so the order of reading them matters too.
 */
#include "QMTEngineering/StaticAnalysisJob.h"

#include "QMTData/BearingPressures.h"
#include "QMTData/LoadCase.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/StoryLevels.h"
#include "QMTEngineering/TaskGuard.h"
#include "QMTEngineering/fea/DividedModalAnalysis.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"
#include "QMTEngineering/fea/ModalAnalysis.h"
#include "QMTEngineering/fea/ModalCombination.h"
#include "QMTEngineering/fea/PlateElement.h"
#include "QMTEngineering/fea/TimeHistoryAnalysis.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Every load case kind that static results belong to.
constexpr ETLoadCase kStaticKinds[] = {lcService, lcFactoredSource, lcFactored, lcSuper};
// Where the factorisation starts within the preparation: setting up the elements and the
// equations takes the share before it.
constexpr double kFactorStart = 0.15;

} // namespace

// Maps the factorisation's own fraction into the share of the bar from from to to: with 0.15 and
// 1.0, a fraction of 0.5 is shown as 0.15 + 0.5 * 0.85 = 0.575. Without a progress it answers
// true, so a factorisation nobody watches goes on. The lock is held during the report, so the
// progress cannot be taken away in the middle of it.
bool CStaticAnalysisJob::FactorProgress::report(double fraction)
{
    const std::lock_guard hold(mutex);
    return !progress || progress->report(from + fraction * (to - from), text);
}

// Points the shared target at a progress for as long as a block runs. The analysis keeps its
// callback to the target beyond that block, so the pointer has to be cleared at the end, or a
// later factorisation would report to a progress that may be gone. A copy would clear it too
// early, hence no copying.
class CStaticAnalysisJob::FactorProgressScope
{
public:
    FactorProgressScope(FactorProgress& target, CAnalysisProgress& progress, double from, double to,
                        const QString& text)
        : m_target(target)
    {
        const std::lock_guard hold(m_target.mutex);
        m_target.progress = &progress;
        m_target.from = from;
        m_target.to = to;
        m_target.text = text;
    }
    ~FactorProgressScope()
    {
        // Waits for a report that is under way, since report holds the same mutex.
        const std::lock_guard hold(m_target.mutex);
        m_target.progress = nullptr;
    }
    FactorProgressScope(const FactorProgressScope&) = delete;
    FactorProgressScope& operator=(const FactorProgressScope&) = delete;

private:
    FactorProgress& m_target;
};

// Needs a snapshot that is not null. The texts of its problems and notes go into the lines at
// once, so diagnostics can tell them even when prepare stops at the first problem.
CStaticAnalysisJob::CStaticAnalysisJob(std::unique_ptr<CAnalysisSnapshot> snapshot) : m_snapshot(std::move(snapshot))
{
    for (const auto& p : m_snapshot->problems)
        m_lines << p.text;
    for (const auto& n : m_snapshot->notes)
        m_lines << n.text;
}

CStaticAnalysisJob::~CStaticAnalysisJob() = default;

bool CStaticAnalysisJob::sameInput(const CAnalysisJob& other) const
{
    auto* o = dynamic_cast<const CStaticAnalysisJob*>(&other);
    // A job with problems is the same as no other, not even itself: prepareSteps stops it before
    // there is an analysis to share.
    return o && m_snapshot->problems.empty() && o->m_snapshot->problems.empty()
        && m_snapshot->sameInput(*o->m_snapshot);
}

// Takes over the analysis of a job with the same input, so that its set-up and factorisation need
// not be repeated. The other job is left without one, and its solve then answers
// TASK_PROGRAMMER_ERROR. When false is returned, neither job has changed.
bool CStaticAnalysisJob::adopt(CAnalysisJob& other)
{
    auto* o = dynamic_cast<CStaticAnalysisJob*>(&other);
    if (!o || o == this || !o->m_analysis || !sameInput(*o))
        return false;
    // The snapshot the analysis was built on comes along with it. It equals this job's own in
    // input but is another object, which is why m_analysed and m_snapshot are kept apart.
    m_analysis = std::move(o->m_analysis);
    m_analysed = std::move(o->m_analysed);
    // The adopted analysis reports its factorisations where its options point.
    m_factorProgress = o->m_factorProgress;
    return true;
}

QStringList CStaticAnalysisJob::diagnostics() const
{
    // Works on a copy: the analysis's texts are added afresh at each call and must not pile up in
    // m_lines.
    QStringList lines = m_lines;
    if (m_analysis)
        for (const CAnalysisDiagnostic& d : m_analysis->diagnostics())
            lines << QString::fromStdString(d.text);
    return lines;
}

// Marks the cases whose iteration did not converge. A diagnostic's case index counts the service
// cases first and then the combinations: with 5 service cases, index 6 is combinations[1], and an
// index past both lists is passed over. storeSteps takes the mark off every case it stores, so
// this has to run after storing for the mark to last.
void CStaticAnalysisJob::markNonConverged()
{
    if (!m_analysis)
        return;
    const CAnalysisSnapshot& s = *m_snapshot;
    for (const CAnalysisDiagnostic& d : m_analysis->diagnostics()) {
        if (d.code != TASK_CONVERGENCE_FAILED || d.loadCase < 0)
            continue;
        const size_t c = size_t(d.loadCase);
        // The unsigned subtraction is reached only when c is at least the number of service cases,
        // so it cannot wrap round.
        const CAnalysisSnapshot::Case* source = c < s.serviceCases.size() ? &s.serviceCases[c]
            : c - s.serviceCases.size() < s.combinations.size()           ? &s.combinations[c - s.serviceCases.size()]
                                                                          : nullptr;
        if (source)
            if (CLoadCase* lc = theProject.isValid(source->loadCase))
                lc->setNonConvergedStaticResults(true);
    }
}

// The one way into the three stages: it runs the given member function inside guardedTask and
// keeps the failure text that comes back, so that diagnostics can show it beside the error code.
ETTaskError CStaticAnalysisJob::guarded(ETTaskError (CStaticAnalysisJob::*steps)(CAnalysisProgress&),
                                        CAnalysisProgress& progress)
{
    QString failure;
    const ETTaskError e = guardedTask([&] { return (this->*steps)(progress); }, failure);
    if (!failure.isEmpty())
        m_lines << failure;
    return e;
}

ETTaskError CStaticAnalysisJob::prepare(CAnalysisProgress& progress)
{
    return guarded(&CStaticAnalysisJob::prepareSteps, progress);
}

ETTaskError CStaticAnalysisJob::solve(CAnalysisProgress& progress)
{
    return guarded(&CStaticAnalysisJob::solveSteps, progress);
}

ETTaskError CStaticAnalysisJob::store(CAnalysisProgress& progress)
{
    return guarded(&CStaticAnalysisJob::storeSteps, progress);
}

// Leaves m_analysis set up and factored for solveSteps. A snapshot with a problem returns before
// any analysis is made, and asking the progress between the steps lets the user stop before the
// long factorisation.
ETTaskError CStaticAnalysisJob::prepareSteps(CAnalysisProgress& progress)
{
    if (const ETTaskError e = m_snapshot->problemCode(); e != TASK_SUCCESS)
        return e;
    if (!progress.report(0.0, QStringLiteral("Setting up the equations")))
        return TASK_TIME_ABORT;
    CLinearStaticAnalysis::Options options;
    options.memberStationCounts = m_snapshot->stationCounts;
    // The floor keeps a project tolerance of zero from asking for an agreement that rounding would
    // never let the iteration reach.
    options.forceTolerance = std::max(m_snapshot->forceTolerance, 1e-10);
    options.displacementTolerance = std::max(m_snapshot->displacementTolerance, 1e-10);
    options.iterationLimit = m_snapshot->iterationLimit;
    // The callback holds the target and not this job, because adopt can move the analysis into
    // another job that outlives this one.
    options.factorProgress = [target = m_factorProgress](double fraction) { return target->report(fraction); };
    m_analysed = m_snapshot;
    m_analysis = std::make_unique<CLinearStaticAnalysis>(m_analysed->model, options);
    if (const ETTaskError e = m_analysis->setUp(); e != TASK_SUCCESS)
        return e;
    const QString factoring = QStringLiteral("Factoring the stiffness");
    if (!progress.report(kFactorStart, factoring))
        return TASK_TIME_ABORT;
    // The scope ends after factor has returned, so every report of the factorisation falls within
    // the share from 0.15 to 1.0.
    const FactorProgressScope scope(*m_factorProgress, progress, kFactorStart, 1.0, factoring);
    return m_analysis->factor();
}

// Solves, recovers, collects and then runs the dynamic analyses. A code for which
// taskErrorLeavesResults is true is a warning: the work goes on and the code is returned at the
// end. Other codes skip the remaining steps. A warning of the dynamic analyses replaces a success
// but not an earlier static warning, while their failure replaces either.
ETTaskError CStaticAnalysisJob::solveSteps(CAnalysisProgress& progress)
{
    if (!m_analysis)
        return TASK_PROGRAMMER_ERROR;
    const QString solving = QStringLiteral("Solving the load cases");
    if (!progress.report(0.0, solving))
        return TASK_TIME_ABORT;
    ETTaskError e = TASK_SUCCESS;
    {
        // Elements with a state factor their stiffness again as they settle.
        const FactorProgressScope scope(*m_factorProgress, progress, 0.0, 0.0, solving);
        // Both ends of the scope's share are 0.0, so the repeated factorisations can still be
        // stopped through their reports while the bar stands still.
        e = m_analysis->solveToConvergence();
    }
    // Asked before e is looked at, so that a stop is answered as a stop whatever code the
    // interrupted solution came back with.
    if (progress.cancelled())
        return TASK_TIME_ABORT;
    if (taskErrorLeavesResults(e)) {
        if (!progress.report(0.3, QStringLiteral("Recovering the results")))
            return TASK_TIME_ABORT;
        if (const ETTaskError r = m_analysis->recover(); r != TASK_SUCCESS)
            e = r;
    }
    // Asked a second time because recover may have put its own failure into e.
    if (taskErrorLeavesResults(e)) {
        progress.report(0.4, QStringLiteral("Combining the load cases"));
        // Has to come before solveDynamics, which starts from the m_layout made here.
        collectResults();
        collectMoving();
        // A dynamic analysis that fails fails the run.
        if (const ETTaskError d = solveDynamics(progress); !taskErrorLeavesResults(d))
            e = d;
        else if (d != TASK_SUCCESS && e == TASK_SUCCESS)
            e = d;
    }
    // Released only now, since the dynamic analyses work on this same analysis when the statics
    // are linear. m_solved keeps the outcome for storeSteps, which returns some of its codes again
    // after storing.
    m_analysis->releaseFactor();
    m_solved = e;
    return e;
}

// Fills m_modes, m_responses and m_histories. Without modes or time histories there is nothing to
// do; with time histories alone the mass is formed and they are integrated directly; with modes
// the divided analysis runs first, then the shapes are recovered, the responses combined and the
// time histories integrated last.
ETTaskError CStaticAnalysisJob::solveDynamics(CAnalysisProgress& progress)
{
    const CAnalysisSnapshot& s = *m_snapshot;
    m_modes.clear();
    m_histories.clear();
    // The dynamic results share the static layout until dividing the members calls for one of
    // their own.
    m_dynamicLayout = m_layout;
    if (s.modeCount <= 0 && s.timeHistories.empty())
        return TASK_SUCCESS;
    if (!progress.report(0.5, QStringLiteral("Setting up the dynamic analyses")))
        return TASK_TIME_ABORT;
    // A nonlinear analysis's factor holds the states of its last case: the modes vibrate about
    // the elements' first states, factored on their own. There every one-way element acts both
    // ways and no axial force softens a member, and so the motions' forces are found: a mode's
    // own stretch neither slackens a member nor adds a second-order force.
    std::unique_ptr<CAnalysisModel> vibrating;
    // Declared after the model it is built on, so it is destroyed before that model.
    std::unique_ptr<CLinearStaticAnalysis> own;
    CLinearStaticAnalysis* statics = m_analysis.get();
    CLinearStaticAnalysis::Options options;
    options.memberStationCounts = m_analysed->stationCounts;
    if (s.combinationsSolved) {
        // A copy, because the one-way flags and the static method are changed below and the
        // snapshot's model must keep its own.
        vibrating = std::make_unique<CAnalysisModel>(m_analysed->model);
        vibrating->staticMethod = CAnalysisModel::StaticMethod::FirstOrder;
        for (CAnalysisModel::Member& member : vibrating->members)
            member.oneWay = CAnalysisModel::OneWay::TwoWay;
        for (CAnalysisModel::Spring& spring : vibrating->springs)
            spring.oneWay = CAnalysisModel::OneWay::TwoWay;
        own = std::make_unique<CLinearStaticAnalysis>(*vibrating, options);
        ETTaskError e = own->setUp();
        if (e == TASK_SUCCESS)
            e = own->factor();
        // This analysis ends with the function, and diagnostics reads m_analysis alone, so its
        // texts are saved in m_lines first.
        if (e != TASK_SUCCESS) {
            for (const CAnalysisDiagnostic& d : own->diagnostics())
                m_lines << QString::fromStdString(d.text);
            return e;
        }
        statics = own.get();
    }
    if (s.modeCount <= 0) {
        // No modal analysis runs on this path to supply the mass, so it is formed from the
        // analysis itself.
        CLinearStaticAnalysis::SparseMatrix mass;
        if (const ETTaskError e = statics->formMass(mass); e != TASK_SUCCESS) {
            for (const CAnalysisDiagnostic& d : statics->diagnostics())
                m_lines << QString::fromStdString(d.text);
            return e;
        }
        return solveTimeHistories(*statics, mass, progress);
    }
    // Members whose own vibration comes near the modes are divided inside (at hidden nodes): the
    // modes and the response cases are then the divided model's, read at the user's nodes and
    // members, with a layout whose member recovery is the divided model's. Time histories are
    // integrated on the model as drawn, as they are without modes: their answer and their stable
    // time step do not depend on how many modes are asked for.
    CLinearStaticAnalysis& drawn = *statics;
    CDividedModalAnalysis divided(*statics, options, s.modeCount);
    const ETTaskError e = divided.run();
    const CModalAnalysis& modal = divided.modal();
    for (const CAnalysisDiagnostic& d : divided.diagnostics())
        m_lines << QString::fromStdString(d.text);
    if (own)
        for (const CAnalysisDiagnostic& d : own->diagnostics())
            m_lines << QString::fromStdString(d.text);
    if (e != TASK_SUCCESS)
        return e;
    // From here on statics is the analysis of the divided model, whose equations the mode shapes
    // are written in. drawn still refers to the one used before, which the time histories need.
    statics = &divided.statics();
    if (!progress.report(0.7, QStringLiteral("Recovering the mode shapes")))
        return TASK_TIME_ABORT;
    const int count = int(modal.modes().size());
    // One column per mode: each shape is recovered as if it were a solved displacement, so result
    // case k holds the forces and displacements of mode k + 1. The set list of loads is empty, as
    // a free vibration carries none.
    Eigen::MatrixXd shapes(statics->equationCount(), count);
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        shapes.col(k) = modal.modes()[size_t(k)].shape;
        names.push_back("Mode " + std::to_string(k + 1));
    }
    CAnalysisResults results;
    const ETTaskError r = statics->recoverSets(shapes, names, {}, results);
    if (!taskErrorLeavesResults(r)) {
        for (const CAnalysisDiagnostic& d : statics->diagnostics())
            m_lines << QString::fromStdString(d.text);
        return r;
    }
    // The static results share m_layout, so the divided model's member recovery goes into a copy;
    // setting it in place would change how the static member results are read.
    if (divided.hiddenNodes() > 0) {
        auto layout = std::make_shared<CResultLayout>(*m_layout);
        layout->setMemberRecovery(results.memberRecovery());
        m_dynamicLayout = std::move(layout);
    }
    // Must run before the modes are collected below: valuesOf moves the arrays out of the results,
    // and the combination would find them empty.
    if (!s.responseCases.empty()) {
        if (!progress.report(0.8, QStringLiteral("Combining the modes of the response cases")))
            return TASK_TIME_ABORT;
        solveResponses(modal, results);
    }
    for (int k = 0; k < count; ++k) {
        const CModalAnalysis::Mode& mode = modal.modes()[size_t(k)];
        Mode m;
        m.frequency = mode.frequency;
        m.participation = mode.participation;
        m.modalMass = mode.effectiveMass;
        m.valid = results.resultCase(k).valid;
        m.values = valuesOf(results.resultCase(k));
        m_modes.push_back(std::move(m));
    }
    // Integrated with the mass of the model as drawn, to match the equations of drawn; the divided
    // model's mass belongs to other equations.
    if (!s.timeHistories.empty())
        if (const ETTaskError t = solveTimeHistories(drawn, divided.drawnMass(), progress); t != TASK_SUCCESS)
            return t;
    return r;
}

namespace {

// The envelopes of count result sets from first: every value's largest and smallest over them,
// along the members station by station.
void envelope(const CAnalysisResults& results, int first, int count, CResultCase::Values& high,
              CResultCase::Values& low)
{
    using Case = CAnalysisResults::Case;
    using Values = CResultCase::Values;
    // There is no first set to start from, so high and low stay as the caller passed them.
    if (count <= 0)
        return;
    // Starts both envelopes from the first set and widens them with the others: 3, -5 and 2 give a
    // high of 3 and a low of -5. The sets must have arrays of the same length, since hi and lo
    // take theirs from the first.
    auto flat = [&](std::vector<double> Case::*array, std::vector<double> Values::*to) {
        std::vector<double>& hi = high.*to;
        std::vector<double>& lo = low.*to;
        hi = lo = results.resultCase(first).*array;
        for (int k = first + 1; k < first + count; ++k) {
            const std::vector<double>& v = results.resultCase(k).*array;
            for (size_t j = 0; j < v.size(); ++j) {
                hi[j] = std::max(hi[j], v[j]);
                lo[j] = std::min(lo[j], v[j]);
            }
        }
    };
    flat(&Case::nodeDisplacement, &Values::nodeDisplacement);
    flat(&Case::nodeReaction, &Values::nodeReaction);
    flat(&Case::memberEndForce, &Values::memberEndForce);
    flat(&Case::springForce, &Values::springForce);
    flat(&Case::springDeformation, &Values::springDeformation);
    flat(&Case::cableForce, &Values::cableForce);
    flat(&Case::cableSag, &Values::cableSag);
    flat(&Case::cableTension, &Values::cableTension);
    flat(&Case::diaphragmMotion, &Values::diaphragmMotion);
    flat(&Case::plateForce, &Values::plateForce);
    // The station arrays are appended to below and so must start empty. Member deformations and
    // loads stay empty, as the envelope's values along the members are written out station by
    // station instead.
    for (Values* v : {&high, &low}) {
        v->stationForce.clear();
        v->stationDisplacement.clear();
        v->stationRotation.clear();
        v->memberDeformation.clear();
        v->memberLoads.clear();
    }
    using Vector12d = Eigen::Matrix<double, 12, 1>;
    for (int m = 0; m < results.memberCount(); ++m)
        for (int j = 0; j < results.stationCount(m); ++j) {
            // Infinite starting values let the first set fix both ends. The twelve rows are six
            // internal forces, three translations and three rotations.
            Vector12d hi = Vector12d::Constant(-std::numeric_limits<double>::infinity());
            Vector12d lo = -hi;
            for (int k = first; k < first + count; ++k) {
                Vector12d x;
                x << results.internalForces(k, m, j), results.memberDisplacement(k, m, j),
                    results.memberRotation(k, m, j);
                hi = hi.cwiseMax(x);
                lo = lo.cwiseMin(x);
            }
            // Appends in the order of members and then stations, with 6, 3 and 3 numbers a
            // station, the same order in which solveResponses fills these arrays.
            for (auto [v, x] : {std::pair{&high, &hi}, std::pair{&low, &lo}}) {
                v->stationForce.insert(v->stationForce.end(), x->data(), x->data() + 6);
                v->stationDisplacement.insert(v->stationDisplacement.end(), x->data() + 6, x->data() + 9);
                v->stationRotation.insert(v->stationRotation.end(), x->data() + 9, x->data() + 12);
            }
        }
}

} // namespace

// Integrates each time history step by step and appends its results to m_histories. A case that
// cannot be integrated gets a line and no steps, and the next one is still tried; the return value
// then carries the warning. A stop, or an error that leaves no results, ends the whole function.
ETTaskError CStaticAnalysisJob::solveTimeHistories(CLinearStaticAnalysis& statics,
                                                   const CLinearStaticAnalysis::SparseMatrix& mass,
                                                   CAnalysisProgress& progress)
{
    const CAnalysisSnapshot& s = *m_snapshot;
    const CAnalysisModel& model = m_analysed->model;
    const int n = statics.equationCount();
    // The tolerance of 0.0 makes the test exact: a mass that is merely small in the project's
    // units still counts as one.
    const bool massless = n == 0 || mass.nonZeros() == 0 || Eigen::VectorXd(mass.diagonal()).isZero(0.0);
    // What a unit acceleration of the supports along each axis asks of the masses.
    std::array<Eigen::VectorXd, 3> inertia;
    for (int a = 0; a < 3; ++a) {
        // Marks with 1 the equations that move along axis a; the mass times this vector is the
        // load of a unit acceleration. Masses of 2 and 3 free along that axis give 2 and 3 at
        // their equations.
        Eigen::VectorXd r = Eigen::VectorXd::Zero(n);
        for (int eq = 0; eq < n; ++eq)
            if (statics.dofMap().equationDirection(eq) == a)
                r(eq) = 1.0;
        // Only the upper triangle of the mass is read, and the lower one is taken as its mirror
        // image.
        inertia[size_t(a)] = massless ? r : Eigen::VectorXd(mass.selfadjointView<Eigen::Upper>() * r);
    }
    ETTaskError worst = TASK_SUCCESS;
    for (size_t i = 0; i < s.timeHistories.size(); ++i) {
        const CAnalysisSnapshot::TimeHistory& th = s.timeHistories[i];
        // Added before any check can skip the case, so that m_histories[i] belongs to
        // timeHistories[i] when storeTimeHistories pairs them.
        m_histories.emplace_back();
        History& h = m_histories.back();
        const std::string who = "Time-history case " + th.name.toStdString();
        // The cases share the bar from 0.85 to 0.95: of four, the third (i = 2) starts at 0.85 +
        // 0.1 * 2 / 4 = 0.90.
        const double from = 0.85 + 0.1 * double(i) / double(s.timeHistories.size());
        const QString text = QStringLiteral("Integrating %1").arg(th.name);
        if (!progress.report(from, text))
            return TASK_TIME_ABORT;
        if (massless) {
            m_lines << QString::fromStdString(who
                                              + ": the model has no mass that can move: give its nodes masses, or name "
                                                "the load case whose loads stand for the mass in the analysis options. "
                                                "The case has no results.");
            worst = TASK_NOT_ALL_DESIGN_CASES_VALID;
            continue;
        }
        CTimeHistoryAnalysis::Settings settings;
        settings.steps = th.steps;
        settings.dt = th.dt;
        settings.gamma = th.gamma;
        settings.beta = th.beta;
        settings.damping = th.damping;
        CTimeHistoryAnalysis integration(statics, mass, settings);
        if (const std::string why = integration.check(who); !why.empty()) {
            m_lines << QString::fromStdString(why + " The case has no results.");
            worst = TASK_NOT_ALL_DESIGN_CASES_VALID;
            continue;
        }
        // A case with a groundCase moves its supports by a displacement table; its three model
        // cases from groundCase on hold the loads for the three axes.
        const bool moving = th.groundCase >= 0;
        if (moving) {
            const auto grounded = std::find_if(model.springs.begin(), model.springs.end(),
                                               [](const CAnalysisModel::Spring& sp) { return sp.node2 < 0; });
            if (grounded != model.springs.end()) {
                m_lines << QString::fromStdString(
                    who + ": the supports move by a displacement history, but spring "
                    + model.springName(int(grounded - model.springs.begin()))
                    + " holds its node to the ground, whose end cannot follow the ground's motion. Hold the node by "
                      "a support instead, or use an acceleration history. The case has no results.");
                worst = TASK_NOT_ALL_DESIGN_CASES_VALID;
                continue;
            }
        }
        // A displacement history of the supports: the ground's displacement along each axis
        // (kept at its last value once the table ends) and its velocity, the slope over the
        // step about t.
        double lastTime = 0.0, lastValues[3];
        th.forcing.dataPoint(th.forcing.numDataPoints(), lastTime, lastValues);
        auto ground = [&](double t, int a) { return th.forcing.valueAt(std::min(t, lastTime), a); };
        // The start of the interval is held at 0, and the division uses the interval's real
        // length. With a step of 0.02, t = 1 takes the slope from 0.99 to 1.01, but t = 0 takes it
        // from 0 to 0.01.
        auto groundVelocity = [&](double t, int a) {
            const double before = std::max(0.0, t - th.dt / 2.0), after = t + th.dt / 2.0;
            return (ground(after, a) - ground(before, a)) / (after - before);
        };
        // The load for a unit displacement of the supports along each axis; load multiplies it by
        // the ground's displacement at the time.
        std::array<Eigen::VectorXd, 3> settle;
        for (int a = 0; a < 3 && moving; ++a)
            settle[size_t(a)] = statics.loadVector(th.groundCase + a);
        const Eigen::VectorXd p = th.modelCase >= 0 ? statics.loadVector(th.modelCase) : Eigen::VectorXd();
        // Gives the integrator the load at time t, in one of three ways: the loads of a model case
        // times the table's value, the inertia forces of an accelerated ground, or the pull of
        // supports that are displaced.
        auto load = [&](double t, Eigen::VectorXd& f) {
            if (th.modelCase >= 0) {
                f = p * th.forcing.valueAt(t, 0);
                return;
            }
            // The axes add to f one after another, so what the vector held from an earlier time
            // has to go first.
            f.setZero(n);
            for (int a = 0; a < 3; ++a) {
                if (!(model.activeDirections & (1u << a)))
                    continue;
                if (!moving) {
                    // The table holds multiples of gravity, and the minus sign makes the motion
                    // relative to the ground: 0.3 with a gravity of 9.81 puts -2 * 0.3 * 9.81 =
                    // -5.886 on a mass of 2.
                    f -= inertia[size_t(a)] * (th.forcing.valueAt(t, a) * model.gravity);
                    continue;
                }
                // The supports pull the structure along; the damping acts on the motion
                // relative to the ground.
                if (settle[size_t(a)].size() == n)
                    f += settle[size_t(a)] * ground(t, a);
                f += inertia[size_t(a)] * (th.damping * groundVelocity(t, a));
            }
        };
        // Passes the progress's answer back to the integration, which is how a stop reaches it;
        // run then returns TASK_TIME_ABORT.
        integration.setProgress(
            [&](double done) { return progress.report(from + 0.1 * done / double(s.timeHistories.size()), text); });
        Eigen::MatrixXd u, velocity, acceleration;
        std::string problem;
        if (const ETTaskError e = integration.run(load, u, problem, &velocity, &acceleration); e == TASK_TIME_ABORT) {
            return e;
        } else if (e != TASK_SUCCESS) {
            m_lines << QString::fromStdString(who + ": " + problem);
            if (!taskErrorLeavesResults(e))
                return e;
            worst = e;
            continue;
        }
        std::vector<std::string> names;
        std::vector<std::pair<int, double>> loads;
        // Results start at the end of the first step, so column k of the solution, counted from 0,
        // belongs to time (k + 1) * dt. The pair given with each step names the model case that
        // acts and its factor then; without a model case the factor is 0.
        for (int k = 1; k <= th.steps; ++k) {
            const double t = k * th.dt;
            h.times.push_back(t);
            names.push_back(th.name.toStdString());
            loads.emplace_back(th.modelCase, th.modelCase >= 0 ? th.forcing.valueAt(t, 0) : 0.0);
        }
        // The supports of a displacement history are where the ground is, and move with it.
        Eigen::MatrixXd held, heldVelocity, heldAcceleration;
        if (moving) {
            // Six rows per node, one column per step: direction 2 of node 3 is row 6 * 3 + 2 = 20.
            // Rows of directions that are not held stay zero.
            const Eigen::Index directions = 6 * Eigen::Index(model.nodes.size());
            for (Eigen::MatrixXd* m : {&held, &heldVelocity, &heldAcceleration})
                m->setZero(directions, th.steps);
            for (int k = 0; k < th.steps; ++k) {
                const double t = (k + 1) * th.dt;
                for (int a = 0; a < 3; ++a) {
                    if (!(model.activeDirections & (1u << a)))
                        continue;
                    // The difference of two half-step velocities is the second difference of the
                    // displacement: with a step of 0.1 and ground positions 0, 0.01 and 0.04 at 0,
                    // 0.1 and 0.2, the acceleration at 0.1 is (0.04 - 2 * 0.01 + 0) / 0.01 = 2.
                    const double g = ground(t, a), gv = groundVelocity(t, a),
                                 ga = (groundVelocity(t + th.dt / 2.0, a) - groundVelocity(t - th.dt / 2.0, a)) / th.dt;
                    for (size_t nd = 0; nd < model.nodes.size(); ++nd)
                        if (model.nodes[nd].fixed & (1u << a)) {
                            held(Eigen::Index(6 * nd) + a, k) = g;
                            heldVelocity(Eigen::Index(6 * nd) + a, k) = gv;
                            heldAcceleration(Eigen::Index(6 * nd) + a, k) = ga;
                        }
                }
            }
        }
        CAnalysisResults results;
        // The supports' displacements are passed only for a displacement history; otherwise they
        // are taken as at rest.
        const ETTaskError r = statics.recoverSets(u, names, loads, results, moving ? &held : nullptr);
        if (!taskErrorLeavesResults(r)) {
            for (const CAnalysisDiagnostic& d : statics.diagnostics())
                m_lines << QString::fromStdString(d.text);
            return r;
        }
        // A warning is not enough here: the steps are still collected, but storeHistory then
        // leaves the case without results.
        h.valid = r == TASK_SUCCESS;
        // Taken before the loop below, in which valuesOf moves the arrays out of the results.
        envelope(results, 0, results.caseCount(), h.maximum, h.minimum);
        for (int k = 0; k < results.caseCount(); ++k) {
            CResultCase::Values v = valuesOf(results.resultCase(k));
            // The totals of the applied loads and the self weight follow the load's factor at the
            // step; for a ground motion that is 0, so both totals vanish.
            const double factor = loads[size_t(k)].second;
            for (size_t j = 0; j < 6; ++j)
                v.applied[j] = factor * th.applied[j];
            for (size_t j = 0; j < 3; ++j)
                v.selfWeight[j] = factor * th.selfWeight[j];
            v.nodeVelocity = statics.nodeValues(velocity.col(k));
            v.nodeAcceleration = statics.nodeValues(acceleration.col(k));
            // A held direction has no equation, so its velocity and acceleration are not in the
            // solution and are filled in from the ground's motion. Index j stands for node j / 6
            // and direction j % 6.
            if (moving)
                for (size_t j = 0; j < v.nodeVelocity.size() && j < size_t(held.rows()); ++j)
                    if (model.nodes[j / 6].fixed & (1u << (j % 6))) {
                        v.nodeVelocity[j] = heldVelocity(Eigen::Index(j), k);
                        v.nodeAcceleration[j] = heldAcceleration(Eigen::Index(j), k);
                    }
            h.steps.push_back(std::move(v));
        }
    }
    return worst;
}

// Replaces all results of the case by the steps of h and their two envelopes, all or nothing. A
// history without steps just clears the case and is no failure. The values are moved out, so h can
// be stored once.
bool CStaticAnalysisJob::storeHistory(CLoadCase* lc, const QString& name, History& h)
{
    lc->results().invalidate();
    if (h.steps.empty())
        return true;
    bool ok = h.valid;
    for (size_t k = 0; k < h.steps.size(); ++k) {
        CResultCase* rc = lc->results().obtain(h.times[k], ercTimeHistory, ertTimeStep);
        if (!rc->setResults(name, m_layout, std::move(h.steps[k]))) {
            rc->invalidate();
            ok = false;
        }
    }
    CResultCase* hi = lc->results().obtain(kEnvelopeMaxResultTime, ercTimeHistory, ertEnvelopeMax);
    CResultCase* lo = lc->results().obtain(kEnvelopeMinResultTime, ercTimeHistory, ertEnvelopeMin);
    // The envelopes are tried only when every step went in. A single bad step or envelope clears
    // the whole case below, since an envelope next to incomplete steps would mislead.
    if (!ok || !hi->setResults(name, m_layout, std::move(h.maximum))
        || !lo->setResults(name, m_layout, std::move(h.minimum))) {
        lc->results().invalidate();
        m_lines << QStringLiteral(
                       "Load case %1: the results hold values that are not numbers; the case has no results.")
                       .arg(name);
        return false;
    }
    return true;
}

// Gathers the positions of each moving load, which were solved as consecutive model cases from
// firstModelCase on, into a History like that of a time history. The whole case counts as valid
// only if each of its positions is.
void CStaticAnalysisJob::collectMoving()
{
    const CAnalysisSnapshot& s = *m_snapshot;
    CAnalysisResults& results = m_analysis->results();
    m_moving.clear();
    for (const CAnalysisSnapshot::MovingCase& mc : s.movingCases) {
        History h;
        const int count = int(mc.applied.size());
        h.valid = true;
        for (int k = 0; k < count; ++k)
            h.valid = h.valid && results.resultCase(mc.firstModelCase + k).valid;
        // Before the loop, because valuesOf empties the result cases that the envelope reads.
        envelope(results, mc.firstModelCase, count, h.maximum, h.minimum);
        for (int k = 0; k < count; ++k) {
            CResultCase::Values v = valuesOf(results.resultCase(mc.firstModelCase + k));
            v.applied = mc.applied[size_t(k)];
            // A position has no time, so its number from 1 on takes that place and storeHistory
            // can file it like a step.
            h.times.push_back(k + 1);
            h.steps.push_back(std::move(v));
        }
        m_moving.push_back(std::move(h));
    }
}

// Stores the moving-load cases and then clears the results of those the snapshot did not take.
// Cases that are also time histories are left alone here, as storeTimeHistories has just dealt
// with them.
void CStaticAnalysisJob::storeMoving()
{
    const CAnalysisSnapshot& s = *m_snapshot;
    for (size_t i = 0; i < s.movingCases.size() && i < m_moving.size(); ++i)
        if (CLoadCase* lc = theProject.isValid(s.movingCases[i].loadCase)) // it may have left the project meanwhile
            storeHistory(lc, s.movingCases[i].name, m_moving[i]);
    m_moving.clear();
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcService, i); ++i)
        if (lc->haveMovingLoads() && !lc->isTimeStep()
            && std::none_of(s.movingCases.begin(), s.movingCases.end(),
                            [&](const CAnalysisSnapshot::MovingCase& m) { return m.loadCase == lc; }))
            lc->results().invalidate();
}

// The two lists match by index, because solveTimeHistories adds an entry for every case it starts
// on, even for one that it then skips.
void CStaticAnalysisJob::storeTimeHistories()
{
    const CAnalysisSnapshot& s = *m_snapshot;
    for (size_t i = 0; i < s.timeHistories.size() && i < m_histories.size(); ++i)
        if (CLoadCase* lc = theProject.isValid(s.timeHistories[i].loadCase)) // it may have left the project meanwhile
            storeHistory(lc, s.timeHistories[i].name, m_histories[i]);
    m_histories.clear();
    // Time-history cases that got nothing have no results that belong to this model.
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcService, i); ++i)
        if (lc->isTimeStep()
            && std::none_of(s.timeHistories.begin(), s.timeHistories.end(),
                            [&](const CAnalysisSnapshot::TimeHistory& t) { return t.loadCase == lc; }))
            lc->results().invalidate();
}

// Builds the layout that says which object each stored number belongs to, forms the combinations
// and moves the static values into m_values. Nodes, members, springs, cables, diaphragms and
// plates are added in the model's order, since the value arrays are indexed the same way.
void CStaticAnalysisJob::collectResults()
{
    const CAnalysisSnapshot& s = *m_snapshot;
    const CAnalysisModel& model = s.model;
    CAnalysisResults& results = m_analysis->results();

    m_layout = std::make_shared<CResultLayout>();
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        const Eigen::Vector3d& p = model.nodes[n].position;
        m_layout->addNode(s.nodeIds[n], p.x(), p.y(), p.z());
    }
    std::vector<double> stations;
    for (int i = 0; i < int(model.members.size()); ++i) {
        stations.resize(size_t(results.stationCount(i)));
        for (int k = 0; k < results.stationCount(i); ++k)
            stations[size_t(k)] = results.stationPosition(i, k);
        // Each row is a local axis in global components, read from nine numbers in a row:
        // component 2 of axis 1 is number 3 * 1 + 2 = 5.
        double axes[3][3];
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c)
                axes[a][c] = s.memberAxes[size_t(i)][size_t(3 * a + c)];
        // Sections along the member count only when there is one for each station; otherwise an
        // empty list goes to the layout beside the member's single section.
        const auto& along = s.memberStationSections.size() > size_t(i) ? s.memberStationSections[size_t(i)]
                                                                       : std::vector<CResultLayout::Section>();
        m_layout->addMember(s.memberIds[size_t(i)], axes, stations, s.memberSections[size_t(i)],
                            along.size() == stations.size() ? along : std::vector<CResultLayout::Section>());
    }
    for (size_t i = 0; i < model.springs.size(); ++i)
        m_layout->addSpring(s.springIds[i], model.springs[i].rotational);
    for (std::uint32_t id : s.cableIds)
        m_layout->addCable(id);
    for (std::uint32_t id : s.diaphragmIds)
        m_layout->addDiaphragm(id);
    for (int i = 0; i < int(model.plates.size()); ++i) {
        Eigen::Matrix3d R;
        CPlateElement::localAxes(model, i, R);
        double axes[3][3];
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c)
                axes[a][c] = R(a, c);
        m_layout->addPlate(s.plateIds[size_t(i)], axes, model.plates[size_t(i)].thickness,
                           model.plates[size_t(i)].nodes);
    }
    m_layout->setWeight(s.weight, s.weightCentre[0], s.weightCentre[1], s.weightCentre[2]);
    m_layout->setMemberRecovery(results.memberRecovery());

    // Combinations are factored sums of the service cases' results, unless they were solved as
    // load sets of their own.
    if (!s.combinationsSolved)
        for (const CAnalysisSnapshot::Case& combination : s.combinations)
            results.combine(combination.name.toStdString(), combination.terms);

    // Everything that needs the results whole, the combining above included, must be done by now:
    // the loop below moves their arrays out.
    m_values.clear();
    m_valid.clear();
    // The service cases come first; the combinations after them when they were solved as load
    // sets, else after every case of the model (the time histories' loads included).
    const int services = int(s.serviceCases.size());
    // With 3 service cases, 5 load cases in the model and 2 combinations, combinations solved as
    // load sets are result cases 3 and 4, while those formed by combine are 5 and 6.
    const int firstCombination = s.combinationsSolved ? services : int(model.loadCases.size());
    for (int i = 0; i < services + int(s.combinations.size()); ++i) {
        const int c = i < services ? i : firstCombination + (i - services);
        CAnalysisResults::Case& rc = results.resultCase(c);
        CResultCase::Values v = valuesOf(rc);
        const CAnalysisSnapshot::Case& source =
            i < services ? s.serviceCases[size_t(i)] : s.combinations[size_t(i - services)];
        v.applied = source.applied;
        v.selfWeight = source.selfWeight;
        m_valid.push_back(rc.valid);
        m_values.push_back(std::move(v));
    }
}

// Moves the arrays of one result case into the form the project stores, and adds the ground
// springs to the reactions. It empties rc although it answers a new object, so each case can be
// read this way once, after any envelope or combination that needs it. The flag rc.valid stays
// readable.
CResultCase::Values CStaticAnalysisJob::valuesOf(CAnalysisResults::Case& rc) const
{
    const CAnalysisModel& model = m_snapshot->model;
    const unsigned active = model.activeDirections;
    CResultCase::Values v;
    v.nodeDisplacement = std::move(rc.nodeDisplacement);
    v.nodeReaction = std::move(rc.nodeReaction);
    v.memberEndForce = std::move(rc.memberEndForce);
    v.memberDeformation = std::move(rc.memberDeformation);
    v.memberLoads = std::move(rc.memberLoads);
    v.springForce = std::move(rc.springForce);
    v.springDeformation = std::move(rc.springDeformation);
    v.cableForce = std::move(rc.cableForce);
    v.cableSag = std::move(rc.cableSag);
    v.cableTension = std::move(rc.cableTension);
    v.diaphragmMotion = std::move(rc.diaphragmMotion);
    v.plateForce = std::move(rc.plateForce);
    // A spring to the ground supports its node: its push is part of the node's reaction.
    for (size_t i = 0; i < model.springs.size(); ++i) {
        const CAnalysisModel::Spring& sp = model.springs[i];
        // A spring between two nodes is internal and gives no reaction; one without a direction
        // could not be normalised.
        if (sp.node2 >= 0 || sp.direction.norm() == 0.0)
            continue;
        const Eigen::Vector3d u = sp.direction.normalized();
        const int offset = sp.rotational ? 3 : 0;
        // Translations are entries 0 to 2 of a node and rotations 3 to 5. A spring force of 10
        // along (0, 0, 1) at node 4 takes 10 from entry 6 * 4 + 2 = 26. Directions the structure
        // type does not use are left alone.
        for (int j = 0; j < 3; ++j)
            if (active & (1u << (offset + j)))
                v.nodeReaction[6 * size_t(sp.node1) + size_t(offset + j)] -= v.springForce[i] * u(j);
    }
    return v;
}

// Turns unit modal results into the peak values of each response case: every mode is scaled by its
// peak amplitude, the modes are combined for each axis, and the axes are then combined. The
// answers are magnitudes without a sign, so any sum over nodes or members has to be made mode by
// mode before combining. It reads the modes without changing them.
void CStaticAnalysisJob::solveResponses(const CModalAnalysis& modal, const CAnalysisResults& modes)
{
    const CAnalysisSnapshot& s = *m_snapshot;
    const int count = int(modal.modes().size());
    Eigen::VectorXd omega(count);
    for (int k = 0; k < count; ++k)
        omega(k) = modal.modes()[size_t(k)].omega;
    const CModalCombination combination(s.cqc ? CModalCombination::Method::CQC : CModalCombination::Method::SRSS,
                                        s.damping, omega);
    const double g = m_analysed->model.gravity;
    m_responses.clear();
    for (const CAnalysisSnapshot::ResponseCase& rc : s.responseCases) {
        // The peak amplitude of each mode along each axis.
        Eigen::MatrixXd amplitude = Eigen::MatrixXd::Zero(count, 3);
        for (int k = 0; k < count; ++k) {
            const CModalAnalysis::Mode& mode = modal.modes()[size_t(k)];
            // The spectrum is in multiples of gravity, and dividing by omega squared turns
            // acceleration into displacement: a value of 0.5 with g = 9.81 and omega = 10 gives
            // 0.04905. A participation of 1.2 and a factor of 1 make that an amplitude of 0.05886.
            const double sa = rc.spectrum.valueAt(mode.period) * g / (mode.omega * mode.omega);
            for (int a = 0; a < 3; ++a)
                amplitude(k, a) = mode.participation[size_t(a)] * rc.factors[size_t(a)] * sa;
        }
        // Rows of unit modal values (a column per mode) into combined magnitudes.
        auto combined = [&](const Eigen::MatrixXd& unit, double* out) {
            // Squares are added over the axes and the root is taken last, so effects of 3 from X
            // and 4 from Y give 5. An axis without any amplitude is skipped. out must have room
            // for one number per row of unit.
            Eigen::VectorXd squared = Eigen::VectorXd::Zero(unit.rows());
            for (int a = 0; a < 3; ++a)
                if (!amplitude.col(a).isZero(0.0))
                    squared += combination.combineSquared(unit * amplitude.col(a).asDiagonal());
            Eigen::Map<Eigen::VectorXd>(out, unit.rows()) = squared.cwiseSqrt();
        };
        // Combines a whole array in blocks of 4096 rows, so the matrix of unit values stays small
        // for large models: 10000 values go in blocks of 4096, 4096 and 1808. All modes must have
        // arrays as long as the first one's; without modes the answer is empty.
        auto flat = [&](std::vector<double> CAnalysisResults::Case::*array) {
            const size_t size = count > 0 ? (modes.resultCase(0).*array).size() : 0;
            std::vector<double> out(size, 0.0);
            constexpr size_t kRows = 4096;
            Eigen::MatrixXd unit;
            for (size_t start = 0; start < size; start += kRows) {
                const size_t rows = std::min(kRows, size - start);
                unit.resize(Eigen::Index(rows), count);
                for (int k = 0; k < count; ++k)
                    unit.col(k) =
                        Eigen::Map<const Eigen::VectorXd>(&(modes.resultCase(k).*array)[start], Eigen::Index(rows));
                combined(unit, &out[start]);
            }
            return out;
        };
        Response response;
        CResultCase::Values& v = response.values;
        v.nodeDisplacement = flat(&CAnalysisResults::Case::nodeDisplacement);
        v.nodeReaction = flat(&CAnalysisResults::Case::nodeReaction);
        // The base reactions: each mode's resultant about the origin, then combined.
        {
            const std::vector<CAnalysisModel::Node>& nodes = s.model.nodes;
            // Summed with signs within a mode first: reactions of 3 and -3 at two supports cancel
            // to 0, while their combined magnitudes would add up to 6.
            Eigen::MatrixXd unit = Eigen::MatrixXd::Zero(6, count);
            for (int k = 0; k < count; ++k) {
                const std::vector<double>& r = modes.resultCase(k).nodeReaction;
                for (size_t n = 0; n < nodes.size() && 6 * n + 6 <= r.size(); ++n) {
                    const Eigen::Vector3d& p = nodes[n].position;
                    const double* f = &r[6 * n];
                    // The moment about axis a is the node's own plus position times force, with b
                    // and c the next two axes in turn: for a = 0 it adds y * Fz - z * Fy.
                    for (int a = 0; a < 3; ++a) {
                        const int b = (a + 1) % 3, c = (a + 2) % 3;
                        unit(a, k) += f[a];
                        unit(3 + a, k) += f[3 + a] + p(b) * f[c] - p(c) * f[b];
                    }
                }
            }
            combined(unit, v.reactionTotal.data());
            v.hasReactionTotal = true;
        }
        // The story forces along each axis taken as vertical: each mode's, then combined.
        for (int vertical = 0; vertical < 3; ++vertical) {
            const std::vector<CAnalysisModel::Node>& nodes = s.model.nodes;
            const std::vector<CAnalysisModel::Member>& members = s.model.members;
            std::vector<double> elevations;
            elevations.reserve(nodes.size());
            for (const CAnalysisModel::Node& n : nodes)
                elevations.push_back(n.position(vertical));
            const CStoryLevels levels(std::move(elevations));
            Eigen::MatrixXd unit = Eigen::MatrixXd::Zero(3 * Eigen::Index(levels.count()), count);
            // Marks the levels that some member crosses; the others get no entry in storyForce
            // instead of a force of zero.
            std::vector<char> crossed(levels.count(), 0);
            for (size_t i = 0; i < members.size() && i < s.memberAxes.size(); ++i) {
                const CAnalysisModel::Member& member = members[i];
                if (member.node1 < 0 || member.node2 < 0
                    || size_t(std::max(member.node1, member.node2)) >= nodes.size())
                    continue;
                const CStoryLevels::Crossing c = levels.crossing(nodes[size_t(member.node1)].position(vertical),
                                                                 nodes[size_t(member.node2)].position(vertical));
                // The range from first up to but not including last is empty for a member that
                // crosses no level, such as one that lies within a story's plane.
                if (c.last == c.first)
                    continue;
                for (int k = 0; k < count; ++k) {
                    const std::vector<double>& f = modes.resultCase(k).memberEndForce;
                    if (12 * i + 12 > f.size())
                        continue;
                    // Twelve numbers per member, end 1 before end 2: for member 3 with its low end
                    // at end 2, the forces start at 12 * 3 + 6 = 42.
                    const double* local = &f[12 * i + 6 * size_t(c.lowEnd - 1)];
                    // Turns the three end forces from the member's axes into global ones, as
                    // forces of differently turned members can be added only in common directions.
                    // A member that runs through several levels adds its force to each of them.
                    for (int g = 0; g < 3; ++g) {
                        double global = 0.0;
                        for (int a = 0; a < 3; ++a)
                            global += local[a] * s.memberAxes[i][size_t(3 * a + g)];
                        for (size_t l = c.first; l < c.last; ++l)
                            unit(Eigen::Index(3 * l) + g, k) += global;
                    }
                }
                for (size_t l = c.first; l < c.last; ++l)
                    crossed[l] = 1;
            }
            std::vector<double> magnitude(size_t(unit.rows()), 0.0);
            if (unit.rows() > 0)
                combined(unit, magnitude.data());
            std::vector<double>& out = v.storyForce[size_t(vertical)];
            // Four numbers per crossed level: its elevation and the combined force along each
            // global axis.
            for (size_t l = 0; l < levels.count(); ++l)
                if (crossed[l])
                    out.insert(out.end(),
                               {levels.levels()[l], magnitude[3 * l], magnitude[3 * l + 1], magnitude[3 * l + 2]});
        }
        v.memberEndForce = flat(&CAnalysisResults::Case::memberEndForce);
        v.springForce = flat(&CAnalysisResults::Case::springForce);
        v.springDeformation = flat(&CAnalysisResults::Case::springDeformation);
        v.diaphragmMotion = flat(&CAnalysisResults::Case::diaphragmMotion);
        v.plateForce = flat(&CAnalysisResults::Case::plateForce);
        v.cableForce = flat(&CAnalysisResults::Case::cableForce);
        v.cableSag = flat(&CAnalysisResults::Case::cableSag);
        v.cableTension = flat(&CAnalysisResults::Case::cableTension);
        // Along the members, station by station: the internal forces, translations and rotations.
        const int stations = modes.memberCount() > 0 ? [&] {
            int total = 0;
            for (int i = 0; i < modes.memberCount(); ++i)
                total += modes.stationCount(i);
            return total;
        }() : 0;
        v.stationForce.assign(6 * size_t(stations), 0.0);
        v.stationDisplacement.assign(3 * size_t(stations), 0.0);
        v.stationRotation.assign(3 * size_t(stations), 0.0);
        Eigen::MatrixXd unit;
        Eigen::VectorXd out;
        // first is the number of stations of the members before this one, and so the member's
        // place in the arrays shared by all of them.
        for (int i = 0, first = 0; i < modes.memberCount(); first += modes.stationCount(i), ++i) {
            const int n = modes.stationCount(i);
            // Rows hold all forces, then all translations, then all rotations of the member: with
            // 5 stations, rows 0 to 29, 30 to 44 and 45 to 59. That way each kind can be copied
            // out in one piece.
            unit.resize(12 * n, count);
            for (int k = 0; k < count; ++k)
                for (int j = 0; j < n; ++j) {
                    unit.block<6, 1>(6 * j, k) = modes.internalForces(k, i, j);
                    unit.block<3, 1>(6 * n + 3 * j, k) = modes.memberDisplacement(k, i, j);
                    unit.block<3, 1>(9 * n + 3 * j, k) = modes.memberRotation(k, i, j);
                }
            out.resize(unit.rows());
            combined(unit, out.data());
            std::copy_n(out.data(), 6 * n, &v.stationForce[6 * size_t(first)]);
            std::copy_n(out.data() + 6 * n, 3 * n, &v.stationDisplacement[3 * size_t(first)]);
            std::copy_n(out.data() + 9 * n, 3 * n, &v.stationRotation[3 * size_t(first)]);
        }
        response.valid = true;
        // One invalid mode spoils the combination, since every mode enters it.
        for (int k = 0; k < count; ++k)
            response.valid = response.valid && modes.resultCase(k).valid;
        m_responses.push_back(std::move(response));
    }
}

void CStaticAnalysisJob::storeResponses()
{
    const CAnalysisSnapshot& s = *m_snapshot;
    for (size_t i = 0; i < s.responseCases.size() && i < m_responses.size(); ++i) {
        CLoadCase* lc = theProject.isValid(s.responseCases[i].loadCase);
        if (!lc)
            continue; // the case left the project while the analysis ran
        CResultCase* rc = lc->results().obtain(kResponseResultTime, ercResponse, ertResponse);
        // Goes with the dynamic layout, because these values come from the same recovery as the
        // mode shapes. An invalid response is never moved into the project.
        if (!m_responses[i].valid
            || !rc->setResults(s.responseCases[i].name, m_dynamicLayout, std::move(m_responses[i].values))) {
            rc->invalidate();
            m_lines << QStringLiteral(
                           "Response case %1: the results hold values that are not numbers; the case has no results.")
                           .arg(s.responseCases[i].name);
        }
    }
    m_responses.clear();
    // Response cases that got nothing have no results that belong to this model.
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcResponse, i); ++i)
        if (std::none_of(s.responseCases.begin(), s.responseCases.end(),
                         [&](const CAnalysisSnapshot::ResponseCase& r) { return r.loadCase == lc; })
            || m_modes.empty())
            lc->results().invalidate();
}

// Writes the modes into the project's mode-shape cases, making cases where they are lacking.
// m_modes must not be emptied here, since storeResponses still asks whether there were any.
void CStaticAnalysisJob::storeModes()
{
    // When no modes were asked for, existing mode-shape cases keep what they have.
    if (m_modes.empty() && m_snapshot->modeCount <= 0)
        return;
    // The mode-shape cases by mode; one is made for a mode that has none.
    std::vector<CModeShapeCase*> cases(m_modes.size(), nullptr);
    std::vector<CModeShapeCase*> others;
    for (int i = 1; CLoadCase* lc = theProject.loadCase(lcModeShape, i); ++i)
        if (auto* ms = dynamic_cast<CModeShapeCase*>(lc)) {
            // Modes count from 1, and the first case of a mode gets its results. With 3 modes
            // found and cases for modes 1, 2, 2 and 5, the second 2 and the 5 go to others and are
            // cleared, and a case is made for mode 3.
            if (ms->mode() <= int(cases.size()) && !cases[size_t(ms->mode() - 1)])
                cases[size_t(ms->mode() - 1)] = ms;
            else
                others.push_back(ms);
        }
    for (size_t k = 0; k < m_modes.size(); ++k) {
        Mode& m = m_modes[k];
        CModeShapeCase* ms = cases[k];
        if (!ms) {
            auto made = std::make_unique<CModeShapeCase>(int(k) + 1);
            // The new case stays owned here until the project has accepted it; if it is refused,
            // it is destroyed and the mode is not stored.
            if (!theProject.add(made.get(), false))
                continue;
            ms = made.release();
        }
        ms->setModalResults(m.frequency, m.participation, m.modalMass);
        CResultCase* rc = ms->results().obtain(kFirstOrderResultTime, ercModeShape, ertModeShape);
        if (!m.valid || !rc->setResults(ms->name(), m_dynamicLayout, std::move(m.values))) {
            rc->invalidate();
            m_lines << QStringLiteral("Mode shape %1: the results hold values that are not numbers; it has no results.")
                           .arg(k + 1);
        }
    }
    // Modes this analysis did not find have no results.
    for (CModeShapeCase* ms : others) {
        ms->setModalResults(0.0, {}, {});
        ms->results().invalidate();
    }
}

// Moves everything solve collected into the project and clears the results of cases that got
// nothing, so no case keeps numbers of an older model. The return value repeats the warnings that
// solving left, so the caller learns of them after storing too.
ETTaskError CStaticAnalysisJob::storeSteps(CAnalysisProgress& progress)
{
    const CAnalysisSnapshot& s = *m_snapshot;
    // Refuses to store unless solve has collected a value set for every service case and
    // combination. As m_values is cleared after storing, a second call is refused as well when
    // there were cases.
    if (!m_layout || m_values.size() != s.serviceCases.size() + s.combinations.size())
        return TASK_PROGRAMMER_ERROR;
    progress.report(0.0, QStringLiteral("Storing the results"));
    if (!m_dynamicLayout)
        m_dynamicLayout = m_layout;
    std::unordered_set<const CLoadCase*> filled;
    bool notNumbers = false;
    const bool bearing = CBearingPressures::platesRestOnSprings(*m_layout);
    auto put = [&](const CAnalysisSnapshot::Case& c, size_t i) {
        CLoadCase* lc = theProject.isValid(c.loadCase);
        if (!lc)
            return; // the case left the project while the analysis ran
        // Clears an older mark before the new results go in; markNonConverged sets it again where
        // it applies.
        lc->setNonConvergedStaticResults(false);
        CResultCase* rc = lc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
        // The validity is tested first, so values known to be bad are never moved into the
        // project.
        const bool ok = m_valid[i]
            && rc->setResults(c.name, m_layout, std::move(m_values[i]), c.combinationType, c.seismicType, bearing);
        if (!ok) {
            rc->invalidate();
            notNumbers = true;
            m_lines << QStringLiteral(
                           "Load case %1: the results hold values that are not numbers; the case has no results.")
                           .arg(c.name);
        }
        // A case whose values were refused counts as dealt with too: its static result was
        // invalidated just above.
        filled.insert(lc);
    };
    // Follows the order in which collectResults filled m_values, with the combinations behind the
    // service cases; another order would give cases the results of others.
    for (size_t i = 0; i < s.serviceCases.size(); ++i)
        put(s.serviceCases[i], i);
    for (size_t i = 0; i < s.combinations.size(); ++i)
        put(s.combinations[i], s.serviceCases.size() + i);
    m_values.clear();
    // Static cases that got nothing now have no results that belong to this model.
    for (ETLoadCase kind : kStaticKinds)
        for (int i = 1; CLoadCase* lc = theProject.loadCase(kind, i); ++i)
            if (!filled.count(lc))
                lc->results().invalidate();
    // These must come after the loop above: time histories and moving loads are service cases that
    // put never filled, so the loop clears them, and it would wipe their new results if it ran
    // later.
    storeModes();
    storeResponses();
    storeTimeHistories();
    storeMoving();
    // The envelope goes with the results it was taken over; the project may ask for it anew.
    theProject.invalidateEnvelopes();
    // Taken once every kind of result is in place, so that the envelope covers the new ones.
    if (theProject.calculateEnvelopes()) {
        progress.report(0.9, QStringLiteral("Taking the envelope of the results"));
        theProject.makeEnvelopes();
    }
    // Values that are not numbers outweigh the other warnings. After them come the two warnings
    // kept from solving, and last the notes: a run that went well but left some cases out answers
    // TASK_NOT_ALL_DESIGN_CASES_VALID.
    if (notNumbers || m_solved == TASK_NANS_FOUND)
        return TASK_NANS_FOUND;
    if (m_solved == TASK_INTERVAL_HALVING_WAS_REQUIRED || m_solved == TASK_NOT_ALL_DESIGN_CASES_VALID)
        return m_solved;
    return s.notes.empty() ? TASK_SUCCESS : TASK_NOT_ALL_DESIGN_CASES_VALID;
}
