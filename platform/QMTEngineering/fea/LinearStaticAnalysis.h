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
#include "QMTEngineering/fea/CholmodSolver.h"

#include <Eigen/SparseCore>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CDiagnosticReporter;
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
    // Wall-clock seconds the last factorisation spent ordering the equations and analysing the
    // factor's pattern (0 when it kept the ordering of the one before).
    double orderingSeconds() const;
    // Frees the stiffness matrix and the factor (after the solution they are no longer needed).
    void releaseFactor();

    // --- for analyses built on this one (modes, dynamic responses), after factor() and before
    // releaseFactor(). Vectors and matrices are in the order of the equations.
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;
    // The stiffness matrix (upper triangle).
    const SparseMatrix& stiffnessMatrix() const;
    // Solves K x = b for every column of b with the present factor; false when it cannot.
    bool solveEquations(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;
    // The halves of that solution, with K = P' L L' P: x = L^-1 P b and x = P' L^-T b.
    bool solveForward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;
    bool solveBackward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;
    // Factors into `into` a matrix of the stiffness matrix's pattern (upper triangle), such as
    // K - sigma M, in the order of the present factor; Failed when there is none.
    CCholmodSolver::Status factorAlike(const SparseMatrix& upper, CCholmodSolver& into) const;
    // The mass matrix (upper triangle) of the model's masses (CAnalysisModel::massCases, the
    // nodes' and the diaphragms' masses); what acts on a constrained direction acts on those it
    // follows. Problems are added to the diagnostics.
    ETTaskError formMass(SparseMatrix& mass);
    // For dynamic analyses, after formMass: into divided, a copy of the model with hidden nodes
    // (CAnalysisModel::hiddenNodes) dividing the elements whose own lowest frequency, with their
    // nodes held fast and the mass of their loads (as formMass found it), is below `below`
    // (rad/s) into parts whose own reaches `reach` (CElementKind::divide). Answers how many
    // elements it divided; 0 when none needs it.
    int divideElements(double below, double reach, CAnalysisModel& divided) const;
    const CAnalysisModel& model() const;
    // The applied nodal loads of load case c in the equations (loads along the elements as
    // equivalent nodal loads); empty before the equations are formed.
    Eigen::VectorXd loadVector(int c) const;
    // Values of the equations at every node direction (6 per node of the user's, without the
    // hidden nodes inside members): held and inactive directions 0, constrained ones following
    // the directions they follow (velocities, accelerations).
    std::vector<double> nodeValues(const Eigen::Ref<const Eigen::VectorXd>& equations) const;
    // The equation of each node direction (6 per node), -1 for those without one.
    std::vector<int> equationOfDirections() const;
    // Results of further sets of displacements, one per column of u (solved directions only; held
    // ones do not move), added to out with the given names: set k carries the loads of load case
    // loads[k].first times loads[k].second along its elements and at its nodes (none for -1);
    // loads may be empty when no set carries loads. A set with values that are not numbers is
    // left invalid. held, when given, moves the held directions: the displacement of every node
    // direction (6 per node of the user's) in each set, one column per set, taken where a support
    // holds it. The results of a model with hidden nodes (CAnalysisModel::hiddenNodes) hold the
    // user's nodes only; the hidden ones' displacements are kept for the member recovery.
    ETTaskError recoverSets(const Eigen::MatrixXd& u, const std::vector<std::string>& names,
                            const std::vector<std::pair<int, double>>& loads, CAnalysisResults& out,
                            const Eigen::MatrixXd* held = nullptr);

private:
    // Solves case only (or every case, for -1) with the present factor, at the load factor.
    ETTaskError solveCases(int only);
    // Forms and factors the stiffness of the elements' present states, unless the factor holds it.
    ETTaskError formAndFactor();
    ETTaskError solveStates();
    // One more solution of case c in the elements' present states: a correction with the present
    // factor while the corrections shrink, else the stiffness of these states factored anew.
    ETTaskError advance(int c, bool activityChanged, double& lastCorrection);
    // Results of the sets whose free displacements are the columns of solution (see recoverSets).
    ETTaskError recoverInto(const Eigen::MatrixXd& solution, const std::vector<std::string>& names,
                            const std::vector<std::pair<int, double>>& loads, std::vector<char> valid,
                            bool prescribedToo, CAnalysisResults& out, const Eigen::MatrixXd* held = nullptr);

    // The phases of assemble(), in order, and what they share (the problems found go to its
    // reporter).
    struct AssemblyPass;
    // The directions the structure does not use, and those the kinds constrain to follow others.
    void constrainDirections(AssemblyPass& a);
    // What is stiff at each node (a constrained direction's stiffness counts where it leads);
    // penalty elements get their stiffness from the structure's.
    void sumNodalStiffness(AssemblyPass& a);
    // The state of every direction: fixed where supported, held where a rotation has nothing stiff
    // and no moment loads it; a direction nothing is stiff in and a node that nothing holds are
    // reported.
    void settleDirectionStates(AssemblyPass& a);
    // The equations and the sparse stiffness: the elements', the spring supports', the penalty
    // elements'.
    void assembleStiffness(AssemblyPass& a);
    // The loads of every case (while one case iterates, of that case only), cases side by side
    // where the kinds allow it.
    void formLoads(AssemblyPass& a);
    // One case's loads: its nodal loads, its settlements, the fixed-end forces of the loads along
    // the elements, and what settled supports pull on the elements around them. What acts on a
    // constrained direction acts on those it follows.
    void formCaseLoads(const AssemblyPass& a, int c, const std::vector<char>& prepared, std::mutex& preparing,
                       CDiagnosticReporter& rep);
    void addNodalLoads(const AssemblyPass& a, int c);
    void addSettlements(const AssemblyPass& a, int c, std::vector<int>& settled, CDiagnosticReporter& rep);
    void addElementLoads(const AssemblyPass& a, int c, const std::vector<char>& prepared, std::mutex& preparing,
                         CDiagnosticReporter& rep);
    void addSettlementForces(const AssemblyPass& a, int c, const std::vector<int>& settled);

    struct Impl;
    std::unique_ptr<Impl> d;
    ETTaskError mStatus = TASK_SUCCESS;
    std::vector<CAnalysisDiagnostic> mDiagnostics;
    CAnalysisResults mResults;
};
