/*
 * Changes, copies, compares and stores a load's type, direction and magnitude on top of what CLoad
 * keeps. The setters silently ignore a code they do not accept, while read() fails the stream.
 */
#include "QMTData/ConcentratedLoad.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>

namespace {
constexpr int kVersion = 1;
}

void CConcentratedLoad::type(int type)
{
    if (type == nlLoad || type == nlSettlement)
        m_type = ETNodalLoad(type);
}

void CConcentratedLoad::direction(int direction)
{
    if (ETDirToInt(direction) >= 0)
        m_direction = ETDirection(direction);
}

bool CConcentratedLoad::scaleMagnitude(double factor, double add)
{
    // The factor is applied before the addition: -10 with factor 2 and add 5 becomes -15.
    m_magnitude = factor * m_magnitude + add;
    return true;
}

void CConcentratedLoad::copy(const CData& src)
{
    CLoad::copy(src);
    auto* s = dynamic_cast<const CConcentratedLoad*>(&src);
    if (!s)
        return;
    // Each field is copied only if its group is selected, so a partial copy leaves the others
    // unchanged.
    if (copiesGroup(flagType))
        m_type = s->m_type;
    if (copiesGroup(flagDirection))
        m_direction = s->m_direction;
    if (copiesGroup(flagMagnitude))
        m_magnitude = s->m_magnitude;
}

bool CConcentratedLoad::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CConcentratedLoad*>(&other);
    return o && CLoad::isEqual(other) && m_type == o->m_type && m_direction == o->m_direction
        && m_magnitude == o->m_magnitude;
}

void CConcentratedLoad::write(obfstream& out) const
{
    CLoad::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_type) << std::int32_t(m_direction) << m_magnitude;
}

bool CConcentratedLoad::read(ibfstream& in)
{
    if (!CLoad::read(in) || !readVersion(in, kVersion))
        return false;
    m_type = ETNodalLoad(readCode(in, nlLoad, nlSettlement));
    const int direction = readCode(in, edX, edRZ);
    in >> m_magnitude;
    // The range check above still lets through codes between edX and edRZ that are not a single
    // direction. They fail the stream, and edY is stored so that the member never holds such a
    // code.
    if (ETDirToInt(direction) < 0)
        in.setFailed();
    m_direction = ETDirection(ETDirToInt(direction) < 0 ? edY : direction);
    return in.good();
}
