#pragma once
// The glyphs of loads in a graphic window: one short-lived record per load, built on the stack,
// drawn in the current model-view frame with the colour the scene's load pass has set, and
// dropped. Each draw takes the parts to draw: the glyph's geometry (which the scene compiles and
// replays while the view turns) and its value label (which faces the window, so it is placed every
// frame). Sizes come from the graphics settings: LL the large length and LW the large width in
// model units, SW the small width in pixels. Every draw leaves the matrix stack as it found it.
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

#include <QString>

class CAreaLoad;
class CAreaSideLoad;
class CGLText;
class CMember;
class CMemberLoad;
class CMovingLoad;
class CNodalLoad;
class CPlanarLoad;
class CRigidDiaphragmLoad;
class CWindowFilter;
class QPaintDevice;

// The parts of a glyph to draw.
enum ETGlyphPart : int { gpGeometry = 1, gpLabel = 2, gpAll = 3 };

// The large length, the large width in model units and the small width in pixels in force.
struct CLoadDrawingSizes
{
    CLoadDrawingSizes();
    double LL = 0, LW = 0;
    float SW = 1;
    double smallWidth = 0; // the small width in model units
};

// A nodal force or moment (or settlement): one arrow of 2 LL pointing at the node, its head LW
// short of it, or a moment glyph on the node; the sign turns the glyph.
class CNodalLoadGlyph
{
public:
    explicit CNodalLoadGlyph(const CNodalLoad* load);
    void draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts = gpAll) const;

    const CNodalLoad* load = nullptr;
    int direction = 2;
    CPoint3D position;
    CVector3D turnAxis;
    float turnAngle = 0; // radians
};

// A rigid-diaphragm load: one arrow or moment glyph of length LL per nonzero component, each
// labelled, at the load's location node (or the centroid of the diaphragm's nodes).
class CDiaphragmLoadGlyph
{
public:
    explicit CDiaphragmLoadGlyph(const CRigidDiaphragmLoad* load);
    void drawArrows() const;
    void draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts = gpAll) const;

    const CRigidDiaphragmLoad* load = nullptr;
    bool placed = false; // false: no location node and no diaphragm nodes (nothing drawn)
    CPoint3D position;
};

// A member load: rows of arrows (or wavy lines) along the loaded stretch, scaled by the load
// itself, with an outline through their tails; thermal loads as opposed arrows at mid-span.
class CMemberLoadGlyph
{
public:
    explicit CMemberLoadGlyph(const CMemberLoad* load);
    // forced: drawn whatever the type's switch (loads generated from an area load).
    void draw(const CWindowFilter& filter, const QPaintDevice* device, CGLText* text, bool forced, int parts = gpAll);
    void drawArrowRow(double LL, float SW, double LW, bool geometry);
    void drawThermal(bool pictureView, double LL, float SW, double smallWidth, bool geometry);

    const CMemberLoad* load = nullptr;
    const CMember* member = nullptr;
    double orientation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int direction = 1;
    int type = 1;
    CPoint3D start;
    CPoint3D anchor1, anchor2;
    CVector3D axis;
};

// A plate load: arrows along every edge, scaled by the corner magnitudes, an outline through the
// tails, and a label turned with the plate.
class CPlateLoadGlyph
{
public:
    explicit CPlateLoadGlyph(const CPlanarLoad* load);
    void draw(const CWindowFilter& filter, const QPaintDevice* device, CGLText* text, bool forced, int parts = gpAll);

    const CPlanarLoad* load = nullptr;
    CVector3D labelOffset;
};

// An area load: four arrows per boundary edge, a translucent band and load surface through their
// tails; or, with "Generated Loads", the member and plate loads generated from it.
class CAreaLoadGlyph
{
public:
    explicit CAreaLoadGlyph(const CAreaLoad* load) : load(load) {}
    void draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts = gpAll) const;

    const CAreaLoad* load = nullptr;
};

// An area-side load: a row of arrows along the side, arranged like a global member load.
class CSideLoadGlyph
{
public:
    explicit CSideLoadGlyph(const CAreaSideLoad* load);
    void draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts = gpAll);

    const CAreaSideLoad* load = nullptr;
    bool hasSide = false;
    int direction = 1;
    CPoint3D start;
    CVector3D axis, localY;
    double length = 0;
    CPoint3D anchor1, anchor2;
};

// A moving load on its member: a wheel at mid-span with its arrow, travel arrows above the member
// and a row of lane-load arrows; the label lists the axles, the travel mode and the lane load.
class CMovingLoadGlyph
{
public:
    explicit CMovingLoadGlyph(const CMovingLoad* load);
    void draw(const CWindowFilter& filter, const QPaintDevice* device, CGLText* text, int parts = gpAll) const;
    void drawSymbols(const CWindowFilter& filter) const;
    // The label text (empty without a load).
    QString labelText() const;

    const CMovingLoad* load = nullptr;
    const CMember* member = nullptr;
    CPoint3D position;
    double frame[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // local axes as columns
    CVector3D memberDirection;
};
