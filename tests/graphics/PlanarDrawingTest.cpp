// Plates, areas, springs, rigid diaphragms, connections and bracing: spring directions as a table,
// pixels of shown views (an area's hole and corridor, a selected plate shrunk, meshed plates and
// mesh axes), a simply supported plate analysed and coloured by its displacement with its legend,
// and the design window without design groups.
#include "GraphicsTestSupport.h"

#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLShapes.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Bracing.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/PlanarResults.h"
#include "QMTData/Property.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/GraphicsContourBar.h"
#include "graphics/GraphicsPlate.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

using bvtest::pixelOf;
using bvtest::ProjectFixture;
using bvtest::shownView;

// A COLORREF keeps red in its lowest byte, then green, then blue, the reverse of the usual RRGGBB
// order. For example 0x00FF8000 gives red 0, green 128 and blue 255.
QColor colorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The sum of the three channel differences, from 0 for equal colours to 765 between black and
// white. Alpha takes no part. The thresholds in the tests below are on this scale, so 60 means an
// average of 20 per channel.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The picture as the window shows it: its colours without the alpha that translucent faces leave
// in the frame buffer (the window itself is opaque).
QImage shown(CGraphicView& view)
{
    const QImage frame = view.grabFramebuffer();
    // The same bytes are read again as RGB32, which ignores the alpha byte. This constructor only
    // wraps the buffer of the local frame, so the deep copy is needed before that frame goes out
    // of scope.
    return QImage(frame.constBits(), frame.width(), frame.height(), frame.bytesPerLine(), QImage::Format_RGB32).copy();
}

void saveShot(const QImage& image, const char* name)
{
    // Without the variable, or with an empty one, nothing is written. The result of the save is
    // ignored, so a folder that cannot be written to does not fail a test.
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QLatin1Char('/') + QLatin1String(name));
}

// The points are added in the order given and the first is not repeated to close the outline.
// Holes and corridors must pass their own type, since the default makes an area outline.
CChain chain(std::initializer_list<std::array<double, 3>> points, int type = ectArea)
{
    CChain c(type);
    for (const auto& p : points)
        c.addPoint(CCoordinate(p[0], p[1], p[2]));
    return c;
}

class PlanarDrawingTest : public ProjectFixture
{
protected:
    // A square plate from the origin in the XY plane, added with its corners.
    CPlanar* square(double side)
    {
        // The corners run counter-clockwise seen from +Z, starting at the origin. A node or plate
        // that the controller refuses gives null, so callers assert the result before using it.
        CNode* n[4] = {new CNode(0, 0, 0), new CNode(side, 0, 0), new CNode(side, side, 0), new CNode(0, side, 0)};
        for (CNode* node : n)
            if (!theController.add(node))
                return nullptr;
        auto* plate = new CPlanar(n[0], n[1], n[2], n[3]);
        return theController.add(plate) ? plate : nullptr;
    }

    // A 200 x 200 area that generates its plates, with the mesh its meshing made: 2 x 2
    // quadrilaterals of 100 (added to the model).
    static CAreaMesh squareMesh()
    {
        CAreaMesh mesh;
        // Points are stored row by row, so the point in column i of row j has index j * 3 + i.
        // Plate corners refer to these indices, so the order of the two loops matters.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                mesh.points.emplace_back(100.0 * i, 100.0 * j, 0.0);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                mesh.plates.push_back({j * 3 + i, j * 3 + i + 1, (j + 1) * 3 + i + 1, (j + 1) * 3 + i});
        return mesh;
    }
    // The mesh is handed over ready made, so the tests using this area know each plate and node in
    // advance and do not depend on the mesher. Null means the controller refused the area.
    CArea* meshedSquareArea()
    {
        auto* area = new CArea(chain({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}}));
        area->generatesPlates(true);
        area->mesh(squareMesh());
        return theController.add(area) ? area : nullptr;
    }

    // A view of the XY plane from +Z (no title, axes or supports), fitted to the model.
    std::unique_ptr<CGraphicView> planView(int w = 400, int h = 400)
    {
        auto view = shownView(w, h);
        CWindowFilter& f = view->filter();
        f.setFlag(CWindowFilter::showTitle, false);
        f.setFlag(CWindowFilter::showAxes, false);
        f.setFlag(CWindowFilter::showSupports, false);
        view->zoomExtents(false);
        view->update();
        // The grabbed picture is thrown away. Grabbing makes the view paint once with the new
        // filter and zoom before a test maps model points to pixels.
        shown(*view);
        return view;
    }
};

// --- Spring directions

TEST(SpringAngles, TurnTheGlyphOntoTheSpringsDirection)
{
    struct Case
    {
        // The direction cosines, then the expected angles in degrees: a is the turn in the XY
        // plane from +X, and e is the rise out of that plane. So (0, r, r) gives 90 and 45.
        // Straight up or down has no direction in the plane, and a is expected to be 0 there.
        double dx, dy, dz, a, e;
    };
    // The square root of one half makes two equal components a unit vector.
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {1, 0, 0, 0, 0},    {0, 1, 0, 90, 0},   {0, 0, 1, 0, 90},  {-1, 0, 0, 180, 0},
        {0, -1, 0, -90, 0}, {0, 0, -1, 0, -90}, {0, r, r, 90, 45}, {r, r, 0, 45, 0},
    };
    for (const Case& c : cases) {
        double a = 0, e = 0;
        DirectionAngles(c.dx, c.dy, c.dz, a, e);
        EXPECT_NEAR(a, c.a, 1e-9) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_NEAR(e, c.e, 1e-9) << c.dx << " " << c.dy << " " << c.dz;
    }
}

