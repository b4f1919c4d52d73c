#pragma once
// CMyGridWnd: the node table of the Multiple Node Generation dialog, a spreadsheet grid of node
// names (column 1) and X, Y and (for a space structure) Z coordinates (columns 2 to 4).
//
// Coordinates are entered in any length unit ("3 m", "10' 6\"", or a plain number in the unit
// the headers show) or as formulas ("=B1*2", "=SUM(B1..B4)"); a cell keeps the exact value of
// what was typed (in the unit shown) and shows it rounded to the display decimals. An entry that
// does not read as a length is refused with the unit library's message and stays in edit.
//
// Keys: Tab and Enter move on to the next cell, from the last coordinate column to the next row's
// name column, or to its X column while the row above has no name; Shift+Tab moves back. Enter
// never reaches the dialog. Delete empties the selected cells, Esc takes an edit back, F4 toggles
// the absolute form of the reference at the caret. While a formula is edited, a click (or drag)
// on other cells puts their reference in at the caret.
//
// Copy remembers the copied block (and puts its text on the clipboard); Paste repeats that block
// over the selection as long as the clipboard still holds what the grid put there, else pastes
// the clipboard's tab-separated text from the selected cell on. A paste that does not fit, or
// whose coordinates do not read as lengths, changes nothing and says so.
#include "QMTCore/GridRange.h"
#include "QMTCore/gui/SpreadsheetGrid.h"

class CMyGridWnd : public CSpreadsheetGrid
{
    Q_OBJECT

public:
    // Command ids of the pop-up menu.
    enum : int { ID_EDIT_COPY = 57634, ID_EDIT_PASTE = 57637 };

    // columns: 4 with Z, 3 without.
    CMyGridWnd(int rows, int columns, QWidget* parent = nullptr);

    // The last coordinate column (4, or 3 when the structure has no Z).
    int lastCoordinateColumn() const;

    // --- navigation (rows and columns from 1)
    // Makes the cell current; with track it is opened for editing.
    void moveToCell(int row, int col, bool track);
    void nextCell();
    void previousCell();

    // Commits the entry in edit and closes its editor; false when the entry was refused (it
    // stays in edit).
    bool finishEdit();

    // --- copy and paste
    // Remembers the selected block as the copy range and puts its text on the clipboard.
    bool Copy();
    // Repeats the copy range over the selection, or pastes the clipboard's text (see above).
    bool Paste();
    bool CanCopy() const;
    bool CanPaste() const;
    const CGridRange& copyRange() const { return m_copyRange; }

    // The entry of a coordinate cell as it is stored: a formula as typed, an empty entry empty,
    // else the exact value in the coordinate unit shown ("3 m" in a grid of feet:
    // "9.84251968503937"). False, with the unit library's message, when it does not read.
    static bool coordinateEntry(const QString& typed, QString& stored, QString& message);
    // How a coordinate cell shows its number: rounded to the display decimals.
    static QString showCoordinate(double displayValue);

protected:
    using CSpreadsheetGrid::edit;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

protected Q_SLOTS:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool isCurrentEditor(QWidget* editor) const;
    bool pasteClipboardText();
    bool repeatCopyRange();
    void putReference(const CGridRange& range);
    void cellClickedForReference(int row, int col);

    int m_columns;
    CGridRange m_copyRange;
    QString m_copiedText; // what Copy put on the clipboard
    // The cell being edited (rows and columns from 1; 0 when none).
    int m_editRow = 0;
    int m_editColumn = 0;
    QWidget* m_refusedEditor = nullptr; // an editor whose entry was refused stays open
    QString m_refusedText;
    bool m_committing = false;
    bool m_enterPending = false; // Enter ended the edit: move on once the editor is closed
    // The reference being clicked or dragged into a formula.
    int m_referenceRow = 0;
    int m_referenceColumn = 0;
    int m_referenceStart = 0;
    int m_referenceLength = 0;
};
