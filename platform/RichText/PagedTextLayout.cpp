/*
 * Shows a text document as the pages it will print on, stacked down the screen, by acting as the
 * layout of the body document. CTextPages counts the pages in steps, as far as a question needs or
 * ahead on a timer, and their tops accumulate in m_tops. A page that is seen is laid out as a copy
 * of its text, and drawing, hit tests and rectangles translate positions and coordinates between
 * body and copy. Text after the last page's content is laid out directly in the body's own
 * paragraphs. An edit throws the count away, and the next question starts it again. While m_busy
 * is set, questions get empty answers, so the counting does not re-enter itself.
 */
#include "RichText/PagedTextLayout.h"

#include "RichText/TextPages.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <algorithm>

using namespace RichText;

namespace {

// Pages kept laid out: a screen or two, and the way back.
constexpr size_t kKeptPages = 12;

// Compares the properties that documentChanged uses to tell a mere new layout from a change of the
// text's defaults.
bool sameOption(const QTextOption& a, const QTextOption& b)
{
    return a.alignment() == b.alignment() && a.wrapMode() == b.wrapMode() && a.flags() == b.flags()
        && a.tabStopDistance() == b.tabStopDistance() && a.textDirection() == b.textDirection();
}

} // namespace

// Marks the layout busy for a scope.
class CPagedTextLayout::Busy
{
public:
    // The destructor clears the flag and does not restore an earlier value, so two of these scopes
    // must not nest.
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& m_flag;
};

// One page laid out: its number from 0 and the copy of its text. m_laid owns these, the most
// recently used first.
struct CPagedTextLayout::Laid
{
    int index = 0;
    std::unique_ptr<CTextPages::PageText> page;
};

// Nothing is measured here; the first question that needs pages does it through count().
CPagedTextLayout::CPagedTextLayout(QTextDocument* body, const PageSetup& setup, const QTextDocument* header,
                                   const QTextDocument* footer)
    : QAbstractTextDocumentLayout(body), m_setup(setup), m_header(header), m_footer(footer)
{
}

// Defined here because Laid, which m_laid owns through unique_ptr, is complete only in this file.
CPagedTextLayout::~CPagedTextLayout() = default;

std::shared_ptr<CTextPages> CPagedTextLayout::pages() const
{
    // Every page as it stands: counted to the end, the paragraphs leapt over checked.
    count();
    // Checking can find a paragraph that sends the count back to an earlier page, so counting and
    // checking alternate until neither has anything left. The result is null when the text cannot
    // be measured.
    while (m_pages && (m_pages->isCounting() || m_pages->isChecking())) {
        countUntil([] { return false; }, -1, [this] { return m_length; });
        checkLeapt(-1);
    }
    return m_pages;
}

qint64 CPagedTextLayout::leapt() const
{
    return m_pages ? m_pages->leapt() : 0;
}

bool CPagedTextLayout::isChecking() const
{
    return m_pages && m_pages->isChecking();
}

bool CPagedTextLayout::measurable() const
{
    // count() drops the pages when the text cannot be measured, so their presence is the answer.
    count();
    return m_pages != nullptr;
}

// Tells how far the count has come without moving it on, unlike pageCount(), which counts to the
// end first.
int CPagedTextLayout::countedPages() const
{
    return m_pages ? m_pages->countedPages() : 0;
}

bool CPagedTextLayout::isCounting() const
{
    return m_pages && m_pages->isCounting();
}

// Switching off leaves a timer already set alone: its step finds the flag down and ends. Switching
// on has to start the steps again for that reason.
void CPagedTextLayout::setCountingAhead(bool ahead)
{
    if (ahead == m_countingAhead)
        return;
    m_countingAhead = ahead;
    if (ahead && (isCounting() || isChecking()))
        scheduleCounting();
}

int CPagedTextLayout::pageOf(int position) const
{
    countTo(position);
    return m_pages ? m_pages->pageOf(position) : 0;
}

void CPagedTextLayout::drawPrinted(QPainter& painter, const CTextPages& pages, int page) const
{
    // Drawing may lead back to this layout; while busy it neither starts a count nor lays out
    // pages.
    const Busy busy(m_busy);
    pages.drawPage(painter, page);
}

