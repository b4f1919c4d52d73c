/*
 * Fills a list-view column record through setters that each store a field and set its mask bit, so
 * the list knows which fields count. The text constructor runs the four setters and so announces
 * text, format, width and sub-item.
 */
#include "dialogs/framework/ListWindColumn.h"

#include "dialogs/framework/ListWindItem.h"

#include <QFontDatabase>
#include <QFontMetrics>

TListWindColumn::TListWindColumn(UINT maskBits, int subItem) : LVCOLUMN()
{
    mask = maskBits;
    SetSubItem(subItem);
}

TListWindColumn::TListWindColumn(const char* text, int width, TFormat how, int subItem) : LVCOLUMN()
{
    SetText(text, 0);
    SetFormat(how);
    SetWidth(width, text);
    SetSubItem(subItem);
}

TListWindColumn::TListWindColumn(const LVCOLUMN& column) : LVCOLUMN(column)
{
}

void TListWindColumn::SetText(const char* text, int length)
{
    mask |= LVCF_TEXT;
    // Only the pointer is kept: the caller's text must outlive the use of the record.
    pszText = const_cast<char*>(text);
    cchTextMax = ListWindTextLength(text, length);
}

void TListWindColumn::SetFormat(TFormat how)
{
    mask |= LVCF_FMT;
    fmt = how;
}

void TListWindColumn::SetSubItem(int subItem)
{
    mask |= LVCF_SUBITEM;
    iSubItem = subItem;
}

void TListWindColumn::SetWidth(int width, const char* text)
{
    mask |= LVCF_WIDTH;
    // Measured as UTF-8 text in the general system font, without extra room for padding.
    if (width == 0 && text) {
        const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        width = metrics.horizontalAdvance(QString::fromUtf8(text));
    }
    cx = width;
}
