/*
 * Holds each row as exactly m_columns cells, with a spanning cell repeated in every column it
 * covers, so that a cell is found by plain index. Code that walks a row for its texts must
 * therefore step by columnSpan, or it would meet a spanning cell more than once.
 */
#include "QMTData/DataTable.h"

#include <QStringList>

#include <algorithm>

void CDataTable::addRow(const std::vector<CDataTableCell>& cells)
{
    std::vector<CDataTableCell> row;
    // With 4 columns, cells of span 2 and 3 fill columns 0 to 1 and 2 to 3: the second is cut to
    // the room left, though its columnSpan still says 3. A span below 1 counts as 1.
    for (const CDataTableCell& c : cells)
        for (int s = 0; s < std::max(c.columnSpan, 1) && int(row.size()) < m_columns; ++s)
            row.push_back(c);
    while (int(row.size()) < m_columns)
        row.push_back(CDataTableCell{});
    m_rows.push_back(std::move(row));
}

const CDataTableCell& CDataTable::cell(int row, int column) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const CDataTableCell none;
    if (row < 0 || row >= rows() || column < 0 || column >= m_columns)
        return none;
    return m_rows[std::size_t(row)][std::size_t(column)];
}

double CDataTable::columnProportion(int column) const
{
    if (column < 0 || column >= m_columns)
        return 0.0;
    if (std::size_t(column) < m_proportions.size())
        return m_proportions[std::size_t(column)];
    // A column without a stored share gets an equal one, 0.25 in a table of 4 columns.
    return 1.0 / m_columns;
}

bool CDataTable::isRightJustified(int column) const
{
    return column >= 0 && std::size_t(column) < m_right.size() && m_right[std::size_t(column)];
}

void CDataTable::setRightJustified(int column, bool right)
{
    if (column < 0 || column >= m_columns)
        return;
    if (m_right.size() < std::size_t(m_columns))
        m_right.resize(std::size_t(m_columns), false);
    m_right[std::size_t(column)] = right;
}

int CDataTable::maxWidth() const
{
    int widest = int(m_title.size());
    for (const auto& row : m_rows)
        for (int c = 0; c < m_columns;) {
            const CDataTableCell& cell = row[std::size_t(c)];
            widest = std::max(widest, int(cell.text.size()));
            // A span that was cut at the last column steps beyond m_columns, which just ends the
            // loop.
            c += std::max(cell.columnSpan, 1);
        }
    return widest;
}

void CDataTable::writeTabDelimited(QTextStream& out, bool withTitle) const
{
    writeDelimited(out, withTitle, SDelimited{});
}

void CDataTable::writeDelimited(QTextStream& out, bool withTitle, const SDelimited& form) const
{
    if (withTitle && hasTitle())
        out << form.field(m_title) << form.lineEnd;
    for (int r = 0; r < rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_columns;) {
            cells << form.field(cell(r, c).text);
            c += std::max(cell(r, c).columnSpan, 1);
        }
        out << cells.join(form.separator) << form.lineEnd;
    }
    out << form.lineEnd;
}
