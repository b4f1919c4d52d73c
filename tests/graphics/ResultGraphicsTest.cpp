// Results in the graphic view: the legend bars (bands, handles, drag, stacking, hits), the tables
// behind the result colours (unity colours, range order, texture coordinates), and a cantilever
// analysed by the engine and drawn with its moment contour, legend, displacement text and
// reaction arrows.
#include "GraphicsTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaFilter.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/Cable.h"
#include "QMTData/CableFilter.h"
#include "QMTData/DesignSection.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Report.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/DrawnLine.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicsContourBar.h"
#include "graphics/GraphicsMember.h"
#include "graphics/ViewCamera.h"
#include "platform/QMTData/SquareChain.h"

#include "QMTCore/gui/ProgressDialog.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>

namespace {

using bvtest::ProjectFixture;
using bvtest::shownView;

// ----------------------------------------------------------------------------------------------
// Legend bars

TEST(ContourBarTest, HandlesKeepTheBandsBetweenThem)
{
    struct Case
    {
        double lower, upper;
        int lo, hi;
    };
    const Case cases[] = {
        {0.0, 1.0, 0, 8}, {0.3, 0.6, 2, 4}, {0.5, 0.5, 3, 4}, // equal handles keep the band below
        {0.0, 0.0, 0, 1}, {1.0, 1.0, 7, 8}, {0.0, 0.05, 0, 1}, {-0.2, 1.4, 0, 8},
    };
    for (const Case& c : cases) {
        int lo = -1, hi = -1;
        CGraphicsContourBar::keptBands(c.lower, c.upper, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.lower << ".." << c.upper;
        EXPECT_EQ(hi, c.hi) << c.lower << ".." << c.upper;
    }

    // Handles at 0.3 and 0.6: bands 2 and 3 keep their colours, the others are grey.
    CGraphicsContourBar bar;
    bar.setHandles(0.3, 0.6);
    bar.rebuildTexture();
    for (int band = 0; band < CGraphicsContourBar::kBands; ++band)
        for (int c = 0; c < 3; ++c) {
            const unsigned char expected =
                band == 2 || band == 3 ? CGraphicsContourBar::kPalette[band][c] : CGraphicsContourBar::kGrey;
            EXPECT_EQ(bar.colours()[size_t(band * 3 + c)], expected) << "band " << band;
        }
    bar.resetHandles();
    EXPECT_EQ(bar.colours()[0], 0) << "reset: the first band is blue again";
    EXPECT_EQ(bar.colours()[2], 255);
}

TEST(ContourBarTest, DraggingAHandleStopsShortOfTheOtherAndTheBarMoves)
{
    CGraphicsContourBar bar;
    bar.place(1000, 800, 12);
    ASSERT_EQ(bar.bar().width(), 300);
    const int y = bar.bar().bottom;
    bar.setDragPart(bar.partAt(bar.bar().left, y)); // the lower handle's tip
    ASSERT_EQ(bar.dragPart(), CGraphicsContourBar::partLower);
    bar.drag(2000, 0);
    EXPECT_DOUBLE_EQ(bar.lowerHandle(), 0.95) << "stops 0.05 short of the upper handle";
    bar.endDrag();
    EXPECT_EQ(bar.dragPart(), CGraphicsContourBar::partNone);

    bar.setDragPart(CGraphicsContourBar::partUpper);
    bar.drag(-2000, 0);
    EXPECT_DOUBLE_EQ(bar.upperHandle(), 1.0) << "the upper handle stays above the lower one";
    bar.resetHandles();
    bar.setDragPart(bar.partAt(bar.bar().right, y));
    bar.drag(-150, 0);
    EXPECT_DOUBLE_EQ(bar.upperHandle(), 0.5);
    bar.endDrag();

    // The whole bar keeps its pixel offset from its place when the window is resized.
    const int clear = bar.bar().left + int(0.8 * bar.bar().width()); // away from both handles
    bar.setDragPart(bar.partAt(clear, bar.bar().top));
    ASSERT_EQ(bar.dragPart(), CGraphicsContourBar::partBar);
    bar.drag(-40, -30);
    bar.endDrag();
    bar.place(500, 400, 12);
    EXPECT_EQ(bar.bar().left, int(0.65 * 500) - 40);
    EXPECT_EQ(bar.bar().top, int(400 - 0.075 * 500) - 30);
}

// The panel stands inside the window whatever its size: where it belongs when there is room, else
// moved in (its values and the title's room were cut off at the window's edge before).
TEST(ContourBarTest, ThePanelStaysInsideASmallWindow)
{
    struct Case
    {
        int w, h, font;
        bool moved;
    };
    const Case cases[] = {{1000, 800, 12, false}, {600, 450, 13, true}, {300, 200, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        CGraphicsContourBar bar;
        bar.place(c.w, c.h, c.font);
        const SBarRect r = bar.rectangle();
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, c.w - 1);
        EXPECT_LE(r.bottom, c.h - 1);
        EXPECT_EQ(bar.movedIn() != (std::array<int, 2>{0, 0}), c.moved);
        // The strip keeps its place in the panel.
        EXPECT_EQ(bar.bar().bottom + 3 * c.font, r.bottom);
        EXPECT_EQ(bar.bar().left - bar.bar().width() / 10, r.left);
    }
}

TEST(ContourBarTest, AClickWithinATenthOutsideTheBarHitsIt)
{
    CGraphicsContourBar bar;
    bar.place(1000, 800, 12);
    const SBarRect r = bar.rectangle();
    const int gx = r.width() / 10, gy = r.height() / 10;
    const int midY = (r.top + r.bottom) / 2, midX = (r.left + r.right) / 2;
    struct Case
    {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {midX, midY, true},
        {r.left - gx, midY, true},
        {r.left - gx - 2, midY, false},
        {r.right + gx, midY, true},
        {r.right + gx + 2, midY, false},
        {midX, r.top - gy, true},
        {midX, r.top - gy - 2, false},
        {midX, r.bottom + gy, true},
        {midX, r.bottom + gy + 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.hitTest(c.x, c.y) != nullptr, c.hit) << c.x << "," << c.y;
}

// ----------------------------------------------------------------------------------------------
// Tables

TEST(ResultColourTest, UnityColours)
{
    struct Case
    {
        bool grouped, valid;
        double u;
        bool message;
        double limit;
        std::array<float, 4> rgba;
        int stipple;
    };
    const Case cases[] = {
        {true, true, 0.5, false, 1.0, {0, 0.5f, 0.5f, 1}, 0},
        {true, true, 1.2, false, 1.0, {1, 0, 0, 1}, 0},
        {true, true, 1.2, true, 1.0, {1, 0, 0, 1}, 2}, // a failed check is densely stippled
        {true, true, 0.9, false, 1.1, {0, float(0.9 / 1.1), float(1.1 - 0.9 / 1.1), 1}, 0},
        {true, true, 0.1, false, 0.9, {0, 0.1f, 0.8f, 1}, 0},
        {true, true, 0.9, false, 2.0, {0, 0.45f, 1.0f, 1}, 0}, // blue L - u' clamped to 1
        {true, true, 0.5, false, 0.0, {1, 0, 0, 1}, 0},        // a limit not above 0: every check fails
        {true, false, 0.5, false, 1.0, {0.5f, 0.5f, 0.5f, 1}, 0},
        {true, true, 0.0, false, 1.0, {0.5f, 0.5f, 0.5f, 1}, 0},
        {false, true, 0.5, false, 1.0, {0.25f, 0.25f, 0.25f, 1}, 1}, // ungrouped: dark grey, dotted
    };
    for (const Case& c : cases) {
        const auto got = CGraphicScene::UnityColor(c.grouped, c.valid, c.u, c.message, c.limit);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got.rgba[size_t(i)], c.rgba[size_t(i)], 1e-6)
                << "u " << c.u << " L " << c.limit << " [" << i << "]";
        EXPECT_EQ(got.stipple, c.stipple) << "u " << c.u;
    }
}

TEST(ResultColourTest, RangesPutTheLargerMagnitudeFirstAndTextureCoordinatesFollow)
{
    struct Range
    {
        double smallest, largest, first, second;
    };
    const Range ranges[] = {
        {0.0, 1200.0, 1200.0, 0.0}, {-1200.0, 0.0, -1200.0, 0.0}, {-3.0, 10.0, 10.0, -3.0}, {-10.0, 3.0, -10.0, 3.0},
        {-5.0, 5.0, 5.0, -5.0},     {2.0, 2.0, 2.0, 2.0},         {1.0, -1.0, 0.0, 0.0}, // no values
    };
    for (const Range& r : ranges) {
        const auto got = ResultRangeOf(r.smallest, r.largest);
        EXPECT_EQ(got.first, r.first) << r.smallest << ".." << r.largest;
        EXPECT_EQ(got.second, r.second) << r.smallest << ".." << r.largest;
    }

    // Coordinates run from the other end (blue, 0) to the end of larger magnitude (red, 1).
    struct Coordinate
    {
        double value, rangeMin, rangeMax, t;
    };
    const Coordinate coordinates[] = {
        {1200.0, 0.0, 1200.0, 1.0},   {0.0, 0.0, 1200.0, 0.0},      {300.0, 0.0, 1200.0, 0.25},
        {-1200.0, 0.0, -1200.0, 1.0}, {-300.0, 0.0, -1200.0, 0.25}, {2000.0, 0.0, 1200.0, 1.0}, // clamped
        {5.0, 5.0, 5.0, 1.0},         {0.0, 0.0, 0.0, 0.0}, // zero-width ranges: no division
    };
    for (const Coordinate& c : coordinates)
        EXPECT_DOUBLE_EQ(ContourCoordinate(c.value, c.rangeMin, c.rangeMax), c.t) << c.value;
}

// A large model's displaced member is drawn through the points that change what is seen: a point
// goes when the line between its neighbours passes within the tolerance of it and carries its
// colour (its coordinate interpolated, each band boundary crossed at the same place).
TEST(ResultLineTest, PointsThatChangeNothingDrawnAreLeftOut)
{
    // Five stations along 4 units of x: straight, or bowed by 0.1 at the middle.
    const auto line = [](double bow) {
        std::vector<CPoint3D> p;
        for (int i = 0; i <= 4; ++i)
            p.emplace_back(i, bow * i * (4 - i) / 4.0, 0.0);
        return p;
    };
    struct Case
    {
        const char* what;
        double bow;
        std::vector<double> coords;
        double tolerance;
        std::vector<std::size_t> drawn;
    };
    const Case cases[] = {
        {"straight", 0.0, {}, 0.01, {0, 4}},
        {"curved", 0.1, {}, 0.01, {0, 1, 2, 3, 4}},
        {"curved, far off", 0.1, {}, 0.5, {0, 4}},
        {"no tolerance (a small model)", 0.0, {}, 0.0, {0, 1, 2, 3, 4}},
        {"linear values", 0.0, {0.1, 0.2, 0.3, 0.4, 0.5}, 0.01, {0, 4}},
        {"curved, linear values", 0.1, {0.1, 0.2, 0.3, 0.4, 0.5}, 0.01, {0, 1, 2, 3, 4}},
        {"one value off the line", 0.0, {0.1, 0.2, 0.32, 0.4, 0.5}, 0.01, {0, 1, 2, 3, 4}},
        {"within a band, not linear", 0.0, {0.30, 0.32, 0.34, 0.31, 0.33}, 0.01, {0, 2, 3, 4}},
        // Nearly linear (within the blending's tolerance) but crossing 0.25 at x = 1.71, not 2.
        {"band boundary moved", 0.0, {0.2490, 0.2495, 0.2502, 0.2505, 0.2510}, 0.01, {0, 1, 2, 4}},
        {"band boundary moved within", 0.0, {0.2490, 0.2495, 0.2502, 0.2505, 0.2510}, 0.5, {0, 4}},
        // Within the blending's tolerance of a straight line, but dipping below 0.5 and back.
        {"boundary crossed twice", 0.0, {0.5002, 0.4999, 0.5002, 0.5005, 0.5008}, 0.5, {0, 1, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawnPoints(line(c.bow), c.coords, c.tolerance), c.drawn) << c.what;
    EXPECT_EQ(DrawnPoints({CPoint3D(0, 0, 0), CPoint3D(1, 0, 0)}, {}, 1.0), (std::vector<std::size_t>{0, 1}));

    // A quarter of a pixel of a window 1000 x 500 showing 200 x 100 units: 0.05, as a power of two
    // below; zoomed in four times, a quarter of it. Only a large model leaves points out.
    CViewCamera camera;
    camera.extents = CPoint3D(100, 100, 100);
    camera.viewportWidth = 1000, camera.viewportHeight = 500, camera.aspect = 2.0;
    EXPECT_DOUBLE_EQ(PixelTolerance(camera), 0.03125);
    camera.zoom = 0.25;
    EXPECT_DOUBLE_EQ(PixelTolerance(camera), 0.0078125);
    EXPECT_DOUBLE_EQ(ResultLineTolerance(camera, kManyMembers + 1), 0.0078125);
    EXPECT_EQ(ResultLineTolerance(camera, kManyMembers), 0.0);
    // The undisplaced dash of a large model: 32 pixels of 0.05 units (a pixel of 0.2 zoomed in four
    // times), following the zoom exactly; a smaller model keeps its stipple.
    EXPECT_DOUBLE_EQ(UndisplacedDashRepeat(camera, kManyMembers + 1), 32 * 0.05);
    EXPECT_EQ(UndisplacedDashRepeat(camera, kManyMembers), 0.0);
    camera.viewportWidth = 0;
    EXPECT_EQ(UndisplacedDashRepeat(camera, kManyMembers + 1), 0.0);
    // While the view turns, a large model's undisplaced lines are left out, a smaller one's kept.
    EXPECT_FALSE(DrawUndisplacedLines(kManyMembers + 1, true));
    EXPECT_TRUE(DrawUndisplacedLines(kManyMembers + 1, false));
    EXPECT_TRUE(DrawUndisplacedLines(kManyMembers, true));
}

// ----------------------------------------------------------------------------------------------
// Through the engine

class AnswersProgress : public CMsgTarget
{
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 1; }
};

class ResultGraphicsTest : public ProjectFixture
{
protected:
    static constexpr double L = 120.0, P = 10.0, E = 29000.0, Iz = 100.0, A = 10.0;

    void TearDown() override
    {
        engine.cleanUp();
        theStructure.setType(esSpaceFrame);
        ProjectFixture::TearDown();
    }

    // A cantilever along X fixed at the origin, with a tip force -P along Y (and px along X), in
    // the case "Tip"; analysed.
    const CResultCase* cantilever(double px = 0.0)
    {
        root = new CNode(0, 0, 0);
        root->supportState(edAll);
        EXPECT_TRUE(theController.add(root));
        tip = new CNode(L, 0, 0);
        EXPECT_TRUE(theController.add(tip));
        beam = new CMember(root, tip);
        CProperty p;
        p.setValues(A, 0.0, 0.0, 20.0, 50.0, Iz, 10.0, 6.0);
        beam->property(p, 1);
        CMaterial m;
        m.modulusOfElasticity(E);
        m.weightDensity(0.0);
        beam->material(m);
        EXPECT_TRUE(theController.add(beam));
        lc = serviceCase(QStringLiteral("Tip"));
        for (auto [dir, value] : {std::pair(edY, -P), std::pair(edX, px)}) {
            if (value == 0.0)
                continue;
            auto* load = new CNodalLoad;
            load->node(tip);
            load->type(nlLoad);
            load->direction(dir);
            load->magnitude(value, 0);
            EXPECT_TRUE(lc->add(load));
        }
        EXPECT_EQ(analyze(), 0);
        const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
        EXPECT_TRUE(rc && rc->isValid());
        return rc;
    }

    int analyze()
    {
        engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                             WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
        engine.setHWND(&target);
        return engine.batchAnalyze(true, false);
    }

    // A result window on the case with moment contours, undisplaced, nothing else drawn.
    void showMomentContours(CGraphicView& view, const CResultCase* rc)
    {
        CWindowFilter& f = view.filter();
        f.setWindowType(wtResults);
        f.setLoadCase(lc);
        f.setResultCase(const_cast<CResultCase*>(rc));
        f.memberFilter().resultType = emrMomentZ;
        f.memberFilter().contour = true;
        f.memberFilter().diagram = false;
        f.setFlag(CWindowFilter::showDisplaced, false);
        f.setShow(CWindowFilter::skNodes, false);
        f.setFlag(CWindowFilter::showSupports, false);
        f.setFlag(CWindowFilter::showTitle, false);
        f.setFlag(CWindowFilter::showAxes, false);
        view.onFilterChanged();
    }

    CNode* root = nullptr;
    CNode* tip = nullptr;
    CMember* beam = nullptr;
    CServiceCase* lc = nullptr;
    AnswersProgress target;
    CAnalysisEngine engine;
};

// The colour near a window point (within two pixels) that is most like the one asked for.
QColor nearest(const QImage& image, QPointF at, QColor like)
{
    QColor best;
    int bestDistance = 1 << 30;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
            const int d =
                std::abs(c.red() - like.red()) + std::abs(c.green() - like.green()) + std::abs(c.blue() - like.blue());
            if (d < bestDistance)
                bestDistance = d, best = c;
        }
    return best;
}

TEST_F(ResultGraphicsTest, ACantileversMomentIsRedAtTheSupportAndBlueAtTheTipWithItsLegend)
{
    theStructure.setType(esPlaneFrame);
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    auto view = shownView(400, 300);
    showMomentContours(*view, rc);
    const QImage image = view->grabFramebuffer();
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/results-cantilever.png"));
    view->makeCurrent();
    view->camera().applyProjection();
    const QPointF nearRoot = bvtest::projected(0.03 * L, 0, 0);
    const QPointF nearTip = bvtest::projected(0.97 * L, 0, 0);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    const QColor atRoot = nearest(image, nearRoot, red), atTip = nearest(image, nearTip, blue);
    EXPECT_TRUE(atRoot.red() > 200 && atRoot.green() < 80 && atRoot.blue() < 60) << atRoot.name().toStdString();
    EXPECT_TRUE(atTip.blue() > 200 && atTip.red() < 60 && atTip.green() < 80) << atTip.name().toStdString();

    // The legend runs from 0 (blue) to the fixed-end moment P L (red) in five values.
    CGraphicsContourBar& bar = view->scene().memberBar();
    EXPECT_NEAR(bar.minimum(), 0.0, 1e-6);
    EXPECT_NEAR(std::abs(bar.maximum()), P * L, 1e-6);
    ETUnit unit = unNumber;
    EXPECT_EQ(view->scene().memberLegendTitle(&unit), QStringLiteral("Member: Moment Mz"));
    EXPECT_EQ(unit, unMoment);
    const QStringList values = bar.valueTexts(unit);
    ASSERT_EQ(values.size(), 5);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(values[i], Units::report(unMoment, bar.maximum() * i / 4.0, 6, -1, false)) << i;
    // The legend's strip is drawn: blue at its left end, red at its right.
    const SBarRect strip = bar.bar();
    const int y = (strip.top + strip.bottom) / 2;
    EXPECT_EQ(nearest(image, QPointF(strip.left + 3, y), blue), blue);
    EXPECT_EQ(nearest(image, QPointF(strip.right - 3, y), red), red);

    // Turning the picture replays the compiled members; the ranges are not made again.
    view->update();
    view->grabFramebuffer();
    const int refreshes = view->scene().rangeRefreshes(), builds = view->scene().resultBuilds();
    const int compiled = view->scene().rebuilds();
    for (int turn = 0; turn < 3; ++turn) {
        view->camera().dragRotate(20, 10);
        view->update();
        view->grabFramebuffer();
    }
    EXPECT_EQ(view->scene().rangeRefreshes(), refreshes);
    EXPECT_EQ(view->scene().resultBuilds(), builds);
    EXPECT_EQ(view->scene().rebuilds(), compiled) << "nothing compiled again";
}

TEST_F(ResultGraphicsTest, ACantileversMomentDiagramStandsOnItsTensionSideWithItsExtremeLabel)
{
    theStructure.setType(esPlaneFrame);
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    auto view = shownView(400, 300);
    showMomentContours(*view, rc);
    CWindowFilter& f = view->filter();
    f.memberFilter().contour = false;
    f.memberFilter().diagram = true;
    f.setFlag(CWindowFilter::showMemberExtremeLabels, true);
    view->onFilterChanged();
    const QImage image = view->grabFramebuffer();
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/results-diagram-cantilever.png"));
    const CGraphicScene& scene = view->scene();
    ASSERT_TRUE(scene.memberDiagramOn());
    EXPECT_FALSE(scene.memberContourOn());
    // The fixed-end moment P L stands a tenth of the model's size (L) above the root, where the
    // beam is stretched; the diagram falls straight to nothing at the tip.
    const auto d = scene.diagramPoints(eeMember, 1);
    ASSERT_GE(d.size(), 3u);
    EXPECT_NEAR(std::abs(d.front().value), P * L, 1e-6);
    for (const auto& p : d) {
        EXPECT_NEAR(p.tip.x, p.base.x, 1e-9);
        EXPECT_NEAR(p.tip.y, 0.1 * L * (1.0 - p.base.x / L), 1e-6) << p.base.x;
    }
    // Filled in "Member Diagram-Fill" inside, nothing on the other side of the beam.
    const QColor fill = QColor(GetRValue(ini.color().color(kColorMemberDiagramFill)),
                               GetGValue(ini.color().color(kColorMemberDiagramFill)),
                               GetBValue(ini.color().color(kColorMemberDiagramFill)));
    const QColor inside = image.pixelColor(bvtest::pixelOf(*view, 0.25 * L, 0.03 * L, 0));
    const QColor under = image.pixelColor(bvtest::pixelOf(*view, 0.25 * L, -0.03 * L, 0));
    // The fill's hue (yellow on white): red and green alike, blue well below them.
    EXPECT_TRUE(std::abs(inside.red() - inside.green()) < 8 && inside.green() - inside.blue() > 60
                && inside.red() * 2 > fill.red())
        << inside.name().toStdString();
    EXPECT_EQ(under.rgb(), QColor(Qt::white).rgb()) << under.name().toStdString();
    // One extreme label, at the diagram's tip over the root: the zero at the tip is not labelled.
    const auto labels = scene.extremeLabels(eeMember, 1);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(std::abs(labels[0].value), P * L, 1e-6);
    EXPECT_NEAR(labels[0].at.y, 0.1 * L, 1e-6);
    EXPECT_EQ(labels[0].text, Units::show(unMoment, labels[0].value, f.flag(CWindowFilter::showUnits)));

    // Shown as colours, the label stands on the beam; with neither, nothing is drawn along it.
    f.memberFilter().diagram = false;
    f.memberFilter().contour = true;
    view->onFilterChanged();
    view->grabFramebuffer();
    ASSERT_EQ(view->scene().extremeLabels(eeMember, 1).size(), 1u);
    EXPECT_NEAR(view->scene().extremeLabels(eeMember, 1)[0].at.y, 0.0, 1e-9);
    f.memberFilter().contour = false;
    view->onFilterChanged();
    const QImage none = view->grabFramebuffer();
    EXPECT_FALSE(view->scene().memberDiagramOn());
    EXPECT_EQ(none.pixelColor(bvtest::pixelOf(*view, 0.25 * L, 0.03 * L, 0)).rgb(), QColor(Qt::white).rgb());
}

// Extreme labels that would cover each other: the larger value keeps its place and the other,
// its member's extreme, moves along its member to where it covers nothing; all are drawn, the
// largest first, none over another.
TEST_F(ResultGraphicsTest, ExtremeLabelsWithoutRoomMoveAlongTheirMembers)
{
    theStructure.setType(esPlaneFrame);
    ASSERT_TRUE(cantilever());
    // Two more cantilevers under 2 P and 3 P: one just beside the first, one far from it.
    for (auto [y, load] : {std::pair(0.02 * L, 2.0 * P), std::pair(0.6 * L, 3.0 * P)}) {
        auto* a = new CNode(0, y, 0);
        a->supportState(edAll);
        auto* b = new CNode(L, y, 0);
        ASSERT_TRUE(theController.add(a));
        ASSERT_TRUE(theController.add(b));
        auto* m = new CMember(a, b);
        m->property(beam->property(1), 1);
        m->material(beam->material());
        ASSERT_TRUE(theController.add(m));
        auto* tipLoad = new CNodalLoad;
        tipLoad->node(b);
        tipLoad->type(nlLoad);
        tipLoad->direction(edY);
        tipLoad->magnitude(-load, 0);
        ASSERT_TRUE(lc->add(tipLoad));
    }
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());
    auto view = shownView(400, 300);
    showMomentContours(*view, rc);
    view->filter().setFlag(CWindowFilter::showMemberExtremeLabels, true);
    view->onFilterChanged();
    view->grabFramebuffer();
    std::vector<double> drawn;
    for (const auto& label : view->scene().drawnExtremeLabels(eeMember))
        drawn.push_back(std::round(std::abs(label.value) / (P * L)));
    EXPECT_EQ(drawn, (std::vector<double>{3.0, 2.0, 1.0})) << "P L moved beside 2 P L";
    const CLabelPass& pass = view->scene().labelPass();
    ASSERT_EQ(pass.drawnLabels().size(), 3u);
    int moved = 0;
    for (size_t i = 0; i < pass.drawnBoxes().size(); ++i)
        for (size_t j = i + 1; j < pass.drawnBoxes().size(); ++j)
            EXPECT_FALSE(pass.drawnBoxes()[i].intersects(pass.drawnBoxes()[j]));
    for (const auto& label : view->scene().drawnExtremeLabels(eeMember))
        moved += label.extreme ? 1 : 0;
    EXPECT_EQ(moved, 3) << "each is its member's extreme";
}

TEST(DiagramTable, MomentsStandOnTheTensionSideAndEachResultOffItsOwnAxis)
{
    struct Case
    {
        int type, axis;
        double sign;
    };
    const Case cases[] = {
        {emrMomentZ, 1, -1.0},    {emrMomentY, 2, 1.0},
        {emrShearY, 1, 1.0},      {emrShearZ, 2, 1.0},
        {emrAxial, 1, 1.0},       {emrDeflectionY, 1, 1.0},
        {emrDeflectionZ, 2, 1.0}, {emrSlopeY, 2, 1.0},
        {emrTorsion, 1, 1.0},     {emrBendingStressYPlusZ, 2, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGraphicScene::DiagramAxis(c.type), c.axis) << c.type;
        EXPECT_EQ(CGraphicScene::DiagramSign(c.type), c.sign) << c.type;
    }
}

// A square slab meshed into plates, held at its edge and loaded by its weight: its meshed plates
// are coloured by their results, the largest deflection at the centre, and the legend spans the
// meshed plates' results.
TEST_F(ResultGraphicsTest, AMeshedSlabIsColouredByItsPlatesResultsLargestAtItsCentre)
{
    const double a = 160.0;
    const CChain edge = squareChain(0, 0, a, 4, ectArea);
    for (int k = 1; k <= edge.points(); ++k) {
        auto* n = new CNode(edge.point(k)->x(), 0.0, edge.point(k)->z());
        n->supportState(edX | edY | edZ);
        ASSERT_TRUE(theController.add(n));
    }
    auto* area = new CArea(edge);
    area->generatesPlates(true);
    area->meshThickness(2.0);
    CMaterial mat;
    mat.modulusOfElasticity(E);
    mat.poissonRatio(0.3);
    mat.weightDensity(0.001);
    area->meshMaterial(mat);
    theAreaManager.totalElementCount(64);
    struct Restore
    {
        ~Restore() { theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount); }
    } restore;
    ASSERT_TRUE(theController.add(area));
    // The mesh the area manager makes for it once it is in the model (the analysis takes it).
    CAreaMesh mesh;
    QString error;
    ASSERT_TRUE(theAreaManager.currentMesh(*area, mesh, error)) << error.toStdString();
    area->mesh(mesh);
    lc = serviceCase(QStringLiteral("Dead"));
    lc->selfWeight(swVertical);
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());

    theModel.meshed_lockData();
    ASSERT_EQ(theModel.meshed_planars(), int(area->mesh().plates.size()));
    ASSERT_GT(theModel.meshed_planars(), 4);
    CPlateFilter plates;
    plates.resultType = 1; // the deflection
    double largest = 0.0;
    CPoint3D at;
    for (int i = 0; i < theModel.meshed_planars(); ++i) {
        const CPlanar* p = theModel.meshed_planar(i);
        const CResult* r = rc->meshedPlateResult(area->id(), i, p);
        ASSERT_TRUE(r) << i << " of " << theModel.meshed_planars() << ", plates analysed "
                       << rc->layout()->plateCount();
        for (int k = 0; k < 4; ++k)
            if (p->node(k + 1) && plates.resultValue(*p, *r, k) > largest)
                largest = plates.resultValue(*p, *r, k),
                at = CPoint3D(p->node(k + 1)->x(), p->node(k + 1)->y(), p->node(k + 1)->z());
    }
    // A plate of another mesh (its corners moved) has none.
    {
        const CPlanar* p = theModel.meshed_planar(0);
        CNode moved(p->node(1)->x() + 1.0, p->node(1)->y(), p->node(1)->z());
        CPlanar other(&moved, const_cast<CNode*>(p->node(2)), const_cast<CNode*>(p->node(3)),
                      const_cast<CNode*>(p->node(4)));
        EXPECT_EQ(rc->meshedPlateResult(area->id(), 0, &other), nullptr);
        EXPECT_EQ(rc->meshedPlateResult(area->id(), theModel.meshed_planars()), nullptr);
    }
    theModel.meshed_unlockData();
    EXPECT_NEAR(at.x, a / 2, a / 8);
    EXPECT_NEAR(at.z, a / 2, a / 8);
    const auto range = plates.SetResultRange(rc);
    EXPECT_NEAR(range.first, largest, 1e-9 * largest);
    EXPECT_GE(range.second, 0.0);

    // Seen from above: red at the centre, blue at the held edge, the plate legend shown.
    auto view = shownView(400, 400);
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.setLoadCase(lc);
    f.setResultCase(const_cast<CResultCase*>(rc));
    f.plateFilter().resultType = 1;
    f.setFlag(CWindowFilter::showDisplaced, false);
    f.setShow(CWindowFilter::skNodes, false);
    f.setFlag(CWindowFilter::showSupports, false);
    f.setFlag(CWindowFilter::showTitle, false);
    f.setFlag(CWindowFilter::showAxes, false);
    f.setFlag(CWindowFilter::showPlateLegend, true);
    view->camera().setAngles(CPoint3D(90, 0, 0));
    view->zoomExtents(false);
    view->onFilterChanged();
    const QImage image = view->grabFramebuffer();
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/results-meshed-slab.png"));
    EXPECT_NEAR(view->scene().plateBar().maximum(), range.first, 1e-9 * std::abs(range.first));
    const QColor centre = nearest(image, bvtest::pixelOf(*view, a / 2, 0, a / 2), QColor(255, 0, 0));
    const QColor rim = nearest(image, bvtest::pixelOf(*view, a * 0.02, 0, a / 2), QColor(0, 0, 255));
    EXPECT_TRUE(centre.red() > 200 && centre.blue() < 80) << centre.name().toStdString();
    EXPECT_TRUE(rim.blue() > 200 && rim.red() < 80) << rim.name().toStdString();
}

