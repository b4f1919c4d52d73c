#pragma once
// A flat shell of three or four corners: membrane action with a drilling rotation (so that a plate
// meeting a member or a fold carries all six directions at its nodes) and bending with transverse
// shear.
//  - Membrane: bilinear displacements with two incompatible modes on a quadrilateral (condensed;
//    Taylor's correction keeps the patch test), constant strain on a triangle. The drilling
//    rotation is tied weakly to the in-plane rotation of the membrane, (v,x - u,y) / 2, so rigid
//    motions stay free of strain.
//  - Bending: Reissner-Mindlin with mixed interpolated transverse shear (MITC4 on a
//    quadrilateral, MITC3 on a triangle), which does not lock in thin plates.
// A slightly warped quadrilateral is projected onto its mean plane; one warped beyond
// ms_WarpLimit, a plate with corners on one line or at one point, or a quadrilateral that is not
// convex is refused.
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/FiniteElement.h"

#include <Eigen/Core>

#include <array>
#include <string>
#include <vector>

class CPlateElement : public CFiniteElement
{
public:
    // Largest distance of a quadrilateral's corners from its mean plane, as a fraction of the
    // square root of its area.
    static constexpr double ms_WarpLimit = 0.05;

    // Loads of one plate in one case: a pressure (global force per area) at each corner, a uniform
    // temperature change and a temperature gradient through the thickness (degrees per length,
    // the top face, local +z, warmer for a positive gradient).
    struct Loads
    {
        std::array<Eigen::Vector3d, 4> pressure{Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero(),
                                                Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero()};
        double temperature = 0.0, gradient = 0.0;
        bool any = false;
    };

    bool setUp(const CAnalysisModel& model, int plate, std::string& problem);
    // A plate's local axes (rows x, y, z in global terms) from its corners' positions: z along the
    // normal of its mean plane, x along corner 1 -> 2 in that plane. False (identity) when its
    // corners are on one line or at one point, or it refers to nodes that do not exist.
    static bool localAxes(const CAnalysisModel& model, int plate, Eigen::Matrix3d& axes);

    CAnalysisDiagnostic::Object object() const override { return CAnalysisDiagnostic::Object::Plate; }
    int index() const override { return mPlate; }
    std::string name(const CAnalysisModel& model) const override { return "Plate " + model.plateName(mPlate); }
    int nodeCount() const override { return mCorners; }
    int node(int i) const override { return mNodes[size_t(i)]; }
    void stiffness(Eigen::MatrixXd& k) const override;

    // Local axes (rows: x, y, z in global terms) and area.
    const Eigen::Matrix3d& axes() const { return mR; }
    double area() const { return mArea; }
    double thickness() const { return mT; }
    // The forces its nodes, held fast, exert on it under its loads (global, 6 per node).
    void fixedEndForces(const Loads& loads, Eigen::VectorXd& f) const;
    // What recovery needs of the element once: its stiffness in global axes and the map from its
    // membrane displacements to the incompatible modes.
    struct Recovery
    {
        Eigen::MatrixXd k;
        Eigen::Matrix<double, 4, 8> condense = Eigen::Matrix<double, 4, 8>::Zero();
    };
    void prepareRecovery(Recovery& r) const;
    // Forces per length (Nx Ny Nxy Mx My Mxy Qx Qy) at a point (0..3 corners, 4 centre) from the
    // displacements of its nodes (global, 6 per node) under its loads.
    CAnalysisResults::PlateForces forces(const Recovery& r, const Eigen::VectorXd& u, const Loads& loads,
                                         int point) const;
    // The same at a point of natural coordinates xi, eta.
    CAnalysisResults::PlateForces forcesAt(const Recovery& r, const Eigen::VectorXd& u, const Loads& loads, double xi,
                                           double eta) const;
    // The points where the forces are most accurate (the Gauss points of the stiffness), in
    // natural coordinates, and where a point of natural coordinates lies (global, on the plate's
    // mean plane).
    int gaussPointCount() const { return int(gaussPoints().size()); }
    void gaussPoint(int g, double& xi, double& eta) const
    {
        xi = gaussPoints()[size_t(g)].xi;
        eta = gaussPoints()[size_t(g)].eta;
    }
    void cornerPoint(int point, double& xi, double& eta) const;
    Eigen::Vector3d position(double xi, double eta) const;
    const CAnalysisModel::Plate& data(const CAnalysisModel& model) const { return model.plates[size_t(mPlate)]; }

private:
    using Matrix = Eigen::MatrixXd;
    struct Point
    {
        double xi, eta, weight;
    };
    // Everything at one point of the element in natural coordinates: shape functions and
    // derivatives, membrane (3 x 8 over u v), incompatible (3 x 4), bending (3 x 12 over w rx ry),
    // shear (2 x 12) and drilling (1 x 12 over u v rz) rows, and the Jacobian determinant.
    struct Rows
    {
        Eigen::Matrix<double, 3, 8> membrane;
        Eigen::Matrix<double, 3, 4> incompatible;
        Eigen::Matrix<double, 3, 12> bending;
        Eigen::Matrix<double, 2, 12> shear;
        Eigen::Matrix<double, 1, 12> drilling;
        Eigen::Vector4d N;
        double detJ = 0.0;
    };
    Rows rows(double xi, double eta) const;
    void shape(double xi, double eta, Eigen::Vector4d& N, Eigen::Vector4d& dxi, Eigen::Vector4d& deta) const;
    // Covariant transverse shear strains (along xi, eta) at a point, as rows over w rx ry.
    void covariantShear(double xi, double eta, Eigen::Matrix<double, 2, 12>& g) const;
    const std::vector<Point>& gaussPoints() const;
    // Local stiffness (24 x 24 for four corners, 18 x 18 for three; node order u v w rx ry rz),
    // and the parts of the membrane's incompatible modes for recovery.
    void localStiffness(Matrix& k, Eigen::Matrix<double, 4, 8>* condense = nullptr) const;
    Eigen::Matrix3d membraneD() const;
    Eigen::Matrix3d bendingD() const;

    int mPlate = -1, mCorners = 4;
    std::array<int, 4> mNodes{-1, -1, -1, -1};
    Eigen::Matrix3d mR = Eigen::Matrix3d::Identity();
    double mX[4] = {}, mY[4] = {};
    Eigen::Vector3d mCentre = Eigen::Vector3d::Zero(); // of the corners, the origin of mX, mY
    double mArea = 0.0, mT = 0.0, mE = 0.0, mNu = 0.0, mAlpha = 0.0;
    bool mBends = true, mStretches = true;
};
