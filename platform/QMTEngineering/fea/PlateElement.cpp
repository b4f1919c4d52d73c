/*
 * Turns the corners, thickness and material of a plate into a stiffness matrix, equivalent loads
 * and internal forces. A successful setUp comes first: it stores the geometry in local axes, which
 * the other calculations read. Stiffness and loads are summed over the Gauss points, where one
 * routine supplies the strain rows for membrane, bending, shear and drilling. Recovery uses the
 * same rows, so forces agree with the stiffness, and needs the condensation map that
 * prepareRecovery fills. Work is done in local axes and rotated to global ones, node by node, in
 * blocks of three.
 */
#include "QMTEngineering/fea/PlateElement.h"

#include <Eigen/Geometry>
#include <Eigen/LU>

#include <cmath>
#include <sstream>

namespace {
// Natural coordinates of the four corners, counterclockwise; setUp refuses quadrilaterals whose
// corners do not run this way round in local axes.
constexpr double kXi[4] = {-1.0, 1.0, 1.0, -1.0};
constexpr double kEta[4] = {-1.0, -1.0, 1.0, 1.0};
// The usual correction for transverse shear stress that varies as a parabola through the
// thickness, while the strain here is constant through it.
constexpr double kShearFactor = 5.0 / 6.0;
// The drilling rotation's tie to the membrane's rotation, as a fraction of the shear stiffness
// G t: enough to give the rotation a stiffness of the structure's order, too little to stiffen
// the membrane.
constexpr double kDrilling = 1e-3;

// Membrane dof j (u1 v1 u2 ...) -> local dof; bending dof j (w1 rx1 ry1 ...); drilling (u v rz).
int membraneDof(int j)
{
    // For example j = 3, v of the second corner, gives 6 + 1 = 7.
    return 6 * (j / 2) + j % 2;
}
int bendingDof(int j)
{
    // For example j = 4, rx of the second corner, gives 6 + 2 + 1 = 9.
    return 6 * (j / 3) + 2 + j % 3;
}
int drillingDof(int j)
{
    // u and v keep places 0 and 1 and rz takes 5, so j = 5 gives 6 + 5 = 11. The u and v entries
    // coincide with the membrane's, where the two stiffnesses add up.
    return 6 * (j / 3) + (j % 3 == 2 ? 5 : j % 3);
}
} // namespace

