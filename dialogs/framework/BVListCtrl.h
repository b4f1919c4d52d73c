#pragma once
// The owner-drawn report list of the dialogs library: rows drawn by the list itself (cell texts
// cut to their column with "..."), one fixed row height (the font's height plus 6 pixels),
// headings that the user drags to rearrange the columns (CBVHeaderCtrl), and the column order:
// for each display position 0 to 29, the owner's logical column shown there (the identity at
// first). A page reads columnAt(position) in its text callback, drawing and column-click
// handlers to learn which of its own columns a sub-item shows.
//
// With LVS_EDITLABELS a single click never starts editing a label; a double click edits the
// label of the first selected item.
//
//     CBVListCtrl* list = new CBVListCtrl(this);
//     SetDlgCtrlID(list, IDC_LIST);
//     list->InsertColumn(0, QStringLiteral("Member"), LVCFMT_LEFT, 132);
//     list->SetTextCallback([this, list](int row, int sub, LPARAM data) {
//         return textOf(data, list->columnAt(sub));
//     });
//     connect(list, &CListCtrl::columnClick, this, [...](int sub) { list->SortItems(...); });
#include "toolkit/ListCtrl.h"

class CBVHeaderCtrl;
class QPainter;
class QFontMetrics;

class CBVListCtrl : public CListCtrl
{
    Q_OBJECT

public:
    static constexpr int kMaxColumns = 30;

    explicit CBVListCtrl(QWidget* parent = nullptr);
    ~CBVListCtrl() override;

    CBVHeaderCtrl* headerCtrl() const { return m_header; }

    // The logical column at a display position (the position itself outside 0..29).
    int columnAt(int position) const;
    const int* columnOrder() const { return m_columnOrder; }
    void ResetColumnIndices();

    // Moves column from in front of column to (to = the column count: to the end). The moved
    // column arrives without its texts: the owner fills them again by the column order (a text
    // callback does that by itself).
    void DragColumn(int from, int to);

    // Draws one cell: the text cut to the column with "...", 2 pixels in from the cell's left
    // edge, on one line, vertically centred, aligned by alignment (0 left, 2 centre, else right).
    void DrawItemText(QPainter& painter, const QString& text, const QRect& cell, int columnWidth, int alignment) const;
    // The text as DrawItemText shows it in a column of width columnWidth.
    static QString FitItemText(const QFontMetrics& metrics, const QString& text, int columnWidth);

    // The height of every row.
    int rowHeight() const;

Q_SIGNALS:
    // A column was moved by dragging its heading.
    void columnDragged(int from, int to);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void applyStyles() override;

private:
    // Draws row item of the list in rect.
    void DrawItem(QPainter& painter, const QRect& rect, int item) const;

    int m_columnOrder[kMaxColumns];
    CBVHeaderCtrl* m_header;
};
