/*
 * Runs a text control made of a body and two bands, header and footer: commands, writing, tables
 * built cell by cell, search, pages, pictures and saving. Commands and writing go to the area in
 * m_area through cursor() and setCursor(). During a bulk write body() and the body's cursor mean a
 * copy, which takes the text's place when the outermost endBulkWrite runs. Cells given by
 * createCell wait in m_cells and m_tables until layOutTables writes them at the caret, so methods
 * that write to the body or read it whole call it first. m_pages keeps the last pages counted; a
 * change of the text or of the page set-up drops it, and repaginate fills it again.
 */
#include "RichText/RichTextControl.h"

#include "QMTCore/SafeFileDevice.h"
#include "RichText/PagedTextLayout.h"
#include "RichText/RtfWriter.h"
#include "RichText/TextCommands.h"
#include "RichText/TextPages.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace RichText;

namespace {

// The ids under which runFindDialog fills the dialog's fields and reads them back. The field for
// the replacement exists only in the replace dialog, so its id may be used only there.
constexpr int kFindWhat = 1152;
constexpr int kReplaceWith = 1153;
constexpr int kMatchCase = 1041;
// The start of the name a picture's resource has in the document. pictureName adds the id, and
// insertPicture uses the same name for the resource and for the image format, which is how the
// image is found when it is drawn.
constexpr const char* kPictureScheme = "brevant-picture:";
// Rows of a long table laid out as one piece.
constexpr int kTableChunk = 100;
// A text of this many paragraphs (a table's cell holds one) or more is laid out for the screen
// page by page.
constexpr int kPagedParagraphs = 5000;

// A block format for a new paragraph: the old one without its page break and section start.
QTextBlockFormat continuing(QTextBlockFormat f)
{
    f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    // The property is removed, not set to zero, so that the new paragraph carries no trace of a
    // section.
    f.clearProperty(propSectionOrientation);
    return f;
}

QString pictureName(int id)
{
    return QString::fromLatin1(kPictureScheme) + QString::number(id);
}

// The find and replace dialog of the text control.
class CFindDialog : public CDialog
{
public:
    // The fields get their ids here, as the caller knows them by id alone. In the replace dialog
    // the accepting button reads "Replace All", since runFindDialog then replaces every occurrence
    // at once and does not step through them.
    CFindDialog(bool replace, QWidget* parent) : CDialog(parent)
    {
        SetWindowText(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Find what:"), SetDlgCtrlID(new QLineEdit, kFindWhat));
        if (replace)
            form->addRow(QStringLiteral("Replace with:"), SetDlgCtrlID(new QLineEdit, kReplaceWith));
        form->addRow(SetDlgCtrlID(new QCheckBox(QStringLiteral("Match case")), kMatchCase));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(addButton(IDOK, replace ? QStringLiteral("Replace All") : QStringLiteral("Find Next")));
        buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addLayout(buttons);
    }
};

} // namespace

// Builds the three edits one below the other and gives each a document the control owns. The
// documents must outlive any exchange of what an edit shows: the bands switch between their own
// text and a copy with page numbers, the body between its text and the copies of a bulk write.
CRichTextControl::CRichTextControl(QWidget* parent)
    : QWidget(parent), m_header(std::make_unique<QTextDocument>()), m_footer(std::make_unique<QTextDocument>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto band = [this](QTextDocument* doc) {
        auto* e = new QTextEdit(this);
        e->setDocument(doc);
        e->setReadOnly(true);
        e->setFixedHeight(56);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setStyleSheet(QStringLiteral("QTextEdit { background: #f4f4f4; }"));
        // The filter sits on the viewport because mouse events arrive there, not at the edit
        // itself.
        e->viewport()->installEventFilter(this);
        return e;
    };
    m_headerEdit = band(m_header.get());
    m_body = new QTextEdit(this);
    // Owned by the control and not by the edit, so that setDocument in endBulkWrite does not
    // delete it; that method deletes the old text itself once the edit has let go of it.
    m_bodyText = new QTextDocument(this);
    m_body->setDocument(m_bodyText);
    m_body->setAcceptRichText(true);
    m_body->viewport()->installEventFilter(this);
    // The body's edit is watched besides its viewport: key presses, Show and Hide come to the
    // edit, mouse presses to the viewport.
    m_body->installEventFilter(this);
    m_footerEdit = band(m_footer.get());
    layout->addWidget(m_headerEdit);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_footerEdit);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    for (QTextDocument* d : {m_body->document(), m_header.get(), m_footer.get()}) {
        d->setDefaultFont(font);
        // The body alone can have its changes undone. The bands run without undo.
        d->setUndoRedoEnabled(d == m_body->document());
    }
    m_format.setFont(font);
    connectBody();
    for (QTextEdit* band : {m_headerEdit, m_footerEdit})
        connect(band->document(), &QTextDocument::contentsChanged, this, [this, band] {
            // The height of a band bears on the pages, but the body's layout hears nothing of a
            // change in another document, so it is told outright.
            invalidatePages(true);
            // A band is as tall as its text (two lines at least, eight at most).
            const int line = band->fontMetrics().lineSpacing();
            const int text = int(std::ceil(band->document()->size().height()));
            // With a line of 16, a text 50 high and a frame of 1 the band becomes 50 + 2 + 4 = 56,
            // which lies between the bounds 2 * 16 + 8 = 40 and 8 * 16 + 8 = 136.
            band->setFixedHeight(std::clamp(text + 2 * band->frameWidth() + 4, 2 * line + 8, 8 * line + 8));
        });
    for (QTextDocument* d : {m_header.get(), m_footer.get()})
        connect(d, &QTextDocument::contentsChanged, this, [this] { scheduleBandPageNumbers(); });
    // Scrolling can bring another page to the top of the view, and the bands show the number of
    // that page.
    connect(m_body->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scheduleBandPageNumbers(); });
    updateEditWidth();
    updateBands();
    setFocusProxy(m_body);
}

// Gathers many calls into one update: the first starts a timer of 50 ms, those that come before it
// fires return at once. Without this each step of scrolling and each change in a band would copy
// both bands.
void CRichTextControl::scheduleBandPageNumbers()
{
    if (m_bandNumbersPending)
        return;
    m_bandNumbersPending = true;
    QTimer::singleShot(50, this, [this] {
        // updateBandPageNumbers may have run directly since the timer started; it clears the flag,
        // and nothing is left to do.
        if (!m_bandNumbersPending)
            return;
        // The flag must fall before the call below, or scheduleBandPageNumbers would return at
        // once and the update would be lost until something else asked for it.
        m_bandNumbersPending = false;
        // Not while a bulk write fills the text: once it is done.
        if (m_bulk > 0)
            scheduleBandPageNumbers();
        else
            updateBandPageNumbers();
    });
}

