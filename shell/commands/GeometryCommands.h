#pragma once
// The Model menu, second half: the commands that change the geometry of objects that exist. Each
// change is one undo step.
#include "shell/commands/FrameCommands.h"

class CGeometryCommands : public CFrameCommands
{
public:
    explicit CGeometryCommands(CMainFrame& frame);

    void OnCombineMembers();
    void OnExtendMembers();
    void OnConsolidateNodes();
    // Reverses the selected members' and plates' node order, as one undo step.
    void OnReverseLocalAxes();
    void OnSplitMember();
    void OnRenameObjects();
    void OnMove();
    void OnRotate();
    void OnSplitPlate();
    void OnSplitCable();
    void OnGenerateCopies();
    void OnMirrorCopy();
    void OnAdjustSpringStiffness();
    void OnInvertSelection();
    // The split-member mode (ETSplitMembersMode) of the selection; also kept program-wide for the
    // context menu (splitMembersMode).
    static int GetSplitMembersMode();
    static int splitMembersMode();
};
