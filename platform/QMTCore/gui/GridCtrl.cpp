/*
 * A table view whose cells live in a private model and are painted by a delegate that reads that
 * model directly. Clicks pass through clickCell, which looks at the cell's type and opens a line
 * edit or drop list over the cell, or calls a virtual hook. Derived grids override the hooks to
 * supply lists and units and to act on edits; they may refill the grid while doing so, so code
 * here copies what it needs and looks cells up again afterwards. One cell is edited at a time,
 * tracked by m_editor or m_dropList together with m_editCell.
 */
#include "QMTCore/gui/GridCtrl.h"

#include "toolkit/ModalDriver.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The in-place editor or drop list open in any grid.
QPointer<QWidget> gActiveEdit;

// Lines of headings and sections are drawn in this shade; fixed cells in the button face.
const QColor kHeadingColor(220, 220, 220);

} // namespace

// The cells of a grid: a text, kind, image and property each, line by line.
class CGridModel : public QAbstractTableModel
{
public:
    // These roles expose the cell's other fields through data(). The delegate does not use them,
    // as it takes the whole item from cell().
    enum Role : int { TypeRole = Qt::UserRole + 1, ImageRole, PropertyRole };

    explicit CGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // A valid parent means a question about the children of a cell; a flat table has none, so the
    // answer is 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const CGridItem* item = cell(index.row(), index.column());
        if (!item)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return item->text;
        case TypeRole:
            return int(item->type);
        case ImageRole:
            return item->image;
        case PropertyRole:
            return item->property;
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // No editable flag is given, because the grid opens its own editors instead of the view's.
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Cells inside both the old and the new size keep their contents, the others start as default
    // items. Pointers obtained from cell() before this call dangle after it.
    void resize(int rows, int cols)
    {
        beginResetModel();
        std::vector<CGridItem> cells(std::size_t(rows) * std::size_t(cols));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // The index is worked out with the new column count while cell() still uses the
                // old one. Growing from 2 to 3 columns moves cell (1, 1) from index 3 to index 4.
                CGridItem& item = cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)];
                if (const CGridItem* old = cell(r, c))
                    item = *old;
                item.row = r;
                item.col = c;
            }
        // The members change only after the copy loop, since cell() depends on the old m_cells,
        // m_rows and m_cols to find the old items.
        m_cells = std::move(cells);
        m_rows = rows;
        m_cols = cols;
        endResetModel();
    }
    CGridItem* cell(int row, int col)
    {
        // This is the range check the grid's accessors rely on: a negative or too large position
        // gives null, which they turn into false or an empty result.
        if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
            return nullptr;
        return &m_cells[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)];
    }
    // The cast does no harm because the other overload only looks the item up and changes nothing.
    const CGridItem* cell(int row, int col) const { return const_cast<CGridModel*>(this)->cell(row, col); }
    // Tells the view that the cell must be repainted. Code that writes to an item through cell()
    // has to call this itself.
    void changed(int row, int col)
    {
        const QModelIndex i = index(row, col);
        Q_EMIT dataChanged(i, i);
    }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

private:
    std::vector<CGridItem> m_cells;
    int m_rows = 0;
    int m_cols = 0;
};

// Draws a cell: its background, its image (a check box or section sign before the text, a
// drop-down arrow or "..." button at the right edge) and its text, literally.
class CGridDelegate : public QStyledItemDelegate
{
public:
    explicit CGridDelegate(CGridCtrl& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CGridItem* item = m_grid.m_model->cell(index.row(), index.column());
        if (!item)
            return;
        painter->save();
        QRect r = option.rect;
        // Being fixed is a matter of position, not of type, and its background wins over that of a
        // heading.
        const bool fixed = index.row() < m_grid.m_fixedRows || index.column() < m_grid.m_fixedCols;
        const bool heading = item->type == ctHeading || item->type == ctSection;
        if (fixed)
            painter->fillRect(r, m_grid.palette().button());
        else if (heading)
            painter->fillRect(r, kHeadingColor);
        // Each cell draws only its bottom and right edges; the cell above and the cell to the left
        // supply the other two. The view's own grid lines are switched off in the constructor.
        painter->setPen(m_grid.palette().color(QPalette::Mid));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());

