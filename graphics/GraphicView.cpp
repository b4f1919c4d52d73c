/*
 * Draws a model, result or design picture in an OpenGL widget and carries out the view's commands:
 * zooming, turning, choosing cases, the title, printing and rubber bands. Most operations change
 * m_filter, m_camera or the interaction flags and ask for a repaint; paintGL then hands camera and
 * filter to the scene. While a mouse tool owns the picture, a copy of the last frame is put back
 * and the band is drawn over it, with m_keptValid telling whether that copy can be used. Model and
 * selection changes drop the copy. Camera work that needs the context outside a paint stands
 * between makeContextCurrent and doneContext.
 */
#include "graphics/GraphicView.h"

#include "BVUser/Controller.h"
#include "QMTCore/AABB.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/OpenGLFormat.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/CableFilter.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/ShellMessages.h"
#include "dialogs/framework/XInfoTip.h"
#include "results/ProgramFrame.h"
#include "results/ProjectTitle.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/DrawingMark.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiSubWindow>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <memory>

std::vector<CGraphicView*> CGraphicView::smLivingViews;

namespace {

constexpr int kWindowBackground = 19;
constexpr double kFitMargin = 1.15;

// The interaction flags 0x2 to 0x40 (zoom box armed up to a drawing chain).
constexpr int kToolFlags = 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40;

// The result kinds a result window draws, joined by "; ": each kind with a result type, drawn
// (members and cables as a diagram or as colours), switched on and present in the model.
QString resultKindsLine(const CWindowFilter& f)
{
    QStringList kinds;
    // The count constants are exclusive ends and 0 stands for no result, so a type that passes
    // these tests is a valid index into its table of names.
    const CMemberFilter& members = f.memberFilter();
    if (members.resultType > 0 && members.resultType < emrCount && (members.diagram || members.contour)
        && f.CanShowMembers() && theModel.elements(eeMember, EScope::All).size() > 0)
        kinds << QStringLiteral("Member ") + QString::fromLatin1(MemberResultsName[members.resultType]);
    const CPlateFilter& plates = f.plateFilter();
    if (plates.resultType > 0 && plates.resultType < eprCount && f.CanShowPlates()) {
        // Plates of their own, or areas meshed into plates.
        bool any = theModel.elements(eePlanar, EScope::All).size() > 0;
        if (!any)
            for (const CArea* a : theModel.areas(EScope::All))
                if (a->generatesPlates() && !a->mesh().isEmpty()) {
                    any = true;
                    break;
                }
        if (any)
            kinds << QStringLiteral("Plate ") + QString::fromLatin1(PlateResultsName[plates.resultType]);
    }
    const CCableFilter& cables = f.cableFilter();
    if (cables.resultType > 0 && cables.resultType < ecrCount && (cables.diagram || cables.contour) && f.CanShowCables()
        && theModel.elements(eeCable, EScope::All).size() > 0)
        kinds << QStringLiteral("Cable ") + QString::fromLatin1(CableResultsName[cables.resultType]);
    return kinds.join(QStringLiteral("; "));
}

CAABB modelBox(EScope scope)
{
    double lo[3], hi[3];
    // Without bounds lo and hi hold nothing usable, so a default box is returned; callers ask
    // isEmpty() before they rely on its size.
    if (!theModel.boundingBox(lo, hi, scope))
        return CAABB();
    return CAABB(CPoint3D(lo[0], lo[1], lo[2]), CPoint3D(hi[0], hi[1], hi[2]));
}

} // namespace

CGraphicView::CGraphicView(QWidget* parent)
    : QOpenGLWidget(parent), m_scene(std::make_unique<CGraphicScene>()), m_titleBlock(ini.graphics().textureFonts)
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button show the coordinates and the view cube's parts under the mouse.
    setMouseTracking(true);
    CProgramFrame* frame = CProgramFrame::get();
    if (frame)
        m_filter = frame->modelFilter();
    // The views of the project being shown count: those of a project that is being replaced
    // (they go once the new one is read) do not.
    const CDocument* current = frame ? frame->projectDocument() : nullptr;
    // Counted before this view joins the list, so it does not count itself. With two views of the
    // document alive the number goes up by 2; updateTitle shows it only when it is above 0.
    for (const CGraphicView* other : smLivingViews)
        if (other->GetDocument() == current)
            ++m_viewNumber;
    smLivingViews.push_back(this);
    // The pixel format comes before the window exists (the widget's format is fixed at its first
    // show).
    m_formatOk = setupPixelFormat();
    m_tip = std::make_unique<CXInfoTip>();
    m_tip->Create(this);
    mapCommand(ID_INSERT_VERTEX, [this] { insertVertex(); });
    mapCommand(ID_SNAP_GRID_ORIGIN, [this] { snapGridOriginToNode(); });
    mapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    mapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    mapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    // OnModelChanged has a second way in, WindowProc with WM_MODEL_CHANGED, and the change code
    // means the same on both.
    FollowProjectChanges(
        *this, *this, [this](ETChangeCode code, LPARAM value) { OnModelChanged(code, value); },
        [this](int code, QObject* madeIn) { OnSelectionChanged(code, madeIn); });
}

CGraphicView::~CGraphicView()
{
    m_tip.reset();
    // The fonts, compiled passes and the kept frame live in the view's context.
    if (m_glReady && context()) {
        // GL objects can be deleted only with their context current. The members are therefore
        // emptied here and not left to their own destructors, which run after this body.
        makeCurrent();
        m_scene->releaseCompiled();
        m_scene->clearFonts();
        m_titleBlock.ClearFonts();
        m_kept.reset();
        doneCurrent();
    }
    // The constructor put this view in the list, so find has a hit; erasing end() would be
    // undefined.
    smLivingViews.erase(std::find(smLivingViews.begin(), smLivingViews.end(), this));
}

// ---------------------------------------------------------------------------------------------
// OpenGL set-up

bool CGraphicView::setupPixelFormat()
{
    CGraphicsSection& g = ini.graphics();
    QSurfaceFormat format;
    const int index = GetOpenGLPixelFormat(g.antiAliasedText, g.hardwareAcceleration, &format);
    // A negative index means that no pixel format was found. The three settings are switched off
    // and written to the ini file, so they stay off for later starts too.
    if (index < 0) {
        // The next start may succeed without them.
        g.hardwareAcceleration = false;
        g.antiAliasedText = false;
        g.rubberBand = false;
        ini.write();
        // The caller keeps this answer in m_formatOk, so setupOpenGL refuses and this view draws
        // nothing for the rest of its life.
        return false;
    }
    // Changed in memory only; nothing is written here, unlike in the failure above.
    if (!HaveOpenGLAntiAliasedText())
        g.antiAliasedText = false;
    setFormat(format);
    return true;
}

