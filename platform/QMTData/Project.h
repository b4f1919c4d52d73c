#pragma once
// CProject (theProject): the open project: its title texts, mode and project-wide settings, the
// design criteria, the load cases by kind (ETLoadCase), the groups of automatic building-code
// combinations, and the saved reports and views.
//
// Load cases are kept per kind in the order they were added; getters take 1-based indices and
// answer null out of range; with withResults only the cases whose results are valid count, with
// selectedOnly only the selected ones. The project owns its cases.
//
// A project is written with write() and read back with read(); a damaged or truncated stream is
// refused and leaves the open project as it was.
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "QMTData/DesignCriteria.h"
#include "QMTData/LoadCaseGroup.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/SavedItems.h"
#include "QMTData/SavedViewManager.h"

class CEnvelopeCase;
class CLoadCase;
class CResultCase;
class CServiceCase;
class ibfstream;
class obfstream;

class CProject
{
public:
    // An empty project; it leaves the class-wide settings alone (see newProject).
    CProject();
    ~CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // Empties the project (no cases, default settings and criteria), puts the dynamic-analysis
    // settings and the trucks back to their defaults, and gives the project a new identifier.
    void newProject();
    // Puts what every project shares back to the defaults: the dynamic-analysis settings, the
    // trucks and the design objects.
    static void resetSharedSettings();
    // Identifier of the open project; it changes with every new or read project.
    std::uint32_t id() const { return m_id; }
    // The user-interface time: a count that grows with every change of the model or project the
    // controller announces (and with every new or read project), so that whoever derived something
    // from the model knows when to derive it again. Never 0.
    std::uint64_t getUITime() const { return m_uiTime; }
    void touchUITime() { ++m_uiTime; }
    // The program's version, given once at start-up.
    void setup(int versionCode, const QString& versionText, bool designAddOn);
    const QString& versionString() const { return smVersionText; }
    // Version of the project record last read (the current version for a new project).
    int fileVersion() const { return m_fileVersion; }

    // --- texts
    const QString& title() const { return m_title; }
    void title(const QString& text) { m_title = text; }
    const QString& billing() const { return m_billing; }
    void billing(const QString& text) { m_billing = text; }
    const QString& company() const { return m_company; }
    void company(const QString& text) { m_company = text; }
    const QString& engineer() const { return m_engineer; }
    void engineer(const QString& text) { m_engineer = text; }
    const QString& annotation() const { return m_annotation; }
    void annotation(const QString& text) { m_annotation = text; }
    const QString& creator() const { return m_creator; }
    void creator(const QString& text) { m_creator = text; }
    const QString& creatorCompany() const { return m_creatorCompany; }
    void creatorCompany(const QString& text) { m_creatorCompany = text; }
    const QString& createDate() const { return m_createDate; }
    void createDate(const QString& text) { m_createDate = text; }

    // --- mode and settings
    ETProjectMode mode() const { return m_mode; }
    void mode(ETProjectMode mode) { m_mode = mode; }
    bool wantAutoModeShapes() const { return m_autoModes; }
    int autoModeShapeCount() const { return m_autoModeCount; }
    void setAutoModeShapes(bool want, int count);
    bool calculateEnvelopes() const { return m_envelopes; }
    void calculateEnvelopes(bool on) { m_envelopes = on; }
    bool beamTopAtNodes() const { return m_beamTop; }
    void setBeamTopAtNodes(bool on) { m_beamTop = on; }
    bool ignoreManualBeamOffsets() const { return m_ignoreOffsets; }
    void setIgnoreManualBeamOffsets(bool on) { m_ignoreOffsets = on; }
    bool neglectNonlinear() const { return m_neglectNonlinear; }
    void setNeglectNonlinear(bool on) { m_neglectNonlinear = on; }
    double nonlinearForceTolerance() const { return m_forceTolerance; }
    double nonlinearDisplacementTolerance() const { return m_displacementTolerance; }
    void setNonlinearTolerances(double force, double displacement);
    // Member results: the setting 0 to 4 and the number of sections along a member with no loads,
    // full-span loads, partial-span loads and concentrated loads (index 0 to 3).
    int performance() const { return m_performance; }
    void performance(int setting, int noLoads, int fullSpan, int partialSpan, int concentrated);
    int memberSections(int i) const;

    CDesignCriteria& designCriteria() { return m_criteria; }
    const CDesignCriteria& designCriteria() const { return m_criteria; }
    void designCriteria(const CDesignCriteria& criteria) { m_criteria = criteria; }

