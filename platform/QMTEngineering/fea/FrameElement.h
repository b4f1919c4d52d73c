#pragma once
// A 3-D member between two nodes (12 degrees of freedom): axial force, torsion and bending about
// both local axes (Euler-Bernoulli; Timoshenko in a plane where the member has a shear area: its
// shear force then strains it by V / (G As) as well), with end offsets (rigid links from the
// nodes to the member's ends), rigid zones at both ends (the member is rigid over those lengths),
// flexible panel zones (the section's stiffness scaled by a factor over a length at either end of
// the deformable part), end releases at the ends of the deformable part (removed by static
// condensation), and the truss option (axial force only).
//
// Shear deformation enters the stiffness (prismatic: the Timoshenko terms with
// phi = 12 EI / (G As L^2); otherwise the shear flexibility of the cantilever), the fixed-end forces
// and the displacements along the member. The geometric stiffness of second order and the
// consistent mass of dynamic analyses keep the cubic bending shapes.
//
// Geometry along the member, measured from its start: the rigid zone [0, a), the deformable part
// [a, e] with e = L - b, the rigid zone (e, L]. "Flexible ends" are the points a and e. Panel
// zones cover [a, a + p1) and (e - p2, e].
//
// The stiffness of a member with panel zones or a varying section (a taper) is the inverse of the
// exact flexibility of the deformable part as a cantilever clamped at a (the integrals of 1,
// (e - s) and (e - s)^2 over each stiffness, piece by piece, numerically where the section
// varies), spread to both ends by equilibrium; a prismatic member has the closed form.
//
// Semi-rigid connections are rotational springs between a node and the member end (the end of
// the deformable part) about local y or z, condensed out with the releases: a released direction
// is a spring of no stiffness. A connection with a nonlinear law (bilinear, power model) makes
// the member an element with a state: its springs take the secant stiffness of their present
// rotation, which follows from the node displacements and the member's loads in the case being
// solved (CElementKind::setStateCase); the state each case converged in is kept for its results.
//
// An element may be one part of a longer member (a member that passes through nodes along its
// length): its offset is where it starts along that member.
//
// Fixed-end forces are exact for every load of CSpanLoads: the deformable part is taken as a
// cantilever clamped at a, its tip displacement is the exact integral of the curvatures and
// strains (Gauss rules exact for the piecewise-cubic moments, split where the stiffness changes),
// and the tip force that cancels it
// follows from the tip stiffness; the start force follows by equilibrium. Loads on rigid zones go
// straight to their node. Internal forces at any point follow by equilibrium from the start force
// and the span loads; displacements by integrating the strains from the start of the deformable
// part.
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/FiniteElement.h"

#include <array>
#include <string>
#include <vector>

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
    // Builds the element of the part of member that the given data describe (its nodes, ends,
    // zones, sections and connections), starting at offset along the member.
    bool setUp(const CAnalysisModel& model, int member, const CAnalysisModel::Member& part, double offset,
               std::string& problem);
    // Where the element starts along its member.
    double offset() const { return mOffset; }
    // The value at t (0 to 1) of the cubic through the values v at t = 0, 1/3, 2/3 and 1 (how a
    // varying section's properties run along a piece).
    static double cubic(const std::array<double, 4>& v, double t);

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
    bool hasState() const override
    {
        return mOneWay != CAnalysisModel::OneWay::TwoWay || mGeometric != CAnalysisModel::StaticMethod::FirstOrder
            || mNonlinearSprings;
    }
    void updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r) override;
    bool isActive() const override { return mActive; }
    bool changesWithDisplacement() const override
    {
        return mGeometric != CAnalysisModel::StaticMethod::FirstOrder || mNonlinearSprings;
    }
    void commitState() override;
    void revertState() override
    {
        mActive = mKept.active;
        mN = mKept.force;
        mSecant = mKept.secant;
    }
    // The loads (times factor) of the case whose displacements the next state updates come from,
    // and its number (-1, null: none); the state kept at the end of the case is that case's.
    void setStateLoads(int c, const CSpanLoads* loads, double factor)
    {
        mStateCase = c;
        mStateLoads = loads;
        mStateFactor = factor;
    }
    bool hasNonlinearConnections() const { return mNonlinearSprings; }
    // Takes the state that case c converged in (the first state when it kept none).
    void useStateOfCase(int c);
    bool geometricStiffness(const Eigen::VectorXd& u, Eigen::MatrixXd& kg) const override;
    CAnalysisModel::OneWay oneWay() const { return mOneWay; }
    // The state the member takes at the node displacements u (global, 6 per node): whether it
    // acts, and its axial force.
    void stateAt(const Vector12d& u, bool& active, double& axialForce) const;

    int member() const { return mMember; }
    bool isTruss() const { return mTruss; }
    // Whether any end direction of the deformable part is released or semi-rigid (its member side
    // then moves apart from its node).
    bool hasReleases() const { return (mReleased | mSprung) != 0; }
    // The stiffnesses EA, GJ, EIy, EIz at s from the element's start (within its deformable part).
    Eigen::Vector4d rigidities(double s) const;
    // The shear stiffnesses G Ay and G Az at s; 0 in a plane without shear deformation.
    Eigen::Vector2d shearRigidities(double s) const;
    bool hasShearDeformation() const { return mShearY || mShearZ; }
    // The section's area (as analysed) at s from the element's start.
    double areaAt(double s) const;
    // Adds the self weight of the element, the given force per volume of its section (local
    // axes), as loads along it.
    void addWeight(const Eigen::Vector3d& perVolume, double weightDensity, CSpanLoads& loads) const;
    // The consistent mass (global, 12 x 12) of the forces of loads taken as weight: each force's
    // component along global axis `axis` times perWeight (1 / gravity, times the load case's
    // factor), as mass wherever it acts along the member. The mass moves as the member does: with
    // the cubic bending and linear axial shapes of the deformable part (its released and
    // semi-rigid ends following the nodes as statically as the stiffness has them), rigidly with
    // the node over a rigid zone or an end offset; it turns with the twist of the member with the
    // section's polar radius of gyration, (Iy + Iz) / A where it acts. Moments and temperatures
    // carry no mass.
    void loadMass(const CSpanLoads& loads, int axis, double perWeight, Matrix12d& m) const;
    // Whether hidden nodes may divide the element (dynamic analyses do where its own vibration
    // comes near the modes sought): not a truss member, and no group of its end directions
    // (stretch, twist, bending in either plane) released so far that parts of it between hidden
    // nodes could move on their own.
    bool divisible() const;
    // An estimate from below of the lowest circular frequency of the element's own vibration with
    // its nodes held fast, its mass (of its loads) spread evenly along its length: the least of
    // bending about either axis (pinned at both ends, or as a cantilever from an end whose
    // bending in that plane is released), stretching and twisting, with the least stiffness
    // along it. Infinite without mass.
    double ownFrequency(double mass) const;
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
    void displacements(const Recovery& r, const Vector12d& nodeDisplacements, const CSpanLoads* loads, const double* xs,
                       int count, Eigen::Vector3d* out, Eigen::Vector3d* rotations = nullptr) const;

