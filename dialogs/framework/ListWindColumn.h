#pragma once
// A list-view column record (LVCOLUMN) with setters that keep its mask right. The text pointer
// points into the caller's buffer. Columns go in at positions 0, 1, 2 ... in their order:
//
//     TListWindColumn name("Member", 132);
//     TListWindColumn length("Length", 65, TListWindColumn::Right, 1);
//     list.InsertColumn(0, &name);
//     list.InsertColumn(1, &length);
#include "toolkit/ListCtrl.h"

class TListWindColumn : public LVCOLUMN
{
public:
    enum TFormat : int { Left = LVCFMT_LEFT, Right = LVCFMT_RIGHT, Center = LVCFMT_CENTER };

    explicit TListWindColumn(UINT mask = 15, int subItem = 0);
    // Width 0: the width of the text in the system font.
    TListWindColumn(const char* text, int width, TFormat how = Left, int subItem = 0);
    explicit TListWindColumn(const LVCOLUMN& column);
    TListWindColumn(const TListWindColumn&) = default;
    TListWindColumn& operator=(const TListWindColumn&) = default;

    void SetText(const char* text, int length = 0);
    void SetFormat(TFormat how);
    void SetSubItem(int subItem);
    // A nonzero width is kept; 0 with a sample text becomes that text's width in the system
    // font; 0 without a text stays 0.
    void SetWidth(int width, const char* text = nullptr);

    const char* GetText() const { return pszText; }
    int GetWidth() const { return cx; }
    int GetSubItem() const { return iSubItem; }
    TFormat GetFormat() const { return TFormat(fmt); }
};
