// The scene: the order of its passes, the compiled passes (rebuilt on changes, replayed while the
// view turns), the colour rules and the culled pick pass; and the frame pass around it: the
// banner, the title block, a minimised window and the rubber band over the kept frame.
#include "../bench/FrameProjectGenerator.h"
#include "GraphicsTestSupport.h"

#include "BVFile/QMTFileType.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Cable.h"
#include "QMTData/CableFilter.h"
#include "QMTData/FontSection.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/LayerManager.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Planar.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Property.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using bvtest::ProjectFixture;
using bvtest::shownView;
using Trace = std::vector<std::string>;

// A COLORREF keeps red in its lowest byte, then green, then blue, so 0x0000FF is pure red and
// gives QColor(255, 0, 0). Taking the bytes in the usual web order would swap red and blue in each
// comparison against a grabbed picture.
QColor colorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Each channel is compared by itself and the limit is inclusive: with the default of 8, (8, 8, 8)
// is near black although the differences add up to 24, while (9, 0, 0) is not. A tolerance of 0
// asks for the exact colour. Alpha is ignored.
bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of a picture differ from the background, outside the view cube's square in the
// lower left corner (which has a picture of its own).
int drawnPixels(const QImage& image, const QRect& within = QRect())
{
    // The background is read from the settings at each call, so a test that changes the window
    // background must draw the picture again before it counts.
    const QColor background = colorOf(ini.color().color(kColorWindowBackground));
    // Leaving out the area counts the whole picture. A given area is not clipped to the image, so
    // callers have to pass one that lies inside it.
    const QRect r = within.isNull() ? image.rect() : within;
    // For a 300 x 200 picture this square covers x 0 to 100 and y 100 to 199. Marks a test expects
    // in that corner are not counted, which is why some models below get an extra node that moves
    // them away from it.
    const QRect cube(0, image.height() - 100, 101, 100);
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, not one past
    // them, so both loops run up to and including them.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!cube.contains(x, y) && !near(image.pixelColor(x, y), background, 2))
                ++n;
    return n;
}

// The whole list is compared with the recorded trace, so a routine that is added, dropped or moved
// fails the test until this list is changed too. The print pass is held to the same list as the
// screen pass.
const Trace kScreenOrder = {"drawBanner",          "drawNodes",          "drawMeshedNodes",   "drawNodeResults",
                            "drawSupports",        "drawMeshedSupports", "drawFoundations",   "drawSprings",
                            "drawRigidDiaphragms", "drawAreas",          "drawAreaVertices",  "drawAreaSides",
                            "drawPlates",          "drawMeshedPlates",   "drawMeshAxes",      "drawMembers",
                            "drawCables",          "drawNodalLoads",     "drawMemberLoads",   "drawPlateLoads",
                            "drawMovingLoads",     "drawAreaLoads",      "drawAreaSideLoads", "drawRigidDiaphragmLoads",
                            "drawBracing",         "drawConnections",    "drawLegend"};
// Picking runs 22 of the 27 screen routines. The banner, the supports at nodes, the mesh axes, the
// bracing and the legend are left out, and the members move up to third place, straight after the
// nodes and meshed nodes. The rest keep their screen order.
const Trace kPickOrder = {"drawNodes",        "drawMeshedNodes",     "drawMembers",
                          "drawNodeResults",  "drawMeshedSupports",  "drawFoundations",
                          "drawSprings",      "drawRigidDiaphragms", "drawAreas",
                          "drawAreaVertices", "drawAreaSides",       "drawPlates",
                          "drawMeshedPlates", "drawCables",          "drawNodalLoads",
                          "drawMemberLoads",  "drawPlateLoads",      "drawMovingLoads",
                          "drawAreaLoads",    "drawAreaSideLoads",   "drawRigidDiaphragmLoads",
                          "drawConnections"};

// Adds a ready-made model to the project fixture. grid() is a call and not part of the set-up,
// because many of the tests need a model of their own, or an empty one so that nothing but the
// title or a rubber band is in the picture.
class GraphicSceneTest : public ProjectFixture
{
protected:
    // A 4 x 4 grid of nodes in the XY plane, 100 apart, with members along its rows and columns.
    void grid()
    {
        CNode* n[4][4];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                n[i][j] = node(100.0 * i, 100.0 * j, 0);
        // Each turn makes one member along Y (first index fixed) and one along X (second index
        // fixed). Four lines of three members in two directions give 24 members, with no pair of
        // nodes joined twice.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                member(n[i][j], n[i][j + 1]);
                member(n[j][i], n[j + 1][i]);
            }
    }
};

// Runs the screen, print, pick and members-only passes on one view and compares the names each
// leaves in the trace. The filter changes carry over from step to step: the window stays a result
// view without a result case from the second step on, so the print and pick passes are shown to
// ignore the early stop that the screen pass makes.
TEST_F(GraphicSceneTest, ThePassesRunTheirRoutinesInOrder)
{
    grid();
    auto view = shownView(300, 200);
    Trace trace;
    CGraphicScene& scene = view->scene();
    // The scene keeps a pointer to this local vector and appends to it. The vector is declared
    // after the view and so dies before it, which is why the trace is taken off again at the end
    // of the test.
    scene.setTrace(&trace);
    view->grabFramebuffer();
    EXPECT_EQ(trace, kScreenOrder) << "screen pass";

    // A result view without a result case stops after the banner; its print pass draws it all.
    view->filter().setWindowType(wtResults);
    trace.clear();
    view->update();
    view->grabFramebuffer();
    EXPECT_EQ(trace, Trace{"drawBanner"}) << "result view without results";
    // The next passes are called directly and not through a repaint, so the view's context has to
    // be made current by hand. It stays current until doneCurrent() after the last pass.
    view->makeCurrent();
    trace.clear();
    // A print scale of 2 is passed so that the check below can tell a scale that was put back to 1
    // from one that was left changed.
    scene.drawForPrint(view.get(), 2);
    EXPECT_EQ(trace, kScreenOrder) << "print pass";
    EXPECT_EQ(scene.text().printScale(), 1) << "the print scale goes back";

    trace.clear();
    scene.drawForPick(view.get());
    EXPECT_EQ(trace, kPickOrder) << "pick pass";
    EXPECT_TRUE(scene.text().isEnabled());

    // The filter is copied, changed and set again because the scene holds its own. The overlay is
    // switched on to show that the members-only pass draws the members once, with no second round
    // for the outlines, and leaves the switch as it found it.
    CWindowFilter overlay = scene.filter();
    overlay.setFlag(CWindowFilter::wireFrameOverlay, true);
    scene.setFilter(overlay);
    trace.clear();
    scene.drawMembersForPick(view.get());
    EXPECT_EQ(trace, Trace{"drawMembers"}) << "members-only pick pass";
    EXPECT_TRUE(scene.filter().flag(CWindowFilter::wireFrameOverlay)) << "the overlay switch is given back";

    // Without a device no pass runs.
    trace.clear();
    // With a null device each entry point has to return before it runs a routine. The trace was
    // cleared just before, so one name in it is enough to fail.
    scene.drawAll(nullptr);
    scene.drawForPrint(nullptr, 1);
    scene.drawForPick(nullptr);
    scene.drawMembersForPick(nullptr);
    EXPECT_TRUE(trace.empty());
    view->doneCurrent();
    scene.setTrace(nullptr);
}

// Counts how many passes are compiled and how many are replayed around a list of changes. Camera
// moves must be served from the compiled passes, while a change of filter, selection, model, size
// setting or shown cut view must compile again. A missed rebuild would leave a stale picture, and
// a needless one would make turning slow.
TEST_F(GraphicSceneTest, APassIsRebuiltOnChangesAndReplayedWhileTheViewTurns)
{
    grid();
    auto view = shownView(300, 200);
    CGraphicScene& scene = view->scene();
    // The first frame is drawn while the view is being shown, so the counter already holds its
    // compiled passes here.
    const int built = scene.rebuilds();
    EXPECT_GE(built, 2) << "nodes and members were compiled by the first frame";
    // The box reaches up to z = 0, the plane the grid lies in; the last step replaces it by one
    // that reaches up to 1e4. The later steps look the layer up by its name in the manager and do
    // not use this pointer.
    auto cutView = std::make_unique<CLayer>(QStringLiteral("Half"),
                                            CCutPlane(COrientedBox(CAABB({-1e4, -1e4, -1e4}, {1e4, 1e4, 0.0}))));

    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool rebuilt;
    };
    // The steps share one view and one model and build on each other, so their order matters: the
    // cut view has to be made before it can be shown, and shown before moving it can count as a
    // change. The member name filter set in the fourth step stays on to the end.
    const Step steps[] = {
        {"turned", [&] { view->rotateY(0.4); }, false},
        {"zoomed", [&] { view->zoomIn(); }, false},
        {"panned", [&] { view->pan(10, 5); }, false},
        {"filter changed", [&] { view->filter().setNameFilter(CWindowFilter::memberNameFilter, "M1*"); }, true},
        {"selection changed", [&] { theModel.node(1, EScope::All)->select(); }, true},
        {"model changed", [&] { view->OnModelChanged(ccModify, 0); }, true},
        {"line width changed", [&] { ini.size().setSize(0, 3); }, true},
        {"nothing changed", [] {}, false},
        // The cut views matter only to a window that shows some of them.
        {"a cut view made while all is shown", [&] { ASSERT_TRUE(theLayerManager.addCustomViewVolume(cutView)); },
         false},
        {"a cut view shown",
         [&] {
             view->filter().layerSet().addLayer(theLayerManager.findLayer(QStringLiteral("Half")));
             view->filter().layerSet().setIgnoreLayers(false);
         },
         true},
        {"the cut view shown moved",
         [&] {
             theLayerManager.setCutPlane(theLayerManager.findLayer(QStringLiteral("Half")),
                                         CCutPlane(COrientedBox(CAABB({-1e4, -1e4, -1e4}, {1e4, 1e4, 1e4}))));
         },
         true},
    };
    for (const Step& s : steps) {
        // Both counters are read before the change is made, so work done by the change itself is
        // counted along with the work of the frame after it.
        const int before = scene.rebuilds(), replays = scene.replays();
        s.change();
        view->update();
        view->grabFramebuffer();
        // A change may compile one pass or several, so any increase will do. Without a change the
        // count must stand still and the replays must go up as well; otherwise a frame that drew
        // nothing at all would pass.
        if (s.rebuilt) {
            EXPECT_GT(scene.rebuilds(), before) << s.what << " replays " << scene.replays() - replays;
        } else {
            EXPECT_EQ(scene.rebuilds(), before) << s.what;
            EXPECT_GT(scene.replays(), replays) << s.what;
        }
    }
    // The layer manager is global and outlives the view, so the cut view is removed here to keep
    // it out of the next test.
    theLayerManager.clear();
}

// Compares pictures, not counters: a filter change has to reach the pixels of a scene that was
// compiled before it. It goes from everything shown, to nothing, to the members alone.
TEST_F(GraphicSceneTest, TheCompiledPictureFollowsTheFilter)
{
    grid();
    auto view = shownView(300, 200);
    const int before = drawnPixels(view->grabFramebuffer());
    // No member's name matches this pattern, so it hides them all. With nodes, title and axes off
    // as well, whatever is left outside the view cube's square is a pixel too many.
    view->filter().setNameFilter(CWindowFilter::memberNameFilter, QStringLiteral("nothing*"));
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->update();
    EXPECT_EQ(drawnPixels(view->grabFramebuffer()), 0) << "everything filtered out";
    // An empty pattern lifts the name filter. Nodes, title and axes stay off, so the count must
    // lie above zero and below that of the first picture.
    view->filter().setNameFilter(CWindowFilter::memberNameFilter, QString());
    view->update();
    const int members = drawnPixels(view->grabFramebuffer());
    EXPECT_GT(members, 0);
    EXPECT_LT(members, before);
}

// A pass of more members than one list holds is compiled and replayed in parts: the member
// after the first part's end is drawn when the pass is built and when it is replayed, and the
// replayed picture is the built one.
TEST_F(GraphicSceneTest, APassInPartsDrawsEveryMemberAndReplaysTheSamePicture)
{
    // The first kPassPart members all lie on one line between the same two nodes, which fills the
    // first part exactly without making the picture larger. The member between c and d is the next
    // one and so opens the second part.
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    for (int i = 0; i < CGraphicScene::kPassPart; ++i)
        theModel.add(new CMember(a, b));
    CNode* c = node(0, 100, 0);
    CNode* d = node(100, 100, 0);
    theModel.add(new CMember(c, d));
    auto view = shownView(300, 200);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->zoomExtents(false);
    view->update();
    // The nodes were hidden after the first frame, so this frame compiles the member pass again.
    // The next one changes nothing and has to be a replay, which the two counters confirm before
    // the pictures are compared.
    const QImage built = view->grabFramebuffer();
    const int rebuilds = view->scene().rebuilds(), replays = view->scene().replays();
    view->update();
    const QImage replayed = view->grabFramebuffer();
    EXPECT_EQ(view->scene().rebuilds(), rebuilds);
    EXPECT_GT(view->scene().replays(), replays);
    const QColor background = built.pixelColor(5, 100);
    // The sample points are the middles of the two lines of members: y = 100 for the one in the
    // second part, y = 0 for the pile in the first. Each must differ from the background in both
    // pictures.
    const QPoint last = bvtest::pixelOf(*view, 50, 100, 0), first = bvtest::pixelOf(*view, 50, 0, 0);
    for (const QImage* image : {&built, &replayed}) {
        EXPECT_FALSE(near(image->pixelColor(last), background)) << "the member in the second part";
        EXPECT_FALSE(near(image->pixelColor(first), background));
    }
    // The pictures are compared pixel by pixel with no tolerance, since replaying a compiled list
    // in the same view has to give what compiling it gave.
    EXPECT_EQ(built, replayed);
}

