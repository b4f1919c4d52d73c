#pragma once
// CReport: a report of the project: its name and the window filter it was made for. The tables
// and blocks it lists are built by the report library from the filter.
#include "QMTData/WindowFilter.h"

#include <QString>

class CReport
{
public:
    CReport() = default;
    explicit CReport(const QString& name) : m_name(name) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    CWindowFilter& windowFilter() { return m_filter; }
    const CWindowFilter& windowFilter() const { return m_filter; }
    void setWindowFilter(const CWindowFilter& filter) { m_filter = filter; }

    bool operator==(const CReport&) const = default;

private:
    QString m_name;
    CWindowFilter m_filter{wtReport};
};
