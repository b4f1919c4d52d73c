#include "QMTData/ReportTable.h"

#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr int kDirections[6] = {1, 2, 4, 8, 16, 32};

int directionIndex(int field, int first)
{
    return field - first;
}

} // namespace

CReportTable::CReportTable(int code, const QString& name) : CReportObject(code, name.isEmpty() ? TableName(code) : name)
{
}

std::unique_ptr<CReportObject> CReportTable::clone() const
{
    return std::make_unique<CReportTable>(*this);
}

bool CReportTable::useTableForStructure(int code, int)
{
    return code >= 0 && code < tbTableCount;
}

void CReportTable::addColumn(int field)
{
    Column c;
    c.field = field;
    c.heading1 = FieldHeading(field);
    c.unit = FieldUnit(field);
    if (c.unit != unNumber)
        c.heading2 = Units::showUnit(ETUnit(c.unit));
    else if (field == fdStaticsError)
        c.heading2 = QStringLiteral("%");
    c.width = std::max(int(std::max(c.heading1.size(), c.heading2.size())), FieldIsText(field) ? 16 : 12);
    m_columns.push_back(c);
    flush();
}

int CReportTable::headingLines() const
{
    for (const Column& c : m_columns)
        if (!c.heading2.isEmpty())
            return 2;
    return 1;
}

void CReportTable::SetColumnWidths(int total)
{
    const int sum = std::accumulate(m_columns.begin(), m_columns.end(), 0,
                                    [](int s, const Column& c) { return s + std::max(c.width, 1); });
    if (sum <= 0 || total <= 0)
        return;
    for (Column& c : m_columns)
        c.width = std::max(1, int(std::lround(double(std::max(c.width, 1)) * total / sum)));
}

void CReportTable::addDefaultColumns()
{
    if (code() != tbStatics) {
        addModelDefaultColumns();
        return;
    }
    addColumn(fdResultCase);
    addColumn(fdStaticsError);
    for (int i = 0; i < 6; ++i)
        if (theStructure.canNodesDisplace(kDirections[i]))
            addColumn(fdDifferenceX + i);
}

bool CReportTable::create(const CReport&)
{
    if (m_columns.empty())
        addDefaultColumns();
    flush();
    if (code() == tbStatics)
        buildStatics();
    else if (code() == tbNodeDisplacements || code() == tbNodeReactions || code() == tbMemberEndForces
             || code() == tbMemberDeflections || code() == tbMemberResultExtremes || code() == tbBaseReactions
             || code() == tbStoryForces)
        buildResultRows();
    else
        buildModelRows();
    sort();
    return !m_rows.empty();
}

void CReportTable::buildStatics()
{
    for (int i = 1; const CResultCase* rc = theProject.resultCase(i, false); ++i) {
        Row row;
        for (const Column& c : m_columns) {
            double v = std::numeric_limits<double>::quiet_NaN();
            QString text;
            const int f = c.field;
            if (f == fdResultCase) {
                text = rc->name();
            } else if (f == fdStaticsError) {
                v = 0.0;
                for (int dir : kDirections)
                    if (theStructure.canNodesDisplace(dir))
                        v = std::max(v, rc->RelativeStaticsError(dir) * 100.0);
                text = QString::number(v, 'f', 3);
            } else if (f >= fdAppliedForceX && f <= fdAppliedMomentZ) {
                v = rc->appliedForceResultant(kDirections[directionIndex(f, fdAppliedForceX)]);
            } else if (f >= fdReactionForceX && f <= fdReactionMomentZ) {
                v = rc->reactionResultant(kDirections[directionIndex(f, fdReactionForceX)]);
            } else if (f >= fdDifferenceX && f <= fdDifferenceMZ) {
                const int dir = kDirections[directionIndex(f, fdDifferenceX)];
                v = rc->appliedForceResultant(dir) + rc->reactionResultant(dir);
            }
            if (text.isEmpty() && !std::isnan(v))
                text = Units::report(ETUnit(FieldUnit(f)), v, 0, -1, false).trimmed();
            row.texts << text;
            row.values.push_back(v);
        }
        m_rows.push_back(std::move(row));
    }
}

void CReportTable::setFirstSortColumn(int column)
{
    if (column == m_sortColumn && column > 0)
        m_ascending = !m_ascending;
    else
        m_ascending = true;
    m_sortColumn = column;
    sort();
}

void CReportTable::sort()
{
    if (m_sortColumn < 1 || m_sortColumn > columns())
        return;
    const std::size_t c = std::size_t(m_sortColumn - 1);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const double va = a.values[c], vb = b.values[c];
        bool less;
        if (!std::isnan(va) && !std::isnan(vb))
            less = m_ascending ? va < vb : vb < va;
        else
            less = m_ascending ? a.texts[int(c)].compare(b.texts[int(c)], Qt::CaseInsensitive) < 0
                               : b.texts[int(c)].compare(a.texts[int(c)], Qt::CaseInsensitive) < 0;
        return less;
    });
}

QString CReportTable::text() const
{
    const auto line = [this](const std::function<QString(int)>& textOf) {
        QStringList parts;
        for (int c = 1; c <= columns(); ++c) {
            const QString t = textOf(c);
            const int w = column(c).width;
            parts << (FieldIsText(column(c).field) ? t.leftJustified(w) : t.rightJustified(w));
        }
        return parts.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    };
    QString out = name() + QLatin1Char('\n');
    out += line([this](int c) { return column(c).heading1; });
    if (headingLines() > 1)
        out += line([this](int c) { return column(c).heading2; });
    for (int r = 1; r <= rows(); ++r)
        out += line([this, r](int c) { return cell(r, c); });
    return out;
}

void AddStaticsTables(CReport& report)
{
    const auto table = [&report](const QString& name) {
        auto t = std::make_unique<CReportTable>(tbStatics, name);
        t->removeAllColumns();
        t->addColumn(fdResultCase);
        return static_cast<CReportTable*>(report.addObject(std::move(t)));
    };
    CReportTable* differences = table(QStringLiteral("Statics: Differences"));
    differences->addColumn(fdStaticsError);
    for (int i = 0; i < 6; ++i)
        if (theStructure.canNodesDisplace(kDirections[i]))
            differences->addColumn(fdDifferenceX + i);
    CReportTable* forces = table(QStringLiteral("Statics: Forces"));
    for (int i = 0; i < 3; ++i)
        if (theStructure.canNodesDisplace(kDirections[i])) {
            forces->addColumn(fdAppliedForceX + i);
            forces->addColumn(fdReactionForceX + i);
        }
    CReportTable* moments = table(QStringLiteral("Statics: Moments"));
    for (int i = 3; i < 6; ++i)
        if (theStructure.canNodesDisplace(kDirections[i])) {
            moments->addColumn(fdAppliedForceX + i);
            moments->addColumn(fdReactionForceX + i);
        }
}
