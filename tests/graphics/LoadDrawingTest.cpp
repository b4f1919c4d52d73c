// Load drawing: the glyph of each load kind checked through a recording of its drawing calls and
// the model-view matrices they ran under (arrow ends, counts, lengths, labels), the scene's load
// passes (service case, colours, compiled glyphs) and a few pixels of a shown view.
#include "../bench/FrameProjectGenerator.h"
#include "GraphicsTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "graphics/LoadGlyphs.h"

#include <QImage>

#include <cmath>

namespace {

// SetUp writes these two sizes into the graphics settings, and the expected values below are
// multiples of them. LL is the arrow size and LW the gap between an arrow's head and what it
// points at. With LL = 10 a member of 10 LL is 100 model units long, so changing LL moves geometry
// and expectations together.
constexpr double LL = 10.0, LW = 1.0;
constexpr float SW = 2.0f;

::testing::AssertionResult near3(const CPoint3D& got, const CPoint3D& want, double tol = 1e-6)
{
    // Compared axis by axis with an absolute tolerance, not by distance. A coordinate that is NaN
    // fails too, since a comparison with NaN is false.
    if (std::abs(got.x - want.x) <= tol && std::abs(got.y - want.y) <= tol && std::abs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") instead of (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// The head and the tail of a recorded line arrow DrawLineArrow(length, width, true, true), in
// model coordinates.
CPoint3D headOf(const CGLRecord& r)
{
    // The arrow's head lies at the local origin, so the matrix recorded with the call gives its
    // model position directly.
    return r.toBase(CPoint3D(0, 0, 0));
}
CPoint3D tailOf(const CGLRecord& r)
{
    // The recorded length is signed: the tail lies at local x = -length. A row arrow of length -9
    // therefore has its tail at local x = +9, on the other side of its head from one of length 9.
    return r.toBase(CPoint3D(-r.args[0], 0, 0));
}

// Draws single glyphs into an offscreen context and judges them by the recorded calls instead of
// pixels. gtest builds a new fixture for each test, so a test may change the filter and the
// recorder freely; the drawing sizes in ini and the wire-frame switch live outside it and are set
// again by SetUp or TearDown.
class LoadDrawingTest : public bvtest::ProjectFixture
{
protected:
    void SetUp() override
    {
        // The base sets up first and is torn down last, so the settings changed below belong to a
        // project that is already there.
        ProjectFixture::SetUp();
        // A fatal failure here ends SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(gl.makeCurrent());
        // 400 pixels for 400 model units in x and y, so one unit is one pixel. The moving-load
        // test counts on this width when it checks which arrows of a very long lane are in the
        // view. The model-view matrix is left at identity, so what a glyph adds to it is its own
        // placing.
        glViewport(0, 0, 400, 400);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-200, 200, -200, 200, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        CGraphicsSection& g = ini.graphics();
        // The glyphs take their lengths and widths from these settings, so they must be in place
        // before the first draw; one test sets the arrow size to 0 to see that nothing is drawn.
        g.arrowSize = float(LL);
        g.largeWidth = float(LW);
        g.lineWidth = SW;
        g.braceSize = 0.5f;
        filter.setShow(CWindowFilter::skLoads, true);
        SetGLRecorder(&recorder);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and is installed by address, so it has to be
        // taken out before the fixture is destroyed.
        SetGLRecorder(nullptr);
        // A global that the area-load test turns on. Putting it back here also covers a test that
        // ended early on a failed ASSERT.
        g_bDrawWireframe = false;
        gl.context.doneCurrent();
        ProjectFixture::TearDown();
    }
    // Read before and after a draw: a glyph that pushes a matrix without popping it, or pops one
    // too many, shows as a difference.
    GLint stackDepth() const
    {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        return depth;
    }
    // The result holds pointers to records, not copies, so the tests finish with it before the
    // next recorder.clear().
    std::vector<const CGLRecord*> arrows() const { return recorder.of(QStringLiteral("DrawLineArrow")); }
    QStringList texts() const
    {
        QStringList out;
        // One Text record can carry several strings. They are joined into one list here, so
        // texts().size() counts strings, while recorder.of("Text").size() counts calls.
        for (const CGLRecord* r : recorder.of(QStringLiteral("Text")))
            out += r->text;
        return out;
    }
    CMemberLoad* memberLoad(CMember* m, int type, int direction, bool global, double m0, double m1)
    {
        CMemberLoad* l = bvbench::memberLoad(m, type, direction, global, m0, m1);
        // These loads are never added to a load case, so the fixture owns them and frees them when
        // it is destroyed. The caller gets a plain pointer and must not delete it.
        owned.emplace_back(l);
        return l;
    }

    // Members are destroyed in reverse order of declaration, so the context declared first
    // outlives the recorder and the text drawer.
    bvtest::OffscreenGL gl;
    CGLRecorder recorder;
    CWindowFilter filter;
    CGLTextureText text;
    std::vector<std::unique_ptr<CLoad>> owned;
};

TEST_F(LoadDrawingTest, ANodalArrowPointsAtItsNodeWhateverItsSize)
{
    // Three different coordinates, none of them zero, so that a missing translation or two swapped
    // axes give a wrong position.
    CNode* at = node(30, 40, 50);
    struct Case
    {
        int direction;
        double magnitude;
        // The head is LW from the node and the tail another 2 LL behind it. For the force of -10
        // along Y at (30, 40, 50) the head is at y = 40 + 1 = 41 and the tail at y = 41 + 20 = 61:
        // the arrow stands above the node and points down at it.
        CPoint3D head, tail; // relative to the node
    };
    const Case cases[] = {
        {edY, -10.0, {0, LW, 0}, {0, LW + 2 * LL, 0}},   // turned 270 degrees about z
        {edY, 250.0, {0, -LW, 0}, {0, -LW - 2 * LL, 0}}, // the size does not change the length
        {edX, 5.0, {-LW, 0, 0}, {-LW - 2 * LL, 0, 0}},
        {edZ, -3.0, {0, 0, LW}, {0, 0, LW + 2 * LL}},
    };
    for (const Case& c : cases) {
        CNodalLoad load;
        load.node(at);
        load.direction(c.direction);
        load.magnitude(c.magnitude, 0);
        // The recorder gathers records until it is cleared; without this the second case would see
        // two arrows.
        recorder.clear();
        const GLint depth = stackDepth();
        CNodalLoadGlyph(&load).draw(nullptr, filter, &text);
        EXPECT_EQ(stackDepth(), depth);
        const auto a = arrows();
        ASSERT_EQ(a.size(), 1u) << c.direction << " " << c.magnitude;
        // The recorded length is that of the arrow alone, 20, without the gap of LW to the node.
        EXPECT_DOUBLE_EQ(a[0]->args[0], 2 * LL);
        EXPECT_FLOAT_EQ(float(a[0]->args[1]), 2 * SW);
        const CPoint3D n(30, 40, 50);
        // Subtracting the origin turns the offset point into a vector, which can then be added to
        // the node's position.
        EXPECT_TRUE(near3(headOf(*a[0]), n + (c.head - CPoint3D()))) << c.direction << " " << c.magnitude;
        EXPECT_TRUE(near3(tailOf(*a[0]), n + (c.tail - CPoint3D()))) << c.direction << " " << c.magnitude;
        ASSERT_EQ(texts().size(), 1);
        // The label keeps the sign of the magnitude although the arrow's direction already shows
        // it.
        EXPECT_EQ(texts()[0], Units::show(unForce, c.magnitude, 1));
    }
    // Here the turn itself is read from the glyph, not its effect in the recording. An unturned
    // arrow points along +X; 270 degrees about +Z takes that to (cos 270, sin 270) = (0, -1),
    // which is downward. A turn of -90 degrees would draw the same arrow, so only this check tells
    // the two apart.
    CNodalLoadGlyph turned(nullptr);
    {
        CNodalLoad load;
        load.node(at);
        load.direction(edY);
        load.magnitude(-10.0, 0);
        turned = CNodalLoadGlyph(&load);
        EXPECT_NEAR(turned.turnAngle, 1.5 * M_PI, 1e-6) << "270 degrees";
        EXPECT_TRUE(near3(CPoint3D() + turned.turnAxis, CPoint3D(0, 0, 1)));
    }
}

// A nodal moment has a solid moment arrow in place of the line arrow, and a settlement takes its
// label's unit from whether its direction is a translation or a rotation.
TEST_F(LoadDrawingTest, NodalMomentsAndSettlementsTakeTheirGlyphAndLabel)
{
    CNode* at = node(0, 0, 0);
    // A negative moment about Z is turned over: its z axis points along -Z.
    CNodalLoad moment;
    moment.node(at);
    moment.direction(edRZ);
    moment.magnitude(-2.0, 0);
    CNodalLoadGlyph(&moment).draw(nullptr, filter, &text);
    const auto m = recorder.of(QStringLiteral("DrawSolidMomentArrow"));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(near3(m[0]->toBase(CPoint3D(0, 0, 0)), CPoint3D(0, 0, 0))) << "centred on the node, no offset";
    // The local point (0, 0, 1) is one unit along the glyph's own axis. As the local origin maps
    // to the node at (0, 0, 0), its image is the axis direction itself.
    EXPECT_TRUE(near3(m[0]->toBase(CPoint3D(0, 0, 1)), CPoint3D(0, 0, -1)));
    EXPECT_EQ(texts(), QStringList{Units::show(unMoment, -2.0, 1)});

    struct Case
    {
        int direction;
        bool values;
        QString label; // empty: none
    };
    const Case cases[] = {
        {edY, true, Units::show(unSmallLength, -0.5, 1)},
        {edRX, true, Units::show(unAngle, -0.5, 1)},
        {edY, false, QString()},
    };
    for (const Case& c : cases) {
        CNodalLoad settlement;
        settlement.node(at);
        settlement.type(nlSettlement);
        settlement.direction(c.direction);
        settlement.magnitude(-0.5, 0);
        // Set in each round, on as well as off, because the three cases share one filter.
        filter.setFlag(CWindowFilter::showLoadValues, c.values);
        recorder.clear();
        CNodalLoadGlyph(&settlement).draw(nullptr, filter, &text);
        // The sum accepts either kind of arrow, since the table mixes translations with a
        // rotation; what counts is that one glyph is drawn even when its label is switched off.
        EXPECT_EQ(arrows().size() + recorder.of(QStringLiteral("DrawSolidMomentArrow")).size(), 1u);
        const auto t = recorder.of(QStringLiteral("Text"));
        if (c.label.isEmpty()) {
            EXPECT_TRUE(t.empty());
            continue;
        }
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0]->text, QStringList{c.label});
        // The recorder keeps arguments as plain numbers, so the text colour is cast back before it
        // is compared.
        EXPECT_EQ(COLORREF(t[0]->args[3]), ini.color().color(kColorSettlementLabels)) << "colour 31";
    }
}

// Checks both places where a diaphragm load can stand. The location node is at (100, 0, 0) and the
// centroid at about (66.7, 0, 33.3), so a glyph that used the wrong one would be found out.
TEST_F(LoadDrawingTest, ADiaphragmLoadStandsAtItsLocationNode)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    CNode* c = node(100, 0, 100);
    auto* d = new CRigidDiaphragm(1, 0.0);
    d->addNode(a), d->addNode(b), d->addNode(c);
    ASSERT_TRUE(theModel.add(d));
    CRigidDiaphragmLoad load;
    load.diaphragm(d);
    load.location(b);
    // Of the components only FX and RZ are given a value. The single line arrow and the single
    // moment arrow below show that a component without a value draws nothing.
    load.rdl_magnitude(-5.0, edX);
    load.rdl_magnitude(2.0, edRZ);
    const GLint depth = stackDepth();
    CDiaphragmLoadGlyph(&load).draw(nullptr, filter, &text);
    EXPECT_EQ(stackDepth(), depth);
    const auto x = arrows();
    ASSERT_EQ(x.size(), 1u) << "one arrow for FX";
    // The force is -5, yet the arrow runs from x = 90 to x = 100 along +X. Here the sign is shown
    // by the label alone, unlike the nodal arrow, which turns round with its sign.
    EXPECT_DOUBLE_EQ(x[0]->args[0], LL) << "of the fixed length, whatever the sign";
    EXPECT_FLOAT_EQ(float(x[0]->args[1]), SW + 2);
    EXPECT_TRUE(near3(headOf(*x[0]), CPoint3D(100, 0, 0)));
    EXPECT_TRUE(near3(tailOf(*x[0]), CPoint3D(100 - LL, 0, 0))) << "along +X";
    const auto mz = recorder.of(QStringLiteral("DrawLineMomentArrow"));
    ASSERT_EQ(mz.size(), 1u);
    EXPECT_TRUE(near3(mz[0]->toBase(CPoint3D()), CPoint3D(100, 0, 0)));
    // One string for each component that has a value, the force before the moment, each with the
    // name of its component in front.
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("FX: ") + Units::show(unForce, -5.0, 1),
                           QStringLiteral("RZ: ") + Units::show(unMoment, 2.0, 1)}));

    // Without a location node: at the centroid of the diaphragm's nodes; labels off keep the stack.
    load.location(nullptr);
    filter.setFlag(CWindowFilter::showLoadValues, false);
    recorder.clear();
    // A matrix left behind by each draw would make the depth differ by 50 at the end. OpenGL
    // guarantees room for only 32 model-view matrices, so such a leak would soon overflow the
    // stack in real use.
    for (int i = 0; i < 50; ++i)
        CDiaphragmLoadGlyph(&load).draw(nullptr, filter, &text);
    EXPECT_EQ(stackDepth(), depth);
    ASSERT_FALSE(arrows().empty());
    // The centroid of (0, 0, 0), (100, 0, 0) and (100, 0, 100): x = 200 / 3 and z = 100 / 3. The
    // first of the fifty arrows stands for the others.
    EXPECT_TRUE(near3(headOf(*arrows()[0]), CPoint3D(200.0 / 3, 0, 100.0 / 3), 1e-4));
    EXPECT_TRUE(texts().isEmpty());
}

