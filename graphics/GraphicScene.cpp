#include "graphics/GraphicScene.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLShapes.h"
#include "QMTData/Cable.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Element.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Member.h"
#include "QMTData/MemberTaper.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/Shape.h"
#include "QMTData/Structure.h"
#include "QMTData/Support.h"
#include "graphics/DrawnLine.h"

#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// A member's frame: the start of its drawn line, its length and local axes (rows x, y, z).
struct MemberFrame
{
    MemberFrame(const CMember& member, const CPoint3D ends[2]) : a(ends[0])
    {
        const double d[3] = {ends[1].x - a.x, ends[1].y - a.y, ends[1].z - a.z};
        length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        member.OrientationMatrix(m);
    }
    // The point at (unit) length fraction x and section y, z.
    void vertex(double x, double y, double z) const
    {
        x *= length;
        glVertex3d(a.x + m[0][0] * x + m[1][0] * y + m[2][0] * z, a.y + m[0][1] * x + m[1][1] * y + m[2][1] * z,
                   a.z + m[0][2] * x + m[1][2] * y + m[2][2] * z);
    }
    void normal(double x, double y, double z) const
    {
        glNormal3d(m[0][0] * x + m[1][0] * y + m[2][0] * z, m[0][1] * x + m[1][1] * y + m[2][1] * z,
                   m[0][2] * x + m[1][2] * y + m[2][2] * z);
    }
    CPoint3D a;
    double length = 0;
    double m[3][3];
};
} // namespace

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
        if (current)
            deleteLists(c);
        c = Compiled();
    }
    for (CGraphicsContourBar* bar :
         {&m_memberBar, &m_cableBar, &m_plateBar, &m_areaSideBar, static_cast<CGraphicsContourBar*>(&m_designBar)})
        if (current)
            bar->deleteTexture();
        else
            bar->rebuildTexture(); // forgotten with the context; made again at the next use
    if (current && m_dashTexture) {
        const GLuint name = m_dashTexture;
        glDeleteTextures(1, &name);
    }
    m_dashTexture = 0;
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
        c = highlight ? ini.color().color(kColorUnHighlighted) : selectedColor(c);
    return c;
}

COLORREF CGraphicScene::selectedColor(COLORREF own) const
{
    return visibleSelection(InverseColor(own), own);
}

COLORREF CGraphicScene::visibleSelection(COLORREF wanted, COLORREF own) const
{
    // Two colours stand apart when they lie this far apart in RGB: a light grey on white (or the
    // inverse of a mid grey on that grey) does not.
    const auto apart = [](COLORREF a, COLORREF b) {
        const int dr = int(GetRValue(a)) - int(GetRValue(b)), dg = int(GetGValue(a)) - int(GetGValue(b)),
                  db = int(GetBValue(a)) - int(GetBValue(b));
        return dr * dr + dg * dg + db * db >= 120 * 120;
    };
    const COLORREF background = ini.color().color(kColorWindowBackground);
    // Red, green and blue lie so far apart that the background and the own colour cannot both
    // hide two of them: one always stands apart from both.
    for (COLORREF c : {wanted, ini.color().color(kColorSelectedWireframe), InverseColor(background), RGB(255, 0, 0),
                       RGB(0, 160, 0), RGB(0, 0, 255)})
        if (apart(c, background) && apart(c, own))
            return c;
    return wanted; // not reached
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
                c = selectedColor(c);
            break;
        case eePlanar: {
            const auto* plate = static_cast<const CPlanar*>(element);
            c = colours.color(plate->areaOwner() ? kColorMeshedPlates : kColorPlates);
            break;
        }
        case eeCable:
            c = !wire && cableContourOn() ? RGB(255, 255, 255) : colours.color(kColorCables);
            if (s)
                c = selectedColor(c);
            break;
        default: {
            const auto* member = element->elementType() == eeMember ? static_cast<const CMember*>(element) : nullptr;
            if (!wire && memberContourOn())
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
        return selected && wire ? visibleSelection(colours.color(kColorSelectedWireframe), c) : c;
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
    refreshResultsIfStale();
    drawBanner();
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    beginLabels();
    drawModelRoutines();
    drawLegend(1.0);
    finishLabels();
}

void CGraphicScene::drawForPrint(const QPaintDevice* device, int printScale)
{
    if (!device)
        return;
    m_device = device;
    refreshResultsIfStale();
    m_text->SetPrintScale(printScale);
    drawBanner();
    beginLabels();
    drawModelRoutines();
    drawLegend(printScale);
    finishLabels();
    m_text->SetPrintScale(1);
}

void CGraphicScene::beginLabels()
{
    m_pendingExtremes.clear();
    m_legendRects.clear();
    if (m_interactive || m_picking || !m_device || !m_text->isEnabled() || !m_placeLabels)
        return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    m_labelPass.begin(QRectF(0, 0, viewport[2], viewport[3]), m_text, m_device, font.face, font.size);
    for (const QRectF& r : m_reserved)
        m_labelPass.obstacle(r);
    // The support glyphs: a box about each supported node shown, reaching past the glyph size s
    // that arrows, turn arrows and boxes take from the node.
    if (m_filter.CanShowSupports()) {
        const double s = 1.5 * 3.0 * ini.graphics().symbolSize;
        const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
        for (const CNode* node : theModel.nodes(EScope::All)) {
            if (!node || node->isFree(edAll) || !m_filter.isVisible(node) || !names.passes(node->name()))
                continue;
            QRectF box;
            for (int axis = 0; axis < 3; ++axis)
                for (double sign : {-1.0, 1.0}) {
                    CPoint3D q(node->x(), node->y(), node->z()), w;
                    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) += sign * s;
                    if (GetScreenPtFrom3DPoint(q, &w))
                        box = box.isNull() ? QRectF(w.x, w.y, 0, 0) : box.united(QRectF(w.x, w.y, 0, 0));
                }
            if (!box.isNull())
                m_labelPass.obstacle(box);
        }
    }
    CLabelPass::setCurrent(&m_labelPass);
}

