#pragma once
// CSpring: a spring element at one node: a displacement spring (direction value 0) acting along a
// direction given by three direction cosines, or a rotational spring (63) about it; a finite
// stiffness (kip/in or kip*in/rad) or infinitely stiff; and a one-way action.
//
// Copy flags (besides CData's and CElement's 301): 1900 type, infinite flag and stiffness;
// 1901 the direction cosines; 1903 the infinite flag and stiffness alone; 1904 the node.
#include "QMTData/Element.h"

class CSpring : public CElement
{
public:
    enum : int { flagStiffness = 1900, flagDirection = 1901, flagStiffnessValue = 1903, flagNode = 1904 };
    enum : int { displacement = 0, rotational = 63 };

    CSpring() = default;
    explicit CSpring(CNode* n) { node(1, n); }

    ETElement elementType() const override { return eeSpring; }
    int nodeSlots() const override { return 1; }
    int prefixKind() const override { return pkSpring; }

    CNode* node() const { return CElement::node(1); }
    using CElement::node;

    // 0 displacement spring, 63 rotational spring.
    int direction() const { return m_type; }
    void direction(int type) { m_type = type == rotational ? rotational : displacement; }
    bool isRotational() const { return m_type == rotational; }

    double cosine(int axis) const { return axis >= 0 && axis < 3 ? m_cos[axis] : 0; }
    void cosine(int axis, double value)
    {
        if (axis >= 0 && axis < 3)
            m_cos[axis] = value;
    }
    void cosines(double cx, double cy, double cz)
    {
        m_cos[0] = cx;
        m_cos[1] = cy;
        m_cos[2] = cz;
    }

    double stiffness() const { return m_stiffness; }
    // A finite stiffness; the spring stops being infinitely stiff.
    void stiffness(double k)
    {
        m_stiffness = k;
        m_infinite = false;
    }
    bool isInfinite() const { return m_infinite; }
    void setInfinite(bool on = true) { m_infinite = on; }

    CData* clone() const override { return new CSpring(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Besides the element's checks: a direction of nonzero length that the structure lets the node
    // move (or turn) along, and a positive stiffness unless infinite.
    QString checkIntegrity() const override;
    // The direction part of checkIntegrity: a direction of nonzero length that the structure lets
    // the node move (or turn) along for the spring's type; empty when it is sound. An editor asks
    // it of a copy that has no node.
    QString checkDirection() const;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_type = displacement;
    double m_cos[3] = {1, 0, 0};
    double m_stiffness = 1;
    bool m_infinite = false;
};
