#include "RichText/TextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

using namespace RichText;

namespace {

// Gives a copy the pictures of the original (a fragment carries only their names).
void copyPictures(const QTextDocument& from, QTextDocument& to)
{
    for (QTextBlock b = to.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                to.addResource(QTextDocument::ImageResource, name, from.resource(QTextDocument::ImageResource, name));
            }
        }
}

// The height of a header or footer laid out at a width (0 for none).
double bandHeight(const QTextDocument* band, double width)
{
    if (!band || band->isEmpty())
        return 0.0;
    std::unique_ptr<QTextDocument> copy(band->clone());
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    return copy->size().height();
}

// The text starts below the header and ends above the footer when they reach past the margins,
// as a word processor lays out a page.
void layOut(QTextDocument& text, const PageSetup& setup, int orientation, double headerHeight, double footerHeight)
{
    text.setDocumentMargin(0);
    QTextFrameFormat root = text.rootFrame()->frameFormat();
    const double gap = twipsToUnits(120);
    root.setLeftMargin(twipsToUnits(setup.left));
    root.setRightMargin(twipsToUnits(setup.right));
    root.setTopMargin(
        std::max(twipsToUnits(setup.top), headerHeight > 0 ? twipsToUnits(setup.header) + headerHeight + gap : 0.0));
    root.setBottomMargin(
        std::max(twipsToUnits(setup.bottom), footerHeight > 0 ? twipsToUnits(setup.footer) + footerHeight + gap : 0.0));
    root.setPadding(0);
    root.setBorder(0);
    text.rootFrame()->setFrameFormat(root);
    text.setPageSize(QSizeF(twipsToUnits(setup.widthFor(orientation)), twipsToUnits(setup.heightFor(orientation))));
}

// Whether a text is of ASCII letters only; sets shows when one of its ASCII letters is no blank.
bool asciiShows(const QString& text, bool& shows)
{
    const auto* at = text.utf16();
    const auto* const end = at + text.size();
    unsigned high = 0;
    // A letter at a time up to the first that shows, then four at a time.
    for (; at != end && !shows; ++at) {
        high |= *at & 0xff80u;
        shows = *at < 0x80u && *at != u' ' && unsigned(*at - u'\t') > 4u; // no blank, tab or line's end
    }
    std::uint64_t wide = 0;
    for (; end - at >= 4; at += 4) {
        std::uint64_t four = 0;
        std::memcpy(&four, at, sizeof four);
        wide |= four;
    }
    for (; at != end; ++at)
        high |= *at & 0xff80u;
    return high == 0 && (wide & 0xff80ff80ff80ff80ull) == 0;
}

// Whether a paragraph shows anything: text other than blanks and hidden markers, or a picture.
bool showsSomething(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().isImageFormat())
            return true;
        for (const QChar ch : f.text())
            if (ch != markerChar() && !ch.isSpace())
                return true;
    }
    return false;
}

// The pages of a laid-out text up to the last one that shows something: blank paragraphs and
// hidden markers after the last text, table or picture make no page of their own.
int pagesWithContent(const QTextDocument& text)
{
    const int all = std::max(1, text.pageCount());
    const double page = text.pageSize().height();
    if (page <= 0)
        return all;
    const QAbstractTextDocumentLayout* layout = text.documentLayout();
    double bottom = -1;
    std::vector<QTextFrame::iterator> items;
    for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it)
        items.push_back(it);
    for (auto it = items.rbegin(); it != items.rend() && bottom < 0; ++it) {
        if (QTextFrame* frame = it->currentFrame())
            bottom = layout->frameBoundingRect(frame).bottom();
        else if (const QTextBlock b = it->currentBlock(); b.isValid() && showsSomething(b))
            bottom = layout->blockBoundingRect(b).bottom();
    }
    if (bottom < 0)
        return 1;
    return std::clamp(int(std::floor((bottom - 0.5) / page)) + 1, 1, all);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pages counted from measured heights

namespace {

// Qt lays out in 1/64 of a unit.
double fixed(double units)
{
    return std::round(units * 64.0) / 64.0;
}

// A blank document laid out as a page's text (the body's fonts and options, the page's width and
// side margins), without pages.
void prepareCopy(const QTextDocument& body, QTextDocument& copy, const PageSetup& setup, int orientation)
{
    copy.setDefaultFont(body.defaultFont());
    copy.setDefaultTextOption(body.defaultTextOption());
    copy.setIndentWidth(body.indentWidth());
    copy.setUseDesignMetrics(body.useDesignMetrics());
    layOut(copy, setup, orientation, 0, 0);
    QTextFrameFormat root = copy.rootFrame()->frameFormat();
    root.setTopMargin(0);
    root.setBottomMargin(0);
    copy.rootFrame()->setFrameFormat(root);
    copy.setTextWidth(twipsToUnits(setup.widthFor(orientation)));
}

// Puts a copy of a paragraph of the body at the cursor: into the block the cursor is in when it is
// fresh (empty, just made), else into a new block.
void copyBlock(QTextCursor& into, const QTextBlock& block, bool fresh)
{
    if (!fresh)
        into.insertBlock();
    into.setBlockFormat(block.blockFormat());
    into.setBlockCharFormat(block.charFormat());
    if (block.length() > 1) {
        QTextCursor from(const_cast<QTextDocument*>(block.document()));
        from.setPosition(block.position());
        from.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        into.insertFragment(from.selection());
        into.setBlockFormat(block.blockFormat());
    }
}

// Puts a copy of rows of a table at the cursor (the cursor ends up after the copy) -> the copy.
QTextTable* copyRows(QTextCursor& into, const QTextTable& table, int first, int last)
{
    const int columns = table.columns();
    QTextTable* copy = into.insertTable(last - first + 1, columns, table.format());
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.column() == c && cell.columnSpan() > 1)
                copy->mergeCells(r - first, c, 1, cell.columnSpan());
        }
    // From the last cell to the first, so that no filling moves a cell not yet filled.
    QTextDocument* body = const_cast<QTextDocument*>(table.document());
    for (int r = last; r >= first; --r)
        for (int c = columns - 1; c >= 0; --c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.column() != c)
                continue;
            QTextTableCell to = copy->cellAt(r - first, c);
            to.setFormat(cell.format());
            QTextCursor at = to.firstCursorPosition();
            const QTextBlock firstBlock = cell.firstCursorPosition().block();
            at.setBlockFormat(firstBlock.blockFormat());
            at.setBlockCharFormat(firstBlock.charFormat());
            if (cell.lastPosition() > cell.firstPosition()) {
                QTextCursor from(body);
                from.setPosition(cell.firstPosition());
                from.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                at.insertFragment(from.selection());
                QTextCursor head = to.firstCursorPosition();
                head.setBlockFormat(firstBlock.blockFormat());
            }
        }
    into.setPosition(copy->lastPosition() + 1);
    return copy;
}