// A strip 240 long and 60 wide in the XZ plane, meshed into plates, clamped along its short side
// at x = 0 (side 1) by a stiff member held at both ends; side 3 is its free end at x = 240.
class SideContourTest : public ResultGraphicsTest
{
protected:
    static constexpr double length = 240.0, width = 60.0, V = 0.5;

    // held: the clamp's ends fixed now (else left to the test: new nodes take the last node's
    // supports).
    void clampAlongTheShortSide(bool held = true)
    {
        auto* a = new CNode(0, 0, 0);
        auto* c = new CNode(0, 0, width);
        clampEnds = {a, c};
        for (CNode* n : clampEnds)
            n->supportState(held ? edAll : 0);
        ASSERT_TRUE(theController.add(a));
        ASSERT_TRUE(theController.add(c));
        auto* clamp = new CMember(a, c);
        CProperty p;
        p.setValues(1e3, 0.0, 0.0, 1e7, 1e7, 1e7, 10.0, 6.0);
        clamp->property(p, 1);
        CMaterial stiff;
        stiff.modulusOfElasticity(E);
        stiff.weightDensity(0.0);
        clamp->material(stiff);
        ASSERT_TRUE(theController.add(clamp));
    }

    std::array<CNode*, 2> clampEnds{};

    static CArea* strip(double z0)
    {
        CChain outline(ectArea);
        // Counter-clockwise seen from +Y: side 1 runs along x = 0, side 3 along x = length.
        for (const auto& [x, z] : {std::pair{0.0, z0}, {0.0, z0 + width}, {length, z0 + width}, {length, z0}})
            outline.addPoint(CCoordinate(x, 0, z));
        auto* area = new CArea(outline);
        area->generatesPlates(true);
        area->meshThickness(4.0);
        CMaterial mat;
        mat.modulusOfElasticity(E);
        mat.poissonRatio(0.0);
        mat.weightDensity(0.0);
        area->meshMaterial(mat);
        return area;
    }

