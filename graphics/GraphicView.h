#pragma once
// CGraphicView: the OpenGL view of a graphic window's model, result and design tabs (one view,
// three modes chosen by its filter's window type). It owns the window's filter, its camera and the
// state of its mouse tools, answers the document's update hints and its own WM_MODEL_CHANGED and
// WM_GET_TIP_TEXT messages, keeps the window title and offers the operations of the view commands
// (zoom, turn, fit, drawing tool, load case).
//
// Each view draws in its own compatibility-profile context (OpenGL 1.x with GLU); the program
// shares GL objects between views. A view whose OpenGL set-up failed draws nothing.
#include "BVUser/ChangeCodes.h"
#include "QMTCore/OrientedBox.h"
#include "QMTCore/gui/GLText.h"
#include "QMTData/WindowFilter.h"
#include "graphics/GraphicScene.h"
#include "graphics/ViewCamera.h"
#include "graphics/ViewCube.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/View.h"
#include "toolkit/core/Message.h"

#include <QOpenGLWidget>

#include <cstdint>
#include <memory>
#include <vector>

class CChain;
class CData;
class CHitRecordCollection;
class CLoadCase;
class CReport;
class CResultCase;
class CServiceCase;
class CXInfoTip;
class QImage;
class QMenu;
class QOpenGLFramebufferObject;
class QPrinter;

class CGraphicView : public QOpenGLWidget, public CView, public CMsgTarget, public CCmdTarget
{
    Q_OBJECT

public:
    // The mouse-tool states (interaction flags).
    enum : int {
        ifTitleDrag = 0x1,
        ifZoomBoxArmed = 0x2,
        ifZoomBox = 0x4,
        ifNothingSelected = 0x8,
        ifSelectionBox = 0x10,
        ifClickPending = 0x20,
        ifDrawingChain = 0x40,
        ifDrag = 0x80,
        ifMiddleDrag = 0x100,
        ifLegendDrag = 0x400,
    };
    // The drawing tools of setDrawingMode.
    enum : int { dtNone = 0, dtMembers = 1, dtPlates = 2, dtCables = 3, dtAreas = 4 };
    // The view's own commands (the active view is offered every command of the main frame first).
    enum : UINT { ID_SNAP_GRID_ORIGIN = 13303, ID_INSERT_VERTEX = 13304 };
    // Help context ids of the three modes.
    enum : UINT { kModelHelpId = 21090, kResultHelpId = 21094, kDesignHelpId = 21085 };

    // The view starts from the main frame's model prototype filter when there is a main frame.
    explicit CGraphicView(QWidget* parent = nullptr);
    ~CGraphicView() override;

    // The number of graphic views alive; this view's number (how many views of the project shown
    // were alive when it was made).
    static int livingViews() { return int(smLivingViews.size()); }
    int viewNumber() const { return m_viewNumber; }

    CWindowFilter& filter() { return m_filter; }
    const CWindowFilter& filter() const { return m_filter; }
    int windowType() const { return m_filter.windowType(); }
    // The window's camera: how the model is turned, panned and zoomed in it.
    CViewCamera& camera() { return m_camera; }
    const CViewCamera& camera() const { return m_camera; }

    // Whether the OpenGL set-up succeeded; false before the first show and after a failure.
    bool hasContext() const { return m_glReady; }
    // Whether a complete frame has been drawn.
    bool drawnOnce() const { return m_drawnOnce; }
    bool isActive() const { return m_active; }
    int interactionFlags() const { return m_interaction; }
    // The mouse tools set and clear their states here; a tool that owns the picture (title drag,
    // zoom box, selection box, drawing chain, drag) keeps the last frame and draws its band on it.
    void setInteractionFlags(int flags) { m_interaction = flags; }
    // The next frame is drawn in full even while a tool owns the picture.
    void setRedrawDuringInteraction() { m_redrawDuringInteraction = true; }

