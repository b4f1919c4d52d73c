#pragma once
// The rows and columns behind a CListCtrl (ListCtrl.h): per column its heading, alignment and
// sub-item; per row one text per column (or the mark that the owner supplies it), the item data,
// the state-image bits, the image and the indent. The selection is the view's.
#include "toolkit/core/WinTypes.h"

#include <QAbstractTableModel>
#include <QVector>
#include <functional>

class CListCtrlModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString text;
        int fmt = 0;
        int subItem = 0;
        int image = 0;
    };
    struct Cell
    {
        QString text;
        bool callback = false;
    };
    struct Row
    {
        QVector<Cell> cells;
        LPARAM data = 0;
        UINT stateImage = 0; // the LVIS_STATEIMAGEMASK bits
        int image = 0;
        int indent = 0;
    };
    using TextCallback = std::function<QString(int row, int column, LPARAM data)>;

    explicit CListCtrlModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void setLabelsEditable(bool on) { m_labelsEditable = on; }
    void setTextCallback(TextCallback callback) { m_callback = std::move(callback); }

    int insertColumn(int at, const Column& column);
    bool removeColumn(int at);
    const Column& column(int at) const { return m_columns[at]; }
    void setColumn(int at, const Column& column);

    int insertRow(int at, const Row& row);
    bool removeRow(int at);
    void clear();
    const Row& row(int at) const { return m_rows[at]; }
    Row& row(int at) { return m_rows[at]; }
    // The cell's text as shown.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text, bool callback);
    // The row's cells changed (texts, data, images).
    void rowChanged(int row);

    // Orders the rows by less (stable); the view's selection and current row follow their rows.
    void sortRows(const std::function<bool(const Row&, const Row&)>& less);

Q_SIGNALS:
    void labelEdit(int row, const QString& text, bool* accept);

private:
    QVector<Column> m_columns;
    QVector<Row> m_rows;
    TextCallback m_callback;
    bool m_labelsEditable = false;
};