// Checks the choice of colour for a selected node: the inverse of its own colour first, then the
// "Selected Wireframe" setting, then the inverse of the background, then red. Each step is taken
// when the one before it would not stand out.
TEST_F(GraphicSceneTest, SelectionColours)
{
    // A scene of its own, without a view: the colour rules depend on the settings and the filter
    // and need no context to draw with.
    CGraphicScene scene;
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const COLORREF unhighlighted = ini.color().color(kColorUnHighlighted);
    // Several rows below expect red because that is the setting's value, so the test stops here if
    // the default is a different one.
    ASSERT_EQ(ini.color().color(kColorSelectedWireframe), red);
    // A selected object takes the inverse of its colour, unless that would vanish on the
    // background or look like the object's own colour.
    struct Case
    {
        const char* what;
        COLORREF background, nodes, selectedWireframe;
        bool highlight, selected;
        COLORREF expected;
    } cases[] = {
        {"not selected", white, black, red, false, false, black},
        {"selected: the inverse", white, blue, red, false, true, RGB(255, 255, 0)},
        {"black on white: not the background's white", white, black, red, false, true, red},
        {"black on black: the inverse", black, black, red, false, true, white},
        {"black on white: \"Selected Wireframe\" as set", white, black, RGB(0, 160, 0), false, true, RGB(0, 160, 0)},
        {"\"Selected Wireframe\" white too, the background's inverse black: red", white, black, white, false, true,
         red},
        {"mid grey on mid grey", RGB(128, 128, 128), RGB(128, 128, 128), RGB(128, 128, 128), false, true, red},
        {"highlighted, selected", white, black, red, true, true, black},
        {"highlighted, not selected", white, black, red, true, false, unhighlighted},
    };
    // Black nodes on white: the inverse is white, like the background, so "Selected Wireframe" is
    // taken. If that is white too, the inverse of the background is black, the node's own colour,
    // and red is left. Mid grey fails in the same way, since the inverse of 128 is 127. Under
    // highlighting the roles change: a selected node keeps its own colour and the others take the
    // unhighlighted one.
    for (const Case& c : cases) {
        ini.color().setColor(kColorWindowBackground, c.background);
        ini.color().setColor(kColorNodes, c.nodes);
        ini.color().setColor(kColorSelectedWireframe, c.selectedWireframe);
        CWindowFilter f;
        f.setFlag(CWindowFilter::highlightReport, c.highlight);
        scene.setFilter(f);
        EXPECT_EQ(scene.selectionColor(kColorNodes, c.selected), c.expected) << c.what;
    }
}

// Goes through the rules that give a member its colour: kind of object, contours, selection,
// highlighting, the colour modes and the rendered view. Fill and outline (the wire argument) are
// asked for separately, because a selection changes the outline and leaves the fill alone.
TEST_F(GraphicSceneTest, ObjectColours)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    CMember* plain = member(a, b);
    CMember* link = member(a, node(0, 100, 0));
    link->setAsRigidLink(true);
    CGraphicScene scene;
    const CColorSection& c = ini.color();
    // Slot 3 of the prefix table gets the first letter of the plain member's name, so colouring by
    // name must find colour 3. A slot other than the first shows that the table is really
    // searched.
    ini.objectColors().prefixes[3] = plain->name().left(1);
    ini.objectColors().useObjectColors = true;
    // Contours count in a result window that has a load case and a result case, so an empty static
    // result case is made for the rows that need one.
    CServiceCase* results = serviceCase(QStringLiteral("Results"));
    CResultCase* resultCase = results->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    struct Case
    {
        const char* what;
        const CMember* member;
        int colourMode;
        // contour: 1 member contours in a result view, 2 the contour switch alone in a model view
        int contour;
        bool rendered, highlight, selected, wire;
        COLORREF expected;
    } cases[] = {
        {"member", plain, 0, 0, false, false, false, false, c.color(kColorMembers)},
        {"rigid link", link, 0, 0, false, false, false, false, c.color(kColorRigidLinks)},
        {"contours", plain, 0, 1, false, false, false, false, RGB(255, 255, 255)},
        {"contours, outline", plain, 0, 1, false, false, false, true, c.color(kColorMembers)},
        {"contour switch in a model view", plain, 0, 2, false, false, false, false, c.color(kColorMembers)},
        {"selected", plain, 0, 0, false, false, true, false, c.color(kColorMembers)},
        {"selected outline", plain, 0, 0, false, false, true, true, c.color(kColorSelectedWireframe)},
        {"highlight, not selected", plain, 0, 0, false, true, false, false, c.color(kColorUnHighlighted)},
        {"highlight, selected", plain, 0, 0, false, true, true, false, c.color(kColorMembers)},
        {"highlight, selected outline", plain, 0, 0, false, true, true, true,
         DarkenColor(DarkenColor(c.color(kColorMembers)))},
        {"by name", plain, 1, 0, false, false, false, false, ini.objectColors().colors[3]},
        {"by material", plain, 2, 0, false, false, false, false, plain->material().color()},
        {"rendered model view", plain, 0, 0, true, false, false, false, plain->material().color()},
    };
    // Each row starts from a fresh filter, so no switch carries over from the row before. Contour
    // value 1 builds a full result window and 2 sets the contour switch alone; the second must
    // still give the ordinary member colour.
    for (const Case& k : cases) {
        CWindowFilter f;
        f.setColorMode(k.colourMode);
        f.memberFilter().contour = k.contour != 0;
        if (k.contour == 1) {
            f.setWindowType(wtResults);
            f.setLoadCase(results);
            f.setResultCase(resultCase);
            f.memberFilter().resultType = emrMomentZ;
        }
        f.setFlag(CWindowFilter::pictureView, k.rendered);
        f.setFlag(CWindowFilter::highlightReport, k.highlight);
        scene.setFilter(f);
        if (k.selected) {
            // The table holds pointers to const, but the members were made as ordinary objects, so
            // casting const away to select them is allowed. The selection is undone after each row
            // because nearly all the rows share one member.
            const_cast<CMember*>(k.member)->select();
        }
        EXPECT_EQ(scene.objectColor(k.member, k.wire), k.expected) << k.what;
        const_cast<CMember*>(k.member)->unSelect();
    }
    // A missing object gives 0, which is black as a COLORREF, and must not be dereferenced.
    EXPECT_EQ(scene.objectColor(nullptr, false), 0u);
}

// Culling may skip objects outside the pick area but must not change the answer. Each of four
// targets is picked at two sizes, once without and once with culling, and the hit records have to
// agree in number, order, names and near depth.
TEST_F(GraphicSceneTest, CulledAndUnculledPickPassesGiveTheSameRecords)
{
    grid();
    // One node is selected so that the compared passes also meet an object in its selected state.
    theModel.node(6, EScope::All)->select();
    auto view = shownView(300, 200);
    view->makeCurrent();
    // The projection is applied before any target is converted, because the window points below
    // are worked out from it. The scene then gets the same camera and filter as the view.
    view->camera().applyProjection();
    CGraphicScene& scene = view->scene();
    scene.setCamera(view->camera());
    scene.setFilter(view->filter());
    // Window points over a node, over a member, over both and over nothing, at two pick sizes.
    const CPoint3D targets[] = {CPoint3D(100, 100, 0), CPoint3D(150, 200, 0), CPoint3D(300, 300, 0),
                                CPoint3D(350, 350, 0)};
    int hitsSeen = 0;
    for (const CPoint3D& target : targets)
        for (int size : {5, 40}) {
            CPoint3D w;
            // The pick area is placed by window coordinates, so each model point is projected
            // first. A failed projection ends the test, since w would then hold no usable
            // position.
            ASSERT_TRUE(GetScreenPtFrom3DPoint(target, &w));
            // Index 0 is the pass without culling and index 1 the one with it.
            CHitRecordCollection results[2];
            for (int culled = 0; culled < 2; ++culled) {
                // The hits are written into this buffer between beginPick() and endPick(), so it
                // has to live across both calls. A new zeroed one for each pass keeps records of
                // the pass before from being read again.
                std::vector<std::uint32_t> buffer(4096);
                // The pick works on a copy of the camera, so the view's own camera is left as it
                // was. The order below matters: beginPick() sets the small pick area up, the scene
                // takes over that camera, and endPick() on the same copy turns the buffer into
                // records.
                CViewCamera camera = view->camera();
                camera.beginPick(int(w.x), int(w.y), size, size, int(buffer.size()), buffer.data());
                scene.setCamera(camera);
                scene.setPickCulling(culled == 1);
                scene.drawForPick(view.get());
                camera.endPick(buffer.data(), results[culled]);
            }
            // The counts are asserted and not just expected, because the loop below reads both
            // collections with one index.
            ASSERT_EQ(results[0].count(), results[1].count()) << target.x << "," << target.y << " size " << size;
            for (int i = 0; i < results[0].count(); ++i) {
                EXPECT_EQ(results[0].record(i).names, results[1].record(i).names);
                EXPECT_EQ(results[0].record(i).nearDepth, results[1].record(i).nearDepth);
            }
            hitsSeen += results[0].count();
        }
    // Two empty results would agree as well. Asking for more than four records over all eight
    // picks makes sure that the comparison had something to compare.
    EXPECT_GT(hitsSeen, 4) << "the picks hit something";
    view->doneCurrent();
}

// ---------------------------------------------------------------------------------------------
// The frame pass

TEST_F(GraphicSceneTest, AResultViewWithoutResultsShowsTheBannerOnly)
{
    // The model has members on purpose: if the scene drew them in spite of the missing results,
    // their colour would turn up in the count at the end.
    grid();
    ini.font().font(kFontGraphicLabels).size = 12;
    // This view only supplies the filter. For each kind of font a new view is made after the
    // setting has been changed, and the filter is copied into it.
    auto view = shownView(600, 400);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->filter().setWindowType(wtResults);
    for (bool texture : {true, false}) {
        SCOPED_TRACE(texture ? "texture fonts" : "outline fonts");
        ini.graphics().textureFonts = texture;
        auto shown = shownView(600, 400);
        shown->filter() = view->filter();
        shown->update();
        const QImage image = shown->grabFramebuffer();
        // The expected list runs from the bottom of the banner to its top: the sentence one reads
        // first comes last.
        EXPECT_EQ(shown->scene().text().lines(),
                  QStringList({QStringLiteral("If analysis failed, Report View may help."),
                               QStringLiteral("You may need to correct your model or loads."),
                               QStringLiteral("No analysis results to display.")}));
        EXPECT_EQ(shown->scene().usesTextureFonts(), texture);
        // The banner is faint and centred: drawn pixels in the middle band, none in the corners,
        // and no member colour anywhere.
        EXPECT_GT(drawnPixels(image, QRect(100, 150, 400, 100)), 50);
        // The area lies in the upper left, clear of the view cube's square, which drawnPixels()
        // would skip anyway.
        EXPECT_EQ(drawnPixels(image, QRect(0, 0, 60, 60)), 0);
        const QColor members = colorOf(ini.color().color(kColorMembers));
        int memberPixels = 0;
        // near() gives a bool that adds as 0 or 1, so the sum is the number of pixels in the
        // member colour.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                memberPixels += near(image.pixelColor(x, y), members, 2);
        EXPECT_EQ(memberPixels, 0);
    }
}

// Reads the title block as a list of lines after a frame has been drawn. The order checked is: a
// first line that is not looked at, company and engineer, the billing text if there is one, date
// and time, the case line if there is one, and the program's line. The second half checks empty
// names, the position and the switch.
TEST_F(GraphicSceneTest, TheTitleBlockListsTheProjectTheCaseAndTheProgram)
{
    theProject.company(QStringLiteral("Acme Steel"));
    theProject.engineer(QStringLiteral("R. Moss"));
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"));
    auto view = shownView(500, 300);
    struct Case
    {
        // A design window has a fixed text as its case line, even with a load case set. A result
        // window without a result case has none, although the switch for it is on.
        int type;
        QString billing;
        bool caseName;
        QString caseLine; // empty: no case line
    } cases[] = {
        {wtModel, QString(), true, QStringLiteral("Load Case: Dead")},
        {wtModel, QStringLiteral("Job 12"), false, QString()},
        {wtDesign, QString(), true, QStringLiteral("Design View, Unity Checks")},
        {wtResults, QString(), true, QString()},
    };
    for (const Case& c : cases) {
        theProject.billing(c.billing);
        view->filter().setWindowType(c.type);
        view->filter().setLoadCase(dead);
        view->filter().setFlag(CWindowFilter::showLoadCaseName, c.caseName);
        view->update();
        view->grabFramebuffer();
        const QStringList lines = view->titleBlock().lines();
        // Four lines are the least there can be: the first, the names, the date and the program.
        // Asserting this makes the reads by index below valid.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[1], QStringLiteral("Acme Steel, R. Moss"));
        int next = 2;
        if (!c.billing.isEmpty()) {
            EXPECT_EQ(lines[next++], c.billing);
        }
        // The time is that of the drawing and cannot be known here, so the line is only parsed. A
        // line in any other format gives an invalid date.
        EXPECT_TRUE(QDateTime::fromString(lines[next++], QStringLiteral("MMM dd, yyyy; hh:mm AP")).isValid());
        if (!c.caseLine.isEmpty()) {
            EXPECT_EQ(lines[next++], c.caseLine);
        }
        // The count must match exactly, so an extra line such as an unwanted case line is caught
        // as well as a missing one.
        ASSERT_EQ(lines.size(), next + 1) << "type " << c.type;
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("QMT Brevant "))) << lines.last().toStdString();
    }
    // A company or engineer the project leaves empty leaves no stray comma.
    view->filter().setWindowType(wtModel);
    // With both names empty the line stays in its place as an empty one. If it were left out the
    // date would move up to index 1 and the comparison would fail.
    for (const auto& [company, engineer, line] :
         {std::tuple{"Acme Steel", "", "Acme Steel"}, std::tuple{"", "R. Moss", "R. Moss"}, std::tuple{"", "", ""}}) {
        theProject.company(QString::fromLatin1(company));
        theProject.engineer(QString::fromLatin1(engineer));
        view->update();
        view->grabFramebuffer();
        EXPECT_EQ(view->titleBlock().lines().value(1), QString::fromLatin1(line)) << company << "/" << engineer;
    }
    // Drawn where the filter puts it, with the title colour; nothing with the switch off.
    view->filter().setTitlePosition(40, 30);
    view->update();
    QImage image = view->grabFramebuffer();
    // The box is read after the frame that drew the block at its new position.
    const QRect box = view->titleBlock().boundingBox();
    EXPECT_TRUE(box.contains(42, 32)) << "the block starts at its position";
    EXPECT_GT(drawnPixels(image, box), 20);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->update();
    image = view->grabFramebuffer();
    EXPECT_TRUE(view->titleBlock().isEmpty());
    // Only the 60 x 40 pixels at the start of the block are looked at, where its text had been
    // drawn before the switch went off.
    EXPECT_EQ(drawnPixels(image, box.intersected(QRect(40, 30, 60, 40))), 0);
}