    // Seen from above with the side contour of the bending moment's resultant and its legend.
    void showSideMoments(CGraphicView& view, const CResultCase* rc)
    {
        CWindowFilter& f = view.filter();
        f.setWindowType(wtResults);
        f.setLoadCase(lc);
        f.setResultCase(const_cast<CResultCase*>(rc));
        f.areaFilter().resultType = earBendingMoment;
        f.areaFilter().resultKind = 2;
        f.setFlag(CWindowFilter::showAreaSides, true);
        f.setFlag(CWindowFilter::showAreaSideLegend, true);
        f.setFlag(CWindowFilter::showMeshedPlates, false);
        f.setFlag(CWindowFilter::shrinkAreas, false);
        f.setFlag(CWindowFilter::showDisplaced, false);
        f.setShow(CWindowFilter::skNodes, false);
        f.setShow(CWindowFilter::skMembers, false);
        f.setShow(CWindowFilter::skPlates, false);
        f.setFlag(CWindowFilter::showSupports, false);
        f.setFlag(CWindowFilter::showTitle, false);
        f.setFlag(CWindowFilter::showAxes, false);
        view.camera().setAngles(CPoint3D(90, 0, 0));
        view.zoomExtents(false);
        view.onFilterChanged();
    }

    // The legend's largest value is V L by statics, the clamped side red, the free side blue.
    void expectTheClampedSideRed(CGraphicView& view, const QImage& image)
    {
        EXPECT_NEAR(std::abs(view.scene().areaSideBar().maximum()), V * length, 0.05 * V * length);
        // The sides are drawn a fiftieth of the strip's width inside it.
        const double in = 0.02 * width;
        const QColor clamped = nearest(image, bvtest::pixelOf(view, in, 0, width / 2), QColor(255, 0, 0));
        const QColor loose = nearest(image, bvtest::pixelOf(view, length - in, 0, width / 2), QColor(0, 0, 255));
        EXPECT_TRUE(clamped.red() > 200 && clamped.blue() < 80) << clamped.name().toStdString();
        EXPECT_TRUE(loose.blue() > 200 && loose.red() < 80) << loose.name().toStdString();
    }
};

