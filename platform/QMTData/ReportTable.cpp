/*
 * Holds a report table as columns of fields plus flat arrays of cells, and builds, orders, queries
 * and prints it. create() supplies default columns if there are none, drops the old rows, picks a
 * row builder by the table's code, then groups rows by object if the settings ask for it, and
 * sorts last. Values, text indexes and row objects are parallel arrays addressed by row and column
 * count, so a change of columns discards the rows and a reorder moves all three together. Text is
 * made from a value only when a cell is asked for. Rows and columns count from 1 at the interface
 * and from 0 in storage.
 */
#include "QMTData/ReportTable.h"

#include "QMTData/Ini.h"
#include "QMTData/Project.h"
#include "QMTData/ProjectResultCases.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

namespace {

// Direction flags, one bit each, in the order of the X, Y, Z, RX, RY, RZ fields. The same index
// serves both, so index 4 is flag 16 and field fdDifferenceX + 4.
constexpr int kDirections[6] = {1, 2, 4, 8, 16, 32};

// Relies on the six fields of a group having consecutive values in the order of kDirections.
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

bool CReportTable::useTableForStructure(int code, int structureType)
{
    const STableEntry* entry = TableEntry(code);
    if (!entry)
        return false;
    // Bit n of the mask stands for structure type n, so type 2 tests the value 4. A type out of
    // range passes, and the check comes before the shift, which a negative or too large type would
    // make undefined. An unknown code has already been refused.
    return structureType < 0 || structureType >= esCount || (entry->structures & (1u << structureType)) != 0;
}

void CReportTable::addColumn(int field)
{
    Column c;
    c.field = field;
    c.heading1 = FieldHeading(field);
    c.unit = FieldUnit(field);
    // The second heading line is the unit. The statics error has no unit of its own, yet is shown
    // in percent, so it gets its sign here.
    if (c.unit != unNumber)
        c.heading2 = Units::showUnit(ETUnit(c.unit));
    else if (field == fdStaticsError)
        c.heading2 = QStringLiteral("%");
    // The width fits the longer heading line, but is at least 16 characters for text and 12 for
    // numbers.
    c.width = std::max(int(std::max(c.heading1.size(), c.heading2.size())), FieldIsText(field) ? 16 : 12);
    m_columns.push_back(c);
    // Cells lie row by row with one slot per column, so rows built for the old column count could
    // no longer be addressed.
    flush();
}

void CReportTable::addColumn(const CTableColumn& column)
{
    m_columns.push_back(column);
    flush();
}

bool CReportTable::removeColumn(int c)
{
    if (c < 1 || c > columns())
        return false;
    m_columns.erase(m_columns.begin() + (c - 1));
    // The sort column follows its column: with sorting on column 3, removing column 2 makes it 2,
    // and removing column 3 itself ends the sorting.
    if (m_sortColumn == c)
        m_sortColumn = -1;
    else if (m_sortColumn > c)
        --m_sortColumn;
    flush();
    return true;
}

int CReportTable::availableColumns() const
{
    int n = 0;
    for (int field : catalogueFields(code()))
        if (std::none_of(m_columns.begin(), m_columns.end(), [field](const Column& c) { return c.field == field; }))
            ++n;
    return n;
}

CTableColumn CReportTable::availableColumn(int c) const
{
    int n = 0;
    // Only fields not yet in the table advance the count, so c numbers the same list that
    // availableColumns() counts. A c beyond that list gives a default column.
    for (int field : catalogueFields(code()))
        if (std::none_of(m_columns.begin(), m_columns.end(), [field](const Column& col) { return col.field == field; })
            && ++n == c) {
            // A throwaway table lets addColumn() fill in heading, unit and width, so an offered
            // column equals one that is really added.
            CReportTable scratch(code());
            scratch.addColumn(field);
            return scratch.column(1);
        }
    return {};
}

void CReportTable::ensureColumns()
{
    if (m_columns.empty())
        addDefaultColumns();
}

void CReportTable::takeReportDefaults()
{
    const CReportSection& defaults = ini.report();
    // Each setting is applied only to the kind of table it concerns; other tables keep their
    // initial values.
    if (hasResults())
        m_option = defaults.extremeTablesOnly ? 1 : 0;
    if (hasMemberResults())
        m_memberOffsets = defaults.memberSections;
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
    // A width below 1 counts as 1, here and in the scaling below, so that each column keeps a
    // share.
    const int sum = std::accumulate(m_columns.begin(), m_columns.end(), 0,
                                    [](int s, const Column& c) { return s + std::max(c.width, 1); });
    if (sum <= 0 || total <= 0)
        return;
    // Widths 16, 12 and 12 scaled to 80 become 80 / 40 = 2 times as wide: 32, 24 and 24. Each is
    // rounded by itself and held at 1 or more, so the sum can miss the total by a few characters.
    for (Column& c : m_columns)
        c.width = std::max(1, int(std::lround(double(std::max(c.width, 1)) * total / sum)));
}

void CReportTable::addDefaultColumns()
{
    // Only the statics table has its default columns here, as its difference columns depend on the
    // directions the structure leaves free.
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

bool CReportTable::create(const CReport& report)
{
    // Columns must exist before rows are built, because they decide which cells a row has. Columns
    // already chosen are left alone.
    if (m_columns.empty())
        addDefaultColumns();
    flush();
    // The builders read the report's case choice through this pointer. It is set only while rows
    // are built, as the table does not own the report.
    m_building = &report;
    if (code() == tbStatics)
        buildStatics();
    else if (code() == tbNodeDisplacements || code() == tbNodeReactions || code() == tbMemberEndForces
             || code() == tbMemberDeflections || code() == tbMemberResultExtremes || code() == tbBaseReactions
             || code() == tbStoryForces || isObjectResultTable(code()))
        buildResultRows();
    else
        buildModelRows();
    m_building = nullptr;
    // Rows of results come case by case; the settings may ask for them object by object.
    if (hasResults() && !ini.report().resultsByLoadCase)
        groupRowsByObject();
    // Sorting comes after the grouping: the sort is stable, so rows that tie in the sort column
    // stay in the grouped order.
    sort();
    return rows() > 0;
}

void CReportTable::buildStatics()
{
    for (const CResultCase* rc : ProjectResultCases(false)) {
        if (m_building && !m_building->includesResultCase(*rc))
            continue;
        // A row of object 0, as it stands for a whole result case. The function is asked for a
        // cell by field, so the columns can be in any order.
        addRow(0, [rc](int f) -> Cell {
            if (f == fdResultCase)
                return {rc->name()};
            // The worst relative error over the free directions, as a percentage: errors of 0.0002
            // and 0.001 give 0.1, shown as "0.100". The cell carries text and value, so it shows
            // three decimals but still sorts by number.
            if (f == fdStaticsError) {
                double v = 0.0;
                for (int dir : kDirections)
                    if (theStructure.canNodesDisplace(dir))
                        v = std::max(v, rc->RelativeStaticsError(dir) * 100.0);
                return {QString::number(v, 'f', 3), v};
            }
            if (f >= fdAppliedForceX && f <= fdAppliedMomentZ)
                return {{}, rc->appliedForceResultant(kDirections[directionIndex(f, fdAppliedForceX)])};
            if (f >= fdReactionForceX && f <= fdReactionMomentZ)
                return {{}, rc->reactionResultant(kDirections[directionIndex(f, fdReactionForceX)])};
            if (f >= fdDifferenceX && f <= fdDifferenceMZ) {
                const int dir = kDirections[directionIndex(f, fdDifferenceX)];
                // A sum, because reactions oppose the loads: an applied -100 with a reaction of
                // 99.5 leaves -0.5, and perfect balance leaves 0.
                return {{}, rc->appliedForceResultant(dir) + rc->reactionResultant(dir)};
            }
            return {};
        });
    }
}

bool CReportTable::tableNeedsDesign(int code)
{
    const STableEntry* entry = TableEntry(code);
    return entry && entry->needsDesign;
}

bool CReportTable::hasResults() const
{
    const STableEntry* entry = TableEntry(code());
    return entry && entry->results;
}

bool CReportTable::hasMemberResults() const
{
    // Analysis or design results of members.
    const STableEntry* entry = TableEntry(code());
    return entry && entry->objects == roMember && (entry->kind == tkResults || entry->kind == tkDesign);
}

bool CReportTable::hasCableResults() const
{
    const STableEntry* entry = TableEntry(code());
    return entry && entry->objects == roCable && entry->results;
}

bool CReportTable::hasPlanarStressResults() const
{
    // The stress tables are those reported at the plate's planes.
    const STableEntry* entry = TableEntry(code());
    // Found by its fields, not its code, so a table whose catalogue entry lists the plane field
    // counts as one.
    return entry && std::find(entry->fields.begin(), entry->fields.end(), int(fdPlane)) != entry->fields.end();
}

bool CReportTable::isNumberColumn(int column) const
{
    // The range test comes first, so a column outside the table is simply not a number column.
    return column >= 1 && column <= columns() && !FieldIsText(m_columns[std::size_t(column - 1)].field);
}

QString CReportTable::heading(int line, int column) const
{
    if (column < 1 || column > columns())
        return {};
    const Column& c = m_columns[std::size_t(column - 1)];
    return line == 1 ? c.heading1 : line == 2 ? c.heading2 : QString();
}

double CReportTable::columnProportion(int column) const
{
    if (column < 1 || column > columns())
        return 0.0;
    // The sum is a double so that the division below keeps its fraction: widths 16, 12 and 12 give
    // the first column 0.4.
    double sum = 0.0;
    for (const Column& c : m_columns)
        sum += std::max(c.width, 1);
    return std::max(m_columns[std::size_t(column - 1)].width, 1) / sum;
}

std::vector<int> CReportTable::extremeRows(int column) const
{
    if (column < 1 || column > columns())
        return {};
    findExtremes();
    const auto& e = m_extremes[std::size_t(column - 1)];
    std::vector<int> out;
    // The row of the largest value comes first, then that of the smallest. Row 0 means none was
    // found and is left out.
    for (const int r : {e.first, e.second})
        if (r > 0)
            out.push_back(r);
    return out;
}

void CReportTable::findExtremes() const
{
    if (m_extremesFound)
        return;
    m_extremes.assign(m_columns.size(), {0, 0});
    // One pass over the rows, row by row as they are kept (millions of rows).
    std::vector<std::size_t> numbers;
    for (int c = 1; c <= columns(); ++c)
        if (isNumberColumn(c))
            numbers.push_back(std::size_t(c - 1));
    std::vector<double> low(numbers.size(), std::numeric_limits<double>::infinity());
    std::vector<double> high(numbers.size(), -std::numeric_limits<double>::infinity());
    const std::size_t n = m_columns.size();
    for (int r = 1; r <= rows(); ++r) {
        const std::size_t row = std::size_t(r - 1) * n;
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            const std::size_t c = numbers[j];
            const double v = m_values[row + c];
            // Cells without a value are passed over, and so are cells with a text of their own,
            // even if they hold a value too.
            if (std::isnan(v) || m_textIndex[row + c] >= 0)
                continue;
            // The comparison is strict, so among equal values the first row wins. Both tests run
            // for each value, as the first one is the highest and the lowest so far.
            if (v > high[j]) {
                high[j] = v;
                m_extremes[c].first = r;
            }
            if (v < low[j]) {
                low[j] = v;
                m_extremes[c].second = r;
            }
        }
    }
    // A column whose values are all one value has no extremes.
    for (std::size_t j = 0; j < numbers.size(); ++j)
        if (!(high[j] > low[j]))
            m_extremes[numbers[j]] = {0, 0};
    m_extremesFound = true;
}

bool CReportTable::isExtremeField(int row, int column) const
{
    // The row test also keeps row 0 out, which would otherwise match the 0 that marks a column
    // without extremes.
    if (!hasResults() || column < 1 || column > columns() || row < 1 || row > rows())
        return false;
    findExtremes();
    const auto& e = m_extremes[std::size_t(column - 1)];
    return row == e.first || row == e.second;
}

bool CReportTable::isExtreme(int row) const
{
    for (int c = 1; c <= columns(); ++c)
        if (isExtremeField(row, c))
            return true;
    return false;
}

void CReportTable::flush()
{
    m_extremesFound = false;
    m_values.clear();
    m_textIndex.clear();
    m_texts.clear();
    m_objects.clear();
}

const QString* CReportTable::cellText(int row, int column) const
{
    // The pointer leads into the table's own text list, so it holds only until texts are added or
    // the rows are flushed.
    const int index = m_textIndex[at(row, column)];
    return index >= 0 ? &m_texts[std::size_t(index)] : nullptr;
}

QString CReportTable::governingCase(int row, int column) const
{
    const int index = m_textIndex[at(row, column)];
    // Indexes from -2 down encode a governing case: -2 is text 0 and -5 is text 3. -1 means
    // neither text nor case, and 0 or more is the cell's own text.
    return index <= -2 ? m_texts[std::size_t(-2 - index)] : QString();
}

int CReportTable::governingText(const QString& name)
{
    const auto [it, added] = m_governingTexts.emplace(name, int(m_texts.size()));
    if (added)
        m_texts.push_back(name);
    return it->second;
}

QString CReportTable::cell(int row, int column) const
{
    // A cell's own text wins over its value, and a cell with neither comes out empty.
    if (const QString* text = cellText(row, column))
        return *text;
    const double v = value(row, column);
    if (std::isnan(v))
        return QString();
    const Column& c = m_columns[std::size_t(column - 1)];
    // Without a unit, a set number of decimals gives fixed notation and a negative one up to 10
    // significant digits. Values with a unit are converted from internal units.
    QString text = c.unit == unNumber
        ? c.decimals >= 0 ? QString::number(v, 'f', c.decimals) : QString::number(v, 'g', 10)
        : Units::report(ETUnit(c.unit), v, 0, c.decimals, false).trimmed();
    // An envelope's value names its source, as in "12.5 (Case 3)".
    if (const QString from = governingCase(row, column); !from.isEmpty())
        text += QStringLiteral(" (%1)").arg(from);
    return text;
}

void CReportTable::setFirstSortColumn(int column)
{
    // Choosing the current sort column again flips its direction, which is stored in the column. A
    // new column is sorted in the direction it already holds.
    if (column == m_sortColumn && column >= 1 && column <= columns())
        m_columns[std::size_t(column - 1)].sort = m_columns[std::size_t(column - 1)].sort == 0 ? 1 : 0;
    m_sortColumn = column;
    sort();
}

bool CReportTable::sortAscending() const
{
    return m_sortColumn < 1 || m_sortColumn > columns() || m_columns[std::size_t(m_sortColumn - 1)].sort == 0;
}

void CReportTable::sort()
{
    // No sort column, or one out of range, leaves the rows in the order they were built.
    if (m_sortColumn < 1 || m_sortColumn > columns() || rows() < 2)
        return;
    const int c = m_sortColumn;
    const bool ascending = sortAscending();
    std::vector<int> order(static_cast<std::size_t>(rows()));
    std::iota(order.begin(), order.end(), 1);
    // Row numbers are sorted instead of rows, so the cells move only once, in reorder(). Being
    // stable, the sort keeps tied rows in their present order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double va = value(a, c), vb = value(b, c);
        // Descending order swaps the operands instead of negating the result; a negated comparison
        // would call equal values smaller than each other, which a sort does not allow.
        if (!std::isnan(va) && !std::isnan(vb))
            return ascending ? va < vb : vb < va;
        // Texts are compared without regard to case when either cell has no value, as in a column
        // of names.
        const QString ta = cell(a, c), tb = cell(b, c);
        return ascending ? ta.compare(tb, Qt::CaseInsensitive) < 0 : tb.compare(ta, Qt::CaseInsensitive) < 0;
    });
    reorder(order);
}

