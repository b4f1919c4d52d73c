/*
 * Opens a transaction on the sheet at construction and ends it just once, through commit() or,
 * failing that, through the destructor's rollback.
 */
#include "QMTCore/SpreadsheetTransaction.h"

#include "QMTCore/Spreadsheet.h"

CSpreadsheetTransaction::CSpreadsheetTransaction(CSpreadsheet& sheet, const QString& name) : m_sheet(sheet)
{
    m_sheet.beginTransaction(name);
}

CSpreadsheetTransaction::~CSpreadsheetTransaction()
{
    if (!m_done)
        m_sheet.rollbackTransaction();
}

bool CSpreadsheetTransaction::commit()
{
    if (m_done)
        return false;
    m_done = true;
    return m_sheet.commitTransaction();
}