// The strip pulled down at its free end by a shear along that side: statics puts the moment V L
// across the clamped side and none across the free one. The side contour of the bending moment's
// resultant is red at the clamped side and blue at the free one, with its legend; a side of an
// area added after the analysis has no results and is drawn plain.
TEST_F(SideContourTest, AMeshedStripsSideContourIsLargestAtItsClampedSide)
{
    clampAlongTheShortSide();
    CArea* slab = strip(0.0);
    ASSERT_TRUE(theController.add(slab));
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    CAreaSide* free = slab->areaSide(3);
    ASSERT_TRUE(free);
    lc = serviceCase(QStringLiteral("Shear"));
    auto* load = new CAreaSideLoad(QStringLiteral("Shear"));
    load->side(*free);
    load->type(nlLoad);
    load->direction(edY);
    load->magnitude(-V, 0);
    ASSERT_TRUE(lc->add(load));
    theAreaManager.totalElementCount(128);
    struct Restore
    {
        ~Restore() { theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount); }
    } restore;
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());
    const CResult* r = rc->result(slab);
    ASSERT_TRUE(r);
    ASSERT_GE(r->areaSideInternalPointCount(1), 3);

    // The range of each way of taking the moment: its largest end on the clamped side.
    struct Case
    {
        int kind;
        double expected; // the clamped side's value by statics
        double tolerance;
    };
    const Case cases[] = {
        {2, V * length, 0.05 * V * length},
        {1, V * length / width, 0.05 * V * length / width},
        {0, V * length / width, 0.15 * V * length / width},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        CAreaFilter f;
        f.resultType = earBendingMoment;
        f.resultKind = k.kind;
        const auto range = f.SetResultRange(rc);
        EXPECT_NEAR(std::abs(range.first), k.expected, k.tolerance);
        double clamped = 0.0, far = 0.0;
        for (int i = 1; i <= r->areaSideInternalPointCount(1); ++i)
            if (std::abs(f.resultValue(*r, 1, i)) > std::abs(clamped))
                clamped = f.resultValue(*r, 1, i);
        for (int i = 1; i <= r->areaSideInternalPointCount(3); ++i)
            far = std::max(far, std::abs(f.resultValue(*r, 3, i)));
        EXPECT_DOUBLE_EQ(clamped, range.first) << "the largest on the clamped side";
        EXPECT_LT(far, 0.1 * k.expected) << "nothing across the free side";
    }

    // An area added since: its sides have no results.
    CArea* later = strip(2 * width);
    ASSERT_TRUE(theModel.add(later));
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    ASSERT_TRUE(rc->isValid());
    EXPECT_EQ(rc->result(later), nullptr);

    // Seen from above: the clamped side red, the free side blue, the later area's sides plain.
    auto view = shownView(500, 400);
    showSideMoments(*view, rc);
    const QImage image = view->grabFramebuffer();
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/results-side-contours.png"));
    expectTheClampedSideRed(*view, image);
    {
        // The legend's title, wider than the room right of the bar's middle, is moved in whole.
        const CGraphicsContourBar& legend = view->scene().areaSideBar();
        const auto [left, right] = legend.titleSpan();
        EXPECT_GE(left, 0);
        EXPECT_LE(right, view->width());
        EXPECT_LT((left + right) / 2, (legend.bar().left + legend.bar().right) / 2) << "moved in";
        EXPECT_LE(legend.rectangle().bottom, view->height() - 1);
    }
    const COLORREF own = ini.color().color(kColorAreaSides);
    const QColor plain(GetRValue(own), GetGValue(own), GetBValue(own));
    const QColor seen = nearest(image, bvtest::pixelOf(*view, 0.02 * width, 0, 2 * width + width / 2), plain);
    EXPECT_EQ(seen, plain) << seen.name().toStdString();
}

