/*
 * Turns a text document, with an optional header and footer, into the bytes of an RTF file. rtf()
 * drives the work: it opens a section, walks the body frame by frame, and passes tables to
 * writeTable and paragraphs to writeBlock, which both append to the shared buffer m_out. Fonts and
 * colours are numbered as the text first uses them, so their tables are complete only after the
 * body, and the head that lists them is built last. Control words are cached by format index, and
 * those cached words contain the font and colour numbers, so the caches and the two tables must
 * stay in step.
 */
#include "RichText/RtfWriter.h"

#include "toolkit/core/HugePages.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

using namespace RichText;

namespace {

int twips(double units)
{
    return int(std::lround(unitsToTwips(units)));
}

// Appends a control word with its decimal value and no delimiter. The caller must follow it with a
// backslash, brace, space or line end, or a digit of the text would join the number. The 24 bytes
// hold any long long, and to_chars writes no terminating zero, so the length comes from the
// returned pointer.
void number(QByteArray& out, const char* word, long long value)
{
    out += word;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// The right edges of a table's columns, in twips.
QList<int> columnEdges(const QTextTable* table, int textWidth)
{
    // Edges stored on the table win over its width constraints. Otherwise the widths are summed:
    // at a text width of 9000 with three columns of fixed 2000 twips, 50 percent and no
    // constraint, the widths are 2000, 4500 and 3000 and the edges 2000, 6500 and 9500.
    const QTextTableFormat format = table->format();
    const QVariant given = format.property(propColumnEdges);
    QList<int> edges;
    if (given.isValid()) {
        for (const QVariant& v : given.toList())
            edges.push_back(v.toInt());
        // A stored list counts only while it has one edge for each column; a list that no longer
        // fits is dropped and the edges are worked out afresh.
        if (edges.size() == table->columns())
            return edges;
        edges.clear();
    }
    const QList<QTextLength> widths = format.columnWidthConstraints();
    int at = 0;
    for (int c = 0; c < table->columns(); ++c) {
        int w = textWidth / std::max(1, table->columns());
        if (c < widths.size()) {
            if (widths[c].type() == QTextLength::FixedLength)
                w = twips(widths[c].rawValue());
            else if (widths[c].type() == QTextLength::PercentageLength)
                w = int(textWidth * widths[c].rawValue() / 100.0);
        }
        // A column takes at least one twip, so each edge lies to the right of the one before it.
        at += std::max(w, 1);
        edges.push_back(at);
    }
    return edges;
}

// A width stored under the property is taken as it is, even 0, which means no border. Without it
// the format's own border width is converted, and a positive width that rounds to 0 still gives 1.
int cellBorder(const QTextTableCellFormat& f, int property, double units)
{
    if (f.hasProperty(property))
        return f.intProperty(property);
    return units > 0 ? std::max(1, twips(units)) : 0;
}

} // namespace

// The documents are referred to, not copied, so they must outlive the writer. Header and footer
// may be null.
CRtfWriter::CRtfWriter(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
                       const PageSetup& setup)
    : m_body(body), m_header(header), m_footer(footer), m_setup(setup)
{
}

// Returns the font's place in the font table, adding it at its first use. An empty family counts
// as Arial.
int CRtfWriter::fontIndex(const QString& family)
{
    const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
    auto it = m_fontIndex.find(name);
    if (it != m_fontIndex.end())
        return *it;
    m_fonts.push_back(name);
    return m_fontIndex[name] = int(m_fonts.size()) - 1;
}

// Numbers colours from 1 in order of first use: red, blue, red gives 1, 2, 1. The key leaves out
// the alpha part, so a translucent red shares the entry of an opaque one.
int CRtfWriter::colorIndex(const QColor& color)
{
    const unsigned key = color.rgb() & 0xFFFFFF;
    auto it = m_colorIndex.find(key);
    if (it != m_colorIndex.end())
        return *it;
    m_colors.push_back(key);
    return m_colorIndex[key] = int(m_colors.size()); // index 0 is the automatic colour
}

void CRtfWriter::writeText(const QString& text)
{
    // Most text is plain printable ASCII: written as it stands.
    bool plain = true;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u < 0x20 || u >= 0x80 || u == '\\' || u == '{' || u == '}') {
            plain = false;
            break;
        }
    }
    if (plain) {
        // One byte for each character, so the buffer grows once and is filled in place.
        const qsizetype at = m_out.size();
        m_out.resize(at + text.size());
        char* p = m_out.data() + at;
        for (const QChar ch : text)
            *p++ = char(ch.unicode());
        return;
    }
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            m_out += '\\';
            m_out += char(u);
        } else if (u == '\t') {
            // The space after this and the following words ends the control word and is not text.
            // Tab, line ends and form feed must be tested before the branch that drops everything
            // below 0x20.
            m_out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
            m_out += "\\line ";
        } else if (u == 0x0C) {
            m_out += "\\page ";
        } else if (u == markerChar().unicode() || u == QChar::ObjectReplacementCharacter || u < 0x20) {
            // hidden markers and placeholders are not text
        } else if (u < 0x80) {
            m_out += char(u);
        } else {
            m_out += "\\u";
            m_out += QByteArray::number(int(short(u)));
            m_out += '?';
        }
    }
}

