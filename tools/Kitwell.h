#pragma once
// CKitwell (theTools): the dispatcher of the five engineering tools behind the program's tools
// menu. The program asks it for each tool's name and whether its menu item may be enabled,
// activates a tool with the active window's service case and acts on the result bits, and has it
// write a tool's report into the stream the main window hands out. It keeps no state of its own:
// every method is a switch on the tool number, and a number outside 0 .. 4 answers null, false,
// 0 or nothing.
//
// A tool is offered (its menu item may be enabled, ActivateTool runs it) once the library holds
// its run function; until then its item stays disabled and ActivateTool answers 0.
#include <cstdint>
#include <functional>
#include <iosfwd>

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

    // Result bits of ActivateTool, as the caller reads them; they may be combined.
    enum : int {
        ShowReport = 1,         // create a report named after the tool, written by Report
        FitView = 2,            // fit the graphic view to the model (which redraws it)
        RunAnalysis = 4,        // run the analysis
        CreateDesignGroups = 16 // create design groups for all members
    };

    // The tool's display name; null for a number outside 0 .. 4.
    const char* DescriptiveName(int tool) const;
    // Whether the tool's menu item may be enabled: the tool is offered and its rule allows it
    // (ToolLibrary.h, ToolRuleAllows); false for a number outside 0 .. 4.
    bool ToolMenuIsEnabled(int tool) const;
    // Runs the tool and returns its result bits; 0 for a tool that is not offered and for a
    // number outside 0 .. 4. Only the clipboard exchange uses the service case (the default case
    // of imported loads); the caller passes the active window's case when it is a service case.
    int ActivateTool(int tool, CServiceCase* serviceCase);
    // The address of the tool's report format (a DesnReptDlgFormat); 0 for the response spectrum
    // generator, which has none, and for a number outside 0 .. 4.
    std::uintptr_t ToolReportFormat(int tool) const;
    // Writes the tool's report into the stream the main window hands out (WM_GET_REPORT_STREAM):
    // only the bill of materials has a report; nothing is written when the main window gives no
    // stream.
    void Report(int tool);
    // Whether the tool's report needs load cases: never.
    bool ReportNeedsLoadCases(int tool) const;
};

extern CKitwell theTools;

// A stand-in for one of the five tools, for tests of the program's tool commands: while set, its
// run function answers ActivateTool (the tool is then offered under its enable rule) and, for the
// bill of materials, its writer writes the report that Report is asked for. Null functions take
// the stand-in away; a number outside 0 .. 4 is ignored.
void SetScriptedTool(int tool, std::function<int(CServiceCase*)> run,
                     std::function<void(std::ostream&)> writeReport = {});

// The next run of the file transfer starts on Import with an empty file name (the program's
// import command); otherwise it starts as the model suggests (Export with the project's name when
// the model has nodes). The request holds for one run.
void RequestFileTransferImport(bool on);