// Each case draws one load and reads the row back: how many arrows, how long the first and the
// last are, how far the heads stay off the member, and whether the outline passes through the last
// tail.
TEST_F(LoadDrawingTest, MemberLoadRowsFollowTheirMagnitudes)
{
    // A member along X, 10 LL long; local y is global Y.
    CMember* beam = member(node(0, 0, 0), node(10 * LL, 0, 0));
    struct Case
    {
        const char* what;
        CMemberLoad* load;
        // One more than the number of intervals: 10 intervals over the member make 11 arrows.
        int arrows;
        // A downward load has negative lengths. Its heads are at y = LW = 1 and its tails at y =
        // LL = 10, which leaves LL - LW = 9 for the arrow. The upward load is the mirror image:
        // heads at y = -1, tails at y = -10, length +9.
        double firstLength, lastLength; // signed DrawLineArrow lengths
        double headY;                   // y of every non-zero arrow's head (global Y loads)
    };
    // In the linear case the larger end value, -5, gets the full length of 9 and the zero end gets
    // 0, so lengths show a share of the load's own largest value and not its absolute size. The
    // point load is drawn longer: 1.5 * 10 - 1 = 14.
    const Case cases[] = {
        {"uniform over 10 LL: 15 lowered to 10", memberLoad(beam, mlUniform, edY, true, -1.0, -1.0), 11, -(LL - LW),
         -(LL - LW), LW},
        {"linear 0 -> -5", memberLoad(beam, mlLinear, edY, true, 0.0, -5.0), 11, 0.0, -(LL - LW), LW},
        {"point load 1.5 LL", memberLoad(beam, mlPoint, edY, true, -7.0, 0), 1, -(1.5 * LL - LW), -(1.5 * LL - LW), LW},
        {"upward uniform", memberLoad(beam, mlUniform, edY, true, 3.0, 3.0), 11, LL - LW, LL - LW, -LW},
    };
    for (const Case& c : cases) {
        recorder.clear();
        const GLint depth = stackDepth();
        CMemberLoadGlyph glyph(c.load);
        // The last argument forces the drawing of a load whose type is switched off. It is false
        // here, so the row appears because the filter allows it.
        glyph.draw(filter, nullptr, &text, false);
        EXPECT_EQ(stackDepth(), depth) << c.what;
        const auto a = arrows();
        ASSERT_EQ(int(a.size()), c.arrows) << c.what;
        EXPECT_NEAR(a.front()->args[0], c.firstLength, 1e-6) << c.what;
        EXPECT_NEAR(a.back()->args[0], c.lastLength, 1e-6) << c.what;
        // An arrow of length 0, such as the first of the linear load, is left out of this check.
        for (const CGLRecord* r : a)
            if (r->args[0] != 0)
                EXPECT_NEAR(headOf(*r).y, c.headY, 1e-6) << c.what << ": heads LW from the member";
        // The tails lie |s| L from the axis and the outline runs through them.
        const auto lines = recorder.of(QStringLiteral("Lines"));
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // The outline's second point must be the tail of the last arrow, so the line closes the
        // row at its far end whatever the length there.
        EXPECT_NEAR(lines[0]->toBase(lines[0]->points[1]).y, tailOf(*a.back()).y, 1e-6) << c.what;
    }
    // The linear load's label joins its two values.
    recorder.clear();
    // With equal end values a single value is written, as the projected load in the next test
    // shows; the arrow sign joins the two only when they differ.
    CMemberLoadGlyph(cases[1].load).draw(filter, nullptr, &text, false);
    EXPECT_EQ(texts(),
              QStringList{Units::show(unForcePerLength, 0.0, 1) + QStringLiteral(" -> ")
                          + Units::show(unForcePerLength, -5.0, 1)});
    // The point load stands at its offset.
    CMemberLoad* point = memberLoad(beam, mlPoint, edY, true, -7.0, 0);
    // The load is taken off full length and moved to 40 on a member of 100. That is neither an end
    // nor the middle, so a glyph that ignored the offset could not pass by chance.
    point->setFullLength(false);
    point->offset(40.0, 0);
    recorder.clear();
    CMemberLoadGlyph(point).draw(filter, nullptr, &text, false);
    ASSERT_EQ(arrows().size(), 1u);
    EXPECT_NEAR(headOf(*arrows()[0]).x, 40.0, 1e-6);
}