// Writes one picture as hexadecimal PNG, whatever form the resource had. Width and height are in
// document units; when either is not positive, the image's own pixel size stands in for it.
void CRtfWriter::writePicture(const QTextDocument& doc, const QString& name, double width, double height)
{
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(name));
    QImage image = resource.value<QImage>();
    // The resource may hold the file's bytes instead of a decoded image. If these give no image
    // either, nothing is written.
    if (image.isNull())
        image.loadFromData(resource.toByteArray());
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (width <= 0)
        width = image.width();
    if (height <= 0)
        height = image.height();
    m_out += "{\\pict\\pngblip";
    // The first pair of sizes is the image's pixels, the second the size it is shown at, in twips.
    number(m_out, "\\picw", image.width());
    number(m_out, "\\pich", image.height());
    number(m_out, "\\picwgoal", twips(width));
    number(m_out, "\\pichgoal", twips(height));
    m_out += '\n';
    const QByteArray hex = png.toHex();
    // 128 digits a line, 64 bytes of the picture: a PNG of 100 bytes gives lines of 128 and 72
    // digits.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_out += hex.mid(i, 128);
        m_out += '\n';
    }
    m_out += '}';
}

// Writes one paragraph: its format words, each run in a group of its own, then the word that ends
// it. Level is the table depth (0 outside tables), end the closing word (\par, \cell or
// \nestcell), and band lets page-number fields be written as fields.
void CRtfWriter::writeBlock(const QTextBlock& block, int level, const char* end, bool band)
{
    // A format index has meaning only within its own document. Body, header and footer take turns
    // here, so the words cached for one must not be used for another.
    if (block.document() != m_cacheDocument) {
        m_cacheDocument = block.document();
        m_runStarts.clear();
        m_paragraphStarts.clear();
        m_cellStarts.clear();
    }
    // A paragraph's and a run's control words depend on their format alone: made once per format.
    const qint64 paragraphKey = qint64(block.blockFormatIndex()) * 16 + level;
    // The level is part of the key because the same paragraph format needs other words inside a
    // table: format 5 gives key 80 outside tables and 82 at level 2.
    auto p = m_paragraphStarts.find(paragraphKey);
    if (p == m_paragraphStarts.end()) {
        const QTextBlockFormat bf = block.blockFormat();
        QByteArray start = "\\pard\\plain";
        if (level > 0)
            start += "\\intbl";
        // \intbl alone already means level 1, so the depth is named only from level 2 on.
        if (level > 1)
            number(start, "\\itap", level);
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            start += "\\qc";
        else if (a & Qt::AlignRight)
            start += "\\qr";
        else if (a & Qt::AlignJustify)
            start += "\\qj";
        else
            start += "\\ql";
        if (bf.topMargin() > 0)
            number(start, "\\sb", twips(bf.topMargin()));
        if (bf.bottomMargin() > 0)
            number(start, "\\sa", twips(bf.bottomMargin()));
        if (bf.leftMargin() > 0)
            number(start, "\\li", twips(bf.leftMargin()));
        if (bf.rightMargin() > 0)
            number(start, "\\ri", twips(bf.rightMargin()));
        for (const QTextOption::Tab& tab : bf.tabPositions()) {
            // The kind of a tab stop must come before its position, as it applies to the next \tx.
            // Tabs of other kinds are written as left ones.
            if (tab.type == QTextOption::RightTab)
                start += "\\tqr";
            number(start, "\\tx", twips(tab.position));
        }
        start += ' ';
        p = m_paragraphStarts.insert(paragraphKey, start);
    }
    m_out += *p;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int index = fragment.charFormatIndex();
        auto r = m_runStarts.find(index);
        if (r == m_runStarts.end()) {
            const QTextCharFormat f = fragment.charFormat();
            RunStart start;
            // The order decides: a marker stays a marker even if its format is an image's too. A
            // page-number field outside a band is written as its plain text.
            start.kind = isMarker(f)             ? RunStart::marker
                : f.isImageFormat()              ? RunStart::picture
                : (band && isPageNumberField(f)) ? RunStart::pageNumber
                                                 : RunStart::text;
            // The document's default font fills in for a family or size that the run's format does
            // not give.
            const QFont base = block.document()->defaultFont();
            const QStringList families = f.fontFamilies().toStringList();
            start.words = "{";
            number(start.words, "\\f", fontIndex(families.isEmpty() ? base.family() : families.first()));
            const double points = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
            // RTF counts font sizes in half points: 10.5 points is written as \fs21.
            number(start.words, "\\fs", std::lround(points * 2));
            if (f.fontWeight() >= QFont::DemiBold)
                start.words += "\\b";
            if (f.fontItalic())
                start.words += "\\i";
            if (f.fontUnderline())
                start.words += "\\ul";
            if (f.fontStrikeOut())
                start.words += "\\strike";
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                start.words += "\\super";
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                start.words += "\\sub";
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                number(start.words, "\\cf", colorIndex(f.foreground().color()));
            start.words += ' ';
            r = m_runStarts.insert(index, start);
        }
        // A marker is skipped before its group is opened, so it leaves no trace in the output.
        if (r->kind == RunStart::marker)
            continue;
        m_out += r->words;
        if (r->kind == RunStart::picture) {
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            // Neighbouring pictures with the same format form one fragment with one placeholder
            // character each, so a length of 3 means the picture is written three times.
            for (int i = 0; i < fragment.length(); ++i)
                writePicture(*block.document(), image.name(), image.width(), image.height());
        } else if (r->kind == RunStart::pageNumber) {
            // A reader puts the actual page number here; the 1 is the result shown until it
            // updates the field.
            m_out += "{\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}";
        } else {
            writeText(fragment.text());
        }
        // Closes the group opened by the run's words, so that its bold, colour or size ends with
        // it.
        m_out += '}';
    }
    m_out += end;
    m_out += '\n';
}

