#pragma once
// CRichTextControl: the rich text control of the text and report views. The body text is a
// QTextDocument edited in a QTextEdit laid out at the page's text width; the page header and
// footer are documents of their own, shown in bands above and below the body while "show header
// and footer" is on and edited while "edit header and footer" is on. The control offers what the
// views use: commands by number (TextCommands.h) with their enabling and checking, character
// style bits, faces, sizes and colours, paragraph formats and spacing, tables built cell by cell
// (twips widths, per-side borders, shaded heading cells, column spans, nested cells), page
// margins, page breaks and per-page orientation, pictures at text positions with their tags,
// hidden markers, find and replace, undo, the caret by (line, column) (a line is a paragraph of
// the area being written), a text position at a window point, pages and printing page by page,
// and saving as rich text or plain text.
//
// The control reports to its owner through events (eventRaised): a message to show (2726), a
// click in the header or footer band (2731), a double click in the body (2732, the position
// notice).
#include "RichText/TextFormats.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class CPagedTextLayout;
class CTextPages;
class QPainter;
class QTextCursor;
class QTextDocument;
class QTextEdit;
class QTextTable;
class QTextTableCell;

class CRichTextControl : public QWidget
{
    Q_OBJECT

public:
    enum EArea { areaBody, areaHeader, areaFooter };
    enum EEvent { eventMessage = 2726, eventBandClick = 2731, eventPositionNotify = 2732 };
    enum ESaveFormat { saveText = 1, saveRichText = 3 };

    struct PageInfo
    {
        int pageWidth = 0; // twips, of the page the caret is on
        int leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
        int pageCount = 0;
        int currentPage = 0; // 1-based
        int lineCount = 0;
        int pictureCount = 0;
    };
    struct PictureInfo
    {
        bool isPicture = false;
        int attributes = 0;
        QRect rect; // in document units: (0, 0, width, height)
        int value = 0;
        int tag = 0;
    };

    explicit CRichTextControl(QWidget* parent = nullptr);
    ~CRichTextControl() override;

    QTextDocument* body() const;

    // A long run of writing (a report's fill): meanwhile the edit does not lay the text out at
    // each step; at the end the text is handed back to it whole. Nested scopes are one.
    void beginBulkWrite();
    void endBulkWrite();
    class BulkWrite
    {
    public:
        explicit BulkWrite(CRichTextControl& control) : m_control(&control) { m_control->beginBulkWrite(); }
        ~BulkWrite()
        {
            if (m_control) // not when the control went meanwhile
                m_control->endBulkWrite();
        }
        BulkWrite(const BulkWrite&) = delete;
        BulkWrite& operator=(const BulkWrite&) = delete;

    private:
        QPointer<CRichTextControl> m_control;
    };
    // During a bulk write: the edit shows a copy of what is written so far, read-only and laid out
    // as the whole text will be, with a note after it (when given), so that its first pages can be
    // read while the rest is written. At the end of the bulk write the edit takes the whole text
    // where the reader left the copy (the same scroll, caret and selection).
    void showWritten(const QString& note = {});
    bool isShowingWritten() const { return m_written != nullptr; }
    QTextDocument* header() const { return m_header.get(); }
    QTextDocument* footer() const { return m_footer.get(); }
    // The header or footer band as it shows on the screen: while the bands are shown and not
    // edited, a page-number field shows the number of the page at the top of the body's view.
    QString shownBandText(bool header) const;
    // Brings the bands' page numbers up to date at once (they follow the view shortly after it
    // scrolls or the text changes).
    void updateBandPageNumbers();
    QTextEdit* bodyEdit() const { return m_body; }
    QTextEdit* edit(EArea area) const;
    EArea area() const { return m_area; }

    // Commands.
    bool isCommandEnabled(int command) const;
    bool isCommandChecked(int command) const;
    bool runCommand(int command);

    // The whole text.
    void setPlainText(const QString& text);
    void clear();
    bool isModified() const;
    void setModified(bool modified);
    // The text as the document transfer carries it, and back (false: the bytes are no text of
    // the control's, nothing changed).
    QByteArray textData() const;
    bool setTextData(const QByteArray& data);

