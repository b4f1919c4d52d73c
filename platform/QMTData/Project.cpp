/*
 * Keeps a project's load cases by kind, with its envelope case, groups, analysis settings, saved
 * views and reports, and reads, writes and compares them. The lists in m_cases own the cases;
 * m_byId is a lookup beside them, so code that adds or removes cases must update it or clear
 * m_indexValid. Places given to callers count from 1, and 0 or null means nothing found. Reading
 * fills a separate staged project, whose data is swapped in once the whole stream has been
 * accepted. Settings shared between projects, such as the trucks, wait in Staged and are applied
 * at that same moment.
 */
#include "QMTData/Project.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaManager.h"
#include "QMTData/DataLinks.h"
#include "QMTData/DependentCase.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/Envelope.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/ObjectsEqual.h"
#include "QMTData/Report.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/SavedView.h"
#include "QMTData/ServiceCase.h"

#include <QStringList>

#include <algorithm>

namespace {
// 2: the plates the areas are meshed into, in all, after the trucks.
constexpr int kVersion = 3;
// Taken by the constructor, newProject and adopt, so an object whose contents are replaced also
// changes its identifier. Staged projects use numbers up too, so the identifiers in use may have
// gaps.
std::uint32_t gNextProjectId = 1;
} // namespace

// Shared settings read from a stream but not yet in force. They are held here so that a read that
// fails halfway leaves the live ones alone; adopt applies them. The mesh count starts at the
// default because version 1 streams carry none.
struct CProject::Staged
{
    CResponseCase::Settings response;
    CMovingLoadManager trucks;
    int meshElementCount = CAreaManager::kDefaultElementCount;
};

const char PerformanceName[5][11] = {"Automatic", "Fast", "Normal", "Accurate", "Custom"};
// One row per setting, in the order of PerformanceName. performance() takes the first four columns
// as section counts: no loads, full span, partial span, concentrated. The extern gives the const
// array external linkage, which it would otherwise lack.
extern const int defPerform[5][5] = {
    {5, 9, 17, 21, 10}, {3, 5, 9, 11, 10}, {5, 9, 17, 21, 10}, {11, 21, 41, 51, 10}, {5, 9, 17, 21, 10},
};

QString CProject::smVersionText;

// The envelope case is made in the initialiser list and then stays with this object for life:
// clearing and swapping only invalidate its results.
CProject::CProject() : m_fileVersion(kVersion), m_envelope(std::make_unique<CEnvelopeCase>())
{
    // Only the project's own data: the class-wide settings it shares (dynamic-analysis settings,
    // trucks) are other objects, reset by newProject().
    clearData();
    m_id = gNextProjectId++;
    m_savedViews.setFactory([] { return new CSavedView; });
    m_savedReports.setFactory([] { return new CReport; });
}

// Defined here because destroying the pointer to Staged needs the complete struct, which the class
// declaration does not have.
CProject::~CProject() = default;

void CProject::setup(int, const QString& versionText, bool)
{
    smVersionText = versionText;
}

// Sets the project's own members back to their defaults, but leaves its identifier and the shared
// settings as they are.
void CProject::clearData()
{
    for (auto& list : m_cases)
        list.clear();
    if (m_envelope)
        m_envelope->results().invalidate();
    m_groups.clear();
    m_history.clear();
    m_savedReports.clear();
    m_savedViews.clear();
    m_title.clear();
    m_billing.clear();
    m_company.clear();
    m_engineer.clear();
    m_annotation.clear();
    m_creator.clear();
    m_creatorCompany.clear();
    m_createDate.clear();
    m_mode = pmNormal;
    m_autoModes = false;
    m_autoModeCount = 0;
    m_envelopes = false;
    m_beamTop = false;
    m_ignoreOffsets = false;
    m_neglectNonlinear = false;
    m_forceTolerance = 0.001;
    m_displacementTolerance = 0.001;
    // Setting 2 gives section counts 5, 9, 17 and 21 from the table; the zeros count only for the
    // custom setting, 4.
    performance(2, 0, 0, 0, 0);
    m_criteria = CDesignCriteria();
    m_fileVersion = kVersion;
    // m_byId still holds the addresses of the cases destroyed above, so it must be rebuilt before
    // the next lookup.
    m_indexValid = false;
}