// A paragraph that shows nothing and takes a height: things after it start that far down.
void spacer(QTextCursor& at, double height)
{
    if (height <= 0)
        return;
    QTextBlockFormat f;
    f.setLineHeight(height, QTextBlockFormat::FixedHeight);
    at.setBlockFormat(f);
    at.insertText(QString(markerChar()));
}

} // namespace

// The heights of a section's paragraphs and table rows as the page layout gives them. A paragraph
// or a row is measured once for its kind (the same formats, every piece of text on one line) and
// alone when its text may run over one line.
class CTextPages::Measure
{
public:
    struct Block
    {
        bool ok = false;
        double top = 0, bottom = 0; // margins
        std::vector<double> lines;  // the height each line takes
        bool operator==(const Block& other) const
        {
            return ok == other.ok && top == other.top && bottom == other.bottom && lines == other.lines;
        }
    };
    struct Row
    {
        bool ok = false;
        double height = 0;
        bool even = true;     // every cell as tall as the row (a row of uneven cells is not moved whole)
        double first = 0;     // the height of the row's shortest cell (uneven: what must fit to keep it)
        bool wrapped = false; // a cell's text over more than one line
        bool widened = false; // a word wider than its column (the layout widens the column)
    };

    Measure(const QTextDocument& body, const PageSetup& setup, int orientation)
        : m_body(body), m_setup(setup), m_orientation(orientation), m_width(twipsToUnits(setup.textWidth(orientation))),
          m_endMarkRoom(body.defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
    {
    }

    // Counts in *count each paragraph or row laid out to be measured.
    void countLayouts(int* count) { m_layouts = count; }

    // What the count needs of a paragraph format, read once for each.
    struct Paragraph
    {
        QTextBlockFormat format;
        bool breakBefore = false, breakAfter = false;
        bool tabbed = false;   // a long table's row written as a line
        bool unbroken = false; // its lines are never broken
        double indents = 0;    // the room its margins and indents take from the width
        QList<QTextOption::Tab> tabs;
    };

    const Paragraph& paragraph(const QTextBlock& b)
    {
        const int index = b.blockFormatIndex();
        if (m_paragraph && index == m_paragraphIndex)
            return *m_paragraph;
        auto it = m_paragraphs.find(index);
        if (it == m_paragraphs.end()) {
            auto p = std::make_unique<Paragraph>();
            p->format = b.blockFormat();
            const QTextBlockFormat& f = p->format;
            p->breakBefore = f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            p->breakAfter = f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
            p->tabbed = isTabbedRow(f);
            p->unbroken = f.nonBreakableLines();
            p->indents =
                f.leftMargin() + f.rightMargin() + std::abs(f.textIndent()) + f.indent() * m_body.indentWidth();
            // The stops matter only to a line that may be broken.
            if (p->tabbed && !p->unbroken)
                p->tabs = f.tabPositions();
            it = m_paragraphs.emplace(index, std::move(p)).first;
        }
        m_paragraphIndex = index;
        m_paragraph = it->second.get();
        return *m_paragraph;
    }

    // The measure of a paragraph (valid until the next one is measured), and in shows whether it
    // shows anything (showsSomething).
    const Block& block(const QTextBlock& b, bool& shows)
    {
        const Paragraph& p = paragraph(b);
        m_key.clear();
        m_key.push_back(b.blockFormatIndex());
        // The paragraph's own character format gives the height of an empty paragraph only, and
        // the room of the paragraph's end mark where the layout leaves room for it. (Reading it
        // costs two searches of the text.)
        m_key.push_back(b.length() > 1 && !m_endMarkRoom ? -1 : b.charFormatIndex());
        shows = false;
        const bool oneLine = addText(b, p, m_width - p.indents, &shows);
        if (oneLine) {
            // Most often of the kind of the paragraph before.
            if (m_lastBlock && m_key == m_lastKey)
                return *m_lastBlock;
            auto it = m_blocks.find(m_key);
            if (it == m_blocks.end())
                it = m_blocks.emplace(m_key, measureBlock(b)).first;
            m_lastKey = m_key;
            m_lastBlock = &it->second;
            return it->second;
        }
        m_alone = measureBlock(b);
        return m_alone;
    }

    Row row(const QTextTable& table, int row, const std::vector<double>& columns)
    {
        m_key.clear();
        m_key.push_back(table.formatIndex());
        bool oneLine = true;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(row, c);
            if (cell.row() != row || cell.rowSpan() > 1)
                return Row();
            if (cell.column() != c)
                continue;
            const int cellFormat = cell.tableCellFormatIndex();
            auto known = m_available.find({table.formatIndex(), c, cell.columnSpan(), cellFormat});
            if (known == m_available.end()) {
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                double width = 0;
                for (int s = c; s < c + cell.columnSpan() && s < int(columns.size()); ++s)
                    width += columns[size_t(s)];
                const double padding =
                    std::max(table.format().cellPadding(), std::max(cf.leftPadding(), cf.rightPadding()));
                known = m_available
                            .emplace(std::array<int, 4>{table.formatIndex(), c, cell.columnSpan(), cellFormat},
                                     width - 2 * padding - cf.leftBorder() - cf.rightBorder())
                            .first;
            }
            const double available = known->second;
            m_key.push_back(-1 - cellFormat);
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame())
                    return Row();
                const QTextBlock b = it.currentBlock();
                m_key.push_back(b.blockFormatIndex());
                m_key.push_back(b.charFormatIndex());
                double exact = -1;
                int format = -1;
                const Paragraph& p = paragraph(b);
                if (addText(b, p, available - p.indents, nullptr, &exact, &format))
                    continue;
                // Near the width: the text as a whole against the width the layout gave such a
                // cell's line before, and broken into lines of that width when it does not fit.
                const auto line =
                    m_lineWidths.find({table.formatIndex(), c, cell.tableCellFormatIndex(), b.blockFormatIndex()});
                if (exact < 0 || line == m_lineWidths.end())
                    oneLine = false;
                else if (exact > line->second)
                    m_key.push_back(1000000 + lineCount(b.text(), format, line->second));
            }
        }
        if (oneLine) {
            const auto it = m_rows.find(m_key);
            if (it != m_rows.end())
                return it->second;
        }
        const Row measured = measureRow(table, row);
        if (oneLine)
            m_rows.emplace(m_key, measured);
        else if (!measured.wrapped)
            // Not so near after all: the same formats on one line have the same height.
            m_rows.emplace(m_key, measured);
        return measured;
    }

    // Where a row of uneven cells that the page's foot cuts ends on the next page (the layout
    // moves the lines of its taller cells that do not fit) -> the height it takes there, or -1.
    double split(const QTextTable& table, int row, double at, double headerHeight, double footerHeight)
    {
        QTextDocument copy;
        prepareCopy(m_body, copy, m_setup, m_orientation);
        layOut(copy, m_setup, m_orientation, headerHeight, footerHeight);
        QTextCursor c(&copy);
        const double page = fixed(copy.pageSize().height());
        const double top = fixed(copy.rootFrame()->frameFormat().topMargin());
        spacer(c, at - top);
        copyRows(c, table, row, row);
        c.insertText(QString(markerChar()));
        copy.documentLayout()->documentSize();
        const QTextLayout* after = c.block().layout();
        if (!after || after->lineCount() == 0)
            return -1;
        const double bottom = after->position().y() + after->lineAt(0).y();
        return bottom > page && bottom <= 2 * page ? bottom - page - top : -1;
    }

