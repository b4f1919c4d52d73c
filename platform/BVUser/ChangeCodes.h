#pragma once
// The change codes of WM_MODEL_CHANGED (wParam) and the value (lParam) that goes with each.
//
// The controller raises one change on the change notifier for every accepted change: at once for
// a change made outside a group change, and once when the outermost group change ends for the
// changes made inside it (nothing when the group changed nothing). Undo and redo raise one change
// for the step they take back or put back. The notifier sends it to the main frame as one
// WM_MODEL_CHANGED; the frame keeps its own books and passes code and value on, and the views,
// the area mesher, the engine, the bars and the find tool follow from there (see
// ChangeNotifier.h).
//
// The area mesher meshes again after 2, 3, 4, 8 and 13 and stops on 9 (a
// closed project); the frame resets the model prototype filter and renews the recovery record on
// 20. 11 and 30 come from the design-group commands and the grid inspector, 28 and 29 from the
// frame itself, not from the controller.
#include "toolkit/core/WinTypes.h"

enum ETChangeCode : int {
    ccNone = 0,
    // Objects (model objects, load cases, loads) were added; value: how many.
    ccAdd = 2,
    // Objects were changed, or a mix of additions, changes and removals made in one group change;
    // value: how many changes. Undo and redo send this code with the value kUndoValue or
    // kRedoValue.
    ccModify = 3,
    // Objects were removed; value: how many.
    ccRemove = 4,
    // Results were discarded; value: the analysis kind (-1 all) or the load case's identifier.
    ccResultsInvalidated = 6,
    // A project was saved; value: 1 as a recovery copy, else 0.
    ccProjectSaved = 7,
    // A project was read from a file; value: its file kind (ETQMTFileType).
    ccProjectOpened = 8,
    // The project was closed; value 0.
    ccProjectClosed = 9,
    // The settings (ini) changed; value 0.
    ccSettings = 10,
    // Design groups changed (sent by the design-group commands).
    ccDesignGroups = 11,
    // The graphic grids changed (gridModify); value 0.
    ccGridsModified = 12,
    // The project-wide settings or the structure type changed through modify; value 0.
    ccProjectSettings = 13,
    // A new, empty project was set up; value 0.
    ccNewProject = 20,
    // Saved views of a new project (the new-project reset).
    ccNewProjectViews = 21,
    // Results changed (made by the frame from the engine's state; also successfulAnalysis); value
    // the analysis kind, -1 all.
    ccResults = 22,
    // The window filter of a graph window changed (passed to the graph by the frame).
    ccGraphFilterChanged = 28,
    // The window filter or the unit style changed (passed to the report view by the frame); value
    // 1 rebuilds the report at once, 0 only marks it.
    ccReportFilterChanged = 29,
    // Grids changed (sent by the grid inspector).
    ccGrids = 30,
    // Saved-view lists refilled without bar refresh.
    ccSavedViews = 31,
};

// Values of ccModify sent by undo and redo.
constexpr LPARAM kUndoValue = -1;
constexpr LPARAM kRedoValue = -2;
