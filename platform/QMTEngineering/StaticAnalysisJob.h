#pragma once
// CStaticAnalysisJob: the static analysis of a snapshot of the project. Preparing sets up and
// factors the stiffness once; solving solves every service case as one block of right-hand
// sides, recovers the results and sums the combinations (never solving them again), or, for a
// nonlinear snapshot (one-way elements, P-delta), solves every case and combination on its own
// until its elements settle (a run that needed halved load steps keeps its results and answers
// TASK_INTERVAL_HALVING_WAS_REQUIRED); storing puts
// the results into the result cases of the project's cases (first-order static results, time key
// -1) and discards those of the static cases it gave no results.
//
// Results: node displacements and reactions (the reactions of spring supports included); member
// internal forces, stresses, translations and rotations at the member's result stations, and its
// end forces; spring forces and stretches; the resultants of the applied loads and the weight of
// the structure for the statics check. A case whose results hold a value that is not a number is
// left invalid and the analysis ends with TASK_NANS_FOUND; cases the snapshot leaves out make it
// end with TASK_NOT_ALL_DESIGN_CASES_VALID.
//
// Dynamic analyses go on from the factored stiffness (of the elements' first states, for a
// nonlinear snapshot): the mode shapes the snapshot asks for, stored in the project's mode-shape
// cases (made where missing) with their frequencies, participation factors and modal masses;
// and the response-spectrum cases: along each axis the modes' peaks under the scaled spectrum,
// combined by CQC or SRSS for every result (node, member end and station, spring, diaphragm and
// plate values), then the axes by SRSS. Response results are magnitudes. Time-history cases are
// integrated directly (CTimeHistoryAnalysis): one result case per step at its time, with the
// nodes' velocities and accelerations (relative to the supports under a ground acceleration;
// under a displacement history of the supports, which the supports follow and the structure is
// pulled along by, the total motion, the damping acting on the motion relative to the ground), and the
// envelopes (largest and smallest of every value over the steps); a case whose settings cannot be
// integrated is named and gets no results (TASK_NOT_ALL_DESIGN_CASES_VALID).
#include "QMTData/ResultCase.h"
#include "QMTEngineering/AnalysisJob.h"
#include "QMTEngineering/AnalysisSnapshot.h"
#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

class CLinearStaticAnalysis;
class CModalAnalysis;

class CStaticAnalysisJob : public CAnalysisJob
{
public:
    explicit CStaticAnalysisJob(std::unique_ptr<CAnalysisSnapshot> snapshot);
    ~CStaticAnalysisJob() override;

    bool sameInput(const CAnalysisJob& other) const override;
    bool adopt(CAnalysisJob& other) override;
    ETTaskError prepare(CAnalysisProgress& progress) override;
    ETTaskError solve(CAnalysisProgress& progress) override;
    ETTaskError store(CAnalysisProgress& progress) override;
    QStringList diagnostics() const override;
    void markNonConverged() override;
    bool wantsAutoModeShapes() const override { return m_snapshot->wantModeShapes; }
    int modeShapesFound() const override { return int(m_modes.size()); }

    const CAnalysisSnapshot& snapshot() const { return *m_snapshot; }

private:
    // The steps themselves; guarded turns an exception that leaves one into a task error and a
    // line of the diagnostics.
    ETTaskError guarded(ETTaskError (CStaticAnalysisJob::*steps)(CAnalysisProgress&), CAnalysisProgress& progress);
    ETTaskError prepareSteps(CAnalysisProgress& progress);
    ETTaskError solveSteps(CAnalysisProgress& progress);
    ETTaskError storeSteps(CAnalysisProgress& progress);
    void takeDiagnostics();
    void collectResults();
    // The values of a result set of the analysis, as the project's result cases keep them.
    CResultCase::Values valuesOf(CAnalysisResults::Case& rc) const;
    // The dynamic analyses, on the factored stiffness: the mode shapes.
    ETTaskError solveDynamics(CAnalysisProgress& progress);
    // The response-spectrum cases, from the modes and their results.
    void solveResponses(const CModalAnalysis& modal, const CAnalysisResults& modes);
    // The time-history cases, integrated on the statics' equations with the mass.
    ETTaskError solveTimeHistories(CLinearStaticAnalysis& statics, const CLinearStaticAnalysis::SparseMatrix& mass,
                                   CAnalysisProgress& progress);
    void storeModes();
    void storeResponses();
    void storeTimeHistories();
    // The results of the moving-load cases' positions, and their envelopes.
    void collectMoving();
    void storeMoving();

    // Where the factorisation's progress goes: the progress of the step in hand, if any, and the
    // share of it the factorisation covers. Shared with the analysis's options, which outlive a
    // step (and go with the analysis to a job that adopts it).
    struct FactorProgress
    {
        std::mutex mutex;
        CAnalysisProgress* progress = nullptr;
        double from = 0.0, to = 1.0;
        QString text;
        bool report(double fraction);
    };
    // Points the factorisation's progress at a step's progress for the scope.
    class FactorProgressScope;

    std::shared_ptr<FactorProgress> m_factorProgress = std::make_shared<FactorProgress>();
    std::shared_ptr<const CAnalysisSnapshot> m_snapshot;
    // The snapshot the analysis was set up on (this job's, or that of the job it adopted).
    std::shared_ptr<const CAnalysisSnapshot> m_analysed;
    std::unique_ptr<CLinearStaticAnalysis> m_analysis;
    QStringList m_lines;
    ETTaskError m_solved = TASK_SUCCESS;
    std::shared_ptr<CResultLayout> m_layout;
    // The layout of the mode shapes and response cases: m_layout, or, where the modes divided
    // members inside, a copy whose member recovery is the divided model's.
    std::shared_ptr<const CResultLayout> m_dynamicLayout;
    std::vector<CResultCase::Values> m_values; // service cases, then combinations
    std::vector<char> m_valid;                 // whether each holds numbers only

    struct Mode
    {
        double frequency = 0.0;
        std::array<double, 3> participation{}, modalMass{};
        CResultCase::Values values;
        bool valid = false;
    };
    std::vector<Mode> m_modes;
    struct Response
    {
        CResultCase::Values values;
        bool valid = false;
    };
    std::vector<Response> m_responses; // one per response case of the snapshot
    struct History
    {
        std::vector<double> times;
        std::vector<CResultCase::Values> steps;
        CResultCase::Values maximum, minimum;
        bool valid = false;
    };
    std::vector<History> m_histories; // one per time-history case of the snapshot
    std::vector<History> m_moving;    // one per moving-load case of the snapshot
    // The steps (or positions) and envelopes of a history into its case's result cases; false
    // when they hold values that are not numbers.
    bool storeHistory(CLoadCase* lc, const QString& name, History& h);
};