private:
    struct Font
    {
        QFont font;
        QFontMetricsF metrics;
        std::array<float, 256> widths;
        bool image = false; // a picture's format
        explicit Font(const QFont& f) : font(f), metrics(f) { widths.fill(-1.0f); }
        double width(QChar ch)
        {
            if (ch.unicode() >= 256)
                return metrics.horizontalAdvance(ch);
            float& w = widths[ch.unicode()];
            if (w < 0)
                w = float(metrics.horizontalAdvance(ch));
            return w;
        }
    };

    // The lines a text of one format takes at a width.
    int lineCount(const QString& text, int format, double width)
    {
        QTextLayout layout(text, m_fonts[format]->font);
        layout.setTextOption(m_body.defaultTextOption());
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
        return lines;
    }

    Font& font(int formatIndex, const QTextFragment& fragment)
    {
        if (m_font && formatIndex == m_fontIndex)
            return *m_font;
        auto it = m_fonts.find(formatIndex);
        if (it == m_fonts.end()) {
            const QTextCharFormat format = fragment.charFormat();
            it =
                m_fonts.emplace(formatIndex, std::make_unique<Font>(format.font().resolve(m_body.defaultFont()))).first;
            it->second->image = format.isImageFormat();
        }
        m_fontIndex = formatIndex;
        m_font = it->second.get();
        return *m_font;
    }

    // Adds the paragraph's pieces to the key -> whether its text surely stands on one line of the
    // width. Near the width, a text of one format is measured whole (exact: its width). Sets
    // *shows when the paragraph shows something.
    bool addText(const QTextBlock& b, const Paragraph& p, double available, bool* shows, double* exact = nullptr,
                 int* format = nullptr)
    {
        bool seen = false;
        const bool plainText = addPieces(b, p, available, seen, exact, format);
        if (shows)
            *shows = seen;
        return plainText;
    }

    bool addPieces(const QTextBlock& b, const Paragraph& p, double available, bool& shows, double* exact, int* format)
    {
        // Kerning and rounding may make a text a little wider than its letters added up; near the
        // width the text is measured as a whole.
        const double sure = available - 3.0 - available * 0.02;
        if (p.tabbed)
            return addRow(b, p, available, shows);
        double width = 0;
        bool plain = true;
        int single = -1; // the one format of the paragraph's text (-2: more than one)
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int index = f.charFormatIndex();
            m_key.push_back(index);
            Font& metrics = font(index, f);
            if (metrics.image) {
                plain = false;
                shows = true;
                continue;
            }
            single = single == -1 || single == index ? index : -2;
            for (const QChar ch : f.text()) {
                if (ch == markerChar())
                    continue;
                shows = shows || !ch.isSpace();
                if (ch.unicode() >= 256 || ch == u'\t' || ch == QChar::LineSeparator || ch == QChar::Nbsp)
                    plain = false;
                width += metrics.width(ch);
            }
        }
        if (!plain || width <= sure)
            return plain;
        if (single < 0 || width > available + 3.0 + available * 0.02)
            return false;
        QString text = b.text();
        text.remove(markerChar());
        const double whole = m_fonts[single]->metrics.horizontalAdvance(text);
        if (exact)
            *exact = whole;
        if (format)
            *format = single;
        return whole <= available - 1.0;
    }

    // addText for a row of a long table written as a line: its cells stand at the tab stops.
    // Whether the line surely stands on one line of the width: a line that is never broken does
    // (its cells' places change nothing of its height); else every cell within the room its tab
    // leaves it (clear of the cell before, with a little to spare), the last ending within the
    // width.
    bool addRow(const QTextBlock& b, const Paragraph& p, double available, bool& shows)
    {
        const bool unbroken = p.unbroken;
        const QList<QTextOption::Tab>& tabs = p.tabs;
        constexpr double kSpare = 2.0;
        double x = 0, cell = 0; // where the cells before end; the width of the cell so far
        int tab = -1;           // the tab stop of the cell (-1: the text before the first tab)
        auto endCell = [&] {
            if (tab < 0) {
                x = cell;
                return true;
            }
            if (tab >= int(tabs.size()))
                return false;
            const QTextOption::Tab& stop = tabs[tab];
            const double start = stop.type == QTextOption::RightTab ? stop.position - cell : stop.position;
            if (start < x + kSpare)
                return false;
            x = start + cell;
            return true;
        };
        bool plain = true;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int index = f.charFormatIndex();
            m_key.push_back(index);
            Font& metrics = font(index, f);
            if (metrics.image) {
                plain = false;
                shows = true;
                continue;
            }
            const QString text = f.text();
            // A line never broken asks of its letters only whether they show and whether they are
            // plain: at once for a text of plain letters (the most often by far).
            if (unbroken && asciiShows(text, shows))
                continue;
            for (const QChar ch : text) {
                if (ch == markerChar())
                    continue;
                if (ch == u'\t') {
                    if (!unbroken) {
                        plain = plain && endCell();
                        ++tab;
                        cell = 0;
                    }
                    continue;
                }
                shows = shows || !ch.isSpace();
                if (ch.unicode() >= 256 || ch == QChar::LineSeparator || ch == QChar::Nbsp)
                    plain = false;
                // Kerning and rounding: a little more than the letters added up (the cells of a
                // line never broken take no measure).
                if (!unbroken)
                    cell += metrics.width(ch) * 1.02;
            }
        }
        if (unbroken)
            return plain;
        plain = plain && endCell();
        // A right-aligned last cell ends at its tab stop exactly.
        return plain && x <= available - 1.0;
    }

    Block measureBlock(const QTextBlock& b)
    {
        if (m_layouts)
            ++*m_layouts;
        QTextDocument copy;
        prepareCopy(m_body, copy, m_setup, m_orientation);
        copyPictures(m_body, copy, b);
        // Between two blank paragraphs: the layout gives the first paragraph of a text no space
        // above it and the last none below it.
        QTextCursor at(&copy);
        copyBlock(at, b, false);
        const QTextBlock laid = at.block();
        at.insertBlock(QTextBlockFormat(), QTextCharFormat());
        const QTextBlock after = at.block();
        Block m;
        const QTextBlockFormat f = b.blockFormat();
        m.top = fixed(f.topMargin());
        m.bottom = fixed(f.bottomMargin());
        copy.documentLayout()->documentSize();
        const QTextLayout* layout = laid.layout();
        const double content =
            layout && after.layout() ? after.layout()->position().y() - m.bottom - layout->position().y() : 0.0;
        if (!layout || layout->lineCount() == 0 || content <= 0) {
            m.lines.push_back(std::max(content, 0.0));
        } else {
            const double first = layout->lineAt(0).y();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const double top = layout->lineAt(i).y() - first;
                const double next = i + 1 < layout->lineCount() ? layout->lineAt(i + 1).y() - first : content;
                m.lines.push_back(next - top);
            }
        }
        m.ok = true;
        return m;
    }

    Row measureRow(const QTextTable& table, int row)
    {
        if (m_layouts)
            ++*m_layouts;
        QTextDocument copy;
        prepareCopy(m_body, copy, m_setup, m_orientation);
        QTextCursor at(&copy);
        QTextTable* laid = copyRows(at, table, row, row);
        const QAbstractTextDocumentLayout* layout = copy.documentLayout();
        Row r;
        const QRectF frame = layout->frameBoundingRect(laid);
        r.height = frame.height();
        // Uneven cells: the bottoms of their text differ.
        double low = 1e300, high = -1e300;
        for (int c = 0; c < laid->columns(); ++c) {
            const QTextTableCell cell = laid->cellAt(0, c);
            if (cell.column() != c)
                continue;
            const double bottom = layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom()
                + cell.format().toTableCellFormat().bottomBorder();
            low = std::min(low, bottom);
            high = std::max(high, bottom);
        }
        r.even = high - low < 0.01;
        r.first = r.height - (high - low);
        // The width each cell's line was given.
        for (int c = 0; c < laid->columns(); ++c) {
            const QTextTableCell cell = laid->cellAt(0, c);
            const QTextTableCell original = table.cellAt(row, c);
            const QTextBlock b = cell.firstCursorPosition().block();
            if (cell.column() == c && b.layout() && b.layout()->lineCount() > 0)
                m_lineWidths[{table.formatIndex(), c, original.tableCellFormatIndex(),
                              original.firstCursorPosition().block().blockFormatIndex()}] =
                    b.layout()->lineAt(0).width();
        }
        for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
            if (b.layout() && b.layout()->lineCount() > 1)
                r.wrapped = true;
        r.widened = frame.width() > emptyWidth(table, row) + 0.01;
        r.ok = r.height > 0;
        return r;
    }

    // The width the layout gives the row with its cells empty: the width of its columns as given,
    // with the layout's own rounding (a row wider than that has a column widened by its text).
    double emptyWidth(const QTextTable& table, int row)
    {
        std::vector<int> key{table.formatIndex()};
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(row, c);
            if (cell.column() == c) {
                key.push_back(cell.columnSpan());
                key.push_back(cell.tableCellFormatIndex());
            }
        }
        const auto known = m_emptyWidths.find(key);
        if (known != m_emptyWidths.end())
            return known->second;
        QTextDocument copy;
        prepareCopy(m_body, copy, m_setup, m_orientation);
        QTextCursor at(&copy);
        QTextTable* laid = at.insertTable(1, table.columns(), table.format());
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(row, c);
            if (cell.column() != c)
                continue;
            if (cell.columnSpan() > 1)
                laid->mergeCells(0, c, 1, cell.columnSpan());
            laid->cellAt(0, c).setFormat(cell.format());
        }
        const double width = copy.documentLayout()->frameBoundingRect(laid).width();
        m_emptyWidths.emplace(std::move(key), width);
        return width;
    }

    static void copyPictures(const QTextDocument& from, QTextDocument& to, const QTextBlock& block)
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                to.addResource(QTextDocument::ImageResource, name, from.resource(QTextDocument::ImageResource, name));
            }
        }
    }

    const QTextDocument& m_body;
    const PageSetup& m_setup;
    int* m_layouts = nullptr;
    int m_orientation;
    double m_width;
    bool m_endMarkRoom; // the layout leaves room for a paragraph's end mark
    std::vector<int> m_key;
    std::unordered_map<int, std::unique_ptr<Font>> m_fonts;
    int m_fontIndex = -1;
    Font* m_font = nullptr;                                           // the font of the format last asked for
    std::unordered_map<int, std::unique_ptr<Paragraph>> m_paragraphs; // by paragraph format
    int m_paragraphIndex = -1;
    const Paragraph* m_paragraph = nullptr; // the paragraph format last asked for
    std::map<std::vector<int>, Block> m_blocks;
    std::vector<int> m_lastKey;
    const Block* m_lastBlock = nullptr; // the kind of the paragraph last measured
    Block m_alone;                      // the measure of a paragraph measured alone
    std::map<std::vector<int>, Row> m_rows;
    std::map<std::array<int, 4>, double> m_lineWidths; // table, column, cell and paragraph formats
    std::map<std::array<int, 4>, double> m_available;  // table, column, span, cell format
    std::map<std::vector<int>, double> m_emptyWidths;  // table format, each cell's span and format
};