        const QPixmap* image = nullptr;
        // An index outside the image list, or one that names a null pixmap, simply means no image,
        // and the text then gets the full width.
        if (item->image >= 0 && item->image < m_grid.m_images.size() && !m_grid.m_images[item->image].isNull())
            image = &m_grid.m_images[item->image];
        const int side = CGridCtrl::imageSize;
        const QRect textArea = r.adjusted(3, 0, -2, 0);
        QRect text = textArea;
        if (image) {
            const int y = r.top() + (r.height() - side) / 2;
            // For these two types the image sits at the right edge and the text ends 2 pixels
            // before it; for other types the image comes first and the text starts 4 pixels after
            // it. CellContentWidth adds up the same distances, so change both together.
            if (item->type == ctDropList || item->type == ctEllipsis) {
                const QRect button = item->type == ctEllipsis ? m_grid.EllipsisButtonRect(index.row(), index.column())
                                                              : QRect(r.right() - side, y, side, side);
                painter->drawPixmap(button.left() + (button.width() - side) / 2, y, *image);
                text.setRight(button.left() - 2);
            } else {
                painter->drawPixmap(textArea.left(), y, *image);
                text.setLeft(textArea.left() + side + 4);
            }
        }
        // A heading over both columns that carries a value (the names a section is about) shows
        // it in the value column's place, in plain type.
        QString value;
        QRect valueArea;
        // The span hides the cell in column 1, so the view never asks for it to be painted. Its
        // text has to be drawn here, as part of the cell in column 0.
        if (heading && index.column() == 0 && m_grid.columnSpan(index.row(), 0) > 1) {
            const CGridItem* second = m_grid.m_model->cell(index.row(), 1);
            if (second && !second->text.isEmpty()) {
                // The value starts where column 1 would. With a row from x 0 to 199 and a first
                // column of 100, split is 100, the value takes 103 to 197 and the heading stops at
                // 98.
                const int split = r.left() + m_grid.columnWidth(0);
                value = second->text;
                valueArea = QRect(split + 3, r.top(), r.right() - split - 4, r.height());
                text.setRight(split - 2);
            }
        }
        QFont font = m_grid.font();
        if (heading)
            font.setBold(true);
        painter->setFont(font);
        painter->setPen(m_grid.palette().color(QPalette::Text));
        // Measured with the font just set, bold for headings, so that a long text ends in an
        // ellipsis instead of being cut off.
        const QString shown = QFontMetrics(font).elidedText(item->text, Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
        if (!value.isEmpty()) {
            font.setBold(false);
            painter->setFont(font);
            const QString plain = QFontMetrics(font).elidedText(value, Qt::ElideRight, valueArea.width());
            painter->drawText(valueArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, plain);
        }
        painter->restore();
    }

private:
    CGridCtrl& m_grid;
};

namespace {

// A line edit that reports Escape, so that the grid drops the edit.
class CEscapeFilter : public QObject
{
public:
    CEscapeFilter(QObject* parent, std::function<void()> onEscape) : QObject(parent), m_onEscape(std::move(onEscape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true consumes the key, so it reaches neither the line edit nor a surrounding
        // dialog, which would close on Escape.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_onEscape();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEscape;
};

// The drop list: closing its list without a choice closes it.
class CGridDropList : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> onClosed;

    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The callback is put off to the event loop so that a choice made in the list can be
        // handled first. With the list as the timer's context, the call is dropped if the list is
        // destroyed before then.
        if (onClosed)
            QTimer::singleShot(0, this, onClosed);
    }
};

} // namespace

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QTableView(parent), m_model(new CGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new CGridDelegate(*this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(16);
    // A minimum of 0 lets SetColumnWidth shrink a column to nothing.
    horizontalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    // The view must not start editing on its own; openEditor and openDropList do that, from
    // clickCell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    m_model->resize(rows, cols);
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
}

CGridCtrl::~CGridCtrl()
{
    // Done here while the model and the grid's members still exist, as closeEditor uses them and
    // the editor's signals lead back to the grid.
    closeEditor();
}

bool CGridCtrl::DeleteAllItems()
{
    // The editor goes first because its cell is about to disappear. The fixed counts are reset
    // too, so a refill has to set them again.
    closeEditor();
    clearSpans();
    m_model->resize(0, 0);
    m_fixedRows = m_fixedCols = 0;
    viewport()->update();
    return true;
}

bool CGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    m_model->resize(rows, m_model->cols());
    // Spans are kept by the view and not by the cells, so they are rebuilt from the cell types
    // after each change of size.
    updateSpans();
    return true;
}

