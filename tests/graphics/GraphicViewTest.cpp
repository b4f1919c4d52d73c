// The graphic view: its first frame, titles, cases, model-change codes, the view operations and
// Insert Vertex.
#include "GraphicsTestSupport.h"

#include "BVUser/ChangeNotifier.h"
#include "QMTCore/AABB.h"
#include "QMTCore/gui/OpenGLFormat.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "common/ScriptedMessageBoxes.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using bvtest::projected;
using bvtest::ProjectFixture;
using bvtest::shownView;

// A COLORREF keeps red in its lowest byte, then green, then blue, so 0x0000FF is pure red. The
// bytes are taken apart here because QColor wants the three channels in red, green, blue order.
QColor colorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Each channel may differ by up to 8, so 247 still matches 255 and 246 does not. One channel out
// of range is enough to fail.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
        && std::abs(a.blue() - b.blue()) <= 8;
}

// The pixel where the view puts a model point, y from the top.
QPoint pixelOf(CGraphicView& view, double x, double y, double z)
{
    // projected() reads the matrices of whichever context is current, so the view's context has to
    // be current and its camera applied first. Without these two steps the point would be placed
    // by leftover matrices.
    view.makeCurrent();
    view.camera().applyProjection();
    const QPointF p = projected(x, y, z);
    view.doneCurrent();
    // The cast drops the fraction, giving the pixel that contains the point: 99.7 lies in pixel
    // 99. The shared bvtest::pixelOf rounds instead and would give 100.
    return QPoint(int(p.x()), int(p.y()));
}

// Adds nothing to the fixture but the suite's name; the settings' defaults and the new project
// come from ProjectFixture before each test.
class GraphicViewTest : public ProjectFixture
{};

TEST_F(GraphicViewTest, AfterFitPanAndTurnANodeIsDrawnOnItsPixel)
{
    // The first and last nodes span the model, and the two in between are the ones checked, so
    // they lie well inside the fitted picture.
    node(0, 0, 0);
    node(60, 90, 30);
    node(180, 270, 15);
    node(240, 360, 60);
    auto view = shownView(320, 240);
    ASSERT_TRUE(view->hasContext());
    ASSERT_TRUE(view->drawnOnce());
    const QColor nodes = colorOf(ini.color().color(11));
    const QColor background = colorOf(ini.color().color(19));
    // Grabs a new frame and projects with the same camera, so picture and expected pixel belong
    // together after each move. An ASSERT in here leaves only the lambda, so the later calls of
    // check still run.
    auto check = [&](const char* what) {
        const QImage image = view->grabFramebuffer();
        for (const CPoint3D& p : {CPoint3D(60, 90, 30), CPoint3D(180, 270, 15)}) {
            const QPoint at = pixelOf(*view, p.x, p.y, p.z);
            ASSERT_TRUE(image.rect().contains(at)) << what;
            EXPECT_TRUE(near(image.pixelColor(at), nodes)) << what << " at " << at.x() << "," << at.y();
        }
        EXPECT_TRUE(near(image.pixelColor(2, 2), background)) << what;
    };
    check("fitted");
    view->pan(25, -15);
    check("panned");
    // The turns come on top of the pan, so the last check covers pan and rotation combined.
    view->rotateY(0.6);
    view->rotateX(-0.3);
    check("turned");
}

TEST_F(GraphicViewTest, ThePictureShowsMembersAsLines)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    member(a, b);
    auto view = shownView(300, 200);
    const QImage image = view->grabFramebuffer();
    const QPoint from = pixelOf(*view, 0, 0, 0), to = pixelOf(*view, 100, 0, 0);
    // The member runs along X, so both ends are taken to lie on one pixel row and only x is
    // averaged: ends at 20 and 280 would give 150.
    const QPoint middle((from.x() + to.x()) / 2, from.y());
    EXPECT_TRUE(near(image.pixelColor(middle), colorOf(ini.color().color(2)))) << "the member's middle";

    // The camera is not touched, so the same pixel is read again and the filter alone accounts for
    // the background colour there.
    view->filter().setShow(CWindowFilter::skMembers, false);
    const QImage hidden = view->grabFramebuffer();
    EXPECT_TRUE(near(hidden.pixelColor(middle), colorOf(ini.color().color(19)))) << "members hidden by the filter";
}

