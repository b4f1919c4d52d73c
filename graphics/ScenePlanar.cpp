// The scene's planar passes: areas (their bodies with holes and corridors, span arrows, labels),
// area vertices and sides, plates and the meshed plates of the areas (outlines, the undisplaced
// shape, the filled plates coloured by kind, result or unity check, labels), the meshed nodes and
// the local axes of the design meshes.
#include "graphics/GraphicScene.h"
#include "graphics/GraphicsAreaSide.h"
#include "graphics/GraphicsPlate.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLShapes.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {

CPoint3D pointOf(const CCoordinate& c)
{
    return CPoint3D(c.x(), c.y(), c.z());
}

// Chain points are numbered from 1 to points(), so the loop starts at 1. The returned order is the
// chain's own, and outline() and the tessellated polygons rely on it.
std::vector<CPoint3D> chainPoints(const CChain& chain)
{
    std::vector<CPoint3D> points;
    points.reserve(size_t(chain.points()));
    for (int i = 1; i <= chain.points(); ++i)
        points.push_back(pointOf(*chain.point(i)));
    return points;
}

// GL_LINE_LOOP joins the last point back to the first, so the closing point must not be repeated
// in the list.
void outline(const std::vector<CPoint3D>& points)
{
    glBegin(GL_LINE_LOOP);
    for (const CPoint3D& p : points)
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}

// Joins label pieces into at most two lines of under 257 characters (a separator counts 2).
QStringList twoLines(const QStringList& pieces)
{
    // Fills the first line until a piece no longer fits, then the second. Pieces of 200, 50 and 10
    // characters: 200 + 2 + 50 = 252 is under 257, so the first two share a line of 251
    // characters; 251 + 2 + 10 = 263 is not, so the third opens the second line. A piece that fits
    // on neither line is dropped, and one that opens the second line is cut to 256 characters.
    QString first, second;
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (first.isEmpty() && piece.size() < 257)
            first = piece;
        else if (!first.isEmpty() && first.size() + 2 + piece.size() < 257)
            first += QLatin1Char(' ') + piece;
        else if (second.isEmpty())
            second = piece.left(256);
        else if (second.size() + 2 + piece.size() < 257)
            second += QLatin1Char(' ') + piece;
    }
    QStringList lines;
    if (!first.isEmpty())
        lines << first;
    if (!second.isEmpty())
        lines << second;
    return lines;
}

// The unit normal of a chain (z when it has none).
CVector3D chainNormal(const CChain& chain)
{
    // The comparison is written as a negated "greater than" so that a NaN length also takes the z
    // fallback: NaN > 0 is false, whereas a test for "<= 0" would let it through.
    double x = 0, y = 0, z = 0;
    chain.normal(x, y, z);
    if (!(std::sqrt(x * x + y * y + z * z) > 0))
        return CVector3D(0, 0, 1);
    return CVector3D(x, y, z);
}

} // namespace

// A null area counts as not shown. The loops below therefore pass lookup results straight in, both
// from the model's numbering and from a meshed plate's owner, and need no null check of their own.
bool CGraphicScene::isShownArea(const CArea* area) const
{
    return area && m_filter.isVisible(area) && m_filter.nameFilter(CWindowFilter::areaNameFilter).passes(area->name());
}

double CGraphicScene::planarPassKey(bool sized) const
{
    // Gathers the settings and colours the planar passes draw with into the key given to
    // drawCompiled. With sized false the symbol, arrow and brace sizes enter as 0, so changing
    // them leaves the key of a pass without symbols as it was. A pass that starts to read a
    // further setting or colour needs it added here, or its key won't change with it.
    const CGraphicsSection& g = ini.graphics();
    return passKey({g.lineWidth, g.pointSize, sized ? g.symbolSize : 0.0f, sized ? g.arrowSize : 0.0f,
                    sized ? g.braceSize : 0.0f, g.transparency ? 1.0f : 0.0f, g.lighting ? 1.0f : 0.0f},
                   {kColorTitleText, kColorPlateAxes, kColorPlates, kColorSpringSupports, kColorWindowBackground,
                    kColorRigidDiaphragms, kColorAreas, kColorDesignMeshes, kColorAreaVertices, kColorMemberBracing,
                    kColorMeshedPlates, kColorMeshedNodes, kColorSpanArrows, kColorAreaSides, kColorSteelConnections,
                    kColorUnHighlighted, kColorSelectedWireframe, kColorMembers});
}

// ---------------------------------------------------------------------------------------------
// Areas

QStringList CGraphicScene::areaLabelText(const CArea& area) const
{
    // Thickness, material, element shape and weight belong to the mesh and are given only for an
    // area that generates plates. The size is shown for other areas too. twoLines() then packs the
    // pieces in this order, so the earlier ones get the first line.
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    const bool meshed = area.generatesPlates();
    QStringList pieces;
    if (meshed && m_filter.flag(CWindowFilter::showAreaThickness))
        pieces << QStringLiteral("t=%1").arg(Units::show(unSmallLength, area.meshThickness(), units));
    // The mesh's material: the plates the area is meshed into are made of it.
    if (meshed && m_filter.flag(CWindowFilter::showAreaMaterial) && !area.meshMaterial().name().isEmpty())
        pieces << area.meshMaterial().name();
    if (meshed && m_filter.flag(CWindowFilter::showMeshText))
        pieces << (area.useQuadrilateralElements() ? QStringLiteral("Quads") : QStringLiteral("Triangles"));
    // The weight is computed here from area, mesh thickness and weight density: an area of 10 with
    // thickness 0.5 and density 4 gives 20, in the model's own units before Units::show formats
    // it.
    if (meshed && m_filter.flag(CWindowFilter::showAreaWeight))
        pieces << QStringLiteral("W=%1").arg(
            Units::show(unForce, area.area(true) * area.meshThickness() * area.meshMaterial().weightDensity(), units));
    if (m_filter.flag(CWindowFilter::showAreaSize))
        pieces << QStringLiteral("A=%1").arg(Units::show(unSectionArea, area.area(true), units));
    return twoLines(pieces);
}