// A result window's title names the results it draws: members, plates and cables, in this order,
// each only when its result is drawn, its kind is shown and the model has it.
TEST_F(GraphicSceneTest, TheTitleBlockNamesTheResultKindsDrawn)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    CNode* c = node(100, 0, 100);
    CNode* d = node(0, 0, 100);
    member(a, b);
    CServiceCase* owner = serviceCase(QStringLiteral("Dead"));
    // Both result cases belong to the same load case. They differ in kind, so the last row of the
    // table can show that a mode shape gets no line of result kinds.
    CResultCase* stat = owner->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    CResultCase* mode = owner->results().obtain(1.0, ercModeShape, ertModeShape);
    auto view = shownView(500, 300);
    // The line after the case line; empty when there is none.
    auto kindsLine = [&](CResultCase* rc) {
        CWindowFilter& f = view->filter();
        f.setWindowType(wtResults);
        f.setLoadCase(owner);
        f.setResultCase(rc);
        view->update();
        view->grabFramebuffer();
        const QStringList lines = view->titleBlock().lines();
        const int at = int(lines.indexOf(QStringLiteral("Result Case: ") + rc->name()));
        return at >= 0 && at + 2 < lines.size() ? lines[at + 1] : QString();
    };
    CWindowFilter& f = view->filter();
    f.memberFilter().resultType = emrMomentZ;
    f.plateFilter().resultType = 9;
    f.cableFilter().resultType = ecrForce;
    // The filter asks for plate and cable results here too, but the model has just the one member,
    // so its result stands alone.
    EXPECT_EQ(kindsLine(stat), QStringLiteral("Member Moment Mz")) << "no plates or cables in the model";

    // The plate on the four nodes and the cable across it are added only now, after the check on a
    // model without them.
    ASSERT_TRUE(theController.add(new CPlanar(a, b, c, d)));
    ASSERT_TRUE(theController.add(new CCable(a, c)));
    struct Case
    {
        // Members and cables need a diagram or colours to be drawn, and their kind has to be
        // shown. The plate has no such switch here, so its result is named in each row but the
        // mode shape's. A member result type of 0 means none and drops the member's part.
        bool diagram, colours, members, cables, modeShape;
        int memberType;
        QString line;
    } cases[] = {
        {true, false, true, true, false, emrMomentZ,
         QStringLiteral("Member Moment Mz; Plate Stress Tau xy; Cable Tension")},
        {false, true, true, true, false, emrAxial,
         QStringLiteral("Member Axial Force Fx; Plate Stress Tau xy; Cable Tension")},
        {false, false, true, true, false, emrMomentZ, QStringLiteral("Plate Stress Tau xy")},
        {true, false, false, false, false, emrMomentZ, QStringLiteral("Plate Stress Tau xy")},
        {true, false, true, true, false, 0, QStringLiteral("Plate Stress Tau xy; Cable Tension")},
        {true, false, true, true, true, emrMomentZ, QString()},
    };
    for (const Case& k : cases) {
        f.memberFilter().resultType = k.memberType;
        f.memberFilter().diagram = f.cableFilter().diagram = k.diagram;
        f.memberFilter().contour = f.cableFilter().contour = k.colours;
        f.plateFilter().resultType = 9;
        f.cableFilter().resultType = ecrForce;
        f.setShow(CWindowFilter::skMembers, k.members);
        f.setShow(CWindowFilter::skCables, k.cables);
        EXPECT_EQ(kindsLine(k.modeShape ? mode : stat), k.line) << k.line.toStdString();
    }
    // No result kind at all: no line, and a model window never has one.
    f.plateFilter().resultType = 0;
    f.cableFilter().resultType = 0;
    f.memberFilter().resultType = 0;
    EXPECT_EQ(kindsLine(stat), QString());
    f.memberFilter().resultType = emrMomentZ;
    f.setShow(CWindowFilter::skMembers, true);
    // The member result type is set and members are shown, so nothing but the window type can keep
    // the line away.
    f.setWindowType(wtModel);
    view->update();
    view->grabFramebuffer();
    for (const QString& line : view->titleBlock().lines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("Member "))) << line.toStdString();
}

// A minimised window has to skip the frame altogether, neither drawing nor compiling, and pick up
// again when it is restored. A real sub-window in an MDI area is used because minimising is a
// state of that frame and not of the view.
TEST_F(GraphicSceneTest, AMinimisedWindowDrawsNothing)
{
    grid();
    QMdiArea area;
    area.resize(500, 400);
    // Adding the view to the area hands it over to Qt's ownership, so it is not deleted here. It
    // lives as long as the area, which is longer than the trace below, so the trace has to be
    // taken off at the end.
    auto* view = new CGraphicView;
    QMdiSubWindow* frame = area.addSubWindow(view);
    area.show();
    // The area must be on screen before the sub-window is minimised; otherwise the view might draw
    // nothing simply because no window was exposed yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    frame->showMinimized();
    const int before = view->scene().rebuilds();
    Trace trace;
    view->scene().setTrace(&trace);
    view->update();
    // The pending repaint is given time to run. grabFramebuffer() would not do here, because it
    // renders on request by itself instead of waiting for the window to be painted.
    bvtest::settle(view);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(view->scene().rebuilds(), before);
    frame->showNormal();
    frame->resize(400, 300);
    bvtest::settle(view);
    view->update();
    view->grabFramebuffer();
    EXPECT_FALSE(trace.empty()) << "shown again, it draws ";
    view->scene().setTrace(nullptr);
}

// A rubber band is painted over a frame that was kept, so that following the mouse does not draw
// the model again. Checked are the band's pixels, the untouched pixels beside it, an empty trace
// while it moves, its removal when the tool ends, and the setting that turns it off.
TEST_F(GraphicSceneTest, ARubberBandIsDrawnOverTheKeptFrameAndGoesWithTheTool)
{
    grid();
    auto view = shownView(300, 200);
    // The band takes the inverse of the window background, which sets it off from an empty part of
    // the picture.
    const QColor band = colorOf(InverseColor(ini.color().color(kColorWindowBackground)));
    const QImage plain = view->grabFramebuffer();
    // The later check at this height means something only if the spot does not have the band's
    // colour beforehand.
    ASSERT_FALSE(near(plain.pixelColor(20, 150), band));
    const int rebuilds = view->scene().rebuilds();
    Trace trace;
    view->scene().setTrace(&trace);
    view->setInteractionFlags(CGraphicView::ifSelectionBox);
    // The corners are (20, 20) and (120, 150) in window pixels. The samples below are taken on the
    // left side at x = 20 and on the bottom side at y = 150, away from the corners.
    view->rubberBandRect(20, 20, 120, 150);
    QImage banded = view->grabFramebuffer();
    EXPECT_TRUE(near(banded.pixelColor(20, 80), band)) << "the band's left side";
    EXPECT_TRUE(near(banded.pixelColor(70, 150), band)) << "its bottom";
    // The frame under it is the kept one: the same pixels away from the band.
    int differing = 0;
    // Pixels within two of the band's four lines are skipped, over the full width and height of
    // the window, which leaves room for the thickness of the lines. All the others have to be
    // identical.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (std::abs(x - 20) > 2 && std::abs(x - 120) > 2 && std::abs(y - 20) > 2 && std::abs(y - 150) > 2)
                differing += plain.pixel(x, y) != banded.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Moving the band redraws only the band over the kept frame.
    trace.clear();
    // The new band ends at y = 100. The point (20, 130) was on the old left side and now lies
    // below the band, so it must be clear again, while (20, 60) is on the left side of both.
    view->rubberBandRect(20, 20, 200, 100);
    banded = view->grabFramebuffer();
    EXPECT_TRUE(trace.empty()) << "the scene was not drawn again";
    EXPECT_FALSE(near(banded.pixelColor(20, 130), band)) << "the old band is gone";
    EXPECT_TRUE(near(banded.pixelColor(20, 60), band));
    // The tool ends: the whole frame again, no band.
    view->setInteractionFlags(0);
    view->endRubberBand();
    const QImage after = view->grabFramebuffer();
    EXPECT_FALSE(near(after.pixelColor(20, 60), band));
    // From the first band to the end of the tool nothing was compiled again, so the count is still
    // the one taken before.
    EXPECT_EQ(view->scene().rebuilds(), rebuilds);
    // With the setting off no band is drawn.
    ini.graphics().rubberBand = false;
    // The tool and the band are set exactly as at the start, so the setting alone decides that the
    // left side stays empty.
    view->setInteractionFlags(CGraphicView::ifSelectionBox);
    view->rubberBandRect(20, 20, 120, 150);
    EXPECT_FALSE(near(view->grabFramebuffer().pixelColor(20, 80), band));
    view->setInteractionFlags(0);
    view->scene().setTrace(nullptr);
}

// While a chain is drawn the mouse position counts as its last point. The model is empty and title
// and axes are off, so the sample points are on bare background unless the band covers them.
TEST_F(GraphicSceneTest, AChainBandIsALineForOnePointAndAPolygonForMore)
{
    auto view = shownView(300, 200);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    const QColor band = colorOf(InverseColor(ini.color().color(kColorWindowBackground)));
    view->setInteractionFlags(CGraphicView::ifDrawingChain);
    // One fixed point and the mouse make a level line from x = 50 to 250, and (150, 50) is its
    // middle.
    view->rubberBandPolyline({QPoint(50, 50)}, QPoint(250, 50));
    QImage image = view->grabFramebuffer();
    EXPECT_TRUE(near(image.pixelColor(150, 50), band)) << "one point: a line to the mouse";
    // Two fixed points and the mouse make a triangle. (150, 50) is the middle of the first side,
    // and (100, 100) that of the side from the mouse at (150, 150) back to (50, 50), which would
    // be missing in an open line.
    view->rubberBandPolyline({QPoint(50, 50), QPoint(250, 50)}, QPoint(150, 150));
    image = view->grabFramebuffer();
    EXPECT_TRUE(near(image.pixelColor(150, 50), band)) << "first side";
    EXPECT_TRUE(near(image.pixelColor(100, 100), band)) << "the closing side back to the first point";
    view->setInteractionFlags(0);
    view->endRubberBand();
}

