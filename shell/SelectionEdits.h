#pragma once
// The model work of the Edit > Delete and Load > Scale Loads commands, on the selection, through
// the dialogs' controller (the program's controller, or a test's recording double). The deletes
// are one undo step each, closed on every path; the scaling belongs to the caller's step.
//
//   DeleteSelectedItems (controller, case)  "Delete Selected Items": the selected loads of the
//       case (when there is one: nodal, member, plate, moving, area, rigid-diaphragm and area side
//       loads), the selected areas, the selected points of area boundaries, holes and corridors
//       (and selected holes and corridors; a chain left with fewer than three points goes whole,
//       a boundary takes its area along), then the selected foundations, members, plates,
//       springs, cables, rigid diaphragms and nodes. Each kind from its last object to its
//       first. The first removal the controller refuses ends the deleting; what went before stays
//       removed. False when something was refused.
//   DeleteSelectedDesignObjects (controller) "Delete Design Groups": the selected design groups,
//       design meshes and connection groups, the same way. True when anything was removed.
//   ScaleSelectedLoads (controller, case, factor, add) inside the caller's group change: each selected
//       nodal, member, plate, area, rigid-diaphragm and area side load of the case becomes
//       factor * magnitude + add, each through the controller (also with factor 1 and add 0).
//   FormatPaintDesignGroup (controller, source member) the design settings of the source member's
//       design group go onto the group of the first selected member, when CDesignGroup agrees
//       and the user answers its question Yes; otherwise its reason is shown. Nothing without a
//       grouped source or a selected member. True when the group was changed.
class CDialogController;
class CMember;
class CServiceCase;

bool DeleteSelectedItems(CDialogController& controller, CServiceCase* lc);
bool DeleteSelectedDesignObjects(CDialogController& controller);
void ScaleSelectedLoads(CDialogController& controller, CServiceCase& lc, double factor, double add);
bool FormatPaintDesignGroup(CDialogController& controller, const CMember& source);
