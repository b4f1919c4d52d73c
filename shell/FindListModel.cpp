/*
 * Translates between Qt's rows and columns, counted from 0, and the table's, counted from 1, and
 * fetches each cell's text on request. The table is only borrowed, so its owner calls
 * reset(nullptr, {}) before destroying it.
 */
#include "shell/FindListModel.h"

#include "QMTData/ReportTable.h"

CFindListModel::CFindListModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void CFindListModel::reset(const CReportTable* table, const QStringList& headings)
{
    beginResetModel();
    m_table = table;
    m_headings = headings;
    m_numbers.clear();
    // Read once per reset, since the alignment is asked for with each cell drawn.
    if (table)
        for (int c = 1; c <= table->columns(); ++c)
            m_numbers.push_back(table->isNumberColumn(c));
    endResetModel();
}

int CFindListModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() || !m_table ? 0 : m_table->rows();
}

int CFindListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->columns();
}

QVariant CFindListModel::data(const QModelIndex& index, int role) const
{
    // The table's rows can be flushed before the next reset, so indexes are checked against its
    // present size.
    if (!m_table || !index.isValid() || index.row() >= m_table->rows() || index.column() >= m_table->columns())
        return {};
    if (role == Qt::DisplayRole)
        return m_table->cell(index.row() + 1, index.column() + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment(m_numbers[std::size_t(index.column())] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant CFindListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headings.size())
        return m_headings[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
