#include "toolkit/TreeCtrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cstring>

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;

// Label edits go through the owner's endLabelEdit before the text is taken.
class CTreeLabelDelegate : public QStyledItemDelegate
{
public:
    explicit CTreeLabelDelegate(CTreeCtrl* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        HTREEITEM item = m_tree->itemFromIndex(index);
        bool accept = true;
        Q_EMIT m_tree->endLabelEdit(item, edit->text(), &accept);
        if (accept && m_tree->isItem(item))
            model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    CTreeCtrl* m_tree;
};

} // namespace

// The live items of every tree, so that a handle kept after its item was deleted is told apart
// without being read.
static QSet<const QTreeWidgetItem*>& liveItems()
{
    static QSet<const QTreeWidgetItem*> items;
    return items;
}

static void forgetItem(QTreeWidgetItem* item)
{
    liveItems().remove(item);
    for (int i = 0; i < item->childCount(); ++i)
        forgetItem(item->child(i));
}

CTreeCtrl::CTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CTreeLabelDelegate(this));
    setIconSize(QSize(16, 16));
    // A tree hears the mouse moving over it, pressed or not.
    setMouseTracking(true);
    applyStyles();
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        if (!m_settingItem)
            Q_EMIT selChanged(isItem(before) ? before : nullptr, now);
        showImage(before);
        showImage(now);
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        bool cancel = false;
        Q_EMIT itemExpanding(item, TVE_EXPAND, &cancel);
        if (cancel && isItem(item))
            item->setExpanded(false);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        bool cancel = false;
        Q_EMIT itemExpanding(item, TVE_COLLAPSE, &cancel);
        if (cancel && isItem(item))
            item->setExpanded(true);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_settingItem || column != 0 || !(m_style & TVS_CHECKBOXES))
            return;
        const bool checked = item->checkState(0) == Qt::Checked;
        if (item->data(0, Qt::UserRole + 3).toBool() != checked) {
            item->setData(0, Qt::UserRole + 3, checked);
            Q_EMIT checkChanged(item, checked);
        }
    });
}

CTreeCtrl::~CTreeCtrl()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        forgetItem(topLevelItem(i));
}

bool CTreeCtrl::Create(DWORD style, QWidget* parent, UINT id)
{
    if (parent && parent != parentWidget())
        setParent(parent);
    setObjectName(QString::number(id));
    m_style = style;
    applyStyles();
    return true;
}

void CTreeCtrl::ModifyStyle(DWORD remove, DWORD add)
{
    m_style = (m_style & ~remove) | add;
    applyStyles();
}

void CTreeCtrl::applyStyles()
{
    setRootIsDecorated((m_style & TVS_LINESATROOT) != 0);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setEditTriggers((m_style & TVS_EDITLABELS) ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers);
}

void CTreeCtrl::SetImageList(const QList<QIcon>& images)
{
    m_images = images;
    QTreeWidgetItemIterator it(this);
    for (; *it; ++it)
        showImage(*it);
}

void CTreeCtrl::showImage(HTREEITEM item) const
{
    if (!isItem(item))
        return;
    const int role = item == currentItem() ? kSelectedImageRole : kImageRole;
    const int image = item->data(0, role).toInt();
    const QIcon icon = image >= 0 && image < m_images.size() ? m_images[image] : QIcon();
    auto* self = const_cast<CTreeCtrl*>(this);
    const bool setting = self->m_settingItem;
    self->m_settingItem = true;
    item->setIcon(0, icon);
    self->m_settingItem = setting;
}

bool CTreeCtrl::isItem(HTREEITEM item) const
{
    return item && liveItems().contains(item) && item->treeWidget() == this;
}