// The strip's mesh made into plates of the model before the analysis: the area has no result of
// its own, yet its sides gather the moments of its plates: V L across the clamped side in the
// range, the side extremes and the contour, red there and blue at the free end.
TEST_F(SideContourTest, AStripWhoseMeshBecamePlatesOfTheModelKeepsItsSideContour)
{
    clampAlongTheShortSide(false);
    CArea* slab = strip(0.0);
    ASSERT_TRUE(theController.add(slab));
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    theAreaManager.totalElementCount(128);
    struct Restore
    {
        ~Restore() { theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount); }
    } restore;
    CAreaMesh mesh;
    QString why;
    ASSERT_TRUE(theAreaManager.currentMesh(*slab, mesh, why)) << why.toStdString();
    slab->mesh(mesh);
    ASSERT_TRUE(theController.convertAutoMeshPlates(slab, &why)) << why.toStdString();
    ASSERT_FALSE(slab->generatesPlates());
    for (CNode* n : clampEnds)
        n->supportState(edAll);
    const int plates = theModel.elements(eePlanar, EScope::All).size();
    ASSERT_GT(plates, 16);
    for (int i = 1; i <= plates; ++i)
        ASSERT_EQ(static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All))->areaOwner(), slab->id())
            << "the plates keep the area they were made from";

    // The free end pulled down by V shared among its nodes.
    std::vector<CNode*> end;
    for (CNode* n : theModel.nodes(EScope::All))
        if (std::abs(n->x() - length) < 1e-6)
            end.push_back(n);
    ASSERT_GE(end.size(), 2u);
    lc = serviceCase(QStringLiteral("Shear"));
    for (CNode* n : end) {
        auto* load = new CNodalLoad;
        load->node(n);
        load->type(nlLoad);
        load->direction(edY);
        load->magnitude(-V / double(end.size()), 0);
        ASSERT_TRUE(lc->add(load));
    }
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());
    EXPECT_EQ(rc->result(slab), nullptr) << "the area itself has no result";

    CAreaFilter f;
    f.resultType = earBendingMoment;
    f.resultKind = 2;
    EXPECT_NEAR(std::abs(f.SetResultRange(rc).first), V * length, 0.05 * V * length);
    const double extreme = std::max(std::abs(rc->maximumAreaResultant(CAreaSideResults::askMoment, false)),
                                    std::abs(rc->minimumAreaResultant(CAreaSideResults::askMoment, false)));
    EXPECT_NEAR(extreme, V * length, 0.05 * V * length) << "the result inspector's side rows";

    auto view = shownView(500, 400);
    showSideMoments(*view, rc);
    const QImage image = view->grabFramebuffer();
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/results-side-contours-model-plates.png"));
    expectTheClampedSideRed(*view, image);
}

TEST_F(ResultGraphicsTest, TheMouseDragsALegendHandleAndADoubleClickSwitchesBlending)
{
    theStructure.setType(esPlaneFrame);
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    auto view = shownView(800, 600);
    showMomentContours(*view, rc);
    view->grabFramebuffer();
    CGraphicsContourBar& bar = view->scene().memberBar();
    const SBarRect strip = bar.bar();
    ASSERT_GT(strip.width(), 100);

    // The lower handle dragged half-way: the lower bands turn grey on the bar and the model.
    const QPoint handle(strip.left, strip.bottom + 2);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(view.get(), handle + QPoint(strip.width() / 2, 0));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, handle + QPoint(strip.width() / 2, 0));
    EXPECT_NEAR(bar.lowerHandle(), 0.5, 0.01);
    EXPECT_EQ(bar.colours()[0], CGraphicsContourBar::kGrey) << "the first band is grey";
    const QImage image = view->grabFramebuffer();
    view->makeCurrent();
    view->camera().applyProjection();
    const QColor grey(CGraphicsContourBar::kGrey, CGraphicsContourBar::kGrey, CGraphicsContourBar::kGrey);
    EXPECT_EQ(nearest(image, bvtest::projected(0.97 * L, 0, 0), grey), grey) << "the tip's small moment is grey";

    // A double click on the bar: banded colours, and the handles back at the ends.
    const bool blend = ini.graphics().blendResultColors;
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint((strip.left + strip.right) / 2, strip.top));
    EXPECT_NE(ini.graphics().blendResultColors, blend);
    EXPECT_EQ(bar.lowerHandle(), 0.0);
    EXPECT_EQ(bar.upperHandle(), 1.0);
    ini.graphics().blendResultColors = blend;
}