    // Caret and selection in the area being written.
    void caret(int* line, int* column) const;
    bool setCaret(int line, int column);
    bool selectRange(int firstLine, int firstColumn, int lastLine, int lastColumn);
    void caretToStart();
    void caretToLastLineStart();
    // A window point (control coordinates) as (line, column) of the body; false outside the text.
    bool positionAtPoint(const QPoint& point, int* line, int* column) const;
    EArea areaAt(const QPoint& point) const;
    // (line, column) of the body as an absolute text position (-1 when there is no such place).
    int absolutePosition(int line, int column) const;
    int lineCount() const;

    // Writing at the caret of the area being written.
    void insertText(const QString& text);
    void insertPageBreak(int orientation = 0);
    void setStyle(int bits, bool on);
    void setTextColor(const QColor& color);
    void setFontFace(const QString& face);
    void setPointSize(double points);
    void setParagraphSpacing(int twips);
    void setAlignment(Qt::Alignment alignment);
    // A paragraph format for cell text (alignment 2 right, else left) -> its id.
    int createParagraphFormat(int previous, int alignment);

    // Tables, cell by cell. A cell whose previous cell is 0 starts a table; text outside a cell,
    // a page break or the end of the fill (layOutTables) puts the open tables into the text.
    int createCell(bool newRow, int previousCell, bool start, int widthTwips, int emphasis, int left, int right,
                   int top, int bottom, int span);
    bool insertCellText(const QString& text, int paragraphFormat, int cell);
    void setRowProperty(int cell, int value);
    void nestCell(int cell, const QColor& color, int value, int parentCell);
    void layOutTables();
    // A table of rows x columns at the caret, for the user (equal widths over the text width).
    QTextTable* insertTable(int rows, int columns);
    // A table too long to be held cell by cell is written row by row as lines: each row one
    // paragraph, each cell's text after a tab. The paragraph format of such rows: a tab stop for
    // each column of the widths given (twips), at the column's left edge or, for a right-aligned
    // column, at its right edge, inside the padding of a table cell, its line never broken (the
    // columns may pass the margin, as a table's do) -> its id. A paragraph of rows costs the text
    // of its cells and little more, where a table costs far more a cell.
    int createRowFormat(const std::vector<int>& widths, const std::vector<bool>& rightAligned);
    // The paragraph at the caret of the area being written takes the paragraph format (0: a plain
    // paragraph); the paragraphs begun after it take it on.
    void setParagraphFormat(int id);

    // Hidden markers: the first marker at or after a position whose text contains the needle.
    bool findMarker(const QString& needle, int from, int* position, QString* text) const;
    // Plain text search from a position (forward); false when not found.
    bool findText(const QString& text, int from, bool matchCase, int* position, int* length) const;
    int replaceAll(const QString& text, const QString& with, bool matchCase);

    // Pages.
    const RichText::PageSetup& pageSetup() const { return m_setup; }
    void setPageSetup(const RichText::PageSetup& setup);
    void setPageMargins(int left, int right, int top, int bottom, int header = -1, int footer = -1);
    void setOrientation(int orientation);
    PageInfo pageInfo();
    int repaginate();
    // The layout of a long text for the screen, page by page (null while Qt lays the text out).
    CPagedTextLayout* pagedLayout() const;
    int pageOrientation(int page);
    void setPrinting(bool printing);
    bool isPrinting() const { return m_printing; }
    bool printPage(QPainter& painter, int page);
    // Into the page header (true) or footer (false): writing goes there until the header and
    // footer editing ends.
    void moveCaretToBand(bool header);

    // Pictures.
    int pictureCount() const { return int(m_pictures.size()); }
    PictureInfo pictureInfo(int id) const;
    bool setPictureInfo(int id, int attributes, int value, int tag);
    bool setPictureSize(int id, int width, int height);
    bool pictureLocation(int id, int* line, int* column) const;
    // Inserts a picture file at the caret -> its id, or -1 with the reason.
    int insertPictureFile(const QString& path, QString* error = nullptr);
    int insertPicture(const QImage& image);
    bool savePicture(int id, const QString& path) const;
    QImage picture(int id) const;

    // Saving: rich text or plain text (UTF-8, CR LF) through a save file; false with the reason.
    void setSaveFormat(int format) { m_saveFormat = format; }
    bool save(const QString& path, QString* error = nullptr) const;
    QByteArray richText() const;
    QString plainText() const;