HTREEITEM CTreeCtrl::parentOf(HTREEITEM parent) const
{
    return parent == TVI_ROOT || parent == nullptr ? invisibleRootItem() : parent;
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert)
{
    if (!insert)
        return nullptr;
    const bool root = insert->hParent == TVI_ROOT || insert->hParent == nullptr;
    if (!root && !isItem(insert->hParent))
        return nullptr;
    QTreeWidgetItem* parent = parentOf(insert->hParent);
    const TVITEM& tv = insert->item;
    const QString text = (tv.mask & TVIF_TEXT) && tv.pszText ? QString::fromUtf8(tv.pszText) : QString();

    int position = parent->childCount();
    const HTREEITEM after = insert->hInsertAfter;
    if (after == TVI_FIRST) {
        position = 0;
    } else if (after == TVI_SORT) {
        position = 0;
        while (position < parent->childCount()
               && QString::compare(parent->child(position)->text(0), text, Qt::CaseInsensitive) <= 0)
            ++position;
    } else if (after != TVI_LAST && after != nullptr) {
        if (!isItem(after) || after->parent() != (root ? nullptr : parent))
            return nullptr;
        position = parent->indexOfChild(after) + 1;
    }

    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable
                   | ((m_style & TVS_EDITLABELS) ? Qt::ItemIsEditable : Qt::NoItemFlags)
                   | ((m_style & TVS_CHECKBOXES) ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    item->setData(0, kImageRole, 0);
    item->setData(0, kSelectedImageRole, 0);
    liveItems().insert(item);
    m_settingItem = true;
    item->setText(0, text);
    if (m_style & TVS_CHECKBOXES) {
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, Qt::UserRole + 3, false);
    }
    parent->insertChild(position, item);
    m_settingItem = false;
    TVITEM fields = tv;
    fields.hItem = item;
    fields.mask &= ~TVIF_TEXT;
    SetItem(&fields);
    showImage(item);
    return item;
}

HTREEITEM CTreeCtrl::InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    const QByteArray utf8 = text.toUtf8();
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(utf8.constData());
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(const QString& text, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(text, 0, 0, parent, after);
}

bool CTreeCtrl::DeleteItem(HTREEITEM item)
{
    if (item == TVI_ROOT)
        return DeleteAllItems();
    if (!isItem(item))
        return false;
    if (m_dropTarget == item || (m_dropTarget && !isItem(m_dropTarget)))
        m_dropTarget = nullptr;
    forgetItem(item);
    if (m_dropTarget && !liveItems().contains(m_dropTarget))
        m_dropTarget = nullptr;
    delete item;
    return true;
}

bool CTreeCtrl::DeleteAllItems()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        forgetItem(topLevelItem(i));
    m_dropTarget = nullptr;
    clear();
    return true;
}

UINT CTreeCtrl::GetCount() const
{
    UINT count = 0;
    QTreeWidgetItemIterator it(const_cast<CTreeCtrl*>(this));
    for (; *it; ++it)
        ++count;
    return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    if (item == TVI_ROOT || item == nullptr)
        return GetRootItem();
    return isItem(item) && item->childCount() > 0 ? item->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    if (!isItem(item))
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    const int next = parent->indexOfChild(item) + 1;
    return next < parent->childCount() ? parent->child(next) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    if (!isItem(item))
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    const int previous = parent->indexOfChild(item) - 1;
    return previous >= 0 ? parent->child(previous) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return isItem(item) ? item->parent() : nullptr;
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    return isItem(item) && item->childCount() > 0;
}

bool CTreeCtrl::GetItem(TVITEM* tv) const
{
    if (!tv || !isItem(tv->hItem))
        return false;
    HTREEITEM item = tv->hItem;
    if ((tv->mask & TVIF_TEXT) && tv->pszText && tv->cchTextMax > 0) {
        const QByteArray utf8 = item->text(0).toUtf8();
        const int n = std::min(int(utf8.size()), tv->cchTextMax - 1);
        std::memcpy(tv->pszText, utf8.constData(), size_t(n));
        tv->pszText[n] = '\0';
    }
    if (tv->mask & TVIF_IMAGE)
        tv->iImage = item->data(0, kImageRole).toInt();
    if (tv->mask & TVIF_SELECTEDIMAGE)
        tv->iSelectedImage = item->data(0, kSelectedImageRole).toInt();
    if (tv->mask & TVIF_PARAM)
        tv->lParam = LPARAM(item->data(0, kDataRole).toLongLong());
    if (tv->mask & TVIF_STATE)
        tv->state = GetItemState(item, tv->stateMask ? tv->stateMask : ~0u);
    if (tv->mask & TVIF_CHILDREN)
        tv->cChildren = item->childCount() > 0 ? 1 : 0;
    return true;
}

