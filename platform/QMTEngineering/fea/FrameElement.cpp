#include "QMTEngineering/fea/FrameElement.h"

#include "QMTEngineering/fea/LocalAxes.h"
#include "QMTEngineering/fea/SpanLoads.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ex x v for the member axis ex = (1, 0, 0).
Eigen::Vector3d axisCross(const Eigen::Vector3d& v)
{
    return {0.0, -v.z(), v.y()};
}

bool positive(double v)
{
    return v > 0.0 && std::isfinite(v);
}

// The four groups of local flexible-end dofs that the prismatic stiffness does not couple:
// axial, torsion, bending in the x-y plane, bending in the x-z plane.
const int kGroupSize[4] = {2, 2, 4, 4};
const int kGroups[4][4] = {{0, 6, -1, -1}, {3, 9, -1, -1}, {1, 5, 7, 11}, {2, 4, 8, 10}};

// Three-point Gauss rule on [-1, 1]: exact for polynomials up to degree five.
const double kGaussX[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
const double kGaussW[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
// Five-point Gauss rule on [-1, 1], for the pieces where the section varies.
const double kGauss5X[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
const double kGauss5W[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                            0.2369268850561891};
// Parts of a piece of varying section that each get a Gauss rule of their own: the flexibility
// (once per member) and the integrals along the member (per case).
constexpr int kFlexibilityParts = 16, kStrainParts = 8;

// The flexible-end dofs of the semi-rigid connections: start about y, start about z, end about y, end about z.
const int kSpringDof[4] = {4, 5, 10, 11};

// The value at t (0..1) of the cubic through v at t = 0, 1/3, 2/3 and 1.
double cubicAt(const std::array<double, 4>& v, double t)
{
    const double a = t, b = t - 1.0 / 3.0, c = t - 2.0 / 3.0, d = t - 1.0;
    return v[0] * (b * c * d) / (-2.0 / 9.0) + v[1] * (a * c * d) / (2.0 / 27.0) + v[2] * (a * b * d) / (-2.0 / 27.0)
        + v[3] * (a * b * c) / (2.0 / 9.0);
}

using Piece = CAnalysisModel::Member::SectionPiece;
using Connection = CAnalysisModel::Member::Connection;

// The piece of a varying section that holds s, and where s lies along it (0 to 1).
const Piece& pieceAt(const std::vector<Piece>& pieces, double s, double& t)
{
    auto it = std::lower_bound(pieces.begin(), pieces.end(), s, [](const Piece& p, double x) { return p.end < x; });
    if (it == pieces.end())
        --it;
    t = it->end > it->start ? std::clamp((s - it->start) / (it->end - it->start), 0.0, 1.0) : 0.0;
    return *it;
}

} // namespace

double CFrameElement::cubic(const std::array<double, 4>& v, double t)
{
    return cubicAt(v, t);
}

bool CFrameElement::setUp(const CAnalysisModel& model, int member, std::string& problem)
{
    return setUp(model, member, model.members[member], 0.0, problem);
}

bool CFrameElement::setUp(const CAnalysisModel& model, int member, const CAnalysisModel::Member& m, double offset,
                          std::string& problem)
{
    mMember = member;
    mOffset = offset;
    mNode1 = m.node1;
    mNode2 = m.node2;
    mTruss = m.truss;
    const std::string name = "Member " + model.memberName(member);

    const Eigen::Vector3d p1 = model.nodes[mNode1].position + m.offset1;
    const Eigen::Vector3d p2 = model.nodes[mNode2].position + m.offset2;
    mLength = (p2 - p1).norm();
    const double scale = 1.0 + std::max(p1.cwiseAbs().maxCoeff(), p2.cwiseAbs().maxCoeff());
    if (!std::isfinite(mLength) || mLength <= 1e-12 * scale) {
        problem = name + " has zero length.";
        return false;
    }
    if (!positive(m.E) || (!mTruss && !positive(m.G))) {
        problem = name + " has no material: its elastic and shear moduli must be above zero.";
        return false;
    }
    if (!positive(m.A) || (!mTruss && (!positive(m.Iy) || !positive(m.Iz) || !positive(m.J)))) {
        problem =
            name + " has no section properties: its area, moments of inertia and torsion constant must be above zero.";
        return false;
    }
    if (!std::isfinite(m.alpha) || !std::isfinite(m.weightDensity) || !std::isfinite(m.beta) || !std::isfinite(m.Ay)
        || !std::isfinite(m.Az)) {
        problem = name + " has properties that are not numbers.";
        return false;
    }
    if (!(m.rigidZone1 >= 0.0) || !(m.rigidZone2 >= 0.0) || m.rigidZone1 + m.rigidZone2 >= mLength * (1.0 - 1e-9)) {
        problem = name + " has rigid end zones that leave no deformable length.";
        return false;
    }
    const double deformableLength = mLength - m.rigidZone1 - m.rigidZone2;
    if (!(m.panelZone1 >= 0.0) || !(m.panelZone2 >= 0.0) || !std::isfinite(m.panelZone1 + m.panelZone2)
        || m.panelZone1 + m.panelZone2 > deformableLength * (1.0 + 1e-9)) {
        problem = name + " has end zones that are longer than the member.";
        return false;
    }
    if ((m.panelZone1 > 0.0 && !positive(m.panelFactor1)) || (m.panelZone2 > 0.0 && !positive(m.panelFactor2))) {
        problem = name + " has a flexible panel zone without stiffness: its stiffness percentage must be above zero.";
        return false;
    }
    if (!CLocalAxes::compute(p1, p2, model.verticalAxis, m.beta, m.orientation, mR)) {
        problem = name + " has an orientation vector along its own axis.";
        return false;
    }
    // A varying section: pieces that follow each other from the start to the end, every
    // property above zero at the points that define it and between them.
    mSections.clear();
    if (!m.sections.empty()) {
        const double tol = 1e-6 * mLength;
        double at = 0.0;
        bool ok = true;
        for (const Piece& piece : m.sections) {
            ok = ok && std::isfinite(piece.start) && std::isfinite(piece.end) && std::abs(piece.start - at) <= tol
                && piece.end >= piece.start;
            at = piece.end;
        }
        if (!ok || std::abs(at - mLength) > tol) {
            problem = name + " has a varying section that does not cover the member from end to end.";
            return false;
        }
        for (const Piece& piece : m.sections) {
            if (!(piece.end > piece.start))
                continue;
            for (int k = 0; k <= 12 && ok; ++k) {
                const double t = k / 12.0;
                ok = positive(cubicAt(piece.A, t))
                    && (mTruss
                        || (positive(cubicAt(piece.Iy, t)) && positive(cubicAt(piece.Iz, t))
                            && positive(cubicAt(piece.J, t))));
            }
            if (!ok) {
                problem = name + " is tapered to a section without area or stiffness: its depth must stay above zero.";
                return false;
            }
            mSections.push_back(piece);
        }
        mSections.front().start = 0.0;
        mSections.back().end = mLength;
    }
    mModulus = m.E;
    mShearModulus = m.G;
    // Shear deformation in a plane where the section has a shear area all along the member.
    if (m.Ay < 0.0 || m.Az < 0.0) {
        problem = name + " has a shear area below zero.";
        return false;
    }
    mShearY = !mTruss && m.Ay > 0.0;
    mShearZ = !mTruss && m.Az > 0.0;
    for (const Piece& piece : mSections)
        for (int k = 0; k <= 12 && (mShearY || mShearZ); ++k) {
            mShearY = mShearY && positive(cubicAt(piece.Ay, k / 12.0));
            mShearZ = mShearZ && positive(cubicAt(piece.Az, k / 12.0));
        }
    mGAy = mShearY ? m.G * m.Ay : 0.0;
    mGAz = mShearZ ? m.G * m.Az : 0.0;
    // Semi-rigid connections (none on a truss member); a connection replaces a release.
    mConnections = {};
    mSprung = 0;
    mNonlinearSprings = false;
    for (int j = 0; j < 4 && !mTruss; ++j) {
        const Connection& c = m.connections[size_t(j)];
        if (c.law == Connection::Law::Rigid)
            continue;
        bool ok = positive(c.k1);
        if (c.law == Connection::Law::Bilinear)
            ok = ok && positive(c.k2) && positive(c.moment);
        else if (c.law == Connection::Law::Power)
            ok = ok && positive(c.moment) && std::isfinite(c.n) && c.n >= 1.0;
        if (!ok) {
            problem = name + " has a semi-rigid connection at its " + (j < 2 ? "start" : "end")
                + " without stiffness: its stiffnesses and moments must be above zero.";
            return false;
        }
        mConnections[size_t(j)] = c;
        mSecant[size_t(j)] = c.k1;
        mSprung |= 1u << kSpringDof[j];
        mNonlinearSprings = mNonlinearSprings || c.isNonlinear();
    }
    mCaseSecants.clear();
    mCaseKept.clear();
    mStateCase = -1;
    mStateLoads = nullptr;
    mA = m.rigidZone1;
    mE = mLength - m.rigidZone2;
    mArm1 = m.offset1 + mA * axis(0);
    mArm2 = m.offset2 - m.rigidZone2 * axis(0);
    mHasArms = mArm1.squaredNorm() > 0.0 || mArm2.squaredNorm() > 0.0;
    mEA = m.E * m.A;
    mAlpha = m.alpha;
    // A zone of factor 1 changes nothing; zones filling the whole deformable part meet halfway
    // through rounding, never overlap.
    mPanel1 = m.panelFactor1 != 1.0 ? m.panelZone1 : 0.0;
    mPanel2 = m.panelFactor2 != 1.0 ? m.panelZone2 : 0.0;
    if (mPanel1 + mPanel2 > mE - mA) {
        const double excess = mPanel1 + mPanel2 - (mE - mA);
        mPanel1 -= excess * mPanel1 / (mPanel1 + mPanel2);
        mPanel2 = mE - mA - mPanel1;
    }
    mFactor1 = m.panelFactor1;
    mFactor2 = m.panelFactor2;
    mPanels = mPanel1 > 0.0 || mPanel2 > 0.0;
    if (mTruss) {
        // Bending and torsion are released at both ends; the condensed stiffness and the
        // fixed-end forces then do not depend on these nominal values.
        const double nominal = mEA * (mE - mA) * (mE - mA);
        mEIy = mEIz = mGJ = nominal;
        mPolar = 0.0;
        mReleased = (7u << 3) | (7u << 9);
    } else {
        mEIy = m.E * m.Iy;
        mEIz = m.E * m.Iz;
        mGJ = m.G * m.J;
        mPolar = (m.Iy + m.Iz) / m.A;
        mReleased = ((m.releases1 & 63u) | ((m.releases2 & 63u) << 6)) & ~mSprung;
    }
    mOneWay = m.oneWay;
    mGeometric = model.staticMethod;
    mActive = true;
    mN = 0.0;
    mKept = {};
    mKept.secant = mSecant;
    if (hasState()) {
        Matrix12d kc;
        condensedStiffness(kc);
        mAxialRow = kc.row(6).transpose();
    }
    return true;
}

void CFrameElement::addGeometricStiffness(double n, Matrix12d& k) const
{
    if (n == 0.0 || mGeometric == CAnalysisModel::StaticMethod::FirstOrder)
        return;
    const double L = mE - mA;
    if (mTruss || mGeometric == CAnalysisModel::StaticMethod::PDelta) {
        // The chord: N / L against the relative sway of the ends, across both local axes.
        for (int i : {1, 2}) {
            k(i, i) += n / L;
            k(i + 6, i + 6) += n / L;
            k(i, i + 6) -= n / L;
            k(i + 6, i) -= n / L;
        }
        return;
    }
    // The bent member (cubic shapes): N / (30 L) times the usual pattern, in each plane of
    // bending. In the x-y plane v and the rotation about z go together; in the x-z plane w and
    // the rotation about y, whose positive sense lowers w.
    const double c = n / (30.0 * L);
    auto plane = [&](int v1, int r1, int v2, int r2, double sign) {
        const int d[4] = {v1, r1, v2, r2};
        const double g[4][4] = {{36.0, 3.0 * L * sign, -36.0, 3.0 * L * sign},
                                {3.0 * L * sign, 4.0 * L * L, -3.0 * L * sign, -L * L},
                                {-36.0, -3.0 * L * sign, 36.0, -3.0 * L * sign},
                                {3.0 * L * sign, -L * L, -3.0 * L * sign, 4.0 * L * L}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                k(d[i], d[j]) += c * g[i][j];
    };
    plane(1, 5, 7, 11, 1.0);
    plane(2, 4, 8, 10, -1.0);
}

void CFrameElement::stateAt(const Vector12d& u, bool& active, double& axialForce) const
{
    const double n = mAxialRow.dot(toFlexibleEnds(u));
    switch (mOneWay) {
    case CAnalysisModel::OneWay::TensionOnly:
        active = n >= 0.0;
        break;
    case CAnalysisModel::OneWay::CompressionOnly:
        active = n <= 0.0;
        break;
    case CAnalysisModel::OneWay::TwoWay:
        active = true;
        break;
    }
    axialForce = active ? n : 0.0;
}

void CFrameElement::updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r)
{
    stateAt(u.head<12>(), mActive, mN);
    if (mNonlinearSprings)
        updateSecants(u.head<12>());
    stiffness(kt);
    r.noalias() = kt * u;
    // The springs' state shows in the forces on the nodes even where the nodes do not move: the
    // loads along the member reach them through the springs.
    if (mNonlinearSprings && mStateLoads && mActive) {
        Vector12d fc, fd;
        fixedEndForces(*mStateLoads, fc, fd);
        r.head<12>() += mStateFactor * toNodes(fc);
    }
}

void CFrameElement::commitState()
{
    mKept = {mActive, mN, mSecant};
    if (mNonlinearSprings && mStateCase >= 0) {
        if (mCaseSecants.size() <= size_t(mStateCase)) {
            mCaseSecants.resize(size_t(mStateCase) + 1);
            mCaseKept.resize(size_t(mStateCase) + 1, 0);
        }
        mCaseSecants[size_t(mStateCase)] = mSecant;
        mCaseKept[size_t(mStateCase)] = 1;
    }
}

void CFrameElement::useStateOfCase(int c)
{
    if (!mNonlinearSprings)
        return;
    const bool kept = c >= 0 && size_t(c) < mCaseKept.size() && mCaseKept[size_t(c)];
    for (int j = 0; j < 4; ++j)
        mSecant[size_t(j)] = kept ? mCaseSecants[size_t(c)][size_t(j)] : mConnections[size_t(j)].k1;
}

double CFrameElement::springOf(int i) const
{
    if (!(mSprung & (1u << i)))
        return 0.0;
    for (int j = 0; j < 4; ++j)
        if (kSpringDof[j] == i)
            return mSecant[size_t(j)];
    return 0.0;
}

void CFrameElement::updateSecants(const Vector12d& u)
{
    // The rotation of each spring: the node's less the member end's, which follows from the node
    // displacements and the loads on the member with the springs of the present state.
    const Vector12d d = toFlexibleEnds(u);
    Vector12d fd = Vector12d::Zero();
    if (mStateLoads) {
        Vector12d fc;
        fixedEndForces(*mStateLoads, fc, fd);
        fd *= mStateFactor;
    }
    Matrix12d k, p;
    flexibleStiffness(k);
    releasedInverse(k, p);
    const Vector12d side = memberSide(k, p, d, fd);
    for (int j = 0; j < 4; ++j) {
        const Connection& c = mConnections[size_t(j)];
        if (!c.isNonlinear())
            continue;
        const double theta = d(kSpringDof[j]) - side(kSpringDof[j]);
        // A softening law takes the secant of the rotation reached; a stiffening one (a bilinear
        // law stiffer beyond its transition) the secant of the moment reached, which settles where
        // the rotation's secant would overshoot back and forth.
        if (c.law == Connection::Law::Bilinear && c.k2 > c.k1) {
            const double m = std::abs(mSecant[size_t(j)] * theta);
            const double t = m <= c.moment ? m / c.k1 : c.moment / c.k1 + (m - c.moment) / c.k2;
            mSecant[size_t(j)] = t > 0.0 ? m / t : c.k1;
        } else {
            mSecant[size_t(j)] = c.secantAt(theta);
        }
    }
}

bool CFrameElement::geometricStiffness(const Eigen::VectorXd& u, Eigen::MatrixXd& kg) const
{
    bool active = true;
    double n = 0.0;
    stateAt(u.head<12>(), active, n);
    Matrix12d local = Matrix12d::Zero();
    addGeometricStiffness(n, local);
    Matrix12d t;
    transformation(t);
    kg = t.transpose() * local * t;
    return n != 0.0 && mGeometric != CAnalysisModel::StaticMethod::FirstOrder;
}

void CFrameElement::stateStiffness(const Vector12d& u, Matrix12d& kc) const
{
    if (!hasState()) {
        condensedStiffness(kc);
        return;
    }
    bool active = true;
    double n = 0.0;
    stateAt(u, active, n);
    if (!active)
        kc.setZero();
    else
        condensedStiffness(kc, n);
}

void CFrameElement::flexibleStiffness(Matrix12d& k) const
{
    if (isNonPrismatic()) {
        nonPrismaticStiffness(k);
        return;
    }
    const double L = mE - mA;
    k.setZero();
    const double ea = mEA / L, gj = mGJ / L;
    k(0, 0) = k(6, 6) = ea;
    k(0, 6) = k(6, 0) = -ea;
    k(3, 3) = k(9, 9) = gj;
    k(3, 9) = k(9, 3) = -gj;
    // Bending in the x-y plane: v and rotation about z. With shear deformation (Timoshenko),
    // phi = 12 EI / (G As L^2) softens every bending term and shares the end moments anew.
    double z12 = 12.0 * mEIz / (L * L * L), z6 = 6.0 * mEIz / (L * L), z4 = 4.0 * mEIz / L, z2 = 2.0 * mEIz / L;
    if (mShearY) {
        const double phi = 12.0 * mEIz / (mGAy * L * L), d = 1.0 + phi;
        z12 /= d;
        z6 /= d;
        z4 = (4.0 + phi) * mEIz / (L * d);
        z2 = (2.0 - phi) * mEIz / (L * d);
    }
    k(1, 1) = k(7, 7) = z12;
    k(1, 7) = k(7, 1) = -z12;
    k(1, 5) = k(5, 1) = k(1, 11) = k(11, 1) = z6;
    k(7, 5) = k(5, 7) = k(7, 11) = k(11, 7) = -z6;
    k(5, 5) = k(11, 11) = z4;
    k(5, 11) = k(11, 5) = z2;
    // Bending in the x-z plane: w and rotation about y (a positive rotation about y lowers w).
    double y12 = 12.0 * mEIy / (L * L * L), y6 = 6.0 * mEIy / (L * L), y4 = 4.0 * mEIy / L, y2 = 2.0 * mEIy / L;
    if (mShearZ) {
        const double phi = 12.0 * mEIy / (mGAz * L * L), d = 1.0 + phi;
        y12 /= d;
        y6 /= d;
        y4 = (4.0 + phi) * mEIy / (L * d);
        y2 = (2.0 - phi) * mEIy / (L * d);
    }
    k(2, 2) = k(8, 8) = y12;
    k(2, 8) = k(8, 2) = -y12;
    k(2, 4) = k(4, 2) = k(2, 10) = k(10, 2) = -y6;
    k(8, 4) = k(4, 8) = k(8, 10) = k(10, 8) = y6;
    k(4, 4) = k(10, 10) = y4;
    k(4, 10) = k(10, 4) = y2;
    if (mTruss) {
        // Only the axial stiffness is real; the rest is there to be condensed away.
        k(3, 3) = k(9, 9) = k(3, 9) = k(9, 3) = 0.0;
    }
}

void CFrameElement::nonPrismaticStiffness(Matrix12d& k) const
{
    // Flexibility of the tip (at e) of the deformable part clamped at a: with r = e - s,
    // c_n = integral of r^n over each stiffness (EA, GJ, EIy, EIz) ds, piece by piece: exactly
    // where the stiffness is constant, by Gauss rules where the section varies; cs = integral of
    // ds over each shear stiffness (G Ay, G Az), the shear flexibility of a tip force.
    std::vector<double> cuts{mA, mE};
    stiffnessBreaks(mA, mE, cuts);
    std::sort(cuts.begin(), cuts.end());
    Eigen::Vector4d c0 = Eigen::Vector4d::Zero(), c1 = c0, c2 = c0;
    Eigen::Vector2d cs = Eigen::Vector2d::Zero();
    const bool shear = hasShearDeformation();
    auto addShear = [&](double x, double w) {
        const Eigen::Vector2d g = shearRigidities(x);
        for (int p = 0; p < 2; ++p)
            if (g(p) > 0.0)
                cs(p) += w / g(p);
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i], hi = cuts[i + 1];
        if (!(hi > lo))
            continue;
        const Eigen::Vector4d mid = rigidities(0.5 * (lo + hi));
        const bool constant = mSections.empty();
        if (constant) {
            const double r1 = mE - lo, r2 = mE - hi;
            const Eigen::Vector4d inv = mid.cwiseInverse();
            c0 += (r1 - r2) * inv;
            c1 += (r1 * r1 - r2 * r2) / 2.0 * inv;
            c2 += (r1 * r1 * r1 - r2 * r2 * r2) / 3.0 * inv;
            if (shear)
                addShear(0.5 * (lo + hi), hi - lo);
            continue;
        }
        const double h = (hi - lo) / kFlexibilityParts;
        for (int part = 0; part < kFlexibilityParts; ++part) {
            const double a = lo + part * h;
            for (int g = 0; g < 5; ++g) {
                const double x = a + 0.5 * h * (1.0 + kGauss5X[g]);
                const double w = 0.5 * h * kGauss5W[g], r = mE - x;
                const Eigen::Vector4d inv = rigidities(x).cwiseInverse() * w;
                c0 += inv;
                c1 += r * inv;
                c2 += r * r * inv;
                if (shear)
                    addShear(x, w);
            }
        }
    }
    // Tip stiffness (axial, v, w, torsion, rotations about y and z): the inverse of the
    // flexibility, block by block. Bending in x-y: (v, rz) from (Fy, Mz) is [c2 c1; c1 c0] of
    // 1 / EIz; in x-z: (w, ry) from (Fz, My) is [c2 -c1; -c1 c0] of 1 / EIy. Shear adds cs to
    // the flexibility of the tip force in its plane.
    Eigen::Matrix<double, 6, 6> kee = Eigen::Matrix<double, 6, 6>::Zero();
    kee(0, 0) = 1.0 / c0(0);
    kee(3, 3) = mTruss ? 0.0 : 1.0 / c0(1);
    const double fy = shear ? c2(3) + cs(0) : c2(3), fz = shear ? c2(2) + cs(1) : c2(2);
    const double detZ = fy * c0(3) - c1(3) * c1(3), detY = fz * c0(2) - c1(2) * c1(2);
    kee(1, 1) = c0(3) / detZ;
    kee(1, 5) = kee(5, 1) = -c1(3) / detZ;
    kee(5, 5) = fy / detZ;
    kee(2, 2) = c0(2) / detY;
    kee(2, 4) = kee(4, 2) = c1(2) / detY;
    kee(4, 4) = fz / detY;
    // End forces by equilibrium: on the member at e, f; at a, -G f with G = [I 0; L X I] and
    // X v = ex x v.
    Eigen::Matrix<double, 12, 6> g = Eigen::Matrix<double, 12, 6>::Zero();
    g.block<6, 6>(0, 0) = -Eigen::Matrix<double, 6, 6>::Identity();
    const double L = mE - mA;
    g(4, 2) = L;  // the y moment at a of Fz at e
    g(5, 1) = -L; // the z moment at a of Fy at e
    g.block<6, 6>(6, 0).setIdentity();
    k.noalias() = g * kee * g.transpose();
}

void CFrameElement::releasedInverse(const Matrix12d& k, Matrix12d& p) const
{
    p.setZero();
    const unsigned condensed = mReleased | mSprung;
    for (int g = 0; g < 4; ++g) {
        int idx[4];
        int n = 0;
        for (int j = 0; j < kGroupSize[g]; ++j)
            if (condensed & (1u << kGroups[g][j]))
                idx[n++] = kGroups[g][j];
        if (n == 0)
            continue;
        Eigen::MatrixXd krr(n, n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                krr(r, c) = k(idx[r], idx[c]);
        // A semi-rigid direction: its spring joins the member end to the node.
        for (int r = 0; r < n; ++r)
            krr(r, r) += springOf(idx[r]);
        // A pseudo-inverse: a group released so far that it can move freely (torsion released
        // at both ends) has a zero eigenvalue; that mode then carries no force.
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> es(krr);
        const Eigen::VectorXd& lambda = es.eigenvalues();
        const double top = lambda.cwiseAbs().maxCoeff();
        Eigen::MatrixXd inv = Eigen::MatrixXd::Zero(n, n);
        for (int i = 0; i < n; ++i)
            if (top > 0.0 && std::abs(lambda(i)) > 1e-12 * top)
                inv += es.eigenvectors().col(i) * es.eigenvectors().col(i).transpose() / lambda(i);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                p(idx[r], idx[c]) = inv(r, c);
    }
}

void CFrameElement::condensedStiffness(Matrix12d& kc) const
{
    condensedStiffness(kc, 0.0);
}

void CFrameElement::condensedStiffness(Matrix12d& kc, double axialForce) const
{
    flexibleStiffness(kc);
    addGeometricStiffness(axialForce, kc);
    if ((mReleased | mSprung) == 0)
        return;
    Matrix12d p;
    releasedInverse(kc, p);
    const Matrix12d k = kc;
    kc.noalias() -= k * p * k;
    for (int i = 0; i < 12; ++i)
        if (mReleased & (1u << i)) {
            kc.row(i).setZero();
            kc.col(i).setZero();
        }
}

void CFrameElement::transformation(Matrix12d& t) const
{
    t.setZero();
    const Eigen::Vector3d* arms[2] = {&mArm1, &mArm2};
    for (int e = 0; e < 2; ++e) {
        const Eigen::Vector3d& r = *arms[e];
        Eigen::Matrix3d rx;
        rx << 0.0, -r.z(), r.y(), r.z(), 0.0, -r.x(), -r.y(), r.x(), 0.0;
        t.block<3, 3>(6 * e, 6 * e) = mR;
        t.block<3, 3>(6 * e, 6 * e + 3) = -mR * rx;
        t.block<3, 3>(6 * e + 3, 6 * e + 3) = mR;
    }
}

void CFrameElement::globalStiffness(Matrix12d& k) const
{
    if (!mActive) {
        k.setZero();
        return;
    }
    Matrix12d kc;
    condensedStiffness(kc, mN);
    if (mHasArms) {
        Matrix12d t;
        transformation(t);
        k.noalias() = t.transpose() * kc * t;
        return;
    }
    const Eigen::Matrix3d rt = mR.transpose();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            k.block<3, 3>(3 * i, 3 * j).noalias() = rt * kc.block<3, 3>(3 * i, 3 * j) * mR;
}

void CFrameElement::stiffness(Eigen::MatrixXd& k) const
{
    Matrix12d kg;
    globalStiffness(kg);
    k = kg;
}

CFrameElement::Vector12d CFrameElement::toNodes(const Vector12d& f) const
{
    Vector12d out;
    const Eigen::Vector3d* arms[2] = {&mArm1, &mArm2};
    for (int e = 0; e < 2; ++e) {
        const Eigen::Vector3d force = mR.transpose() * f.segment<3>(6 * e);
        out.segment<3>(6 * e) = force;
        out.segment<3>(6 * e + 3) = mR.transpose() * f.segment<3>(6 * e + 3) + arms[e]->cross(force);
    }
    return out;
}

CFrameElement::Vector12d CFrameElement::toFlexibleEnds(const Vector12d& u) const
{
    Vector12d out;
    const Eigen::Vector3d* arms[2] = {&mArm1, &mArm2};
    for (int e = 0; e < 2; ++e) {
        const Eigen::Vector3d rot = u.segment<3>(6 * e + 3);
        out.segment<3>(6 * e) = mR * (u.segment<3>(6 * e) + rot.cross(*arms[e]));
        out.segment<3>(6 * e + 3) = mR * rot;
    }
    return out;
}

Eigen::Vector4d CFrameElement::rigidities(double s) const
{
    Eigen::Vector4d r(mEA, mGJ, mEIy, mEIz);
    if (!mSections.empty()) {
        auto it =
            std::lower_bound(mSections.begin(), mSections.end(), s, [](const Piece& p, double x) { return p.end < x; });
        if (it == mSections.end())
            --it;
        const double t = it->end > it->start ? std::clamp((s - it->start) / (it->end - it->start), 0.0, 1.0) : 0.0;
        r(0) = mModulus * cubicAt(it->A, t);
        if (!mTruss) {
            r(1) = mShearModulus * cubicAt(it->J, t);
            r(2) = mModulus * cubicAt(it->Iy, t);
            r(3) = mModulus * cubicAt(it->Iz, t);
        }
    }
    if (mPanels)
        r *= stiffnessFactor(s);
    return r;
}

Eigen::Vector2d CFrameElement::shearRigidities(double s) const
{
    Eigen::Vector2d r(mGAy, mGAz);
    if (!mSections.empty()) {
        double t = 0.0;
        const Piece& p = pieceAt(mSections, s, t);
        r(0) = mShearY ? mShearModulus * cubicAt(p.Ay, t) : 0.0;
        r(1) = mShearZ ? mShearModulus * cubicAt(p.Az, t) : 0.0;
    }
    if (mPanels)
        r *= stiffnessFactor(s);
    return r;
}

double CFrameElement::areaAt(double s) const
{
    if (mSections.empty())
        return mEA / mModulus;
    auto it =
        std::lower_bound(mSections.begin(), mSections.end(), s, [](const Piece& p, double x) { return p.end < x; });
    if (it == mSections.end())
        --it;
    const double t = it->end > it->start ? std::clamp((s - it->start) / (it->end - it->start), 0.0, 1.0) : 0.0;
    return cubicAt(it->A, t);
}

void CFrameElement::addWeight(const Eigen::Vector3d& perVolume, double weightDensity, CSpanLoads& loads) const
{
    if (mSections.empty()) {
        const Eigen::Vector3d q = perVolume * weightDensity * areaAt(0.0);
        loads.addDistributed(0.0, mLength, q, q, false);
        return;
    }
    // Along a piece of varying section the weight follows its area, linearly between close points.
    for (const Piece& p : mSections) {
        const double h = (p.end - p.start) / kStrainParts;
        for (int k = 0; k < kStrainParts && h > 0.0; ++k) {
            const double a = p.start + k * h, b = a + h;
            loads.addDistributed(a, b, perVolume * weightDensity * cubicAt(p.A, double(k) / kStrainParts),
                                 perVolume * weightDensity * cubicAt(p.A, double(k + 1) / kStrainParts), false);
        }
    }
}

void CFrameElement::stiffnessBreaks(double x1, double x2, std::vector<double>& out) const
{
    auto add = [&](double c) {
        if (c > x1 && c < x2)
            out.push_back(c);
    };
    if (mPanels) {
        add(mA + mPanel1);
        add(mE - mPanel2);
    }
    for (const Piece& p : mSections) {
        add(p.start);
        if (p.end > p.start && p.end > x1 && p.start < x2) {
            // Parts of a varying piece, each integrated with a rule of its own.
            const double h = (p.end - p.start) / kStrainParts;
            for (int k = 1; k < kStrainParts; ++k)
                add(p.start + k * h);
        }
    }
}

Eigen::Vector4d CFrameElement::strains(const Vector6d& f, const CSpanLoads* loads, double x) const
{
    Eigen::Vector4d s;
    const Eigen::Vector4d r = isNonPrismatic() ? rigidities(x) : Eigen::Vector4d(mEA, mGJ, mEIy, mEIz);
    s << f(0) / r(0), f(3) / r(1), f(4) / r(2), f(5) / r(3);
    if (loads && loads->hasThermal()) {
        s(0) += mAlpha * loads->temperatureChange();
        if (!mTruss) {
            s(2) += mAlpha * loads->gradientZ();
            s(3) -= mAlpha * loads->gradientY();
        }
    }
    return s;
}

// i0 = integral of the strains over [x1, x2], i1 = integral of the strains times (x2 - s).
template <class Forces>
void CFrameElement::integrate(double x1, double x2, const CSpanLoads* loads, const Forces& forces, Eigen::Vector4d& i0,
                              Eigen::Vector4d& i1, Eigen::Vector2d* shear) const
{
    i0.setZero();
    i1.setZero();
    if (shear)
        shear->setZero();
    if (!(x2 > x1))
        return;
    // Pieces between the points where a load starts, ends or acts: the forces are polynomial on each.
    thread_local std::vector<double> cuts;
    cuts.clear();
    cuts.push_back(x1);
    if (loads)
        loads->breakpoints(x1, x2, cuts);
    stiffnessBreaks(x1, x2, cuts);
    cuts.push_back(x2);
    if (cuts.size() > 2) {
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    }
    const int n = int(cuts.size());
    const bool varying = !mSections.empty();
    for (int k = 0; k + 1 < n; ++k) {
        const double h = 0.5 * (cuts[k + 1] - cuts[k]), mid = 0.5 * (cuts[k + 1] + cuts[k]);
        // Where the section varies the strains are not polynomials: five points instead of three.
        const int points = varying ? 5 : 3;
        for (int g = 0; g < points; ++g) {
            const double s = mid + h * (varying ? kGauss5X[g] : kGaussX[g]);
            const double w = h * (varying ? kGauss5W[g] : kGaussW[g]);
            const Vector6d f = forces(s);
            const Eigen::Vector4d st = strains(f, loads, s) * w;
            i0 += st;
            i1 += st * (x2 - s);
            if (shear) {
                // Shear strains V / (G As) of the shear forces Vy and Vz.
                const Eigen::Vector2d gas = shearRigidities(s);
                for (int p = 0; p < 2; ++p)
                    if (gas(p) > 0.0)
                        (*shear)(p) += f(1 + p) / gas(p) * w;
            }
        }
    }
}

bool CFrameElement::fixedEndForces(const CSpanLoads& loads, Vector12d& condensed, Vector12d& deformable) const
{
    const CSpanLoads* ld = &loads;
    // The deformable part as a cantilever clamped at a: internal forces are the loads beyond x.
    auto cantilever = [&](double x) {
        Eigen::Vector3d f, m;
        ld->resultant(x, mE, false, true, x, f, m);
        Vector6d out;
        out << f, m;
        return out;
    };
    Eigen::Vector4d i0, i1;
    Eigen::Vector2d sh;
    const bool shear = hasShearDeformation();
    integrate(mA, mE, ld, cantilever, i0, i1, shear ? &sh : nullptr);
    Vector6d tip;
    tip << i0(0), i1(3), -i1(2), i0(1), i0(2), i0(3);
    if (shear) {
        tip(1) += sh(0);
        tip(2) += sh(1);
    }

    Matrix12d k;
    flexibleStiffness(k);
    const Vector6d fe = -k.block<6, 6>(6, 6) * tip;
    Eigen::Vector3d qf, qm;
    loads.resultant(mA, mE, true, true, mA, qf, qm);
    deformable.segment<6>(6) = fe;
    deformable.segment<3>(0) = -(qf + fe.head<3>());
    deformable.segment<3>(3) = -(qm + fe.tail<3>() + (mE - mA) * axisCross(fe.head<3>()));

    condensed = deformable;
    bool consistent = true;
    if (mReleased | mSprung) {
        Matrix12d p;
        releasedInverse(k, p);
        condensed = deformable - k * (p * deformable);
        const double scale = deformable.cwiseAbs().maxCoeff();
        for (int i = 0; i < 12; ++i)
            if (mReleased & (1u << i)) {
                if (std::abs(condensed(i)) > 1e-9 * scale)
                    consistent = false;
                condensed(i) = 0.0;
            }
    }
    // Loads on the rigid zones go straight to the joints.
    Eigen::Vector3d wf, wm;
    if (mA > 0.0) {
        loads.resultant(0.0, mA, true, false, mA, wf, wm);
        condensed.segment<3>(0) -= wf;
        condensed.segment<3>(3) -= wm;
    }
    if (mE < mLength) {
        loads.resultant(mE, mLength, false, true, mE, wf, wm);
        condensed.segment<3>(6) -= wf;
        condensed.segment<3>(9) -= wm;
    }
    return consistent;
}

void CFrameElement::recover(const Matrix12d& kc, const Vector12d& nodeDisplacements, const Vector12d& condensedFef,
                            const Vector12d& deformableFef, Recovery& out) const
{
    const Vector12d d = toFlexibleEnds(nodeDisplacements);
    out.flexibleEndForces = kc * d + condensedFef;
    out.nodeForces = toNodes(out.flexibleEndForces);
    const Vector12d& f = out.flexibleEndForces;
    out.endForces = f;
    out.endForces.segment<3>(3) += mA * axisCross(f.segment<3>(0));
    out.endForces.segment<3>(9) += (mE - mLength) * axisCross(f.segment<3>(6));
    out.memberSide = d;
    if (mReleased | mSprung) {
        Matrix12d k, p;
        flexibleStiffness(k);
        releasedInverse(k, p);
        out.memberSide = memberSide(k, p, d, deformableFef);
    }
}

CFrameElement::Vector12d CFrameElement::memberSide(const Matrix12d& k, const Matrix12d& p, const Vector12d& d,
                                                   const Vector12d& deformableFef) const
{
    // The condensed directions settle where the member's forces balance their springs (none on
    // a released direction) with the other directions at the node's displacements.
    const unsigned condensed = mReleased | mSprung;
    Vector12d d0 = d, spring = Vector12d::Zero();
    for (int i = 0; i < 12; ++i)
        if (condensed & (1u << i)) {
            d0(i) = 0.0;
            spring(i) = springOf(i) * d(i);
        }
    const Vector12d side = p * (spring - k * d0 - deformableFef);
    Vector12d out = d;
    for (int i = 0; i < 12; ++i)
        if (condensed & (1u << i))
            out(i) = side(i);
    return out;
}

CFrameElement::Vector6d CFrameElement::internalForces(const Recovery& r, const CSpanLoads* loads, double x) const
{
    const Eigen::Vector3d f0 = r.endForces.segment<3>(0), m0 = r.endForces.segment<3>(3);
    Eigen::Vector3d qf = Eigen::Vector3d::Zero(), qm = Eigen::Vector3d::Zero();
    if (loads)
        loads->resultant(0.0, x, true, x < mLength, x, qf, qm);
    Vector6d out;
    out.head<3>() = -(f0 + qf);
    out.tail<3>() = -(m0 - x * axisCross(f0) + qm);
    return out;
}

void CFrameElement::displacements(const Recovery& r, const Vector12d& nodeDisplacements, const CSpanLoads* loads,
                                  const double* xs, int count, Eigen::Vector3d* out, Eigen::Vector3d* rotations) const
{
    const Vector12d dn = toFlexibleEnds(nodeDisplacements);
    auto rigid = [](const Vector12d& d, int end, double dx) {
        const Eigen::Vector3d u = d.segment<3>(6 * end);
        const Eigen::Vector3d t = d.segment<3>(6 * end + 3);
        return Eigen::Vector3d(u.x(), u.y() + dx * t.z(), u.z() - dx * t.y());
    };
    auto forces = [&](double s) { return internalForces(r, loads, s); };
    const Vector12d& md = r.memberSide;
    Eigen::Vector3d u = md.segment<3>(0), t = md.segment<3>(3);
    double xc = mA;
    for (int k = 0; k < count; ++k) {
        const double x = xs[k];
        if (x < mA || x > mE) {
            const int end = x < mA ? 0 : 1;
            out[k] = rigid(dn, end, x - (end == 0 ? mA : mE));
            if (rotations)
                rotations[k] = dn.segment<3>(6 * end + 3);
            continue;
        }
        Eigen::Vector4d i0, i1;
        Eigen::Vector2d sh;
        const bool shear = hasShearDeformation();
        integrate(xc, x, loads, forces, i0, i1, shear ? &sh : nullptr);
        const double dx = x - xc;
        if (mTruss) {
            // No bending stiffness: the axis stays straight between its ends across the member.
            const double w = (x - mA) / (mE - mA);
            u = Eigen::Vector3d(u.x() + i0(0), (1.0 - w) * md(1) + w * md(7), (1.0 - w) * md(2) + w * md(8));
            const double lf = mE - mA;
            t = Eigen::Vector3d(0.0, -(md(8) - md(2)) / lf, (md(7) - md(1)) / lf);
        } else {
            u += Eigen::Vector3d(i0(0), dx * t.z() + i1(3), -dx * t.y() - i1(2));
            if (shear) {
                // The axis slides across by the shear strains; the sections turn by bending alone.
                u.y() += sh(0);
                u.z() += sh(1);
            }
            t += i0.tail<3>();
        }
        xc = x;
        out[k] = u;
        if (rotations)
            rotations[k] = t;
    }
}

bool CFrameElement::divisible() const
{
    if (mTruss)
        return false;
    const unsigned held = ~mReleased | mSprung;
    auto on = [held](int dof) { return int((held >> dof) & 1u); };
    if (!on(0) && !on(6))
        return false;
    if (!on(3) && !on(9))
        return false;
    // Bending in a plane is held while a translation and one more direction are.
    for (int g = 2; g < 4; ++g) {
        const int* d = kGroups[g];
        const int translations = on(d[0]) + on(d[2]);
        if (translations == 0 || translations + on(d[1]) + on(d[3]) < 2)
            return false;
    }
    return true;
}

double CFrameElement::ownFrequency(double mass) const
{
    if (mTruss || !(mass > 0.0) || !std::isfinite(mass))
        return std::numeric_limits<double>::infinity();
    const double L = mLength, m = mass / L;
    Eigen::Vector4d least = rigidities(mA);
    double polar = polarRadius2(mA);
    for (int k = 1; k <= 8; ++k) {
        const double at = mA + (mE - mA) * k / 8.0;
        least = least.cwiseMin(rigidities(at));
        polar = std::max(polar, polarRadius2(at));
    }
    // A cantilever's first mode, (1.8751)^2; a beam pinned at both ends, pi^2.
    const unsigned held = ~mReleased | mSprung;
    auto loose = [held](int a, int b) { return !((held >> a) & 1u) && !((held >> b) & 1u); };
    auto freeEnd = [&loose](int g) {
        return loose(kGroups[g][0], kGroups[g][1]) || loose(kGroups[g][2], kGroups[g][3]);
    };
    double omega = std::numeric_limits<double>::infinity();
    for (int g = 2; g < 4; ++g) {
        const double lambda = freeEnd(g) ? 3.5160153 : M_PI * M_PI;
        omega = std::min(omega, lambda * std::sqrt(least(g == 2 ? 3 : 2) / (m * std::pow(L, 4))));
    }
    omega = std::min(omega, M_PI / L * std::sqrt(least(0) / m));
    if (polar > 0.0)
        omega = std::min(omega, M_PI / L * std::sqrt(least(1) / (m * polar)));
    return omega;
}

double CFrameElement::polarRadius2(double s) const
{
    if (mTruss || mSections.empty())
        return mPolar;
    auto it =
        std::lower_bound(mSections.begin(), mSections.end(), s, [](const Piece& p, double x) { return p.end < x; });
    if (it == mSections.end())
        --it;
    const double t = it->end > it->start ? std::clamp((s - it->start) / (it->end - it->start), 0.0, 1.0) : 0.0;
    return (cubicAt(it->Iy, t) + cubicAt(it->Iz, t)) / cubicAt(it->A, t);
}

void CFrameElement::memberSideMap(Matrix12d& s) const
{
    s.setIdentity();
    const unsigned condensed = mReleased | mSprung;
    if (condensed == 0)
        return;
    // memberSide with no span loads, column by column: side = p (springs - k d0).
    Matrix12d k, p;
    flexibleStiffness(k);
    releasedInverse(k, p);
    Matrix12d keep = Matrix12d::Identity(), springs = Matrix12d::Zero();
    for (int i = 0; i < 12; ++i)
        if (condensed & (1u << i)) {
            keep(i, i) = 0.0;
            springs(i, i) = springOf(i);
        }
    const Matrix12d side = p * (springs - k * keep);
    for (int i = 0; i < 12; ++i)
        if (condensed & (1u << i))
            s.row(i) = side.row(i);
}

void CFrameElement::loadMass(const CSpanLoads& loads, int axis, double perWeight, Matrix12d& m) const
{
    m.setZero();
    // Local flexible-end displacements d (node side) give the deformable part's member side
    // (sd) and the rigid zones' motion. At s: rows of the axis's translations and its twist.
    Matrix12d side;
    memberSideMap(side);
    const Eigen::Vector3d toAxis = mR.col(axis); // global component along axis of a local vector
    const double L = mE - mA;
    Eigen::Matrix<double, 3, 12> nt;
    Eigen::Matrix<double, 1, 12> nr;
    auto shapeAt = [&](double s) {
        nt.setZero();
        nr.setZero();
        if (s < mA || s > mE) {
            // A rigid zone moves with its node's side of the flexible end.
            const int e = s < mA ? 0 : 6;
            const double dx = s - (s < mA ? mA : mE);
            nt(0, e) = 1.0;
            nt(1, e + 1) = 1.0;
            nt(1, e + 5) = dx;
            nt(2, e + 2) = 1.0;
            nt(2, e + 4) = -dx;
            nr(0, e + 3) = 1.0;
            return;
        }
        const double x = (s - mA) / L, x2 = x * x, x3 = x2 * x;
        const double n1 = 1.0 - 3.0 * x2 + 2.0 * x3, n2 = (x - 2.0 * x2 + x3) * L, n3 = 3.0 * x2 - 2.0 * x3,
                     n4 = (x3 - x2) * L;
        Eigen::Matrix<double, 3, 12> a = Eigen::Matrix<double, 3, 12>::Zero();
        Eigen::Matrix<double, 1, 12> r = Eigen::Matrix<double, 1, 12>::Zero();
        a(0, 0) = 1.0 - x;
        a(0, 6) = x;
        a(1, 1) = n1;
        a(1, 5) = n2;
        a(1, 7) = n3;
        a(1, 11) = n4;
        a(2, 2) = n1;
        a(2, 4) = -n2;
        a(2, 8) = n3;
        a(2, 10) = -n4;
        r(0, 3) = 1.0 - x;
        r(0, 9) = x;
        nt.noalias() = a * side;
        nr.noalias() = r * side;
    };
    auto addAt = [&](double s, double mass) {
        if (!(mass > 0.0))
            return;
        shapeAt(s);
        m.noalias() += mass * nt.transpose() * nt;
        if (const double j = mass * polarRadius2(s); j > 0.0)
            m.noalias() += j * nr.transpose() * nr;
    };
    for (const CSpanLoads::Point& p : loads.points())
        if (!p.moment) {
            // A point mass has no extent to turn with the twist.
            shapeAt(p.s);
            const double mass = std::abs(toAxis.dot(p.value)) * perWeight;
            m.noalias() += mass * nt.transpose() * nt;
        }
    // Distributed masses: Gauss points over the parts between the rigid zones, the changes of
    // section and the zeros of the load (where its absolute value bends), five each: exact for
    // the linear mass against the cubic shapes where the section is constant.
    std::vector<double> cuts;
    for (const CSpanLoads::Line& l : loads.lines()) {
        if (l.moment || !(l.s2 > l.s1))
            continue;
        const double a = toAxis.dot(l.q1), b = toAxis.dot(l.slope);
        cuts.assign({l.s1, l.s2});
        for (double c : {mA, mE})
            if (c > l.s1 && c < l.s2)
                cuts.push_back(c);
        if (b != 0.0)
            if (const double zero = l.s1 - a / b; zero > l.s1 && zero < l.s2)
                cuts.push_back(zero);
        if (!mSections.empty())
            stiffnessBreaks(l.s1, l.s2, cuts);
        std::sort(cuts.begin(), cuts.end());
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double h = 0.5 * (cuts[k + 1] - cuts[k]), mid = 0.5 * (cuts[k + 1] + cuts[k]);
            if (!(h > 0.0))
                continue;
            for (int g = 0; g < 5; ++g) {
                const double s = mid + h * kGauss5X[g];
                addAt(s, std::abs(a + b * (s - l.s1)) * perWeight * h * kGauss5W[g]);
            }
        }
    }
    Matrix12d t;
    transformation(t);
    m = (t.transpose() * m * t).eval();
}