// On false, problem holds the message and the element is only partly filled, so it must not be
// used for stiffness or forces.
bool CPlateElement::setUp(const CAnalysisModel& model, int plate, std::string& problem)
{
    const CAnalysisModel::Plate& p = model.plates[size_t(plate)];
    mPlate = plate;
    mCorners = p.cornerCount();
    mNodes = p.nodes;
    mT = p.thickness;
    mE = p.E;
    mNu = p.nu;
    mAlpha = p.alpha;
    mBends = p.bends;
    mStretches = p.stretches;
    const std::string name = "Plate " + model.plateName(plate);
    // Written as a negation so that NaN, for which every ordering comparison is false, is refused
    // too.
    if (!(mT > 0.0) || !std::isfinite(mT)) {
        problem = name + " has no thickness.";
        return false;
    }
    // The open lower limit keeps 1 + nu and 1 - nu^2, which the stiffness divides by, away from
    // zero.
    if (!(mE > 0.0) || !std::isfinite(mE) || !(mNu > -1.0 && mNu < 0.5) || !std::isfinite(mAlpha)) {
        problem = name + " has no elastic modulus, or a Poisson's ratio outside -1 to 0.5.";
        return false;
    }
    // This also checks the node indices, so it has to precede the reading of the positions below.
    if (!localAxes(model, plate, mR)) {
        problem = name + " has corners on one line or at one point.";
        return false;
    }
    Eigen::Vector3d X[4];
    for (int i = 0; i < mCorners; ++i)
        X[i] = model.nodes[size_t(mNodes[size_t(i)])].position;
    const Eigen::Vector3d ex = mR.row(0).transpose(), ey = mR.row(1).transpose(), ez = mR.row(2).transpose();
    // Half the length of the diagonals' cross product is the area of the quadrilateral projected
    // on its mean plane; for a triangle two sides serve the same purpose.
    const Eigen::Vector3d n = mCorners == 4 ? Eigen::Vector3d((X[2] - X[0]).cross(X[3] - X[1]))
                                            : Eigen::Vector3d((X[1] - X[0]).cross(X[2] - X[0]));
    Eigen::Vector3d c = Eigen::Vector3d::Zero();
    for (int i = 0; i < mCorners; ++i)
        c += X[i] / mCorners;
    mCentre = c;
    double warp = 0.0;
    int warped = 0;
    // ez is perpendicular to both diagonals, so opposite corners have equal heights, and measured
    // from the mean the two pairs lie equally far above and below. Apart from rounding, warp is
    // therefore the same at each corner of a quadrilateral, and warped names just one of them.
    for (int i = 0; i < mCorners; ++i) {
        const Eigen::Vector3d d = X[i] - c;
        mX[i] = d.dot(ex);
        mY[i] = d.dot(ey);
        if (std::abs(d.dot(ez)) > warp) {
            warp = std::abs(d.dot(ez));
            warped = i;
        }
    }
    mArea = 0.5 * n.norm();
    if (mCorners == 4) {
        for (int i = 0; i < 4; ++i) {
            const int a = (i + 3) % 4, b = (i + 1) % 4;
            // The cross product of the two sides meeting at corner i is four times det J there.
            // Since det J varies linearly over xi and eta, positive values at the four corners
            // make it positive throughout the element, as the inversions in rows need. A unit
            // square gives 1 at each corner; a re-entrant corner or crossed sides give a value of
            // zero or less.
            const double cross = (mX[i] - mX[a]) * (mY[b] - mY[i]) - (mY[i] - mY[a]) * (mX[b] - mX[i]);
            if (cross <= 1e-6 * mArea) {
                problem = name + " is not convex, or its corners are not in order around it.";
                return false;
            }
        }
        // An area of 4, for example, allows 0.05 * 2 = 0.1 of warp.
        if (warp > ms_WarpLimit * std::sqrt(mArea)) {
            std::ostringstream text;
            text << name << " is warped: its corner at node " << model.nodeName(mNodes[size_t(warped)]) << " lies "
                 << warp << " from its mean plane, more than " << ms_WarpLimit * 100.0
                 << " % of the square root of its area.";
            problem = text.str();
            return false;
        }
    }
    return true;
}

bool CPlateElement::localAxes(const CAnalysisModel& model, int plate, Eigen::Matrix3d& axes)
{
    // Set first, so that each early return leaves the identity behind.
    axes.setIdentity();
    const CAnalysisModel::Plate& p = model.plates[size_t(plate)];
    const int corners = p.cornerCount();
    Eigen::Vector3d X[4];
    for (int i = 0; i < corners; ++i) {
        if (p.nodes[size_t(i)] < 0 || p.nodes[size_t(i)] >= int(model.nodes.size()))
            return false;
        X[i] = model.nodes[size_t(p.nodes[size_t(i)])].position;
    }
    double longest = 0.0, shortest = INFINITY;
    for (int i = 0; i < corners; ++i) {
        const double l = (X[(i + 1) % corners] - X[i]).norm();
        longest = std::max(longest, l);
        shortest = std::min(shortest, l);
    }
    const Eigen::Vector3d n = corners == 4 ? Eigen::Vector3d((X[2] - X[0]).cross(X[3] - X[1]))
                                           : Eigen::Vector3d((X[1] - X[0]).cross(X[2] - X[0]));
    // Limits are relative to the longest side, so the outcome does not depend on the unit of
    // length. The shortest side catches coinciding neighbours, the normal catches corners on one
    // line.
    if (!(longest > 0.0) || !std::isfinite(longest) || shortest <= 1e-9 * longest
        || n.norm() <= 1e-9 * longest * longest)
        return false;
    const Eigen::Vector3d ez = n.normalized();
    Eigen::Vector3d ex = X[1] - X[0];
    // On a warped quadrilateral the first side is not quite perpendicular to ez; removing its part
    // along ez keeps the three axes orthogonal.
    ex -= ex.dot(ez) * ez;
    if (!(ex.norm() > 1e-9 * longest))
        return false;
    ex.normalize();
    axes.row(0) = ex.transpose();
    axes.row(1) = ez.cross(ex).transpose();
    axes.row(2) = ez.transpose();
    return true;
}

