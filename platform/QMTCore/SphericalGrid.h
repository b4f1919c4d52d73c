#pragma once
// CSphericalGrid: shells about the origin of its frame, cut by meridians and parallels. X: shell
// spacing and number of shells; Y: number of meridians (at least 1); Z: the angle between the
// parallels (radians) and their number, counted from the pole on the frame's Z axis.
#include "QMTCore/GraphicGrid.h"

class CSphericalGrid : public CGraphicGrid
{
public:
    CSphericalGrid();
    ETGridKind kind() const override { return gkSpherical; }
    std::unique_ptr<CGraphicGrid> clone() const override { return std::make_unique<CSphericalGrid>(*this); }

    void setDivisions(const CPoint3D& divisions) override;
    void lines(std::vector<CPoint3D>& pairs) const override;
    void points(std::vector<CPoint3D>& out) const override;
    // The angle between parallels is no length.
    void scale(double scale) override;
};
