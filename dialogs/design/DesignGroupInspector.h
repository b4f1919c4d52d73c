#pragma once
// The design-group inspectors of the Modify tab: one inspector class per design module, all on
// the row engine (dialogs/inspectors/InspectorRows.h) over a scratch CDesignGroup, with the rows
// the modules share in DesignGroupRows.h.
//
// CreateDesignGroupInspector picks the class by the design type (ETCorvane) of the first selected
// design group: 0 and 1 concrete, 3 generic, 4 cold-formed steel, 5 wood, 6 and 7 steel,
// 8 aluminum; null for no selected group, type 2 (the wall and slab design of design meshes), or a
// type outside 0 .. 8. It does not load the inspector (CreateInspector does).
//
// The fractions of a bracing location are typed and shown as a list of numbers separated by
// commas: FormatDoubleList and ParseDoubleList.
#include <QString>

#include <vector>

class CInspector;

// A new inspector for the selected design groups (owned by the caller, not loaded), or null.
CInspector* CreateDesignGroupInspector();

// Every value with "%lg", joined by ", "; an empty list gives an empty text.
QString FormatDoubleList(const std::vector<double>& values);
// Empties values and appends every piece of text between commas as a number (a piece that is no
// number reads as 0). Refuses nothing.
void ParseDoubleList(std::vector<double>& values, const QString& text);

// The row just above a bracing location's brace-type row (ETBraceLocation 0, 1, 2): 12, 15, 18
// in the steel, aluminum and cold-formed steel inspectors, 10, 13, 16 in the wood inspector; -1
// for any other location.
int BraceRowBase(int location);
int WoodBraceRowBase(int location);