private:
    void flexibleStiffness(Matrix12d& k) const;
    // Adds the geometric stiffness of an axial force to a local stiffness at the flexible ends.
    void addGeometricStiffness(double axialForce, Matrix12d& k) const;
    // flexibleStiffness of a member with panel zones or a varying section.
    void nonPrismaticStiffness(Matrix12d& k) const;
    // The factor on the section's stiffness at s, inside the deformable part.
    double stiffnessFactor(double s) const { return s < mA + mPanel1 ? mFactor1 : s > mE - mPanel2 ? mFactor2 : 1.0; }
    bool isNonPrismatic() const { return mPanels || !mSections.empty(); }
    // Points inside (x1, x2) where the stiffness changes its law (panel zones, section pieces).
    void stiffnessBreaks(double x1, double x2, std::vector<double>& out) const;
    // Pseudo-inverse of the condensed block of k (released directions, and semi-rigid ones with
    // their springs added), embedded in 12 x 12 (zero when nothing is condensed).
    void releasedInverse(const Matrix12d& k, Matrix12d& p) const;
    // The member side displacements at the ends, from the flexible-end displacements d (node side)
    // and the uncondensed fixed-end forces, given k and its releasedInverse p.
    Vector12d memberSide(const Matrix12d& k, const Matrix12d& p, const Vector12d& d,
                         const Vector12d& deformableFef) const;
    // The square of the polar radius of gyration of the section at s, (Iy + Iz) / A.
    double polarRadius2(double s) const;
    // The map from node-side flexible-end displacements to the member side of the deformable
    // part: the identity but for released and semi-rigid directions, which follow statically.
    void memberSideMap(Matrix12d& s) const;
    // The spring stiffness of flexible-end dof i (0 when it has no spring).
    double springOf(int i) const;
    // Moves the nonlinear connections to the secants of their rotations at node displacements u.
    void updateSecants(const Vector12d& u);
    void transformation(Matrix12d& t) const;
    // Strains (axial strain, twist and the two curvatures) of internal forces f at s in the deformable part.
    Eigen::Vector4d strains(const Vector6d& f, const CSpanLoads* loads, double s) const;
    // With shear, also the integral of the shear strains (along y, along z) over [x1, x2].
    template <class Forces>
    void integrate(double x1, double x2, const CSpanLoads* loads, const Forces& forces, Eigen::Vector4d& i0,
                   Eigen::Vector4d& i1, Eigen::Vector2d* shear = nullptr) const;

    int mMember = -1, mNode1 = -1, mNode2 = -1;
    double mOffset = 0.0;
    std::vector<CAnalysisModel::Member::SectionPiece> mSections; // element positions
    double mModulus = 0.0, mShearModulus = 0.0;
    // Semi-rigid connections (start y, start z, end y, end z), their present secant stiffnesses,
    // and the flexible-end dofs that have one.
    std::array<CAnalysisModel::Member::Connection, 4> mConnections{};
    std::array<double, 4> mSecant{};
    unsigned mSprung = 0;
    bool mNonlinearSprings = false;
    int mStateCase = -1;
    const CSpanLoads* mStateLoads = nullptr;
    double mStateFactor = 1.0;
    std::vector<std::array<double, 4>> mCaseSecants; // the state each case converged in
    std::vector<char> mCaseKept;
    Eigen::Matrix3d mR = Eigen::Matrix3d::Identity();
    Eigen::Vector3d mArm1 = Eigen::Vector3d::Zero(), mArm2 = Eigen::Vector3d::Zero(); // node -> flexible end, global
    double mLength = 0.0, mA = 0.0, mE = 0.0;
    double mEA = 0.0, mGJ = 0.0, mEIy = 0.0, mEIz = 0.0, mAlpha = 0.0;
    double mPolar = 0.0; // (Iy + Iz) / A of a prismatic section; 0 for a truss member
    // Shear deformation in the x-y plane (shear area Ay) and in the x-z plane (Az), and the shear
    // stiffnesses of a prismatic section.
    bool mShearY = false, mShearZ = false;
    double mGAy = 0.0, mGAz = 0.0;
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
        std::array<double, 4> secant{};
    };
    bool mActive = true;
    double mN = 0.0;
    State mKept;
};
