#pragma once
// A list control in report view: rows (items) of texts in columns (sub-items), each row with a
// value of the owner's (item data) and a selection state. Texts are stored, or asked of the owner
// when drawn (LPSTR_TEXTCALLBACK and SetTextCallback). Rows are sorted by the owner's comparison
// of their item data (SortItems). What the user does arrives as signals: a click on a column
// heading (columnClick, with the column), a change of an item's state (itemChanged), clicks and
// double clicks on rows, and the end of a label edit.
//
// The records LVITEM and LVCOLUMN carry their texts as UTF-8 character pointers owned by the
// caller; the mask says which fields are meant.
#include "toolkit/core/WinTypes.h"

#include <QTreeView>
#include <functional>

// Styles (GetStyle, ModifyStyle).
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
// Extended styles (GetExtendedStyle, SetExtendedStyle).
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr DWORD LVS_EX_FLATSB = 0x0100;

// Item fields (LVITEM::mask).
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;
// Item states.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Column fields (LVCOLUMN::mask) and alignments.
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVCFMT_JUSTIFYMASK = 3;
// GetNextItem.
constexpr int LVNI_ALL = 0;
constexpr int LVNI_FOCUSED = 1;
constexpr int LVNI_SELECTED = 2;

// A text asked of the owner when it is shown.
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(std::intptr_t(-1));

struct LVITEM
{
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};

struct LVCOLUMN
{
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};

// Compares the item data of two rows: negative when the first goes first.
using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

class CListCtrlModel;

class CListCtrl : public QTreeView
{
    Q_OBJECT

public:
    explicit CListCtrl(QWidget* parent = nullptr);
    ~CListCtrl() override;

    DWORD GetStyle() const { return m_style; }
    void ModifyStyle(DWORD remove, DWORD add);
    DWORD GetExtendedStyle() const { return m_exStyle; }
    void SetExtendedStyle(DWORD exStyle);

    // Columns. InsertColumn answers the new column's index (-1 on failure).
    int InsertColumn(int nCol, const LVCOLUMN* column);
    int InsertColumn(int nCol, const QString& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    bool DeleteColumn(int nCol);
    bool GetColumn(int nCol, LVCOLUMN* column) const;
    bool SetColumn(int nCol, const LVCOLUMN* column);
    int GetColumnCount() const;
    QString GetColumnText(int nCol) const;
    int GetColumnFormat(int nCol) const;
    int GetColumnWidth(int nCol) const;
    bool SetColumnWidth(int nCol, int cx);

    // Items. InsertItem answers the new item's index (-1 on failure).
    int InsertItem(const LVITEM* item);
    int InsertItem(int nItem, const QString& text);
    bool SetItem(const LVITEM* item);
    bool GetItem(LVITEM* item) const;
    bool DeleteItem(int nItem);
    bool DeleteAllItems();
    int GetItemCount() const;
    // The text shown in a cell (asked of the owner for a callback text).
    QString GetItemText(int nItem, int nSubItem) const;
    bool SetItemText(int nItem, int nSubItem, const QString& text);
    // The cell's text is asked of the owner when shown.
    bool SetItemTextCallback(int nItem, int nSubItem);
    LPARAM GetItemData(int nItem) const;
    bool SetItemData(int nItem, LPARAM data);
    UINT GetItemState(int nItem, UINT mask) const;
    bool SetItemState(int nItem, UINT state, UINT mask);
    // The next item after nStart (-1: from the first) with the flags (LVNI_SELECTED,
    // LVNI_FOCUSED); -1 when none.
    int GetNextItem(int nStart, int nFlags) const;
    UINT GetSelectedCount() const;
    bool EnsureVisible(int nItem, bool bPartialOK);
    // Reorders the rows by pfnCompare of their item data (equal rows keep their order). The
    // selection stays with its rows.
    bool SortItems(PFNLVCOMPARE pfnCompare, LPARAM lParamSort);
    // Starts editing the label (column 0) of an item.
    void EditLabel(int nItem);

    // Where the callback texts come from: (item, sub-item, item data) -> text.
    using TextCallback = std::function<QString(int nItem, int nSubItem, LPARAM data)>;
    void SetTextCallback(TextCallback callback);

Q_SIGNALS:
    // A click on the heading of column nSubItem (not with LVS_NOSORTHEADER).
    void columnClick(int nSubItem);
    // The state of an item changed (selection, focus).
    void itemChanged(int nItem, UINT oldState, UINT newState);
    void itemClick(int nItem, int nSubItem);
    void itemDoubleClick(int nItem, int nSubItem);
    // A label edit ended with text; clear *accept to refuse it (the label then stays).
    void endLabelEdit(int nItem, const QString& text, bool* accept);

protected:
    CListCtrlModel* listModel() const { return m_model; }
    // Puts the styles into effect (selection mode, label editing, heading clicks).
    virtual void applyStyles();
    // Replaces the header (a derived list's own header class).
    void setListHeader(QHeaderView* header);

private:
    void configureHeader();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    CListCtrlModel* m_model;
    DWORD m_style = LVS_REPORT;
    DWORD m_exStyle = 0;
};
