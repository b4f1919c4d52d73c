/*
 * Draws a report list row by row and lets its columns be rearranged by dragging the headings. The
 * header calls DragColumn, which rebuilds the column at its new place and then shifts
 * m_columnOrder in the same way, so columnAt keeps telling the owner which logical column a
 * position shows. Painting goes from drawRow to DrawItem to DrawItemText and works on display
 * positions throughout. The two must change together: an order out of step with the columns would
 * put texts under the wrong headings.
 */
#include "dialogs/framework/BVListCtrl.h"

#include "dialogs/framework/BVHeaderCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

namespace {
// Rows as high as the font plus 6 pixels.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    // The list becomes the parent and so deletes the delegate; the cast is needed because a parent
    // cannot be const.
    explicit RowHeightDelegate(const CBVListCtrl* list)
        : QStyledItemDelegate(const_cast<CBVListCtrl*>(list)), m_list(list)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width stays as the base class measured it; the height is replaced so that no cell
        // content can make a row taller.
        size.setHeight(m_list->rowHeight());
        return size;
    }

private:
    const CBVListCtrl* m_list;
};

// Taken off the column width before a text is measured. DrawItemText insets the text by 2 pixels
// on either side, so 4 of the 8 remain as slack.
constexpr int kTextMargin = 8;
} // namespace

CBVListCtrl::CBVListCtrl(QWidget* parent) : CListCtrl(parent)
{
    // m_columnOrder has no initial values, so it is filled before anything can read it.
    ResetColumnIndices();
    m_header = new CBVHeaderCtrl(this, [this](int from, int to) { DragColumn(from, to); });
    setListHeader(m_header);
    ModifyStyle(0, LVS_OWNERDRAWFIXED | LVS_REPORT);
    SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    setItemDelegate(new RowHeightDelegate(this));
    // Called here because a virtual call made in the base constructor would not reach this class's
    // version.
    applyStyles();
}

CBVListCtrl::~CBVListCtrl() = default;

