#pragma once
// The properties the text control keeps in Qt's text formats, and the page set-up of a text.
// Page measures are twips (1/1440 inch); the document itself is laid out in units of the screen's
// logical resolution, as Qt lays out text for the screen.
#include <QString>
#include <QTextFormat>

class QTextCharFormat;
class QTextDocument;

namespace RichText {

// Character style bits, as the text control takes them.
enum EStyleBit : int {
    styleBold = 0x2,
    styleItalic = 0x4,
    styleUnderline = 0x8,
    styleStrike = 0x10,
    styleSuperscript = 0x20,
    styleHidden = 0x40,
    styleSubscript = 0x100,
    styleProtected = 0x200,
};

// Our own format properties.
enum EProperty : int {
    // A hidden marker: one zero-width character carrying the marker's text. Never shown, never
    // written into a saved file; found by the control's search of hidden text.
    propMarkerText = QTextFormat::UserProperty + 1,
    // Text in the protected (project summary) style: kept through edits of the style bits.
    propProtected,
    // A picture character: the picture's id in the control.
    propPictureId,
    // The page-number field of a header or footer (one character, replaced by the page number).
    propPageNumberField,
    // On a block that starts a new page: the orientation of the pages from there on (1 portrait,
    // 2 landscape); absent = the orientation of the pages before.
    propSectionOrientation,
    // Table cell measures in twips as they were given (the document keeps screen units).
    propCellBorderLeft,
    propCellBorderRight,
    propCellBorderTop,
    propCellBorderBottom,
    propCellEmphasis,
    // Row property of the text control on the cells of a row (1 = keep the row on one page).
    propRowProperty,
    // On a table: the right edges of its columns in twips (QList<int> in a QVariant).
    propColumnEdges,
    // On the paragraph of no height between the pieces of a long table (left out of files).
    propTableJoin,
    // On a paragraph that is a row of a long table written as a line (see
    // CRichTextControl::createRowFormat): every cell, the first included, follows a tab.
    propTabbedRow,
};

// The character that stands for a hidden marker.
inline constexpr QChar markerChar()
{
    return QChar(0x200B);
}

bool isMarker(const QTextCharFormat& format);
QString markerText(const QTextCharFormat& format);
bool isPageNumberField(const QTextCharFormat& format);
// Whether a text holds a page-number field; the field of a text shown as the number of a page
// (0-based; the text shows page + 1).
bool hasPageNumberField(const QTextDocument& text);
void showPageNumber(QTextDocument& text, int page);
bool isTableJoin(const QTextBlockFormat& format);
bool isTabbedRow(const QTextBlockFormat& format);

// Document units per inch (the screen's logical resolution) and conversions.
double unitsPerInch();
double twipsToUnits(double twips);
double unitsToTwips(double units);

// The page set-up of a text.
struct PageSetup
{
    int paperWidth = 12240; // portrait paper, twips (US Letter)
    int paperHeight = 15840;
    int left = 1440, right = 1440, top = 1440, bottom = 1440;
    int header = 720;    // distance of the header from the paper's top edge
    int footer = 720;    // distance of the footer from the paper's bottom edge
    int orientation = 1; // 1 portrait, 2 landscape: of the first page and every page without its own

    int widthFor(int pageOrientation) const { return pageOrientation == 2 ? paperHeight : paperWidth; }
    int heightFor(int pageOrientation) const { return pageOrientation == 2 ? paperWidth : paperHeight; }
    // The text width of a page of that orientation.
    int textWidth(int pageOrientation) const { return widthFor(pageOrientation) - left - right; }
};

} // namespace RichText