bool CGridCtrl::SetColumnCount(int cols)
{
    if (cols < 0)
        return false;
    m_model->resize(m_model->rows(), cols);
    updateSpans();
    return true;
}

bool CGridCtrl::SetFixedRowCount(int rows)
{
    if (rows < 0)
        return false;
    // The count is not compared with the number of rows. It affects how cells are painted and
    // stops clicks and edits on them.
    m_fixedRows = rows;
    viewport()->update();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int cols)
{
    if (cols < 0)
        return false;
    m_fixedCols = cols;
    viewport()->update();
    return true;
}

int CGridCtrl::GetRowCount() const
{
    return m_model->rows();
}

int CGridCtrl::GetColumnCount() const
{
    return m_model->cols();
}

bool CGridCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= m_model->cols())
        return false;
    setColumnWidth(col, qMax(0, width));
    return true;
}

int CGridCtrl::GetColumnWidth(int col) const
{
    return col >= 0 && col < m_model->cols() ? columnWidth(col) : 0;
}

int CGridCtrl::CellContentWidth(int row, int col) const
{
    // As the delegate draws the cell: 3 pixels before the text and 2 after it, an image before
    // the text with 4 pixels after it, or a button at the right edge with 2 pixels before it.
    const CGridItem* item = m_model->cell(row, col);
    // Only the two columns of a name and value layout are measured; other columns report 0.
    if (!item || col < 0 || col > 1)
        return 0;
    const bool heading = item->type == ctHeading || item->type == ctSection;
    QFont font = this->font();
    font.setBold(heading);
    const bool spanning = heading && columnSpan(row, 0) > 1;
    QString text = item->text;
    if (spanning) {
        const CGridItem* second = m_model->cell(row, 1);
        // A heading without a value may run across both columns, so it asks for no width in
        // either.
        if (!second || second->text.isEmpty())
            return 0;
        if (col == 1) {
            font.setBold(false);
            text = second->text;
        }
    }
    // The fractional width is rounded up so that the text is not elided for want of part of a
    // pixel: 41.3 becomes 42, and with the margins 47.
    int width = 3 + int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2;
    const bool image = item->image >= 0 && item->image < m_images.size() && !m_images[item->image].isNull();
    // The image of a spanning heading stands before its title and so counts towards column 0 only.
    if (image && !(spanning && col == 1)) {
        if (item->type == ctDropList)
            width += imageSize + 2;
        else if (item->type == ctEllipsis)
            width += buttonWidth + 2;
        else
            width += imageSize + 4;
    }
    return width;
}

void CGridCtrl::ExpandColumnsToFit()
{
    const int cols = m_model->cols();
    if (cols <= 0)
        return;
    const int width = viewport()->width();
    int used = 0;
    for (int c = 0; c < cols; ++c) {
        // The last column takes what the integer division leaves over: 100 pixels over three
        // columns give 33, 33 and 34.
        const int w = c == cols - 1 ? width - used : width / cols;
        setColumnWidth(c, qMax(0, w));
        used += width / cols;
    }
}

