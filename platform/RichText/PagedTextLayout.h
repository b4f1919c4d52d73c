#pragma once
// CPagedTextLayout: the layout of a long text for the screen, page by page. The text stands on the
// screen as its pages' text one below the other (their margins left out, a line between two
// pages), and only the pages seen are laid out: the pages are counted from measured rows
// (CTextPages), as far as the screen needs at once and the rest in short steps while the program
// waits for the user and the text is seen (the text's height meanwhile estimated from the pages
// counted), and a page is laid out, from a copy of what stands on it, when it is drawn or a place
// on it is asked for; the last few stay laid out. A place far below the pages counted (Ctrl+End,
// the scroll bar dragged down) is reached by a leap over paragraphs like the last ones counted,
// their pages worked out from their height: only the pages near the place are counted one
// paragraph at a time. The paragraphs leapt over are checked in the same short steps; should one
// differ, the pages from it on are counted again. The text's own paragraphs on a laid-out page
// take the lines of their copies, so that the edit moves its caret, selects, finds and scrolls as
// over any text. A change of the text counts the pages again; when they can no longer be counted
// from measures the layout says so (notMeasurable), and its owner gives the text back to Qt's own
// layout.
#include "RichText/TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextOption>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class CTextPages;

class CPagedTextLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT

public:
    // The pages of the body on the paper of the set-up, with the header and footer given (all
    // kept by the caller for the layout's life).
    CPagedTextLayout(QTextDocument* body, const RichText::PageSetup& setup, const QTextDocument* header,
                     const QTextDocument* footer);
    ~CPagedTextLayout() override;

    // The pages the layout stands on, all counted (the rest counted now when they are not yet);
    // null when they cannot be counted from measures.
    std::shared_ptr<CTextPages> pages() const;
    // Whether the pages are being counted, or were, from measures.
    bool measurable() const;
    // The page (0-based) a position of the text stands on (counted as far as it; 0 when the pages
    // cannot be counted).
    int pageOf(int position) const;
    // The page set-up, header or footer changed: the pages are counted again.
    void invalidate();
    // Draws a page of the pages for the printer (the text's paragraphs meanwhile take no lines
    // for the screen).
    void drawPrinted(QPainter& painter, const CTextPages& pages, int page) const;
    // How many pages were laid out for the screen since the layout was made (each once while it
    // is kept).
    int laidOutPages() const { return m_laidOut; }
    // How many paragraphs the count of the pages leapt over, and whether some are still to be
    // checked.
    qint64 leapt() const;
    bool isChecking() const;
    // How many pages are counted so far (none counted now; 0 when they cannot be counted), and
    // whether some are left to count.
    int countedPages() const;
    bool isCounting() const;
    // Whether the pages left are counted (and the paragraphs leapt over checked) ahead, a short
    // step at a time while the program waits for the user (the default), or only as far as they
    // are asked for: the edit showing the text is hidden (a report behind another tab), and its
    // pages wait until it is seen again.
    void setCountingAhead(bool ahead);
    // The gap between two pages on the screen.
    static constexpr double kGap = 9.0;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

Q_SIGNALS:
    // The text, counted from measures before, can no longer be.
    void notMeasurable();

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    class Busy;
    struct Laid;
    // Starts counting the pages when the text changed: the first pages now, the rest a short
    // step at a time while the program waits for the user, or when they are asked for.
    void count() const;
    // Counts until enough (for so long at most: seconds >= 0); while the count is far from the
    // position the target gives (none: -1), it leaps towards it (CTextPages::leapTo).
    void countUntil(const std::function<bool()>& enough, double seconds = -1,
                    const std::function<int()>& target = {}) const;
    // As far as a position of the text, or a height on the screen (far below the pages counted:
    // leaping to where the estimate of the text's height puts it).
    void countTo(int position) const;
    void countToY(double y) const;
    // Checks paragraphs leapt over (for so long at most: seconds >= 0).
    void checkLeapt(double seconds) const;
    // The screen's pages follow the pages counted (more of them, or fewer when they are counted
    // again from an earlier page).
    void takeCount() const;
    void scheduleCounting() const;
    // The pages cannot be counted from measures.
    void lost() const;
    void sizeChanged();
    // The page laid out (kept among the last few).
    const Laid* page(int page) const;
    int pageAtY(double y) const;
    // Where a page's copy is drawn: the copy's point that stands at the screen's origin.
    QPointF origin(const Laid& laid) const;
    // The paragraphs after the last page's text, laid out below it.
    void layOutTail() const;
    void takeLines(const QTextBlock& copy, const QTextBlock& block) const;
    void changed();

    const RichText::PageSetup& m_setup;
    const QTextDocument* m_header;
    const QTextDocument* m_footer;
    mutable std::shared_ptr<CTextPages> m_pages;
    mutable bool m_counted = false;
    mutable bool m_measured = false;    // the pages were counted from measures once
    mutable bool m_busy = false;        // counting or laying out a page
    mutable bool m_stepping = false;    // a step of counting to come
    bool m_countingAhead = true;
    mutable std::vector<double> m_tops; // each page's top on the screen, and the tail's
    mutable double m_width = 0;
    mutable std::list<std::unique_ptr<Laid>> m_laid; // the most recent first
    mutable double m_tailHeight = 0;
    mutable bool m_tailLaid = false;
    mutable int m_laidOut = 0;
    bool m_sizePending = false;
    // What the body is laid out with: a change of it is a change of the text.
    QFont m_font;
    QTextOption m_option;
    int m_length = 0;
};