TEST_F(GraphicSceneTest, APrintFrameIsDrawnOnWhiteWithTheWholeModel)
{
    grid();
    auto view = shownView(300, 200);
    view->filter().setWindowType(wtResults); // no result case: the screen shows the banner only
    Trace trace;
    view->scene().setTrace(&trace);
    // The framebuffer object and the direct calls of drawPrintFrame() need a current context, so
    // it is made current before either.
    view->makeCurrent();
    // The printer's off-screen surface: a framebuffer of the view's size.
    QOpenGLFramebufferObject page(300, 200, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(page.bind());
    // Without a device the call has to return before drawing. It is made first, while the trace is
    // still empty, so that a single routine would show.
    view->drawPrintFrame(nullptr, false);
    EXPECT_TRUE(trace.empty()) << "no device, no frame";
    view->drawPrintFrame(view.get(), true);
    EXPECT_EQ(trace, kScreenOrder) << "the print pass draws the model without results";
    // The picture is read while the page still holds the frame that was just drawn, and then the
    // binding is released.
    const QImage image = page.toImage();
    page.release();
    // A tolerance of 0 asks for pure white, whatever background colour is set for windows on
    // screen.
    EXPECT_TRUE(near(image.pixelColor(2, 198), QColor(Qt::white), 0)) << "the paper";
    const QColor members = colorOf(ini.color().color(kColorMembers));
    int memberPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            memberPixels += near(image.pixelColor(x, y), members, 2);
    // The member colour in the picture shows that the model got onto the page and that the
    // routines were not just run.
    EXPECT_GT(memberPixels, 100);
    EXPECT_EQ(view->camera().printScale, 1) << "the print scale goes back";
    view->doneCurrent();
    view->scene().setTrace(nullptr);
}

// The cut views a window shows are named under the title block: the first three, then "etc.";
// none while the window ignores them, and a cut view that has gone is not named.
TEST_F(GraphicSceneTest, TheTitleBlockNamesTheCutViewsShown)
{
    auto view = shownView(500, 300);
    const QStringList names{"North", "South", "East", "West"};
    // The four cut views have the same large box, since only their names matter here. They are
    // added to the global layer manager and stay there until it is cleared at the end of the test.
    for (const QString& name : names) {
        auto layer =
            std::make_unique<CLayer>(name, CCutPlane(COrientedBox(CAABB({-1e4, -1e4, -1e4}, {1e4, 1e4, 1e4}))));
        ASSERT_TRUE(theLayerManager.addCustomViewVolume(layer));
    }
    struct Case
    {
        // The heading is singular for one name and plural for more. With four shown, three are
        // named and the fourth becomes "etc.". The ignore switch drops the heading as well, and
        // the names do not depend on the title switch.
        int shown;
        bool ignored;
        bool title;
        QStringList tail; // the lines after the program's line (all lines without the title)
    } cases[] = {
        {0, false, true, {}},
        {1, false, true, {"Cut View:", "   North"}},
        {2, true, true, {}},
        {2, false, true, {"Cut Views:", "   North", "   South"}},
        {3, false, true, {"Cut Views:", "   North", "   South", "   East"}},
        {4, false, true, {"Cut Views:", "   North", "   South", "   East", "   etc."}},
        {1, false, false, {"Cut View:", "   North"}},
    };
    for (const Case& c : cases) {
        CLayerSet& set = view->filter().layerSet();
        // The set is emptied for each row, so the row shows exactly the first names of the list
        // and nothing from the row before.
        set.removeAllLayers();
        for (int i = 0; i < c.shown; ++i)
            set.addLayer(theLayerManager.findLayer(names[i]));
        set.setIgnoreLayers(c.ignored);
        view->filter().setFlag(CWindowFilter::showTitle, c.title);
        view->update();
        view->grabFramebuffer();
        QStringList lines = view->titleBlock().lines();
        if (c.title) {
            // The search runs from the end back to the program's line, and what follows it is the
            // part about the cut views. The index is signed so that it can reach -1 when there is
            // no such line, which ends the loop and is then reported.
            qsizetype program = lines.size() - 1;
            while (program >= 0 && !lines[program].startsWith(QStringLiteral("QMT Brevant ")))
                --program;
            ASSERT_GE(program, 0) << lines.join(" | ").toStdString();
            lines = lines.mid(program + 1);
        }
        EXPECT_EQ(lines, c.tail) << c.shown << " cut views, ignored " << c.ignored << ", title " << c.title;
    }
    // A cut view that has gone is not named.
    CLayerSet& set = view->filter().layerSet();
    set.removeAllLayers();
    set.addLayer(theLayerManager.findLayer("North"));
    set.addLayer(theLayerManager.findLayer("South"));
    set.setIgnoreLayers(false);
    // The window's set still had "South" added when the layer is taken out of the manager. The
    // title must look up what is left: one name, and so the singular heading.
    theLayerManager.removeLayer(theLayerManager.findLayer("South"), true);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->update();
    view->grabFramebuffer();
    EXPECT_EQ(view->titleBlock().lines(), (QStringList{"Cut View:", "   North"}));
    theLayerManager.clear();
}

// A wrong font setting or a far-off position must not lose the title. The model is empty and the
// axes are off, so apart from the view cube the title is all there is to see.
TEST_F(GraphicSceneTest, ABadFontOrATitleOffTheWindowStillShowsTheTitleInside)
{
    auto view = shownView(400, 300);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    struct Case
    {
        const char* what;
        QString face;
        int x, y;
        QRect where; // where the block must show
    } cases[] = {
        {"unknown face", QStringLiteral("No Such Face 123"), 10, 10, QRect(0, 0, 200, 150)},
        {"empty face", QString(), 10, 10, QRect(0, 0, 200, 150)},
        {"past the bottom right", QStringLiteral("Sans Serif"), 5000, 5000, QRect(200, 150, 200, 150)},
        {"past the top left", QStringLiteral("Sans Serif"), -5000, -5000, QRect(0, 0, 200, 150)},
    };
    for (const Case& c : cases) {
        ini.font().font(kFontGraphicLabels).face = c.face;
        view->filter().setTitlePosition(c.x, c.y);
        view->update();
        const QImage image = view->grabFramebuffer();
        // The first check wants text inside the expected quarter of the window, the second wants
        // none outside it. The quarters used, upper left and lower right, do not touch the view
        // cube's square, so no title pixels are lost from the count.
        EXPECT_GT(drawnPixels(image, c.where), 50) << c.what;
        EXPECT_EQ(drawnPixels(image), drawnPixels(image, c.where)) << c.what << ": nothing elsewhere";
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Supports

TEST_F(GraphicSceneTest, TheSupportGlyphFollowsTheFixity)
{
    // In a line view each support with some fixity gets arrows. In the rendered view full fixity
    // gives a box and the three translations alone give a pyramid.
    struct Case
    {
        const char* what;
        int fixity;
        bool rendered;
        ETSupportGlyph expected;
    } cases[] = {
        {"free", edNone, false, sgNone},
        {"free, rendered", edNone, true, sgNone},
        {"fixed", edAll, false, sgArrows},
        {"fixed, rendered", edAll, true, sgBox},
        {"pinned", edTranslations, false, sgArrows},
        {"pinned, rendered", edTranslations, true, sgPyramid},
        {"roller", edY, true, sgArrows},
        {"rotations only, rendered", edRotations, true, sgArrows},
        {"pinned and held about z, rendered", edTranslations | edRZ, true, sgArrows},
    };
    // The fixity must match exactly to get a solid glyph. Translations plus one rotation are more
    // than pinned and less than fixed, so they fall back to arrows even when rendered.
    for (const Case& c : cases)
        EXPECT_EQ(SupportGlyph(c.fixity, c.rendered), c.expected) << c.what;
}

// Compares three pictures of one fixed node: wire-frame glyph, no glyph, and solid box. Two small
// areas, above left of the node and just below it, tell them apart, because the turn arrows reach
// into the first and the box fills the second.
TEST_F(GraphicSceneTest, ASupportIsDrawnAtItsNodeByItsFixity)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    CNode* c = node(200, 150, 0);
    member(a, b);
    member(b, c);
    a->fixSupport(edAll);
    node(-200, -150, 0); // keeps the supported node clear of the view cube's corner
    auto view = shownView(400, 300);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    const auto frame = [&] {
        view->update();
        return view->grabFramebuffer();
    };
    // Projecting model points depends on the view's context and its current projection, so both
    // are set before projected() is used and the context is given back afterwards.
    view->makeCurrent();
    view->camera().applyProjection();
    // The length s is three symbol sizes in model units. Projecting a point at that height above
    // the node gives px, the same length in pixels, by which the two areas below are scaled.
    const double s = 3.0 * ini.graphics().symbolSize;
    const QPointF at = bvtest::projected(0, 0, 0);
    const double px = std::abs(bvtest::projected(0, s, 0).y() - at.y());
    view->doneCurrent();
    ASSERT_GT(px, 8) << "the glyph is a few pixels large";
    // Left of the node and above it: the x arrow and the turn arrows; below it: the y arrow
    // or a box.
    const QRect above(int(at.x() - px), int(at.y() - px), int(px * 0.8), int(px * 0.8));
    // This area starts five pixels under the node, to keep clear of its point and of the lines
    // that meet there.
    const QRect below(int(at.x() - px * 0.4), int(at.y() + 5), int(px * 0.8), int(px * 0.2));

    const QImage arrows = frame();
    view->filter().setFlag(CWindowFilter::showSupports, false);
    const QImage none = frame();
    EXPECT_GT(drawnPixels(arrows), drawnPixels(none)) << "the support adds its glyph";
    // Confirms that the area is empty without the glyph, so that pixels found in it in the other
    // pictures belong to the support.
    EXPECT_EQ(drawnPixels(none, above), 0);
    EXPECT_GT(drawnPixels(arrows, above), 0) << "turn arrows of the wire-frame glyph";
    bool supportColour = false;
    for (int y = 0; y < arrows.height() && !supportColour; ++y)
        for (int x = 0; x < arrows.width() && !supportColour; ++x)
            supportColour = near(arrows.pixelColor(x, y), colorOf(ini.color().color(kColorNodalSupports)), 4);
    EXPECT_TRUE(supportColour) << "drawn in \"Nodal Supports\"";

    view->filter().setFlag(CWindowFilter::showSupports, true);
    view->filter().setFlag(CWindowFilter::pictureView, true);
    const QImage box = frame();
    EXPECT_EQ(drawnPixels(box, above), 0) << "the box hangs below the node";
    // At least four fifths of the area have to be covered. Arrow lines would not reach that, so
    // this tells a filled box from an outline.
    EXPECT_GT(drawnPixels(box, below), int(below.width() * below.height() * 0.8)) << "a solid box";

    // A node freed in every direction loses its glyph with the next model change.
    a->freeSupport(edAll);
    // The node was changed directly, so the view has to be told; that makes it compile its passes
    // again. Supports and picture view are still switched on, so a glyph that was left over would
    // show.
    view->OnModelChanged(ccModify, 0);
    EXPECT_EQ(drawnPixels(frame(), below), drawnPixels(none, below));
}

// ---------------------------------------------------------------------------------------------
// Members

namespace {
// The rows of a window column that differ from the background, from the top.
std::vector<int> drawnRows(const QImage& image, int x)
{
    // Unlike drawnPixels(), this does not leave out the view cube's square or any other object in
    // the column. Callers pick a column where just the thing they measure is drawn.
    std::vector<int> rows;
    const QColor background = colorOf(ini.color().color(kColorWindowBackground));
    for (int y = 0; y < image.height(); ++y)
        if (!near(image.pixelColor(x, y), background, 2))
            rows.push_back(y);
    return rows;
}
} // namespace

// Measures how thick a beam and a column appear. As lines both are one line width; in picture view
// the beam takes its section's depth, while the column, whose section has values but no outline,
// stays a line.
TEST_F(GraphicSceneTest, AMemberIsALineOrInPictureViewItsSection)
{
    // A beam along X with a deep section, and one whose section has no shape geometry.
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    CNode* c = node(200, 100, 0);
    CMember* beam = member(a, b);
    CMember* column = member(b, c);
    const ShapeDB::CShape* w44 = ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W44X335"));
    ASSERT_TRUE(w44);
    CProperty deep;
    deep.SetUpFromDBShape(*w44);
    beam->property(deep, 1);
    CProperty user;
    // setValues() gives a section numbers for the analysis but no shape from the database, so
    // there is no outline to draw.
    user.setValues(20.0, 9.0, 7.0, 3.0, 121.0, 722.0, 14.0, 10.0);
    column->property(user, 1);

    auto view = shownView(400, 300);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->makeCurrent();
    view->camera().applyProjection();
    const QPointF mid = bvtest::projected(100, 0, 0);
    const QPointF colMid = bvtest::projected(200, 50, 0);
    // The depth in pixels is the distance between the projections of the beam's axis and of a
    // point one section depth above it. The check below makes sure that it is well apart from a
    // line's width.
    const double depthPx = std::abs(bvtest::projected(100, w44->depth(), 0).y() - mid.y());
    view->doneCurrent();
    ASSERT_GT(depthPx, 20);
    const float lineWidth = ini.graphics().lineWidth;

    struct Case
    {
        const char* what;
        bool picture;
        double beamRows;   // expected drawn rows across the beam, in pixels
        double columnCols; // and across the column (a line: no shape geometry)
    } cases[] = {
        {"line view", false, lineWidth, lineWidth},
        {"Picture View", true, depthPx, lineWidth},
    };
    for (const Case& k : cases) {
        view->filter().setFlag(CWindowFilter::pictureView, k.picture);
        view->update();
        const QImage image = view->grabFramebuffer();
        const std::vector<int> rows = drawnRows(image, int(mid.x()));
        // The tolerance is two pixels or a tenth of the expected size, whichever is more. A line
        // so gets two pixels and a section 100 pixels deep gets ten.
        EXPECT_NEAR(double(rows.size()), k.beamRows, std::max(2.0, 0.1 * k.beamRows)) << k.what;
        int across = 0;
        for (int x = 0; x < image.width(); ++x)
            if (!near(image.pixelColor(x, int(colMid.y())), colorOf(ini.color().color(kColorWindowBackground)), 2))
                ++across;
        EXPECT_NEAR(double(across), k.columnCols, 2.0) << k.what;
    }

    // A changed section is drawn at the next frame.
    CProperty shallow;
    // The new section is far shallower than the W44, with a nominal depth of 8 inches against 44,
    // so the rows must fall below 0.4 of the old depth. A replayed old solid would fail this.
    shallow.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W8X10")));
    beam->property(shallow, 1);
    // The section was set on the member itself, so the view is notified by hand; the compiled
    // members are then built again.
    view->OnModelChanged(ccModify, 0);
    view->update();
    EXPECT_LT(double(drawnRows(view->grabFramebuffer(), int(mid.x())).size()), 0.4 * depthPx) << "new section";
}

// In line views a selected member is shown by a wider band in the selection colour under its own
// line. Under highlighting the band is left out, because the highlighting already tells selected
// members from the others.
TEST_F(GraphicSceneTest, ASelectedMemberHasAHaloOutsidePictureView)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    member(a, b)->select();
    member(b, node(200, 100, 0));
    auto view = shownView(400, 300);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->makeCurrent();
    view->camera().applyProjection();
    const QPointF mid = bvtest::projected(100, 0, 0);
    view->doneCurrent();
    const QColor halo = colorOf(ini.color().color(kColorSelectedWireframe));
    const QColor line = colorOf(ini.color().color(kColorMembers));

    struct Case
    {
        const char* what;
        bool highlight;
        bool haloShown;
    } cases[] = {{"selected", false, true}, {"under highlighting", true, false}};
    for (const Case& k : cases) {
        view->filter().setFlag(CWindowFilter::highlightReport, k.highlight);
        view->update();
        const QImage image = view->grabFramebuffer();
        // The column of pixels through the middle of the beam crosses the halo, the line and the
        // halo again, away from the nodes and the upright member.
        const std::vector<int> rows = drawnRows(image, int(mid.x()));
        int haloRows = 0, lineRows = 0;
        for (int y : rows) {
            haloRows += near(image.pixelColor(int(mid.x()), y), halo, 4);
            lineRows += near(image.pixelColor(int(mid.x()), y), line, 4);
        }
        if (k.haloShown) {
            // The halo and the line together are four line widths high, within two pixels. Both
            // colours have to be found, which shows that the line was drawn after the halo and not
            // covered by it.
            EXPECT_NEAR(double(rows.size()), 4 * ini.graphics().lineWidth, 2.0) << k.what;
            EXPECT_GT(haloRows, 0) << k.what;
            EXPECT_GT(lineRows, 0) << k.what << ": the member's own line over its halo";
        } else {
            EXPECT_EQ(haloRows, 0) << k.what;
        }
    }
}

// Uses a larger generated frame, three bays and ten storeys, to check that solids are still drawn
// as solids after a turn and come from the compiled passes.
TEST_F(GraphicSceneTest, TheGeneratedFrameTurnsAsLinesOrAsLitSolids)
{
    bvbench::FrameProject frame;
    frame.bays = 3;
    frame.storeys = 10;
    QString why;
    ASSERT_TRUE(bvbench::buildFrameProject(frame, &why)) << why.toStdString();
    auto view = shownView(900, 700);
    view->rotateY(35);
    view->rotateX(20);
    view->zoomExtents(false);
    view->update();
    const QImage lines = view->grabFramebuffer();
    view->filter().setFlag(CWindowFilter::pictureView, true);
    view->update();
    const QImage solids = view->grabFramebuffer();
    // Turning replays the compiled solids: no lines in their place.
    const int rebuilt = view->scene().rebuilds();
    view->rotateY(10);
    view->update();
    const QImage turned = view->grabFramebuffer();
    EXPECT_EQ(view->scene().rebuilds(), rebuilt);
    // The limits compare with the line picture of the same frame: more than twice as many pixels
    // for the solids, and more than one and a half times after the turn, where the count changes
    // with the angle.
    EXPECT_GT(drawnPixels(solids), 2 * drawnPixels(lines)) << "sections are wider than lines";
    EXPECT_GT(drawnPixels(turned), 3 * drawnPixels(lines) / 2) << "still solids after the turn";
    // The pictures of the manual, on request.
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    // Pictures are written only when the environment variable names a folder, so an ordinary run
    // leaves no files behind.
    if (!dir.isEmpty()) {
        lines.save(dir + QStringLiteral("/frame-wireframe.png"));
        solids.save(dir + QStringLiteral("/frame-rendered.png"));
    }
}

// ---------------------------------------------------------------------------------------------
// Node labels

TEST_F(GraphicSceneTest, NodeLabelsFollowTheirSwitches)
{
    CNode* a = node(12, 24, 36);
    // The mass is given for index 0 only, so the label has just the dM part and nothing about
    // rotation.
    a->mass(2.0, 0);
    CNode* b = node(0, 0, 0);
    member(a, b);
    CGraphicScene scene;
    // The expected texts are made with the same unit formatting as the program's, so the test does
    // not depend on which units or decimals are set.
    const QString x = Units::show(unLength, 12, true), y = Units::show(unLength, 24, true),
                  z = Units::show(unLength, 36, true);
    struct Case
    {
        const char* what;
        bool names, location, mass, planar;
        QStringList expected;
    } cases[] = {
        {"nothing", false, false, false, false, {}},
        {"name", true, false, false, false, {a->name()}},
        {"space coordinates", false, true, false, false, {QStringLiteral("(%1,%2,%3)").arg(x, y, z)}},
        {"planar coordinates", false, true, false, true, {QStringLiteral("(%1,%2)").arg(x, y)}},
        {"mass, none rotational",
         false,
         false,
         true,
         false,
         {QStringLiteral("dM=%1").arg(Units::show(unMass, 2.0, true))}},
        {"all",
         true,
         true,
         true,
         false,
         {a->name(), QStringLiteral("(%1,%2,%3)").arg(x, y, z),
          QStringLiteral("dM=%1").arg(Units::show(unMass, 2.0, true))}},
    };
    // Whether the structure is planar is global. It is remembered here and put back after the
    // table, because it decides whether labels have two or three coordinates.
    const bool planar = theStructure.planar;
    for (const Case& c : cases) {
        CWindowFilter f;
        f.setFlag(CWindowFilter::showNodeNames, c.names);
        f.setFlag(CWindowFilter::showNodeLocation, c.location);
        f.setFlag(CWindowFilter::showNodeMass, c.mass);
        scene.setFilter(f);
        theStructure.planar = c.planar;
        EXPECT_EQ(scene.nodeLabel(*a), c.expected) << c.what;
    }
    theStructure.planar = planar;

    // On screen the label stands right of its node, and a turn moves it with the node.
    auto view = shownView(400, 300);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->update();
    const int without = drawnPixels(view->grabFramebuffer());
    view->filter().setFlag(CWindowFilter::showNodeNames, true);
    view->update();
    const QImage labelled = view->grabFramebuffer();
    EXPECT_GT(drawnPixels(labelled), without + 20) << "the names are drawn";
    view->makeCurrent();
    // The node's position in the window is worked out after the labelled picture was taken, with
    // the same camera, so it fits that picture.
    view->camera().applyProjection();
    const QPointF at = bvtest::projected(0, 0, 0);
    view->doneCurrent();
    // The search starts two point sizes to the right of the node, so the node's own point is not
    // counted as text.
    const int offset = int(2 * ini.graphics().pointSize);
    EXPECT_GT(drawnPixels(labelled, QRect(int(at.x()) + offset, int(at.y()), 30, 20)), 0) << "beside node 2";
}

// The outline colour is counted in three states of the same solid beam: selected without the
// overlay, not selected, and selected with the overlay. The middle one shows that the colour comes
// from the selection and nothing else in the picture.
TEST_F(GraphicSceneTest, TheWireFrameOverlayOutlinesTheSolids)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    CMember* beam = member(a, b);
    member(b, node(200, 100, 0));
    CProperty deep;
    deep.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W44X335")));
    beam->property(deep, 1);
    beam->select();
    auto view = shownView(400, 300);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->filter().setFlag(CWindowFilter::pictureView, true);
    const QColor outline = colorOf(ini.color().color(kColorSelectedWireframe));
    // Each call draws a new frame. Selecting and unselecting the beam needs no message to the
    // view, because a changed selection already makes the passes compile again.
    const auto outlinePixels = [&] {
        view->update();
        const QImage image = view->grabFramebuffer();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += near(image.pixelColor(x, y), outline, 4);
        return n;
    };
    // Without the overlay only a selected solid is outlined: it would look like any other.
    EXPECT_GT(outlinePixels(), 100) << "no overlay: the selected solid's edges";
    beam->unSelect();
    EXPECT_EQ(outlinePixels(), 0) << "no overlay, nothing selected: no outline";
    beam->select();
    view->filter().setFlag(CWindowFilter::wireFrameOverlay, true);
    EXPECT_GT(outlinePixels(), 100) << "the selected solid's edges in \"Selected Wireframe\"";
}

