/*
 * Turns a CReport into formatted text in a rich-text control and rebuilds it when the model, the
 * selection or the settings change. BuildReport has the report create its objects; FillReport then
 * clears the control and writes each object, followed by a hidden numbered marker that later leads
 * from a text position back to the object. Text gathers in m_pendingText and must be flushed
 * before the control is written to directly. The progress steps let the user interface run, so
 * requests arriving meanwhile are only noted in m_rebuildWanted and m_pendingReport, and a
 * QPointer tells whether the view still exists.
 */
#include "results/ReportView.h"

#include "BVUser/ChangeNotifier.h"
#include "BVUser/Controller.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/SafeFileDevice.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/WebPages.h"
#include "QMTData/Ini.h"
#include "QMTData/Project.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/StyleManager.h"
#include "RichText/TextCommands.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/ReportDialogs.h"
#include "results/ProgramFrame.h"
#include "results/ProjectTitle.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <algorithm>
#include <cmath>

// Written hidden after each object with the object's number, as in "endofreportobjectmarker!
// 3". FindObjectMarker searches for the same constant, so the writing and the reading side change
// together.
const char* const CReportView::kObjectMarker = "endofreportobjectmarker!";
// A table with more shown cells than this is written as tabbed lines instead of table cells: with
// 10 columns, 25000 rows still become cells and 25001 rows become lines.
int CReportView::s_longTableCells = 250000;
// The number of rows after which a table written as lines is first shown, while the rest is still
// being written.
int CReportView::s_firstScreenRows = 1000;

namespace {

constexpr int kBold = RichText::styleBold;
constexpr int kItalic = RichText::styleItalic;
constexpr int kHidden = RichText::styleHidden;
constexpr int kProjectStyle = RichText::styleProtected;
// The characters that close a cell and a row in the text given to the control. The text of a row's
// last cell is followed by both, the cell end first.
constexpr QChar kCellEnd = QChar(19);
constexpr QChar kRowEnd = QChar(18);
// The context menu's commands.
constexpr int ID_SAVE_REPORT_AS = 38306;
// These numbers go to the main frame's OnCommand as they stand (see OnRButtonDown), so a change
// here has to be matched where the frame handles them.
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_REPEAT = 57640;
constexpr int ID_SAVE_REPORT_STYLE = 39405;
constexpr int ID_MANAGE_REPORT_STYLES = 39406;
constexpr int ID_TABLE_PROPERTIES = 39408;

// The report's progress at a position of the progress dialog: in the dialog (whose Cancel stops
// the build) and in the main frame's status bar, with the dialog's text -> whether the user
// cancelled.
bool showReportProgress(double position, const QString& text = QString())
{
    // The dialog is updated before the status bar, because the status bar repeats the text that
    // the dialog then shows.
    const bool cancelled = UpdateProgressDialog(position, text);
    if (CProgramFrame* frame = CProgramFrame::get()) {
        // The position is measured against the dialog's own end: position 1.5 of an end of 2 shows
        // as 75 percent. An end of zero or less counts as no progress, which avoids a division by
        // zero.
        double end = 1.0;
        GetProgressDialogData(nullptr, &end);
        const double done = end > 0 ? std::clamp(position / end, 0.0, 1.0) : 0.0;
        const QString shown = ProgressDialogText(0);
        // The "%p" stays in the text as the placeholder for the percentage, as in a QProgressBar
        // format, so no number is put in here.
        frame->showProgress(unsigned(std::lround(done * 100)),
                            (shown.isEmpty() ? QStringLiteral("Creating Report") : shown) + QStringLiteral(" %p%"));
    }
    return cancelled;
}

// A COLORREF keeps red in its lowest byte, then green, then blue: 0x0000FF is pure red and becomes
// QColor(255, 0, 0).
QColor fromColorRef(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The number is padded to four places, so "startcolmarker" with 7 gives "startcolmarker    7". A
// reader has to trim the blanks before converting the number, as FindObjectMarker does.
QString markerText(const QString& name, int number)
{
    return QString::asprintf("%s %4d", qPrintable(name), number);
}

// A CSV field (RFC 4180): quoted when it holds a comma, a quote, a line end or edge blanks. A
// text that a spreadsheet program would take for a formula (a name such as "=HYPERLINK(...)",
// "+A1" or "@SUM(...)") gets a leading apostrophe, which makes it the text it is there; numbers
// ("-1.5", "+2e-06") stay numbers.
QString csvField(const QString& cell)
{
    // Matches a whole plain number with optional sign, decimal point and exponent: "-1.5", "5."
    // and ".25" match, "-A1" and "1,000" do not. It is static so that the pattern is compiled once
    // and not for each field.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // A lone "+", "-" or "@" stays as it is, while a lone "=" gets the apostrophe. The apostrophe
    // goes in before the quoting below, so it ends up inside the quotes: =A1,B1 is written as
    // "'=A1,B1".
    const bool formulaLike = !cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front())
        && !(cell.size() == 1 && cell.front() != u'=') && !number.match(cell).hasMatch();
    const QString text = formulaLike ? QLatin1Char('\'') + cell : cell;
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')) || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '))) {
        // Quotes inside the field are doubled before the outer pair is added; the other way round
        // the outer quotes would be doubled too. The text 5" plate, wide becomes "5"" plate,
        // wide".
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

} // namespace

// The view starts marked out of date and writes nothing yet: the first activation builds the
// report, unless SetReport has done so before.
CReportView::CReportView(QWidget* parent) : CTerView(parent), m_report(QStringLiteral("Empty?"))
{
    m_currentFont = ini.font().font(4);
    // English month names whatever the system's locale, as in "March 05, 2030". WriteHeader puts
    // this text into the page header at each fill.
    m_reportDate = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM dd, yyyy"));
    m_outOfDate = true;
    // The pages start in the orientation the program prints in.
    if (const CProgramFrame* frame = CProgramFrame::get())
        m_orientation = frame->printerOrientation();
    m_control->setOrientation(m_orientation);
    m_contextMenu = new QMenu(this);
    setMouseTracking(true);
    QTextEdit* body = m_control->bodyEdit();
    body->setReadOnly(false);
    body->viewport()->setMouseTracking(true);
    // Mouse and context menu events over the text go to the edit's viewport and not to this
    // widget, so the view sees them only through eventFilter.
    body->viewport()->installEventFilter(this);
    // Model changes are taken from the notifier directly; OnModelChanged then lets them through
    // only for the active report view.
    connect(&changeNotifier(), &CChangeNotifier::modelChanged, this,
            [this](ETChangeCode code, LPARAM value) { OnModelChanged(code, value); });
    // The empty first function connects nothing for model changes, which would otherwise arrive
    // twice. Selection changes made in this window itself are left out by FollowProjectChanges.
    FollowProjectChanges(*this, *this, {}, [this](int code, QObject*) { OnObjectsChanged(code); });
}

CReportView::~CReportView()
{
    ClearPastedPictures();
}

// Records as used in this view: 0 for titles, 1 for titles of data tables and sections, 2 for
// headings, 3 for the last heading line of a report table, 4 for body text.
const CBVFont& CReportView::font(int record) const
{
    return ini.font().font(record);
}

// The room between the margins in twips (1440 to the inch) for the orientation now set. Column
// widths are derived from it, so margins and orientation must be in place before a table is
// written.
int CReportView::textWidth() const
{
    const RichText::PageSetup& setup = m_control->pageSetup();
    return setup.textWidth(setup.orientation);
}

// ---------------------------------------------------------------------------------------------
// Primitives

void CReportView::AddText(const QString& text)
{
    // Collects the text so that the control gets a few large insertions instead of many small
    // ones. The text takes the style in force when it is flushed, not when it was added, which is
    // why whatever changes a style has to flush first.
    m_pendingText += text;
    if (m_pendingText.size() > 4000)
        FlushText();
}

void CReportView::NewLine()
{
    // No size check here: the line end waits for the next AddText or flush. WriteTableLines, which
    // appends to the buffer itself, does its own check.
    m_pendingText += QLatin1String("\r\n");
}

void CReportView::FlushText()
{
    if (m_pendingText.isEmpty())
        return;
    m_control->insertText(m_pendingText);
    m_pendingText.clear();
}

void CReportView::SetTextStyle(int bits, bool on)
{
    // What is waiting belongs to the old style and has to reach the control before the style
    // changes.
    FlushText();
    m_control->setStyle(bits, on);
}

// Makes a font record current for the text that follows. Bold is the record's own or the caller's,
// so passing false does not take the weight from a record that is bold itself. With symbol only
// the face is replaced; size, weight and italics still come from the record.
void CReportView::SetReportFont(const CBVFont& font, bool bold, bool symbol, const QColor& color)
{
    m_currentFont = font;
    FlushText();
    m_control->setFontFace(symbol ? QStringLiteral("Symbol") : font.face);
    m_control->setPointSize(font.size);
    m_control->setStyle(kBold, font.bold || bold);
    m_control->setStyle(kItalic, font.italic);
    m_control->setTextColor(color);
}

void CReportView::WriteMarker(const QString& name, int number, int cell)
{
    // Both switches of the hidden style flush, so text added earlier is neither hidden nor left to
    // land behind the marker, and text added later is visible again.
    SetTextStyle(kHidden, true);
    m_control->insertCellText(markerText(name, number), -1, cell);
    SetTextStyle(kHidden, false);
}

// The rule is a row of em dashes (U+2014) and not a drawn line, so its width on paper depends on
// the font as well as on length.
void CReportView::WriteRuleLine(int length, const CBVFont& font)
{
    SetReportFont(font, false, false, Qt::black);
    AddText(QString(length, QChar(0x2014)));
    NewLine();
}

void CReportView::InsertPageBreak()
{
    // Without the flush the waiting text would land behind the form feed, on the new page.
    FlushText();
    m_control->insertText(QStringLiteral("\r\n\f"));
}

