/*
 * Runs the wizard modally: the four pages are locals that stay alive until DoModal() returns,
 * since the sheet is handed their addresses, and its result is not examined.
 */
#include "tools/ResponseSpectrumGenerator.h"

#include "tools/Kitwell.h"
#include "tools/ToolLibrary.h"

#include <QApplication>

int RunResponseSpectrumGenerator()
{
    UseToolResources();
    TPropertySheet sheet(ToolSheetCaption(ResponseSpectrumGenerator), QApplication::activeWindow());
    CSpectrumWelcome welcome;
    CSpectrumIBC03 ibc;
    CSpectrumUBC97 ubc;
    CSpectrumGraph graph;
    sheet.AddPage(&welcome);
    sheet.AddPage(&ibc);
    sheet.AddPage(&ubc);
    sheet.AddPage(&graph);
    SetToolSheetHeader(sheet, ResponseSpectrumGenerator);
    sheet.DoModal();
    return 0;
}