void CPlateElement::shape(double xi, double eta, Eigen::Vector4d& N, Eigen::Vector4d& dxi, Eigen::Vector4d& deta) const
{
    if (mCorners == 3) {
        // The fourth entries are zero, so the unused fourth corner drops out of the four-term
        // products in the Jacobian.
        N << 1.0 - xi - eta, xi, eta, 0.0;
        dxi << -1.0, 1.0, 0.0, 0.0;
        deta << -1.0, 0.0, 1.0, 0.0;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        N(i) = 0.25 * (1.0 + xi * kXi[i]) * (1.0 + eta * kEta[i]);
        dxi(i) = 0.25 * kXi[i] * (1.0 + eta * kEta[i]);
        deta(i) = 0.25 * kEta[i] * (1.0 + xi * kXi[i]);
    }
}

namespace {
Eigen::Matrix2d jacobian(const Eigen::Vector4d& dxi, const Eigen::Vector4d& deta, const double* x, const double* y)
{
    const Eigen::Map<const Eigen::Vector4d> X(x), Y(y);
    Eigen::Matrix2d J;
    // The rows are the derivatives along xi and eta, the columns x and y; its inverse therefore
    // turns natural derivatives into local ones.
    J << dxi.dot(X), dxi.dot(Y), deta.dot(X), deta.dot(Y);
    return J;
}
} // namespace

void CPlateElement::covariantShear(double xi, double eta, Eigen::Matrix<double, 2, 12>& g) const
{
    Eigen::Vector4d N, dxi, deta;
    shape(xi, eta, N, dxi, deta);
    const Eigen::Matrix2d J = jacobian(dxi, deta, mX, mY);
    g.setZero();
    // gamma_xi = w,xi + ry x,xi - rx y,xi; gamma_eta likewise.
    for (int i = 0; i < mCorners; ++i) {
        g(0, 3 * i) = dxi(i);
        g(0, 3 * i + 1) = -N(i) * J(0, 1);
        g(0, 3 * i + 2) = N(i) * J(0, 0);
        g(1, 3 * i) = deta(i);
        g(1, 3 * i + 1) = -N(i) * J(1, 1);
        g(1, 3 * i + 2) = N(i) * J(1, 0);
    }
}