TEST_F(PlanarDrawingTest, SpringsAreHelicesOrSpiralsAlongTheirDirection)
{
    CNode* n = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(n));
    // Three components of this size make a unit vector, so the skew direction can be compared with
    // the unit glyph axis below without scaling.
    const double r = std::sqrt(1.0 / 3.0);
    struct Case
    {
        double dx, dy, dz;
        bool rotational;
    };
    // Three displacement springs and two rotational ones, which gives the record counts asserted
    // below. All share one node, so only their directions and kinds tell them apart.
    const Case cases[] = {{0, 1, 0, false}, {1, 0, 0, false}, {0, 0, 1, true}, {r, -r, r, false}, {-1, 0, 0, true}};
    for (const Case& c : cases) {
        auto* s = new CSpring(n);
        s->cosines(c.dx, c.dy, c.dz);
        s->direction(c.rotational ? CSpring::rotational : CSpring::displacement);
        ASSERT_TRUE(theController.add(s));
    }
    auto view = shownView(300, 300);
    // The scene is drawn directly here and not through a paint of the widget, so the GL context
    // must be made current and the projection applied by hand first.
    view->makeCurrent();
    view->camera().applyProjection();
    CGLRecorder recorder;
    SetGLRecorder(&recorder);
    view->scene().setFilter(view->filter());
    view->scene().invalidate(); // drawn again, not replayed
    view->scene().drawSprings();
    // The recorder is a local object and the hook holds its address, so it is detached before
    // anything else draws and before it goes out of scope.
    SetGLRecorder(nullptr);
    view->doneCurrent();
    const auto helices = recorder.of(QStringLiteral("DrawHelix"));
    const auto spirals = recorder.of(QStringLiteral("DrawSpiral"));
    ASSERT_EQ(helices.size(), 3u);
    ASSERT_EQ(spirals.size(), 2u);
    const double s = ini.graphics().arrowSize;
    // Separate counters walk the two record lists. This relies on the springs being drawn in the
    // order they were added: case 2 is the first spiral, and case 3 is the third helix.
    int h = 0, p = 0;
    for (const Case& c : cases) {
        const CGLRecord& rec = c.rotational ? *spirals[size_t(p++)] : *helices[size_t(h++)];
        // The recorded transform takes glyph coordinates to base coordinates. Subtracting the
        // image of the glyph's origin removes the translation and leaves only the direction.
        const CPoint3D o = rec.toBase(CPoint3D(0, 0, 0));
        // A helix runs along its x; a spiral turns about its y, which the quarter turn about z
        // lays along the direction (backwards).
        const CPoint3D tip = rec.toBase(c.rotational ? CPoint3D(0, -1, 0) : CPoint3D(1, 0, 0));
        EXPECT_NEAR(tip.x - o.x, c.dx, 1e-5) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_NEAR(tip.y - o.y, c.dy, 1e-5) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_NEAR(tip.z - o.z, c.dz, 1e-5) << c.dx << " " << c.dy << " " << c.dz;
        // Only the helix has its arguments checked: the first is the arrow size from the settings,
        // the second a fixed 4.
        if (!c.rotational) {
            EXPECT_DOUBLE_EQ(rec.args[0], s);
            EXPECT_DOUBLE_EQ(rec.args[1], 4.0);
        }
    }
}

// --- Pixels

class AnswersProgress : public CMsgTarget
{
public:
    // Each message gets the answer 1, whatever it is, so the engine has a target that replies
    // without any window being involved.
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 1; }
};

// The kinds of the first names of the hits at a window point.
std::vector<int> kindsAt(CGraphicView& view, QPoint at)
{
    // The pick window is 3 by 3 pixels around the point. A record without names is skipped,
    // because front() on an empty list is undefined. The same kind can appear more than once in
    // the result.
    CHitRecordCollection hits;
    view.pickObjects(3, 3, hits, at);
    std::vector<int> kinds;
    for (int i = 0; i < hits.count(); ++i)
        if (!hits.record(i).names.empty())
            kinds.push_back(PickKindOf(hits.record(i).names.front()));
    return kinds;
}