void CPagedTextLayout::invalidate()
{
    // With m_counted down the next question counts anew; without this the dropped pages would stay
    // missing, as they do after lost().
    m_counted = false;
    m_pages.reset();
    changed();
}

void CPagedTextLayout::count() const
{
    if (m_busy || m_counted)
        return;
    const QTextDocument* body = document();
    // Set before the measuring and left set when it fails, so a text that cannot be measured is
    // not tried again at each question, only after an edit or invalidate().
    m_counted = true;
    m_laid.clear();
    // m_tops holds one entry more than there are pages placed: entry p is the top of page p and
    // the last entry the bottom of them all. A lone 0 means no page yet.
    m_tops.assign(1, 0.0);
    m_tailLaid = false;
    m_tailHeight = 0;
    m_width = twipsToUnits(m_setup.textWidth(m_setup.orientation)) + 2 * body->documentMargin();
    auto* self = const_cast<CPagedTextLayout*>(this);
    // Remembered as they were at this count, for documentChanged to compare with.
    self->m_font = body->defaultFont();
    self->m_option = body->defaultTextOption();
    self->m_length = body->characterCount();
    {
        // Cursors on the body ask for its paragraphs' places meanwhile: they get none.
        const Busy busy(m_busy);
        m_pages = std::make_shared<CTextPages>(*body, m_header, m_footer, m_setup, CTextPages::stepwise);
    }
    if (!m_pages->isMeasured()) {
        lost();
        return;
    }
    m_measured = true;
    scheduleCounting();
}

// Gives up the pages but leaves m_counted set. The signal goes out only if the text had been
// measured before; a text that fails at the first try is reported by measurable() alone.
void CPagedTextLayout::lost() const
{
    m_pages.reset();
    m_tops.assign(1, 0.0);
    m_laid.clear();
    // The owner gives the text to another layout (not now: the edit may be asking).
    if (m_measured)
        QTimer::singleShot(0, const_cast<CPagedTextLayout*>(this),
                           [self = const_cast<CPagedTextLayout*>(this)] { Q_EMIT self->notMeasurable(); });
}

// Moves the count on until enough() holds, the text ends or the time is up; negative seconds mean
// no time limit. target names a body position worth leaping to, or -1 to measure page by page. The
// functions passed in may use m_pages freely, as they are called only while it exists.
void CPagedTextLayout::countUntil(const std::function<bool()>& enough, double seconds,
                                  const std::function<int()>& target) const
{
    count();
    QElapsedTimer timer;
    timer.start();
    bool more = false;
    while (m_pages && m_pages->isCounting() && !enough()) {
        // Looked at between steps only, so a step under way is finished and the limit can be
        // overrun by one step.
        if (seconds >= 0 && timer.nsecsElapsed() * 1e-9 > seconds)
            break;
        int state = 0;
        {
            const Busy busy(m_busy);
            // Asked anew at each pass, since an estimated target shifts as more pages are counted.
            // When no leap is possible the text is measured in the ordinary way.
            const int at = target ? target() : -1;
            if (at > m_pages->countedTo() && m_pages->leapTo(at))
                state = 0;
            else
                state = m_pages->measureMore(4);
        }
        if (state < 0) {
            lost();
            return;
        }
        more = true;
        takeCount();
    }
    // One announcement for all the steps of this call.
    if (more)
        const_cast<CPagedTextLayout*>(this)->sizeChanged();
    // Paragraphs leapt over are checked in steps.
    if (m_pages && m_pages->isChecking())
        scheduleCounting();
}

