/*
 * Stores the support code as one byte; a failed read, including a code above edAll, leaves 0.
 */
#include "QMTData/Support.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>

void CSupport::write(obfstream& out) const
{
    out << std::uint8_t(m_code);
}

bool CSupport::read(ibfstream& in)
{
    std::uint8_t c = 0;
    in >> c;
    if (c > edAll)
        in.setFailed();
    m_code = in ? c : 0;
    return in.good();
}
