#include "graphics/GraphicScene.h"

#include "QMTCore/gui/GLDrawing.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Element.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Support.h"

#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

CGraphicScene::CGraphicScene()
    : m_text(ini.graphics().textureFonts ? static_cast<CGLText*>(&m_textureText) : &m_outlineText),
      m_labelText(ini.graphics().textureFonts)
{
}

CGraphicScene::~CGraphicScene()
{
    releaseCompiled();
}

void CGraphicScene::releaseCompiled()
{
    const bool current = QOpenGLContext::currentContext() != nullptr;
    for (Compiled& c : m_compiled) {
        if (c.list && current)
            glDeleteLists(c.list, 1);
        c = Compiled();
    }
}

void CGraphicScene::clearFonts()
{
    m_text->ClearFonts();
    m_labelText.ClearFonts();
}

void CGraphicScene::beginInteractiveDrawing()
{
    m_interactive = true;
    disableText();
}

void CGraphicScene::endInteractiveDrawing()
{
    m_interactive = false;
    enableText();
}

double CGraphicScene::displacementScale() const
{
    if (!m_filter.flag(CWindowFilter::showDisplaced))
        return 0.0;
    return m_filter.userScaleFactor() * m_filter.internalScaleFactor();
}

void CGraphicScene::trace(const char* routine)
{
    if (m_trace)
        m_trace->emplace_back(routine);
}

// ---------------------------------------------------------------------------------------------
// Colours

COLORREF CGraphicScene::selectionColor(int entry, bool selected) const
{
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool s = highlight ? !selected : selected;
    COLORREF c = ini.color().color(entry);
    if (s)
        c = highlight ? ini.color().color(kColorUnHighlighted) : InverseColor(c);
    return c;
}

COLORREF CGraphicScene::objectColor(const CElement* element, bool wire) const
{
    if (!element)
        return 0;
    const CColorSection& colours = ini.color();
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool selected = element->isSelected();
    const bool s = highlight ? !selected : selected;
    int mode = m_filter.colorMode();
    if (m_filter.flag(CWindowFilter::pictureView) && m_filter.windowType() == wtModel)
        mode = 2;
    COLORREF c = 0;
    bool named = false;
    if (mode == 1) {
        // The first name prefix that begins the name gives the colour; otherwise the kind's.
        named = ini.objectColors().colorFor(element->name(), c);
    }
    if (mode == 2) {
        c = element->material().color();
    } else if (!named) {
        switch (element->elementType()) {
        case eeSpring:
            c = colours.color(kColorSpringSupports);
            if (s)
                c = InverseColor(c);
            break;
        case eePlanar: {
            const auto* plate = static_cast<const CPlanar*>(element);
            c = colours.color(plate->areaOwner() ? kColorMeshedPlates : kColorPlates);
            break;
        }
        case eeCable:
            c = !wire && m_filter.cableFilter().contour ? RGB(255, 255, 255) : colours.color(kColorCables);
            if (s)
                c = InverseColor(c);
            break;
        default: {
            const auto* member = element->elementType() == eeMember ? static_cast<const CMember*>(element) : nullptr;
            if (!wire && m_filter.memberFilter().contour)
                c = RGB(255, 255, 255);
            else if (member && (member->isARigidLink() || member->isADragStrut()))
                c = colours.color(kColorRigidLinks);
            else
                c = colours.color(kColorMembers);
            break;
        }
        }
    }
    if (!highlight)
        return selected && wire ? colours.color(kColorSelectedWireframe) : c;
    if (!selected)
        return colours.color(kColorUnHighlighted);
    return wire ? DarkenColor(DarkenColor(c)) : c;
}

// ---------------------------------------------------------------------------------------------
// Passes

void CGraphicScene::drawModelRoutines()
{
    drawNodes();
    drawMeshedNodes();
    drawNodeResults();
    drawSupports();
    drawMeshedSupports();
    drawFoundations();
    drawSprings();
    drawRigidDiaphragms();
    drawAreas();
    drawAreaVertices();
    drawAreaSides();
    drawPlates();
    drawMeshedPlates();
    drawMeshAxes();
    drawMembers();
    drawCables();
    drawNodalLoads();
    drawMemberLoads();
    drawPlateLoads();
    drawMovingLoads();
    drawAreaLoads();
    drawAreaSideLoads();
    drawRigidDiaphragmLoads();
    drawBracing();
    drawConnections();
}