void CPagedTextLayout::takeCount() const
{
    // Brings m_tops in line with the count, which may have grown or gone back. Going back from 10
    // pages to 6 drops the copies of page 5 and later, cuts m_tops to 6 entries, that is pages 0
    // to 4, and lets the loop below place page 5 again with its new height.
    const int counted = m_pages->countedPages();
    if (int(m_tops.size()) - 1 > counted) {
        // Counted again from an earlier page: the pages from its end on are to be laid out anew.
        m_laid.remove_if([counted](const std::unique_ptr<Laid>& laid) { return laid->index >= counted - 1; });
        m_tailLaid = false;
    }
    // All counted: the last page ends where its text does (pages of blank paragraphs counted
    // before they were found to make none go again), and the text after it follows.
    if (!m_pages->isCounting() || int(m_tops.size()) - 1 > counted)
        m_tops.resize(std::min(m_tops.size(), size_t(std::max(1, counted))));
    // The pages counted so far take their places on the screen.
    while (int(m_tops.size()) - 1 < counted) {
        // The last page counted so far gets a gap like the others. Once the count ends it has been
        // taken off above and comes through here again, this time without one.
        const int p = int(m_tops.size()) - 1;
        // The text after the last page goes on without a gap, as on the paper.
        const bool last = !m_pages->isCounting() && p + 1 == m_pages->pageCount();
        m_tops.push_back(m_tops.back() + m_pages->textHeight(p) + (last ? 0.0 : kGap));
        // A page turned on its side can be wider than the setup's own orientation, so the width
        // grows to the widest page met.
        m_width = std::max(m_width,
                           twipsToUnits(m_setup.textWidth(m_pages->orientation(p))) + 2 * document()->documentMargin());
    }
}

void CPagedTextLayout::countTo(int position) const
{
    // The position itself is the target, so the paragraphs before it can be leapt over and checked
    // later.
    countUntil([&] { return m_pages->countedTo() > position; }, -1, [position] { return position; });
}

void CPagedTextLayout::countToY(double y) const
{
    // Below the pages counted: the position that the estimate of the text's height puts there.
    countUntil([&] { return m_tops.back() > y; }, -1,
               [&] {
                   // This runs inside countUntil, while the count is unfinished, so documentSize()
                   // answers with its estimate and does not go into layOutTail(), which would
                   // count again.
                   const double counted = m_tops.back(), estimated = documentSize().height();
                   if (estimated <= counted || y <= counted)
                       return -1;
                   const int from = m_pages->countedTo();
                   // With 2000 units counted up to position 10000 of 50000 the estimate is 10000
                   // units; y = 6000 lies halfway through the uncounted 8000 and gives 10000 +
                   // 40000 / 2 = 30000.
                   return from + int(double(m_length - from) * std::min(1.0, (y - counted) / (estimated - counted)));
               });
}

void CPagedTextLayout::checkLeapt(double seconds) const
{
    QElapsedTimer timer;
    timer.start();
    // Checking waits until the count is complete. When a check sends the count back, this returns
    // and leaves the counting to the caller or the next timer step.
    while (m_pages && m_pages->isChecking() && !m_pages->isCounting()) {
        if (seconds >= 0 && timer.nsecsElapsed() * 1e-9 > seconds)
            return;
        int state = 0;
        {
            const Busy busy(m_busy);
            state = m_pages->checkMore(64);
        }
        if (state < 0) {
            // A paragraph of another kind: the pages from it on are counted again.
            takeCount();
            const_cast<CPagedTextLayout*>(this)->sizeChanged();
            return;
        }
    }
}

void CPagedTextLayout::scheduleCounting() const
{
    // m_stepping allows one timer at a time, however many callers ask.
    if (m_stepping || !m_countingAhead)
        return;
    m_stepping = true;
    QTimer::singleShot(0, const_cast<CPagedTextLayout*>(this), [self = const_cast<CPagedTextLayout*>(this)] {
        // Lowered before the work, which may itself set the next timer; the call at the end then
        // finds the flag up and does nothing.
        self->m_stepping = false;
        // Hidden meanwhile: the steps go on once the text is seen again.
        if (!self->m_pages || !self->m_countingAhead)
            return;
        // A short step at a time, so that the edit answers meanwhile: the pages counted (the rest
        // of the text leapt over when it can be), then the paragraphs leapt over checked.
        if (self->m_pages->isCounting())
            self->countUntil([] { return false; }, 0.03, [self] { return self->m_length; });
        else
            self->checkLeapt(0.03);
        if (self->m_pages && (self->m_pages->isCounting() || self->m_pages->isChecking()))
            self->scheduleCounting();
    });
}

