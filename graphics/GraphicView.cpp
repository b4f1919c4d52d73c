#include "graphics/GraphicView.h"

#include "BVUser/BVMessage.h"
#include "BVUser/Controller.h"
#include "QMTCore/AABB.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/OpenGLFormat.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/XInfoTip.h"
#include "shell/BVDocument.h"
#include "shell/BVStatusBar.h"
#include "shell/MainFrame.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <memory>

std::vector<CGraphicView*> CGraphicView::smLivingViews;

namespace {

constexpr int kWindowBackground = 19;
constexpr int kMembersColor = 2;
constexpr int kNodesColor = 11;
constexpr int kCablesColor = 22;
constexpr double kFitMargin = 1.15;

// The interaction flags 0x2 to 0x40 (zoom box armed up to a drawing chain).
constexpr int kToolFlags = 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40;

void setColor(COLORREF c, bool inverse)
{
    GLubyte r = GLubyte(c & 0xFF), g = GLubyte((c >> 8) & 0xFF), b = GLubyte((c >> 16) & 0xFF);
    if (inverse)
        r = GLubyte(255 - r), g = GLubyte(255 - g), b = GLubyte(255 - b);
    glColor3ub(r, g, b);
}

void vertex(const CCoordinate& p)
{
    glVertex3d(p.x(), p.y(), p.z());
}

CAABB modelBox(bool selectedOnly)
{
    double lo[3], hi[3];
    if (!theModel.boundingBox(lo, hi, selectedOnly))
        return CAABB();
    return CAABB(CPoint3D(lo[0], lo[1], lo[2]), CPoint3D(hi[0], hi[1], hi[2]));
}

} // namespace

CGraphicView::CGraphicView(QWidget* parent) : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    if (CMainFrame* frame = GetMainFrame())
        m_filter = frame->modelFilter();
    // The views of the project being shown count: those of a project that is being replaced
    // (they go once the new one is read) do not.
    const CDocument* current = CBVDocument::current();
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
}

CGraphicView::~CGraphicView()
{
    m_tip.reset();
    smLivingViews.erase(std::find(smLivingViews.begin(), smLivingViews.end(), this));
}

// ---------------------------------------------------------------------------------------------
// OpenGL set-up