void CGraphicScene::drawArea(const CArea& area, bool wire)
{
    // While highlighting for a report the meaning of s turns round: it is true for the areas that
    // are not selected, which are then painted in the unhighlighted colour. Otherwise s simply
    // means selected. In both cases s also makes the area shrink.
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool s = highlight ? !area.isSelected() : area.isSelected();
    const bool shrink = m_filter.flag(CWindowFilter::shrinkAreas) || s;
    COLORREF colour = ini.color().color(kColorAreas);
    if (wire && s)
        colour = visibleSelection(ini.color().color(kColorSelectedWireframe), colour);
    // The order of these colour choices matters, since the last one that applies wins. A design
    // window's white replaces the selection colour, and the unhighlighted colour of a report
    // replaces both.
    if (m_filter.windowType() == wtDesign)
        colour = RGB(255, 255, 255);
    if (highlight && s)
        colour = ini.color().color(kColorUnHighlighted);
    // Only the fill is translucent; outlines keep an alpha of 1 so that the edges stay readable
    // over the bodies.
    const bool translucent = !wire && ini.graphics().transparency;
    const float alpha = translucent ? 0.6f : 1.0f;
    SetGLColor(colour, alpha);
    ApplyAmbientGLMaterial(colour, alpha);

    std::vector<CPoint3D> boundary = chainPoints(area.boundary());
    if (boundary.size() < 3)
        return;
    const CPoint3D centre = pointOf(area.boundary().centroid());
    // Each boundary point moves 5 % towards the centroid, which leaves a gap between neighbouring
    // areas: a corner 10 units from the centroid along x ends up 9.5 units from it. The centroid
    // is taken from the unshrunk boundary and is used again below as the place of the span arrows.
    if (shrink)
        for (CPoint3D& p : boundary)
            p = CPoint3D(centre.x + 0.95 * (p.x - centre.x), centre.y + 0.95 * (p.y - centre.y),
                         centre.z + 0.95 * (p.z - centre.z));
    if (wire) {
        outline(boundary);
    } else {
        // The body with its holes and corridors left open.
        CGLTessellatedPolygon body;
        // The boundary and its inner chains go into one polygon as separate contours, which is how
        // the tessellator can leave the inner ones open. Corridors are added in the same way as
        // holes, and drawAreaGeometry later fills both with drawAreaChain in passes of their own.
        body.addContour(boundary);
        for (int i = 1; i <= area.holes(); ++i)
            body.addContour(chainPoints(*area.hole(i)));
        for (int i = 1; i <= area.corridors(); ++i)
            body.addContour(chainPoints(*area.corridor(i)));
        if (translucent)
            EnableGLTransparency();
        // The normal is OpenGL's current state, so it has to be set before Draw() for the vertices
        // that follow to pick it up.
        glNormal3d(chainNormal(area.boundary()).x, chainNormal(area.boundary()).y, chainNormal(area.boundary()).z);
        body.Draw();
        if (translucent)
            DisableGLTransparency();
    }

    // The span arrows, on both sides of the area, in a model window.
    if (m_filter.windowType() != wtModel || !m_filter.flag(CWindowFilter::showSpanAxes) || m_picking)
        return;
    // The arrows are drawn in the wire pass as well as in the solid one. The wire pass uses the
    // inverse colour, so that the outline stands out against the filled arrow.
    COLORREF arrow = ini.color().color(kColorSpanArrows);
    if (wire)
        arrow = InverseColor(arrow);
    if (highlight && s)
        arrow = ini.color().color(kColorUnHighlighted);
    SetGLColor(arrow);
    ApplyAmbientGLMaterial(arrow);
    double sx = 1, sy = 0, sz = 0;
    area.spanDirection(sx, sy, sz);
    const CVector3D n = chainNormal(area.boundary());
    // The span direction laid in the area's plane.
    const double along = sx * n.x + sy * n.y + sz * n.z;
    // Taking away the part of the span direction along the normal leaves the part in the plane.
    // With n = (0, 0, 1) and s = (0.6, 0, 0.8), along is 0.8 and u becomes (0.6, 0, 0), which is
    // scaled to (1, 0, 0) further down.
    double ux = sx - along * n.x, uy = sy - along * n.y, uz = sz - along * n.z;
    double lu = std::sqrt(ux * ux + uy * uy + uz * uz);
    // A span direction perpendicular to the area leaves nothing in the plane to normalise. The
    // area's local x axis takes its place, and if that has no length either, the arrows are left
    // out rather than dividing by zero.
    if (!(lu > 1e-9)) {
        double m[3][3];
        area.localAxes(m);
        ux = m[0][0], uy = m[0][1], uz = m[0][2];
        lu = std::sqrt(ux * ux + uy * uy + uz * uz);
        if (!(lu > 0))
            return;
    }
    ux /= lu, uy /= lu, uz /= lu;
    // v is the cross product n x u, so u, v and n form a right-handed frame in which the arrow can
    // be drawn flat in its own xy plane.
    const double vx = n.y * uz - n.z * uy, vy = n.z * ux - n.x * uz, vz = n.x * uy - n.y * ux;
    const bool meshed = area.generatesPlates() && area.isMeshed();
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    // Distance of the first arrow from the centroid along the normal; the end of the loop moves it
    // to the other side. Without a rendered mesh the two arrows lie at +1 and -1. In a rendered
    // view with a mesh thickness of 10 the first lies at 6 and the second at 6 - (2 + 12) = -8, so
    // both clear a body reaching 5 to either side.
    double offset = meshed && rendered ? 0.6 * area.meshThickness() : 1.0;
    const double size = 0.5 * ini.graphics().symbolSize;
    for (int side = 0; side < 2; ++side) {
        glPushMatrix();
        glTranslated(centre.x + n.x * offset, centre.y + n.y * offset, centre.z + n.z * offset);
        // OpenGL reads matrices column by column, so each group of four numbers here is one axis:
        // u, v, n and then a zero translation. Written row by row, the arrow would be turned the
        // wrong way.
        const GLdouble frame[16] = {ux, uy, uz, 0, vx, vy, vz, 0, n.x, n.y, n.z, 0, 0, 0, 0, 1};
        glMultMatrixd(frame);
        if (area.isOneWay())
            DrawSpanArrow(size, !wire);
        else
            DrawTwoWaySpanArrow(size, !wire);
        // The matrix is restored for each side because the next offset is again measured from the
        // centroid and not from the arrow just drawn.
        glPopMatrix();
        offset -= 2.0 + (meshed && rendered ? 1.2 * area.meshThickness() : 0.0);
    }
}

