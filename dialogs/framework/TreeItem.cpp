/*
 * Builds check trees from records that each carry an item's text, state image and the address of
 * the variable it edits. The constructors fill a record without touching a tree; AddChild inserts
 * it and returns a new record that knows tree and handle, ready to be the next parent.
 */
#include "dialogs/framework/TreeItem.h"

TTreeItem::TTreeItem(const QString& itemText)
{
    mask = TVIF_TEXT;
    text = itemText;
}

TTreeItem::TTreeItem(CTreeCtrl* tree, HTREEITEM item) : m_tree(tree)
{
    mask = TVIF_HANDLE;
    hItem = item;
}

void TTreeItem::bind(void* variable, int stateImage)
{
    mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    lParam = reinterpret_cast<LPARAM>(variable);
    stateMask = TVIS_STATEIMAGEMASK;
    state = INDEXTOSTATEIMAGEMASK(UINT(stateImage));
}

TTreeItem TTreeItem::AddChild(const TTreeItem& child) const
{
    if (!m_tree)
        return {};
    HTREEITEM item = m_tree->InsertItem(child.text, hItem, TVI_LAST);
    if (!item)
        return {};
    TVITEM fields = child;
    fields.hItem = item;
    // InsertItem has already set the text. What is left, such as parameter, state and image, goes
    // in through SetItem; a plain text item has nothing left and skips the call.
    fields.mask &= ~TVIF_TEXT;
    if (fields.mask & ~TVIF_HANDLE)
        m_tree->SetItem(fields);
    return TTreeItem(m_tree, item);
}

TTreeItem TTreeItem::GetChild() const
{
    return TTreeItem(m_tree, m_tree && hItem ? m_tree->GetChildItem(hItem) : nullptr);
}

TCheckedTreeItem::TCheckedTreeItem(const QString& label, bool& value)
{
    bind(&value, value ? tsCheckOn : tsCheckOff);
    text = label;
    iImage = 0;
    mask |= TVIF_IMAGE;
}

TEditTreeItem::TEditTreeItem(QString& value)
{
    bind(&value, tsText);
    text = value;
}

QString TDoubleTreeItem::format(double value)
{
    // Six significant digits: 1234567 is shown as 1.23457e+06.
    return QString::asprintf("%g", value);
}

TDoubleTreeItem::TDoubleTreeItem(double& value)
{
    bind(&value, tsReal);
    text = format(value);
}

TIntTreeItem::TIntTreeItem(int& value)
{
    bind(&value, tsWhole);
    text = QString::number(value);
}

int TreeStateImage(const CTreeCtrl& tree, HTREEITEM item)
{
    // The image index sits in bits 12 to 15 of the state: image 5 is stored as 0x5000, and the
    // shift brings back 5.
    return int(tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
}

void SetTreeStateImage(CTreeCtrl& tree, HTREEITEM item, int image)
{
    tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(UINT(image)), TVIS_STATEIMAGEMASK);
}
