#pragma once
// CReport: a report of the project: its name, its type, the window filter it was made for and
// the parts it lists (tables and summaries, CReportObject), in order, with the options that say
// which objects and cases it covers. The report owns its parts; copying a report copies them.
// Saved reports are kept by the project (CProject::savedReports) and written with it; custom
// styles keep the same definition in the style file (toJson / fromJson).
//
// Report types: 0 the reports of a model check, an analysis or a result validation (made by the
// program, replaced by the next run), 1 every other report, 2 a report saved in the project.
//
// Object options (ETObjectOption): 0 all objects of the kind, 1 the selected ones, 2 those whose
// names pass the kind's name filter (nodes, members, plates, springs, cables and area sides).
// The case options: loadCaseOption 0 every load case, 1 the listed ones; resultCaseOption
// (ETResultCaseOption) 0 every result case, 1 the listed ones, 2 and above the result cases of a
// kind (ResultCaseOptionName). Cases are listed by name; a listed name that the project no longer
// holds matches nothing.
#include "QMTData/Data.h"
#include "QMTData/NameFilter.h"
#include "QMTData/ReportObject.h"
#include "QMTData/WindowFilter.h"

#include <QJsonObject>
#include <QStringList>

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CLoadCase;
class CResultCase;

enum ETObjectOption : int { ooAll = 0, ooSelected = 1, ooNamed = 2 };
enum ETResultCaseOption : int {
    rcoAll = 0,
    rcoListed = 1,
    rcoFirstOrder = 2,
    rcoSecondOrder = 3,
    rcoEnvelopes = 4,
    rcoNonlinear = 5,
    rcoResponse = 6,
    rcoTimeSteps = 7,
    rcoServiceCases = 8,
    rcoStrengthCases = 9,
    rcoDeflectionCases = 10,
    rcoCount = 11
};
// The names of the object and result case options, of the report types (0 to 3, 3 a custom report
// style) and of the design block options (CReportDesign::option); empty out of range.
QString ObjectOptionName(int option);
QString ResultCaseOptionName(int option);
QString ReportTypeName(int type);
QString DesignOptionName(int option);

class CReport : public CData
{
public:
    CReport() = default;
    explicit CReport(const QString& name, int reportType = 1) : CData(name), m_type(reportType) {}
    CReport(const CReport& other);
    CReport& operator=(const CReport& other);
    ~CReport() override;

    void setName(const QString& name) { CData::name(name); }
    int reportType() const { return m_type; }
    void setReportType(int type) { m_type = type; }

    // A report the program made for one run (a model check, an analysis or a validation run),
    // replaced by the next: type 0.
    bool isTemporary() const { return m_type == 0; }

    // Shown as a spreadsheet rather than as rich text.
    bool showAsGrid() const { return m_showAsGrid; }
    void setShowAsGrid(bool grid) { m_showAsGrid = grid; }

    CWindowFilter& windowFilter() { return m_filter; }
    const CWindowFilter& windowFilter() const { return m_filter; }
    void setWindowFilter(const CWindowFilter& filter) { m_filter = filter; }

    // --- parts
    // Takes a part and puts it at position (from 0; -1 or beyond the end: last); answers it.
    CReportObject* addObject(std::unique_ptr<CReportObject> object, int position = -1);
    int objects() const { return int(m_objects.size()); }
    CReportObject* object(int i) const;
    // Position (from 0) of a part of this report; -1 when it is not one.
    int indexOf(const CReportObject* object) const;
    // Removes the part at position i (from 0) and hands it over; null out of range.
    std::unique_ptr<CReportObject> takeObject(int i);
    void removeAllObjects()
    {
        m_objects.clear();
        m_current = -1;
    }
    // The part the report window shows (a table or a design block): its index, -1 for none.
    // Setting a part that is not the report's own changes nothing; null clears it.
    int currentObject() const { return m_current; }
    void setCurrentObject(const CReportObject* object);
    // Builds every part from the project (CReportObject::create).
    void create();
    // The same, calling advance after each part; advance answering false (the user cancelled)
    // stops the build: false. A part that takes long tells how far it has come (partDone, 0 to 1)
    // through partProgress as it is built; false there (the user cancelled) stops it and the build.
    bool create(const std::function<bool()>& advance, const std::function<bool(double)>& partProgress = {});
    // While create runs: a part tells how far it has come (0 to 1); false when the build is to
    // stop (the part then stops where it is).
    bool partDone(double done) const;

    // About how many pages the report fills: a page per part and one per 50 rows of its tables
    // as last built.
    int estimatedPages() const;
    // Whether a part shows pictures (a page set section with graphics).
    bool hasGraphics() const;
    // Whether a part shows objects of a kind (ETReportObject).
    bool hasObjectType(int kind) const;
    // Whether a part shows analysis results (a result table, or the summary of result extremes,
    // statics, a response spectrum or mode shapes).
    bool hasResults() const;
    // Whether a part shows design results (a design block, or the design or unity check summary).
    bool hasDesignResults() const;