void CProject::newProject()
{
    clearData();
    resetSharedSettings();
    m_id = gNextProjectId++;
    touchUITime();
}

// Kept apart from clearData, which also runs when a temporary project is built and filled during a
// read: resetting there would wipe the settings of the project still in use.
void CProject::resetSharedSettings()
{
    CResponseCase::resetSettings();
    theMovingLoadManager.clear();
    theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
    CDesignObjects::clearAll();
}

void CProject::setAutoModeShapes(bool want, int count)
{
    m_autoModes = want;
    m_autoModeCount = std::max(count, 0);
}

// Each tolerance is judged by itself: a zero, negative or NaN value leaves the earlier one
// standing while the other may still change.
void CProject::setNonlinearTolerances(double force, double displacement)
{
    if (force > 0.0)
        m_forceTolerance = force;
    if (displacement > 0.0)
        m_displacementTolerance = displacement;
}

// A setting outside 0 to 4 changes nothing. Settings 0 to 3 ignore the four counts and use the
// table.
void CProject::performance(int setting, int noLoads, int fullSpan, int partialSpan, int concentrated)
{
    if (setting < 0 || setting > 4)
        return;
    m_performance = setting;
    if (setting != 4) {
        for (int k = 0; k < 4; ++k)
            m_sections[size_t(k)] = defPerform[setting][k];
        return;
    }
    // Custom counts: at least 3, and odd so that a section falls at mid-span.
    const int counts[4] = {noLoads, fullSpan, partialSpan, concentrated};
    // The upper limit is itself odd, so stepping an even count up cannot pass it: 2 becomes 3, 10
    // becomes 11, 200 and 500 become 201.
    for (int k = 0; k < 4; ++k) {
        int n = std::clamp(counts[k], 3, 201);
        if (n % 2 == 0)
            ++n;
        m_sections[size_t(k)] = n;
    }
}

// Counts from 0, unlike the places of load cases, and gives 0 for an index outside the four.
int CProject::memberSections(int i) const
{
    return i >= 0 && i < 4 ? m_sections[size_t(i)] : 0;
}

// --- load cases ---------------------------------------------------------------------------

void CProject::rebuildIndex() const
{
    m_byId.clear();
    for (const auto& list : m_cases)
        for (const auto& lc : list)
            m_byId[lc->id()] = lc.get();
    // emplace leaves an entry that is already there, so a load case with the envelope's identifier
    // would be found before the envelope.
    m_byId.emplace(m_envelope->id(), m_envelope.get());
    m_indexValid = true;
}

