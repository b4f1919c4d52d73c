#pragma once
// One finite element as the analysis sees it, whatever its kind: the nodes it joins (six global
// directions X Y Z RX RY RZ at each, in node order), its stiffness in global axes, the model
// object it stands for (for diagnostics), and what later analyses ask of it: mass, geometric
// stiffness and, for elements whose stiffness depends on their state, a state update. What is
// common to all elements of a kind (making them from the model, their loads in each load case,
// their results) is the element's CElementKind.
//
// Linear elements need only the nodes, the stiffness and the object; everything else has a default
// that adds nothing and keeps no state.
#include "QMTEngineering/fea/AnalysisDiagnostic.h"

#include <Eigen/Core>

#include <limits>
#include <string>

class CAnalysisModel;

class CFiniteElement
{
public:
    virtual ~CFiniteElement() = default;

    // The model object the element stands for: its kind and index in the analysis model, and its
    // name as diagnostics give it ("Member M1", "Spring 3").
    virtual CAnalysisDiagnostic::Object object() const = 0;
    virtual int index() const = 0;
    virtual std::string name(const CAnalysisModel& model) const = 0;

    virtual int nodeCount() const = 0;
    virtual int node(int i) const = 0;
    // Resizes k to 6 nodeCount square and fills it: the stiffness in the element's present state.
    virtual void stiffness(Eigen::MatrixXd& k) const = 0;

    // A penalty element (an infinitely stiff spring) is stiff in proportion to the structure: its
    // stiffness is the structure's largest translational or rotational diagonal (as it applies to
    // the element) times a factor. The analysis sets those scales before asking for the stiffness.
    virtual bool isPenalty() const { return false; }
    virtual void setPenaltyScale(double translational, double rotational);

    // Mass in global axes (6 nodeCount square); false for an element without mass of its own.
    virtual bool mass(Eigen::MatrixXd& m) const;
    // Geometric stiffness (global, 6 nodeCount square) of the forces the element carries at the
    // displacements u of its nodes (global, 6 per node); false when it has none.
    virtual bool geometricStiffness(const Eigen::VectorXd& u, Eigen::MatrixXd& kg) const;

    // Elements with a state (one-way members and springs, cables, nonlinear connections). Given the
    // present displacements of its nodes (global, 6 per node), the element moves to the matching
    // trial state and gives its tangent stiffness and resisting forces (the forces it takes from its
    // nodes, global, 6 per node); stiffness() gives that tangent from then on. commitState keeps
    // the trial state once a step has converged; revertState returns to the last kept state after
    // a failed one. A one-way element gone slack is not active and carries nothing.
    // The default suits linear elements: no state, the stiffness as tangent, resisting forces k u.
    virtual bool hasState() const { return false; }
    virtual void updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r);
    virtual bool isActive() const { return true; }
    // An element whose forces change with its displacements beyond acting or not (members under
    // P-delta, cables): an iteration over it settles only once displacements and forces do.
    virtual bool changesWithDisplacement() const { return false; }
    // An element whose state gives forces of its own (a cable's weight and tension, through the
    // kind's fixed-end forces) cannot be scaled with the load: the load is never applied to it
    // in smaller steps.
    virtual bool stepsWithLoad() const { return true; }
    // The longest move of any of its nodes in one solution of an iteration over which the
    // element's tangent still tells where it goes (a cable's catenary turns away from its tangent
    // within a fraction of its length): the iteration shortens longer steps. Unlimited by default.
    virtual double stepLimit() const { return std::numeric_limits<double>::infinity(); }
    virtual void commitState() {}
    virtual void revertState() {}
};
