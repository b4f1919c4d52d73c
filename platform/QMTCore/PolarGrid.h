#pragma once
// CPolarGrid: rings and sectors about the Z axis of its frame, repeated at levels along that axis.
// X: ring spacing and number of rings; Y: number of sectors (at least 1); Z: level spacing and
// number of levels above the first (0: a flat grid). The types about X and Y are polar grids whose
// frame is turned so that its axis lies along model X or Y.
#include "QMTCore/GraphicGrid.h"

class CPolarGrid : public CGraphicGrid
{
public:
    explicit CPolarGrid(ETGraphicGridType type = ggtPolarZ);
    ETGridKind kind() const override { return gkPolar; }
    std::unique_ptr<CGraphicGrid> clone() const override { return std::make_unique<CPolarGrid>(*this); }

    void setSpacing(const CPoint3D& spacing) override;
    void setDivisions(const CPoint3D& divisions) override;
    void lines(std::vector<CPoint3D>& pairs) const override;
    void points(std::vector<CPoint3D>& out) const override;
    // The sector angle is no length.
    void scale(double scale) override;
};
