#pragma once
// A cable between two nodes: an elastic catenary (Irvine's equations) of its unstressed length
// L0, axial stiffness EA and weight w per unstressed length, hanging along the unit vector g of
// its weight. With the cable's tension at node 1 split into H, across g, and V, against g, the
// span across g and the rise against g from node 1 to node 2 are
//     lx = H L0 / EA + (H / w) [asinh((V + w L0) / H) - asinh(V / H)],
//     ly = (V L0 + w L0^2 / 2) / EA + (1 / w) [sqrt(H^2 + (V + w L0)^2) - sqrt(H^2 + V^2)].
// Given the nodes' positions the element finds H and V by Newton iteration on these two
// equations, and its tangent stiffness from their derivatives (the flexibility), with H / lx
// across the cable's plane. A weightless cable is a straight elastic bar that carries tension
// only; a cable no longer than its chord starts taut, pretensioned by the stretch.
//
// The cable's state is that of the displacements it was last given: its end forces, and its
// tangent; the difference between its forces and its tangent times those displacements is an
// initial force (offsetForces), so that a solution with the tangent and that force is a Newton
// step of the whole structure.
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/FiniteElement.h"

#include <Eigen/Core>

#include <string>

class CCableElement : public CFiniteElement
{
public:
    // What the cable is at given node displacements.
    struct State
    {
        bool valid = false; // the catenary equations were solved
        bool taut = true;   // false for a slack weightless cable
        double H = 0.0, V = 0.0;
        double lx = 0.0;                                                              // span across the weight
        Eigen::Vector3d eh = Eigen::Vector3d::UnitX(), ev = Eigen::Vector3d::UnitY(); // across, against the weight
        Eigen::Vector3d f1 = Eigen::Vector3d::Zero(), f2 = Eigen::Vector3d::Zero(); // forces of the cable on its nodes
        Eigen::Matrix3d kd = Eigen::Matrix3d::Zero();                               // d f1 / d (x2 - x1)
    };

    bool setUp(const CAnalysisModel& model, int cable, std::string& problem);

    CAnalysisDiagnostic::Object object() const override { return CAnalysisDiagnostic::Object::Cable; }
    int index() const override { return mCable; }
    std::string name(const CAnalysisModel& model) const override { return "Cable " + model.cableName(mCable); }
    int nodeCount() const override { return 2; }
    int node(int i) const override { return i == 0 ? mNode1 : mNode2; }
    void stiffness(Eigen::MatrixXd& k) const override;

    bool hasState() const override { return true; }
    void updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r) override;
    bool isActive() const override { return mState.valid && mState.taut; }
    bool changesWithDisplacement() const override { return true; }
    bool stepsWithLoad() const override { return false; }
    // A tenth of its length.
    double stepLimit() const override { return 0.1 * mL0; }
    void commitState() override
    {
        mKept = mState;
        mKeptU = mU;
    }
    void revertState() override
    {
        mState = mKept;
        mU = mKeptU;
    }

    // The state at node displacements u (global, 6 per node), starting Newton from a guess.
    State stateAt(const Eigen::VectorXd& u, const State& guess) const;
    const State& state() const { return mState; }
    // The cable's resisting forces at its present state less its tangent times its displacements
    // (global, 6 per node): the forces its nodes, held fast, exert on it.
    void offsetForces(Eigen::VectorXd& f) const;
    // Tension at the point s of the unstressed length from node 1.
    double tension(const State& s, double at) const;
    // The largest distance of the hanging cable below its chord, along the weight.
    double sag(const State& s) const;
    double length() const { return mL0; }
    double weight() const { return mW; }
    // The unit vector against the cable's weight.
    const Eigen::Vector3d& up() const { return mUp; }

private:
    // The span and rise of forces H and V, and their derivatives (the flexibility).
    void spanOf(double H, double V, double& lx, double& ly, Eigen::Matrix2d& f) const;

    int mCable = -1, mNode1 = -1, mNode2 = -1;
    Eigen::Vector3d mP1 = Eigen::Vector3d::Zero(), mP2 = Eigen::Vector3d::Zero();
    Eigen::Vector3d mUp = Eigen::Vector3d::UnitY(); // against the weight
    double mL0 = 0.0, mEA = 0.0, mW = 0.0;
    State mState, mKept;
    Eigen::VectorXd mU = Eigen::VectorXd::Zero(12), mKeptU = Eigen::VectorXd::Zero(12);
};
