#pragma once
// CSpreadsheet: the cells of a spreadsheet grid, without any window: values and formulas, cell
// styles and the named styles they may be based on, column widths, inserted rows and columns,
// an undo history of named steps, transactions, find and replace, and copy and paste as
// tab-separated text. Rows and columns count from 1.
//
// Every change is part of a transaction: one opened by CSpreadsheetTransaction, or one of its own.
// A change that fails (a cell outside the grid, a grid that would grow past its limits) makes its
// transaction fail: everything changed in it is taken back and nothing reaches the undo history.
// A committed transaction is one undo step.
//
// Formulas are worked out by CFormulaEngine, all of them whenever a result is asked for after a
// change (cycles found on the way give #CYCLE! to every cell on them).
#include "QMTCore/FormulaEngine.h"
#include "QMTCore/GridRange.h"
#include "QMTCore/GridStyle.h"
#include "QMTCore/SheetCell.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <vector>

class CSpreadsheet : public QObject
{
    Q_OBJECT

public:
    explicit CSpreadsheet(int rows = 100, int cols = 26, QObject* parent = nullptr);
    ~CSpreadsheet() override;

    int rowCount() const { return m_rowCount; }
    int colCount() const { return m_colCount; }
    bool isInside(int row, int col) const { return row >= 1 && col >= 1 && row <= m_rowCount && col <= m_colCount; }
    // Inserts empty rows before row before (rowCount() + 1: at the end); false past the limits.
    // Formulas keep reading the cells they read: references at or past the new lines follow them.
    bool insertRows(int before, int count);
    bool insertColumns(int before, int count);

    // --- cells
    // The text as typed ("" for an empty cell or one outside the grid).
    QString value(int row, int col) const;
    bool isFormula(int row, int col) const;
    // A cell as formulas read it: blank, a number, a text or (for a formula) its result.
    CFormulaValue result(int row, int col) const;
    // What the cell shows: its text, or its formula's result (a number or an error value).
    QString displayText(int row, int col) const;
    // The cell's own style (attributes chosen for it alone).
    CGridStyle cellStyle(int row, int col) const;
    // The style the cell is drawn in: "Standard", then its base style, then its own.
    CGridStyle effectiveStyle(int row, int col) const;

    bool setValue(int row, int col, const QString& text);
    // Stores text as it stands: shown and saved as text, never read as a number or a formula.
    bool setText(int row, int col, const QString& text);
    bool isLiteral(int row, int col) const;
    bool setCellStyle(int row, int col, const CGridStyle& style);
    // Sets the attributes style sets on every cell of range.
    bool applyStyle(const CGridRange& range, const CGridStyle& style);
    // Empties the values (and, with styles, the styles) of a block.
    bool clearRange(const CGridRange& range, bool styles = false);
    // Copies the cells of a block (values and styles) to the block of the same size whose top-left
    // cell is (row, col); formulas are moved with it (see CFormulaEngine::shiftReferences). False
    // when the copy would not fit.
    bool copyCells(const CGridRange& source, int row, int col);
    // The smallest block that holds every cell with a value or a style (invalid when none).
    CGridRange usedRange() const;

    // --- named styles ("Standard" always among them, every attribute set)
    const QMap<QString, CGridStyle>& styles() const { return m_styles; }
    void setStyles(const QMap<QString, CGridStyle>& styles);

    // --- column widths in pixels
    static constexpr int defaultColumnWidth = 64;
    int columnWidth(int col) const;
    bool setColumnWidth(int col, int width);

    // --- text exchange: tab-separated columns, one line per row
    // What the cells of a block show.
    QString copyText(const CGridRange& range) const;
    // Puts text into the cells from (row, col) on; false, with the reason in lastError() and no
    // change, when it does not fit in the grid.
    bool pasteText(int row, int col, const QString& text);

    // --- find and replace (in the cells' texts)
    // The next cell after (row, col), row by row and wrapping round, whose text holds what; on
    // success row and col are that cell.
    bool find(const QString& what, bool matchCase, int& row, int& col) const;
    // Replaces what by with in every cell's text (within range, when valid), as one undo step;
    // answers the number of cells changed.
    int replaceAll(const QString& what, const QString& with, bool matchCase, const CGridRange& within = {});

    // --- undo
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    QString undoName() const;
    bool undo();
    bool redo();
    void clearUndo();
    // While off, committed changes leave no undo step (a transaction can still fail and roll back).
    void setUndoEnabled(bool enabled) { m_undoEnabled = enabled; }
    bool isUndoEnabled() const { return m_undoEnabled; }

    // --- transactions (use CSpreadsheetTransaction)
    void beginTransaction(const QString& name);
    // Ends the outermost transaction as one undo step; false when it failed (and was rolled back).
    bool commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_depth > 0; }

    // Takes every cell, style, width and size of other; the undo history is emptied.
    void assign(const CSpreadsheet& other);
    // The same, leaving other with what this sheet held (cheap: nothing is copied).
    void swapContents(CSpreadsheet& other);
    // Puts a cell in place outside undo and transactions, without notice: for filling a sheet
    // that is not shown yet (a file being read). False outside the grid.
    bool putCell(int row, int col, const QString& text, int styleId, bool literal = false);
    // Empties every cell (values and styles) outside undo, keeping the size, the named styles and
    // the widths; the undo history is emptied.
    void resetCells();
    // Tells the windows that everything may have changed (after putCell).
    void refresh();

    // Why the last change that failed failed.
    const QString& lastError() const { return m_error; }

    // The style of a pool number, and the pool number of a style (added when new).
    const CGridStyle& pooledStyle(int id) const;
    // The pool number of a cell's own style (0: none).
    int poolStyleOf(int row, int col) const;
    int poolStyle(const CGridStyle& style);

Q_SIGNALS:
    // Values, results or styles of cells changed (results anywhere may follow).
    void cellsChanged(const CGridRange& range);
    // Rows or columns were inserted or removed, the styles or widths changed, or everything did.
    void layoutChanged();

private:
    struct Change
    {
        enum Kind { Cell, Rows, Cols, Width } kind = Cell;
        int row = 0;
        int col = 0;
        int count = 0;
        CSheetCell before, after;
    };
    struct Step
    {
        QString name;
        std::vector<Change> changes;
    };

    friend class FormulaSource;

    const CSheetCell* cellAt(int row, int col) const;
    void storeCell(int row, int col, const CSheetCell& cell);
    bool change(int row, int col, const CSheetCell& after);
    // Makes a change, in the open transaction or in one of its own.
    void record(Change c, const QString& name);
    bool fail(const QString& reason);
    void apply(const Change& c, bool forward);
    void shiftRows(int before, int count);
    void followInsertedLines(bool rows, int before, int count);
    void shiftCols(int before, int count);
    void markDirty() const { m_dirty = true; }
    void recalc() const;
    void notifyStep(const Step& step);
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    int m_rowCount = 0;
    int m_colCount = 0;
    std::vector<std::vector<CSheetCell>> m_rows; // m_rows[row - 1][col - 1], rows only as long as needed
    QSet<quint64> m_formulas;
    mutable QHash<quint64, CFormulaValue> m_results;
    mutable bool m_dirty = false;

    std::vector<CGridStyle> m_pool; // [0] the empty style
    QHash<QString, int> m_poolIndex;
    QMap<QString, CGridStyle> m_styles;
    QHash<int, int> m_widths;

    std::vector<Step> m_undo, m_redo;
    bool m_undoEnabled = true;
    int m_depth = 0;
    bool m_failed = false;
    Step m_pending;
    QString m_error;
};
