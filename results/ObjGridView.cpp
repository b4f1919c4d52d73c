/*
 * Turns a report into spreadsheet cells and lets the user edit, format, copy, search, load and
 * save them. A fill walks the report's objects and sends each to the writer for its kind; the
 * writers set a font, put cells at a shared cursor (m_row, m_col, counted from 1) and step to the
 * next row, and column widths are fitted at the end. A workbook read into the grid instead drops
 * the report, and rebuilding then leaves the cells alone. Block copy and paste work on a
 * remembered range of the sheet, while mouse and key events reach the view through an event filter
 * on the grid.
 */
#include "results/ObjGridView.h"

#include "BVUser/Controller.h"
#include "QMTCore/FormulaEngine.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/SpreadsheetTransaction.h"
#include "QMTCore/Units.h"
#include "QMTCore/XlsxFile.h"
#include "QMTCore/gui/FormatCellsDlg.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTData/DataTable.h"
#include "QMTData/Ini.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "dialogs/framework/BVHelpPane.h"
#include "results/ProgramFrame.h"
#include "results/ReportView.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/CmdUI.h"
#include "toolkit/Dialog.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

// Command ids of the context menu that the main frame (or the grid) answers.
constexpr int ID_EDIT_DELETE = 57633;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_REPEAT = 57640;
constexpr int ID_EDIT_REPLACE = 57641;

