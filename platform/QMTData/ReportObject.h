#pragma once
// CReportObject: one part of a report (CReport): a table, a summary, a design block or a page set,
// known by its part kind and its code within that kind (ETTable, ETSummary, ...; ReportCodes.h).
// A report owns its parts and copies them with the report (clone). create() builds the part's
// contents from the open project for the report it is in; text() gives them as plain lines.
#include "QMTData/ReportCodes.h"

#include <QString>

#include <memory>

class CReport;

class CReportObject
{
public:
    virtual ~CReportObject() = default;

    virtual ETReportPart part() const = 0;
    // The part's code within its kind.
    int code() const { return m_code; }
    // The part's own name (a table's or summary's title); the code's name when none was given.
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    virtual std::unique_ptr<CReportObject> clone() const = 0;
    // Builds the contents from the project for the report; false when there is nothing to show.
    virtual bool create(const CReport& report) = 0;
    // The contents as plain text, one line each, ending in a line break.
    virtual QString text() const = 0;

protected:
    CReportObject(int code, const QString& name) : m_code(code), m_name(name) {}
    CReportObject(const CReportObject&) = default;
    CReportObject& operator=(const CReportObject&) = default;

private:
    int m_code;
    QString m_name;
};
