#pragma once
// All the elements of one kind (members, springs, and whatever kinds the engine grows): made from
// the analysis model's objects of that kind, with their loads in every load case and their
// results. The analysis works over kinds and their elements (CFiniteElement) alone: a new kind of
// element is a new class and a line in the table of standard kinds, never a branch in the
// analysis's set-up, assembly or recovery.
//
// A kind lives for one set-up of one analysis. Its calls, in order: setUp; checkLoads for every
// load case; then, each time the equations are formed, constrain, and prepareLoads and
// fixedEndForces case by case; layout and recover once the cases are solved.
#include "QMTEngineering/fea/AnalysisOptions.h"
#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/FiniteElement.h"

#include <Eigen/Core>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAnalysisModel;
class CDiagnosticReporter;
class CDofMap;

class CElementKind
{
public:
    using Factory = std::function<std::unique_ptr<CElementKind>()>;
    // The kinds every analysis sets up, in this order: members, springs, cables, plates, rigid diaphragms.
    static const std::vector<Factory>& standardKinds();

    virtual ~CElementKind() = default;

    // Checks the model's objects of this kind and makes their elements; every object that cannot
    // be analysed is reported (its element then stays in the list, unusable).
    virtual void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) = 0;
    virtual int elementCount() const = 0;
    virtual CFiniteElement& element(int i) = 0;
    // Floating-point operations, about, of forming one element's stiffness (and, half of it, of
    // forming its loads in one case): structures whose equations are more work than the solver
    // shares among threads form them on several.
    static constexpr double kStiffnessWork = 10000.0;
    virtual double stiffnessWork() const { return kStiffnessWork; }
    const CFiniteElement& element(int i) const { return const_cast<CElementKind*>(this)->element(i); }

    // Constraints the kind puts on the directions of nodes (a rigid diaphragm's nodes following
    // its master), each time the equations are formed: dofs holds the active directions, none
    // fixed yet. A constraint that cannot be made is reported.
    virtual void constrain(const CAnalysisModel& model, CDofMap& dofs, CDiagnosticReporter& rep) const;
    // Checks the loads of load case c that act on the kind's elements.
    virtual void checkLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) const;
    // Turns the loads of load case c that act on the kind's elements into element loads, kept for
    // fixedEndForces and for the results.
    virtual void prepareLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep);
    // Prepares the loads of every case at once, the cases shared among threads, for kinds whose
    // cases are prepared apart from each other and report nothing; true when done so (then
    // prepareLoads is not called for them, and fixedEndForces may be asked for several cases at
    // once, on several threads). The default does nothing and answers false.
    virtual bool prepareAllLoads(const CAnalysisModel& model);
    // The fixed-end forces of element i in load case c: the forces its nodes, held fast, exert on
    // it under its loads (global axes, 6 per node; the equivalent nodal loads are their negative).
    // False when it carries no loads in the case, or when it cannot carry them (reported).
    virtual bool fixedEndForces(const CAnalysisModel& model, int i, int c, Eigen::VectorXd& f,
                                CDiagnosticReporter& rep) const;

    // The mass (global, 6 per node, added to m, which is 6 nodeCount square) that the loads of
    // load case c times factor give element i in dynamic analyses: the weight of their forces
    // along the model's gravity axis (CAnalysisModel::massAxis) divided by the acceleration of
    // gravity. Only weights become mass: forces of a temperature or of an element's own state
    // (a cable's tension) do not. The case's loads are prepared (prepareLoads). The default lumps
    // at each node the weight that the element's fixed-end forces put there; kinds whose loads are
    // not all weights, or that know how their loads lie along the element, lay it out themselves.
    // False when the element carries no loads in the case.
    virtual bool addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                             CDiagnosticReporter& rep) const;

    // Dynamic analyses divide at hidden nodes (CAnalysisModel::hiddenNodes) the elements whose
    // own vibration, with their nodes held fast, comes among the modes sought
    // (CDividedModalAnalysis). Given the mass of each element's loads in the mass cases (mass[i],
    // moving along every axis), adds to divided (a copy of the model, with the hidden nodes added
    // so far) the nodes that divide the kind's elements whose own lowest frequency is below
    // `below` (rad/s) into parts whose own reaches `reach`, and answers how many elements it
    // divided. The default divides none.
    virtual int divide(const CAnalysisModel& model, const std::vector<double>& mass, double below, double reach,
                       CAnalysisModel& divided) const;

    // The load case (and the share of its loads, during load steps) whose displacements the
    // elements' next state updates come from, -1 for none: elements whose state depends on their
    // loads as well as on their nodes' displacements take it from here.
    virtual void setStateCase(int c, double loadFactor);

    // The kind's part of the results' layout.
    virtual void layout(const CAnalysisModel& model, const CAnalysisOptions& options, CAnalysisResults::Layout& layout);
    // The kind's results in every case, from the node displacements the results hold; adds to
    // nodeForce (6 per node, one column per case) the forces its elements take from their nodes.
    virtual void recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const = 0;

    // What the result sets of the next recoveries carry along the elements: set c the loads of
    // load case loads[c].first times loads[c].second (no loads for a case of -1), as the results
    // of a mode or a dynamic response do. Empty (the default): set c carries load case c.
    void setRecoveryLoads(std::vector<std::pair<int, double>> loads) { mRecoveryLoads = std::move(loads); }

protected:
    // Lumps at each of an element's nodes, along all three translations, the weight that the
    // forces f (global, 6 per node) times factor put on it along the gravity axis.
    static void lumpWeight(const CAnalysisModel& model, const Eigen::VectorXd& f, double factor, Eigen::MatrixXd& m);
    // Whether result set c of the next recoveries is load case c (no other sets were asked for).
    bool recoversLoadCases() const { return mRecoveryLoads.empty(); }
    std::pair<int, double> recoveryLoad(int c) const
    {
        return mRecoveryLoads.empty() ? std::pair<int, double>(c, 1.0) : mRecoveryLoads[size_t(c)];
    }

private:
    std::vector<std::pair<int, double>> mRecoveryLoads;
};