// A report colour (COLORREF: 0x00BBGGRR) as the grid's 0xRRGGBB.
std::uint32_t fromColorRef(COLORREF c)
{
    // Red and blue change places and green stays: 0x000000FF, red as a COLORREF, becomes 0xFF0000.
    return ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// Every letter but e and E: a text holding one is never read as a number.
bool hasNonExponentLetter(const QString& text)
{
    // WriteOneCell needs this because sscanf stops at the first character it cannot use: "12 in"
    // would be read as 12 and lose its unit. The letter e passes, so that "1e5" still counts as a
    // number.
    for (QChar c : text)
        if (c.isLetter() && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return true;
    return false;
}

// A field of a table as a cell's text: an empty field still takes its cell (only a missing text
// writes nothing).
QString field(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

CObjGridView::CObjGridView(QWidget* parent)
    : QWidget(parent), m_grid(new CSpreadsheetGrid(60, 26, this)), m_contextMenu(new QMenu(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // Both objects are watched because mouse presses arrive at the grid's viewport and key presses
    // at the grid itself.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    // Every change of the model or of the selection repaints the grid.
    FollowProjectChanges(
        *this, *this, [this](ETChangeCode, LPARAM) { update(); }, [this](int, QObject*) { update(); });

    mapCommand(ID_EDIT_COPY, [this] { CopySelection(); });
    mapUpdateCommandUI(ID_EDIT_COPY, [this](CCmdUI* ui) { ui->Enable(m_grid->selectedBlock().isValid()); });
    mapCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
    mapUpdateCommandUI(ID_EDIT_CUT, [this](CCmdUI* ui) { ui->Enable(UpdateCutCommand()); });
    mapCommand(ID_EDIT_PASTE, [this] { PasteAtCurrentCell(); });
    // Paste needs a current cell and something to paste: either a block remembered by this view or
    // text on the clipboard.
    mapUpdateCommandUI(ID_EDIT_PASTE, [this](CCmdUI* ui) {
        ui->Enable(m_grid->currentRow() > 0 && (m_copied.isValid() || !QGuiApplication::clipboard()->text().isEmpty()));
    });
    mapCommand(ID_EDIT_DELETE, [this] { m_grid->clearSelectedCells(); });
    mapUpdateCommandUI(ID_EDIT_DELETE, [this](CCmdUI* ui) {
        ui->SetText(QStringLiteral("&Delete\tDel"));
        ui->Enable(!m_grid->selectedRanges().isEmpty());
    });
    mapCommand(ID_EDIT_FIND, [this] { ShowFindDialog(); });
    mapUpdateCommandUI(ID_EDIT_FIND, [](CCmdUI* ui) { ui->Enable(TRUE); });
    mapCommand(ID_EDIT_REPEAT, [this] { m_grid->findNext(); });
    mapUpdateCommandUI(ID_EDIT_REPEAT, [](CCmdUI* ui) { ui->Enable(TRUE); });
    mapCommand(ID_EDIT_REPLACE, [this] { ShowFindDialog(); });
    mapUpdateCommandUI(ID_EDIT_REPLACE, [](CCmdUI* ui) { ui->Enable(TRUE); });
    mapCommand(ID_INSERT_XLSX, [this] { InsertExcelFile(); });
    mapCommand(ID_FORMAT_CELLS, [this] { OnFormatCells(); });
    mapCommand(ID_GRID_STYLES, [this] { OnStyles(); });
}

CObjGridView::~CObjGridView() = default;

void CObjGridView::setReport(const CReport& report)
{
    // The view keeps a copy of its own, which rebuildReport creates anew and OnActivateView passes
    // on by pointer.
    m_report = std::make_unique<CReport>(report);
    FillFromReport();
    update();
}

// Without a report, as after openWorkbook, the fill returns before it touches a cell, so the
// workbook's cells stay.
void CObjGridView::rebuildReport()
{
    if (m_report)
        m_report->create();
    FillFromReport();
    update();
}

void CObjGridView::OnActivateView()
{
    BVHelpPane.forceActiveWindow(wtReport);
    // The pointer is null when the grid shows a workbook. The report still belongs to the view,
    // and the next setReport or openWorkbook destroys it, so it must not be used after that.
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_REPORT_ACTIVE, raReport, reinterpret_cast<LPARAM>(m_report.get()));
}

// ---------------------------------------------------------------------------------------------
// Fill

void CObjGridView::FillFromReport()
{
    // The cursor starts at the top-left cell. PutCell moves it right and NextRow moves it down, so
    // the writers below depend on the order in which they are called.
    m_row = 1;
    m_col = 1;
    if (!m_report)
        return;
    CSpreadsheet& sheet = m_grid->sheet();
    // Undo is emptied and switched off for the whole fill, so that the user cannot step back into
    // an earlier report or take back single cells of this one.
    sheet.clearUndo();
    sheet.setUndoEnabled(false);
    // The cells go in without a notice each: the grid is shown again once, at the end.
    const bool blocked = sheet.blockSignals(true);
    sheet.resetCells();
    // Each report's columns are fitted to it (FitColumnWidths).
    for (int c = 1; c <= sheet.colCount(); ++c)
        sheet.setColumnWidth(c, CSpreadsheet::defaultColumnWidth);
    m_lastRow = 1;
    m_lastCol = 1;
    m_tallRows.clear();
    for (int i = 0; i < m_report->objects(); ++i) {
        const CReportObject* object = m_report->object(i);
        // The casts are unchecked: part() alone decides which class the object is taken for, so a
        // new kind of part needs its own case here. Parts without a case write nothing.
        switch (object->part()) {
        case rpTable:
            WriteTable(static_cast<const CReportTable&>(*object));
            break;
        case rpSummary:
            WriteSummary(static_cast<const CReportSummary&>(*object));
            break;
        case rpDesign:
            WriteDesign(static_cast<const CReportDesign&>(*object));
            break;
        case rpPageSet:
            if (static_cast<const CReportPageSet&>(*object).pages() > 0)
                WritePageSet(static_cast<const CReportPageSet&>(*object));
            break;
        default:
            break;
        }
    }
    // The widths are measured from the finished cells, so this has to follow the last writer, and
    // it runs while the signals are still blocked.
    FitColumnWidths();
    // The earlier state is put back rather than plain false, so that a block set by a caller
    // outlasts the fill.
    sheet.blockSignals(blocked);
    sheet.refresh();
    // PutCell has collected the rows with a font size above 11; only these have their height
    // fitted, once their cells are in.
    for (int row : m_tallRows)
        m_grid->fitRowHeights(row, row);
    sheet.setUndoEnabled(true);
}

void CObjGridView::WriteCell(const QString& text, bool textLine, bool asText, bool rightAligned)
{
    // A missing text leaves the cursor where it is, so the next cell written takes this column.
    if (text.isNull())
        return;
    const QString t = text.trimmed();
    // Tabs and "=" after the first character part the text into cells of their own (a summary's
    // "Fy = 50 ksi" lines).
    for (int i = 1; i < t.size(); ++i)
        if (t[i] == QLatin1Char('\t') || t[i] == QLatin1Char('=')) {
            // The separators themselves are dropped and each piece is trimmed later: "Fy = 50 ksi"
            // fills two cells, "Fy" and "50 ksi". Two separators in a row give an empty piece,
            // which still takes its cell and so keeps the following pieces in their columns.
            static const QRegularExpression separators(QStringLiteral("[\\t=]"));
            for (const QString& piece : t.split(separators))
                WriteOneCell(field(piece), textLine, asText, rightAligned);
            return;
        }
    WriteOneCell(t, textLine, asText, rightAligned);
}

// Writes one cell at the cursor without splitting it, and picks the alignment: left for asText,
// right for rightAligned, and otherwise by whether the text reads as a number. Only in that last
// case can the value go in as a number (literal false); asText and rightAligned texts stay text.
void CObjGridView::WriteOneCell(const QString& text, bool textLine, bool asText, bool rightAligned)
{
    if (text.isNull())
        return;
    const QString t = text.trimmed();
    CGridStyle style = CurrentStyle(textLine);
    QString value = t;
    bool literal = true;
    if (asText) {
        style.align = ETGridAlign::Left;
    } else if (rightAligned) {
        style.align = ETGridAlign::Right;
    } else {
        double number = 0;
        const QByteArray latin = t.toLatin1();
        if (!t.isEmpty() && !hasNonExponentLetter(t) && std::sscanf(latin.constData(), "%lf", &number) == 1) {
            char buffer[64];
            // The number is written anew with up to 13 significant digits, so "12.50" is stored as
            // 12.5 and its trailing zero is gone. WriteTableCell avoids this where it knows the
            // number of decimals.
            std::snprintf(buffer, sizeof buffer, "%.13g", number);
            value = QString::fromLatin1(buffer);
            literal = false;
            style.align = ETGridAlign::Right;
        } else {
            style.align = ETGridAlign::Left;
        }
    }
    PutCell(value, style, literal);
}

// Builds the style from what the last SetCellFont left, so a writer has to set the font before its
// first cell. Text lines are marked floatText, which FitColumnWidths looks for.
CGridStyle CObjGridView::CurrentStyle(bool textLine) const
{
    CGridStyle style;
    style.floatText = textLine;
    style.face = m_font.face;
    style.size = m_font.size;
    style.italic = m_font.italic;
    style.bold = m_bold;
    style.colour = m_colour;
    return style;
}

// The cells of a report all go in through here, which keeps the bookkeeping in one place: the rows
// with large type, the rightmost column used, the cursor and the room left in the grid. m_lastCol
// is taken before the cursor moves, so it names a column that was written.
void CObjGridView::PutCell(const QString& value, const CGridStyle& style, bool literal)
{
    CSpreadsheet& sheet = m_grid->sheet();
    sheet.putCell(m_row, m_col, value, sheet.poolStyle(style), literal);
    if (m_font.size > 11)
        m_tallRows.insert(m_row);
    m_lastCol = std::max(m_lastCol, m_col);
    ++m_col;
    EnsureGridSize();
}

// Seventeen significant digits carry a double through text and back unchanged. The decimals go
// into the style alone, so the cell keeps the full value behind the rounded one.
void CObjGridView::WriteNumberCell(double value, int decimals)
{
    CGridStyle style = CurrentStyle(false);
    style.align = ETGridAlign::Right;
    style.decimals = decimals;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    PutCell(QString::fromLatin1(buffer), style, false);
}

// Writes a table cell as a full number when that shows the same text as the report, and otherwise
// as the report's text. With two decimals and the text "12.35", a value of 12.3456 matches and is
// stored whole; if the report showed the value in any other form, the text would go in instead.
void CObjGridView::WriteTableCell(const CReportTable& table, int row, int column)
{
    const QString shown = field(table.cell(row, column));
    const double v = table.value(row, column);
    if (!table.cellText(row, column) && std::isfinite(v)) {
        const CTableColumn& c = table.column(column);
        const ETUnit unit = ETUnit(c.unit);
        // The column's own decimals go first, then those of its unit. A plain number without set
        // decimals gets -1, which fails the range test below and sends the cell down the text
        // path.
        const int places = c.decimals >= 0 ? c.decimals : unit == unNumber ? -1 : Units::decimalPlaces(unit);
        const double display = unit == unNumber ? v : Units::displayValue(unit, v);
        // Only a value shown as a plain number keeps its whole value: feet and inches, or a value
        // shown another way, stay as the report writes them.
        if (places >= 0 && places <= 15 && QString::number(display, 'f', places) == shown) {
            WriteNumberCell(display, places);
            return;
        }
    }
    // The text may still be read as a number here, but then with only the digits the report shows.
    WriteOneCell(shown, false, false, false);
}

// Widens each written column to its widest text, measured in the cell's own font. It needs the
// finished cells and the m_lastRow and m_lastCol that the writers kept.
void CObjGridView::FitColumnWidths()
{
    CSpreadsheet& sheet = m_grid->sheet();
    for (int c = 1; c <= m_lastCol && c <= sheet.colCount(); ++c) {
        int widest = 0;
        // m_lastRow is the last row that NextRow left, so one more row is looked at in case the
        // cursor's own row holds cells.
        for (int r = 1; r <= m_lastRow + 1 && r <= sheet.rowCount(); ++r) {
            // Titles and other text lines are passed over; one long title would otherwise stretch
            // the whole first column.
            const CGridStyle style = sheet.effectiveStyle(r, c);
            if (style.floatText.value_or(false))
                continue;
            const QString text = sheet.displayText(r, c);
            if (text.isEmpty())
                continue;
            QFont font(style.face.value_or(QStringLiteral("Arial")));
            font.setPointSizeF(style.size.value_or(10.0));
            font.setBold(style.bold.value_or(false));
            font.setItalic(style.italic.value_or(false));
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(text));
        }
        // The cell's padding on both sides.
        const int wanted = std::min(widest + 12, 4000);
        // Columns are only ever widened, which is why FillFromReport first sets them back to the
        // default. A widest text of 100 pixels asks for 112, and a column without measured text
        // keeps its width.
        if (widest > 0 && wanted > sheet.columnWidth(c))
            sheet.setColumnWidth(c, wanted);
    }
}

// Ends the current row. Called again with nothing written in between, it leaves an empty row,
// which is how the writers space their blocks.
void CObjGridView::NextRow()
{
    m_lastRow = m_row;
    ++m_row;
    m_col = 1;
    EnsureGridSize();
}

// Sets the font for the cells that follow, until the next call. Only face, size and italic are
// used from the font record; bold and colour come from the caller.
void CObjGridView::SetCellFont(int record, bool bold, std::uint32_t colour)
{
    m_font = ini.font().font(record);
    m_bold = bold;
    m_colour = colour;
}

// Keeps 20 spare rows and columns beyond the cursor: in a grid of 60 rows, reaching row 41 appends
// 20 more. One step is enough because it is called after each move, and the cursor moves by one.
void CObjGridView::EnsureGridSize()
{
    CSpreadsheet& sheet = m_grid->sheet();
    if (m_row > sheet.rowCount() - 20)
        sheet.insertRows(sheet.rowCount() + 1, 20);
    if (m_col > sheet.colCount() - 20)
        sheet.insertColumns(sheet.colCount() + 1, 20);
}

// Writes the table's name, its heading lines, its rows and an empty row. Rows, columns and heading
// lines count from 1 here, unlike those of CDataTable.
void CObjGridView::WriteTable(const CReportTable& table)
{
    SetCellFont(0, false, 0);
    WriteOneCell(table.name(), true, false, false);
    NextRow();
    for (int line = 1; line <= table.headingLines(); ++line) {
        SetCellFont(line == 1 ? 2 : 3, false, 0);
        for (int c = 1; c <= table.columns(); ++c) {
            // One of the two flags is always set, so a heading is never read as a number; it
            // stands right over a number column and left over the others.
            const bool numbers = table.isNumberColumn(c);
            WriteOneCell(field(table.heading(line, c)), false, !numbers, numbers);
        }
        NextRow();
    }
    SetCellFont(4, false, 0);
    for (int r = 1; r <= table.rows(); ++r) {
        // With an option set, only the rows marked as extremes are written; the others leave no
        // gap.
        if (table.option() != 0 && !table.isExtreme(r))
            continue;
        for (int c = 1; c <= table.columns(); ++c)
            WriteTableCell(table, r, c);
        NextRow();
    }
    NextRow();
}

// Writes an optional title and then the cells, counted from 0. No empty row follows, so the caller
// adds one where it wants spacing.
void CObjGridView::WriteDataTable(const CDataTable& table)
{
    if (table.hasTitle()) {
        SetCellFont(1, false, 0);
        WriteOneCell(table.title(), true, false, false);
        NextRow();
    }
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const CDataTableCell& cell = table.cell(r, c);
            if (cell.isHeader)
                SetCellFont(2, true, 0);
            else
                SetCellFont(4, false, 0);
            // Line breaks are taken out so that a cell stays on one line: "a\r\nb" becomes "a b".
            QString text = cell.text;
            text.remove(QLatin1Char('\n'));
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            WriteOneCell(field(text), false, false, false);
        }
        NextRow();
    }
}

