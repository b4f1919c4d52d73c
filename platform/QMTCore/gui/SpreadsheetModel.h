#pragma once
// CSpreadsheetModel: a spreadsheet (CSpreadsheet) as a Qt table model for CSpreadsheetGrid: what
// each cell shows (a formula's result), what its editor starts with (the formula), its font,
// colour and alignment, and the column letters and row numbers of the headers. Edits go to the
// sheet as changes of their own (one undo step each).
#include "QMTCore/GridRange.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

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

    // Titles of the first columns in place of their letters (the others keep their letters).
    void setColumnTitles(const QStringList& titles);
    // How a cell whose result is a number shows it (null: as the sheet writes it); the cell keeps
    // its exact value, for formulas and for whoever reads the sheet.
    using NumberFormat = std::function<QString(int row, int col, double value)>;
    void setNumberFormat(NumberFormat format);

private:
    void cellsChanged(const CGridRange& range);
    void layoutChanged();

    CSpreadsheet* m_sheet; // outlives the model
    QStringList m_titles;
    NumberFormat m_numberFormat;
    int m_rows = 0;
    int m_cols = 0;
};
