/*
 * Answers Qt's questions about cells and headers from the sheet and passes edits on to it, keeping
 * no cell contents of its own. Only the row and column counts are copied here, and they change
 * inside a model reset so that views never see them shift unannounced. The sheet's two signals
 * drive all refreshing: a change of cells re-announces the whole table, a change of layout resets
 * it. Sheet positions are the model's plus one.
 */
#include "QMTCore/gui/SpreadsheetModel.h"

#include "QMTCore/Spreadsheet.h"

#include <QColor>
#include <QFont>

CSpreadsheetModel::CSpreadsheetModel(CSpreadsheet* sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet), m_rows(sheet->rowCount()), m_cols(sheet->colCount())
{
    connect(sheet, &CSpreadsheet::cellsChanged, this, &CSpreadsheetModel::cellsChanged);
    connect(sheet, &CSpreadsheet::layoutChanged, this, &CSpreadsheetModel::layoutChanged);
}

// A cell has no children in a table model, so a valid parent gets 0.
int CSpreadsheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CSpreadsheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant CSpreadsheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_sheet)
        return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        // The custom format applies only to cells whose result is a number. Text and other results
        // fall through to the sheet's own display text.
        if (m_numberFormat) {
            const CFormulaValue v = m_sheet->result(row, col);
            if (v.kind == CFormulaValue::Number)
                return m_numberFormat(row, col, v.number);
        }
        return m_sheet->displayText(row, col);
    // Gives the editor the stored value rather than the result, so a formula is edited as a
    // formula.
    case Qt::EditRole:
        return m_sheet->value(row, col);
    case Qt::FontRole: {
        // Attributes the effective style leaves unset fall back here to Arial, 10 points, neither
        // bold nor italic.
        const CGridStyle s = m_sheet->effectiveStyle(row, col);
        QFont f(s.face.value_or(QStringLiteral("Arial")));
        f.setPointSizeF(s.size.value_or(10.0));
        f.setBold(s.bold.value_or(false));
        f.setItalic(s.italic.value_or(false));
        return f;
    }
    case Qt::ForegroundRole:
        // The stored colour has no alpha, so full opacity is added: 0x0000ff becomes 0xff0000ff,
        // blue. An unset colour is 0, black.
        return QColor(QRgb(0xff000000u | m_sheet->effectiveStyle(row, col).colour.value_or(0)));
    case Qt::TextAlignmentRole: {
        const CGridStyle s = m_sheet->effectiveStyle(row, col);
        Qt::Alignment h = Qt::AlignLeft;
        switch (s.align.value_or(ETGridAlign::General)) {
        // General alignment depends on the result, not the typed text: a formula that yields a
        // number goes right, anything else stays left.
        case ETGridAlign::General:
            if (m_sheet->result(row, col).kind == CFormulaValue::Number)
                h = Qt::AlignRight;
            break;
        case ETGridAlign::Left:
            break;
        case ETGridAlign::Center:
            h = Qt::AlignHCenter;
            break;
        case ETGridAlign::Right:
            h = Qt::AlignRight;
            break;
        }
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case FloatRole:
        return m_sheet->effectiveStyle(row, col).floatText.value_or(false);
    default:
        return {};
    }
}

// No dataChanged is emitted here; views hear of the edit through the sheet's cellsChanged signal.
// The result of setValue() is passed on, so a refused value reports false.
bool CSpreadsheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_sheet)
        return false;
    // An edit that changed nothing keeps the cell as it is (a text cell stays text).
    if (value.toString() == m_sheet->value(index.row() + 1, index.column() + 1))
        return true;
    return m_sheet->setValue(index.row() + 1, index.column() + 1, value.toString());
}

Qt::ItemFlags CSpreadsheetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant CSpreadsheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < m_titles.size() ? m_titles[section] : CFormulaEngine::columnName(section + 1);
    return QString::number(section + 1);
}

void CSpreadsheetModel::setColumnTitles(const QStringList& titles)
{
    m_titles = titles;
    // With no columns the last section would be -1, so nothing is announced.
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void CSpreadsheetModel::setNumberFormat(NumberFormat format)
{
    m_numberFormat = std::move(format);
    // The values are unchanged but their shown text is not, so the views are told to read again.
    // The empty range is fine because cellsChanged() ignores its argument.
    cellsChanged({});
}

void CSpreadsheetModel::cellsChanged(const CGridRange&)
{
    // Formulas anywhere may follow a change: every visible cell is read again.
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

// Hides the Qt signal of the same name: a call here does a full reset. The counts must change
// between begin and end, and the grid reloads its column widths when the reset is over.
void CSpreadsheetModel::layoutChanged()
{
    beginResetModel();
    m_rows = m_sheet ? m_sheet->rowCount() : 0;
    m_cols = m_sheet ? m_sheet->colCount() : 0;
    endResetModel();
}