bool has(const std::vector<int>& kinds, int kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The hole and the corridor are cut out of one area, so a single picture and three sample points
// cover both filling and picking.
TEST_F(PlanarDrawingTest, AnAreasHoleAndCorridorShowTheBackgroundAndArePickedOnTheirOwn)
{
    auto* area = new CArea(chain({{0, 0, 0}, {600, 0, 0}, {600, 300, 0}, {0, 300, 0}}));
    area->addHole(chain({{60, 60, 0}, {200, 60, 0}, {200, 240, 0}, {60, 240, 0}}, ectHole));
    area->addCorridor(chain({{400, 60, 0}, {540, 60, 0}, {540, 240, 0}, {400, 240, 0}}, ectCorridor));
    ASSERT_TRUE(theController.add(area));
    auto view = planView(600, 400);
    const QImage image = shown(*view);
    saveShot(image, "area-hole.png");
    const QColor background = colorOf(ini.color().color(kColorWindowBackground));
    // The body point lies between the two openings in x and below both in y. The other two points
    // are the centres of the hole (60 to 200 by 60 to 240) and of the corridor (400 to 540 by 60
    // to 240).
    const QPoint body = pixelOf(*view, 300, 40, 0), hole = pixelOf(*view, 130, 150, 0),
                 corridor = pixelOf(*view, 470, 150, 0);
    const QColor atBody = image.pixelColor(body), atHole = image.pixelColor(hole),
                 atCorridor = image.pixelColor(corridor);
    EXPECT_GT(distance(atBody, background), 60) << "the area is filled: " << atBody.name().toStdString();
    for (const auto& [what, c] : {std::pair("hole", atHole), std::pair("corridor", atCorridor)}) {
        // The comparison is relative: an opening has to look more like the background than like
        // the filled body. It need not match the background exactly, so a light tint still passes.
        EXPECT_LT(distance(c, background), distance(c, atBody))
            << what << " " << c.name().toStdString() << " body " << atBody.name().toStdString();
    }
    // Each is picked for itself: the area where it is filled, the hole and the corridor in them.
    EXPECT_TRUE(has(kindsAt(*view, body), pickArea));
    // The negative checks matter as much as the positive ones: a pick in the body must not report
    // the hole, and a pick in an opening must not report the area around it.
    EXPECT_FALSE(has(kindsAt(*view, body), pickAreaHole));
    EXPECT_TRUE(has(kindsAt(*view, hole), pickAreaHole));
    EXPECT_FALSE(has(kindsAt(*view, hole), pickArea));
    EXPECT_TRUE(has(kindsAt(*view, corridor), pickAreaCorridor));
    EXPECT_FALSE(has(kindsAt(*view, corridor), pickArea));
}

TEST_F(PlanarDrawingTest, ASelectedPlateIsDrawnAtEightyPercentOfItsSize)
{
    CPlanar* plate = square(200);
    ASSERT_TRUE(plate);
    auto view = planView();
    // Node symbols are hidden so that the sampled pixels show only the plate or what lies behind
    // it.
    view->filter().setShow(CWindowFilter::skNodes, false);
    const QColor own = colorOf(ini.color().color(kColorPlates));
    // Inside the 80 % square, and between it and the plate's edge (5 % in from a corner).
    const double inside[3] = {100, 100, 0}, rim[3] = {190, 190, 0};
    struct Case
    {
        bool selected, shrink;
        bool rimDrawn;
    };
    // Plain, selected, and shrunk by the filter switch. Selecting and the switch are tried
    // separately, and each alone must leave the rim empty.
    for (const Case& k : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // All cases share one plate, so the selection of the previous case is cleared first.
        plate->unSelect();
        if (k.selected)
            plate->select();
        view->filter().setFlag(CWindowFilter::shrinkPlates, k.shrink);
        view->update();
        const QImage image = shown(*view);
        saveShot(image, k.selected ? "plate-selected.png" : k.shrink ? "plate-shrunk.png" : "plate.png");
        const QColor atInside = image.pixelColor(pixelOf(*view, inside[0], inside[1], inside[2]));
        const QColor atRim = image.pixelColor(pixelOf(*view, rim[0], rim[1], rim[2]));
        const QColor fill = k.selected ? atInside : own;
        // The plate's colour, seen through its transparency.
        EXPECT_GT(distance(atInside, colorOf(ini.color().color(kColorWindowBackground))), 60)
            << "selected " << k.selected << " shrink " << k.shrink;
        // The rim counts as drawn when its colour is within 30 of the inside colour. Comparing the
        // two pixels with each other, and not with a fixed colour, keeps the check valid for the
        // selected plate, whose colour may differ.
        EXPECT_EQ(distance(atRim, atInside) < 30, k.rimDrawn)
            << "selected " << k.selected << " shrink " << k.shrink << " rim " << atRim.name().toStdString()
            << " inside " << atInside.name().toStdString();
        (void)fill;
    }
}

TEST_F(PlanarDrawingTest, AMeshedAreaShowsItsPlatesAndTheMeshAxes)
{
    // The square area with its 2 x 2 mesh.
    CArea* area = meshedSquareArea();
    ASSERT_NE(area, nullptr);
    // A copy of the sound mesh, kept so that the last part of the test can damage one plate and
    // hand it back.
    const CAreaMesh mesh = area->mesh();
    auto* design = new CDesignMesh("M1");
    design->setAreaParent(area);
    ASSERT_TRUE(theController.add(design));

    auto view = planView();
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSpanAxes, false);
    CGLRecorder recorder;
    view->makeCurrent();
    SetGLRecorder(&recorder);
    // Without this the scene could replay what it had stored, and the recorder would miss the
    // drawing calls.
    view->scene().invalidate();
    view->update();
    QImage image = shown(*view);
    saveShot(image, "meshed.png");
    // The recorder is detached with the context current again, since the grab does not promise to
    // leave it so.
    view->makeCurrent();
    SetGLRecorder(nullptr);
    view->doneCurrent();
    // The 2 x 2 mesh has four plates and 3 x 3 = 9 nodes. Shared corners count once; four separate
    // plates would have given 16.
    EXPECT_EQ(theModel.meshed_planars(), 4);
    EXPECT_EQ(theModel.meshed_nodes(), 9);
    // The inner edges of the mesh (x = 100) are drawn in the meshed plates' teal over the grey area.
    const QPoint edge = pixelOf(*view, 100, 50, 0);
    bool teal = false;
    // The line is thin and may fall a pixel or two beside the computed position, so five pixels
    // across it are tried and one teal hit is enough.
    for (int dx = -2; dx <= 2; ++dx) {
        const QColor c = image.pixelColor(edge + QPoint(dx, 0));
        // Teal means that green and blue both exceed red by more than 40. This holds for a blend
        // over grey too, because grey adds the same amount to each channel.
        teal = teal || (c.green() - c.red() > 40 && c.blue() - c.red() > 40);
    }
    EXPECT_TRUE(teal) << "an inner edge of the mesh";
    // The centre of the first plate. Nearly equal red and green show the grey of the area, so the
    // plate itself is not filled with teal here.
    const QColor between = image.pixelColor(pixelOf(*view, 50, 50, 0));
    EXPECT_LT(std::abs(between.green() - between.red()), 10) << "the area between the edges";
    EXPECT_TRUE(recorder.of(QStringLiteral("DrawLocalAxesArrows")).empty()) << "the mesh axes are off";

    // With the mesh axes on: two sets at the area's centre, along its axes.
    view->filter().setFlag(CWindowFilter::showMeshLocalAxes, true);
    view->makeCurrent();
    // The same recorder goes on collecting. It held no axis records after the first picture, so
    // the two counted below come from this drawing.
    SetGLRecorder(&recorder);
    view->update();
    image = shown(*view);
    view->makeCurrent();
    SetGLRecorder(nullptr);
    view->doneCurrent();
    const auto axes = recorder.of(QStringLiteral("DrawLocalAxesArrows"));
    ASSERT_EQ(axes.size(), 2u);
    // The image of the glyph's origin must be the centre of the 200 square, (100, 100). The
    // difference taken below shows that the first arrow runs along the model's +X.
    const CPoint3D o = axes[0]->toBase(CPoint3D(0, 0, 0));
    EXPECT_NEAR(o.x, 100, 1e-6);
    EXPECT_NEAR(o.y, 100, 1e-6);
    const CPoint3D x = axes[0]->toBase(CPoint3D(1, 0, 0));
    EXPECT_NEAR(x.x - o.x, 1, 1e-9);
    const QPoint centre = pixelOf(*view, 100, 100, 0);
    bool red = false;
    // The search starts one pixel to the right of the centre, as +X points right in this view, and
    // stops at the first clearly red pixel.
    for (int dx = 1; dx <= 12 && !red; ++dx) {
        const QColor c = image.pixelColor(centre + QPoint(dx, 0));
        red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    EXPECT_TRUE(red) << "the red x axis from the centre";

    // A mesh that is not sound shows no plates (and nothing breaks).
    CAreaMesh broken = mesh;
    // Plate 0 changes from points 0, 1, 4, 3 to 0, 0, 4, 3, so its first two corners coincide.
    broken.plates[0][1] = broken.plates[0][0];
    area->mesh(broken);
    view->scene().invalidate();
    view->update();
    shown(*view);
    // One bad plate rejects the whole mesh: the count is 0 and not the 3 plates that are still
    // sound.
    EXPECT_EQ(theModel.meshed_planars(), 0);
    EXPECT_FALSE(theModel.meshed_isCurrent());
}

// Meshed plates are labelled where they are filled: in design (and result) windows, each at its
// centre; a model window, which shows only their outlines, labels none.
TEST_F(PlanarDrawingTest, MeshedPlatesAreLabelledInDesignWindowsOnly)
{
    CArea* area = meshedSquareArea();
    ASSERT_NE(area, nullptr);
    auto view = planView();
    CWindowFilter& f = view->filter();
    f.setFlag(CWindowFilter::showPlateThickness, true);
    f.setFlag(CWindowFilter::showPlateUnityChecks, true);
    for (const int type : {wtModel, wtDesign}) {
        SCOPED_TRACE(type);
        f.setWindowType(type);
        // A new recorder for each window type, so that labels from one pass cannot be counted in
        // the other.
        CGLRecorder recorder;
        view->makeCurrent();
        SetGLRecorder(&recorder);
        view->scene().invalidate();
        view->update();
        shown(*view);
        view->makeCurrent();
        SetGLRecorder(nullptr);
        view->doneCurrent();
        // Both window types must hold the four plates. Otherwise an empty label list in the model
        // window could simply mean that there was nothing to label.
        ASSERT_EQ(theModel.meshed_planars(), 4);
        std::vector<std::pair<double, double>> centres;
        // Thickness labels are recognised by their first line starting with "t=", and the first
        // recorded point is taken as the label's position.
        for (const CGLRecord* r : recorder.of(QStringLiteral("Text")))
            if (!r->text.isEmpty() && r->text.front().startsWith(QStringLiteral("t=")) && !r->points.empty())
                centres.emplace_back(r->points.front().x, r->points.front().y);
        // Pairs sort by x and then by y, the order of the expected list, so the order in which the
        // plates are drawn does not matter.
        std::sort(centres.begin(), centres.end());
        const std::vector<std::pair<double, double>> expected = {{50, 50}, {50, 150}, {150, 50}, {150, 150}};
        const std::vector<std::pair<double, double>> none;
        EXPECT_EQ(centres, type == wtDesign ? expected : none);
    }
}

// An area that generates its plates, meshed by the area manager: a slab with an opening and a
// beam across it shows its plates, none in the opening, and plate edges along the beam.
TEST_F(PlanarDrawingTest, AnAreaMeshedByTheManagerShowsItsPlatesAroundItsOpening)
{
    auto* area = new CArea(chain({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}}));
    // The opening is 80 by 70 and lies well clear of the slab's edges and of the beam at x = 200.
    area->addHole(chain({{40, 40, 0}, {120, 40, 0}, {120, 110, 0}, {40, 110, 0}}, ectHole));
    area->generatesPlates(true);
    ASSERT_TRUE(theController.add(area));
    auto* a = new CNode(200, 0, 0);
    auto* b = new CNode(200, 200, 0);
    ASSERT_TRUE(theController.add(a) && theController.add(b));
    ASSERT_TRUE(theController.add(new CMember(a, b)));
    // The area manager is shared by the whole program, so the element count is changed only for
    // this run and put back to the default right after meshing.
    theAreaManager.totalElementCount(400);
    ASSERT_TRUE(theAreaManager.startMeshing());
    theAreaManager.finishMeshing();
    theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
    ASSERT_TRUE(area->isMeshed());
    EXPECT_NEAR(area->meshAreaDifference(), 0.0, 1e-6);

    auto view = planView(600, 400);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->filter().setFlag(CWindowFilter::showSpanAxes, false);
    view->scene().invalidate();
    view->update();
    const QImage image = shown(*view);
    saveShot(image, "meshed-slab-opening.png");
    // The count is compared with the area's own plate count, not a fixed number, because the
    // mesher decides how many plates it makes.
    EXPECT_EQ(theModel.meshed_planars(), area->autoMeshPlateCount());
    // Looks for the teal of a plate edge in a square of pixels around a point. A reach of 12
    // searches 25 by 25 pixels.
    const auto tealNear = [&](const QPoint& p, int reach) {
        for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy) {
                const QColor c = image.pixelColor(p + QPoint(dx, dy));
                if (c.green() - c.red() > 40 && c.blue() - c.red() > 40)
                    return true;
            }
        return false;
    };
    // Where the mesher puts its edges is not known beforehand, so the search in the slab is wide.
    // The one in the opening starts at its centre (80, 75) and is smaller, to stay clear of the
    // plate edges along its border.
    EXPECT_TRUE(tealNear(pixelOf(*view, 250, 100, 0), 12)) << "plate edges in the slab";
    EXPECT_FALSE(tealNear(pixelOf(*view, 80, 75, 0), 8)) << "no plate in the opening";
    // The beam (drawn over them) is lined with plate corners.
    int alongBeam = 0;
    // Counts the mesh points on the beam's line x = 200 strictly between its ends. The slab's
    // outline would put points at y = 0 and y = 200 even if the mesher ignored the beam.
    for (const CCoordinate& p : area->mesh().points)
        alongBeam += std::abs(p.x() - 200.0) < 1e-6 && p.y() > 1e-6 && p.y() < 200.0 - 1e-6;
    EXPECT_GE(alongBeam, 5);
}

