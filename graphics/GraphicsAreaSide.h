#pragma once
// CGraphicsAreaSide: the drawing of one side of an area, made on the stack for that side: a line
// inset a little into the area. Without results (a model window, or an area the case has no
// results along that side) it runs from the side's start to its end with an arrow of its
// direction; with results (of the plates the area was meshed into for the analysis, or of the
// model's plates made from its mesh) it runs through the side's result points, each moved by its
// node's displacement, and may be coloured through the area-side legend's texture.
#include "QMTCore/Point3D.h"

#include <vector>

class CArea;
class CAreaFilter;
class CAreaSideResults;
class CResultCase;

class CGraphicsAreaSide
{
public:
    // side: 1-based, the boundary edge from vertex `side` (CArea::areaSide); resultCase: the
    // window's case, or null.
    CGraphicsAreaSide(const CArea* area, int side, const CResultCase* resultCase);
    ~CGraphicsAreaSide() { m_area = nullptr; }
    CGraphicsAreaSide(const CGraphicsAreaSide&) = delete;
    CGraphicsAreaSide& operator=(const CGraphicsAreaSide&) = delete;

    // True when the side has result points in the area's result.
    bool hasResults() const { return m_points > 0; }
    // The texture coordinate of each result point from the filter's value there and the legend's
    // range (rangeMax the end of larger magnitude); false (and no texture) without results.
    bool setupTextureCoords(const CAreaFilter& filter, double rangeMin, double rangeMax);
    // Draws the side in the current colour, inset by `inset` lengths into the area (`shrink`: the
    // areas' shrink switch, a larger inset); scale: the displacement scale of a result window.
    // Without results the direction arrow (with arrow) is drawn in red after the line.
    void draw(double scale, bool shrink, float width, bool arrow = true) const;
    // Where the side is drawn: its points (inset, displaced), in order from its start.
    std::vector<CPoint3D> points(double scale, bool shrink) const;

    bool textured() const { return m_textured; }
    const std::vector<double>& textureCoords() const { return m_texture; }

private:
    // The inset into the area: the side's inward normal times a fiftieth (a twentieth when shrunk)
    // of the smaller of the area's width and height.
    CPoint3D insetVector(bool shrink) const;

    const CArea* m_area = nullptr;
    int m_side = 0;
    const CResultCase* m_case = nullptr;
    const CAreaSideResults* m_results = nullptr;
    int m_points = 0;
    bool m_textured = false;
    std::vector<double> m_texture;
};