void CReportView::InsertPictureFile(const QString& path)
{
    // A design group or section without a picture gives an empty path, and then nothing is
    // written, not even a line end.
    if (path.isEmpty())
        return;
    FlushText();
    m_control->caretToLastLineStart();
    QString error;
    // A negative number means that nothing was inserted. Returning before NewLine also keeps a
    // blank line from standing in the picture's place.
    if (m_control->insertPictureFile(path, &error) < 0)
        return; // a picture that cannot be read is left out of the report
    m_control->caretToLastLineStart();
    NewLine();
}

void CReportView::makeParagraphFormats()
{
    // Sets up the two paragraph formats used by the table cells written next: m_textFormat for
    // texts and m_numberFormat for number and right-justified columns. It has to run before the
    // cells that refer to them are written.
    m_textFormat = m_control->createParagraphFormat(m_textFormat, 0);
    m_numberFormat = m_control->createParagraphFormat(m_numberFormat, 2);
}

// Closes the open table with a line end outside its cells. Both cell numbers go back to 0, the
// value a new table's first cell is created with, because a cell of the closed table must not be
// continued.
void CReportView::EndTable(int& cell, int& other)
{
    FlushText();
    m_control->insertText(QStringLiteral("\r\n"));
    cell = 0;
    other = 0;
}

// ---------------------------------------------------------------------------------------------
// Report tables

void CReportView::WriteTable(const CReportTable& table)
{
    // Writes the title as a table of one full-width cell, then the heading lines, then the rows,
    // as cells or, for a long table, as tabbed lines through WriteTableLines. When option() is not
    // 0 only extreme rows are shown; the count below and both ways of writing apply the same test,
    // so that the total agrees with what is written.
    SetReportFont(font(4), false, false, Qt::black);
    const int w = textWidth();
    SetReportFont(font(0), false, false, Qt::black);
    QString title = table.name();
    if (table.hasResults() && table.option() == 1)
        title += QStringLiteral(" (Extreme Rows Only)");
    title += kCellEnd;
    title += kRowEnd;
    int cell = m_control->createCell(true, 0, false, w, 0, 0, 0, 0, 0, 1);
    WriteMarker(QStringLiteral("starttabletitlemarker"), 1, cell);
    m_control->insertCellText(title, -1, cell);
    WriteMarker(QStringLiteral("endtabletitlemarker"), 1, cell);
    makeParagraphFormats();
    const int m = table.columns();
    // Held in 64 bits because it is multiplied by the number of columns below, a product that
    // could overflow an int for a very large table.
    std::int64_t shown = table.rows();
    if (table.option() != 0) {
        shown = 0;
        for (int r = 1; r <= table.rows(); ++r)
            shown += table.isExtreme(r) ? 1 : 0;
    }
    const bool asLines = shown * m > s_longTableCells;
    const std::vector<int> widths = TableColumnWidths(table, w, asLines);
    WriteTableHeadings(table, widths, cell);

    CBVFont normal = font(4);
    SetReportFont(normal, false, false, Qt::black);
    if (asLines) {
        // WriteTableLines lets the user interface run, so the view may be gone when it returns
        // false. If it was only stopped, the view still exists and the table is closed as after a
        // full run.
        const QPointer<CReportView> self(this);
        if (!WriteTableLines(table, widths, shown) && !self)
            return;
        FlushText();
        m_control->insertText(QStringLiteral("\r\n"));
        return;
    }
    const bool lines = ini.report().tableLines;
    // The look now set in the control, carried from cell to cell so that ShowExtreme acts only
    // where it changes.
    bool extremeState = false;
    for (int r = 1; r <= table.rows(); ++r) {
        if (table.option() != 0 && !table.isExtreme(r))
            continue;
        for (int c = 1; c <= m; ++c) {
            ShowExtreme(table.isExtremeField(r, c), extremeState);
            // The outer borders come from the first and the last cell of a row. The line under a
            // row is drawn for each row with tableLines on, and otherwise only for the table's
            // last row. Columns count from 1, and entry 0 of widths is unused.
            cell = m_control->createCell(c == 1, cell, false, widths[std::size_t(c)], 0, c == 1 ? 10 : 0,
                                         c == m ? 10 : 0, 0, (lines || r == table.rows()) ? 10 : 0, 1);
            QString text = table.cell(r, c);
            text += kCellEnd;
            if (c == m)
                text += kRowEnd;
            m_control->insertCellText(text, table.isNumberColumn(c) ? m_numberFormat : m_textFormat, cell);
        }
    }
    // The last cell may have held an extreme value; without this call the text after the table
    // would stay bold and blue.
    ShowExtreme(false, extremeState);
    FlushText();
    m_control->insertText(QStringLiteral("\r\n"));
}

// Extreme values stand out in bold and dark blue; `shown` is whether the text is so now.
void CReportView::ShowExtreme(bool extreme, bool& shown)
{
    // Returning early matters for speed: each change of style flushes the waiting text, so
    // switching at each cell would send a long table to the control in tiny pieces.
    if (extreme == shown)
        return;
    shown = extreme;
    // SetTextStyle flushes, so the colour set next does not need a flush of its own.
    SetTextStyle(kBold, extreme);
    m_control->setTextColor(extreme ? QColor(0, 0, 64) : QColor(Qt::black));
}

// Writes the rows as tabbed paragraphs that share one row format, which suits tables too long to
// be built cell by cell. Total is the number of rows that will be shown and serves the progress
// text and the stop note. True means that all rows were written; false means stopped or that the
// view is gone, which the caller tells apart with its own QPointer.
bool CReportView::WriteTableLines(const CReportTable& table, const std::vector<int>& widths, qint64 total)
{
    const int m = table.columns();
    // The title and the headings go into the text as a table first.
    FlushText();
    m_control->layOutTables();
    std::vector<bool> numbers(std::size_t(m), false);
    for (int c = 1; c <= m; ++c)
        numbers[std::size_t(c - 1)] = table.isNumberColumn(c);
    // The widths start at entry 1 and numbers at entry 0; dropping the unused first width puts
    // column 1 at the front of both lists.
    const int rowFormat = m_control->createRowFormat(std::vector<int>(widths.begin() + 1, widths.end()), numbers);
    m_control->setParagraphFormat(rowFormat);
    // The table's share of the progress is one step of the fill (see BuildReport); the user can
    // stop the writing between rows. The first screen is shown as soon as it is written.
    double at = 0.0, end = 1.0;
    GetProgressDialogData(&at, &end);
    // The same step as in BuildReport, and the two formulas must stay alike. With 6 objects a step
    // is 1/15 of the bar, so half the rows of this table move it on by 1/30.
    const double share = 1.0 / (2 * m_report.objects() + 3);
    const int rows = table.rows();
    const QLocale locale(QLocale::English);
    qint64 written = 0;
    bool extremeState = false;
    for (int r = 1; r <= rows; ++r) {
        if (table.option() != 0 && !table.isExtreme(r))
            continue;
        for (int c = 1; c <= m; ++c) {
            ShowExtreme(table.isExtremeField(r, c), extremeState);
            // Each value is led by a tab, the first one too: the values 12 and 3.5 become
            // "\t12\t3.5". The text goes straight into the buffer, and the size check follows once
            // per row.
            m_pendingText += QLatin1Char('\t');
            m_pendingText += table.cell(r, c);
        }
        // Back to plain before the line end, so that the next row starts with a known look even
        // when this one ended with an extreme value.
        ShowExtreme(false, extremeState);
        NewLine();
        ++written;
        if (m_pendingText.size() > 4000)
            FlushText();
        // The second test leaves out the early display when the table is already complete at this
        // row.
        if (written == s_firstScreenRows && written < total) {
            FlushText();
            m_control->showWritten(QStringLiteral("The rest of the report is being written..."));
        }
        // Progress and cancelling are looked at once in 1024 rows, since each look costs time and
        // lets the user interface run. A table of 3000 rows is looked at after 1024 and after
        // 2048.
        if (written % 1024 != 0)
            continue;
        const QString text = QStringLiteral("Loading Report Items (%1 of %2 rows)")
                                 .arg(locale.toString(written), locale.toString(total));
        const QPointer<CReportView> self(this);
        const bool cancelled = showReportProgress(std::min(end, at + share * double(written) / double(total)), text);
        // The view has to be tested before any member is read: the next condition would otherwise
        // look into a destroyed object.
        if (!self)
            return false;
        // A rebuild or a new report asked for during the writing was only noted by BuildReport or
        // SetReport. It stops the rows here just as Cancel does, and BuildReport takes it up once
        // the fill has returned.
        if (cancelled || m_rebuildWanted || m_pendingReport) {
            // Stopped: the rows written stay, and the report says where it stopped.
            FlushText();
            // The note is ordinary text, so the row format with its columns is dropped before it
            // is written.
            m_control->setParagraphFormat(0);
            SetReportFont(font(4), true, false, QColor(225, 0, 0));
            AddText(stoppedNote(written, total, table.name()));
            NewLine();
            FlushText();
            m_control->setParagraphFormat(0);
            SetReportFont(font(4), false, false, Qt::black);
            // Tells FillReport to end the report after this object instead of going on to the next
            // one.
            m_fillStopped = true;
            return false;
        }
    }
    // The paragraph after the rows is a plain one again.
    FlushText();
    m_control->setParagraphFormat(0);
    return true;
}

// The counts are written with English thousands separators: 20480 of 300000 rows reads "20,480 of
// the 300,000 rows".
QString CReportView::stoppedNote(qint64 written, qint64 rows, const QString& table)
{
    const QLocale locale(QLocale::English);
    return QStringLiteral("Report was stopped: %1 of the %2 rows of %3 were written.")
        .arg(locale.toString(written), locale.toString(rows), table);
}