TEST_F(PlanarDrawingTest, PlatesWithAMissingOrRepeatedCornerAreSkipped)
{
    CNode* a = new CNode(0, 0, 0);
    CNode* b = new CNode(100, 0, 0);
    CNode* c = new CNode(100, 100, 0);
    CNode* d = new CNode(200, 0, 0);
    for (CNode* n : {a, b, c, d})
        ASSERT_TRUE(theController.add(n));
    struct Case
    {
        const char* what;
        CNode *n1, *n2, *n3, *n4;
        // The number of usable corners: 4 or 3 for a plate that can be drawn, 0 for one to skip.
        int corners;
    };
    // A fourth corner equal to the first leaves a triangle, but a repeat among the first three
    // skips the plate, even though a, b, b, c still has three distinct nodes. Three corners on one
    // line enclose no area and are skipped too.
    const Case cases[] = {
        {"a quadrilateral", a, b, c, new CNode(0, 100, 0), 4}, {"a triangle", a, b, c, nullptr, 3},
        {"a fourth corner that is the first", a, b, c, a, 3},  {"a repeated corner", a, b, b, c, 0},
        {"a missing corner", a, nullptr, c, nullptr, 0},       {"corners on one line", a, b, d, nullptr, 0},
    };
    for (const Case& k : cases) {
        CPlanar plate(k.n1, k.n2, k.n3, k.n4);
        CPoint3D corners[4];
        EXPECT_EQ(CGraphicsPlate::Corners(plate, corners), k.corners) << k.what;
    }
    // This node was never given to the controller, so the test has to free it. The other four were
    // added to the model.
    delete cases[0].n4;
}