void CGraphicScene::drawAreaChain(const CArea& area, int number, bool corridor, bool wire)
{
    const CChain* chain = corridor ? area.corridor(number) : area.hole(number);
    if (!chain || chain->points() < 3)
        return;
    // s follows the owning area, with the same reversal for a report as in drawArea. A hole or
    // corridor therefore takes the selection colour with its area, or when it is selected itself.
    // A corridor's outline takes it in any case.
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool s = highlight ? !area.isSelected() : area.isSelected();
    COLORREF colour = ini.color().color(kColorAreas);
    if (s || (!corridor && chain->isSelected()) || (corridor && (wire || chain->isSelected())))
        colour = selectedColor(colour);
    if (highlight && s)
        colour = ini.color().color(kColorUnHighlighted);
    // Darker than the area; a hole lets the picture behind it through.
    const bool translucent = !corridor || ini.graphics().transparency;
    // Dividing by 400 instead of 255 is what darkens the colour: a component of 200 becomes 0.5
    // rather than 0.78, and the full 255 reaches only about 0.64. The low alpha of 0.1 applies to
    // fills alone. Colour and material are both set, so the shade holds with or without lighting.
    const float rgb[4] = {float(GetRValue(colour)) / 400.0f, float(GetGValue(colour)) / 400.0f,
                          float(GetBValue(colour)) / 400.0f, translucent && !wire ? 0.1f : 1.0f};
    glColor4fv(rgb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, rgb);
    const std::vector<CPoint3D> points = chainPoints(*chain);
    if (wire) {
        outline(points);
        return;
    }
    if (translucent)
        EnableGLTransparency();
    CGLTessellatedPolygon fill;
    fill.addContour(points);
    fill.Draw();
    if (translucent)
        DisableGLTransparency();
}

void CGraphicScene::drawAreaGeometry()
{
    const int n = theModel.areas(EScope::All).size();
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    // Three groups are drawn one after the other: bodies, then holes, then corridors. Finishing
    // the bodies first means that the blended fills of the holes lie over pictures already in
    // place. Within a group the outlines come before the fills; while picking the outline pass is
    // skipped, so hits come from the filled shapes.
    for (int group = 0; group < 3; ++group) {
        for (int pass = m_picking ? 1 : 0; pass < 2; ++pass) {
            const bool wire = pass == 0;
            if (wire) {
                StartWireframeDrawing(width);
            } else {
                glEnable(GL_POLYGON_OFFSET_FILL);
                // Holes and corridors lie in the plane of their area. They use a polygon offset
                // separate from that of the bodies, so that coplanar fills have a settled depth
                // order.
                StartSolidDrawing(group == 0 ? gAreaPolygonOffset : gPlatePolygonOffset);
            }
            for (int a = 1; a <= n; ++a) {
                const CArea* area = theModel.area(a, EScope::All);
                if (!isShownArea(area))
                    continue;
                if (group == 0) {
                    if (m_picking)
                        glLoadName(PickName(pickArea, a));
                    drawArea(*area, wire);
                    continue;
                }
                const bool corridor = group == 2;
                const int chains = corridor ? area->corridors() : area->holes();
                for (int k = 1; k <= chains; ++k) {
                    if (m_picking) {
                        // A hole or corridor needs both the area's number and its own to be
                        // identified, so its name comes from m_pickNames instead of PickName. Zero
                        // means there is no name for it. The chain is then not drawn, because a
                        // loaded name stays in force and its hits would count for whatever was
                        // named before.
                        const std::uint32_t name =
                            m_pickNames.areaPartName(corridor ? pickAreaCorridor : pickAreaHole, a, k);
                        if (!name)
                            continue;
                        glLoadName(name);
                    }
                    drawAreaChain(*area, k, corridor, wire);
                }
            }
            if (wire)
                EndWireframeDrawing();
            else
                EndSolidDrawing();
        }
    }
    StartSolidDrawing(gLoadPolygonOffset);
    EndSolidDrawing();
}

void CGraphicScene::drawAreaLabels()
{
    // Labels are placed by window position and angle, which change with the view. They are
    // therefore worked out at each call, outside the compiled geometry of drawAreas, and are not
    // drawn at all while picking.
    if (m_filter.windowType() != wtModel || !m_device || !m_text->isEnabled())
        return;
    const bool names = m_filter.flag(CWindowFilter::showAreaNames);
    const bool any = names || m_filter.flag(CWindowFilter::showAreaSize)
        || m_filter.flag(CWindowFilter::showAreaThickness) || m_filter.flag(CWindowFilter::showMeshText)
        || m_filter.flag(CWindowFilter::showAreaMaterial) || m_filter.flag(CWindowFilter::showAreaWeight);
    if (!any)
        return;
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    for (const CArea* area : theModel.areas(EScope::All)) {
        if (!isShownArea(area) || (highlight && !area->isSelected()))
            continue;
        CPoint3D window;
        // A centroid that has no window position gives no place for the label, so the area is
        // passed over.
        if (!GetScreenPtFrom3DPoint(pointOf(area->boundary().centroid()), &window))
            continue;
        m_text->ClearText();
        if (names)
            m_text->AddLine(area->name());
        for (const QString& line : areaLabelText(*area))
            m_text->AddLine(line);
        if (m_text->lines().isEmpty())
            continue;
        // Turned with the span direction (as it shows on the window).
        double sx = 1, sy = 0, sz = 0;
        area->spanDirection(sx, sy, sz);
        const CPoint3D c = pointOf(area->boundary().centroid());
        CPoint3D tip;
        double angle = 0.0;
        // The angle comes from projecting a second point, one unit from the centroid along the
        // span, and comparing the two window positions. The y difference is negated because window
        // y grows downwards: a tip 10 to the right with a y smaller by 10 gives atan2(10, 10), or
        // 45 degrees. If both points fall together, as when looking along the span, there is no
        // direction and the text stays level.
        if (GetScreenPtFrom3DPoint(CPoint3D(c.x + sx, c.y + sy, c.z + sz), &tip)
            && (tip.x != window.x || tip.y != window.y))
            angle = std::atan2(-(tip.y - window.y), tip.x - window.x);
        // Turning by half a circle keeps the text on the same line but readable: 120 degrees
        // becomes -60, and -135 becomes 45. Exactly 90 degrees either way is left as it is.
        if (angle > M_PI / 2 || angle < -M_PI / 2)
            angle += angle > 0 ? -M_PI : M_PI; // never upside down
        label({m_text->lines(), QPointF(int(window.x), int(window.y)), angle, CGLText::alignCenter,
               ini.color().color(kColorTitleText)},
              -1.0, false, slideAlongText(angle));
    }
    m_text->ClearText();
}