// Columns share the width in proportion to the table's own widths, but each is given at least the
// room of its widest value: a number broken over two lines reads as another number.
std::vector<int> CReportView::TableColumnWidths(const CReportTable& table, int width, bool sampled) const
{
    // Begins with each column's share of the page, works out what each column needs, and then
    // moves spare room to the columns that are short. Entry 0 is unused in all the lists, so that
    // indices match the table's columns, which count from 1. A table without columns or rows keeps
    // the plain shares.
    const int m = table.columns();
    std::vector<int> widths(std::size_t(m) + 1, 0);
    for (int c = 1; c <= m; ++c)
        widths[std::size_t(c)] = int(table.columnProportion(c) * width);
    if (m < 1 || table.rows() < 1)
        return widths;
    // Extreme values are bold: measured bold, every value has room whatever its weight. The
    // probe's size is large so that its advances carry no rounding; twips follow from the points.
    const CBVFont& body = font(4);
    QFont probe(body.face);
    probe.setPixelSize(1000);
    probe.setBold(true);
    probe.setItalic(body.italic);
    const QFontMetricsF metrics(probe);
    // At 1000 pixels to the em, an advance times size * 20 / 1000 is a width in twips. In a 10
    // point font the factor is 0.2, so an advance of 2500 comes to 500 twips.
    const double twipsPerUnit = body.size * 20.0 / 1000.0;
    // A cell's padding on both sides, its side borders and a little for the layout's rounding.
    constexpr int kCellRoom = 2 * 40 + 2 * 10 + 30;
    std::vector<int> need(std::size_t(m) + 1, 0);
    // Texts are measured by their shape (every digit as 0: a report font's digits are all as wide),
    // so a long table measures only a few.
    QHash<QString, double> measured;
    // Works on its own copy of the text, whose digits it overwrites. The values 12.5 and 98.7 both
    // turn into 00.0, which is measured once and then found in the table of shapes.
    auto measure = [&](QString shape) {
        for (QChar& ch : shape)
            if (ch.isDigit())
                ch = QLatin1Char('0');
        auto it = measured.constFind(shape);
        if (it == measured.constEnd())
            it = measured.insert(shape, metrics.horizontalAdvance(shape));
        return it.value();
    };
    // A long table's columns are read in one pass over its rows, row by row as they are kept: a
    // column measures each text it holds once, and of its values only the largest and the smallest
    // (a value's text is widest at one of them), followed by the widest name of a case that a
    // value of an envelope came from; a column of plain numbers in full measures every value.
    const std::size_t texts = std::size_t(table.texts());
    // Kept for each column: the widest value measured so far, whether each value has to be
    // measured, and, one entry per text of the table, whether the column shows that text itself
    // (own) or names it as the case of a value (from). The last two are filled only for a sampled
    // table.
    std::vector<double> widestOf(std::size_t(m) + 1, 0.0);
    std::vector<char> everyValue(std::size_t(m) + 1, 0);
    std::vector<std::vector<char>> own, from;
    if (sampled) {
        own.assign(std::size_t(m) + 1, std::vector<char>(texts, 0));
        from = own;
        // Without a fixed number of decimals the largest value need not be the widest: 0.12345
        // takes more room than 900. Such a column cannot be judged by its extreme values.
        for (int c = 1; c <= m; ++c)
            everyValue[std::size_t(c)] = table.column(c).unit == unNumber && table.column(c).decimals < 0;
        for (int r = 1; r <= table.rows(); ++r)
            for (int c = 1; c <= m; ++c) {
                const auto cc = std::size_t(c);
                // Zero and above is the index of a text shown in the cell. From -2 down it stands
                // for a value with a governing case, whose text has the index -2 - k: -2 means
                // text 0 and -5 means text 3. With -1 there is no case to note.
                const int k = table.cellTextIndex(r, c);
                if (k >= 0)
                    own[cc][std::size_t(k)] = 1;
                else if (everyValue[cc])
                    widestOf[cc] = std::max(widestOf[cc], measure(table.cell(r, c)));
                else if (k <= -2)
                    from[cc][std::size_t(-2 - k)] = 1;
            }
    }
    for (int c = 1; c <= m; ++c) {
        const auto cc = std::size_t(c);
        double widest = widestOf[cc];
        // A table written as cells is small enough to read each value, with its case name,
        // straight from the cells.
        if (!sampled) {
            for (int r = 1; r <= table.rows(); ++r)
                widest = std::max(widest, measure(table.cell(r, c)));
        } else {
            // The widest case name, measured with its blank and brackets. It is added to each
            // sampled value below because the widest name and the widest value may stand in
            // different rows.
            double suffix = 0.0;
            for (std::size_t t = 0; t < texts; ++t) {
                if (own[cc][t])
                    widest = std::max(widest, measure(table.textAt(int(t))));
                if (from[cc][t])
                    suffix = std::max(suffix, measure(QStringLiteral(" (%1)").arg(table.textAt(int(t)))));
            }
            std::vector<int> rows = everyValue[cc] ? std::vector<int>() : table.extremeRows(c);
            // Row 1 joins the extreme rows, so that one row at least is looked at when extremeRows
            // names none.
            if (!everyValue[cc])
                rows.push_back(1);
            for (const int r : rows) {
                // Cells that hold a text have already been measured through own.
                if (table.cellTextIndex(r, c) >= 0)
                    continue;
                QString value = table.cell(r, c);
                // Takes the case off again, since the widest one is added as suffix. The blank and
                // the two brackets make three characters besides the name: "12.5 (Wind)" loses 4 +
                // 3 and leaves "12.5".
                if (const QString case_ = table.governingCase(r, c); !case_.isEmpty())
                    value.chop(case_.size() + 3);
                widest = std::max(widest, measure(value) + suffix);
            }
        }
        // Rounded up before the 130 twips of cell room are added: a value 500.2 twips wide asks
        // for 501 + 130 = 631.
        need[std::size_t(c)] = int(std::ceil(widest * twipsPerUnit)) + kCellRoom;
        // Words of text may go onto a second line: a text column asks for no more than its share.
        if (!table.isNumberColumn(c))
            need[std::size_t(c)] = std::min(need[std::size_t(c)], widths[std::size_t(c)]);
    }
    int shortfall = 0, slack = 0;
    for (int c = 1; c <= m; ++c) {
        // Columns that are too narrow add to shortfall and all others to slack, both as positive
        // amounts.
        const int gap = widths[std::size_t(c)] - need[std::size_t(c)];
        (gap < 0 ? shortfall : slack) += std::abs(gap);
    }
    if (shortfall == 0)
        return widths;
    if (shortfall > slack) {
        // No room on the page for every value whole: the table grows past the margin rather than
        // break a number.
        for (int c = 1; c <= m; ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], need[std::size_t(c)]);
        return widths;
    }
    // The columns with room to spare give it up in proportion to their spare room.
    for (int c = 1; c <= m; ++c) {
        // Widths of 1000 and 3000 with needs of 1400 and 2000 give a shortfall of 400 and a slack
        // of 1000. The first column grows to 1400, the second gives up 1000 * 400 / 1000 = 400 and
        // keeps 2600, so the sum stays 4000. Rounding up what is given keeps the table from
        // growing. The slack cannot be 0 here, as it is at least the shortfall, which is above 0.
        int& wc = widths[std::size_t(c)];
        const int gap = wc - need[std::size_t(c)];
        wc = gap < 0 ? need[std::size_t(c)] : wc - int(std::ceil(double(gap) * shortfall / slack));
    }
    return widths;
}

