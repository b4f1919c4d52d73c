#pragma once
// The conversion between DXF drawings and the model.
//
// Import: CountDxfEntities scans a drawing into the import record (counts and layers, every layer
// taken); ImportDxfEntities makes nodes of its points, members of its lines, polylines, arcs,
// circles and ellipses (curves in straight pieces) and plates of its solids and 3D faces, through
// the controller as one group change ("Dxf File Import"). Nodes are shared where entities meet
// (within the coordinate tolerance), with the nodes of the model too; a member that would lie on
// one of the model and a plate on the corners of another are not made again.
//
// Export: InsertDxfEntities writes the model's nodes as points, members as lines, plates as solids
// (3D faces where a plate does not lie flat in a plane of constant drawing Z) and, in a plane
// structure, the names as text, each kind on its layer, and counts them in the export record.
#include "BVUser/DxfExportData.h"
#include "BVUser/DxfImportData.h"

#include <QString>

#include <functional>

class CDrawing;
class CDxfFileWrite;

// What an import made and left out.
struct DxfImportCounts
{
    int nodes = 0;
    int members = 0;
    int plates = 0;
    // Entities taken by the options that gave no object (a zero-length line, a member on one of
    // the model, a plate already there, a degenerate face).
    int skipped = 0;
};

// Fills data's counts and layers from the drawing and takes every layer.
void CountDxfEntities(const CDrawing& drawing, dxfImportData& data);

// The number of entities of the drawing that the options take (kind, layer, paper space).
int DxfEntitiesToImport(const CDrawing& drawing, const dxfImportData& options);

// Told how far an import has come (0 to 1) every so often; answers false to stop it.
using DxfImportProgress = std::function<bool(double fraction)>;

// Imports the drawing into the model as the options say, as one group change. False, with the
// reason and nothing changed, when the options take no entity of the drawing or the progress
// said to stop.
bool ImportDxfEntities(const CDrawing& drawing, const dxfImportData& options, DxfImportCounts* counts = nullptr,
                       QString* reason = nullptr, const DxfImportProgress& progress = {});

// Writes the model into the drawing as data says and counts what it wrote into data.
void InsertDxfEntities(CDxfFileWrite& writer, dxfExportData& data);
