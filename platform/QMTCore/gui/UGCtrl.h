#pragma once
// The base of the grid controls that stand in a dialog in the place of a placeholder control.
//
//     grid->AttachGrid(this, IDC_GRID_PLACE); // in the page's OnInitDialog
#include <QWidget>

class CUGCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CUGCtrl(QWidget* parent = nullptr);

    // Takes the place of the control with the id under dialog: its place in the layout (or its
    // geometry), its visibility and its id, so that help on the grid is help on that control. The
    // placeholder is deleted. False when the dialog has no such control.
    bool AttachGrid(QWidget* dialog, int id);
    // Shows every cell again from what it stands for.
    virtual void RedrawAll() = 0;
};