// ---------------------------------------------------------------------------------------------
// Foundations and end releases

TEST_F(GraphicSceneTest, AFoundationIsASlabUnderItsNodesInItsColour)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    a->fixSupport(edAll);
    b->fixSupport(edAll);
    member(a, node(0, 120, 0));
    member(b, node(100, 120, 0));
    node(-150, -100, 0); // keeps the slab clear of the view cube's corner
    auto* f = new CFoundation;
    // The thickness of 12 decides the numbers below: the outline is grown by 24 on each side, so
    // nodes at x = 0 and 100 give -24 to 124, and their common z = 0 gives -24 to 24.
    f->thickness(12);
    ASSERT_TRUE(f->addNode(a));
    ASSERT_TRUE(f->addNode(b));
    ASSERT_TRUE(theController.add(f));
    auto view = shownView(400, 300);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showFoundations, true);
    CGLRecorder recorder;
    // The recorder is emptied, put in place for a single frame and taken off again, so its records
    // belong to that frame alone. It is set and removed with the view's context current, and must
    // be off before the local recorder goes away.
    const auto frame = [&] {
        recorder.clear();
        view->makeCurrent();
        SetGLRecorder(&recorder);
        view->update();
        const QImage image = view->grabFramebuffer();
        view->makeCurrent();
        SetGLRecorder(nullptr);
        view->doneCurrent();
        return image;
    };
    const QImage shown = frame();
    // The slab's top: the two nodes' outline grown by twice the thickness, at their level.
    const auto slabs = recorder.of(QStringLiteral("Foundation"));
    ASSERT_EQ(slabs.size(), 1u);
    // The limits start at the far ends, so the first point replaces all of them.
    double xLo = 1e300, xHi = -1e300, zLo = 1e300, zHi = -1e300;
    for (const CPoint3D& p : slabs[0]->points) {
        EXPECT_DOUBLE_EQ(p.y, 0.0);
        xLo = std::min(xLo, p.x), xHi = std::max(xHi, p.x), zLo = std::min(zLo, p.z), zHi = std::max(zHi, p.z);
    }
    EXPECT_DOUBLE_EQ(xLo, -24.0);
    EXPECT_DOUBLE_EQ(xHi, 124.0);
    EXPECT_DOUBLE_EQ(zLo, -24.0);
    EXPECT_DOUBLE_EQ(zHi, 24.0);
    // Its face hangs below the nodes, in "Foundations"; above them there is nothing of it.
    const QPoint below = bvtest::pixelOf(*view, 50, -6, 24);
    const QPoint above = bvtest::pixelOf(*view, 50, 20, 24);
    EXPECT_TRUE(near(shown.pixelColor(below), colorOf(ini.color().color(kColorFoundations)), 4))
        << shown.pixelColor(below).name().toStdString();
    EXPECT_TRUE(near(shown.pixelColor(above), colorOf(ini.color().color(kColorWindowBackground)), 2));

    // Hidden with its switch; a selected foundation takes the inverse colour.
    view->filter().setFlag(CWindowFilter::showFoundations, false);
    const QImage hidden = frame();
    // No record at all means that the routine made no slab, which is more than finding its colour
    // missing from the picture.
    EXPECT_TRUE(recorder.of(QStringLiteral("Foundation")).empty());
    EXPECT_TRUE(near(hidden.pixelColor(below), colorOf(ini.color().color(kColorWindowBackground)), 2));
    view->filter().setFlag(CWindowFilter::showFoundations, true);
    f->select();
    const QImage selected = frame();
    EXPECT_TRUE(near(selected.pixelColor(below), colorOf(InverseColor(ini.color().color(kColorFoundations))), 4))
        << selected.pixelColor(below).name().toStdString();
}

