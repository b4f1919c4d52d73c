#pragma once
// CSpreadsheetModel: a spreadsheet (CSpreadsheet) as a Qt table model for CSpreadsheetGrid: what
// each cell shows (a formula's result), what its editor starts with (the formula), its font,
// colour and alignment, and the column letters and row numbers of the headers. Edits go to the
// sheet as changes of their own (one undo step each).
#include "QMTCore/GridRange.h"

#include <QAbstractTableModel>

class CSpreadsheet;

class CSpreadsheetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CSpreadsheetModel(CSpreadsheet* sheet, QObject* parent = nullptr);

    CSpreadsheet* sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whether the cell's text may float over its empty neighbours on the right.
    static constexpr int FloatRole = Qt::UserRole + 1;

private:
    void cellsChanged(const CGridRange& range);
    void layoutChanged();

    CSpreadsheet* m_sheet; // outlives the model
    int m_rows = 0;
    int m_cols = 0;
};
