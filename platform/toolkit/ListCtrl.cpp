/*
 * Offers the calls of a Windows report list on top of a Qt tree view. Texts, item data, images and
 * state-image bits live in CListCtrlModel, while selection, focus and column widths live in the
 * view's selection model and header, so item state is put together from both sides. Calls check
 * their indexes, then change the model or the view; texts inside LVCOLUMN and LVITEM are UTF-8.
 * The style bits in m_style are turned into view settings by applyStyles, and user actions come
 * back as signals.
 */
#include "toolkit/ListCtrl.h"

#include "toolkit/ListCtrlModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cstring>
#include <set>

namespace {
QString fromText(const char* text)
{
    // LPSTR_TEXTCALLBACK is a marker, not the address of a text, so it must not be read; like null
    // it gives an empty string.
    return text && text != LPSTR_TEXTCALLBACK ? QString::fromUtf8(text) : QString();
}

// Copies text into a caller's buffer of size characters (terminator included).
void copyText(const QString& text, char* buffer, int size)
{
    if (!buffer || buffer == LPSTR_TEXTCALLBACK || size <= 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    // The limit counts UTF-8 bytes and leaves one for the terminator: "Hello" into a buffer of 5
    // is stored as "Hell".
    const int n = std::min<int>(utf8.size(), size - 1);
    std::memcpy(buffer, utf8.constData(), std::size_t(n));
    buffer[n] = '\0';
}

// Used when a column is inserted without LVCF_WIDTH.
constexpr int kDefaultColumnWidth = 100;

// The width a header needs to show a heading's text whole.
int headingWidth(const QHeaderView* header, const QString& text)
{
    // The style does the measuring with the header's own font, so the room it reserves around the
    // text is included.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    option.orientation = Qt::Horizontal;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}
} // namespace

CListCtrl::CListCtrl(QWidget* parent) : QTreeView(parent), m_model(new CListCtrlModel(this))
{
    // setModel creates the selection model, so it has to come before the selectionChanged
    // connection below. That connection belongs to this one selection model and would not follow
    // to another.
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    configureHeader();
    applyStyles();

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CListCtrl::onSelectionChanged);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT itemClick(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT itemDoubleClick(i.row(), i.column()); });
    connect(m_model, &CListCtrlModel::labelEdit, this, &CListCtrl::endLabelEdit);
}

CListCtrl::~CListCtrl() = default;

void CListCtrl::configureHeader()
{
    // Works on whichever header is current; a header put in by setListHeader starts with none of
    // these settings or connections.
    QHeaderView* h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(h, &QHeaderView::sectionClicked, this, [this](int section) {
        // The style is read at the click, so a later ModifyStyle takes effect without
        // reconnecting.
        if (!(m_style & LVS_NOSORTHEADER))
            Q_EMIT columnClick(section);
    });
}

void CListCtrl::setListHeader(QHeaderView* h)
{
    // The view takes ownership of the new header and deletes the old one, whose connections go
    // with it. The settings are therefore made again.
    setHeader(h);
    configureHeader();
    applyStyles();
}

void CListCtrl::ModifyStyle(DWORD remove, DWORD add)
{
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_style = (m_style & ~remove) | add;
    applyStyles();
}

void CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    m_exStyle = exStyle;
    applyStyles();
}

