#pragma once
// CRtfWriter: writes a text as rich text (RTF 1.x as word processors read it): fonts, sizes,
// colours and style bits; paragraph alignment and spacing; tables with their column edges,
// per-side borders, shaded cells, column spans, nested tables and rows kept on one page; pictures
// (PNG); page header and footer with the page-number field; page breaks and sections of another
// page orientation. Hidden markers are never written.
#include "RichText/TextFormats.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QTextBlock;
class QTextDocument;
class QTextFrame;
class QTextTable;
class QColor;

class CRtfWriter
{
public:
    CRtfWriter(const QTextDocument& body, const QTextDocument* header, const QTextDocument* footer,
               const RichText::PageSetup& setup);

    QByteArray rtf();

private:
    void writeSection(int orientation);
    void writeBand(const char* group, const QTextDocument& band);
    void writeFrame(const QTextFrame* frame, bool topLevel);
    void writeTable(const QTextTable* table, int level);
    // One paragraph; end is "\par", "\cell" or "\nestcell".
    void writeBlock(const QTextBlock& block, int level, const char* end, bool band);
    void writeText(const QString& text);
    void writePicture(const QTextDocument& doc, const QString& name, double width, double height);
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);

    const QTextDocument& m_body;
    const QTextDocument* m_header;
    const QTextDocument* m_footer;
    RichText::PageSetup m_setup;
    QByteArray m_out;
    QList<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<unsigned> m_colors;
    // Control words made once per format (of the document being written).
    struct RunStart
    {
        enum { text, marker, picture, pageNumber } kind = text;
        QByteArray words;
    };
    struct CellStart
    {
        QByteArray words;
        bool keep = false;
    };
    const QTextDocument* m_cacheDocument = nullptr;
    QHash<int, RunStart> m_runStarts;
    QHash<qint64, QByteArray> m_paragraphStarts;
    QHash<int, CellStart> m_cellStarts;
    QHash<unsigned, int> m_colorIndex;
};