// Each block draws one kind of load on the same beam and clears the recorder first. The order of
// the last blocks matters, because the type switch and the arrow size they change are not put back
// within the test.
TEST_F(LoadDrawingTest, MemberLoadDirectionsKindsAndSwitches)
{
    CMember* beam = member(node(0, 0, 0), node(10 * LL, 0, 0));
    {
        // A global X load on a member along X stands LW aside along local y.
        recorder.clear();
        CMemberLoadGlyph(memberLoad(beam, mlUniform, edX, true, 2.0, 2.0)).draw(filter, nullptr, &text, false);
        ASSERT_EQ(arrows().size(), 11u);
        for (const CGLRecord* r : arrows())
            EXPECT_NEAR(headOf(*r).y, LW, 1e-6);
    }
    {
        // A local axial load: along the member, LW off it, no outline.
        recorder.clear();
        CMemberLoadGlyph(memberLoad(beam, mlUniform, edX, false, 2.0, 2.0)).draw(filter, nullptr, &text, false);
        ASSERT_EQ(arrows().size(), 11u);
        // One arrow of the row is enough here: head and tail at the same height, y = LW, mean that
        // it runs parallel to the member.
        EXPECT_NEAR(headOf(*arrows()[3]).y, LW, 1e-6);
        EXPECT_NEAR(tailOf(*arrows()[3]).y, LW, 1e-6) << "along the member";
        EXPECT_TRUE(recorder.of(QStringLiteral("Lines")).empty());
    }
    {
        // A local y load on a member along X: like a global Y load.
        recorder.clear();
        CMemberLoadGlyph(memberLoad(beam, mlUniform, edY, false, -1.0, -1.0)).draw(filter, nullptr, &text, false);
        ASSERT_EQ(arrows().size(), 11u);
        EXPECT_NEAR(headOf(*arrows()[0]).y, LW, 1e-6);
        // The head is at 1 and the arrow 9 long, so the tail ends at 10, just as for a global Y
        // load.
        EXPECT_NEAR(tailOf(*arrows()[0]).y, LL, 1e-6);
        EXPECT_EQ(recorder.of(QStringLiteral("Lines")).size(), 1u);
    }
    {
        // Wind: wavy lines, the load's own description as label.
        CMemberLoad* wind = memberLoad(beam, mlWind, edZ, true, 0, 0);
        wind->setWindPressure(0.001);
        recorder.clear();
        CMemberLoadGlyph(wind).draw(filter, nullptr, &text, false);
        EXPECT_TRUE(arrows().empty());
        EXPECT_EQ(recorder.of(QStringLiteral("DrawWiggleLine")).size(), 11u);
        // The expected text is asked of the load itself, with the list() arguments the label is
        // expected to match, so the test does not depend on the wording of the description.
        EXPECT_EQ(texts(), QStringList{wind->list(7, -1, 0, 0, 1)});
    }
    {
        // Ice without thickness: arrows, denser (up to 21) and 0.8 times as wide.
        CMemberLoad* ice = memberLoad(beam, mlIce, edY, true, 0, 0);
        ice->setIceThickness(0.0);
        recorder.clear();
        CMemberLoadGlyph(ice).draw(filter, nullptr, &text, false);
        ASSERT_EQ(arrows().size(), 21u);
        // 0.8 * 2 = 1.6, narrower to suit a row with twice as many intervals.
        EXPECT_FLOAT_EQ(float(arrows()[0]->args[1]), 0.8f * SW);
        EXPECT_TRUE(recorder.of(QStringLiteral("DrawWiggleLine")).empty());
    }
    {
        CMemberLoad* projected = memberLoad(beam, mlUniform, edY, true, -1.0, -1.0);
        projected->onProjectedLength(true);
        recorder.clear();
        CMemberLoadGlyph(projected).draw(filter, nullptr, &text, false);
        // The note about projected length follows the value and its unit. Both end values are -1,
        // so only one is written.
        EXPECT_EQ(texts(), QStringList{Units::show(unForcePerLength, -1.0, 1) + QStringLiteral(" (proj.)")});
    }
    {
        // A temperature gradient: two pairs of opposed arrows; a change: one pair.
        recorder.clear();
        CMemberLoadGlyph(memberLoad(beam, mlTempGradient, edY, false, 30.0, 30.0)).draw(filter, nullptr, &text, false);
        EXPECT_EQ(arrows().size(), 4u);
        recorder.clear();
        CMemberLoadGlyph(memberLoad(beam, mlTempChange, edY, false, 30.0, 30.0)).draw(filter, nullptr, &text, false);
        const auto pair = arrows();
        ASSERT_EQ(pair.size(), 2u);
        // Expansion: both arrows point away from mid-span.
        EXPECT_GT(headOf(*pair[0]).x, 50.0);
        EXPECT_GT(headOf(*pair[0]).x, tailOf(*pair[0]).x);
        EXPECT_LT(headOf(*pair[1]).x, 50.0);
        EXPECT_LT(headOf(*pair[1]).x, tailOf(*pair[1]).x);
        EXPECT_EQ(texts(), QStringList{Units::show(unTemperatureChange, 30.0, 1)});
    }
    {
        // The type's switch off: nothing, unless forced (generated loads), and the label still
        // follows the switch.
        filter.setFlag(CWindowFilter::showMemberUniformLoads, false);
        CMemberLoad* uniform = memberLoad(beam, mlUniform, edY, true, -1.0, -1.0);
        recorder.clear();
        CMemberLoadGlyph(uniform).draw(filter, nullptr, &text, false);
        EXPECT_TRUE(arrows().empty());
        EXPECT_TRUE(texts().isEmpty());
        // No clear is needed before this draw, as the checks above have just shown the recorder to
        // be empty; the 11 arrows all come from the forced draw.
        CMemberLoadGlyph(uniform).draw(filter, nullptr, &text, true);
        EXPECT_EQ(arrows().size(), 11u);
        EXPECT_TRUE(texts().isEmpty());
    }
    {
        // Zero magnitudes: arrows of length 0, no division by zero.
        recorder.clear();
        CMemberLoadGlyph(memberLoad(beam, mlLinear, edY, true, 0.0, 0.0)).draw(filter, nullptr, &text, true);
        // Lengths are a share of the largest magnitude, which is 0 here. An unguarded 0 / 0 would
        // give NaN, and NaN is not equal to 0.0, so this comparison would catch it.
        for (const CGLRecord* r : arrows())
            EXPECT_EQ(r->args[0], 0.0);
    }
    {
        // No drawing sizes yet (before the first frame): nothing, rather than lengths of 0 / 0.
        ini.graphics().arrowSize = 0.0f;
        recorder.clear();
        // Forced, because the switch for uniform loads is still off from the block above. Without
        // that the row would be missing for the wrong reason and the check would prove nothing
        // about the arrow size.
        CMemberLoadGlyph(memberLoad(beam, mlUniform, edY, true, -1.0, -1.0)).draw(filter, nullptr, &text, true);
        EXPECT_TRUE(arrows().empty());
    }
}