void CGraphicScene::drawAreas()
{
    trace("drawAreas");
    if (!m_filter.CanShowAreas() || theModel.areas(EScope::All).size() == 0)
        return;
    DisableGLLighting();
    // Picking draws directly, since the names have to be loaded for each object as it is drawn.
    // The labels are left out, so text can't be hit.
    if (m_picking) {
        drawAreaGeometry();
        return;
    }
    // The symbol sizes matter to this pass only while the span arrows are shown, so they enter the
    // key only then.
    drawCompiled(
        cpAreas, [this] { drawAreaGeometry(); }, planarPassKey(m_filter.flag(CWindowFilter::showSpanAxes)));
    drawAreaLabels();
}

void CGraphicScene::drawAreaVertices()
{
    trace("drawAreaVertices");
    if (!m_filter.CanShowAreas() || !m_filter.flag(CWindowFilter::showAreaVertices) || m_interactive
        || theModel.areas(EScope::All).size() == 0)
        return;
    const auto draw = [this] {
        DisableGLLighting();
        const float size = std::max(1.0f, ini.graphics().pointSize);
        for (int a = 1; a <= theModel.areas(EScope::All).size(); ++a) {
            const CArea* area = theModel.area(a, EScope::All);
            if (!isShownArea(area))
                continue;
            for (int v = 1; v <= area->vertices(); ++v) {
                const CCoordinate* p = area->vertex(v);
                // The name has to be loaded outside glBegin and glEnd, as does the point size
                // below. That is why each vertex has its own pair instead of one pair around the
                // loop.
                if (m_picking) {
                    const std::uint32_t name = m_pickNames.areaPartName(pickAreaVertex, a, v);
                    if (!name)
                        continue;
                    glLoadName(name);
                }
                const COLORREF c = ini.color().color(kColorAreaVertices);
                SetGLColor(p->isSelected() ? selectedColor(c) : c);
                glPointSize(p->isSelected() ? 2 * size : size);
                glBegin(GL_POINTS);
                glVertex3d(p->x(), p->y(), p->z());
                glEnd();
            }
        }
        // The last vertex drawn may have been a selected one at double size, so the usual size is
        // put back.
        glPointSize(size);
    };
    if (m_picking)
        draw();
    else
        drawCompiled(cpAreaVertices, draw, planarPassKey(false));
}

bool CGraphicScene::areaSideContourOn() const
{
    // Contours need a results window, a case other than a mode shape and a chosen result type.
    // drawAreaSides reads this both for the sides' colours and for binding the legend's texture,
    // so the two agree.
    const CResultCase* rc = m_filter.resultCase();
    return m_filter.windowType() == wtResults && rc && rc->type() != ercModeShape
        && m_filter.areaFilter().resultType != earNone;
}

