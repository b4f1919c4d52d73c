#pragma once
// A tree control: items (HTREEITEM) with a text, an image of the tree's image list, a value of
// the owner's (item data), a state (selected, expanded, bold, drop highlight) and, with
// TVS_CHECKBOXES, a check box (state image 1 unchecked, 2 checked). Items are inserted by a record
// (TVINSERTSTRUCT) under a parent after a sibling, or first, last or sorted; the children of an
// item sort alphabetically (SortChildren). HitTest tells what part of an item lies under a point.
//
// The mouse arrives at the owner's overrides after the tree's own handling (OnLButtonDown,
// OnLButtonUp, OnLButtonDblClk, OnMouseMove, OnRButtonDown): a press captures the mouse until
// the release, so moves and the release outside the tree still arrive. A double click on an
// item with children expands or collapses it. What else the user does arrives as signals:
// expanding (may be refused), a new selection, a check box toggled, a label edit ended.
//
// TVITEM carries its text as a UTF-8 character pointer owned by the caller; the mask says which
// fields are meant.
#include "toolkit/core/WinTypes.h"

#include <QIcon>
#include <QList>
#include <QTreeWidget>

using HTREEITEM = QTreeWidgetItem*;

// Places of InsertItem (TVINSERTSTRUCT::hParent / hInsertAfter).
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFD));

// Styles (Create, GetStyle, ModifyStyle).
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_CHECKBOXES = 0x0100;

// Item fields (TVITEM::mask).
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
// Item states.
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i)
{
    return i << 12;
}
// Expand.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
// HitTest flags.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;
// Mouse key flags of the mouse overrides.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

struct TVITEM
{
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCT
{
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hInsertAfter = TVI_LAST;
    TVITEM item;
};

class CTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CTreeCtrl(QWidget* parent = nullptr);
    ~CTreeCtrl() override;

    // Gives the tree its styles, parent and id (the object name); true.
    bool Create(DWORD style, QWidget* parent, UINT id);
    DWORD GetStyle() const { return m_style; }
    void ModifyStyle(DWORD remove, DWORD add);

    // The normal images, by index; an index outside the list shows none.
    void SetImageList(const QList<QIcon>& images);
    const QList<QIcon>& GetImageList() const { return m_images; }

    // Items. InsertItem answers the new item, null when the parent or the sibling is not an item
    // of this tree.
    HTREEITEM InsertItem(const TVINSERTSTRUCT* insert);
    HTREEITEM InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const QString& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    // Deletes the item with its children (TVI_ROOT: every item); false for no item of this tree.
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();
    // Whether the handle is an item of this tree now.
    bool isItem(HTREEITEM item) const;
    UINT GetCount() const;

    // Navigation; null when there is none.
    HTREEITEM GetRootItem() const;
    // The first child (TVI_ROOT or null: the first root item).
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    bool ItemHasChildren(HTREEITEM item) const;

    // Fields.
    bool GetItem(TVITEM* item) const;
    bool SetItem(const TVITEM* item);
    QString GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const QString& text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, DWORD_PTR data);
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    bool SetItemState(HTREEITEM item, UINT state, UINT mask);
    // The check box (TVS_CHECKBOXES).
    bool GetCheck(HTREEITEM item) const;
    bool SetCheck(HTREEITEM item, bool check = true);

    // Expanding, selecting, showing.
    bool Expand(HTREEITEM item, UINT code);
    bool EnsureVisible(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    // Selects the item (null: none).
    bool SelectItem(HTREEITEM item);
    // The drop highlight (null: none).
    bool SelectDropTarget(HTREEITEM item);
    HTREEITEM GetDropHilightItem() const { return m_dropTarget; }
    // Sorts the children of the item (TVI_ROOT or null: the root items) by their texts, without
    // regard to case; with recurse their children too.
    bool SortChildren(HTREEITEM item, bool recurse = false);
    // The item under the point of the client area and, in flags, which part of it is hit.
    HTREEITEM HitTest(QPoint point, UINT* flags = nullptr) const;
    // Starts editing the item's label (TVS_EDITLABELS).
    void EditLabel(HTREEITEM item);

    // The client area (the viewport) in the tree's coordinates.
    QRect GetClientRect() const;

Q_SIGNALS:
    // An item is about to expand or collapse (TVE_EXPAND / TVE_COLLAPSE), by the user or by
    // Expand; set *cancel to refuse.
    void itemExpanding(HTREEITEM item, UINT action, bool* cancel);
    // The selected item changed.
    void selChanged(HTREEITEM oldItem, HTREEITEM newItem);
    // The user toggled the check box of an item.
    void checkChanged(HTREEITEM item, bool checked);
    // A label edit ended with text; clear *accept to refuse it (the label then stays).
    void endLabelEdit(HTREEITEM item, const QString& text, bool* accept);

protected:
    // The mouse, after the tree's own handling; points in client (viewport) coordinates.
    virtual void OnLButtonDown(UINT flags, QPoint point);
    virtual void OnLButtonUp(UINT flags, QPoint point);
    virtual void OnLButtonDblClk(UINT flags, QPoint point);
    virtual void OnMouseMove(UINT flags, QPoint point);
    virtual void OnRButtonDown(UINT flags, QPoint point);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static UINT keyFlags(const QMouseEvent* event);
    HTREEITEM parentOf(HTREEITEM parent) const;
    void applyStyles();
    void showImage(HTREEITEM item) const;
    void sortItems(HTREEITEM parent, bool recurse);

    DWORD m_style = 0;
    QList<QIcon> m_images;
    HTREEITEM m_dropTarget = nullptr;
    bool m_settingItem = false;
};
