#pragma once
// The clipboard exchange text: basic model and load items as tab-separated text that a spreadsheet
// takes and gives back. Lines end with carriage return and line feed (a reader also takes bare line
// feeds). The text begins with an empty line; then come the chosen sections in the order of
// ETExchangeKind, each a tag line ("[NODES]" ...), a header line of column names, one row per
// object and an empty line. Values are in the model's internal units (inches, kips); the member's
// Beta is in degrees. kExchangeHeaders gives the columns of each section.
//
// Reading takes what a spreadsheet gives back: cells are split at every tab (an empty cell stays
// in its column), the empty cells that end a row are dropped (a spreadsheet fills every row of a
// copied range up to its widest row), a cell in double quotes is read without them, and a section
// ends only at a line that holds one of the seven tags, so a "[" inside a cell is text.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class CProperty;
class CServiceCase;

enum ETExchangeKind : int {
    exNodes = 0,
    exMembers = 1,
    exPlates = 2,
    exSprings = 3,
    exNodalLoads = 4,
    exMemberLoads = 5,
    exPlateLoads = 6,
    exKindCount = 7,
};

// The tag line of each section, by ETExchangeKind.
extern const char* const kExchangeTags[exKindCount];
// The header line of each section, as the export writes it (some end with a tab).
extern const char* const kExchangeHeaders[exKindCount];

using ExchangeTable = std::vector<QStringList>;

// The word of a direction bit in the exchange text: "DX", "DY", "DZ", "RX", "RY", "RZ"; null for
// any other value.
const char* ExchangeDirectionWord(int direction);

// A standard section as the shape cell of a member row names it: the standard shape's name and
// its dimensions in inches ("Rectangle 24 x 12", "Pipe 4 x 0.25"), in the form the import reads
// back into the same section; empty for a section of any other kind.
QString StandardShapeCell(const CProperty& section);

// What an export writes: the kinds of objects (nodes, members, plates, springs), all objects or
// the selected ones, and the loads of one service case (null: none).
struct CExportChoice
{
    std::array<bool, 4> kinds{true, true, true, true};
    bool selectedOnly = false;
    const CServiceCase* loads = nullptr;
};

// What an export wrote: the rows of each section, and how many member loads of the wind and ice
// types were written as uniform loads.
struct CExportCounts
{
    std::array<int, exKindCount> rows{};
    int windIceAsUniform = 0;
};

// The exchange text of the chosen items. step, when given, is called once per object or load
// visited (the export page's progress bar).
QString BuildExchangeText(const CExportChoice& choice, CExportCounts& counts, const std::function<void()>& step = {});
// How many objects and loads the export of choice visits (the range of its progress bar).
int ExportItemCount(const CExportChoice& choice);

// The clipboard the exchange reads and writes: the system's (text/plain) unless a stand-in has
// been installed with SetExchangeClipboard (the tests do, since the system's clipboard is shared
// by every program on the display).
class CExchangeClipboard
{
public:
    virtual ~CExchangeClipboard() = default;
    // Puts text on the clipboard; false when there is none.
    virtual bool setText(const QString& text) = 0;
    // The clipboard's text (empty when it holds none); false when there is no clipboard.
    virtual bool text(QString& out) const = 0;
};
// Installs clipboard (null: the system's again) and returns the stand-in installed before (null:
// none).
CExchangeClipboard* SetExchangeClipboard(CExchangeClipboard* clipboard);

// Puts text on the clipboard; false when there is no clipboard.
bool PutExchangeText(const QString& text);
// The clipboard's plain text; false when there is no clipboard or it holds no text.
bool GetExchangeText(QString& text);
// True when the clipboard holds text with at least one of the seven tags (case-sensitive).
bool ClipboardHasExchangeData();

// The section of tag in text: everything after the tag's line up to the next line that is one of
// the seven tags (or the end). 0 when the tag was found, 1 when not (section empty).
int CutExchangeSection(const QString& text, const char* tag, QString& section);
// Splits a section into rows (at line breaks) and cells (at every tab; the empty cells ending a row
// dropped; double quotes around a cell taken off). Keeps each row with at least one cell; true
// when no row was kept.
bool SplitExchangeRows(const QString& section, ExchangeTable& table);
// A number cell: value is the number at the start of the text (as atof reads it, in the C
// locale). Valid unless the value is zero while the text holds something other than blanks, tabs,
// "+", "-", "." and "0" (so "-0" is a valid zero and a word is invalid); an empty cell, infinity
// and "nan" are invalid too.
bool ParseNumberCell(const QString& cell, double& value);
