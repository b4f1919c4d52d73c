#pragma once
// CRectangularGrid: equally spaced lines in one, two or three directions of the grid's frame,
// from the origin: the grid type says which directions it spans (2 X-Y, 3 Y-Z, 4 X-Z, 12 all
// three; 5, 6, 7 X, Y or Z alone). A direction it spans with 0 divisions is a single level.
// Rectangular grids grow with the model.
#include "QMTCore/GraphicGrid.h"

class CRectangularGrid : public CGraphicGrid
{
public:
    explicit CRectangularGrid(ETGraphicGridType type = ggtRectXY);
    ETGridKind kind() const override { return gkRectangular; }
    std::unique_ptr<CGraphicGrid> clone() const override { return std::make_unique<CRectangularGrid>(*this); }

    // Whether the grid spans direction axis (0 X, 1 Y, 2 Z) of its frame.
    bool spans(int axis) const;

    void lines(std::vector<CPoint3D>& pairs) const override;
    void points(std::vector<CPoint3D>& out) const override;
    bool isExpandable() const override { return true; }
    void expandExtents(const CPoint3D& minimum, const CPoint3D& maximum, double factor, int minDivisions) override;

private:
    void positions(Positions (&at)[3]) const;
};
