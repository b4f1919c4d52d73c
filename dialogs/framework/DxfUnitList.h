#pragma once
// The "DXF File Assumed Units" list of the DXF import and export options: the length units of the
// unit table, the current one chosen.
class CDialog;
class CUnitsEditCtrl;
class QComboBox;
class QGridLayout;

// Adds the rows "DXF File Assumed Units:" (a list), "Multiply DXF File Coordinates by:" (a plain
// number) and "Swap Y and Z coordinates" to the first three rows of grid, with their ids.
void AddDxfUnitRows(CDialog* dialog, QGridLayout* grid, int unitsId, int multiplierId, int swapId, QComboBox** units,
                    CUnitsEditCtrl** multiplier);

// Fills list with the names of the length units, in table order, and chooses the current one.
void FillDxfUnitList(QComboBox* list);
// The size in inches of the unit chosen in list; 0 when none is chosen.
double DxfUnitInches(const QComboBox* list);
