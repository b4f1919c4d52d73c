#pragma once
// dxfImportData (the application state's dxfImport, BVUser/AppState.h): what a DXF import takes
// from a drawing and how. The scan of a drawing (CountDxfEntities) fills the counts and the layers
// and takes every layer; the import options dialog sets the rest; ImportDxfEntities reads it.
// Until the user changes them, every kind and every layer is imported at a scale of 1 (drawing
// units are inches).
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"

#include <QStringList>

#include <vector>

class dxfImportData
{
public:
    dxfImportData();

    // Entities of each kind in the drawing (solids with 3D faces: both become plates).
    int lineCount = 0;
    int pointCount = 0;
    int circleCount = 0;
    int solidCount = 0;
    int arcCount = 0;
    int polylineCount = 0;
    int ellipseCount = 0;
    QStringList layerNames;

    // The objects new nodes, members and plates are made like: every property but the place, the
    // nodes and the name, whose prefix the template's name gives (the first free number follows;
    // an empty name leaves the naming to the model). The options dialog takes them from the
    // controller's seeds once and lets the user edit them.
    CNode nodeTemplate;
    CMember lineMemberTemplate;
    CMember polylineMemberTemplate;
    CMember arcMemberTemplate;
    CMember circleMemberTemplate;
    CMember ellipseMemberTemplate;
    CPlanar plateTemplate;

    // Which kinds are imported.
    bool importPoints = true;
    bool importLines = true;
    bool importPolylines = true;
    bool importArcs = true;
    bool importCircles = true;
    bool importSolids = true;
    bool importEllipses = true;
    bool spare = false;
    // Entities of paper space are left out.
    bool ignorePaperSpace = true;
    // One flag per layer of layerNames: its entities are imported.
    std::vector<bool> layerFlags;
    // New objects are named after their layer (the layer name and a number), not their template.
    bool useLayerNames = false;
    int layerCount = 0;
    // The drawing's Y and Z coordinates are exchanged.
    bool swapYZ = false;
    // Drawing coordinates times this are inches.
    double coordinateScale = 1.0;
    // Members that cross each other are split at the crossing and joined by a node there.
    bool connectCrossingMembers = false;
    // Each arc, circle and ellipse, and each arc segment of a polyline, becomes this many members.
    double segmentDivisions = 12;
};