// Writes a table row by row, first working out where each cell starts and ends. Level 1 is a table
// in the text; a table inside a cell is written by a recursive call one level deeper. The row
// definition stands before the cells at level 1 and after them in nested tables.
void CRtfWriter::writeTable(const QTextTable* table, int level)
{
    const QList<int> edges = columnEdges(table, m_setup.textWidth(m_setup.orientation));
    const int rows = table->rows(), columns = table->columns();
    // The cells in document order, each at the place where it starts (the grid gives a cell that
    // spans rows or columns at every place it covers), with its last column; per row the index of
    // its first cell. The grid answers at once, where a cell's own row and span are looked up.
    struct Placed
    {
        QTextTableCell cell;
        int lastColumn;
    };
    std::vector<Placed> cells;
    cells.reserve(std::size_t(rows) * std::size_t(columns));
    // One entry more than there are rows, so that the cells of row r run from rowStart[r] up to
    // rowStart[r + 1], for the last row too.
    std::vector<std::size_t> rowStart(std::size_t(rows) + 1, 0);
    for (int r = 0; r < rows; ++r) {
        rowStart[std::size_t(r)] = cells.size();
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A place whose left or upper neighbour is the same cell is only covered by it. In a
            // row of three columns whose first cell spans two, the cells kept start at columns 0
            // and 2, with last columns 1 and 2.
            if ((c > 0 && table->cellAt(r, c - 1) == cell) || (r > 0 && table->cellAt(r - 1, c) == cell))
                continue;
            int last = c;
            while (last + 1 < columns && table->cellAt(r, last + 1) == cell)
                ++last;
            cells.push_back({cell, last});
        }
    }
    rowStart[std::size_t(rows)] = cells.size();
    // Without nested tables, a cell's paragraphs are the blocks from its first position up to the
    // next cell's marker (the table's end after the last cell).
    const bool flat = table->childFrames().isEmpty();
    std::vector<int> marker;
    if (flat) {
        marker.reserve(cells.size());
        for (std::size_t k = 1; k < cells.size(); ++k)
            marker.push_back(cells[k].cell.firstPosition() - 1);
        marker.push_back(table->lastPosition());
    }
    const QTextDocument* document = table->document();
    QByteArray rowDef;
    std::vector<std::pair<QTextBlock, const QTextFrame*>> items;
    for (int r = 0; r < rows; ++r) {
        const std::size_t from = rowStart[std::size_t(r)], to = rowStart[std::size_t(r) + 1];
        rowDef = "\\trowd\\trgaph72\\trleft0";
        bool keep = false;
        for (std::size_t k = from; k < to; ++k) {
            const QTextTableCell& cell = cells[k].cell;
            // Only tables of the body reach this cache, as the bands are written paragraph by
            // paragraph. The entry is used up before any content is written, since writeBlock may
            // clear the cache.
            auto d = m_cellStarts.find(cell.tableCellFormatIndex());
            if (d == m_cellStarts.end()) {
                const QTextTableCellFormat f = cell.format().toTableCellFormat();
                CellStart start;
                start.keep = f.intProperty(propRowProperty) == 1;
                const std::pair<const char*, int> sides[4] = {
                    {"\\clbrdrt", cellBorder(f, propCellBorderTop, f.topBorder())},
                    {"\\clbrdrl", cellBorder(f, propCellBorderLeft, f.leftBorder())},
                    {"\\clbrdrb", cellBorder(f, propCellBorderBottom, f.bottomBorder())},
                    {"\\clbrdrr", cellBorder(f, propCellBorderRight, f.rightBorder())}};
                for (const auto& [word, width] : sides)
                    if (width > 0) {
                        start.words += word;
                        number(start.words, "\\brdrs\\brdrw", std::min(width, 255));
                    }
                if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                    number(start.words, "\\clcbpat", colorIndex(f.background().color()));
                d = m_cellStarts.insert(cell.tableCellFormatIndex(), start);
            }
            // One cell that asks for it is enough to keep the whole row together.
            keep = keep || d->keep;
            rowDef += d->words;
            // A cell is defined by its right edge alone, so a spanning cell takes the edge of the
            // last column it covers.
            const int last = std::min(cells[k].lastColumn + 1, int(edges.size())) - 1;
            number(rowDef, "\\cellx", edges.value(last, edges.isEmpty() ? 0 : edges.back()));
        }
        if (keep)
            rowDef += "\\trkeep";
        if (level == 1) {
            m_out += rowDef;
            m_out += '\n';
        }
        for (std::size_t k = from; k < to; ++k) {
            // The cell's content: paragraphs and nested tables; its last paragraph ends the cell.
            items.clear();
            if (flat) {
                // The comparison includes the marker because an empty paragraph starts right on
                // it: with an empty cell at position 10 and the next cell at 11, the marker is 10,
                // so the block at 10 is taken and the one at 11 is not.
                for (QTextBlock b = document->findBlock(cells[k].cell.firstPosition());
                     b.isValid() && b.position() <= marker[k]; b = b.next())
                    items.push_back({b, nullptr});
            } else {
                for (auto it = cells[k].cell.begin(); !it.atEnd(); ++it) {
                    if (QTextFrame* child = it.currentFrame())
                        items.push_back({QTextBlock(), child});
                    else
                        items.push_back({it.currentBlock(), nullptr});
                }
            }
            for (size_t i = 0; i < items.size(); ++i) {
                if (const auto* inner = qobject_cast<const QTextTable*>(items[i].second)) {
                    writeTable(inner, level + 1);
                    continue;
                }
                if (items[i].second) {
                    continue;
                }
                const bool last = i + 1 == items.size();
                writeBlock(items[i].first, level, last ? (level == 1 ? "\\cell" : "\\nestcell") : "\\par", false);
            }
            // A cell without content still needs its end word, as the row must have as many cell
            // ends as \cellx definitions.
            if (items.empty()) {
                m_out += level == 1 ? "\\pard\\intbl\\cell\n"
                                    : "\\pard\\intbl\\itap" + QByteArray::number(level) + "\\nestcell\n";
            }
        }
        if (level == 1) {
            m_out += "\\row\n";
        } else {
            // A nested row gives its definition in a group after its cells. Readers that do not
            // know nested tables skip that group and take the \par from the second one instead.
            m_out += "{\\*\\nesttableprops ";
            m_out += rowDef;
            m_out += "\\nestrow}{\\nonesttables\\par}\n";
        }
    }
    if (level == 1)
        m_out += "\\pard\\plain\n";
}

