#pragma once
// What the design window's commands can do with the selection now. Each answers false unless the
// design module for the kind of object is installed (CController's design software switches).
//
// Kinds of elements: 1 members (design groups), 2 plates (design meshes).
#include <cstdint>

class CMember;

// Elements of the kind exist (selected ones when asked) that are in no group or mesh; true at
// once when no group (members) or mesh (plates) exists yet.
bool HasUngroupedElements(int kind, bool selectedOnly);
// Elements of the kind are in a group or mesh (and selected, when asked).
bool HasGroupedElements(int kind, bool selectedOnly);
// An area is design-meshed (selected, when asked).
bool HasMeshedArea(bool selectedOnly);
// An auto-meshed area with its mesh made exists (selected, when asked).
bool HasMeshableArea(bool selectedOnly);
// A connection group is selected, or a selected connection lies in a group.
bool HasSelectedConnections();
// The waiting list holds connections (selected ones, when asked).
bool HasWaitingConnections(bool selectedOnly);

// The commands of the design window's context menu and Design menu.
bool CanCreateDesignGroup();
bool CanCreateDesignMesh();
bool CanCreateConnectionGroup();
bool CanDesignMemberGroups();
bool CanDesignMeshes();
bool CanDesignConnectionGroups();
bool CanAddMembersToGroup();
bool CanAddPlatesToMesh();
bool CanAddConnectionsToGroup();
bool CanRemoveMembersFromGroup();
bool CanRemovePlatesFromMesh();
bool CanRemoveConnectionsFromGroup();
// The format painter holds a member and grouped members are selected.
bool CanFormatPaint();

// The format painter's source member, program-wide: the member Edit Copy remembered (by its
// identifier; 0 forgets it). Null when there is none or it is no longer in the model.
void SetFormatPainterSource(std::uint32_t memberId);
CMember* FormatPainterSource();
