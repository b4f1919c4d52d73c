#pragma once
// CSemiRigidConnection: the moment-rotation law of a semi-rigid member end about one axis:
// 0 a constant stiffness, 1 bilinear (a first stiffness up to the break moment, then a second),
// 2 the power model (initial stiffness, ultimate moment and shape exponent n). Stiffnesses in
// kip*in/rad, moments in kip*in.
class obfstream;
class ibfstream;

class CSemiRigidConnection
{
public:
    enum ETType : int { constant = 0, bilinear = 1, powerModel = 2 };

    int type() const { return m_type; }
    void type(int t) { m_type = (t >= constant && t <= powerModel) ? t : constant; }

    double constantStiffness() const { return m_k1; }
    void constantStiffness(double v) { m_k1 = v; }
    double bilinearStiffness1() const { return m_k1; }
    void bilinearStiffness1(double v) { m_k1 = v; }
    double bilinearStiffness2() const { return m_k2; }
    void bilinearStiffness2(double v) { m_k2 = v; }
    double bilinearMomentBreak() const { return m_moment; }
    void bilinearMomentBreak(double v) { m_moment = v; }
    int powerModelN() const { return m_n; }
    void powerModelN(int n) { m_n = n; }
    double powerModelInitialStiffness() const { return m_k1; }
    void powerModelInitialStiffness(double v) { m_k1 = v; }
    double powerModelMu() const { return m_moment; }
    void powerModelMu(double v) { m_moment = v; }

    // The tangent stiffness at the start of loading (what a linear analysis uses).
    double initialStiffness() const { return m_k1; }

    bool operator==(const CSemiRigidConnection&) const = default;

    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    int m_type = constant;
    double m_k1 = 0;
    double m_k2 = 0;
    double m_moment = 0;
    int m_n = 2;
};