    // The object options (ETObjectOption: 0 all, 1 the selected objects, 2 the named ones).
    // Element options by element kind (0 to 3), element load options by load kind (1 and 2).
    int nodeOption() const { return m_nodeOption; }
    void setNodeOption(int option) { m_nodeOption = option; }
    int elementOption(int kind) const { return kind >= 0 && kind < 4 ? m_elementOption[kind] : 0; }
    void setElementOption(int kind, int option)
    {
        if (kind >= 0 && kind < 4)
            m_elementOption[kind] = option;
    }
    int sideOption() const { return m_sideOption; }
    void setSideOption(int option) { m_sideOption = option; }
    int nodalLoadOption() const { return m_nodalLoadOption; }
    void setNodalLoadOption(int option) { m_nodalLoadOption = option; }
    int elementLoadOption(int kind) const { return kind >= 1 && kind <= 2 ? m_elementLoadOption[kind - 1] : 0; }
    void setElementLoadOption(int kind, int option)
    {
        if (kind >= 1 && kind <= 2)
            m_elementLoadOption[kind - 1] = option;
    }
    int designGroupOption() const { return m_designGroupOption; }
    void setDesignGroupOption(int option) { m_designGroupOption = option; }

    // The name filters of the named option: nodes, elements by element kind (0 springs, 1
    // members, 2 plates, 3 cables) and area sides.
    const CNameFilter& nodeFilter() const { return m_nodeFilter; }
    void setNodeFilter(const CNameFilter& filter) { m_nodeFilter = filter; }
    const CNameFilter& elementFilter(int kind) const;
    void setElementFilter(int kind, const CNameFilter& filter);
    const CNameFilter& sideFilter() const { return m_sideFilter; }
    void setSideFilter(const CNameFilter& filter) { m_sideFilter = filter; }

    // --- the cases the report covers
    int loadCaseOption() const { return m_loadCaseOption; }
    void setLoadCaseOption(int option) { m_loadCaseOption = option == 1 ? 1 : 0; }
    const QStringList& cases() const { return m_cases; }
    void flushCases() { m_cases.clear(); }
    void addCase(const CLoadCase& lc);
    // Whether the report shows the loads of a case: every case with option 0, else the listed.
    bool includesCase(const CLoadCase& lc) const;
    // Whether the list names the case (whatever the option).
    bool listsCase(const CLoadCase& lc) const;
    int resultCaseOption() const { return m_resultCaseOption; }
    void setResultCaseOption(int option) { m_resultCaseOption = option >= 0 && option < rcoCount ? option : 0; }
    const QStringList& resultCaseNames() const { return m_resultCases; }
    void flushResultCases() { m_resultCases.clear(); }
    void addResultCase(const CResultCase& rc);
    // Whether the report shows the results of a result case, by the option.
    bool includesResultCase(const CResultCase& rc) const;
    bool listsResultCase(const CResultCase& rc) const;
    // The listed load and result cases that the open project no longer holds.
    QStringList staleCases() const;
    // Drops the listed cases that the open project no longer holds.
    void dropStaleCases();

    // --- storing
    // The definition: name, type, options, filters, case lists and parts with their settings (the
    // rows built are not part of it, nor the window filter).
    QJsonObject toJson() const;
    // A report from a definition; null with the reason in why when it cannot be used.
    static std::unique_ptr<CReport> fromJson(const QJsonObject& o, QString& why);

    // CData
    CData* clone() const override { return new CReport(*this); }
    // Equal names, types, definitions and window filters.
    bool isEqual(const CData& other) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

    // The report as plain text: each part's text, parts separated by an empty line.
    QString text() const;
    // Writes the report for a spreadsheet: each part's name on a line, a table's heading lines
    // and rows with their cells separated by tabs, a summary's lines; parts separated by an empty
    // line; lines end in CR LF, UTF-8. The file is replaced only when all of it was written;
    // false with the reason in error otherwise.
    //
    // With fullPrecision (for programs that read the file back) a table has one heading line whose
    // headings carry their unit ("DX (in)"), and every value is written in the current unit style
    // with 10 significant digits, whatever the display decimals.
    bool writeTabDelimitedFile(const QString& path, QString* error = nullptr, bool fullPrecision = false) const;

private:
    void copyDefinition(const CReport& other);

    int m_type = 1;
    bool m_showAsGrid = false;
    CWindowFilter m_filter{wtReport};
    std::vector<std::unique_ptr<CReportObject>> m_objects;
    int m_current = -1;
    int m_nodeOption = 0;
    int m_elementOption[4] = {0, 0, 0, 0};
    int m_sideOption = 0;
    int m_nodalLoadOption = 0;
    int m_elementLoadOption[2] = {0, 0};
    int m_designGroupOption = 0;
    CNameFilter m_nodeFilter;
    CNameFilter m_elementFilter[4];
    CNameFilter m_sideFilter;
    int m_loadCaseOption = 0;
    QStringList m_cases;
    int m_resultCaseOption = 0;
    QStringList m_resultCases;
};

// A value in the current unit style of its unit kind (ETUnit; unNumber: as it is) with 10
// significant digits, as reports written for other programs give it.
QString FullPrecisionText(int unit, double value);