void CObjGridView::WriteDataTables(const std::vector<const CDataTable*>& tables)
{
    // Null tables and tables without rows are passed over, so that no title stands without its
    // rows.
    for (const CDataTable* t : tables)
        if (t && t->rows() > 0)
            WriteDataTable(*t);
}

void CObjGridView::WritePageSet(const CReportPageSet& pageSet)
{
    for (int p = 0; p < pageSet.pages(); ++p) {
        const CReportPage* page = pageSet.page(p);
        // A missing page ends the set: pages after it are not written.
        if (!page)
            break;
        SetCellFont(0, false, 0);
        WriteOneCell(page->pageTitle(), true, false, false);
        NextRow();
        for (int s = 0; s < page->sections(); ++s) {
            for (int i = 0; i < page->sectionDataTables(s); ++i) {
                // A missing table still gets the empty row below.
                if (const CDataTable* t = page->sectionDataTable(s, i))
                    WriteDataTable(*t);
                NextRow();
            }
            NextRow();
        }
        NextRow();
    }
}

// Writes a summary's lines, one row each. The project summary begins with three lines in fonts of
// their own, followed by rows on where the project is stored; other summaries begin with their
// name.
void CObjGridView::WriteSummary(const CReportSummary& summary)
{
    const QStringList& lines = summary.lines();
    int first = 0;
    if (summary.code() == smProject) {
        const int records[] = {0, 4, 2};
        for (int l = 0; l < 3 && l < lines.size(); ++l) {
            SetCellFont(records[l], false, 0);
            WriteOneCell(lines[l], true, false, false);
            NextRow();
        }
        SetCellFont(4, false, 0);
        // Native separators are needed for the search for QDir::separator() below to find the end
        // of the folder.
        const QString path = QDir::toNativeSeparators(GetCurrentProjectFilePath());
        const QString title = QFileInfo(path).fileName();
        if (!path.isEmpty() && title.size() > 4) {
            // The path goes in through WriteOneCell because WriteCell would cut it apart at an "="
            // in a file or folder name.
            WriteOneCell(QStringLiteral("Project File: %1").arg(title), true, false, false);
            NextRow();
            const int cut = int(path.lastIndexOf(QDir::separator()));
            QString folder = cut > 0 ? path.left(cut + 1) : path;
            folder.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
            WriteOneCell(QStringLiteral("Folder: %1").arg(folder), true, false, false);
        } else if (theController.isProjectSaved() && !ini.file().currentProjectPath.isEmpty()) {
            WriteOneCell(QStringLiteral("File: %1").arg(ini.file().currentProjectPath), true, false, false);
        } else {
            WriteCell(QStringLiteral("Unsaved Project"), true, false, false);
        }
        NextRow();
        // The first three lines are already written above, so the common loop goes on from the
        // fourth; with three or fewer it does nothing.
        first = 3;
    } else {
        SetCellFont(0, false, 0);
        WriteOneCell(summary.name(), true, false, false);
        NextRow();
        SetCellFont(4, false, 0);
        if (lines.isEmpty()) {
            WriteCell(QStringLiteral("This item is empty.  Check the selection state, or report properties."), true,
                      false, false);
            NextRow();
        }
    }
    for (int l = first; l < lines.size(); ++l) {
        // Only check messages are coloured. Any colour other than black also makes the line bold,
        // through the colour != 0 below.
        const std::uint32_t colour =
            summary.code() == smCheckMessages ? fromColorRef(CReportView::messageLineColor(lines[l])) : 0;
        const bool sub = summary.isLineSubHeading(l);
        SetCellFont(sub ? 2 : 4, colour != 0, colour);
        // A subheading loses its first two characters before it is written. Lines go through
        // WriteCell, so names and values around an "=" land in separate cells.
        WriteCell(sub ? lines[l].mid(2).trimmed() : lines[l], true, false, false);
        NextRow();
    }
    SetCellFont(4, false, 0);
    NextRow();
}