void CGraphicScene::drawAreaSides()
{
    trace("drawAreaSides");
    if (!m_filter.CanShowAreas() || !m_filter.flag(CWindowFilter::showAreaSides) || m_interactive
        || theModel.areas(EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    // Picking needs shapes and names but no colours, so it goes without the texture even where the
    // sides are shown as contours.
    const bool contour = areaSideContourOn() && !m_picking;
    const auto draw = [this, contour] {
        DisableGLLighting();
        const float size = std::max(1.0f, ini.graphics().pointSize);
        const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
        const bool model = m_filter.windowType() == wtModel;
        // A model window shows the sides in place: with no case the scale stays 0. In other
        // windows the displacement scale applies, but results are handed to the sides only in a
        // results window, so a design window passes none.
        const CResultCase* rc = model ? nullptr : m_filter.resultCase();
        const double scale = rc ? displacementScale() : 0.0;
        const bool shrink = m_filter.flag(CWindowFilter::shrinkAreas);
        for (int a = 1; a <= theModel.areas(EScope::All).size(); ++a) {
            const CArea* area = theModel.area(a, EScope::All);
            // Outside a model window a side is drawn only if its area has result entities for its
            // sides; other areas are passed over.
            if (!isShownArea(area) || (!model && !area->hasSideResultEntities()))
                continue;
            const CResultCase* results = m_filter.windowType() == wtResults ? rc : nullptr;
            for (int i = 1; i <= area->vertices(); ++i) {
                const CAreaSide* side = area->areaSide(i);
                if (!side)
                    continue;
                if (m_picking) {
                    const std::uint32_t name = m_pickNames.areaPartName(pickAreaSide, a, i);
                    if (!name)
                        continue;
                    glLoadName(name);
                }
                // The graphics object lives for this one side. setupTextureCoords has to run on it
                // before draw(), as it prepares the coordinates that the textured drawing uses.
                CGraphicsAreaSide graphics(area, i, results);
                // Coloured through the legend's texture; a side without results plain.
                const bool textured =
                    contour && graphics.setupTextureCoords(m_filter.areaFilter(), m_resultRanges[7], m_resultRanges[6]);
                const bool s = highlight ? !side->isSelected() : side->isSelected();
                COLORREF c = s ? selectedColor(ini.color().color(kColorMembers)) : ini.color().color(kColorAreaSides);
                // White leaves the legend's colours untinted where the texture is multiplied with
                // the current colour. In a report the unhighlighted colour below still takes over,
                // also for a textured side.
                if (textured)
                    c = RGB(255, 255, 255);
                if (highlight && s)
                    c = ini.color().color(kColorUnHighlighted);
                SetGLColor(c);
                ApplyAmbientGLMaterial(c);
                const float width = s ? 2 * size : size;
                glLineWidth(width);
                // The texture is bound for the whole pass, so a side without results switches it
                // off just for its own drawing. Switching it on again at once keeps the next side
                // from losing its contour.
                if (contour && !textured)
                    glDisable(GL_TEXTURE_1D);
                graphics.draw(scale, shrink, width, !m_picking);
                if (contour && !textured)
                    glEnable(GL_TEXTURE_1D);
            }
        }
        glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
    };
    if (m_picking) {
        draw();
        return;
    }
    // The texture is bound around drawCompiled and not inside the lambda, so it is in force
    // whether the sides are drawn anew or from the compiled pass.
    if (contour)
        m_areaSideBar.bindTexture();
    drawCompiled(cpAreaSides, draw, planarPassKey(false));
    if (contour)
        EndGLTextureMode();
}

// ---------------------------------------------------------------------------------------------
// Plates

bool CGraphicScene::plateContourOn() const
{
    const CResultCase* rc = m_filter.resultCase();
    return m_filter.windowType() == wtResults && rc && rc->type() != ercModeShape
        && m_filter.plateFilter().resultType != 0;
}

QStringList CGraphicScene::plateLabelText(const CPlanar& plate) const
{
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    QStringList pieces;
    if (m_filter.flag(CWindowFilter::showPlateThickness))
        pieces << QStringLiteral("t=%1").arg(Units::show(unSmallLength, plate.thickness(), units));
    if (m_filter.flag(CWindowFilter::showPlateWeight))
        pieces << QStringLiteral("W=%1").arg(Units::show(unForce, plate.weight(), units));
    if (m_filter.flag(CWindowFilter::showPlateMaterial))
        pieces << plate.material().name();
    if (m_filter.flag(CWindowFilter::showPlateArea))
        pieces << QStringLiteral("A=%1").arg(Units::show(unSectionArea, plate.area(), units));
    return twoLines(pieces);
}

QStringList CGraphicScene::plateLabelLines(const CPlanar& plate) const
{
    // What is listed depends on the window: results windows give the name alone, model windows the
    // name and the chosen properties, and design windows the same but only while unity checks are
    // shown. Other windows get an empty list, which makes drawPlateLabels skip the plate.
    const int type = m_filter.windowType();
    const bool names = m_filter.flag(CWindowFilter::showPlateNames);
    QStringList lines;
    if (type == wtResults) {
        if (names)
            lines << plate.name();
        return lines;
    }
    if (type != wtModel && (type != wtDesign || !m_filter.flag(CWindowFilter::showPlateUnityChecks)))
        return lines;
    if (names)
        lines << plate.name();
    lines << plateLabelText(plate);
    if (type != wtDesign || !m_filter.flag(CWindowFilter::showDesignMeshNames))
        return lines;
    // isPlateMeshed gives the number of the design mesh that holds the plate. Meshes count from 1,
    // so anything below that means the plate is in none.
    const int index = theMeshManager.isPlateMeshed(&plate);
    const CDesignMesh* mesh = index >= 1 ? theMeshManager.mesh(index, false) : nullptr;
    if (!mesh || !m_filter.nameFilter(CWindowFilter::designMeshFilter).passes(mesh->name()))
        return lines;
    // With plate names on, the first line is the plate's own name and the mesh's name takes its
    // place. With nothing listed yet, the mesh's name becomes the only line.
    if (lines.isEmpty())
        lines << mesh->name();
    else
        lines[0] = mesh->name();
    return lines;
}

CGraphicScene::SUnityColor CGraphicScene::plateUnityColor(const CPlanar& plate, COLORREF own) const
{
    SUnityColor c;
    c.rgba = {float(GetRValue(own)) / 255.0f, float(GetGValue(own)) / 255.0f, float(GetBValue(own)) / 255.0f, 1.0f};
    // The stipple value tells drawPlateKind what to do: -1 leaves the stipple state alone, while 0
    // makes it switch both polygon and line stippling off.
    c.stipple = -1; // unchanged
    // The report's highlighting is decided before the mesh is looked up, so an unselected plate
    // gets the unhighlighted colour whether or not it belongs to a design mesh.
    if (m_filter.flag(CWindowFilter::highlightReport) && !plate.isSelected()) {
        const COLORREF u = ini.color().color(kColorUnHighlighted);
        c.rgba = {float(GetRValue(u)) / 255.0f, float(GetGValue(u)) / 255.0f, float(GetBValue(u)) / 255.0f, 1.0f};
        return c;
    }
    const int index = theMeshManager.isPlateMeshed(&plate);
    const CDesignMesh* mesh = index >= 1 ? theMeshManager.mesh(index, false) : nullptr;
    if (!mesh)
        return c; // its own colour, the stipples as they are
    c.stipple = 0;
    // A plate design module gives the unity checks of the mesh's plates; until it has, the checks
    // are not valid and the plate is a half-transparent grey.
    const double u = 0.0;
    const double limit = ini.design().unityLimit;
    if (!mesh->areUnityChecksValid() || u <= 0) {
        c.rgba = {0.5f, 0.5f, 0.5f, 0.5f};
        return c;
    }
    const SUnityColor member = UnityColor(true, true, u, false, limit);
    c.rgba = member.rgba;
    c.rgba[2] = std::min(c.rgba[2], 1.0f);
    return c;
}

// Draws the model's plates or the meshed ones, as outlines or filled. Wire and solid modes share
// the loop so that both make the same choice of plates and use the same displacement scale. The
// caller sets up the drawing mode, lighting and texture around it.
void CGraphicScene::drawPlateKind(bool meshed, bool solid)
{
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::plateNameFilter);
    const int n = meshed ? theModel.meshed_planars() : theModel.elements(eePlanar, EScope::All).size();
    const int type = m_filter.windowType();
    const double scale = displacementScale();
    const bool contour = plateContourOn() && solid;
    const CResultCase* rc = m_filter.resultCase();
    // Meshed plates have their results (and so their displaced corners) by their place in their
    // area's mesh.
    std::unordered_map<std::uint32_t, int> meshedPlace;
    // Meshed plates are numbered from 0 and the model's from 1, so three plates run 0 to 2 or 1 to
    // 3. The place counts per owning area: owners 7, 7, 9, 7 give places 0, 1, 0, 2. If a hidden
    // plate were left out of the count, the plates after it would be given their neighbours'
    // results.
    for (int i = meshed ? 0 : 1; meshed ? i < n : i <= n; ++i) {
        const CPlanar* plate = meshed ? theModel.meshed_planar(i)
                                      : static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
        if (!plate)
            continue;
        // Counted before any plate is skipped: the place in the mesh is among all of the area's.
        const int place = meshed ? meshedPlace[plate->areaOwner()]++ : 0;
        if (!m_filter.isVisible(plate) || (!meshed && !names.passes(plate->name())))
            continue;
        // A meshed plate is shown or hidden with the area it came from, including that area's name
        // filter; the plate name filter applies to the model's own plates only.
        if (meshed && !isShownArea(modelLookup::area(plate->areaOwner())))
            continue;
        CPoint3D corners[4];
        // Corners() returns how many of the four entries it filled. With 0 there is nothing to
        // draw, and drawPlateLabels also relies on this check before dividing by the count.
        const int count = CGraphicsPlate::Corners(*plate, corners);
        if (count == 0)
            continue;
        // Plates whose hull can't be hit are dropped before they are named and drawn, which spares
        // most of the work where a click touches few plates in a fine mesh.
        if (m_picking) {
            double hull[4][3];
            for (int k = 0; k < count; ++k)
                hull[k][0] = corners[k].x, hull[k][1] = corners[k].y, hull[k][2] = corners[k].z;
            if (!mayHitHull(hull, count, 2.0))
                continue;
            glLoadName(meshed ? PickName(pickMeshedPlate, i) : PickName(pickPlate, i));
        }
        // Results are looked up only in a results window. The model's plates are found by
        // themselves, the meshed ones by area and place. The pointer may be null, and the contour
        // step below then falls back to the plain colour.
        const CResult* result = !rc || type != wtResults ? nullptr
            : meshed                                     ? rc->meshedPlateResult(plate->areaOwner(), place, plate)
                                                         : rc->result(plate);
        CGraphicsPlate graphics(plate);
        if (meshed)
            graphics.setMeshedResult(result);
        // The wire mode ends here for each plate: it needs neither unity colours nor texture
        // coordinates, and while picking not even a colour.
        if (!solid) {
            if (!m_picking)
                SetGLColor(objectColor(plate, !meshed));
            graphics.draw(*this, CGraphicsPlate::dmWire, scale);
            continue;
        }
        const COLORREF own = objectColor(plate, false);
        if (type == wtDesign) {
            const SUnityColor c = plateUnityColor(*plate, own);
            if (c.stipple == 0) {
                glDisable(GL_POLYGON_STIPPLE);
                glDisable(GL_LINE_STIPPLE);
            }
            glColor4fv(c.rgba.data());
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, c.rgba.data());
        } else {
            // A plate that is to be contoured starts out white so that the legend's colours come
            // through untinted. If it turns out to have no result, its own colour is set again
            // below.
            const COLORREF c = contour ? RGB(255, 255, 255) : own;
            // A model window's plates are translucent with the setting "Transparency".
            const float alpha = type == wtModel && ini.graphics().transparency ? 0.75f : 1.0f;
            SetGLColor(c, alpha);
            ApplyAmbientGLMaterial(c, alpha);
        }
        // This call does more than test: it prepares the texture coordinates for the draw() after
        // it. It is reached only with contours on, so the texture is switched off and on again
        // only where it was bound.
        if (contour && rc
            && !graphics.setupTextureCoords(m_filter.plateFilter(), result, m_resultRanges[5], m_resultRanges[4])) {
            // A plate without a result is drawn in its own colour, untouched by the texture.
            glDisable(GL_TEXTURE_1D);
            SetGLColor(own);
            graphics.draw(*this, CGraphicsPlate::dmSolid, scale);
            glEnable(GL_TEXTURE_1D);
            continue;
        }
        graphics.draw(*this, CGraphicsPlate::dmSolid, scale);
    }
}

