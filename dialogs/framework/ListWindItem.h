#pragma once
// A list-view item record (LVITEM) with setters that keep its mask right: each setter also sets
// the mask bit its field needs. It has no storage of its own: the text pointer points into the
// caller's buffer.
//
//     TListWindItem item(LVIF_TEXT | LVIF_PARAM);
//     item.SetIndex(row);
//     item.pszText = LPSTR_TEXTCALLBACK;
//     item.SetItemData(LPARAM(node));
//     list.InsertItem(&item);
#include "toolkit/ListCtrl.h"

// The length a list-view record keeps for a text: the given length, or the text's own when 0 is
// given (0 without a text).
int ListWindTextLength(const char* text, int length);

class TListWindItem : public LVITEM
{
public:
    // Item state bits.
    enum TListState : UINT {
        Focus = LVIS_FOCUSED,
        Selected = LVIS_SELECTED,
        Cut = 0x0004,
        DropHilited = 0x0008,
    };

    // A cleared record with the mask (the flag has no effect).
    explicit TListWindItem(UINT mask = 15, bool all = true);
    // A cleared record with a text (length 0: the text's own) in a sub-item.
    TListWindItem(const char* text, int subItem = 0, int length = 0);
    // A copy of a record, its text pointer included.
    explicit TListWindItem(const LVITEM& item);
    TListWindItem(const TListWindItem&) = default;
    TListWindItem& operator=(const TListWindItem&) = default;

    void SetText(const char* text, int length = 0);
    // Copies the text into buffer when the record has one: at most size characters, the
    // terminator included (a longer text is cut). Without a text the buffer is left alone.
    void GetText(char* buffer, int size) const;
    void SetIndex(int index) { iItem = index; }
    void SetSubItem(int subItem) { iSubItem = subItem; }
    void SetItemData(LPARAM data);
    // The item data; 0 when none was set.
    LPARAM GetItemData() const;
    void SetImageIndex(int index);
    int GetImageIndex() const;
    void SetState(TListState state);
    TListState GetState() const;
    // The state image n (stored as n + 1 in the state-image bits, which clears the other bits).
    void SetStateImage(int n);
    // -1 when no state image was set.
    int GetStateImage() const;
};
