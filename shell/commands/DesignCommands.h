#pragma once
// The Design menu. Its command ids, reasons and the routing choices its update handlers write are
// in shell/DesignCommands.h.
#include "shell/commands/FrameCommands.h"

class CDesignCommands : public CFrameCommands
{
public:
    explicit CDesignCommands(CMainFrame& frame);

    // Create Design Group / Create Connection Group: the wizard of the routing choice.
    void OnCreateDesignGroup();
    // Designs the selected member groups, or the selected connection group; refused while design
    // load cases lack results.
    void OnDesignSelectedGroup();
    // Designs the one selected connection group (in a design window).
    void OnDesignConnectionGroup();
    // Adds the selected members that no group holds to a group the user picks, as one undo step;
    // or plates to a mesh, or connections to a connection group, as the routing says.
    void OnAddToGroup();
    void OnAddConnectionsToGroup();
    // Takes the selected members (or plates, or connections) out of their groups as one undo step;
    // a design group or mesh left empty goes.
    void OnRemoveFromGroup();
    void OnRemoveConnectionsFromGroup();
    // Quick design of every group (of the selected ones when several are selected).
    void OnQuickDesignAll();
    // The model takes the sections the designs chose; the results go, and the user may analyse
    // again at once.
    void OnSynchronizeDesign();
    // The report of the members' unity checks (the selected members, else all).
    void OnMemberUnitySummary();

    // The routing choices the items' update handlers write and their commands read (see
    // shell/DesignCommands.h).
    struct Routing
    {
        bool syncWithoutAsking = false;
        bool createMeshFromPlates = false;
        bool createMeshFromArea = false;
        bool createConnectionGroupFromSelection = false;
        bool createConnectionGroupFromWaiting = false;
        bool designConnectionGroups = false;
        bool addPlates = false;
        bool removePlates = false;
        bool removeConnections = false;
    };
    Routing& routing() { return m_routing; }

private:
    void updateCreateDesignGroup(CCmdUI* ui);
    void updateDesignSelectedGroup(CCmdUI* ui);
    void updateAddToGroup(CCmdUI* ui);
    void updateRemoveFromGroup(CCmdUI* ui);
    void addPlatesToMesh();
    void removePlatesFromMesh();

    Routing m_routing;
};
