#pragma once
// A tree control: items in a hierarchy, each with a text, an image, a selected image, a state
// image (with the check-box style: 1 unchecked, 2 checked, 0 no box) and a value of the owner's
// (item data). A state image list (SetStateImageList) replaces the check boxes: an item's
// state image n (1 to 15) is then drawn as image n of that list in front of its text, and a
// click on it is the owner's to handle (a check tree gives the images meanings of its own).
// Items are addressed by handles (HTREEITEM) that stay valid until the item is
// deleted. The record TVITEM carries an item's fields; its mask says which are meant.
//
// What the user does reaches the owner as virtual handlers a subclass overrides (the mouse
// buttons and moves, a key released, a drag begun, an item about to expand, a label edited) and
// as signals (the selection changed, an item expanded). A handler that overrides a mouse button
// calls the base handler for the default behaviour: a click on a state image toggles the check
// box; any other click selects the item or opens and closes it.
#include "toolkit/core/WinTypes.h"

#include <QIcon>
#include <QSet>
#include <QTreeWidget>

#include <vector>

using HTREEITEM = QTreeWidgetItem*;
// Insertion places (InsertItem's parent and after).
inline const HTREEITEM TVI_ROOT = nullptr;
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(std::intptr_t(-0x0FFFE));

// Styles (Create).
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

// Notification codes a tree's owner handles (a click, a double click, a key).
constexpr UINT NM_CLICK = UINT(-2);
constexpr UINT NM_DBLCLK = UINT(-3);
constexpr UINT TVN_KEYDOWN = UINT(-412);

// Mouse-message key flags of the handlers.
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
    QString text;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

class CTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CTreeCtrl(QWidget* parent = nullptr);
    ~CTreeCtrl() override;

    // Gives the control its styles, place and id (its object name).
    bool Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    DWORD GetStyle() const { return m_style; }

    // The images of items: a strip of square images, cut into images of the given size.
    void SetImageList(const QPixmap& strip, int size);
    int imageCount() const { return int(m_images.size()); }
    // The state images (TVSIL_STATE): a strip cut into images of the given width; image 0 is
    // never drawn (state image 0 means none). An empty strip goes back to the check boxes.
    void SetStateImageList(const QPixmap& strip, int width);
    bool hasStateImages() const { return !m_stateImages.empty(); }
    // Where an item's state image (or check box) is drawn, in client coordinates; false when the
    // item shows none.
    bool GetStateImageRect(HTREEITEM item, QRect& rect) const;

    // A new item under parent (TVI_ROOT: a top item) after the sibling after (TVI_LAST, TVI_FIRST
    // or an item); null when parent or after is not an item of the tree.
    HTREEITEM InsertItem(const QString& text, int image = 0, int selectedImage = 0, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const QString& text, HTREEITEM parent, HTREEITEM after = TVI_LAST)
    {
        return InsertItem(text, 0, 0, parent, after);
    }
    // Deletes an item with its children; false for an item not in the tree.
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();
    // The item is (still) one of the tree's.
    bool isItem(HTREEITEM item) const;
    int GetCount() const;

    // The fields the mask names (hItem says which item); false for an item not in the tree.
    bool GetItem(TVITEM& item) const;
    bool SetItem(const TVITEM& item);
    QString GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const QString& text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, DWORD_PTR data);
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    bool SetItemState(HTREEITEM item, UINT state, UINT mask);
    // The check box (state image 2 checked, 1 unchecked); an item without a box reads unchecked.
    bool GetCheck(HTREEITEM item) const;
    bool SetCheck(HTREEITEM item, bool check = true);

    // Walking the tree (null at the end).
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    bool ItemHasChildren(HTREEITEM item) const;

    bool Expand(HTREEITEM item, UINT code);
    bool SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    // The drop target: drawn highlighted (null: none).
    bool SelectDropTarget(HTREEITEM item);
    HTREEITEM GetDropHilightItem() const { return m_dropTarget; }
    bool EnsureVisible(HTREEITEM item);

    // The item at a point of the control's client area, with where on it the point lies.
    HTREEITEM HitTest(const QPoint& point, UINT* flags = nullptr) const;
    // The rectangle of an item's text (textOnly) or its whole row.
    bool GetItemRect(HTREEITEM item, QRect& rect, bool textOnly) const;

    // Starts editing an item's text (TVS_EDITLABELS); the result reaches OnEndLabelEdit.
    bool EditLabel(HTREEITEM item);

    // A picture of an item (its image and text) for a drag.
    QPixmap CreateDragImage(HTREEITEM item) const;

signals:
    // TVN_SELCHANGED.
    void selectionChanged(HTREEITEM item);
    // TVN_ITEMEXPANDED.
    void itemExpandedTo(HTREEITEM item, bool expanded);

protected:
    // The mouse and keyboard handlers; each base handler is the default behaviour. Flags are
    // MK_* of the buttons and keys held.
    virtual void OnLButtonDown(UINT flags, const QPoint& point);
    virtual void OnLButtonUp(UINT flags, const QPoint& point);
    virtual void OnLButtonDblClk(UINT flags, const QPoint& point);
    virtual void OnMouseMove(UINT flags, const QPoint& point);
    virtual void OnKeyUp(int key);
    virtual void OnContextMenu(const QPoint& globalPoint);
    // TVN_BEGINDRAG: the left button was pressed on an item and the mouse moved far enough.
    virtual void OnBeginDrag(HTREEITEM item, const QPoint& point);
    // TVN_ITEMEXPANDING: true cancels. The item may be expanded or collapsed (code).
    virtual bool OnItemExpanding(HTREEITEM item, UINT code);
    // TVN_ENDLABELEDIT: true takes the new text.
    virtual bool OnEndLabelEdit(HTREEITEM item, const QString& text);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QStyleOptionViewItem itemOption(HTREEITEM item) const;
    void applyImage(HTREEITEM item) const;
    bool hasCheckBoxes() const { return (m_style & TVS_CHECKBOXES) != 0; }
    static UINT keyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    DWORD m_style = 0;
    std::vector<QIcon> m_images;
    std::vector<QPixmap> m_stateImages;
    HTREEITEM m_dropTarget = nullptr;
    // The event the handlers were called for, for the default behaviour of the base handlers.
    QMouseEvent* m_event = nullptr;
    QPoint m_pressPoint;
    HTREEITEM m_pressItem = nullptr;
    bool m_dragBegun = false;
    bool m_expanding = false;
    // The item whose label is edited, and its text before.
    HTREEITEM m_editing = nullptr;
    QString m_editText;
    // Every item in the control, kept as the model adds and removes rows: a handle is checked in
    // constant time, however many items there are.
    QSet<const QTreeWidgetItem*> m_items;
    std::vector<const QTreeWidgetItem*> itemsOfRows(const QModelIndex& parent, int first, int last) const;
    void itemsAdded(const QModelIndex& parent, int first, int last);
    void itemsRemoved(const QModelIndex& parent, int first, int last);
};
