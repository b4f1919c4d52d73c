#pragma once
// CGridRange: a block of spreadsheet cells, rows and columns counted from 1, both ends included.
// A default range holds no cell.

struct CGridRange
{
    int top = 1;
    int left = 1;
    int bottom = 0;
    int right = 0;

    static CGridRange cell(int row, int col) { return {row, col, row, col}; }
    bool isValid() const { return top >= 1 && left >= 1 && bottom >= top && right >= left; }
    int rows() const { return isValid() ? bottom - top + 1 : 0; }
    int cols() const { return isValid() ? right - left + 1 : 0; }
    bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool operator==(const CGridRange&) const = default;
};