void CGraphicScene::drawPlateOutlines(bool meshed)
{
    // Plate outlines are half as wide as other lines but at least 1: a line width of 3 gives 1.5,
    // while 1 stays 1. drawPlates and drawMeshedPlates set the full width again after their
    // passes.
    glLineWidth(std::max(1.0f, 0.5f * ini.graphics().lineWidth));
    StartWireframeDrawing(std::max(1.0f, 0.5f * ini.graphics().lineWidth));
    drawPlateKind(meshed, false);
    // The undisplaced shape, dashed, under a displaced one.
    if (m_filter.windowType() == wtResults && m_filter.resultCase() && m_filter.flag(CWindowFilter::showUndisplaced)
        && m_filter.flag(CWindowFilter::showDisplaced) && !m_picking) {
        glEnable(GL_LINE_STIPPLE);
        // The pattern has eight bits on and eight off, each stretched by the factor 2, which gives
        // dashes and gaps of 16 pixels.
        glLineStipple(2, 0x00FF);
        // The inverse of the background colour keeps the dashed shape visible whatever background
        // the user has chosen.
        SetGLColor(InverseColor(ini.color().color(kColorWindowBackground)));
        const int n = meshed ? theModel.meshed_planars() : theModel.elements(eePlanar, EScope::All).size();
        for (int i = meshed ? 0 : 1; meshed ? i < n : i <= n; ++i) {
            const CPlanar* plate = meshed ? theModel.meshed_planar(i)
                                          : static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
            if (plate && m_filter.isVisible(plate))
                CGraphicsPlate(plate).draw(*this, CGraphicsPlate::dmUndisplaced, 0.0);
        }
        glDisable(GL_LINE_STIPPLE);
    }
    EndWireframeDrawing();
}

