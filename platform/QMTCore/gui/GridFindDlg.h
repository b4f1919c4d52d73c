#pragma once
// The Find and Replace dialog of the spreadsheet grid: Find Next moves the current cell to the
// next cell whose text holds the text sought (row by row, wrapping round); Replace changes the
// current cell when it holds it and moves on; Replace All changes every cell as one undo step.
#include "toolkit/Dialog.h"

class CSpreadsheetGrid;

class CGridFindDlg : public CDialog
{
    Q_OBJECT

public:
    enum {
        IDC_FIND_WHAT = 1201,
        IDC_REPLACE_WITH = 1202,
        IDC_MATCH_CASE = 1203,
        IDC_FIND_NEXT = 1204,
        IDC_REPLACE = 1205,
        IDC_REPLACE_ALL = 1206,
    };

    explicit CGridFindDlg(CSpreadsheetGrid& grid);

    bool findNext();
    void replace();
    void replaceAll();

private:
    CSpreadsheetGrid& m_grid;
};