// Walks a frame in document order. A child frame that is no table is dissolved into its
// paragraphs, and topLevel is false there, so that a section can begin only in the body's root
// frame.
void CRtfWriter::writeFrame(const QTextFrame* frame, bool topLevel)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(table, 1);
            else
                writeFrame(child, false);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat bf = block.blockFormat();
        if (isTableJoin(bf))
            continue; // the rows on either side are one table
        // The first section is opened by rtf(), so a paragraph at position 0 starts none here. A
        // new section begins on a new page by itself, hence no \page is added for such a
        // paragraph.
        if (topLevel && block.position() > 0 && bf.hasProperty(propSectionOrientation)) {
            m_out += "\\sect";
            writeSection(bf.intProperty(propSectionOrientation));
        } else if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            // A break before the very first paragraph would leave an empty page in front of the
            // text.
            if (block.position() > 0)
                m_out += "\\page\n";
        }
        writeBlock(block, 0, "\\par", false);
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            m_out += "\\page\n";
    }
}

// Writes a header or footer as a group of plain paragraphs at level 0, with page-number fields
// turned on.
void CRtfWriter::writeBand(const char* group, const QTextDocument& band)
{
    m_out += '{';
    m_out += group;
    m_out += ' ';
    for (QTextBlock b = band.begin(); b.isValid(); b = b.next())
        writeBlock(b, 0, "\\par", true);
    m_out += "}\n";
}

