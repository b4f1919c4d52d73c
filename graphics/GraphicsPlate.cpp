/*
 * Draws one plate as a triangle or quad in model, result and design windows. Its outline is
 * checked first, then the corners are displaced, shrunk towards their centre where asked, and
 * drawn either plain or with texture coordinates. Those coordinates are stored by a separate call
 * that must come before a contoured draw, and they stay in force until that call is made again.
 * Drawing also stores the undisplaced centre.
 */
#include "graphics/GraphicsPlate.h"

#include "graphics/GraphicScene.h"
#include "graphics/GraphicsMember.h"

#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLShapes.h"
#include "QMTData/Area.h"
#include "QMTData/Direction.h"
#include "QMTData/Ini.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Returns 3 or 4 corners, or 0 when the plate cannot be drawn: a missing node among the first
// three, two corners sharing a node or a place, or no area. The array may be partly filled even
// when the result is 0, so callers must test the count.
int CGraphicsPlate::Corners(const CPlanar& plate, CPoint3D corners[4])
{
    const CNode* n[4] = {plate.node(1), plate.node(2), plate.node(3), plate.node(4)};
    if (!n[0] || !n[1] || !n[2])
        return 0;
    // A triangle when the fourth corner is missing or is the first again.
    const int count = n[3] && n[3] != n[0] ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        corners[i] = CPoint3D(n[i]->x(), n[i]->y(), n[i]->z());
        for (int j = 0; j < i; ++j)
            if (n[j] == n[i]
                || (corners[j].x == corners[i].x && corners[j].y == corners[i].y && corners[j].z == corners[i].z))
                return 0;
    }
    // Corners that enclose no area (all on one line) draw nothing.
    double ax = 0, ay = 0, az = 0;
    // Sums the edges into a normal vector whose length is twice the area, which also works for a
    // quad that is not flat. The triangle (0,0,0), (1,0,0), (0,1,0) gives az = 1 for an area of
    // 0.5. A quad that crosses itself can cancel to zero.
    for (int i = 0; i < count; ++i) {
        const CPoint3D& p = corners[i];
        const CPoint3D& q = corners[(i + 1) % count];
        ax += (p.y - q.y) * (p.z + q.z);
        ay += (p.z - q.z) * (p.x + q.x);
        az += (p.x - q.x) * (p.y + q.y);
    }
    // A NaN or infinite coordinate makes the sum not finite, and the plate is refused as well.
    return std::isfinite(ax + ay + az) && std::sqrt(ax * ax + ay * ay + az * az) > 0 ? count : 0;
}

bool CGraphicsPlate::setupTextureCoords(const CPlateFilter& filter, const CResult* result, double rangeMin,
                                        double rangeMax)
{
    // Reset first, so that a result refused below makes draw fall back to the plain shapes instead
    // of old colours.
    m_textured = false;
    if (!m_plate || !result || !result->isPlate())
        return false;
    // Fills all four entries even for a triangle; k counts corners from 0.
    for (int k = 0; k < 4; ++k)
        m_texture[k] = ContourCoordinate(filter.resultValue(*m_plate, *result, k), rangeMin, rangeMax);
    m_textured = true;
    return true;
}

