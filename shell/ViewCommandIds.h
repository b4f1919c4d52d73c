#pragma once
// The command ids of the View and Window menus and of the display toggles of the standard toolbar,
// and the reasons they record when disabled.
#include "toolkit/core/WinTypes.h"

// Named views.
constexpr UINT ID_SAVE_VIEW = 32850;
constexpr UINT ID_DELETE_SAVED_VIEWS = 32851;
constexpr UINT ID_UPDATE_SAVED_VIEW = 32852;
// Display toggles (Shift: only that kind).
constexpr UINT ID_TOGGLE_NODES = 38553;
constexpr UINT ID_TOGGLE_MEMBERS = 38554;
constexpr UINT ID_TOGGLE_PLATES = 38555;
constexpr UINT ID_TOGGLE_CABLES = 33058;
constexpr UINT ID_TOGGLE_SPRINGS = 38556;
constexpr UINT ID_TOGGLE_AREAS = 33142;
constexpr UINT ID_TOGGLE_LOADS = 38557;
constexpr UINT ID_TOGGLE_RIGID_DIAPHRAGMS = 33059;
// Zoom, rotation and pan.
constexpr UINT ID_ZOOM_IN = 38560;
constexpr UINT ID_ZOOM_OUT = 38561;
constexpr UINT ID_ZOOM_NORMAL = 38562;
constexpr UINT ID_ZOOM_AREA = 38563;
constexpr UINT ID_ROTATE_X_PLUS = 38565;
constexpr UINT ID_ROTATE_X_MINUS = 38566;
constexpr UINT ID_ROTATE_Y_PLUS = 38567;
constexpr UINT ID_ROTATE_Y_MINUS = 38568;
constexpr UINT ID_ROTATE_Z_PLUS = 38569;
constexpr UINT ID_ROTATE_Z_MINUS = 38570;
constexpr UINT ID_PAN_LEFT = 33136;
constexpr UINT ID_PAN_RIGHT = 33137;
constexpr UINT ID_PAN_UP = 33138;
constexpr UINT ID_PAN_DOWN = 33139;
// Windows and graphs.
constexpr UINT ID_NEW_MODEL_VIEW = 38574;
constexpr UINT ID_NEW_GRAPHIC_VIEW = 33073;
constexpr UINT ID_MEMBER_GRAPH = 38578;
constexpr UINT ID_NODE_GRAPH = 33013;
constexpr UINT ID_INFLUENCE_DIAGRAM = 33062;
// Units, decimal places and the view modes.
constexpr UINT ID_PROJECT_UNITS = 32854;
constexpr UINT ID_DECIMAL_PLACES = 33163;
constexpr UINT ID_ANIMATE_RESULTS = 32855;
constexpr UINT ID_CUT_VIEW_FROM_SELECTED = 32857;
constexpr UINT ID_PICTURE_VIEW_MODE = 60032;
constexpr UINT ID_HIGHLIGHT_MODE = 60033;

// Reasons of the view commands besides those of MainFrame.h and ModelCommandIds.h.
constexpr UINT IDS_REASON_NO_SPRINGS = 5929;
constexpr UINT IDS_REASON_NO_RESULT_VIEW = 5946;
constexpr UINT IDS_REASON_NO_PICTURE_VIEW = 5949;
constexpr UINT IDS_REASON_NO_LOADS = 5951;
constexpr UINT IDS_REASON_NO_NAMED_VIEWS = 5952;
constexpr UINT IDS_REASON_NO_CABLES = 6969;
constexpr UINT IDS_REASON_NO_MOVING_LOAD_VIEW = 7073;

// Pan step of the pan commands, in pixels.
constexpr int kPanStep = 50;
// The limits of a multi-member influence diagram: stepping positions over every moving load, and
// moving loads.
constexpr int kInfluencePositionLimit = 10000;
constexpr int kInfluenceMovingLoadLimit = 1000;