// Where the counting of measured pages stands: the section and the item it goes on from, and the
// section's page as the layout takes it.
struct CTextPages::CountState
{
    std::vector<std::pair<size_t, int>> starts; // sections: first item, orientation
    bool sections = false;
    size_t section = 0, item = 0;
    bool open = false; // the section's page set up
    int orientation = 1;
    size_t end = 0;
    double headerHeight = 0, footerHeight = 0;
    double top = 0, bottom = 0;
    size_t first = 0; // the section's first page
    int current = 0;  // in the section
    double y = 0;
    // The last paragraph's space below, not yet in y: the layout keeps the larger of it and the
    // next paragraph's space above.
    double below = 0;
    int lastShown = -1;
    // The paragraphs counted last: their kind's measure, whether they show something and how many
    // alike came one after the other (0: the last item was no plain paragraph).
    Measure::Block last;
    bool lastShows = false;
    int alike = 0;
};

struct CTextPages::Counter : CountState
{
    std::unique_ptr<Measure> measure;
};

// Paragraphs counted without a look at them, as of one kind (leapTo): the count as it stood
// before, the paragraphs and the kind taken, and how far they are checked.
struct CTextPages::Leap
{
    CountState before;
    MeasuredPage page; // the page open then, as it stood
    size_t pages = 0;  // the pages then
    size_t from = 0, to = 0;
    Measure::Block block;
    bool shows = false;
    size_t checked = 0;
    std::shared_ptr<Measure> check; // measures the paragraphs checked
};