void CGridCtrl::EnableSelection(bool enable)
{
    m_selectable = enable;
    setSelectionMode(enable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    if (!enable)
        clearSelection();
}

void CGridCtrl::SetBkColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
    viewport()->update();
}

QColor CGridCtrl::GetBkColor() const
{
    return palette().color(QPalette::Base);
}

// Only stores and repaints. EndEdit is not called, so filling a grid from code does not look like
// an edit by the user.
bool CGridCtrl::SetItemText(int row, int col, const QString& text)
{
    CGridItem* item = m_model->cell(row, col);
    if (!item)
        return false;
    item->text = text;
    m_model->changed(row, col);
    return true;
}

QString CGridCtrl::GetItemText(int row, int col) const
{
    const CGridItem* item = m_model->cell(row, col);
    return item ? item->text : QString();
}

bool CGridCtrl::SetItemType(int row, int col, ETCellType type)
{
    CGridItem* item = m_model->cell(row, col);
    if (!item)
        return false;
    item->type = type;
    m_model->changed(row, col);
    // Column 0 decides whether the row is one wide cell. A type change away from a heading takes
    // an existing span back, and a row that has none is left alone.
    if (col == 0) {
        const bool spanning = (type == ctHeading || type == ctSection) && m_model->cols() > 1;
        if (spanning)
            setSpan(row, 0, 1, m_model->cols());
        else if (columnSpan(row, 0) > 1)
            setSpan(row, 0, 1, 1);
    }
    return true;
}

bool CGridCtrl::SetItemImage(int row, int col, int image)
{
    CGridItem* item = m_model->cell(row, col);
    if (!item)
        return false;
    item->image = image;
    m_model->changed(row, col);
    return true;
}

bool CGridCtrl::SetItemProperty(int row, int col, int property)
{
    CGridItem* item = m_model->cell(row, col);
    if (!item)
        return false;
    // The property is not drawn, so no repaint is asked for.
    item->property = property;
    return true;
}

// The row and col of the item say which cell is wanted, and the rest is filled in. On failure the
// item is left as it was passed, so clickCell and openEditor can prepare one with just a position.
bool CGridCtrl::GetItem(CGridItem& item) const
{
    const CGridItem* cell = m_model->cell(item.row, item.col);
    if (!cell)
        return false;
    item = *cell;
    return true;
}

bool CGridCtrl::IsValid(const CGridCell& cell) const
{
    return m_model->cell(cell.row, cell.col) != nullptr;
}

CGridCell CGridCtrl::GetCellFromPt(const QPoint& point) const
{
    // A point beyond the cells yields a default cell, which mousePressEvent tests with IsValid
    // before using it.
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    return {index.row(), index.column()};
}

QRect CGridCtrl::CellRect(int row, int col) const
{
    if (!IsValid(row, col))
        return {};
    // The rectangle is in viewport coordinates, which is why the editors are created as children
    // of the viewport. For a spanned heading it covers the whole span.
    return visualRect(m_model->index(row, col));
}

QRect CGridCtrl::EllipsisButtonRect(int row, int col) const
{
    const QRect r = CellRect(row, col);
    if (r.isNull())
        return {};
    // The button stays clear of the cell's lines at the right and bottom. If buttonWidth were 18
    // and the cell's right edge 99, it would cover 82 to 98. Painting and hit testing both use
    // this rectangle.
    return QRect(r.right() - buttonWidth + 1, r.top() + 1, buttonWidth - 1, r.height() - 2);
}

QWidget* CGridCtrl::ActiveEdit()
{
    // The pointer is a QPointer, so it turns null by itself if the widget is destroyed.
    return gActiveEdit.data();
}

// Hook called after a changed text has been stored in the cell, and on a click on a check box or
// section cell. This default accepts whatever it is given.
bool CGridCtrl::EndEdit(const CGridCell&, QString& error)
{
    error.clear();
    return true;
}

// Hook that supplies the entries and returns the index of the current one, or -1 when none is
// current.
int CGridCtrl::FillDropList(const CGridCell&, QStringList& list)
{
    list.clear();
    return -1;
}

