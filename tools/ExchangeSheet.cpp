/*
 * Runs the clipboard exchange as a modal wizard and turns its outcome into the tool's result bits.
 * The pages work on the import and counts owned by the sheet, which RunClipboardExchange reads
 * after DoModal returns and before the sheet is destroyed. The chosen direction lives outside the
 * sheet and so carries over to the next run.
 */
#include "tools/ExchangeSheet.h"

#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "tools/Kitwell.h"
#include "tools/ToolLibrary.h"

#include <QApplication>
#include <QLabel>

namespace {
ETExchangeDirection gDirection = exExport;
}

ETExchangeDirection ExchangeDirection()
{
    return gDirection;
}

void SetExchangeDirection(ETExchangeDirection direction)
{
    gDirection = direction;
}

CExchangeSheet::CExchangeSheet(QWidget* parent, CServiceCase* lc)
    : TPropertySheet(ToolSheetCaption(ClipboardExchangeTool), parent), m_intro(lc)
{
    if (DesnReptDlgFormat* format = ToolReportFormatOf(ClipboardExchangeTool))
        ResetToolReportFormat(*format);
    m_import.setDefaultCase(lc);
    AddPage(&m_intro);
    AddPage(&m_out);
    AddPage(&m_importPage);
    AddPage(&m_progress);
}

CExchangeSheet::~CExchangeSheet() = default;

QWidget* ExchangePicture(QWidget* parent)
{
    QLabel* picture = DialogPictureLabel(parent);
    ShowDialogPicture(picture, QStringLiteral("IDB_EXPORT"));
    return picture;
}

bool IsClipboardExchangeEnabled()
{
    // With a project open, only an empty model combined with a clipboard without exchange data
    // disables the tool.
    return theController.isProjectOpen() && (ClipboardHasExchangeData() || theModel.nodes(EScope::All).size() > 0);
}

int RunClipboardExchange(CServiceCase* lc)
{
    if (!IsClipboardExchangeEnabled()) {
        MessageBox(nullptr, QStringLiteral("Sorry, the Clipboard Exchange Tool is not available now."),
                   QStringLiteral("Kitwell"), MB_ICONSTOP);
        return 0;
    }
    UseToolResources();
    CExchangeSheet sheet(QApplication::activeWindow(), lc);
    SetToolSheetHeader(sheet, ClipboardExchangeTool);
    const INT_PTR result = sheet.DoModal();
    // Both conditions matter: a merge that changed nothing has nothing to take back, and undoing
    // then could reach an earlier change.
    const bool changed = sheet.applied() && sheet.import().changedModel();
    // An export that ends with Finish also returns 0, as it leaves changed false.
    if (result == ID_WIZFINISH)
        return changed ? CKitwell::FitView : 0;
    // Cancel after the import was merged takes the whole import back.
    if (changed)
        DialogController().undoLastChange();
    return 0;
}
