#pragma once
// CIrregularGrid: lines at the ends of segments of their own sizes along X, Y and Z of its frame,
// from the origin. The divisions are the numbers of segments; a direction without segments is a
// single level. Its spacing is not used.
#include "QMTCore/GraphicGrid.h"
#include "toolkit/core/TArray.h"

class CIrregularGrid : public CGraphicGrid
{
public:
    explicit CIrregularGrid(ETGraphicGridType type = ggtIrregularXY);
    ETGridKind kind() const override { return gkIrregular; }
    std::unique_ptr<CGraphicGrid> clone() const override { return std::make_unique<CIrregularGrid>(*this); }

    // The segment sizes along axis (0 X, 1 Y, 2 Z), one-based.
    const CTArray<double>& pointSpacings(int axis) const { return m_sizes[axis]; }
    // Puts the origin and the three lists in place; the divisions follow the lists. Sizes that are
    // not finite or not above 0 are refused (false, nothing changes).
    bool setPointSpacings(const CPoint3D& origin, const CTArray<double>& x, const CTArray<double>& y,
                          const CTArray<double>& z);
    // The counts of segments follow the lists: a new count keeps the sizes it has and repeats the
    // last one (120.0 when the list was empty).
    void setDivisions(const CPoint3D& divisions) override;

    void lines(std::vector<CPoint3D>& pairs) const override;
    void points(std::vector<CPoint3D>& out) const override;
    void scale(double scale) override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;
    bool operator==(const CGraphicGrid& other) const override;

    // The size a new segment takes in a direction without segments.
    static constexpr double DefaultSegment = 120.0;

private:
    void positions(Positions (&at)[3]) const;
    CTArray<double> m_sizes[3];
};