// Derives the settings afresh from m_style, so it can be run after each style change or header
// change.
void CListCtrl::applyStyles()
{
    setSelectionMode((m_style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    m_model->setLabelsEditable((m_style & LVS_EDITLABELS) != 0);
    // Label editing needs both halves: the model must allow it, and the triggers start it on a
    // click on a selected item or on the edit key.
    setEditTriggers((m_style & LVS_EDITLABELS) ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(!(m_style & LVS_NOSORTHEADER));
}

// --- columns

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* column)
{
    if (!column || nCol < 0)
        return -1;
    CListCtrlModel::Column c;
    if (column->mask & LVCF_TEXT)
        c.text = fromText(column->pszText);
    if (column->mask & LVCF_FMT)
        c.fmt = column->fmt;
    // Without LVCF_SUBITEM the column takes the requested position nCol as its sub-item number.
    c.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : nCol;
    if (column->mask & LVCF_IMAGE)
        c.image = column->iImage;
    const int at = m_model->insertColumn(nCol, c);
    // For a heading that needs 65 pixels, a cx of 40 becomes 65, a cx of 80 stays 80, and no given
    // width becomes 100.
    const int width = (column->mask & LVCF_WIDTH) ? column->cx : kDefaultColumnWidth;
    // A width given in the pixels of another font would cut the heading; a column of width 0
    // stays hidden.
    header()->resizeSection(at, width > 0 ? std::max(width, headingWidth(header(), c.text)) : width);
    return at;
}

int CListCtrl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth)
{
    // pszText points into this array, so it must live until the other overload has returned. A
    // negative nWidth leaves LVCF_WIDTH out and so selects the default width.
    const QByteArray text = heading.toUtf8();
    LVCOLUMN c;
    c.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM | (nWidth >= 0 ? LVCF_WIDTH : 0);
    c.pszText = const_cast<char*>(text.constData());
    c.fmt = nFormat;
    c.cx = nWidth;
    c.iSubItem = nCol;
    return InsertColumn(nCol, &c);
}

bool CListCtrl::DeleteColumn(int nCol)
{
    return m_model->removeColumn(nCol);
}

// The caller's mask chooses the fields to fill; the others stay untouched. For the text the caller
// supplies both the buffer and its size in cchTextMax.
bool CListCtrl::GetColumn(int nCol, LVCOLUMN* column) const
{
    if (!column || nCol < 0 || nCol >= GetColumnCount())
        return false;
    const CListCtrlModel::Column& c = m_model->column(nCol);
    if (column->mask & LVCF_FMT)
        column->fmt = c.fmt;
    // The header is the one place that knows the width, since the user may have dragged it.
    if (column->mask & LVCF_WIDTH)
        column->cx = header()->sectionSize(nCol);
    if (column->mask & LVCF_TEXT)
        copyText(c.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = c.subItem;
    if (column->mask & LVCF_IMAGE)
        column->iImage = c.image;
    if (column->mask & LVCF_ORDER)
        column->iOrder = header()->visualIndex(nCol);
    return true;
}

bool CListCtrl::SetColumn(int nCol, const LVCOLUMN* column)
{
    if (!column || nCol < 0 || nCol >= GetColumnCount())
        return false;
    // Changing a copy keeps the fields that the mask leaves out; setColumn then hands the model
    // the whole column at once.
    CListCtrlModel::Column c = m_model->column(nCol);
    if (column->mask & LVCF_FMT)
        c.fmt = column->fmt;
    if (column->mask & LVCF_TEXT)
        c.text = fromText(column->pszText);
    if (column->mask & LVCF_SUBITEM)
        c.subItem = column->iSubItem;
    if (column->mask & LVCF_IMAGE)
        c.image = column->iImage;
    m_model->setColumn(nCol, c);
    // The width is taken as given, without the widening to the heading that InsertColumn does.
    if (column->mask & LVCF_WIDTH)
        header()->resizeSection(nCol, column->cx);
    return true;
}

int CListCtrl::GetColumnCount() const
{
    return m_model->columnCount();
}

// An index out of range gives an empty string; the format and width getters below answer 0 in that
// case.
QString CListCtrl::GetColumnText(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_model->column(nCol).text : QString();
}

int CListCtrl::GetColumnFormat(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_model->column(nCol).fmt : 0;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? header()->sectionSize(nCol) : 0;
}

bool CListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= GetColumnCount())
        return false;
    header()->resizeSection(nCol, cx);
    return true;
}

// --- items

int CListCtrl::InsertItem(const LVITEM* item)
{
    // A row is created through its sub-item 0; the texts of further columns follow with SetItem or
    // SetItemText.
    if (!item || item->iSubItem != 0)
        return -1;
    // The row is inserted empty and then filled by SetItem, which needs an existing index. The
    // copy carries the position the model returned, and the caller's structure stays unchanged.
    const int at = m_model->insertRow(item->iItem, CListCtrlModel::Row());
    LVITEM rest = *item;
    rest.iItem = at;
    SetItem(&rest);
    return at;
}

