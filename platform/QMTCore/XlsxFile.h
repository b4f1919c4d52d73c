#pragma once
// CXlsxFile: spreadsheet grids as .xlsx workbooks (the first worksheet).
//
// write() puts every cell of the used block into a workbook: numbers as numbers, texts as texts,
// formulas in the workbook's notation with their results, each cell's font (face, size, bold,
// italic, colour) and alignment, and the column widths. The workbook is made in a private folder
// and then put in place of the target whole (CSafeFile): a failed save leaves the file that was
// there as it was and says why.
//
// read() fills a grid from a workbook's first worksheet: values, formulas (worked out again here),
// fonts, colours, alignment and column widths. A file that is no workbook, or a damaged, empty or
// oversized one, is refused with the reason and the grid is left as it was; on success the grid's
// cells, styles and widths are the workbook's and its undo history is emptied. The grid keeps
// its size when the workbook fits in it, and grows to hold it when not.
#include <QString>

class CSpreadsheet;

class CXlsxFile
{
public:
    static bool write(const CSpreadsheet& sheet, const QString& path, QString& error);
    static bool read(const QString& path, CSpreadsheet& sheet, QString& error);

    // Limits of what read() takes: bytes of a file and of any part inside it, and cells.
    static constexpr qint64 maxFileBytes = 256ll * 1024 * 1024;
    static constexpr qint64 maxPartBytes = 1024ll * 1024 * 1024;
    static constexpr qint64 maxCells = 20'000'000;
};
