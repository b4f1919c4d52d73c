#pragma once
// dxfExportData (the application state's dxfExport, BVUser/AppState.h): what a DXF export writes
// and how. The export options dialog sets the choices; InsertDxfEntities reads them and counts
// what it wrote. Until the user changes them, every node, member and plate is written at a scale
// of 1 (inches), and the names as text where the structure is plane.
#include <QString>

class dxfExportData
{
public:
    QString nodeLayer = QStringLiteral("Nodes");
    QString memberLayer = QStringLiteral("Members");
    QString plateLayer = QStringLiteral("Plates");
    QString textLayer = QStringLiteral("Text");
    bool selectedOnly = false;
    bool writeNodes = true;
    bool writeMembers = true;
    bool writePlates = true;
    // Node and element names as text (a plane structure only).
    bool writeText = true;
    bool swapYZ = false;
    // Model coordinates (inches) times this are drawing coordinates.
    double coordinateScale = 1.0;

    // What the last export wrote.
    int nodes = 0;
    int members = 0;
    int plates = 0;
    int texts = 0;
    // Forgets the counts of the last export.
    void reset() { nodes = members = plates = texts = 0; }
};
