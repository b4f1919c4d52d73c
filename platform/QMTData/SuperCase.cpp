/*
 * Holds a weighted sum of analysis results as components, each naming a load case by identifier
 * and a result time. updateCaseArray rebuilds the list from the project and carries factors over,
 * while addComponent sets single entries. A component whose case is gone stays until purgeCases or
 * an update drops it; contributingCase, list and write pass over it. One case can own several
 * components, such as its maximum and minimum, so some methods count components and others
 * distinct cases.
 */
#include "QMTData/SuperCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Project.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int kVersion = 1;

bool sameTime(double a, double b)
{
    // Result times are doubles even where they serve as codes such as -3, so they are matched
    // within a tolerance.
    return std::fabs(a - b) < 1e-9;
}
} // namespace

CLoadCase* CSuperCase::superCaseInfo::loadCase() const
{
    return theProject.loadCaseById(caseId);
}

void CSuperCase::updateCaseArray()
{
    // The new list grows beside m_components, which must stay whole until the end because the old
    // factors are looked up in it.
    std::vector<superCaseInfo> updated;
    auto add = [&](const CLoadCase* lc, double time) {
        superCaseInfo info{lc->id(), time, false, 0.0};
        // Case and time must both match for a factor to carry over. When the static analysis
        // changes from first order to another type, a static component goes from -1 to -2, finds
        // no match and starts at 0.
        for (const superCaseInfo& old : m_components)
            if (old.caseId == info.caseId && sameTime(old.time, time)) {
                info.factor = old.factor;
                info.included = old.factor != 0.0;
            }
        updated.push_back(info);
    };
    // Every static type other than first order shares -2; resultTimeName tells them apart by the
    // project's setting.
    const double staticTime = theProject.designCriteria().staticAnalysisType() == saFirstOrder ? -1.0 : -2.0;
    for (ETLoadCase kind : {lcService, lcFactoredSource, lcFactored, lcResponse}) {
        const int n = theProject.loadCases(kind);
        for (int i = 1; i <= n; ++i) {
            const CLoadCase* lc = theProject.loadCase(kind, i);
            if (!lc || lc == this)
                continue;
            // The kind is tested first, so a response case gets one component whatever loads it
            // has. A case with envelopes gets two and no static one: a static, a moving-load and a
            // response case together give 1 + 2 + 1 = 4 components.
            if (kind == lcResponse)
                add(lc, -5.0);
            else if (lc->isTimeStep() || lc->haveMovingLoads()) {
                add(lc, -3.0);
                add(lc, -4.0);
            } else
                add(lc, staticTime);
        }
    }
    m_components = std::move(updated);
}

int CSuperCase::componentCases(bool includedOnly) const
{
    if (!includedOnly)
        return int(m_components.size());
    return int(
        std::count_if(m_components.begin(), m_components.end(), [](const superCaseInfo& c) { return c.included; }));
}

const CSuperCase::superCaseInfo* CSuperCase::caseInfo(int i, bool includedOnly) const
{
    if (i < 1)
        return nullptr;
    // The && stops before --i for a component that is filtered out, so i counts down only on
    // matches. With factors 1, 0 and 2, the second included component is the third in the list.
    for (const superCaseInfo& c : m_components)
        if ((!includedOnly || c.included) && --i == 0)
            return &c;
    return nullptr;
}

CSuperCase::superCaseInfo* CSuperCase::caseInfo(int i, bool includedOnly)
{
    return const_cast<superCaseInfo*>(std::as_const(*this).caseInfo(i, includedOnly));
}

void CSuperCase::addComponent(const CLoadCase* lc, double time, double factor)
{
    if (!lc || lc == this)
        return;
    for (superCaseInfo& c : m_components)
        if (c.caseId == lc->id() && sameTime(c.time, time)) {
            // Setting factor 0 excludes the component but keeps its entry in the list.
            c.factor = factor;
            c.included = factor != 0.0;
            return;
        }
    m_components.push_back(superCaseInfo{lc->id(), time, factor != 0.0, factor});
}

QString CSuperCase::resultTimeName(double time, const CLoadCase* lc)
{
    if (sameTime(time, -1.0))
        return QStringLiteral("First Order");
    if (sameTime(time, -2.0))
        return theProject.designCriteria().staticAnalysisType() == saSecondOrder ? QStringLiteral("Second Order")
                                                                                 : QStringLiteral("P-Delta");
    if (sameTime(time, -3.0))
        return QStringLiteral("Maximum");
    if (sameTime(time, -4.0))
        return QStringLiteral("Minimum");
    if (sameTime(time, -5.0))
        return QStringLiteral("Response");
    // The codes have been ruled out by now, so 2.5 is shown as "Time 2.5" for a time-step case and
    // as "Result 2.5" for any other or for null.
    if (lc && lc->isTimeStep())
        return QStringLiteral("Time %1").arg(time, 0, 'g', 6);
    return QStringLiteral("Result %1").arg(time, 0, 'g', 6);
}