// The area is a square of side 100 in the plane y = 0. The load changes sign half-way along X,
// which splits the drawn band on two of its edges and leaves it whole on the other two.
TEST_F(LoadDrawingTest, AnAreaLoadBandMeetsItsEdgeWhereTheLoadChangesSign)
{
    CChain boundary;
    for (const auto& p :
         {CCoordinate(0, 0, 0), CCoordinate(100, 0, 0), CCoordinate(100, 0, 100), CCoordinate(0, 0, 100)})
        boundary.addPoint(p);
    auto* area = new CArea(boundary);
    ASSERT_TRUE(theController.add(area));
    CAreaLoad load;
    load.area(area);
    load.loadType(CAreaLoad::altLinear);
    load.loadDirection(CVector3D(0, -1, 0));
    CVector3D points[3] = {CVector3D(0, 0, 0), CVector3D(100, 0, 0), CVector3D()};
    // The w of a point holds the load's magnitude there: 1 at x = 0 and -1 at x = 100. Varying
    // linearly, the load is 0 at x = 50, and that is where the band has to meet the edge.
    points[0].w = 1.0, points[1].w = -1.0;
    load.setMagnitudes(points);
    // Checked first, because the arrow and triangle counts below depend on it. Corner 2 lies at x
    // = 100 and so must carry -1.
    ASSERT_NEAR(load.nodeChainMagnitude(2), -1.0, 1e-9);

    // Four arrows on each of four edges would be 16. On each of the two edges along X one of them
    // falls on x = 50, where the load is 0, and is left out: 16 - 2 = 14.
    CAreaLoadGlyph(&load).draw(nullptr, filter, &text);
    // Four arrows per edge but the zero points (t = 2 on the two edges along X).
    EXPECT_EQ(recorder.of(QStringLiteral("DrawLineArrow2")).size(), 14u);
    // The edge along X meets the band at its middle: two triangles there.
    int triangles = 0;
    // Only faces of three points are looked at: a band that narrows to nothing at the zero point
    // ends in a triangle with one corner there.
    for (const CGLRecord* r : recorder.of(QStringLiteral("Face")))
        if (r->points.size() == 3) {
            ++triangles;
            const bool atZero = std::any_of(r->points.begin(), r->points.end(), [](const CPoint3D& p) {
                return near3(p, CPoint3D(50, 0, 0)) || near3(p, CPoint3D(50, 0, 100));
            });
            EXPECT_TRUE(atZero);
        }
    EXPECT_EQ(triangles, 4) << "two on each edge that crosses zero";
    EXPECT_EQ(recorder.of(QStringLiteral("Surface")).size(), 1u);
    EXPECT_EQ(texts().size(), 1);

    // In wire-frame: the arrows alone.
    g_bDrawWireframe = true;
    // Without the clear, the faces recorded while shaded would still be there and the checks below
    // would fail.
    recorder.clear();
    CAreaLoadGlyph(&load).draw(nullptr, filter, &text);
    EXPECT_EQ(recorder.of(QStringLiteral("DrawLineArrow2")).size(), 14u);
    EXPECT_TRUE(recorder.of(QStringLiteral("Face")).empty());
    EXPECT_TRUE(recorder.of(QStringLiteral("Surface")).empty());

    // Points out of one plane, and generated loads out of date: nothing.
    g_bDrawWireframe = false;
    CChain bent = boundary;
    // Lifting one corner by 40 while the other three stay at y = 0 leaves no plane through all
    // four.
    bent.point(3)->y(40);
    CArea* warped = new CArea(bent);
    ASSERT_TRUE(theModel.add(warped)) << "the controller refuses it; a file may still hold one";
    load.area(warped);
    recorder.clear();
    CAreaLoadGlyph(&load).draw(nullptr, filter, &text);
    // The whole recording is looked at, not just the arrows, so a label without its load would
    // fail as well.
    EXPECT_TRUE(recorder.records.empty());
    load.area(area);
    // The flat area is back, so an empty recording now comes from the generated-loads switch and
    // not from the warped shape. The recorder was empty a moment ago and needs no clear.
    filter.setFlag(CWindowFilter::showGeneratedLoads, true);
    CAreaLoadGlyph(&load).draw(nullptr, filter, &text);
    EXPECT_TRUE(recorder.records.empty());
}