void CGraphicScene::finishLabels()
{
    if (CLabelPass::current() == &m_labelPass)
        CLabelPass::setCurrent(nullptr);
    if (!m_labelPass.isOpen())
        return;
    for (const QRectF& r : m_legendRects)
        m_labelPass.obstacle(r);
    m_labelPass.finish();
    // The extreme labels that found room, largest first as the cache holds them.
    std::sort(m_pendingExtremes.begin(), m_pendingExtremes.end(),
              [](const PendingExtreme& a, const PendingExtreme& b) { return a.index < b.index; });
    for (const PendingExtreme& p : m_pendingExtremes)
        if (m_labelPass.wasPlaced(p.label))
            m_drawnExtremeLabels[p.kind].push_back(m_extremeLabels[p.kind][p.index]);
    m_pendingExtremes.clear();
}

int CGraphicScene::label(const CLabelPass::SLabel& label, double rank, bool keep, const CLabelLayout::Slide& slide,
                         QRectF local)
{
    if (label.lines.isEmpty() || !m_text->isEnabled())
        return -1;
    if (m_labelPass.isOpen() && CLabelPass::current() == &m_labelPass)
        return m_labelPass.add(label, rank, keep, slide, local);
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    m_text->ClearText();
    for (const QString& line : label.lines)
        m_text->AddLine(line);
    m_text->SetHAlignment(label.alignment);
    m_text->Draw(m_device, font.face, font.size, label.colour, int(std::lround(label.point.x())),
                 int(std::lround(label.point.y())), label.angle, 1);
    m_text->SetHAlignment(CGLText::alignLeft);
    m_text->ClearText();
    return -1;
}

CLabelLayout::Slide CGraphicScene::slideAlongText(double angle, double length)
{
    return CLabelLayout::Slide{{std::cos(angle), -std::sin(angle)}, length, true, true};
}

void CGraphicScene::labelObstacle(const QRectF& rect)
{
    if (m_labelPass.isOpen() && CLabelPass::current() == &m_labelPass)
        m_labelPass.obstacle(rect);
}

void CGraphicScene::drawForPick(const QPaintDevice* device)
{
    if (!device)
        return;
    refreshResultsIfStale();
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
    now.project = theProject.id();
    now.selection = CData::selectionGeneration();
    now.names = CData::nameGeneration();
    now.results = m_resultsStamp;
    // The cut views' regions matter only to a window that shows some of them: one that shows
    // everything is not drawn anew when they are made again (as a project opens).
    const CLayerSet& layers = m_filter.layerSet();
    now.layers = layers.ignoreLayers() || layers.layers() == 0 ? 0 : theLayerManager.generation();
    now.lineWidth = g.lineWidth;
    now.pointSize = g.pointSize;
    // The background and "Selected Wireframe" decide how selected objects stand out.
    now.colours = {ini.color().color(kColorNodes),
                   ini.color().color(kColorMembers),
                   ini.color().color(kColorCables),
                   ini.color().color(kColorNodalSupports),
                   ini.color().color(kColorWindowBackground),
                   ini.color().color(kColorSelectedWireframe)};
    now.vertical = theProject.designCriteria().getVerticalDirection();
    if (!(now == m_drawState)) {
        m_drawState = std::move(now);
        ++m_stamp;
    }
}

bool CGraphicScene::drawsCurrentProject() const
{
    return m_rebuilds > 0 && m_drawState.model == m_modelGeneration && m_drawState.project == theProject.id();
}

void CGraphicScene::deleteLists(Compiled& c)
{
    if (c.list)
        glDeleteLists(c.list, 1);
    for (unsigned list : c.parts)
        glDeleteLists(list, 1);
    c.list = 0;
    c.parts.clear();
}

void CGraphicScene::drawCompiled(ETCompiled pass, const std::function<void()>& draw, double key)
{
    Compiled& c = m_compiled[size_t(pass)];
    // A picture drawn while result graphics are built (their progress lets the user interface
    // run) keeps the passes it has: they are built once, for the case the build ends with.
    if (!m_keep.building || !c.list)
        updateStamp();
    // The kept lines lie in the coordinates of the matrix the pass began with.
    GLdouble start[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, start);
    const auto drawKept = [&c, &start] {
        if (c.lines.empty())
            return;
        glPushMatrix();
        glLoadMatrixd(start);
        c.lines.draw();
        glPopMatrix();
        glFlush();
    };
    if (c.list && ((c.stamp == m_stamp && c.key == key) || m_keep.building)) {
        ++m_replays;
        glCallList(c.list);
        glFlush();
        for (unsigned list : c.parts) {
            glCallList(list);
            glFlush();
        }
        drawKept();
        return;
    }
    for (unsigned list : c.parts)
        glDeleteLists(list, 1);
    c.parts.clear();
    c.lines.clear();
    if (!c.list)
        c.list = glGenLists(1);
    ++m_rebuilds;
    if (!c.list || m_compiling) {
        // No list could be made (or one is open): drawn as it is, and tried again next time.
        CGLLineRuns* kept = std::exchange(m_keptLines, nullptr);
        draw();
        m_keptLines = kept;
        return;
    }
    glNewList(c.list, GL_COMPILE_AND_EXECUTE);
    m_compiling = &c;
    m_keptLines = &c.lines;
    draw();
    m_keptLines = nullptr;
    m_compiling = nullptr;
    glEndList();
    glFlush();
    const bool failed = glGetError() != GL_NO_ERROR;
    drawKept();
    if (failed) {
        deleteLists(c);
        c = Compiled();
        return;
    }
    c.stamp = m_stamp;
    c.key = key;
}

void CGraphicScene::passBreak()
{
    if (!m_compiling)
        return;
    const unsigned next = glGenLists(1);
    if (!next)
        return; // the pass stays in the list it is in
    glEndList();
    glFlush();
    m_compiling->parts.push_back(next);
    glNewList(next, GL_COMPILE_AND_EXECUTE);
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
    double corners[8][3];
    for (int i = 0; i < 8; ++i) {
        corners[i][0] = (i & 1) ? hi[0] : lo[0];
        corners[i][1] = (i & 2) ? hi[1] : lo[1];
        corners[i][2] = (i & 4) ? hi[2] : lo[2];
    }
    return mayHitHull(corners, 8, glyphPixels);
}