// Gives each band's edit either the band's own text or a copy with the page number filled in. The
// copy is shown when the bands are visible, not being edited and hold a page number field; the
// band's own text stays untouched, so its fields survive.
void CRichTextControl::updateBandPageNumbers()
{
    m_bandNumbersPending = false;
    const bool numbers = m_showBands && !m_editBands;
    const struct
    {
        QTextEdit* edit;
        QTextDocument* band;
        std::unique_ptr<QTextDocument>* shown;
    } bands[] = {{m_headerEdit, m_header.get(), &m_headerShown}, {m_footerEdit, m_footer.get(), &m_footerShown}};
    // Found at most once and used for both bands, and not at all when neither needs a number,
    // because finding it may mean counting pages.
    int page = -1;
    for (const auto& b : bands) {
        if (!numbers || !RichText::hasPageNumberField(*b.band)) {
            // The edit goes back to the band's text before the reset below frees the copy it may
            // be showing. The test spares an edit that shows the right document already, as
            // setDocument would reset its caret.
            if (b.edit->document() != b.band)
                b.edit->setDocument(b.band);
            b.shown->reset();
            continue;
        }
        if (page < 0) {
            // The page of the text at the top of the body's view, as the pages are laid out; at
            // the start of a text that starts no page of its own, the first (no pages needed).
            const int top = m_body->cursorForPosition(QPoint(0, 0)).position();
            if (!m_pages && top == 0
                && !(m_bodyText->begin().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                page = 0;
            else if (m_paged && !m_pages && m_bulk == 0)
                page = m_paged->pageOf(top); // the pages counted as far as the view
            else {
                // No page layout to ask, or a bulk write is running and the layout belongs to the
                // text before it: the pages of the whole text are counted.
                if (!m_pages)
                    repaginate();
                page = m_pages->pageOf(top);
            }
        }
        auto copy = std::unique_ptr<QTextDocument>(b.band->clone());
        RichText::showPageNumber(*copy, page);
        // The edit takes the new copy first. The assignment after it frees the old copy, which
        // must no longer be on show by then.
        b.edit->setDocument(copy.get());
        *b.shown = std::move(copy);
    }
}

// The text as the reader sees it, with the page number in place of the field when a numbered copy
// is shown.
QString CRichTextControl::shownBandText(bool header) const
{
    return (header ? m_headerEdit : m_footerEdit)->document()->toPlainText();
}

CRichTextControl::~CRichTextControl() = default;

// The document that writing and reading mean. While a bulk write runs that is the copy, though the
// edit still shows m_bodyText or a copy from showWritten.
QTextDocument* CRichTextControl::body() const
{
    return m_bulk > 0 ? m_bulkText : m_bodyText;
}

// Called for the first text and again for the one that takes its place after a bulk write. The
// connections of the replaced text end when it is deleted.
void CRichTextControl::connectBody()
{
    connect(m_bodyText, &QTextDocument::contentsChanged, this, [this] { invalidatePages(); });
    // What can be undone is the user's: the text's own writing runs without undo.
    connect(m_bodyText, &QTextDocument::undoCommandAdded, this, [this] { Q_EMIT textChanged(); });
}

// Calls may be nested: the first makes the copy, the others raise the count. Each needs its
// endBulkWrite, and the outermost puts the copy in place.
void CRichTextControl::beginBulkWrite()
{
    if (m_bulk++ > 0)
        return;
    // The writing goes into a copy that nothing lays out; the edit keeps showing the text as it
    // was until the copy takes its place.
    m_bulkText = m_bodyText->clone(this);
    // A copy without undo does not gather a step for every piece written.
    m_bulkText->setUndoRedoEnabled(false);
    // Pages found meanwhile stand for the text only until it changes.
    connect(m_bulkText, &QTextDocument::contentsChanged, this, [this] { invalidatePages(); });
    const QTextCursor caret = m_body->textCursor();
    // A clone has the same characters at the same positions, so the caret's position carries over
    // as a number. The edit's own cursor cannot be used, since it belongs to the other document.
    m_bulkCursor = QTextCursor(m_bulkText);
    m_bulkCursor.setPosition(caret.position());
    // Pages counted for the old text do not hold for the copy that body() means from here on.
    invalidatePages();
}

// Shows what a bulk write has written so far, with an optional note as a last paragraph. It does
// nothing outside a bulk write. The reader gets a read-only copy, so the writing can go on in
// m_bulkText without the edit laying out each change.
void CRichTextControl::showWritten(const QString& note)
{
    if (m_bulk == 0)
        return;
    // Tables still waiting would be absent from the copy.
    layOutTables();
    auto copy = std::unique_ptr<QTextDocument>(m_bulkText->clone());
    copy->setUndoRedoEnabled(false);
    // The note goes into the shown copy alone and never into the text being written.
    if (!note.isEmpty()) {
        QTextCursor end(copy.get());
        end.movePosition(QTextCursor::End);
        end.insertBlock(QTextBlockFormat(), m_format);
        end.insertText(note, m_format);
    }
    // Laid out as the whole text will be: page by page where its pages can be counted from
    // measures, so that the pages stand where they will stand.
    auto* layout = new CPagedTextLayout(copy.get(), m_setup, m_header.get(), m_footer.get());
    layout->setCountingAhead(m_body->isVisible());
    copy->setDocumentLayout(layout);
    // setDocumentLayout deletes the layout given before, and the call to documentLayout makes Qt's
    // own at once, before the edit takes the document.
    if (!layout->measurable()) {
        copy->setDocumentLayout(nullptr);
        copy->documentLayout();
    }
    // Remembered at the first copy only. At a later one the edit is read-only because of this
    // method, and the user's own setting would be lost.
    if (!m_written)
        m_readOnlyBefore = m_body->isReadOnly();
    m_body->setReadOnly(true);
    // A first copy is read from its start; a later one where the reader is.
    const int scroll = m_written ? m_body->verticalScrollBar()->value() : 0;
    // The order matters: the edit lets go of the earlier copy here, and the assignment below frees
    // it.
    m_body->setDocument(copy.get());
    m_written = std::move(copy);
    m_body->verticalScrollBar()->setValue(scroll);
    Q_EMIT writtenShown();
}

// Ends one level of bulk writing; at the outermost the copy becomes the body. Caret, scroll
// position and read-only state are carried over from what the edit showed meanwhile. A call
// without a matching begin leaves the count at 0.
void CRichTextControl::endBulkWrite()
{
    if (m_bulk == 0 || m_bulk > 1) {
        m_bulk = std::max(0, m_bulk - 1);
        return;
    }
    // Must come while m_bulk still counts: body() and cursor() then mean the copy, and the waiting
    // tables go into it.
    layOutTables();
    m_bulk = 0;
    const int position = m_bulkCursor.position();
    m_bulkCursor = QTextCursor();
    // Where the reader left the copy shown meanwhile.
    const bool shown = m_written != nullptr;
    // Read before the edit changes documents, which resets its cursor and its scroll bar.
    const QTextCursor read = m_body->textCursor();
    const int anchor = read.anchor(), at = read.position();
    const int scroll = m_body->verticalScrollBar()->value();
    QTextDocument* old = m_bodyText;
    // The copy becomes the text and m_bulkText is emptied, in keeping with m_bulk being 0: body()
    // now gives m_bodyText.
    m_bodyText = m_bulkText;
    m_bulkText = nullptr;
    connectBody();
    // Given whole to the edit, the text is laid out lazily: a long one page by page, as it is
    // seen, else a piece at a time from its start.
    fitBodyLayout();
    m_body->setDocument(m_bodyText);
    // Deleted after the edit has taken the new text, not before, as the edit would otherwise hold
    // a document that is gone.
    delete old;
    if (shown) {
        m_written.reset();
        m_body->setReadOnly(m_readOnlyBefore);
        // The last position a cursor can take: characterCount includes the end of the last
        // paragraph, so "abc" counts 4 and its last position is 3. The copy shown may have been
        // longer by its note, hence the limits below.
        const int last = m_bodyText->characterCount() - 1;
        if (anchor > 0 || at > 0) {
            QTextCursor caret(m_bodyText);
            caret.setPosition(std::min(anchor, last));
            caret.setPosition(std::min(at, last), QTextCursor::KeepAnchor);
            m_body->setTextCursor(caret);
        }
        // Once the edit has taken the text's height.
        QScrollBar* bar = m_body->verticalScrollBar();
        bar->setValue(scroll);
        // Set now and once more when the event loop runs, since a scroll bar cuts a value down to
        // its present range. With the bar as the timer's context the call is dropped if the bar is
        // gone by then.
        QTimer::singleShot(0, bar, [bar, scroll] { bar->setValue(scroll); });
    } else if (position > 0) {
        // The caret is given back where it was (at the start it is there already: setting it
        // lays the text out up to it).
        QTextCursor caret(m_bodyText);
        caret.setPosition(std::min(position, m_bodyText->characterCount() - 1));
        m_body->setTextCursor(caret);
    }
    invalidatePages();
    scheduleBandPageNumbers();
}

QTextEdit* CRichTextControl::edit(EArea area) const
{
    return area == areaHeader ? m_headerEdit : area == areaFooter ? m_footerEdit : m_body;
}

// The caret of the current area. During a bulk write the body's caret is m_bulkCursor, because the
// edit's cursor stands in another document; a band keeps the cursor of its edit.
QTextCursor CRichTextControl::cursor() const
{
    if (m_bulk > 0 && m_area == areaBody)
        return m_bulkCursor;
    return edit(m_area)->textCursor();
}

QTextDocument* CRichTextControl::areaText() const
{
    return m_area == areaBody ? body() : edit(m_area)->document();
}

QTextCursor CRichTextControl::writeCursor()
{
    // Writing goes in at the caret and moves it along (the edit's own cursor follows text put in
    // at its place); it is set only when a selection must be let go, since setting the caret
    // lays the text out up to it.
    QTextCursor c = cursor();
    if (c.hasSelection()) {
        c.clearSelection();
        setCursor(c);
    }
    return c;
}

// The counterpart of cursor(): it sets the caret where that method will read it. The cursor given
// must belong to areaText(), as a cursor of another document is not taken by the edit.
void CRichTextControl::setCursor(const QTextCursor& cursor)
{
    if (m_bulk > 0 && m_area == areaBody)
        m_bulkCursor = cursor;
    else
        edit(m_area)->setTextCursor(cursor);
}

// Drops the counted pages. A change of the text leaves layout false, since the page layout hears
// of it from the document itself; the set-up, the header and the footer lie outside that document,
// and their callers pass true.
void CRichTextControl::invalidatePages(bool layout)
{
    m_pages.reset();
    if (layout && m_paged)
        m_paged->invalidate();
}

// Null while Qt's own layout serves the text.
CPagedTextLayout* CRichTextControl::pagedLayout() const
{
    return m_paged;
}

// Chooses the layout for m_bodyText by its number of paragraphs: from kPagedParagraphs on page by
// page, if the pages can be counted from measures, else Qt's own. endBulkWrite calls it before the
// edit takes the text, so that the edit does not start laying it out the other way.
void CRichTextControl::fitBodyLayout()
{
    if (m_paged && m_paged->document() == m_bodyText)
        return;
    // A layout kept from here belonged to an earlier text and goes with that text.
    m_paged = nullptr;
    if (m_bodyText->blockCount() < kPagedParagraphs)
        return;
    // Put in place before the pages are counted (the first now, the rest in steps): Qt's layout
    // would lay the text out up to each place the counting looks at.
    auto* layout = new CPagedTextLayout(m_bodyText, m_setup, m_header.get(), m_footer.get());
    layout->setCountingAhead(m_body->isVisible());
    m_bodyText->setDocumentLayout(layout);
    if (!layout->measurable()) {
        // This deletes the new layout. m_paged is set only after the test, so it does not point to
        // a deleted one.
        m_bodyText->setDocumentLayout(nullptr);
        m_bodyText->documentLayout(); // Qt's own, made now
        return;
    }
    m_paged = layout;
    // A change that leaves pages that cannot be counted from measures gives the text back to Qt's
    // layout.
    connect(
        layout, &CPagedTextLayout::notMeasurable, this,
        [this, layout] {
            // The call is queued, as the slot deletes the very layout that sent the signal. By the
            // time it runs another text may have taken the place of this one; the comparison then
            // leaves the new layout alone.
            if (m_paged != layout)
                return;
            m_paged = nullptr;
            m_bodyText->setDocumentLayout(nullptr);
            m_bodyText->documentLayout();
        },
        Qt::QueuedConnection);
}

// Brings the bands in line with m_showBands and m_editBands. Editing makes them visible even when
// they are not shown otherwise.
void CRichTextControl::updateBands()
{
    m_headerEdit->setVisible(m_showBands || m_editBands);
    m_footerEdit->setVisible(m_showBands || m_editBands);
    // Edited, the bands show their own text with its fields; shown, their page numbers.
    if (m_editBands) {
        m_headerEdit->setDocument(m_header.get());
        m_footerEdit->setDocument(m_footer.get());
    }
    m_headerEdit->setReadOnly(!m_editBands);
    m_footerEdit->setReadOnly(!m_editBands);
    // After editing, the copies with page numbers come back through this call; until it fires the
    // bands keep showing their own text.
    scheduleBandPageNumbers();
}

// All three edits wrap at one fixed width, whatever the size of the window, so that lines break on
// the screen near where they break on paper. The width is rounded to whole pixels, as the edit
// takes no fractions.
void CRichTextControl::updateEditWidth()
{
    // The body wraps at the text width of the first page, as it prints.
    const double width = twipsToUnits(m_setup.textWidth(m_setup.orientation));
    m_body->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_body->setLineWrapColumnOrWidth(int(std::lround(width)));
    for (QTextEdit* e : {m_headerEdit, m_footerEdit}) {
        e->setLineWrapMode(QTextEdit::FixedPixelWidth);
        e->setLineWrapColumnOrWidth(int(std::lround(width)));
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CRichTextControl::isCommandEnabled(int command) const
{
    const QTextCursor c = cursor();
    // This also turns off the editing commands for the body while showWritten has a copy on show,
    // since it makes the edit read-only.
    const bool editable = !edit(m_area)->isReadOnly();
    const bool inTable = c.currentTable() != nullptr;
    switch (command) {
    case tcShowParagraphMarks:
    case tcSelectAll:
    case tcFind:
    case tcReplace:
    case tcZoomIn:
    case tcZoomOut:
    case tcShowHeaderFooter:
    case tcEditHeaderFooter:
    case tcRepaginate:
    case tcPrint:
    case tcPrintPreview:
        return true;
    case tcFindNext:
        return !m_findText.isEmpty();
    case tcCopy:
        return c.hasSelection();
    case tcCut:
    case tcDelete:
        return editable && c.hasSelection();
    case tcPaste:
    case tcPasteText:
        return editable && edit(m_area)->canPaste();
    case tcUndo:
        return editable && areaText()->isUndoAvailable();
    case tcRedo:
        return editable && areaText()->isRedoAvailable();
    case tcBold:
    case tcItalic:
    case tcUnderline:
    case tcStrike:
    case tcSuperscript:
    case tcSubscript:
    case tcPlainText:
    case tcFontLarger:
    case tcFontSmaller:
    case tcAlignLeft:
    case tcAlignRight:
    case tcAlignCenter:
    case tcAlignJustify:
    case tcIndent:
    case tcOutdent:
        return editable;
    case tcInsertPageBreak:
    case tcInsertLandscapePage:
    case tcInsertPortraitPage:
    case tcInsertPicture:
        // A page break or a new section cannot start inside a table, and so these commands ask for
        // a caret outside one. Pictures follow the same rule here.
        return editable && m_area == areaBody && !inTable;
    case tcInsertTable:
        return editable && m_area == areaBody;
    case tcInsertRowAbove:
    case tcInsertRowBelow:
    case tcInsertColumnLeft:
    case tcInsertColumnRight:
    case tcDeleteRows:
    case tcDeleteColumns:
        return editable && inTable;
    case tcMergeCells:
        return editable && inTable && c.hasComplexSelection();
    case tcSplitCell:
        // A cell counts as splittable by the columns it spans. One that spans a single column has
        // nothing to give back.
        return editable && inTable && c.currentTable()->cellAt(c).columnSpan() > 1;
    case tcPageNumberField:
        return m_area != areaBody;
    default:
        return false;
    }
}

// The state is read from the format at the caret; for a selection this is the format at the
// selection's caret end and not a sum over it.
bool CRichTextControl::isCommandChecked(int command) const
{
    const QTextCursor c = cursor();
    const QTextCharFormat f = c.charFormat();
    // The mask removes vertical alignment bits, which would make the comparisons below fail.
    const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    switch (command) {
    case tcShowParagraphMarks:
        return m_showMarks;
    case tcBold:
        // Weights from DemiBold up count as bold, so a text in a half-bold face shows the command
        // checked and a toggle takes the weight back to normal.
        return f.fontWeight() >= QFont::DemiBold;
    case tcItalic:
        return f.fontItalic();
    case tcUnderline:
        return f.fontUnderline();
    case tcStrike:
        return f.fontStrikeOut();
    case tcSuperscript:
        return f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    case tcSubscript:
        return f.verticalAlignment() == QTextCharFormat::AlignSubScript;
    case tcAlignLeft:
        // A paragraph whose format names no alignment gives 0 and stands at the left.
        return a == Qt::AlignLeft || a == Qt::AlignLeading || a == 0;
    case tcAlignRight:
        return a == Qt::AlignRight || a == Qt::AlignTrailing;
    case tcAlignCenter:
        return a == Qt::AlignHCenter;
    case tcAlignJustify:
        return a == Qt::AlignJustify;
    case tcShowHeaderFooter:
        return m_showBands;
    case tcEditHeaderFooter:
        return m_editBands;
    default:
        return false;
    }
}

// Runs a command on the current area and tells whether it was carried out. The check at the start
// is what allows the cases below to use currentTable() without a test for null: the table commands
// are enabled only with the caret in a table.
bool CRichTextControl::runCommand(int command)
{
    if (!isCommandEnabled(command))
        return false;
    QTextEdit* e = edit(m_area);
    QTextCursor c = e->textCursor();
    // Sets the style to the opposite of what the caret shows, for a mixed selection as well: the
    // whole selection ends up in one state.
    auto toggle = [&](int bit) { setStyle(bit, !isCommandChecked(command)); };
    switch (command) {
    case tcShowParagraphMarks: {
        m_showMarks = !m_showMarks;
        QTextOption option = body()->defaultTextOption();
        option.setFlags(m_showMarks ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                                    : QTextOption::Flags());
        body()->setDefaultTextOption(option);
        return true;
    }
    case tcBold:
        toggle(styleBold);
        return true;
    case tcItalic:
        toggle(styleItalic);
        return true;
    case tcUnderline:
        toggle(styleUnderline);
        return true;
    case tcStrike:
        toggle(styleStrike);
        return true;
    case tcSuperscript:
        toggle(styleSuperscript);
        return true;
    case tcSubscript:
        toggle(styleSubscript);
        return true;
    case tcPlainText:
        setStyle(styleBold | styleItalic | styleUnderline | styleStrike | styleSuperscript | styleSubscript, false);
        return true;
    case tcFontLarger:
    case tcFontSmaller: {
        // fontPointSize gives 0 when the format names no size. 10 is the size of the default font
        // set in the constructor, so "larger" on plain text gives 11.
        const double size = c.charFormat().fontPointSize() > 0 ? c.charFormat().fontPointSize() : 10.0;
        setPointSize(std::max(1.0, size + (command == tcFontLarger ? 1 : -1)));
        return true;
    }
    case tcAlignLeft:
        setAlignment(Qt::AlignLeft);
        return true;
    case tcAlignRight:
        setAlignment(Qt::AlignRight);
        return true;
    case tcAlignCenter:
        setAlignment(Qt::AlignHCenter);
        return true;
    case tcAlignJustify:
        setAlignment(Qt::AlignJustify);
        return true;
    case tcIndent:
    case tcOutdent: {
        QTextBlockFormat f = c.blockFormat();
        // 360 twips are a quarter of an inch. The maximum below keeps an outdent from pushing the
        // paragraph out over the left margin.
        const double step = twipsToUnits(360);
        f.setLeftMargin(std::max(0.0, f.leftMargin() + (command == tcIndent ? step : -step)));
        c.setBlockFormat(f);
        return true;
    }
    case tcCut:
        e->cut();
        return true;
    case tcCopy:
        e->copy();
        return true;
    case tcPaste:
        e->paste();
        return true;
    case tcPasteText: {
        // The text alone is taken from the clipboard, and the formats it may also hold are left
        // behind. Without any text the command reports that nothing was done.
        const QString text = QApplication::clipboard()->text();
        if (text.isEmpty())
            return false;
        c.insertText(text);
        return true;
    }
    case tcDelete:
        c.removeSelectedText();
        return true;
    case tcSelectAll:
        e->selectAll();
        return true;
    case tcFind:
        return runFindDialog(false);
    case tcFindNext:
        return findAndSelect(false);
    case tcReplace:
        return runFindDialog(true);
    case tcUndo:
        e->undo();
        return true;
    case tcRedo:
        e->redo();
        return true;
    case tcInsertPageBreak:
        insertPageBreak();
        return true;
    case tcInsertLandscapePage:
        // insertPageBreak takes 2 for landscape and 1 for portrait; without an argument it starts
        // a page and no section.
        insertPageBreak(2);
        return true;
    case tcInsertPortraitPage:
        insertPageBreak(1);
        return true;
    case tcInsertTable:
        return insertTable(2, 2) != nullptr;
    case tcInsertRowAbove:
    case tcInsertRowBelow: {
        QTextTable* t = c.currentTable();
        const int row = t->cellAt(c).row();
        // insertRows puts the new row before the index given, so "below" passes the next row. With
        // the caret in row 2 the two commands give 2 and 3. The columns below work alike.
        t->insertRows(command == tcInsertRowAbove ? row : row + 1, 1);
        return true;
    }
    case tcInsertColumnLeft:
    case tcInsertColumnRight: {
        QTextTable* t = c.currentTable();
        const int column = t->cellAt(c).column();
        t->insertColumns(command == tcInsertColumnLeft ? column : column + 1, 1);
        return true;
    }
    case tcDeleteRows:
    case tcDeleteColumns: {
        QTextTable* t = c.currentTable();
        int firstRow = 0, rows = 0, firstColumn = 0, columns = 0;
        // With several cells selected their rows and columns go together; else the single cell at
        // the caret decides. Selecting rows 2 to 4 gives firstRow 2 and rows 3.
        if (c.hasComplexSelection())
            c.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
        else {
            const QTextTableCell cell = t->cellAt(c);
            firstRow = cell.row();
            firstColumn = cell.column();
            rows = columns = 1;
        }
        if (command == tcDeleteRows)
            t->removeRows(firstRow, rows);
        else
            t->removeColumns(firstColumn, columns);
        return true;
    }
    case tcMergeCells:
        c.currentTable()->mergeCells(c);
        return true;
    case tcSplitCell: {
        QTextTable* t = c.currentTable();
        const QTextTableCell cell = t->cellAt(c);
        // Takes the merged cell apart at its upper left corner, leaving there a cell of one row
        // and one column.
        t->splitCell(cell.row(), cell.column(), 1, 1);
        return true;
    }
    case tcInsertPicture:
        return false; // the view asks for the file (a dialog of its own)
    case tcZoomIn:
        m_body->zoomIn(1);
        return true;
    case tcZoomOut:
        m_body->zoomOut(1);
        return true;
    case tcShowHeaderFooter:
        m_showBands = !m_showBands;
        updateBands();
        return true;
    case tcEditHeaderFooter:
        m_editBands = !m_editBands;
        // Once the bands are no longer edited, writing must go to the body again; a band may then
        // show a copy with page numbers.
        if (!m_editBands)
            m_area = areaBody;
        updateBands();
        return true;
    case tcPageNumberField: {
        // The property goes on a copy of m_format. Set on m_format itself it would mark everything
        // written afterwards as a page number field.
        QTextCharFormat f = m_format;
        f.setProperty(propPageNumberField, true);
        c.insertText(QStringLiteral("#"), f);
        e->setTextCursor(c);
        return true;
    }
    case tcRepaginate:
        repaginate();
        return true;
    case tcPrint:
    case tcPrintPreview:
        return false; // printing belongs to the view (its printer and dialogs)
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Whole text

void CRichTextControl::setPlainText(const QString& text)
{
    // The text goes through insertText, so a form feed starts a page and the current format
    // applies, unlike in setTextData.
    clear();
    insertText(text);
}

void CRichTextControl::clear()
{
    // Cells and tables not yet written are dropped, not laid out. The counters for new cells,
    // tables and paragraph formats run on, so an id handed out before cannot hit something made
    // later; picture ids start again from 0.
    m_cells.clear();
    m_tables.clear();
    m_openTables.clear();
    m_pictures.clear();
    m_paragraphFormats.clear();
    // Turning undo off also discards the steps kept so far, which would refer to text that is
    // gone. eventFilter turns it on again at the user's first key or mouse press in the body.
    body()->setUndoRedoEnabled(false);
    body()->clear();
    m_area = areaBody;
    m_area = areaBody;
    setCursor(QTextCursor(body()));
    invalidatePages();
}

bool CRichTextControl::isModified() const
{
    return body()->isModified();
}

void CRichTextControl::setModified(bool modified)
{
    body()->setModified(modified);
}

// HTML as Qt writes it. It begins with the document type by which setTextData tells HTML from
// plain text.
QByteArray CRichTextControl::textData() const
{
    return body()->toHtml().toUtf8();
}

// Takes HTML or plain text in UTF-8 and replaces the body. Data in another encoding is refused
// before anything is cleared, so the old text stays.
bool CRichTextControl::setTextData(const QByteArray& data)
{
    const QString text = QString::fromUtf8(data);
    // Bytes that are not UTF-8 decode to the replacement character. The same character may also
    // stand in the text by right, as the three bytes searched for; only when those are absent does
    // it prove a decoding error.
    if (text.contains(QChar::ReplacementCharacter) && !data.contains("\xEF\xBF\xBD"))
        return false; // not UTF-8 text
    clear();
    if (text.startsWith(QLatin1String("<!DOCTYPE HTML"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("<html")))
        body()->setHtml(text);
    else {
        QString plain = text;
        // The pair is replaced first. The other way round each "\r\n" would become two line ends
        // and leave an empty paragraph.
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        // A line end at the very end closes the last line and opens no new one: "a\r\nb\r\n"
        // becomes "a\nb" and gives two paragraphs.
        if (plain.endsWith(u'\n'))
            plain.chop(1);
        body()->setPlainText(plain);
    }
    m_area = areaBody;
    setCursor(QTextCursor(body()));
    fitBodyLayout();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Caret

void CRichTextControl::caret(int* line, int* column) const
{
    // Line and column both count from 0. The line is a paragraph, however many lines it takes on
    // the screen.
    const QTextCursor c = cursor();
    *line = c.block().blockNumber();
    *column = c.position() - c.block().position();
}

bool CRichTextControl::setCaret(int line, int column)
{
    QTextDocument* doc = areaText();
    const QTextBlock b = doc->findBlockByNumber(line);
    // length() includes the paragraph's end, so "abc" has length 4 and takes the columns 0 to 3,
    // the last being after the c. A place that does not exist is refused and the caret stays.
    if (!b.isValid() || column < 0 || column >= b.length())
        return false;
    QTextCursor c(doc);
    c.setPosition(b.position() + column);
    setCursor(c);
    return true;
}

bool CRichTextControl::selectRange(int firstLine, int firstColumn, int lastLine, int lastColumn)
{
    QTextDocument* doc = areaText();
    const QTextBlock a = doc->findBlockByNumber(firstLine);
    const QTextBlock b = doc->findBlockByNumber(lastLine);
    if (!a.isValid() || !b.isValid())
        return false;
    QTextCursor c(doc);
    // Columns out of range are drawn in to the paragraph's ends, where setCaret would refuse them;
    // unknown lines are refused. The first place becomes the anchor and the second the caret.
    c.setPosition(a.position() + std::clamp(firstColumn, 0, a.length() - 1));
    c.setPosition(b.position() + std::clamp(lastColumn, 0, b.length() - 1), QTextCursor::KeepAnchor);
    setCursor(c);
    return true;
}

// Waiting tables are written at the caret, so they go in before it moves; afterwards they would
// land at the start of the text.
void CRichTextControl::caretToStart()
{
    layOutTables();
    QTextCursor c(areaText());
    setCursor(c);
}

// As in caretToStart, the waiting tables must be written where the caret stood. The line is the
// last paragraph, not the last line on the screen.
void CRichTextControl::caretToLastLineStart()
{
    layOutTables();
    QTextCursor c(areaText());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock);
    setCursor(c);
}

// The point is in the control's coordinates and is mapped to the body's viewport first. Outside
// the visible body it returns false and leaves line and column as they were.
bool CRichTextControl::positionAtPoint(const QPoint& point, int* line, int* column) const
{
    const QPoint inViewport = m_body->viewport()->mapFrom(this, point);
    if (!m_body->isVisible() || !m_body->viewport()->rect().contains(inViewport))
        return false;
    const QTextCursor c = m_body->cursorForPosition(inViewport);
    *line = c.block().blockNumber();
    *column = c.position() - c.block().position();
    return true;
}

// The bands' geometry is in the control's coordinates, as the point is. A hidden band is passed
// over, because it keeps its old geometry, and anything outside the bands counts as body.
CRichTextControl::EArea CRichTextControl::areaAt(const QPoint& point) const
{
    for (EArea a : {areaHeader, areaFooter})
        if (edit(a)->isVisible() && edit(a)->geometry().contains(point))
            return a;
    return areaBody;
}

// A position in the body whatever area is current, or -1 for a place that does not exist; the
// column after the last character is still valid.
int CRichTextControl::absolutePosition(int line, int column) const
{
    const QTextBlock b = body()->findBlockByNumber(line);
    if (!b.isValid() || column < 0 || column >= b.length())
        return -1;
    return b.position() + column;
}

int CRichTextControl::lineCount() const
{
    return areaText()->blockCount();
}

// ---------------------------------------------------------------------------------------------
// Writing

void CRichTextControl::insertText(const QString& text)
{
    // Cells given before this text must stand before it, so their tables are written first. Tables
    // go into the body, and writing in a band leaves them waiting.
    if (m_area == areaBody)
        layOutTables();
    QTextCursor c = writeCursor();
    if (m_hidden) {
        // hidden: one marker character carrying the whole text
        QTextCharFormat f = m_format;
        QString marker = text;
        // The marker is one character in one paragraph, so the text it carries is kept without
        // line ends.
        marker.remove(u'\r').remove(u'\n');
        f.setProperty(propMarkerText, marker);
        c.insertText(QString(markerChar()), f);
        return;
    }
    // Text of lines and nothing else, going into paragraphs that only continue the one at the
    // caret: the edit's own insertion takes it whole (a long report's rows go in thousands at a
    // time rather than a paragraph a call).
    const bool lines = std::none_of(text.begin(), text.end(),
                                    [](QChar ch) { return ch == QChar(12) || ch == QChar(18) || ch == QChar(19); });
    // A paragraph that starts a page or a section would hand this on to each paragraph the edit's
    // insertion makes. The comparison sends such a case to the loop below, which strips it from
    // the new ones.
    if (lines && continuing(c.blockFormat()) == c.blockFormat()) {
        c.insertText(text, m_format);
        return;
    }
    // Everything the loop inserts is one step to undo and is reported to the layout as one change.
    c.beginEditBlock();
    QString piece;
    auto flush = [&] {
        if (!piece.isEmpty())
            c.insertText(piece, m_format);
        piece.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            flush();
            // Carriage return and line feed together are one line end; without the skip they would
            // make two paragraphs.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            c.insertBlock(continuing(c.blockFormat()), m_format);
        } else if (ch == QChar(12)) {
            flush();
            QTextBlockFormat f = continuing(c.blockFormat());
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // An empty paragraph, of length 1 for its end alone, becomes the first of the new
            // page. For "a\n\fb" the paragraph made by the line feed takes the break and then b;
            // for "a\fb" a new paragraph is inserted.
            if (c.block().length() == 1)
                c.setBlockFormat(f);
            else
                c.insertBlock(f, m_format);
        } else if (ch == QChar(18) || ch == QChar(19)) {
            // cell and row ends belong to tables built cell by cell
        } else {
            piece += ch;
        }
    }
    flush();
    c.endEditBlock();
}

// Unlike a form feed in insertText this makes a new paragraph even at an empty one. The
// orientation, 1 or 2, makes the paragraph the start of a section; any other value gives a page
// break and no more.
void CRichTextControl::insertPageBreak(int orientation)
{
    layOutTables();
    QTextCursor c = writeCursor();
    QTextBlockFormat f = continuing(c.blockFormat());
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (orientation == 1 || orientation == 2)
        f.setProperty(propSectionOrientation, orientation);
    c.insertBlock(f, m_format);
}

// The format is kept twice: m_format serves what the program writes through insertText and the
// cells, the edit's own format what the user types.
void CRichTextControl::mergeFormat(const QTextCharFormat& format)
{
    m_format.merge(format);
    // On the selection when there is one (one step to undo), else on what is typed next.
    edit(m_area)->mergeCurrentCharFormat(format);
}

void CRichTextControl::setStyle(int bits, bool on)
{
    // Only the styles named in bits are put into the format. Merged, it leaves the others as they
    // are at each place of a selection.
    QTextCharFormat f;
    if (bits & styleBold)
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    if (bits & styleItalic)
        f.setFontItalic(on);
    if (bits & styleUnderline)
        f.setFontUnderline(on);
    if (bits & styleStrike)
        f.setFontStrikeOut(on);
    // Both share one property, so a text cannot have both; if both bits are given to be set,
    // superscript wins. Clearing either returns the text to the normal line.
    if (bits & (styleSuperscript | styleSubscript))
        f.setVerticalAlignment(
            on ? ((bits & styleSuperscript) ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript)
               : QTextCharFormat::AlignNormal);
    if (bits & styleProtected)
        f.setProperty(propProtected, on);
    if (bits & styleHidden) {
        // Hidden text is written as markers; it never changes text already there.
        m_hidden = on;
    }
    // With the hidden bit alone the format stays empty, and nothing is merged into the text.
    if (!f.properties().isEmpty())
        mergeFormat(f);
}

void CRichTextControl::setTextColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeFormat(f);
}

void CRichTextControl::setFontFace(const QString& face)
{
    QTextCharFormat f;
    f.setFontFamilies({face});
    mergeFormat(f);
}

void CRichTextControl::setPointSize(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

// The space goes below the paragraph at the caret, or below each one of a selection. Merging keeps
// the rest of their formats.
void CRichTextControl::setParagraphSpacing(int twips)
{
    QTextCursor c = cursor();
    QTextBlockFormat f;
    f.setBottomMargin(twipsToUnits(twips));
    c.mergeBlockFormat(f);
}

void CRichTextControl::setAlignment(Qt::Alignment alignment)
{
    QTextCursor c = cursor();
    QTextBlockFormat f;
    f.setAlignment(alignment);
    c.mergeBlockFormat(f);
    setCursor(c);
}

// Gives a new id each time, never one used before, and lets the format in previous go. Alignment 2
// is right, other values are left. The formats share their map with those of createRowFormat.
int CRichTextControl::createParagraphFormat(int previous, int alignment)
{
    if (previous > 0)
        m_paragraphFormats.erase(previous);
    QTextBlockFormat f;
    f.setAlignment(alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
    const int id = m_nextParagraphFormat++;
    m_paragraphFormats[id] = f;
    return id;
}

// ---------------------------------------------------------------------------------------------
// Tables built cell by cell

int CRichTextControl::createCell(bool newRow, int previousCell, bool start, int widthTwips, int emphasis, int left,
                                 int right, int top, int bottom, int span)
{
    Cell cell;
    cell.id = m_nextCell++;
    // A width of at least 1 keeps the right edges of a row rising, on which writeTable relies.
    cell.width = std::max(widthTwips, 1);
    cell.emphasis = emphasis;
    cell.borders[0] = left;
    cell.borders[1] = right;
    cell.borders[2] = top;
    cell.borders[3] = bottom;
    cell.span = std::max(span, 1);
    // The previous cell tells which table the new one belongs to. An unknown id, also one whose
    // table has been written since, starts a new table.
    auto prev = m_cells.find(previousCell);
    if (prev == m_cells.end()) {
        // A new table: at the top level, after the tables still open, unless it is nested in a
        // cell later (nestCell).
        PendingTable t;
        t.id = m_nextTable++;
        m_tables[t.id] = t;
        m_openTables.push_back(t.id);
        cell.table = t.id;
        newRow = true;
    } else {
        cell.table = prev->second.table;
    }
    PendingTable& t = m_tables[cell.table];
    // A cell joins the last row of its table, so rows must be given in order and cannot be added
    // to once the next has begun.
    if (newRow || t.rows.empty())
        t.rows.emplace_back();
    t.rows.back().push_back(cell.id);
    m_cells[cell.id] = std::move(cell);
    // The ids rise and the map is ordered by them, so its last key is the cell just put in; cell
    // itself has been moved from.
    return m_cells.rbegin()->first;
}

// Keeps the text with the format in force now; fillCell inserts it when the table is written, and
// later style changes do not touch it. Returns false for an unknown cell, such as one already
// written.
bool CRichTextControl::insertCellText(const QString& text, int paragraphFormat, int cell)
{
    auto it = m_cells.find(cell);
    if (it == m_cells.end())
        return false;
    Run run;
    run.text = text;
    // These two characters mark the ends of cells and rows. Here the cells are separate already.
    run.text.remove(QChar(18)).remove(QChar(19));
    run.format = m_format;
    if (m_hidden) {
        run.format.setProperty(propMarkerText, QString(run.text).remove(u'\r').remove(u'\n'));
        run.text = QString(markerChar());
    }
    run.paragraphFormat = paragraphFormat;
    // The 0 says that the entry is text. An entry for a nested table holds an empty run and the
    // table's id.
    if (!run.text.isEmpty())
        it->second.content.push_back({run, 0});
    return true;
}

void CRichTextControl::setRowProperty(int cell, int value)
{
    auto it = m_cells.find(cell);
    if (it == m_cells.end())
        return;
    // The property holds for every cell of the cell's row.
    const PendingTable& t = m_tables[it->second.table];
    for (const auto& row : t.rows)
        if (std::find(row.begin(), row.end(), cell) != row.end())
            for (int id : row)
                m_cells[id].rowProperty = value;
}

void CRichTextControl::nestCell(int cell, const QColor&, int, int parentCell)
{
    auto it = m_cells.find(cell);
    auto parent = m_cells.find(parentCell);
    if (it == m_cells.end() || parent == m_cells.end() || cell == parentCell)
        return;
    PendingTable& t = m_tables[it->second.table];
    // A further cell of a table already nested there changes nothing; without this the table would
    // enter the parent's content once for each call and be written as often.
    if (t.parentCell == parentCell)
        return;
    // The cell's table now stands inside the parent cell, after what the parent holds so far.
    t.parentCell = parentCell;
    // A nested table is written by fillCell along with its parent cell. Left in the open list,
    // layOutTables would write it a second time at the top level.
    m_openTables.erase(std::remove(m_openTables.begin(), m_openTables.end(), t.id), m_openTables.end());
    parent->second.content.push_back({Run(), t.id});
}

// Turns rows of cells with free widths into tables on one common grid of columns, at the cursor,
// and leaves the cursor after them. It calls fillCell for the contents, which calls it back for
// nested tables.
void CRichTextControl::writeTable(QTextCursor& at, const PendingTable& table)
{
    // Columns: every right edge of every row (edges within 15 twips are one).
    std::vector<int> edges;
    for (const auto& row : table.rows) {
        int x = 0;
        for (int id : row) {
            x += m_cells[id].width;
            edges.push_back(x);
        }
    }
    std::sort(edges.begin(), edges.end());
    // Rows of widths 1000, 2000 and 1005, 1995 give the edges 1000, 1005, 3000 and 3000. 1005 lies
    // within 15 of 1000 and 3000 repeats, so two columns remain, ending at 1000 and 3000.
    std::vector<int> columns;
    for (int e : edges)
        if (columns.empty() || e - columns.back() > 15)
            columns.push_back(e);
    if (columns.empty() || table.rows.empty())
        return;
    // The column whose right edge lies nearest. A cell's edge need not be in the list itself, as
    // close edges were made one.
    auto columnOf = [&](int edge) {
        const auto it = std::min_element(columns.begin(), columns.end(),
                                         [edge](int a, int b) { return std::abs(a - edge) < std::abs(b - edge); });
        return int(it - columns.begin());
    };

    // Cells draw their own borders (no collapsing: the borders of a cell and its neighbour are
    // given so as not to double, and collapsing triples the layout time of a long table).
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellSpacing(0);
    tf.setCellPadding(twipsToUnits(40));
    tf.setMargin(0);
    tf.setAlignment(Qt::AlignLeft);
    QList<QTextLength> widths;
    QVariantList given;
    int from = 0;
    for (int e : columns) {
        widths.push_back(QTextLength(QTextLength::FixedLength, twipsToUnits(e - from)));
        given.push_back(e);
        from = e;
    }
    tf.setColumnWidthConstraints(widths);
    // The edges are kept in twips as given, beside the widths converted for the screen, so that
    // nothing is lost by converting them back.
    tf.setProperty(propColumnEdges, given);
    // Where each cell stands: its row and its first and last column.
    struct Place
    {
        const Cell* cell;
        int row, first, last;
    };
    const int columnCount = int(columns.size());
    std::vector<Place> places;
    for (int r = 0; r < int(table.rows.size()); ++r) {
        int x = 0;
        int next = 0;
        for (int id : table.rows[r]) {
            const Cell& cell = m_cells[id];
            // With columns ending at 1000 and 3000, a cell of 2000 after one of 1000 begins and
            // ends at different columns: columnOf(1000) + 1 = 1 is its first, and columnOf(3000) =
            // 1 its last. A single cell of 3000 gets 0 to 1 and spans both. The maximum with next
            // keeps it off a column its left neighbour has taken.
            const int first = std::max(
                next, columnOf(x + 1) == columnOf(x + cell.width) ? columnOf(x + cell.width) : columnOf(x) + (x > 0));
            x += cell.width;
            const int last = std::max(first, columnOf(x));
            next = last + 1;
            // Widths of 1000 and 5 share one column, since their edges lie within 15 twips. The
            // second cell then finds no column free, and the row ends there.
            if (first >= columnCount)
                break;
            places.push_back({&cell, r, first, std::min(last, columnCount - 1)});
        }
    }

    // A long table goes into the text as tables of kTableChunk rows one under the other, joined
    // by a paragraph of no height that the files leave out: the text is then laid out for the
    // screen a piece at a time instead of all at once.
    const int rows = int(table.rows.size());
    // 250 rows become tables of 100, 100 and 50. A nested table stays whole: its pieces would be
    // parts of a cell, not of the text.
    const int chunk = table.parentCell == 0 ? kTableChunk : rows;
    std::vector<QTextTable*> pieces;
    size_t done = 0;
    for (int start = 0; start < rows; start += chunk) {
        const int count = std::min(chunk, rows - start);
        QTextTable* t = at.insertTable(count, columnCount, tf);
        pieces.push_back(t);
        const size_t first = done;
        size_t to = first;
        // The places were gathered row by row, so those of one piece lie next to each other and
        // the search goes on from where the last piece ended.
        while (to < places.size() && places[to].row < start + count)
            ++to;
        // Spans first, while the table's grid is whole; then every cell is taken once and filled
        // from the last to the first, so that no filling moves a cell not yet filled (a table of
        // many thousand cells fills in linear time).
        for (size_t i = first; i < to; ++i)
            if (places[i].last > places[i].first)
                t->mergeCells(places[i].row - start, places[i].first, 1, places[i].last - places[i].first + 1);
        std::vector<QTextTableCell> cells;
        cells.reserve(to - first);
        for (size_t i = first; i < to; ++i)
            cells.push_back(t->cellAt(places[i].row - start, places[i].first));
        for (size_t k = cells.size(); k-- > 0;)
            fillCell(cells[k], *places[first + k].cell);
        // The first position after the table, in the paragraph that follows it. The next piece is
        // inserted there, or the caller goes on writing there.
        at.setPosition(t->lastPosition() + 1);
        done = to;
    }
    QTextBlockFormat join;
    join.setProperty(propTableJoin, true);
    join.setLineHeight(1, QTextBlockFormat::FixedHeight);
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    // The paragraph after each piece but the last becomes a join. The one after the last piece
    // belongs to the text that follows and keeps its format.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        QTextCursor c(at.document());
        c.setPosition(pieces[i]->lastPosition() + 1);
        c.setBlockFormat(join);
        c.setBlockCharFormat(tiny);
    }
}

// Gives the cell its borders, shading and content. The borders are kept twice: in twips as
// properties, just as they were given, and in the screen's units for drawing.
void CRichTextControl::fillCell(QTextTableCell& tc, const Cell& cell)
{
    const int props[4] = {propCellBorderLeft, propCellBorderRight, propCellBorderTop, propCellBorderBottom};
    QTextTableCellFormat cf = tc.format().toTableCellFormat();
    for (int s = 0; s < 4; ++s)
        cf.setProperty(props[s], cell.borders[s]);
    cf.setLeftBorder(twipsToUnits(cell.borders[0]));
    cf.setRightBorder(twipsToUnits(cell.borders[1]));
    cf.setTopBorder(twipsToUnits(cell.borders[2]));
    cf.setBottomBorder(twipsToUnits(cell.borders[3]));
    cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    cf.setBorderBrush(Qt::black);
    if (cell.emphasis != 0) {
        cf.setProperty(propCellEmphasis, cell.emphasis);
        // Emphasis 5 has the darker grey, every other value but 0 the lighter one; the value
        // itself is kept as a property.
        cf.setBackground(cell.emphasis == 5 ? QColor(217, 217, 217) : QColor(235, 235, 235));
    }
    if (cell.rowProperty != 0)
        cf.setProperty(propRowProperty, cell.rowProperty);
    tc.setFormat(cf);
    QTextCursor c = tc.firstCursorPosition();
    bool firstRun = true;
    // Text and nested tables follow one another in the order in which insertCellText and nestCell
    // added them.
    for (const auto& [run, nested] : cell.content) {
        if (nested != 0) {
            auto inner = m_tables.find(nested);
            if (inner != m_tables.end()) {
                writeTable(c, inner->second);
                // writeTable has moved c behind the inner table, into a new paragraph, so the next
                // run may set a paragraph format again.
                firstRun = true;
            }
            continue;
        }
        // Set for the first run only: a later run goes on in the same paragraph, and its format
        // would change the text already there.
        if (firstRun && run.paragraphFormat > 0) {
            auto pf = m_paragraphFormats.find(run.paragraphFormat);
            if (pf != m_paragraphFormats.end())
                c.setBlockFormat(pf->second);
        }
        firstRun = false;
        QString text = run.text;
        const QStringList lines = text.replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
        // Each line end inside a run starts a paragraph in the cell: "a\r\nb" gives two. Empty
        // lines give empty paragraphs.
        for (int l = 0; l < lines.size(); ++l) {
            if (l > 0)
                c.insertBlock();
            if (!lines[l].isEmpty())
                c.insertText(lines[l], run.format);
        }
    }
}

// Writes the waiting top-level tables into the body at its caret, in the order they were begun,
// and forgets all cells. With none waiting it returns at once, so it may be called before any
// writing or reading.
void CRichTextControl::layOutTables()
{
    if (m_openTables.empty())
        return;
    const std::vector<int> open = std::move(m_openTables);
    // The list is emptied before the writing starts, so a call that comes back here meanwhile
    // finds nothing left to write.
    m_openTables.clear();
    const EArea was = m_area;
    // cursor() follows the current area, but tables belong to the body also when the caret stands
    // in a band. The area is put back right after.
    m_area = areaBody;
    QTextCursor c = cursor();
    m_area = was;
    c.beginEditBlock();
    for (int id : open) {
        auto it = m_tables.find(id);
        if (it != m_tables.end())
            writeTable(c, it->second);
    }
    c.endEditBlock();
    // The ids handed out for these cells are unknown from here on; insertCellText refuses them,
    // and createCell with one of them begins a new table.
    m_cells.clear();
    m_tables.clear();
}

// Makes a paragraph format whose tab stops stand where the cells of a table row would begin or
// end, so that long tables can be written as plain paragraphs. The id is used with
// setParagraphFormat or insertCellText.
int CRichTextControl::createRowFormat(const std::vector<int>& widths, const std::vector<bool>& rightAligned)
{
    constexpr int kPadding = 40; // a table cell's (writeTable)
    QTextBlockFormat f;
    QList<QTextOption::Tab> tabs;
    int x = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const bool right = c < rightAligned.size() && rightAligned[c];
        // For widths 1000 and 2000 with the second column right-aligned the stops are 0 + 40 = 40
        // for the first and 1000 + 2000 - 40 = 2960 for the second. The first column has a stop
        // too, so a row's text begins with a tab, which appendFramePlain leaves out again.
        const int at = right ? x + widths[c] - kPadding : x + kPadding;
        tabs.push_back(QTextOption::Tab(twipsToUnits(at), right ? QTextOption::RightTab : QTextOption::LeftTab));
        x += widths[c];
    }
    f.setTabPositions(tabs);
    // A row stays one line, as a table's row does, also where the columns pass the margin.
    f.setNonBreakableLines(true);
    f.setProperty(propTabbedRow, true);
    const int id = m_nextParagraphFormat++;
    m_paragraphFormats[id] = f;
    return id;
}

// Gives the paragraph at the caret a kept format; an unknown id gives a plain one.
void CRichTextControl::setParagraphFormat(int id)
{
    if (m_area == areaBody)
        layOutTables();
    QTextCursor c = writeCursor();
    const auto it = m_paragraphFormats.find(id);
    QTextBlockFormat f = it == m_paragraphFormats.end() ? QTextBlockFormat() : it->second;
    // The paragraph keeps its page break.
    f.setPageBreakPolicy(c.blockFormat().pageBreakPolicy());
    c.setBlockFormat(f);
}

QTextTable* CRichTextControl::insertTable(int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return nullptr;
    layOutTables();
    QTextCursor c = cursor();
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellSpacing(0);
    tf.setCellPadding(twipsToUnits(40));
    // Whole twips: a width of 10000 in 3 columns gives 3333 each and the edges 3333, 6666 and
    // 9999, so the table never passes the margin.
    const int width = m_setup.textWidth(m_setup.orientation) / columns;
    QList<QTextLength> widths;
    QVariantList given;
    for (int i = 0; i < columns; ++i) {
        widths.push_back(QTextLength(QTextLength::FixedLength, twipsToUnits(width)));
        given.push_back(width * (i + 1));
    }
    tf.setColumnWidthConstraints(widths);
    tf.setProperty(propColumnEdges, given);
    QTextTable* t = c.insertTable(rows, columns, tf);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBorder(twipsToUnits(10));
            cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cf.setBorderBrush(Qt::black);
            // The width of 10 twips is kept as a property as well, in the form fillCell gives it,
            // so that both kinds of table carry the same data.
            for (int p : {propCellBorderLeft, propCellBorderRight, propCellBorderTop, propCellBorderBottom})
                cf.setProperty(p, 10);
            cell.setFormat(cf);
        }
    setCursor(t->cellAt(0, 0).firstCursorPosition());
    return t;
}

// ---------------------------------------------------------------------------------------------
// Search

bool CRichTextControl::findMarker(const QString& needle, int from, int* position, QString* text) const
{
    // Begins with the paragraph that contains from, since a marker there may still lie at or after
    // it. The text searched is the one the markers carry, with case regarded.
    for (QTextBlock b = body()->findBlock(std::max(from, 0)); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment that ends at or before from is passed over. One that reaches beyond it
            // counts, and the position given back is then from itself, never an earlier one.
            if (f.position() + f.length() <= from || !isMarker(f.charFormat()))
                continue;
            const QString marker = markerText(f.charFormat());
            if (marker.contains(needle)) {
                *position = std::max(f.position(), from);
                if (text)
                    *text = marker;
                return true;
            }
        }
    return false;
}

bool CRichTextControl::findText(const QString& text, int from, bool matchCase, int* position, int* length) const
{
    if (text.isEmpty())
        return false;
    // Searches the current area from a position on; a negative one means the start. When nothing
    // is found position and length are left as they were.
    const QTextCursor found = areaText()->find(
        text, std::max(from, 0), matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    if (found.isNull())
        return false;
    *position = found.selectionStart();
    *length = found.selectionEnd() - found.selectionStart();
    return true;
}

// Replaces every occurrence from the start of the current area, whatever is selected, and returns
// how many there were. The edit block makes it one step to undo.
int CRichTextControl::replaceAll(const QString& text, const QString& with, bool matchCase)
{
    QTextDocument* doc = areaText();
    int count = 0;
    QTextCursor c(doc);
    c.beginEditBlock();
    int from = 0;
    for (;;) {
        QTextCursor found =
            doc->find(text, from, matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
        if (found.isNull())
            break;
        found.insertText(with);
        // The search goes on behind the text put in. Replacing "a" with "aa" therefore ends;
        // searching from the old place would find its own result again and again.
        from = found.position();
        ++count;
    }
    c.endEditBlock();
    return count;
}

bool CRichTextControl::findAndSelect(bool fromStart)
{
    int position = 0, length = 0;
    const QTextCursor c = cursor();
    // Going on from the end of the selection takes the next call to the next occurrence, as a find
    // selects what it found. There is no return to the start at the end of the text.
    const int from = fromStart ? 0 : c.selectionEnd();
    if (!findText(m_findText, from, m_matchCase, &position, &length)) {
        raiseMessage(QStringLiteral("Cannot find \"%1\".").arg(m_findText), QStringLiteral("Find"));
        return false;
    }
    QTextCursor s(areaText());
    s.setPosition(position);
    s.setPosition(position + length, QTextCursor::KeepAnchor);
    setCursor(s);
    return true;
}

// Shows the dialog with the last entries and runs the search or the replacement. Returns true when
// something was found.
bool CRichTextControl::runFindDialog(bool replace)
{
    CFindDialog dialog(replace, this);
    dialog.SetDlgItemText(kFindWhat, m_findText);
    if (replace)
        dialog.SetDlgItemText(kReplaceWith, m_replaceText);
    dialog.CheckDlgButton(kMatchCase, m_matchCase ? 1 : 0);
    if (dialog.DoModal() != IDOK)
        return false;
    m_findText = dialog.GetDlgItemText(kFindWhat);
    m_matchCase = dialog.IsDlgButtonChecked(kMatchCase) != 0;
    // The empty entry has been kept by now, and this turns off the command to find the next one
    // until a text is given.
    if (m_findText.isEmpty())
        return false;
    if (!replace)
        return findAndSelect(false);
    m_replaceText = dialog.GetDlgItemText(kReplaceWith);
    const int count = replaceAll(m_findText, m_replaceText, m_matchCase);
    if (count == 0)
        raiseMessage(QStringLiteral("Cannot find \"%1\".").arg(m_findText), QStringLiteral("Replace"));
    return count > 0;
}

void CRichTextControl::raiseMessage(const QString& text, const QString& caption)
{
    // The message goes out as an event with text and caption, and showing it is left to whoever is
    // connected.
    Q_EMIT eventRaised(eventMessage, 0, QVariant(QStringList{text, caption}));
}

// ---------------------------------------------------------------------------------------------
// Pages

void CRichTextControl::setPageSetup(const PageSetup& setup)
{
    m_setup = setup;
    updateEditWidth();
    // The text has not changed, so the page layout learns of the new set-up only through this
    // call. The layout holds a reference to m_setup, and so the value must be in place before it.
    invalidatePages(true);
}

// A negative header or footer distance means that it stays as it is; the four margins are taken as
// given.
void CRichTextControl::setPageMargins(int left, int right, int top, int bottom, int header, int footer)
{
    m_setup.left = left;
    m_setup.right = right;
    m_setup.top = top;
    m_setup.bottom = bottom;
    if (header >= 0)
        m_setup.header = header;
    if (footer >= 0)
        m_setup.footer = footer;
    updateEditWidth();
    invalidatePages(true);
}

void CRichTextControl::setOrientation(int orientation)
{
    // 2 is landscape, and any other value becomes 1, portrait, so that no third value gets into
    // the set-up.
    m_setup.orientation = orientation == 2 ? 2 : 1;
    updateEditWidth();
    invalidatePages(true);
}

// Brings m_pages up to date and returns the number of pages. All pages are counted here, which can
// take long for a long text.
int CRichTextControl::repaginate()
{
    layOutTables();
    // The screen's pages, when they are the text's as it stands.
    if (m_paged && m_bulk == 0)
        m_pages = m_paged->pages();
    // Reached when no page layout serves the text, when it cannot count from measures and gave
    // null, or during a bulk write, when m_paged belongs to the text shown before and body() is
    // the copy. Pages already kept are used again.
    if (!m_pages)
        m_pages = std::make_shared<CTextPages>(*body(), m_header.get(), m_footer.get(), m_setup);
    return m_pages->pageCount();
}

CRichTextControl::PageInfo CRichTextControl::pageInfo()
{
    if (!m_pages)
        repaginate();
    PageInfo info;
    info.pageCount = m_pages->pageCount();
    info.currentPage = 1;
    // The width is that of the first page; a later section may have another orientation, which
    // pageOrientation tells.
    const int orientation = m_pages->orientation(0);
    info.pageWidth = m_setup.widthFor(orientation);
    info.leftMargin = m_setup.left;
    info.rightMargin = m_setup.right;
    info.topMargin = m_setup.top;
    info.bottomMargin = m_setup.bottom;
    // Paragraphs of the body, those in table cells included.
    info.lineCount = body()->blockCount();
    info.pictureCount = pictureCount();
    return info;
}

int CRichTextControl::pageOrientation(int page)
{
    if (!m_pages)
        repaginate();
    return m_pages->orientation(page);
}

void CRichTextControl::setPrinting(bool printing)
{
    m_printing = printing;
    // Counted before the first page is asked for, so that the number of pages is known when
    // printing begins.
    if (printing)
        repaginate();
}

bool CRichTextControl::printPage(QPainter& painter, int page)
{
    if (!m_pages)
        repaginate();
    // Pages count from 0. Past the last one nothing is drawn, and the caller learns it from the
    // result.
    if (page < 0 || page >= m_pages->pageCount())
        return false;
    // The page layout gives the text's paragraphs lines for the screen; printing goes through it,
    // so that those are set aside while the page is drawn.
    if (m_paged)
        m_paged->drawPrinted(painter, *m_pages, page);
    else
        m_pages->drawPage(painter, page);
    return true;
}

// What is written next goes to the end of the band's text, until something sets the area back to
// the body.
void CRichTextControl::moveCaretToBand(bool header)
{
    m_area = header ? areaHeader : areaFooter;
    QTextCursor c(areaText());
    c.movePosition(QTextCursor::End);
    setCursor(c);
}

// ---------------------------------------------------------------------------------------------
// Pictures

CRichTextControl::PictureInfo CRichTextControl::pictureInfo(int id) const
{
    PictureInfo info;
    // An id out of range or a picture without an image gives an info with isPicture left as it was
    // made.
    if (id < 0 || id >= pictureCount() || m_pictures[size_t(id)].image.isNull())
        return info;
    const Picture& p = m_pictures[size_t(id)];
    info.isPicture = true;
    info.attributes = p.attributes;
    info.rect = QRect(QPoint(0, 0), p.size);
    info.value = p.value;
    info.tag = p.tag;
    return info;
}

bool CRichTextControl::setPictureInfo(int id, int attributes, int value, int tag)
{
    if (id < 0 || id >= pictureCount())
        return false;
    Picture& p = m_pictures[size_t(id)];
    // The bit 0x80 is set whatever the caller passes, so attributes read back can differ from
    // those given.
    p.attributes = attributes | 0x80;
    p.value = value;
    p.tag = tag;
    return true;
}

// Keeps the new size and applies it to each place where the picture stands in the body. A size of
// zero or less is refused.
bool CRichTextControl::setPictureSize(int id, int width, int height)
{
    if (id < 0 || id >= pictureCount() || width <= 0 || height <= 0)
        return false;
    m_pictures[size_t(id)].size = QSize(width, height);
    for (QTextBlock b = body()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The property holds the id plus 1: intProperty gives 0 when there is none, and
            // picture 0 would otherwise match any foreign image.
            if (f.charFormat().isImageFormat() && f.charFormat().intProperty(propPictureId) == id + 1) {
                QTextImageFormat image = f.charFormat().toImageFormat();
                image.setWidth(width);
                image.setHeight(height);
                QTextCursor c(body());
                c.setPosition(f.position());
                c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
                c.setCharFormat(image);
            }
        }
    return true;
}

bool CRichTextControl::pictureLocation(int id, int* line, int* column) const
{
    bool found = false;
    for (QTextBlock b = body()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat() && f.charFormat().intProperty(propPictureId) == id + 1) {
                // a later occurrence stands for the picture
                *line = b.blockNumber();
                *column = f.position() - b.position();
                found = true;
            }
        }
    return found;
}

int CRichTextControl::insertPicture(const QImage& image)
{
    if (image.isNull())
        return -1;
    if (m_area == areaBody)
        layOutTables();
    // The id is the picture's index in m_pictures, so pictures must not be taken out singly: the
    // ids of those after it would shift.
    const int id = pictureCount();
    Picture p;
    p.image = image;
    // An inch is 0.0254 metres, so 11811 dots a metre are about 300 to the inch and an image 300
    // pixels wide becomes one inch wide. An image that names no resolution counts as 96.
    const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    p.size = QSize(int(std::lround(image.width() * unitsPerInch() / dpi)),
                   int(std::lround(image.height() * unitsPerInch() / dpi)));
    // No picture wider than the text.
    const double widest = twipsToUnits(m_setup.textWidth(m_setup.orientation));
    // The height shrinks in the same proportion: 800 by 400 where 600 fit becomes 600 by 300.
    if (p.size.width() > widest)
        p.size = QSize(int(widest), int(p.size.height() * widest / p.size.width()));
    m_pictures.push_back(p);
    QTextDocument* doc = areaText();
    // The image is put into the document under its name before the format that refers to the name
    // is inserted, so that it is there when the place is laid out.
    doc->addResource(QTextDocument::ImageResource, QUrl(pictureName(id)), image);
    QTextImageFormat f;
    f.setName(pictureName(id));
    f.setWidth(p.size.width());
    f.setHeight(p.size.height());
    f.setProperty(propPictureId, id + 1);
    QTextCursor c = writeCursor();
    c.insertImage(f);
    return id;
}

// Returns the new picture's id, or -1 with the reader's reason in error when the file cannot be
// read; the text is unchanged then.
int CRichTextControl::insertPictureFile(const QString& path, QString* error)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("The picture file '%1' cannot be read: %2.").arg(path, reader.errorString());
        return -1;
    }
    return insertPicture(image);
}

QImage CRichTextControl::picture(int id) const
{
    return id >= 0 && id < pictureCount() ? m_pictures[size_t(id)].image : QImage();
}

bool CRichTextControl::savePicture(int id, const QString& path) const
{
    const QImage image = picture(id);
    if (image.isNull())
        return false;
    CSafeFileDevice file(path);
    // The steps stop at the first that fails, so commit is reached only after the whole picture
    // has been encoded and written.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// ---------------------------------------------------------------------------------------------
// Saving

QByteArray CRichTextControl::richText() const
{
    // Saving must include tables still waiting, and writing them changes the text; hence the cast
    // in a method that otherwise only reads.
    const_cast<CRichTextControl*>(this)->layOutTables();
    CRtfWriter writer(*body(), m_header.get(), m_footer.get(), m_setup);
    return writer.rtf();
}

namespace {

// Declared ahead because it and cellText call each other: a table's rows need the cells' texts,
// and a cell may hold another table.
void appendFramePlain(const QTextFrame* frame, QStringList& lines);

// A cell's paragraphs and the rows of a table nested in it are joined by spaces, so that the cell
// brings no line end into its row. Hidden markers, pictures and empty paragraphs are left out.
QString cellText(const QTextTableCell& cell)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* inner = it.currentFrame()) {
            QStringList nested;
            appendFramePlain(inner, nested);
            parts += nested;
            continue;
        }
        QString t;
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f)
            if (!isMarker(f.fragment().charFormat()) && !f.fragment().charFormat().isImageFormat())
                t += f.fragment().text();
        if (!t.isEmpty())
            parts += t;
    }
    return parts.join(u' ');
}

// Adds one line for each paragraph and each table row, going down into nested frames in the order
// of the text.
void appendFramePlain(const QTextFrame* frame, QStringList& lines)
{
    if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // cellAt gives the same merged cell for every place it covers. It is taken at its
                // upper left place alone: a cell over columns 0 and 1 answers column 0 at both,
                // and the test passes once.
                if (cell.row() == r && cell.column() == c)
                    row += cellText(cell);
            }
            lines += row.join(u'\t');
        }
        return;
    }
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            appendFramePlain(child, lines);
            continue;
        }
        // The paragraph between two pieces of a long table is no text. Without the skip a table of
        // 250 rows would come out with two empty lines in it.
        if (isTableJoin(it.currentBlock().blockFormat()))
            continue;
        QString t;
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f) {
            const QTextCharFormat cf = f.fragment().charFormat();
            if (!isMarker(cf) && !cf.isImageFormat())
                t += f.fragment().text();
        }
        t.replace(QChar::LineSeparator, QLatin1String("\r\n"));
        // A row of a long table: its cells joined by tabs, as a table's are.
        if (isTabbedRow(it.currentBlock().blockFormat()) && t.startsWith(u'\t'))
            t.remove(0, 1);
        lines += t;
    }
}

} // namespace

