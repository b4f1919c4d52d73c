#pragma once
// CMatrix44: a 4 x 4 transformation matrix, element (row, column). Points are columns: a matrix
// turns a point p into M . (p, 1) (RightMultiply), so the product A . B applies B first. OpenGL
// hands matrices over column by column (glGetDoublev, glMultMatrixd); the constructor from 16
// values and toOpenGL use that order.
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

class CMatrix44
{
public:
    // The identity.
    CMatrix44();
    // From 16 values column by column, as OpenGL gives a matrix.
    explicit CMatrix44(const double openGL[16]);
    explicit CMatrix44(const float openGL[16]);

    double& operator()(int row, int column) { return m[row][column]; }
    double operator()(int row, int column) const { return m[row][column]; }
    // The 16 values column by column, as OpenGL takes a matrix.
    void toOpenGL(double out[16]) const;

    void SetIdentity();
    // The turn Rx(ax) . Ry(ay) . Rz(az): a point is turned by az about Z first, then by ay about Y,
    // then by ax about X (radians, right-handed, fixed axes) - the order in which the view turns
    // the model. No translation.
    void SetEulerAngles(double ax, double ay, double az);
    // A turn by angle about axis through the origin (a zero axis gives the identity).
    void SetRotation(double angle, const CVector3D& axis);
    // A translation by v.
    void SetTranslation(const CVector3D& v);

    CMatrix44 Transpose() const;
    // The inverse; a singular matrix gives the identity, and *ok (when given) tells which.
    CMatrix44 Inverse(bool* ok = nullptr) const;
    double Determinant() const;

    // M . (p, 1), divided by the fourth component when that is neither 1 nor 0.
    CPoint3D RightMultiply(const CPoint3D& p) const;
    // M . (v, 0): the turn without the translation (w stays).
    CVector3D RightMultiply(const CVector3D& v) const;
    // this = this . b (b applies first), and the matrix itself.
    CMatrix44& RightMultiply(const CMatrix44& b);
    // (p, 1) . M: the point as a row, which turns it by the transposed turn.
    CPoint3D LeftMultiply(const CPoint3D& p) const;

    CMatrix44 operator*(const CMatrix44& b) const;
    CPoint3D operator*(const CPoint3D& p) const { return RightMultiply(p); }
    CVector3D operator*(const CVector3D& v) const { return RightMultiply(v); }
    // Every element equal within tolerance.
    bool equals(const CMatrix44& b, double tolerance) const;
    bool operator==(const CMatrix44& b) const { return equals(b, TOLERANCE); }

private:
    double m[4][4];
};