int CListCtrl::InsertItem(int nItem, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<char*>(utf8.constData());
    return InsertItem(&item);
}

bool CListCtrl::SetItem(const LVITEM* item)
{
    if (!item || item->iItem < 0 || item->iItem >= GetItemCount() || item->iSubItem < 0)
        return false;
    CListCtrlModel::Row& row = m_model->row(item->iItem);
    // For LPSTR_TEXTCALLBACK the stored text is empty and the last argument marks the cell as a
    // callback cell.
    if (item->mask & LVIF_TEXT)
        m_model->setText(item->iItem, item->iSubItem, fromText(item->pszText), item->pszText == LPSTR_TEXTCALLBACK);
    // Data, image, indent and state belong to the whole row, so with another sub-item these mask
    // bits are ignored and the call still succeeds.
    if (item->iSubItem == 0) {
        if (item->mask & LVIF_PARAM)
            row.data = item->lParam;
        if (item->mask & LVIF_IMAGE)
            row.image = item->iImage;
        if (item->mask & LVIF_INDENT)
            row.indent = item->iIndent;
        // The fields above were written straight through the reference, so the model has to be
        // told of the change.
        m_model->rowChanged(item->iItem);
        if (item->mask & LVIF_STATE)
            SetItemState(item->iItem, item->state, item->stateMask);
    }
    return true;
}

bool CListCtrl::GetItem(LVITEM* item) const
{
    if (!item || item->iItem < 0 || item->iItem >= GetItemCount())
        return false;
    const CListCtrlModel::Row& row = m_model->row(item->iItem);
    if (item->mask & LVIF_TEXT) {
        copyText(GetItemText(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    }
    if (item->iSubItem == 0) {
        if (item->mask & LVIF_PARAM)
            item->lParam = row.data;
        if (item->mask & LVIF_IMAGE)
            item->iImage = row.image;
        if (item->mask & LVIF_INDENT)
            item->iIndent = row.indent;
        // The caller's stateMask limits which state bits come back; a mask of 0 yields 0.
        if (item->mask & LVIF_STATE)
            item->state = GetItemState(item->iItem, item->stateMask);
    }
    return true;
}

bool CListCtrl::DeleteItem(int nItem)
{
    return m_model->removeRow(nItem);
}

bool CListCtrl::DeleteAllItems()
{
    m_model->clear();
    return true;
}

int CListCtrl::GetItemCount() const
{
    return m_model->rowCount();
}

QString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    return nItem >= 0 && nItem < GetItemCount() ? m_model->text(nItem, nSubItem) : QString();
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0)
        return false;
    m_model->setText(nItem, nSubItem, text, false);
    return true;
}

bool CListCtrl::SetItemTextCallback(int nItem, int nSubItem)
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0)
        return false;
    // Sets the same mark as SetItem does for LPSTR_TEXTCALLBACK; the empty string replaces the
    // earlier text.
    m_model->setText(nItem, nSubItem, QString(), true);
    return true;
}

LPARAM CListCtrl::GetItemData(int nItem) const
{
    // The 0 for an index out of range cannot be told from a stored 0, so check the index first
    // where that matters.
    return nItem >= 0 && nItem < GetItemCount() ? m_model->row(nItem).data : 0;
}

bool CListCtrl::SetItemData(int nItem, LPARAM data)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return false;
    m_model->row(nItem).data = data;
    m_model->rowChanged(nItem);
    return true;
}