bool CTextPages::measure(const QTextDocument& body)
{
    if (!startMeasure(body))
        return false;
    for (;;) {
        const int state = measureMore(-1);
        if (state != 0)
            return state > 0;
    }
}

bool CTextPages::startMeasure(const QTextDocument& body)
{
    m_items.reserve(size_t(body.blockCount()));
    // Sections: each starts a page of its own orientation.
    std::vector<std::pair<size_t, int>> starts{{0, m_setup.orientation}};
    // What a paragraph format makes of a paragraph (read once for each): 0 a plain paragraph, -1 an
    // item of a list, else the orientation of the section it starts (1 portrait, 2 landscape).
    std::unordered_map<int, int> kinds;
    int lastFormat = -1, lastKind = 0;
    for (QTextFrame::iterator it = body.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table || !table->childFrames().isEmpty() || table->format().headerRowCount() > 0
                || table->format().pageBreakPolicy() != QTextFormat::PageBreak_Auto)
                return false;
            m_tableItems.push_back(m_items.size());
            m_items.push_back({QTextBlock(), table});
            continue;
        }
        const QTextBlock b = it.currentBlock();
        if (!b.isValid())
            return false;
        if (const int format = b.blockFormatIndex(); format != lastFormat) {
            auto known = kinds.find(format);
            if (known == kinds.end()) {
                const QTextBlockFormat f = b.blockFormat();
                int kind = 0;
                if (b.textList())
                    kind = -1;
                else if (f.hasProperty(propSectionOrientation))
                    kind = f.intProperty(propSectionOrientation) == 2 ? 2 : 1;
                known = kinds.emplace(format, kind).first;
            }
            lastFormat = format;
            lastKind = known->second;
        }
        if (lastKind < 0)
            return false;
        if (lastKind > 0 && !m_items.empty())
            starts.push_back({m_items.size(), lastKind});
        m_items.push_back({b, nullptr});
    }
    m_counter = std::make_unique<Counter>();
    m_counter->starts = std::move(starts);
    m_counter->sections = m_counter->starts.size() > 1;
    m_body = const_cast<QTextDocument*>(&body);
    m_bodyLength = body.characterCount();
    return true;
}

int CTextPages::measureMore(int items)
{
    if (!m_counter)
        return m_measured.empty() ? -1 : 1;
    Counter& k = *m_counter;
    const QTextDocument& body = *m_body;
    auto fail = [this] {
        m_counter.reset();
        m_leaps.clear();
        m_tableItems.clear();
        m_measured.clear();
        m_items.clear();
        return -1;
    };
    while (k.section < k.starts.size()) {
        const size_t s = k.section;
        if (!k.open) {
            k.open = true;
            k.orientation = k.starts[s].second == 2 ? 2 : 1;
            k.end = s + 1 < k.starts.size() ? k.starts[s + 1].first : m_items.size();
            // The page as the layout takes it.
            QTextDocument page;
            const double width = twipsToUnits(m_setup.textWidth(k.orientation));
            k.headerHeight = bandHeight(m_header, width);
            k.footerHeight = bandHeight(m_footer, width);
            layOut(page, m_setup, k.orientation, k.headerHeight, k.footerHeight);
            const QTextFrameFormat root = page.rootFrame()->frameFormat();
            const double height = fixed(page.pageSize().height());
            k.top = fixed(root.topMargin());
            k.bottom = height - fixed(root.bottomMargin());
            k.measure = std::make_unique<Measure>(body, m_setup, k.orientation);
            k.measure->countLayouts(&m_measureLayouts);
            k.first = m_measured.size();
            k.current = 0;
            k.y = k.top;
            k.below = 0;
            k.lastShown = -1;
            k.alike = 0;
            k.item = k.starts[s].first;
            m_measured.push_back(blankPage(k));
        }
        Measure& measure = *k.measure;
        const double top = k.top, bottom = k.bottom;
        double& y = k.y;
        // A paragraph's position (-1) is found only when it starts a page.
        auto place = [&](size_t item, int row, int position, double at) {
            MeasuredPage& p = m_measured[k.first + size_t(k.current)];
            if (p.first.item < 0) {
                p.first = {int(item), row};
                p.start = position >= 0 ? position : m_items[item].block.position();
                p.anchor = at;
            }
            p.last = {int(item), row};
        };
        auto newPage = [&] {
            ++k.current;
            m_measured.push_back(blankPage(k));
            y = top;
        };
        for (; k.item < k.end; ++k.item) {
            if (items == 0)
                return 0;
            if (items > 0)
                --items;
            const size_t i = k.item;
            const Item& item = m_items[i];
            if (item.table) {
                y += k.below;
                k.below = 0;
                std::vector<double> columns;
                for (const QTextLength& l : item.table->format().columnWidthConstraints()) {
                    if (l.type() != QTextLength::FixedLength)
                        return fail();
                    columns.push_back(l.rawValue());
                }
                if (int(columns.size()) != item.table->columns())
                    return fail();
                bool wrapped = false, widened = false;
                for (int r = 0; r < item.table->rows(); ++r) {
                    const Measure::Row row = measure.row(*item.table, r, columns);
                    if (!row.ok || row.height > bottom - top)
                        return fail();
                    // A column widened for one row is wider for all: rows measured over more
                    // than one line might then stand on fewer.
                    wrapped = wrapped || row.wrapped;
                    widened = widened || row.widened;
                    if (wrapped && widened)
                        return fail();
                    const int position = item.table->cellAt(r, 0).firstPosition();
                    if (y + row.height > bottom && !row.even && y + row.first <= bottom) {
                        // The page's foot cuts the row: its taller cells go on on the next page.
                        const double rest = measure.split(*item.table, r, y, k.headerHeight, k.footerHeight);
                        if (rest < 0)
                            return fail();
                        place(i, r, position, y);
                        const double from = y;
                        newPage();
                        // The row's paragraphs stand on the page it starts on.
                        place(i, r,
                              r + 1 < item.table->rows() ? item.table->cellAt(r + 1, 0).firstPosition()
                                                         : item.table->lastPosition() + 1,
                              top);
                        m_measured.back().continued = from;
                        y = top + rest;
                        continue;
                    }
                    if (y + row.height > bottom)
                        newPage();
                    place(i, r, position, y);
                    y += row.height;
                }
                m_measured.back().end = y;
                k.lastShown = k.current;
                k.alike = 0;
                continue;
            }
            const QTextBlock& b = item.block;
            const Measure::Paragraph& f = measure.paragraph(b);
            const bool sectionStart = i == k.starts[s].first && (k.sections || i > 0);
            if (f.breakBefore && !sectionStart)
                newPage();
            // The layout hides an empty paragraph right before or after a table in the table.
            const bool hidden = b.length() == 1
                && ((i > 0 && m_items[i - 1].table && m_items[i - 1].table->lastPosition() == b.position() - 1)
                    || (i + 1 < m_items.size() && m_items[i + 1].table
                        && m_items[i + 1].table->firstPosition() == b.position() + 1
                        && !f.format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
                        && !f.format.hasProperty(QTextFormat::BackgroundBrush)));
            if (hidden) {
                // Its space above and below are not counted.
                if (f.format.topMargin() != 0 || f.format.bottomMargin() != 0)
                    return fail();
                place(i, 0, -1, y);
                if (f.breakAfter)
                    newPage();
                k.alike = 0;
                continue;
            }
            bool shows = false;
            const Measure::Block& m = measure.block(b, shows);
            if (!m.ok)
                return fail();
            if (f.breakBefore || f.breakAfter) {
                k.alike = 0;
            } else if (k.alike > 0 && m == k.last && shows == k.lastShows) {
                ++k.alike;
            } else {
                k.last = m;
                k.lastShows = shows;
                k.alike = 1;
            }
            // The layout gives a text's first paragraph no space above (a section is a text of its
            // own).
            if (i != k.starts[s].first)
                y += std::max(m.top, k.below);
            k.below = 0;
            double firstLine = y;
            for (size_t l = 0; l < m.lines.size(); ++l) {
                if (m.lines[l] > bottom - top)
                    return fail();
                if (y + m.lines[l] > bottom) {
                    if (l > 0)
                        return fail(); // a paragraph broken over two pages
                    newPage();
                }
                if (l == 0)
                    firstLine = y;
                y += m.lines[l];
            }
            place(i, 0, -1, firstLine);
            k.below = m.bottom;
            m_measured.back().end = y + m.bottom;
            if (shows)
                k.lastShown = k.current;
            if (f.breakAfter)
                newPage();
        }
        // Blank paragraphs and markers after the last thing shown make no page.
        m_measured.resize(k.first + size_t(std::max(k.lastShown, 0) + 1));
        for (size_t p = m_measured.size(); p-- > k.first;)
            if (m_measured[p].first.item < 0)
                m_measured[p].start = p + 1 < m_measured.size() ? m_measured[p + 1].start : body.characterCount() - 1;
        k.open = false;
        k.measure.reset();
        ++k.section;
    }
    m_counter.reset();
    m_pageCount = int(m_measured.size());
    if (const MeasuredPage& last = m_measured.back(); last.first.item >= 0) {
        const Item& item = m_items[size_t(last.last.item)];
        m_contentEnd =
            item.table ? item.table->lastPosition() + 1 : item.block.position() + std::max(item.block.length(), 1);
    }
    return 1;
}