// Checks where the marks go without drawing them: rings stand for moment releases and diamonds for
// forces, each set in from its end of the member, and none come back for a member without releases
// or without length.
TEST_F(GraphicSceneTest, ReleaseMarksStandInThePlaneOfWhatIsReleased)
{
    struct Case
    {
        const char* what;
        double length;
        int end1, end2;     // release codes
        bool semiRigidZ1;   // end 1 semi-rigid about z
        int end, direction; // the mark looked at
        bool semi;
        double x;  // its centre along the member
        int plane; // its plane's second axis: 1 local y, 2 local z
        size_t marks;
    };
    // With a size of 4 a ring is 1.5 sizes in from the end, so at 6 from end 1 and at 120 - 6 =
    // 114 for end 2. On a member 10 long the limit of 0.16 of the length applies, and the ring is
    // at 1.6.
    const double size = 4.0; // radius 2, rings 6 in from the end, diamonds 11
    const Case cases[] = {
        {"a moment release at end 1", 120, edRZ, 0, false, 1, edRZ, false, 6, 1, 1},
        {"both moments at end 2", 120, 0, edRY | edRZ, false, 2, edRY, false, 114, 2, 2},
        {"an axial release", 120, edX, 0, false, 1, edX, false, 11, 1, 1},
        {"a shear release along z", 120, edZ, 0, false, 1, edZ, false, 11, 2, 1},
        {"a semi-rigid end", 120, 0, 0, true, 1, edRZ, true, 6, 1, 1},
        {"a short member keeps them in its ends", 10, edRZ, 0, false, 1, edRZ, false, 1.6, 1, 1},
        {"no release", 120, 0, 0, false, 0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Nodes and member are plain local objects outside the model. The nodes are declared
        // first, so they are still there when the member is destroyed.
        CNode a(0, 0, 0), b(c.length, 0, 0);
        CMember m(&a, &b);
        m.releaseCode(1, c.end1);
        m.releaseCode(2, c.end2);
        if (c.semiRigidZ1)
            m.setSemiRigid(1, edRZ, CSemiRigidConnection());
        const auto marks = CGraphicScene::ReleaseMarks(m, size);
        ASSERT_EQ(marks.size(), c.marks) << c.what;
        if (marks.empty())
            continue;
        // The mark is found by its end and direction, so the test does not depend on the order in
        // which the marks are returned.
        const auto it = std::find_if(marks.begin(), marks.end(), [&](const CGraphicScene::SReleaseMark& k) {
            return k.end == c.end && k.direction == c.direction;
        });
        ASSERT_NE(it, marks.end()) << c.what;
        EXPECT_EQ(it->semiRigid, c.semi) << c.what;
        EXPECT_NEAR(it->centre.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(it->centre.y, 0.0, 1e-9) << c.what;
        // A horizontal member along X: local y is Y, local z is Z.
        const CPoint3D& v = it->v;
        // v is the second axis of the mark's plane, the first being the member's own. A release
        // about z therefore lies in the plane of local y and one about y in that of local z; a
        // force release has the axis of its direction.
        EXPECT_NEAR(c.plane == 1 ? v.y : v.z, 1.0, 1e-9) << c.what;
    }
    // No marks on a member without length.
    CNode a(0, 0, 0), b(0, 0, 0);
    CMember zero(&a, &b);
    zero.releaseCode(1, edRZ);
    // Without length there is no direction along which a mark could be placed, so the list has to
    // be empty even though a release is set.
    EXPECT_TRUE(CGraphicScene::ReleaseMarks(zero, size).empty());
}

TEST_F(GraphicSceneTest, ReleaseMarksAreDrawnInModelWindowsWithTheirSwitch)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    member(a, b)->releaseCode(2, edRZ);
    auto view = shownView(400, 300);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    CGLRecorder recorder;
    // The records handed back are pointers into the recorder, which the next call empties. The
    // first result is therefore checked in full before the lambda is used again.
    const auto marks = [&] {
        recorder.clear();
        view->makeCurrent();
        SetGLRecorder(&recorder);
        view->update();
        view->grabFramebuffer();
        view->makeCurrent();
        SetGLRecorder(nullptr);
        view->doneCurrent();
        return recorder.of(QStringLiteral("ReleaseMark"));
    };
    const auto shown = marks();
    ASSERT_EQ(shown.size(), 1u);
    // The arguments of the record hold the end at 1 and the direction of the release at 2.
    EXPECT_EQ(shown[0]->args[1], 2.0);
    EXPECT_EQ(shown[0]->args[2], double(edRZ));
    // The same rule as for the computed marks, measured back from node 2: 1.5 symbol sizes, but at
    // most 0.16 of the length, which is 19.2 for a member 120 long.
    EXPECT_NEAR(shown[0]->points[0].x, 120.0 - std::min(1.5 * ini.graphics().symbolSize, 0.16 * 120.0), 1e-9);
    view->filter().setFlag(CWindowFilter::showMemberEndReleases, false);
    EXPECT_TRUE(marks().empty());
}

// ---------------------------------------------------------------------------------------------
// Member and cable details: labels, rigid links, scissor nodes, centreline offsets, cables

TEST_F(GraphicSceneTest, MemberAndCableLabelsFollowTheirSwitches)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CNode* c = node(120, 96, 0);
    CMember* beam = member(a, b);
    CProperty w8;
    w8.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W8X10")));
    beam->property(w8, 1);
    CMember* link = member(b, c);
    link->setAsRigidLink(true);
    const CMember* plain = member(a, c);
    // The rows below rest on these names: an empty section name here, and real names for the
    // beam's section and material further down. Otherwise a missing label could not be told from a
    // blank one.
    ASSERT_TRUE(plain->property(1).name().isEmpty());
    auto* group = new CDesignGroup("Beams", 1);
    group->addMember(beam);
    ASSERT_TRUE(theController.add(group));
    auto* cable = new CCable(a, c);
    ASSERT_TRUE(theController.add(cable));
    cable->catenaryLength(1.1 * cable->length());
    ASSERT_FALSE(beam->property(1).name().isEmpty());
    ASSERT_FALSE(beam->material().name().isEmpty());

    using F = CWindowFilter;
    // These three parts share one line, separated by blanks, in the fixed order angle, length,
    // weight. The other parts have a line each.
    const QString L = QStringLiteral("L=%1").arg(Units::show(unLength, 120, true));
    const QString W = QStringLiteral("W=%1").arg(Units::show(unForce, beam->weight(), true));
    const QString beta = QStringLiteral("Beta=%1").arg(Units::show(unAngle, 0.0, true));
    struct Case
    {
        const char* what;
        int windowType;
        std::vector<int> switches;
        const CMember* member;
        QStringList expected;
    } cases[] = {
        {"nothing", wtModel, {}, beam, {}},
        {"name", wtModel, {F::showMemberNames}, beam, {beam->name()}},
        {"group", wtModel, {F::showGroupNames}, beam, {QStringLiteral("Beams")}},
        {"no group", wtModel, {F::showGroupNames}, link, {}},
        {"a section of no name", wtModel, {F::showMemberProperty}, plain, {}},
        {"section", wtModel, {F::showMemberProperty}, beam, {beam->property(1).name()}},
        {"a rigid link's section",
         wtModel,
         {F::showMemberProperty, F::showMemberMaterial},
         link,
         {QStringLiteral("Rigid Link")}},
        {"material", wtModel, {F::showMemberMaterial}, beam, {beam->material().name()}},
        {"values on one line",
         wtModel,
         {F::showMemberOrientation, F::showMemberLength, F::showMemberWeight},
         beam,
         {beta + QLatin1Char(' ') + L + QLatin1Char(' ') + W}},
        {"all",
         wtModel,
         {F::showMemberNames, F::showGroupNames, F::showMemberProperty, F::showMemberMaterial, F::showMemberLength},
         beam,
         {beam->name(), QStringLiteral("Beams"), beam->property(1).name(), beam->material().name(), L}},
        {"two-way action says nothing", wtModel, {F::showOneWayAction}, beam, {}},
        {"result window: the name alone",
         wtResults,
         {F::showMemberNames, F::showGroupNames, F::showMemberLength},
         beam,
         {beam->name()}},
        {"design window: name and group",
         wtDesign,
         {F::showMemberNames, F::showGroupNames, F::showMemberLength},
         beam,
         {beam->name(), QStringLiteral("Beams")}},
    };
    CGraphicScene scene;
    for (const Case& k : cases) {
        // Each row makes its filter anew from the window type, so only the switches listed in the
        // row are on.
        CWindowFilter f(k.windowType);
        for (int sw : k.switches)
            f.setFlag(sw, true);
        scene.setFilter(f);
        EXPECT_EQ(scene.memberLabel(*k.member), k.expected) << k.what;
    }
    // One-way action and stiffness factors.
    beam->oneWayAction(eowTensionOnly);
    // The section is taken out as a copy, changed and given back, since it belongs to the member.
    // The factor 0.35 for index 2 shows as %Iz=35, and the others, left as they were, show as 100.
    CProperty cracked = beam->property(1);
    cracked.setStiffnessFactor(0.35, 2);
    beam->property(cracked, 1);
    CWindowFilter f;
    f.setFlag(F::showOneWayAction, true);
    f.setFlag(F::showIFactors, true);
    scene.setFilter(f);
    EXPECT_EQ(scene.memberLabel(*beam), QStringList{QStringLiteral("Tension Only %Iz=35 %Iy=100 %J=100")});

    struct CableCase
    {
        const char* what;
        int windowType;
        std::vector<int> switches;
        QStringList expected;
    } cableCases[] = {
        {"nothing", wtModel, {}, {}},
        {"name", wtModel, {F::showCableNames}, {cable->name()}},
        {"round section",
         wtModel,
         {F::showCableProperty},
         {QStringLiteral("D=%1").arg(Units::show(unSmallLength, cable->property().dimension(esdRoundDiameter), true))}},
        {"material", wtModel, {F::showCableMaterial}, {cable->material().name()}},
        {"lengths and weight",
         wtModel,
         {F::showCatenaryLength, F::showStraightLength, F::showCableWeight},
         {QStringLiteral("Lc=%1 L=%2 W=%3")
              .arg(Units::show(unLength, cable->catenaryLength(), true), Units::show(unLength, cable->length(), true),
                   Units::show(unForce, cable->weight(), true))}},
        {"result window: the name alone", wtResults, {F::showCableNames, F::showCatenaryLength}, {cable->name()}},
    };
    for (const CableCase& k : cableCases) {
        CWindowFilter cf(k.windowType);
        for (int sw : k.switches)
            cf.setFlag(sw, true);
        scene.setFilter(cf);
        EXPECT_EQ(scene.cableLabel(*cable), k.expected) << k.what;
    }

    // On screen a member's label stands over its middle.
    auto view = shownView(400, 300);
    view->filter().setFlag(F::showTitle, false);
    view->filter().setFlag(F::showAxes, false);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(F::showSupports, false);
    const QPoint mid = bvtest::pixelOf(*view, 60, 0, 0);
    // The area is 40 pixels wide and centred on the beam's middle, from 25 to 6 pixels above it.
    // It leaves out the beam's line itself.
    const QRect above(mid.x() - 20, mid.y() - 25, 40, 20);
    view->update();
    const int without = drawnPixels(view->grabFramebuffer(), above);
    view->filter().setFlag(F::showMemberNames, true);
    view->update();
    EXPECT_GT(drawnPixels(view->grabFramebuffer(), above), without + 10) << "the name over the beam's middle";
    // The one-way switch alone labels a tension-only member and passes a two-way one over.
    for (int sw :
         {F::showMemberNames, F::showGroupNames, F::showMemberProperty, F::showMemberMaterial, F::showMemberOrientation,
          F::showMemberLength, F::showMemberWeight, F::showIFactors, F::showOneWayAction})
        view->filter().setFlag(sw, false);
    // All other label switches are off by now, so this picture gives the count without a label
    // that the one-way switch is compared with.
    view->update();
    const int blank = drawnPixels(view->grabFramebuffer(), above);
    view->filter().setFlag(F::showOneWayAction, true);
    for (const auto& [action, labelled] : {std::pair(eowTensionOnly, true), std::pair(eowTwoWay, false)}) {
        beam->oneWayAction(action);
        // The action is changed on the member directly and the view gets no message, so the
        // compiled passes are dropped by hand. Without this the old label could be replayed.
        view->scene().invalidate();
        view->update();
        const int pixels = drawnPixels(view->grabFramebuffer(), above);
        if (labelled)
            EXPECT_GT(pixels, blank + 10) << "tension only";
        else
            EXPECT_EQ(pixels, blank) << "two-way";
    }
}

// A dashed line is told from a whole one by counting blank places along it. The ordinary member
// beside it serves as the control: it must have no gaps, whether the link is shown or hidden.
TEST_F(GraphicSceneTest, ARigidLinkIsADashedLineWithItsSwitch)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    CNode* c = node(200, 100, 0);
    member(a, b)->setAsRigidLink(true);
    member(b, c);
    auto view = shownView(400, 300);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    // The measured stretches stop 20 units short of the nodes, so the joints with other members
    // are not counted.
    const QPoint from = bvtest::pixelOf(*view, 20, 0, 0), to = bvtest::pixelOf(*view, 180, 0, 0);
    const QPoint up = bvtest::pixelOf(*view, 200, 20, 0), down = bvtest::pixelOf(*view, 200, 80, 0);
    const QColor background = colorOf(ini.color().color(kColorWindowBackground));
    const QColor linkColour = colorOf(ini.color().color(kColorRigidLinks));
    // Drawn and blank pixels along a horizontal or an upright line (on it or a pixel beside it).
    struct Along
    {
        int drawn = 0, blank = 0, inColour = 0;
    };
    // Both ends must lie on one pixel row for the line to count as horizontal; otherwise it is
    // followed as an upright one. At each place three pixels across the line are looked at,
    // because its position may be rounded to either side of the computed one.
    const auto along = [&](const QImage& image, QPoint p, QPoint q, const QColor& colour) {
        Along r;
        const bool horizontal = p.y() == q.y();
        const int n = horizontal ? std::abs(q.x() - p.x()) : std::abs(q.y() - p.y());
        for (int k = 0; k <= n; ++k) {
            bool drawn = false, coloured = false;
            for (int d = -1; d <= 1; ++d) {
                const QPoint at = horizontal ? QPoint(std::min(p.x(), q.x()) + k, p.y() + d)
                                             : QPoint(p.x() + d, std::min(p.y(), q.y()) + k);
                const QColor pixel = image.pixelColor(at);
                drawn = drawn || !near(pixel, background, 2);
                coloured = coloured || near(pixel, colour, 8);
            }
            r.drawn += drawn, r.blank += !drawn, r.inColour += coloured;
        }
        return r;
    };
    view->update();
    QImage image = view->grabFramebuffer();
    const Along link = along(image, from, to, linkColour);
    const Along column = along(image, up, down, colorOf(ini.color().color(kColorMembers)));
    // At least a third as many blank as drawn places make it dashed, whatever the exact pattern
    // is. A whole line would have none.
    EXPECT_GT(link.blank, link.drawn / 3) << "a dashed line";
    EXPECT_GT(link.inColour, link.drawn / 2) << "in \"Rigid Links\"";
    EXPECT_EQ(column.blank, 0) << "a member is a whole line";

    view->filter().setFlag(CWindowFilter::showRigidLinks, false);
    view->update();
    image = view->grabFramebuffer();
    // The member is measured again with the link hidden, to show that the switch takes away the
    // link and not the lines as a whole.
    EXPECT_EQ(along(image, from, to, linkColour).drawn, 0) << "hidden with its switch";
    EXPECT_EQ(along(image, up, down, linkColour).blank, 0);
}

TEST_F(GraphicSceneTest, AScissorNodeHasARingTwiceThePointSize)
{
    CNode* scissor = node(0, 0, 0);
    scissor->isScissor(true);
    CNode* plain = node(200, 100, 0);
    // Two more nodes keep both well inside the window.
    node(-100, -50, 0);
    node(300, 150, 0);
    auto view = shownView(400, 300);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->update();
    const QImage image = view->grabFramebuffer();
    // The ring's radius in pixels, twice the point size. The lambda below looks at a band of a
    // quarter of it to either side, which leaves out the node's point at the centre.
    const double radius = 2.0 * ini.graphics().pointSize;
    // Drawn pixels in the ring between 0.75 and 1.25 radius round a node, and inside 0.6 radius
    // (where the point is) less the point itself.
    const auto ring = [&](const CNode* n) {
        const QPoint c = bvtest::pixelOf(*view, n->x(), n->y(), n->z());
        const QColor background = colorOf(ini.color().color(kColorWindowBackground));
        int count = 0;
        for (int y = c.y() - 2 * int(radius); y <= c.y() + 2 * int(radius); ++y)
            for (int x = c.x() - 2 * int(radius); x <= c.x() + 2 * int(radius); ++x) {
                const double r = std::hypot(x - c.x(), y - c.y());
                // The place inside the picture is checked before the pixel is read, as the square
                // around a node may reach over the edge.
                if (r >= 0.75 * radius && r <= 1.25 * radius && image.rect().contains(x, y)
                    && !near(image.pixelColor(x, y), background, 2))
                    ++count;
            }
        return count;
    };
    // The number wanted is 0.6 of the circumference in pixels, for example 37 for a radius of 10.
    // A few strokes that cross the band would not reach it.
    EXPECT_GT(ring(scissor), int(2 * M_PI * radius * 0.6)) << "a ring all round";
    EXPECT_EQ(ring(plain), 0) << "a plain node has none";
}

