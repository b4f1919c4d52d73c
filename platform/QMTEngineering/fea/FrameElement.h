#pragma once
// A 3-D Euler-Bernoulli member between two nodes (12 degrees of freedom): axial force, torsion and
// bending about both local axes, with end offsets (rigid links from the nodes to the member's ends),
// rigid zones at both ends (the member is rigid over those lengths), flexible panel zones (the
// section's stiffness scaled by a factor over a length at either end of the deformable part), end
// releases at the ends of the deformable part (removed by static condensation), and the truss
// option (axial force only).
//
// Geometry along the member, measured from its start: the rigid zone [0, a), the deformable part
// [a, e] with e = L - b, the rigid zone (e, L]. "Flexible ends" are the points a and e. Panel
// zones cover [a, a + p1) and (e - p2, e].
//
// The stiffness of a member with panel zones is the inverse of the exact flexibility of the
// deformable part as a cantilever clamped at a (the integrals of 1, (e - s) and (e - s)^2 over
// the stiffness, piece by piece), spread to both ends by equilibrium; without panel zones it is
// the prismatic closed form.
//
// Fixed-end forces are exact for every load of CSpanLoads: the deformable part is taken as a
// cantilever clamped at a, its tip displacement is the exact integral of the curvatures and
// strains (Gauss rules exact for the piecewise-cubic moments, split where the stiffness changes),
// and the tip force that cancels it
// follows from the tip stiffness; the start force follows by equilibrium. Loads on rigid zones go
// straight to their node. Internal forces at any point follow by equilibrium from the start force
// and the span loads; displacements by integrating the strains from the start of the deformable
// part.
#include "QMTEngineering/fea/FiniteElement.h"
#include "QMTEngineering/fea/AnalysisModel.h"

#include <string>

class CSpanLoads;

class CFrameElement : public CFiniteElement
{
public:
    using Vector6d = Eigen::Matrix<double, 6, 1>;
    using Vector12d = Eigen::Matrix<double, 12, 1>;
    using Matrix12d = Eigen::Matrix<double, 12, 12>;

    // Builds the element; false with a reason when the member cannot be analysed (zero length,
    // missing section or material, rigid zones longer than the member, bad orientation).
    bool setUp(const CAnalysisModel& model, int member, std::string& problem);

    CAnalysisDiagnostic::Object object() const override { return CAnalysisDiagnostic::Object::Member; }
    int index() const override { return mMember; }
    std::string name(const CAnalysisModel& model) const override { return "Member " + model.memberName(mMember); }
    int nodeCount() const override { return 2; }
    int node(int i) const override { return i == 0 ? mNode1 : mNode2; }
    // The stiffness in the element's present state: none while a one-way member is slack; under
    // P-delta or second order, the geometric stiffness of its present axial force added.
    void stiffness(Eigen::MatrixXd& k) const override;
    void globalStiffness(Matrix12d& k) const;

