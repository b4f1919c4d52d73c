/*
 * Puts a tree control with item handles, state bits and message-like handlers on top of
 * QTreeWidget. An item's fields live in its data roles, and applyImage turns them into the icon
 * that is shown. m_items, kept by the model's signals, holds the live items, so isItem can vet a
 * handle before it is used. Left-button and move events go to virtual handlers, which pass m_event
 * on to the base class. m_expanding and m_editing let the signal handlers tell the control's own
 * changes from those of the user.
 */
#include "toolkit/TreeCtrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Where an item keeps its fields.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
// 0 stands for no state image. As check boxes, 1 is unchecked and 2 is checked.
constexpr int kStateImageRole = Qt::UserRole + 3;
constexpr int kBoldRole = Qt::UserRole + 4;

} // namespace

CTreeCtrl::CTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setIconSize(QSize(16, 16));
    // Rows are reported after they are added but before they are removed, so both handlers can
    // still walk the items' children.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &CTreeCtrl::itemsAdded);
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &CTreeCtrl::itemsRemoved);
    // clear() resets the model without reporting removed rows, so the set has to be emptied here.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_items.clear(); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem*) { emit selectionChanged(now); });
    // The signal does not name the items whose selection changed, so every item gets its icon
    // anew.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The selected image follows the selection.
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            applyImage(*it);
    });
    // The user opens or closes an item: the owner may refuse (Expand from code asks nobody).
    auto expanding = [this](QTreeWidgetItem* item, bool expand) {
        // Set while Expand or the undo below changes the item, so neither asks the owner nor emits
        // itemExpandedTo.
        if (m_expanding)
            return;
        // True means the owner refuses. The signal arrives after the change, so a refused item is
        // put back: one the user just opened is closed again, and the signal this causes stops at
        // the guard above.
        if (OnItemExpanding(item, expand ? TVE_EXPAND : TVE_COLLAPSE)) {
            m_expanding = true;
            if (isItem(item))
                item->setExpanded(!expand);
            m_expanding = false;
            return;
        }
        // OnItemExpanding may have deleted the item, so it is checked again before it is passed
        // on.
        if (isItem(item))
            emit itemExpandedTo(item, expand);
    };
    connect(this, &QTreeWidget::itemExpanded, this, [expanding](QTreeWidgetItem* item) { expanding(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [expanding](QTreeWidgetItem* item) { expanding(item, false); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // itemChanged comes for changes of icon, flags or data too; only one on the item in edit
        // counts as the end of the edit.
        if (!m_editing || item != m_editing)
            return;
        // A label edit ended: the owner takes the text or the old one comes back.
        HTREEITEM edited = m_editing;
        // Cleared before the flags and the text are touched, because those changes emit
        // itemChanged again and would otherwise enter here a second time.
        m_editing = nullptr;
        const QString text = edited->text(0);
        edited->setFlags(edited->flags() & ~Qt::ItemIsEditable);
        if (!OnEndLabelEdit(edited, text) && isItem(edited)) {
            // Blocks the tree's own signals, so putting the old text back is not reported as a
            // change. The model still tells the view to redraw.
            QSignalBlocker block(this);
            edited->setText(0, m_editText);
        }
    });
}

CTreeCtrl::~CTreeCtrl()
{
    // The items go with the base class, after this part of the control: it hears of them no more.
    disconnect(model(), nullptr, this, nullptr);
}

bool CTreeCtrl::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id)
{
    if (parent)
        setParent(parent);
    m_style = style;
    // The object name is the id in decimal, so control 1001 is named "1001".
    setObjectName(QString::number(id));
    setGeometry(rect);
    setRootIsDecorated((style & (TVS_LINESATROOT | TVS_HASBUTTONS)) != 0);
    return true;
}