void CGraphicScene::drawAll(const QPaintDevice* device)
{
    if (!device)
        return;
    m_device = device;
    drawBanner();
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    drawModelRoutines();
    drawLegend(1.0);
}

void CGraphicScene::drawForPrint(const QPaintDevice* device, int printScale)
{
    if (!device)
        return;
    m_device = device;
    m_text->SetPrintScale(printScale);
    drawBanner();
    drawModelRoutines();
    drawLegend(printScale);
    m_text->SetPrintScale(1);
}

void CGraphicScene::drawForPick(const QPaintDevice* device)
{
    if (!device)
        return;
    m_picking = true;
    loadCullMatrix();
    disableText();
    drawNodes();
    drawMeshedNodes();
    drawMembers();
    drawNodeResults();
    drawMeshedSupports();
    drawFoundations();
    drawSprings();
    drawRigidDiaphragms();
    drawAreas();
    drawAreaVertices();
    drawAreaSides();
    drawPlates();
    drawMeshedPlates();
    drawCables();
    drawNodalLoads();
    drawMemberLoads();
    drawPlateLoads();
    drawMovingLoads();
    drawAreaLoads();
    drawAreaSideLoads();
    drawRigidDiaphragmLoads();
    drawConnections();
    enableText();
    m_picking = false;
}

void CGraphicScene::drawMembersForPick(const QPaintDevice* device)
{
    if (!device)
        return;
    m_picking = true;
    loadCullMatrix();
    const bool overlay = m_filter.flag(CWindowFilter::wireFrameOverlay);
    m_filter.setFlag(CWindowFilter::wireFrameOverlay, false);
    disableText();
    drawMembers();
    enableText();
    m_filter.setFlag(CWindowFilter::wireFrameOverlay, overlay);
    m_picking = false;
}

void CGraphicScene::drawBanner()
{
    trace("drawBanner");
    m_text->ClearText();
    const COLORREF colour = LightenColor(InverseColor(ini.color().color(kColorWindowBackground)));
    int sizeFactor = 3;
    const int type = m_filter.windowType();
    if (type == wtDesign) {
        if (theProject.designCriteria().designMode() == 2) {
            m_text->AddLine(QStringLiteral("Re-enable to get design results."));
            m_text->AddLine(QStringLiteral("Unity Checks are Suppressed!"));
        } else if (theProject.designLoadCases(1) + theProject.designLoadCases(2) == 0) {
            m_text->AddLine(QStringLiteral("Create in Load Case Manager!"));
            m_text->AddLine(QStringLiteral("No Strength Load Combinations Exist."));
        } else if (theProject.designLoadCases(1, true) + theProject.designLoadCases(2, true) == 0) {
            m_text->AddLine(QStringLiteral("Analyze to get Design Checks!"));
            m_text->AddLine(QStringLiteral("No Strength Design Results to Check."));
        } else if (!theProject.designCasesHaveValidResults()) {
            m_text->AddLine(QStringLiteral("Check for Analysis Errors."));
            m_text->AddLine(QStringLiteral("Not all Design Load Cases have Results."));
        }
    } else if (type == wtResults && !m_filter.resultCase()) {
        sizeFactor = 2;
        m_text->AddLine(QStringLiteral("If analysis failed, Report View may help."));
        m_text->AddLine(QStringLiteral("You may need to correct your model or loads."));
        m_text->AddLine(QStringLiteral("No analysis results to display."));
    }
    if (m_text->lines().isEmpty())
        return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    m_text->SetHAlignment(CGLText::alignCenter);
    m_text->SetTransparency(0.1f);
    m_text->Draw(m_device, font.face, font.size * sizeFactor, colour, viewport[2] / 2, viewport[3] / 2, 0.0, 1);
    m_text->SetTransparency(1.0f);
    m_text->SetHAlignment(CGLText::alignLeft);
}

// ---------------------------------------------------------------------------------------------
// Compiled passes

void CGraphicScene::updateStamp()
{
    const CGraphicsSection& g = ini.graphics();
    DrawState now;
    now.filter = m_filter;
    // The camera of a saved view does not change the picture's content.
    now.filter.setCamera(CWindowFilter::Camera());
    now.model = m_modelGeneration;
    now.selection = CData::selectionGeneration();
    now.names = CData::nameGeneration();
    now.lineWidth = g.lineWidth;
    now.pointSize = g.pointSize;
    now.colours = {ini.color().color(kColorNodes), ini.color().color(kColorMembers), ini.color().color(kColorCables),
                   ini.color().color(kColorNodalSupports)};
    now.vertical = theProject.designCriteria().getVerticalDirection();
    if (!(now == m_drawState)) {
        m_drawState = std::move(now);
        ++m_stamp;
    }
}