CTextPages::MeasuredPage CTextPages::blankPage(const CountState& k)
{
    MeasuredPage fresh;
    fresh.orientation = k.orientation;
    fresh.textTop = k.top;
    fresh.textBottom = k.bottom;
    fresh.end = k.top;
    return fresh;
}

size_t CTextPages::itemAt(int position) const
{
    const auto after = std::upper_bound(m_items.begin(), m_items.end(), position, [](int at, const Item& item) {
        return at < (item.table ? item.table->firstPosition() - 1 : item.block.position());
    });
    return after == m_items.begin() ? 0 : size_t(after - m_items.begin()) - 1;
}

void CTextPages::countAlike(size_t from, size_t to, const Leap& leap)
{
    // As measureMore counts such a paragraph, step by step.
    Counter& k = *m_counter;
    const Measure::Block& m = leap.block;
    const double line = m.lines.front();
    double y = k.y;
    double below = k.below;
    for (size_t i = from; i < to; ++i) {
        y += std::max(m.top, below);
        if (y + line > k.bottom) {
            ++k.current;
            m_measured.push_back(blankPage(k));
            y = k.top;
        }
        MeasuredPage& p = m_measured.back();
        if (p.first.item < 0) {
            p.first = {int(i), 0};
            p.start = m_items[i].block.position();
            p.anchor = y;
        }
        p.last = {int(i), 0};
        y += line;
        below = m.bottom;
        p.end = y + below;
        if (leap.shows)
            k.lastShown = k.current;
    }
    k.y = y;
    k.below = below;
    k.item = to;
}

bool CTextPages::leapTo(int position)
{
    // So many paragraphs before the position are counted one by one: what is seen there stands
    // where it will stand once they are all checked, whatever comes after them.
    constexpr size_t kNear = 256;
    if (!m_counter || !m_counter->open || !m_body || m_body->characterCount() != m_bodyLength)
        return false;
    Counter& k = *m_counter;
    // Only over paragraphs that show something: blank ones after the last text make no page,
    // which the count finds only at the section's end.
    if (k.alike < 2 || !k.lastShows || k.last.lines.size() != 1 || k.item + 2 * kNear > k.end)
        return false;
    // Tables are counted row by row, and the empty paragraph before one may be hidden in it.
    size_t to = k.end;
    if (const auto table = std::lower_bound(m_tableItems.begin(), m_tableItems.end(), k.item);
        table != m_tableItems.end())
        to = std::min(to, *table > 0 ? *table - 1 : 0);
    if (to < k.item + 2 * kNear)
        return false;
    to = std::min(to, itemAt(position));
    if (to < k.item + 2 * kNear)
        return false;
    to -= kNear;
    Leap leap;
    leap.before = k;
    leap.page = m_measured.back();
    leap.pages = m_measured.size();
    leap.from = k.item;
    leap.to = to;
    leap.block = k.last;
    leap.shows = k.lastShows;
    leap.checked = leap.from;
    countAlike(leap.from, leap.to, leap);
    m_leapt += qint64(leap.to - leap.from);
    m_leaps.push_back(std::move(leap));
    return true;
}

bool CTextPages::sameAsLeapt(const Leap& leap, size_t i) const
{
    const Item& item = m_items[i];
    if (item.table)
        return false;
    const QTextBlock& b = item.block;
    if (const Measure::Paragraph& f = leap.check->paragraph(b); f.breakBefore || f.breakAfter)
        return false;
    // An empty paragraph beside a table may be hidden in it: counted one by one.
    if (b.length() == 1 && ((i > 0 && m_items[i - 1].table) || (i + 1 < m_items.size() && m_items[i + 1].table)))
        return false;
    bool shows = false;
    const Measure::Block& m = leap.check->block(b, shows);
    return shows == leap.shows && m == leap.block;
}

