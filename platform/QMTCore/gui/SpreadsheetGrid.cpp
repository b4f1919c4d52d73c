/*
 * Shows a sheet as an editable Qt table and turns user gestures into calls on that sheet. Cells
 * are read and edited through the model, while commands such as paste, clear and format go
 * straight to the sheet, and the model's signals bring the changes back to the view. The sheet
 * counts rows and columns from 1 and Qt from 0, so the conversion happens wherever an index
 * crosses between them. Column widths live in both the sheet and the header, and a flag keeps one
 * from echoing into the other. The delegate draws floating text and routes editor keys to the
 * grid's event filter, where F4 and a leading Delete are handled.
 */
#include "QMTCore/gui/SpreadsheetGrid.h"

#include "QMTCore/FormulaEngine.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/SpreadsheetTransaction.h"
#include "QMTCore/XlsxFile.h"
#include "QMTCore/gui/FormatCellsDlg.h"
#include "QMTCore/gui/GridFindDlg.h"
#include "QMTCore/gui/GridStylesDlg.h"
#include "QMTCore/gui/SpreadsheetModel.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws a floating cell's text over the empty cells to its right.
class SpreadsheetDelegate : public QStyledItemDelegate
{
public:
    SpreadsheetDelegate(CSpreadsheetGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Cells without the float style keep the stock drawing. For the others the item is drawn first
    // with its text removed, which leaves background, selection and focus to the style, and the
    // text is then painted by hand over a wider area.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.data(CSpreadsheetModel::FloatRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        if (text.isEmpty())
            return;
        QRect area = option.rect;
        // The 6 extra pixels are the 3 pixel margins taken off each side when the text is drawn
        // below.
        const int needed = QFontMetrics(opt.font).horizontalAdvance(text) + 6;
        const QAbstractItemModel* model = index.model();
        // Widens the area one column at a time until the text fits, a cell with text is met or the
        // columns end. With 64 pixel columns and 150 needed, the width goes 64, 128, 192 and
        // stops; if the second neighbour holds text it stays at 128 and the text is cut there.
        for (int c = index.column() + 1; area.width() < needed && c < model->columnCount(); ++c) {
            if (!model->index(index.row(), c).data(Qt::DisplayRole).toString().isEmpty())
                break;
            area.setRight(area.right() + m_grid->columnWidth(c));
        }
        painter->save();
        // Without the clip, text longer than the area would run into the occupied cell that
        // stopped the loop.
        painter->setClipRect(area);
        painter->setFont(opt.font);
        painter->setPen(opt.state & QStyle::State_Selected ? opt.palette.color(QPalette::HighlightedText)
                                                           : index.data(Qt::ForegroundRole).value<QColor>());
        painter->drawText(area.adjusted(3, 0, -3, 0), int(opt.displayAlignment), text);
        painter->restore();
    }

    // The grid becomes an event filter of the new editor, which is how eventFilter() gets to see
    // keys typed into a cell. The base class may return no editor, hence the check.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_grid);
        return editor;
    }

private:
    CSpreadsheetGrid* m_grid;
};

// Keeps the top and height of a damaged rectangle but spans the given width: a patch at x 300, y
// 40, 40 wide and 20 high in an 800 pixel viewport becomes x 0, y 40, 800 by 20.
QRect rectOfRows(const QRect& r, int width)
{
    return QRect(0, r.top(), width, r.height());
}

} // namespace

