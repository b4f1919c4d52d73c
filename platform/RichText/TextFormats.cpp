/*
 * Reads the control's own properties out of Qt's formats, turns page-number fields into digits,
 * and converts between twips and document units. A property that is absent reads as false or as an
 * empty string. Both conversions go through unitsPerInch, so they undo each other only while the
 * primary screen's resolution stays the same.
 */
#include "RichText/TextFormats.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace RichText {

bool isMarker(const QTextCharFormat& format)
{
    // Presence alone decides: a marker whose text is empty still counts.
    return format.hasProperty(propMarkerText);
}

QString markerText(const QTextCharFormat& format)
{
    return format.stringProperty(propMarkerText);
}

bool isPageNumberField(const QTextCharFormat& format)
{
    return format.boolProperty(propPageNumberField);
}

bool hasPageNumberField(const QTextDocument& text)
{
    // Blocks inside table cells are walked too.
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (isPageNumberField(it.fragment().charFormat()))
                return true;
    return false;
}

// Edits the text in place and uses up its fields, so drawBand passes a fresh clone for each page.
void showPageNumber(QTextDocument& text, int page)
{
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next()) {
        // Collected before any edit, because inserting text would upset the fragment iterator.
        std::vector<std::pair<int, QTextCharFormat>> fields;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (isPageNumberField(it.fragment().charFormat()))
                fields.push_back({it.fragment().position(), it.fragment().charFormat()});
        // From the last, so the positions before stay good.
        for (auto f = fields.rbegin(); f != fields.rend(); ++f) {
            QTextCursor c(&text);
            c.setPosition(f->first);
            c.setPosition(f->first + 1, QTextCursor::KeepAnchor);
            QTextCharFormat plain = f->second;
            // Otherwise the digits would count as a field again.
            plain.clearProperty(propPageNumberField);
            c.insertText(QString::number(page + 1), plain);
        }
    }
}

bool isTableJoin(const QTextBlockFormat& format)
{
    return format.boolProperty(propTableJoin);
}

bool isTabbedRow(const QTextBlockFormat& format)
{
    return format.boolProperty(propTabbedRow);
}

double unitsPerInch()
{
    // Qt lays out a document without a paint device at the primary screen's logical resolution.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

double twipsToUnits(double twips)
{
    // At 96 units per inch, 120 twips give 8 units.
    return twips * unitsPerInch() / 1440.0;
}

double unitsToTwips(double units)
{
    return units * 1440.0 / unitsPerInch();
}

} // namespace RichText
