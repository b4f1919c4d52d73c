#include "RichText/TextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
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

CTextPages::CTextPages(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
                       const PageSetup& setup)
    : m_setup(setup), m_header(header), m_footer(footer)
{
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
    const double y = text.documentLayout()->blockBoundingRect(block).top();
    return in->firstPage + std::clamp(int(std::floor(y / height)), 0, std::max(0, in->pages - 1));
}

int CTextPages::orientation(int page) const
{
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

void CTextPages::drawPage(QPainter& painter, int page) const
{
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
    const double width = twipsToUnits(m_setup.textWidth(s->orientation));
    if (m_header && !m_header->isEmpty())
        drawBand(painter, *m_header, page, twipsToUnits(m_setup.header), false, width);
    if (m_footer && !m_footer->isEmpty())
        drawBand(painter, *m_footer, page, paper.height() - twipsToUnits(m_setup.footer), true, width);
    painter.restore();
}
