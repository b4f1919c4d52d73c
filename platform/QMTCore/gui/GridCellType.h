#pragma once
// The kinds of cells of the grid control (CGridCtrl) and of the inspectors' value cells: how a
// cell is drawn and what a click or an edit on it does.
enum ETCellType : int {
    ctReadOnly = 0, // plain text; nothing
    ctText = 1,     // editable text: the typed text goes to the owner
    ctDropList = 2, // text with a drop-down arrow: a list to choose from
    ctCheck = 3,    // check box image (0 empty, 1 checked, 2 question mark): a click toggles
    ctTriState = 4, // check box image: a click cycles 0, 1, 2
    ctHeading = 5,  // one heading over both columns: nothing
    ctSection = 6,  // heading over both columns with a plus (collapsed) or minus image: a click
                    // collapses or expands
    ctEllipsis = 7, // value text with a "..." button: the button runs the row's action
};