void CTreeCtrl::SetImageList(const QPixmap& strip, int size)
{
    m_images.clear();
    // A size of 0 would keep the loop below from advancing.
    if (size <= 0 || strip.isNull())
        return;
    // Only whole images count: a strip 50 wide with size 16 gives those at 0, 16 and 32, and the
    // last 2 pixels are left out.
    for (int x = 0; x + size <= strip.width(); x += size)
        m_images.emplace_back(strip.copy(x, 0, size, std::min(size, strip.height())));
    setIconSize(QSize(size, size));
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        applyImage(*it);
}

void CTreeCtrl::SetStateImageList(const QPixmap& strip, int width)
{
    m_stateImages.clear();
    if (width > 0 && !strip.isNull())
        for (int x = 0; x + width <= strip.width(); x += width)
            m_stateImages.push_back(strip.copy(x, 0, width, strip.height()));
    // The state images set the icon size only when the items have no images of their own;
    // otherwise the size given to SetImageList stays.
    if (!m_stateImages.empty() && m_images.empty())
        setIconSize(QSize(width, strip.height()));
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const int image = (*it)->data(0, kStateImageRole).toInt();
        // Storing the same index again lets SetItemState switch between Qt's check box and the
        // drawn state image, whichever applies now.
        SetItemState(*it, INDEXTOSTATEIMAGEMASK(UINT(image)), TVIS_STATEIMAGEMASK);
        // SetItemState redraws the icon only while there are state images. This call also takes
        // the old state image off the icon after the list was emptied.
        applyImage(*it);
    }
}

void CTreeCtrl::applyImage(HTREEITEM item) const
{
    // An index outside the list, such as -1, gives an empty icon.
    const int image = item->data(0, item->isSelected() ? kSelectedImageRole : kImageRole).toInt();
    QIcon icon = image >= 0 && image < int(m_images.size()) ? m_images[size_t(image)] : QIcon();
    const int state = item->data(0, kStateImageRole).toInt();
    // Index 0 means no state image, so the first picture of the strip is never drawn.
    if (state > 0 && state < int(m_stateImages.size())) {
        // The state image stands in front of the item's own image.
        const QPixmap& front = m_stateImages[size_t(state)];
        const QPixmap own = icon.isNull() ? QPixmap() : icon.pixmap(front.height());
        // Both pictures share one pixmap because an item has only one icon: a state image of 13 by
        // 16 and an own image of 16 by 16 make one of 29 by 16, with the own image starting at x
        // 13.
        QPixmap both(front.width() + own.width(), front.height());
        both.fill(Qt::transparent);
        QPainter p(&both);
        p.drawPixmap(0, 0, front);
        if (!own.isNull())
            p.drawPixmap(front.width(), 0, own);
        // The painter has to be finished before the icon takes the pixmap.
        p.end();
        icon = QIcon(both);
    }
    item->setIcon(0, icon);
}

// The items of rows first to last below parent, with all their children.
std::vector<const QTreeWidgetItem*> CTreeCtrl::itemsOfRows(const QModelIndex& parent, int first, int last) const
{
    std::vector<const QTreeWidgetItem*> items, pending;
    for (int row = first; row <= last; ++row)
        if (const QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent)))
            pending.push_back(item);
    // A stack of pending items replaces recursion, so a deep tree costs no call depth. The order
    // of the result does not matter to the callers, which only add to or remove from a set.
    while (!pending.empty()) {
        const QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        items.push_back(item);
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
    return items;
}

void CTreeCtrl::itemsAdded(const QModelIndex& parent, int first, int last)
{
    // An item may come with its children.
    for (const QTreeWidgetItem* item : itemsOfRows(parent, first, last))
        m_items.insert(item);
}

void CTreeCtrl::itemsRemoved(const QModelIndex& parent, int first, int last)
{
    // The items are still whole: they and their children leave.
    for (const QTreeWidgetItem* item : itemsOfRows(parent, first, last))
        m_items.remove(item);
}

bool CTreeCtrl::isItem(HTREEITEM item) const
{
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return false;
    // Only the address is compared, so the handle of a deleted item can be tested without reading
    // it. If a new item gets the same address, the old handle counts as that item.
    return m_items.contains(item);
}

