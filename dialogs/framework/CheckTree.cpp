/*
 * Keeps each item's state image and the bool bound to it in step as the user clicks. The mouse
 * handlers go through click, which lets OnTreeClick decide from the item's current state image
 * what changes and then tells the owner through onChanged. The images are drawn at run time in one
 * strip, where a cell's position is the state number that the rest of the code compares and sets.
 */
#include "dialogs/framework/CheckTree.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

void setBool(const CTreeCtrl& tree, HTREEITEM item, bool value)
{
    // Where TreeBound yields null nothing is written, and the image alone carries the state.
    if (bool* b = TreeBound<bool>(tree, item))
        *b = value;
}

} // namespace

// The walk starts at the parent's first child, or at the first root item when there is no parent,
// so it passes item itself too. Check boxes and value items among the siblings stay as they are.
void ClearTreeOptions(CTreeCtrl& tree, HTREEITEM item)
{
    HTREEITEM parent = tree.GetParentItem(item);
    for (HTREEITEM sibling = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); sibling;
         sibling = tree.GetNextSiblingItem(sibling)) {
        if (TreeStateImage(tree, sibling) == tsOptionOn) {
            SetTreeStateImage(tree, sibling, tsOptionOff);
            setBool(tree, sibling, false);
        }
    }
}

// Reaches one level up only, so a grandparent keeps its state. A parent that is already on, or
// that shows a value, is left alone.
void SwitchTreeParentOn(CTreeCtrl& tree, HTREEITEM item)
{
    HTREEITEM parent = tree.GetParentItem(item);
    if (!parent)
        return;
    switch (TreeStateImage(tree, parent)) {
    case tsOptionOff:
        ClearTreeOptions(tree, parent);
        SetTreeStateImage(tree, parent, tsOptionOn);
        setBool(tree, parent, true);
        break;
    case tsCheckOff:
        SetTreeStateImage(tree, parent, tsCheckOn);
        setBool(tree, parent, true);
        break;
    default:
        break;
    }
}

bool CanEditTreeLabel(const CTreeCtrl& tree, HTREEITEM item)
{
    const int image = TreeStateImage(tree, item);
    return !(image == tsText || image == tsReal || image == tsWhole);
}

bool OnTreeClick(CTreeCtrl& tree, UINT code, const QPoint& point)
{
    UINT where = 0;
    HTREEITEM item = tree.HitTest(point, &where);
    if (!item)
        return false;
    if (code == NM_DBLCLK) {
        // False from CanEditTreeLabel means the label may be edited. Opening it has changed no
        // item yet, so the answer below is still false.
        if (!CanEditTreeLabel(tree, item))
            tree.EditLabel(item);
        return false;
    }
    if (code != NM_CLICK || where != TVHT_ONITEMSTATEICON)
        return false;
    switch (TreeStateImage(tree, item)) {
    case tsCheckOn:
        SetTreeStateImage(tree, item, tsCheckOff);
        setBool(tree, item, false);
        return true;
    case tsCheckOff:
        SwitchTreeParentOn(tree, item);
        SetTreeStateImage(tree, item, tsCheckOn);
        setBool(tree, item, true);
        return true;
    case tsOptionOff:
        // Clearing has to come before the item is set on; the other way round, the walk would
        // switch the item off again.
        ClearTreeOptions(tree, item);
        SwitchTreeParentOn(tree, item);
        SetTreeStateImage(tree, item, tsOptionOn);
        setBool(tree, item, true);
        return true;
    default:
        return false;
    }
}

QPixmap TreeStateImages(int size)
{
    // Eight cells side by side, state n starting at x = n * size, with cell 0 left transparent. At
    // size 16, state 3 starts at x = 48 and its button is 12 pixels wide from x = 50.
    QPixmap strip(size * 8, size);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    QStyle* style = QApplication::style();
    auto button = [&](int index, QStyle::PrimitiveElement element, bool on) {
        QStyleOptionButton opt;
        opt.rect = QRect(index * size + 2, 2, size - 4, size - 4);
        opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
        opt.palette = QApplication::palette();
        style->drawPrimitive(element, &opt, &p);
    };
    button(tsCheckOn, QStyle::PE_IndicatorCheckBox, true);
    button(tsCheckOff, QStyle::PE_IndicatorCheckBox, false);
    button(tsOptionOn, QStyle::PE_IndicatorRadioButton, true);
    button(tsOptionOff, QStyle::PE_IndicatorRadioButton, false);
    // The value marks: a small framed field with "a", "x.x" or "#" in it.
    const char* marks[] = {"a", ".5", "#"};
    QFont font = QApplication::font();
    font.setPixelSize(std::max(6, size / 2));
    p.setFont(font);
    for (int i = 0; i < 3; ++i) {
        // Relies on the three value states being numbered in sequence from tsText, in the order of
        // marks.
        const QRect r((tsText + i) * size + 1, 3, size - 2, size - 6);
        p.setPen(QApplication::palette().color(QPalette::Mid));
        p.setBrush(QApplication::palette().color(QPalette::Base));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QApplication::palette().color(QPalette::Text));
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(marks[i]));
    }
    p.end();
    return strip;
}

TCheckTreeCtrl::TCheckTreeCtrl(QWidget* parent) : CTreeCtrl(parent)
{
    Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS, QRect(), parent, 0);
    const int size = 16;
    SetStateImageList(TreeStateImages(size), size);
}

bool TCheckTreeCtrl::click(UINT code, const QPoint& point)
{
    UINT where = 0;
    HTREEITEM item = HitTest(point, &where);
    const bool changed = OnTreeClick(*this, code, point);
    // Called after the images and bools are written, so the owner can read the new values. It gets
    // only the clicked item, though the parent and siblings may have changed as well.
    if (changed && onChanged)
        onChanged(item);
    return changed;
}

void TCheckTreeCtrl::OnLButtonDown(UINT flags, const QPoint& point)
{
    CTreeCtrl::OnLButtonDown(flags, point);
    click(NM_CLICK, point);
}

void TCheckTreeCtrl::OnLButtonDblClk(UINT flags, const QPoint& point)
{
    UINT where = 0;
    HTREEITEM item = HitTest(point, &where);
    // A value item opens for editing; others open and close as usual.
    if (item && !CanEditTreeLabel(*this, item)) {
        click(NM_DBLCLK, point);
        return;
    }
    CTreeCtrl::OnLButtonDblClk(flags, point);
}

bool TCheckTreeCtrl::OnEndLabelEdit(HTREEITEM item, const QString& text)
{
    return onEndLabelEdit ? onEndLabelEdit(item, text) : false;
}
