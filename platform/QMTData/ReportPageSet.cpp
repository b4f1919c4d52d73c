/*
 * Builds and writes report pages made of titled sections with data tables. For the member results
 * code, create rebuilds the pages from the open project: buildMemberResults first collects the
 * result cases the report covers, then makes a page per covered member and a section per case with
 * results, whose table comes from forceTable. Pages supplied through addPage are kept instead.
 * Plain text is the tab-delimited output under the part's name.
 */
#include "QMTData/ReportPageSet.h"

#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

const CDataTable* CReportPage::sectionDataTable(int s, int i) const
{
    // The section must be checked first, because sectionDataTables(s) indexes the sections without
    // a check of its own. Both indexes count from 0.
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
    writeDelimited(out, withTitles, SDelimited{});
}

void CReportPageSet::writeDelimited(QTextStream& out, bool withTitles, const SDelimited& form) const
{
    for (const CReportPage& p : m_pages) {
        if (withTitles)
            out << form.field(p.pageTitle()) << form.lineEnd;
        for (int s = 0; s < p.sections(); ++s) {
            if (withTitles)
                out << form.field(p.sectionTitle(s)) << form.lineEnd;
            // The tables are passed true whatever withTitles is, so that flag decides only the
            // page and section title lines.
            for (int i = 0; i < p.sectionDataTables(s); ++i)
                p.sectionDataTable(s, i)->writeDelimited(out, true, form);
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

bool CReportPageSet::create(const CReport& report)
{
    // m_built stays true until addPage is called, so supplied pages are never replaced. Clearing
    // first keeps a second create from appending the same members again.
    if (code() == kMemberResults && m_built) {
        m_pages.clear();
        buildMemberResults(report);
    }
    return !m_pages.empty();
}

namespace {

// The six internal forces of a member: direction bits, headings and units.
struct ForceColumn
{
    int dir;
    const char* heading;
    ETUnit unit;
};
// The order here fixes the table: entry i is read from values[i] and shown in column i + 1, so My,
// entry 4 with direction bit 16, lands in column 5.
constexpr ForceColumn kForces[6] = {{1, "Fx", unForce},  {2, "Vy", unForce},   {4, "Vz", unForce},
                                    {8, "Mx", unMoment}, {16, "My", unMoment}, {32, "Mz", unMoment}};

CDataTable forceTable(const QString& title, const std::vector<std::pair<QString, std::array<double, 6>>>& rows)
{
    // Two heading lines, the force and its unit; the values as numbers under them.
    CDataTable table(7, 2);
    table.setTitle(title);
    std::vector<CDataTableCell> heading{{QString(), true}}, units{{QString(), true}};
    for (const ForceColumn& c : kForces) {
        heading.push_back({QString::fromLatin1(c.heading), true});
        units.push_back({QStringLiteral("(%1)").arg(Units::showUnit(c.unit)), true});
    }
    table.addRow(heading);
    table.addRow(units);
    for (const auto& [label, values] : rows) {
        std::vector<CDataTableCell> cells{{label}};
        for (int i = 0; i < 6; ++i)
            cells.push_back({Units::show(kForces[i].unit, values[std::size_t(i)], false)});
        table.addRow(cells);
    }
    // Column 0 holds the row labels and keeps its default alignment; columns 1 to 6 hold the
    // numbers.
    for (int c = 1; c < 7; ++c)
        table.setRightJustified(c, true);
    return table;
}

} // namespace

void CReportPageSet::buildMemberResults(const CReport& report)
{
    const int option = report.elementOption(eeMember);
    std::vector<const CResultCase*> cases;
    // Result cases count from 1 and the first null ends the loop. A case that has an owner is
    // taken only if the report includes the owner too.
    for (int i = 1; const CResultCase* rc = theProject.resultCase(i, false); ++i)
        if (rc->isValid() && report.includesResultCase(*rc) && (!rc->owner() || report.includesCase(*rc->owner())))
            cases.push_back(rc);
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        const auto* member = static_cast<const CMember*>(e);
        // Only these two options narrow the members; under any other value each member is covered.
        if ((option == ooSelected && !member->isSelected())
            || (option == ooNamed && !report.elementFilter(eeMember).passes(member->name())))
            continue;
        CReportPage page(QStringLiteral("Member Results: %1").arg(member->name()));
        for (const CResultCase* rc : cases) {
            const CResult* r = rc->result(member);
            // A case without a result for this member gets no section, and a member left with no
            // sections gets no page, so create can return false even when the model has members.
            if (!r)
                continue;
            std::array<double, 6> start{}, end{}, lo{}, hi{};
            for (int k = 0; k < 6; ++k) {
                start[std::size_t(k)] = r->endForce(1, kForces[k].dir);
                end[std::size_t(k)] = r->endForce(2, kForces[k].dir);
                // The last argument picks the extreme: -1 fills the Min row and 1 the Max row.
                lo[std::size_t(k)] = r->maxForce(kForces[k].dir, -1);
                hi[std::size_t(k)] = r->maxForce(kForces[k].dir, 1);
            }
            // The end rows are labelled with the node names; a missing node leaves its label
            // blank.
            const QString n1 = member->node(1) ? member->node(1)->name() : QString();
            const QString n2 = member->node(2) ? member->node(2)->name() : QString();
            CReportPage::Section section;
            section.title = rc->name();
            // The forces at the two ends, then their extremes along the member.
            section.tables.push_back(
                forceTable(QStringLiteral("Member Forces"),
                           {{n1, start}, {n2, end}, {QStringLiteral("Max"), hi}, {QStringLiteral("Min"), lo}}));
            page.addSection(section);
        }
        if (page.sections() > 0)
            m_pages.push_back(page);
    }
}