// With "Generated Loads" on, an area load shows the member loads the analysis makes of it: a
// one-way floor between two beams shows a row of arrows on each of those beams, none on the area.
// Open: the generated member loads are drawn with their heads off the beams' plane.
TEST_F(LoadDrawingTest, GeneratedLoadsStandOnTheBeamsThatCarryTheArea)
{
    CNode* c[4] = {node(0, 0, 0), node(100, 0, 0), node(100, 0, 100), node(0, 0, 100)};
    // The remainder joins the last corner back to the first, which gives four beams round the
    // area.
    for (int k = 0; k < 4; ++k)
        member(c[k], c[(k + 1) % 4]);
    CChain boundary;
    for (const CNode* n : c)
        boundary.addPoint(CCoordinate(n->x(), n->y(), n->z()));
    auto* area = new CArea(boundary);
    area->isOneWay(true);
    area->usesGlobalSpanDirection(true);
    // The area spans along global Z, so it hands its load to the two beams across the span: those
    // along X, at z = 0 and z = 100. The two beams along Z get none.
    area->globalSpanDirection(ecZ);
    ASSERT_TRUE(theController.add(area));
    CAreaLoad load;
    load.area(area);
    load.loadDirection(CVector3D(0, -1, 0));
    load.magnitude(0.001, 0);
    filter.setFlag(CWindowFilter::showGeneratedLoads, true);
    CAreaLoadGlyph(&load).draw(nullptr, filter, &text);
    // Asked before the arrows are looked at. Without generated loads there would be no row, and a
    // check of its arrows would say nothing.
    ASSERT_TRUE(load.generatedLoadsAreUpToDate());
    ASSERT_GT(load.generatedMemberLoadCount(), 0);
    const auto rows = arrows();
    ASSERT_FALSE(rows.empty());
    // Every arrow stands on one of the beams along X (z = 0 or z = 100), pointing down at it. Like
    // the arrows of any member load, its head stops LW short of the member's axis.
    for (const CGLRecord* r : rows) {
        const CPoint3D head = headOf(*r);
        EXPECT_NEAR(head.y, LW, 1e-6);
        EXPECT_TRUE(std::abs(head.z) < 1e-6 || std::abs(head.z - 100.0) < 1e-6) << head.z;
        // A tail higher than its head means that the arrow points down, as the load does.
        EXPECT_GT(tailOf(*r).y, head.y);
    }
    EXPECT_TRUE(recorder.of(QStringLiteral("Surface")).empty());
}

TEST_F(LoadDrawingTest, PlateAndSideLoads)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    CNode* c = node(100, 0, 100);
    CNode* d = node(0, 0, 100);
    auto* plate = new CPlanar(a, b, c, d);
    ASSERT_TRUE(theController.add(plate));
    CPlanarLoad pressure;
    pressure.planar(plate);
    pressure.magnitude(-0.01, 0);
    CPlateLoadGlyph(&pressure).draw(filter, nullptr, &text, false);
    // 100 / LL * 1.5 = 15, lowered to 10: 11 arrows on each of four edges, all of length LL.
    const auto arrows2 = recorder.of(QStringLiteral("DrawLineArrow2"));
    ASSERT_EQ(arrows2.size(), 44u);
    // This kind of arrow is recorded by its two end points and not by a length, so the length is
    // measured between them.
    for (const CGLRecord* r : arrows2)
        EXPECT_NEAR(r->points[0].distance_to(r->points[1]), LL, 1e-6);
    EXPECT_EQ(texts(), QStringList{Units::show(unPressure, -0.01, 1)});
    // A triangle has three edges; a generated load is labelled with its switch off.
    auto* triangle = new CPlanar(a, b, c, nullptr);
    ASSERT_TRUE(theController.add(triangle));
    pressure.planar(triangle);
    filter.setFlag(CWindowFilter::showPlatePressureLoads, false);
    recorder.clear();
    // Forced with its switch off, a plate load still gets its label. A member load drawn in the
    // same way gets none, as the test of the switches above shows.
    CPlateLoadGlyph(&pressure).draw(filter, nullptr, &text, true);
    EXPECT_EQ(recorder.of(QStringLiteral("DrawLineArrow2")).size(), 33u);
    EXPECT_EQ(texts().size(), 1);

    // A side load along a side parallel to its direction stands LW beside it.
    auto* side = new CAreaSide(CCoordinate(0, 0, 0), CCoordinate(100, 0, 0));
    ASSERT_TRUE(theController.add(side));
    CAreaSideLoad along;
    along.side(side);
    // The load runs along X, just like the side. Without the step aside its arrows would lie on
    // the side itself and hide in its line.
    along.direction(edX);
    along.magnitude(4.0, 0);
    recorder.clear();
    CSideLoadGlyph(&along).draw(nullptr, filter, &text);
    ASSERT_EQ(arrows().size(), 11u);
    for (const CGLRecord* r : arrows())
        EXPECT_NEAR(headOf(*r).y, LW, 1e-6);
    // The label of this side load is written as a force, not as a force per length like that of a
    // uniform member load.
    EXPECT_EQ(texts(), QStringList{Units::show(unForce, 4.0, 1)});
}

// Covers the truck with its label, a load with no axles, and a lane far longer than the view.
TEST_F(LoadDrawingTest, AMovingLoadShowsItsTruckOnItsMember)
{
    CMember* beam = member(node(0, 0, 0), node(1.5 * LL, 0, 0));
    CTruck truck(trUser);
    truck.addAxleLoad(-8.0, 0.0);
    // The second axle stands far beyond the end of this member, which is 15 long; one wheel is
    // drawn all the same, not one for each axle.
    truck.addAxleLoad(-32.0, 168.0);
    truck.uniformLoad(-0.05);
    CMovingLoad load(QStringLiteral("Truck"), *beam);
    load.setTruck(truck);
    load.setReversible(false);
    CMovingLoadGlyph glyph(&load);
    // The label is put together from parts in a fixed order: the axles, the direction of travel,
    // the lane load. The direction and lane parts bring their own trailing space, so the whole
    // ends in one.
    EXPECT_EQ(glyph.labelText(),
              QStringLiteral("Axle 1") + Units::show(unForce, -8.0, 1) + QStringLiteral(" Axle 2")
                  + Units::show(unForce, -32.0, 1) + QStringLiteral(" One-way Lane Load ")
                  + Units::show(unForcePerLength, -0.05, 1) + QStringLiteral(" "));
    const GLint depth = stackDepth();
    glyph.draw(filter, nullptr, &text);
    EXPECT_EQ(stackDepth(), depth);
    // One travel arrow, the wheel's arrow and a lane row of 4 (k raised to 3).
    const auto a = arrows();
    // 1 travel arrow + 1 wheel arrow + 4 lane arrows = 6; three intervals make four arrows.
    ASSERT_EQ(a.size(), 6u);
    // The member is 15 long with its middle at 7.5, so the head is at x = 7.5 - 5 = 2.5 and y =
    // 10.
    EXPECT_TRUE(near3(headOf(*a[0]), CPoint3D(0.75 * LL - 0.5 * LL, LL, 0)))
        << "travel arrow LL above, its head LL/2 before mid-span";
    EXPECT_EQ(recorder.of(QStringLiteral("DrawSolidCircle")).size(), 1u);
    // Starts at 2 to pass over the travel arrow and the wheel's arrow, which come first in the
    // recording.
    for (size_t i = 2; i < a.size(); ++i)
        EXPECT_NEAR(tailOf(*a[i]).y - headOf(*a[i]).y, LL, 1e-6) << "lane arrows point down";

    // Without axles: no travel arrows and no wheel; reversible.
    load.setTruck(CTruck(trUser));
    load.setReversible(true);
    recorder.clear();
    CMovingLoadGlyph(&load).draw(filter, nullptr, &text);
    EXPECT_TRUE(recorder.of(QStringLiteral("DrawSolidCircle")).empty());
    EXPECT_TRUE(arrows().empty());
    EXPECT_EQ(CMovingLoadGlyph(&load).labelText(), QStringLiteral("Reversible "));

    // A lane a million LL long: its row keeps the count rule, but only the arrows in the view
    // (400 model units wide here) are drawn.
    CMember* bridge = member(node(-5.0e6 * LL, 0, 0), node(5.0e6 * LL, 0, 0));
    CTruck lane(trUser);
    lane.uniformLoad(-0.05);
    CMovingLoad long_(QStringLiteral("Lane"), *bridge);
    long_.setTruck(lane);
    recorder.clear();
    CMovingLoadGlyph(&long_).draw(filter, nullptr, &text);
    const auto row = arrows();
    // The view is 400 / 10 = 40 LL wide, and a margin of 5 LL on each side makes 50 LL. Between 41
    // and 59 arrows is about one per LL, so the spacing stays that of the whole row and is not
    // stretched to fit the view.
    EXPECT_GT(row.size(), 40u);
    EXPECT_LT(row.size(), 60u);
    for (const CGLRecord* r : row)
        EXPECT_LT(std::abs(headOf(*r).x), 200 + 5 * LL) << "within the view and its margin";
}

} // namespace