class PlateResultsTest : public PlanarDrawingTest
{
protected:
    // The engine is cleaned up before the base fixture takes down the project it worked on.
    void TearDown() override
    {
        engine.cleanUp();
        PlanarDrawingTest::TearDown();
    }
    int analyze()
    {
        engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                             WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
        engine.setHWND(&target);
        return engine.batchAnalyze(true, false);
    }
    // Declared before the engine, so it is destroyed after it: the engine holds this target's
    // address.
    AnswersProgress target;
    CAnalysisEngine engine;
};

TEST_F(PlateResultsTest, ASimplySupportedSquarePlateIsRedAtItsCentreWithTheLegendOfItsResults)
{
    // A 240 x 240 square of 6 x 6 plates, 2 thick, held along its edges, under a uniform pressure.
    constexpr int N = 6;
    constexpr double side = 240.0;
    CNode* n[N + 1][N + 1];
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= N; ++j) {
            n[i][j] = new CNode(side * i / N, side * j / N, 0);
            // The outer nodes are held against movement in all three directions but not against
            // rotation, which makes the edges simply supported. This holds 24 of the 49 nodes.
            if (i == 0 || j == 0 || i == N || j == N)
                n[i][j]->supportState(edX | edY | edZ);
            ASSERT_TRUE(theController.add(n[i][j]));
        }
    CMaterial steel;
    steel.modulusOfElasticity(29000.0);
    steel.poissonRatio(0.3);
    // No weight, so the pressure is the only load on the plates.
    steel.weightDensity(0.0);
    CServiceCase* lc = serviceCase(QStringLiteral("Pressure"));
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            // Neighbouring plates use the same node objects, which is what joins the 36 plates
            // into one slab.
            auto* p = new CPlanar(n[i][j], n[i + 1][j], n[i + 1][j + 1], n[i][j + 1]);
            p->thickness(2.0);
            p->material(steel);
            ASSERT_TRUE(theController.add(p));
            auto* load = new CPlanarLoad;
            load->planar(p);
            load->magnitude(-0.01, 0);
            ASSERT_TRUE(lc->add(load));
        }
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());

    auto view = planView(500, 500);
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.setLoadCase(lc);
    f.setResultCase(const_cast<CResultCase*>(rc));
    // The plates stay at their undeflected position, so points computed with z = 0 still fall on
    // them.
    f.setFlag(CWindowFilter::showDisplaced, false);
    f.setShow(CWindowFilter::skNodes, false);
    f.setShow(CWindowFilter::skLoads, false);
    f.plateFilter().resultType = 1; // displacement
    view->onFilterChanged();
    view->update();
    const QImage image = shown(*view);
    saveShot(image, "plate-displacement.png");

    // The legend spans the plates' results: 0 at the held edges to the centre's deflection.
    const CResult* centre = rc->result(n[N / 2][N / 2]);
    ASSERT_TRUE(centre);
    const double w = std::abs(centre->displacement(edZ, 0));
    EXPECT_GT(w, 0.0);
    double largest = 0.0;
    // The same value the colouring uses is taken at the four corners of each plate. Its largest
    // must be the centre node's deflection, which ties the plate filter to the nodal results.
    for (CElement* e : theModel.elements(eePlanar, EScope::All)) {
        const auto* p = static_cast<const CPlanar*>(e);
        for (int k = 0; k < 4; ++k)
            largest = std::max(largest, f.plateFilter().resultValue(*p, *rc->result(p), k));
    }
    EXPECT_NEAR(largest, w, 1e-9 * w) << "the largest value is the centre's";
    CGraphicsContourBar& bar = view->scene().plateBar();
    // The sign is dropped because the deflection follows the load's direction. The tolerance is
    // relative to w, so it does not depend on the units.
    EXPECT_NEAR(std::abs(bar.maximum()), w, 1e-9 * w);
    EXPECT_NEAR(bar.minimum(), 0.0, 1e-9);
    // Preset to a different unit, so the check below proves that the title call really sets it.
    ETUnit unit = unNumber;
    EXPECT_EQ(view->scene().plateLegendTitle(&unit), QStringLiteral("Plate: Displacement"));
    EXPECT_EQ(unit, unSmallLength);
    // Red at the centre, blue at a held corner; the legend's strip drawn.
    const QColor atCentre = image.pixelColor(pixelOf(*view, side / 2 + 2, side / 2 + 2, 0));
    const QColor atCorner = image.pixelColor(pixelOf(*view, 4, side - 4, 0));
    EXPECT_TRUE(atCentre.red() > 200 && atCentre.green() < 80 && atCentre.blue() < 80) << atCentre.name().toStdString();
    EXPECT_TRUE(atCorner.blue() > 200 && atCorner.red() < 80) << atCorner.name().toStdString();
    const SBarRect strip = bar.bar();
    const QColor stripEnd = image.pixelColor((strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2);
    EXPECT_GT(distance(stripEnd, colorOf(ini.color().color(kColorWindowBackground))), 60) << "the plate legend";

    // A plate without a result (not in the analysed model; over the middle of the slab) is drawn
    // in its own colour, untouched by the texture.
    CNode* m[4] = {new CNode(100, 100, 10), new CNode(140, 100, 10), new CNode(140, 140, 10), new CNode(100, 140, 10)};
    auto late = std::make_unique<CPlanar>(m[0], m[1], m[2], m[3]);
    ASSERT_TRUE(theModel.add(late.get()));
    view->scene().invalidate();
    view->update();
    const QImage after = shown(*view);
    saveShot(after, "plate-late.png");
    const QColor atLate = after.pixelColor(pixelOf(*view, 120, 120, 10));
    EXPECT_LT(distance(atLate, colorOf(ini.color().color(kColorPlates))), 40) << atLate.name().toStdString();
    // The model must let go of the plate before the test ends, because the test and not the model
    // owns it and its nodes.
    theModel.remove(late.get());
    for (CNode* node : m)
        delete node;
}

