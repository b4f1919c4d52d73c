#pragma once
// Meshing of an area into plates: the area's boundary, less its holes, is filled with
// quadrilaterals (or triangles when the area asks for them) of about the asked size (or, without
// one, of the spacing of the chains' points), so that every point of the boundary and of the
// holes, every given point inside the area or on its edges (the model's nodes there: columns,
// loaded points) and every given line inside it (members, corridor sides) lies on the mesh: the
// plates then share their corners with the frame and follow the members they rest on.
#include "QMTData/AreaMesh.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

class CArea;
class CModel;

namespace areaMesher {

// What a mesh must follow besides the area's chains.
struct Input
{
    // Points strictly inside the area, and points on its boundary's or holes' edges.
    std::vector<CCoordinate> points;
    // Segments inside the area that plate edges run along.
    std::vector<std::pair<CCoordinate, CCoordinate>> lines;
    // The plates' size across; 0 takes the chains' point spacing alone.
    double size = 0.0;
};

// What the model puts in the area: its nodes in the area's plane inside the area or on its edges
// between chain points, the members lying in the area and the sides of its corridors.
Input inputFrom(const CArea& area, const CModel& model, double size);

// A fingerprint of everything a mesh of the area is made from (the chains, the element shape and
// the input): two meshes with the same one are the same.
std::uint64_t fingerprint(const CArea& area, const Input& input);

// The plates' size across that makes about the given number of plates (quadrilaterals or
// triangles) over an area of the given size.
double sizeFor(double area, int plates, bool quadrilaterals);

// Fills mesh from the area and the input; false, with a message naming the area, when it cannot be
// meshed (mesh is then left empty). The mesh's source is the fingerprint of what it was made from.
bool meshArea(const CArea& area, const Input& input, CAreaMesh& mesh, QString& error);
// The same with points strictly inside the area only, sized by the chains' spacing.
bool meshArea(const CArea& area, const std::vector<CCoordinate>& inside, CAreaMesh& mesh, QString& error);

} // namespace areaMesher