// Stiffness, loads and recovery share these rows, so a change in sign or column order here must be
// matched in the dof maps.
CPlateElement::Rows CPlateElement::rows(double xi, double eta) const
{
    Rows r;
    Eigen::Vector4d dxi, deta;
    shape(xi, eta, r.N, dxi, deta);
    const Eigen::Matrix2d J = jacobian(dxi, deta, mX, mY);
    r.detJ = J.determinant();
    const Eigen::Matrix2d Ji = J.inverse();
    const Eigen::Vector4d Nx = Ji(0, 0) * dxi + Ji(0, 1) * deta;
    const Eigen::Vector4d Ny = Ji(1, 0) * dxi + Ji(1, 1) * deta;
    r.membrane.setZero();
    r.bending.setZero();
    r.drilling.setZero();
    // Stays zero for a triangle, which has no incompatible modes.
    r.incompatible.setZero();
    for (int i = 0; i < mCorners; ++i) {
        r.membrane(0, 2 * i) = Nx(i);
        r.membrane(1, 2 * i + 1) = Ny(i);
        r.membrane(2, 2 * i) = Ny(i);
        r.membrane(2, 2 * i + 1) = Nx(i);
        // kx = ry,x; ky = -rx,y; kxy = ry,y - rx,x
        r.bending(0, 3 * i + 2) = Nx(i);
        r.bending(1, 3 * i + 1) = -Ny(i);
        r.bending(2, 3 * i + 2) = Ny(i);
        r.bending(2, 3 * i + 1) = -Nx(i);
        // rz - (v,x - u,y) / 2
        r.drilling(0, 3 * i) = 0.5 * Ny(i);
        r.drilling(0, 3 * i + 1) = -0.5 * Nx(i);
        r.drilling(0, 3 * i + 2) = r.N(i);
    }
    Eigen::Matrix<double, 2, 12> g;
    if (mCorners == 4) {
        // Incompatible modes 1 - xi^2 and 1 - eta^2 for u and v, their derivatives taken with the
        // centre's Jacobian and scaled by det J0 / det J so that they integrate to zero.
        Eigen::Vector4d N0, dxi0, deta0;
        shape(0.0, 0.0, N0, dxi0, deta0);
        const Eigen::Matrix2d J0 = jacobian(dxi0, deta0, mX, mY);
        const Eigen::Matrix2d J0i = J0.inverse();
        // The factor cancels det J in the integration weight. What is left is linear in xi or eta
        // and sums to zero over the Gauss points, so a constant stress does no work on these
        // modes. For a parallelogram the factor is 1.
        const double scale = J0.determinant() / r.detJ;
        const Eigen::Vector2d d1 = scale * J0i * Eigen::Vector2d(-2.0 * xi, 0.0);
        const Eigen::Vector2d d2 = scale * J0i * Eigen::Vector2d(0.0, -2.0 * eta);
        // Filled row by row; the columns are the two modes of u, then the two modes of v.
        r.incompatible << d1(0), d2(0), 0.0, 0.0, 0.0, 0.0, d1(1), d2(1), d1(1), d2(1), d1(0), d2(0);
        // Transverse shear: covariant strains tied at the middles of the sides.
        Eigen::Matrix<double, 2, 12> a, c, b, d;
        covariantShear(0.0, 1.0, a);
        covariantShear(0.0, -1.0, c);
        covariantShear(-1.0, 0.0, b);
        covariantShear(1.0, 0.0, d);
        // The shear along xi is taken from the sides eta = 1 and eta = -1 and varies linearly
        // between them: at eta = 1 only a counts, at eta = 0 both count half.
        g.row(0) = 0.5 * (1.0 + eta) * a.row(0) + 0.5 * (1.0 - eta) * c.row(0);
        g.row(1) = 0.5 * (1.0 + xi) * d.row(1) + 0.5 * (1.0 - xi) * b.row(1);
    } else {
        Eigen::Matrix<double, 2, 12> g1, g2, g3;
        covariantShear(0.5, 0.0, g1);
        covariantShear(0.0, 0.5, g2);
        covariantShear(0.5, 0.5, g3);
        // Chosen so that the third side keeps its tied shear too: where xi + eta = 1, row 1 minus
        // row 0 is g2.row(1) - g1.row(0) - c, which equals g3.row(1) - g3.row(0).
        const Eigen::Matrix<double, 1, 12> c = g2.row(1) - g1.row(0) - g3.row(1) + g3.row(0);
        g.row(0) = g1.row(0) + eta * c;
        g.row(1) = g2.row(1) - xi * c;
    }
    // Takes the interpolated strains from the natural directions to local x and y, with the
    // Jacobian of this point and not that of the tying points.
    r.shear = Ji * g;
    return r;
}

const std::vector<CPlateElement::Point>& CPlateElement::gaussPoints() const
{
    static const double q = 1.0 / std::sqrt(3.0);
    // The weights add up to 4, the area of the natural square; those of the triangle add up to
    // 1/2, which with det J = 2 * area gives the area.
    static const std::vector<Point> quad = {{-q, -q, 1.0}, {q, -q, 1.0}, {q, q, 1.0}, {-q, q, 1.0}};
    static const std::vector<Point> tri = {
        {1.0 / 6, 1.0 / 6, 1.0 / 6}, {2.0 / 3, 1.0 / 6, 1.0 / 6}, {1.0 / 6, 2.0 / 3, 1.0 / 6}};
    return mCorners == 4 ? quad : tri;
}

void CPlateElement::cornerPoint(int point, double& xi, double& eta) const
{
    if (mCorners == 4) {
        // An index beyond the corners gives the centre.
        xi = point < 4 ? kXi[point] : 0.0;
        eta = point < 4 ? kEta[point] : 0.0;
        return;
    }
    static const double r[3] = {0.0, 1.0, 0.0}, s[3] = {0.0, 0.0, 1.0};
    xi = point < 3 ? r[point] : 1.0 / 3.0;
    eta = point < 3 ? s[point] : 1.0 / 3.0;
}

Eigen::Matrix3d CPlateElement::membraneD() const
{
    Eigen::Matrix3d D;
    // Plane stress: the plate is free to change its thickness.
    D << 1.0, mNu, 0.0, mNu, 1.0, 0.0, 0.0, 0.0, 0.5 * (1.0 - mNu);
    return D * (mE * mT / (1.0 - mNu * mNu));
}

Eigen::Matrix3d CPlateElement::bendingD() const
{
    return membraneD() * (mT * mT / 12.0);
}