void CReportView::WriteTableHeadings(const CReportTable& table, const std::vector<int>& widths, int& cell)
{
    // Writes the heading lines as rows of the same table as the title. The last cell is handed
    // back through cell, so that the first row of values continues from it.
    SetReportFont(font(2), false, false, Qt::black);
    const int m = table.columns();
    const int lines = table.headingLines();
    for (int h = 1; h <= lines; ++h) {
        // The lowest heading line gets a thicker bottom border, which parts the headings from the
        // values, and a font record of its own. With a single heading line that one is the lowest.
        int bottom = 10;
        if (h == lines) {
            bottom = 20;
            SetReportFont(font(3), false, false, Qt::black);
        }
        for (int c = 1; c <= m; ++c) {
            cell = m_control->createCell(c == 1, cell, false, widths[std::size_t(c)], 5, c == 1 ? 10 : 0,
                                         c == m ? 10 : 0, 10, bottom, 1);
            // A column's end marker goes into the cell of the next column, ahead of that column's
            // start marker; the last column closes in its own cell. With three columns the second
            // cell holds end 1 and start 2, the third holds end 2, start 3 and end 3.
            if (c > 1)
                WriteMarker(QStringLiteral("endcolmarker"), c - 1, cell);
            WriteMarker(QStringLiteral("startcolmarker"), c, cell);
            m_control->insertCellText(table.heading(h, c), table.isNumberColumn(c) ? m_numberFormat : m_textFormat,
                                      cell);
            if (c == m)
                WriteMarker(QStringLiteral("endcolmarker"), c, cell);
            m_control->insertCellText(QString(kCellEnd), -1, cell);
        }
        m_control->insertCellText(QString(kRowEnd), -1, cell);
        m_control->setRowProperty(cell, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Data tables and page sets

void CReportView::WriteDataTableTitle(const QString& text)
{
    CBVFont title = font(1);
    SetReportFont(title, true, false, Qt::black);
    const int cell = m_control->createCell(true, 0, true, textWidth(), 0, 0, 0, 0, 0, 1);
    m_control->insertCellText(text + kCellEnd + kRowEnd, -1, cell);
    FlushText();
    // The line end closes the title's one-cell table, so that the data table after it begins as a
    // table of its own.
    m_control->insertText(QStringLiteral("\r\n"));
}

void CReportView::WriteDataTable(const CDataTable& table, int width, int parentCell, bool nested)
{
    // Rows and columns of a data table count from 0, unlike those of a report table. When nested,
    // each cell is tied to parentCell through nestCell, and the closing line end is left out
    // because the caller still has to close the outer cell.
    const int n = table.columns();
    int cell = 0;
    if (table.hasTitle()) {
        if (!nested) {
            WriteDataTableTitle(table.title());
        } else {
            SetReportFont(font(1), true, false, Qt::black);
            // In a nested table the title is the first row of the same table and spans all its
            // columns; cell then carries on into the header rows.
            cell = m_control->createCell(true, 0, true, width, 0, 0, 0, 0, 0, n);
            m_control->nestCell(cell, QColor(255, 255, 255), 60, parentCell);
            WriteMarker(QStringLiteral("starttabletitlemarker"), 1, cell);
            m_control->insertCellText(table.title() + kCellEnd + kRowEnd, -1, cell);
            WriteMarker(QStringLiteral("endtabletitlemarker"), 1, cell);
        }
    }
    makeParagraphFormats();
    for (int r = 0; r < table.headerRows(); ++r) {
        WriteDataTableHeader(table, r, n, width, cell, parentCell, nested);
        m_control->setRowProperty(cell, 1);
    }
    for (int r = table.headerRows(); r < table.rows(); ++r) {
        WriteDataTableRow(table, r, n, width, cell, parentCell, nested);
        m_control->setRowProperty(cell, 1);
    }
    if (!nested) {
        FlushText();
        m_control->insertText(QStringLiteral("\r\n"));
    }
}

void CReportView::WriteDataTableHeader(const CDataTable& table, int row, int columns, int width, int& cell,
                                       int parentCell, bool nested)
{
    // A header row is written like any other row; the isHeader mark of each cell chooses its font
    // and shading.
    WriteDataTableRow(table, row, columns, width, cell, parentCell, nested);
}

void CReportView::WriteDataTableRow(const CDataTable& table, int row, int columns, int width, int& cell, int parentCell,
                                    bool nested)
{
    // A bottom border is drawn under the whole table and also under the last header row. Without
    // header rows the second comparison is with -1 and cannot match a row.
    const bool lastRow = row == table.rows() - 1 || row == table.headerRows() - 1;
    for (int c = 0; c < columns;) {
        const CDataTableCell& data = table.cell(row, c);
        // A span of 0 or less counts as 1; otherwise the loop, which moves on by the span, would
        // stay on the same column. In a table of 5 columns a cell at column 1 with a span of 3 is
        // followed by column 4.
        const int span = std::max(data.columnSpan, 1);
        if (data.isHeader)
            SetReportFont(font(2), false, false, Qt::black);
        else if (data.isExtreme)
            SetReportFont(font(4), true, false, QColor(0, 0, 64));
        else
            SetReportFont(font(4), false, false, Qt::black);
        // The row also ends where a span reaches or passes the last column: at column 3 of 5 with
        // a span of 4, 3 + 4 is not below 5. The row end must be written exactly once, with this
        // cell.
        const bool ends = c == columns - 1 || c + span >= columns;
        QString text = data.text + kCellEnd;
        if (ends)
            text += kRowEnd;
        // A spanning cell is given its first column's width times the span, which takes the
        // columns it covers as equally wide.
        cell = m_control->createCell(c == 0, cell, false, int(table.columnProportion(c) * width) * span,
                                     data.isHeader ? 2 : 0, c == 0 ? 10 : 0, ends ? 10 : 0, row == 0 ? 10 : 0,
                                     lastRow ? 10 : 0, span);
        if (nested)
            m_control->nestCell(cell, QColor(255, 255, 255), 60, parentCell);
        m_control->insertCellText(text, table.isRightJustified(c) ? m_numberFormat : m_textFormat, cell);
        if (ends)
            break;
        c += span;
    }
}

void CReportView::WriteDataTables(const std::vector<const CDataTable*>& tables)
{
    if (tables.empty())
        return;
    const int w = textWidth();
    for (const CDataTable* t : tables)
        if (t && t->rows() > 0)
            WriteDataTable(*t, w, 0, false);
}

void CReportView::WritePageSet(const CReportPageSet& set, bool breakBefore)
{
    // Each page of the set after the first starts on a new sheet. The first does so only when
    // breakBefore says that something stands before it without a page break in between.
    for (int p = 0; p < set.pages(); ++p) {
        if (breakBefore || p > 0)
            InsertPageBreak();
        const CReportPage* page = set.page(p);
        if (!page)
            return;
        const int w = textWidth();
        SetReportFont(font(0), false, false, Qt::black);
        int cell = m_control->createCell(true, 0, true, w, 0, 0, 0, 0, 20, 1);
        WriteMarker(QStringLiteral("starttabletitlemarker"), 1, cell);
        m_control->insertCellText(page->pageTitle() + kCellEnd + kRowEnd, -1, cell);
        WriteMarker(QStringLiteral("endtabletitlemarker"), 1, cell);
        int other = 0;
        // EndTable writes a line end at each call, so the calls made when no table is open put the
        // blank lines between title, section and picture.
        EndTable(cell, other);
        for (int s = 0; s < page->sections(); ++s) {
            EndTable(cell, other);
            SetReportFont(font(1), false, false, Qt::black);
            AddText(page->sectionTitle(s));
            EndTable(cell, other);
            const int k = page->sectionDataTables(s);
            int w0 = w, w1 = w;
            bool stacked = false;
            if (k > 1) {
                // Two tables share the width in proportion to their own widest extent. The 1 added
                // to the sum keeps it above zero: extents of 30 and 69 make 100, so a width of
                // 10000 splits into 3000 and 6900.
                const double a = page->sectionDataTable(s, 0)->maxWidth();
                const double b = page->sectionDataTable(s, 1)->maxWidth();
                const double t = a + b + 1;
                // Only the third section can be stacked, when its first table would take more than
                // 0.8 of the sum or its second more than 0.55. Stacked tables keep the full width
                // and stand one under the other.
                if (s == 2 && (a / t > 0.8 || b / t > 0.55)) {
                    stacked = true;
                } else {
                    w0 = int(w * a / t);
                    w1 = int(w * b / t);
                }
            }
            for (int i = 0; i < k; ++i) {
                const int width = i == 0 ? w0 : i == 1 ? w1 : w;
                // The outer cells come in pairs: an even table starts a row and an odd one ends
                // it. Tables after the second get the full width.
                cell = m_control->createCell(i % 2 == 0, cell, false, width, 0, 0, 0, 0, 0, 1);
                const int outer = cell;
                WriteDataTable(*page->sectionDataTable(s, i), width, outer, true);
                QString end(kCellEnd);
                if (i % 2 == 1)
                    end += kRowEnd;
                // The outer cell may be closed only once its nested table is complete, which is
                // why its end is written here and not when the cell is created.
                m_control->insertCellText(end, m_textFormat, outer);
                cell = outer;
                if (i == 0 && stacked)
                    EndTable(cell, other);
            }
            EndTable(cell, other);
            if (page->sectionHasGraphics(s))
                InsertPictureFile(page->sectionBitmapFile(s));
            EndTable(cell, other);
        }
        EndTable(cell, other);
    }
}

// ---------------------------------------------------------------------------------------------
// Summaries, header and footer, empty notes

COLORREF CReportView::messageLineColor(const QString& line)
{
    // The words are tried in this order and the first one found decides, so a line with both
    // PROBLEM and WARNING gets the problem colour. The search is case-sensitive; a line with none
    // of the words gives 0, which is black.
    const CColorSection& colors = ini.color();
    if (line.contains(QLatin1String("PROBLEM")))
        return colors.color(kColorReportProblem);
    if (line.contains(QLatin1String("WARNING")))
        return colors.color(kColorReportWarning);
    if (line.contains(QLatin1String("SOLUTION")))
        return colors.color(kColorReportSolution);
    if (line.contains(QLatin1String("INFORMATION")) || line.contains(QLatin1String("DISCLAIMER")))
        return colors.color(kColorReportInformation);
    return 0;
}

void CReportView::WriteSummary(const CReportSummary& summary)
{
    const QStringList& lines = summary.lines();
    const bool project = summary.code() == smProject;
    if (project) {
        // The project block, from its title to its last line, is written in the protected style.
        SetTextStyle(kProjectStyle, true);
        SetReportFont(font(0), false, false, Qt::black);
        AddText(ProjectFileTitle() + QLatin1String("\r\n"));
        SetReportFont(font(4), false, false, Qt::black);
        const QString path = GetCurrentProjectFilePath();
        if (!path.isEmpty())
            AddText(path + QLatin1String("\r\n"));
    } else if (!lines.isEmpty()) {
        SetReportFont(font(0), false, false, Qt::black);
        QString title = summary.name();
        if (summary.counted()) {
            // Subheadings are not items: 10 lines of which 2 are subheadings put "(8)" behind the
            // title.
            int items = 0;
            for (int i = 0; i < lines.size(); ++i)
                items += summary.isLineSubHeading(i) ? 0 : 1;
            title += QStringLiteral(" (%1)").arg(items);
        }
        AddText(title + QLatin1String("\r\n"));
        SetReportFont(font(4), false, false, Qt::black);
    }
    int number = 0;
    for (int l = 0; l < lines.size(); ++l) {
        QColor color = Qt::black;
        if (summary.code() == smCheckMessages)
            color = fromColorRef(messageLineColor(lines[l]));
        // Lines that get a colour from messageLineColor are also set in bold; those left black
        // keep the normal weight.
        const bool bold = color != QColor(Qt::black);
        QString text = lines[l];
        if (summary.isLineSubHeading(l)) {
            SetReportFont(font(2), bold, false, color);
            // The first two characters mark the line as a subheading and are not shown.
            text = text.mid(2).trimmed();
        } else {
            SetReportFont(font(4), bold, false, color);
            // The number runs on across subheadings and does not start again under each one.
            if (summary.numbered())
                text = QStringLiteral("%1. %2").arg(++number).arg(text);
        }
        AddText(text + QLatin1String("\r\n"));
    }
    // This call also flushes the lines just added while they are still protected. The blank line
    // added last comes after the style is switched off.
    SetReportFont(font(4), false, false, Qt::black);
    if (project)
        SetTextStyle(kProjectStyle, false);
    AddText(QStringLiteral("\r\n"));
}

void CReportView::WriteDesign(const CReportDesign& design)
{
    SetReportFont(font(0), false, false, Qt::black);
    AddText(design.name() + QLatin1String("\r\n"));
    // The block fonts: the font record, bold, the symbol face and the colour.
    struct Look
    {
        int record;
        bool bold;
        bool symbol;
        QColor color;
    };
    // Numbers outside 1 to 11 give plain body text. Numbers 5 and 6 are the looks of 3 and of the
    // body text in the symbol face.
    auto look = [](int blockFont) -> Look {
        switch (blockFont) {
        case 1:
            return {4, true, false, Qt::black};
        case 2:
            return {0, false, false, Qt::black};
        case 3:
            return {2, false, false, Qt::black};
        case 4:
            return {3, false, false, Qt::black};
        case 5:
            return {2, false, true, Qt::black};
        case 6:
            return {4, false, true, Qt::black};
        case 7:
            return {4, true, false, QColor(128, 0, 0)};
        case 8:
            return {1, true, false, Qt::black};
        case 9:
            return {9, false, false, Qt::black};
        case 10:
            return {10, false, false, Qt::black};
        case 11:
            return {11, false, false, Qt::black};
        default:
            return {4, false, false, Qt::black};
        }
    };
    // A tool's table rows are cells padded to widths in characters, shown in the fixed-pitch font
    // so that values stand under their headings. A row that wrapped would lose its columns: the
    // font is made smaller until the longest row fits the page's width.
    CBVFont fixed = font(kFontDesignFixed);
    qsizetype widest = 0;
    for (int b = 1; b <= design.blocks(); ++b)
        if (design.blockFont(b) == kFontDesignFixed)
            widest = std::max(widest, design.block(b).size());
    if (widest > 0) {
        QFont probe(fixed.face);
        probe.setStyleHint(QFont::TypeWriter);
        probe.setPixelSize(1000);
        const double em = QFontMetricsF(probe).horizontalAdvance(QLatin1Char('0')) / 1000.0;
        const double room = textWidth() / 20.0; // points
        // In points: 468 of room for 104 characters of 0.6 em gives 468 / 62.4 = 7.5, which is cut
        // to 7 so that the row fits. The size is not raised above the font's own, nor brought
        // below 5 to gain more room.
        if (em > 0)
            fixed.size = std::clamp(int(room / (double(widest) * em)), 5, fixed.size);
    }
    // Counts the design groups as their last blocks go by. Pictures and check tables are asked for
    // by this number, which starts at 1 because it is raised before its first use.
    int group = 0;
    for (int b = 1; b <= design.blocks(); ++b) {
        Look l = look(design.blockFont(b));
        const QString& text = design.block(b);
        if (text.contains(QLatin1String("Design Group:"))) {
            FlushText();
            WriteDataTableTitle(text);
        } else {
            // Looks anywhere in the block for these two spellings, so "Failure" turns the whole
            // block dark red and "fail" does not. This overrides the colour that belongs to the
            // block's font.
            if (text.contains(QLatin1String("Fail")) || text.contains(QLatin1String("FAIL")))
                l.color = QColor(128, 0, 0);
            SetReportFont(l.record == kFontDesignFixed ? fixed : font(l.record), l.bold, l.symbol, l.color);
            AddText(text);
        }
        if (design.blockEndsDesignGroup(b)) {
            ++group;
            InsertPictureFile(design.bitmapFileName(group));
            FlushText();
            // A group gets one set of tables at most: the design mesh checks are written only when
            // it has no ordinary check tables.
            if (design.hasCheckTables(group))
                WriteDataTables(design.checkTables(group));
            else if (design.hasDesignMeshCheckTables(group))
                WriteDataTables(design.designMeshCheckTables(group));
        }
        AddText(QStringLiteral("\r\n"));
    }
}

void CReportView::WriteHeader()
{
    // Writes at the caret, so SetupPageLayout must have moved it into the header band first. The
    // band is written straight to the control and not through the text buffer.
    SetReportFont(font(0), false, false, Qt::black);
    m_control->setParagraphSpacing(200);
    m_control->insertText(QStringLiteral("Project: ") + ProjectFileTitle() + QLatin1String("\r\n"));
    SetReportFont(font(2), false, false, Qt::black);
    m_control->setParagraphSpacing(200);
    QString second;
    if (!theProject.engineer().isEmpty())
        second += theProject.engineer();
    if (!theProject.company().isEmpty())
        second += QLatin1String(", ") + theProject.company();
    second += QLatin1String("\t\t") + m_reportDate + QLatin1String("\r\n");
    // The open project's own file: a new project has none, whatever was open before it.
    const QString path = GetCurrentProjectFilePath();
    // Billing and path each take a line of their own; the line end between them is written only
    // when there is a path to follow.
    if (!theProject.billing().isEmpty()) {
        second += theProject.billing();
        if (!path.isEmpty())
            second += QLatin1String("\r\n");
    }
    if (!path.isEmpty()) {
        const QString title = ProjectFileTitle();
        // When the path contains the title, which already stands in the line above, only the
        // folder is shown: "C:/Jobs/Tower.bvp" with the title "Tower" gives "C:/Jobs/". Otherwise
        // the whole path is written.
        const int slash = int(path.lastIndexOf(QLatin1Char('/')));
        if (path.contains(title) && slash > 0)
            second += path.left(slash + 1);
        else
            second += path;
    }
    m_control->insertText(second);
}

void CReportView::WriteFooter()
{
    if (ini.report().pageNumber) {
        m_control->setStyle(0x437F, false);
        m_control->setFontFace(QStringLiteral("Arial"));
        m_control->setPointSize(10);
        m_control->setTextColor(Qt::black);
        m_control->runCommand(tcAlignCenter);
        m_control->insertText(QStringLiteral("Page "));
        // A field and not a fixed number, so that each page shows its own.
        m_control->runCommand(tcPageNumberField);
        m_control->insertText(QStringLiteral("\r\n"));
    }
    // Changed on a copy: the font record itself, which headings use too, stays as it is.
    CBVFont product = font(2);
    product.italic = true;
    product.size = 8;
    SetReportFont(product, false, false, Qt::black);
    m_control->runCommand(tcAlignCenter);
    // The maker's web address is a setting of the installation; without one the line ends there.
    const QString address = WebPageAddress(ETWebPage::Product);
    QString line = QStringLiteral("Brevant ") + theProject.versionString();
    if (!address.isEmpty())
        line += QStringLiteral(" (%1)").arg(address);
    m_control->insertText(line);
}

void CReportView::SetupPageLayout(int left, int right, int top, int bottom)
{
    // The command switches the mode on and off, so it is run only when the mode is off and once
    // more at the end. Both bands are cleared first, because a second fill would otherwise add to
    // the old header and footer.
    if (!m_control->isCommandChecked(tcEditHeaderFooter))
        m_control->runCommand(tcEditHeaderFooter);
    m_control->header()->clear();
    m_control->footer()->clear();
    // The header stands 200 twips less from the page's edge than the text does, but not below 0: a
    // top margin of 1440 gives 1240 and one of 100 gives 0. The footer is treated the same way
    // below.
    m_control->setPageMargins(left, right, top, bottom, std::max(top - 200, 0), -1);
    m_control->moveCaretToBand(true);
    WriteHeader();
    m_control->setPageMargins(left, right, top, bottom, -1, std::max(bottom - 200, 0));
    m_control->moveCaretToBand(false);
    WriteFooter();
    m_control->runCommand(tcEditHeaderFooter);
    // The command toggles, so it is run only when the control's state differs from the setting. A
    // temporary report keeps the state it has.
    if (!m_report.isTemporary() && ini.report().headerFooter != m_control->isCommandChecked(tcShowHeaderFooter))
        m_control->runCommand(tcShowHeaderFooter);
}

void CReportView::WriteEmptyNote(const CReportObject& object)
{
    // With empty items switched off nothing appears for the object, but FillReport still counts it
    // as empty.
    if (!ini.report().showEmptyItems)
        return;
    SetReportFont(font(0), false, false, Qt::black);
    AddText(object.name());
    NewLine();
    const QString note =
        QStringLiteral("This item is empty.  Either there is no data to report, or everything is excluded.");
    if (ini.report().tableLines)
        WriteRuleLine(int(note.size()), font(4));
    SetReportFont(font(4), false, false, Qt::black);
    AddText(note);
    NewLine();
    NewLine();
}

// ---------------------------------------------------------------------------------------------
// Build and fill

void CReportView::EnsureContents()
{
    // A report without contents takes those of the first custom style; it keeps its own name, kind
    // and window filter. Without a custom style it stays as it is.
    const CReport* style = theStyleManager().customStyle(1);
    if (!style)
        return;
    // A copy, so that the name, kind and filter set below do not change the stored style.
    CReport filled(*style);
    filled.setName(m_report.name().isEmpty() ? style->name() : m_report.name());
    filled.setReportType(m_report.reportType());
    filled.setShowAsGrid(m_report.showAsGrid());
    filled.setWindowFilter(m_report.windowFilter());
    filled.setCurrentObject(nullptr);
    m_report = filled;
    m_outOfDate = true;
}

void CReportView::SetReport(const CReport& report)
{
    if (m_building || m_filling) {
        // The report being built stays until its build has stopped; then this one is shown.
        m_pendingReport = report;
        return;
    }
    // The view keeps its own copy. Pointers to objects of the old copy are void from here on, so
    // both records of the current object are cleared before anything can use them.
    m_report = report;
    m_report.windowFilter().setWindowType(wtReport);
    m_report.setCurrentObject(nullptr);
    m_currentObject = nullptr;
    CProgramFrame* frame = CProgramFrame::get();
    CReportView* active = frame ? frame->activeReportView() : nullptr;
    // While another report view is active the build is put off: the view is only marked, and
    // OnActivateView builds it when its turn comes.
    if (AfxGetMainWnd() && active && active != this)
        m_outOfDate = true;
    else
        BuildReport(true);
}

void CReportView::BuildReport(bool force)
{
    if (m_building || m_filling) {
        // Asked while the report is built: the build stops and starts again.
        m_rebuildWanted = true;
        return;
    }
    // It points at an object of the report, whose contents are about to be replaced, so it is
    // dropped first.
    m_currentObject = nullptr;
    if (m_report.objects() == 0)
        EnsureContents();
    const int estimate = m_report.estimatedPages();
    if (estimate > ini.report().warnPages) {
        const QString question =
            QString::asprintf("Your requested report is approximately %d pages long. This could take a long time, or "
                              "fail.  Use the Modify "
                              "options or Report Wizard to reduce the report size!\r\n\r\n\t\tContinue anyway?",
                              estimate);
        // No is the default button and leaves the text and the out-of-date mark as they are, so
        // the question comes again with the next build.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDNO)
            return;
    }
    const CWaitCursor wait;
    const int n = m_report.objects();
    const QPointer<CReportView> self(this);
    // Set before the progress dialog opens, because from then on other requests can come in, and
    // they have to find the flag to be noted instead of starting a second build inside this one.
    m_building = true;
    m_rebuildWanted = false;
    StartProgressDialog(QStringLiteral("Creating Report"), true, false, true, this, 0);
    // The bar is divided into 2n + 3 equal steps for n objects: 4 objects give steps of 1/11.
    // WriteTableLines uses the same formula for its part.
    const double share = 1.0 / (2 * n + 3);
    SetProgressDialogIncrement(share, 0);
    // Closing the window meanwhile cancels the build: the view is gone when the step returns. A
    // long part moves the bar on within its step as it is built, and can be cancelled there.
    double partStart = 0.0;
    GetProgressDialogData(&partStart, nullptr);
    // Tells create() whether to carry on. The pointer is tested first, so that a view closed
    // meanwhile is not read.
    auto goOn = [self](bool cancelled) {
        return self && !cancelled && !self->m_rebuildWanted && !self->m_pendingReport;
    };
    const bool created = m_report.create(
        [&] {
            // Moves the start on by a whole step, while the function below shows a fraction of a
            // step from that start: with steps of 0.1 and a start of 0.3, a part half done stands
            // at 0.35.
            partStart += share;
            return goOn(showReportProgress(partStart));
        },
        [&](double done) { return goOn(showReportProgress(partStart + share * done)); });
    // The status bar's progress goes with the dialog.
    struct StatusProgress
    {
        // As a destructor this runs at each way out, also when the view is gone, and so it uses
        // nothing of the view. A value above 100 hides the bar.
        ~StatusProgress()
        {
            if (CProgramFrame* frame = CProgramFrame::get())
                frame->showProgress(200, QString());
        }
    } statusProgress;
    // The view was destroyed during the build: only the dialog is closed, and no member may be
    // touched.
    if (!self) {
        KillProgressDialog(0);
        return;
    }
    // Cleared before the fill and before the calls at the end, which would otherwise find a build
    // in progress and only note themselves again.
    m_building = false;
    // Stopped for a new report or a rebuild: the text stays as it was until that is built.
    if (created || (!m_rebuildWanted && !m_pendingReport))
        FillReport(force, created);
    KillProgressDialog(0);
    // The fill lets the user interface run as well, so the view is tested once more before its
    // members are used.
    if (!self)
        return;
    update();
    // What was asked while the report was built.
    if (m_pendingReport) {
        // Taken out and reset before it is shown, because SetReport may build at once and a
        // further report may then be left pending. Showing it is itself a new build, so a rebuild
        // wanted at the same time is dropped.
        const CReport next = std::move(*m_pendingReport);
        m_pendingReport.reset();
        m_rebuildWanted = false;
        SetReport(next);
    } else if (m_rebuildWanted) {
        m_rebuildWanted = false;
        BuildReport(true);
    }
}

void CReportView::FillReport(bool force, bool created)
{
    // The build was cancelled: the objects made so far are dropped and a note is written. The view
    // then counts as up to date, so that activating it does not at once start the build the user
    // has just stopped.
    if (!created) {
        m_report.removeAllObjects();
        AddText(QStringLiteral("Report was aborted!"));
        NewLine();
        FlushText();
        m_outOfDate = false;
        m_control->setFocus();
        return;
    }
    // Marked before the early returns, so that a minimised window, or a view that is not active
    // when the fill is not forced, is built at its next activation.
    m_outOfDate = true;
    if (window()->isMinimized())
        return;
    CProgramFrame* frame = CProgramFrame::get();
    if (AfxGetMainWnd() && !force && frame && frame->activeReportView(true) != this)
        return;
    m_outOfDate = false;
    if (!AfxGetMainWnd()) {
        m_outOfDate = true;
        return;
    }
    // A tool's report: the frame has the tool write it into the first tool design block.
    if (frame)
        for (int i = 0; i < m_report.objects(); ++i) {
            // Only the first block of this kind is filled by the tool; the search ends there.
            auto* design = dynamic_cast<CReportDesign*>(m_report.object(i));
            if (design && design->designKind() == CReportDesign::kToolReport) {
                frame->writeToolReport(*design, m_report, m_toolNumber);
                break;
            }
        }
    // The question must come before ClearText, while the pasted text can still be saved with the
    // report.
    if (m_textPasted) {
        const int answer = MessageBox(nullptr,
                                      QStringLiteral("You have pasted text that will be lost when this report is "
                                                     "updated.  Do you want to save the current report first?"),
                                      QStringLiteral("Brevant"), MB_YESNO | MB_ICONINFORMATION);
        if (answer == IDYES && frame)
            frame->OnSaveReportAs();
    }
    IncrementProgressDialog(0, QStringLiteral("Inserting Graphics"));
    // The pasted pictures leave the control with its text, so they are copied out first;
    // RestorePastedPictures puts them back at the end.
    SavePastedPictures();
    // While the text is written the progress lets the user interface run: a new report or a
    // rebuild asked meanwhile waits for the writing to stop (BuildReport).
    // The window may be closed meanwhile: nothing of the view is touched once it is gone.
    const QPointer<CReportView> self(this);
    struct Filling
    {
        // Holds a QPointer because the view may be destroyed during the fill, and then there is no
        // flag to reset. Copying is ruled out, since the destructor of a copy would clear the flag
        // while the fill still runs.
        QPointer<CReportView> view;
        explicit Filling(CReportView* v) : view(v) { view->m_filling = true; }
        ~Filling()
        {
            if (view)
                view->m_filling = false;
        }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;
    } filling(this);
    CRichTextControl::BulkWrite bulk(*m_control);
    ClearText();
    m_textPasted = false;

    const CReportSection& section = ini.report();
    // Margins are kept in inches and the control takes twips: 0.75 becomes 1080.
    const int left = int(section.leftMargin * 1440), right = int(section.rightMargin * 1440);
    const int top = int(section.topMargin * 1440), bottom = int(section.bottomMargin * 1440);
    m_control->setPageMargins(left, right, top, bottom);
    SetupPageLayout(left, right, top, bottom);
    m_control->setOrientation(m_orientation);
    SetReportFont(m_currentFont, false, false, Qt::black);

    const int n = m_report.objects();
    // The first flag falls as soon as an object is handled without an empty note; the second tells
    // the next page set whether it must begin with a page break.
    bool allEmpty = true;
    bool breakBefore = false;
    m_fillStopped = false;
    for (int i = 1; i <= n; ++i) {
        IncrementProgressDialog(0, QStringLiteral("Loading Report Items"));
        CReportObject* object = m_report.object(i - 1);
        bool notePath = false;
        if (object) {
            switch (object->part()) {
            case rpTable: {
                auto* table = static_cast<CReportTable*>(object);
                if (table->rows() == 0) {
                    WriteEmptyNote(*object);
                    notePath = true;
                } else {
                    WriteTable(*table);
                    breakBefore = i < n;
                }
                break;
            }
            case rpSummary: {
                auto* summary = static_cast<CReportSummary*>(object);
                // A project summary is written even without lines, because WriteSummary adds the
                // project's title and path to it.
                if (summary->lines().isEmpty() && summary->code() != smProject) {
                    WriteEmptyNote(*object);
                    notePath = true;
                } else {
                    WriteSummary(*summary);
                    breakBefore = i < n;
                }
                break;
            }
            case rpDesign: {
                auto* design = static_cast<CReportDesign*>(object);
                if (design->blocks() == 0) {
                    WriteEmptyNote(*object);
                    notePath = true;
                } else {
                    WriteDesign(*design);
                    breakBefore = i < n;
                }
                break;
            }
            case rpPageSet: {
                auto* set = static_cast<CReportPageSet*>(object);
                if (set->pages() == 0) {
                    WriteEmptyNote(*object);
                    notePath = true;
                } else {
                    WritePageSet(*set, breakBefore);
                    // The break is already written here, so breakBefore goes back to false; a page
                    // set that follows would otherwise start after an empty page.
                    if (i < n)
                        InsertPageBreak();
                    breakBefore = false;
                }
                break;
            }
            default:
                break;
            }
        }
        // Writing a long table lets the user interface run, so the view is tested after each
        // object, before its members are used again.
        if (!self)
            return;
        if (!notePath)
            allEmpty = false;
        FlushText();
        SetTextStyle(kHidden, true);
        // The number counts from 1 and also covers objects that wrote nothing, so that number
        // minus 1 is the object's index in the report (see ObjectAtPosition).
        m_control->insertText(markerText(QString::fromLatin1(kObjectMarker), i));
        SetTextStyle(kHidden, false);
        // Stopped while a long table was written: the report ends with what was written.
        if (m_fillStopped)
            break;
        // No break after the last object, which would leave an empty page, nor after a summary
        // that comes first, which then shares its page with what follows.
        if (section.breakPageEachTable && i < n && (i > 1 || (object && object->part() != rpSummary))) {
            FlushText();
            m_control->insertPageBreak();
        }
    }
    // A report without objects never enters the loop, leaves allEmpty true and gets a message too.
    // With showEmptyItems off the items have left no trace in the text, so the longer explanation
    // is written.
    if (!m_report.isTemporary() && allEmpty) {
        if (!section.showEmptyItems) {
            SetReportFont(font(0), false, false, QColor(225, 0, 0));
            AddText(QStringLiteral("Your report is empty!"));
            NewLine();
            SetReportFont(font(4), false, false, Qt::black);
            AddText(QStringLiteral("There are 'items' included, but there is no data, or everything is excluded."));
            NewLine();
            AddText(QStringLiteral("If the report displays 'selected' items, please select something!"));
            NewLine();
            AddText(QStringLiteral("Use the Modify tab at left, click the [...] button next to adjust 'Contents'."));
            NewLine();
        } else {
            SetReportFont(font(0), false, false, QColor(225, 0, 0));
            AddText(QStringLiteral("Please include some contents!"));
            SetReportFont(font(4), false, false, Qt::black);
            AddText(QStringLiteral(" Use the Modify tab at left, click the [...] button next to add 'Contents'."));
            NewLine();
        }
    }
    FlushText();
    m_control->layOutTables();
    m_control->caretToStart();
    // The pages are counted when they are asked for (printing, the page count).
    RestorePastedPictures();
    // Putting the pictures back moves the caret, so it is sent to the start a second time.
    m_control->caretToStart();
}

void CReportView::OnPrinterChanged(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // The text takes the printer's orientation; pictures are fitted to the new page by a rebuild.
    m_control->setOrientation(orientation);
    // Not forced: a view that is not the active one is only marked out of date by the fill and
    // written when it is next activated.
    if (m_report.hasGraphics())
        BuildReport(false);
}

// ---------------------------------------------------------------------------------------------
// Pasted pictures

void CReportView::SavePastedPictures()
{
    // Keeps the pictures that carry the tag 9999 set by PasteClipboardPicture and the attribute
    // bit 0x80. The report's own pictures are left out, since the fill writes them again.
    ClearPastedPictures();
    for (int id = 0; id < m_control->pictureCount(); ++id) {
        const CRichTextControl::PictureInfo info = m_control->pictureInfo(id);
        if (!info.isPicture || !(info.attributes & 0x80) || info.tag != 9999)
            continue;
        PastedPicture p;
        p.id = id;
        p.attributes = info.attributes;
        p.rect = info.rect;
        p.value = info.value;
        p.tag = info.tag;
        p.image = m_control->picture(id);
        // A picture whose place cannot be found gets -1, and RestorePastedPictures passes over it.
        if (!m_control->pictureLocation(id, &p.line, &p.column))
            p.line = p.column = -1;
        m_pastedPictures.push_back(p);
    }
}

void CReportView::RestorePastedPictures()
{
    // Goes from the last picture to the first, since a picture put back early in the text would
    // shift the recorded places behind it. A place that the new text no longer has is skipped, and
    // its picture is dropped with the list.
    for (auto it = m_pastedPictures.rbegin(); it != m_pastedPictures.rend(); ++it) {
        if (it->line < 0 || it->column < 0 || it->image.isNull())
            continue;
        if (!m_control->setCaret(it->line, it->column))
            continue;
        const int id = m_control->insertPicture(it->image);
        if (id < 0)
            continue;
        m_control->setPictureInfo(id, it->attributes, it->value, it->tag);
        m_control->setPictureSize(id, it->rect.width(), it->rect.height());
    }
    ClearPastedPictures();
}

void CReportView::ClearPastedPictures()
{
    m_pastedPictures.clear();
}

void CReportView::PasteClipboardPicture()
{
    const int id = PasteClipboardImage();
    if (id < 0)
        return;
    const CRichTextControl::PictureInfo info = m_control->pictureInfo(id);
    // The tag marks the picture as pasted, so that SavePastedPictures carries it over the next
    // fill; attributes and value stay as the control set them.
    m_control->setPictureInfo(id, info.attributes, info.value, 9999);
}

void CReportView::PasteClipboardText()
{
    SendControlCommand(tcPaste);
    // Makes the next fill ask whether to save the report before the pasted text is lost.
    m_textPasted = true;
}

// ---------------------------------------------------------------------------------------------
// Navigation

bool CReportView::FindObjectMarker(int line, int column, int* position, int* index) const
{
    // A marker stands behind its object, so the first one found from the position on names the
    // object the position lies in. The result is false when the place is not valid, no marker is
    // found or its number cannot be read.
    const int from = m_control->absolutePosition(line, column);
    if (from < 0)
        return false;
    QString text;
    const QString name = QString::fromLatin1(kObjectMarker);
    if (!m_control->findMarker(name, from, position, &text))
        return false;
    bool ok = false;
    *index = text.mid(text.indexOf(name) + name.size()).trimmed().toInt(&ok);
    return ok;
}

CReportObject* CReportView::ObjectAtPosition(int line, int column) const
{
    // The number is checked against the present report before it is used as an index. Without a
    // usable marker a report with a single object still gives that object, and any other gives
    // null.
    int position = 0, index = 0;
    if (FindObjectMarker(line, column, &position, &index) && index >= 1 && index <= m_report.objects())
        if (CReportObject* object = m_report.object(index - 1))
            return object;
    return m_report.objects() == 1 ? m_report.object(0) : nullptr;
}

void CReportView::SetCurrentObject(CReportObject* object)
{
    // A temporary report has no current object, and choosing the same object again sends no second
    // message.
    if (m_report.isTemporary() || object == m_currentObject)
        return;
    m_currentObject = object;
    m_report.setCurrentObject(object);
    HWND main = AfxGetMainWnd();
    if (!main)
        return;
    // A null object goes out as raTable with a null pointer, so the frame hears that no table is
    // current. Summaries and page sets become the current object without a message.
    if (!object || object->part() == rpTable)
        sendMessage(main, WM_REPORT_ACTIVE, raTable, reinterpret_cast<LPARAM>(object));
    else if (object->part() == rpDesign)
        sendMessage(main, WM_REPORT_ACTIVE, raDesignBlock, reinterpret_cast<LPARAM>(object));
}

void CReportView::OnPositionNotify(int line, int column)
{
    SetCurrentObject(ObjectAtPosition(line, column));
    EditObjectProperties();
}

void CReportView::EditObjectProperties()
{
    if (m_report.isTemporary() || !m_currentObject)
        return;
    // Tables have an editor of their own; for an object of any other kind the editor of the whole
    // report opens.
    if (m_currentObject->part() == rpTable)
        EditTableProperties(static_cast<CReportTable*>(m_currentObject));
    else
        EditReportProperties();
}

int CReportView::EditTableProperties(CReportTable* table)
{
    auto* frame = dynamic_cast<QWidget*>(CProgramFrame::get());
    // A table that is not in this report is refused, as is any edit without a frame to be the
    // dialog's parent. The 2 returned is the value of IDCANCEL, so callers see a cancelled dialog.
    if (m_report.isTemporary() || !table || m_report.indexOf(table) < 0 || !frame)
        return 2;
    const int result = TableEditDialog(frame, m_report, *table, false);
    if (result == IDOK)
        ApplyReportEdit();
    return result;
}

int CReportView::EditReportProperties()
{
    auto* frame = dynamic_cast<QWidget*>(CProgramFrame::get());
    if (m_report.isTemporary() || !frame)
        return 2;
    // The editor with its table pages: the report's columns are edited here too. Cancel puts the
    // report back as a copy, whose objects are new: the current object is found again by position.
    const int current = m_report.indexOf(m_currentObject);
    const int result = ReportEditDialog(frame, m_report, true);
    if (result == IDOK) {
        ApplyReportEdit();
    } else {
        m_currentObject = current >= 0 ? m_report.object(current) : nullptr;
        m_report.setCurrentObject(m_currentObject);
    }
    return result;
}

void CReportView::ApplyReportEdit()
{
    if (m_report.reportType() != 2) {
        // A report the project does not keep yet: stored as a saved report under a name of its own,
        // and the view goes on with the stored copy.
        auto* stored = new CReport(m_report);
        stored->setReportType(2);
        stored->setName(m_report.name().isEmpty() ? theProject.freeSavedReportName() : m_report.name());
        // Numbers of saved reports start at 1; a smaller result means that the report was not
        // stored, and the view then goes on with its own copy unchanged.
        if (theProject.saveReport(stored) >= 1)
            SetReport(*stored);
    } else {
        // The project's stored copy is updated only when the project knows this report; the view
        // is built again in either case.
        if (const int index = theProject.savedReportIndex(&m_report); index >= 1)
            theProject.updateSavedReport(index, m_report);
        BuildReport(true);
    }
    // The edit may have replaced the report's objects, so none is current any more and the frame
    // is told of the report as a whole.
    m_currentObject = nullptr;
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_REPORT_ACTIVE, raReport, reinterpret_cast<LPARAM>(&m_report));
}

bool CReportView::CanEditTableProperties() const
{
    return !m_report.isTemporary() && m_currentObject && m_currentObject->part() == rpTable;
}

void CReportView::OnLButtonDown(const QPoint& point)
{
    // The point is in the text control's coordinates, into which eventFilter maps it. A click that
    // meets no text position leaves the current object as it was.
    int line = 0, column = 0;
    if (m_control->positionAtPoint(point, &line, &column))
        SetCurrentObject(ObjectAtPosition(line, column));
}

void CReportView::OnRButtonDown(const QPoint& point)
{
    // The object under the pointer becomes current before the menu is built, because
    // CanEditTableProperties decides by it whether the last item appears.
    int line = 0, column = 0;
    if (m_control->positionAtPoint(point, &line, &column))
        SetCurrentObject(ObjectAtPosition(line, column));
    m_contextMenu->clear();
    m_menuItems.clear();
    // The items are the main frame's commands.
    if (!CProgramFrame::get())
        return;
    auto add = [&](int id, const QString& text) {
        m_menuItems.push_back({id, text});
        if (id == 0) {
            m_contextMenu->addSeparator();
            return;
        }
        QAction* action = m_contextMenu->addAction(text);
        // Keeps only the command number and looks the frame up when the item is chosen, so no
        // pointer to the frame outlives it.
        connect(action, &QAction::triggered, this, [id] {
            if (auto* frame = dynamic_cast<CCmdTarget*>(CProgramFrame::get()))
                frame->OnCommand(MAKEWPARAM(UINT(id), 0), 0);
        });
    };
    AppendWindowHelpItem([&](UINT id, const QString& text) { add(int(id), text); }, wtReport);
    add(ID_SAVE_REPORT_AS, QStringLiteral("Save Report As..."));
    add(ID_FILE_PRINT, QStringLiteral("Print..."));
    add(ID_FILE_PRINT_PREVIEW, QStringLiteral("Print Preview"));
    add(0, {});
    add(ID_EDIT_COPY, QStringLiteral("Copy"));
    add(ID_EDIT_FIND, QStringLiteral("Find..."));
    add(ID_EDIT_REPEAT, QStringLiteral("Find Next"));
    if (!m_report.isTemporary()) {
        add(0, {});
        add(ID_SAVE_REPORT_STYLE, QStringLiteral("Save Report as Style..."));
        add(ID_MANAGE_REPORT_STYLES, QStringLiteral("Manage Report Styles..."));
    }
    if (CanEditTableProperties())
        add(ID_TABLE_PROPERTIES, QStringLiteral("Table Properties..."));
    const QPoint global =
        m_control->bodyEdit()->viewport()->mapToGlobal(m_control->bodyEdit()->viewport()->mapFrom(m_control, point));
    // With this property set the items can still be read through contextMenuItems, but no menu
    // opens.
    if (!property("noMenuPopup").toBool())
        m_contextMenu->popup(global);
}

QList<std::pair<int, QString>> CReportView::contextMenuItems() const
{
    return m_menuItems;
}

void CReportView::mouseMoveEvent(QMouseEvent* event)
{
    BVHelpPane.updateActiveWindow(wtReport);
    CTerView::mouseMoveEvent(event);
}

bool CReportView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control->bodyEdit()->viewport()) {
        if (event->type() == QEvent::MouseMove)
            BVHelpPane.updateActiveWindow(wtReport);
        // The report's own menu opens on the right button; the text control's standard edit menu
        // would stand over it.
        if (event->type() == QEvent::ContextMenu)
            return true;
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The event's position belongs to the viewport, while the button handlers expect a
            // point of the text control.
            const QPoint at = m_control->bodyEdit()->viewport()->mapTo(m_control, mouse->position().toPoint());
            if (mouse->button() == Qt::RightButton) {
                OnRButtonDown(at);
                return true;
            }
            if (mouse->button() == Qt::LeftButton) {
                // In a temporary report the left click is swallowed and does not reach the edit.
                // Otherwise it also goes on to the edit after the current object is set, while a
                // right click ends here.
                if (m_report.isTemporary())
                    return true;
                OnLButtonDown(at);
            }
        }
    }
    return CTerView::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Reactions

