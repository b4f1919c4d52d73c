#pragma once
// CKitwell (theTools): the dispatcher of the five engineering tools behind the program's tools
// menu. The program asks it for each tool's name and whether its menu item may be enabled,
// activates a tool with the active window's service case and acts on the result bits; it keeps
// no state of its own.
class CServiceCase;

enum ETKitwell : int {
    BillOfMaterialsTool = 0,
    ClipboardExchangeTool = 1,
    SoilSpringGenerator = 2,
    ResponseSpectrumGenerator = 3,
    FileTransferTool = 4,
};

class CKitwell
{
public:
    static constexpr int ToolCount = 5;

    // Result bits of ActivateTool.
    enum : int { ShowReport = 1, RedrawView = 2, RunAnalysis = 4, CreateDesignGroups = 16 };

    // The tool's display name; null for a number outside 0 .. 4.
    const char* DescriptiveName(int tool) const;
    // Whether the tool's menu item may be enabled. No tool is available in this version of the
    // library yet, so every item stays disabled.
    bool ToolMenuIsEnabled(int tool) const;
    // Runs the tool and returns its result bits; 0 for a tool that cannot run.
    int ActivateTool(int tool, CServiceCase* serviceCase);
    // Whether the tool's report needs load cases (never).
    bool ReportNeedsLoadCases(int tool) const;
    // Writes the tool's report into the stream the main window hands out; nothing for a tool
    // without a report.
    void Report(int tool);
};

extern CKitwell theTools;
