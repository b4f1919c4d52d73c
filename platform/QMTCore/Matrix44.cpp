/*
 * Builds, combines, inverts and applies 4 x 4 transformations. Elements are stored by row and
 * points are treated as columns, so translation sits in the last column and the right-hand factor
 * of a product acts first. The OpenGL conversions swap the index order, while inverse and
 * determinant let Eigen work directly on the same storage.
 */
#include "QMTCore/Matrix44.h"

#include <Eigen/Dense>

namespace {

using Mat4 = Eigen::Matrix<double, 4, 4, Eigen::RowMajor>;

} // namespace

CMatrix44::CMatrix44()
{
    SetIdentity();
}

CMatrix44::CMatrix44(const double openGL[16])
{
    // Elements 12 to 14 of the OpenGL array land in m[0][3] to m[2][3], the translation column.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m[r][c] = openGL[c * 4 + r];
}

CMatrix44::CMatrix44(const float openGL[16])
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            m[r][c] = double(openGL[c * 4 + r]);
}

void CMatrix44::toOpenGL(double out[16]) const
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c * 4 + r] = m[r][c];
}

void CMatrix44::SetIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

void CMatrix44::SetEulerAngles(double ax, double ay, double az)
{
    CMatrix44 x, y, z;
    x.SetRotation(ax, CVector3D::X_AXIS);
    y.SetRotation(ay, CVector3D::Y_AXIS);
    z.SetRotation(az, CVector3D::Z_AXIS);
    *this = x * y * z;
}

void CMatrix44::SetRotation(double angle, const CVector3D& axis)
{
    SetIdentity();
    CVector3D k = axis;
    if (!k.normalize(0.0))
        return;
    // Rodrigues' formula, which needs the unit axis made above. A quarter turn about Z has c = 0,
    // s = 1 and t = 1, so m[0][1] is -1 and m[1][0] is 1: X turns into Y.
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    m[0][0] = t * k.x * k.x + c;
    m[0][1] = t * k.x * k.y - s * k.z;
    m[0][2] = t * k.x * k.z + s * k.y;
    m[1][0] = t * k.x * k.y + s * k.z;
    m[1][1] = t * k.y * k.y + c;
    m[1][2] = t * k.y * k.z - s * k.x;
    m[2][0] = t * k.x * k.z - s * k.y;
    m[2][1] = t * k.y * k.z + s * k.x;
    m[2][2] = t * k.z * k.z + c;
}

void CMatrix44::SetTranslation(const CVector3D& v)
{
    SetIdentity();
    m[0][3] = v.x;
    m[1][3] = v.y;
    m[2][3] = v.z;
}

CMatrix44 CMatrix44::Transpose() const
{
    CMatrix44 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[r][c] = m[c][r];
    return t;
}

CMatrix44 CMatrix44::Inverse(bool* ok) const
{
    // Mat4 must stay row-major to match m[row][column]; Eigen's default order would read the
    // transpose.
    const Mat4 a = Eigen::Map<const Mat4>(&m[0][0]);
    // Singular when a pivot is negligible against the largest one (so a scaled matrix is not).
    Eigen::FullPivLU<Mat4> lu(a);
    lu.setThreshold(1e-12);
    // A matrix with a NaN or infinite element counts as singular, whatever the decomposition says.
    const bool invertible = a.allFinite() && lu.isInvertible();
    Mat4 inverse;
    if (invertible)
        inverse = lu.inverse();
    if (ok)
        *ok = invertible;
    CMatrix44 result;
    if (invertible)
        Eigen::Map<Mat4>(&result.m[0][0]) = inverse;
    return result;
}

double CMatrix44::Determinant() const
{
    return Eigen::Map<const Mat4>(&m[0][0]).determinant();
}

CPoint3D CMatrix44::RightMultiply(const CPoint3D& p) const
{
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m[r][0] * p.x + m[r][1] * p.y + m[r][2] * p.z + m[r][3];
    const double w = out[3];
    // Dividing by w brings a projected point back to ordinary coordinates: (2, 4, 6) with w = 2
    // becomes (1, 2, 3). A w of 0 has no such point, so the components are returned undivided.
    if (w != 1.0 && w != 0.0)
        return {out[0] / w, out[1] / w, out[2] / w};
    return {out[0], out[1], out[2]};
}

CVector3D CMatrix44::RightMultiply(const CVector3D& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z, v.w};
}

// b may be this same matrix, because operator* builds the product in a separate object before the
// assignment.
CMatrix44& CMatrix44::RightMultiply(const CMatrix44& b)
{
    *this = *this * b;
    return *this;
}

CPoint3D CMatrix44::LeftMultiply(const CPoint3D& p) const
{
    // A row times M equals the transpose of M times a column. The translation column thereby
    // becomes the bottom row, so it affects the divisor w instead of shifting the point.
    return Transpose().RightMultiply(p);
}

CMatrix44 CMatrix44::operator*(const CMatrix44& b) const
{
    CMatrix44 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[r][k] * b.m[k][c];
            product.m[r][c] = sum;
        }
    return product;
}

bool CMatrix44::equals(const CMatrix44& b, double tolerance) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!equal(m[r][c], b.m[r][c], tolerance))
                return false;
    return true;
}