TEST_F(ResultGraphicsTest, LegendsStackWithoutOverlapAndCloseUpWhenOneIsHidden)
{
    theStructure.setType(esPlaneFrame);
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    // A cable beside the beam (added after the analysis: it has no result, so its range is 0).
    CNode* top = new CNode(0, 60, 0);
    ASSERT_TRUE(theModel.add(top));
    ASSERT_TRUE(theModel.add(new CCable(top, tip)));
    auto view = shownView(800, 600);
    showMomentContours(*view, rc);
    view->filter().cableFilter().resultType = ecrForce;
    view->filter().cableFilter().contour = true;
    view->onFilterChanged();
    const QImage image = view->grabFramebuffer();
    CGraphicScene& scene = view->scene();
    {
        // The cable without a result is drawn as its plain line in the cables' colour.
        view->makeCurrent();
        view->camera().applyProjection();
        const COLORREF c = ini.color().color(kColorCables);
        const QColor colour(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        EXPECT_EQ(nearest(image, bvtest::projected(0.5 * L, 30, 0), colour), colour);
    }
    const SBarRect member = scene.memberBar().rectangle(), cable = scene.cableBar().rectangle();
    EXPECT_LE(cable.bottom, member.top) << "the cable legend stands above the member legend";
    EXPECT_EQ(scene.cableBar().label(), QStringLiteral("Cable: Tension"));
    EXPECT_EQ(scene.legendBarAt((member.left + member.right) / 2, (member.top + member.bottom) / 2),
              &scene.memberBar());
    EXPECT_EQ(scene.legendBarAt((cable.left + cable.right) / 2, (cable.top + cable.bottom) / 2), &scene.cableBar());

    // Without the member legend the cable legend moves down into its own place.
    view->filter().setFlag(CWindowFilter::showMemberLegend, false);
    view->onFilterChanged();
    view->grabFramebuffer();
    const SBarRect alone = scene.cableBar().rectangle();
    EXPECT_EQ(alone.top - cable.top, member.height());
    EXPECT_EQ(scene.legendBarAt((member.left + member.right) / 2, member.bottom - 2), nullptr)
        << "nothing where it was";
}

TEST_F(ResultGraphicsTest, ADesignViewDrawsUngroupedMembersDottedGreyWithTheUnityLegend)
{
    root = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(root));
    tip = new CNode(L, 0, 0);
    ASSERT_TRUE(theController.add(tip));
    ASSERT_TRUE(theController.add(new CMember(root, tip)));
    auto view = shownView(600, 450);
    CWindowFilter& f = view->filter();
    f.setWindowType(wtDesign);
    f.setShow(CWindowFilter::skNodes, false);
    f.setFlag(CWindowFilter::showTitle, false);
    f.setFlag(CWindowFilter::showAxes, false);
    ini.graphics().lineWidth = 4.0f;
    view->update();
    const QImage image = view->grabFramebuffer();
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(dir + QStringLiteral("/design-unity.png"));
    view->makeCurrent();
    view->camera().applyProjection();
    // Along the member the dark grey of an ungrouped member alternates with gaps (its stipple).
    const QColor dark(64, 64, 64);
    int drawn = 0, gaps = 0;
    const QPointF a = bvtest::projected(0.2 * L, 0, 0), b = bvtest::projected(0.8 * L, 0, 0);
    for (int x = int(a.x()); x <= int(b.x()); ++x) {
        const QColor c = image.pixelColor(x, int(std::lround(a.y())));
        (std::abs(c.red() - 64) < 12 && std::abs(c.blue() - 64) < 12 ? drawn : gaps) += 1;
    }
    EXPECT_GT(drawn, 20);
    EXPECT_GT(gaps, 20) << "dotted";
    // The unity legend: a ramp from blue to red, from 0 to the unity limit.
    CGraphicsDesignContourBar& bar = view->scene().designBar();
    EXPECT_EQ(bar.label(), QStringLiteral("Unity Check Values"));
    EXPECT_DOUBLE_EQ(bar.maximum(), ini.design().unityLimit);
    const SBarRect strip = bar.bar();
    const int y = (strip.top + strip.bottom) / 2;
    EXPECT_GT(nearest(image, QPointF(strip.left + 2, y), QColor(0, 0, 255)).blue(), 240);
    EXPECT_GT(nearest(image, QPointF(strip.right - 2, y), QColor(255, 0, 0)).red(), 240);
    EXPECT_EQ(view->scene().legendBarAt(strip.left + 2, y), &bar);

    // The Filter tab's "Unity Legend" switch hides it: the window's background there, no bar hit.
    f.setFlag(CWindowFilter::showUnityLegend, false);
    view->onFilterChanged();
    const QImage hidden = view->grabFramebuffer();
    const COLORREF back = ini.color().color(kColorWindowBackground);
    const QColor background(GetRValue(back), GetGValue(back), GetBValue(back));
    for (const int x : {strip.left + 2, strip.right - 2}) {
        const QColor c = hidden.pixelColor(x, y);
        EXPECT_LE(std::abs(c.red() - background.red()) + std::abs(c.blue() - background.blue()), 4)
            << c.name().toStdString();
    }
    EXPECT_EQ(view->scene().legendBarAt(strip.left + 2, y), nullptr);
}

TEST_F(ResultGraphicsTest, APlateRangeSpansItsCornersOnThePlaneShown)
{
    // A strip of plate fixed along one edge under a pressure, analysed.
    CNode* a = new CNode(0, 0, 0);
    a->supportState(edAll);
    CNode* b = new CNode(100, 0, 0);
    CNode* c = new CNode(100, 0, 20);
    CNode* d = new CNode(0, 0, 20);
    d->supportState(edAll);
    for (CNode* n : {a, b, c, d})
        ASSERT_TRUE(theController.add(n));
    auto* plate = new CPlanar(a, b, c, d);
    plate->thickness(1.0);
    CMaterial m;
    m.modulusOfElasticity(E);
    plate->material(m);
    ASSERT_TRUE(theController.add(plate));
    lc = serviceCase(QStringLiteral("Pressure"));
    auto* load = new CPlanarLoad;
    load->planar(plate);
    load->magnitude(0.01, 0);
    ASSERT_TRUE(lc->add(load));
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());
    const CResult* r = rc->result(plate);
    ASSERT_TRUE(r);

    CPlateFilter f;
    f.global = false;
    struct Case
    {
        int type, plane;
        std::function<double(int)> value; // at a location
    };
    const Case cases[] = {
        {2, 0, [&](int k) { return r->force(pfMx, k, false, false); }},
        {7, 1, [&](int k) { return r->stress(psSx, k, ppTop, false); }},
        {7, 2, [&](int k) { return r->stress(psSx, k, ppBottom, false); }},
        {22, 0, [&](int) { return 1.0; }},
    };
    for (const Case& c : cases) {
        f.resultType = c.type;
        f.setPlane(c.plane);
        double lo = 1e300, hi = -1e300;
        for (int k = 0; k < kPlanarLocations; ++k)
            lo = std::min(lo, c.value(k)), hi = std::max(hi, c.value(k));
        const auto range = f.SetResultRange(rc);
        EXPECT_EQ(range, ResultRangeOf(lo, hi)) << "type " << c.type << " plane " << c.plane;
        EXPECT_GE(std::abs(range.first), std::abs(range.second));
    }
    // Bending stretches one face as much as it shortens the other.
    f.resultType = 7;
    f.setPlane(1);
    const auto top = f.SetResultRange(rc);
    f.setPlane(2);
    const auto bottom = f.SetResultRange(rc);
    EXPECT_GT(std::abs(top.first), 0.0);
    EXPECT_NEAR(top.first, -bottom.first, 1e-9 * std::abs(top.first));
    f.resultType = 0;
    EXPECT_EQ(f.SetResultRange(rc), (std::pair(0.0, 0.0))) << "nothing shown";
}