// Identifier 0 means no case. An entry is believed only while its case still answers to the
// identifier; otherwise the index is rebuilt once, so asking for an unknown identifier costs a
// pass over all the cases.
CLoadCase* CProject::loadCaseById(std::uint32_t id) const
{
    if (id == 0)
        return nullptr;
    if (!m_indexValid)
        rebuildIndex();
    auto it = m_byId.find(id);
    if (it != m_byId.end() && it->second->id() == id)
        return it->second;
    // A case may have changed its identifier since the index was built: look again.
    rebuildIndex();
    it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// Must apply the same conditions as loadCase(kind, i, ...), so that places 1 to this count are the
// ones that method can answer.
int CProject::loadCases(ETLoadCase kind, bool withResults, bool selectedOnly) const
{
    if (kind < 0 || kind >= kLoadCaseKinds)
        return 0;
    if (!withResults && !selectedOnly)
        return int(m_cases[kind].size());
    return int(std::count_if(m_cases[kind].begin(), m_cases[kind].end(), [&](const auto& lc) {
        return (!withResults || lc->areAnyResultsValid()) && (!selectedOnly || lc->isSelected());
    }));
}

CLoadCase* CProject::loadCase(ETLoadCase kind, int i, bool withResults, bool selectedOnly) const
{
    if (kind < 0 || kind >= kLoadCaseKinds || i < 1)
        return nullptr;
    if (!withResults && !selectedOnly)
        return i <= int(m_cases[kind].size()) ? m_cases[kind][size_t(i - 1)].get() : nullptr;
    // The countdown stands last in the condition so that only matching cases use it up: for i = 2,
    // with results wanted and the first of three cases lacking them, the third is returned.
    for (const auto& lc : m_cases[kind])
        if ((!withResults || lc->areAnyResultsValid()) && (!selectedOnly || lc->isSelected()) && --i == 0)
            return lc.get();
    return nullptr;
}

// The comparison is exact, including case. Kinds are searched in order and the first match wins;
// the envelope is not searched.
CLoadCase* CProject::loadCase(const QString& name) const
{
    for (const auto& list : m_cases)
        for (const auto& lc : list)
            if (lc->name() == name)
                return lc.get();
    return nullptr;
}

CLoadCase* CProject::loadCase(const QString& name, ETLoadCase kind) const
{
    if (kind < 0 || kind >= kLoadCaseKinds)
        return nullptr;
    for (const auto& lc : m_cases[kind])
        if (lc->name() == name)
            return lc.get();
    return nullptr;
}

CLoadCase* CProject::isValid(const CLoadCase* lc) const
{
    // Compares addresses only: the case asked about may have been deleted, so it is never read.
    if (!lc)
        return nullptr;
    if (lc == m_envelope.get())
        return m_envelope.get();
    for (const auto& list : m_cases)
        for (const auto& owned : list)
            if (owned.get() == lc)
                return owned.get();
    return nullptr;
}

// Gives null for a case the project does not hold and for one that is not a service case, since
// dynamic_cast passes null through.
CServiceCase* CProject::isValidServiceCase(const CLoadCase* lc) const
{
    return dynamic_cast<CServiceCase*>(isValid(lc));
}

int CProject::index(const CLoadCase* lc) const
{
    // isValid comes first so that kind() is read only from a case known to exist. The envelope
    // passes that test too, hence the check of its kind before it indexes m_cases.
    if (!isValid(lc) || lc->kind() >= kLoadCaseKinds)
        return 0;
    const auto& list = m_cases[lc->kind()];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == lc)
            return int(i) + 1;
    return 0;
}

// The case's place in one run through the kinds: with 3 and 4 cases in the first two kinds, the
// second case of the third kind is 3 + 4 + 2 = 9. anyLoadCase takes the same number back to the
// case.
int CProject::reportLCIndex(const CLoadCase* lc) const
{
    const int i = index(lc);
    if (i == 0)
        return 0;
    int before = 0;
    for (int k = 0; k < lc->kind(); ++k)
        before += int(m_cases[size_t(k)].size());
    return before + i;
}

int CProject::allLoadCases() const
{
    int n = 0;
    for (const auto& list : m_cases)
        n += int(list.size());
    return n;
}

// Takes off the size of each list passed: with lists of 3 and 4, place 5 becomes place 2 of the
// second list.
CLoadCase* CProject::anyLoadCase(int i) const
{
    if (i < 1)
        return nullptr;
    for (const auto& list : m_cases) {
        if (i <= int(list.size()))
            return list[size_t(i - 1)].get();
        i -= int(list.size());
    }
    return nullptr;
}

int CProject::resultCases(bool withEnvelopes) const
{
    int n = 0;
    for (const auto& list : m_cases)
        for (const auto& lc : list)
            n += lc->results().validCount(withEnvelopes);
    return withEnvelopes ? n + m_envelope->results().validCount() : n;
}

// Walks the cases in the order resultCases counts them, with the envelope case's own results last.
// Both must treat withEnvelopes alike, or the places would run past the count.
CResultCase* CProject::resultCase(int i, bool withEnvelopes) const
{
    if (i < 1)
        return nullptr;
    for (const auto& list : m_cases)
        for (const auto& lc : list) {
            const int n = lc->results().validCount(withEnvelopes);
            if (i <= n)
                return lc->results().validAt(i, withEnvelopes);
            i -= n;
        }
    return withEnvelopes ? m_envelope->results().validAt(i) : nullptr;
}

// Looks at the load cases alone; results of the envelope case do not count.
bool CProject::haveAnyResults() const
{
    for (const auto& list : m_cases)
        for (const auto& lc : list)
            if (lc->areAnyResultsValid())
                return true;
    return false;
}