void CGraphicScene::drawCompiled(ETCompiled pass, const std::function<void()>& draw, double key)
{
    updateStamp();
    Compiled& c = m_compiled[size_t(pass)];
    if (c.list && c.stamp == m_stamp && c.key == key) {
        ++m_replays;
        glCallList(c.list);
        return;
    }
    if (!c.list)
        c.list = glGenLists(1);
    ++m_rebuilds;
    if (!c.list) {
        // No list could be made: drawn as it is, and tried again next time.
        draw();
        return;
    }
    glNewList(c.list, GL_COMPILE_AND_EXECUTE);
    draw();
    glEndList();
    if (glGetError() != GL_NO_ERROR) {
        glDeleteLists(c.list, 1);
        c = Compiled();
        return;
    }
    c.stamp = m_stamp;
    c.key = key;
}

void CGraphicScene::loadCullMatrix()
{
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += proj[k * 4 + row] * model[col * 4 + k];
            m_cull[col * 4 + row] = sum;
        }
    // One window pixel in normalised coordinates: of the pick rectangle while picking, else of
    // the viewport.
    const double w = m_camera.picking ? m_camera.pickSize[0] : viewport[2];
    const double h = m_camera.picking ? m_camera.pickSize[1] : viewport[3];
    m_cullPixelW = 2.0 / std::max(1.0, w);
    m_cullPixelH = 2.0 / std::max(1.0, h);
}

