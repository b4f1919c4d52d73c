#pragma once
// The dimension boxes of a standard shape, shared by the member shape page and the parametric
// shape dialog: four unit edits (box 1 to 4) with their labels, of which a standard type uses
// the first one, two or four.
class CDialog;
class CUnitsEditCtrl;
class QGridLayout;

// Keeps room in each box for a value with its unit ("00.0000 in") and makes column labelColumn
// of grid as wide as the longest label of any type, so that neither a narrow dialog nor choosing
// another type cuts a label or squeezes the boxes.
void SizeStandardBoxes(QGridLayout& grid, int labelColumn, CUnitsEditCtrl* const box[4]);

// Shows the boxes standard type st uses, labelled from stdDimName and holding values (box by
// box), and hides the others; returns how many it uses (count 0: shows none).
int ShowStandardBoxes(CDialog& dialog, int st, int count, const int boxIds[4], const int labelIds[4],
                      CUnitsEditCtrl* const box[4], const double values[4]);
// Reads the boxes type st uses, last box first; each must hold a valid value (the edit says what
// is wrong), then the shape is checked (CProperty::checkStandardBoxes, shown in a message box).
// True with values filled when the dimensions make the shape.
bool ReadStandardBoxes(int st, CUnitsEditCtrl* const box[4], double values[4]);