QString CRichTextControl::plainText() const
{
    const_cast<CRichTextControl*>(this)->layOutTables();
    QStringList lines;
    appendFramePlain(body()->rootFrame(), lines);
    // Every line is closed, the last one too, so even an empty text gives one line end.
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// An empty reason means success, and error is then set to an empty text as well, so an earlier
// message does not linger.
bool CRichTextControl::save(const QString& path, QString* error) const
{
    const QByteArray bytes = m_saveFormat == saveText ? plainText().toUtf8() : richText();
    const QString why = CSafeFileDevice::writeWhole(path, bytes);
    if (error)
        *error = why;
    return why.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Events

void CRichTextControl::countPagesAhead(bool seen)
{
    if (m_paged)
        m_paged->setCountingAhead(seen);
    // The copy shown during a bulk write has a layout of its own, which is Qt's when its pages
    // could not be counted; the cast then gives null and there is nothing to stop.
    if (m_written)
        if (auto* layout = qobject_cast<CPagedTextLayout*>(m_written->documentLayout()))
            layout->setCountingAhead(seen);
}

// Sees the events of the edits before they do. It stops those it has dealt with itself by
// returning true: Tab in a table and a click on a band not being edited. The others go on to the
// edit.
bool CRichTextControl::eventFilter(QObject* watched, QEvent* event)
{
    // The pages of a long text are counted ahead only while it is seen: a text behind another tab
    // (or in a minimised window) costs nothing until it is shown again.
    if (watched == m_body && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        countPagesAhead(event->type() == QEvent::Show);
    if (watched == m_body || watched == m_body->viewport()) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod
            || event->type() == QEvent::MouseButtonPress) {
            // The user edits: from here on the edits can be undone.
            if (!body()->isUndoRedoEnabled())
                body()->setUndoRedoEnabled(true);
        }
        // A click into the body ends writing in a band. The area is set before the edit handles
        // the click.
        if (watched == m_body->viewport() && event->type() == QEvent::MouseButtonPress)
            m_area = areaBody;
        if (watched == m_body && event->type() == QEvent::KeyPress) {
            // In a table Tab and Shift+Tab go to the next and the previous cell; Tab in the last
            // cell adds a row.
            const auto* key = static_cast<QKeyEvent*>(event);
            QTextCursor c = m_body->textCursor();
            QTextTable* table = c.currentTable();
            if (table && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                && !(key->modifiers() & Qt::ControlModifier)) {
                const QTextTableCell cell = table->cellAt(c);
                // The index counts the table's places row by row and starts from the cell's last
                // column. In three columns a cell at row 1, column 0 that spans two has 3 + 0 + 2
                // - 1 = 4; Tab goes to 5, the place at row 1, column 2, and Shift+Tab to 4 - 2 =
                // 2, the end of row 0.
                int index = cell.row() * table->columns() + cell.column() + cell.columnSpan() - 1;
                index += key->key() == Qt::Key_Backtab ? -cell.columnSpan() : 1;
                // In a table of 2 rows and 3 columns Tab in the last cell gives 6. The row must be
                // added before cellAt is asked for it below.
                if (index >= table->rows() * table->columns())
                    table->appendRows(1);
                // Shift+Tab in the first cell gives a negative index: the caret stays, and the key
                // is used up all the same.
                if (index >= 0) {
                    const QTextTableCell next = table->cellAt(index / table->columns(), index % table->columns());
                    QTextCursor to = next.firstCursorPosition();
                    // The cell's whole content is selected, so that typing replaces it.
                    to.setPosition(next.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    m_body->setTextCursor(to);
                }
                return true;
            }
        }
        if (watched == m_body->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            // The listener gets the point in the control's coordinates, the ones positionAtPoint
            // and areaAt take.
            const QPoint at = m_body->viewport()->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            Q_EMIT eventRaised(eventPositionNotify, 9, at);
        }
        return QWidget::eventFilter(watched, event);
    }
    for (QTextEdit* band : {m_headerEdit, m_footerEdit})
        if (watched == band->viewport() && event->type() == QEvent::MouseButtonPress && !m_editBands) {
            const QPoint at = band->viewport()->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            Q_EMIT eventRaised(eventBandClick, 9, at);
            // The click is used up, so it sets no caret in a band that only shows its text.
            return true;
        } else if (watched == band->viewport() && event->type() == QEvent::MouseButtonPress) {
            // While the bands are edited a click chooses the band as the place for commands and
            // writing, and then goes on to the edit, which sets the caret.
            m_area = band == m_headerEdit ? areaHeader : areaFooter;
        }
    return QWidget::eventFilter(watched, event);
}