UINT CListCtrl::GetItemState(int nItem, UINT mask) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return 0;
    // Three sources are joined here: the stored state-image bits, the selection model, and the
    // current index for the focus.
    UINT state = m_model->row(nItem).stateImage;
    const QModelIndex index = m_model->index(nItem, 0);
    if (selectionModel()->isRowSelected(nItem, QModelIndex()))
        state |= LVIS_SELECTED;
    // Rows are compared, so a current cell in another column still counts as focus on the item.
    if (currentIndex().isValid() && currentIndex().row() == index.row())
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListCtrl::SetItemState(int nItem, UINT state, UINT mask)
{
    if (nItem < -1 || nItem >= GetItemCount())
        return false;
    // Item -1 stands for every item.
    const int first = nItem < 0 ? 0 : nItem;
    // On an empty list item -1 gives the range 0 to -1: the loop does not run and the call
    // succeeds.
    const int last = nItem < 0 ? GetItemCount() - 1 : nItem;
    for (int i = first; i <= last; ++i) {
        const QModelIndex index = m_model->index(i, 0);
        if (mask & LVIS_STATEIMAGEMASK) {
            CListCtrlModel::Row& row = m_model->row(i);
            // Bits outside the mask keep their stored value. A stored 0x1000 with state 0x2000 and
            // mask 0xF000 becomes 0x2000.
            row.stateImage = (row.stateImage & ~(mask & LVIS_STATEIMAGEMASK)) | (state & mask & LVIS_STATEIMAGEMASK);
            m_model->rowChanged(i);
        }
        if (mask & LVIS_SELECTED) {
            const auto how = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
            // The selection model does not enforce the view's single-selection mode on calls from
            // code, so the earlier selection is cleared here. With item -1 the last row is the one
            // left selected.
            if ((state & LVIS_SELECTED) && selectionMode() == QAbstractItemView::SingleSelection)
                selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selectionModel()->select(index, how | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the focus without changing which rows are selected.
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    return true;
}

int CListCtrl::GetNextItem(int nStart, int nFlags) const
{
    // The search begins after nStart, so -1 starts at the top and passing each result back walks
    // the matches: with rows 2 and 5 selected the answers are 2, 5 and -1. When both flags are
    // given, both must hold.
    for (int i = nStart + 1; i < GetItemCount(); ++i) {
        if ((nFlags & LVNI_SELECTED) && !GetItemState(i, LVIS_SELECTED))
            continue;
        if ((nFlags & LVNI_FOCUSED) && !GetItemState(i, LVIS_FOCUSED))
            continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    // selectedRows counts rows selected across their full width, which the SelectRows behaviour
    // and the Rows flag in SetItemState provide.
    return UINT(selectionModel()->selectedRows().size());
}

bool CListCtrl::EnsureVisible(int nItem, bool)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return false;
    scrollTo(m_model->index(nItem, 0));
    return true;
}

bool CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, LPARAM lParamSort)
{
    if (!pfnCompare)
        return false;
    // The callback compares the item data of two rows, not their indexes or texts, so the data
    // must be set before sorting. A negative result puts a before b; 0 makes them equal in order.
    m_model->sortRows([pfnCompare, lParamSort](const CListCtrlModel::Row& a, const CListCtrlModel::Row& b) {
        return pfnCompare(a.data, b.data, lParamSort) < 0;
    });
    return true;
}

void CListCtrl::EditLabel(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount() || !(m_style & LVS_EDITLABELS))
        return;
    const QModelIndex index = m_model->index(nItem, 0);
    // Unlike the focus change in SetItemState, this also selects the row.
    setCurrentIndex(index);
    edit(index);
}

void CListCtrl::SetTextCallback(TextCallback callback)
{
    m_model->setTextCallback(std::move(callback));
    // Visible callback cells may now read differently, so the view is repainted.
    viewport()->update();
}

void CListCtrl::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The selection arrives as one index per column. The sets reduce it to rows: selecting row 4
    // in a list of three columns gives three indexes but one signal.
    std::set<int> on;
    std::set<int> off;
    for (const QModelIndex& i : selected.indexes())
        on.insert(i.row());
    for (const QModelIndex& i : deselected.indexes())
        off.insert(i.row());
    // Deselected rows are reported before selected ones, each group in ascending order, with the
    // old state ahead of the new. A row found in both sets has not changed as a whole and is left
    // out.
    for (int row : off)
        if (!on.count(row))
            Q_EMIT itemChanged(row, LVIS_SELECTED, 0);
    for (int row : on)
        if (!off.count(row))
            Q_EMIT itemChanged(row, 0, LVIS_SELECTED);
}
