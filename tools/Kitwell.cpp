#include "tools/Kitwell.h"

#include "QMTData/DesnReptDlgFormat.h"
#include "tools/ExchangeSheet.h"
#include "tools/FileExchangeSheet.h"
#include "tools/ToolLibrary.h"

#include <ostream>

CKitwell theTools;

namespace {
// Each tool: its display name, its run function (null while the library does not hold the tool:
// it is then not offered) and the writer of its report (the bill of materials only; null while the
// library does not hold it).
struct ToolEntry
{
    const char* name;
    int (*run)(CServiceCase* serviceCase);
    void (*writeReport)(std::ostream& out);
};
const ToolEntry kTools[CKitwell::ToolCount] = {
    {"Bill of Materials Report", nullptr, nullptr},
    {"Clipboard Exchange Tool", RunClipboardExchange, nullptr},
    {"Soil Spring Generator", nullptr, nullptr},
    {"Response Spectrum Generator", nullptr, nullptr},
    {"File Transfer", [](CServiceCase*) { return RunFileTransfer(); }, nullptr},
};

const ToolEntry* entry(int tool)
{
    return tool >= 0 && tool < CKitwell::ToolCount ? &kTools[tool] : nullptr;
}
} // namespace

const char* CKitwell::DescriptiveName(int tool) const
{
    const ToolEntry* e = entry(tool);
    return e ? e->name : nullptr;
}

bool CKitwell::ToolMenuIsEnabled(int tool) const
{
    const ToolEntry* e = entry(tool);
    return e && e->run && ToolRuleAllows(tool);
}

int CKitwell::ActivateTool(int tool, CServiceCase* serviceCase)
{
    const ToolEntry* e = entry(tool);
    return e && e->run ? e->run(serviceCase) : 0;
}

std::uintptr_t CKitwell::ToolReportFormat(int tool) const
{
    DesnReptDlgFormat* format = ToolReportFormatOf(tool);
    // The soil spring generator's format starts afresh at every request.
    if (format && tool == SoilSpringGenerator)
        ResetToolReportFormat(*format);
    return reinterpret_cast<std::uintptr_t>(format);
}

void CKitwell::Report(int tool)
{
    // Only the bill of materials has a report.
    if (tool != BillOfMaterialsTool)
        return;
    std::ostream* out = ToolReportStream();
    if (out && kTools[tool].writeReport)
        kTools[tool].writeReport(*out);
}

bool CKitwell::ReportNeedsLoadCases(int) const
{
    return false;
}
