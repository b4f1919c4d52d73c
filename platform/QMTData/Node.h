#pragma once
// CNode: a node of the model: a named point with support fixity per direction, lumped masses and
// the scissor-joint flag.
//
// Copy flags (besides those of CData and CCoordinate): 1500 all six fixities; 1501 the support
// group, with 1502 .. 1507 the fixity of X, Y, Z displacement and X, Y, Z rotation one by one;
// 1508 both masses; 1509 the scissor joint.
#include "QMTCore/ObjectPool.h"
#include "QMTData/Coordinate.h"
#include "QMTData/Support.h"

class CNode : public CCoordinate
{
    BV_POOLED_ALLOCATION(CNode)

public:
    enum : int {
        flagSupports = 1500,
        flagSupportGroup = 1501,
        flagSupportX = 1502, // + the 0-based direction, up to 1507
        flagMasses = 1508,
        flagScissor = 1509
    };

    CNode() = default;
    CNode(double x, double y, double z) : CCoordinate(x, y, z) {}

    int prefixKind() const override { return pkNode; }

    // --- supports (dirs: a set of ETDirection bits)
    void fixSupport(int dirs) { m_support.fixSupport(dirs); }
    void freeSupport(int dirs) { m_support.freeSupport(dirs); }
    bool isFixed(int dirs) const { return m_support.isFixed(dirs); }
    bool isFree(int dirs) const { return m_support.isFree(dirs); }
    bool isPinned() const { return m_support.isPinned(); }
    // The fixity bit mask; setting it replaces all six fixities.
    int supportState() const { return m_support.code(); }
    void supportState(int state) { m_support.code(state); }
    const CSupport& support() const { return m_support; }
    // True when a spring element of the model supports this node in direction dir (a single
    // ETDirection bit): a displacement spring along that axis, or a rotational one about it.
    bool springSupport(int dir) const;
    // True when the node is held at all: fixed in a direction or supported by a spring.
    bool isSupported() const;

    // --- masses: direction 0 the translational mass (kip*s^2/in), 63 the rotational mass
    // (kip*s^2*in); any other direction answers 0 and sets nothing.
    double mass(int dir) const;
    void mass(double value, int dir);

    bool isScissor() const { return m_scissor; }
    void isScissor(bool on) { m_scissor = on; }

    CData* clone() const override { return new CNode(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    CSupport m_support;
    double m_mass = 0;
    double m_rotationalMass = 0;
    bool m_scissor = false;
};
