#pragma once
// CObjGridView: a report shown as a spreadsheet (the spreadsheet tab of a graphic window, or a
// window of its own): the report's tables, summaries, design blocks and page sets written into
// the cells of a spreadsheet grid (CSpreadsheetGrid) in the report fonts, where the engineer can
// copy, edit, format, extend with formulas and save the whole as an .xlsx workbook. Nothing
// written in the cells goes back to the model; showing the report again (or a fill) empties the
// grid and its undo history. As the active view it answers Copy, Cut, Paste and Find, Insert
// .xlsx File, Format Cells and the styles command; the main frame's Undo and Redo reach its grid.
#include "QMTCore/GridRange.h"
#include "QMTCore/GridStyle.h"
#include "QMTData/BVFont.h"
#include "QMTData/Report.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/View.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CDataTable;
class CReportDesign;
class CReportPageSet;
class CReportSummary;
class CReportTable;
class CSpreadsheet;
class CSpreadsheetGrid;
class QMenu;

class CObjGridView : public QWidget, public CView, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CObjGridView(QWidget* parent = nullptr);
    ~CObjGridView() override;

    // The report shown; null while the grid holds none.
    CReport* report() const { return m_report.get(); }
    // Keeps a copy of the report and fills the grid from it (ShowReport).
    void setReport(const CReport& report);
    void ShowReport(const CReport& report) { setReport(report); }
    // Builds the report again from the model (CReport::create), fills the grid from it
    // (FillFromReport) and redraws.
    virtual void rebuildReport();
    // Empties the grid and its undo history and writes the report into it.
    void FillFromReport();

    // The view became active: the help pane and the main frame hear of it (WM_REPORT_ACTIVE).
    void OnActivateView();

    CSpreadsheetGrid* grid() const { return m_grid; }

    // --- writing (the write position and the used extent count from 1)
    // Writes a text at the write position and moves on by a column: see the .cpp.
    void WriteCell(const QString& text, bool textLine, bool asText, bool rightAligned);
    // The same for a text that is one cell of the report whatever it holds (a name in a table):
    // it is never parted at tabs or "=".
    void WriteOneCell(const QString& text, bool textLine, bool asText, bool rightAligned);
    // A number of a table at the write position: its whole value, shown with the table's decimal
    // places (a workbook saved from the grid keeps the value and the places as its number format).
    void WriteNumberCell(double value, int decimals);
    // The style of a cell written now: the current font, bold and colour (textLine: the text may
    // run over its empty neighbours).
    CGridStyle CurrentStyle(bool textLine) const;
    // Puts the value at the write position in the style and moves on by a column.
    void PutCell(const QString& value, const CGridStyle& style, bool literal);
    // The table's cell: its number when the cell shows one plainly, else its text.
    void WriteTableCell(const CReportTable& table, int row, int column);
    // Widens the columns the report wrote to fit their headings and values (texts that run over
    // their neighbours, as titles do, are not counted).
    void FitColumnWidths();
    void NextRow();
    // The cells that follow get the record's face, size and italic, bold and a text colour
    // (0xRRGGBB).
    void SetCellFont(int record, bool bold, std::uint32_t colour);
    // Grows the grid by 20 rows (columns) when the write position comes within 20 of its end.
    void EnsureGridSize();
    void WriteTable(const CReportTable& table);
    void WriteDataTable(const CDataTable& table);
    void WriteDataTables(const std::vector<const CDataTable*>& tables);
    void WritePageSet(const CReportPageSet& pageSet);
    void WriteSummary(const CReportSummary& summary);
    void WriteDesign(const CReportDesign& design);
    int writeRow() const { return m_row; }
    int writeCol() const { return m_col; }
    int lastRow() const { return m_lastRow; }
    int lastCol() const { return m_lastCol; }

    // --- commands
    // Saves the grid as an .xlsx workbook; false with the reason in error.
    bool SaveAsExcelFile(const QString& path, QString* error = nullptr);
    // Copy: the selected block is remembered as the copied block and goes to the clipboard.
    void CopySelection();
    // Cut: as Copy; the cells are emptied when the block is pasted.
    void OnEditCut();
    // Paste: the copied block repeated over the selected block (at least once), else the
    // clipboard's text at the current cell.
    bool PasteAtCurrentCell();
    void ShowFindDialog();
    // Cut is enabled only when more than one row or more than one column is selected.
    bool UpdateCutCommand() const;
    // Insert .xlsx File: asks for a workbook and puts it at the current cell.
    bool InsertExcelFile();
    // The same with the file given: the workbook's cells, with their styles, from the current
    // cell on, as one step; false (with the message shown) when it cannot be read.
    bool insertWorkbook(const QString& path);
    // Shows a workbook instead of a report: its cells and styles replace the grid's (undo
    // emptied) and the view lets its report go, so that no rebuild writes over them. False, with
    // the message shown and the grid unchanged, when the file cannot be read.
    bool openWorkbook(const QString& path);
    // Format Cells on the selected blocks (a colour chosen without a font is refused range by
    // range), and the styles dialog.
    void OnFormatCells();
    void OnStyles();

    // The context menu at a point of the grid: its items as built (for tests: the property
    // "noMenuPopup" keeps it from opening).
    void OnRButtonDown(const QPoint& point);
    struct MenuItem
    {
        int id;
        QString text;
    };
    const std::vector<MenuItem>& menuItems() const { return m_menuItems; }

    static constexpr int ID_INSERT_XLSX = 20000;
    static constexpr int ID_FORMAT_CELLS = 32783;
    static constexpr int ID_GRID_STYLES = 32784;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pasteCopiedCells(const CGridRange& target);
    // Reads an .xlsx workbook into sheet; false with the message shown.
    static bool readWorkbook(const QString& path, CSpreadsheet& sheet);
    bool insertReferenceAt(const QPoint& point);

    std::unique_ptr<CReport> m_report;
    CSpreadsheetGrid* m_grid;
    QMenu* m_contextMenu;
    std::vector<MenuItem> m_menuItems;

    int m_row = 1;
    int m_col = 1;
    int m_lastRow = 1;
    int m_lastCol = 1;
    CBVFont m_font{QStringLiteral("Arial"), 8};
    bool m_bold = false;
    std::uint32_t m_colour = 0;

    std::set<int> m_tallRows; // rows written in a font too large for the default row height
    CGridRange m_copied;      // the block of the last copy or cut
    bool m_cut = false;
};