    // ---- Drawing. The scene draws the model; the frame pass around it the background, the
    // preview box, the grids, the origin arrows and the title block.
    CGraphicScene& scene() { return *m_scene; }
    CGraphicsText& titleBlock() { return m_titleBlock; }
    // The scene step of a frame: the scene takes the view's camera and filter, then its screen
    // or print pass.
    void drawScene(bool printing);
    // One frame for the printer, drawn into the context current at the call (the printer's
    // off-screen surface); device is the printer (its resolution sizes the text); preview keeps
    // the screen's resolution for the fonts. Nothing without a device or while minimised.
    void drawPrintFrame(const QPaintDevice* device, bool preview);
    void drawGrids();
    void drawOriginArrows();
    void drawTitleBlock();
    // Fills the title block's lines; answers the box it takes in the window (null: no block).
    QRectF buildTitleBlock(const QRect& window);
    // Rubber bands of the mouse tools (window pixels, y down), drawn over the kept frame in the
    // inverse of the background; nothing when the setting "Rubber Band" is off. A band replaces
    // the previous one; endRubberBand takes it away.
    void rubberBandLine(const QPoint& from, const QPoint& to);
    void rubberBandRect(int x1, int y1, int x2, int y2);
    // The chain of a drawing tool: with one point a line from it to the mouse, with more the
    // closed polygon of the points and the mouse, wide.
    void rubberBandPolyline(const std::vector<QPoint>& points, const QPoint& mouse);
    void endRubberBand();
    // The corners of the band shown now (window pixels); empty without one.
    const std::vector<QPoint>& rubberBandPoints() const { return m_bandPoints; }
    // The orientation cube in the lower left corner.
    CViewCube& viewCube() { return m_cube; }
    // The data tip over the view.
    CXInfoTip* dataTip() const { return m_tip.get(); }
    const QString& title() const { return m_title; }

    // ---- Picking. Each makes the view's context current itself and releases it; without a
    // usable context there are no hits and nothing snaps.
    // The size of the selection buffers (names).
    static constexpr int kPickBufferSize = 32768;
    // The hits of the pick pass in a rectangle of width x height pixels centred on a window
    // point; answers their number. A rectangle whose hits overflow the buffer is picked again in
    // halves, so no hit is lost.
    int pickObjects(int width, int height, CHitRecordCollection& hits, const QPoint& point);
    // The model point a window point snaps to: the nearest node or area vertex on the pick ray,
    // or, when that lies more than 8 pixels away and a member is under the point, the member's
    // nearest end or quarter point. False when nothing snapped (also during a middle-button drag).
    bool snapPoint(const QPoint& point, CPoint3D& out);
    // Replaces the window point by the window position of its snapped model point; false when
    // it did not snap.
    bool snapWindowPoint(QPoint& point);
    // The model point at a window point and depth (0 near, 1 far; a negative depth reads the
    // depth drawn at that pixel).
    bool unprojectPoint(const QPoint& point, CPoint3D& out, double depth);
    // The view's load case when it is a service case (the case whose loads picks find).
    CServiceCase* serviceCase() const;

    // ---- Selection by the mouse. The selection lives in the model's objects; every change is
    // announced to the main window (WM_SELECTION_CHANGED).
    // Selection modes.
    enum : int { smSelect = 0, smUnselect = 1, smToggle = 2 };
    // The click rule of one pick kind: whether an object of the kind under the hits took the
    // click (Shift widens it to every shown object of the kind passing the window's name filter,
    // Ctrl+Shift to those of the clicked object's name prefix; without Ctrl an unselected object
    // first clears the selection).
    bool clickSelect(int kind, Qt::KeyboardModifiers modifiers, const CHitRecordCollection& hits);
    // Toggles one object (with its design group, mesh or connection group in a design window
    // that asks for it); rigid links only in model windows.
    void toggleObject(CData* object);
    // Toggles the object of every record, or of every distinct first name.
    void toggleHits(const CHitRecordCollection& hits);
    void toggleDistinctHits(const CHitRecordCollection& hits);
    // Applies a mode to every object of the kind (pickAllKinds: every kind) passing the name
    // filter (and shown, with visibleOnly). Unselecting clears the whole selection (in a design
    // window its design objects too).
    bool selectByName(int kind, const CNameFilter& names, int mode, bool visibleOnly);
    void applySelection(int mode, CData* object);
    bool unselectAll();
    // The number of selected objects the view can act on: elements, rigid diaphragms,
    // foundations, areas, nodes, area vertices, the loads of the view's service case and, in a
    // design window, the connection groups and connections.
    int selectedObjectCount() const;
    // A double click on an object of the kind: selects it and shows it (the project bar in a
    // model window). False when no object of the kind is under the hits.
    bool doubleClickObject(int kind, const CHitRecordCollection& hits);
    // Ends a selection box: picks its 5 x 5 cells and toggles what they hit (a box dragged to the
    // right drops what its edges cut).
    void boxSelect();
    // Button presses, releases and double clicks seen so far (it only grows).
    int clickCount() const { return m_clicks; }
    // A click on the window's frame (title bar or border) counts as one of the view's.
    void countFrameClick() { ++m_clicks; }
    bool spaceDown() const { return m_spaceDown; }