void CBVListCtrl::applyStyles()
{
    // The base goes first; its settings would otherwise be able to replace the edit triggers set
    // below.
    CListCtrl::applyStyles();
    // Labels are edited by double click only (see mouseDoubleClickEvent).
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int CBVListCtrl::columnAt(int position) const
{
    return position >= 0 && position < kMaxColumns ? m_columnOrder[position] : position;
}

void CBVListCtrl::ResetColumnIndices()
{
    for (int k = 0; k < kMaxColumns; ++k)
        m_columnOrder[k] = k;
}

int CBVListCtrl::rowHeight() const
{
    return fontMetrics().height() + 6;
}

// Works by insert and delete, not by moving header sections, so positions and sub-items stay the
// same numbers. With columns A B C D, from 3 to 1 gives A D B C and the order 0 3 1 2; from 0 to 2
// gives B A C D and the order 1 0 2 3.
void CBVListCtrl::DragColumn(int from, int to)
{
    const int count = GetColumnCount();
    if (from < 0 || from >= count || to < 0 || to > count)
        return;
    // 1. and 2. A copy of the column goes in at to, showing sub-item to.
    LVCOLUMN column;
    char text[160] = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = int(sizeof(text));
    GetColumn(from, &column);
    column.iSubItem = to;
    InsertColumn(to, &column);

    // 3. Take out the source column; the first column is never deleted: column 1 moves onto it.
    const int f = from > to ? from + 1 : from;
    if (f == 0) {
        LVCOLUMN second;
        char secondText[160] = {};
        second.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        second.pszText = secondText;
        second.cchTextMax = int(sizeof(secondText));
        GetColumn(1, &second);
        // The sub-item is added to the mask only after the read, so that column 1 is written over
        // column 0 with sub-item 0 instead of its own.
        second.mask |= LVCF_SUBITEM;
        second.iSubItem = 0;
        SetColumn(0, &second);
        DeleteColumn(1);
    } else {
        DeleteColumn(f);
    }

    // 4. The column order follows.
    std::array<int, kMaxColumns> old;
    // The shifts read from a copy, since entries are overwritten as they go.
    std::copy(std::begin(m_columnOrder), std::end(m_columnOrder), old.begin());
    // Moved right: the entries between move one place left, and the column lands at to - 1 because
    // its own old place has closed up.
    if (f < to) {
        for (int k = f; k <= to - 2 && k + 1 < kMaxColumns; ++k)
            m_columnOrder[k] = old[k + 1];
        if (to - 1 < kMaxColumns)
            m_columnOrder[to - 1] = old[f];
    } else if (f > to) {
        // Moved left: the entries from to up to the old place move one right. Here f is one more
        // than from, so old[f - 1] is the dragged column.
        for (int k = to + 1; k <= f - 1 && k < kMaxColumns; ++k)
            m_columnOrder[k] = old[k - 1];
        if (to < kMaxColumns && f - 1 < kMaxColumns)
            m_columnOrder[to] = old[f - 1];
    }

    // 5.
    viewport()->update();
    // Emitted last, when columns and order agree again, so a slot can refill texts through
    // columnAt.
    Q_EMIT columnDragged(from, to);
}

// If each character were 10 pixels wide, a column of 68 would leave room for 60: "ABCDEFGH" is cut
// to "ABCDEF", loses one more and becomes "ABCDE...".
QString CBVListCtrl::FitItemText(const QFontMetrics& metrics, const QString& text, int columnWidth)
{
    const int room = columnWidth - kTextMargin;
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    QString fitted = text;
    while (!fitted.isEmpty() && metrics.horizontalAdvance(fitted) > room)
        fitted.chop(1);
    // At least one character was dropped: one more makes room for the dots.
    if (!fitted.isEmpty())
        fitted.chop(1);
    return fitted + QStringLiteral("...");
}

void CBVListCtrl::DrawItemText(QPainter& painter, const QString& text, const QRect& cell, int columnWidth,
                               int alignment) const
{
    const QString shown = FitItemText(painter.fontMetrics(), text, columnWidth);
    const QRect rect(cell.left() + 2, cell.top(), columnWidth - 4, cell.height());
    int how = Qt::AlignVCenter | Qt::TextSingleLine;
    if (alignment == LVCFMT_LEFT)
        how |= Qt::AlignLeft;
    else if (alignment == LVCFMT_CENTER)
        how |= Qt::AlignHCenter;
    else
        how |= Qt::AlignRight;
    painter.drawText(rect, how, shown);
}

void CBVListCtrl::DrawItem(QPainter& painter, const QRect& rect, int item) const
{
    const bool selected = GetItemState(item, LVIS_SELECTED) != 0;
    const QPalette& pal = palette();
    painter.fillRect(rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    if (GetItemState(item, LVIS_FOCUSED) && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect;
        focus.backgroundColor = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // A negative item still gets its background, but has no texts to draw.
    if (item < 0)
        return;
    painter.save();
    painter.setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    int left = rect.left();
    // The index is the display position; the owner's text callback maps it to a logical column.
    for (int i = 0; i < header()->count(); ++i) {
        const int width = GetColumnWidth(i);
        DrawItemText(painter, GetItemText(item, i), QRect(left, rect.top(), width, rect.height()), width,
                     GetColumnFormat(i) & LVCFMT_JUSTIFYMASK);
        left += width;
    }
    painter.restore();
}

void CBVListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row starts left of the viewport by the scroll offset and spans all columns: scrolled by
    // 40 with 300 pixels of columns, it runs from -40 for 300 pixels.
    const QRect rect(-header()->offset(), option.rect.top(), header()->length(), option.rect.height());
    DrawItem(*painter, rect, index.row());
}

// The label edited is that of the first selected item from the top, which need not be the row
// under the mouse. The base handler is skipped in that case.
void CBVListCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    if ((GetStyle() & LVS_EDITLABELS) && first >= 0) {
        EditLabel(first);
        return;
    }
    CListCtrl::mouseDoubleClickEvent(e);
}