TEST_F(GraphicViewTest, TitlesNameTheTypeTheCaseAndTheViewNumber)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
    QMdiArea area;
    auto* first = new CGraphicView;
    first->filter().setLoadCase(dead);
    // The view has to sit in a sub-window before updateTitle(), as the title is read from that
    // frame and not from the view.
    QMdiSubWindow* frame1 = area.addSubWindow(first);
    first->updateTitle();
    EXPECT_EQ(frame1->windowTitle(), QStringLiteral("Model View: Dead"));

    auto* second = new CGraphicView;
    second->filter().setLoadCase(dead);
    QMdiSubWindow* frame2 = area.addSubWindow(second);
    second->updateTitle();
    EXPECT_EQ(frame2->windowTitle(), QStringLiteral("Model View: Dead(1)"));

    // The view still has its load case, yet a design view's title leaves it out and keeps only the
    // number.
    second->filter().setWindowType(wtDesign);
    second->updateTitle();
    EXPECT_EQ(frame2->windowTitle(), QStringLiteral("Design View(1)"));
    first->filter().setLoadCase(nullptr);
    first->updateTitle();
    EXPECT_EQ(frame1->windowTitle(), QStringLiteral("Model View"));

    // When the first closes, a new window again takes the number of living views.
    delete frame1;
    auto* third = new CGraphicView;
    // The second view is the one still alive and it also has number 1, so numbers may repeat and
    // cannot serve as unique keys.
    EXPECT_EQ(third->viewNumber(), 1);
    // This view was never given to the area, so nothing else deletes it; the second one goes with
    // its frame when the area is destroyed.
    delete third;
}

TEST_F(GraphicViewTest, ModelChangeCodes)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
    // The second case makes the choice visible: a view that picks a case must take the first one,
    // not just whichever exists.
    serviceCase(QStringLiteral("Live"));
    CGraphicView view;
    // Pairs a change code with whether it makes a view without a case choose one. The codes marked
    // false must leave the view without a case.
    struct Case
    {
        int code;
        bool caseChosen;
    } cases[] = {{5, true}, {6, true}, {7, true}, {2, false}, {ccResults, false}, {ccModify, false}};
    for (const Case& c : cases) {
        // Cleared on each pass, since a case chosen for an earlier code would otherwise make the
        // next check meaningless.
        view.filter().setLoadCase(nullptr);
        EXPECT_EQ(view.OnModelChanged(ETChangeCode(c.code), 0), 0);
        EXPECT_EQ(view.filter().loadCase(), c.caseChosen ? dead : nullptr) << "code " << c.code;
    }
    // A view that shows no document of the open project follows none of its changes.
    view.filter().setLoadCase(nullptr);
    changeNotifier().passOn(ccResultsInvalidated, 0);
    EXPECT_EQ(view.filter().loadCase(), nullptr) << "a view outside the project is not told";
    // And so does the view's own message.
    EXPECT_EQ(sendMessage(&view, WM_MODEL_CHANGED, 7, 0), 0);
    EXPECT_EQ(view.filter().loadCase(), dead);
}

TEST_F(GraphicViewTest, ACaseThatIsGoneIsNotShown)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
    CServiceCase* live = serviceCase(QStringLiteral("Live"));
    CGraphicView view;
    view.setLoadCase(live);
    EXPECT_EQ(view.loadCase(), live);
    // After the removal loadCase() must give null instead of the removed case. It does not choose
    // a replacement itself; that takes the ensureLoadCase() call below, which finds the remaining
    // case.
    ASSERT_TRUE(theController.remove(live));
    EXPECT_EQ(view.loadCase(), nullptr);
    view.ensureLoadCase();
    EXPECT_EQ(view.loadCase(), dead);
}

