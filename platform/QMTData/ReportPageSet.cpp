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

namespace {

void writeTable(QTextStream& out, const CDataTable& t)
{
    if (t.hasTitle())
        out << t.title() << "\n";
    for (int r = 0; r < t.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columns();) {
            const CDataTableCell& cell = t.cell(r, c);
            cells << cell.text;
            c += std::max(cell.columnSpan, 1);
        }
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
    out << "\n";
}

} // namespace

void CReportPageSet::writeTabDelimited(QTextStream& out, bool withTitles) const
{
    for (const CReportPage& p : m_pages) {
        if (withTitles)
            out << p.pageTitle() << "\n";
        for (int s = 0; s < p.sections(); ++s) {
            if (withTitles)
                out << p.sectionTitle(s) << "\n";
            for (int i = 0; i < p.sectionDataTables(s); ++i)
                writeTable(out, *p.sectionDataTable(s, i));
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
