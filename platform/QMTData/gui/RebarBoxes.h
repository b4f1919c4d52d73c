#pragma once
// The boxes of a set of reinforcing bars, shared by the rebar and slab details dialogs: a number
// of bars or a spacing, and a bar size from RebarSizeName.
class CDialog;
class QComboBox;
class QGridLayout;
struct SRebarSet;

// The refusal of a count box that holds no whole number of bars from 0 to 99.
inline constexpr const char* BadBarCount = "Please enter a whole number of bars from 0 to 99.";

// A row of the grid: the label, a count box with the id countId and a size box with the id
// sizeId, holding the set.
void AddBarSetRow(CDialog& dialog, QGridLayout* grid, int row, const char* label, int countId, int sizeId,
                  const SRebarSet& set);
// The set the row's boxes hold; false (after a message box that says why, with the focus on the
// count box) when the count box holds no whole number from 0 to 99.
bool ReadBarSetRow(const CDialog& dialog, int countId, int sizeId, SRebarSet& set);
// A size box holding size (an index of RebarSizeName).
QComboBox* NewBarSizeBox(CDialog& dialog, int id, int size);