void CPagedTextLayout::sizeChanged()
{
    // Gathers the changes made before control returns to the event loop into one signal, sent with
    // the size as it is by then.
    if (m_sizePending)
        return;
    m_sizePending = true;
    QTimer::singleShot(0, this, [this] {
        m_sizePending = false;
        Q_EMIT documentSizeChanged(documentSize());
        Q_EMIT update();
    });
}

void CPagedTextLayout::changed()
{
    m_laid.clear();
    m_tops.assign(1, 0.0);
    sizeChanged();
}

void CPagedTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextDocument* body = document();
    // The edit giving the text its width (or the layout itself): the pages stand as they are.
    if (m_counted && from == 0 && charsRemoved == 0 && charsAdded == body->characterCount() && charsAdded == m_length
        && body->defaultFont() == m_font && sameOption(body->defaultTextOption(), m_option)) {
        Q_EMIT update();
        return;
    }
    // Paragraphs that took the lines of a copy take them again when their page is next laid out
    // (Qt clears the lines of a paragraph that changed).
    m_counted = false;
    m_pages.reset();
    changed();
}

// Gives the laid out copy of a counted page, made on demand, or null. The pointer belongs to
// m_laid: later calls can push the page out, and an edit clears the list, so it is not to be kept.
const CPagedTextLayout::Laid* CPagedTextLayout::page(int page) const
{
    count();
    if (!m_pages || page < 0 || page >= m_pages->countedPages())
        return nullptr;
    for (auto it = m_laid.begin(); it != m_laid.end(); ++it)
        if ((*it)->index == page) {
            // Moved to the front without copying, so the back of the list is the page unused for
            // longest, the one dropped when there are too many.
            m_laid.splice(m_laid.begin(), m_laid, it);
            return m_laid.front().get();
        }
    // A page already laid out may be handed out while busy, but a new one is not begun then.
    if (m_busy)
        return nullptr;
    auto laid = std::make_unique<Laid>();
    laid->index = page;
    {
        const Busy busy(m_busy);
        laid->page = m_pages->layOutPage(page);
    }
    if (!laid->page)
        return nullptr;
    ++m_laidOut;
    m_laid.push_front(std::move(laid));
    if (m_laid.size() > kKeptPages)
        m_laid.pop_back();
    return m_laid.front().get();
}

int CPagedTextLayout::pageAtY(double y) const
{
    if (m_tops.size() < 2)
        return 0;
    // The last entry is a bottom and not a page's top, so it is left out of the search. With tops
    // 0, 800 and 1620, y = 900 finds page 1; values above the first page or below the last are
    // clamped to those pages.
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
    return std::clamp(int(after - m_tops.begin()) - 1, 0, int(m_tops.size()) - 2);
}

// What to add to a point of this layout to get its place in the page's copy; subtracting it leads
// back. With the page's top at 800, offset 1000 and textTop 50, y = 810 becomes 1060 in the copy.
QPointF CPagedTextLayout::origin(const Laid& laid) const
{
    return {laid.page->left - document()->documentMargin(),
            laid.page->offset + laid.page->textTop - m_tops[size_t(laid.index)]};
}

// Gives a body paragraph the line breaks of its copy, so that whoever reads the paragraph's own
// layout finds the lines shown on the page. Paragraphs of different length are left alone, as
// their positions would not match.
void CPagedTextLayout::takeLines(const QTextBlock& copy, const QTextBlock& block) const
{
    QTextLayout* to = block.layout();
    const QTextLayout* from = copy.layout();
    if (!to || !from || block.length() != copy.length())
        return;
    // The same number of lines at the same place counts as already taken, which keeps repeated
    // questions cheap.
    if (to->lineCount() == from->lineCount() && to->lineCount() > 0 && to->position() == from->position())
        return;
    to->setTextOption(from->textOption());
    to->beginLayout();
    for (int i = 0; i < from->lineCount(); ++i) {
        const QTextLine line = from->lineAt(i);
        QTextLine taken = to->createLine();
        if (!taken.isValid())
            break;
        // Each line is cut by its number of characters and not by its width, so the breaks come
        // out as in the copy and are not worked out again.
        taken.setNumColumns(line.textLength(), line.width());
        taken.setPosition(line.position());
    }
    to->endLayout();
    to->setPosition(from->position());
}

