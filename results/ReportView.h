#pragma once
// CReportView: a report of the project as formatted rich text, on the text view (CTerView). It
// has the report's contents created (CReport::create, with a progress dialog the user may
// cancel; the progress shows in the main frame's status bar too), then writes into the text
// control the page margins, the page header and footer, each report object in turn (tables,
// summaries, page sets) with the fonts and colours of the settings, a hidden end-of-object marker
// after each, and page breaks. A click finds its object again by the first marker after the
// click. Pictures the user pasted are kept in memory across a rebuild. The view saves the report
// as rich text, plain text, comma-delimited (RFC 4180) and tab-delimited text. It is a report
// window's view and the report tab of a graphic window.
#include "BVUser/ChangeCodes.h"
#include "QMTData/BVFont.h"
#include "QMTData/Report.h"
#include "results/TerView.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <optional>
#include <vector>

class CDataTable;
class CReportObject;
class CReportDesign;
class CReportPageSet;
class CReportSummary;
class CReportTable;
class QMenu;

class CReportView : public CTerView
{
    Q_OBJECT

public:
    // The marker that ends each report object's text, and those of tables.
    static const char* const kObjectMarker;
    // The colour of a line of the model check's messages: the problem, warning, solution or
    // information colour of the settings by the keyword the line holds; 0 (black) for none.
    static COLORREF messageLineColor(const QString& line);

    explicit CReportView(QWidget* parent = nullptr);
    ~CReportView() override;

    CReport& report() { return m_report; }
    const CReport& report() const { return m_report; }
    CWindowFilter& filter() { return m_report.windowFilter(); }

    // Shows a report (a copy of it): rebuilt at once unless another report view is the active one,
    // in which case it waits, out of date, until this view is activated.
    virtual void SetReport(const CReport& report);
    // Creates the report's contents and fills the text; force: even when this view is not the
    // active one.
    void BuildReport(bool force);
    void FillReport(bool force, bool created);
    void OnPrinterChanged(int orientation);
    bool isOutOfDate() const { return m_outOfDate; }
    bool isBuilding() const { return m_building; }
    int orientation() const { return m_orientation; }
    void setToolNumber(int tool) { m_toolNumber = tool; }
    // The tool whose report the view was last given (5: none).
    int toolNumber() const { return m_toolNumber; }

    // A change of the model, which every report view follows for itself: the active report view
    // (else the one embedded in the active graphic window) takes it (OnModelMessage).
    virtual void OnModelChanged(ETChangeCode code, LPARAM value);
    // A model change (code and the message's value), and code 29 for a filter change.
    virtual void OnModelMessage(ETChangeCode code, LPARAM value);
    // The selection changed (the view follows the changes made in other windows for itself, with
    // their code as flag); flag 1: rebuild at once when that puts the report out of date.
    virtual void OnObjectsChanged(int flag);
    // The view became the active one: rebuilt when out of date; the help pane and the main
    // window hear of it (WM_REPORT_ACTIVE).
    virtual void OnActivateView();

    // Text-writing primitives.
    void AddText(const QString& text);
    void NewLine();
    void FlushText();
    void SetTextStyle(int bits, bool on);
    void SetReportFont(const CBVFont& font, bool bold, bool symbol, const QColor& color);
    void WriteMarker(const QString& name, int number, int cell);
    void WriteRuleLine(int length, const CBVFont& font);
    void InsertPageBreak();
    void InsertPictureFile(const QString& path);

    // Tables and page sets.
    void WriteTable(const CReportTable& table);
    // The rows of a long table as lines (see longTableCells), total of them shown; false when the
    // user stopped the writing (the rows written stay, with a note that says so).
    bool WriteTableLines(const CReportTable& table, const std::vector<int>& widths, qint64 total);
    void ShowExtreme(bool extreme, bool& shown);
    void WriteTableHeadings(const CReportTable& table, const std::vector<int>& widths, int& cell);
    // The widths of a table's columns (index 1 on) over a width, in twips. sampled (a long
    // table's): a column's widest text is found from each text it holds and its largest and
    // smallest values rather than from every cell (the same widths, without formatting every value).
    std::vector<int> TableColumnWidths(const CReportTable& table, int width, bool sampled = false) const;
    void WriteDataTable(const CDataTable& table, int width, int parentCell, bool nested);
    void WriteDataTableHeader(const CDataTable& table, int row, int columns, int width, int& cell, int parentCell,
                              bool nested);
    void WriteDataTableRow(const CDataTable& table, int row, int columns, int width, int& cell, int parentCell,
                           bool nested);
    void WriteDataTableTitle(const QString& text);
    void WriteDataTables(const std::vector<const CDataTable*>& tables);
    void WritePageSet(const CReportPageSet& set, bool breakBefore);
    void EndTable(int& cell, int& other);
    void WriteSummary(const CReportSummary& summary);
    void WriteDesign(const CReportDesign& design);

