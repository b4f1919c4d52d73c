/*
 * Keeps a node's fixities, masses and scissor flag on top of its coordinates, and answers whether
 * anything holds it. Support by springs is not stored here but worked out at each call from the
 * model's spring elements. Copying, comparing, writing and reading each cover the CCoordinate part
 * and then the node's own members, so a new member has to be added to all four.
 */
#include "QMTData/Node.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Model.h"
#include "QMTData/Spring.h"

#include <cmath>

BV_POOLED_ALLOCATION_DEFINE(CNode)

namespace {
constexpr int kVersion = 1;
}

bool CNode::springSupport(int dir) const
{
    const int d = ETDirToInt(dir);
    if (d < 0)
        return false;
    const int axis = d % 3;
    const bool rotational = d >= 3;
    for (CElement* e : theModel.elements(eeSpring, EScope::All)) {
        auto* s = static_cast<CSpring*>(e);
        if (s->node() != this || s->isRotational() != rotational)
            continue;
        // A spring need not lie along the axis: cosines of 0.6 on X and 0.8 on Y make it count for
        // both, while one of 1e-9 is dropped as rounding.
        if (std::fabs(s->cosine(axis)) > 1e-6)
            return true;
    }
    return false;
}

bool CNode::isSupported() const
{
    if (supportState() & edAll)
        return true;
    // Each call walks the model's springs again, up to six times for an unsupported node, so the
    // cheap fixity test comes first.
    for (int dir : {edX, edY, edZ, edRX, edRY, edRZ})
        if (springSupport(dir))
            return true;
    return false;
}

double CNode::mass(int dir) const
{
    if (dir == 0)
        return m_mass;
    if (dir == edAll)
        return m_rotationalMass;
    return 0;
}

void CNode::mass(double value, int dir)
{
    if (dir == 0)
        m_mass = value;
    else if (dir == edAll)
        m_rotationalMass = value;
}

void CNode::copy(const CData& src)
{
    CCoordinate::copy(src);
    auto* s = dynamic_cast<const CNode*>(&src);
    if (!s)
        return;
    if (copies(flagSupports)) {
        m_support = s->m_support;
    } else if (isCopyFlagSet(flagSupportGroup)) {
        m_support.takeDirections(s->m_support, flaggedDirections(flagSupportX));
    }
    if (copies(flagMasses)) {
        m_mass = s->m_mass;
        m_rotationalMass = s->m_rotationalMass;
    }
    if (copies(flagScissor))
        m_scissor = s->m_scissor;
}

bool CNode::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CNode*>(&other);
    return o && CCoordinate::isEqual(other) && m_support == o->m_support && m_mass == o->m_mass
        && m_rotationalMass == o->m_rotationalMass && m_scissor == o->m_scissor;
}

QString CNode::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 5:
        return QString::number(supportState());
    case 6:
        return QString::number(m_mass);
    case 7:
        return QString::number(m_rotationalMass);
    default:
        return CCoordinate::list(field, a, b, c, d);
    }
}

void CNode::write(obfstream& out) const
{
    CCoordinate::write(out);
    writeVersion(out, kVersion);
    m_support.write(out);
    out << m_mass << m_rotationalMass << m_scissor;
}

bool CNode::read(ibfstream& in)
{
    if (!CCoordinate::read(in) || !readVersion(in, kVersion) || !m_support.read(in))
        return false;
    in >> m_mass >> m_rotationalMass >> m_scissor;
    // A NaN or infinite mass marks the stream failed, which makes the result below false.
    if (!std::isfinite(m_mass) || !std::isfinite(m_rotationalMass))
        in.setFailed();
    return in.good();
}