bool CGraphicView::setupPixelFormat()
{
    CGraphicsSection& g = ini.graphics();
    QSurfaceFormat format;
    const int index = GetOpenGLPixelFormat(g.antiAliasedText, g.hardwareAcceleration, &format);
    if (index < 0) {
        // The next start may succeed without them.
        g.hardwareAcceleration = false;
        g.antiAliasedText = false;
        g.rubberBand = false;
        ini.write();
        return false;
    }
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
        AfxMessageBox(QStringLiteral("Graphics initialization failed. You may need a new video card or an updated driver?"),
                      MB_ICONSTOP);
        return false;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (ini.graphics().antiAliasedText)
        glEnable(GL_MULTISAMPLE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    QueryGraphicsCard();
    m_camera.setVerticalAxis(theProject.designCriteria().getVerticalDirection());
    m_camera.setViewport(width(), height());
    // A camera that already holds a view (read with the window layout before the window was
    // first shown) keeps it.
    const CViewCamera initial;
    if (m_camera.extents != initial.extents || m_camera.zoom != initial.zoom || m_camera.panCentre != initial.panCentre
        || m_camera.pivot != initial.pivot || m_camera.angles != initial.angles)
        return true;
    const CAABB box = modelBox(false);
    m_camera.fitBox(box);
    // The same margin as Zoom Extents, so the outermost members and the supports are not drawn on
    // the window's edge (an empty model keeps the default volume).
    if (!box.isEmpty())
        m_camera.scaleZoom(kFitMargin);
    return true;
}

void CGraphicView::initializeGL()
{
    m_glReady = setupOpenGL();
    if (!m_glReady)
        AfxMessageBox(QStringLiteral("Error setting up OpenGL. Your graphics card may not support OpenGL. Please try "
                                     "updating your graphics card driver first."),
                      MB_ICONSTOP);
}

bool CGraphicView::makeContextCurrent()
{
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
    m_camera.setViewport(w, h);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CGraphicView::paintGL()
{
    if (!m_glReady)
        return;
    const COLORREF bg = ini.color().color(kWindowBackground);
    glClearColor(GLfloat(bg & 0xFF) / 255.0f, GLfloat((bg >> 8) & 0xFF) / 255.0f, GLfloat((bg >> 16) & 0xFF) / 255.0f,
                 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_camera.setVerticalAxis(theProject.designCriteria().getVerticalDirection());
    // The widget sets its own viewport before every frame; the camera's is the one that counts.
    glViewport(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
    m_camera.applyProjection();
    drawModel();
    if (m_preview)
        drawPreviewBox();
    m_redrawDuringInteraction = false;
    m_drawnOnce = true;
}

void CGraphicView::drawModel()
{
    const CGraphicsSection& g = ini.graphics();
    const CColorSection& colors = ini.color();
    if (m_filter.shows(CWindowFilter::skMembers) || m_filter.shows(CWindowFilter::skCables)) {
        glLineWidth(std::max(1.0f, std::min(g.lineWidth, gMaxGLLineWidth)));
        glBegin(GL_LINES);
        for (int kind : {eeMember, eeCable}) {
            if (!m_filter.shows(kind == eeMember ? CWindowFilter::skMembers : CWindowFilter::skCables))
                continue;
            const COLORREF c = colors.color(kind == eeMember ? kMembersColor : kCablesColor);
            const int n = theModel.elements(kind, false);
            for (int i = 1; i <= n; ++i) {
                const CElement* e = theModel.element(kind, i, false);
                const CNode* a = e ? e->node(1) : nullptr;
                const CNode* b = e ? e->node(2) : nullptr;
                if (!a || !b)
                    continue;
                setColor(c, e->isSelected());
                vertex(*a);
                vertex(*b);
            }
        }
        glEnd();
    }
    if (m_filter.shows(CWindowFilter::skNodes)) {
        glPointSize(std::max(1.0f, g.pointSize));
        glBegin(GL_POINTS);
        const COLORREF c = colors.color(kNodesColor);
        const int n = theModel.nodes(false);
        for (int i = 1; i <= n; ++i) {
            const CNode* node = theModel.node(i, false);
            setColor(c, node->isSelected());
            vertex(*node);
        }
        glEnd();
    }
}

void CGraphicView::drawPreviewBox()
{
    if (m_previewBox.isEmpty())
        return;
    const CMatrix44 turn = m_previewBox.rotation();
    const CPoint3D centre = m_previewBox.Center();
    const CVector3D e = m_previewBox.Extents();
    CPoint3D corner[8];
    for (int i = 0; i < 8; ++i) {
        const CPoint3D local((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
        const CPoint3D t = turn.RightMultiply(local);
        corner[i] = CPoint3D(centre.x + t.x, centre.y + t.y, centre.z + t.z);
    }
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    setColor(ini.color().color(kNodesColor), false);
    glBegin(GL_LINES);
    for (const auto& edge : kEdges)
        for (int k : edge)
            glVertex3d(corner[k].x, corner[k].y, corner[k].z);
    glEnd();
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
    const double step = ini.filter().zoomStep;
    if (!(step > 0))
        return false;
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
    m_camera.zoomToRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    doneContext();
    update();
}

void CGraphicView::startZoomBox()
{
    activateWindow();
    setFocus();
    m_interaction |= ifZoomBoxArmed;
    grabMouse(QCursor(Qt::CrossCursor));
}

void CGraphicView::zoomExtents(bool selectedOnly)
{
    CAABB box = modelBox(selectedOnly);
    if (selectedOnly && !box.isEmpty() && zero(box.Height()) && zero(box.Width())) {
        const CAABB whole = modelBox(false);
        box.setSize(whole.Width() / 10, whole.Height() / 10, box.Depth());
    }
    makeContextCurrent();
    bool faced = false;
    if (selectedOnly && theModel.areas(true) == 1 && theProject.designCriteria().getVerticalDirection() == 1) {
        const CArea* area = theModel.area(1, true);
        if (area && area->formsAPlane()) {
            double axes[3][3];
            area->localAxes(axes);
            const double* xv = axes[0];
            const double* yv = axes[1];
            const double* n = axes[2];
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
    m_filter.setDrawingMode(tool);
    m_interaction &= ~(0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80);
}

void CGraphicView::cancelMouseTool()
{
    if ((m_interaction & ifDrawingChain) && m_filter.drawingMode() != dtNone) {
        m_interaction &= ~ifDrawingChain;
        update();
    }
    m_interaction &= ~(ifZoomBox | ifZoomBoxArmed | ifMiddleDrag);
    unsetCursor();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void CGraphicView::resetMouseState()
{
    BVHelpPane.forceActiveWindow(windowType());
    m_interaction &= ~kToolFlags;
    m_active = true;
}

bool CGraphicView::insertVertex()
{
    const int areas = theModel.areas(false);
    for (int a = 1; a <= areas; ++a) {
        CArea* area = theModel.area(a, false);
        // The chains in order: the boundary (0), the holes (1..), the corridors.
        const int chains = 1 + area->holes() + area->corridors();
        for (int c = 0; c < chains; ++c) {
            const CChain* chain = c == 0 ? &area->boundary()
                                  : c <= area->holes() ? area->hole(c)
                                                       : area->corridor(c - area->holes());
            for (int i = 1; i <= chain->points(); ++i) {
                if (!chain->point(i)->isSelected())
                    continue;
                // The new vertex halves the edge that ends at the selected one.
                const CCoordinate* here = chain->point(i);
                const CCoordinate* before = chain->point(i > 1 ? i - 1 : chain->points());
                CCoordinate middle((here->x() + before->x()) / 2, (here->y() + before->y()) / 2,
                                   (here->z() + before->z()) / 2);
                CChain changed = *chain;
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
                CData::resetCopyFlags();
                CData::setCopyFlag(flag);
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
    if (rc && lc && rc->owner() == lc) {
        (void)keepScale; // the displacement scale comes with the result drawing
        return;
    }
    if (lc) {
        CResultCase* found = nullptr;
        for (double key : {-2.0, -1.0, -3.0})
            if (lc->areResultsValid(key) && (found = lc->resultCase(key)))
                break;
        if (!found && lc->areAnyResultsValid())
            found = lc->resultCase(1);
        if (found)
            m_filter.setResultCase(found);
        return;
    }
    if (CResultCase* first = theProject.resultCase(1))
        m_filter.setLoadCase(first->owner());
}

void CGraphicView::updateTitle()
{
    const int type = windowType();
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
    if (windowType() == wtModel)
        ensureLoadCase();
    else if (windowType() == wtResults)
        chooseResultCase(true);
    if (flags & CWindowFilter::copyCamera) {
        const CWindowFilter::Camera& c = m_filter.camera();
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
    if (BVStatusBar* bar = BVStatusBar::instance(); bar && m_active)
        bar->showCoordinates(point.x, point.y, point.z);
}

const CNameFilter& CGraphicView::nameFilter(int pickKind) const
{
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
    return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}

void CGraphicView::writeFilter(obfstream& out) const
{
    m_filter.write(out);
}

bool CGraphicView::readFilter(ibfstream& in)
{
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
        return OnModelChanged(int(wParam), lParam);
    case WM_GET_TIP_TEXT:
        return OnGetTipText(reinterpret_cast<QString*>(lParam));
    default:
        return 0;
    }
}

LRESULT CGraphicView::OnModelChanged(int code, LPARAM)
{
    switch (code) {
    case 5:
    case 6:
    case 7:
        ensureLoadCase();
        break;
    case ccResults:
    case ccSavedViews:
        if (windowType() == wtResults)
            chooseResultCase(false);
        break;
    default:
        break;
    }
    updateTitle();
    update();
    return 0;
}

LRESULT CGraphicView::OnGetTipText(QString* text)
{
    if (!m_active || !m_drawnOnce)
        return 1;
    if (!text)
        return 0;
    // The descriptions of the objects under the tip come with picking; until then no object is
    // ever found under the point and the text stays empty.
    text->clear();
    return 0;
}

UINT CGraphicView::OnHelpHitTest() const
{
    switch (windowType()) {
    case wtResults:
        return kResultHelpId;
    case wtDesign:
        return kDesignHelpId;
    default:
        return kModelHelpId;
    }
}

void CGraphicView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    if (sender == this)
        return;
    if (hint == WM_MODEL_CHANGED) {
        if (auto* message = dynamic_cast<CBVMessage*>(hintObject)) {
            OnModelChanged(message->code(), message->value());
            return;
        }
    }
    update();
}

void CGraphicView::OnActivateView()
{
    resetMouseState();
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
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // The case steps when the key comes up.
        event->accept();
        return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

void CGraphicView::keyReleaseEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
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
    // The case list of the command bar: every case of the project in a model view, the cases
    // with results in a result view.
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
    const int next = at < 0 ? 0 : at + step;
    if (next < 0 || next >= int(cases.size()) || next == at)
        return;
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_SELECT_CASE, 0, reinterpret_cast<LPARAM>(cases[size_t(next)]));
    else
        setLoadCase(cases[size_t(next)]);
}
