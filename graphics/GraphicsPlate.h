#pragma once
// CGraphicsPlate: the drawing of one plate (a plate of the model or a meshed plate of an area),
// made on the stack for that plate: its corners at their places in the window (moved by their
// displacements in a result window), shrunk when it is shrunk, flat or with its thickness, plain
// or coloured through the plate legend's texture, and its local axes. A plate with a missing or
// repeated corner, or whose corners enclose no area, is not drawn.
#include "QMTCore/Point3D.h"

class CGraphicScene;
class CPlanar;
class CPlateFilter;
class CResult;

class CGraphicsPlate
{
public:
    enum ETMode : int { dmSolid = 0, dmWire = 1, dmUndisplaced = 2 };

    explicit CGraphicsPlate(const CPlanar* plate) : m_plate(plate) {}
    ~CGraphicsPlate() { m_plate = nullptr; }
    CGraphicsPlate(const CGraphicsPlate&) = delete;
    CGraphicsPlate& operator=(const CGraphicsPlate&) = delete;

    // The corners of the plate (3 or 4) at their model places; 0 when it cannot be drawn.
    static int Corners(const CPlanar& plate, CPoint3D corners[4]);

    // Draws the plate in the scene's window: mode dmSolid, dmWire or dmUndisplaced (its model
    // place, dashed by the caller); scale: the displacement scale of a result window.
    void draw(const CGraphicScene& scene, int mode, double scale);
    // The texture coordinate of each corner from the plate's result and the legend's range
    // (rangeMax the end of larger magnitude); false (and no texture) without a result.
    bool setupTextureCoords(const CPlateFilter& filter, const CResult* result, double rangeMin, double rangeMax);

    // A meshed plate's result: its corners move by their displacements in it (a meshed plate's
    // corners are no nodes of the model, with results of their own).
    void setMeshedResult(const CResult* result) { m_meshedResult = result; }

    bool textured() const { return m_textured; }
    double textureCoord(int corner) const { return corner >= 0 && corner < 4 ? m_texture[corner] : 0.0; }
    // The plate's undisplaced centre, where its label goes (after draw).
    const CPoint3D& centre() const { return m_centre; }

private:
    bool m_textured = false;
    double m_texture[4] = {};
    CPoint3D m_centre;
    const CPlanar* m_plate = nullptr;
    const CResult* m_meshedResult = nullptr;
};