bool CProject::haveEnvelopeResults() const
{
    if (m_envelope->isAnEnvelopedCase())
        return true;
    for (const auto& list : m_cases)
        for (const auto& lc : list)
            if (lc->areResultsValid(kEnvelopeMaxResultTime) || lc->areResultsValid(kEnvelopeMinResultTime))
                return true;
    return false;
}

// Presents the single envelope case as a list of one or none, so that it can be counted and
// fetched like the other kinds.
int CProject::envelopeLoadCases(bool withResults) const
{
    return !withResults || m_envelope->areAnyResultsValid() ? 1 : 0;
}

CLoadCase* CProject::envelopeLoadCase(int i, bool withResults) const
{
    return i == 1 && envelopeLoadCases(withResults) == 1 ? m_envelope.get() : nullptr;
}

bool CProject::makeEnvelopes()
{
    return m_envelope->make(EnvelopeSources(*this));
}

void CProject::invalidateEnvelopes()
{
    m_envelope->results().invalidate();
}

void CProject::invalidateAllResults()
{
    invalidateEnvelopes();
    for (const auto& list : m_cases)
        for (const auto& lc : list)
            lc->results().invalidate();
}

// Ignores upper and lower case. The place in except is passed over, so a report need not clash
// with itself; places start at 1, so 0 leaves none out.
int CProject::savedReportNamed(const QString& name, int except) const
{
    for (int i = 1; i <= savedReportCount(); ++i)
        if (i != except && savedReport(i)->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

QString CProject::freeSavedReportName() const
{
    for (int n = 1;; ++n)
        if (const QString name = QStringLiteral("Report %1").arg(n); savedReportNamed(name) == 0)
            return name;
}

// Takes the lowest free number, looking at the names of all kinds: with LC1 and LC3 present, the
// prefix LC gives LC2. The loop ends because the cases are finite in number.
QString CProject::newCaseName(ETLoadCase, const QString& prefix) const
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!loadCase(name))
            return name;
    }
}

// On true the project owns the case; on false the caller still does. A case with a blank name is
// given a free one, and uniqueName refuses a name already in use by any kind.
bool CProject::add(CLoadCase* lc, bool uniqueName)
{
    if (!lc || isValid(lc) || lc->kind() < 0 || lc->kind() >= kLoadCaseKinds)
        return false;
    if (lc->name().trimmed().isEmpty())
        lc->name(newCaseName(lc->kind(), lc->defaultNamePrefix()));
    else if (uniqueName && loadCase(lc->name()))
        return false;
    // Two cases never share an identifier: a copy added as a new case becomes a case of its own.
    // (A new identifier is in no index: the index is looked at as it stands, and built again only
    // when an entry for the identifier is out of date, so that adding many cases stays linear.)
    if (!m_indexValid)
        rebuildIndex();
    auto it = m_byId.find(lc->id());
    // Reading the entry's case is sound because removing a case clears m_indexValid, which forces
    // the rebuild above.
    if (it != m_byId.end() && it->second->id() != lc->id()) {
        rebuildIndex();
        it = m_byId.find(lc->id());
    }
    if (it != m_byId.end())
        lc->newId();
    m_cases[lc->kind()].emplace_back(lc);
    m_byId[lc->id()] = lc;
    return true;
}

// Hands ownership to the caller. Null comes back for the envelope case and for a case that is not
// the project's.
CLoadCase* CProject::take(CLoadCase* lc)
{
    if (!isValid(lc) || lc == m_envelope.get())
        return nullptr;
    auto& list = m_cases[lc->kind()];
    auto it = std::find_if(list.begin(), list.end(), [lc](const auto& p) { return p.get() == lc; });
    // Released before the erase, which would otherwise delete the case about to be returned.
    CLoadCase* taken = it->release();
    list.erase(it);
    m_indexValid = false;
    // The envelope may have been taken over the case's results.
    invalidateEnvelopes();
    return taken;
}

bool CProject::remove(CLoadCase* lc, bool)
{
    CLoadCase* taken = take(lc);
    delete taken;
    return taken != nullptr;
}

