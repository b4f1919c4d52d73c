#pragma once
// The Design menu of the main frame: its command ids, the reasons its items give when disabled,
// and the routing choices (CDesignCommands::routing(), shell/commands/DesignCommands.h) through
// which one item works on whichever kind of design object the selection calls for.
//
// The routing choices are written by the items' update handlers and read by their commands. The
// handlers run in menu order (Create, Design, Add, Remove, Add Connections, Remove Connections),
// and a command runs its own item's handler once more just before it runs, so the last writer
// before the user's choice decides:
//
//   syncWithoutAsking                    set by Quick Design All: Synchronize Design Changes does
//                                        not ask whether to analyse (cleared by Synchronize)
//   createMeshFromPlates                 Create makes a design mesh of the selected plates
//   createMeshFromArea                   Create makes design meshes of the selected meshed areas
//   createConnectionGroupFromSelection   Create makes a connection group of the selected waiting
//                                        connections; Add To Group then adds connections too
//   createConnectionGroupFromWaiting     Create makes a connection group from the waiting list
//   designConnectionGroups               Design Selected designs a connection group
//   addPlates                            Add To Group adds plates to a design mesh (set for
//                                        plates, cleared for members and by Add Connections)
//   removePlates                         Remove From Group removes plates from their mesh
//   removeConnections                    Remove From Group removes connections from their groups
// With none of the Create choices set, Create makes a design group of members.
#include "toolkit/core/WinTypes.h"

constexpr UINT ID_CREATE_DESIGN_GROUP = 39304;
constexpr UINT ID_CREATE_CONNECTION_GROUP = 39508;
constexpr UINT ID_DESIGN_SELECTED_GROUP = 39307;
constexpr UINT ID_ADD_TO_GROUP = 39308;
constexpr UINT ID_REMOVE_FROM_GROUP = 39309;
constexpr UINT ID_ADD_CONNECTIONS_TO_GROUP = 39509;
constexpr UINT ID_REMOVE_CONNECTIONS_FROM_GROUP = 39510;
constexpr UINT ID_QUICK_DESIGN_ALL = 33010;
constexpr UINT ID_MEMBER_UNITY_SUMMARY = 33066;
constexpr UINT ID_SYNCHRONIZE_DESIGN = 39320;
// Designs the one selected connection group of a design window (no menu item of its own).
constexpr UINT ID_DESIGN_CONNECTION_GROUP = 39507;

constexpr UINT IDS_REASON_NO_DESIGN_CHANGES = 5943;
constexpr UINT IDS_REASON_NO_DESIGN_RESULTS = 5958;
constexpr UINT IDS_REASON_NO_DESIGN_GROUPS = 5960;
constexpr UINT IDS_REASON_NOTHING_UNGROUPED = 6964;

// The report table of the members' unity checks.
constexpr int kMemberUnitySummaryTable = 55;

// What Create Design Group makes of the selection now (first match wins): 0 nothing (disabled), 1
// a design group of members, 2 a mesh of plates, 3 a connection group of the selected waiting
// connections, 4 meshes of meshed areas, 5 a connection group from the waiting list.
enum ETCreateChoice : int {
    crNothing = 0,
    crMemberGroup = 1,
    crMeshFromPlates = 2,
    crConnectionsFromSelection = 3,
    crMeshFromArea = 4,
    crConnectionsFromWaiting = 5,
};
ETCreateChoice CreateDesignGroupChoice();

// The long message of a design refused while design load cases have no valid results.
extern const char* const kDesignCasesWithoutResults;