void CGraphicScene::drawPlateSolids(bool meshed)
{
    // Lighting is used only in a rendered view without contours. Shading would change the colours
    // by the plate's slope, and they could no longer be matched with the legend.
    const bool lit = m_filter.flag(CWindowFilter::pictureView) && ini.graphics().lighting && !plateContourOn();
    if (lit)
        ApplyDefaultGLLight();
    StartSolidDrawing(gPlatePolygonOffset);
    drawPlateKind(meshed, true);
    EndSolidDrawing();
    // Stippling is global state, so it is cleared here to keep whatever the plates used out of the
    // passes that follow.
    glDisable(GL_POLYGON_STIPPLE);
    glDisable(GL_LINE_STIPPLE);
    if (lit)
        DisableGLLighting();
}

void CGraphicScene::drawPlateLabels(bool meshed)
{
    if (!m_device || !m_text->isEnabled())
        return;
    const int type = m_filter.windowType();
    const bool names = m_filter.flag(CWindowFilter::showPlateNames);
    bool any = false;
    if (type == wtModel || type == wtDesign)
        any = names || m_filter.flag(CWindowFilter::showPlateThickness)
            || m_filter.flag(CWindowFilter::showPlateMaterial) || m_filter.flag(CWindowFilter::showPlateArea)
            || m_filter.flag(CWindowFilter::showPlateWeight);
    else if (type == wtResults)
        any = names;
    // A design window narrows the choice made above: without unity checks there are no labels at
    // all. With them a property or name is enough, or the names of design meshes if there are any.
    if (type == wtDesign)
        any = m_filter.flag(CWindowFilter::showPlateUnityChecks)
            && (any || (m_filter.flag(CWindowFilter::showDesignMeshNames) && theMeshManager.meshes(false) > 0));
    // Meshed plates show filled, and so labelled, only in result and design windows.
    if (!any || (meshed && type == wtModel))
        return;
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const CNameFilter& filterNames = m_filter.nameFilter(CWindowFilter::plateNameFilter);
    const int n = meshed ? theModel.meshed_planars() : theModel.elements(eePlanar, EScope::All).size();
    for (int i = meshed ? 0 : 1; meshed ? i < n : i <= n; ++i) {
        const CPlanar* plate = meshed ? theModel.meshed_planar(i)
                                      : static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
        if (!plate || !m_filter.isVisible(plate) || (!meshed && !filterNames.passes(plate->name()))
            || (highlight && !plate->isSelected()))
            continue;
        if (meshed && !isShownArea(modelLookup::area(plate->areaOwner())))
            continue;
        CPoint3D corners[4];
        const int count = CGraphicsPlate::Corners(*plate, corners);
        if (count == 0)
            continue;
        CPoint3D centre;
        // The label sits at the mean of the corners, whether there are three or four: x values of
        // 0, 4, 4 and 0 give 2.
        for (int k = 0; k < count; ++k)
            centre.x += corners[k].x / count, centre.y += corners[k].y / count, centre.z += corners[k].z / count;
        CPoint3D window, along;
        if (!GetScreenPtFrom3DPoint(centre, &window))
            continue;
        m_text->ClearText();
        for (const QString& line : plateLabelLines(*plate))
            m_text->AddLine(line);
        if (m_text->lines().isEmpty())
            continue;
        // Turned with the plate's x axis as it shows on the window (a meshed plate's stays level).
        double angle = 0.0;
        if (!meshed) {
            double m[3][3];
            plate->transformationMatrix(m);
            if (GetScreenPtFrom3DPoint(CPoint3D(centre.x + m[0][0], centre.y + m[0][1], centre.z + m[0][2]), &along)
                && (along.x != window.x || along.y != window.y))
                angle = std::atan2(-(along.y - window.y), along.x - window.x);
            // As with the area labels, an angle beyond a quarter turn is turned by half a circle
            // so the text reads from left to right: 150 degrees becomes -30.
            if (angle > M_PI / 2 || angle < -M_PI / 2)
                angle += angle > 0 ? -M_PI : M_PI;
        }
        RecordGL("Text", {window.x, window.y, angle, double(ini.color().color(kColorTitleText))}, {centre},
                 m_text->lines());
        label({m_text->lines(), QPointF(int(window.x), int(window.y)), angle, CGLText::alignCenter,
               ini.color().color(kColorTitleText)},
              -1.0, false, slideAlongText(angle));
    }
    m_text->ClearText();
}

