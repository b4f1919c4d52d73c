#pragma once
// ETDialog: the mode an entry function of the dialogs library is called with.
//   1 a new object (or new objects on the selection);
//   2 edit one object (the first selected of its kind, or the one passed);
//   3 edit every selected object of the kind with one template, in one undo step;
//   4 no longer used: the plate, area and rigid-diaphragm load entries report a programming error
//     and answer 0, deleting nothing;
//   5 delete the selected loads of a case without a dialog (those three load entries only).
// An entry function answers 0 for a mode it does not handle.
enum ETDialog : int {
    edNew = 1,
    edEdit = 2,
    edEditSelected = 3,
    edObsolete = 4,
    edDeleteSelected = 5,
};