// The labels' lines by the window and the switches: a meshed area's "Material" gives the
// material its plates are made of; in a design window the design mesh's name (through the mesh
// filter) takes the first line of a plate's label.
TEST_F(PlanarDrawingTest, LabelsFollowTheAreaMaterialAndTheDesignMeshNameSwitches)
{
    CPlanar* inMesh = square(100);
    ASSERT_TRUE(inMesh);
    inMesh->name(QStringLiteral("P1"));
    CNode* far[3] = {new CNode(300, 0, 0), new CNode(400, 0, 0), new CNode(400, 100, 0)};
    for (CNode* n : far)
        ASSERT_TRUE(theController.add(n));
    // A triangle outside the design mesh, the counterpart that must keep its own name, or none,
    // when the mesh name is shown.
    auto* alone = new CPlanar(far[0], far[1], far[2]);
    ASSERT_TRUE(theController.add(alone));
    alone->name(QStringLiteral("P2"));
    auto* mesh = new CDesignMesh("Floor");
    ASSERT_TRUE(mesh->addPlate(inMesh));
    theMeshManager.add(mesh);

    auto* slab = new CArea(chain({{0, 200, 0}, {100, 200, 0}, {100, 300, 0}, {0, 300, 0}}));
    slab->generatesPlates(true);
    CMaterial concrete;
    concrete.name(QStringLiteral("Concrete 4 ksi"));
    slab->meshMaterial(concrete);
    ASSERT_TRUE(theController.add(slab));
    // This area has a mesh material too, but it does not generate plates, so its label must stay
    // empty in each row.
    auto* plain = new CArea(chain({{200, 200, 0}, {300, 200, 0}, {300, 300, 0}}));
    plain->meshMaterial(concrete);
    ASSERT_TRUE(theController.add(plain));

    using W = CWindowFilter;
    struct Case
    {
        ETWindowType window;
        // Switches to turn on and off. Those in neither list keep the default of a new filter, and
        // some rows depend on such defaults.
        std::vector<int> on, off;
        QString meshFilter;
        QStringList slab, plain, inMesh, alone;
    };
    // With both names on, the plate in "Floor" shows the mesh name in place of "P1", while the
    // other keeps "P2". The pattern "Roof*" does not match "Floor", so "P1" returns; "Fl*" does
    // match. With unity checks off, the design window gives no lines at all. In model and result
    // windows the mesh name has no effect.
    const Case cases[] = {
        {wtModel, {W::showAreaMaterial}, {}, {}, {"Concrete 4 ksi"}, {}, {}, {}},
        {wtModel, {}, {W::showAreaMaterial}, {}, {}, {}, {}, {}},
        {wtDesign, {W::showDesignMeshNames}, {}, {}, {}, {}, {"Floor"}, {}},
        {wtDesign, {W::showDesignMeshNames, W::showPlateNames}, {}, {}, {}, {}, {"Floor"}, {"P2"}},
        {wtDesign, {W::showDesignMeshNames, W::showPlateNames}, {}, "Roof*", {}, {}, {"P1"}, {"P2"}},
        {wtDesign, {W::showDesignMeshNames}, {}, "Fl*", {}, {}, {"Floor"}, {}},
        {wtDesign, {W::showPlateNames}, {W::showDesignMeshNames}, {}, {}, {}, {"P1"}, {"P2"}},
        {wtDesign, {W::showDesignMeshNames, W::showPlateNames}, {W::showPlateUnityChecks}, {}, {}, {}, {}, {}},
        {wtModel, {W::showDesignMeshNames, W::showPlateNames}, {}, {}, {}, {}, {"P1"}, {"P2"}},
        {wtResults, {W::showDesignMeshNames, W::showPlateNames}, {}, {}, {}, {}, {"P1"}, {"P2"}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        // A new filter for each row, so that no switch or name pattern carries over from the row
        // before.
        CWindowFilter f;
        f.setWindowType(c.window);
        for (int sw : c.on)
            f.setFlag(sw, true);
        for (int sw : c.off)
            f.setFlag(sw, false);
        f.setNameFilter(W::designMeshFilter, c.meshFilter);
        // The label texts are asked for directly, so this scene needs no view and draws nothing.
        CGraphicScene scene;
        scene.setFilter(f);
        EXPECT_EQ(scene.areaLabelText(*slab), c.slab);
        EXPECT_EQ(scene.areaLabelText(*plain), c.plain) << "an area that is not meshed has no material";
        EXPECT_EQ(scene.plateLabelLines(*inMesh), c.inMesh);
        EXPECT_EQ(scene.plateLabelLines(*alone), c.alone);
    }
}

TEST_F(PlanarDrawingTest, ADesignWindowWithoutDesignGroupsShowsPlatesInTheirColourAndNoConnections)
{
    CPlanar* plate = square(200);
    ASSERT_TRUE(plate);
    auto view = planView();
    view->filter().setWindowType(wtDesign);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->update();
    const QImage image = shown(*view);
    const QColor atPlate = image.pixelColor(pixelOf(*view, 100, 100, 0));
    // The plate keeps its ordinary colour when there is no design result to colour it by.
    EXPECT_LT(distance(atPlate, colorOf(ini.color().color(kColorPlates))), 30) << atPlate.name().toStdString();
    // No connection is drawn: nothing but the plate's colour and the background along its edge.
    EXPECT_EQ(theConnectionManager.groups(false), 0);
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 0);
}

} // namespace