// The sheet must be built before the model, whose constructor reads the sheet's row and column
// counts. The initialisers run in the order the members are declared, so m_sheet has to stay ahead
// of m_model in the class.
CSpreadsheetGrid::CSpreadsheetGrid(int rows, int cols, QWidget* parent)
    : QTableView(parent), m_sheet(new CSpreadsheet(rows, cols, this)), m_model(new CSpreadsheetModel(m_sheet, this))
{
    setModel(m_model);
    setItemDelegate(new SpreadsheetDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    horizontalHeader()->setDefaultSectionSize(CSpreadsheet::defaultColumnWidth);
    // A minimum of 0 lets the header take over very narrow widths from the sheet instead of
    // raising them to the style's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(0);
    // Connected only after the default sizes are set, so that setting up the header does not write
    // widths into the sheet. The direct call at the end does the first synchronisation; later ones
    // follow each model reset.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CSpreadsheetGrid::columnResized);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CSpreadsheetGrid::syncColumnWidths);
    syncColumnWidths();
}

CSpreadsheetGrid::~CSpreadsheetGrid() = default;

int CSpreadsheetGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int CSpreadsheetGrid::currentCol() const
{
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

// Takes sheet coordinates from 1, so row 1, column 1 is model index 0, 0. A position outside the
// table yields an invalid index.
void CSpreadsheetGrid::setCurrentCell(int row, int col)
{
    setCurrentIndex(m_model->index(row - 1, col - 1));
}

QList<CGridRange> CSpreadsheetGrid::selectedRanges() const
{
    QList<CGridRange> ranges;
    // Both ends of a Qt selection range are inclusive, so each edge only shifts by one: model rows
    // 0 to 2 become sheet rows 1 to 3.
    for (const QItemSelectionRange& r : selectionModel()->selection())
        ranges << CGridRange{r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1};
    return ranges;
}

// Returns the bounding box of all selected blocks, including cells between them that are not
// selected. Blocks of rows 2 to 3, columns 2 to 3 and a single cell at row 5, column 5 give rows 2
// to 5, columns 2 to 5.
CGridRange CSpreadsheetGrid::selectedBlock() const
{
    const QList<CGridRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        if (currentRow() > 0)
            return CGridRange::cell(currentRow(), currentCol());
        return {};
    }
    CGridRange b = ranges.front();
    for (const CGridRange& r : ranges) {
        b.top = std::min(b.top, r.top);
        b.left = std::min(b.left, r.left);
        b.bottom = std::max(b.bottom, r.bottom);
        b.right = std::max(b.right, r.right);
    }
    return b;
}

void CSpreadsheetGrid::selectRange(const CGridRange& range)
{
    if (!range.isValid())
        return;
    // The current cell is set first because doing so also replaces the selection with that one
    // cell; in the other order the block selected below would be lost.
    setCurrentCell(range.top, range.left);
    selectionModel()->select(QItemSelection(m_model->index(range.top - 1, range.left - 1),
                                            m_model->index(range.bottom - 1, range.right - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void CSpreadsheetGrid::setColumnTitles(const QStringList& titles)
{
    m_model->setColumnTitles(titles);
}

void CSpreadsheetGrid::setNumberFormat(std::function<QString(int row, int col, double value)> format)
{
    m_model->setNumberFormat(std::move(format));
}

// The cast also gives null when the cell's editor is some other kind of widget than a line edit.
QLineEdit* CSpreadsheetGrid::activeEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

bool CSpreadsheetGrid::copySelection()
{
    const CGridRange b = selectedBlock();
    if (!b.isValid())
        return false;
    QGuiApplication::clipboard()->setText(m_sheet->copyText(b));
    return true;
}

// The cells are cleared only once the copy has succeeded. The same bounding block is copied and
// cleared, so with several selected blocks the cells between them go too, unlike in
// clearSelectedCells().
bool CSpreadsheetGrid::cutSelection()
{
    if (!copySelection())
        return false;
    return m_sheet->clearRange(selectedBlock());
}

// An empty clipboard text or no current cell ends the call silently; only a refusal by the sheet
// shows a message, with the sheet's own reason.
bool CSpreadsheetGrid::pasteAtCurrentCell()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || currentRow() == 0)
        return false;
    if (!m_sheet->pasteText(currentRow(), currentCol(), text)) {
        AfxMessageBox(m_sheet->lastError(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CSpreadsheetGrid::clearSelectedCells()
{
    const QList<CGridRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return false;
    // One transaction spans all blocks, and commit() is reached only when each of them was
    // cleared; a failure returns before it.
    CSpreadsheetTransaction t(*m_sheet, tr("Clear Cells"));
    for (const CGridRange& r : ranges)
        if (!m_sheet->clearRange(r))
            return false;
    return t.commit();
}

bool CSpreadsheetGrid::undo()
{
    return m_sheet->undo();
}

bool CSpreadsheetGrid::redo()
{
    return m_sheet->redo();
}

// Falls back to the current cell when nothing is selected, which clearSelectedCells() does not do.
// As there, one transaction covers all blocks and a failed one returns before commit(), here after
// showing the reason.
bool CSpreadsheetGrid::applyToSelection(const CGridStyle& style)
{
    QList<CGridRange> ranges = selectedRanges();
    if (ranges.isEmpty() && selectedBlock().isValid())
        ranges << selectedBlock();
    CSpreadsheetTransaction t(*m_sheet, tr("Format Cells"));
    for (const CGridRange& r : ranges)
        if (!m_sheet->applyStyle(r, style)) {
            AfxMessageBox(m_sheet->lastError(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    return t.commit();
}

bool CSpreadsheetGrid::formatCells()
{
    const QList<CGridRange> ranges = selectedRanges();
    const CGridRange first = ranges.isEmpty() ? selectedBlock() : ranges.front();
    if (!first.isValid())
        return false;
    // The dialog starts from the effective style of a single cell, the top left of the first
    // block, even when the selection mixes styles. An OK that leaves the chosen style empty counts
    // as nothing to do, so no transaction is opened.
    CFormatCellsDlg dlg(m_sheet->effectiveStyle(first.top, first.left), m_sheet->styles().keys(), this);
    if (dlg.DoModal() != IDOK || dlg.style().isEmpty())
        return false;
    return applyToSelection(dlg.style());
}

bool CSpreadsheetGrid::editStyles()
{
    CGridStylesDlg dlg(m_sheet->styles(), this);
    if (dlg.DoModal() != IDOK)
        return false;
    m_sheet->setStyles(dlg.styles());
    return true;
}

bool CSpreadsheetGrid::showFindDialog()
{
    CGridFindDlg dlg(*this);
    return dlg.DoModal() == IDOK;
}

void CSpreadsheetGrid::setLastFind(const QString& what, bool matchCase)
{
    m_lastFind = what;
    m_lastFindMatchCase = matchCase;
}

bool CSpreadsheetGrid::findNext()
{
    if (m_lastFind.isEmpty())
        return showFindDialog();
    // With no current cell the search starts from row 1, column 0, as only the row is raised to 1.
    // The same two variables carry the start into find() and are read back as the cell found.
    int row = std::max(1, currentRow());
    int col = currentCol();
    if (!m_sheet->find(m_lastFind, m_lastFindMatchCase, row, col)) {
        AfxMessageBox(tr("Cannot find \"%1\".").arg(m_lastFind), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    setCurrentCell(row, col);
    return true;
}

// Clamps the span to the sheet, so on 100 rows a request for 0 to 500 fits rows 1 to 100, and an
// inverted span does nothing.
void CSpreadsheetGrid::fitRowHeights(int first, int last)
{
    for (int r = std::max(first, 1); r <= std::min(last, m_sheet->rowCount()); ++r)
        resizeRowToContents(r - 1);
}

bool CSpreadsheetGrid::saveAsXlsx(const QString& path, QString& error) const
{
    return CXlsxFile::write(*m_sheet, path, error);
}

bool CSpreadsheetGrid::readXlsx(const QString& path, QString& error)
{
    return CXlsxFile::read(path, *m_sheet, error);
}

void CSpreadsheetGrid::syncColumnWidths()
{
    // setColumnWidth() makes the header emit sectionResized, which calls columnResized(). The flag
    // stops that call from writing the width back into the sheet it has just come from.
    m_syncingWidths = true;
    for (int c = 1; c <= m_sheet->colCount(); ++c)
        if (columnWidth(c - 1) != m_sheet->columnWidth(c))
            setColumnWidth(c - 1, m_sheet->columnWidth(c));
    m_syncingWidths = false;
}

// Stores a width changed in the header, for example by dragging, so that the sheet keeps it and
// the next syncColumnWidths() does not undo it.
void CSpreadsheetGrid::columnResized(int logicalIndex, int, int newSize)
{
    if (!m_syncingWidths)
        m_sheet->setColumnWidth(logicalIndex + 1, newSize);
}

void CSpreadsheetGrid::keyPressEvent(QKeyEvent* event)
{
    // While a cell is edited these keys belong to the editor. Otherwise each handled key returns
    // without reaching the base class, which would for instance answer Copy by putting only the
    // current cell's text on the clipboard.
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Delete) {
            clearSelectedCells();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            copySelection();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            cutSelection();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            pasteAtCurrentCell();
            return;
        }
        if (event->matches(QKeySequence::Undo)) {
            undo();
            return;
        }
        if (event->matches(QKeySequence::Redo)) {
            redo();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void CSpreadsheetGrid::paintEvent(QPaintEvent* event)
{
    // Floating text is drawn by the cell it belongs to: repaint whole rows, so that a cell to the
    // left of the damaged area draws its part (the painter is still clipped to the damaged area).
    QRegion rows;
    for (const QRect& r : event->region())
        rows += rectOfRows(r, viewport()->width());
    QPaintEvent wide(rows);
    QTableView::paintEvent(&wide);
}

bool CSpreadsheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        // Delete as the first key of an edit empties the cell's text.
        const bool first = watched->property("bvKeysSeen").toInt() == 0;
        watched->setProperty("bvKeysSeen", watched->property("bvKeysSeen").toInt() + 1);
        if (first && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            static_cast<QLineEdit*>(watched)->clear();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            QString text = edit->text();
            // Without a selection both ends are the caret position, which toggleReferenceAt()
            // takes as "the reference at the caret".
            int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
            if (toggleReferenceAt(text, start, end)) {
                edit->setText(text);
                // setText() drops the selection, so it is set again afterwards. With the new
                // reference selected, the next F4 finds the same one and toggles it again. F4 is
                // swallowed even when nothing was toggled.
                edit->setSelection(start, end - start);
            }
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool CSpreadsheetGrid::toggleReferenceAt(QString& text, int& selStart, int& selEnd)
{
    if (!text.startsWith(QLatin1Char('=')))
        return false;
    // Matches one to three letters and digits, each part with an optional $, and optionally a
    // second such cell after ".." or ":". The search starts at offset 1 to skip the "=".
    static const QRegularExpression reference(
        QStringLiteral("\\$?[A-Za-z]{1,3}\\$?[0-9]+(?:(?:\\.\\.|:)\\$?[A-Za-z]{1,3}\\$?[0-9]+)?"));
    // The references of the text (a letter run before one, as in a function name, makes it none).
    struct Found
    {
        int start, end;
        QString text;
    };
    std::vector<Found> found;
    auto it = reference.globalMatch(text, 1);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int s = int(m.capturedStart());
        // In "=ABCD12" the pattern matches "BCD12" at offset 2, and the letter A before it rules
        // it out. At offset 1 the character before is the "=", so no test is needed.
        if (s > 1 && text[s - 1].isLetter())
            continue;
        found.push_back({s, int(m.capturedEnd()), m.captured()});
    }
    const Found* hit = nullptr;
    for (const Found& f : found)
        if (selStart == selEnd ? (selStart >= f.start && selStart <= f.end)
                               : (selStart == f.start && selEnd == f.end)) {
            hit = &f;
            break;
        }
    if (!hit)
        return false;
    // Every occurrence of the reference changes with it; the one at the caret stays selected.
    const QString old = hit->text;
    // A range typed with ":" is handed over in the ".." form.
    const QString toggled =
        CFormulaEngine::toggleAbsolute(QString(old).replace(QLatin1Char(':'), QStringLiteral("..")));
    // Rebuilds the text piece by piece. For "=A1+B2*A1" with the caret at 2, the result is
    // "=$A$1+B2*$A$1" and the selection 1 to 5. Occurrences are compared as exact text, so "a1"
    // would stay as it is, while the one at the caret is told apart by address because its copies
    // have equal text.
    QString out;
    int from = 0;
    for (const Found& f : found) {
        out += text.mid(from, f.start - from);
        if (&f == hit)
            selStart = int(out.size());
        out += f.text == old ? toggled : f.text;
        if (&f == hit)
            selEnd = int(out.size());
        from = f.end;
    }
    out += text.mid(from);
    text = out;
    return true;
}

void CSpreadsheetGrid::print(QPrinter& printer) const
{
    const CGridRange used = m_sheet->usedRange();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    if (!used.isValid()) {
        painter.end();
        return;
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Columns as wide as on screen, shrunk together when they are wider than the page.
    const double dpiScale = printer.resolution() / 96.0;
    double total = 0;
    for (int c = 1; c <= used.right; ++c)
        total += m_sheet->columnWidth(c) * dpiScale;
    const double scale = total > page.width() ? page.width() / total : 1.0;
    const double rowHeight = 20 * dpiScale * scale;
    // At least one row per page, or the loop below would never advance.
    const int rowsPerPage = std::max(1, int((page.height() - 0) / rowHeight));
    int row = 1;
    bool firstPage = true;
    while (row <= used.bottom) {
        if (!firstPage)
            printer.newPage();
        firstPage = false;
        double y = 0;
        for (int r = row; r < row + rowsPerPage && r <= used.bottom; ++r) {
            double x = 0;
            for (int c = 1; c <= used.right; ++c) {
                const double w = m_sheet->columnWidth(c) * dpiScale * scale;
                const QString text = m_sheet->displayText(r, c);
                if (!text.isEmpty()) {
                    const QModelIndex index = m_model->index(r - 1, c - 1);
                    QFont font = index.data(Qt::FontRole).value<QFont>();
                    // A point size already follows the printer's resolution, so only the shrink
                    // factor is applied, not dpiScale.
                    font.setPointSizeF(font.pointSizeF() * scale);
                    painter.setFont(font);
                    painter.setPen(index.data(Qt::ForegroundRole).value<QColor>());
                    QRectF cell(x + 2, y, w - 4, rowHeight);
                    // Drawing clips text to its box, so a floating cell gets one that reaches the
                    // right edge of the page.
                    if (index.data(CSpreadsheetModel::FloatRole).toBool())
                        cell.setRight(page.width());
                    painter.drawText(cell, index.data(Qt::TextAlignmentRole).toInt(), text);
                }
                x += w;
            }
            y += rowHeight;
        }
        row += rowsPerPage;
    }
    painter.end();
}