// A slab of four plates lying in the XZ plane on a spring at every node, pressed at its centre:
// for every plate quantity a result window offers as a contour that the result inspector or the
// report also gives, the legend's extremes are theirs. (The moments once showed the slab's global
// moments: "Moment My", about the vertical, read 0 and "Moment Mx" the inspector's Moment-y.)
TEST_F(ResultGraphicsTest, EveryPlateContoursLegendSpansTheInspectorsAndTheReportsRange)
{
    const double span = 60.0;
    CNode* nodes[3][3];
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            CNode* n = nodes[i][k] = new CNode(i * span, 0.0, k * span);
            n->supportState(edX | edZ | edRY); // held in its plane; the springs carry it
            ASSERT_TRUE(theController.add(n));
            auto* spring = new CSpring(n);
            spring->direction(CSpring::displacement);
            spring->cosines(0, 1, 0);
            spring->stiffness(5.0);
            ASSERT_TRUE(theController.add(spring));
        }
    CMaterial concrete;
    concrete.modulusOfElasticity(3600.0);
    concrete.poissonRatio(0.2);
    concrete.weightDensity(0.0);
    std::vector<CPlanar*> plates;
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* plate = new CPlanar(nodes[i][k], nodes[i + 1][k], nodes[i + 1][k + 1], nodes[i][k + 1]);
            plate->thickness(6.0);
            plate->material(concrete);
            ASSERT_TRUE(theController.add(plate));
            plates.push_back(plate);
        }
    lc = serviceCase(QStringLiteral("Centre"));
    auto* load = new CNodalLoad;
    load->node(nodes[1][1]);
    load->type(nlLoad);
    load->direction(edY);
    load->magnitude(-10.0, 0);
    ASSERT_TRUE(lc->add(load));
    ASSERT_EQ(analyze(), 0);
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());

    // The report's plate tables: forces, and stresses and principal stresses on each face.
    CReport report(QStringLiteral("Slab"));
    auto table = [&report](int code, std::vector<int> fields, int plane = -1) {
        auto* t = static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(code)));
        t->removeAllColumns();
        for (int f : fields)
            t->addColumn(f);
        for (int p = 0; p < 3; ++p)
            t->setPlanarStress(p, p == plane);
        return t;
    };
    const CReportTable* forces = table(tbPlateForces,
                                       {fdResultCase, fdPlate, fdLocation, fdPlateNx, fdPlateNy, fdPlateNxy, fdPlateMx,
                                        fdPlateMy, fdPlateMxy, fdPlateQx, fdPlateQy});
    const CReportTable* top =
        table(tbPlateStresses, {fdResultCase, fdPlate, fdLocation, fdPlane, fdPlateSx, fdPlateSy, fdPlateTxy}, ppTop);
    const CReportTable* bottom = table(
        tbPlateStresses, {fdResultCase, fdPlate, fdLocation, fdPlane, fdPlateSx, fdPlateSy, fdPlateTxy}, ppBottom);
    const CReportTable* principal =
        table(tbPlatePrincipalStresses, {fdResultCase, fdPlate, fdLocation, fdPlane, fdPlateS1, fdPlateS2, fdPlateTmax},
              ppTop);
    report.create();
    ASSERT_EQ(forces->rows(), 4 * kPlanarLocations);
    auto column = [](const CReportTable* t, int field) {
        for (int c = 1; c <= t->columns(); ++c)
            if (t->column(c).field == field) {
                double lo = 1e300, hi = -1e300;
                for (int r = 1; r <= t->rows(); ++r)
                    lo = std::min(lo, t->value(r, c)), hi = std::max(hi, t->value(r, c));
                return std::pair(lo, hi);
            }
        ADD_FAILURE() << "no column " << field;
        return std::pair(0.0, 0.0);
    };
    auto inspector = [rc](auto min, auto max, int which) {
        return std::pair((rc->*min)(which, false), (rc->*max)(which, false));
    };
    const auto force = [&](int which) {
        return inspector(&CResultCase::minimumPlanarForceResult, &CResultCase::maximumPlanarForceResult, which);
    };
    const auto displacement = [&](int dir) {
        return inspector(&CResultCase::minimumDisplacement, &CResultCase::maximumDisplacement, dir);
    };
    const auto stress = [&](int which) {
        return inspector(&CResultCase::minimumPlanarStressResult, &CResultCase::maximumPlanarStressResult, which);
    };
    double largestMove = 0.0;
    for (auto& row : nodes)
        for (CNode* n : row) {
            const CResult* r = rc->result(n);
            ASSERT_TRUE(r);
            const double d = std::hypot(r->displacement(edX, 0), r->displacement(edY, 0), r->displacement(edZ, 0));
            largestMove = std::max(largestMove, d);
        }

    struct Case
    {
        int type;
        int plane;
        const char* source;
        std::pair<double, double> expected;
    };
    const Case cases[] = {
        // (A plate's centre moves by the mean of its corners, which may be less than any of them.)
        {1, 0, "the nodes' largest displacement", {std::nan(""), largestMove}},
        {2, 0, "inspector Moment-x", force(pfMx)},
        {2, 0, "report Mx", column(forces, fdPlateMx)},
        {3, 0, "inspector Moment-y", force(pfMy)},
        {3, 0, "report My", column(forces, fdPlateMy)},
        {4, 0, "report Mxy", column(forces, fdPlateMxy)},
        {5, 0, "inspector Shear-x", force(pfQx)},
        {5, 0, "report Qx", column(forces, fdPlateQx)},
        {6, 0, "inspector Shear-y", force(pfQy)},
        {6, 0, "report Qy", column(forces, fdPlateQy)},
        {7, 1, "report Sx, top", column(top, fdPlateSx)},
        {7, 2, "report Sx, bottom", column(bottom, fdPlateSx)},
        {8, 1, "report Sy, top", column(top, fdPlateSy)},
        {8, 2, "report Sy, bottom", column(bottom, fdPlateSy)},
        {9, 1, "report Txy, top", column(top, fdPlateTxy)},
        {11, 1, "report S1, top", column(principal, fdPlateS1)},
        {12, 1, "report S2, top", column(principal, fdPlateS2)},
        {13, 1, "report Tmax, top", column(principal, fdPlateTmax)},
        {16, 0, "report Nx", column(forces, fdPlateNx)},
        {17, 0, "report Ny", column(forces, fdPlateNy)},
        {18, 0, "report Nxy", column(forces, fdPlateNxy)},
        {19, 0, "inspector DY", displacement(edY)},
        {20, 0, "inspector DZ", displacement(edZ)},
        {21,
         0,
         "inspector Bearing Press.",
         {rc->minimumPlanarBearingPressureResult(false), rc->maximumPlanarBearingPressureResult(false)}},
    };
    auto view = shownView(400, 400);
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.setLoadCase(lc);
    f.setResultCase(const_cast<CResultCase*>(rc));
    f.setFlag(CWindowFilter::showPlateLegend, true);
    auto legend = [&](int type, int plane) {
        f.plateFilter().resultType = type;
        f.plateFilter().setPlane(plane);
        view->onFilterChanged();
        view->grabFramebuffer(); // the legend is set as it is drawn
        const double a = view->scene().plateBar().minimum(), b = view->scene().plateBar().maximum();
        return std::pair(std::min(a, b), std::max(a, b));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << PlateResultsName[c.type] << " against the " << c.source);
        const auto [lo, hi] = legend(c.type, c.plane);
        const double tolerance = 1e-9
            * std::max({1e-12, std::abs(c.expected.second),
                        std::isnan(c.expected.first) ? 0.0 : std::abs(c.expected.first)});
        if (!std::isnan(c.expected.first))
            EXPECT_NEAR(lo, c.expected.first, tolerance);
        EXPECT_NEAR(hi, c.expected.second, tolerance);
    }
    // Seen from above, the slab's Moment My contour with its legend (it once read 0 everywhere).
    if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty()) {
        legend(3, 0);
        view->camera().setAngles(CPoint3D(90, 0, 0));
        view->zoomExtents(false);
        view->onFilterChanged();
        view->grabFramebuffer().save(dir + QStringLiteral("/results-slab-moment-my.png"));
    }
    // The slab bends both ways, and the inspector's stresses span both faces.
    EXPECT_GT(force(pfMx).second - force(pfMx).first, 0.0);
    EXPECT_GT(force(pfMy).second - force(pfMy).first, 0.0);
    EXPECT_GT(displacement(edY).second - displacement(edY).first, 0.0);
    for (auto [type, which] : {std::pair(7, int(psSx)), std::pair(8, int(psSy)), std::pair(9, int(psTxy))}) {
        const auto t = legend(type, 1), b = legend(type, 2);
        EXPECT_NEAR(std::min(t.first, b.first), stress(which).first, 1e-9 * std::abs(stress(which).first)) << type;
        EXPECT_NEAR(std::max(t.second, b.second), stress(which).second, 1e-9 * std::abs(stress(which).second)) << type;
    }
}

TEST_F(ResultGraphicsTest, AModeShapeCaseShowsNoResultColours)
{
    CServiceCase* owner = serviceCase(QStringLiteral("Modes"));
    CResultCase* stat = owner->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    CResultCase* mode = owner->results().obtain(1.0, ercModeShape, ertModeShape);
    auto view = shownView(200, 150);
    CGraphicScene& scene = view->scene();
    for (CResultCase* rc : {stat, mode}) {
        CWindowFilter f(wtResults);
        f.setLoadCase(owner);
        f.setResultCase(rc);
        f.memberFilter().resultType = emrMomentZ;
        f.memberFilter().contour = true;
        f.cableFilter().resultType = ecrForce;
        f.cableFilter().contour = true;
        f.plateFilter().resultType = 3;
        f.areaFilter().resultType = 1;
        scene.setFilter(f);
        const bool modeShape = rc == mode;
        EXPECT_EQ(scene.filter().memberFilter().resultType, modeShape ? 0 : int(emrMomentZ));
        EXPECT_EQ(scene.filter().cableFilter().resultType, modeShape ? 0 : int(ecrForce));
        EXPECT_EQ(scene.filter().plateFilter().resultType, modeShape ? 0 : 3);
        EXPECT_EQ(scene.filter().areaFilter().resultType, modeShape ? 0 : 1);
        EXPECT_EQ(scene.memberContourOn(), !modeShape);
        EXPECT_EQ(scene.cableContourOn(), !modeShape);
    }
}

TEST_F(ResultGraphicsTest, TheDisplacedShapeScaleFollowsTheLargestSagNotOnlyTheNodes)
{
    // The cantilever's tip fixed too and the beam loaded along its span: neither node moves, the
    // middle sags by w L^4 / (384 E I), and the shape is scaled so that sag is a twentieth of the
    // model's size.
    const CResultCase* rc = cantilever();
    ASSERT_NE(rc, nullptr);
    tip->supportState(edAll);
    const double w = -0.1;
    auto* load = new CMemberLoad;
    load->element(beam);
    load->type(mlUniform);
    load->direction(edY);
    load->setGlobal(true);
    load->magnitude(w, 0);
    load->magnitude(w, 1);
    ASSERT_TRUE(lc->add(load));
    ASSERT_EQ(analyze(), 0);
    rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->isValid());
    const double sag = std::abs(w) * std::pow(L, 4) / (384.0 * E * Iz);
    EXPECT_NEAR(CGraphicScene::displacedShapeScale(rc), 0.05 * L / sag, 0.02 * 0.05 * L / sag);
}

TEST_F(ResultGraphicsTest, DisplacementTextShowsSmallValuesAsZeroAndTwoValuesInAPlaneFrame)
{
    // An axial stretch of 0.0005 at the tip is shown as zero.
    const double px = 0.0005 * E * A / L;
    theStructure.setType(esPlaneFrame);
    const CResultCase* rc = cantilever(px);
    ASSERT_TRUE(rc);
    auto view = shownView(200, 150);
    view->filter().setWindowType(wtResults);
    view->filter().setResultCase(const_cast<CResultCase*>(rc));
    view->filter().setFlag(CWindowFilter::showUnits, false);
    view->scene().setFilter(view->filter());
    const CResult* r = rc->result(tip);
    ASSERT_TRUE(r);
    ASSERT_NEAR(r->displacement(edX, 0), 0.0005, 1e-9);
    const double dy = -P * L * L * L / (3 * E * Iz);
    ASSERT_NEAR(r->displacement(edY, 0), dy, 1e-3);
    EXPECT_EQ(
        view->scene().displacementText(*tip, *r),
        QStringLiteral("(%1, %2)")
            .arg(Units::show(unSmallLength, 0.0, false), Units::show(unSmallLength, r->displacement(edY, 0), false)));
    EXPECT_TRUE(view->scene().displacementText(*root, *rc->result(root)).isEmpty()) << "fixed in every translation";

    theStructure.setType(esSpaceFrame);
    EXPECT_EQ(view->scene().displacementText(*tip, *r).count(QLatin1Char(',')), 2) << "three values in space";
}