// Hook for a choice from the list. The grid does not put the chosen text into the cell, so the
// override has to do so.
bool CGridCtrl::ListSelect(const CGridCell&, int)
{
    return false;
}

void CGridCtrl::OnEllipsisButtonPressed(const CGridCell&)
{
}

int CGridCtrl::CellUnit(const CGridCell&)
{
    // A value outside the unit kinds makes openEditor use a plain line edit.
    return -1;
}

void CGridCtrl::OnEditCell(int, int)
{
}

void CGridCtrl::clickCell(int row, int col)
{
    // Committing runs EndEdit, which may rebuild the grid, so the position is checked only after
    // it.
    if (m_editor)
        commitEditor();
    if (!IsValid(row, col) || row < m_fixedRows || col < m_fixedCols)
        return;
    CGridItem item{row, col};
    GetItem(item);
    switch (item.type) {
    case ctText:
        openEditor(row, col);
        break;
    case ctDropList:
        // openDropList only places the closed combo box, and its list is popped up here. That lets
        // chooseFromList use the same function without showing a popup.
        if (openDropList(row, col) && m_dropList)
            m_dropList->showPopup();
        break;
    case ctCheck:
    case ctTriState:
    case ctSection: {
        QString error;
        // The cell's image and text are untouched at this point; toggling or collapsing is up to
        // the EndEdit override.
        EndEdit(CGridCell{row, col}, error);
        break;
    }
    case ctEllipsis:
        OnEllipsisButtonPressed(CGridCell{row, col});
        break;
    default:
        break;
    }
}

// Enters a text from code along the same path as typing: the type and fixed checks, OnEditCell and
// then EndEdit if the text differs. True means the cell could be opened, not that the text
// changed.
bool CGridCtrl::editCell(int row, int col, const QString& text)
{
    if (!openEditor(row, col))
        return false;
    m_editor->setText(text);
    commitEditor();
    return true;
}

bool CGridCtrl::chooseFromList(int row, int col, int index)
{
    if (!openDropList(row, col))
        return false;
    // With three entries the valid indexes are 0 to 2. On any other the list is closed again, so
    // that no open combo box stays behind.
    if (index < 0 || index >= m_dropList->count()) {
        closeEditor();
        return false;
    }
    dropListChosen(index);
    return true;
}

QStringList CGridCtrl::dropListOf(int row, int col, int* current)
{
    QStringList list;
    // Asks the hook directly without opening anything. An invalid cell gives an empty list and -1.
    const int now = IsValid(row, col) ? FillDropList(CGridCell{row, col}, list) : -1;
    if (current)
        *current = now;
    return list;
}

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (m_editor)
        commitEditor(); // the grid may have been refilled: find the cell again
    const QPoint point = event->position().toPoint();
    const CGridCell cell = GetCellFromPt(point);
    // The view handles the press itself only when selection is on, and before the click is acted
    // on, because the action may change the grid.
    if (m_selectable)
        QTableView::mousePressEvent(event);
    if (!IsValid(cell))
        return;
    CGridItem item{cell.row, cell.col};
    GetItem(item);
    if (item.type == ctEllipsis && !EllipsisButtonRect(cell.row, cell.col).contains(point))
        return; // the value text of an ellipsis cell cannot be typed
    clickCell(cell.row, cell.col);
    event->accept();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is two clicks: the second one reaches check and section cells as well.
    mousePressEvent(event);
}