bool CTreeCtrl::SetItem(const TVITEM* tv)
{
    if (!tv || !isItem(tv->hItem))
        return false;
    HTREEITEM item = tv->hItem;
    if ((tv->mask & TVIF_TEXT) && tv->pszText)
        SetItemText(item, QString::fromUtf8(tv->pszText));
    if (tv->mask & TVIF_IMAGE)
        item->setData(0, kImageRole, tv->iImage);
    if (tv->mask & TVIF_SELECTEDIMAGE)
        item->setData(0, kSelectedImageRole, tv->iSelectedImage);
    if (tv->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE))
        showImage(item);
    if (tv->mask & TVIF_PARAM)
        item->setData(0, kDataRole, qlonglong(tv->lParam));
    if (tv->mask & TVIF_STATE)
        SetItemState(item, tv->state, tv->stateMask);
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
    m_settingItem = true;
    item->setText(0, text);
    m_settingItem = false;
    return true;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    return isItem(item) ? DWORD_PTR(item->data(0, kDataRole).toLongLong()) : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    if (!isItem(item))
        return false;
    item->setData(0, kDataRole, qlonglong(data));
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
    showImage(item);
    return true;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    if (!isItem(item))
        return 0;
    UINT state = 0;
    if (item->isSelected())
        state |= TVIS_SELECTED;
    if (item == m_dropTarget)
        state |= TVIS_DROPHILITED;
    if (item->font(0).bold())
        state |= TVIS_BOLD;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    if (m_style & TVS_CHECKBOXES)
        state |= INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
    return state & mask;
}

bool CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    if (!isItem(item))
        return false;
    if (mask & TVIS_SELECTED) {
        if (state & TVIS_SELECTED)
            SelectItem(item);
        else
            item->setSelected(false);
    }
    if (mask & TVIS_DROPHILITED)
        SelectDropTarget((state & TVIS_DROPHILITED) ? item : (m_dropTarget == item ? nullptr : m_dropTarget));
    if (mask & TVIS_BOLD) {
        QFont font = item->font(0);
        font.setBold((state & TVIS_BOLD) != 0);
        m_settingItem = true;
        item->setFont(0, font);
        m_settingItem = false;
    }
    if (mask & TVIS_EXPANDED)
        Expand(item, (state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
    if ((mask & TVIS_STATEIMAGEMASK) && (m_style & TVS_CHECKBOXES))
        SetCheck(item, ((state & TVIS_STATEIMAGEMASK) >> 12) == 2);
    return true;
}

bool CTreeCtrl::GetCheck(HTREEITEM item) const
{
    return isItem(item) && (m_style & TVS_CHECKBOXES) && item->checkState(0) == Qt::Checked;
}

bool CTreeCtrl::SetCheck(HTREEITEM item, bool check)
{
    if (!isItem(item) || !(m_style & TVS_CHECKBOXES))
        return false;
    m_settingItem = true;
    item->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    item->setData(0, Qt::UserRole + 3, check);
    m_settingItem = false;
    return true;
}

bool CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (!isItem(item))
        return false;
    const bool open = code == TVE_TOGGLE ? !item->isExpanded() : code == TVE_EXPAND;
    if (code != TVE_EXPAND && code != TVE_COLLAPSE && code != TVE_TOGGLE)
        return false;
    item->setExpanded(open);
    return true;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    if (!isItem(item))
        return false;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    scrollToItem(item);
    return true;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidgetItem* item = currentItem();
    return item && item->isSelected() ? item : nullptr;
}

bool CTreeCtrl::SelectItem(HTREEITEM item)
{
    if (!item) {
        HTREEITEM before = currentItem();
        m_settingItem = true;
        clearSelection();
        setCurrentItem(nullptr);
        m_settingItem = false;
        if (before)
            Q_EMIT selChanged(before, nullptr);
        return true;
    }
    if (!isItem(item))
        return false;
    setCurrentItem(item);
    item->setSelected(true);
    return true;
}