// i is the place wanted after the move, held within the list: moving A of A, B, C, D to 3 gives B,
// C, A, D, as A is taken out before it is put back. The cases keep their addresses, so the index
// stays valid.
bool CProject::move(CLoadCase* lc, int i)
{
    const int from = index(lc);
    if (from == 0)
        return false;
    auto& list = m_cases[lc->kind()];
    const int to = std::clamp(i, 1, int(list.size()));
    auto item = std::move(list[size_t(from - 1)]);
    list.erase(list.begin() + (from - 1));
    list.insert(list.begin() + (to - 1), std::move(item));
    return true;
}

namespace {
// A service case with neither time steps nor moving loads; the static lists and the cases that
// allow loads both rest on this test.
bool isStaticService(const CLoadCase* lc)
{
    return lc->kind() == lcService && !lc->isTimeStep() && !lc->haveMovingLoads();
}
} // namespace

int CProject::staticLoadCases(bool withResults) const
{
    int n = 0;
    // Counts by asking for one place after another, which keeps the conditions in staticLoadCase
    // alone. Each question walks from the start, so the work grows with the square of the number
    // of cases.
    while (staticLoadCase(n + 1, withResults))
        ++n;
    return n;
}

CLoadCase* CProject::staticLoadCase(int i, bool withResults) const
{
    if (i < 1)
        return nullptr;
    // Service cases come first, then the two factored kinds; changing this order would renumber
    // the places. Only service cases must pass the static test.
    for (ETLoadCase kind : {lcService, lcFactoredSource, lcFactored})
        for (const auto& lc : m_cases[kind])
            if ((kind != lcService || isStaticService(lc.get())) && (!withResults || lc->areAnyResultsValid())
                && --i == 0)
                return lc.get();
    return nullptr;
}

int CProject::timeStepCases(bool withResults) const
{
    int n = 0;
    while (timeStepCase(n + 1, withResults))
        ++n;
    return n;
}

CServiceCase* CProject::timeStepCase(int i, bool withResults) const
{
    if (i < 1)
        return nullptr;
    // The cast relies on the list of service cases holding CServiceCase objects and nothing else.
    for (const auto& lc : m_cases[lcService])
        if (lc->isTimeStep() && (!withResults || lc->areAnyResultsValid()) && --i == 0)
            return static_cast<CServiceCase*>(lc.get());
    return nullptr;
}

int CProject::movingLoadCases(bool withResults) const
{
    int n = 0;
    while (movingLoadCase(n + 1, withResults))
        ++n;
    return n;
}

CServiceCase* CProject::movingLoadCase(int i, bool withResults) const
{
    if (i < 1)
        return nullptr;
    for (const auto& lc : m_cases[lcService])
        if (lc->haveMovingLoads() && (!withResults || lc->areAnyResultsValid()) && --i == 0)
            return static_cast<CServiceCase*>(lc.get());
    return nullptr;
}

int CProject::loadCasesThatAllowLoads() const
{
    // Needs the same test as loadCaseThatAllowsLoads, which numbers the cases counted here.
    return int(std::count_if(m_cases[lcService].begin(), m_cases[lcService].end(),
                             [](const auto& lc) { return isStaticService(lc.get()); }));
}

CServiceCase* CProject::loadCaseThatAllowsLoads(int i) const
{
    if (i < 1)
        return nullptr;
    for (const auto& lc : m_cases[lcService])
        if (isStaticService(lc.get()) && --i == 0)
            return static_cast<CServiceCase*>(lc.get());
    return nullptr;
}

int CProject::designLoadCases(int combinationType, bool withResults) const
{
    int n = 0;
    while (designLoadCase(combinationType, n + 1, withResults))
        ++n;
    return n;
}

CLoadCase* CProject::designLoadCase(int combinationType, int i, bool withResults) const
{
    if (i < 1)
        return nullptr;
    for (ETLoadCase kind : {lcFactoredSource, lcFactored})
        for (const auto& lc : m_cases[kind])
            if (lc->combinationType() == combinationType && (!withResults || lc->areAnyResultsValid()) && --i == 0)
                return lc.get();
    return nullptr;
}

