/*
 * Works out a contributing case's factor from a table with one factor per load source and one case
 * factor over the whole table. The effectiveFactor override leads to factor(lc), which finds the
 * case's source and multiplies the two. Copying, comparing and saving extend the base class's
 * versions, and read takes the fields in the order write puts them.
 */
#include "QMTData/FactoredSourceCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ServiceCase.h"

#include <cstdint>

namespace {
constexpr int kVersion = 1;
}

double CFactoredSourceCase::factor(ETLoadSource source, bool scaled, bool) const
{
    if (!IsValidLoadSource(source))
        return 0.0;
    // With a source factor of 1.6 and a case factor of 0.75, scaled gives 1.2 and unscaled 1.6.
    return m_factors[size_t(source)] * (scaled ? m_caseFactor : 1.0);
}

void CFactoredSourceCase::setFactor(ETLoadSource source, double value)
{
    if (IsValidLoadSource(source))
        m_factors[size_t(source)] = value;
}

double CFactoredSourceCase::factor(const CLoadCase* lc) const
{
    // The source comes from a service case, so any other kind of case gives 0.
    auto* sc = dynamic_cast<const CServiceCase*>(lc);
    if (!sc || findCase(lc) < 0)
        return 0.0;
    return factor(sc->loadSource(), true);
}

void CFactoredSourceCase::copy(const CData& src)
{
    CDependentCase::copy(src);
    auto* s = dynamic_cast<const CFactoredSourceCase*>(&src);
    if (!s)
        return;
    if (copies(flagFactors))
        m_factors = s->m_factors;
    if (copies(flagCaseFactor))
        m_caseFactor = s->m_caseFactor;
}

bool CFactoredSourceCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CFactoredSourceCase*>(&other);
    return o && CDependentCase::isEqual(other) && m_factors == o->m_factors && m_caseFactor == o->m_caseFactor;
}

void CFactoredSourceCase::write(obfstream& out) const
{
    CDependentCase::write(out);
    writeVersion(out, kVersion);
    out << m_caseFactor << std::int32_t(kLoadSources);
    for (double f : m_factors)
        out << f;
}

bool CFactoredSourceCase::read(ibfstream& in)
{
    if (!CDependentCase::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t count = 0;
    in >> m_caseFactor >> count;
    // A shorter table is accepted, its missing sources staying at 0; a longer one fails the
    // stream.
    if (count < 0 || count > kLoadSources || !in.canHold(count, sizeof(double))) {
        in.setFailed();
        return false;
    }
    m_factors.fill(0.0);
    for (int i = 0; i < count; ++i)
        in >> m_factors[size_t(i)];
    return in.good();
}
