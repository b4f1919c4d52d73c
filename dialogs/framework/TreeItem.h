#pragma once
// The items of the check trees of the Preferences pages: a record over the tree-view item
// structure that knows its tree and inserts children, and four records that bind an item to a
// variable of the settings being edited. The item's parameter holds the bound variable's
// address, so the variable must outlive the tree. The state image says what the item is:
//
//   1 check box, on      2 check box, off         (bound bool)
//   3 option, chosen     4 option, not chosen     (bound bool)
//   5 editable text (bound QString)   6 editable real number (double)   7 whole number (int)
//
// A tree is built as a chain of AddChild calls from a root record, each returned record serving
// as the parent of the next level:
//
//     TTreeItem root(&tree, TVI_ROOT);
//     TTreeItem nodes = root.AddChild(TCheckedTreeItem(QStringLiteral("Nodes"), showNodes));
//     nodes.AddChild(TEditTreeItem(nodeFilter));
#include "toolkit/TreeCtrl.h"

// The state images of a check tree.
enum ETTreeState : int {
    tsCheckOn = 1,
    tsCheckOff = 2,
    tsOptionOn = 3,
    tsOptionOff = 4,
    tsText = 5,
    tsReal = 6,
    tsWhole = 7,
};

class TTreeItem : public TVITEM
{
public:
    TTreeItem() = default;
    // A plain item showing text.
    explicit TTreeItem(const QString& text);
    // An item of the tree (TVI_ROOT: the tree itself, whose children are the top items).
    TTreeItem(CTreeCtrl* tree, HTREEITEM item);
    virtual ~TTreeItem() = default;

    // Inserts child as this item's last child; the record of the new item (no handle when it
    // could not be inserted).
    TTreeItem AddChild(const TTreeItem& child) const;
    // The record of this item's first child (no handle when it has none).
    TTreeItem GetChild() const;

    CTreeCtrl* tree() const { return m_tree; }

protected:
    void bind(void* variable, int stateImage);

private:
    CTreeCtrl* m_tree = nullptr;
};

class TCheckedTreeItem : public TTreeItem
{
public:
    TCheckedTreeItem(const QString& label, bool& value);
};

class TEditTreeItem : public TTreeItem
{
public:
    explicit TEditTreeItem(QString& value);
};

class TDoubleTreeItem : public TTreeItem
{
public:
    explicit TDoubleTreeItem(double& value);
    // "%g" of a value.
    static QString format(double value);
};

class TIntTreeItem : public TTreeItem
{
public:
    explicit TIntTreeItem(int& value);
};

// The state image of an item (0 none).
int TreeStateImage(const CTreeCtrl& tree, HTREEITEM item);
void SetTreeStateImage(CTreeCtrl& tree, HTREEITEM item, int image);
// The bound variable of an item (null when none).
template <class T>
T* TreeBound(const CTreeCtrl& tree, HTREEITEM item)
{
    return reinterpret_cast<T*>(tree.GetItemData(item));
}