TEST_F(GraphicViewTest, ZoomExtentsOfOneNodeShowsATenthOfTheModel)
{
    node(0, 0, 0);
    CNode* lone = node(100, 50, 0);
    node(200, 100, 0);
    auto view = shownView(300, 300);
    lone->select();
    view->zoomExtents(true);
    // The box is a tenth of the model's width (200) and height (100) around the node.
    EXPECT_EQ(view->camera().panCentre, CPoint3D(100, 50, 0));
    // A tenth of 200 by 100 is a box of 20 by 10. In the square view the larger side counts, so
    // the zoom is 1.15 * 20 = 23 divided by the extents' width; a smaller zoom shows less of the
    // model.
    EXPECT_NEAR(view->camera().zoom, 1.15 * 20 / view->camera().extents.x, 1e-12);
    const QImage image = view->grabFramebuffer();
    // The black node's inverse would be the white of the background: it takes "Selected Wireframe".
    ASSERT_EQ(ini.color().color(kColorNodes), RGB(0, 0, 0));
    const QColor selected = colorOf(ini.color().color(kColorSelectedWireframe));
    // The pan centre is the node itself, so it falls in the middle of the 300 by 300 picture.
    EXPECT_TRUE(near(image.pixelColor(150, 150), selected)) << "the selected node, in the middle";
}

TEST_F(GraphicViewTest, BadZoomInputChangesNothing)
{
    node(0, 0, 0);
    node(10, 10, 0);
    auto view = shownView(200, 200);
    const CViewCamera before = view->camera();
    // A rectangle without width or height gives no scale to zoom to, so the camera must stay as it
    // is.
    view->zoomRect(QRect(40, 40, 0, 0));
    // The step is a divisor when zooming in, so zero cannot be used, and a negative step would
    // turn the sign of the zoom.
    ini.filter().zoomStep = 0.0;
    view->zoomIn();
    view->zoomOutAt(QPoint(10, 10));
    ini.filter().zoomStep = -2.0;
    view->zoomOut();
    EXPECT_DOUBLE_EQ(view->camera().zoom, before.zoom);
    EXPECT_EQ(view->camera().panCentre, before.panCentre);

    ini.filter().zoomStep = 1.25;
    // A valid step works on the same view, which shows that the earlier calls did nothing because
    // of their input and not because zooming was off.
    view->zoomIn();
    EXPECT_DOUBLE_EQ(view->camera().zoom, before.zoom / 1.25);
}

TEST_F(GraphicViewTest, AnEmptyModelFitsADefaultVolume)
{
    auto view = shownView(200, 200);
    EXPECT_EQ(view->camera().extents, CPoint3D(200, 200, 200));
    EXPECT_DOUBLE_EQ(view->camera().zoom, 1.0);
    view->zoomExtents(false);
    // True asks for the selected objects; with nothing selected in an empty model the default
    // volume stays, just as it does for the whole model.
    view->zoomExtents(true);
    EXPECT_EQ(view->camera().extents, CPoint3D(200, 200, 200));
}

TEST_F(GraphicViewTest, AZVerticalProjectShowsZUpwards)
{
    CDesignCriteria criteria = theProject.designCriteria();
    criteria.setVerticalDirection(2);
    // The criteria are changed in a local copy, so they take effect only when handed back to the
    // project. This happens before the view is made and fitted.
    theProject.designCriteria(criteria);
    node(0, 0, 0);
    node(0, 0, 120);
    auto view = shownView(200, 200);
    const QPoint bottom = pixelOf(*view, 0, 0, 0), top = pixelOf(*view, 0, 0, 120);
    EXPECT_EQ(top.x(), bottom.x());
    // Pixel rows count from the top, so the higher point has the smaller y. The margin of 50
    // pixels rules out a view that looks nearly along Z.
    EXPECT_LT(top.y(), bottom.y() - 50);
}

TEST_F(GraphicViewTest, TipTextsWaitForTheFirstFrameAndTheActivation)
{
    CGraphicView hidden;
    QString text = QStringLiteral("old");
    // The message carries the address of the string to fill in its last parameter. The answer is 1
    // while the view cannot give a tip and 0 once it has handled the request.
    EXPECT_EQ(sendMessage(&hidden, WM_GET_TIP_TEXT, 0, reinterpret_cast<LPARAM>(&text)), 1) << "not drawn yet";
    auto view = shownView(100, 100);
    EXPECT_EQ(sendMessage(view.get(), WM_GET_TIP_TEXT, 0, reinterpret_cast<LPARAM>(&text)), 1) << "inactive";
    view->resetMouseState();
    EXPECT_EQ(sendMessage(view.get(), WM_GET_TIP_TEXT, 0, 0), 0) << "no text to fill";
    // The string still held "old" until here, so finding it empty shows that the view cleared it
    // instead of leaving it alone.
    EXPECT_EQ(sendMessage(view.get(), WM_GET_TIP_TEXT, 0, reinterpret_cast<LPARAM>(&text)), 0);
    EXPECT_TRUE(text.isEmpty()) << "nothing lies under the tip";
}