int CTextPages::checkMore(int items)
{
    if (!m_body || m_body->characterCount() != m_bodyLength) {
        m_leaps.clear();
        return 1;
    }
    while (!m_leaps.empty()) {
        Leap& leap = m_leaps.front();
        if (!leap.check) {
            leap.check = std::make_shared<Measure>(*m_body, m_setup, leap.before.orientation);
            leap.check->countLayouts(&m_measureLayouts);
        }
        for (; leap.checked < leap.to; ++leap.checked) {
            if (items == 0)
                return 0;
            if (items > 0)
                --items;
            if (!sameAsLeapt(leap, leap.checked)) {
                undoLeap(0, leap.checked);
                return -1;
            }
        }
        m_leaps.erase(m_leaps.begin());
    }
    return 1;
}

void CTextPages::undoLeap(size_t index, size_t item)
{
    const Leap leap = std::move(m_leaps[index]);
    m_leaps.erase(m_leaps.begin() + std::ptrdiff_t(index), m_leaps.end());
    m_measured.resize(leap.pages);
    m_measured.back() = leap.page;
    if (!m_counter)
        m_counter = std::make_unique<Counter>();
    static_cast<CountState&>(*m_counter) = leap.before;
    m_counter->measure = std::make_unique<Measure>(*m_body, m_setup, m_counter->orientation);
    m_counter->measure->countLayouts(&m_measureLayouts);
    // The paragraphs found alike stand as counted; the count goes on one by one from the first
    // that is not.
    countAlike(leap.from, item, leap);
    m_counter->alike = 0;
    m_pageCount = 0;
    m_contentEnd = 0;
}

int CTextPages::countedPages() const
{
    if (!m_counter)
        return m_pageCount;
    return std::max(0, int(m_measured.size()) - 1);
}

int CTextPages::countedTo() const
{
    if (!m_counter)
        return m_bodyLength;
    if (m_measured.empty())
        return 0;
    if (const MeasuredPage& p = m_measured.back(); p.first.item >= 0)
        return p.start;
    if (const size_t next = m_counter->item; m_counter->open && next < m_items.size()) {
        const Item& item = m_items[next];
        return item.table ? item.table->firstPosition() - 1 : item.block.position();
    }
    return 0;
}

CTextPages::PageText::PageText() = default;
CTextPages::PageText::~PageText() = default;

int CTextPages::PageText::toBody(int copy) const
{
    if (spans.empty())
        return 0;
    auto after = std::upper_bound(spans.begin(), spans.end(), copy, [](int at, const Span& s) { return at < s.copy; });
    if (after == spans.begin())
        return spans.front().body;
    const Span& s = *(after - 1);
    return s.body + std::min(copy - s.copy, s.length - 1);
}

int CTextPages::PageText::toCopy(int body) const
{
    auto after = std::upper_bound(spans.begin(), spans.end(), body, [](int at, const Span& s) { return at < s.body; });
    if (after == spans.begin())
        return -1;
    const Span& s = *(after - 1);
    return body < s.body + s.length ? s.copy + body - s.body : -1;
}

double CTextPages::textHeight(int page) const
{
    if (page < 0 || page >= int(m_measured.size()))
        return 0.0;
    const MeasuredPage& p = m_measured[size_t(page)];
    const bool last = !m_counter && page + 1 == int(m_measured.size());
    return (last ? p.end : p.textBottom) - p.textTop;
}

std::unique_ptr<CTextPages::PageText> CTextPages::layOutPage(int page) const
{
    if (page < 0 || page >= int(m_measured.size()) || !m_body || m_body->characterCount() != m_bodyLength)
        return nullptr;
    const MeasuredPage& p = m_measured[size_t(page)];
    auto result = std::make_unique<PageText>();
    result->text = std::make_unique<QTextDocument>();
    QTextDocument& text = *result->text;
    // The page's text alone, laid out on a page as the whole text is. A table that goes on over
    // the page takes its next row along: the layout moves it to the next page and stretches the
    // row above it to the page's foot, as it does in the whole text.
    prepareCopy(*m_body, text, m_setup, p.orientation);
    const double width = twipsToUnits(m_setup.textWidth(p.orientation));
    layOut(text, m_setup, p.orientation, bandHeight(m_header, width), bandHeight(m_footer, width));
    result->textTop = p.textTop;
    result->textBottom = p.textBottom;
    result->left = twipsToUnits(m_setup.left);
    result->width = width;
    if (p.first.item < 0) {
        text.documentLayout()->documentSize();
        return result;
    }
    QTextCursor at(&text);
    // A row cut by the previous page's foot starts where it stood there, a page up.
    spacer(at, p.continued - fixed(text.rootFrame()->frameFormat().topMargin()));
    bool fresh = true;
    bool tableFirst = false;
    QTextBlock firstBlock;
    // What was copied, for the way between the positions: a paragraph, or rows of a table.
    struct Copied
    {
        QTextBlock block, from;
        QTextTable* table = nullptr;
        const QTextTable* original = nullptr;
        int first = 0, last = 0;
    };
    std::vector<Copied> copied;
    for (int i = p.first.item; i <= p.last.item; ++i) {
        const Item& item = m_items[size_t(i)];
        if (item.table) {
            const int first = i == p.first.item ? p.first.row : 0;
            const int last =
                i == p.last.item ? std::min(p.last.row + 1, item.table->rows() - 1) : item.table->rows() - 1;
            QTextTable* table = copyRows(at, *item.table, first, last);
            copied.push_back({QTextBlock(), QTextBlock(), table, item.table, first, last});
            tableFirst = tableFirst || i == p.first.item;
            fresh = true;
        } else {
            copyBlock(at, item.block, fresh);
            copied.push_back({at.block(), item.block});
            if (i == p.first.item)
                firstBlock = at.block();
            fresh = false;
        }
    }
    copyPictures(*m_body, text);
    for (const Copied& c : copied) {
        if (!c.table) {
            result->spans.push_back({c.block.position(), c.from.position(), c.from.length()});
            continue;
        }
        for (int r = c.first; r <= c.last; ++r)
            for (int column = 0; column < c.original->columns(); ++column) {
                const QTextTableCell cell = c.original->cellAt(r, column);
                if (cell.column() != column)
                    continue;
                result->spans.push_back({c.table->cellAt(r - c.first, column).firstPosition(), cell.firstPosition(),
                                         cell.lastPosition() - cell.firstPosition() + 1});
            }
    }
    text.documentLayout()->documentSize();
    double anchor = 0;
    if (tableFirst) {
        anchor = fixed(text.rootFrame()->frameFormat().topMargin()); // the empty paragraph before it is hidden
    } else if (firstBlock.isValid() && firstBlock.layout() && firstBlock.layout()->lineCount() > 0) {
        anchor = firstBlock.layout()->position().y() + firstBlock.layout()->lineAt(0).y();
    }
    result->offset = p.continued >= 0 ? fixed(text.pageSize().height()) : anchor - p.anchor;
    return result;
}