void CGraphicScene::drawPlates()
{
    trace("drawPlates");
    if (!m_filter.CanShowPlates() || theModel.elements(eePlanar, EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    DisableGLLighting();
    // Only the filled plates are drawn for picking. A click inside a plate then finds it, and the
    // outlines would add nothing but a second hit on the same plate.
    if (m_picking) {
        StartSolidDrawing(gPlatePolygonOffset);
        drawPlateKind(false, true);
        EndSolidDrawing();
        return;
    }
    const double key = planarPassKey(m_filter.flag(CWindowFilter::showPlateLocalAxes));
    drawCompiled(
        cpPlatesWire, [this] { drawPlateOutlines(false); }, key);
    const bool contour = plateContourOn();
    // The texture is bound only after the outlines have been drawn, since with it in force they
    // would be coloured by the legend too.
    if (contour)
        m_plateBar.bindTexture();
    drawCompiled(
        cpPlates, [this] { drawPlateSolids(false); }, key);
    if (contour)
        EndGLTextureMode();
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
    drawPlateLabels(false);
}

void CGraphicScene::drawMeshedPlates()
{
    trace("drawMeshedPlates");
    if (!m_filter.CanShowAreas() || !m_filter.flag(CWindowFilter::showMeshedPlates) || m_interactive
        || theAreaManager.meshingInProgress() || theModel.areas(EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    // The mesh is locked from before the first count until the drawing is done, so the number of
    // plates and the plates themselves stay in step. An early return added between here and the
    // unlock below would leave it locked.
    theModel.meshed_lockData();
    if (theModel.meshed_planars() > 0) {
        DisableGLLighting();
        const int type = m_filter.windowType();
        if (m_picking) {
            // Picking follows what the window shows: a model window has only the outlines of the
            // meshed plates, so only those can be hit and a click between them reaches the area.
            // Elsewhere the filled plates are used.
            if (type != wtModel) {
                StartSolidDrawing(gPlatePolygonOffset);
                drawPlateKind(true, true);
                EndSolidDrawing();
            } else {
                StartWireframeDrawing(1.0f);
                drawPlateKind(true, false);
                EndWireframeDrawing();
            }
        } else {
            const double key = planarPassKey(false);
            drawCompiled(
                cpMeshedPlatesWire, [this] { drawPlateOutlines(true); }, key);
            // The filled plates only in result and design windows, coloured by their results as
            // the plates are.
            const bool contour = plateContourOn();
            if (contour)
                m_plateBar.bindTexture();
            if (type != wtModel)
                drawCompiled(
                    cpMeshedPlates, [this] { drawPlateSolids(true); }, key);
            if (contour)
                EndGLTextureMode();
            glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
            drawPlateLabels(true);
        }
    }
    theModel.meshed_unlockData();
    StartSolidDrawing(gLoadPolygonOffset);
    EndSolidDrawing();
}

void CGraphicScene::drawMeshedNodes()
{
    trace("drawMeshedNodes");
    if (!m_filter.CanShowAreas() || !m_filter.CanShowNodes() || !m_filter.flag(CWindowFilter::showMeshedPlates)
        || theAreaManager.meshingInProgress() || theModel.areas(EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    // Held over the drawing and its compilation, as in drawMeshedPlates. The checks that can leave
    // the method come before it, so the unlock at the end is reached.
    theModel.meshed_lockData();
    const auto draw = [this] {
        DisableGLLighting();
        SetGLColor(ini.color().color(kColorMeshedNodes));
        glPointSize(std::max(1.0f, ini.graphics().pointSize));
        // Meshed nodes count from 0, and the pick name carries that same index. The loop must keep
        // it even when it passes over hidden nodes.
        for (int i = 0; i < theModel.meshed_nodes(); ++i) {
            const CNode* node = theModel.meshed_node(i);
            if (!node || !m_filter.isVisible(node))
                continue;
            if (m_picking)
                glLoadName(PickName(pickMeshedNode, i));
            glBegin(GL_POINTS);
            glVertex3d(node->x(), node->y(), node->z());
            glEnd();
        }
    };
    if (theModel.meshed_nodes() > 0) {
        if (m_picking)
            draw();
        else
            drawCompiled(cpMeshedNodes, draw, planarPassKey(false));
    }
    theModel.meshed_unlockData();
}

// ---------------------------------------------------------------------------------------------
// Design-mesh axes

bool CGraphicScene::meshFrame(const CDesignMesh& mesh, double origin[3], double axes[3][3], double& thickness)
{
    // A mesh of an area: the area's centroid and axes; else its plates' mean centre and the first
    // plate's axes.
    if (const CArea* area = mesh.areaParent()) {
        // An area that doesn't form a plane has no usable axes, so the method reports failure and
        // drawMeshAxes leaves the mesh out.
        if (!area->formsAPlane())
            return false;
        const CCoordinate c = area->boundary().centroid();
        origin[0] = c.x(), origin[1] = c.y(), origin[2] = c.z();
        area->localAxes(axes);
        thickness = area->meshThickness();
        return true;
    }
    int count = 0;
    origin[0] = origin[1] = origin[2] = 0;
    for (int i = 1; i <= mesh.plates(); ++i) {
        const CPlanar* plate = mesh.plate(i);
        CPoint3D corners[4];
        const int n = plate ? CGraphicsPlate::Corners(*plate, corners) : 0;
        if (n == 0)
            continue;
        // The first plate that has corners gives the axes and the thickness for the whole mesh;
        // the later ones only add to the mean centre. Passed-over plates don't count, so count ==
        // 0 still marks the first usable one.
        if (count == 0) {
            plate->transformationMatrix(axes);
            thickness = plate->thickness();
        }
        double x = 0, y = 0, z = 0;
        plate->centroid(x, y, z);
        origin[0] += x, origin[1] += y, origin[2] += z;
        ++count;
    }
    // With no usable plate the axes and thickness were not set, so the caller must not read them
    // after a false result. Returning here also avoids dividing by zero below.
    if (count == 0)
        return false;
    // A plain mean of the centroids, not weighted by plate size: centres at x = 0, 0 and 6 give 2
    // however large each plate is.
    for (int k = 0; k < 3; ++k)
        origin[k] /= count;
    return true;
}

void CGraphicScene::drawMeshAxes()
{
    trace("drawMeshAxes");
    if (!m_filter.flag(CWindowFilter::showMeshLocalAxes) || theMeshManager.meshes(false) == 0)
        return;
    const auto draw = [this] {
        DisableGLLighting();
        glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
        const double size = 2.0 * ini.graphics().symbolSize;
        for (int i = 1; i <= theMeshManager.meshes(false); ++i) {
            const CDesignMesh* mesh = theMeshManager.mesh(i, false);
            double origin[3], axes[3][3], thickness = 0;
            if (!mesh || !meshFrame(*mesh, origin, axes, thickness))
                continue;
            SetGLColor(ini.color().color(kColorDesignMeshes));
            ApplyAmbientGLMaterial(ini.color().color(kColorDesignMeshes));
            // Each mesh gets its own pushed matrix, because the translations below build on one
            // another and would otherwise carry over to the next mesh.
            glPushMatrix();
            glTranslated(origin[0], origin[1], origin[2]);
            // The three axes are laid out as columns, as OpenGL reads them. Afterwards a
            // translation along z moves along the mesh's normal axis, which the two steps below
            // depend on.
            const GLdouble frame[16] = {axes[0][0], axes[0][1], axes[0][2], 0, axes[1][0], axes[1][1], axes[1][2], 0,
                                        axes[2][0], axes[2][1], axes[2][2], 0, 0,          0,          0,          1};
            glMultMatrixd(frame);
            glTranslated(0, 0, 1.0);
            DrawLocalAxesArrows(size, true, false, true);
            // The other side of the mesh, below its thickness in a rendered view.
            glTranslated(0, 0, -2.0 - (m_filter.flag(CWindowFilter::pictureView) ? 1.2 * thickness : 0.0));
            DrawLocalAxesArrows(size, true, false, true);
            glPopMatrix();
        }
    };
    // The arrows are scaled by the symbol size, so the key includes the sizes.
    drawCompiled(cpMeshAxes, draw, planarPassKey(true));
}