bool CGridCtrl::openEditor(int row, int col)
{
    // The item is a copy, so its text stays usable even if OnEditCell below refills the grid.
    CGridItem item{row, col};
    if (!GetItem(item) || item.type != ctText || row < m_fixedRows || col < m_fixedCols)
        return false;
    closeEditor();
    OnEditCell(row, col);
    // OnEditCell may have changed the size of the grid, so the cell has to be checked again.
    if (!IsValid(row, col))
        return false;
    const int unit = CellUnit(CGridCell{row, col});
    QLineEdit* editor = nullptr;
    if (unit >= 0 && unit < UnitKindCount) {
        auto* units = new CUnitsEditCtrl(0, viewport());
        units->ChangeUnit(ETUnit(unit));
        editor = units;
    } else {
        editor = new QLineEdit(viewport());
    }
    editor->setObjectName(QStringLiteral("gridInPlaceEdit"));
    editor->setFrame(false);
    editor->setText(item.text);
    editor->selectAll();
    // commitEditor compares against this text to tell a real change from merely leaving the
    // editor.
    m_editOriginal = item.text;
    editor->setGeometry(CellRect(row, col));
    // The filter is a child of the editor and is destroyed with it.
    editor->installEventFilter(new CEscapeFilter(editor, [this] { closeEditor(); }));
    // Qt sends this signal on Enter and on loss of focus, so clicking elsewhere commits as well.
    connect(editor, &QLineEdit::editingFinished, this, [this] { commitEditor(); });
    // The state is set before the editor is shown and focused, so that signals arriving from then
    // on find it complete.
    m_editor = editor;
    m_editCell = {row, col};
    gActiveEdit = editor;
    editor->show();
    editor->setFocus(Qt::MouseFocusReason);
    return true;
}

void CGridCtrl::commitEditor()
{
    // Closing the editor moves the focus, which can send editingFinished once more. The flag makes
    // that nested call return at once, so one edit is not reported twice.
    if (!m_editor || m_committing)
        return;
    m_committing = true;
    // Text and cell are copied because closeEditor gives up m_editor, and EndEdit may open another
    // one that overwrites m_editCell.
    const QString text = m_editor->text();
    const CGridCell cell = m_editCell;
    closeEditor();
    // Leaving the editor without a change is no edit (a "Varies" cell stays as it is).
    if (text != m_editOriginal && SetItemText(cell.row, cell.col, text)) {
        // The new text is already in the cell here, so an override can read it with GetItemText.
        QString error;
        EndEdit(cell, error);
    }
    m_committing = false;
}

void CGridCtrl::closeEditor()
{
    // The grid takes the focus before its editor goes: a focused child that is hidden hands the
    // focus on as a Tab press would, which moves the current cell and scrolls the grid to it.
    if (QWidget* focused = QApplication::focusWidget();
        focused && focused != this && isAncestorOf(focused) && isVisible())
        setFocus(Qt::OtherFocusReason);
    if (m_editor) {
        // The member is cleared and the signals are cut before hiding, so that hiding cannot lead
        // back into commitEditor. deleteLater is needed because this may be running inside a
        // signal or event of the editor itself.
        QLineEdit* editor = m_editor;
        m_editor = nullptr;
        editor->disconnect(this);
        editor->hide();
        editor->deleteLater();
    }
    // The same order as for the line edit: this can run from the list's own activated signal, so
    // the list must outlive the call.
    if (m_dropList) {
        QComboBox* list = m_dropList;
        m_dropList = nullptr;
        list->disconnect(this);
        list->hide();
        list->deleteLater();
    }
    gActiveEdit = nullptr;
    // The focus is taken only if the grid is visible and its window is active, so that closing an
    // editor does not pull it from another window.
    if (isVisible() && !hasFocus() && window()->isActiveWindow())
        setFocus(Qt::OtherFocusReason);
}

bool CGridCtrl::openDropList(int row, int col)
{
    CGridItem item{row, col};
    if (!GetItem(item) || item.type != ctDropList || row < m_fixedRows || col < m_fixedCols)
        return false;
    closeEditor();
    QStringList entries;
    // The hook is asked at every opening, so the list reflects the state at that moment.
    const int current = FillDropList(CGridCell{row, col}, entries);
    auto* list = new CGridDropList(viewport());
    list->setObjectName(QStringLiteral("gridDropList"));
    list->addItems(entries);
    // An index outside the entries becomes -1, which shows an empty box rather than a wrong
    // choice.
    list->setCurrentIndex(current >= 0 && current < entries.size() ? current : -1);
    list->setGeometry(CellRect(row, col));
    // The activated signal comes only from the user's choice, also when the same entry is chosen
    // again. Setting the current index above does not send it.
    connect(list, qOverload<int>(&QComboBox::activated), this, [this](int index) { dropListChosen(index); });
    // This runs later, when a choice may already have closed this list and another may be open.
    // Comparing the pointers keeps it from closing the newer one.
    list->onClosed = [this, list] {
        if (m_dropList == list)
            closeEditor();
    };
    m_dropList = list;
    m_editCell = {row, col};
    gActiveEdit = list;
    list->show();
    return true;
}