bool CGraphicScene::mayHit(const double lo[3], const double hi[3], double glyphPixels) const
{
    if (!m_picking || !m_pickCulling)
        return true;
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (int i = 0; i < 8; ++i) {
        const double p[3] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
        double clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = m_cull[row] * p[0] + m_cull[4 + row] * p[1] + m_cull[8 + row] * p[2] + m_cull[12 + row];
        if (!(clip[3] > 0))
            return true; // behind the eye of a perspective: not culled
        const double x = clip[0] / clip[3], y = clip[1] / clip[3];
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    const double gx = glyphPixels * m_cullPixelW, gy = glyphPixels * m_cullPixelH;
    return xmax >= -1 - gx && xmin <= 1 + gx && ymax >= -1 - gy && ymin <= 1 + gy;
}

// ---------------------------------------------------------------------------------------------
// Routines

void CGraphicScene::drawNodeGeometry(bool picking)
{
    const CGraphicsSection& g = ini.graphics();
    const float size = std::max(1.0f, g.pointSize);
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    const int n = theModel.nodes(false);
    // Selected nodes are drawn twice the size; the two sizes make two runs of points.
    for (int selectedRun = 0; selectedRun < 2; ++selectedRun) {
        glPointSize(selectedRun ? 2 * size : size);
        if (!picking)
            glBegin(GL_POINTS);
        for (int i = 1; i <= n; ++i) {
            const CNode* node = theModel.node(i, false);
            if (!node || node->isSelected() != bool(selectedRun) || !m_filter.isVisible(node) || !names.passes(node->name()))
                continue;
            if (picking) {
                const double p[3] = {node->x(), node->y(), node->z()};
                if (!mayHit(p, p, selectedRun ? 2 * size : size))
                    continue;
                glLoadName(PickName(pickNode, i));
                glBegin(GL_POINTS);
                glVertex3dv(p);
                glEnd();
                continue;
            }
            SetGLColor(selectionColor(kColorNodes, node->isSelected()));
            glVertex3d(node->x(), node->y(), node->z());
        }
        if (!picking)
            glEnd();
    }
}

void CGraphicScene::drawLineElements(int kind, int pickKind, bool picking)
{
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    const CNameFilter& names =
        m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
    const int n = theModel.elements(kind, false);
    // Selected elements are drawn twice as wide (without highlighting).
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    for (int selectedRun = 0; selectedRun < 2; ++selectedRun) {
        const float w = selectedRun && !highlight ? 2 * width : width;
        glLineWidth(w);
        if (!picking)
            glBegin(GL_LINES);
        for (int i = 1; i <= n; ++i) {
            const CElement* e = theModel.element(kind, i, false);
            const CNode* a = e ? e->node(1) : nullptr;
            const CNode* b = e ? e->node(2) : nullptr;
            if (!a || !b || e->isSelected() != bool(selectedRun) || !m_filter.isVisible(e) || !names.passes(e->name()))
                continue;
            if (picking) {
                const double lo[3] = {std::min(a->x(), b->x()), std::min(a->y(), b->y()), std::min(a->z(), b->z())};
                const double hi[3] = {std::max(a->x(), b->x()), std::max(a->y(), b->y()), std::max(a->z(), b->z())};
                if (!mayHit(lo, hi, w))
                    continue;
                glLoadName(PickName(pickKind, i));
                glBegin(GL_LINES);
                glVertex3d(a->x(), a->y(), a->z());
                glVertex3d(b->x(), b->y(), b->z());
                glEnd();
                continue;
            }
            SetGLColor(objectColor(e, false));
            glVertex3d(a->x(), a->y(), a->z());
            glVertex3d(b->x(), b->y(), b->z());
        }
        if (!picking)
            glEnd();
    }
    glLineWidth(width);
}

void CGraphicScene::drawNodes()
{
    trace("drawNodes");
    if (!m_filter.CanShowNodes() || theModel.nodes(false) == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    if (m_picking) {
        drawNodeGeometry(true);
        return;
    }
    DisableGLLighting();
    drawCompiled(cpNodes, [this] { drawNodeGeometry(false); });
}

void CGraphicScene::drawLineKind(int kind, int pass, int pickKind)
{
    if (theModel.elements(kind, false) == 0)
        return;
    if (m_picking) {
        drawLineElements(kind, pickKind, true);
        return;
    }
    DisableGLLighting();
    drawCompiled(ETCompiled(pass), [=, this] { drawLineElements(kind, pickKind, false); });
}

void CGraphicScene::drawMembers()
{
    trace("drawMembers");
    if (m_filter.CanShowMembers())
        drawLineKind(eeMember, cpMembers, pickMember);
}

void CGraphicScene::drawCables()
{
    trace("drawCables");
    if (m_filter.CanShowCables())
        drawLineKind(eeCable, cpCables, pickCable);
}

ETSupportGlyph SupportGlyph(int fixity, bool rendered)
{
    CSupport support;
    support.fixSupport(fixity & edAll);
    if (support.isFree(edAll))
        return sgNone;
    if (rendered && support.isFixed(edAll))
        return sgBox;
    if (rendered && support.isPinned())
        return sgPyramid;
    return sgArrows;
}

namespace {
// Turns the glyph, built upright along y, to the project's vertical axis (0 x, 1 y, 2 z).
void turnToVertical(int vertical)
{
    if (vertical == 0)
        glRotated(90.0, 0, 0, -1);
    else if (vertical == 2)
        glRotated(90.0, 1, 0, 0);
}

// A box of full sizes w, h, d hanging from the origin (its top face at the origin).
void hangingBox(double w, double h, double d, bool wire)
{
    glPushMatrix();
    glTranslated(0, -0.5 * h, 0);
    DrawBox(0.5 * w, 0.5 * h, 0.5 * d, wire);
    glPopMatrix();
}
} // namespace

void CGraphicScene::drawSupportGlyph(const CNode& node, double s, bool rendered, bool wire) const
{
    const int fixity = (node.isFixed(edX) ? edX : 0) | (node.isFixed(edY) ? edY : 0) | (node.isFixed(edZ) ? edZ : 0)
                       | (node.isFixed(edRX) ? edRX : 0) | (node.isFixed(edRY) ? edRY : 0)
                       | (node.isFixed(edRZ) ? edRZ : 0);
    const ETSupportGlyph glyph = SupportGlyph(fixity, rendered);
    if (glyph == sgNone)
        return;
    const COLORREF colour = selectionColor(kColorNodalSupports, node.isSelected());
    SetGLColor(colour);
    ApplyAmbientGLMaterial(colour);
    glPushMatrix();
    glTranslated(node.x(), node.y(), node.z());
    if (glyph == sgBox) {
        turnToVertical(m_drawState.vertical);
        hangingBox(s, 0.25 * s, s, wire);
    } else if (glyph == sgPyramid) {
        turnToVertical(m_drawState.vertical);
        DrawPyramid(0.5 * s, 0.5 * s, wire);
        glTranslated(0, -0.5 * s, 0);
        hangingBox(s, 0.25 * s, s, wire);
    } else {
        const float w = ini.graphics().lineWidth;
        // Translations: line arrows pointing at the node along x, y, z; rotations: turn arrows
        // about x, y, z.
        struct Arrow
        {
            int direction;
            double angle, ax, ay, az;
            bool moment;
        };
        static constexpr Arrow kArrows[] = {{edX, 0, 0, 0, 1, false},   {edY, 90, 0, 0, 1, false},
                                            {edZ, -90, 0, 1, 0, false}, {edRZ, 0, 0, 0, 1, true},
                                            {edRX, 90, 0, 1, 0, true},  {edRY, 90, 1, 0, 0, true}};
        for (const Arrow& a : kArrows) {
            if (!(fixity & a.direction))
                continue;
            glPushMatrix();
            if (a.angle != 0)
                glRotated(a.angle, a.ax, a.ay, a.az);
            if (a.moment)
                DrawLineMomentArrow(s, w, true);
            else
                DrawLineArrow(s, w, true, true);
            glPopMatrix();
        }
    }
    glPopMatrix();
}

void CGraphicScene::drawSupportGeometry()
{
    const double s = 3.0 * ini.graphics().symbolSize;
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    const int n = theModel.nodes(false);
    std::vector<const CNode*> supported;
    for (int i = 1; i <= n; ++i) {
        const CNode* node = theModel.node(i, false);
        if (node && !node->isFree(edAll) && m_filter.isVisible(node) && names.passes(node->name()))
            supported.push_back(node);
    }
    m_supportsDrawn = int(supported.size());
    // The outlines, then the faces pushed back behind them (lit in a rendered view).
    StartWireframeDrawing(ini.graphics().lineWidth);
    for (const CNode* node : supported)
        drawSupportGlyph(*node, s, rendered, true);
    EndWireframeDrawing();
    if (rendered)
        ApplyDefaultGLLight();
    StartSolidDrawing(gMemberPolygonOffset);
    for (const CNode* node : supported)
        drawSupportGlyph(*node, s, rendered, false);
    EndSolidDrawing();
    DisableGLLighting();
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
}

void CGraphicScene::drawSupports()
{
    trace("drawSupports");
    if (!m_filter.CanShowSupports() || theModel.nodes(false) == 0 || m_interactive)
        return;
    if (m_picking) {
        drawSupportGeometry();
        return;
    }
    DisableGLLighting();
    // The glyphs are sized in model units for the zoom: a zoom rebuilds this pass alone, and only
    // when it drew any.
    const auto key = [this] { return m_supportsDrawn ? double(ini.graphics().symbolSize) : 0.0; };
    drawCompiled(cpSupports, [this] { drawSupportGeometry(); }, key());
    if (m_compiled[cpSupports].list)
        m_compiled[cpSupports].key = key(); // the count of the build just made
}

// The glyphs of these routines come with the drawing of their own object kinds; each keeps its
// place in the passes' order.
void CGraphicScene::drawMeshedNodes() { trace("drawMeshedNodes"); }
void CGraphicScene::drawNodeResults() { trace("drawNodeResults"); }
void CGraphicScene::drawMeshedSupports() { trace("drawMeshedSupports"); }
void CGraphicScene::drawFoundations() { trace("drawFoundations"); }
void CGraphicScene::drawSprings() { trace("drawSprings"); }
void CGraphicScene::drawRigidDiaphragms() { trace("drawRigidDiaphragms"); }
void CGraphicScene::drawAreas() { trace("drawAreas"); }
void CGraphicScene::drawAreaVertices() { trace("drawAreaVertices"); }
void CGraphicScene::drawAreaSides() { trace("drawAreaSides"); }
void CGraphicScene::drawPlates() { trace("drawPlates"); }
void CGraphicScene::drawMeshedPlates() { trace("drawMeshedPlates"); }
void CGraphicScene::drawMeshAxes() { trace("drawMeshAxes"); }
void CGraphicScene::drawNodalLoads() { trace("drawNodalLoads"); }
void CGraphicScene::drawMemberLoads() { trace("drawMemberLoads"); }
void CGraphicScene::drawPlateLoads() { trace("drawPlateLoads"); }
void CGraphicScene::drawMovingLoads() { trace("drawMovingLoads"); }
void CGraphicScene::drawAreaLoads() { trace("drawAreaLoads"); }
void CGraphicScene::drawAreaSideLoads() { trace("drawAreaSideLoads"); }
void CGraphicScene::drawRigidDiaphragmLoads() { trace("drawRigidDiaphragmLoads"); }
void CGraphicScene::drawBracing() { trace("drawBracing"); }
void CGraphicScene::drawConnections() { trace("drawConnections"); }
void CGraphicScene::drawLegend(double) { trace("drawLegend"); }
