/*
 * Keeps the font records and their built-in defaults. One constant table supplies the labels and
 * the default fonts; restoreDefaults, run by the constructor, and the ini helpers work through the
 * fields template, which asks defaultFont for each entry.
 */
#include "QMTData/FontSection.h"

namespace {

struct Entry
{
    const char* label;
    const char* face;
    int size;
    bool bold;
    bool italic;
};

// The rows follow ETFontEntry, whose values index them; a row out of order would give an entry
// another's label and font.
constexpr Entry kEntries[kFontCount] = {
    {"Report Titles", "Arial", 14, true, false},       {"Report Titles 2", "Arial", 12, true, false},
    {"Report Table Heading", "Arial", 9, true, false}, {"Report Table Sub-Heading", "Arial", 9, true, true},
    {"Report Normal Text", "Arial", 9, false, false},  {"Graphic Labels", "Arial", 8, false, false},
    {"Graphic Legends", "Arial", 9, false, false},     {"Greek Heading", "Symbol", 9, true, false},
    {"Greek Normal", "Symbol", 9, false, false},       {"Design Heading", "Arial", 10, true, false},
    {"Design Text", "Arial", 9, false, false},         {"Design Fixed Text", "Courier New", 9, false, false},
};

} // namespace

CFontSection::CFontSection()
{
    restoreDefaults();
}
bool CFontSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Font");
}
bool CFontSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Font");
}
void CFontSection::restoreDefaults()
{
    IniDefaultSection(*this);
}

const CBVFont& CFontSection::font(int index) const
{
    return fonts[index >= 0 && index < kFontCount ? index : kFontNormalText];
}

CBVFont& CFontSection::font(int index)
{
    // With an index outside the table the caller gets the normal text record itself, so a change
    // made through it changes that font.
    return fonts[index >= 0 && index < kFontCount ? index : kFontNormalText];
}

QString CFontSection::label(int index)
{
    // Unlike font, a bad index gives an empty label here.
    return index >= 0 && index < kFontCount ? QString::fromLatin1(kEntries[index].label) : QString();
}

CBVFont CFontSection::defaultFont(int index)
{
    const Entry& e = kEntries[index >= 0 && index < kFontCount ? index : kFontNormalText];
    return CBVFont(QString::fromLatin1(e.face), e.size, e.bold, e.italic);
}