void CPlateElement::localStiffness(Matrix& k, Eigen::Matrix<double, 4, 8>* condense) const
{
    const int n = mCorners;
    k.setZero(6 * n, 6 * n);
    const Eigen::Matrix3d Dm = membraneD(), Db = bendingD();
    const double G = mE / (2.0 * (1.0 + mNu));
    const double Ds = kShearFactor * G * mT;
    const double gamma = kDrilling * G * mT;
    Eigen::Matrix<double, 8, 8> kmm = Eigen::Matrix<double, 8, 8>::Zero();
    Eigen::Matrix<double, 8, 4> kmi = Eigen::Matrix<double, 8, 4>::Zero();
    Eigen::Matrix4d kii = Eigen::Matrix4d::Zero();
    Eigen::Matrix<double, 12, 12> kb = Eigen::Matrix<double, 12, 12>::Zero(), kd = kb;
    for (const Point& p : gaussPoints()) {
        const Rows r = rows(p.xi, p.eta);
        const double w = p.weight * r.detJ;
        kmm.noalias() += r.membrane.transpose() * Dm * r.membrane * w;
        kmi.noalias() += r.membrane.transpose() * Dm * r.incompatible * w;
        kii.noalias() += r.incompatible.transpose() * Dm * r.incompatible * w;
        kb.noalias() += (r.bending.transpose() * Db * r.bending + Ds * r.shear.transpose() * r.shear) * w;
        kd.noalias() += gamma * r.drilling.transpose() * r.drilling * w;
    }
    if (n == 4) {
        // No load acts on the incompatible modes, so kmi' u + kii a = 0 gives their amplitudes a =
        // c u. Putting that back leaves the 8 x 8 matrix kmm + kmi c.
        const Eigen::Matrix<double, 4, 8> c = -kii.inverse() * kmi.transpose();
        kmm += kmi * c;
        if (condense)
            *condense = c;
    } else if (condense) {
        // Recovery multiplies by this map for triangles as well, so it has to be zero there.
        condense->setZero();
    }
    // Without stretching, the rows and columns of u, v and rz stay zero; without bending, those of
    // w, rx and ry do.
    if (mStretches) {
        for (int a = 0; a < 2 * n; ++a)
            for (int b = 0; b < 2 * n; ++b)
                k(membraneDof(a), membraneDof(b)) += kmm(a, b);
        for (int a = 0; a < 3 * n; ++a)
            for (int b = 0; b < 3 * n; ++b)
                k(drillingDof(a), drillingDof(b)) += kd(a, b);
    }
    if (mBends)
        for (int a = 0; a < 3 * n; ++a)
            for (int b = 0; b < 3 * n; ++b)
                k(bendingDof(a), bendingDof(b)) += kb(a, b);
}

namespace {
// k = T' kl T for T block-diagonal with R on every three directions.
void toGlobal(const Eigen::MatrixXd& kl, const Eigen::Matrix3d& R, Eigen::MatrixXd& k)
{
    const int blocks = int(kl.rows()) / 3;
    k.resize(kl.rows(), kl.cols());
    for (int a = 0; a < blocks; ++a)
        for (int b = 0; b < blocks; ++b)
            k.block<3, 3>(3 * a, 3 * b).noalias() = R.transpose() * kl.block<3, 3>(3 * a, 3 * b) * R;
}
} // namespace

void CPlateElement::stiffness(Eigen::MatrixXd& k) const
{
    Matrix kl;
    localStiffness(kl);
    toGlobal(kl, mR, k);
}

void CPlateElement::prepareRecovery(Recovery& r) const
{
    // One pass yields both the stiffness and the map, so the two belong to the same element state.
    Matrix kl;
    localStiffness(kl, &r.condense);
    toGlobal(kl, mR, r.k);
}

