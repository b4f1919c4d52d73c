#pragma once
// The program's private window messages. Unless said otherwise a message goes to the main frame,
// is sent (not posted) and the frame replies 1. Outside libraries are handed these numbers at run
// time (the controller, the engine, the project and the area manager), so they never change.
#include "toolkit/core/WinTypes.h"

constexpr UINT WM_MODEL_CHANGED = WM_APP + 0x01;          // wParam change code, lParam value
constexpr UINT WM_VIEW_ACTIVE = WM_APP + 0x05;            // lParam the view's window filter
constexpr UINT WM_REPORT_ACTIVE = WM_APP + 0x06;          // wParam 0 report, 1 table, 2 design block
constexpr UINT WM_FILTER_CHANGED = WM_APP + 0x07;         // wParam 0, or 2 = not the project bar's concern
constexpr UINT WM_APPLY_SAVED_VIEW = WM_APP + 0x08;       // wParam nonzero also applies the camera
constexpr UINT WM_SELECT_CASE = WM_APP + 0x09;            // lParam a load or result case
constexpr UINT WM_SELECT_UNITS = WM_APP + 0x0A;           // lParam unit style; 11 and above = customise
constexpr UINT WM_LAYERS_CHANGED = WM_APP + 0x0B;         // wParam 1 cut view, 3 layer tree
constexpr UINT WM_SELECTION_CHANGED = WM_APP + 0x0D;      // wParam code, lParam the view
constexpr UINT WM_FIND_SELECTION_CHANGED = WM_APP + 0x0E; // wParam 1 = also zoom to the selection
constexpr UINT WM_READ_WINDOW_LAYOUT = WM_APP + 0x0F;     // lParam input stream
constexpr UINT WM_WRITE_WINDOW_LAYOUT = WM_APP + 0x10;    // lParam output stream
constexpr UINT WM_SHOW_QUICK_REPORT = WM_APP + 0x11;      // lParam a report
constexpr UINT WM_GRAPH_NOTIFY = WM_APP + 0x14;           // lParam the view
constexpr UINT WM_FOCUS_WINDOW = WM_APP + 0x15;           // wParam window handle
constexpr UINT WM_START_NEW_PROJECT = WM_APP + 0x18;
constexpr UINT WM_ENGINE_MODE_SHAPES = WM_APP + 0x19;
constexpr UINT WM_ENGINE_STATE = WM_APP + 0x1A; // wParam task result
constexpr UINT WM_ENGINE_NOTICE = WM_APP + 0x1B;
constexpr UINT WM_ENGINE_DIAGNOSTIC = WM_APP + 0x1C; // wParam 0 add, nonzero clear; lParam text
constexpr UINT WM_ENGINE_RESULTS_READY = WM_APP + 0x1D;
constexpr UINT WM_ENGINE_PROGRESS = WM_APP + 0x1E; // wParam ten-thousandths; reply 1 go on, 0 cancelled
constexpr UINT WM_STATUS_PROGRESS = WM_APP + 0x1F; // wParam percent, above 100 hides
constexpr UINT WM_ENGINE_STEP_DONE = WM_APP + 0x20;
constexpr UINT WM_ENGINE_REDRAW = WM_APP + 0x21;
constexpr UINT WM_SHOW_TOOL_REPORT = WM_APP + 0x22;  // lParam tool number
constexpr UINT WM_GET_TIP_TEXT = WM_APP + 0x23;      // to the data tip's owner; lParam string to fill
constexpr UINT WM_GET_REPORT_STREAM = WM_APP + 0x24; // lParam address of a stream pointer
constexpr UINT WM_CREATE_OBJECT = WM_APP + 0x25;     // wParam object kind 0 node .. 6 rigid diaphragm
constexpr UINT WM_REPORT_DEFINITION_CHANGED = WM_APP + 0x26;
constexpr UINT WM_SHOW_SHORTCUTS = WM_APP + 0x27; // reply 1 changed, 0 not
constexpr UINT WM_CUSTOMIZE_GRAPH = WM_APP + 0x28;
constexpr UINT WM_CANCEL_ANALYSIS = WM_APP + 0x83;
constexpr UINT WM_SAVE_PROJECT_COPY = WM_USER + 999; // wParam path, lParam buffer for the project path
constexpr UINT WM_TAB_SELECTED = WM_USER + 1000;     // to the graphic window frame; wParam tab

// The engine's eight numbers, in the order they are handed to it.
constexpr UINT kEngineMessageIds[8] = {
    WM_ENGINE_MODE_SHAPES,   WM_ENGINE_STATE,    WM_ENGINE_NOTICE,    WM_ENGINE_DIAGNOSTIC,
    WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW,
};

// wParam of WM_FILTER_CHANGED.
enum ETFilterChange : int {
    fcFollow = 0,     // the project bar follows the window too
    fcOwnEdit = 2,    // an edit of the project bar's own tabs: the bar is not rebuilt under them
    fcUnits = 0x800A, // the unit style changed (handled as fcFollow after the report is told)
};

// wParam of WM_REPORT_ACTIVE: what became active (lParam).
enum ETReportActive : int {
    raReport = 0,      // a report (lParam the report)
    raTable = 1,       // a table of the report (lParam the table)
    raDesignBlock = 2, // a design block of the report (lParam the block)
};

// wParam of WM_LAYERS_CHANGED: which part of the layers changed.
enum ETLayersChange : int {
    lyRebuild = 0,        // the cut views changed: rebuild the tree
    lyCutView = 1,        // a cut view was made from the selection
    lyCutViewsEdited = 2, // the cut views were edited: rebuild the tree
    lyLayerTree = 3,      // check marks of the tree changed
};
