#pragma once
// A spring between two nodes, or from a node to the ground: a force along its direction
// (translational) or a moment about it (rotational), proportional to the relative displacement or
// rotation along that direction. An infinitely stiff spring gets a penalty stiffness that the
// analysis sets far above the structure's own. A spring between two nodes pushes both along its
// direction, so it balances moments only when that direction runs along the line joining its
// nodes (or the nodes coincide).
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/FiniteElement.h"

#include <string>

class CSpringElement : public CFiniteElement
{
public:
    bool setUp(const CAnalysisModel& model, int spring, std::string& problem);

    CAnalysisDiagnostic::Object object() const override { return CAnalysisDiagnostic::Object::Spring; }
    int index() const override { return mSpring; }
    std::string name(const CAnalysisModel& model) const override { return "Spring " + model.springName(mSpring); }
    int nodeCount() const override { return mNode2 >= 0 ? 2 : 1; }
    int node(int i) const override { return i == 0 ? mNode1 : mNode2; }
    void stiffness(Eigen::MatrixXd& k) const override;
    // An infinitely stiff spring is a penalty: it takes the scale of its kind (translational or
    // rotational) as its stiffness.
    bool isPenalty() const override { return mInfinite; }
    void setPenaltyScale(double translational, double rotational) override;

    // One-way springs: a tension-only spring acts while its force k x deformation is not
    // negative, a compression-only one while it is not positive.
    bool hasState() const override { return mOneWay != CAnalysisModel::OneWay::TwoWay; }
    void updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r) override;
    bool isActive() const override { return mActive; }
    void commitState() override { mKept = mActive; }
    void revertState() override { mActive = mKept; }
    // Whether the spring acts at a deformation.
    bool actsAt(double deformation) const;

    int spring() const { return mSpring; }
    bool isInfinite() const { return mInfinite; }
    double springStiffness() const { return mK; }
    // Deformation (direction . (u1 - u2)) from the displacements of its nodes (6 each, global).
    double deformation(const double* u1, const double* u2) const;
    // The forces on the spring from its nodes (6 per node, global) for a deformation.
    void nodeForces(double deformation, double* f1, double* f2) const;

private:
    int mSpring = -1, mNode1 = -1, mNode2 = -1;
    int mOffset = 0; // 0 for translations, 3 for rotations
    Eigen::Vector3d mN = Eigen::Vector3d::UnitX();
    double mK = 0.0;
    bool mInfinite = false;
    CAnalysisModel::OneWay mOneWay = CAnalysisModel::OneWay::TwoWay;
    bool mActive = true, mKept = true;
};