// True only when there is at least one design case and none lacks results: one missing result ends
// the search with false, and a project without design cases also gives false.
bool CProject::designCasesHaveValidResults() const
{
    bool any = false;
    for (ETLoadCase kind : {lcFactoredSource, lcFactored})
        for (const auto& lc : m_cases[kind]) {
            if (!lc->isDesignCase())
                continue;
            if (!lc->areAnyResultsValid())
                return false;
            any = true;
        }
    return any;
}

int CProject::designCases(int combinationType, int seismicType) const
{
    int n = 0;
    for (ETLoadCase kind : {lcFactoredSource, lcFactored})
        for (const auto& lc : m_cases[kind])
            if (lc->combinationType() == combinationType && lc->seismicType() == seismicType)
                ++n;
    return n;
}

// --- groups -------------------------------------------------------------------------------

const CLoadCaseGroup* CProject::loadCaseGroup(int i) const
{
    // The address points into m_groups, so it should not be kept while groups are added or
    // cleared.
    return i >= 1 && i <= loadCaseGroups() ? &m_groups[size_t(i - 1)] : nullptr;
}

const CLoadCaseGroup* CProject::loadCaseGroup(const QString& name) const
{
    for (const CLoadCaseGroup& g : m_groups)
        if (g.GetName() == name)
            return &g;
    return nullptr;
}

// Refuses an empty name or one already present, compared exactly, so that a group can be found by
// its name.
bool CProject::addLoadCaseGroupName(const QString& name)
{
    if (name.isEmpty() || loadCaseGroup(name))
        return false;
    m_groups.emplace_back(name);
    return true;
}

QString CProject::getAutogeneratedLoadComboGroupNames() const
{
    QStringList names;
    for (const CLoadCaseGroup& g : m_groups)
        names << g.GetName();
    return names.join(QStringLiteral(", "));
}

// --- reading and writing ------------------------------------------------------------------

void CProject::removeAllLoadCases()
{
    for (auto& list : m_cases)
        list.clear();
    m_byId.clear();
    m_indexValid = false;
}

void CProject::write(obfstream& out, bool withLoadCases) const
{
    // The order of writing is the format: readStaged must take the same fields in the same order,
    // and a new field needs a higher kVersion and a version test there. The current version is
    // written whatever version the project was read from.
    out << std::uint16_t(kVersion) << m_title << m_billing << m_company << m_engineer << m_annotation << m_creator
        << m_creatorCompany << m_createDate << m_autoModes << std::int32_t(m_autoModeCount) << m_envelopes << m_beamTop
        << m_ignoreOffsets << m_neglectNonlinear << m_forceTolerance << m_displacementTolerance
        << std::int32_t(m_performance);
    for (int n : m_sections)
        out << std::int32_t(n);
    m_criteria.write(out);
    // These settings come from the shared objects, not from this project's members.
    CResponseCase::writeSettings(out);
    theMovingLoadManager.write(out);
    out << std::int32_t(theAreaManager.totalElementCount());
    out << std::int32_t(m_groups.size());
    for (const CLoadCaseGroup& g : m_groups)
        out << g.GetName();
    out << std::int32_t(kLoadCaseKinds);
    for (const auto& list : m_cases) {
        // Without load cases a count of zero is still written for each kind, so the layout stays
        // the same for the reader.
        out << std::int32_t(withLoadCases ? list.size() : 0);
        if (withLoadCases)
            for (const auto& lc : list)
                lc->write(out);
    }
    m_savedReports.write(out);
    m_savedViews.write(out);
    out << std::int32_t(m_history.size());
    for (const AnalysisRun& run : m_history)
        out << std::int64_t(run.when) << run.what;
}