TEST_F(GraphicViewTest, UpAndDownStepTheCaseOfModelViewsOnly)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
    CServiceCase* live = serviceCase(QStringLiteral("Live"));
    auto view = shownView(100, 100);
    view->setLoadCase(dead);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->loadCase(), live);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->loadCase(), live) << "the last case stays";
    QTest::keyClick(view.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view->loadCase(), live) << "Ctrl+Up is not a case step";
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->loadCase(), dead);

    view->filter().setWindowType(wtDesign);
    // The view is on the first case, where Down would move a model view to "Live", so an unchanged
    // case means that the key had no effect.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->loadCase(), dead) << "a design view swallows the key";
}

TEST_F(GraphicViewTest, DrawingModeAndEscapeEndTheMouseTools)
{
    auto view = shownView(100, 100);
    view->startZoomBox();
    EXPECT_TRUE(view->interactionFlags() & CGraphicView::ifZoomBoxArmed);
    view->cancelMouseTool();
    EXPECT_EQ(view->interactionFlags(), 0);
    // A view that kept the mouse grab would go on receiving the mouse events meant for other
    // widgets.
    EXPECT_NE(QWidget::mouseGrabber(), view.get());

    view->startZoomBox();
    view->setDrawingMode(CGraphicView::dtPlates);
    EXPECT_EQ(view->filter().drawingMode(), CGraphicView::dtPlates);
    // The mask leaves bit 0 out of the comparison, so only bits 1 to 7 have to be clear after the
    // change of tool.
    EXPECT_EQ(view->interactionFlags() & 0xFE, 0);
    view->setDrawingMode(9);
    EXPECT_EQ(view->filter().drawingMode(), CGraphicView::dtPlates) << "no such tool";
    view->cancelMouseTool();
}

TEST_F(GraphicViewTest, InsertVertexIsOneUndoStep)
{
    // A square with sides of 120. Positions count from 1, so inserting at points() + 1 appends
    // each corner in turn.
    CChain boundary;
    for (const auto& p :
         {CCoordinate(0, 0, 0), CCoordinate(120, 0, 0), CCoordinate(120, 120, 0), CCoordinate(0, 120, 0)})
        boundary.insertPoint(boundary.points() + 1, p);
    auto* area = new CArea(boundary);
    ASSERT_TRUE(theController.add(area));
    CGraphicView view;
    EXPECT_FALSE(view.insertVertex()) << "nothing selected";
    EXPECT_EQ(area->vertices(), 4);

    // vertex() hands out a const pointer while select() changes the vertex, hence the cast. Vertex
    // 3 is (120, 120), and the edge ending there starts at (120, 0), so the new point is (120,
    // 60); it becomes vertex 3 and the selected corner moves to 4.
    const_cast<CCoordinate*>(area->vertex(3))->select();
    const QString before = theController.undoMenu();
    ASSERT_TRUE(view.insertVertex());
    ASSERT_EQ(area->vertices(), 5);
    EXPECT_DOUBLE_EQ(area->vertex(3)->x(), 120);
    EXPECT_DOUBLE_EQ(area->vertex(3)->y(), 60) << "halfway along the edge that ends at the selected vertex";
    EXPECT_NE(theController.undoMenu(), before);
    // A single undo has to restore both the vertex count and the menu text, which is what makes
    // the insertion one step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(area->vertices(), 4);
    EXPECT_EQ(theController.undoMenu(), before);
}

TEST(OpenGLFailureTest, AViewWithoutPixelFormatDrawsNothingAndTheSettingsFallBack)
{
    ini.restoreDefaults(true, true);
    // The probe now refuses each format. It must be in place before the view is constructed,
    // because the settings are expected to have fallen back as soon as the constructor returns.
    SetOpenGLFormatProbe([](const QSurfaceFormat&, int*) { return false; });
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(
        QStringLiteral("Error setting up OpenGL. Your graphics card may not support OpenGL. Please try updating "
                       "your graphics card driver first."),
        IDOK);
    {
        CGraphicView view;
        EXPECT_FALSE(ini.graphics().hardwareAcceleration);
        EXPECT_FALSE(ini.graphics().antiAliasedText);
        EXPECT_FALSE(ini.graphics().rubberBand);
        view.resize(50, 50);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grabFramebuffer();
        EXPECT_FALSE(view.hasContext());
        EXPECT_FALSE(view.drawnOnce());
        // There is no context to work with here; these calls only have to return without crashing.
        view.zoomIn();
        view.zoomExtents(false);
    }
    // Probe and settings are global and this test has no fixture to reset them, so both are put
    // back for the tests that follow. The inner block ends first, so the view is gone by then.
    SetOpenGLFormatProbe(nullptr);
    ini.restoreDefaults(true, true);
}

} // namespace