void CPagedTextLayout::layOutTail() const
{
    // The tail hangs below the last page, so its place is known only when all pages are counted.
    countUntil([] { return false; }, -1, [this] { return m_length; });
    if (m_tailLaid || !m_pages)
        return;
    m_tailLaid = true;
    const QTextDocument* body = document();
    const double top = m_tops.back();
    const double x = body->documentMargin();
    const double width = twipsToUnits(m_setup.textWidth(m_pages->orientation(m_pages->pageCount() - 1)));
    double y = top;
    QTextBlock b = body->findBlock(m_pages->contentEnd());
    // When contentEnd falls inside a paragraph, that paragraph began on the last page; the tail
    // starts with the next. draw and hitTest find the first paragraph in the same way and must
    // keep doing so.
    if (b.isValid() && b.position() < m_pages->contentEnd())
        b = b.next();
    for (; b.isValid(); b = b.next()) {
        QTextLayout* layout = b.layout();
        const QTextBlockFormat f = b.blockFormat();
        QTextOption option = body->defaultTextOption();
        option.setAlignment(f.alignment());
        layout->setTextOption(option);
        layout->beginLayout();
        double height = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        // Margins add up and do not merge: with 6 above, two lines of 14 and 8 below, a paragraph
        // takes 42 units.
        y += f.topMargin();
        // The position is in this layout's own coordinates, so the tail is drawn and hit without
        // any translation, unlike the pages.
        layout->setPosition(QPointF(x, y));
        y += height + f.bottomMargin();
    }
    m_tailHeight = y - top;
}

