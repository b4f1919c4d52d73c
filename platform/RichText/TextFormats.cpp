#include "RichText/TextFormats.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace RichText {

bool isMarker(const QTextCharFormat& format)
{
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

bool isTableJoin(const QTextBlockFormat& format)
{
    return format.boolProperty(propTableJoin);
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
    return twips * unitsPerInch() / 1440.0;
}

double unitsToTwips(double units)
{
    return units * 1440.0 / unitsPerInch();
}

} // namespace RichText
