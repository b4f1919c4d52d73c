#pragma once
// The rows of the find tool's list: a view of the report table the tool shows. Cell texts are made
// only when the list asks for them (only the rows on screen), so a table of a hundred thousand
// rows fills at once. The table stays the tool's; reset() is called whenever its rows or columns
// change.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class CReportTable;

class CFindListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CFindListModel(QObject* parent = nullptr);

    // Shows the table (null: nothing) with the column headings given.
    void reset(const CReportTable* table, const QStringList& headings);
    const CReportTable* table() const { return m_table; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CReportTable* m_table = nullptr;
    QStringList m_headings;
    std::vector<bool> m_numbers;
};