namespace {

using bvtest::shownView;

// Tests the scene's load passes through a real view and a load case held by the model, where
// LoadDrawingTest draws single glyphs. SetUp builds the case "Dead", and a test picks it through
// the view's filter; the scene takes the filter over when the next frame is drawn.
class LoadPassTest : public bvtest::ProjectFixture
{
protected:
    // A beam along X with a downward uniform load and a node with a nodal load in "Dead", and a
    // combination of it.
    void SetUp() override
    {
        ProjectFixture::SetUp();
        a = node(0, 0, 0);
        b = node(240, 0, 0);
        beam = member(a, b);
        dead = serviceCase(QStringLiteral("Dead"));
        auto* l = new CMemberLoad;
        l->member(beam);
        l->type(mlUniform);
        l->direction(edY);
        l->setGlobal(true);
        l->magnitude(-1.0, 0);
        ASSERT_TRUE(theController.add(dead, l));
        uniform = l;
        auto* n = new CNodalLoad;
        n->node(b);
        n->direction(edX);
        n->magnitude(3.0, 0);
        ASSERT_TRUE(theController.add(dead, n));
        nodal = n;
        combination = new CFactoredCase(QStringLiteral("Combination"));
        ASSERT_TRUE(theController.add(combination));
    }
    // The colours of the member-load arrows drawn in the next frame of the view.
    std::vector<COLORREF> arrowColours(CGraphicView& view)
    {
        view.makeCurrent();
        CGLRecorder recorder;
        // The recorder is a local variable. It is installed for this one frame and taken out
        // before the function returns, as a later frame would otherwise write to a recorder that
        // is gone.
        SetGLRecorder(&recorder);
        view.update();
        // Renders the frame at once, so the recorder is full when the call returns. The context is
        // made current again afterwards because grabbing may leave another one bound.
        view.grabFramebuffer();
        view.makeCurrent();
        SetGLRecorder(nullptr);
        std::vector<COLORREF> out;
        // The view draws nodal arrows too, so the member-load arrows are told apart by their
        // width: the line width itself, or 1 if that is larger, against twice the line width for a
        // nodal force. Colours are recorded from 0 to 1 and rounded back to bytes, as cutting off
        // could turn 254.99 into 254.
        for (const CGLRecord* r : recorder.of(QStringLiteral("DrawLineArrow")))
            if (r->args[1] == double(ini.graphics().lineWidth)
                || r->args[1] == double(std::max(1.0f, ini.graphics().lineWidth)))
                out.push_back(RGB(std::lround(r->colour[0] * 255), std::lround(r->colour[1] * 255),
                                  std::lround(r->colour[2] * 255)));
        return out;
    }

    // Plain pointers to objects handed to the controller; the fixture never deletes them.
    CNode* a = nullptr;
    CNode* b = nullptr;
    CMember* beam = nullptr;
    CServiceCase* dead = nullptr;
    CLoadCase* combination = nullptr;
    CMemberLoad* uniform = nullptr;
    CNodalLoad* nodal = nullptr;
};

// Walks one load through the states of the selection rule and then changes the case. Each call of
// arrowColours() draws a new frame, which is what brings a change of the filter or the selection
// into the scene.
TEST_F(LoadPassTest, OnlyAServiceCaseShowsLoadsInTheColoursOfTheSelectionRule)
{
    auto view = shownView(400, 300);
    view->filter().setLoadCase(dead);
    ASSERT_EQ(view->scene().serviceCase(), nullptr) << "the scene takes the filter at the next frame";
    const COLORREF plain = ini.color().color(kColorMemberLoads);
    std::vector<COLORREF> colours = arrowColours(*view);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), plain);
    EXPECT_EQ(view->scene().serviceCase(), dead);

    uniform->select();
    colours = arrowColours(*view);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), InverseColor(plain)) << "selected: inverse";

    // The flag stays on for the rest of the test. It turns the rule round: a selected load now
    // keeps its normal colour, and the unselected one gives way to the un-highlighted colour.
    view->filter().setFlag(CWindowFilter::highlightReport, true);
    colours = arrowColours(*view);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), plain) << "highlighted and selected: the kind's colour";
    uniform->unSelect();
    colours = arrowColours(*view);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), ini.color().color(kColorUnHighlighted)) << "highlighted, not selected";

    // A combination shows no load of any kind.
    view->filter().setLoadCase(combination);
    EXPECT_TRUE(arrowColours(*view).empty());
    EXPECT_EQ(view->scene().serviceCase(), nullptr);
    // Nor does a case that is gone.
    view->filter().setLoadCase(dead);
    // Shows that the case draws again before it is removed, so the empty result afterwards can
    // only come from the removal.
    EXPECT_FALSE(arrowColours(*view).empty());
    ASSERT_TRUE(theController.remove(dead));
    EXPECT_TRUE(arrowColours(*view).empty());
}