void CTextPages::drawMeasuredPage(QPainter& painter, int page) const
{
    const MeasuredPage& p = m_measured[size_t(page)];
    if (p.first.item < 0)
        return;
    const std::unique_ptr<PageText> laid = layOutPage(page);
    if (!laid)
        return;
    const QSizeF paper(twipsToUnits(m_setup.widthFor(p.orientation)), twipsToUnits(m_setup.heightFor(p.orientation)));
    const double scale = painter.device() ? painter.device()->logicalDpiY() / unitsPerInch() : 1.0;
    painter.save();
    painter.scale(scale, scale);
    {
        painter.save();
        const QRectF view(0, laid->offset, paper.width(), paper.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        laid->text->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    drawBands(painter, page, p.orientation, paper.height());
    painter.restore();
}

CTextPages::CTextPages(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
                       const PageSetup& setup, EMethod method)
    : m_setup(setup), m_header(header), m_footer(footer)
{
    if (method == stepwise) {
        if (!startMeasure(body)) {
            m_items.clear();
            m_counter.reset();
        }
        return;
    }
    if (method == wholeLayout || !measure(body)) {
        m_items.clear();
        m_measured.clear();
        m_pageCount = 0;
        if (method != measuresOnly)
            layOutWhole(body);
    }
}

void CTextPages::layOutWhole(const QTextDocument& body)
{
    const PageSetup& setup = m_setup;
    const QTextDocument* header = m_header;
    const QTextDocument* footer = m_footer;
    // Where the orientation changes: blocks of the top frame that start a section.
    std::vector<std::pair<int, int>> starts; // position, orientation
    starts.push_back({0, setup.orientation});
    for (QTextFrame::iterator it = body.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (b.isValid() && b.blockFormat().hasProperty(propSectionOrientation) && b.position() > 0)
            starts.push_back({b.position(), b.blockFormat().intProperty(propSectionOrientation)});
    }
    const int end = body.characterCount() - 1;
    for (size_t i = 0; i < starts.size(); ++i) {
        Section s;
        s.orientation = starts[i].second == 2 ? 2 : 1;
        if (starts.size() == 1) {
            s.text.reset(body.clone());
        } else {
            s.text = std::make_unique<QTextDocument>();
            QTextCursor from(const_cast<QTextDocument*>(&body));
            from.setPosition(starts[i].first);
            from.setPosition(i + 1 < starts.size() ? starts[i + 1].first - 1 : end, QTextCursor::KeepAnchor);
            QTextCursor into(s.text.get());
            into.insertFragment(from.selection());
            copyPictures(body, *s.text);
            // The break that starts the section is its first page already.
            QTextCursor first(s.text.get());
            QTextBlockFormat f = first.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            first.setBlockFormat(f);
        }
        const double width = twipsToUnits(setup.textWidth(s.orientation));
        layOut(*s.text, setup, s.orientation, bandHeight(header, width), bandHeight(footer, width));
        s.start = starts[i].first;
        s.firstPage = m_pageCount;
        s.pages = pagesWithContent(*s.text);
        m_pageCount += s.pages;
        m_sections.push_back(std::move(s));
    }
}

CTextPages::~CTextPages() = default;

const CTextPages::Section* CTextPages::sectionOf(int page) const
{
    for (const Section& s : m_sections)
        if (page >= s.firstPage && page < s.firstPage + s.pages)
            return &s;
    return nullptr;
}

int CTextPages::pageOf(int position) const
{
    if (!m_measured.empty()) {
        const auto after = std::upper_bound(m_measured.begin(), m_measured.end(), position,
                                            [](int at, const MeasuredPage& p) { return at < p.start; });
        return after == m_measured.begin() ? 0 : int(after - m_measured.begin()) - 1;
    }
    const Section* in = nullptr;
    for (const Section& s : m_sections)
        if (s.start <= position)
            in = &s;
    if (!in)
        return 0;
    const QTextDocument& text = *in->text;
    const QTextBlock block = text.findBlock(std::clamp(position - in->start, 0, text.characterCount() - 1));
    const double height = text.pageSize().height();
    if (!block.isValid() || height <= 0)
        return in->firstPage;
    // Where its first line stands (a line that did not fit moved to the next page).
    double y = text.documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0)
        y += layout->lineAt(0).y();
    return in->firstPage + std::clamp(int(std::floor(y / height)), 0, std::max(0, in->pages - 1));
}

int CTextPages::orientation(int page) const
{
    if (!m_measured.empty())
        return page >= 0 && page < int(m_measured.size()) ? m_measured[size_t(page)].orientation : m_setup.orientation;
    const Section* s = sectionOf(page);
    return s ? s->orientation : m_setup.orientation;
}

void CTextPages::drawBand(QPainter& painter, const QTextDocument& band, int page, double y, bool fromBottom,
                          double width) const
{
    std::unique_ptr<QTextDocument> copy(band.clone());
    copy->setDocumentMargin(0);
    // The page-number field shows this page's number.
    showPageNumber(*copy, page);
    copy->setTextWidth(width);
    const double top = fromBottom ? y - copy->size().height() : y;
    painter.save();
    painter.translate(twipsToUnits(m_setup.left), top);
    copy->drawContents(&painter);
    painter.restore();
}

void CTextPages::drawBands(QPainter& painter, int page, int orientation, double paperHeight) const
{
    const double width = twipsToUnits(m_setup.textWidth(orientation));
    if (m_header && !m_header->isEmpty())
        drawBand(painter, *m_header, page, twipsToUnits(m_setup.header), false, width);
    if (m_footer && !m_footer->isEmpty())
        drawBand(painter, *m_footer, page, paperHeight - twipsToUnits(m_setup.footer), true, width);
}

void CTextPages::drawPage(QPainter& painter, int page) const
{
    if (!m_measured.empty()) {
        if (page >= 0 && page < int(m_measured.size()))
            drawMeasuredPage(painter, page);
        return;
    }
    const Section* s = sectionOf(page);
    if (!s)
        return;
    const double scale = painter.device() ? painter.device()->logicalDpiY() / unitsPerInch() : 1.0;
    const QSizeF paper = s->text->pageSize();
    const int inSection = page - s->firstPage;
    painter.save();
    painter.scale(scale, scale);
    {
        painter.save();
        const QRectF view(0, inSection * paper.height(), paper.width(), paper.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        s->text->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    drawBands(painter, page, s->orientation, paper.height());
    painter.restore();
}