// An offset member must be drawn and picked at its offset and no longer between its nodes. Two
// points are looked at, one on the line of the nodes and one 30 above it, and in each case exactly
// one of them may have something drawn.
TEST_F(GraphicSceneTest, AnOffsetMemberIsDrawnAtItsOffset)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    CMember* beam = member(a, b);
    beam->setCenterlineOffset(edY, 30.0); // local y of a level beam is global Y
    member(b, node(200, 100, 0));
    member(a, node(0, 100, 0));
    auto view = shownView(400, 300);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    const QPoint onNodes = bvtest::pixelOf(*view, 100, 0, 0);
    const QPoint offset = bvtest::pixelOf(*view, 100, 30, 0);
    // The two places have to be more than ten pixels apart, or the small squares around them could
    // both touch one line.
    ASSERT_GT(std::abs(offset.y() - onNodes.y()), 10);
    const auto drawnNear = [](const QImage& image, QPoint p) {
        return drawnPixels(image, QRect(p.x() - 2, p.y() - 2, 5, 5)) > 0;
    };
    struct Case
    {
        const char* what;
        bool shown, picture;
    } cases[] = {{"lines", true, false}, {"Picture View", true, true}, {"offsets hidden", false, false}};
    for (const Case& k : cases) {
        view->filter().setFlag(CWindowFilter::showCenterlineOffset, k.shown);
        view->filter().setFlag(CWindowFilter::pictureView, k.picture);
        view->update();
        const QImage image = view->grabFramebuffer();
        EXPECT_EQ(drawnNear(image, offset), k.shown) << k.what;
        EXPECT_EQ(drawnNear(image, onNodes), !k.shown) << k.what;
    }
    // The pick pass meets the member where it is drawn.
    view->filter().setFlag(CWindowFilter::showCenterlineOffset, true);
    view->filter().setFlag(CWindowFilter::pictureView, false);
    view->update();
    view->grabFramebuffer();
    // Picks in a 7 x 7 pixel area around the point and looks through all the hits for the beam. It
    // is member 1, as the first one added to the model.
    const auto beamHit = [&](QPoint at) {
        CHitRecordCollection hits;
        view->pickObjects(7, 7, hits, at);
        bool hit = false;
        for (int i = 0; i < hits.count(); ++i)
            hit = hit || hits.record(i).names.front() == PickName(pickMember, 1);
        return hit;
    };
    EXPECT_TRUE(beamHit(offset));
    EXPECT_FALSE(beamHit(onNodes));
}

// Checks the shape and radius of a cable by numbers and then on screen: it is drawn where it
// hangs, not along the straight line between its nodes, and in picture view it is as thick as its
// section.
TEST_F(GraphicSceneTest, ACableHangsAndInPictureViewHasItsSection)
{
    CNode* a = node(0, 100, 0);
    CNode* b = node(200, 100, 0);
    member(node(0, 0, 0), a);
    member(node(200, 0, 0), b);
    auto* cable = new CCable(a, b);
    ASSERT_TRUE(theController.add(cable));
    // A tenth more length than the distance of 200 makes the cable sag by nearly 39 by the usual
    // parabola rule, well beyond the 20 asked for below.
    cable->catenaryLength(1.1 * cable->length());
    CProperty round = cable->property();
    round.dimension(12.0, esdRoundDiameter, true);
    cable->property(round);
    const std::vector<CPoint3D> shape = CGraphicScene::CableShape(*cable, CGraphicScene::kCableSegments);
    ASSERT_EQ(shape.size(), size_t(CGraphicScene::kCableSegments + 1));
    // The shape has one point more than it has segments, so this takes the middle one, which is
    // the lowest since both ends are at the same height.
    const CPoint3D low = shape[shape.size() / 2];
    EXPECT_NEAR(low.x, 100.0, 1e-6);
    EXPECT_LT(low.y, 100.0 - 20.0) << "the cable hangs";
    // The radius is half of the diameter of 12 that was set for the round section.
    EXPECT_NEAR(CGraphicScene::CableRadius(*cable), 6.0, 1e-9);

    auto view = shownView(400, 300);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->zoomExtents(false);
    const QPoint chord = bvtest::pixelOf(*view, 100, 100, 0);
    const QPoint sag = bvtest::pixelOf(*view, low.x, low.y, low.z);
    // The diameter in pixels comes from projecting a point 12 above the lowest one. It must be
    // well above a line's width, or the two pictures could not be told apart.
    const double diameterPx = std::abs(bvtest::pixelOf(*view, 100, low.y + 12.0, 0).y() - sag.y());
    ASSERT_GT(diameterPx, 8.0);
    const QColor background = colorOf(ini.color().color(kColorWindowBackground));
    // Counts the drawn rows in the column through the lowest point, within three diameters up and
    // down, which leaves the rest of the window out.
    const auto rowsAt = [&](const QImage& image) {
        int n = 0;
        for (int y = sag.y() - 3 * int(diameterPx); y <= sag.y() + 3 * int(diameterPx); ++y)
            n += !near(image.pixelColor(sag.x(), y), background, 2);
        return n;
    };
    view->update();
    QImage image = view->grabFramebuffer();
    EXPECT_GT(drawnPixels(image, QRect(sag.x() - 2, sag.y() - 2, 5, 5)), 0) << "drawn where it hangs";
    EXPECT_EQ(drawnPixels(image, QRect(chord.x() - 2, chord.y() - 2, 5, 5)), 0) << "not along its chord";
    const int lineRows = rowsAt(image);
    EXPECT_LE(lineRows, int(ini.graphics().lineWidth) + 2);
    view->filter().setFlag(CWindowFilter::pictureView, true);
    view->update();
    image = view->grabFramebuffer();
    EXPECT_NEAR(double(rowsAt(image)), diameterPx, std::max(2.0, 0.15 * diameterPx)) << "its section's diameter";

    // A small model to try by hand (BREVANT_TRIAL_PROJECT names the file), and its picture for
    // the manual (BREVANT_SCREENSHOT_DIR): this one with a beam off its centreline and a rigid
    // link beside it.
    const QString path = qEnvironmentVariable("BREVANT_TRIAL_PROJECT");
    const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    // An ordinary run ends here. What follows adds to the model and writes files, and is done only
    // when one of the two variables is set.
    if (path.isEmpty() && shots.isEmpty())
        return;
    CNode* c = node(300, 100, 0);
    CMember* beam = member(b, c);
    CProperty w12;
    w12.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W12X26")));
    beam->property(w12, 1);
    beam->setCenterlineOffset(edY, -12.0);
    member(c, node(300, 0, 0))->setAsRigidLink(true);
    if (!path.isEmpty())
        EXPECT_TRUE(theController.saveProject(path, qftCurrent, false));
    if (!shots.isEmpty()) {
        // Members were added and changed since the last frame, so the view is told before it is
        // resized and drawn for the picture.
        view->OnModelChanged(ccModify, 0);
        view->resize(700, 420);
        for (int sw :
             {CWindowFilter::showMemberNames, CWindowFilter::showMemberProperty, CWindowFilter::showMemberLength,
              CWindowFilter::showCableNames, CWindowFilter::showCatenaryLength, CWindowFilter::showTitle})
            view->filter().setFlag(sw, true);
        view->filter().setShow(CWindowFilter::skNodes, true);
        view->zoomExtents(false);
        view->update();
        view->grabFramebuffer().save(shots + QStringLiteral("/cable-offset-link.png"));
    }
}

// ---------------------------------------------------------------------------------------------
// Member and cable details: tapers, end zones, shrinking, local axes

namespace {
// The records of a kind made while the view draws one frame (compiled passes record when they
// are built).
std::vector<const CGLRecord*> recordedFrame(CGraphicView& view, CGLRecorder& recorder, const char* kind)
{
    // The recorder is emptied first, so pointers from an earlier call must not be used any more.
    // Records are kept for all kinds, and a caller may ask the recorder for another kind after
    // this returns.
    recorder.clear();
    view.makeCurrent();
    SetGLRecorder(&recorder);
    view.update();
    view.grabFramebuffer();
    view.makeCurrent();
    SetGLRecorder(nullptr);
    view.doneCurrent();
    return recorder.of(QString::fromLatin1(kind));
}

// A view of the members alone: no nodes, supports, title or axes.
std::unique_ptr<CGraphicView> plainView(int width, int height)
{
    // The view has drawn its first frame by the time the switches are changed. The next frame then
    // compiles the passes again, so a recorder set for it sees them being built.
    auto view = shownView(width, height);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSupports, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    return view;
}
} // namespace

// Checks the outline of a taper as pairs of numbers: the place along the member as a part of its
// length, and the depth there as a multiple of the section's depth. No view is needed, and the
// nodes and members are local objects.
TEST_F(GraphicSceneTest, ATaperRunsAsItsOutlineInElevation)
{
    struct Case
    {
        const char* what;
        int type;
        double start, end;
        std::vector<double> x, scale;
        bool haunch;
    };
    // A member 200 long, 10 deep at node 1 and 20 at the far end of its taper.
    const Case cases[] = {
        {"no taper", etNone, 0, 0, {0, 1}, {1, 1}, false},
        {"single, end 0: to the member's end", etSingle, 0, 0, {0, 1}, {1, 2}, false},
        {"single between 50 and 150", etSingle, 50, 150, {0, 0.25, 0.75, 1}, {1, 1, 2, 2}, false},
        {"single haunch", etSingleHaunch, 50, 0, {0, 0.25, 1}, {1, 1, 2}, true},
        {"double, end 0: to the middle", etDouble, 0, 0, {0, 0.5, 1}, {1, 2, 1}, false},
        {"double past the middle ends there", etDouble, 20, 150, {0, 0.1, 0.5, 0.9, 1}, {1, 1, 2, 1, 1}, false},
        {"double haunch", etDoubleHaunch, 20, 60, {0, 0.1, 0.3, 0.7, 0.9, 1}, {1, 1, 2, 2, 1, 1}, true},
    };
    // Distances are divided by the length of 200, so 50 and 150 become 0.25 and 0.75. A double
    // taper is mirrored about the middle: a start at 20 gives 0.1 and 0.9, and an end at 150 is
    // cut back to 0.5.
    for (const Case& c : cases) {
        CNode a(0, 0, 0), b(200, 0, 0);
        CMember m(&a, &b);
        CProperty p;
        p.setValues(10.0, 5.0, 7.0, 3.0, 121.0, 722.0, 14.0, 10.0);
        m.property(p, 1);
        m.setTaper(c.type, c.start, c.end);
        // The depth at the far end is twice the section's, which is why the full depth has the
        // scale 2 in the table.
        m.setTaperDepth(2.0 * m.property(1).depth());
        const CGraphicScene::STaperProfile profile = CGraphicScene::TaperProfile(m, 200.0);
        // The number of points is asserted, because the loop reads the expected values with the
        // same index.
        ASSERT_EQ(profile.count, int(c.x.size())) << c.what;
        for (int k = 0; k < profile.count; ++k) {
            EXPECT_NEAR(profile.x[k], c.x[size_t(k)], 1e-12) << c.what << " point " << k;
            EXPECT_NEAR(profile.scale[k], c.scale[size_t(k)], 1e-12) << c.what << " point " << k;
        }
        EXPECT_EQ(profile.haunch, c.haunch) << c.what;
        EXPECT_EQ(profile.tapered, c.type != etNone) << c.what;
    }
}

