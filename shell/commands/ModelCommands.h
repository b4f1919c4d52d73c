#pragma once
// The Model menu, first half: the commands that create model objects one by one, the drawing tools
// of the active graphic view, rigid diaphragms and the area commands; and the creations the Create
// tree asks for (WM_CREATE_OBJECT, which the frame passes on).
#include "shell/commands/FrameCommands.h"

class CModelCommands : public CFrameCommands
{
public:
    explicit CModelCommands(CMainFrame& frame);

    void OnNewNode();
    void OnCreateNodes();
    void OnCreateMembers();
    void OnNewPlate();
    void OnNewSpring();
    void OnNewCable();
    // A rigid diaphragm named "Rigid Diaphragm n" with the first free n; over the plane the
    // selected nodes lie in. The first diaphragm of the model switches their display on.
    void OnCreateRigidDiaphragm();
    // The drawing tool of the active graphic view (0 nothing, 1 members, 2 plates, 3 cables,
    // 4 areas); the menu's check marks follow.
    void setDrawingTool(int tool);
    // Create Areas Automatically: asks for the method (exterior, through the selection when
    // something is selected, all possible) and runs the area generator; the view then shows areas.
    void OnCreateAreasAutomatically();
    // Create Area through Selected: the area generator on the selection alone.
    void OnCreateAreaThroughSelected();
    // Tells the views and bars that the selection changed (after the area generator ran).
    void announceSelection();
    void OnSplitAreaSide();
    void OnConvertAutoMesh();
    void OnNodesAtAreaVertices();
    // WM_CREATE_OBJECT from the Create tree: the creation of the kind (ETCreateObject) when its
    // preconditions hold, else the message that says what is missing. Answers 1.
    LRESULT OnCreateObject(WPARAM kind, LPARAM);
    // Remove Area Hole / Remove Area Corridor: the hole or corridor the last pick marked on the one
    // selected area goes, as one undo step.
    void removeAreaChain(bool hole);

    // The counter of rigid diaphragm names: starts at 0 and runs on for the whole run of the program.
    static int& rigidDiaphragmCounter();
    // The method last chosen for Create Areas Automatically (the next default; 0 at the start).
    static int& areaGenerationChoice();
};