    // ---- Operations of the view commands. Each redraws the window unless it says otherwise.
    // Zoom by the settings' zoom step (nothing when the step is not above 0), at the window
    // centre or keeping the model point under a window point.
    void zoomIn();
    void zoomOut();
    void zoomInAt(const QPoint& point);
    void zoomOutAt(const QPoint& point);
    // Shows a window rectangle as the whole window (nothing for a rectangle without size).
    void zoomRect(const QRect& rect);
    // Arms the zoom box: the next left drag picks the rectangle (no redraw).
    void startZoomBox();
    // Fits the model, or with selectedOnly the selection; a selection of one point gets a box a
    // tenth of the model's width and height.
    virtual void zoomExtents(bool selectedOnly);
    void rotateX(double step);
    void rotateY(double step);
    void rotateZ(double step);
    // Turns to a standard view of the view cube (CViewCube::standardViewAngles), as a click on
    // the cube turns, and fits the whole model as seen from there. Nothing for an index out of
    // range.
    void showStandardView(int index);
    // Pans by a pixel offset (window y down).
    void pan(int dx, int dy);
    // The drawing tool (dtNone to dtAreas); ends the mouse tools in progress; no redraw.
    void setDrawingMode(int tool);
    // Escape: ends a drawing chain, a zoom box and a middle-button drag.
    void cancelMouseTool();
    // The view became active (activation, a tab switch): the mouse state starts afresh.
    void resetMouseState();
    // Insert Vertex: a vertex is put before the first selected area vertex (boundary, then holes,
    // then corridors), halfway along the edge that ends there, as one undo step. False when no
    // vertex is selected or the controller refused.
    bool insertVertex();
    // Every visible grid takes the first selected node (of the node names shown) as its origin;
    // nothing without one.
    void snapGridOriginToNode();
    // A drawn or generated outline joins the areas of the model. Against the first area of its
    // plane that it lies in or touches the user chooses: inside one, a hole, a corridor or an
    // embedded new area (which also becomes a hole of the area around it); touching one, a merge
    // or a new area, or, when it can cut the area, a cut, a corridor or an embedded new area.
    // Otherwise it becomes a new area: like the last area made, selected, unnamed, its points in
    // the sense that makes its normal point along a positive axis (or, for a slanted plane, up),
    // and the view then shows areas. Every change goes through the controller; an outline that
    // does not form a plane, or an area of the model that does not, adds nothing.
    void addArea(QWidget* parent, const CChain& drawn);
    // The three questions of addArea start again from their first answer.
    static void resetAreaQuestions();

    // ---- Drawing and dragging with the mouse. A left drag without keys in a model window starts
    // the figure of the drawing tool: a member or cable from the button-down point to the release,
    // a plate or area by corners placed with further clicks. Ctrl+drag moves the one selected node
    // or area vertex. Every point is snapped to the model; nothing is made from a point that does
    // not snap.
    // The corners of the plate or area being drawn.
    const std::vector<CPoint3D>& placedCorners() const { return m_corners; }
    // Moves the dragged node to the drag's end: an overlapped node is offered for merging; a node
    // that would lie on a member, make its members cross others, or leave one of its plates
    // without area is refused with the flag of the reason; else one undo step "Drag a Node".
    void moveDraggedNode(bool& onMember, bool& membersCross, bool& platesDegenerate);
    // Moves the dragged vertex to the drag's end as one undo step "Drag an Area Vertex"; true when
    // the controller took it.
    bool moveDraggedVertex();

