#pragma once
// Start-up of the tools library and what its tools share: the switch to the library's resources,
// the rules that enable the tools' menu items, the stream a tool report is written into, the
// tools' report formats and the header of every tool's wizard sheet.
#include "toolkit/core/WinTypes.h"

#include <QString>

#include <iosfwd>

class CPropertySheet;
class DesnReptDlgFormat;

// Puts the library's resources (its string table and layouts) on the program's resource chain, so
// that its texts are found whatever module is current. Called once by the program at start-up,
// before any other call into the library.
void InitToolDLL();

// Makes the tools library's resources current and leaves them so; every tool does this before it
// builds a sheet, page or dialog and before each help call.
void UseToolResources();

// The enable rule of a tool's menu item, whether or not the tool is offered yet. A project is open
// when the controller has one open; counts are of all objects of the model:
//   0 bill of materials       a project is open and the model has a member or a plate
//   1 clipboard exchange      a project is open and the model has a node or the clipboard
//                             holds exchange text
//   2 soil spring generator   a project is open, the model has a plate and the structure is
//                             neither a plane truss, a plane frame nor a space truss
//   3 response spectra        always
//   4 file transfer           a project is open
// False for any other number.
bool ToolRuleAllows(int tool);

// The stream of the tool report the main window is writing: asked with WM_GET_REPORT_STREAM
// (wParam 0, lParam the address of a stream pointer set to null). Null when there is no main
// window, when it answers 0 or when it leaves the pointer null.
std::ostream* ToolReportStream();

// The report format of a tool: those of tools 0, 1 and 4 exist while the library is loaded, that
// of tool 2 from the first time it is asked for; null for tool 3 (which has none) and any other
// number. The formats keep what the tools set in them.
DesnReptDlgFormat* ToolReportFormatOf(int tool);
// Sets a report format to what every tool report starts with: the labels "&Dimensions:",
// "&Len./Area/Vol.:" and "&Weight:" and the switches off, off, on, on, off, on, on, off, off,
// off, off.
void ResetToolReportFormat(DesnReptDlgFormat& format);

// The header of a tool's wizard sheet: a wizard (PSH_WIZARD) of property-page records
// (PSH_PROPSHEETPAGE), with a Help button (PSH_HASHELP) but for the soil spring generator.
constexpr DWORD TOOL_WIZARD_HEADER = 0x228;
constexpr DWORD TOOL_WIZARD_HEADER_NO_HELP = 0x28;
// The page flags of every tool page: a page with a callback (PSP_USECALLBACK) and help
// (PSP_HASHELP).
constexpr DWORD TOOL_PAGE_FLAGS = 0xA0;

// The caption of a tool's sheet; empty for a number outside 0 .. 4.
QString ToolSheetCaption(int tool);
// Sets the header of a tool's sheet before it is run: its flags, and for the bill of materials
// and the response spectrum generator also the header's size (52). Nothing for a number outside
// 0 .. 4.
void SetToolSheetHeader(CPropertySheet& sheet, int tool);
