#pragma once
// CSpreadsheetTransaction: the changes of a spreadsheet between its construction and commit() are
// one undo step. Destroyed without commit(), or when any change in it failed, it takes every one
// of them back. Transactions opened inside one join it.
//
//     CSpreadsheetTransaction t(sheet, "Format Cells");
//     for (const CGridRange& r : ranges)
//         if (!sheet.applyStyle(r, style))
//             return false;   // the ranges done so far are taken back
//     return t.commit();
#include <QString>

class CSpreadsheet;

class CSpreadsheetTransaction
{
public:
    CSpreadsheetTransaction(CSpreadsheet& sheet, const QString& name);
    ~CSpreadsheetTransaction();
    CSpreadsheetTransaction(const CSpreadsheetTransaction&) = delete;
    CSpreadsheetTransaction& operator=(const CSpreadsheetTransaction&) = delete;

    // False when a change in it failed (it has been taken back).
    bool commit();

private:
    CSpreadsheet& m_sheet;
    bool m_done = false;
};
