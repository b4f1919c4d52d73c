/*
 * Fills and reads a list-view item record whose mask tells which fields hold a value. The setters
 * add their bit, and the getters check it before they trust a field, answering a fallback when it
 * is missing.
 */
#include "dialogs/framework/ListWindItem.h"

#include <algorithm>
#include <cstring>

int ListWindTextLength(const char* text, int length)
{
    if (length != 0)
        return length;
    // LPSTR_TEXTCALLBACK is a marker and not the address of a text, so it must not be measured.
    return text && text != LPSTR_TEXTCALLBACK ? int(std::strlen(text)) : 0;
}

TListWindItem::TListWindItem(UINT maskBits, bool) : LVITEM()
{
    mask = maskBits;
}

TListWindItem::TListWindItem(const char* text, int subItem, int length) : LVITEM()
{
    SetText(text, length);
    SetSubItem(subItem);
}

TListWindItem::TListWindItem(const LVITEM& item) : LVITEM(item)
{
}

void TListWindItem::SetText(const char* text, int length)
{
    mask |= LVIF_TEXT;
    pszText = const_cast<char*>(text);
    cchTextMax = ListWindTextLength(text, length);
}

void TListWindItem::GetText(char* buffer, int size) const
{
    if (!(mask & LVIF_TEXT) || !buffer || size <= 0 || !pszText || pszText == LPSTR_TEXTCALLBACK)
        return;
    // At most size characters, the terminator included: a longer text is cut, never left
    // unterminated.
    const std::size_t n = std::min(std::strlen(pszText), std::size_t(size) - 1);
    std::memcpy(buffer, pszText, n);
    buffer[n] = '\0';
}

void TListWindItem::SetItemData(LPARAM data)
{
    mask |= LVIF_PARAM;
    lParam = data;
}

LPARAM TListWindItem::GetItemData() const
{
    return (mask & LVIF_PARAM) ? lParam : 0;
}

void TListWindItem::SetImageIndex(int index)
{
    mask |= LVIF_IMAGE;
    iImage = index;
}

int TListWindItem::GetImageIndex() const
{
    // 0 can mean image 0 as well as no image set.
    return (mask & LVIF_IMAGE) ? iImage : 0;
}

void TListWindItem::SetState(TListState newState)
{
    mask |= LVIF_STATE;
    stateMask |= newState;
    state = newState;
}

TListWindItem::TListState TListWindItem::GetState() const
{
    return TListState((mask & LVIF_STATE) ? state : 0);
}

void TListWindItem::SetStateImage(int n)
{
    mask |= LVIF_STATE;
    stateMask |= LVIS_STATEIMAGEMASK;
    // Image 1 is stored as 2 << 12 = 0x2000. The shift by one is needed because 0 in these bits
    // means no state image.
    state = UINT(n + 1) << 12;
}

int TListWindItem::GetStateImage() const
{
    if (!(mask & LVIF_STATE) || (stateMask & LVIS_STATEIMAGEMASK) != LVIS_STATEIMAGEMASK)
        return -1;
    // Undoes SetStateImage: 0x2000 >> 12 is 2, less 1 gives image 1.
    return int(state >> 12) - 1;
}
