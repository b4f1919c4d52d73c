#pragma once
// CAreaMesh: the plates that area meshing made for an area that generates its plates itself:
// the mesh points and, per plate, the indexes (0-based) of its three or four corners (the fourth
// -1 for a triangle). It is made again from the area whenever the area is meshed, so it is not
// written with the area.
#include "QMTData/Coordinate.h"

#include <array>
#include <cstdint>
#include <vector>

struct CAreaMesh
{
    std::vector<CCoordinate> points;
    std::vector<std::array<int, 4>> plates;
    // A fingerprint of what the mesh was made from (the area's chains and element shape, and what
    // the model put in the area); 0 when unknown. A mesh whose source differs is out of date.
    std::uint64_t source = 0;

    bool isEmpty() const { return plates.empty(); }
    // Every corner names a point, and a plate has three or four distinct corners.
    bool isSound() const
    {
        for (const auto& p : plates) {
            for (int k = 0; k < 4; ++k) {
                if (p[size_t(k)] == -1 && k == 3)
                    continue;
                if (p[size_t(k)] < 0 || p[size_t(k)] >= int(points.size()))
                    return false;
                for (int q = 0; q < k; ++q)
                    if (p[size_t(q)] == p[size_t(k)])
                        return false;
            }
        }
        return true;
    }
};
