#pragma once
// Meshing of an area into plates: the area's boundary, less its holes, is filled with
// quadrilaterals (or triangles when the area asks for them) of about the spacing of the chains'
// points, so that every point of the boundary and of the holes, and every given point inside the
// area (the model's nodes there: columns, loaded points), becomes a corner of the mesh.
#include "QMTData/AreaMesh.h"

#include <QString>

#include <vector>

class CArea;

namespace areaMesher {

// Fills mesh from the area, with corners at the given points strictly inside it; false, with a
// message naming the area, when it cannot be meshed (mesh is then left empty).
bool meshArea(const CArea& area, const std::vector<CCoordinate>& inside, CAreaMesh& mesh, QString& error);

} // namespace areaMesher