    // The title and then the filter change.
    virtual void refresh();
    // The filter changed from outside (a project bar grid, a display toggle).
    virtual void onFilterChanged();
    // Results arrived: the result case is chosen again.
    void refreshResults();
    // Takes the settings of a saved view (CWindowFilter copy flags: 5 without camera, 7 with).
    virtual void applySavedView(const CWindowFilter& saved, int flags);

    // The load case shown: null when there is none or it is no longer one of the project's.
    CLoadCase* loadCase() const;
    // Shows another load case.
    virtual void setLoadCase(CLoadCase* lc);
    CResultCase* resultCase() const;
    // A model view without a usable case takes the owner of its result case, else the first
    // service case.
    void ensureLoadCase();
    // A result view takes a result case of its load case (or a load case with results); keepScale
    // refreshes the displacement scale when the result case stays.
    void chooseResultCase(bool keepScale);
    // The window title: the window type's name, ": " and the case's name, and "(n)" for the n-th
    // view; set on the graphic window frame.
    void updateTitle();

    // The status bar shows a model point while the view is active.
    void showCursorCoordinates(const CPoint3D& point) const;
    // The name filter of a pick kind: nodes (0), members (2), plates (3, 28), springs (4), cables
    // (5); any other kind passes every name.
    const CNameFilter& nameFilter(int pickKind) const;
    // Whether a window point lies in the view (client) or its window rectangle, edges included.
    bool containsPoint(bool useClient, int x, int y) const;
    // The box of the custom view volume dialog, drawn while the preview switch is on.
    void setPreviewBox(const COrientedBox& box) { m_previewBox = box; }
    const COrientedBox& previewBox() const { return m_previewBox; }
    void setPreview(bool on);
    bool previewShown() const { return m_preview; }

    // ---- Printing, picture copy and animation.
    // File Print (the print dialog, then one page), 57608 (one page on the default printer) and
    // Print Preview.
    enum : UINT { ID_FILE_PRINT = 57607, ID_FILE_PRINT_DIRECT = 57608, ID_FILE_PRINT_PREVIEW = 57609 };
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // One page: minimum and maximum page 1; in a preview the main window hides its bars.
    void OnPreparePrinting(QPrinter& printer, bool preview);
    // Prints the view on one page of the printer: the printer frame is drawn off-screen at the
    // print size and set in the page within the report margins. A failure shows why and prints no
    // page (false).
    bool OnPrint(QPrinter& printer, bool preview);
    // The screen's viewport again after printing.
    void OnEndPrinting();
    // The preview ended: the bars come back.
    void OnEndPrintPreview();
    // Whether a print preview of a graphic view is up (program-wide).
    static bool printPreviewActive() { return smPrintPreview; }
    // The off-screen picture size for a window of w x h pixels on a printable area of pw x ph
    // printer pixels: the window's shape fitted to the area, halved (the print scale doubled) until
    // both sides are at most 3000 pixels, then given the area's shape; a preview starts from the
    // window's own size. Sizes not above 0 mean the size cannot be made.
    struct PrintBitmap
    {
        int width = 0;
        int height = 0;
        int printScale = 1;
    };
    static PrintBitmap printBitmapSize(int w, int h, int pw, int ph, bool preview);
    // The frame drawn afresh, as a picture of the view's size in device pixels (null without a
    // usable context).
    QImage renderFrame();
    // Edit Copy: a fresh frame on the clipboard, its width cut down to a multiple of 4 pixels.
    // False when there is no picture or no clipboard.
    bool copyToClipboard();
    // Records the result shown as an animation (frames at a frame rate, into an AVI file): the
    // steps of a time-step case, else the displaced shape swung by a sine of the displacement
    // scale (a full period for a mode shape, half of one otherwise). False, with no file left,
    // when it cannot (a rate not above 0, no path, no frames or result case) or the user
    // cancelled; the writer's failures are shown.
    bool makeAnimation(int frames, int frameRate, const QString& path);