    // Navigation.
    bool FindObjectMarker(int line, int column, int* position, int* index) const;
    CReportObject* ObjectAtPosition(int line, int column) const;
    CReportObject* currentObject() const { return m_currentObject; }
    void SetCurrentObject(CReportObject* object);
    void OnPositionNotify(int line, int column) override;
    void EditObjectProperties();
    int EditTableProperties(CReportTable* table);
    int EditReportProperties();
    bool CanEditTableProperties() const;
    // Stores the edited definition: a report the project does not keep yet becomes a saved report
    // (named "Report n" when it has no name) that the view then shows; a saved one is updated and
    // built again.
    void ApplyReportEdit();
    // The context menu's items as they stand after the last right click (id 0: a separator).
    QList<std::pair<int, QString>> contextMenuItems() const;

    // Paste: a picture is kept across rebuilds (tag 9999); pasted text makes the next fill ask.
    void PasteClipboardPicture() override;
    void PasteClipboardText() override;
    int pastedPictureCount() const { return int(m_pastedPictures.size()); }

    // Saving. kind 1: plain text, else rich text; 1 when written, 0 after the failure message.
    int SaveAsRichText(const QString& path, int kind);
    // Comma-delimited text (RFC 4180, UTF-8, CR LF); false after the failure message.
    bool SaveAsText(const QString& path);
    bool SaveAsTabDelimited(const QString& path);

    // The report as the view shows it: its text without markers.
    QString shownText() const;

    // The tab a report is shown in when the caller forces one (-1: the report's own).
    int forcedTab() const { return m_forcedTab; }
    void setForcedTab(int tab) { m_forcedTab = tab; }

    // Tables of more cells than this (rows shown times columns) have their rows written as lines
    // of tab-aligned cells rather than as table cells (their title and headings stay a table): a
    // report of a whole large model then costs about the text of its rows. Tests lower it.
    static int longTableCells() { return s_longTableCells; }
    static void setLongTableCells(int cells) { s_longTableCells = cells; }
    // Once so many rows of such a table are written, the edit shows what is written (the first
    // screen) while the rest is written, with the progress and Cancel of the report's progress
    // dialog. Tests lower it.
    static int firstScreenRows() { return s_firstScreenRows; }
    static void setFirstScreenRows(int rows) { s_firstScreenRows = rows; }
    // The note under the rows written when the user stopped the writing of a long table.
    static QString stoppedNote(qint64 written, qint64 rows, const QString& table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The help pane shows the report tips while the mouse is over the report.
    void mouseMoveEvent(QMouseEvent* event) override;
    // A mouse button on the text: the object under it becomes current (left: then the default,
    // unless the report is temporary; right: the context menu).
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown(const QPoint& point);

private:
    struct PastedPicture
    {
        int id = -1;
        int line = -1, column = -1;
        int attributes = 0;
        QRect rect;
        int value = 0;
        int tag = 0;
        QImage image; // kept in memory (null: it could not be taken)
    };
    void EnsureContents();
    void SetupPageLayout(int left, int right, int top, int bottom);
    void WriteHeader();
    void WriteFooter();
    void WriteEmptyNote(const CReportObject& object);
    void SavePastedPictures();
    void RestorePastedPictures();
    void ClearPastedPictures();
    // "Unable to save your report file" with the reason the file could not be written.
    void ReportSaveFailure(const QString& path, const QString& reason);
    const CBVFont& font(int record) const;
    void makeParagraphFormats();
    int textWidth() const;

    static int s_longTableCells;
    static int s_firstScreenRows;
    bool m_building = false;
    // The text is being written (FillReport).
    bool m_filling = false;
    // The user stopped the fill while a long table was written.
    bool m_fillStopped = false;
    // Asked while the report was built: the build stops, then the view shows this report, or
    // builds its own again.
    std::optional<CReport> m_pendingReport;
    bool m_rebuildWanted = false;
    CBVFont m_currentFont;
    CReportObject* m_currentObject = nullptr;
    bool m_outOfDate = false;
    CReport m_report;
    QString m_reportDate;
    int m_toolNumber = 5;
    int m_orientation = 1;
    bool m_textPasted = false;
    std::vector<PastedPicture> m_pastedPictures;
    QString m_pendingText;
    int m_textFormat = -1;
    int m_numberFormat = -1;
    int m_forcedTab = -1;
    QMenu* m_contextMenu = nullptr;
    QList<std::pair<int, QString>> m_menuItems;
};
