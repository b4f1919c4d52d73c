#pragma once
// CTextPages: the pages of a text. The body is laid out on pages of the page set-up; a page break
// may start pages of another orientation (a section), so each section is laid out on its own
// paper. Each page is drawn with the page header above and the page footer below the text, the
// page-number field replaced by the page's number. Blank paragraphs and hidden markers after the
// last thing shown make no page of their own.
//
// A long text is not laid out whole to find its pages: the pages are counted from the heights of
// its paragraphs and table rows, each kind of paragraph or row (the same formats, on one line)
// measured once, and a page is laid out only when it is drawn, from a copy of what stands on it.
// Where that cannot be sure of the result (a table within a table, a row of more than a page, a
// paragraph broken over two pages, a cell wider than its column) the whole text is laid out on
// pages as it is.
#include "RichText/TextFormats.h"

#include <QPointer>
#include <QSizeF>
#include <QTextBlock>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;
class QTextTable;

class CTextPages
{
public:
    // How the pages are found: the quickest way that gives the pages of the whole layout, or the
    // whole layout itself, or only by measures (no pages when they cannot be sure: isMeasured()),
    // or by measures a step at a time (measureMore).
    enum EMethod { quickest, wholeLayout, measuresOnly, stepwise };

    // Finds the pages of the body (the live text is left as it is; the pages stand for it only
    // until it changes).
    CTextPages(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
               const RichText::PageSetup& setup, EMethod method = quickest);
    ~CTextPages();
    CTextPages(const CTextPages&) = delete;
    CTextPages& operator=(const CTextPages&) = delete;

    int pageCount() const { return m_pageCount; }
    // Whether the pages were found without laying out the whole text (counted stepwise: whether
    // they are being or were counted).
    bool isMeasured() const { return !m_measured.empty() || m_counter; }
    // Counted stepwise: counts on over so many of the body's paragraphs and tables (-1: to the
    // end) -> 1 when all pages are counted, 0 when there is more to count, -1 when the pages
    // cannot be counted from measures after all.
    int measureMore(int items);
    bool isCounting() const { return m_counter != nullptr; }
    // Counted stepwise: brings the count near a position far ahead at once, taking the paragraphs
    // up to a little before it as of the kind of the paragraphs counted last (when the last few
    // were alike: one line of the same height, no page break); their pages follow from that
    // height alone, without a look at the paragraphs. -> whether it leapt. The paragraphs leapt
    // over are checked afterwards (checkMore).
    bool leapTo(int position);
    // Checks so many paragraphs leapt over (-1: all) -> 1 when all are checked, 0 when there are
    // more, -1 when one was not of the kind taken: the pages are then counted again from it on
    // (those before it stand; countedPages drops to them, and the count goes on stepwise).
    int checkMore(int items);
    // Whether paragraphs leapt over are still to be checked (the pages after the first of them
    // may then still change).
    bool isChecking() const { return !m_leaps.empty(); }
    // How many paragraphs were leapt over (each leap's, while the pages stand).
    qint64 leapt() const { return m_leapt; }
    // The pages counted so far (all once counted), and the body position they reach.
    int countedPages() const;
    int countedTo() const;
    // The page (0-based) on which a position of the body stands.
    int pageOf(int position) const;
    // The orientation of a page (0-based): 1 portrait, 2 landscape.
    int orientation(int page) const;
    // Draws a page (0-based) with its header and footer; the painter's origin is the paper's
    // top-left corner and its device's resolution gives the scale.
    void drawPage(QPainter& painter, int page) const;

    // A measured page laid out alone: a copy of what stands on it, laid out on a page as the whole
    // text is, and the way between the copy's text positions and the body's.
    struct PageText
    {
        struct Span
        {
            int copy = 0, body = 0, length = 0;
        };
        std::unique_ptr<QTextDocument> text;
        double offset = 0;                  // the copy's y of the paper's top
        double textTop = 0, textBottom = 0; // where the text stands on the paper (from its top)
        double left = 0, width = 0;         // the text's left edge on the paper, and its width
        std::vector<Span> spans;            // in the order of both positions

        PageText();
        ~PageText();
        // The body position of a copy position (outside the copied text: the nearest before it).
        int toBody(int copy) const;
        // The copy position of a body position; -1 when it is not on the copy.
        int toCopy(int body) const;
    };
    // The page (0-based) laid out alone; null when the pages are not measured or there is no such
    // page.
    std::unique_ptr<PageText> layOutPage(int page) const;
    // The height of a measured page's text (between its margins; the last page's, once all are
    // counted, down to where its last paragraph or row ends), and where the text after the last
    // page's starts (blank paragraphs and markers that make no page).
    double textHeight(int page) const;
    int contentEnd() const { return m_contentEnd; }
    // How many paragraphs and table rows were laid out to measure them (each kind once, and those
    // that may run over one line alone).
    int measureLayouts() const { return m_measureLayouts; }

private:
    struct Section
    {
        std::unique_ptr<QTextDocument> text;
        int orientation = 1;
        int start = 0; // the body position the section starts at
        int firstPage = 0;
        int pages = 0;
    };
    // A paragraph or a table of the body's top level.
    struct Item
    {
        QTextBlock block;
        QTextTable* table = nullptr;
    };
    // Where a measured page starts and ends: an item and, in a table, a row.
    struct Place
    {
        int item = 0;
        int row = 0;
    };
    struct MeasuredPage
    {
        int start = 0;            // the body position of the first thing on the page
        Place first{-1, 0}, last; // none: a page left blank
        double anchor = 0;        // where the first thing's top stands on the page
        double continued = -1;    // the first row was cut by the previous page's foot: where it started there
        int orientation = 1;
        double textTop = 0, textBottom = 0; // the text's region on the paper
        double end = 0;                     // where the last thing on the page ends
    };
    class Measure;
    struct CountState;
    struct Counter;
    struct Leap;

    void layOutWhole(const QTextDocument& body);
    bool measure(const QTextDocument& body);
    bool startMeasure(const QTextDocument& body);
    void drawMeasuredPage(QPainter& painter, int page) const;
    const Section* sectionOf(int page) const;
    void drawBand(QPainter& painter, const QTextDocument& band, int page, double y, bool fromBottom,
                  double width) const;
    void drawBands(QPainter& painter, int page, int orientation, double paperHeight) const;

    RichText::PageSetup m_setup;
    const QTextDocument* m_header = nullptr;
    const QTextDocument* m_footer = nullptr;
    std::vector<Section> m_sections;
    // Measured pages: the body they stand for, its top-level items and the pages.
    QPointer<QTextDocument> m_body;
    int m_bodyLength = 0;
    std::vector<Item> m_items;
    std::vector<MeasuredPage> m_measured;
    int m_pageCount = 0;
    int m_contentEnd = 0;
    int m_measureLayouts = 0;
    std::unique_ptr<Counter> m_counter;
    std::vector<Leap> m_leaps;        // in the order of the text
    std::vector<size_t> m_tableItems; // the items that are tables
    qint64 m_leapt = 0;
    // A new page of the section being counted, nothing on it yet.
    static MeasuredPage blankPage(const CountState& k);
    // The top-level item a body position stands in.
    size_t itemAt(int position) const;
    // Counts the paragraphs [from, to) of the open section as all of one kind.
    void countAlike(size_t from, size_t to, const Leap& leap);
    bool sameAsLeapt(const Leap& leap, size_t item) const;
    // The count taken back to where a leap began, and on from there over the paragraphs found
    // alike up to item.
    void undoLeap(size_t leap, size_t item);
};