void CReportView::OnActivateView()
{
    // Builds what SetReport or a change of the model had put off, before the frame is told of the
    // report.
    if (m_outOfDate && AfxGetMainWnd())
        BuildReport(true);
    BVHelpPane.forceActiveWindow(wtReport);
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_REPORT_ACTIVE, raReport, reinterpret_cast<LPARAM>(&m_report));
}

void CReportView::OnModelChanged(ETChangeCode code, LPARAM value)
{
    // Only the view that the frame names as active passes the change on; without a frame nothing
    // happens.
    if (const CProgramFrame* frame = CProgramFrame::get(); frame && frame->activeReportView() == this)
        OnModelMessage(code, value);
}

void CReportView::OnObjectsChanged(int flag)
{
    // Pairs an option of the report with the kind of object it governs. A changed selection puts
    // the report out of date when an option is 1 and the report holds that kind. With flag 1 an
    // outdated report is built at once, also when it was outdated before; otherwise it waits for
    // the next activation.
    struct Pair
    {
        int option;
        int kind;
    };
    const Pair pairs[] = {
        {m_report.nodeOption(), roNode},
        {m_report.elementOption(1), 1},
        {m_report.elementOption(2), 2},
        {m_report.elementOption(0), 3},
        {m_report.elementOption(3), 9},
        {m_report.sideOption(), 15},
        {m_report.nodalLoadOption(), roNodalLoad},
        {m_report.elementLoadOption(1), roMemberLoad},
        {m_report.elementLoadOption(2), roPlateLoad},
        {m_report.sideOption(), 16},
        {m_report.designGroupOption(), roDesignGroup},
    };
    for (const Pair& p : pairs)
        if (p.option == 1 && m_report.hasObjectType(p.kind))
            m_outOfDate = true;
    if (flag == 1 && m_outOfDate)
        BuildReport(true);
}

