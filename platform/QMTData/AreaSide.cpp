/*
 * Ties a side to areas by its two end points alone, in either direction, and copies, compares and
 * stores it. No link to an area is kept, so moving the points changes which areas the side
 * reports. Writing and reading must keep one order: base data, version, points, support, override
 * flag.
 */
#include "QMTData/AreaSide.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/Model.h"

namespace {
constexpr int kVersion = 1;
}

bool CAreaSide::joins(const CCoordinate& a, const CCoordinate& b) const
{
    return (m_start.isAt(a) && m_end.isAt(b)) || (m_start.isAt(b) && m_end.isAt(a));
}

bool CAreaSide::hasArea(const CArea& area) const
{
    const CChain& chain = area.boundary();
    const int n = chain.points();
    // Points count from 1 and i % n + 1 closes the chain: with n = 4, edge 4 runs from point 4
    // back to point 1. A side spanning two edges matches neither.
    for (int i = 1; i <= n; ++i)
        if (joins(*chain.point(i), *chain.point(i % n + 1)))
            return true;
    return false;
}

QString CAreaSide::getAreaNames() const
{
    QStringList names;
    for (const CArea* a : theModel.areas(EScope::All))
        if (a && hasArea(*a))
            names << a->name();
    return names.join(QStringLiteral(", "));
}

void CAreaSide::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CAreaSide*>(&src);
    if (!s)
        return;
    if (isCopyNormal()) {
        m_start = s->m_start;
        m_end = s->m_end;
    }
    if (copies(flagSupports)) {
        m_support = s->m_support;
    } else if (isCopyFlagSet(flagSupportGroup)) {
        // Reached only when the whole support is not copied; directions without a flag keep their
        // fixity.
        m_support.takeDirections(s->m_support, flaggedDirections(flagSupportX));
    }
    if (copies(flagOverride))
        m_override = s->m_override;
}

bool CAreaSide::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CAreaSide*>(&other);
    return o && CData::isEqual(other) && m_start.isEqual(o->m_start) && m_end.isEqual(o->m_end)
        && m_support == o->m_support && m_override == o->m_override;
}

void CAreaSide::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    m_start.write(out);
    m_end.write(out);
    m_support.write(out);
    out << m_override;
}

bool CAreaSide::read(ibfstream& in)
{
    // Stops at the first failure, so members read before it already hold new values.
    if (!CData::read(in) || !readVersion(in, kVersion) || !m_start.read(in) || !m_end.read(in) || !m_support.read(in))
        return false;
    in >> m_override;
    return in.good();
}