    // A state for one-way members and for members whose axial force stiffens or softens them.
    // The axial force is that of the member's elastic stretch (tension positive): the force of a
    // one-way member that is slack is the force it would carry if it acted, so a tension-only
    // member acts again once it is stretched and a compression-only one once it is squeezed.
    bool hasState() const override { return mOneWay != CAnalysisModel::OneWay::TwoWay || mGeometric != CAnalysisModel::StaticMethod::FirstOrder; }
    void updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r) override;
    bool isActive() const override { return mActive; }
    bool changesWithDisplacement() const override { return mGeometric != CAnalysisModel::StaticMethod::FirstOrder; }
    void commitState() override { mKept = {mActive, mN}; }
    void revertState() override
    {
        mActive = mKept.active;
        mN = mKept.force;
    }
    bool geometricStiffness(const Eigen::VectorXd& u, Eigen::MatrixXd& kg) const override;
    CAnalysisModel::OneWay oneWay() const { return mOneWay; }
    // The state the member takes at the node displacements u (global, 6 per node): whether it
    // acts, and its axial force.
    void stateAt(const Vector12d& u, bool& active, double& axialForce) const;

    int member() const { return mMember; }
    bool isTruss() const { return mTruss; }
    // Whether any end direction of the deformable part is released.
    bool hasReleases() const { return mReleased != 0; }
    // Half the member's mass at each end, as a rod of half its length turning about the node.
    void lumpedRotaryInertia(int p, double m, Eigen::Matrix3d& j) const override;
    double length() const { return mLength; }
    double flexibleStart() const { return mA; }
    double flexibleEnd() const { return mE; }
    const Eigen::Matrix3d& rotation() const { return mR; }
    // Local x, y, z of the member in global coordinates.
    Eigen::Vector3d axis(int i) const { return mR.row(i).transpose(); }

    // Fixed-end forces: the forces the clamped joints exert on the member at its flexible ends
    // (local axes), after condensation of the releases, including the loads on the rigid zones.
    // Also returns the uncondensed forces of the deformable part (needed to recover the member
    // side of released ends). False when the loads excite a mechanism of the member itself (for
    // instance a torque on a member released in torsion at both ends).
    bool fixedEndForces(const CSpanLoads& loads, Vector12d& condensed, Vector12d& deformable) const;
    // Node forces in global axes of flexible-end forces (what the member exerts on the nodes is
    // the negative).
    Vector12d toNodes(const Vector12d& flexibleEndForces) const;
    // Displacements of the flexible ends, node side, local axes, from the nodes' global ones.
    Vector12d toFlexibleEnds(const Vector12d& nodeDisplacements) const;

    // Recovery for one case: node displacements (global) and the fixed-end forces of that case.
    struct Recovery
    {
        Vector12d flexibleEndForces; // on the member at a and e, local
        Vector12d endForces;         // on the member at its start and end, local
        Vector12d nodeForces;        // on the member from each node, global
        Vector12d memberSide;        // member-side displacements at a and e (released ones recovered)
    };
    // kc: the condensed local stiffness (condensedStiffness), the same for every case.
    void recover(const Matrix12d& kc, const Vector12d& nodeDisplacements, const Vector12d& condensedFef,
                 const Vector12d& deformableFef, Recovery& out) const;
    // Local stiffness of the deformable part at its flexible ends, releases condensed out; with
    // an axial force, its geometric stiffness is added before the condensation.
    void condensedStiffness(Matrix12d& kc) const;
    void condensedStiffness(Matrix12d& kc, double axialForce) const;
    // The condensed stiffness of the state the member takes at node displacements u (zero when
    // slack): what its end forces follow from in a case solved with element states.
    void stateStiffness(const Vector12d& u, Matrix12d& kc) const;
    // Internal forces (N Vy Vz T My Mz) at x, and the axis translations (local) at x, given the
    // recovery of the case and its span loads (null for none).
    Vector6d internalForces(const Recovery& r, const CSpanLoads* loads, double x) const;
    // Translations of the axis at the positions xs (ascending), local axes; with rotations, also
    // the rotations of the axis there.
    void displacements(const Recovery& r, const Vector12d& nodeDisplacements, const CSpanLoads* loads,
                       const double* xs, int count, Eigen::Vector3d* out,
                       Eigen::Vector3d* rotations = nullptr) const;

private:
    void flexibleStiffness(Matrix12d& k) const;
    // Adds the geometric stiffness of an axial force to a local stiffness at the flexible ends.
    void addGeometricStiffness(double axialForce, Matrix12d& k) const;
    // flexibleStiffness of a member with panel zones.
    void nonPrismaticStiffness(Matrix12d& k) const;
    // The factor on the section's stiffness at s, inside the deformable part.
    double stiffnessFactor(double s) const
    {
        return s < mA + mPanel1 ? mFactor1 : s > mE - mPanel2 ? mFactor2 : 1.0;
    }
    // Pseudo-inverse of the released block of k, embedded in 12 x 12 (zero when nothing is released).
    void releasedInverse(const Matrix12d& k, Matrix12d& p) const;
    void transformation(Matrix12d& t) const;
    // Strains (axial strain, twist and the two curvatures) of internal forces f at s in the deformable part.
    Eigen::Vector4d strains(const Vector6d& f, const CSpanLoads* loads, double s) const;
    template <class Forces>
    void integrate(double x1, double x2, const CSpanLoads* loads, const Forces& forces,
                   Eigen::Vector4d& i0, Eigen::Vector4d& i1) const;

    int mMember = -1, mNode1 = -1, mNode2 = -1;
    Eigen::Matrix3d mR = Eigen::Matrix3d::Identity();
    Eigen::Vector3d mArm1 = Eigen::Vector3d::Zero(), mArm2 = Eigen::Vector3d::Zero(); // node -> flexible end, global
    double mLength = 0.0, mA = 0.0, mE = 0.0;
    double mEA = 0.0, mGJ = 0.0, mEIy = 0.0, mEIz = 0.0, mAlpha = 0.0;
    double mPanel1 = 0.0, mPanel2 = 0.0, mFactor1 = 1.0, mFactor2 = 1.0; // panel zone lengths and stiffness factors
    bool mPanels = false;
    unsigned mReleased = 0; // bit i = local flexible-end dof i (0..11) released
    bool mTruss = false;
    bool mHasArms = false;
    CAnalysisModel::OneWay mOneWay = CAnalysisModel::OneWay::TwoWay;
    CAnalysisModel::StaticMethod mGeometric = CAnalysisModel::StaticMethod::FirstOrder;
    Vector12d mAxialRow = Vector12d::Zero(); // axial force = mAxialRow . flexible-end displacements
    struct State
    {
        bool active = true;
        double force = 0.0;
    };
    bool mActive = true;
    double mN = 0.0;
    State mKept;
};
