#pragma once
// CReport: a report of the project: its name, its type, the window filter it was made for and
// the parts it lists (tables and summaries, CReportObject), in order. The report owns its parts;
// copying a report copies them.
//
// Report types: 0 the reports of a model check, an analysis or a result validation (made by the
// program, replaced by the next run), 1 every other report.
#include "QMTData/ReportObject.h"
#include "QMTData/WindowFilter.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CReport
{
public:
    CReport() = default;
    explicit CReport(const QString& name, int reportType = 1) : m_name(name), m_type(reportType) {}
    CReport(const CReport& other);
    CReport& operator=(const CReport& other);
    CReport(CReport&&) noexcept = default;
    CReport& operator=(CReport&&) noexcept = default;
    ~CReport();

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int reportType() const { return m_type; }
    void setReportType(int type) { m_type = type; }

    // A report the program made for one run (a model check, an analysis or a validation run),
    // replaced by the next: type 0.
    bool isTemporary() const { return m_type == 0; }

    CWindowFilter& windowFilter() { return m_filter; }
    const CWindowFilter& windowFilter() const { return m_filter; }
    void setWindowFilter(const CWindowFilter& filter) { m_filter = filter; }

    // --- parts
    // Takes a part and puts it at position (from 0; -1 or beyond the end: last); answers it.
    CReportObject* addObject(std::unique_ptr<CReportObject> object, int position = -1);
    int objects() const { return int(m_objects.size()); }
    CReportObject* object(int i) const;
    void removeAllObjects()
    {
        m_objects.clear();
        m_current = -1;
    }
    // The part the report window shows (a table or a design block): its index, -1 for none.
    // Setting a part that is not the report's own changes nothing.
    int currentObject() const { return m_current; }
    void setCurrentObject(const CReportObject* object);
    // Builds every part from the project (CReportObject::create).
    void create();
    // The same, calling advance after each part; advance answering false (the user cancelled)
    // stops the build: false.
    bool create(const std::function<bool()>& advance);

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

    // The selection options: 1 = the report shows the selected objects of that kind, 0 = all.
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
    QString m_name;
    int m_type = 1;
    CWindowFilter m_filter{wtReport};
    std::vector<std::unique_ptr<CReportObject>> m_objects;
    int m_current = -1;
    int m_nodeOption = 0;
    int m_elementOption[4] = {0, 0, 0, 0};
    int m_sideOption = 0;
    int m_nodalLoadOption = 0;
    int m_elementLoadOption[2] = {0, 0};
    int m_designGroupOption = 0;
};

// A value in the current unit style of its unit kind (ETUnit; unNumber: as it is) with 10
// significant digits, as reports written for other programs give it.
QString FullPrecisionText(int unit, double value);