bool CTreeCtrl::SelectDropTarget(HTREEITEM item)
{
    if (item && !isItem(item))
        return false;
    m_settingItem = true;
    if (isItem(m_dropTarget)) {
        m_dropTarget->setBackground(0, QBrush());
        m_dropTarget->setForeground(0, QBrush());
    }
    m_dropTarget = item;
    if (item) {
        item->setBackground(0, palette().brush(QPalette::Highlight));
        item->setForeground(0, palette().brush(QPalette::HighlightedText));
    }
    m_settingItem = false;
    return true;
}

void CTreeCtrl::sortItems(HTREEITEM parent, bool recurse)
{
    QList<QTreeWidgetItem*> children = parent->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
    });
    // Taking children closes them; their open state is kept across.
    QList<bool> open;
    for (QTreeWidgetItem* child : children)
        open.append(child->isExpanded());
    parent->addChildren(children);
    for (int i = 0; i < children.size(); ++i) {
        children[i]->setExpanded(open[i]);
        if (recurse)
            sortItems(children[i], true);
    }
}

bool CTreeCtrl::SortChildren(HTREEITEM item, bool recurse)
{
    const bool root = item == TVI_ROOT || item == nullptr;
    if (!root && !isItem(item))
        return false;
    HTREEITEM current = currentItem();
    const bool selected = current && current->isSelected();
    m_settingItem = true;
    sortItems(parentOf(item), recurse);
    if (current) {
        setCurrentItem(current);
        current->setSelected(selected);
    }
    m_settingItem = false;
    return true;
}

HTREEITEM CTreeCtrl::HitTest(QPoint point, UINT* flags) const
{
    UINT where = 0;
    const QRect client = viewport()->rect();
    if (point.y() < client.top())
        where |= TVHT_ABOVE;
    if (point.y() > client.bottom())
        where |= TVHT_BELOW;
    if (point.x() < client.left())
        where |= TVHT_TOLEFT;
    if (point.x() > client.right())
        where |= TVHT_TORIGHT;
    HTREEITEM item = where ? nullptr : itemAt(point);
    if (!item) {
        if (flags)
            *flags = where ? where : TVHT_NOWHERE;
        return nullptr;
    }
    const QModelIndex index = indexFromItem(item);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.text = item->text(0);
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (!item->icon(0).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = item->icon(0);
    }
    if (m_style & TVS_CHECKBOXES)
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    if (point.x() < option.rect.left()) {
        // The indentation; its last step holds the button of an item with children.
        const bool button = item->childCount() > 0 && point.x() >= option.rect.left() - indentation();
        where = button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    } else {
        const QStyle* st = style();
        const QRect check = (m_style & TVS_CHECKBOXES)
            ? st->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)
            : QRect();
        const QRect icon = st->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
        QRect text = st->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        QFont font = item->font(0);
        text.setWidth(QFontMetrics(font).horizontalAdvance(item->text(0))
                      + 2 * st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 2);
        if (check.isValid() && point.x() <= check.right())
            where = TVHT_ONITEMSTATEICON;
        else if (!item->icon(0).isNull() && point.x() <= icon.right())
            where = TVHT_ONITEMICON;
        else if (point.x() <= text.right())
            where = TVHT_ONITEMLABEL;
        else
            where = TVHT_ONITEMRIGHT;
    }
    if (flags)
        *flags = where;
    return item;
}

void CTreeCtrl::EditLabel(HTREEITEM item)
{
    if (!isItem(item) || !(m_style & TVS_EDITLABELS))
        return;
    SelectItem(item);
    editItem(item, 0);
}

QRect CTreeCtrl::GetClientRect() const
{
    return viewport()->rect();
}

UINT CTreeCtrl::keyFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void CTreeCtrl::OnLButtonDown(UINT, QPoint)
{
}
void CTreeCtrl::OnLButtonUp(UINT, QPoint)
{
}
void CTreeCtrl::OnLButtonDblClk(UINT, QPoint)
{
}
void CTreeCtrl::OnMouseMove(UINT, QPoint)
{
}
void CTreeCtrl::OnRButtonDown(UINT, QPoint)
{
}

void CTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(keyFlags(event), point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(keyFlags(event), point);
}

void CTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(keyFlags(event), event->position().toPoint());
}

void CTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(keyFlags(event), event->position().toPoint());
}

void CTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidget::mouseMoveEvent(event);
    OnMouseMove(keyFlags(event), event->position().toPoint());
}
