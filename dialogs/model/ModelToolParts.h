#pragma once
// What the model tool dialogs share: what "something is selected" means for the move and rotate
// dialogs, the nodes that move with the selection, areas carried to new places; the sortable
// lists of the split dialogs; the buttons at the bottom.
#include "toolkit/core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CArea;
class CBVDialog;
class CCoordinate;
class CData;
class CListCtrl;
class CNode;
class QBoxLayout;

namespace ModelToolParts {

// The structure uses the Z coordinate.
bool hasZ();

// A node, a spring, member, plate or cable, or an area is selected.
bool somethingSelected();
// The nodes that move with the selection: the selected nodes, every node of the selected springs,
// members, plates and cables and the exposed sub-nodes of the selected members, in model order;
// or every node of the model. The selection itself is left as it is.
std::vector<CNode*> nodesToMove(bool selectedOnly);
// Clears the selection of every node.
void deselectAllNodes();
// A copy of area whose boundary, holes and corridors have every point carried to where(point).
std::unique_ptr<CArea> carried(const CArea& area, const std::function<void(CCoordinate&)>& where);
// The areas that move: the selected ones, or all.
std::vector<CArea*> areas(bool selectedOnly);

// OK, Cancel and Help (which asks the program for help) in a row (or a column) under layout.
void addButtons(CBVDialog& dialog, QBoxLayout* layout, bool vertical = false);

// --- the sortable object lists of the split dialogs: a row per object (its identifier as item
// data), the highlighted rows read back in list order, and a click on a column that sorts by the
// object's name or by a value of it.
void addObjectRow(CListCtrl* list, const CData& object, int columns);
std::vector<std::uint32_t> highlightedIds(const CListCtrl* list);
// A click on a column whose sort state is state (1: the next click sorts descending, as the first
// one does): flips the state and answers whether to sort descending.
bool nextDescending(int& state);
// The order of two objects by name (natural order) or by a value, ascending or descending; values
// that are equal within the library's tolerance are equal.
int compareNames(const CData& a, const CData& b, bool descending);
int compareValues(double a, double b, bool descending);

} // namespace ModelToolParts
