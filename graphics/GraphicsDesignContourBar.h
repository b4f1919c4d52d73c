#pragma once
// CGraphicsDesignContourBar: the unity-check legend of design windows. A ramp from blue (0) to red
// (the unity limit) under three marks: "Ungrouped" (dark grey, sparsely dotted), "Failed" (red)
// and "Warning" (teal, hatched).
#include "graphics/GraphicsContourBar.h"

class CGraphicsDesignContourBar : public CGraphicsContourBar
{
public:
    void draw(const QPaintDevice* device, double textureStart, double textureEnd, int printScale) override;
    void drawLabels(const QPaintDevice* device, ETUnit unit, int printScale, CGLText* text) override;

    // The polygon stipples (32 x 32 bits, first row first): sparse dots (ungrouped members),
    // dense (failed or flagged checks) and hatched (the warning mark).
    static const unsigned char* sparseStipple();
    static const unsigned char* denseStipple();
    static const unsigned char* hatchedStipple();
};
