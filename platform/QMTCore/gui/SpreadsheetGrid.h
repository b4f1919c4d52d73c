#pragma once
// CSpreadsheetGrid: the spreadsheet grid control: a table view over a CSpreadsheet that the user
// types into (formulas begin with "="), selects blocks of, copies, cuts and pastes as
// tab-separated text, formats (Format Cells, the styles dialog), searches (Find and Replace),
// undoes and redoes, saves as and reads from .xlsx workbooks, and prints. Text of a cell whose
// style lets it float runs over the empty cells on its right.
//
// Keys: Delete empties the selected cells; Ctrl+C, Ctrl+X, Ctrl+V copy, cut and paste; Ctrl+Z and
// Ctrl+Y undo and redo; F2 or typing edits the current cell, and Delete as the first key of an edit
// empties it. While a formula is edited, F4 toggles the absolute form of the reference at the caret
// (or the selected one), and of every other occurrence of it: A1 -> $A$1 -> A1.
#include "QMTCore/GridRange.h"
#include "QMTCore/GridStyle.h"

#include <QTableView>

#include <functional>

class CSpreadsheet;
class CSpreadsheetModel;
class QLineEdit;
class QPrinter;

class CSpreadsheetGrid : public QTableView
{
    Q_OBJECT

public:
    // A grid of its own sheet of rows and columns.
    explicit CSpreadsheetGrid(int rows = 100, int cols = 26, QWidget* parent = nullptr);
    ~CSpreadsheetGrid() override;

    CSpreadsheet& sheet() { return *m_sheet; }
    const CSpreadsheet& sheet() const { return *m_sheet; }

    // --- current cell and selection (rows and columns from 1; 0 when none)
    int currentRow() const;
    int currentCol() const;
    void setCurrentCell(int row, int col);
    // From the first selected row and column to the last (the current cell when nothing is
    // selected; invalid when there is no current cell either).
    CGridRange selectedBlock() const;
    // The selected blocks one by one.
    QList<CGridRange> selectedRanges() const;
    void selectRange(const CGridRange& range);

    // Titles of the first columns in place of their letters, and how numbers are shown (see
    // CSpreadsheetModel).
    void setColumnTitles(const QStringList& titles);
    void setNumberFormat(std::function<QString(int row, int col, double value)> format);

    // The editor of the current cell while it is edited; null otherwise.
    QLineEdit* activeEditor() const;

    // --- commands (false: nothing done; the reason, if any, was shown)
    bool copySelection();
    bool cutSelection();
    // Pastes the clipboard's text at the current cell.
    bool pasteAtCurrentCell();
    bool clearSelectedCells();
    bool undo();
    bool redo();
    // Format Cells for the selected blocks, starting from the style of the first block's top-left
    // cell; on OK every block gets the chosen attributes, as one undo step.
    bool formatCells();
    // The styles dialog over the grid's named styles; OK puts its result in place.
    bool editStyles();
    // The Find and Replace dialog; it starts with the text last sought.
    bool showFindDialog();
    // Find Next outside the dialog: the last search of the dialog again from the current cell; the
    // dialog when nothing was sought yet.
    bool findNext();
    // The text last sought in the dialog, and its match-case switch.
    const QString& lastFind() const { return m_lastFind; }
    bool lastFindMatchesCase() const { return m_lastFindMatchCase; }
    void setLastFind(const QString& what, bool matchCase);
    // Fits the heights of rows first to last to their contents.
    void fitRowHeights(int first, int last);

    // --- files and printing
    bool saveAsXlsx(const QString& path, QString& error) const;
    bool readXlsx(const QString& path, QString& error);
    // Prints the used cells, page after page, as the grid shows them.
    void print(QPrinter& printer) const;

    // The F4 rule on an edit text: the reference selected (selStart..selEnd) or at the caret
    // (selStart == selEnd) is toggled, with every occurrence of the same reference text; selStart
    // and selEnd become the new reference's. False when the text is no formula or holds no
    // reference there.
    static bool toggleReferenceAt(QString& text, int& selStart, int& selEnd);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncColumnWidths();
    void columnResized(int logicalIndex, int oldSize, int newSize);
    bool applyToSelection(const CGridStyle& style);

    CSpreadsheet* m_sheet;
    CSpreadsheetModel* m_model;
    bool m_syncingWidths = false;
    QString m_lastFind;
    bool m_lastFindMatchCase = false;
};