    // ---- Context menus and quick reports. A right click builds the menu of the window type afresh
    // (only the commands that apply to the selection; each item sends its command id to the main
    // frame) and shows it. Each builder answers false when there is no main frame.
    bool buildModelMenu();
    bool buildResultsMenu();
    bool buildDesignMenu();
    // The items of the menu last built: command id and text (id 0: a separator).
    const std::vector<std::pair<UINT, QString>>& contextMenuItems() const { return m_menuItems; }
    QMenu* contextMenu() const { return m_popupMenu; }
    // A right click at a window point: ends the mouse tools, hides the tip and shows the menu.
    void OnRButtonDown(const QPoint& point);
    // The quick report of an object double-clicked in a results or design window, shown in a
    // report window; false when the object has none.
    bool quickAnalysisReport(CData* object, int kind);
    bool quickDesignReport(CData* object, int kind);
    // The pick square of a click (the large width), in pixels.
    static int largeWidth();
    // Device pixels per window pixel of the screen the view is on. OpenGL draws in device pixels,
    // and so do the view's window points: picking, the mouse tools, labels, the cube and the
    // title block; a mouse position is turned into one with devicePoint.
    double pixelRatio() const { return devicePixelRatioF(); }
    QPoint devicePoint(const QPointF& windowPoint) const;
    QRect deviceRect() const;

    // ---- Report Selected. The text of the item that reports the selection ("&Report Selected
    // Node", "&Report Member 'B1'", ...; empty for one rigid link) and the filling of a report
    // definition with what suits the window: model data, results or design checks.
    QString reportSelectedText() const;
    void reportSelection(CReport& report) const;

    // The filter's own record in the window layout.
    void writeFilter(obfstream& out) const;
    bool readFilter(ibfstream& in);

    // WM_MODEL_CHANGED and WM_GET_TIP_TEXT.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A change of the model (the view follows them for itself, FollowProjectChanges): what the view
    // drew is out of date.
    virtual LRESULT OnModelChanged(ETChangeCode code, LPARAM value);
    // A change of the selection made in another window (madeIn, null when none): the view draws it.
    virtual void OnSelectionChanged(int code, QObject* madeIn);
    // The data tip's text (lParam of WM_GET_TIP_TEXT): 1 without a text while the view is inactive
    // or not drawn yet, else 0 with the text of the window type's tip (empty when the tip switch
    // of the filter is off; the help pane is told the text all the same).
    LRESULT OnGetTipText(QString* text);
    // The tip texts of the object under the tip's point, by window type.
    QString modelTipText();
    QString resultTipText();
    QString designTipText();
    // The context help id of the view's mode.
    UINT OnHelpHitTest() const;