int CTreeCtrl::GetCount() const
{
    return int(m_items.size());
}

HTREEITEM CTreeCtrl::InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    // A null parent means the top level; a handle that is no longer an item is refused.
    if (parent && !isItem(parent))
        return nullptr;
    int at = 0;
    const int count = parent ? parent->childCount() : topLevelItemCount();
    if (after == TVI_LAST || after == nullptr)
        at = count;
    else if (after == TVI_FIRST)
        at = 0;
    else {
        // The item to insert after must be a child of the same parent, otherwise nothing is
        // inserted. After the child at index 2 the new item goes to index 3.
        const int index = parent ? parent->indexOfChild(after) : indexOfTopLevelItem(after);
        if (index < 0)
            return nullptr;
        at = index + 1;
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    // Neither user-checkable nor editable: the control toggles the box itself, and EditLabel
    // grants editing for one edit at a time.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    // The item has to be in the tree before SetItemState runs, because that refuses a handle until
    // rowsInserted has put it in m_items.
    if (parent)
        parent->insertChild(at, item);
    else
        insertTopLevelItem(at, item);
    // With check boxes every new item has an unchecked box.
    SetItemState(item, INDEXTOSTATEIMAGEMASK(hasCheckBoxes() ? 1 : 0), TVIS_STATEIMAGEMASK);
    applyImage(item);
    return item;
}

bool CTreeCtrl::DeleteItem(HTREEITEM item)
{
    if (!isItem(item))
        return false;
    // A drop target that is no longer an item is dropped first, since the walk below reads its
    // parents.
    if (item == m_dropTarget || (m_dropTarget && !isItem(m_dropTarget)))
        m_dropTarget = nullptr;
    // Each remembered item is followed up to its root, because deleting an item deletes everything
    // below it. With C under B under A, deleting A while C is remembered is noticed when the walk
    // reaches A.
    for (QTreeWidgetItem* p = m_dropTarget; p; p = p->parent())
        if (p == item)
            m_dropTarget = nullptr;
    for (QTreeWidgetItem* p = m_pressItem; p; p = p->parent())
        if (p == item)
            m_pressItem = nullptr;
    for (QTreeWidgetItem* p = m_editing; p; p = p->parent())
        if (p == item)
            m_editing = nullptr;
    // The item's destructor takes it out of the tree, which brings itemsRemoved to clear it and
    // its children from m_items.
    delete item;
    return true;
}

bool CTreeCtrl::DeleteAllItems()
{
    // Forgotten before clear(), so that signal handlers running during it do not meet items that
    // are going away.
    m_dropTarget = m_pressItem = m_editing = nullptr;
    clear();
    return true;
}

bool CTreeCtrl::GetItem(TVITEM& item) const
{
    HTREEITEM i = item.hItem;
    if (!isItem(i))
        return false;
    // Only the fields named in the mask are filled in; the others keep what the caller had in
    // them.
    if (item.mask & TVIF_TEXT)
        item.text = i->text(0);
    if (item.mask & TVIF_IMAGE)
        item.iImage = i->data(0, kImageRole).toInt();
    if (item.mask & TVIF_SELECTEDIMAGE)
        item.iSelectedImage = i->data(0, kSelectedImageRole).toInt();
    if (item.mask & TVIF_PARAM)
        item.lParam = LPARAM(i->data(0, kDataRole).toULongLong());
    // A state mask of 0 asks for all state bits here. SetItem takes the mask as it is, so there 0
    // changes no state.
    if (item.mask & TVIF_STATE)
        item.state = GetItemState(i, item.stateMask ? item.stateMask : ~0u);
    if (item.mask & TVIF_CHILDREN)
        item.cChildren = i->childCount() > 0 ? 1 : 0;
    return true;
}

