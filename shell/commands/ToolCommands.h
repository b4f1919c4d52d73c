#pragma once
// The tools of the tools library (theTools), the foundations and the foundation program, and the
// window help box.
#include "shell/commands/FrameCommands.h"

#include <iosfwd>

class CReport;
class CReportDesign;
class CReportView;

class CToolCommands : public CFrameCommands
{
public:
    explicit CToolCommands(CMainFrame& frame);

    // Whether a tool may run: the project is not read-only and the tools library enables it.
    static bool toolAvailable(int tool);
    // Runs a tool and acts on its result bits: its report (1), the model fitted into the active
    // graphic view (2), Analyze Now (4), design groups for all members (16). A report of the tool
    // that is open is closed first, when the user agrees.
    void runTool(int tool);
    // WM_SHOW_TOOL_REPORT: the report of a tool (0 .. 4), in the active report view.
    void OnShowToolReport(int tool);
    // Has the tool write its report into a private temporary file, published as the report stream
    // while the tool writes, and fills the design block from it; the file is removed afterwards.
    // A file that cannot be made is said so; the block stays as it was.
    void writeToolReport(CReportDesign& design, const CReport& report, int tool);
    // The stream the tools library writes a tool's report into (WM_GET_REPORT_STREAM); null when
    // no report is being written.
    std::ostream* reportStream() const { return m_reportStream; }
    void setReportStream(std::ostream* stream) { m_reportStream = stream; }
    // The report view that shows a report of the tool; null when none does.
    CReportView* toolReportView(int tool) const;

    // Whether the selection defines a foundation; fills the foundation template with it.
    static bool selectionDefinesFoundation();
    // Create Foundation: the template becomes a new foundation, or the supported nodes it covers
    // join the foundation of that name.
    void OnCreateFoundation();
    // Design Foundation: the selected foundation goes to the foundation program in an exchange
    // file and takes its thickness back; the program runs while the frame is disabled.
    void OnDesignFoundation();
    static bool foundationProgramFound();

    // Window help (60031): the "Window Help" box of the active window's kind.
    void OnWindowHelp();
    // The kind of window the help speaks of: a graph window's own type, else the active window
    // type (activeWindowType).
    int windowHelpType() const;

private:
    std::ostream* m_reportStream = nullptr;
};
