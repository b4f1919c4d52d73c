#pragma once
// Linear static analysis of a CAnalysisModel: checks the model, sets up the elements and the
// equations, assembles the sparse stiffness and the loads of every case, factors the stiffness
// once, solves all cases as one block of right-hand sides and recovers the results.
//
// The steps can be run one by one (set-up, factorisation, solution, recovery) or together with
// run(). Each returns TASK_SUCCESS or the task error that stops the analysis, with diagnostics
// that name the node, member or spring, the direction and the load case. A case whose solution
// holds NaN is left invalid and the run ends with TASK_NANS_FOUND.
//
// Directions the structure type does not use are removed from the equations. A rotation of a
// node that nothing is stiff in (a node where only truss members, springs or fully released ends
// meet) is held, unless a nodal moment loads it; a translation that nothing is stiff in is a
// mechanism. Mechanisms that only show in the factorisation (a pivot that loses nearly all of its
// diagonal) are reported at the node and direction of that pivot.
//
// The analysis knows elements only through their kinds (CElementKind) and the element interface
// (CFiniteElement): the standard kinds (members, springs) and any further kinds of the options.
// Kinds may also constrain directions to follow others (CDofMap); such directions have no
// equation, and what acts on them acts on the directions they follow.
// Elements with a state (one-way members and springs, members whose axial force changes their
// stiffness under P-delta or second order) make solveToConvergence() (and run()) solve each case
// on its own: the elements
// take the states of the case's displacements and the case is solved again until the states
// settle within the options' tolerances, with load steps halved where a step does not converge
// (TASK_INTERVAL_HALVING_WAS_REQUIRED, results kept). A case that does not converge
// (TASK_CONVERGENCE_FAILED) or whose stiffness is not positive in its states (a mechanism once
// one-way elements go slack, or buckling: TASK_NONPOSITIVE_DEFINITE_STIFFNESS) is named and
// left invalid. Results of such elements follow from the state of each case's displacements.
// The steps can also be driven from outside: updateElementStates hands the elements the
// displacements of a case of the last solution, and assemble(), factor() and solve() follow.
#include "QMTEngineering/TaskError.h"
#include "QMTEngineering/fea/AnalysisDiagnostic.h"
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/AnalysisOptions.h"
#include "QMTEngineering/fea/AnalysisResults.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDofMap;

class CLinearStaticAnalysis
{
public:
    using Options = CAnalysisOptions;

    explicit CLinearStaticAnalysis(const CAnalysisModel& model);
    CLinearStaticAnalysis(const CAnalysisModel& model, const Options& options);
    ~CLinearStaticAnalysis();

    // Checks the model, makes the elements and forms the equations (assemble).
    ETTaskError setUp();
    // Forms the equations again from the elements' present state: the state of every direction,
    // the stiffness matrix and the loads of every case.
    ETTaskError assemble();
    ETTaskError factor();
    // Solves every case in the elements' present states, as one block.
    ETTaskError solve();
    // Solves every case; with elements of a state, each case on its own until they settle.
    ETTaskError solveToConvergence();
    ETTaskError recover();
    ETTaskError run();

    // Hands every element with a state the displacements of its nodes in case c of the last
    // solution; true when any of them changed from active to slack or back.
    bool updateElementStates(int c);
    // Solutions formed by the last solve() with elements of a state (the first block included).
    int iterations() const;
    // Factorisations formed since set-up.
    int factorizations() const;
    // Keeps the elements' present states, or returns them to the last states kept.
    void commitElementStates();
    void revertElementStates();

    ETTaskError status() const { return mStatus; }
    const std::vector<CAnalysisDiagnostic>& diagnostics() const { return mDiagnostics; }
    const CAnalysisResults& results() const { return mResults; }
    CAnalysisResults& results() { return mResults; }

    const CDofMap& dofMap() const;
    int equationCount() const;
    std::int64_t stiffnessNonZeros() const;
    std::int64_t factorNonZeros() const;
    double factorFlops() const;
    // Frees the stiffness matrix and the factor (after the solution they are no longer needed).
    void releaseFactor();

private:
    // Solves case only (or every case, for -1) with the present factor, at the load factor.
    ETTaskError solveCases(int only);
    // Forms and factors the stiffness of the elements' present states, unless the factor holds it.
    ETTaskError formAndFactor();
    ETTaskError solveStates();
    // One more solution of case c in the elements' present states: a correction with the present
    // factor while the corrections shrink, else the stiffness of these states factored anew.
    ETTaskError advance(int c, bool activityChanged, double& lastCorrection);

    struct Impl;
    std::unique_ptr<Impl> d;
    ETTaskError mStatus = TASK_SUCCESS;
    std::vector<CAnalysisDiagnostic> mDiagnostics;
    CAnalysisResults mResults;
};