void CGraphicsPlate::draw(const CGraphicScene& scene, int mode, double scale)
{
    if (!m_plate)
        return;
    CPoint3D model[4];
    const int n = Corners(*m_plate, model);
    if (n == 0)
        return;
    const CWindowFilter& filter = scene.filter();
    CPoint3D c[4];
    // A non-zero count from Corners means that nodes 1 to n exist, so they can be dereferenced
    // here.
    for (int i = 0; i < n; ++i)
        c[i] = mode == dmUndisplaced || scale == 0.0 ? model[i] : scene.nodePosition(*m_plate->node(i + 1));
    // A meshed plate's corners move by its result's corner translations (in its own axes).
    const CResultLayout* layout = m_meshedResult && m_meshedResult->isPlate() && m_meshedResult->resultCase()
        ? m_meshedResult->resultCase()->layout()
        : nullptr;
    // These corners start again from the model places and replace the positions set above, so the
    // two displacements are not added together.
    if (layout && mode != dmUndisplaced && scale != 0.0 && filter.windowType() == wtResults) {
        double axes[3][3];
        layout->plateAxes(m_meshedResult->index(), axes);
        for (int i = 0; i < n; ++i) {
            const double u[3] = {m_meshedResult->displacement(edX, i), m_meshedResult->displacement(edY, i),
                                 m_meshedResult->displacement(edZ, i)};
            // The rows of axes are the plate's axes in global terms, so each local translation is
            // multiplied by its row. With a local z row of (0, 1, 0), a translation of 0.01 along
            // it and scale 100, the corner moves by 1 in global y.
            c[i].x = model[i].x + scale * (u[0] * axes[0][0] + u[1] * axes[1][0] + u[2] * axes[2][0]);
            c[i].y = model[i].y + scale * (u[0] * axes[0][1] + u[1] * axes[1][1] + u[2] * axes[2][1]);
            c[i].z = model[i].z + scale * (u[0] * axes[0][2] + u[1] * axes[1][2] + u[2] * axes[2][2]);
        }
    }
    // The centres: of the corners drawn, and of the plate's model place (the label's anchor).
    CPoint3D centre, anchor;
    for (int i = 0; i < n; ++i) {
        centre.x += c[i].x / n, centre.y += c[i].y / n, centre.z += c[i].z / n;
        anchor.x += model[i].x / n, anchor.y += model[i].y / n, anchor.z += model[i].z / n;
    }
    // Kept from the model places, so the anchor does not move with the displacement scale or the
    // shrinking.
    m_centre = anchor;
    const int type = filter.windowType();
    bool shrink = filter.flag(CWindowFilter::shrinkPlates) || m_plate->isSelected();
    // In design windows a plate also shrinks when the area that owns it is selected; an owner that
    // is not found changes nothing.
    if (type == wtDesign && m_plate->areaOwner())
        if (const CArea* area = modelLookup::area(m_plate->areaOwner()))
            shrink = shrink || area->isSelected();
    // Moves each corner a fifth of the way to the centre: a corner at 10 with the centre at 5 goes
    // to 9. The centre itself stays put, so the axes below can still use it.
    if (shrink)
        for (int i = 0; i < n; ++i)
            c[i] =
                CPoint3D(c[i].x * 0.8 + centre.x * 0.2, c[i].y * 0.8 + centre.y * 0.2, c[i].z * 0.8 + centre.z * 0.2);
    const bool rendered = filter.flag(CWindowFilter::pictureView);
    // Plates get their thickness only in picture view, and never in the undisplaced mode;
    // otherwise they are drawn with thickness 0.
    const double thickness = rendered && mode != dmUndisplaced ? m_plate->thickness() : 0.0;
    // A textured plate is left opaque, so its contour colours are not blended with what lies
    // behind.
    const bool translucent = mode == dmSolid && type == wtModel && ini.graphics().transparency && !m_textured;
    if (translucent)
        EnableGLTransparency();
    // Stored coordinates count only in solid mode; the other modes take the plain shapes.
    if (m_textured && mode == dmSolid) {
        if (n == 4)
            DrawTexturedQuadPlate(c, thickness, m_texture);
        else
            DrawTexturedTriPlate(c, thickness, m_texture);
    } else if (n == 4) {
        DrawQuadPlate(c, thickness);
    } else {
        DrawTriPlate(c, thickness);
    }
    if (translucent)
        DisableGLTransparency();
    // The local axes at the centre, off the plate along its z.
    if (filter.flag(CWindowFilter::showPlateLocalAxes) && type != wtDesign && mode != dmUndisplaced) {
        double m[3][3];
        m_plate->transformationMatrix(m);
        // With a thickness of 0.2 the arrows start 0.12 from the centre in picture view and 0.01
        // otherwise.
        const double off = rendered ? 0.6 * m_plate->thickness() : 0.05 * m_plate->thickness();
        // The state is read first because this runs amid plate drawing: lighting or the gradient
        // texture would change the arrows' colours, and later plates need both as they were.
        GLboolean lit = GL_FALSE, textured = GL_FALSE;
        glGetBooleanv(GL_LIGHTING, &lit);
        glGetBooleanv(GL_TEXTURE_1D, &textured);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_1D);
        GLfloat width = 1.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
        glPushMatrix();
        // The shift is given in global terms along the plate's z row, so it has to come before the
        // rotation.
        glTranslated(centre.x + m[2][0] * off, centre.y + m[2][1] * off, centre.z + m[2][2] * off);
        // The frame of the plate's axes (its rows are the local axes in global terms).
        const GLdouble frame[16] = {m[0][0], m[0][1], m[0][2], 0, m[1][0], m[1][1], m[1][2], 0,
                                    m[2][0], m[2][1], m[2][2], 0, 0,       0,       0,       1};
        // OpenGL reads the array column by column, so the rows written one after another become
        // columns, which turns local directions into global ones.
        glMultMatrixd(frame);
        DrawLocalAxesArrows(2.0 * ini.graphics().symbolSize, true, false, true);
        glPopMatrix();
        glLineWidth(width);
        // Switches on again only what was on before.
        if (lit)
            glEnable(GL_LIGHTING);
        if (textured)
            glEnable(GL_TEXTURE_1D);
    }
    // A stipple enabled before the call does not carry over to what is drawn after this plate, so
    // a caller has to enable it again for the next one.
    if (type == wtDesign) {
        glDisable(GL_POLYGON_STIPPLE);
        glDisable(GL_LINE_STIPPLE);
    }
}
