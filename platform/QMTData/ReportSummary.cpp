#include "QMTData/ReportSummary.h"

CReportSummary::CReportSummary(int code, const QString& title, const QStringList& lines, bool counted, bool numbered)
    : CReportObject(code, title.isEmpty() ? SummaryName(code) : title), m_lines(lines), m_counted(counted),
      m_numbered(numbered)
{
}

std::unique_ptr<CReportObject> CReportSummary::clone() const
{
    return std::make_unique<CReportSummary>(*this);
}

bool CReportSummary::create(const CReport&)
{
    return !m_lines.isEmpty();
}

bool CReportSummary::isLineSubHeading(int line) const
{
    return line >= 0 && line < m_lines.size() && m_lines[line].startsWith(QLatin1String("--"));
}

QString CReportSummary::text() const
{
    int items = 0;
    for (int i = 0; i < m_lines.size(); ++i)
        items += isLineSubHeading(i) ? 0 : 1;
    QString out = name();
    if (m_counted)
        out += QStringLiteral(" (%1)").arg(items);
    out += QLatin1Char('\n');
    int number = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isLineSubHeading(i))
            out += m_lines[i].mid(2).trimmed();
        else if (m_numbered)
            out += QStringLiteral("%1. %2").arg(++number).arg(m_lines[i]);
        else
            out += m_lines[i];
        out += QLatin1Char('\n');
    }
    return out;
}