TEST_F(ResultGraphicsTest, ReactionsShowWhereFixedAndNotZeroAndTheirArrowsFlipBySign)
{
    theStructure.setType(esPlaneFrame);
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    auto view = shownView(400, 300);
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.setLoadCase(lc);
    f.setResultCase(const_cast<CResultCase*>(rc));
    f.setFlag(CWindowFilter::showReactions, true);
    f.setFlag(CWindowFilter::showReactionMZ, false);
    f.setFlag(CWindowFilter::showUnits, false);
    f.setShow(CWindowFilter::skMembers, false);
    f.setShow(CWindowFilter::skNodes, false);
    f.setFlag(CWindowFilter::showSupports, false);
    f.setFlag(CWindowFilter::showTitle, false);
    f.setFlag(CWindowFilter::showAxes, false);
    f.setFlag(CWindowFilter::showDisplaced, false);
    view->scene().setFilter(f);

    // Only FY: FX and the out-of-plane components are zero, MZ is switched off.
    const CResult* r = rc->result(root);
    ASSERT_TRUE(r);
    auto reactions = view->scene().reactions(*root, *r);
    ASSERT_EQ(reactions.size(), 1u);
    EXPECT_EQ(reactions[0].direction, int(edY));
    EXPECT_NEAR(reactions[0].value, P, 1e-9);
    EXPECT_EQ(reactions[0].label, QStringLiteral("FY = ") + Units::show(unForce, P, false));
    f.setFlag(CWindowFilter::showReactionMZ, true);
    view->scene().setFilter(f);
    EXPECT_EQ(view->scene().reactions(*root, *r).size(), 2u) << "MZ too";
    EXPECT_TRUE(view->scene().reactions(*tip, *rc->result(tip)).empty()) << "a free node has none";

    // The FY arrow points up at the node (its tail below); under an upward load it turns over.
    f.setFlag(CWindowFilter::showReactionMZ, false);
    const QColor arrow =
        QColor(int(ini.color().color(kColorNodalLoads) & 0xFF), int((ini.color().color(kColorNodalLoads) >> 8) & 0xFF),
               int((ini.color().color(kColorNodalLoads) >> 16) & 0xFF));
    auto countBelowAndAbove = [&](int& below, int& above) {
        view->onFilterChanged();
        const QImage image = view->grabFramebuffer();
        view->makeCurrent();
        view->camera().applyProjection();
        const QPointF at = bvtest::projected(0, 0, 0);
        below = above = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = int(at.x()) - 3; x <= int(at.x()) + 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                const int d = std::abs(c.red() - arrow.red()) + std::abs(c.green() - arrow.green())
                    + std::abs(c.blue() - arrow.blue());
                if (d >= 30)
                    continue;
                if (y > at.y() + 3)
                    ++below;
                else if (y < at.y() - 3)
                    ++above;
            }
    };
    int below = 0, above = 0;
    countBelowAndAbove(below, above);
    EXPECT_GT(below, 5) << "tail below the node";
    EXPECT_EQ(above, 0);

    lc->nodalLoad(1)->magnitude(P, 0);
    EXPECT_EQ(analyze(), 0);
    countBelowAndAbove(below, above);
    EXPECT_GT(above, 5) << "a negative reaction turns the arrow over";
    EXPECT_EQ(below, 0);
}

// The displaced members of the cases a results window showed last are kept: going back to one
// builds nothing. Going to another case with more than 10 members to build shows the "Creating
// Displaced Graphics Model" progress, and its Cancel leaves the window on the case it showed.
TEST_F(ResultGraphicsTest, CasesShownLastKeepTheirGraphicsAndACancelTakesTheWindowBack)
{
    // A beam of 12 members fixed at one end, under a load across it and a load along it.
    std::vector<CNode*> nodes;
    for (int i = 0; i <= 12; ++i) {
        nodes.push_back(new CNode(10.0 * i, 0, 0));
        nodes.back()->supportState(i == 0 ? edAll : 0);
        ASSERT_TRUE(theController.add(nodes.back()));
    }
    CProperty p;
    p.setValues(A, 0.0, 0.0, 20.0, 50.0, Iz, 10.0, 6.0);
    CMaterial steel;
    steel.modulusOfElasticity(E);
    std::vector<CMember*> members;
    for (int i = 0; i < 12; ++i) {
        members.push_back(new CMember(nodes[size_t(i)], nodes[size_t(i) + 1]));
        members.back()->property(p, 1);
        members.back()->material(steel);
        ASSERT_TRUE(theController.add(members.back()));
    }
    CServiceCase* cases[2] = {serviceCase(QStringLiteral("Across")), serviceCase(QStringLiteral("Along"))};
    for (int k = 0; k < 2; ++k) {
        auto* load = new CNodalLoad;
        load->node(nodes.back());
        load->type(nlLoad);
        load->direction(k == 0 ? edY : edX);
        load->magnitude(-P, 0);
        ASSERT_TRUE(cases[k]->add(load));
    }
    ASSERT_EQ(analyze(), 0);
    auto view = shownView(400, 300);
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.setFlag(CWindowFilter::showDisplaced, true);
    auto show = [&](int k) {
        CResultCase* rc = cases[k]->resultCase(kFirstOrderResultTime);
        f.setLoadCase(cases[k]);
        f.setResultCase(rc);
        f.SetInternalScaleFactor(CGraphicScene::displacedShapeScale(rc));
        view->onFilterChanged();
    };
    show(0);
    const int builds = view->scene().resultBuilds();

    // The user cancels as soon as the progress shows.
    QString title;
    QTimer::singleShot(0, [&] {
        if (QDialog* d = ProgressDialogWindow(0)) {
            title = d->windowTitle();
            if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty())
                d->grab().save(dir + QStringLiteral("/displaced-graphics-progress.png"));
        }
        CancelProgressDialog(0);
    });
    show(1);
    EXPECT_EQ(title, "Creating Displaced Graphics Model");
    EXPECT_EQ(view->scene().resultBuilds(), builds + 1);
    EXPECT_EQ(f.loadCase(), cases[0]) << "back to the case shown";
    EXPECT_EQ(f.resultCase(), cases[0]->resultCase(kFirstOrderResultTime));
    EXPECT_FALSE(IsProgressDialogActive(0));
    EXPECT_EQ(view->scene().keptResultGraphics(), 0);

    // Built to the end, then back and forth: the two cases' graphics are kept.
    show(1);
    EXPECT_EQ(view->scene().resultBuilds(), builds + 2);
    EXPECT_EQ(f.resultCase(), cases[1]->resultCase(kFirstOrderResultTime));
    for (int k : {0, 1, 0})
        show(k);
    EXPECT_EQ(view->scene().resultBuilds(), builds + 2) << "nothing built again";
    EXPECT_EQ(view->scene().keptResultGraphics(), 1);
    view->grabFramebuffer();
    const CGraphicsMember* g = view->scene().resultGraphics(eeMember, 12);
    ASSERT_TRUE(g);
    EXPECT_LT(g->points().back().y, -1e-9) << "the graphics of the case across the beam";

    // A selection is drawn anew, on the displaced members the window has.
    const int compiled = view->scene().rebuilds();
    members[5]->select();
    view->OnSelectionChanged(0, nullptr);
    view->grabFramebuffer();
    EXPECT_GT(view->scene().rebuilds(), compiled) << "the selection drawn";
    EXPECT_EQ(view->scene().resultBuilds(), builds + 2) << "nothing built for a selection";
    EXPECT_EQ(view->scene().resultGraphics(eeMember, 12), g);
    members[5]->unSelect();

    // A model change leaves nothing of the model as it was.
    view->scene().invalidate();
    show(1);
    EXPECT_EQ(view->scene().resultBuilds(), builds + 3);
    EXPECT_EQ(view->scene().keptResultGraphics(), 0);
}

} // namespace

// The values under a legend never print over each other: a narrow window keeps the extremes and
// the middle value, then the extremes alone; a wide one shows all five.
TEST(ContourLegendValues, ANarrowLegendLeavesOutValuesRatherThanOverprint)
{
    CGraphicsContourBar bar;
    bar.setRange(QStringLiteral("Moment My"), -0.547, 1.079);
    const int fh = CGraphicsContourBar::fontPixels(nullptr, 1);
    std::vector<int> steps;
    for (int width : {1600, 400, 150}) {
        bar.place(width, width, fh);
        steps.push_back(bar.valueStep(unMomentPerLength, fh));
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 4}));
}
