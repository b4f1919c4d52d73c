// The bill of materials as the user runs it: the price file is made sure of, then the wizard
// "Bill Of Materials" takes the model off, edits the prices and chooses the report.
#include "dialogs/framework/PropertySheet.h"
#include "tools/BillEditCosts.h"
#include "tools/BillOfMaterials.h"
#include "tools/BillReport.h"
#include "tools/BillWelcome.h"
#include "tools/Kitwell.h"
#include "tools/ToolLibrary.h"

#include <QApplication>

int RunBillOfMaterials()
{
    if (!OpenPriceFile())
        return 0;
    UseToolResources();
    TPropertySheet sheet(ToolSheetCaption(BillOfMaterialsTool), QApplication::activeWindow());
    CBillWelcome welcome;
    CBillReport report;
    CBillEditCosts costs;
    sheet.AddPage(&welcome);
    sheet.AddPage(&report);
    sheet.AddPage(&costs);
    SetToolSheetHeader(sheet, BillOfMaterialsTool);
    return sheet.DoModal() == ID_WIZFINISH ? 1 : 0;
}
