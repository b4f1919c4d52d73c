#pragma once
// The kinds of file a project can be read from or saved to (ETQMTFileType) and their names.
//
//   0        not recognised
//   1        DXF drawing
//   2        STAAD input file
//   3 .. 11  project files of the program's older releases (recognised by name only: nothing
//            here reads or writes them)
//   12, 13   project files of our own format: 13 the current format version, 12 an earlier
//            version of the same format that the reader still accepts
#include <QString>

enum ETQMTFileType : int {
    qftUnknown = 0,
    qftDXF = 1,
    qftSTAAD = 2,
    qftBV30 = 3,
    qftBV40 = 4,
    qftBV45 = 5,
    qftBV50 = 6,
    qftBV55 = 7,
    qftBV60 = 8,
    qftBV65 = 9,
    qftBV70 = 10,
    qftBV80 = 11,
    qftBV90 = 12,
    qftBV100 = 13,
    qftCurrent = qftBV100,
};
constexpr int kQMTFileTypes = 14;

// The name of a file kind ("BV 10.0 Project", "DXF Drawing", ...); "Unknown" for 0 and for any
// value out of range.
QString FileTypeName(int kind);

// True for the kinds of our own project format (12 and 13).
constexpr bool IsProjectFileType(int kind)
{
    return kind == qftBV90 || kind == qftBV100;
}
// True for the older releases' project kinds (3 to 11).
constexpr bool IsOlderProjectFileType(int kind)
{
    return kind >= qftBV30 && kind <= qftBV80;
}