void CGridCtrl::dropListChosen(int index)
{
    if (!m_dropList)
        return;
    // The list is closed before the hook runs, so ListSelect is free to refill the grid or open
    // another editor. The cell is copied first for the same reason.
    const CGridCell cell = m_editCell;
    closeEditor();
    ListSelect(cell, index);
}

void CGridCtrl::updateSpans()
{
    clearSpans();
    const int cols = m_model->cols();
    // With one column there is nothing to span. From here on, cell(row, 0) exists for every row of
    // the loop.
    if (cols < 2)
        return;
    for (int row = 0; row < m_model->rows(); ++row) {
        const ETCellType type = m_model->cell(row, 0)->type;
        if (type == ctHeading || type == ctSection)
            setSpan(row, 0, 1, cols);
    }
}

bool CGridCtrl::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return false;
    PrintTo(printer);
    return true;
}

void CGridCtrl::PrintTo(QPrinter& printer) const
{
    QPainter painter(&printer);
    // The painter is not active if printing could not be started on the device, and then nothing
    // is drawn.
    if (!painter.isActive())
        return;
    const QRect area = painter.viewport();
    QFont font = this->font();
    font.setPointSizeF(9);
    // Binding the font to the printer makes the metrics below come out in printer dots, so the 9
    // points keep their size at any resolution.
    painter.setFont(QFont(font, &printer));
    const QFontMetrics metrics(painter.font(), &printer);
    const int lineHeight = metrics.height() * 3 / 2;
    const int pad = metrics.averageCharWidth() / 2;
    const int cols = GetColumnCount();
    if (cols <= 0 || lineHeight <= 0)
        return;
    // The columns share the page width as they share the grid's width on the screen.
    long long total = 0;
    // Counting each column as at least 1 keeps the total above zero for the division below, even
    // if all columns are hidden.
    for (int c = 0; c < cols; ++c)
        total += std::max(1, GetColumnWidth(c));
    std::vector<int> x(size_t(cols) + 1, area.left());
    long long done = 0;
    for (int c = 0; c < cols; ++c) {
        done += std::max(1, GetColumnWidth(c));
        // Edges come from the running sum, so rounding errors do not add up and the last edge
        // meets the page width. Columns of 100 and 200 on a page 900 wide end at 300 and 900. The
        // product is a long long, as printer dots times widths can be large.
        x[size_t(c) + 1] = area.left() + int(area.width() * done / total);
    }
    int y = area.top();
    for (int row = 0; row < GetRowCount(); ++row) {
        // A row that does not fit moves to a new page. The second condition keeps a line taller
        // than the page from starting a blank page first. With a bottom of 999 and lines of 300,
        // rows start at 0, 300 and 600, and the fourth goes to the next page.
        if (y + lineHeight > area.bottom() && y > area.top()) {
            printer.newPage();
            y = area.top();
        }
        // Paper gets frames and texts only, without images or spans: a heading's value is printed
        // in its own column.
        for (int c = 0; c < cols; ++c) {
            const QRect cell(x[size_t(c)], y, x[size_t(c) + 1] - x[size_t(c)], lineHeight);
            painter.drawRect(cell);
            const QString text = metrics.elidedText(GetItemText(row, c), Qt::ElideRight, cell.width() - 2 * pad);
            painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
        y += lineHeight;
    }
}
