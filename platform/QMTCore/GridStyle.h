#pragma once
// CGridStyle: the look of a spreadsheet cell, attribute by attribute. Each attribute may be unset:
// a cell's own style holds only what was chosen for it, and what it leaves unset comes from the
// named style it is based on, then from the grid's "Standard" style. Colours are 0xRRGGBB.
#include <QString>

#include <cstdint>
#include <optional>

// Horizontal alignment; General puts numbers right and text left.
enum class ETGridAlign { General = 0, Left = 1, Center = 2, Right = 3 };

struct CGridStyle
{
    std::optional<QString> baseStyle; // a name of the grid's styles map
    std::optional<QString> face;
    std::optional<double> size; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<std::uint32_t> colour;
    std::optional<ETGridAlign> align;
    std::optional<bool> floatText; // text may run over empty neighbours on its right
    // Numbers are shown with this many decimal places (the cell keeps its full value); unset: as
    // typed, or as few places as the value needs.
    std::optional<int> decimals;

    bool isEmpty() const;
    // Any of the font's attributes (face, size, bold, italic) is set.
    bool hasFont() const { return face || size || bold || italic; }
    // Sets every attribute that over sets.
    void apply(const CGridStyle& over);
    bool operator==(const CGridStyle&) const = default;

    // The grid's ground style: Arial 10, black, general alignment, no floating.
    static CGridStyle standard();
    static QString standardName() { return QStringLiteral("Standard"); }
};
