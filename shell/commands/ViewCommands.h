#pragma once
// The View menu and the display toggles: what the active graphic view shows, the named views,
// graphs, the project units and decimal places, the animation of results, the bars and managers the
// menu shows, and the Escape key.
#include "shell/commands/FrameCommands.h"

class CViewCommands : public CFrameCommands
{
public:
    explicit CViewCommands(CMainFrame& frame);

    // Inverts what the active view shows of an object kind (CWindowFilter::ETShowKind); with Shift
    // held, shows only that kind.
    void OnToggleDisplay(int kind);
    // Save the Current View: the active view's filter, with its camera, under a name.
    void OnSaveView();
    void OnDeleteSavedViews();
    // The active view's camera goes into its saved view; a saved view no longer there is saved anew.
    void OnUpdateSavedView();
    void OnMemberGraph();
    void OnNodeGraph();
    void OnInfluenceDiagram();
    void OnProjectUnits();
    // One more decimal place (Shift: one fewer), round and round within 0 to 7.
    void OnDecimalPlaces();
    // F7: shows the find tool when hidden (following the active view's filter) and hides it when
    // shown.
    void OnViewFindTool();
    // Cut View from Selected: a cut view of the selection's box (as the volume dialog leaves it)
    // becomes the only cut view of the active window.
    void OnCutViewFromSelected();
    // View, Animate Results View: the animation options, the recording of the active result view
    // into a private temporary file, then the movie player; the file goes when the player closes.
    void OnAnimateResults();
    // While an animation plays the program's windows take no input (the frame holds it back).
    bool animationRunning() const { return m_animationRunning; }
    void setAnimationRunning(bool running) { m_animationRunning = running; }
    // View, Grid Manager: the drawing grids' manager on the active window.
    void OnViewGridManager();
    // The Escape key: the project bar's drag, the active view's mouse tool and the focus window's
    // own tools end.
    void OnCancelMode();
    // Whether Shift is held (the toggles, the turns, the decimal places); a test may decide instead
    // (0 or 1; -1 the keyboard again).
    static bool shiftHeld();
    static void setShiftHeldForTests(int held);

private:
    bool m_animationRunning = false;
};