void CRtfWriter::writeSection(int orientation)
{
    // \sectd sets the section back to defaults, so each section repeats the page size, margins and
    // band distances, even where only the orientation changed. Orientation 2 is landscape.
    m_out += "\\sectd\\sbkpage";
    if (orientation == 2)
        m_out += "\\lndscpsxn";
    number(m_out, "\\pgwsxn", m_setup.widthFor(orientation));
    number(m_out, "\\pghsxn", m_setup.heightFor(orientation));
    number(m_out, "\\marglsxn", m_setup.left);
    number(m_out, "\\margrsxn", m_setup.right);
    number(m_out, "\\margtsxn", m_setup.top);
    number(m_out, "\\margbsxn", m_setup.bottom);
    number(m_out, "\\headery", m_setup.header);
    number(m_out, "\\footery", m_setup.footer);
    m_out += '\n';
    // A section carries its own header and footer.
    if (m_header && !m_header->isEmpty())
        writeBand("\\header", *m_header);
    if (m_footer && !m_footer->isEmpty())
        writeBand("\\footer", *m_footer);
}

QByteArray CRtfWriter::rtf()
{
    // The body is written first, behind room for the head (the font and colour tables it
    // gathers), which then goes in front of it without moving the body.
    constexpr qsizetype kHeadRoom = 1 << 16;
    // Only the output starts afresh. The font and colour tables stay, because cached words from an
    // earlier call still refer to their numbers.
    m_out.clear();
    m_out.reserve(kHeadRoom + m_body.characterCount() * 24 + 4096);
    CHugePages::advise(m_out.constData(), std::size_t(m_out.capacity()));
    m_out.resize(kHeadRoom);
    // The default font must be numbered before anything is written: it becomes font 0, which
    // \deff0 in the head names.
    fontIndex(m_body.defaultFont().family());
    writeSection(m_setup.orientation);
    writeFrame(m_body.rootFrame(), true);

    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        number(head, "{\\f", i);
        head += "\\fnil ";
        QByteArray name;
        // A semicolon ends a name in the font table, and braces and backslashes are RTF syntax, so
        // these are left out of the name, as is anything outside printable ASCII.
        for (const QChar ch : m_fonts[i])
            if (ch.unicode() >= 0x20 && ch.unicode() < 0x80 && ch != u'{' && ch != u'}' && ch != u'\\' && ch != u';')
                name += char(ch.unicode());
        head += name;
        head += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour; the gathered colours follow from 1,
    // matching colorIndex.
    head += "}\n{\\colortbl;";
    for (const unsigned rgb : m_colors) {
        number(head, "\\red", (rgb >> 16) & 0xFF);
        number(head, "\\green", (rgb >> 8) & 0xFF);
        number(head, "\\blue", rgb & 0xFF);
        head += ';';
    }
    head += "}\n";
    const int first = m_setup.orientation == 2 ? 2 : 1;
    number(head, "\\paperw", m_setup.widthFor(first));
    number(head, "\\paperh", m_setup.heightFor(first));
    number(head, "\\margl", m_setup.left);
    number(head, "\\margr", m_setup.right);
    number(head, "\\margt", m_setup.top);
    number(head, "\\margb", m_setup.bottom);
    if (first == 2)
        head += "\\landscape";
    head += '\n';
    // The head is copied to the end of the room so that it touches the body, and the unused front
    // is cut off: a head of 300 bytes goes to offset 65236, and 65236 bytes are removed. A head
    // larger than the room is put in front the slower way.
    if (head.size() <= kHeadRoom) {
        std::memcpy(m_out.data() + (kHeadRoom - head.size()), head.constData(), std::size_t(head.size()));
        m_out.remove(0, kHeadRoom - head.size());
    } else {
        m_out.remove(0, kHeadRoom);
        m_out.prepend(head);
    }
    // Closes the outermost group, opened by the head's first brace.
    m_out += "}\n";
    return m_out;
}