void CPagedTextLayout::draw(QPainter* painter, const PaintContext& context)
{
    count();
    if (!m_pages || m_busy)
        return;
    const QTextDocument* body = document();
    // Without a clip the whole document is to be drawn.
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    // The pages seen counted, and the text after the last page's when it is seen.
    countToY(clip.bottom());
    // The count may just have found the text not measurable and dropped the pages.
    if (!m_pages)
        return;
    if (clip.bottom() >= m_tops.back())
        layOutTail();
    const int last = pageAtY(clip.bottom());
    for (int p = pageAtY(clip.top()); p <= last && clip.bottom() >= m_tops[size_t(p)]; ++p) {
        const Laid* laid = page(p);
        if (!laid)
            continue;
        const CTextPages::PageText& text = *laid->page;
        const QPointF o = origin(*laid);
        // The caret and the selections on the copy.
        PaintContext onCopy;
        onCopy.palette = context.palette;
        // The band of the copy that holds this page's text. The width is merely larger than
        // needed; the clip narrows it, and what the copy has above or below the band is not drawn.
        const QRectF area(0, text.offset + text.textTop, 1e6, text.textBottom - text.textTop);
        onCopy.clip = area.intersected(clip.translated(o));
        // Only the caret's own page shows it. Once the count is complete, a caret from contentEnd
        // on belongs to the tail and is drawn there.
        if (context.cursorPosition >= 0 && m_pages->pageOf(context.cursorPosition) == p
            && (m_pages->isCounting() || context.cursorPosition < m_pages->contentEnd()))
            onCopy.cursorPosition = text.toCopy(context.cursorPosition);
        for (const Selection& s : context.selections) {
            if (s.cursor.hasComplexSelection()) {
                // Cells of a table: the cells of the rows on this page.
                QTextTable* table = s.cursor.currentTable();
                int row = 0, rows = 0, column = 0, columns = 0;
                s.cursor.selectedTableCells(&row, &rows, &column, &columns);
                int top = -1, bottom = -1;
                for (int r = row; r < row + rows; ++r) {
                    const int at = text.toCopy(table->cellAt(r, column).firstPosition());
                    if (at < 0)
                        continue;
                    // top keeps the first selected row found on this page and bottom follows to
                    // the last. With rows 2 to 6 selected and 4 to 6 on the page, the selection
                    // runs from the first column of row 4 to the last of row 6.
                    top = top < 0 ? at : top;
                    bottom = text.toCopy(table->cellAt(r, column + columns - 1).firstPosition());
                }
                if (top >= 0 && bottom >= 0) {
                    QTextCursor c(text.text.get());
                    c.setPosition(top);
                    c.setPosition(bottom, QTextCursor::KeepAnchor);
                    onCopy.selections.push_back({c, s.format});
                }
                continue;
            }
            const int a = s.cursor.selectionStart(), b = s.cursor.selectionEnd();
            if (a == b) {
                // An empty selection is passed on too, since its format can still show something,
                // such as a line marked over its full width.
                if (const int at = text.toCopy(a); at >= 0) {
                    QTextCursor c(text.text.get());
                    c.setPosition(at);
                    onCopy.selections.push_back({c, s.format});
                }
                continue;
            }
            for (const CTextPages::PageText::Span& span : text.spans) {
                // Cuts the selection to the part this span covers, without the span's last
                // position. For a span at body 100, copy 10 and length 50, a selection from 120 to
                // 400 becomes 120 to 149 in the body and 30 to 59 in the copy.
                const int from = std::max(a, span.body), to = std::min(b, span.body + span.length - 1);
                if (from >= to)
                    continue;
                QTextCursor c(text.text.get());
                c.setPosition(span.copy + from - span.body);
                c.setPosition(span.copy + to - span.body, QTextCursor::KeepAnchor);
                onCopy.selections.push_back({c, s.format});
            }
        }
        painter->save();
        // Translated before clipping, because the clip is given in the copy's coordinates.
        painter->translate(-o);
        painter->setClipRect(onCopy.clip, Qt::IntersectClip);
        text.text->documentLayout()->draw(painter, onCopy);
        painter->restore();
        // Where one page ends and the next starts.
        if (p + 1 == m_pages->pageCount() && !m_pages->isCounting())
            continue;
        // The next page's top already includes the gap, so half a gap back is the middle between
        // the two texts.
        const double gap = m_tops[size_t(p) + 1] - kGap / 2;
        painter->save();
        painter->setPen(QPen(QColor(160, 160, 160), 0, Qt::DashLine));
        painter->drawLine(QPointF(body->documentMargin(), gap), QPointF(body->documentMargin() + text.width, gap));
        painter->restore();
    }
    // The paragraphs after the last page's text.
    if (clip.bottom() < m_tops.back() || !m_tailLaid)
        return;
    QTextBlock b = body->findBlock(m_pages->contentEnd());
    if (b.isValid() && b.position() < m_pages->contentEnd())
        b = b.next();
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (; b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        QList<QTextLayout::FormatRange> ranges;
        for (const Selection& s : context.selections) {
            const int from = std::max(s.cursor.selectionStart(), b.position());
            // The paragraph's closing separator is left out of the range, while the caret below
            // may stand before it, at the paragraph's end.
            const int to = std::min(s.cursor.selectionEnd(), b.position() + b.length() - 1);
            if (from < to)
                ranges.push_back({from - b.position(), to - from, s.format});
        }
        layout->draw(painter, QPointF(0, 0), ranges, clip);
        const int caret = context.cursorPosition - b.position();
        if (caret >= 0 && caret < b.length())
            layout->drawCursor(painter, QPointF(0, 0), caret);
    }
    painter->restore();
}

int CPagedTextLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    count();
    if (m_busy)
        return -1;
    countToY(point.y());
    if (!m_pages)
        return -1;
    const QTextDocument* body = document();
    if (point.y() >= m_tops.back()) {
        layOutTail();
        QTextBlock b = body->findBlock(m_pages->contentEnd());
        if (b.isValid() && b.position() < m_pages->contentEnd())
            b = b.next();
        for (; b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (point.y() < layout->position().y() + line.y() + line.height() || !b.next().isValid())
                    return b.position() + line.xToCursor(point.x() - layout->position().x());
            }
        }
        // Reached when no paragraph follows the last page: an exact test misses, a fuzzy one gets
        // the last position of the text.
        return accuracy == Qt::ExactHit ? -1 : body->characterCount() - 1;
    }
    const Laid* laid = page(pageAtY(point.y()));
    if (!laid)
        return -1;
    const CTextPages::PageText& text = *laid->page;
    QPointF at = point + origin(*laid);
    // A point in the gap below a page is pulled up to its last line, half a unit inside the text;
    // one above the text goes to its top.
    at.setY(std::clamp(at.y(), text.offset + text.textTop, text.offset + text.textBottom - 0.5));
    const int copy = text.text->documentLayout()->hitTest(at, accuracy);
    return copy < 0 ? -1 : text.toBody(copy);
}

int CPagedTextLayout::pageCount() const
{
    // Counts the whole text without a time limit, which can take long; without pages the answer is
    // 1.
    countUntil([] { return false; }, -1, [this] { return m_length; });
    return m_pages ? m_pages->pageCount() : 1;
}

QSizeF CPagedTextLayout::documentSize() const
{
    count();
    if (!m_pages)
        return {};
    if (m_pages->isCounting()) {
        // The rest as tall as the pages counted for their share of the text.
        const double to = std::max(1, m_pages->countedTo());
        // A text of 50000 characters that is 2000 units tall after 10000 is estimated at 2000 * 5
        // = 10000. The factor never falls below 1, so the estimate is at least the height counted.
        return {m_width, m_tops.back() * std::max(1.0, m_length / to)};
    }
    layOutTail();
    return {m_width, m_tops.back() + m_tailHeight};
}

// Besides answering, this gives the body paragraph its lines from the copy, so asking for the
// rectangle is what makes them available. It counts as far as the paragraph and lays out its page
// when needed.
QRectF CPagedTextLayout::blockBoundingRect(const QTextBlock& block) const
{
    count();
    if (!m_pages || m_busy || !block.isValid())
        return {};
    const int position = block.position();
    countTo(position);
    if (!m_pages)
        return {};
    if (!m_pages->isCounting() && position >= m_pages->contentEnd()) {
        layOutTail();
        const QTextLayout* layout = block.layout();
        return QRectF(layout->position(), layout->boundingRect().size());
    }
    const int index = m_pages->pageOf(position);
    const Laid* laid = page(index);
    if (!laid)
        return {};
    const int copy = laid->page->toCopy(position);
    // The paragraph belongs to this page but has no place in its copy: it gets an empty rectangle
    // at the page's top.
    if (copy < 0)
        return QRectF(document()->documentMargin(), m_tops[size_t(index)], 0, 0);
    const QTextBlock on = laid->page->text->findBlock(copy);
    takeLines(on, block);
    return laid->page->text->documentLayout()->blockBoundingRect(on).translated(-origin(*laid));
}

QRectF CPagedTextLayout::frameBoundingRect(QTextFrame* frame) const
{
    count();
    if (!m_pages || m_busy || !frame)
        return {};
    if (frame == document()->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    countTo(frame->lastPosition());
    if (!m_pages)
        return {};
    QRectF rect;
    // A frame may run over several pages, so both its ends are looked up, each on its own page,
    // and united. For one from page 2 to page 5 the union takes in the pages between as well.
    for (const int position : {frame->firstPosition(), frame->lastPosition() - 1}) {
        const Laid* laid = page(m_pages->pageOf(position));
        const int copy = laid ? laid->page->toCopy(position) : -1;
        if (copy < 0)
            continue;
        QTextCursor c(laid->page->text.get());
        c.setPosition(copy);
        // A position that lies directly in the copy's root frame has no frame of its own there;
        // using the root would return the whole copy.
        if (QTextFrame* on = c.currentFrame(); on && on != laid->page->text->rootFrame())
            rect |= laid->page->text->documentLayout()->frameBoundingRect(on).translated(-origin(*laid));
    }
    return rect;
}
