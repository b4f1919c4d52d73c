#pragma once
// The command ids of the Model menu (and of the model commands reached from the model bar, the
// view's context menu and the Create tree), and the reasons they record when disabled.
#include "toolkit/core/WinTypes.h"

// Creation, drawing modes and areas.
constexpr UINT ID_NEW_NODE = 39102;
constexpr UINT ID_CREATE_NODES = 39103;
constexpr UINT ID_CREATE_MEMBERS = 39104;
constexpr UINT ID_NEW_PLATE = 39105;
constexpr UINT ID_NEW_SPRING = 39106;
constexpr UINT ID_NEW_CABLE = 33056;
constexpr UINT ID_CREATE_RIGID_DIAPHRAGM = 33049;
constexpr UINT ID_DRAW_MEMBERS = 39151;
constexpr UINT ID_DRAW_PLATES = 39152;
constexpr UINT ID_DRAW_CABLES = 33048;
constexpr UINT ID_DRAW_AREAS = 33077;
constexpr UINT ID_DRAW_NOTHING = 32887;
constexpr UINT ID_CREATE_AREAS_AUTOMATICALLY = 33087;
constexpr UINT ID_CREATE_AREA_THROUGH_SELECTED = 33096;
constexpr UINT ID_REMOVE_AREA_HOLE = 33097;
constexpr UINT ID_REMOVE_AREA_CORRIDOR = 33098;
constexpr UINT ID_SPLIT_AREA_SIDE = 39154;
constexpr UINT ID_CONVERT_AUTOMESH = 33151;
constexpr UINT ID_NODES_AT_AREA_VERTICES = 60018;

// Editing the geometry.
constexpr UINT ID_RENAME_OBJECTS = 39150;
constexpr UINT ID_MOVE = 32882;
constexpr UINT ID_ROTATE = 32883;
constexpr UINT ID_COMBINE_MEMBERS = 32853;
constexpr UINT ID_EXTEND_MEMBERS = 33082;
constexpr UINT ID_CONSOLIDATE_NODES = 33071;
constexpr UINT ID_REVERSE_LOCAL_AXES = 32999;
constexpr UINT ID_SPLIT_MEMBER = 39153;
constexpr UINT ID_SPLIT_PLATE = 32831;
constexpr UINT ID_SPLIT_CABLE = 33057;
constexpr UINT ID_GENERATE_COPIES = 32997;
constexpr UINT ID_MIRROR_COPY = 32998;
constexpr UINT ID_ADJUST_SPRING_STIFFNESS = 33169;
constexpr UINT ID_INVERT_SELECTION = 59395;

// Reasons of the model commands (program string ids) besides those of MainFrame.h.
constexpr UINT IDS_REASON_TWO_NODES = 5920;
constexpr UINT IDS_REASON_NOT_FRAME = 5923;
constexpr UINT IDS_REASON_THREE_NODES = 5924;
constexpr UINT IDS_REASON_NO_MEMBERS = 5930;
constexpr UINT IDS_REASON_NOTHING_ON_CLIPBOARD = 5938;
constexpr UINT IDS_REASON_NOT_SPACE = 5950;
constexpr UINT IDS_REASON_RIGID_LINKS = 5965;
constexpr UINT IDS_REASON_NO_CABLE_SELECTED = 6968;
constexpr UINT IDS_REASON_NO_PLATES_OR_MEMBERS = 6974;
constexpr UINT IDS_REASON_MIXED_SELECTION = 7078;

// The split-member mode of the selection (GetSplitMembersMode).
enum ETSplitMembersMode : int {
    smmRigid = -1,   // a selected member is a rigid link or a drag strut
    smmMixed = 0,    // combined and plain members are selected
    smmPlain = 1,    // no selected member is combined (also: none selected)
    smmCombined = 2, // every selected member is combined
};

// The object kinds of WM_CREATE_OBJECT.
enum ETCreateObject : int {
    ecoNode = 0,
    ecoNodes = 1,
    ecoMembers = 2,
    ecoPlate = 3,
    ecoCable = 4,
    ecoSpring = 5,
    ecoRigidDiaphragm = 6,
};
