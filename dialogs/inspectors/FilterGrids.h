#pragma once
// The Filter and Grid tabs of the project manager bar. CViewGrid shows the active window's
// display filter through the window inspector; CGridGrid the drawing grids and cut planes through
// the grid inspector. Their inspectors change the filter or the grids in place; after an edit the
// tab tells the main frame (WM_FILTER_CHANGED with wParam 2, sent, so the frame has applied the
// change before the tab refills). Both build a fresh inspector on every window change.
#include "dialogs/inspectors/TwoColGrid.h"

class CViewGrid : public CTwoColGrid
{
    Q_OBJECT

public:
    explicit CViewGrid(QWidget* parent = nullptr);
    ~CViewGrid() override;

    // A report window has no filter: the tab shows " Nothing selected ". True.
    bool OnWindowChange(const CWindowFilter& filter) override;
    // The active window's case changed: the inspector is rebuilt on the same filter.
    void OnLoadCaseChange();
    void OnEditChange() override;
};

class CGridGrid : public CTwoColGrid
{
    Q_OBJECT

public:
    explicit CGridGrid(QWidget* parent = nullptr);
    ~CGridGrid() override;

    // True when the grid inspector offers anything for the window.
    bool OnWindowChange(const CWindowFilter& filter) override;
    // The grid inspector's current grid becomes the first (a project was closed or opened).
    void ResetTime();
    void OnEditChange() override;
};
