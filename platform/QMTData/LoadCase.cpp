/*
 * Creates load cases by kind and holds what they have in common: the ignore flag and the list of
 * result sets. Questions about results are passed on to that list, which each case creates for
 * itself and never shares. Result cases are addressed either by number (an int) or by time key (a
 * double), so the argument's type decides which overload runs. Copying, comparing and the record
 * deal with the ignore flag on top of the CData part and leave results out.
 */
#include "QMTData/LoadCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SuperCase.h"

namespace {
constexpr int kVersion = 1;
}

CLoadCase* CLoadCase::create(ETLoadCase kind)
{
    switch (kind) {
    case lcService:
        return new CServiceCase;
    case lcFactoredSource:
        return new CFactoredSourceCase;
    case lcFactored:
        return new CFactoredCase;
    case lcModeShape:
        return new CModeShapeCase;
    case lcResponse:
        return new CResponseCase;
    case lcSuper:
        return new CSuperCase;
    }
    return nullptr;
}

CLoadCase::CLoadCase() : m_results(std::make_unique<CResultCaseList>(this))
{
}

CLoadCase::CLoadCase(const QString& name) : CData(name), m_results(std::make_unique<CResultCaseList>(this))
{
}

// The list is built for this case, not taken from the other one, because it is constructed with a
// pointer to its case. The non-converged flag also starts at false.
CLoadCase::CLoadCase(const CLoadCase& other)
    : CData(other), m_ignore(other.m_ignore), m_results(std::make_unique<CResultCaseList>(this))
{
}

// Defined here because deleting the result list needs the complete CResultCaseList, which the
// header only declares.
CLoadCase::~CLoadCase() = default;

bool CLoadCase::areAnyResultsValid() const
{
    return m_results->anyValid();
}

bool CLoadCase::areResultsValid(int k) const
{
    return m_results->isValid(k);
}

bool CLoadCase::areResultsValid(double time) const
{
    return m_results->isValidAtTime(time);
}

int CLoadCase::resultCaseCount(bool withEnvelopes) const
{
    return m_results->count(withEnvelopes);
}

double CLoadCase::resultCaseTime(int k) const
{
    return m_results->time(k);
}

CResultCase* CLoadCase::resultCase(int k) const
{
    return m_results->at(k);
}

CResultCase* CLoadCase::resultCase(double time) const
{
    return m_results->atTime(time);
}

bool CLoadCase::isAnEnvelopedCase() const
{
    return areResultsValid(kEnvelopeMaxResultTime) && areResultsValid(kEnvelopeMinResultTime);
}

CResultCase* CLoadCase::firstShownResultCase() const
{
    // The keys are tried in order of preference and are doubles on purpose: an int -2 would select
    // the overload that takes a result case number.
    for (double key : {-2.0, -1.0, -3.0})
        if (CResultCase* rc = areResultsValid(key) ? resultCase(key) : nullptr)
            return rc;
    return areAnyResultsValid() ? resultCase(1) : nullptr;
}

CLoadCase& CLoadCase::operator=(const CLoadCase& other)
{
    CData::operator=(other);
    // The results and the non-converged flag both stay, so they keep describing the same analysis
    // of this case.
    m_ignore = other.m_ignore;
    return *this;
}

void CLoadCase::giveDefaultName()
{
    name(theProject.newCaseName(kind(), defaultNamePrefix()));
}

void CLoadCase::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CLoadCase*>(&src);
    if (!s)
        return;
    if (copies(flagIgnore))
        m_ignore = s->m_ignore;
}

bool CLoadCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CLoadCase*>(&other);
    // The cast only proves that the other is some load case; the kind test keeps a service case
    // from equalling a combination. Results are not compared, so analysing a case does not make it
    // differ.
    return o && CData::isEqual(other) && o->kind() == kind() && o->m_ignore == m_ignore;
}

QString CLoadCase::checkIntegrity() const
{
    // Trimming makes a name of blanks count as no name.
    if (name().trimmed().isEmpty())
        return QStringLiteral("The load case has no name.");
    return CData::checkIntegrity();
}

QString CLoadCase::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    // Only the three combining kinds have a category to show. Its value indexes the name table
    // directly, so table and enumeration must keep the same order; the seismic field below works
    // the same way.
    case 2:
        return kind() == lcFactored || kind() == lcFactoredSource || kind() == lcSuper
            ? QString::fromLatin1(CombinationName[combinationType()])
            : QStringLiteral("-NA-");
    case 3:
        return kind() == lcFactored || kind() == lcFactoredSource || kind() == lcSuper
            ? QString::fromLatin1(SeismicCombinationName[seismicType()])
            : QStringLiteral("-NA-");
    case 4:
        return areAnyResultsValid() ? QStringLiteral("Yes") : QStringLiteral("No");
    // The bound is tested first because the kind serves as an index into LoadCaseName.
    case 5:
        // The project's envelope is of no kind of its lists (CEnvelopeCase).
        return kind() >= kLoadCaseKinds ? QStringLiteral("Envelope") : QString::fromLatin1(LoadCaseName[kind()]);
    default:
        return CData::list(field, a, b, c, d);
    }
}

void CLoadCase::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << m_ignore;
}

bool CLoadCase::read(ibfstream& in)
{
    // The order mirrors write: the CData part, the version, then the flag. The first failure stops
    // the reading.
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    in >> m_ignore;
    return in.good();
}
