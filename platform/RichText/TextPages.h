#pragma once
// CTextPages: the pages of a text. The body is laid out on pages of the page set-up; a page break
// may start pages of another orientation (a section), so each section is laid out on its own
// paper. Each page is drawn with the page header above and the page footer below the text, the
// page-number field replaced by the page's number. Blank paragraphs and hidden markers after the
// last thing shown make no page of their own.
#include "RichText/TextFormats.h"

#include <QSizeF>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

class CTextPages
{
public:
    // Lays out the body (copies of it: the live text is left as it is).
    CTextPages(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
               const RichText::PageSetup& setup);
    ~CTextPages();
    CTextPages(const CTextPages&) = delete;
    CTextPages& operator=(const CTextPages&) = delete;

    int pageCount() const { return m_pageCount; }
    // The page (0-based) on which a position of the body stands.
    int pageOf(int position) const;
    // The orientation of a page (0-based): 1 portrait, 2 landscape.
    int orientation(int page) const;
    // Draws a page (0-based) with its header and footer; the painter's origin is the paper's
    // top-left corner and its device's resolution gives the scale.
    void drawPage(QPainter& painter, int page) const;

private:
    struct Section
    {
        std::unique_ptr<QTextDocument> text;
        int orientation = 1;
        int start = 0; // the body position the section starts at
        int firstPage = 0;
        int pages = 0;
    };
    const Section* sectionOf(int page) const;
    void drawBand(QPainter& painter, const QTextDocument& band, int page, double y, bool fromBottom,
                  double width) const;

    RichText::PageSetup m_setup;
    const QTextDocument* m_header = nullptr;
    const QTextDocument* m_footer = nullptr;
    std::vector<Section> m_sections;
    int m_pageCount = 0;
};