void CReportView::OnModelMessage(ETChangeCode code, LPARAM value)
{
    // These codes matter only to a report that holds design groups, and only while the design
    // software is present; in other cases they leave the report as it is.
    if ((code >= 11 && code <= 19) || (code >= 24 && code <= 27)) {
        if (theController.designSoftwareIsPresent() && m_report.hasObjectType(roDesignGroup)) {
            if (value == 1)
                BuildReport(true);
            else
                m_outOfDate = true;
        }
    } else if (code == ccGraphFilterChanged || code == ccSavedViews) {
        // nothing to do
    } else if (code == ccReportFilterChanged) {
        // Here, as above, a value of 1 asks for the build at once. The codes handled last only
        // mark the report, whatever their value.
        if (value == 1)
            BuildReport(true);
        else
            m_outOfDate = true;
    } else {
        m_outOfDate = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

void CReportView::ReportSaveFailure(const QString& path, const QString& reason)
{
    QString text = QString::asprintf("Unable to save your report file:\r\n%s,\r\nyou might try a shorter file path!",
                                     qPrintable(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n\r\n") + reason;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

int CReportView::SaveAsRichText(const QString& path, int kind)
{
    // Kind 1 saves plain text and any other number rich text. The result is 1 when saved and 0
    // when not, after the message has been shown.
    m_control->setSaveFormat(kind == 1 ? CRichTextControl::saveText : CRichTextControl::saveRichText);
    QString error;
    if (!m_control->save(path, &error)) {
        ReportSaveFailure(path, error);
        return 0;
    }
    return 1;
}

bool CReportView::SaveAsText(const QString& path)
{
    if (path.isEmpty())
        return false;
    CSafeFileDevice file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportSaveFailure(path, file.errorString());
        return false;
    }
    QString out;
    QTextStream s(&out);
    const QLatin1String end("\r\n");
    // Hands the same separator, field rule and line end to the objects that write themselves, so
    // that their fields are quoted like those written here.
    const SDelimited csv{QLatin1Char(','), csvField, end};
    for (int i = 0; i < m_report.objects(); ++i) {
        const CReportObject* object = m_report.object(i);
        if (!object)
            continue;
        if (const auto* table = dynamic_cast<const CReportTable*>(object); table && table->rows() > 0) {
            for (int h = 1; h <= table->headingLines(); ++h) {
                QStringList cells;
                for (int c = 1; c <= table->columns(); ++c)
                    cells << csvField(table->heading(h, c));
                s << cells.join(QLatin1Char(',')) << end;
            }
            for (int r = 1; r <= table->rows(); ++r) {
                // Leaves out the same rows as the view does, so that file and screen agree.
                if (table->option() != 0 && !table->isExtreme(r))
                    continue;
                QStringList cells;
                for (int c = 1; c <= table->columns(); ++c)
                    cells << csvField(table->cell(r, c));
                s << cells.join(QLatin1Char(',')) << end;
            }
            s << end;
        } else if (const auto* summary = dynamic_cast<const CReportSummary*>(object);
                   summary && !summary->lines().isEmpty()) {
            for (int l = 0; l < summary->lines().size(); ++l) {
                if (summary->code() == smProject && l == 1 && !ini.file().currentProjectPath.isEmpty())
                    s << csvField(QStringLiteral("File: %1").arg(ini.file().currentProjectPath)) << end;
                s << csvField(summary->lines()[l]) << end;
            }
            s << end;
        } else if (const auto* design = dynamic_cast<const CReportDesign*>(object)) {
            // A tool's report needs no design module; its table rows go out cell by cell.
            if (theController.designSoftwareIsPresent() || design->designKind() == CReportDesign::kToolReport) {
                if (design->blocks() > 0) {
                    design->writeBlocks(s, csv);
                    s << end;
                }
                design->writeDelimited(s, true, csv);
            }
        } else if (const auto* set = dynamic_cast<const CReportPageSet*>(object); set && set->pages() > 0) {
            set->writeDelimited(s, true, csv);
        }
        // Above 4194304 characters the text gathered so far goes to the file as UTF-8 and the
        // buffer starts afresh, so that a long report is not held in memory whole.
        if (out.size() > (1 << 22)) {
            s.flush();
            const QByteArray bytes = out.toUtf8();
            if (file.write(bytes) != bytes.size())
                break; // the device keeps the failure; the commit below reports it
            out.clear();
        }
    }
    s.flush();
    const QByteArray bytes = out.toUtf8();
    // The file counts as saved only when commit() succeeds; a short write skips the commit and is
    // reported the same way.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        ReportSaveFailure(path, file.errorString());
        return false;
    }
    return true;
}

bool CReportView::SaveAsTabDelimited(const QString& path)
{
    QString error;
    if (!m_report.writeTabDelimitedFile(path, &error)) {
        ReportSaveFailure(path, error);
        return false;
    }
    return true;
}

QString CReportView::shownText() const
{
    return m_control->plainText();
}