void CPlateElement::fixedEndForces(const Loads& loads, Eigen::VectorXd& f) const
{
    const int n = mCorners;
    f.setZero(6 * n);
    // Equivalent nodal loads of the pressure, consistent with the shape functions (global).
    Eigen::VectorXd local = Eigen::VectorXd::Zero(6 * n);
    // Free expansion is equal along x and y and has no shear part: alpha 1e-5 and 20 degrees give
    // 2e-4 in both directions.
    const Eigen::Vector3d thermalStrain = mAlpha * loads.temperature * Eigen::Vector3d(1.0, 1.0, 0.0);
    const Eigen::Vector3d thermalCurvature = mAlpha * loads.gradient * Eigen::Vector3d(1.0, 1.0, 0.0);
    const Eigen::Matrix3d Dm = membraneD(), Db = bendingD();
    for (const Point& p : gaussPoints()) {
        const Rows r = rows(p.xi, p.eta);
        const double w = p.weight * r.detJ;
        Eigen::Vector3d q = Eigen::Vector3d::Zero();
        for (int j = 0; j < n; ++j)
            q += r.N(j) * loads.pressure[size_t(j)];
        // Negative because these are the forces that hold the nodes against the load. The pressure
        // is already global, so it goes straight into f, while thermal terms collect in local.
        for (int i = 0; i < n; ++i)
            f.segment<3>(6 * i) -= r.N(i) * w * q;
        if (mStretches && loads.temperature != 0.0) {
            // The incompatible modes need no term here: their strains integrate to zero against a
            // constant thermal stress.
            const Eigen::Matrix<double, 8, 1> fm = r.membrane.transpose() * Dm * thermalStrain * w;
            for (int a = 0; a < 2 * n; ++a)
                local(membraneDof(a)) -= fm(a);
        }
        if (mBends && loads.gradient != 0.0) {
            const Eigen::Matrix<double, 12, 1> fb = r.bending.transpose() * Db * thermalCurvature * w;
            for (int a = 0; a < 3 * n; ++a)
                local(bendingDof(a)) -= fb(a);
        }
    }
    // Two blocks per node, translations and rotations; added, since f already holds the pressure
    // part.
    for (int b = 0; b < 2 * n; ++b)
        f.segment<3>(3 * b) += mR.transpose() * local.segment<3>(3 * b);
}

CAnalysisResults::PlateForces CPlateElement::forces(const Recovery& rec, const Eigen::VectorXd& u, const Loads& loads,
                                                    int point) const
{
    double xi, eta;
    cornerPoint(point, xi, eta);
    return forcesAt(rec, u, loads, xi, eta);
}

Eigen::Vector3d CPlateElement::position(double xi, double eta) const
{
    Eigen::Vector4d N, dxi, deta;
    shape(xi, eta, N, dxi, deta);
    double x = 0.0, y = 0.0;
    for (int i = 0; i < mCorners; ++i) {
        x += N(i) * mX[i];
        y += N(i) * mY[i];
    }
    // Local z is zero, so a corner of a warped plate comes back as its projection on the mean
    // plane.
    return mCentre + mR.transpose() * Eigen::Vector3d(x, y, 0.0);
}

CAnalysisResults::PlateForces CPlateElement::forcesAt(const Recovery& rec, const Eigen::VectorXd& u, const Loads& loads,
                                                      double xi, double eta) const
{
    const int n = mCorners;
    Eigen::VectorXd ul(6 * n);
    // u must hold 6 values per node in the element's node order; both triples of a node rotate
    // alike.
    for (int b = 0; b < 2 * n; ++b)
        ul.segment<3>(3 * b) = mR * u.segment<3>(3 * b);
    Eigen::Matrix<double, 8, 1> um = Eigen::Matrix<double, 8, 1>::Zero();
    Eigen::Matrix<double, 12, 1> ub = Eigen::Matrix<double, 12, 1>::Zero();
    for (int a = 0; a < 2 * n; ++a)
        um(a) = ul(membraneDof(a));
    for (int a = 0; a < 3 * n; ++a)
        ub(a) = ul(bendingDof(a));
    const Rows r = rows(xi, eta);
    CAnalysisResults::PlateForces f = CAnalysisResults::PlateForces::Zero();
    if (mStretches) {
        // Subtracting the thermal strain leaves the part that causes stress: a plate that expands
        // freely shows no membrane force.
        const Eigen::Vector3d strain = r.membrane * um + r.incompatible * (rec.condense * um)
            - mAlpha * loads.temperature * Eigen::Vector3d(1.0, 1.0, 0.0);
        f.head<3>() = membraneD() * strain;
    }
    if (mBends) {
        const Eigen::Vector3d curvature = r.bending * ub - mAlpha * loads.gradient * Eigen::Vector3d(1.0, 1.0, 0.0);
        // Positive moments stretch the bottom face (local -z).
        f.segment<3>(3) = -(bendingD() * curvature);
        const double G = mE / (2.0 * (1.0 + mNu));
        f.segment<2>(6) = kShearFactor * G * mT * (r.shear * ub);
    }
    return f;
}