// Two matters in one view: load glyphs are rebuilt when a switch changes but not when the view
// turns, and the pick pass gives each load a name of its own.
TEST_F(LoadPassTest, LoadGlyphsAreCompiledAndNamedOneByOne)
{
    // Two diaphragm loads: the second is named (27 << 24) | 2.
    auto* diaphragm = new CRigidDiaphragm(1, 0.0);
    diaphragm->addNode(a), diaphragm->addNode(b);
    ASSERT_TRUE(theModel.add(diaphragm));
    for (CNode* at : {a, b}) {
        auto* l = new CRigidDiaphragmLoad;
        l->diaphragm(diaphragm);
        l->location(at);
        l->rdl_magnitude(5.0, edZ);
        ASSERT_TRUE(theController.add(dead, l));
    }
    auto view = shownView(400, 300);
    view->filter().setLoadCase(dead);
    view->update();
    view->grabFramebuffer();
    // Counted after the first frame, which builds the glyphs, so that a later rise means a new
    // build.
    const int rebuilt = view->scene().rebuilds();
    view->rotateY(20);
    view->update();
    view->grabFramebuffer();
    EXPECT_EQ(view->scene().rebuilds(), rebuilt) << "turning replays the load glyphs";
    view->filter().setFlag(CWindowFilter::showMemberUniformLoads, false);
    view->update();
    view->grabFramebuffer();
    EXPECT_GT(view->scene().rebuilds(), rebuilt) << "a switch rebuilds them";
    // Put back for the pick pass below, which expects to find the uniform member load.
    view->filter().setFlag(CWindowFilter::showMemberUniformLoads, true);

    // The pick pass names each load: kind x 2^24 + index.
    view->makeCurrent();
    view->camera().applyProjection();
    CGraphicScene& scene = view->scene();
    scene.setFilter(view->filter());
    scene.setPickCulling(false);
    std::vector<std::uint32_t> buffer(8192);
    // Picking works on a copy, so narrowing the projection to the pick box leaves the view's own
    // camera as it was.
    CViewCamera camera = view->camera();
    // The box is centred at (200, 150) and is 400 by 300, the size of the whole view, so a load
    // can be hit wherever it is shown. The buffer has to live until endPick() has read it.
    camera.beginPick(200, 150, 400, 300, int(buffer.size()), buffer.data());
    scene.setCamera(camera);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    scene.drawForPick(view.get());
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    CHitRecordCollection hits;
    camera.endPick(buffer.data(), hits);
    bool memberLoad = false, nodalLoad = false, secondDiaphragmLoad = false;
    for (int i = 0; i < hits.count(); ++i) {
        EXPECT_EQ(hits.record(i).names.size(), 1u) << "one name a load";
        for (std::uint32_t name : hits.record(i).names) {
            // Indices count from 1 within a kind, so the beam's uniform load is member load 1 and
            // the nodal load is nodal load 1.
            memberLoad = memberLoad || name == PickName(pickMemberLoad, 1);
            nodalLoad = nodalLoad || name == PickName(pickNodalLoad, 1);
            // Written out instead of built with PickName(), which ties the test to the layout
            // itself: 27 * 2^24 + 2 = 452984834.
            secondDiaphragmLoad = secondDiaphragmLoad || name == ((27u << 24) | 2u);
        }
    }
    EXPECT_TRUE(memberLoad);
    EXPECT_TRUE(nodalLoad);
    EXPECT_TRUE(secondDiaphragmLoad);
    view->doneCurrent();
}

// Looks at real pixels: the load is painted pure red, what could disturb the count is switched
// off, and red pixels are counted on each side of the beam.
TEST_F(LoadPassTest, ADownwardLoadStandsAboveTheBeam)
{
    ini.color().setColor(kColorMemberLoads, RGB(255, 0, 0));
    auto view = shownView(500, 400);
    view->filter().setLoadCase(dead);
    view->filter().setFlag(CWindowFilter::showLoadValues, false);
    view->filter().setFlag(CWindowFilter::showNodalLoads, false);
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->filter().setFlag(CWindowFilter::showAxes, false);
    view->zoomExtents(false);
    view->update();
    const QImage image = view->grabFramebuffer();
    view->makeCurrent();
    // The projection has to be in force before the ends of the beam can be turned into pixel
    // positions, and it must be the one the picture was drawn with, so the camera is not moved in
    // between.
    view->camera().applyProjection();
    const QPointF left = bvtest::projected(0, 0, 0);
    const QPointF right = bvtest::projected(240, 0, 0);
    view->doneCurrent();
    int above = 0, below = 0;
    // Image rows count downwards, so a smaller y is higher on the screen. Pixels within one row of
    // the beam count as above, which leaves room for rounding. The height of the left end serves
    // for the whole beam, so the view has to show it level.
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(left.x()); x <= int(right.x()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                (y < left.y() - 1 ? above : y > left.y() + 1 ? below : above) += 1;
        }
    EXPECT_GT(above, 50) << "arrows and outline above the beam";
    EXPECT_EQ(below, 0);
}

} // namespace

namespace {

// Adds nothing to the base fixture, so the model holds just what the frame generator builds.
class EveryLoadKindTest : public bvtest::ProjectFixture
{};

// The generated frame's case of every load kind, stepped to with the Down key as a user would,
// draws a glyph of each kind; the pictures of the manual come from it on request.
TEST_F(EveryLoadKindTest, TheGeneratedCaseShowsEveryKindOfLoad)
{
    bvbench::FrameProject frame;
    frame.bays = 2;
    frame.storeys = 2;
    frame.everyLoadKind = true;
    QString why;
    ASSERT_TRUE(bvbench::buildFrameProject(frame, &why)) << why.toStdString();
    auto view = bvtest::shownView(1100, 800);
    view->setFocus();
    // At the start the view may have no load case, so the pointer is tested before the name. The
    // ASSERT ends the test after five presses, as the loop would otherwise never stop if the case
    // were missing.
    for (int presses = 0; !view->loadCase() || view->loadCase()->name() != QStringLiteral("Every Load Kind");
         ++presses) {
        ASSERT_LT(presses, 5) << "Down steps through the cases";
        QTest::keyClick(view.get(), Qt::Key_Down);
    }
    view->filter().setFlag(CWindowFilter::showTitle, false);
    view->rotateY(215);
    view->rotateX(25);
    // Kept for the third picture, which returns to this direction after the roof has been looked
    // at from above.
    const CPoint3D overview = view->camera().angles;
    // Zoomed after turning, because the extents on the screen depend on the direction of view.
    view->zoomExtents(false);
    view->camera().scaleZoom(0.8);
    view->makeCurrent();
    // One recorder serves all three pictures. It is taken out between them, so that the frames and
    // projections in between leave no records, and it is cleared before the second and third.
    CGLRecorder recorder;
    SetGLRecorder(&recorder);
    view->update();
    const QImage members = view->grabFramebuffer();
    view->makeCurrent();
    SetGLRecorder(nullptr);
    struct Kind
    {
        const char* primitive;
        const char* what;
    };
    for (const Kind& k : {Kind{"DrawLineArrow", "member, nodal, moving and diaphragm arrows"},
                          Kind{"DrawSolidMomentArrow", "none: the nodal load is a force"},
                          Kind{"DrawLineMomentArrow", "the diaphragm's moment"}, Kind{"DrawWiggleLine", "wind and ice"},
                          Kind{"DrawSolidCircle", "the truck's wheel"}, Kind{"DrawLineArrow2", "plate and area arrows"},
                          Kind{"Text", "labels"}}) {
        // The one primitive expected to be missing is marked by its description, and this
        // comparison needs the very same text as the table; changing only one of the two would
        // turn the expectation round.
        const bool expected = std::string(k.what) != "none: the nodal load is a force";
        EXPECT_EQ(!recorder.of(QString::fromLatin1(k.primitive)).empty(), expected) << k.primitive << ": " << k.what;
    }
    EXPECT_TRUE(recorder.of(QStringLiteral("Face")).empty()) << "no load surface outside Picture View";

    // The roof from above, in Picture View.
    view->rotateX(-50);
    view->zoomExtents(false);
    view->makeCurrent();
    view->camera().applyProjection();
    const double roof = frame.storeys * frame.storeyHeight, far = frame.bays * frame.bayWidth;
    const QPointF corners[] = {bvtest::projected(0, roof, 0), bvtest::projected(far, roof, 0),
                               bvtest::projected(far, roof, far), bvtest::projected(0, roof, far)};
    // united() ignores a rectangle whose width and height are both zero, so each corner is given a
    // size of 1 by 1 to be counted.
    QRectF box(corners[0], QSizeF());
    for (const QPointF& p : corners)
        box = box.united(QRectF(p, QSizeF(1, 1)));
    view->doneCurrent();
    box.adjust(-60, -60, 60, 60);
    // The box is in pixels of the projection applied just above. Moving the camera between
    // measuring the corners and this call would zoom to the wrong place.
    view->camera().zoomToRect(int(box.left()), int(box.top()), int(box.right()), int(box.bottom()));
    view->filter().setFlag(CWindowFilter::pictureView, true);
    view->makeCurrent();
    SetGLRecorder(&recorder);
    recorder.clear();
    view->update();
    const QImage rendered = view->grabFramebuffer();
    view->makeCurrent();
    SetGLRecorder(nullptr);
    EXPECT_FALSE(recorder.of(QStringLiteral("Face")).empty()) << "the area load's band";
    EXPECT_EQ(recorder.of(QStringLiteral("Surface")).size(), 1u);

    // Close to the truck's member.
    const CMember* path = nullptr;
    // The moving loads are reached through the service case, so the view's case is checked to be
    // one. The count of 1 is checked next, before movingLoad(1), whose index starts at 1.
    const auto* sc = dynamic_cast<const CServiceCase*>(view->loadCase());
    ASSERT_NE(sc, nullptr);
    ASSERT_EQ(sc->movingLoads(), 1);
    path = sc->movingLoad(1)->member();
    ASSERT_NE(path, nullptr);
    // As in the overview.
    view->filter().setFlag(CWindowFilter::pictureView, false);
    view->camera().angles = overview;
    view->zoomExtents(false);
    view->makeCurrent();
    view->camera().applyProjection();
    const QPointF a = bvtest::projected(path->node(1)->x(), path->node(1)->y(), path->node(1)->z());
    const QPointF b = bvtest::projected(path->node(2)->x(), path->node(2)->y(), path->node(2)->z());
    view->doneCurrent();
    const int cx = int((a.x() + b.x()) / 2), cy = int((a.y() + b.y()) / 2);
    // Half the side of a square round the member's middle: a member 200 pixels long gives 150 + 20
    // = 170, so the square is 340 wide. The added 20 keeps it from shrinking to nothing when the
    // member is seen end on.
    const int half = int(std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) * 0.75) + 20;
    view->camera().zoomToRect(cx - half, cy - half, cx + half, cy + half);
    view->makeCurrent();
    SetGLRecorder(&recorder);
    recorder.clear();
    view->update();
    const QImage moving = view->grabFramebuffer();
    view->makeCurrent();
    SetGLRecorder(nullptr);

