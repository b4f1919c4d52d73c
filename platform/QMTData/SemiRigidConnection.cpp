/*
 * Writes the law as type, k1, k2, moment and n and reads it back in that order, refusing unknown
 * types and non-finite numbers.
 */
#include "QMTData/SemiRigidConnection.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cmath>
#include <cstdint>

void CSemiRigidConnection::write(obfstream& out) const
{
    out << std::int32_t(m_type) << m_k1 << m_k2 << m_moment << std::int32_t(m_n);
}

bool CSemiRigidConnection::read(ibfstream& in)
{
    std::int32_t t = 0, n = 0;
    in >> t >> m_k1 >> m_k2 >> m_moment >> n;
    if (t < constant || t > powerModel || !std::isfinite(m_k1) || !std::isfinite(m_k2) || !std::isfinite(m_moment))
        in.setFailed();
    // A failed read leaves a valid type.
    m_type = in ? t : constant;
    m_n = n;
    return in.good();
}