void CReportTable::groupRowsByObject()
{
    // A row's group: its object; a row of no object, its level (story tables), else one group
    // for all of them. Groups follow one another in the order in which they first come, and the
    // rows of a group keep their order (case by case).
    int levelColumn = 0;
    for (int c = 1; c <= columns(); ++c)
        if (m_columns[std::size_t(c - 1)].field == fdLevel)
            levelColumn = c;
    // Both maps and the single group for other rows draw numbers from one counter, so group
    // numbers follow first appearance whatever kind a group is.
    std::unordered_map<std::uint32_t, int> objectGroups;
    std::map<double, int> levelGroups;
    int noObjectGroup = -1, groups = 0;
    std::vector<int> group(static_cast<std::size_t>(rows()));
    for (int r = 1; r <= rows(); ++r) {
        const std::uint32_t id = m_objects[std::size_t(r - 1)];
        // NaN stands for no level. It is tested before use as a map key, since NaN compares false
        // with everything and would break the map's order.
        const double level = levelColumn ? value(r, levelColumn) : std::numeric_limits<double>::quiet_NaN();
        int g = 0;
        // try_emplace() stores the next number only for an object not met before; otherwise it
        // gives back the number already held.
        if (id != 0)
            g = objectGroups.try_emplace(id, groups).first->second;
        else if (!std::isnan(level))
            g = levelGroups.try_emplace(level, groups).first->second;
        else
            g = noObjectGroup < 0 ? (noObjectGroup = groups) : noObjectGroup;
        // A group that got the next free number is new, so the counter moves on.
        if (g == groups)
            ++groups;
        group[std::size_t(r - 1)] = g;
    }
    // A counting sort by group. Rows of objects 7, 9, 7, 9 have groups 0, 1, 0, 1; the counts add
    // up to starts 0, 2, 4, and placing the rows in turn gives the order 1, 3, 2, 4. It takes one
    // pass and keeps the order within a group.
    std::vector<int> start(std::size_t(groups) + 1, 0);
    for (int g : group)
        ++start[std::size_t(g) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> order(group.size());
    for (int r = 1; r <= rows(); ++r)
        order[std::size_t(start[std::size_t(group[std::size_t(r - 1)])]++)] = r;
    reorder(order);
}

void CReportTable::reorder(const std::vector<int>& order)
{
    const std::size_t n = m_columns.size();
    // New arrays are filled and then swapped in, since moving rows in place could overwrite some
    // still to be read. The texts stay where they are, because cells refer to them by index and
    // the indexes move with the rows.
    decltype(m_values) values;
    decltype(m_textIndex) textIndex;
    decltype(m_objects) objects;
    values.reserve(m_values.size());
    textIndex.reserve(m_textIndex.size());
    objects.reserve(m_objects.size());
    for (int r : order) {
        const std::size_t first = at(r, 1);
        values.insert(values.end(), m_values.begin() + std::ptrdiff_t(first),
                      m_values.begin() + std::ptrdiff_t(first + n));
        textIndex.insert(textIndex.end(), m_textIndex.begin() + std::ptrdiff_t(first),
                         m_textIndex.begin() + std::ptrdiff_t(first + n));
        objects.push_back(m_objects[std::size_t(r - 1)]);
    }
    m_values = std::move(values);
    m_textIndex = std::move(textIndex);
    m_objects = std::move(objects);
}

QString CReportTable::text() const
{
    const auto line = [this](const std::function<QString(int)>& textOf) {
        QStringList parts;
        for (int c = 1; c <= columns(); ++c) {
            const QString t = textOf(c);
            // The width is a minimum: a longer text is not cut and pushes the rest of its line to
            // the right. Text goes to the left, numbers to the right.
            const int w = column(c).width;
            parts << (FieldIsText(column(c).field) ? t.leftJustified(w) : t.rightJustified(w));
        }
        return parts.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    };
    QString out = name() + QLatin1Char('\n');
    out += line([this](int c) { return column(c).heading1; });
    // The unit line is left out when no column has a second heading.
    if (headingLines() > 1)
        out += line([this](int c) { return column(c).heading2; });
    for (int r = 1; r <= rows(); ++r)
        out += line([this, r](int c) { return cell(r, c); });
    return out;
}

CReportTable* AddNewTable(CReport& report, int code)
{
    auto table = std::make_unique<CReportTable>(code);
    table->takeReportDefaults();
    // The report takes over ownership, and the caller gets a plain pointer for further changes.
    // The cast relies on addObject() answering the object it was handed.
    return static_cast<CReportTable*>(report.addObject(std::move(table)));
}

// The three tables share a code and differ in name and columns. As their columns are set here,
// create() does not add the default ones.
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
    // Indexes 0 to 2 are the forces and 3 to 5, further down, the moments. Applied and reaction
    // columns are added in pairs, so the two values of a direction stand side by side.
    for (int i = 0; i < 3; ++i)
        if (theStructure.canNodesDisplace(kDirections[i])) {
            forces->addColumn(fdAppliedForceX + i);
            forces->addColumn(fdReactionForceX + i);
        }
    CReportTable* moments = table(QStringLiteral("Statics: Moments"));
    for (int i = 3; i < 6; ++i)
        if (theStructure.canNodesDisplace(kDirections[i])) {
            // Counting on from the X force field reaches the moment fields: fdAppliedForceX + 3 is
            // the first moment, as buildStatics() also assumes.
            moments->addColumn(fdAppliedForceX + i);
            moments->addColumn(fdReactionForceX + i);
        }
}