TEST_F(GraphicSceneTest, ATaperedMemberIsDrawnTaperedWithItsSwitch)
{
    // A beam along X growing from its section's depth at node 1 to twice that at node 2.
    CMember* beam = member(node(0, 0, 0), node(200, 0, 0));
    const ShapeDB::CShape* w24 = ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W24X55"));
    ASSERT_TRUE(w24);
    CProperty section;
    section.SetUpFromDBShape(*w24);
    beam->property(section, 1);
    // The depth is read back from the member's section and serves as the unit for all the depths
    // measured below.
    const double d1 = beam->property(1).depth();
    beam->setTaper(etSingle, 0.0, 0.0);
    beam->setTaperDepth(2.0 * d1);
    auto view = plainView(400, 300);
    const QPoint at20 = bvtest::pixelOf(*view, 20, 0, 0), at180 = bvtest::pixelOf(*view, 180, 0, 0);
    // Pixels per model unit, measured over 100 units upwards at the middle of the beam.
    const double pxPerUnit =
        std::abs(bvtest::pixelOf(*view, 100, 100, 0).y() - bvtest::pixelOf(*view, 100, 0, 0).y()) / 100.0;
    ASSERT_GT(d1 * pxPerUnit, 10.0);
    // The outline's top edge at mid-length (line view): 0.75 d1 above the axis.
    const QPoint outlineTop = bvtest::pixelOf(*view, 100, 0.75 * d1, 0);
    struct Case
    {
        const char* what;
        bool picture, shown;
        double rows20, rows180; // depths drawn across the member, in section depths at node 1
        bool outline;
    } cases[] = {
        {"Picture View, taper shown", true, true, 1.1, 1.9, false},
        {"Picture View, taper hidden", true, false, 1.0, 1.0, false},
        {"lines, taper shown", false, true, 0, 0, true},
        {"lines, taper hidden", false, false, 0, 0, false},
    };
    for (const Case& k : cases) {
        view->filter().setFlag(CWindowFilter::pictureView, k.picture);
        view->filter().setFlag(CWindowFilter::showMemberTaper, k.shown);
        view->update();
        const QImage image = view->grabFramebuffer();
        if (k.picture) {
            // The depth grows evenly from d1 to 2 d1 over 200, so it is 1.1 d1 at x = 20 and 1.9
            // d1 at x = 180. With the taper hidden both places show d1.
            EXPECT_NEAR(double(drawnRows(image, at20.x()).size()), k.rows20 * d1 * pxPerUnit, 3.0) << k.what;
            EXPECT_NEAR(double(drawnRows(image, at180.x()).size()), k.rows180 * d1 * pxPerUnit, 3.0) << k.what;
        } else {
            EXPECT_EQ(drawnPixels(image, QRect(outlineTop.x() - 2, outlineTop.y() - 2, 5, 5)) > 0, k.outline) << k.what;
        }
    }

    // A small portal to try by hand (BREVANT_TRIAL_PROJECT names the file): the tapered beam on two
    // columns with end zones at their tops, a hinge at the beam's far end and a cable beside it.
    const QString path = qEnvironmentVariable("BREVANT_TRIAL_PROJECT");
    // An ordinary run stops here, as the portal below is built for the saved project alone.
    if (path.isEmpty())
        return;
    CNode* a = beam->node(1);
    CNode* b = beam->node(2);
    for (CNode* top : {a, b}) {
        CNode* foot = node(top->x(), -150, 0);
        foot->fixSupport(edAll);
        CMember* column = member(foot, top);
        CProperty w14;
        w14.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
        column->property(w14, 1);
        // The column runs from foot to top, so its end 2 is the end at the beam.
        column->setEndZone(eezRigid, 2, 24.0, 0.0);
    }
    beam->releaseCode(2, edRZ);
    auto* cable = new CCable(node(0, 0, 120), node(200, 0, 120));
    ASSERT_TRUE(theController.add(cable));
    cable->catenaryLength(1.05 * cable->length());
    EXPECT_TRUE(theController.saveProject(path, qftCurrent, false));
}

// End zones are checked by their records (end, kind, solid or not, extent) and by the rows of
// pixels at a place inside a zone and one outside. In line views a zone is a thicker line; in
// picture view it is a box around the section.
TEST_F(GraphicSceneTest, EndZonesAreDrawnOverTheMemberEnds)
{
    // A rigid zone of 30 at node 1 and a flexible one of 40 at node 2.
    CMember* beam = member(node(0, 0, 0), node(200, 0, 0));
    CProperty section;
    section.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W24X55")));
    beam->property(section, 1);
    beam->setEndZone(eezRigid, 1, 30.0, 0.0);
    beam->setEndZone(eezFlexible, 2, 40.0, 0.5);
    auto view = plainView(400, 300);
    // The first point is in the middle of the rigid zone, which runs from 0 to 30. The second is
    // at mid-length, outside both zones, and gives the plain member for comparison.
    const QPoint inZone = bvtest::pixelOf(*view, 15, 0, 0), middle = bvtest::pixelOf(*view, 100, 0, 0);
    const double pxPerUnit = std::abs(bvtest::pixelOf(*view, 100, 100, 0).y() - middle.y()) / 100.0;
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    CGLRecorder recorder;
    struct Case
    {
        const char* what;
        bool shown, picture;
        size_t zones;
        double boxed;      // the records' solid flag
        double rowsInZone; // line view: rows drawn across the zone
    } cases[] = {
        {"lines", true, false, 2, 0.0, 3 * width},
        {"Picture View", true, true, 2, 1.0, 0},
        {"hidden", false, false, 0, 0.0, width},
    };
    for (const Case& k : cases) {
        view->filter().setFlag(CWindowFilter::showMemberEndZone, k.shown);
        view->filter().setFlag(CWindowFilter::pictureView, k.picture);
        const auto zones = recordedFrame(*view, recorder, "EndZone");
        ASSERT_EQ(zones.size(), k.zones) << k.what;
        for (const CGLRecord* z : zones) {
            // The record's argument 1 is the end, 2 tells rigid (0) from flexible (1), and 3 is
            // the solid flag. The zone of 40 at end 2 runs from 200 - 40 = 160 to 200.
            const bool first = z->args[1] == 1.0;
            EXPECT_EQ(z->args[2], first ? 0.0 : 1.0) << k.what << ": flexible at end 2";
            EXPECT_EQ(z->args[3], k.boxed) << k.what;
            EXPECT_NEAR(z->points[0].x, first ? 0.0 : 160.0, 1e-9) << k.what;
            EXPECT_NEAR(z->points[1].x, first ? 30.0 : 200.0, 1e-9) << k.what;
        }
        // recordedFrame() gives back records and no picture, so the same state is drawn a second
        // time for the pixels.
        view->update();
        const QImage image = view->grabFramebuffer();
        if (!k.picture) {
            EXPECT_NEAR(double(drawnRows(image, inZone.x()).size()), k.rowsInZone, 1.0) << k.what;
            EXPECT_NEAR(double(drawnRows(image, middle.x()).size()), width, 1.0) << k.what;
        } else {
            // The box stands a little outside the section: its edges add rows above and below
            // the section in the zone only.
            const size_t zoneRows = drawnRows(image, inZone.x()).size();
            const size_t middleRows = drawnRows(image, middle.x()).size();
            EXPECT_GE(zoneRows, middleRows + 2) << k.what;
            EXPECT_NEAR(double(middleRows), section.depth() * pxPerUnit, 3.0) << k.what;
        }
    }
    // Its picture for the manual (BREVANT_SCREENSHOT_DIR).
    if (const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !shots.isEmpty()) {
        view->filter().setFlag(CWindowFilter::showMemberEndZone, true);
        for (const bool picture : {false, true}) {
            view->filter().setFlag(CWindowFilter::pictureView, picture);
            view->update();
            view->grabFramebuffer().save(
                shots + (picture ? QStringLiteral("/end-zones-rendered.png") : QStringLiteral("/end-zones.png")));
        }
    }
    // A truss has no end zones.
    view->filter().setFlag(CWindowFilter::showMemberEndZone, true);
    view->filter().setFlag(CWindowFilter::pictureView, false);
    // The type of structure is global, so it is put back after the check. The zones are still set
    // on the member and their switch is on; the type alone must keep them away.
    const int type = theStructure.type;
    theStructure.setType(esSpaceTruss);
    view->OnModelChanged(ccModify, 0);
    EXPECT_TRUE(recordedFrame(*view, recorder, "EndZone").empty());
    theStructure.setType(type);
}

// Release marks must follow the line as it is drawn and not the nodes. The four cases combine the
// offset of 30 with shrinking, and look at the mark, the line, the stretch beside the node and the
// tie that joins an offset member to its node.
TEST_F(GraphicSceneTest, ShrunkAndOffsetMembersKeepTheirReleaseMarksAtTheirDrawnEnds)
{
    CMember* beam = member(node(0, 0, 0), node(200, 0, 0));
    beam->releaseCode(1, edRZ);
    beam->setCenterlineOffset(edY, 30.0);
    auto view = plainView(400, 300);
    CGLRecorder recorder;
    struct Case
    {
        const char* what;
        bool offsets, shrink;
        double markX, markY; // the release mark's centre
        double lineY;        // the height the member is drawn at
        bool nearNode;       // drawn within the first tenth (the tie to the node, or the line)
    } cases[] = {
        {"on its nodes", false, false, 0.0, 0.0, 0.0, true},
        {"at its offset", true, false, 0.0, 30.0, 30.0, true},
        {"shrunk", false, true, 20.0, 0.0, 0.0, false},
        {"offset and shrunk: no ties", true, true, 20.0, 30.0, 30.0, false},
    };
    for (const Case& k : cases) {
        view->filter().setFlag(CWindowFilter::showCenterlineOffset, k.offsets);
        view->filter().setFlag(CWindowFilter::shrinkMembers, k.shrink);
        // The ring is as far in from the drawn end as the size allows on a member of that length.
        const double length = k.shrink ? 160.0 : 200.0;
        // Shrinking takes a tenth off each end, so a member of 200 is drawn from 20 to 180, 160
        // long. The limit for the mark then falls from 32 to 25.6, counted from the drawn end.
        const double in = std::min(1.5 * ini.graphics().symbolSize, 0.16 * length);
        const auto marks = recordedFrame(*view, recorder, "ReleaseMark");
        ASSERT_EQ(marks.size(), 1u) << k.what;
        EXPECT_NEAR(marks[0]->points[0].x, k.markX + in, 1e-9) << k.what;
        EXPECT_NEAR(marks[0]->points[0].y, k.markY, 1e-9) << k.what;
        view->update();
        const QImage image = view->grabFramebuffer();
        const QPoint mid = bvtest::pixelOf(*view, 100, k.lineY, 0);
        // At 5 from the node this point is within the tenth that shrinking removes, so it has
        // something drawn only when the member is not shrunk.
        const QPoint nearEnd = bvtest::pixelOf(*view, 5, k.lineY, 0);
        const QPoint tie = bvtest::pixelOf(*view, 0, 15, 0);
        EXPECT_GT(drawnPixels(image, QRect(mid.x() - 2, mid.y() - 2, 5, 5)), 0) << k.what;
        EXPECT_EQ(drawnPixels(image, QRect(nearEnd.x() - 1, nearEnd.y() - 1, 3, 3)) > 0, k.nearNode) << k.what;
        // The tie is looked for half-way between the node and the offset end, at (0, 15). It needs
        // an offset that is shown and a member that reaches its full length.
        EXPECT_EQ(drawnPixels(image, QRect(tie.x() - 1, tie.y() - 1, 3, 3)) > 0, k.offsets && !k.shrink) << k.what;
    }
}

// Checks the origin and the three directions of the local axes for a column, a beam, a hanging
// cable and an upright one, then that they appear on screen in their own colour, and that both are
// gone with the switches off.
TEST_F(GraphicSceneTest, LocalAxesStandAtTheMiddleOfMembersAndCables)
{
    CNode* a = node(0, 100, 0);
    CNode* b = node(200, 100, 0);
    member(node(0, 0, 0), a); // a column: its local z is global Z, its y global -X
    member(a, b);             // a beam along X
    auto* cable = new CCable(node(0, 300, 0), node(200, 300, 0));
    ASSERT_TRUE(theController.add(cable));
    cable->catenaryLength(1.1 * cable->length());
    auto* upright = new CCable(node(300, 0, 0), node(300, 100, 0));
    ASSERT_TRUE(theController.add(upright));
    // The axes of a slack cable stand on the cable itself, at the middle point of its drawn shape,
    // and not on the straight line between its ends.
    const CPoint3D sag =
        CGraphicScene::CableShape(*cable, CGraphicScene::kCableSegments)[CGraphicScene::kCableSegments / 2];
    auto view = plainView(400, 400);
    view->zoomExtents(false);
    CGLRecorder recorder;
    struct Axes
    {
        const char* what;
        const char* kind;
        // The number of the member or cable as the record gives it in argument 0. Members and
        // cables are counted separately, so the kind is needed too.
        double index;
        CPoint3D at, x, y, z;
    };
    const Axes expected[] = {
        {"column", "MemberAxes", 1, {0, 50, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"beam", "MemberAxes", 2, {100, 100, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"hanging cable", "CableAxes", 1, sag, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"upright cable", "CableAxes", 2, {300, 50, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    const auto same = [](const CPoint3D& p, const CPoint3D& q) {
        return std::abs(p.x - q.x) < 1e-6 && std::abs(p.y - q.y) < 1e-6 && std::abs(p.z - q.z) < 1e-6;
    };
    const QColor axesColour = colorOf(ini.color().color(kColorMemberAxes));
    const auto axesPixels = [&](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += near(image.pixelColor(x, y), axesColour, 2);
        return n;
    };
    for (const bool on : {false, true}) {
        view->filter().setFlag(CWindowFilter::showMemberLocalAxes, on);
        view->filter().setFlag(CWindowFilter::showCableLocalAxes, on);
        // One frame records both kinds, so the returned list is not used; the loop below asks the
        // recorder for each kind in turn.
        recordedFrame(*view, recorder, "MemberAxes");
        for (const char* kind : {"MemberAxes", "CableAxes"}) {
            const auto records = recorder.of(QString::fromLatin1(kind));
            EXPECT_EQ(records.size(), on ? 2u : 0u) << kind;
            for (const CGLRecord* r : records)
                for (const Axes& e : expected)
                    if (QString::fromLatin1(e.kind) == QString::fromLatin1(kind) && r->args[0] == e.index) {
                        // Point 0 of the record is the origin, and points 1 to 3 are the x, y and
                        // z directions as unit vectors.
                        EXPECT_TRUE(same(r->points[0], e.at)) << e.what;
                        EXPECT_TRUE(same(r->points[1], e.x)) << e.what << ": x";
                        EXPECT_TRUE(same(r->points[2], e.y)) << e.what << ": y";
                        EXPECT_TRUE(same(r->points[3], e.z)) << e.what << ": z";
                    }
        }
        view->update();
        // More than 20 pixels of the colour count as drawn, so a stray pixel does not. The
        // comparison with the switch covers both rounds: some with it on, none to speak of with it
        // off.
        EXPECT_EQ(axesPixels(view->grabFramebuffer()) > 20, on) << "drawn in \"Member Axes\"";
    }
}