// Writes the design's blocks in order, with the check tables of each design group directly below
// the block that ends it.
void CObjGridView::WriteDesign(const CReportDesign& design)
{
    SetCellFont(0, false, 0);
    WriteOneCell(design.name(), false, false, false);
    NextRow();
    int group = 0;
    for (int b = 1; b <= design.blocks(); ++b) {
        int record = 4;
        // Translates the block's font number into a font record of the settings; numbers without a
        // case use record 4, the body font of the tables.
        switch (design.blockFont(b)) {
        case 2:
            record = 0;
            break;
        case 3:
            record = 2;
            break;
        case 4:
            record = 3;
            break;
        case 5:
            record = 2;
            break;
        case 8:
            record = 1;
            break;
        default:
            record = 4;
            break;
        }
        SetCellFont(record, false, 0);
        WriteCell(design.block(b), false, false, false);
        NextRow();
        if (design.blockEndsDesignGroup(b)) {
            // Groups are counted from 1 as their closing blocks go by, so the count must rise
            // before the tables are asked for. Design mesh tables are written only when the group
            // has no check tables.
            ++group;
            if (design.hasCheckTables(group))
                WriteDataTables(design.checkTables(group));
            else if (design.hasDesignMeshCheckTables(group))
                WriteDataTables(design.designMeshCheckTables(group));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CObjGridView::SaveAsExcelFile(const QString& path, QString* error)
{
    // No message is shown here: the caller gets the result and, if it passes a string, the reason.
    QString why;
    const bool saved = m_grid->saveAsXlsx(path, why);
    if (error)
        *error = why;
    return saved;
}

// Remembers where the block is, not what it holds: a later paste copies what those cells contain
// at that time.
void CObjGridView::CopySelection()
{
    m_copied = m_grid->selectedBlock();
    m_cut = false;
    m_grid->copySelection();
}

// The cells stay as they are for now; pasteCopiedCells empties them once a copy has been placed.
void CObjGridView::OnEditCut()
{
    m_copied = m_grid->selectedBlock();
    m_cut = true;
    m_grid->copySelection();
}

// The Cut command is offered only for a block of more than one cell.
bool CObjGridView::UpdateCutCommand() const
{
    const CGridRange b = m_grid->selectedBlock();
    return b.isValid() && (b.rows() > 1 || b.cols() > 1);
}

bool CObjGridView::PasteAtCurrentCell()
{
    const CGridRange target = m_grid->selectedBlock();
    // A block remembered by this view goes first; without one the grid does the paste itself.
    if (!m_copied.isValid())
        return m_grid->pasteAtCurrentCell();
    if (!target.isValid())
        return false;
    return pasteCopiedCells(target);
}

bool CObjGridView::pasteCopiedCells(const CGridRange& target)
{
    CSpreadsheet& sheet = m_grid->sheet();
    CSpreadsheetTransaction paste(sheet, tr("Paste"));
    const CGridRange source = m_copied;
    // Copies of the block from the target's top-left corner, a block height down and a block width
    // across, while a copy's top-left corner lies inside the target (a smaller target still gets
    // one whole copy); the first copy that fails ends it.
    std::vector<CGridRange> placed;
    // The flag stops the outer loop, since the break leaves only the inner one. A block of 2 by 2
    // cells on a target of 5 rows and 4 columns is placed six times, and the last two copies reach
    // one row below the target.
    bool ok = true;
    for (int r = target.top; ok && r <= target.bottom; r += source.rows())
        for (int c = target.left; c <= target.right; c += source.cols()) {
            if (!sheet.copyCells(source, r, c)) {
                ok = false;
                break;
            }
            placed.push_back({r, c, r + source.rows() - 1, c + source.cols() - 1});
        }
    // Nothing was placed, so the method leaves without a commit and the cut cells are not touched.
    if (!ok && placed.empty()) {
        AfxMessageBox(sheet.lastError(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_cut) {
        // The cut cells are emptied, but not where a copy of them now stands.
        for (int r = source.top; r <= source.bottom; ++r)
            for (int c = source.left; c <= source.right; ++c) {
                // With one column cut from rows 1 to 3 and pasted at row 2, the copy covers rows 2
                // to 4, so only row 1 is emptied.
                bool covered = false;
                for (const CGridRange& p : placed)
                    covered = covered || p.contains(r, c);
                if (!covered)
                    sheet.setValue(r, c, QString());
            }
        // A cut empties its source once; the next paste of the same block removes nothing.
        m_cut = false;
    }
    // Copies placed before a failure stay: the failure only ends the tiling.
    return paste.commit();
}

void CObjGridView::ShowFindDialog()
{
    m_grid->showFindDialog();
}

bool CObjGridView::InsertExcelFile()
{
    QFileDialog dialog(this, tr("Insert .xlsx File"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Excel Files (*.xlsx)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return insertWorkbook(dialog.selectedFiles().first());
}

// Reads the workbook into the sheet given and shows the reason itself when that fails, so callers
// just return. They pass a scratch sheet, which keeps a failed read away from the grid.
bool CObjGridView::readWorkbook(const QString& path, CSpreadsheet& sheet)
{
    if (!path.endsWith(QLatin1String("xlsx"), Qt::CaseInsensitive)) {
        AfxMessageBox(QStringLiteral("Only Excel Files with .xlsx extensions are supported."));
        return false;
    }
    QString error;
    if (!CXlsxFile::read(path, sheet, error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CObjGridView::openWorkbook(const QString& path)
{
    CSpreadsheet read(10, 15);
    if (!readWorkbook(path, read))
        return false;
    // The report and the remembered block are dropped only after the read has succeeded. The block
    // has to go because its range would now point at cells of the new workbook.
    m_report.reset();
    m_copied = {};
    m_cut = false;
    m_grid->sheet().assign(read);
    // An empty workbook still counts as one row and one column, as in a fresh fill.
    m_lastRow = std::max(1, read.usedRange().bottom);
    m_lastCol = std::max(1, read.usedRange().right);
    update();
    return true;
}

bool CObjGridView::insertWorkbook(const QString& path)
{
    // Without a current cell the block goes in at the top-left corner.
    const int row = std::max(1, m_grid->currentRow());
    const int col = std::max(1, m_grid->currentCol());
    CSpreadsheet read(10, 15);
    if (!readWorkbook(path, read))
        return false;
    const CGridRange used = read.usedRange();
    CSpreadsheet& sheet = m_grid->sheet();
    // The grid grows to hold the block.
    const int rowsNeeded = row + used.bottom - used.top - sheet.rowCount();
    // Inserting four columns (1 to 4) at column 25 of a grid with 26 gives 25 + 4 - 1 - 26 = 2
    // columns to append; zero or less means that the block fits.
    const int colsNeeded = col + used.right - used.left - sheet.colCount();
    // Growing the grid and writing the cells belong to one transaction, so a return before the
    // commit does not leave a half-grown grid.
    CSpreadsheetTransaction insert(sheet, tr("Insert Workbook"));
    if (rowsNeeded > 0 && !sheet.insertRows(sheet.rowCount() + 1, rowsNeeded))
        return false;
    if (colsNeeded > 0 && !sheet.insertColumns(sheet.colCount() + 1, colsNeeded))
        return false;
    for (int r = used.top; r <= used.bottom; ++r)
        for (int c = used.left; c <= used.right; ++c) {
            const int toRow = row + r - used.top;
            const int toCol = col + c - used.left;
            // A formula's references move by the same distance as its cell: "=B1" from the top row
            // of the used range, row 1, inserted four rows lower in the same column becomes "=B5".
            // The "=" is cut off for the shift and put back.
            QString text = read.value(r, c);
            if (read.isFormula(r, c))
                text = QLatin1Char('=')
                    + CFormulaEngine::shiftReferences(QStringView(text).mid(1), row - used.top, col - used.left);
            if (!sheet.setValue(toRow, toCol, text) || !sheet.setCellStyle(toRow, toCol, read.cellStyle(r, c)))
                break;
        }
    const bool done = insert.commit();
    // After a successful insert the undo list is emptied, so neither the insert nor the edits
    // before it can be undone.
    if (done)
        sheet.clearUndo();
    else
        AfxMessageBox(sheet.lastError(), MB_OK | MB_ICONEXCLAMATION);
    return done;
}

void CObjGridView::OnFormatCells()
{
    // Falls back on the current block when no ranges are selected, and does nothing when there is
    // neither.
    QList<CGridRange> ranges = m_grid->selectedRanges();
    if (ranges.isEmpty() && m_grid->selectedBlock().isValid())
        ranges << m_grid->selectedBlock();
    if (ranges.isEmpty())
        return;
    CSpreadsheet& sheet = m_grid->sheet();
    // The dialog starts from the style of the first range's top-left cell, whatever the other
    // cells look like.
    CFormatCellsDlg dlg(sheet.effectiveStyle(ranges.front().top, ranges.front().left), sheet.styles().keys(), this);
    if (dlg.DoModal() != IDOK || dlg.style().isEmpty())
        return;
    const CGridStyle style = dlg.style();
    const CWaitCursor wait;
    CSpreadsheetTransaction format(sheet, tr("Format Cells"));
    for (const CGridRange& r : ranges) {
        // A text colour without any font setting is refused: the range is skipped whole, along
        // with the style's other settings.
        if (style.colour && !style.hasFont()) {
            AfxMessageBox(QStringLiteral("Warning! FONT data will not be generated. Text color ignored"));
            AfxMessageBox(QStringLiteral("You have to set the font also to set Text Color"));
            continue;
        }
        if (!sheet.applyStyle(r, style)) {
            AfxMessageBox(sheet.lastError(), MB_OK | MB_ICONEXCLAMATION);
            return; // the ranges done so far are taken back
        }
    }
    format.commit();
}

void CObjGridView::OnStyles()
{
    m_grid->editStyles();
}

void CObjGridView::OnRButtonDown(const QPoint& point)
{
    // The old entries go first, so a click without a report, as after openWorkbook, leaves the
    // menu empty and shows nothing.
    m_contextMenu->clear();
    m_menuItems.clear();
    if (!m_report || !CProgramFrame::get())
        return;
    // Adds one entry to the menu and to m_menuItems, which records the same sequence; id 0 stands
    // for a separator.
    auto add = [&](int id, const QString& text) {
        m_menuItems.push_back({id, text});
        if (id == 0) {
            m_contextMenu->addSeparator();
            return;
        }
        QAction* action = m_contextMenu->addAction(text);
        // The id is captured by value because the action fires after this call to add has
        // returned.
        connect(action, &QAction::triggered, this, [this, id] {
            switch (id) {
            case ID_INSERT_XLSX:
                InsertExcelFile();
                break;
            case ID_FORMAT_CELLS:
                OnFormatCells();
                break;
            case ID_EDIT_COPY:
                CopySelection();
                break;
            case ID_EDIT_CUT:
                OnEditCut();
                break;
            case ID_EDIT_PASTE:
                PasteAtCurrentCell();
                break;
            case ID_EDIT_FIND:
            case ID_EDIT_REPLACE:
                ShowFindDialog();
                break;
            case ID_EDIT_REPEAT:
                m_grid->findNext();
                break;
            default:
                // Commands the view does not handle itself, such as the help entry, go to the main
                // frame with the id in the low word.
                if (auto* frame = dynamic_cast<CCmdTarget*>(CProgramFrame::get()))
                    frame->OnCommand(MAKEWPARAM(UINT(id), 0), 0);
            }
        });
    };
    AppendWindowHelpItem([&](UINT id, const QString& text) { add(int(id), text); }, wtReport);
    if (m_grid->currentRow() > 0) {
        add(ID_INSERT_XLSX, QStringLiteral("&Insert .xlsx File"));
        add(0, {});
    }
    const bool selected = !m_grid->selectedRanges().isEmpty();
    if (selected) {
        add(ID_EDIT_COPY, QStringLiteral("&Copy"));
        add(ID_EDIT_CUT, QStringLiteral("C&ut"));
    }
    add(ID_EDIT_FIND, QStringLiteral("&Find..."));
    add(ID_EDIT_REPEAT, QStringLiteral("Find &Next"));
    if (selected)
        add(ID_FORMAT_CELLS, QStringLiteral("F&ormat Cells"));
    add(ID_EDIT_PASTE, QStringLiteral("&Paste"));
    add(ID_EDIT_REPLACE, QStringLiteral("&Replace"));
    // The noMenuPopup property leaves the menu filled but unshown. popup() returns at once, so the
    // menu has to outlive this method, which it does as a member.
    if (!property("noMenuPopup").toBool())
        m_contextMenu->popup(m_grid->viewport()->mapToGlobal(point));
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

bool CObjGridView::insertReferenceAt(const QPoint& point)
{
    // Lets the user point at cells while typing a formula: a click on another cell writes its
    // reference into the editor. It applies only when an editor is open, its text starts with "="
    // and the click hits a cell other than the current one; otherwise the grid handles the click.
    QLineEdit* edit = m_grid->activeEditor();
    const QModelIndex clicked = m_grid->indexAt(point);
    if (!edit || !clicked.isValid() || clicked == m_grid->currentIndex() || !edit->text().startsWith(QLatin1Char('=')))
        return false;
    // A click with the caret at the very start and nothing selected ends the edit as usual.
    if (edit->cursorPosition() == 0 && !edit->hasSelectedText())
        return false;
    // The model's indexes count from 0 and the sheet's cells from 1, hence the + 1 on both.
    const QString reference =
        CFormulaEngine::rangeToText(CGridRange::cell(clicked.row() + 1, clicked.column() + 1)).left(256);
    int at = edit->cursorPosition();
    QString text = edit->text();
    // Selected text is replaced by the reference rather than kept beside it.
    if (edit->hasSelectedText()) {
        at = edit->selectionStart();
        text.remove(at, int(edit->selectedText().size()));
    }
    text.insert(at, reference);
    edit->setText(text);
    // The new reference stays selected, so a second click replaces it: after "=A1+", a click on B2
    // gives "=A1+B2", and a click on C3 then gives "=A1+C3". Typing an operator first would also
    // replace the selection, unless the caret is moved to the end.
    edit->setSelection(at, int(reference.size()));
    return true;
}

// Sees the grid's events before the grid does; returning true keeps them from it. A left click
// that inserted a reference must be held back this way, or the grid would treat it as an ordinary
// click on a cell.
bool CObjGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            OnRButtonDown(mouse->position().toPoint());
            return true;
        }
        if (mouse->button() == Qt::LeftButton && insertReferenceAt(mouse->position().toPoint()))
            return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The numeric pad's 5 without Num Lock types a 5.
        if (key->key() == Qt::Key_Clear && (key->modifiers() & Qt::KeypadModifier)) {
            // The replacement event passes through this same filter, but as Key_5 without the
            // keypad modifier it does not match again, so there is no loop.
            QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QApplication::sendEvent(m_grid, &five);
            return true;
        }
        // The copy, cut and paste keys are taken here so that they use the same remembered block
        // as the menu commands.
        if (key->matches(QKeySequence::Copy)) {
            CopySelection();
            return true;
        }
        if (key->matches(QKeySequence::Cut)) {
            OnEditCut();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            PasteAtCurrentCell();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