namespace {

// The expected marks are fractions of the member's length, not distances.
TEST(BracePoints, MarksSitWhereTheBraceTypeSays)
{
    struct Case
    {
        const char* what;
        int type;
        double length, lu;
        std::vector<double> fractions, nodes, expected;
    };
    // A length of 300 with lu 100 needs three bays, hence two marks at 1/3 and 2/3. With lu 400
    // one bay is enough and there is no mark. An lu of zero also gives none and must not lead to a
    // division by zero. Given fractions lose 0 and 1, the member's ends. The continuous type is
    // shown by one mark at 0.4.
    const Case cases[] = {
        {"unbraced", 0, 300, 0, {}, {}, {}},
        {"bays of at most lu", 1, 300, 100, {}, {}, {1.0 / 3, 2.0 / 3}},
        {"lu longer than the member", 1, 300, 400, {}, {}, {}},
        {"lu of zero", 1, 300, 0, {}, {}, {}},
        {"fractions given, ends dropped", 2, 300, 0, {0.0, 0.25, 0.6, 1.0}, {}, {0.25, 0.6}},
        {"continuous", 3, 300, 0, {}, {}, {0.4}},
        {"third points", 4, 300, 0, {}, {}, {1.0 / 3, 2.0 / 3}},
        {"quarter points", 5, 300, 0, {}, {}, {0.25, 0.5, 0.75}},
        {"mid-span", 6, 300, 0, {}, {}, {0.5}},
        {"at member nodes", 7, 300, 0, {}, {0.2, 0.7}, {0.2, 0.7}},
    };
    for (const Case& c : cases) {
        const std::vector<double> at = CGraphicScene::BracePoints(c.type, c.length, c.lu, c.fractions, c.nodes);
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same counter.
        ASSERT_EQ(at.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < at.size(); ++k)
            EXPECT_NEAR(at[k], c.expected[k], 1e-12) << c.what;
    }
}

TEST_F(PlanarDrawingTest, ASimpleDiaphragmWithoutNodesCoversTheModelAndIsPicked)
{
    // The plate gives the model its extent, which a diaphragm without nodes takes its size from.
    // It is hidden below, so that the sampled pixel shows the diaphragm alone.
    ASSERT_TRUE(square(200));
    // A simple diaphragm in the XY plane with no nodes of its own.
    // (The controller would refuse it; a project read from a file can hold one.)
    auto diaphragm = std::make_unique<CRigidDiaphragm>(ecZ, 0.0);
    ASSERT_TRUE(theModel.add(diaphragm.get()));
    ASSERT_EQ(diaphragm->nodes(), 0);
    auto view = planView();
    view->filter().setShow(CWindowFilter::skPlates, false);
    view->filter().setShow(CWindowFilter::skNodes, false);
    view->update();
    const QImage image = shown(*view);
    const QColor background = colorOf(ini.color().color(kColorWindowBackground));
    const QPoint inside = pixelOf(*view, 150, 150, 0);
    EXPECT_GT(distance(image.pixelColor(inside), background), 30) << "the diaphragm over the model";
    const std::vector<int> kinds = kindsAt(*view, inside);
    EXPECT_TRUE(has(kinds, pickRigidDiaphragm));
    // Hidden by its switch.
    view->filter().setFlag(CWindowFilter::showRigidDiaphragms, false);
    view->update();
    // With the switch off the same pixel has to fall back to almost exactly the background, which
    // shows that the colour seen before came from the diaphragm.
    EXPECT_LT(distance(shown(*view).pixelColor(inside), background), 6);
    // Taken out of the model before the unique_ptr frees it, so that the model keeps no pointer to
    // a deleted diaphragm.
    theModel.remove(diaphragm.get());
}

TEST_F(PlanarDrawingTest, AWaitingConnectionIsDrawnAndPickedOnItsOwnList)
{
    CNode* a = new CNode(0, 0, 0);
    CNode* b = new CNode(300, 0, 0);
    CNode* c = new CNode(0, 0, 300); // a column seen end on
    for (CNode* n : {a, b, c})
        ASSERT_TRUE(theController.add(n));
    auto* beam = new CMember(a, b);
    CProperty section;
    section.setValues(10, 0, 0, 1, 100, 200, 12, 8);
    beam->property(section, 1);
    ASSERT_TRUE(theController.add(beam));
    auto* column = new CMember(a, c);
    column->property(section, 1);
    ASSERT_TRUE(theController.add(column));
    auto view = planView();
    // The reference picture has to be taken before the connection is added, since the test looks
    // only for a difference between the two.
    const QImage before = shown(*view);
    ASSERT_TRUE(CConnectionGroup::addToWaitingList(new CConnection(QStringLiteral("C1"), ectShear, beam)));
    view->scene().invalidate();
    view->update();
    const QImage after = shown(*view);
    // The block across the beam at its framed end (node a, where the column meets it): twice the
    // beam's depth across it.
    const QPoint at = pixelOf(*view, 0, 8, 0);
    // Counts the differing pixels in a square of 13 by 13 around the sample point. Any change is
    // enough, so the check does not depend on the connection's colour.
    int changed = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx)
            changed += before.pixelColor(at + QPoint(dx, dy)) != after.pixelColor(at + QPoint(dx, dy));
    EXPECT_GT(changed, 0) << "the waiting connection is drawn";
    CHitRecordCollection hits;
    // A wide pick window of 25 by 25 pixels also collects the members that meet here, so the loop
    // looks through all hits for the waiting connection and does not expect it first.
    view->pickObjects(25, 25, hits, at);
    bool picked = false;
    for (int i = 0; i < hits.count(); ++i)
        picked = picked
            || (!hits.record(i).names.empty() && PickKindOf(hits.record(i).names.front()) == pickWaitingConnection);
    EXPECT_TRUE(picked);
    // The waiting list is static and outlives this test. Left filled, it would break a test that
    // expects it to be empty, such as the one for a design window without groups.
    CConnectionGroup::clearWaitingList();
}

} // namespace
