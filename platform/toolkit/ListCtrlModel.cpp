/*
 * Keeps a table of texts as columns and rows and serves it to Qt views. A row may hold fewer cells
 * than there are columns; a cell past its end reads as empty, so rows are never padded when
 * columns are added. Changes of structure run between Qt's begin and end calls, which keep views
 * and persistent indexes in step. An edit made in a view enters through setData, which lets
 * listeners of labelEdit refuse it before setText stores it. The row given to text and setText is
 * not range-checked, so callers must pass an existing one.
 */
#include "toolkit/ListCtrlModel.h"

#include <algorithm>
#include <numeric>

CListCtrlModel::CListCtrlModel(QObject* parent) : QAbstractTableModel(parent)
{
}

int CListCtrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int CListCtrlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

namespace {
// Only the low two bits count: 5 & 3 is 1, which aligns right, while 0 and 3 both fall to the
// left.
Qt::Alignment alignmentOf(int fmt)
{
    switch (fmt & 3) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

QVariant CListCtrlModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    switch (role) {
    // Both roles give the same text, so an editor opens with what the cell shows, even when a
    // callback supplied it.
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(m_columns[index.column()].fmt));
    default:
        return {};
    }
}

QVariant CListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].text;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(m_columns[section].fmt));
    return {};
}

Qt::ItemFlags CListCtrlModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_labelsEditable && index.column() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CListCtrlModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0)
        return false;
    bool accept = true;
    const QString label = value.toString();
    // Listeners answer through the address of a local, so they must run before the emit returns (a
    // direct connection). With no listener accept stays true and the label is stored.
    Q_EMIT labelEdit(index.row(), label, &accept);
    if (!accept)
        return false;
    // Passing false for callback turns a callback label into a stored text; the owner is no longer
    // asked for it.
    setText(index.row(), 0, label, false);
    return true;
}

int CListCtrlModel::insertColumn(int at, const Column& column)
{
    at = std::clamp(at, 0, int(m_columns.size()));
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.insert(at, column);
    // Only rows reaching the new column shift. With at 2, a row of 2 cells gains an empty third,
    // while a row of 1 stays as it is.
    for (Row& r : m_rows)
        if (r.cells.size() >= at)
            r.cells.insert(at, Cell());
    endInsertColumns();
    return at;
}

bool CListCtrlModel::removeColumn(int at)
{
    if (at < 0 || at >= m_columns.size())
        return false;
    beginRemoveColumns(QModelIndex(), at, at);
    m_columns.remove(at);
    // A row of exactly at cells stores nothing for this column, hence > here where insertColumn
    // has >=.
    for (Row& r : m_rows)
        if (r.cells.size() > at)
            r.cells.remove(at);
    endRemoveColumns();
    return true;
}

// The column must exist already. Cells are announced along with the heading because fmt aligns
// both.
void CListCtrlModel::setColumn(int at, const Column& column)
{
    m_columns[at] = column;
    Q_EMIT headerDataChanged(Qt::Horizontal, at, at);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, at), index(m_rows.size() - 1, at));
}

int CListCtrlModel::insertRow(int at, const Row& row)
{
    // With 3 rows, 10 becomes 3 (append) and -1 becomes 0; the caller gets the row actually used.
    at = std::clamp(at, 0, int(m_rows.size()));
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, row);
    endInsertRows();
    return at;
}

bool CListCtrlModel::removeRow(int at)
{
    if (at < 0 || at >= m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), at, at);
    m_rows.remove(at);
    endRemoveRows();
    return true;
}

void CListCtrlModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString CListCtrlModel::text(int row, int column) const
{
    const Row& r = m_rows[row];
    if (column < 0 || column >= r.cells.size())
        return {};
    const Cell& c = r.cells[column];
    if (c.callback)
        return m_callback ? m_callback(row, column, r.data) : QString();
    return c.text;
}

void CListCtrlModel::setText(int row, int column, const QString& text, bool callback)
{
    Row& r = m_rows[row];
    // Missing cells up to the written one are created empty: writing column 3 of a one-cell row
    // makes four cells.
    if (r.cells.size() <= column)
        r.cells.resize(column + 1);
    r.cells[column] = Cell{callback ? QString() : text, callback};
    // A text beyond the last column is stored, but has no valid index to announce.
    if (column < m_columns.size())
        Q_EMIT dataChanged(index(row, column), index(row, column));
}

void CListCtrlModel::rowChanged(int row)
{
    if (!m_columns.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, m_columns.size() - 1));
}

void CListCtrlModel::sortRows(const std::function<bool(const Row&, const Row&)>& less)
{
    QVector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Row numbers are sorted while the rows stay put, so less always sees intact rows. Rows C, A,
    // B give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(m_rows[a], m_rows[b]); });

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> newRowOf(m_rows.size());
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int i = 0; i < order.size(); ++i) {
        // This is the inverse of order: for 1, 2, 0 it holds 2, 0, 1, so old row 0 is now row 2.
        newRowOf[order[i]] = i;
        sorted.append(m_rows[order[i]]);
    }
    m_rows = std::move(sorted);
    // The list is taken after layoutAboutToBeChanged, so it includes indexes that views made
    // persistent in answer to that signal. Remapping them before layoutChanged keeps selection and
    // current row on their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newRowOf[i.row()], i.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
