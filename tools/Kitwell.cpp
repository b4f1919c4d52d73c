#include "tools/Kitwell.h"

#include "QMTData/DesnReptDlgFormat.h"
#include "tools/BillOfMaterials.h"
#include "tools/ExchangeSheet.h"
#include "tools/FileExchangeSheet.h"
#include "tools/ResponseSpectrumGenerator.h"
#include "tools/SoilSpringGenerator.h"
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
    {"Bill of Materials Report", [](CServiceCase*) { return RunBillOfMaterials(); }, WriteBillOfMaterialsReport},
    {"Clipboard Exchange Tool", RunClipboardExchange, nullptr},
    {"Soil Spring Generator", [](CServiceCase*) { return RunSoilSpringGenerator(); }, nullptr},
    {"Response Spectrum Generator", [](CServiceCase*) { return RunResponseSpectrumGenerator(); }, nullptr},
    {"File Transfer", [](CServiceCase*) { return RunFileTransfer(); }, nullptr},
};

const ToolEntry* entry(int tool)
{
    return tool >= 0 && tool < CKitwell::ToolCount ? &kTools[tool] : nullptr;
}

// The stand-ins of SetScriptedTool.
struct ScriptedTool
{
    std::function<int(CServiceCase*)> run;
    std::function<void(std::ostream&)> writeReport;
};
ScriptedTool gScripted[CKitwell::ToolCount];

const ScriptedTool* scripted(int tool)
{
    return tool >= 0 && tool < CKitwell::ToolCount && gScripted[tool].run ? &gScripted[tool] : nullptr;
}
} // namespace

void SetScriptedTool(int tool, std::function<int(CServiceCase*)> run, std::function<void(std::ostream&)> writeReport)
{
    if (tool < 0 || tool >= CKitwell::ToolCount)
        return;
    gScripted[tool] = {std::move(run), std::move(writeReport)};
}

const char* CKitwell::DescriptiveName(int tool) const
{
    const ToolEntry* e = entry(tool);
    return e ? e->name : nullptr;
}

bool CKitwell::ToolMenuIsEnabled(int tool) const
{
    const ToolEntry* e = entry(tool);
    return e && (e->run || scripted(tool)) && ToolRuleAllows(tool);
}

int CKitwell::ActivateTool(int tool, CServiceCase* serviceCase)
{
    if (const ScriptedTool* s = scripted(tool))
        return s->run(serviceCase);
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
    if (!out)
        return;
    if (const ScriptedTool* s = scripted(tool)) {
        if (s->writeReport)
            s->writeReport(*out);
    } else if (kTools[tool].writeReport) {
        kTools[tool].writeReport(*out);
    }
}

bool CKitwell::ReportNeedsLoadCases(int) const
{
    return false;
}