bool CGraphicView::setupOpenGL()
{
    if (!m_formatOk)
        return false;
    if (!context() || !context()->isValid()) {
        // The user sees this message first and then the general one of initializeGL, which reports
        // any false answer.
        AfxMessageBox(
            QStringLiteral("Graphics initialization failed. You may need a new video card or an updated driver?"),
            MB_ICONSTOP);
        return false;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two things at the same depth the one drawn later shows. drawGrids
    // has to shift its depth range because of this.
    glDepthFunc(GL_LEQUAL);
    if (ini.graphics().antiAliasedText)
        glEnable(GL_MULTISAMPLE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    QueryGraphicsCard();
    m_camera.setVerticalAxis(theProject.designCriteria().getVerticalDirection());
    m_camera.pixelRatio = pixelRatio();
    m_camera.setViewport(deviceRect().width(), deviceRect().height());
    // A camera that already holds a view (read with the window layout before the window was
    // first shown) keeps it.
    const CViewCamera initial;
    // One differing field is enough to count as a stored view. The vertical axis, pixel ratio and
    // viewport are left out, since they were set just above and say nothing about one.
    if (m_camera.extents != initial.extents || m_camera.zoom != initial.zoom || m_camera.panCentre != initial.panCentre
        || m_camera.pivot != initial.pivot || m_camera.angles != initial.angles)
        return true;
    const CAABB box = modelBox(EScope::All);
    m_camera.fitBox(box);
    // The same margin as Zoom Extents, so the outermost members and the supports are not drawn on
    // the window's edge (an empty model keeps the default volume).
    if (!box.isEmpty())
        m_camera.scaleZoom(kFitMargin);
    return true;
}

void CGraphicView::initializeGL()
{
    const CDrawingMark drawing;
    // Qt calls this with the context current, before the first resizeGL and paintGL. Both test
    // m_glReady and do nothing after a failed set-up.
    m_glReady = setupOpenGL();
    if (!m_glReady)
        AfxMessageBox(QStringLiteral("Error setting up OpenGL. Your graphics card may not support OpenGL. Please try "
                                     "updating your graphics card driver first."),
                      MB_ICONSTOP);
}

bool CGraphicView::makeContextCurrent()
{
    // The view operations ignore the answer: the camera changes even before the set-up, and
    // doneContext makes the same test, so the pair stays balanced.
    if (!m_glReady || !context())
        return false;
    makeCurrent();
    return true;
}

void CGraphicView::doneContext()
{
    if (m_glReady && context())
        doneCurrent();
}

void CGraphicView::resizeGL(int w, int h)
{
    if (!m_glReady || w < 1 || h < 1)
        return;
    // The size comes in window pixels; the frame buffer has device pixels.
    m_camera.pixelRatio = pixelRatio();
    // Rounded to the nearest pixel: a width of 801 at ratio 1.5 is 1201.5 and becomes 1202.
    // deviceRect rounds in the same way, so both give the same viewport.
    m_camera.setViewport(int(std::lround(w * m_camera.pixelRatio)), int(std::lround(h * m_camera.pixelRatio)));
    m_cube.setPixelRatio(m_camera.pixelRatio);
}

QPoint CGraphicView::devicePoint(const QPointF& windowPoint) const
{
    // Scaled as floating point and rounded last: at ratio 1.5 the point (10.4, 7) becomes (15.6,
    // 10.5) and then (16, 11).
    return (windowPoint * pixelRatio()).toPoint();
}

QRect CGraphicView::deviceRect() const
{
    const double r = pixelRatio();
    return QRect(0, 0, int(std::lround(width() * r)), int(std::lround(height() * r)));
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool CGraphicView::isMinimised() const
{
    // A child widget does not carry the minimised state of the windows around it, so each parent
    // up to the top is asked.
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (w->isMinimized())
            return true;
    return false;
}

bool CGraphicView::toolOwnsPicture() const
{
    // ifZoomBoxArmed and ifMiddleDrag are left out: an armed zoom box has no band yet, and a
    // middle drag moves the picture itself, so both need full frames.
    return (m_interaction & (ifTitleDrag | ifZoomBox | ifSelectionBox | ifDrawingChain | ifDrag)) != 0;
}

void CGraphicView::paintGL()
{
    if (!m_glReady || isMinimised())
        return;
    const CDrawingMark drawing;
    // While a tool owns the picture the last frame stands and only the band moves over it.
    if (!m_redrawDuringInteraction && toolOwnsPicture()) {
        if (!m_keptValid || !restoreFrame()) {
            drawFrame();
            // The copy is taken before drawBand, or the old band would be part of it and stay
            // visible as the mouse moves on.
            m_keptValid = keepFrame();
        }
        drawBand();
        return;
    }
    drawFrame();
    // The new frame makes an older copy stale. Only a chain or drag in a model window takes a new
    // one right away.
    m_keptValid = false;
    if (m_redrawDuringInteraction && (m_interaction & (ifDrawingChain | ifDrag)) && windowType() == wtModel) {
        m_keptValid = keepFrame();
        // The picture was panned, turned or zoomed under the band: it follows the model points.
        if (m_chainRedraw) {
            m_chainRedraw = false;
            redrawChainBand(m_previousPoint, true);
        }
        drawBand();
    }
    // The request holds for one paint: a tool that wants another full frame must set the flag
    // again.
    m_redrawDuringInteraction = false;
    m_drawnOnce = true;
}

void CGraphicView::beginFrame(COLORREF background)
{
    // A COLORREF holds red in its low byte, then green, then blue: 0x000080FF gives red 255 / 255
    // = 1.0, green 128 / 255 = 0.502 and blue 0.
    const COLORREF bg = background;
    ClearGLBG(GLfloat(bg & 0xFF) / 255.0f, GLfloat((bg >> 8) & 0xFF) / 255.0f, GLfloat((bg >> 16) & 0xFF) / 255.0f);
    // Both branches set the lighting, because GL state lasts from one frame to the next and the
    // filter flag may have changed in between.
    if (m_filter.flag(CWindowFilter::pictureView) && ini.graphics().lighting)
        ApplyDefaultGLLight();
    else
        DisableGLLighting();
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glDepthRange(0.0, 1.0);
}

void CGraphicView::drawFrame()
{
    // Tried only until the first full frame is finished; after that, drawing no longer changes the
    // cases of the filter.
    if (!m_drawnOnce && !m_filter.resultCase())
        chooseResultCase(false);
    beginFrame(ini.color().color(kWindowBackground));
    const bool turning = m_cube.isTurning();
    if (turning) {
        CPoint3D angles;
        m_cube.turnAngles(angles);
        // The z angle of the turn is dropped, so the frames on the way are set with z at 0.
        m_camera.setAngles(CPoint3D(angles.x, angles.y, 0.0));
        m_scene->beginInteractiveDrawing();
    }
    // The widget sets its own viewport before every frame; the camera's is the one that counts
    // (in device pixels: a window moved to a screen of another pixel ratio takes its size there).
    if (m_camera.pixelRatio != pixelRatio()) {
        // The ratio goes in before refreshViewport and before the cube is drawn, since both the
        // viewport and the cube's square depend on it.
        m_camera.pixelRatio = pixelRatio();
        m_camera.viewportWidth = deviceRect().width();
        m_camera.viewportHeight = deviceRect().height();
    }
    m_camera.refreshViewport();
    m_cube.setPixelRatio(m_camera.pixelRatio);
    m_camera.setVerticalAxis(theProject.designCriteria().getVerticalDirection());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Labels keep clear of the title block and of the view cube's square.
    {
        const QRect window(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
        std::vector<QRectF> reserved;
        // The block is built here only for the rectangle it covers; drawTitleBlock builds it again
        // when it is drawn.
        if (const QRectF title = buildTitleBlock(window); title.isValid())
            reserved.push_back(title);
        const int cube = m_cube.viewportSize();
        // The y coordinate counts from the top: in a window 600 high, a cube square of 100 starts
        // at y = 500, which is the lower left corner.
        reserved.emplace_back(0, window.height() - cube, cube, cube);
        m_scene->setReservedAreas(std::move(reserved));
    }
    drawScene(false);
    if (m_preview)
        drawPreviewBox();
    // The grids come after the model, so the depth buffer already holds what they must lose
    // against. The title and the cube follow as the top layers.
    drawGrids();
    drawOriginArrows();
    drawTitleBlock();
    m_cube.draw(m_camera.angles, this, theProject.designCriteria());
    // drawBand reads GL_VIEWPORT later in the same paint, so the camera's viewport must be in
    // force again once the cube is drawn.
    m_camera.refreshViewport();
    // Called for every frame, also when no turn of the cube began interactive drawing above.
    m_scene->endInteractiveDrawing();
    // A turn of the cube asks for the next frame at once.
    if (turning)
        update();
}

void CGraphicView::drawScene(bool printing)
{
    EnableGLAA();
    // Handed over for each frame, because the view operations change only the view's own camera
    // and filter.
    m_scene->setCamera(m_camera);
    m_scene->setFilter(m_filter);
    if (printing)
        m_scene->drawForPrint(this, m_printScale);
    else
        m_scene->drawAll(this);
}

void CGraphicView::drawPrintFrame(const QPaintDevice* device, bool preview)
{
    if (!device || isMinimised())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Fonts are made for one device. The screen's are dropped before printing, and the print's are
    // dropped at the end, so that the next window frame makes its own again.
    m_titleBlock.ClearFonts();
    m_scene->clearFonts();
    const QPaintDevice* fonts = preview ? static_cast<const QPaintDevice*>(this) : device;
    beginFrame(RGB(255, 255, 255));
    // There is no refreshViewport as in drawFrame: the space for the title is worked out below
    // from the viewport that GL reports, not from the size of the window.
    m_camera.applyProjection();
    m_camera.setVerticalAxis(theProject.designCriteria().getVerticalDirection());
    // Holds for this frame only. It goes back to 1 below, or the next window frame would be drawn
    // with the print's scale.
    m_camera.setPrintScale(m_printScale);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EnableGLAA();
    m_scene->setCamera(m_camera);
    m_scene->setFilter(m_filter);
    {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Only the title block is reserved, since the view cube is not drawn in this frame.
        std::vector<QRectF> reserved;
        if (const QRectF title = buildTitleBlock(QRect(0, 0, viewport[2], viewport[3])); title.isValid())
            reserved.push_back(title);
        m_scene->setReservedAreas(std::move(reserved));
    }
    m_scene->drawForPrint(fonts, m_printScale);
    drawGrids();
    drawOriginArrows();
    drawTitleBlock();
    // Waits until GL has carried out the drawing, so the picture is complete before the fonts go
    // and the caller takes it.
    glFinish();
    m_titleBlock.ClearFonts();
    m_scene->clearFonts();
    m_camera.setPrintScale(1);
    // glGetError gives one error a call, so it is asked until none is left. keepFrame judges its
    // copy by the same call and would take a leftover error for its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    QApplication::restoreOverrideCursor();
}

void CGraphicView::drawGrids()
{
    // Model views only, and only when a grid is shown. Grid lines lose ties against the model.
    if (windowType() != wtModel)
        return;
    bool any = false;
    // Grids are numbered from 1 up to and including gridCount().
    for (int i = 1; i <= theGridManager.gridCount(); ++i)
        any = any || theGridManager.grid(i)->isVisible();
    if (!any)
        return;
    DisableGLLighting();
    // The near end moves back a little: a depth of 0.5 becomes 0.0001 + 0.5 * 0.9999 = 0.50005. A
    // grid line lying exactly on a member is then behind it and fails the GL_LEQUAL test.
    glDepthRange(0.0001, 1.0);
    SetGLColor(ini.color().color(kColorGrids));
    const float ratio = float(m_camera.pixelRatio);
    glLineWidth(ratio);
    std::vector<CPoint3D> lines, points;
    for (int i = 1; i <= theGridManager.gridCount(); ++i) {
        const CGraphicGrid* grid = theGridManager.grid(i);
        if (!grid->isVisible())
            continue;
        lines.clear();
        points.clear();
        grid->lines(lines);
        grid->points(points);
        DrawLines(lines);
        // Sizes are in device pixels: at ratio 2 big dots are 10 wide and small ones 4, so they
        // look the same on screens of different density.
        glPointSize((grid->isBigDots() ? 5.0f : 2.0f) * ratio);
        glBegin(GL_POINTS);
        for (const CPoint3D& p : points)
            glVertex3d(p.x, p.y, p.z);
        glEnd();
    }
    glPointSize(1.0f);
    glDepthRange(0.0, 1.0);
}

void CGraphicView::snapGridOriginToNode()
{
    // The first selected node that the node names let through.
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    for (const CNode* node : theModel.nodes(EScope::All)) {
        if (!node || !node->isSelected() || !names.passes(node->name()))
            continue;
        // All visible grids take the same origin, while hidden ones keep theirs. If no selected
        // node passes the name filter, nothing changes and no one is told.
        for (int g = 1; g <= theGridManager.gridCount(); ++g)
            if (CGraphicGrid* grid = theGridManager.grid(g); grid->isVisible())
                grid->setOrigin(CPoint3D(node->x(), node->y(), node->z()));
        theController.gridModify();
        // Every view shows the grids: all redraw.
        CShellMessages::gridsChanged();
        update();
        return;
    }
}

void CGraphicView::drawOriginArrows()
{
    if (!m_filter.flag(CWindowFilter::showAxes))
        return;
    const CGraphicsSection& g = ini.graphics();
    // Without the depth test the arrows show even where the model lies in front of them. The test
    // is switched on again below, because it lasts beyond this call.
    glDisable(GL_DEPTH_TEST);
    DisableGLLighting();
    // A width of 0.5 is raised to 1, and one above gMaxGLLineWidth is cut to that limit.
    glLineWidth(std::max(1.0f, std::min(g.lineWidth, gMaxGLLineWidth)));
    glPushMatrix();
    DrawOriginArrows(g.symbolSize, 1, 1, 1);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void CGraphicView::drawTitleBlock()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // An invalid rectangle means that the block has no lines, so there is nothing to draw.
    if (!buildTitleBlock(QRect(0, 0, viewport[2], viewport[3])).isValid())
        return;
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    // The size shrinks with the print scale: 12 at a scale of 4 is drawn as 3. The lower limit of
    // 1 keeps a scale of 0 from dividing.
    m_titleBlock.DrawText2D(this, font.face, font.size / std::max(1, m_printScale), ini.color().color(kColorTitleText),
                            m_filter.titleX(), m_filter.titleY(), 0.0, QRect(0, 0, viewport[2], viewport[3]));
}

// Fills m_titleBlock anew and answers the rectangle it covers, measured from the top left of
// window. Each frame calls it twice, once to keep labels off the title and once to draw it, so
// both must see the same filter and print scale.
QRectF CGraphicView::buildTitleBlock(const QRect& window)
{
    m_titleBlock.Empty();
    m_titleBlock.SetPosition(m_filter.titleX(), m_filter.titleY());
    if (m_filter.flag(CWindowFilter::showTitle)) {
        m_titleBlock.AddLine(ProjectFileTitle());
        // "Company, Engineer"; a part the project leaves empty leaves no stray comma.
        QStringList by;
        for (const QString& part : {theProject.company(), theProject.engineer()})
            if (!part.trimmed().isEmpty())
                by << part;
        m_titleBlock.AddLine(by.join(QStringLiteral(", ")));
        if (!theProject.billing().isEmpty())
            m_titleBlock.AddLine(theProject.billing());
        // The C locale gives English month names and AM or PM whatever language the system uses.
        m_titleBlock.AddLine(
            QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM dd, yyyy; hh:mm AP")));
        QString caseLine;
        switch (windowType()) {
        case wtModel:
            if (const CLoadCase* lc = m_filter.loadCase(); lc && m_filter.flag(CWindowFilter::showLoadCaseName))
                caseLine = QStringLiteral("Load Case: ") + lc->name();
            break;
        case wtResults:
            if (const CResultCase* rc = m_filter.resultCase())
                caseLine = QStringLiteral("Result Case: ") + rc->name();
            break;
        case wtDesign:
            caseLine = QStringLiteral("Design View, Unity Checks");
            break;
        default:
            break;
        }
        if (!caseLine.isEmpty())
            m_titleBlock.AddLine(caseLine);
        if (windowType() == wtResults && m_filter.resultCase()) {
            // The scene's copy of the filter: a mode-shape case shows no result kinds there.
            if (const QString kinds = resultKindsLine(m_scene->filter()); !kinds.isEmpty())
                m_titleBlock.AddLine(kinds);
        }
        m_titleBlock.AddLine(QStringLiteral("QMT Brevant %1").arg(theProject.versionString()));
    }
    // The cut views the window shows (those that still exist), whatever the title switch.
    if (const CLayerSet& layers = m_filter.layerSet(); !layers.ignoreLayers()) {
        QStringList names;
        for (int i = 1; i <= layers.layers(); ++i)
            if (layers.layer(i))
                names << layers.layerName(i);
        if (!names.isEmpty()) {
            m_titleBlock.AddLine(names.size() > 1 ? QStringLiteral("Cut Views:") : QStringLiteral("Cut View:"));
            // Five cut views give the heading, three names and "etc."; exactly three give no
            // "etc.".
            for (int i = 0; i < std::min<int>(int(names.size()), 3); ++i)
                m_titleBlock.AddLine(QStringLiteral("   %1").arg(names[i]));
            if (names.size() >= 4)
                m_titleBlock.AddLine(QStringLiteral("   etc."));
        }
    }
    if (m_titleBlock.isEmpty())
        return QRectF();
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    m_titleBlock.UpdateBoundingBox(true, this, font.size, font.face);
    // Where the block is drawn: moved inside the window when it would leave it.
    const QRect text = m_titleBlock.renderer().boundingRect(this, font.face, font.size / std::max(1, m_printScale),
                                                            m_filter.titleX(), m_filter.titleY());
    // QRect::right() is left + width - 1. In a window of 800 a text 200 wide asked for at 700
    // moves to 799 - 200 = 599. For a text wider than the window the outer max wins, so its
    // beginning stays in view.
    const int x = std::max(window.left(), std::min(m_filter.titleX(), window.right() - text.width()));
    const int y = std::max(window.top(), std::min(m_filter.titleY(), window.bottom() - text.height()));
    // The text was measured at the position asked for, so it moves by the difference only, here
    // 599 - 700 = -101. The margin of 3 pixels on each side keeps labels from touching it.
    return QRectF(text.translated(x - m_filter.titleX(), y - m_filter.titleY())).adjusted(-3, -3, 3, 3);
}

void CGraphicView::drawPreviewBox()
{
    if (m_previewBox.isEmpty())
        return;
    const CGraphicsSection& g = ini.graphics();
    const COLORREF colour = ini.color().color(kColorReportProblem);
    const CMatrix44 turn = m_previewBox.rotation();
    const CPoint3D centre = m_previewBox.Center();
    const CVector3D e = m_previewBox.Extents();
    // The box's turn as a GL matrix about its centre.
    GLdouble m[16] = {};
    // GL stores matrices by column, and each column is the image of a unit axis: for col 1 the
    // axis (0, 1, 0) is turned and fills m[4], m[5] and m[6]. The other entries stay 0, apart from
    // m[15].
    for (int col = 0; col < 3; ++col) {
        CPoint3D axis(col == 0, col == 1, col == 2);
        const CPoint3D t = turn.RightMultiply(axis);
        m[col * 4 + 0] = t.x, m[col * 4 + 1] = t.y, m[col * 4 + 2] = t.z;
    }
    m[15] = 1;
    StartSolidDrawing(0.0);
    EnableGLTransparency();
    glPushMatrix();
    // GL applies the matrix given last first: the box is turned about its own centre and then
    // moved into place. The other order would swing it round the model's origin.
    glTranslated(centre.x, centre.y, centre.z);
    glMultMatrixd(m);
    ApplyAmbientGLMaterial(InverseColor(colour), 1.0f);
    DrawBox(e.x, e.y, e.z, false);
    glLineWidth(std::max(1.0f, std::min(g.lineWidth, gMaxGLLineWidth)));
    SetGLColor(colour);
    DrawBox(e.x, e.y, e.z, true);
    glPopMatrix();
    DisableGLTransparency();
    EndSolidDrawing();
}

// ---------------------------------------------------------------------------------------------
// Rubber bands over the kept frame

bool CGraphicView::keepFrame()
{
    auto* f = QOpenGLContext::currentContext() ? QOpenGLContext::currentContext()->extraFunctions() : nullptr;
    const int w = m_camera.viewportWidth, h = m_camera.viewportHeight;
    if (!f || w < 1 || h < 1)
        return false;
    // The copy goes pixel for pixel between equal rectangles, so a viewport of another size needs
    // a new buffer.
    if (!m_kept || m_kept->width() != w || m_kept->height() != h)
        m_kept = std::make_unique<QOpenGLFramebufferObject>(w, h);
    if (!m_kept->isValid())
        return false;
    // QOpenGLWidget draws into a framebuffer of its own, so the source is
    // defaultFramebufferObject() and not 0.
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_kept->handle());
    // Only colour is copied. After restoreFrame the depth buffer does not belong to the picture,
    // which suits drawBand, as it draws without the depth test.
    f->glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Both targets go back to the widget's buffer, or the band drawn next would land in the copy.
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    // An error left by earlier drawing also gives false here. That costs a full redraw at the next
    // paint but never shows a bad copy.
    return glGetError() == GL_NO_ERROR;
}

bool CGraphicView::restoreFrame()
{
    auto* f = QOpenGLContext::currentContext() ? QOpenGLContext::currentContext()->extraFunctions() : nullptr;
    const int w = m_camera.viewportWidth, h = m_camera.viewportHeight;
    // After a change of size the copy no longer fits; the caller then draws the frame anew and
    // keeps that one.
    if (!f || !m_kept || m_kept->width() != w || m_kept->height() != h)
        return false;
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_kept->handle());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFramebufferObject());
    f->glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    return glGetError() == GL_NO_ERROR;
}

void CGraphicView::drawBand()
{
    if (m_band == bandNone || m_bandPoints.size() < 2)
        return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The attribute stack saves the switches, the colour and the line state. The matrices are not
    // part of it and are pushed on their own stacks.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Bottom and top are given the other way round, so y grows downwards as in window coordinates,
    // and one unit is one device pixel.
    glOrtho(0, viewport[2], viewport[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(std::max(1.0f, std::min(m_bandWidth, gMaxGLLineWidth)));
    SetGLColor(InverseColor(ini.color().color(kWindowBackground)));
    // A line stays open from first to last point, while a polygon is closed by GL, so its first
    // point is not repeated in m_bandPoints.
    glBegin(m_band == bandLine ? GL_LINE_STRIP : GL_LINE_LOOP);
    // Half a pixel leads to the pixel's centre: (10, 20) is drawn at (10.5, 20.5), not on the
    // border between two pixels.
    for (const QPoint& p : m_bandPoints)
        glVertex2d(p.x() + 0.5, p.y() + 0.5);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The matrix mode is not among the attributes saved above, so it is set back by hand.
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CGraphicView::rubberBandLine(const QPoint& from, const QPoint& to)
{
    // The band is only stored here, and paintGL draws it with drawBand. Its points must be device
    // pixels, the unit of the viewport.
    if (!ini.graphics().rubberBand)
        return;
    m_band = bandLine;
    m_bandPoints = {from, to};
    m_bandWidth = ini.graphics().lineWidth;
    update();
}

void CGraphicView::rubberBandRect(int x1, int y1, int x2, int y2)
{
    if (!ini.graphics().rubberBand)
        return;
    m_band = bandPolygon;
    // The corners go round the rectangle, so the closed loop does not cross itself: 0, 0 and 10, 5
    // give (0, 0), (0, 5), (10, 5), (10, 0).
    m_bandPoints = {QPoint(x1, y1), QPoint(x1, y2), QPoint(x2, y2), QPoint(x2, y1)};
    m_bandWidth = ini.graphics().lineWidth;
    update();
}

void CGraphicView::rubberBandPolyline(const std::vector<QPoint>& points, const QPoint& mouse)
{
    if (!ini.graphics().rubberBand || points.empty())
        return;
    // One point and the mouse make a single open line. From two points on the loop closes through
    // the mouse: three points and the mouse give four edges.
    if (points.size() == 1) {
        rubberBandLine(points.front(), mouse);
        return;
    }
    m_band = bandPolygon;
    m_bandPoints = points;
    m_bandPoints.push_back(mouse);
    m_bandWidth = ini.graphics().pointSize;
    update();
}

void CGraphicView::endRubberBand()
{
    // No repaint without a band, so callers need not check first.
    if (m_band == bandNone)
        return;
    m_band = bandNone;
    m_bandPoints.clear();
    update();
}

void CGraphicView::setPreview(bool on)
{
    m_preview = on;
    update();
}

// ---------------------------------------------------------------------------------------------
// View operations

bool CGraphicView::zoomByStep(bool in, const QPoint* at)
{
    // Written as a negation so that a NaN is turned away as well as zero and negative steps.
    const double step = ini.filter().zoomStep;
    if (!(step > 0))
        return false;
    // In and out are reciprocal: with a step of 1.25 zooming in multiplies by 0.8 and zooming out
    // by 1.25, so one of each leads back to the same zoom.
    const double factor = in ? 1.0 / step : step;
    makeContextCurrent();
    if (at)
        m_camera.zoomAtPoint(at->x(), at->y(), factor);
    else
        m_camera.scaleZoom(factor);
    doneContext();
    update();
    return true;
}

void CGraphicView::zoomIn()
{
    zoomByStep(true, nullptr);
}

void CGraphicView::zoomOut()
{
    zoomByStep(false, nullptr);
}

void CGraphicView::zoomInAt(const QPoint& point)
{
    zoomByStep(true, &point);
}

void CGraphicView::zoomOutAt(const QPoint& point)
{
    zoomByStep(false, &point);
}

void CGraphicView::zoomRect(const QRect& rect)
{
    makeContextCurrent();
    // The far edges are left + width and top + height, since QRect::right() is one less: a
    // rectangle at 10 with width 100 ends at 110, not 109.
    m_camera.zoomToRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    doneContext();
    update();
}

void CGraphicView::startZoomBox()
{
    activateWindow();
    setFocus();
    m_interaction |= ifZoomBoxArmed;
    // The grab brings the next press here wherever the mouse is. cancelMouseTool gives it back.
    grabMouse(toolCursor(kZoomBoxCursor));
}

void CGraphicView::zoomExtents(bool selectedOnly)
{
    CAABB box = modelBox(selectedOnly ? EScope::Selected : EScope::All);
    // A selection without width and height, such as a single node, would leave nothing to fit. It
    // takes a tenth of the whole model: 50 by 20 gives a box of 5 by 2, with its depth unchanged.
    if (selectedOnly && !box.isEmpty() && zero(box.Height()) && zero(box.Width())) {
        const CAABB whole = modelBox(EScope::All);
        box.setSize(whole.Width() / 10, whole.Height() / 10, box.Depth());
    }
    makeContextCurrent();
    bool faced = false;
    if (selectedOnly && theModel.areas(EScope::Selected).size() == 1
        && theProject.designCriteria().getVerticalDirection() == 1) {
        const CArea* area = theModel.area(1, EScope::Selected);
        if (area && area->formsAPlane()) {
            double axes[3][3];
            area->localAxes(axes);
            const double* xv = axes[0];
            const double* yv = axes[1];
            const double* n = axes[2];
            // The first two angles follow from the area's normal n: (0, 0, 1) gives 0 and 0, and
            // (1, 0, 0) gives 0 and atan2(1, 0), which is 90 degrees.
            m_camera.setAngles(CPoint3D(std::asin(-n[1]), std::atan2(n[0], n[2]), std::atan2(yv[1], xv[1])));
            m_camera.fitBox(box);
            faced = true;
        }
    }
    if (!faced)
        m_camera.fitRotatedBox(box);
    doneContext();
    update();
}

void CGraphicView::showStandardView(int index)
{
    if (index < 0 || index >= CViewCube::standardViews())
        return;
    // The turn runs over several frames: as long as isTurning() holds, drawFrame takes the angles
    // from the cube and asks for the next frame.
    m_cube.turnTo(m_camera.angles, CViewCube::standardViewAngles(index));
    // Fitted for the angles the turn ends at (the frames of the turn show it on its way).
    zoomExtents(false);
}

void CGraphicView::rotateX(double step)
{
    m_camera.rotateX(step);
    update();
}

void CGraphicView::rotateY(double step)
{
    m_camera.rotateY(step);
    update();
}

void CGraphicView::rotateZ(double step)
{
    m_camera.rotateZ(step);
    update();
}

void CGraphicView::pan(int dx, int dy)
{
    makeContextCurrent();
    m_camera.panPixels(dx, dy);
    doneContext();
    update();
}

void CGraphicView::setDrawingMode(int tool)
{
    if (tool < dtNone || tool > dtAreas)
        return;
    // This must come before the new tool is set: cancelMouseTool reads drawingMode() to end a
    // running chain, and that has to be the old tool.
    if (m_interaction & (ifDrawingChain | ifDrag))
        cancelMouseTool();
    m_filter.setDrawingMode(tool);
    m_interaction &= ~(0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80);
}

void CGraphicView::cancelMouseTool()
{
    if ((m_interaction & ifDrawingChain) && m_filter.drawingMode() != dtNone) {
        m_interaction &= ~ifDrawingChain;
        update();
    }
    // A chain or drag ends without making or moving anything.
    m_corners.clear();
    m_cornerWindow.clear();
    m_chainRedraw = false;
    if (m_interaction & ifDrag) {
        m_interaction &= ~ifDrag;
        m_draggedNode = m_draggedVertexArea = 0;
        m_draggedVertex = 0;
        update();
    }
    m_interaction &= ~(ifZoomBox | ifZoomBoxArmed | ifMiddleDrag);
    // A selection box or zoom box ends without selecting.
    if (m_interaction & ifSelectionBox) {
        m_interaction &= ~ifSelectionBox;
        update();
    }
    endRubberBand();
    unsetCursor();
    // startZoomBox grabs the mouse, but a tool may also end without a grab, so it is released only
    // when this view holds it.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CGraphicView::resetMouseState()
{
    BVHelpPane.forceActiveWindow(windowType());
    // Only the flags go. The band, the corners and a mouse grab stay, so ending a running tool in
    // full takes cancelMouseTool.
    m_interaction &= ~kToolFlags;
    m_active = true;
}

// Handles the first selected vertex it meets, going through the areas in order, and then returns,
// so one call adds at most one vertex. The answer is false when none is selected, when the chain
// is too short or when the insertion or the change is refused.
bool CGraphicView::insertVertex()
{
    const int areas = theModel.areas(EScope::All).size();
    for (int a = 1; a <= areas; ++a) {
        CArea* area = theModel.area(a, EScope::All);
        // The chains in order: the boundary (0), the holes (1..), the corridors.
        const int chains = 1 + area->holes() + area->corridors();
        // With two holes and one corridor there are four chains: c = 0 is the boundary, 1 and 2
        // are the holes, and 3 is corridor 3 - 2 = 1.
        for (int c = 0; c < chains; ++c) {
            const CChain* chain = c == 0 ? &area->boundary()
                : c <= area->holes()     ? area->hole(c)
                                         : area->corridor(c - area->holes());
            for (int i = 1; i <= chain->points(); ++i) {
                if (!chain->point(i)->isSelected())
                    continue;
                // The new vertex halves the edge that ends at the selected one.
                const CCoordinate* here = chain->point(i);
                // The edge before point 1 starts at the last point: in a chain of four, selecting
                // point 1 halves the edge from 4 to 1.
                const CCoordinate* before = chain->point(i > 1 ? i - 1 : chain->points());
                CCoordinate middle((here->x() + before->x()) / 2, (here->y() + before->y()) / 2,
                                   (here->z() + before->z()) / 2);
                // The insertion is made on a copy of the chain, and below on a clone of the area;
                // the model's own area is left to the controller to change.
                CChain changed = *chain;
                // With a single point before and here are the same, and there is no edge to halve.
                if (chain->points() < 2 || before == here || !changed.insertPoint(i, middle))
                    return false;
                std::unique_ptr<CArea> copy(static_cast<CArea*>(area->clone()));
                int flag = CArea::flagBoundary;
                if (c == 0) {
                    copy->boundary(changed);
                } else if (c <= area->holes()) {
                    copy->removeHole(c);
                    copy->addHole(changed);
                    flag = CArea::flagHoles;
                } else {
                    copy->removeCorridor(c - area->holes());
                    copy->addCorridor(changed);
                    flag = CArea::flagCorridors;
                }
                // The copy flags belong to CData as a whole, not to one area. They are cleared
                // before, so that only this chain's flag is set, and again after the call, so that
                // a later change does not inherit it.
                CData::resetCopyFlags();
                CData::setCopyFlag(flag);
                // The controller gets a plain pointer and the clone is deleted on return, so
                // modify must be done with it by then.
                const bool done = theController.modify(area, copy.get(), nullptr, false);
                CData::resetCopyFlags();
                update();
                return done;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Cases and title

CLoadCase* CGraphicView::loadCase() const
{
    // The filter's pointer passes the project's check first, so users of loadCase() get null for a
    // case the project does not accept.
    return theProject.isValid(m_filter.loadCase());
}

void CGraphicView::setLoadCase(CLoadCase* lc)
{
    m_filter.setLoadCase(lc);
    update();
}

CResultCase* CGraphicView::resultCase() const
{
    return m_filter.resultCase();
}

void CGraphicView::ensureLoadCase()
{
    // A valid load case is kept. Otherwise the owner of the result case is taken, then the first
    // service case; with neither, the filter stays as it is.
    if (loadCase())
        return;
    CResultCase* rc = m_filter.resultCase();
    if (rc && theProject.isValid(rc->owner()))
        m_filter.setLoadCase(rc->owner());
    else if (theProject.loadCases(lcService) >= 1)
        m_filter.setLoadCase(theProject.loadCase(lcService, 1));
}

void CGraphicView::chooseResultCase(bool keepScale)
{
    CLoadCase* lc = loadCase();
    CResultCase* rc = m_filter.resultCase();
    // The result case already fits the load case and stays. With keepScale its displacement scale
    // is worked out again; without it the factor in the filter is left alone.
    if (rc && lc && rc->owner() == lc) {
        if (keepScale)
            m_filter.SetInternalScaleFactor(CGraphicScene::displacedShapeScale(rc));
        return;
    }
    // A valid load case settles the matter: if it has no result case to show, the filter is left
    // unchanged and the project's first result case is not tried.
    if (lc) {
        if (CResultCase* found = lc->firstShownResultCase()) {
            m_filter.setResultCase(found);
            m_filter.SetInternalScaleFactor(CGraphicScene::displacedShapeScale(found));
        }
        return;
    }
    if (CResultCase* first = theProject.resultCase(1))
        m_filter.setLoadCase(first->owner());
}

void CGraphicView::updateTitle()
{
    const int type = windowType();
    // A type outside the range wtModel to wtMultiInfluenceGraph uses entry 0 of the table, so the
    // index cannot run past its end.
    QString title = QString::fromLatin1(WindowTypeName[type >= wtModel && type <= wtMultiInfluenceGraph ? type : 0]);
    if (type == wtModel) {
        if (const CLoadCase* lc = loadCase())
            title += QStringLiteral(": ") + lc->name();
    } else if (type == wtResults || type == wtMemberGraph) {
        if (const CResultCase* rc = m_filter.resultCase())
            title += QStringLiteral(": ") + rc->name();
    }
    if (m_viewNumber > 0)
        title += QStringLiteral("(%1)").arg(m_viewNumber);
    m_title = title;
    // The nearest MDI frame gets the title and the walk stops there; without one the title is only
    // kept in m_title.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            frame->setWindowTitle(title);
            break;
        }
}

void CGraphicView::refresh()
{
    updateTitle();
    onFilterChanged();
}

void CGraphicView::onFilterChanged()
{
    // A results window that goes to another case shows the progress of building its graphics; a
    // cancel there takes the window back to the case it showed, and the bars follow it.
    CLoadCase* shownLoadCase = nullptr;
    CResultCase* shownCase = nullptr;
    double shownScale = 1.0;
    // There is a way back only in a results window that has shown a case and now goes to another
    // one. The three shown values are filled by the scene and used only when this holds.
    const bool canGoBack = windowType() == wtResults
        && m_scene->shownResultGraphics(shownLoadCase, shownCase, shownScale) && shownCase != m_filter.resultCase();
    m_scene->setResultGraphicsProgress(canGoBack);
    // The refresh stands first in the condition, so it runs for every window; canGoBack only
    // decides whether a false answer is followed by the way back.
    if (!m_scene->refreshResultRanges(m_filter) && canGoBack) {
        m_filter.setLoadCase(shownLoadCase);
        m_filter.setResultCase(shownCase);
        m_filter.SetInternalScaleFactor(shownScale);
        // The ranges must match the restored case again. The answer is not tested here, so a
        // second cancel does not start another round.
        m_scene->refreshResultRanges(m_filter);
        updateTitle();
        CShellMessages::postFilterChanged();
    }
    update();
}

void CGraphicView::refreshResults()
{
    chooseResultCase(false);
    update();
}

void CGraphicView::applySavedView(const CWindowFilter& saved, int flags)
{
    m_filter.copyWindowFilter(saved, flags);
    // The case is settled after the copy, since the saved filter may bring one that is not valid
    // or no case at all.
    if (windowType() == wtModel)
        ensureLoadCase();
    else if (windowType() == wtResults)
        chooseResultCase(true);
    if (flags & CWindowFilter::copyCamera) {
        const CWindowFilter::Camera& c = m_filter.camera();
        // A saved view without a valid camera changes the filter and leaves the present zoom and
        // angles.
        if (c.valid) {
            makeContextCurrent();
            m_camera.setView(CPoint3D(c.extents[0], c.extents[1], c.extents[2]),
                             CPoint3D(c.panCentre[0], c.panCentre[1], c.panCentre[2]),
                             CPoint3D(c.angles[0], c.angles[1], c.angles[2]), c.zoom);
            doneContext();
        }
    }
    updateTitle();
    update();
}

void CGraphicView::showCursorCoordinates(const CPoint3D& point) const
{
    // Only the active view reports, so moving the mouse over another one does not overwrite its
    // coordinates.
    if (CProgramFrame* frame = CProgramFrame::get(); frame && m_active)
        frame->showCoordinates(point.x, point.y, point.z);
}

const CNameFilter& CGraphicView::nameFilter(int pickKind) const
{
    // Kinds 3 and 28 share the plate names, and a kind not listed here gets the filter of index
    // -1.
    switch (pickKind) {
    case 0:
        return m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    case 2:
        return m_filter.nameFilter(CWindowFilter::memberNameFilter);
    case 3:
    case 28:
        return m_filter.nameFilter(CWindowFilter::plateNameFilter);
    case 4:
        return m_filter.nameFilter(CWindowFilter::springNameFilter);
    case 5:
        return m_filter.nameFilter(CWindowFilter::cableNameFilter);
    default:
        return m_filter.nameFilter(-1);
    }
}

bool CGraphicView::containsPoint(bool useClient, int x, int y) const
{
    const QRect r = useClient ? rect() : frameGeometry();
    // The far edges count as inside: a width of 100 at 0 accepts x from 0 to 100. With useClient
    // the point is in the view's own coordinates, otherwise in those of frameGeometry().
    return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

void CGraphicView::writeFilter(obfstream& out) const
{
    m_filter.write(out);
}

bool CGraphicView::readFilter(ibfstream& in)
{
    // The views follow the filter even when reading fails, since part of it may have been read by
    // then.
    const bool ok = m_filter.read(in);
    onFilterChanged();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Messages, hints, keys, activation

LRESULT CGraphicView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MODEL_CHANGED:
        return OnModelChanged(ETChangeCode(wParam), lParam);
    case WM_GET_TIP_TEXT:
        // lParam carries the address of a QString, which must stay alive for the length of the
        // call.
        return OnGetTipText(reinterpret_cast<QString*>(lParam));
    default:
        return 0;
    }
}

LRESULT CGraphicView::OnModelChanged(ETChangeCode code, LPARAM)
{
    // Saving changes nothing drawn, and the project just opened is drawn already when the window
    // opened on it: a large model is not compiled again for either.
    const bool drawnAlready = code == ccProjectSaved || (code == ccProjectOpened && m_scene->drawsCurrentProject());
    if (!drawnAlready)
        m_scene->invalidate();
    // The kept frame goes for every code, even after saving, because that costs one redraw and no
    // compiling.
    m_keptValid = false;
    // A tip shown describes the model as it was (an undone drag moves its node back under it):
    // it goes, and the next rest of the cursor asks again.
    if (m_tip)
        m_tip->Hide();
    switch (code) {
    case ccAdd: {
        // Construction grids grow with the model.
        double lo[3], hi[3];
        if (theModel.boundingBox(lo, hi))
            for (int g = 1; g <= theGridManager.gridCount(); ++g)
                if (CGraphicGrid* grid = theGridManager.grid(g); grid->isExpandable())
                    grid->expandExtents(CPoint3D(lo[0], lo[1], lo[2]), CPoint3D(hi[0], hi[1], hi[2]), 1.25, 2);
        theController.gridsFollowModel();
        break;
    }
    // ensureLoadCase does nothing while the load case is still valid, so these codes change the
    // filter only when it has lost its case.
    case ccResultsInvalidated:
    case ccProjectSaved:
        ensureLoadCase();
        break;
    case ccResults:
    case ccSavedViews:
        if (windowType() == wtResults)
            chooseResultCase(false);
        break;
    default:
        // Code 5 (no sender of this program makes it) is taken as the two codes after it.
        if (int(code) == 5)
            ensureLoadCase();
        break;
    }
    // The title comes after the switch, which may have chosen another case whose name it shows.
    updateTitle();
    update();
    return 0;
}

UINT CGraphicView::OnHelpHitTest() const
{
    // The id is returned and also left in the global gLastHelpId. Types without a case of their
    // own, the graph windows among them, use the model's help.
    switch (windowType()) {
    case wtResults:
        gLastHelpId = kResultHelpId;
        break;
    case wtDesign:
        gLastHelpId = kDesignHelpId;
        break;
    default:
        gLastHelpId = kModelHelpId;
        break;
    }
    return gLastHelpId;
}

void CGraphicView::OnSelectionChanged(int, QObject*)
{
    // The model is as it was: the passes that draw the selection follow its generation, and the
    // displaced members and cables of a results window stay.
    m_keptValid = false;
    update();
}

void CGraphicView::OnActivateView()
{
    resetMouseState();
    // The message carries the address of this view's filter, not a copy, so the receiver can use
    // it only while the view lives.
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_VIEW_ACTIVE, 0, reinterpret_cast<LPARAM>(&m_filter));
}

bool CGraphicView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Leave:
        // The tip sees these events before the view's handlers do, and each event still goes on to
        // the base class, so none is swallowed here.
        if (m_tip)
            m_tip->RelayEvent(event);
        break;
    default:
        break;
    }
    return QOpenGLWidget::event(event);
}

void CGraphicView::OnDeactivateView()
{
    if (m_tip)
        m_tip->Hide();
    // Only the flags are cleared, as in resetMouseState; nothing is drawn or released here.
    m_interaction &= ~kToolFlags;
    m_active = false;
}

void CGraphicView::focusInEvent(QFocusEvent* event)
{
    QOpenGLWidget::focusInEvent(event);
}

void CGraphicView::keyPressEvent(QKeyEvent* event)
{
    if (m_tip)
        m_tip->Hide();
    // A held key sends repeated presses and releases; skipping them makes m_spaceDown change only
    // when the key really goes down or comes up.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_spaceDown = true;
    // Shift or Control makes a middle drag turn the view and not pan it, and the cursor shows this
    // at once, without waiting for a mouse move.
    if ((m_interaction & ifMiddleDrag) && (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control))
        setCursor(toolCursor(kTurnCursor));
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // The case steps when the key comes up.
        event->accept();
        return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

void CGraphicView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_spaceDown = false;
    if ((m_interaction & ifMiddleDrag) && (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control))
        setCursor(toolCursor(kPanCursor));
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // With Control or Shift held the release is not taken as a step and goes on to the base class.
    if (arrow && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // However long the key is held, the case steps once, at the real release: Up goes to the
        // case before and Down to the one after.
        if (!event->isAutoRepeat() && (windowType() == wtModel || windowType() == wtResults))
            stepCase(event->key() == Qt::Key_Up ? -1 : 1);
        setFocus();
        event->accept();
        return;
    }
    QOpenGLWidget::keyReleaseEvent(event);
}

void CGraphicView::stepCase(int step)
{
    // The case list of the window type's command bar steps, and the frame shows its case here.
    if (CProgramFrame* frame = CProgramFrame::get(); frame && frame->stepCommandBarCase(windowType(), step))
        return;
    // Without a frame and its bars: every case of the project in a model view, the cases with
    // results in a result view, stopping at either end.
    const bool results = windowType() == wtResults;
    std::vector<CLoadCase*> cases;
    for (int i = 1; i <= theProject.allLoadCases(); ++i)
        if (CLoadCase* lc = theProject.anyLoadCase(i); lc && (!results || lc->areAnyResultsValid()))
            cases.push_back(lc);
    if (cases.empty())
        return;
    const CLoadCase* current = loadCase();
    int at = -1;
    for (int i = 0; i < int(cases.size()); ++i)
        if (cases[size_t(i)] == current)
            at = i;
    // If the current case is not in the list, the first one is taken whatever the direction.
    // Otherwise, with three cases at index 2, a step of 1 gives 3, which is past the end, and
    // nothing changes.
    const int next = at < 0 ? 0 : at + step;
    if (next < 0 || next >= int(cases.size()) || next == at)
        return;
    // The main window gets the choice as a message and passes it on from there; without one only
    // this view changes its case.
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_SELECT_CASE, 0, reinterpret_cast<LPARAM>(cases[size_t(next)]));
    else
        setLoadCase(cases[size_t(next)]);
}
