#pragma once
// The check tree of the Preferences pages (items: TreeItem.h). A click on a check box switches
// it and its bound bool (switching an item on switches its parent on too; switching it off
// leaves parent and children alone); a click on an option that is not chosen chooses it and
// clears the other options of its parent; a chosen option stays chosen; a double click on a
// value item opens its label for editing, and the owner parses the edited text (onEndLabelEdit).
// Clicks on a label change nothing.
#include "dialogs/framework/TreeItem.h"

#include <functional>

// What a click (NM_CLICK) or double click (NM_DBLCLK) at point (client coordinates) does; true
// when an item changed (the owner then marks itself modified). Other codes answer false.
bool OnTreeClick(CTreeCtrl& tree, UINT code, const QPoint& point);
// True ("refuse") unless the item shows a value (state image 5, 6 or 7).
bool CanEditTreeLabel(const CTreeCtrl& tree, HTREEITEM item);
// Every sibling of item showing a chosen option loses it (and its bool).
void ClearTreeOptions(CTreeCtrl& tree, HTREEITEM item);
// Turns item's parent on: a check box is checked, an option is chosen (its siblings cleared).
void SwitchTreeParentOn(CTreeCtrl& tree, HTREEITEM item);

// The state images of check trees: check box on and off, option chosen and not, and the marks of
// a text, a real and a whole-number value (image 0 empty), each size pixels square.
QPixmap TreeStateImages(int size = 16);

// A tree control that sends its clicks through OnTreeClick and asks its owner about label edits.
class TCheckTreeCtrl : public CTreeCtrl
{
    Q_OBJECT

public:
    explicit TCheckTreeCtrl(QWidget* parent = nullptr);

    // The owner: an item changed by a click.
    std::function<void(HTREEITEM)> onChanged;
    // The owner parses an edited label (the item's state image says how); true keeps the text.
    std::function<bool(HTREEITEM, const QString&)> onEndLabelEdit;

    // A click or double click at point as the user makes it.
    bool click(UINT code, const QPoint& point);

protected:
    void OnLButtonDown(UINT flags, const QPoint& point) override;
    void OnLButtonDblClk(UINT flags, const QPoint& point) override;
    bool OnEndLabelEdit(HTREEITEM item, const QString& text) override;
};