int CSuperCase::contributingCases() const
{
    int n = 0;
    // Asks for case 1, 2 and so on until null, so the count agrees with contributingCase by
    // construction. Each call scans the components from the start.
    for (int i = 1; contributingCase(i); ++i)
        ++n;
    return n;
}

CLoadCase* CSuperCase::contributingCase(int i) const
{
    // The distinct cases of the included components, in component order.
    std::vector<std::uint32_t> seen;
    for (const superCaseInfo& c : m_components) {
        // A case included with both its maximum and its minimum counts once, at the place of its
        // first included component.
        if (!c.included || std::find(seen.begin(), seen.end(), c.caseId) != seen.end())
            continue;
        CLoadCase* lc = c.loadCase();
        if (!lc)
            continue;
        seen.push_back(c.caseId);
        // seen holds at least one entry here, so an i below 1 never matches and ends in null.
        if (int(seen.size()) == i)
            return lc;
    }
    return nullptr;
}

bool CSuperCase::isContributing(const CLoadCase* lc) const
{
    return lc && std::any_of(m_components.begin(), m_components.end(), [&](const superCaseInfo& c) {
               return c.included && c.caseId == lc->id();
           });
}

void CSuperCase::purgeCases(const CLoadCase* removed)
{
    // The removed case is matched by identifier, so its components go even if the project still
    // finds it. Without an argument only components whose case cannot be found are dropped.
    std::erase_if(m_components,
                  [&](const superCaseInfo& c) { return (removed && c.caseId == removed->id()) || !c.loadCase(); });
}

bool CSuperCase::linksAreValid(const CProject& project) const
{
    return std::all_of(m_components.begin(), m_components.end(), [&](const superCaseInfo& c) {
        const CLoadCase* lc = project.loadCaseById(c.caseId);
        // updateCaseArray never adds superpositions or mode shapes, but addComponent does not
        // check the kind and read takes any identifier, so both are ruled out here.
        return lc && lc != this && lc->kind() != lcSuper && lc->kind() != lcModeShape;
    });
}

double CSuperCase::effectiveFactor(const CLoadCase* lc) const
{
    double f = 0.0;
    // The included components of one case add up: 1.2 on its maximum and 0.5 on its minimum give
    // 1.7. A null case gives 0.
    for (const superCaseInfo& c : m_components)
        if (c.included && lc && c.caseId == lc->id())
            f += c.factor;
    return f;
}

void CSuperCase::copy(const CData& src)
{
    CDependentCase::copy(src);
    auto* s = dynamic_cast<const CSuperCase*>(&src);
    // Either flag takes the whole list, since factors are stored inside the components.
    if (s && (copies(flagContents) || copies(flagFactors)))
        m_components = s->m_components;
}

bool CSuperCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CSuperCase*>(&other);
    return o && CDependentCase::isEqual(other) && m_components == o->m_components;
}

QString CSuperCase::list(int field, int a, int b, int c, int d) const
{
    if (field != 29)
        return CDependentCase::list(field, a, b, c, d);
    QStringList terms;
    // A term reads like "1.2*Dead (P-Delta)". Name and time text go into one arg call, so a "%3"
    // inside a case name is not filled in by mistake.
    for (const superCaseInfo& info : m_components)
        if (const CLoadCase* lc = info.loadCase(); info.included && lc)
            terms << QStringLiteral("%1*%2 (%3)")
                         .arg(info.factor, 0, 'g', 4)
                         .arg(lc->name(), resultTimeName(info.time, lc));
    return terms.join(QStringLiteral(" + ")).left(2047);
}

void CSuperCase::write(obfstream& out) const
{
    CDependentCase::write(out);
    writeVersion(out, kVersion);
    // Components without a case are filtered out first, because the count is written ahead of the
    // records and must match them.
    std::vector<superCaseInfo> components;
    for (const superCaseInfo& c : m_components)
        if (c.loadCase())
            components.push_back(c);
    out << std::int32_t(components.size());
    for (const superCaseInfo& c : components)
        out << c.caseId << c.time << c.included << c.factor;
}

bool CSuperCase::read(ibfstream& in)
{
    if (!CDependentCase::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t count = 0;
    in >> count;
    // A record takes 4 + 8 + 1 + 8 = 21 bytes. The count is tested before assign, which would
    // otherwise allocate whatever a damaged file asks for.
    if (count < 0 || !in.canHold(count, 4 + 8 + 1 + 8)) {
        in.setFailed();
        return false;
    }
    // Identifiers are taken as they come; linksAreValid checks them against a project.
    m_components.assign(size_t(count), superCaseInfo{});
    for (superCaseInfo& c : m_components)
        in >> c.caseId >> c.time >> c.included >> c.factor;
    return in.good();
}
