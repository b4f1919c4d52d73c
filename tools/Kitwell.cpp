#include "tools/Kitwell.h"

CKitwell theTools;

namespace {
const char* const kToolNames[CKitwell::ToolCount] = {
    "Bill of Materials Report", "Clipboard Exchange Tool", "Soil Spring Generator", "Response Spectrum Generator",
    "File Transfer",
};
bool validTool(int tool)
{
    return tool >= 0 && tool < CKitwell::ToolCount;
}
} // namespace

const char* CKitwell::DescriptiveName(int tool) const
{
    return validTool(tool) ? kToolNames[tool] : nullptr;
}

bool CKitwell::ToolMenuIsEnabled(int) const
{
    return false;
}

int CKitwell::ActivateTool(int, CServiceCase*)
{
    return 0;
}

bool CKitwell::ReportNeedsLoadCases(int) const
{
    return false;
}

void CKitwell::Report(int) {}