bool CGraphicScene::mayHitHull(const double (*points)[3], int count, double glyphPixels) const
{
    if (!m_picking || !m_pickCulling)
        return true;
    // The projection is linear: whatever lies in the hull of the points lies on the screen inside
    // the box of the projected points.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (int i = 0; i < count; ++i) {
        const double* p = points[i];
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
    const int n = theModel.nodes(EScope::All).size();
    // Selected nodes are drawn twice the size; the two sizes make two runs of points.
    // A pick meets the selected nodes in its first run and takes only them in the second.
    std::vector<int> selectedOnes;
    for (int selectedRun = 0; selectedRun < 2; ++selectedRun) {
        glPointSize(selectedRun ? 2 * size : size);
        if (!picking)
            glBegin(GL_POINTS);
        const int runLength = picking && selectedRun ? int(selectedOnes.size()) : n;
        for (int k = 1; k <= runLength; ++k) {
            const int i = picking && selectedRun ? selectedOnes[size_t(k - 1)] : k;
            const CNode* node = theModel.node(i, EScope::All);
            if (picking && !selectedRun && node && node->isSelected()) {
                selectedOnes.push_back(i);
                continue;
            }
            if (!node || node->isSelected() != bool(selectedRun) || !m_filter.isVisible(node)
                || !names.passes(node->name()))
                continue;
            const CPoint3D at = nodePosition(*node);
            if (picking) {
                const double p[1][3] = {{at.x, at.y, at.z}};
                if (!mayHitHull(p, 1, selectedRun ? 2 * size : size))
                    continue;
                glLoadName(PickName(pickNode, i));
                glBegin(GL_POINTS);
                glVertex3dv(p[0]);
                glEnd();
                continue;
            }
            SetGLColor(selectionColor(kColorNodes, node->isSelected()));
            glVertex3d(at.x, at.y, at.z);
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
    const int n = theModel.elements(kind, EScope::All).size();
    // Selected elements are drawn twice as wide (without highlighting).
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    // Selected members of a wire-frame view get a halo (not under highlighting).
    const bool halo = kind == eeMember && !rendered && !highlight && !picking;
    // Picture View: members with a section shape are lit solids, drawn in one run; so are the
    // cables with a section.
    const bool solids = kind == eeMember && rendered;
    const bool tubes = kind == eeCable && rendered;
    auto solidMesh = [&](const CElement* e) -> const SectionMesh* {
        if (!solids)
            return nullptr;
        const auto* m = static_cast<const CMember*>(e);
        CPoint3D ends[2];
        if (!memberEnds(*m, ends) || (ends[0].x == ends[1].x && ends[0].y == ends[1].y && ends[0].z == ends[1].z))
            return nullptr;
        return sectionMesh(*m);
    };
    if (solids && !picking) {
        glBegin(GL_TRIANGLES);
        for (int i = 1; i <= n; ++i) {
            const auto* m = static_cast<const CMember*>(theModel.element(kind, i, EScope::All));
            if (!m || !lineElementShown(*m, names))
                continue;
            if (const SectionMesh* mesh = solidMesh(m)) {
                SetGLColor(objectColor(m, false));
                emitMemberSolid(*m, *mesh);
            }
        }
        glEnd();
        // Lines (and the edges) are not lit.
        DisableGLLighting();
        // "Wire-Frame Overlay": the solids' edges over them (under highlighting only the
        // selected members'), in the outline colour. Without it the selected solids still get
        // their edges, in "Selected Wireframe": a selected solid would look like any other.
        const bool overlay = m_filter.flag(CWindowFilter::wireFrameOverlay);
        if (overlay || !highlight) {
            glLineWidth(width);
            glBegin(GL_LINES);
            for (int i = 1; i <= n; ++i) {
                const auto* m = static_cast<const CMember*>(theModel.element(kind, i, EScope::All));
                if (!m || !lineElementShown(*m, names) || ((highlight || !overlay) && !m->isSelected()))
                    continue;
                if (const SectionMesh* mesh = solidMesh(m)) {
                    SetGLColor(objectColor(m, true));
                    emitMemberEdges(*m, *mesh);
                }
            }
            glEnd();
        }
    }
    if (tubes && !picking) {
        glBegin(GL_TRIANGLES);
        for (int i = 1; i <= n; ++i) {
            const auto* c = static_cast<const CCable*>(theModel.element(kind, i, EScope::All));
            if (!c || !lineElementShown(*c, names) || !c->node(1) || !c->node(2))
                continue;
            if (const double r = CableRadius(*c); r > 0) {
                SetGLColor(objectColor(c, false));
                emitCableTube(*c, r);
            }
        }
        glEnd();
        DisableGLLighting();
    }
    // Rigid links are dashed lines of their own run (outside result windows).
    const bool dashedLinks = kind == eeMember && !picking && m_filter.windowType() != wtResults;
    std::vector<int> links;
    // A pick meets the selected elements in its first run and takes only them in the second.
    std::vector<int> selectedOnes;
    std::vector<CPoint3D> points; // of the element at hand
    // A member's line (with its ties to its nodes), or the cable's points as segments.
    const auto emitLine = [&](const CMember* member) {
        if (member)
            emitMemberLine(*member), emitTaperOutline(*member);
        else
            for (size_t p = 0; p + 1 < points.size(); ++p)
                glVertex3d(points[p].x, points[p].y, points[p].z),
                    glVertex3d(points[p + 1].x, points[p + 1].y, points[p + 1].z);
    };
    for (int selectedRun = 0; selectedRun < 2; ++selectedRun) {
        const float w = selectedRun && !highlight ? 2 * width : width;
        glLineWidth(w);
        if (!picking)
            glBegin(GL_LINES);
        const int runLength = picking && selectedRun ? int(selectedOnes.size()) : n;
        for (int k = 1; k <= runLength; ++k) {
            if (!picking && k % kPassPart == 0) {
                glEnd();
                passBreak();
                glBegin(GL_LINES);
            }
            const int i = picking && selectedRun ? selectedOnes[size_t(k - 1)] : k;
            const CElement* e = theModel.element(kind, i, EScope::All);
            if (picking && !selectedRun && e && e->isSelected()) {
                selectedOnes.push_back(i);
                continue;
            }
            if (!e || !e->node(1) || !e->node(2) || e->isSelected() != bool(selectedRun)
                || !lineElementShown(*e, names))
                continue;
            const auto* member = kind == eeMember ? static_cast<const CMember*>(e) : nullptr;
            if (dashedLinks && member->isARigidLink()) {
                if (!selectedRun)
                    links.push_back(i);
                continue;
            }
            if (const SectionMesh* mesh = solidMesh(e)) {
                if (!picking)
                    continue; // drawn with the solids
                // A solid's bounds are grown by its section's size.
                CPoint3D ends[2];
                memberEnds(*member, ends);
                const CProperty& section = member->property(1);
                const double depth = std::max(section.depth(), member->isTapered() ? member->taperDepth(2) : 0.0);
                const double grow = 0.5 * std::hypot(depth, section.width());
                const double lo[3] = {std::min(ends[0].x, ends[1].x) - grow, std::min(ends[0].y, ends[1].y) - grow,
                                      std::min(ends[0].z, ends[1].z) - grow};
                const double hi[3] = {std::max(ends[0].x, ends[1].x) + grow, std::max(ends[0].y, ends[1].y) + grow,
                                      std::max(ends[0].z, ends[1].z) + grow};
                if (!mayHit(lo, hi, w))
                    continue;
                glLoadName(PickName(pickKind, i));
                glBegin(GL_TRIANGLES);
                emitMemberSolid(*member, *mesh);
                glEnd();
                continue;
            }
            const auto* cable = kind == eeCable ? static_cast<const CCable*>(e) : nullptr;
            if (tubes && !picking && CableRadius(*cable) > 0)
                continue; // drawn with the tubes
            // The line's points: a member's drawn line, a cable's hanging shape.
            if (member) {
                points.resize(2);
                memberEnds(*member, points.data());
            } else {
                points = CableShape(*cable, kCableSegments);
            }
            if (picking) {
                // The points and, for a member off its nodes, the nodes it is tied to.
                if (member)
                    points.emplace_back(e->node(1)->x(), e->node(1)->y(), e->node(1)->z()),
                        points.emplace_back(e->node(2)->x(), e->node(2)->y(), e->node(2)->z());
                double hull[kCableSegments + 1][3];
                const int count = std::min(int(points.size()), kCableSegments + 1);
                for (int p = 0; p < count; ++p)
                    hull[p][0] = points[size_t(p)].x, hull[p][1] = points[size_t(p)].y,
                    hull[p][2] = points[size_t(p)].z;
                if (!mayHitHull(hull, count, w))
                    continue;
                glLoadName(PickName(pickKind, i));
                glBegin(GL_LINES);
                emitLine(member);
                glEnd();
                continue;
            }
            if (halo && selectedRun) {
                // The selection halo: a wide line of "Selected Wireframe" under the member's own.
                glEnd();
                glLineWidth(4 * width);
                SetGLColor(visibleSelection(ini.color().color(kColorSelectedWireframe), objectColor(e, false)));
                glBegin(GL_LINES);
                emitMemberLine(*member);
                glEnd();
                glLineWidth(w);
                glBegin(GL_LINES);
            }
            SetGLColor(objectColor(e, false));
            emitLine(member);
        }
        if (!picking)
            glEnd();
    }
    if (!links.empty()) {
        // Rigid links: dashed (factor 4, 0xAAAA), the selected ones twice as wide over their halo.
        glLineStipple(4, 0xAAAA);
        for (int selectedRun = 0; selectedRun < 2; ++selectedRun) {
            if (halo && selectedRun) {
                glLineWidth(4 * width);
                SetGLColor(
                    visibleSelection(ini.color().color(kColorSelectedWireframe), ini.color().color(kColorRigidLinks)));
                glBegin(GL_LINES);
                for (int i : links)
                    if (const auto* m = static_cast<const CMember*>(theModel.element(kind, i, EScope::All));
                        m->isSelected())
                        emitMemberLine(*m);
                glEnd();
            }
            glEnable(GL_LINE_STIPPLE);
            glLineWidth(selectedRun && !highlight ? 2 * width : width);
            glBegin(GL_LINES);
            for (int i : links) {
                const auto* m = static_cast<const CMember*>(theModel.element(kind, i, EScope::All));
                if (m->isSelected() != bool(selectedRun))
                    continue;
                SetGLColor(objectColor(m, false));
                emitMemberLine(*m);
            }
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }
    }
    if (kind == eeMember && !picking && m_filter.flag(CWindowFilter::showMemberEndZone) && !theStructure.truss)
        drawEndZones(names, solids);
    glLineWidth(width);
}

void CGraphicScene::drawEndZones(const CNameFilter& names, bool solids)
{
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    // A zone over a line is a line three times as wide (dashed for a flexible zone); over a solid
    // the box around its section, a tenth larger, in "Members".
    struct Zone
    {
        CPoint3D from, to;
        COLORREF colour;
        bool flexible;
        const SectionMesh* mesh;
        const CMember* member;
        double x0, x1;
    };
    std::vector<Zone> zones;
    for (int i = 1, n = theModel.elements(eeMember, EScope::All).size(); i <= n; ++i) {
        const auto* m = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
        if (!m || !m->hasEndZone(-1) || m->isARigidLink() || !lineElementShown(*m, names)
            || (highlight && !m->isSelected()))
            continue;
        CPoint3D ends[2];
        if (!memberEnds(*m, ends))
            continue;
        const MemberFrame frame(*m, ends);
        if (!(frame.length > 0) || !std::isfinite(frame.length))
            continue;
        const SectionMesh* mesh = solids ? sectionMesh(*m) : nullptr;
        for (int end = 1; end <= 2; ++end) {
            if (!m->hasEndZone(end))
                continue;
            const double w = std::min(m->endZoneDistance(end), 0.5 * frame.length) / frame.length;
            const double x0 = end == 1 ? 0.0 : 1.0 - w, x1 = end == 1 ? w : 1.0;
            const auto at = [&](double x) {
                return CPoint3D(ends[0].x + (ends[1].x - ends[0].x) * x, ends[0].y + (ends[1].y - ends[0].y) * x,
                                ends[0].z + (ends[1].z - ends[0].z) * x);
            };
            const bool flexible = m->endZoneType(end) == eezFlexible;
            RecordGL("EndZone", {double(i), double(end), flexible ? 1.0 : 0.0, mesh ? 1.0 : 0.0}, {at(x0), at(x1)});
            zones.push_back({at(x0), at(x1),
                             mesh ? selectionColor(kColorMembers, m->isSelected()) : objectColor(m, false), flexible,
                             mesh, m, x0, x1});
        }
    }
    if (zones.empty())
        return;
    DisableGLLighting();
    glLineStipple(2, 0x3333);
    for (int flexible = 0; flexible < 2; ++flexible)
        for (int boxes = 0; boxes < 2; ++boxes) {
            if (flexible)
                glEnable(GL_LINE_STIPPLE);
            glLineWidth(boxes ? width : 3 * width);
            glBegin(GL_LINES);
            for (const Zone& z : zones) {
                if (z.flexible != bool(flexible) || bool(z.mesh) != bool(boxes))
                    continue;
                SetGLColor(z.colour);
                if (!z.mesh) {
                    glVertex3d(z.from.x, z.from.y, z.from.z);
                    glVertex3d(z.to.x, z.to.y, z.to.z);
                    continue;
                }
                CPoint3D ends[2];
                memberEnds(*z.member, ends);
                const MemberFrame frame(*z.member, ends);
                const double gy = 0.05 * (z.mesh->hi[0] - z.mesh->lo[0]), gz = 0.05 * (z.mesh->hi[1] - z.mesh->lo[1]);
                const double ys[4] = {z.mesh->lo[0] - gy, z.mesh->hi[0] + gy, z.mesh->hi[0] + gy, z.mesh->lo[0] - gy};
                const double zs[4] = {z.mesh->lo[1] - gz, z.mesh->lo[1] - gz, z.mesh->hi[1] + gz, z.mesh->hi[1] + gz};
                for (int k = 0; k < 4; ++k) {
                    const int l = (k + 1) % 4;
                    for (double x : {z.x0, z.x1}) {
                        frame.vertex(x, ys[k], zs[k]);
                        frame.vertex(x, ys[l], zs[l]);
                    }
                    frame.vertex(z.x0, ys[k], zs[k]);
                    frame.vertex(z.x1, ys[k], zs[k]);
                }
            }
            glEnd();
            glDisable(GL_LINE_STIPPLE);
        }
}

void CGraphicScene::drawNodes()
{
    trace("drawNodes");
    if (!m_filter.CanShowNodes() || theModel.nodes(EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    if (m_picking) {
        drawNodeGeometry(true);
        return;
    }
    DisableGLLighting();
    drawCompiled(cpNodes, [this] { drawNodeGeometry(false); });
    drawScissorRings();
    drawNodeLabels();
}

QStringList CGraphicScene::nodeLabel(const CNode& node) const
{
    QStringList lines;
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    if (m_filter.flag(CWindowFilter::showNodeNames))
        lines << node.name();
    if (m_filter.flag(CWindowFilter::showNodeLocation)) {
        const QString x = Units::show(unLength, node.x(), units), y = Units::show(unLength, node.y(), units);
        lines << (theStructure.planar ? QStringLiteral("(%1,%2)").arg(x, y)
                                      : QStringLiteral("(%1,%2,%3)").arg(x, y, Units::show(unLength, node.z(), units)));
    }
    if (m_filter.flag(CWindowFilter::showNodeMass)) {
        if (node.mass(0) > 0)
            lines << QStringLiteral("dM=%1").arg(Units::show(unMass, node.mass(0), units));
        if (node.mass(edAll) > 0)
            lines << QStringLiteral(" rM=%1").arg(Units::show(unRotationalMass, node.mass(edAll), units));
    }
    return lines;
}

void CGraphicScene::drawNodeLabels()
{
    if (m_filter.windowType() == wtDesign || !m_device || !m_text->isEnabled()
        || !(m_filter.flag(CWindowFilter::showNodeNames) || m_filter.flag(CWindowFilter::showNodeLocation)
             || m_filter.flag(CWindowFilter::showNodeMass)))
        return;
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    const int offset = int(std::lround(2 * ini.graphics().pointSize));
    const int n = theModel.nodes(EScope::All).size();
    for (int i = 1; i <= n; ++i) {
        const CNode* node = theModel.node(i, EScope::All);
        if (!node || !m_filter.isVisible(node) || !names.passes(node->name()))
            continue;
        CPoint3D window;
        if (!GetScreenPtFrom3DPoint(nodePosition(*node), &window))
            continue;
        m_text->ClearText();
        for (const QString& line : nodeLabel(*node))
            m_text->AddLine(line);
        if (m_text->lines().isEmpty())
            continue;
        label({m_text->lines(), QPointF(int(window.x) + offset, int(window.y)), 0.0, m_text->hAlignment(),
               ini.color().color(kColorNodes)},
              -1.0, false, CLabelLayout::Slide{{1.0, 0.0}, 40.0, false, true});
    }
    m_text->ClearText();
}

void CGraphicScene::drawLineKind(int kind, int pass, int pickKind)
{
    if (theModel.elements(kind, EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && m_filter.resultCase()) {
        if (m_picking) {
            drawResultElements(kind, pickKind, true);
            return;
        }
        DisableGLLighting();
        if (m_filter.flag(CWindowFilter::showUndisplaced) && m_filter.flag(CWindowFilter::showDisplaced)
            && DrawUndisplacedLines(theModel.elements(kind, EScope::All).size(), m_interactive)) {
            // A large model's dashes come from a texture, with the dash's length in the list: it is
            // compiled again when the zoom changes, not when the view turns.
            const double repeat =
                kind == eeMember ? UndisplacedDashRepeat(m_camera, theModel.elements(kind, EScope::All).size()) : 0.0;
            if (repeat > 0.0) {
                if (!m_dashTexture)
                    SetupDashTexture(m_dashTexture);
                StartGLDashTexture(m_dashTexture);
            }
            drawCompiled(
                kind == eeMember ? cpMembersUndisplaced : cpCablesUndisplaced,
                [=, this] { drawUndisplaced(kind, repeat); }, repeat);
            if (repeat > 0.0)
                EndGLDashTexture();
        }
        const bool contour = kind == eeMember ? memberContourOn() : cableContourOn();
        CGraphicsContourBar& bar = kind == eeMember ? m_memberBar : m_cableBar;
        if (contour)
            bar.bindTexture();
        // A large model's lines are compiled for the zoom (the points left out within a quarter
        // of a pixel of what is drawn): compiled again when the zoom has changed by a factor of two.
        const double tolerance =
            kind == eeMember ? ResultLineTolerance(m_camera, theModel.elements(kind, EScope::All).size()) : 0.0;
        drawCompiled(
            ETCompiled(pass), [=, this] { drawResultElements(kind, pickKind, false); }, tolerance);
        if (contour)
            EndGLTextureMode();
        if (kind == eeMember ? memberDiagramOn() : cableDiagramOn())
            drawCompiled(
                kind == eeMember ? cpMemberDiagrams : cpCableDiagrams, [=, this] { drawDiagramGeometry(kind); },
                passKey({ini.graphics().lineWidth}, {kColorMemberDiagramLine, kColorMemberDiagramFill}));
        drawExtremeLabels(kind);
        return;
    }
    if (kind == eeMember && m_filter.windowType() == wtDesign) {
        if (m_picking) {
            drawDesignMembers(true);
            return;
        }
        DisableGLLighting();
        drawCompiled(ETCompiled(pass), [this] { drawDesignMembers(false); });
        return;
    }
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    if (m_picking) {
        drawLineElements(kind, pickKind, true);
        return;
    }
    DisableGLLighting();
    if (rendered) {
        // Lit solids pushed back behind their outlines and the lines drawn over them; the solids
        // are closed, so their faces turned away are not drawn.
        if (ini.graphics().lighting)
            ApplyDefaultGLLight();
        StartSolidDrawing(gMemberPolygonOffset);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    drawCompiled(ETCompiled(pass), [=, this] { drawLineElements(kind, pickKind, false); });
    if (rendered) {
        glDisable(GL_CULL_FACE);
        EndSolidDrawing();
        DisableGLLighting();
    }
}

const CGraphicScene::SectionMesh* CGraphicScene::sectionMesh(const CMember& member)
{
    if (member.isARigidLink() || member.isADragStrut())
        return nullptr;
    const ShapeDB::CShape* shape = member.property(1).GetDBShape();
    if (!shape || shape->NumGeometries() == 0)
        return nullptr;
    // Arcs in steps by the quality setting. A large model (more than 10,000 members, each a few
    // pixels wide when the whole of it is shown) takes the box around each section.
    const int quality = ini.graphics().quality;
    double step = quality >= 3 ? 0.3 : quality == 2 ? 0.6 : 4.0;
    const bool boxes = theModel.elements(eeMember, EScope::All).size() > 10000;
    if (boxes)
        step = -1.0;
    if (step != m_sectionStep) {
        m_sectionMeshes.clear();
        m_sectionStep = step;
    }
    for (const SectionMesh& mesh : m_sectionMeshes)
        if (mesh.shape == shape)
            return mesh.corners.empty() ? nullptr : &mesh;
    SectionMesh& mesh = m_sectionMeshes.emplace_back();
    mesh.shape = shape;
    auto corner = [&](double x, const CPoint3D& p, double nx, double ny, double nz) {
        mesh.corners.insert(mesh.corners.end(), {float(x), float(p.y), float(p.z), float(nx), float(ny), float(nz)});
    };
    // The outlines in the section's plane: section x along local z, section y (the depth) along
    // local y.
    CGLTessellatedPolygon cap;
    std::vector<QList<QPointF>> polygons;
    for (int g = 0; g < shape->NumGeometries(); ++g)
        if (const ShapeDB::CShapeGeometry* geometry = shape->GetGeometry(g))
            polygons.push_back(geometry->polygon(boxes ? 4.0 : step));
    if (boxes) {
        // The box around all outlines, counter-clockwise.
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const QList<QPointF>& polygon : polygons)
            for (const QPointF& p : polygon) {
                x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
                y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
            }
        polygons.clear();
        if (x1 > x0 && y1 > y0)
            polygons.push_back({QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)});
    }
    for (const QList<QPointF>& polygon : polygons) {
        if (polygon.size() < 3)
            continue;
        std::vector<CPoint3D> outline;
        outline.reserve(size_t(polygon.size()));
        for (const QPointF& p : polygon)
            outline.emplace_back(0.0, p.y(), p.x());
        // The sides: two triangles per outline edge, with the edge's outward normal (holes run
        // the other way, so theirs face into the hole).
        for (size_t i = 0; i < outline.size(); ++i) {
            const CPoint3D& p = outline[i];
            const CPoint3D& q = outline[(i + 1) % outline.size()];
            const double ny = -(q.z - p.z), nz = q.y - p.y;
            corner(0, p, 0, ny, nz), corner(1, p, 0, ny, nz), corner(1, q, 0, ny, nz);
            corner(0, p, 0, ny, nz), corner(1, q, 0, ny, nz), corner(0, q, 0, ny, nz);
        }
        cap.addContour(outline);
        // Edges: the outline at both ends, and lengthwise where the outline turns by more than
        // 30 degrees (not along the steps of an arc).
        for (size_t i = 0; i < outline.size(); ++i) {
            const CPoint3D& o = outline[(i + outline.size() - 1) % outline.size()];
            const CPoint3D& p = outline[i];
            const CPoint3D& q = outline[(i + 1) % outline.size()];
            for (double x : {0.0, 1.0})
                mesh.edges.insert(mesh.edges.end(),
                                  {float(x), float(p.y), float(p.z), float(x), float(q.y), float(q.z)});
            const double ay = p.y - o.y, az = p.z - o.z, by = q.y - p.y, bz = q.z - p.z;
            const double la = std::hypot(ay, az), lb = std::hypot(by, bz);
            if (la > 0 && lb > 0 && (ay * by + az * bz) / (la * lb) < std::cos(M_PI / 6))
                mesh.edges.insert(mesh.edges.end(), {0.0f, float(p.y), float(p.z), 1.0f, float(p.y), float(p.z)});
        }
    }
    for (size_t i = 0; i + 6 <= mesh.corners.size(); i += 6)
        for (int a = 0; a < 2; ++a) {
            const float v = mesh.corners[i + 1 + size_t(a)];
            mesh.lo[a] = i == 0 ? v : std::min(mesh.lo[a], v);
            mesh.hi[a] = i == 0 ? v : std::max(mesh.hi[a], v);
        }
    mesh.top = mesh.hi[0];
    // The two ends.
    std::vector<CPoint3D> triangles;
    if (cap.Triangles(triangles))
        for (double x : {0.0, 1.0})
            for (size_t t = 0; t + 3 <= triangles.size(); t += 3) {
                // Each end's triangles turn counter-clockwise seen from outside (its faces
                // facing away are culled).
                const CPoint3D& a = triangles[t];
                const CPoint3D* b = &triangles[t + 1];
                const CPoint3D* c = &triangles[t + 2];
                const double turn = (b->y - a.y) * (c->z - a.z) - (b->z - a.z) * (c->y - a.y);
                if ((turn > 0) != (x > 0))
                    std::swap(b, c);
                const double nx = x > 0 ? 1.0 : -1.0;
                corner(x, a, nx, 0, 0), corner(x, *b, nx, 0, 0), corner(x, *c, nx, 0, 0);
            }
    return mesh.corners.empty() ? nullptr : &mesh;
}

CGraphicScene::STaperProfile CGraphicScene::TaperProfile(const CMember& member, double length)
{
    STaperProfile p;
    const double d1 = member.taperDepth(1), d2 = member.taperDepth(2);
    const double L = length;
    if (!member.isTapered() || !(L > 0) || !(d1 > 0) || !(d2 > 0) || !std::isfinite(L) || !std::isfinite(d2 / d1))
        return p;
    const int type = member.taperType();
    const bool single = type == etSingle || type == etSingleHaunch;
    if (!single && type != etDouble && type != etDoubleHaunch)
        return p;
    // As the taper's outline in elevation: a single taper whose end is not past its start runs to
    // the member's end, a double one (symmetric about the middle) ends at the middle then.
    double start = std::clamp(member.taperStartOffset(), 0.0, single ? L : 0.5 * L);
    double end = member.taperEndOffset();
    if (single && end <= start)
        end = L;
    if (!single && (end <= start || end > 0.5 * L))
        end = 0.5 * L;
    end = std::min(end, L);
    const double r = d2 / d1;
    const double xs[6] = {0, start, end, L - end, L - start, L};
    const double ss[6] = {1, 1, r, r, 1, 1};
    const int singles[4] = {0, 1, 2, 5}; // a single taper stays at depth 2 to its end
    const double singleScale[4] = {1, 1, r, r};
    const int count = single ? 4 : 6;
    p.count = 0;
    for (int k = 0; k < count; ++k) {
        const double x = (single ? xs[singles[k]] : xs[k]) / L;
        const double scale = single ? singleScale[k] : ss[k];
        // A piece of no length is dropped (its point takes the later depth).
        if (p.count > 0 && x <= p.x[p.count - 1]) {
            p.scale[p.count - 1] = scale;
            continue;
        }
        p.x[p.count] = x;
        p.scale[p.count] = scale;
        ++p.count;
    }
    if (p.count < 2) // a member of no taper length
        return STaperProfile();
    p.x[0] = 0.0;
    p.x[p.count - 1] = 1.0;
    p.haunch = type == etSingleHaunch || type == etDoubleHaunch;
    p.tapered = true;
    return p;
}

CGraphicScene::STaperProfile CGraphicScene::memberProfile(const CMember& member, double length) const
{
    return m_filter.flag(CWindowFilter::showMemberTaper) ? TaperProfile(member, length) : STaperProfile();
}

namespace {
// A section point's depth (local y) at a point of the taper where the depth is scale times that
// at node 1: about the axis, or for a haunch with the top kept where it is.
double taperedY(double y, double scale, bool haunch, double top)
{
    return haunch ? top - (top - y) * scale : y * scale;
}
} // namespace

void CGraphicScene::emitMemberEdges(const CMember& member, const SectionMesh& mesh) const
{
    CPoint3D ends[2];
    if (!memberEnds(member, ends))
        return;
    const MemberFrame frame(member, ends);
    const STaperProfile p = memberProfile(member, frame.length);
    for (size_t i = 0; i + 6 <= mesh.edges.size(); i += 6) {
        const float* q = &mesh.edges[i];
        if (q[0] == q[3]) {
            // An outline at one end.
            const double s = q[0] > 0 ? p.scale[p.count - 1] : p.scale[0];
            frame.vertex(q[0], taperedY(q[1], s, p.haunch, mesh.top), q[2]);
            frame.vertex(q[3], taperedY(q[4], s, p.haunch, mesh.top), q[5]);
            continue;
        }
        // A lengthwise edge, along each piece of the taper.
        for (int k = 0; k + 1 < p.count; ++k) {
            frame.vertex(p.x[k], taperedY(q[1], p.scale[k], p.haunch, mesh.top), q[2]);
            frame.vertex(p.x[k + 1], taperedY(q[4], p.scale[k + 1], p.haunch, mesh.top), q[5]);
        }
    }
}

void CGraphicScene::emitMemberSolid(const CMember& member, const SectionMesh& mesh) const
{
    CPoint3D ends[2];
    if (!memberEnds(member, ends))
        return;
    const MemberFrame frame(member, ends);
    const STaperProfile p = memberProfile(member, frame.length);
    const float* c = mesh.corners.data();
    // Triangle by triangle (three corners of six values): the end faces at the ends, the sides
    // along each piece of the taper (one piece when the member is not tapered).
    for (size_t i = 0; i + 18 <= mesh.corners.size(); i += 18, c += 18) {
        if (c[3] != 0) {
            const double s = c[0] > 0 ? p.scale[p.count - 1] : p.scale[0];
            for (int j = 0; j < 3; ++j) {
                const float* q = c + 6 * j;
                frame.normal(q[3], q[4], q[5]);
                frame.vertex(q[0], taperedY(q[1], s, p.haunch, mesh.top), q[2]);
            }
            continue;
        }
        for (int k = 0; k + 1 < p.count; ++k)
            for (int j = 0; j < 3; ++j) {
                const float* q = c + 6 * j;
                const int at = q[0] > 0 ? k + 1 : k;
                frame.normal(q[3], q[4], q[5]);
                frame.vertex(p.x[at], taperedY(q[1], p.scale[at], p.haunch, mesh.top), q[2]);
            }
    }
}

void CGraphicScene::emitTaperOutline(const CMember& member) const
{
    CPoint3D ends[2];
    if (!memberEnds(member, ends))
        return;
    const MemberFrame frame(member, ends);
    if (!memberProfile(member, frame.length).tapered)
        return;
    const std::vector<QPointF> outline =
        TaperOutline(member.taperType(), frame.length, member.taperStartOffset(), member.taperEndOffset(),
                     member.taperDepth(1), member.taperDepth(2));
    for (size_t k = 0; k + 1 < outline.size(); ++k) {
        frame.vertex(outline[k].x() / frame.length, outline[k].y(), 0.0);
        frame.vertex(outline[k + 1].x() / frame.length, outline[k + 1].y(), 0.0);
    }
}

void CGraphicScene::drawMembers()
{
    trace("drawMembers");
    if (!m_filter.CanShowMembers())
        return;
    drawLineKind(eeMember, cpMembers, pickMember);
    if (theModel.elements(eeMember, EScope::All).size() > 0) {
        drawReleaseMarks();
        drawLocalAxes(eeMember);
        drawLineLabels(eeMember);
    }
}

void CGraphicScene::drawCables()
{
    trace("drawCables");
    if (m_filter.CanShowCables() && theModel.elements(eeCable, EScope::All).size() > 0) {
        drawLineKind(eeCable, cpCables, pickCable);
        drawLocalAxes(eeCable);
        drawLineLabels(eeCable);
    }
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

namespace {
// The arrows of a support of the fixity, about the node, of length s: pairs of line end points.
void supportArrows(int fixity, double s, std::vector<CPoint3D>& out)
{
    // Each glyph is built along x (line arrows) or about z (turn arrows) and turned to its
    // direction by a quarter turn: (x, y, z) -> the axis order and signs below.
    struct Arrow
    {
        int direction;
        bool moment;
        CPoint3D (*turn)(const CPoint3D&);
    };
    static constexpr Arrow kArrows[] = {
        {edX, false, [](const CPoint3D& p) { return p; }},
        {edY, false, [](const CPoint3D& p) { return CPoint3D(-p.y, p.x, p.z); }}, // 90 about z
        {edZ, false, [](const CPoint3D& p) { return CPoint3D(-p.z, p.y, p.x); }}, // -90 about y
        {edRZ, true, [](const CPoint3D& p) { return p; }},
        {edRX, true, [](const CPoint3D& p) { return CPoint3D(p.z, p.y, -p.x); }}, // 90 about y
        {edRY, true, [](const CPoint3D& p) { return CPoint3D(p.x, -p.z, p.y); }}, // 90 about x
    };
    std::vector<CPoint3D> glyph;
    for (const Arrow& a : kArrows) {
        if (!(fixity & a.direction))
            continue;
        glyph.clear();
        if (a.moment)
            LineMomentArrowSegments(s, true, glyph);
        else
            LineArrowSegments(s, true, true, glyph);
        for (const CPoint3D& p : glyph)
            out.push_back(a.turn(p));
    }
}

int fixityOf(const CNode& node)
{
    int fixity = 0;
    for (int d = 0; d < 6; ++d)
        if (node.isFixed(IntToETDir(d)))
            fixity |= IntToETDir(d);
    return fixity;
}
} // namespace

void CGraphicScene::drawSupportGlyph(const CNode& node, double s, bool rendered, bool wire) const
{
    const ETSupportGlyph glyph = SupportGlyph(fixityOf(node), rendered);
    if (glyph != sgBox && glyph != sgPyramid)
        return;
    const COLORREF colour = selectionColor(kColorNodalSupports, node.isSelected());
    SetGLColor(colour);
    glPushMatrix();
    glTranslated(node.x(), node.y(), node.z());
    turnToVertical(m_drawState.vertical);
    if (glyph == sgPyramid) {
        DrawPyramid(0.5 * s, 0.5 * s, wire);
        glTranslated(0, -0.5 * s, 0);
    }
    hangingBox(s, 0.25 * s, s, wire);
    glPopMatrix();
}

void CGraphicScene::drawSupportGeometry()
{
    const double s = 3.0 * ini.graphics().symbolSize;
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    const int n = theModel.nodes(EScope::All).size();
    std::vector<const CNode*> supported;
    for (int i = 1; i <= n; ++i) {
        const CNode* node = theModel.node(i, EScope::All);
        if (node && !node->isFree(edAll) && m_filter.isVisible(node) && names.passes(node->name()))
            supported.push_back(node);
    }
    m_supportsDrawn = int(supported.size());
    // The arrows, all in one run of lines.
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
    glBegin(GL_LINES);
    std::vector<CPoint3D> arrows;
    for (const CNode* node : supported) {
        const int fixity = fixityOf(*node);
        if (SupportGlyph(fixity, rendered) != sgArrows)
            continue;
        arrows.clear();
        supportArrows(fixity, s, arrows);
        SetGLColor(selectionColor(kColorNodalSupports, node->isSelected()));
        for (const CPoint3D& p : arrows)
            glVertex3d(node->x() + p.x, node->y() + p.y, node->z() + p.z);
    }
    glEnd();
    if (!rendered)
        return;
    // Boxes and pyramids: the outlines, then the lit faces pushed back behind them.
    StartWireframeDrawing(ini.graphics().lineWidth);
    for (const CNode* node : supported)
        drawSupportGlyph(*node, s, rendered, true);
    EndWireframeDrawing();
    if (ini.graphics().lighting)
        ApplyDefaultGLLight();
    StartSolidDrawing(gMemberPolygonOffset);
    for (const CNode* node : supported)
        drawSupportGlyph(*node, s, rendered, false);
    EndSolidDrawing();
    DisableGLLighting();
}

void CGraphicScene::drawSupports()
{
    trace("drawSupports");
    if (!m_filter.CanShowSupports() || theModel.nodes(EScope::All).size() == 0 || m_interactive)
        return;
    if (m_picking) {
        drawSupportGeometry();
        return;
    }
    DisableGLLighting();
    // The glyphs are sized in model units for the zoom: a zoom rebuilds this pass alone, and only
    // when it drew any.
    const auto key = [this] { return m_supportsDrawn ? double(ini.graphics().symbolSize) : 0.0; };
    drawCompiled(
        cpSupports, [this] { drawSupportGeometry(); }, key());
    if (m_compiled[cpSupports].list)
        m_compiled[cpSupports].key = key(); // the count of the build just made
}

// The glyphs of this routine come with the drawing of their own object kinds; it keeps its place
// in the passes' order.
void CGraphicScene::drawMeshedSupports()
{
    trace("drawMeshedSupports");
}