    // The text's own messages (a search that found nothing, a picture that cannot be read).
    void raiseMessage(const QString& text, const QString& caption);

Q_SIGNALS:
    // An event of the control for its owner (EEvent): code and data as the event gives them.
    void eventRaised(int event, int code, const QVariant& data);
    // The user changed the text (typing, pasting, a command).
    void textChanged();
    // The edit shows what a bulk write has written so far (showWritten).
    void writtenShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Run
    {
        QString text;
        QTextCharFormat format;
        int paragraphFormat = -1;
    };
    struct Cell
    {
        int id = 0;
        int table = 0;
        bool newRow = false;
        int width = 0;
        int emphasis = 0;
        int borders[4] = {0, 0, 0, 0};
        int span = 1;
        int parent = 0;
        int rowProperty = 0;
        // The cell's content in order: runs of text and nested tables (a run with a table id).
        std::vector<std::pair<Run, int>> content;
    };
    struct PendingTable
    {
        int id = 0;
        int parentCell = 0;
        std::vector<std::vector<int>> rows; // cell ids
    };

    QTextCursor cursor() const;
    QTextCursor writeCursor();
    // The document of the area being written.
    QTextDocument* areaText() const;
    void setCursor(const QTextCursor& cursor);
    void mergeFormat(const QTextCharFormat& format);
    void writeTable(QTextCursor& at, const PendingTable& table);
    void fillCell(QTextTableCell& tc, const Cell& cell);
    // The pages no longer stand for the text (layout: and the screen's pages are counted again,
    // for a change of the paper, the margins or the bands).
    void invalidatePages(bool layout = false);
    // A long text is laid out for the screen page by page, where its pages can be counted from
    // measures; else by Qt, whole.
    void fitBodyLayout();
    // The pages of the text (and of a copy shown during a bulk write) are counted ahead while the
    // edit is seen, else only as far as they are asked for.
    void countPagesAhead(bool seen);
    void connectBody();
    void updateBands();
    void updateEditWidth();
    // The bands' page numbers are brought up to date shortly (coalescing scrolls and changes).
    void scheduleBandPageNumbers();
    bool findAndSelect(bool fromStart);
    bool runFindDialog(bool replace);

    QTextEdit* m_body = nullptr;
    QTextDocument* m_bodyText = nullptr; // the body (owned here, shown by m_body)
    QTextDocument* m_bulkText = nullptr; // the text being written in a bulk write
    std::unique_ptr<QTextDocument> m_written; // what the edit shows of it meanwhile (showWritten)
    bool m_readOnlyBefore = false;            // the edit's read-only state before that
    int m_bulk = 0;
    QTextCursor m_bulkCursor;
    QTextEdit* m_headerEdit = nullptr;
    QTextEdit* m_footerEdit = nullptr;
    std::unique_ptr<QTextDocument> m_header;
    std::unique_ptr<QTextDocument> m_footer;
    // The copies of the bands shown with their page-number fields filled in.
    std::unique_ptr<QTextDocument> m_headerShown;
    std::unique_ptr<QTextDocument> m_footerShown;
    bool m_bandNumbersPending = false;
    EArea m_area = areaBody;
    bool m_showBands = true;
    bool m_editBands = false;
    bool m_showMarks = false;
    bool m_hidden = false; // text written now is hidden (a marker)
    bool m_printing = false;
    int m_saveFormat = saveRichText;
    RichText::PageSetup m_setup;
    QTextCharFormat m_format;
    std::map<int, QTextBlockFormat> m_paragraphFormats;
    int m_nextParagraphFormat = 1;
    std::map<int, Cell> m_cells;
    std::map<int, PendingTable> m_tables;
    std::vector<int> m_openTables; // top-level tables not yet in the text
    int m_nextCell = 1;
    int m_nextTable = 1;
    struct Picture
    {
        QImage image;
        int attributes = 0x80;
        int value = 0;
        int tag = 0;
        QSize size;
    };
    std::vector<Picture> m_pictures;
    std::shared_ptr<CTextPages> m_pages;
    QPointer<CPagedTextLayout> m_paged;
    QString m_findText;
    QString m_replaceText;
    bool m_matchCase = false;
};
