/*
 * Holds what the tools share, keyed by a tool number from 0 to 4: the menu rules, the report
 * formats and the sheet headers. The same number selects a case in the switches and a row in the
 * header table, so a new tool must take the same number in each. Resources work in two steps:
 * InitToolDLL adds the module to the chain at start-up, and UseToolResources makes it current.
 */
#include "tools/ToolLibrary.h"

#include "BVUser/Controller.h"
#include "QMTData/DesnReptDlgFormat.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "resources/Kitwell/KitwellModule.h"
#include "tools/ClipboardExchange.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandle.h"

#include <memory>

void InitToolDLL()
{
    AfxAddResourceModule(KitwellModule());
}

void UseToolResources()
{
    AfxSetResourceHandle(KitwellModule());
}

bool ToolRuleAllows(int tool)
{
    // Each rule that needs a project tests this first, so the model, the structure and the
    // clipboard are not consulted while no project is open.
    const bool open = theController.isProjectOpen();
    switch (tool) {
    case 0:
        return open
            && (theModel.elements(eeMember, EScope::All).size() > 0
                || theModel.elements(eePlanar, EScope::All).size() > 0);
    case 1:
        return open && (theModel.nodes(EScope::All).size() > 0 || ClipboardHasExchangeData());
    case 2:
        return open && theModel.elements(eePlanar, EScope::All).size() > 0 && theStructure.type != esPlaneTruss
            && theStructure.type != esPlaneFrame && theStructure.type != esSpaceTruss;
    case 3:
        return true;
    case 4:
        return open;
    default:
        return false;
    }
}

std::ostream* ToolReportStream()
{
    HWND mainWindow = AfxGetMainWnd();
    if (!mainWindow)
        return nullptr;
    // Starts as null so that a window which answers nonzero without supplying a stream still
    // yields null. An answer of 0 gives null whatever the pointer holds.
    std::ostream* stream = nullptr;
    if (sendMessage(mainWindow, WM_GET_REPORT_STREAM, 0, LPARAM(&stream)) == 0)
        return nullptr;
    return stream;
}

namespace {
DesnReptDlgFormat standardFormat()
{
    DesnReptDlgFormat format;
    ResetToolReportFormat(format);
    return format;
}

// The formats of the bill of materials, the clipboard exchange and the file transfer live as
// long as the library; the soil spring generator's is made when it is first asked for.
DesnReptDlgFormat gBillFormat = standardFormat();
DesnReptDlgFormat gExchangeFormat = standardFormat();
DesnReptDlgFormat gTransferFormat = standardFormat();
std::unique_ptr<DesnReptDlgFormat> gSoilSpringFormat;

struct SheetHeader
{
    const char* caption;
    DWORD flags;
    DWORD size; // 0: as the sheet was constructed
};
// The row index is the tool number, so the order of the rows must not change.
const SheetHeader kSheetHeaders[] = {
    {"Bill Of Materials", TOOL_WIZARD_HEADER, 52},
    {"Clipboard Exchange", TOOL_WIZARD_HEADER, 0},
    {"Soil Spring Generator", TOOL_WIZARD_HEADER_NO_HELP, 0},
    {"Response Spectrum Generation", TOOL_WIZARD_HEADER, 52},
    {"File Transfer", TOOL_WIZARD_HEADER, 0},
};
// Guards each index into the table; negative numbers and 5 upwards fail.
bool validTool(int tool)
{
    return tool >= 0 && tool < int(std::size(kSheetHeaders));
}
} // namespace

DesnReptDlgFormat* ToolReportFormatOf(int tool)
{
    switch (tool) {
    case 0:
        return &gBillFormat;
    case 1:
        return &gExchangeFormat;
    case 2:
        // Made only once: later calls return the same object, so what the tool set in it is kept.
        if (!gSoilSpringFormat)
            gSoilSpringFormat = std::make_unique<DesnReptDlgFormat>(standardFormat());
        return gSoilSpringFormat.get();
    case 4:
        return &gTransferFormat;
    default:
        return nullptr;
    }
}

void ResetToolReportFormat(DesnReptDlgFormat& format)
{
    // Entries match labels and flags by position. A flag beyond those listed would start as false.
    static const char* const labels[DesnReptDlgFormat::labelCount] = {"&Dimensions:", "&Len./Area/Vol.:", "&Weight:"};
    static const bool flags[DesnReptDlgFormat::flagCount] = {false, false, true,  true,  false, true,
                                                             true,  false, false, false, false};
    for (int i = 0; i < DesnReptDlgFormat::labelCount; ++i)
        format.setLabel(i, QString::fromLatin1(labels[i]));
    for (int i = 0; i < DesnReptDlgFormat::flagCount; ++i)
        format.setFlag(i, flags[i]);
}

QString ToolSheetCaption(int tool)
{
    return validTool(tool) ? QString::fromLatin1(kSheetHeaders[tool].caption) : QString();
}

void SetToolSheetHeader(CPropertySheet& sheet, int tool)
{
    if (!validTool(tool))
        return;
    // Replaces the flags instead of adding to them. Tool 2 gets 0x28 and keeps its constructed
    // size; tool 3 gets 0x228 and size 52.
    sheet.m_psh.dwFlags = kSheetHeaders[tool].flags;
    if (kSheetHeaders[tool].size)
        sheet.m_psh.dwSize = kSheetHeaders[tool].size;
}