    // --- load cases
    int loadCases(ETLoadCase kind, bool withResults = false, bool selectedOnly = false) const;
    CLoadCase* loadCase(ETLoadCase kind, int i, bool withResults = false, bool selectedOnly = false) const;
    // The case of that exact name (of any kind, or of one kind), or null.
    CLoadCase* loadCase(const QString& name) const;
    CLoadCase* loadCase(const QString& name, ETLoadCase kind) const;
    CLoadCase* loadCaseById(std::uint32_t id) const;
    // The case when it is one of the project's, else null.
    CLoadCase* isValid(const CLoadCase* lc) const;
    CServiceCase* isValidServiceCase(const CLoadCase* lc) const;
    // Position from 1 among the cases of its kind; 0 when not in the project.
    int index(const CLoadCase* lc) const;
    // Position from 1 among all cases in the order of the kinds (the "ID #" of the lists).
    int reportLCIndex(const CLoadCase* lc) const;
    // Every case, in the order of the kinds.
    int allLoadCases() const;
    CLoadCase* anyLoadCase(int i) const;

    // Takes ownership of a case and puts it last among its kind; a case without a name gets its
    // kind's default name. With uniqueName a name another case already has is refused. False (the
    // caller keeps the case) for a null case, one already here, or a refused name.
    bool add(CLoadCase* lc, bool uniqueName = false);
    // Deletes every load case with its loads and results.
    void removeAllLoadCases();
    // Takes a case out of the project and gives it to the caller; null when it is not in the
    // project. Combinations that name it leave it out while it is away and find it again when it
    // is added back (an undo).
    CLoadCase* take(CLoadCase* lc);
    // Removes and deletes a case; false when it is not in the project.
    bool remove(CLoadCase* lc, bool = false);
    // Puts a case at position i (from 1) among its kind.
    bool move(CLoadCase* lc, int i);
    // The first free name "<prefix><n>" among the cases of the project.
    QString newCaseName(ETLoadCase kind, const QString& prefix) const;

    // Static cases: service cases that are neither time-history nor moving-load cases, and the
    // combinations (kinds 1 and 2).
    int staticLoadCases(bool withResults = false) const;
    CLoadCase* staticLoadCase(int i, bool withResults = false) const;
    int timeStepCases(bool withResults = false) const;
    CServiceCase* timeStepCase(int i, bool withResults = false) const;
    int movingLoadCases(bool withResults = false) const;
    CServiceCase* movingLoadCase(int i, bool withResults = false) const;
    // Service cases that take static loads (no moving-load and no time-history case).
    int loadCasesThatAllowLoads() const;
    CServiceCase* loadCaseThatAllowsLoads(int i) const;
    // Combinations (kinds 1 and 2) of a design category.
    int designLoadCases(int combinationType, bool withResults = false) const;
    CLoadCase* designLoadCase(int combinationType, int i, bool withResults = false) const;
    // Combinations of a design category and seismic category.
    int designCases(int combinationType, int seismicType) const;
    // True when the project has design combinations (strength, service or deflection) and every
    // one of them has valid results.
    bool designCasesHaveValidResults() const;

    // --- results: the valid result cases of every case, in the order of the kinds and their cases
    // and, within a case, of its result cases; withEnvelopes also counts the envelopes.
    int resultCases(bool withEnvelopes = true) const;
    CResultCase* resultCase(int i, bool withEnvelopes = true) const;
    bool haveAnyResults() const;
    // True when some case holds valid envelope results.
    bool haveEnvelopeResults() const;
    // Discards the results of every case (the result cases stay, empty).
    void invalidateAllResults();

    // --- the envelope of the results (Envelope.h): the project's envelope case, which it keeps for
    // its lifetime apart from its lists of cases (isValid and loadCaseById know it; the lists, the
    // kinds and the project file do not). With withResults it counts only while its results are
    // valid.
    int envelopeLoadCases(bool withResults = false) const;
    CLoadCase* envelopeLoadCase(int i, bool withResults = false) const;
    CEnvelopeCase& envelope() const { return *m_envelope; }
    // Takes the envelope over the project's result cases (EnvelopeSources); true when it has
    // results.
    bool makeEnvelopes();
    // Discards the envelope's results (the results it was taken over are gone or changed).
    void invalidateEnvelopes();

    // --- groups of automatic building-code combinations
    int loadCaseGroups() const { return int(m_groups.size()); }
    const CLoadCaseGroup* loadCaseGroup(int i) const;
    const CLoadCaseGroup* loadCaseGroup(const QString& name) const;
    void emptyLoadCaseGroups() { m_groups.clear(); }
    // Adds a group of that name; false when the name is empty or already there.
    bool addLoadCaseGroupName(const QString& name);
    // The group names joined by ", ".
    QString getAutogeneratedLoadComboGroupNames() const;