namespace {

TEST_F(GraphicViewTest, ASavedViewBringsItsCameraOnlyWhenAsked)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
    node(0, 0, 0);
    node(100, 100, 0);
    auto view = shownView(200, 200);
    CWindowFilter saved(wtModel);
    saved.setFlag(CWindowFilter::showNodeNames, true);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.angles = {0.2, 0.4, 0};
    camera.zoom = 0.5;
    camera.panCentre = {7, 8, 0};
    camera.extents = {300, 300, 300};
    saved.setCamera(camera);
    const CViewCamera before = view->camera();

    // The saved view holds a valid camera, but without copyCamera the angles must stay those of
    // the view.
    view->applySavedView(saved, CWindowFilter::copySettings | CWindowFilter::copyCases);
    EXPECT_TRUE(view->filter().flag(CWindowFilter::showNodeNames));
    EXPECT_EQ(view->loadCase(), dead) << "a model view without a case takes the first one";
    EXPECT_EQ(view->camera().angles, before.angles);

    view->applySavedView(saved, CWindowFilter::copySettings | CWindowFilter::copyCamera | CWindowFilter::copyCases);
    EXPECT_EQ(view->camera().angles, CPoint3D(0.2, 0.4, 0));
    EXPECT_EQ(view->camera().extents, CPoint3D(300, 300, 300));
    EXPECT_DOUBLE_EQ(view->camera().zoom, 0.5);
    // The pivot takes x and y from the saved pan centre and keeps the z it had before.
    EXPECT_EQ(view->camera().pivot, CPoint3D(7, 8, before.pivot.z)) << "the turn centres on the pan centre";
}

TEST_F(GraphicViewTest, PickKindsTakeTheirOwnNameFilter)
{
    CGraphicView view;
    view.filter().setNameFilter(CWindowFilter::nodeNameFilter, QStringLiteral("N1"));
    view.filter().setNameFilter(CWindowFilter::memberNameFilter, QStringLiteral("M*"));
    view.filter().setNameFilter(CWindowFilter::plateNameFilter, QStringLiteral("P*"));
    view.filter().setNameFilter(CWindowFilter::springNameFilter, QStringLiteral("S*"));
    view.filter().setNameFilter(CWindowFilter::cableNameFilter, QStringLiteral("C*"));
    view.filter().setNameFilter(CWindowFilter::areaNameFilter, QStringLiteral("A*"));
    // Every filter has its own text, so a mixed-up kind shows at once. Kinds 3 and 28 share the
    // plate filter, while 1, 7 and 31 have none and give an empty list.
    const std::pair<int, QString> cases[] = {{0, "N1"}, {2, "M*"}, {3, "P*"}, {28, "P*"}, {4, "S*"},
                                             {5, "C*"}, {1, ""},   {7, ""},   {31, ""}};
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(view.nameFilter(kind).list(), text) << "pick kind " << kind;
}

} // namespace

namespace {

TEST_F(GraphicViewTest, ACameraReadBeforeTheFirstFrameIsNotFittedAgain)
{
    node(0, 0, 0);
    node(100, 100, 0);
    CGraphicView view;
    // Set before show(), which is why shownView() is not used: it draws the first frame before the
    // caller gets the view. A fit at that frame would replace both values.
    view.camera().zoom = 0.4;
    view.camera().panCentre = CPoint3D(5, 6, 0);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabFramebuffer();
    ASSERT_TRUE(view.hasContext());
    EXPECT_DOUBLE_EQ(view.camera().zoom, 0.4);
    EXPECT_EQ(view.camera().panCentre, CPoint3D(5, 6, 0));
}

} // namespace
