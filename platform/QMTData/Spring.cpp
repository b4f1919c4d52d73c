/*
 * Copies, compares, validates and streams a spring element that sits at one node. The copying,
 * integrity and stream methods let CElement handle its part first, then deal with the spring's
 * type, direction cosines, stiffness and infinite flag. The direction check consults the global
 * theStructure, so the same spring can pass under one structure type and fail under another.
 */
#include "QMTData/Spring.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"

#include <cmath>

namespace {
constexpr int kVersion = 1;
// Serves both as the least length of the direction vector and as the size below which a single
// cosine counts as zero.
constexpr double kSmall = 1e-6;
} // namespace

void CSpring::copy(const CData& src)
{
    CElement::copy(src);
    auto* s = dynamic_cast<const CSpring*>(&src);
    if (!s)
        return;
    copyNode(*s, 1, flagNode);
    if (copies(flagStiffness)) {
        m_type = s->m_type;
        m_stiffness = s->m_stiffness;
        m_infinite = s->m_infinite;
    } else if (copies(flagStiffnessValue)) {
        // Leaves m_type alone, so a spring can take over the stiffness of another without changing
        // between displacement and rotational.
        m_stiffness = s->m_stiffness;
        m_infinite = s->m_infinite;
    }
    if (copies(flagDirection))
        for (int i = 0; i < 3; ++i)
            m_cos[i] = s->m_cos[i];
}

bool CSpring::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CSpring*>(&other);
    return o && CElement::isEqual(other) && m_type == o->m_type && m_cos[0] == o->m_cos[0] && m_cos[1] == o->m_cos[1]
        && m_cos[2] == o->m_cos[2] && m_stiffness == o->m_stiffness && m_infinite == o->m_infinite;
}

QString CSpring::checkIntegrity() const
{
    QString problem = CElement::checkIntegrity();
    if (problem.isEmpty())
        problem = checkDirection();
    if (!problem.isEmpty())
        return problem;
    // The negated comparison also catches a NaN stiffness, which "m_stiffness <= 0" would let
    // through.
    if (!m_infinite && !(m_stiffness > 0))
        return QStringLiteral("Spring %1 must have a positive stiffness.").arg(name());
    return {};
}

QString CSpring::checkDirection() const
{
    const double n = std::sqrt(m_cos[0] * m_cos[0] + m_cos[1] * m_cos[1] + m_cos[2] * m_cos[2]);
    if (n < kSmall)
        return QStringLiteral("Spring %1 has no direction.").arg(name());
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(m_cos[axis]) < kSmall)
            continue;
        // Rotations follow the three translations, so a rotational spring about Z asks for 2 + 3 =
        // 5. Each component that counts must be possible: in a plane frame a displacement spring
        // along (0.6, 0.8, 0) passes, while (0.6, 0, 0.8) fails at Z.
        const int dir = IntToETDir(axis + (isRotational() ? 3 : 0));
        if (!theStructure.canNodesDisplace(dir))
            return QStringLiteral("Spring %1 acts in a direction in which the structure's nodes cannot %2.")
                .arg(name(), isRotational() ? QStringLiteral("rotate") : QStringLiteral("move"));
    }
    return {};
}

void CSpring::write(obfstream& out) const
{
    CElement::write(out);
    writeVersion(out, kVersion);
    // The order and widths must match read; the type fits in one byte because it is 0 or 63.
    out << std::uint8_t(m_type) << m_cos[0] << m_cos[1] << m_cos[2] << m_stiffness << m_infinite;
}

bool CSpring::read(ibfstream& in)
{
    if (!CElement::read(in) || !readVersion(in, kVersion))
        return false;
    std::uint8_t type = 0;
    in >> type >> m_cos[0] >> m_cos[1] >> m_cos[2] >> m_stiffness >> m_infinite;
    if ((type != displacement && type != rotational) || !std::isfinite(m_cos[0]) || !std::isfinite(m_cos[1])
        || !std::isfinite(m_cos[2]) || !std::isfinite(m_stiffness))
        in.setFailed();
    // The type falls back to displacement after a failure, so m_type holds one of its two values
    // even when read answers false.
    m_type = in ? int(type) : int(displacement);
    return in.good();
}
