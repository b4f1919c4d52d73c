/*
 * Keeps the file transfer's choices in file-level variables, which outlive the sheet, and runs the
 * wizard. RunFileTransfer hands a pending import request to the new sheet, publishes the sheet
 * through gRunning while DoModal runs, and judges the result by the import counts left in it.
 */
#include "tools/FileExchangeSheet.h"

#include "tools/Kitwell.h"
#include "tools/ToolLibrary.h"

#include <QApplication>

namespace {
bool gExports = true;
bool gSelectedOnly = false;
bool gImportRequested = false;
CFileExchangeSheet* gRunning = nullptr;
} // namespace

bool FileTransferExports()
{
    return gExports;
}

void SetFileTransferExports(bool on)
{
    gExports = on;
}

bool FileTransferSelectedOnly()
{
    return gSelectedOnly;
}

void SetFileTransferSelectedOnly(bool on)
{
    gSelectedOnly = on;
}

void RequestFileTransferImport(bool on)
{
    gImportRequested = on;
}

CSDNFExportOptions& SDNFExportOptions()
{
    static CSDNFExportOptions options;
    return options;
}

ETTransferFormat TransferFormatOf(const QString& fileName)
{
    // Case is ignored and ".std" is tested first: "Frame.SDNF" gives tfSDNF, while "a.std.sdnf"
    // gives tfSTAAD.
    const QString lower = fileName.toLower();
    if (lower.contains(QLatin1String(".std")))
        return tfSTAAD;
    if (lower.contains(QLatin1String(".sdnf")))
        return tfSDNF;
    return tfNone;
}

CFileExchangeSheet* RunningFileExchangeSheet()
{
    return gRunning;
}

CFileExchangeSheet::CFileExchangeSheet(QWidget* parent) : TPropertySheet(ToolSheetCaption(FileTransferTool), parent)
{
    if (DesnReptDlgFormat* format = ToolReportFormatOf(FileTransferTool))
        ResetToolReportFormat(*format);
    AddPage(&m_intro);
    AddPage(&m_out);
    AddPage(&m_import);
    AddPage(&m_progress);
    AddPage(&m_info);
    AddPage(&m_finish);
}

CFileExchangeSheet::~CFileExchangeSheet() = default;

int RunFileTransfer()
{
    UseToolResources();
    CFileExchangeSheet sheet(QApplication::activeWindow());
    SetToolSheetHeader(sheet, FileTransferTool);
    sheet.setStartsWithImport(gImportRequested);
    // Cleared before the wizard opens, so the request is used up even when the run is cancelled.
    gImportRequested = false;
    gRunning = &sheet;
    sheet.DoModal();
    // The sheet is a local object; the pointer must not outlive it.
    gRunning = nullptr;
    // DoModal's result is not consulted: members already imported ask for the redraw however the
    // wizard was closed.
    return sheet.imported().added > 0 || sheet.imported().modified > 0 ? CKitwell::FitView : 0;
}