bool CTreeCtrl::SetItem(const TVITEM& item)
{
    HTREEITEM i = item.hItem;
    if (!isItem(i))
        return false;
    if (item.mask & TVIF_TEXT)
        i->setText(0, item.text);
    if (item.mask & TVIF_IMAGE)
        i->setData(0, kImageRole, item.iImage);
    if (item.mask & TVIF_SELECTEDIMAGE)
        i->setData(0, kSelectedImageRole, item.iSelectedImage);
    // Stored as an unsigned 64-bit number, which has room for a pointer; GetItem casts it back to
    // LPARAM.
    if (item.mask & TVIF_PARAM)
        i->setData(0, kDataRole, QVariant::fromValue<qulonglong>(DWORD_PTR(item.lParam)));
    if (item.mask & TVIF_STATE)
        SetItemState(i, item.state, item.stateMask);
    // The image fields and the icon are separate data, so a changed index shows only after this
    // call.
    applyImage(i);
    return true;
}

QString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return isItem(item) ? item->text(0) : QString();
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const QString& text)
{
    if (!isItem(item))
        return false;
    item->setText(0, text);
    return true;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    return isItem(item) ? DWORD_PTR(item->data(0, kDataRole).toULongLong()) : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    if (!isItem(item))
        return false;
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

bool CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    if (!isItem(item))
        return false;
    image = item->data(0, kImageRole).toInt();
    selectedImage = item->data(0, kSelectedImageRole).toInt();
    return true;
}

bool CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    if (!isItem(item))
        return false;
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    applyImage(item);
    return true;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    if (!isItem(item))
        return 0;
    // The state is put together on each call, not stored as one word. The state image index sits
    // from bit 12 up, so a checked box contributes 0x2000.
    UINT state = INDEXTOSTATEIMAGEMASK(UINT(item->data(0, kStateImageRole).toInt()));
    if (item->isSelected())
        state |= TVIS_SELECTED;
    if (item == m_dropTarget)
        state |= TVIS_DROPHILITED;
    if (item->data(0, kBoldRole).toBool())
        state |= TVIS_BOLD;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    return state & mask;
}