    // --- saved reports and views (their libraries install the factories that read them)
    CSavedItems& savedReports() { return m_savedReports; }
    CSavedItems& savedViews() { return m_savedViews; }
    // The named views: this project's views and the user's global styles.
    CSavedViewManager& savedViewManager() { return m_viewManager; }
    int savedReportCount() const { return m_savedReports.count(); }
    CData* savedReport(int i) const { return m_savedReports.item(i); }
    int savedReportIndex(const CData* report) const { return m_savedReports.indexOf(report); }
    int saveReport(CData* report) { return m_savedReports.add(report); }
    bool updateSavedReport(int i, const CData& report) { return m_savedReports.update(i, report); }
    bool removeSavedReport(int i) { return m_savedReports.remove(i); }
    // The position (from 1) of the saved report of that name (case ignored) other than position
    // except; 0 when none.
    int savedReportNamed(const QString& name, int except = 0) const;
    // The first "Report <n>" that no saved report is named.
    QString freeSavedReportName() const;

    // --- the record of analysis operations: one entry per analysis run on the project (when it
    // ran, in milliseconds since 1970 UTC, and what was run with its outcome), oldest first; saved
    // with the project.
    struct AnalysisRun
    {
        qint64 when = 0;
        QString what;
        bool operator==(const AnalysisRun&) const = default;
    };
    const std::vector<AnalysisRun>& analysisHistory() const { return m_history; }
    void addAnalysisRun(const AnalysisRun& run) { m_history.push_back(run); }
    void setAnalysisHistory(std::vector<AnalysisRun> history) { m_history = std::move(history); }
    // Forgets every entry.
    void flushAnalysisHistory() { m_history.clear(); }

    // --- reading and writing
    // Writes the project; without withLoadCases it is written as if it had no load cases (and so
    // no loads).
    void write(obfstream& out, bool withLoadCases = true) const;
    // Replaces the project by the one of the stream. On failure the project is left as it was,
    // the stream is failed and false is returned.
    bool read(ibfstream& in);
    // Two steps for a reader that reads more than the project and changes nothing until all of it
    // was read: readStaged() reads into this (a scratch project) and keeps the class-wide
    // dynamic-analysis settings and trucks of the stream aside; adopt() then makes the staged
    // project the open one (its contents, settings and trucks take the place of the old ones).
    bool readStaged(ibfstream& in);
    void adopt(CProject& staged);
    // True when both hold the same data (identifiers, mode and results aside).
    bool isEqual(const CProject& other) const;

private:
    void clearData();
    void swapData(CProject& other);
    void rebuildIndex() const;
    struct Staged;

    static QString smVersionText;

    std::uint32_t m_id = 0;
    int m_fileVersion;
    QString m_title, m_billing, m_company, m_engineer, m_annotation, m_creator, m_creatorCompany, m_createDate;
    ETProjectMode m_mode = pmNormal;
    bool m_autoModes = false;
    int m_autoModeCount = 0;
    bool m_envelopes = false;
    bool m_beamTop = false;
    bool m_ignoreOffsets = false;
    bool m_neglectNonlinear = false;
    double m_forceTolerance = 0.001;
    double m_displacementTolerance = 0.001;
    int m_performance = 2;
    std::array<int, 4> m_sections{};
    CDesignCriteria m_criteria;
    std::uint64_t m_uiTime = 1;
    std::array<std::vector<std::unique_ptr<CLoadCase>>, kLoadCaseKinds> m_cases;
    std::unique_ptr<CEnvelopeCase> m_envelope;
    std::vector<CLoadCaseGroup> m_groups;
    std::vector<AnalysisRun> m_history;
    CSavedItems m_savedReports{QStringLiteral("report")};
    CSavedItems m_savedViews{QStringLiteral("view")};
    CSavedViewManager m_viewManager{m_savedViews};
    mutable std::unordered_map<std::uint32_t, CLoadCase*> m_byId;
    mutable bool m_indexValid = false;
    // What readStaged() read of the class-wide settings and trucks, until adopt().
    std::unique_ptr<Staged> m_staged;
};

extern CProject& theProject; // a member of the model state, QMTData/ModelState.h

// Member-result settings: names, and per setting the section counts for no loads, full-span,
// partial-span and concentrated loads and the one-way iteration limit; row 4 is the custom row.
extern const char PerformanceName[5][11];
extern const int defPerform[5][5];