// Exchanges the data member by member, so a new one must be added here too. The identifiers,
// envelope cases and Staged parts stay where they are.
void CProject::swapData(CProject& o)
{
    // Each project keeps its envelope case (windows may hold its result cases); the results it
    // held belong to the other cases.
    m_envelope->results().invalidate();
    o.m_envelope->results().invalidate();
    std::swap(m_fileVersion, o.m_fileVersion);
    std::swap(m_title, o.m_title);
    std::swap(m_billing, o.m_billing);
    std::swap(m_company, o.m_company);
    std::swap(m_engineer, o.m_engineer);
    std::swap(m_annotation, o.m_annotation);
    std::swap(m_creator, o.m_creator);
    std::swap(m_creatorCompany, o.m_creatorCompany);
    std::swap(m_createDate, o.m_createDate);
    std::swap(m_mode, o.m_mode);
    std::swap(m_autoModes, o.m_autoModes);
    std::swap(m_autoModeCount, o.m_autoModeCount);
    std::swap(m_envelopes, o.m_envelopes);
    std::swap(m_beamTop, o.m_beamTop);
    std::swap(m_ignoreOffsets, o.m_ignoreOffsets);
    std::swap(m_neglectNonlinear, o.m_neglectNonlinear);
    std::swap(m_forceTolerance, o.m_forceTolerance);
    std::swap(m_displacementTolerance, o.m_displacementTolerance);
    std::swap(m_performance, o.m_performance);
    std::swap(m_sections, o.m_sections);
    std::swap(m_criteria, o.m_criteria);
    std::swap(m_cases, o.m_cases);
    std::swap(m_groups, o.m_groups);
    std::swap(m_history, o.m_history);
    m_savedReports.swapItems(o.m_savedReports);
    m_savedViews.swapItems(o.m_savedViews);
    // The indexes were not swapped and now name the other project's cases, so both must be
    // rebuilt.
    m_indexValid = false;
    o.m_indexValid = false;
}

// Fills this project directly and may leave it half filled on failure, so read() calls it on a
// temporary one.
bool CProject::readStaged(ibfstream& in)
{
    // The saved views find the cases they show by identifier among the cases read here.
    CDataLinks scope;
    clearData();
    // clearData leaves the old entries in place, and the index serves below to detect repeated
    // identifiers, so it must start empty.
    m_byId.clear();
    m_staged = std::make_unique<Staged>();
    std::uint16_t version = 0;
    std::int32_t modeCount = 0, setting = 0;
    in >> version;
    if (!in || version < 1 || version > kVersion) {
        in.setFailed();
        return false;
    }
    m_fileVersion = version;
    in >> m_title >> m_billing >> m_company >> m_engineer >> m_annotation >> m_creator >> m_creatorCompany
        >> m_createDate >> m_autoModes >> modeCount >> m_envelopes >> m_beamTop >> m_ignoreOffsets >> m_neglectNonlinear
        >> m_forceTolerance >> m_displacementTolerance >> setting;
    for (int& n : m_sections) {
        std::int32_t v = 0;
        in >> v;
        n = v;
    }
    if (!in || modeCount < 0 || setting < 0 || setting > 4
        || std::any_of(m_sections.begin(), m_sections.end(), [](int n) { return n < 1; })) {
        in.setFailed();
        return false;
    }
    m_autoModeCount = modeCount;
    // Assigned directly, since performance() would replace the section counts just read with those
    // of its table for settings 0 to 3.
    m_performance = setting;
    if (!m_criteria.read(in))
        return false;
    if (!CResponseCase::readSettings(in, m_staged->response) || !m_staged->trucks.read(in))
        return false;
    if (version >= 2) {
        std::int32_t meshElements = 0;
        in >> meshElements;
        if (!in || meshElements < 1) {
            in.setFailed();
            return false;
        }
        m_staged->meshElementCount = meshElements;
    }

    std::int32_t groups = 0;
    in >> groups;
    // The count is checked against what the stream can hold before a loop depends on it, so a
    // damaged number is refused early.
    if (groups < 0 || !in.canHold(groups, 4)) {
        in.setFailed();
        return false;
    }
    for (int i = 0; i < groups && in; ++i) {
        QString name;
        in >> name;
        m_groups.emplace_back(name);
    }

    std::int32_t kinds = 0;
    in >> kinds;
    // A stream with fewer kinds is accepted and leaves the remaining lists empty; more kinds would
    // have no list to go to.
    if (kinds < 0 || kinds > kLoadCaseKinds) {
        in.setFailed();
        return false;
    }
    for (int k = 0; k < kinds && in; ++k) {
        std::int32_t count = 0;
        in >> count;
        if (count < 0 || !in.canHold(count, 16)) {
            in.setFailed();
            return false;
        }
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CLoadCase> lc(CLoadCase::create(ETLoadCase(k)));
            if (!lc->read(in))
                return false;
            if (m_byId.count(lc->id())) { // two cases with one identifier
                in.setFailed();
                return false;
            }
            // Entered before the pointer is moved, since get() would give null afterwards; the
            // case itself stays at the same address.
            m_byId[lc->id()] = lc.get();
            m_cases[size_t(k)].push_back(std::move(lc));
        }
    }
    // Lets the link check below look cases up by identifier. The envelope has no entry yet, so a
    // lookup that misses rebuilds the index and adds it.
    m_indexValid = true;
    if (!in)
        return false;
    // Every case a combination names must be one of the project's.
    for (ETLoadCase kind : {lcFactoredSource, lcFactored, lcSuper})
        for (const auto& lc : m_cases[kind])
            if (!static_cast<const CDependentCase*>(lc.get())->linksAreValid(*this)) {
                in.setFailed();
                return false;
            }
    if (!m_savedReports.read(in) || !m_savedViews.read(in))
        return false;
    // Older streams end before the history, which then stays empty from clearData.
    if (version >= 3) {
        std::int32_t runs = 0;
        in >> runs;
        if (!in || runs < 0 || !in.canHold(runs, 12)) {
            in.setFailed();
            return false;
        }
        m_history.reserve(size_t(runs));
        for (int i = 0; i < runs && in; ++i) {
            std::int64_t when = 0;
            AnalysisRun run;
            in >> when >> run.what;
            run.when = when;
            m_history.push_back(std::move(run));
        }
    }
    return in.good();
}

