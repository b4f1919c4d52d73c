#include "QMTData/ReportPageSet.h"

const CDataTable* CReportPage::sectionDataTable(int s, int i) const
{
    if (s < 0 || s >= sections() || i < 0 || i >= sectionDataTables(s))
        return nullptr;
    return &m_sections[std::size_t(s)].tables[std::size_t(i)];
}

bool CReportPageSet::hasGraphics() const
{
    for (const CReportPage& p : m_pages)
        for (int s = 0; s < p.sections(); ++s)
            if (p.sectionHasGraphics(s))
                return true;
    return false;
}

void CReportPageSet::writeTabDelimited(QTextStream& out, bool withTitles) const
{
    for (const CReportPage& p : m_pages) {
        if (withTitles)
            out << p.pageTitle() << "\n";
        for (int s = 0; s < p.sections(); ++s) {
            if (withTitles)
                out << p.sectionTitle(s) << "\n";
            for (int i = 0; i < p.sectionDataTables(s); ++i)
                p.sectionDataTable(s, i)->writeTabDelimited(out, true);
        }
    }
}

QString CReportPageSet::text() const
{
    QString out;
    QTextStream stream(&out);
    stream << name() << "\n";
    writeTabDelimited(stream, true);
    return out;
}
