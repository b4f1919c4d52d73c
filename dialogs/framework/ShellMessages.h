#pragma once
// What the dialogs library tells the program's main frame: every notification to the shell goes
// through here, as the private messages the frame answers. With no main frame (no window
// registered with AfxSetMainWnd) nothing is sent.
class CShellMessages
{
public:
    // The drawing grids changed: WM_MODEL_CHANGED with code 30, sent.
    static void gridsChanged();
    // The active window's display filter or grids changed, from the Filter or Grid tab (or the
    // grid manager): WM_FILTER_CHANGED with wParam 2, sent; the frame leaves the project bar alone.
    static void filterChangedByTab();
    // The active window's load or result case changed: WM_FILTER_CHANGED with wParam 0, posted;
    // the frame also rebuilds the project bar.
    static void postFilterChanged();
    // A report definition changed: WM_REPORT_DEFINITION_CHANGED, sent.
    static void reportDefinitionChanged();
    // Runs the frame's keyboard-shortcut dialog: WM_SHOW_SHORTCUTS, sent; true when the user
    // changed shortcuts and closed it with OK.
    static bool showShortcuts();
    // Opens the customisation dialog of the active graph window: WM_CUSTOMIZE_GRAPH, sent.
    static void customizeGraph();
};