// On failure this project's own data is untouched and the partly read cases go with the temporary.
// On success the temporary takes the old data and destroys it on return, so pointers to earlier
// load cases must not be used after that.
bool CProject::read(ibfstream& in)
{
    CProject staged;
    // The temporary project starts with the constructor's factories, so those set on this project
    // are passed on before anything is read.
    staged.m_savedReports.setFactory(m_savedReports.factory());
    staged.m_savedViews.setFactory(m_savedViews.factory());
    if (!staged.readStaged(in)) {
        in.setFailed();
        return false;
    }
    adopt(staged);
    return true;
}

// Swaps the data first, then puts the shared settings in force. Resetting Staged means that a
// second call with the same project would leave the shared settings alone; the trucks that were in
// use go with it.
void CProject::adopt(CProject& staged)
{
    swapData(staged);
    if (staged.m_staged) {
        CResponseCase::applySettings(staged.m_staged->response);
        theMovingLoadManager.swap(staged.m_staged->trucks);
        theAreaManager.totalElementCount(staged.m_staged->meshElementCount);
        staged.m_staged.reset();
    }
    m_mode = pmNormal;
    m_id = gNextProjectId++;
    touchUITime();
}

// Compares saved content, so the identifier, mode, file version and envelope case play no part,
// nor do the shared settings. The analysis history does count, and the tolerances must match
// exactly.
bool CProject::isEqual(const CProject& o) const
{
    if (m_title != o.m_title || m_billing != o.m_billing || m_company != o.m_company || m_engineer != o.m_engineer
        || m_annotation != o.m_annotation || m_creator != o.m_creator || m_creatorCompany != o.m_creatorCompany
        || m_createDate != o.m_createDate || m_autoModes != o.m_autoModes || m_autoModeCount != o.m_autoModeCount
        || m_envelopes != o.m_envelopes || m_beamTop != o.m_beamTop || m_ignoreOffsets != o.m_ignoreOffsets
        || m_neglectNonlinear != o.m_neglectNonlinear || m_forceTolerance != o.m_forceTolerance
        || m_displacementTolerance != o.m_displacementTolerance || m_performance != o.m_performance
        || m_sections != o.m_sections || !m_criteria.isEqual(o.m_criteria) || !(m_groups == o.m_groups)
        || !m_savedReports.isEqual(o.m_savedReports) || !m_savedViews.isEqual(o.m_savedViews)
        || m_history != o.m_history)
        return false;
    for (int k = 0; k < kLoadCaseKinds; ++k)
        if (!objectsEqual(m_cases[size_t(k)], o.m_cases[size_t(k)]))
            return false;
    return true;
}