    // The view became the active one: the main window hears of it with the view's filter
    // (WM_VIEW_ACTIVE).
    virtual void OnActivateView();
    // The view lost the activation to another view.
    void OnDeactivateView();

protected:
    // Mouse events go to the data tip first.
    bool event(QEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Unselects the design groups, meshes, connection groups and connections (of the groups and
    // the waiting list): the selection of a design window beside the model's.
    void unselectDesignObjects();
    // Steps of the OpenGL set-up; false on failure (the messages are shown here).
    bool setupPixelFormat();
    bool setupOpenGL();
    // Makes the context current for a camera change; false without a usable context (the camera
    // then changes alone and is applied at the next frame).
    bool makeContextCurrent();
    void doneContext();
    // Whether the window holding the view is minimised.
    bool isMinimised() const;
    // Clears to the background and sets the lighting and depth states of a frame.
    void beginFrame(COLORREF background);
    // The frame pass from the background to the title block (steps shared by screen frames).
    void drawFrame();
    void drawPreviewBox();
    // Whether a mouse tool owns the picture now (the frame is kept and only the band redrawn).
    bool toolOwnsPicture() const;
    // Copies the frame just drawn aside, or puts the copy back; false when it cannot.
    bool keepFrame();
    bool restoreFrame();
    void drawBand();
    // Zooms in or out by the settings' step (at a window point, or the centre); false when the
    // step is not above 0.
    bool zoomByStep(bool in, const QPoint* at);
    // The view's own cursors: 234 panning, 236 turning, the selection and zoom boxes, the drawing
    // tools and the drag.
    enum : int {
        kPanCursor = 234,
        kTurnCursor = 236,
        kSelectBoxCursor = 1,
        kZoomBoxCursor = 2,
        kMemberCursor = 3,
        kCableCursor = 4,
        kElementCursor = 5,
        kAreaCursor = 6,
        kDragNodeCursor = 7
    };
    static const QCursor& toolCursor(int which);
    // The mouse handlers by button.
    void OnLButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point);
    void OnLButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point);
    void OnLButtonDblClk(Qt::KeyboardModifiers modifiers, const QPoint& point);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point);
    void OnMButtonDown(const QPoint& point);
    void OnMButtonUp(const QPoint& point);
    void OnRButtonUp(const QPoint& point);
    // Whether the mouse handlers take events: not in a result view without a result case.
    bool mouseEnabled() const;
    // Announces a selection change to the main window, posted or sent.
    void announceSelection(bool post);
    // Picks the view's 4 box edges: the first names of every hit.
    void boxEdgeNames(std::vector<std::uint32_t>& names);
    // Ends the selection box without selecting (right click, Escape).
    void endSelectionBox();
    // The drawing tools and the drag (the chain and drag state below).
    void startChain(const QPoint& point);
    void followChain(const QPoint& point);
    void chainButtonUp(const QPoint& point);
    void endChain();
    void chainDoubleClick();
    void closeArea();
    bool startDrag();
    void endDrag(const QPoint& point);
    // The band of the chain from its model points, projected anew; inPaint when the view's
    // context is current already (a paint), which is then left current.
    void redrawChainBand(const QPoint& mouse, bool inPaint = false);
    // The window pixel of a model point; false without a usable context. With inPaint the
    // context current at the call is used and left current.
    bool windowPointOf(const CPoint3D& p, QPoint& out, bool inPaint = false);
    // A snapped model point, or the last one that snapped.
    CPoint3D snappedOrLast(const QPoint& point);
    // Up or Down in a model or result view: the case list steps by one.
    void stepCase(int step);

    static std::vector<CGraphicView*> smLivingViews;
    static bool smPrintPreview;

    bool m_preview = false;
    bool m_active = false;
    QString m_title;
    bool m_redrawDuringInteraction = false;
    CWindowFilter m_filter;
    int m_printScale = 1;
    CViewCamera m_camera;
    CViewCube m_cube;
    int m_interaction = 0;
    bool m_drawnOnce = false;
    COrientedBox m_previewBox;
    int m_viewNumber = 0;
    bool m_formatOk = true;
    bool m_glReady = false;
    std::unique_ptr<CXInfoTip> m_tip;
    std::unique_ptr<CGraphicScene> m_scene;
    CGraphicsText m_titleBlock;
    // The legend bar being dragged (it lives in the scene); null when none.
    CGraphicsContourBar* m_legendGrab = nullptr;
    // The band of the current tool: none, a line or a closed polygon (window pixels).
    enum : int { bandNone = 0, bandLine, bandPolygon };
    int m_band = bandNone;
    std::vector<QPoint> m_bandPoints;
    float m_bandWidth = 1.0f;
    std::unique_ptr<QOpenGLFramebufferObject> m_kept;
    bool m_keptValid = false;
    // Mouse state: the button-down and previous points, the click count, the selection box's
    // corners (not normalised) and the space bar.
    QPoint m_downPoint;
    QPoint m_previousPoint;
    int m_clicks = 0;
    QPoint m_boxStart;
    QPoint m_boxCurrent;
    bool m_spaceDown = false;
    CPoint3D m_shownCoordinates = CPoint3D::UNDEFINED;
    // The drawing chain and the drag: the line's start and end model points, the last snapped
    // point, the placed corners and their window points (one more: the moving end), the mark that
    // the band must be projected anew, the dragged node (identifier) or area vertex (area
    // identifier and vertex number).
    CPoint3D m_chainStart = CPoint3D::UNDEFINED;
    CPoint3D m_chainEnd = CPoint3D::UNDEFINED;
    CPoint3D m_lastSnapped = CPoint3D::UNDEFINED;
    std::vector<CPoint3D> m_corners;
    std::vector<QPoint> m_cornerWindow;
    bool m_chainRedraw = false;
    std::uint32_t m_draggedNode = 0;
    std::uint32_t m_draggedVertexArea = 0;
    int m_draggedVertex = 0;
    // The context menu, emptied and filled at each right click, and its items.
    QMenu* m_popupMenu = nullptr;
    std::vector<std::pair<UINT, QString>> m_menuItems;
    // Fills the popup from the items of a builder.
    void fillPopupMenu();
};
