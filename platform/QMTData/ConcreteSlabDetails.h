#pragma once
// CConcreteSlabDetails: the design thickness of a concrete wall or slab and its four bar layers
// (ETSlabBars 0 top x, 1 top y, 2 bottom x, 3 bottom y), each a bar size (RebarSizeName) and a
// spacing in inches (0: no bars).
#include <QString>

enum ETSlabBars : int { esbTopX = 0, esbTopY = 1, esbBottomX = 2, esbBottomY = 3, esbCount = 4 };

class CConcreteSlabDetails
{
public:
    double designThickness() const { return m_thickness; }
    void designThickness(double t) { m_thickness = t; }
    double barSpacing(int bars) const { return valid(bars) ? m_spacing[bars] : 0.0; }
    int barSize(int bars) const { return valid(bars) ? m_size[bars] : 0; }
    void setBars(int bars, int size, double spacing);
    // "#5 @ 12 in"; "None" without bars. withUnit false leaves the unit off; shortForm gives the
    // size alone.
    QString text(int bars, bool shortForm, bool withoutUnit) const;

    bool operator==(const CConcreteSlabDetails&) const = default;

private:
    friend class CCoslParameters;
    static bool valid(int bars) { return bars >= 0 && bars < esbCount; }

    double m_thickness = 8.0;
    int m_size[esbCount] = {2, 2, 2, 2};
    double m_spacing[esbCount] = {0.0, 0.0, 0.0, 0.0};
};
