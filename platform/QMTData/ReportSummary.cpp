/*
 * Builds and prints a report part made of text lines. A summary either keeps the lines it was
 * given or, for the project and result extremes codes made without lines, refills them from the
 * global project, structure and model at each create(). text() then turns the stored lines into
 * plain text and leaves the list itself unchanged. Both rely on one convention: a line that starts
 * with "--" is a sub-heading, which buildExtremeLines() writes for each result case and text()
 * strips.
 */
#include "QMTData/ReportSummary.h"

#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/Units.h"
#include "QMTData/Direction.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ProjectResultCases.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

// Whether the lines come from the project is settled here once, from the code and the empty list.
// Lines set later on such a summary are replaced at the next create(), and a clone rebuilds its
// lines as well.
CReportSummary::CReportSummary(int code, const QString& title, const QStringList& lines, bool counted, bool numbered)
    : CReportObject(code, title.isEmpty() ? SummaryName(code) : title), m_lines(lines), m_counted(counted),
      m_numbered(numbered), m_fromProject(lines.isEmpty() && (code == smProject || code == smResultExtremes))
{
}

std::unique_ptr<CReportObject> CReportSummary::clone() const
{
    return std::make_unique<CReportSummary>(*this);
}

bool CReportSummary::create(const CReport&)
{
    // The old lines go first, since the builders only append and a second create() would otherwise
    // list everything twice.
    if (m_fromProject) {
        m_lines.clear();
        if (code() == smProject)
            buildProjectLines();
        else
            buildExtremeLines();
    }
    return !m_lines.isEmpty();
}

void CReportSummary::buildProjectLines()
{
    // An empty value drops its whole line, so a project without an engineer shows no bare
    // "Engineer:" label.
    const auto add = [this](const char* label, const QString& value) {
        if (!value.isEmpty())
            m_lines << QStringLiteral("%1: %2").arg(QLatin1String(label), value);
    };
    add("Title", theProject.title());
    add("Billing", theProject.billing());
    add("Engineer", theProject.engineer());
    add("File", GetCurrentProjectFilePath());
    // The type is checked before it indexes the name array; a type out of range gives an empty
    // string, which add() leaves out.
    add("Structure",
        theStructure.type >= 0 && theStructure.type < esCount ? QString::fromLatin1(StructureName[theStructure.type])
                                                              : QString());
    add("Nodes", QString::number(theModel.nodes(EScope::All).size()));
    add("Members", QString::number(theModel.elements(eeMember, EScope::All).size()));
    int cases = 0;
    for (int kind = 0; kind < kLoadCaseKinds; ++kind)
        cases += theProject.loadCases(ETLoadCase(kind));
    add("Load cases", QString::number(cases));
    add("Result cases", QString::number(theProject.resultCases(false)));
}

void CReportSummary::buildExtremeLines()
{
    static const int directions[6] = {edX, edY, edZ, edRX, edRY, edRZ};
    static const char* const displacementNames[6] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
    static const char* const reactionNames[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
    for (const CResultCase* rc : ProjectResultCases(false)) {
        // A result case without a layout has no nodes to go through, so it gets neither a
        // sub-heading nor lines.
        const CResultLayout* layout = rc->layout();
        if (!layout)
            continue;
        m_lines << QStringLiteral("-- ") + rc->name();
        for (int reactions = 0; reactions < 2; ++reactions)
            for (int d = 0; d < 6; ++d) {
                if (!theStructure.canNodesDisplace(directions[d]))
                    continue;
                // The first three directions are translations (force or small length), the last
                // three rotations (moment or angle).
                const int unit = reactions ? (d < 3 ? unForce : unMoment) : (d < 3 ? unSmallLength : unAngle);
                double lo = 0, hi = 0;
                QString loNode, hiNode;
                for (int n = 0; n < layout->nodeCount(); ++n) {
                    const CNode* node = modelLookup::node(layout->nodeId(n));
                    // Reactions are taken at supported nodes alone; a node the model no longer
                    // holds is passed over here, but still counts for displacements under its
                    // number.
                    if (reactions && (!node || !node->isSupported()))
                        continue;
                    const CResult* r = rc->result(layout->nodeId(n));
                    if (!r)
                        continue;
                    const double v = reactions ? r->force(directions[d], 0) : r->displacement(directions[d], 0);
                    const QString name = node ? node->name() : QString::number(layout->nodeId(n));
                    // An empty name means no value yet, so the first value sets both ends even
                    // when it lies above or below the starting 0. Equal values keep the node met
                    // first.
                    if (loNode.isEmpty() || v < lo)
                        lo = v, loNode = name;
                    if (hiNode.isEmpty() || v > hi)
                        hi = v, hiNode = name;
                }
                // No node had a result in this direction, so there is no range to print.
                if (loNode.isEmpty())
                    continue;
                const QString unitName = Units::showUnit(ETUnit(unit));
                m_lines << QStringLiteral("%1 %2: from %3 %4 at %5 to %6 %4 at %7")
                               .arg(QLatin1String(reactions ? "Reaction" : "Displacement"),
                                    QLatin1String(reactions ? reactionNames[d] : displacementNames[d]),
                                    FullPrecisionText(unit, lo), unitName, loNode, FullPrecisionText(unit, hi), hiNode);
            }
    }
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
    // Numbers run on across sub-headings. The lines "-- A", "x", "-- B", "y" print as "A", "1. x",
    // "B", "2. y", and the count after the title is 2.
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
