/*
 * Fills a design part of a report and gives it back as plain text or delimited fields.
 * readToolReport splits a tool's file into blocks; create leaves that kind alone but puts a note
 * into another kind that has no blocks of its own. Blocks carry the text and groups the check
 * tables, and both are cleared together. The table pointers handed out point into the groups, so
 * adding a group or clearing the blocks can invalidate them.
 */
#include "QMTData/ReportDesign.h"

#include "QMTData/DataLibrary.h"
#include "QMTData/FontSection.h"

#include <QFile>

void CReportDesign::addDesignGroup(const QString& bitmapFile, const std::vector<CDataTable>& checkTables,
                                   const std::vector<CDataTable>& meshCheckTables)
{
    m_groups.push_back({bitmapFile, checkTables, meshCheckTables});
}

QString CReportDesign::bitmapFileName(int g) const
{
    // A group number outside 1 to the group count gives null, which the lookups by group turn into
    // an empty or false answer.
    const Group* p = group(g);
    return p ? p->bitmap : QString();
}

bool CReportDesign::hasCheckTables(int g) const
{
    const Group* p = group(g);
    return p && !p->checks.empty();
}

bool CReportDesign::hasDesignMeshCheckTables(int g) const
{
    const Group* p = group(g);
    return p && !p->meshChecks.empty();
}

bool CReportDesign::hasCheckTables() const
{
    for (const Group& g : m_groups)
        if (!g.checks.empty())
            return true;
    return false;
}

bool CReportDesign::hasDesignMeshCheckTables() const
{
    for (const Group& g : m_groups)
        if (!g.meshChecks.empty())
            return true;
    return false;
}

std::vector<const CDataTable*> CReportDesign::checkTables(int g) const
{
    std::vector<const CDataTable*> out;
    if (const Group* p = group(g))
        for (const CDataTable& t : p->checks)
            out.push_back(&t);
    return out;
}

std::vector<const CDataTable*> CReportDesign::designMeshCheckTables(int g) const
{
    std::vector<const CDataTable*> out;
    if (const Group* p = group(g))
        for (const CDataTable& t : p->meshChecks)
            out.push_back(&t);
    return out;
}

bool CReportDesign::readToolReport(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the earlier blocks and groups in
    // place.
    removeAllBlocks();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Otherwise the final line break would make split return one more, empty line, and so an extra
    // block.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // A heading closes the group before it, so as the very first line it closes nothing. With
        // headings as the first and fifth lines, block 4 gets endsGroup and group 1 is added,
        // which keeps group numbers in step with the flags.
        if (line.contains(QLatin1String("Design Group:")) && !m_blocks.empty()) {
            m_blocks.back().endsGroup = true;
            addDesignGroup({}, {});
        }
        if (line.contains(QLatin1Char('\t'))) {
            // The cells are padded to widths in characters: in the fixed-pitch design font their
            // values stand under their headings.
            QStringList cells = line.split(QLatin1Char('\t'));
            // Joined before the trimming below, so the shown text keeps its padding while the
            // stored cells lose it.
            addBlock(cells.join(QLatin1Char(' ')), kFontDesignFixed);
            for (QString& cell : cells)
                cell = cell.trimmed();
            m_blocks.back().cells = std::move(cells);
        } else {
            addBlock(line);
        }
    }
    return true;
}

void CReportDesign::writeBlocks(QTextStream& out, const SDelimited& form) const
{
    for (const Block& b : m_blocks) {
        if (b.cells.isEmpty()) {
            out << form.field(b.text);
        } else {
            for (qsizetype c = 0; c < b.cells.size(); ++c) {
                if (c > 0)
                    out << form.separator;
                out << form.field(b.cells[c]);
            }
        }
        // A block that does not end its line is followed directly by the next one, with no
        // separator.
        if (b.endsLine)
            out << form.lineEnd;
    }
}

void CReportDesign::writeTabDelimited(QTextStream& out, bool withTitles) const
{
    writeDelimited(out, withTitles, SDelimited{});
}

void CReportDesign::writeDelimited(QTextStream& out, bool withTitles, const SDelimited& form) const
{
    for (const Group& g : m_groups)
        for (const auto* list : {&g.checks, &g.meshChecks})
            for (const CDataTable& t : *list)
                t.writeDelimited(out, withTitles, form);
}

QString CReportDesign::text() const
{
    QString out = name() + QLatin1Char('\n');
    for (const Block& b : m_blocks) {
        out += b.text;
        if (b.endsLine)
            out += QLatin1Char('\n');
    }
    return out;
}

bool CReportDesign::create(const CReport&)
{
    // A block holding just the note counts as unfilled, so repeated calls leave one note, not
    // several.
    if (m_kind != kToolReport && (m_blocks.empty() || holdsModuleNote())) {
        removeAllBlocks();
        addBlock(NoDesignModuleText(), 7);
    }
    return !m_blocks.empty();
}

bool CReportDesign::holdsModuleNote() const
{
    return m_blocks.size() == 1 && m_groups.empty() && m_blocks.front().text == NoDesignModuleText();
}