    // If the variable is unset the string is empty and no file is written, though the pictures are
    // still drawn and checked. The directory must already exist, since saving an image does not
    // create it.
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        members.save(dir + QStringLiteral("/loads-members.png"));
        rendered.save(dir + QStringLiteral("/loads-areas-plates.png"));
        moving.save(dir + QStringLiteral("/loads-moving.png"));
    }
}

} // namespace

namespace {

// What the passes draw of the case under their switches, while the cube turns, and in a pick.
TEST_F(LoadPassTest, SwitchesInteractiveDrawingAndPicksDecideWhatIsDrawn)
{
    auto* settlement = new CNodalLoad;
    // The settlement sits on the other node than the force of the fixture, and its direction is a
    // translation. Both therefore record a line arrow, and the nodal pass draws two.
    settlement->node(a);
    settlement->type(nlSettlement);
    settlement->direction(edY);
    settlement->magnitude(-0.25, 0);
    ASSERT_TRUE(theController.add(dead, settlement));
    CChain boundary;
    for (const auto& p :
         {CCoordinate(0, 0, 0), CCoordinate(240, 0, 0), CCoordinate(240, 0, 240), CCoordinate(0, 0, 240)})
        boundary.addPoint(p);
    auto* area = new CArea(boundary);
    ASSERT_TRUE(theController.add(area));
    auto* pressure = new CAreaLoad;
    pressure->area(area);
    pressure->magnitude(-0.001, 0);
    ASSERT_TRUE(theController.add(dead, pressure));

    auto view = shownView(400, 300);
    CGraphicScene& scene = view->scene();
    view->makeCurrent();
    view->camera().applyProjection();
    // A copy, given to the scene by hand for each pass; the view's own filter stays as it is.
    CWindowFilter filter = view->filter();
    filter.setLoadCase(dead);
    // Records of one pass drawn on its own (screen or pick pass), with the filter as given.
    const auto drawn = [&](void (CGraphicScene::*pass)(), const CWindowFilter& f, bool pick = false) {
        CGLRecorder recorder;
        SetGLRecorder(&recorder);
        scene.setFilter(f);
        // Forces the glyphs to be built again. Replaying compiled ones would not go through the
        // recorded drawing functions, and the recording would be empty.
        scene.invalidate();
        // A pick draws the whole scene and does not use the pass pointer, so the caller may hand
        // over null.
        if (pick) {
            std::vector<std::uint32_t> buffer(4096);
            CViewCamera camera = view->camera();
            camera.beginPick(200, 150, 400, 300, int(buffer.size()), buffer.data());
            scene.setCamera(camera);
            scene.drawForPick(view.get());
            CHitRecordCollection hits;
            camera.endPick(buffer.data(), hits);
            // The scene was given the narrowed pick camera; the normal one is put back for the
            // passes drawn after it.
            scene.setCamera(view->camera());
        } else {
            (scene.*pass)();
        }
        SetGLRecorder(nullptr);
        // Returned by value, as the recorder ends with this call.
        return recorder.records;
    };
    const auto count = [](const std::vector<CGLRecord>& records, const char* primitive) {
        return std::count_if(records.begin(), records.end(),
                             [&](const CGLRecord& r) { return r.primitive == QLatin1String(primitive); });
    };
    scene.drawAll(view.get()); // sets the scene's device
    struct Case
    {
        const char* what;
        int off;     // a switch turned off (-1: none)
        long arrows; // nodal arrows drawn
    };
    const Case cases[] = {
        {"force and settlement", -1, 2},
        {"settlements alone", CWindowFilter::showNodalLoads, 1},
        {"forces alone", CWindowFilter::showSettlements, 1},
        {"no loads", CWindowFilter::showLoads, 0},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that switches turned off in one do not carry over to the
        // next.
        CWindowFilter f = filter;
        // The -1 of the first case is passed on as well; both arrows are expected there, so it
        // must leave the filter unchanged.
        f.setFlag(c.off, false);
        const auto records = drawn(&CGraphicScene::drawNodalLoads, f);
        EXPECT_EQ(count(records, "DrawLineArrow"), c.arrows) << c.what;
    }
    // Area loads go while the cube turns; the other kinds stay; no labels then.
    EXPECT_GT(count(drawn(&CGraphicScene::drawAreaLoads, filter), "DrawLineArrow2"), 0);
    // The area arrows were counted just before this, so finding none now is due to the turning.
    // The state lasts until endInteractiveDrawing(), and the check after that shows the labels
    // coming back.
    scene.beginInteractiveDrawing();
    EXPECT_EQ(count(drawn(&CGraphicScene::drawAreaLoads, filter), "DrawLineArrow2"), 0);
    const auto turning = drawn(&CGraphicScene::drawMemberLoads, filter);
    EXPECT_EQ(count(turning, "DrawLineArrow"), 11);
    EXPECT_EQ(count(turning, "Text"), 0);
    scene.endInteractiveDrawing();
    EXPECT_GT(count(drawn(&CGraphicScene::drawMemberLoads, filter), "Text"), 0);
    // The pick pass draws every load and no label.
    const auto picked = drawn(nullptr, filter, true);
    // The member load alone has 11 arrows, so more than 11 means that the nodal loads were drawn
    // in the same pick.
    EXPECT_GT(count(picked, "DrawLineArrow"), 11);
    EXPECT_GT(count(picked, "DrawLineArrow2"), 0);
    EXPECT_EQ(count(picked, "Text"), 0);
    view->doneCurrent();
}

} // namespace