bool CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    if (!isItem(item))
        return false;
    // Bits outside the mask are left alone, so a caller can change one state without knowing the
    // others.
    if (mask & TVIS_STATEIMAGEMASK) {
        // A state of 0x2000 gives index 2, the checked box.
        const int image = int((state & TVIS_STATEIMAGEMASK) >> 12);
        item->setData(0, kStateImageRole, image);
        // The box is drawn from the check state; the control toggles it itself (OnLButtonDown).
        if (hasStateImages())
            applyImage(item);
        // Qt's own check box serves only while there are no state images, and only for 1 and 2. An
        // empty value takes the box away, which a value of "unchecked" would not do.
        if ((image == 1 || image == 2) && !hasStateImages())
            item->setData(0, Qt::CheckStateRole, image == 2 ? Qt::Checked : Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
    if (mask & TVIS_SELECTED)
        item->setSelected((state & TVIS_SELECTED) != 0);
    if (mask & TVIS_BOLD) {
        QFont f = item->font(0);
        f.setBold((state & TVIS_BOLD) != 0);
        item->setFont(0, f);
        // Kept apart from the font, so GetItemState need not infer the bit from the font.
        item->setData(0, kBoldRole, (state & TVIS_BOLD) != 0);
    }
    // Goes through Expand, so the owner is not asked.
    if (mask & TVIS_EXPANDED)
        Expand(item, (state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
    // There is one drop target at a time, so setting the bit on an item takes the highlight from
    // the one before.
    if (mask & TVIS_DROPHILITED)
        SelectDropTarget((state & TVIS_DROPHILITED) ? item : nullptr);
    return true;
}

bool CTreeCtrl::GetCheck(HTREEITEM item) const
{
    return isItem(item) && item->data(0, kStateImageRole).toInt() == 2;
}

bool CTreeCtrl::SetCheck(HTREEITEM item, bool check)
{
    // With no state images in use, this also gives a box to an item that had none, because index 0
    // becomes 1 or 2.
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    // Null asks for the first item of the top level, so a walk of the tree can start without a
    // handle.
    if (!item)
        return GetRootItem();
    return isItem(item) && item->childCount() > 0 ? item->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    if (!isItem(item))
        return nullptr;
    // A top-level item has no parent item, so its neighbours come from the tree itself.
    if (QTreeWidgetItem* p = item->parent()) {
        const int i = p->indexOfChild(item);
        return i + 1 < p->childCount() ? p->child(i + 1) : nullptr;
    }
    const int i = indexOfTopLevelItem(item);
    return i + 1 < topLevelItemCount() ? topLevelItem(i + 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    if (!isItem(item))
        return nullptr;
    if (QTreeWidgetItem* p = item->parent()) {
        const int i = p->indexOfChild(item);
        return i > 0 ? p->child(i - 1) : nullptr;
    }
    const int i = indexOfTopLevelItem(item);
    return i > 0 ? topLevelItem(i - 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return isItem(item) ? item->parent() : nullptr;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    return isItem(item) && item->childCount() > 0;
}

bool CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (!isItem(item))
        return false;
    // Any code other than toggle and expand closes the item.
    const bool expand = code == TVE_TOGGLE ? !item->isExpanded() : code == TVE_EXPAND;
    // Keeps the signal handler quiet while setExpanded reports the change.
    m_expanding = true;
    item->setExpanded(expand);
    m_expanding = false;
    return true;
}

bool CTreeCtrl::SelectItem(HTREEITEM item)
{
    if (item && !isItem(item))
        return false;
    setCurrentItem(item);
    // Having no current item does not by itself empty the selection, so it is cleared as well.
    if (!item)
        clearSelection();
    return true;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

bool CTreeCtrl::SelectDropTarget(HTREEITEM item)
{
    if (item && !isItem(item))
        return false;
    if (m_dropTarget == item)
        return true;
    // The colours were set on the item itself; empty values let it fall back to the normal ones.
    // The former target may have been deleted, hence the check.
    if (m_dropTarget && isItem(m_dropTarget)) {
        m_dropTarget->setData(0, Qt::BackgroundRole, QVariant());
        m_dropTarget->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropTarget = item;
    if (item) {
        item->setBackground(0, palette().brush(QPalette::Highlight));
        item->setForeground(0, palette().brush(QPalette::HighlightedText));
    }
    return true;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    if (!isItem(item))
        return false;
    scrollToItem(item);
    return true;
}

QStyleOptionViewItem CTreeCtrl::itemOption(HTREEITEM item) const
{
    // Rebuilds the options an item is drawn with, so the style gives the same rectangles for hit
    // tests as for painting. HitTest, GetStateImageRect and GetItemRect all measure through it.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    const QModelIndex index = indexFromItem(item);
    opt.rect = visualRect(index);
    opt.index = index;
    opt.text = item->text(0);
    opt.icon = item->icon(0);
    opt.features |= QStyleOptionViewItem::HasDisplay;
    if (!opt.icon.isNull())
        opt.features |= QStyleOptionViewItem::HasDecoration;
    const int state = item->data(0, kStateImageRole).toInt();
    if ((state == 1 || state == 2) && !hasStateImages()) {
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        opt.checkState = state == 2 ? Qt::Checked : Qt::Unchecked;
    }
    return opt;
}

HTREEITEM CTreeCtrl::HitTest(const QPoint& point, UINT* flags) const
{
    HTREEITEM item = itemAt(point);
    UINT f = TVHT_NOWHERE;
    if (item) {
        const QStyleOptionViewItem opt = itemOption(item);
        const QRect check = opt.features & QStyleOptionViewItem::HasCheckIndicator
            ? style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this)
            : QRect();
        const QRect icon = opt.features & QStyleOptionViewItem::HasDecoration
            ? style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, this)
            : QRect();
        // The text rectangle can reach past the end of the words, so the label's end is measured
        // from the text plus 4 pixels. With text starting at 40 and 60 wide, x 104 is still the
        // label and 105 is to its right.
        const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
        QRect stateImage;
        // Tested before the icon, because a drawn state image is part of the icon; the other way
        // round a click on it would count as the icon.
        if (check.contains(point) || (GetStateImageRect(item, stateImage) && stateImage.contains(point)))
            f = TVHT_ONITEMSTATEICON;
        else if (icon.contains(point))
            f = TVHT_ONITEMICON;
        else if (point.x() < opt.rect.left())
            f = TVHT_ONITEMINDENT;
        else if (point.x() > text.left() + fontMetrics().horizontalAdvance(opt.text) + 4)
            f = TVHT_ONITEMRIGHT;
        else
            f = TVHT_ONITEMLABEL;
    }
    if (flags)
        *flags = f;
    return item;
}

bool CTreeCtrl::GetStateImageRect(HTREEITEM item, QRect& rect) const
{
    if (!isItem(item))
        return false;
    const QStyleOptionViewItem opt = itemOption(item);
    const int state = item->data(0, kStateImageRole).toInt();
    if (hasStateImages()) {
        // An index without a picture, or an item without an icon, has no state image to locate.
        if (state <= 0 || state >= int(m_stateImages.size()) || !(opt.features & QStyleOptionViewItem::HasDecoration))
            return false;
        const QRect icon = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, this);
        // The icon is drawn scaled into the icon size, the state image at its left.
        const QPixmap& front = m_stateImages[size_t(state)];
        const QSize drawn = item->icon(0).actualSize(icon.size());
        const double scale = drawn.height() > 0 ? double(drawn.height()) / front.height() : 1.0;
        // For a state image and an own image of 16 by 16 each, the icon is 32 by 16. In an icon
        // rectangle of 16 by 16 it is drawn 16 by 8, at scale 0.5 and centred, so the state image
        // is 8 by 8, starting 4 below the top.
        rect =
            QRect(icon.left() + (icon.width() - drawn.width()) / 2, icon.top() + (icon.height() - drawn.height()) / 2,
                  int(front.width() * scale + 0.5), drawn.height());
        return true;
    }
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
        return false;
    rect = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
    return true;
}

bool CTreeCtrl::GetItemRect(HTREEITEM item, QRect& rect, bool textOnly) const
{
    if (!isItem(item))
        return false;
    const QStyleOptionViewItem opt = itemOption(item);
    rect = textOnly ? style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this) : opt.rect;
    return true;
}

bool CTreeCtrl::EditLabel(HTREEITEM item)
{
    // Labels can be edited only when Create was given TVS_EDITLABELS.
    if (!isItem(item) || !(m_style & TVS_EDITLABELS))
        return false;
    // The flag first: changing it is an item change, which must not read as the end of the edit.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_editing = item;
    // Kept so that the itemChanged handler can put it back when OnEndLabelEdit refuses the new
    // text.
    m_editText = item->text(0);
    editItem(item, 0);
    return true;
}

QPixmap CTreeCtrl::CreateDragImage(HTREEITEM item) const
{
    if (!isItem(item))
        return {};
    const QString text = item->text(0);
    const QSize icon = iconSize();
    // The width is the icon, a gap of 4, the text and 2 to spare: an icon of 16 and a text of 50
    // give 72. The text is drawn from x 20.
    QPixmap pixmap(icon.width() + 4 + fontMetrics().horizontalAdvance(text) + 2,
                   std::max(icon.height(), fontMetrics().height()));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setFont(font());
    item->icon(0).paint(&p, QRect(QPoint(0, 0), icon));
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(icon.width() + 4, 0, pixmap.width(), pixmap.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    return pixmap;
}

// ---------------------------------------------------------------------------------------------
// Handlers

UINT CTreeCtrl::keyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The flags add up: the left button with Ctrl held gives MK_LBUTTON and MK_CONTROL together.
    UINT f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

void CTreeCtrl::OnLButtonDown(UINT, const QPoint& point)
{
    UINT where = 0;
    HTREEITEM item = HitTest(point, &where);
    // A click on the check box only toggles it. It never reaches the base class, so the selection
    // stays where it was. With state images in use, the click is handled like any other.
    if (item && where == TVHT_ONITEMSTATEICON && !hasStateImages()) {
        SetCheck(item, !GetCheck(item));
        return;
    }
    // Null when the handler is called outside a mouse event; there is then nothing to pass on. An
    // override that does not call this version keeps the press from the tree.
    if (m_event)
        QTreeWidget::mousePressEvent(m_event);
}

void CTreeCtrl::OnLButtonUp(UINT, const QPoint&)
{
    if (m_event)
        QTreeWidget::mouseReleaseEvent(m_event);
}

void CTreeCtrl::OnLButtonDblClk(UINT, const QPoint&)
{
    if (m_event)
        QTreeWidget::mouseDoubleClickEvent(m_event);
}

void CTreeCtrl::OnMouseMove(UINT, const QPoint&)
{
    if (m_event)
        QTreeWidget::mouseMoveEvent(m_event);
}

void CTreeCtrl::OnKeyUp(int)
{
}

void CTreeCtrl::OnContextMenu(const QPoint&)
{
}

void CTreeCtrl::OnBeginDrag(HTREEITEM, const QPoint&)
{
}

bool CTreeCtrl::OnItemExpanding(HTREEITEM, UINT)
{
    // False lets the item open or close; an override returns true to refuse.
    return false;
}

bool CTreeCtrl::OnEndLabelEdit(HTREEITEM, const QString&)
{
    // True accepts the new text, the opposite sense to OnItemExpanding.
    return true;
}

void CTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const UINT flags = keyFlags(event->buttons(), event->modifiers());
    // Lent to the handlers for this call only, since the event does not outlive it.
    m_event = event;
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = point;
        // Remembered before the handler runs, so that DeleteItem can clear it if the handler
        // deletes the pressed item.
        m_pressItem = itemAt(point);
        m_dragBegun = false;
        OnLButtonDown(flags, point);
    } else
        QTreeWidget::mousePressEvent(event);
    m_event = nullptr;
}

void CTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_event = event;
    if (event->button() == Qt::LeftButton) {
        // Cleared before the handler, so moves after the release cannot begin a drag. The released
        // button is no longer in buttons(), so the flags come without MK_LBUTTON.
        m_pressItem = nullptr;
        OnLButtonUp(keyFlags(event->buttons(), event->modifiers()), event->position().toPoint());
    } else
        QTreeWidget::mouseReleaseEvent(event);
    m_event = nullptr;
}

void CTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_event = event;
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(keyFlags(event->buttons(), event->modifiers()), event->position().toPoint());
    else
        QTreeWidget::mouseDoubleClickEvent(event);
    m_event = nullptr;
}

void CTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A drag begins when the left button, pressed on an item, has moved far enough.
    if ((event->buttons() & Qt::LeftButton) && m_pressItem && !m_dragBegun && isItem(m_pressItem)
        && (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Set before the handler, so that further moves with the button held do not begin a second
        // drag; the next press resets it. With a drag distance of 10, a move of 6 across and 4
        // down is enough.
        m_dragBegun = true;
        // Gets the point of the press, not the present one, as that is where the item was taken
        // hold of.
        OnBeginDrag(m_pressItem, m_pressPoint);
    }
    m_event = event;
    OnMouseMove(keyFlags(event->buttons(), event->modifiers()), point);
    m_event = nullptr;
}

void CTreeCtrl::keyReleaseEvent(QKeyEvent* event)
{
    OnKeyUp(event->key());
    // Runs whatever OnKeyUp does; unlike the mouse handlers, an override cannot hold the key back
    // from the tree.
    QTreeWidget::keyReleaseEvent(event);
}

void CTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The point is in screen coordinates, while the mouse handlers get points within the view.
    OnContextMenu(event->globalPos());
}
