// Picking: pick names and their decoding, real picks of the pick pass, snapping, the click and box
// rules of the mouse on a real view, and the view cube.
#include "../bench/FrameProjectGenerator.h"
#include "GraphicsTestSupport.h"

#include "QMTCore/Line3D.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Planar.h"
#include "QMTData/ResultCase.h"
#include "graphics/PickedObject.h"
#include "graphics/ViewCube.h"
#include "toolkit/core/MainWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace {

using bvtest::ProjectFixture;
using bvtest::shownView;

// Near and far depth are the same, so a rule that compares depths has one number to go by.
CHitRecord record(std::uint32_t name, double depth)
{
    CHitRecord r;
    r.names = {name};
    r.nearDepth = r.farDepth = depth;
    return r;
}

// Keeps the records in the order given. The decoding rules depend on it: some take the first
// record, and equal depths go to the earlier one.
CHitRecordCollection hitsOf(std::initializer_list<CHitRecord> records)
{
    CHitRecordCollection hits;
    for (const CHitRecord& r : records)
        hits.add(r);
    return hits;
}

// The window pixel of a model point in a view.
using bvtest::pixelOf;

using bvtest::click;
using bvtest::drag;
using bvtest::mouse;

class PickingTest : public ProjectFixture
{
protected:
    // A triangle at z = 50 with one triangular hole, added through the controller.
    CArea* areaWithHole()
    {
        // The hole lies wholly inside the boundary, and at z = 50 the area stays clear of the
        // nodes the tests put at z = 0. The result is null when the controller refuses the area,
        // so callers check it before use.
        CChain boundary;
        for (const auto& p : {CCoordinate(0, 0, 50), CCoordinate(100, 0, 50), CCoordinate(100, 100, 50)})
            boundary.addPoint(p);
        auto* area = new CArea(boundary);
        CChain hole(ectHole);
        for (const auto& p : {CCoordinate(60, 10, 50), CCoordinate(90, 10, 50), CCoordinate(90, 40, 50)})
            hole.addPoint(p);
        area->addHole(hole);
        return theController.add(area) ? area : nullptr;
    }
    void TearDown() override
    {
        // A test may have made its frame the main window. The pointer is cleared before the base
        // fixture is torn down, so that it does not outlive the test.
        AfxSetMainWnd(nullptr);
        ProjectFixture::TearDown();
    }
    // Counts what the frame has received so far. Messages still waiting in the event queue are
    // missing until events are processed.
    int selectionMessages() const
    {
        int n = 0;
        for (const auto& m : frame.messages)
            n += m.msg == WM_SELECTION_CHANGED;
        return n;
    }
};

// ---------------------------------------------------------------------------------------------
// Pick names

TEST(PickNameTest, AreaPartsAndConnectionsRoundTripAndNeverSpillIntoTheKind)
{
    CPickNameTable table;
    // The layout has one byte for the area and two for the part, so 255 and 65535 are the largest
    // pair that fits. Area 256 shifted by 16 would set bit 24, inside the kind's byte, and part
    // 70000 would run into the area's byte; such pairs get a table entry instead.
    const struct
    {
        int kind, area, part;
        bool fitsTheFields;
    } parts[] = {
        {pickAreaVertex, 1, 1, true},        {pickAreaSide, 255, 65535, true},     {pickAreaHole, 256, 1, false},
        {pickAreaCorridor, 3, 70000, false}, {pickAreaVertex, 1000, 70000, false},
    };
    for (const auto& p : parts) {
        const std::uint32_t name = table.areaPartName(p.kind, p.area, p.part);
        ASSERT_NE(name, 0u) << p.area << "/" << p.part;
        EXPECT_EQ(PickKindOf(name), p.kind) << "the kind byte keeps its kind: " << p.area << "/" << p.part;
        int area = 0, part = 0;
        ASSERT_TRUE(table.areaPart(name, area, part));
        EXPECT_EQ(area, p.area);
        EXPECT_EQ(part, p.part);
        // Areas count from 1, so a zero in the area byte cannot belong to a small area and marks a
        // name whose low bits are a table entry. Area 1, part 1 packs to 65537 below the kind.
        if (p.fitsTheFields)
            EXPECT_EQ(name, PickName(p.kind, (p.area << 16) | p.part)) << "the layout of small areas";
        else
            EXPECT_EQ((name >> 16) & 0xFF, 0u) << "a table entry has no area byte";
        EXPECT_EQ(table.areaPartName(p.kind, p.area, p.part), name) << "the same name every time";
    }
    // Group and connection must both come back whole, for small numbers as well as large ones such
    // as 12345.
    const struct
    {
        int group, connection;
    } connections[] = {{1, 1}, {1, 9999}, {2, 10000}, {1600, 3}, {5, 12345}};
    for (const auto& c : connections) {
        const std::uint32_t name = table.connectionName(c.group, c.connection);
        EXPECT_EQ(PickKindOf(name), pickConnection);
        int group = 0, connection = 0;
        ASSERT_TRUE(table.connection(name, group, connection)) << c.group << "/" << c.connection;
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(connection, c.connection);
    }
    // From here on come the refusals. A name of 0 means that no name was given, which is why the
    // loop above asserts that its names are not 0.
    int a = 0, b = 0;
    EXPECT_EQ(table.areaPartName(pickAreaVertex, 0, 1), 0u);
    EXPECT_EQ(table.areaPartName(pickArea, 1, 1), 0u) << "an area itself is named by its index";
    EXPECT_FALSE(table.areaPart(PickName(pickAreaVertex, 77), a, b)) << "an entry the table never gave";
    EXPECT_FALSE(table.connection(PickName(pickConnection, 0), a, b));
    // Clearing forgets the entries, so a name must not be kept across it: decoding then fails and
    // does not reach some other part.
    table.clear();
    EXPECT_FALSE(table.areaPart(PickName(pickAreaHole, 1), a, b)) << "gone with the model change";
}

TEST_F(PickingTest, EachKindDecodesByItsOwnRule)
{
    // Names count objects from 1 in the order they are added: node name 2 is n2 and member name 1
    // is m1. Changing the order here changes the expected objects in the table.
    CNode* n1 = node(0, 0, 0);
    CNode* n2 = node(100, 0, 0);
    CNode* n3 = node(100, 100, 0);
    CMember* m1 = member(n1, n2);
    CMember* m2 = member(n2, n3);
    auto* cable = new CCable(n1, n3);
    ASSERT_TRUE(theController.add(cable));
    CArea* area = areaWithHole();
    ASSERT_TRUE(area);
    CGraphicScene scene;
    CWindowFilter model;
    scene.setFilter(model);
    const std::uint32_t nodeName = PickName(pickNode, 2), memberName = PickName(pickMember, 1);
    // This record would win for a node by its place and its depth of 0.0; only its second name
    // rules it out.
    CHitRecord twoNames = record(PickName(pickNode, 3), 0.0);
    twoNames.names.push_back(PickName(pickNode, 1));
    // No view is needed, as the hits are made by hand. Nodes go by order: depth 0.5 listed first
    // beats 0.2 listed later. Members and areas go by depth over all kinds: a member at 0.2 behind
    // a node at 0.1 gives nothing, while a member at 0.3 before a node at 0.5 is taken.
    const struct
    {
        const char* what;
        int kind;
        CHitRecordCollection hits;
        const CData* expected;
    } cases[] = {
        {"a node: the first in order, not the nearest", pickNode,
         hitsOf({record(memberName, 0.1), record(nodeName, 0.5), record(PickName(pickNode, 1), 0.2)}), n2},
        {"a node record with two names is passed over", pickNode, hitsOf({twoNames, record(nodeName, 0.9)}), n2},
        {"a node past the list", pickNode, hitsOf({record(PickName(pickNode, 99), 0.1)}), nullptr},
        {"a member only when the nearest of all", pickMember, hitsOf({record(nodeName, 0.1), record(memberName, 0.2)}),
         nullptr},
        {"a member nearest", pickMember, hitsOf({record(nodeName, 0.5), record(PickName(pickMember, 2), 0.3)}), m2},
        {"equal depths go to the earlier record", pickMember,
         hitsOf({record(PickName(pickMember, 2), 0.3), record(memberName, 0.3)}), m2},
        {"a cable: the first", pickCable, hitsOf({record(memberName, 0.1), record(PickName(pickCable, 1), 0.9)}),
         cable},
        {"a record without names counts for nothing", pickMember, hitsOf({CHitRecord(), record(memberName, 0.5)}), m1},
        {"a hole by its area and part", pickAreaHole, hitsOf({record(PickName(pickAreaHole, (1 << 16) | 1), 0.4)}),
         area->hole(1)},
        {"a hole past the area's holes", pickAreaHole, hitsOf({record(PickName(pickAreaHole, (1 << 16) | 2), 0.4)}),
         nullptr},
        {"a vertex", pickAreaVertex, hitsOf({record(PickName(pickAreaVertex, (1 << 16) | 3), 0.4)}), area->vertex(3)},
        {"an area past 255 is no other area", pickAreaVertex, hitsOf({record(PickName(pickAreaVertex, 1), 0.4)}),
         nullptr},
        {"an area when nearest", pickArea, hitsOf({record(PickName(pickArea, 1), 0.4), record(memberName, 0.5)}), area},
        {"a meshed plate in front passes over in a model window", pickArea,
         hitsOf({record(PickName(pickMeshedPlate, 0), 0.1), record(PickName(pickArea, 1), 0.4)}), area},
        {"no area behind a member", pickArea, hitsOf({record(PickName(pickArea, 1), 0.4), record(memberName, 0.2)}),
         nullptr},
        {"loads without a case", pickNodalLoad, hitsOf({record(PickName(pickNodalLoad, 1), 0.4)}), nullptr},
        {"meshed nodes never decode", pickMeshedNode, hitsOf({record(PickName(pickMeshedNode, 1), 0.4)}), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedObject(c.kind, c.hits, nullptr, scene), c.expected) << c.what;
}

// ---------------------------------------------------------------------------------------------
// Real picks

TEST_F(PickingTest, ANodeOverAMemberWinsAndASupportIsNeverHit)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    CNode* c = node(200, 150, 0);
    CMember* ab = member(a, b);
    member(b, c);
    // The support adds arrows below node a; the second half of the test picks there.
    a->fixSupport(63);
    auto view = shownView(320, 240);
    const QPoint atB = pixelOf(*view, 200, 0, 0);
    CHitRecordCollection hits;
    // A square of 7 x 7 pixels around the point, where node b and the ends of both members meet.
    ASSERT_GT(view->pickObjects(7, 7, hits, atB), 1) << "the node and both members are under the point";
    EXPECT_EQ(PickedObject(pickNode, hits, nullptr, view->scene()), b);
    click(*view, atB);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(ab->isSelected()) << "nodes are tried first";

    // Below the fixed node only its support's arrows are drawn: they are not in the pick pass.
    const QPoint atA = pixelOf(*view, 0, 0, 0);
    // The square of 3 x 3 pixels centred 12 below reaches from 11 to 13 pixels under the node,
    // clear of the node itself. The collection still holds the records found at b, so the loop
    // also relies on a pick replacing what was there.
    view->pickObjects(3, 3, hits, atA + QPoint(0, 12));
    for (int i = 0; i < hits.count(); ++i)
        EXPECT_NE(PickKindOf(hits.record(i).names.front()), pickNode) << "no hit of the support";
    view->pickObjects(7, 7, hits, atA);
    EXPECT_EQ(PickedObject(pickNode, hits, nullptr, view->scene()), a) << "its node is";
}

TEST_F(PickingTest, CulledAndUnculledPicksOfTheFrameAgree)
{
    bvbench::FrameProject p;
    p.bays = 3;
    p.storeys = 3;
    ASSERT_TRUE(bvbench::buildFrameProject(p));
    auto view = shownView(400, 300);
    view->rotateY(0.5);
    view->rotateX(0.3);
    // Draws a frame after the two turns, so the picks below start from the view as it now stands.
    view->grabFramebuffer();
    // The fixed seed gives the same points and sizes in every run, so a mismatch can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 399), y(0, 299), size(1, 40);
    int hitsSeen = 0;
    for (int i = 0; i < 30; ++i) {
        const QPoint at(x(random), y(random));
        const int w = size(random), h = size(random);
        CHitRecordCollection results[2];
        // Picks the same rectangle twice, first without culling and then with it. The unculled
        // result is the measure: culling may save work but must not change a record or its place.
        for (int culled = 0; culled < 2; ++culled) {
            view->scene().setPickCulling(culled == 1);
            view->pickObjects(w, h, results[culled], at);
        }
        view->scene().setPickCulling(true);
        // The loop below reads both collections up to the count of the first, so unequal counts
        // have to end the test here.
        ASSERT_EQ(results[0].count(), results[1].count()) << at.x() << "," << at.y();
        for (int k = 0; k < results[0].count(); ++k)
            EXPECT_EQ(results[0].record(k).names, results[1].record(k).names) << "the same records in the same order";
        hitsSeen += results[0].count();
    }
    // Thirty picks of empty space would agree as well; this makes sure that there was something to
    // compare.
    EXPECT_GT(hitsSeen, 10);
}

TEST_F(PickingTest, ABoxWhoseHitsOverflowTheBufferLosesNone)
{
    // Far more nodes under one pick than the buffer holds (4 values a hit): the pick splits.
    for (int i = 0; i < 9000; ++i)
        theModel.add(new CNode(i % 100, i / 100, 0));
    // The nodes form a grid of 100 by 90, and the pick covers the whole view. At 4 values a hit
    // they need 36000 values. The count must be exactly 9000, so a split may neither drop a node
    // nor count one twice where its parts meet.
    auto view = shownView(300, 300);
    CHitRecordCollection hits;
    EXPECT_EQ(view->pickObjects(300, 300, hits, QPoint(150, 150)), 9000);
}

// ---------------------------------------------------------------------------------------------
// Snapping

TEST(SnapTest, AMemberSnapsToItsEndsAndQuarterPoints)
{
    // The parameter goes to the nearest quarter, and a tie goes up: 0.1249 * 4 = 0.4996 falls to
    // 0, while 0.125 * 4 = 0.5 rises to 1, which is 0.25. Quarters are exact in binary, so
    // EXPECT_EQ is enough.
    const struct
    {
        double t, snapped;
    } cases[] = {{0.0, 0.0},   {0.1249, 0.0}, {0.125, 0.25}, {0.374, 0.25}, {0.375, 0.5},
                 {0.624, 0.5}, {0.625, 0.75}, {0.874, 0.75}, {0.875, 1.0},  {1.0, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(MemberSnapParameter(c.t), c.snapped) << c.t;
}

TEST_F(PickingTest, SnappingPrefersNodesAndFallsBackToTheMember)
{
    node(0, 0, 0);
    node(400, 0, 0);
    CChain boundary;
    for (const auto& p : {CCoordinate(100, 60, 0), CCoordinate(140, 60, 0), CCoordinate(140, 100, 0)})
        boundary.addPoint(p);
    ASSERT_TRUE(theController.add(new CArea(boundary)));
    node(140, 100, 0); // on the third vertex
    CNode* c = node(400, 200, 0);
    auto view = shownView(400, 300);
    CPoint3D out;

    // Midway between a vertex and a node: the tie goes to the node.
    view->makeCurrent();
    view->camera().applyProjection();
    CPoint3D w1, w2;
    ASSERT_TRUE(GetScreenPtFrom3DPoint(CPoint3D(100, 60, 0), &w1));
    ASSERT_TRUE(GetScreenPtFrom3DPoint(CPoint3D(400, 0, 0), &w2));
    (void)w2;
    ASSERT_TRUE(FindSnapPoint(out, view->filter(), (w1.x + w1.x) / 2, w1.y));
    EXPECT_NEAR(out.x, 100, 1e-9) << "the vertex right under the point";
    view->doneCurrent();
    const QPoint atNodeAndVertex = pixelOf(*view, 140, 100, 0);
    ASSERT_TRUE(view->snapPoint(atNodeAndVertex, out));
    EXPECT_NEAR(out.x, 140, 1e-9);

    // Near the middle of a member far from every node: its midpoint.
    CMember* m = member(theModel.node(2, EScope::All), c);
    (void)m;
    // The member was added after the last frame, so a new one is drawn before snapping to it.
    view->update();
    view->grabFramebuffer();
    // The member runs from y = 0 to y = 200 at x = 400. Here 110 / 200 = 0.55 snaps to 0.5, which
    // is y = 100; below, 45 / 200 = 0.225 snaps to 0.25, which is y = 50. Both points are far
    // enough from the nodes at the ends for the member to decide.
    const QPoint nearMiddle = pixelOf(*view, 400, 110, 0);
    ASSERT_TRUE(view->snapPoint(nearMiddle, out));
    EXPECT_NEAR(out.x, 400, 1e-6);
    EXPECT_NEAR(out.y, 100, 1e-6) << "the member's midpoint";
    const QPoint nearQuarter = pixelOf(*view, 400, 45, 0);
    ASSERT_TRUE(view->snapPoint(nearQuarter, out));
    EXPECT_NEAR(out.y, 50, 1e-6) << "its quarter point";
}

TEST_F(PickingTest, UnprojectingReadsTheDepthDrawnAtThePixel)
{
    // Two nodes at z = 0 spread the model out. The third, 40 above them, is the target, so a
    // result in the plane z = 0 would be wrong.
    node(0, 0, 0);
    node(200, 150, 0);
    node(100, 75, 40);
    auto view = shownView(400, 300);
    view->rotateY(0.4);
    view->grabFramebuffer();
    const QPoint at = pixelOf(*view, 100, 75, 40);
    // The context and the projection are set up before the calls below and the context is released
    // at the end; unprojecting needs both in place.
    view->makeCurrent();
    view->camera().applyProjection();
    CPoint3D nearPoint, farPoint, drawn;
    // The last argument picks the depth: 0.0 gives the point on the near plane, 1.0 the one on the
    // far plane, and -1.0 reads the depth drawn at the pixel.
    ASSERT_TRUE(view->unprojectPoint(at, nearPoint, 0.0));
    ASSERT_TRUE(view->unprojectPoint(at, farPoint, 1.0));
    // The pixel has whole coordinates, so the ray passes close by the node and not exactly through
    // it; hence a distance below 2.
    const CLine3D ray(nearPoint, farPoint);
    EXPECT_LT(ray.distance_to(CPoint3D(100, 75, 40)), 2.0) << "the node lies on the ray through its pixel";
    // The depth drawn at the pixel (the frame may be multisampled) puts the point on the node.
    ASSERT_TRUE(view->unprojectPoint(at, drawn, -1.0));
    EXPECT_LT(drawn.distance_to(CPoint3D(100, 75, 40)), 1.0);
    view->doneCurrent();
}

// ---------------------------------------------------------------------------------------------
// Click rules

// In a design window that asks for it, a toggled member, plate or connection takes the rest of its
// design group, mesh or connection group along; unselecting an object first unselects every group
// of its design manager.
TEST_F(PickingTest, InADesignWindowObjectsTakeTheirDesignGroupsAlong)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    CNode* c = node(100, 100, 0);
    CNode* d = node(0, 100, 0);
    CMember* m1 = member(a, b);
    CMember* m2 = member(b, c);
    CMember* m3 = member(c, d);
    auto* p1 = new CPlanar(a, b, c, nullptr);
    auto* p2 = new CPlanar(a, c, d, nullptr);
    ASSERT_TRUE(theController.add(p1));
    ASSERT_TRUE(theController.add(p2));
    CArea* area = areaWithHole();
    ASSERT_NE(area, nullptr);
    // Every kind of group gets a pair that belongs together (m1 and m2, p1 and p2, C1 and C2) and,
    // for members and connections, a second group that must stay out of it.
    auto* beams = new CDesignGroup("Beams");
    beams->addMember(m1);
    beams->addMember(m2);
    ASSERT_TRUE(theGroupManager.add(beams));
    auto* posts = new CDesignGroup("Posts");
    posts->addMember(m3);
    ASSERT_TRUE(theGroupManager.add(posts));
    auto* deck = new CDesignMesh("Deck");
    ASSERT_TRUE(deck->addPlate(p1));
    ASSERT_TRUE(deck->addPlate(p2));
    ASSERT_TRUE(theMeshManager.add(deck));
    auto* shear = new CConnectionGroup("Shear");
    ASSERT_TRUE(shear->addConnection(CConnection("C1", ectShear, m1)));
    ASSERT_TRUE(shear->addConnection(CConnection("C2", ectShear, m2)));
    ASSERT_TRUE(theConnectionManager.add(shear));
    auto* other = new CConnectionGroup("Other");
    ASSERT_TRUE(other->addConnection(CConnection("C3", ectShear, m3)));
    ASSERT_TRUE(theConnectionManager.add(other));
    // The connections were handed over as temporaries, so the pointers to compare have to come
    // from the group, which counts from 1.
    CConnection* c1 = shear->connection(1);
    CConnection* c2 = shear->connection(2);

    // The view is never shown. Toggling and unselecting work on the objects themselves and need no
    // drawn frame.
    CGraphicView view;
    view.filter().setWindowType(wtDesign);
    view.filter().setFlag(CWindowFilter::toggleGroups, true);
    const std::vector<CData*> objects = {a, m1, m2, m3, p1, p2, c1, c2};
    struct Toggle
    {
        const char* what;
        CData* object;
        std::vector<CData*> along;
    };
    // The last column lists what must come along. Member m3 is alone in its group and brings
    // nothing, and a node belongs to no group of these kinds.
    const Toggle toggles[] = {
        {"a grouped member", m1, {m2}},
        {"the only member of its group", m3, {}},
        {"a meshed plate", p2, {p1}},
        {"a grouped connection", c2, {c1}},
        {"a node", a, {}},
    };
    for (const Toggle& t : toggles) {
        // Each row starts with nothing selected; otherwise a toggle would switch off what the row
        // before had switched on.
        for (CData* o : objects)
            o->unSelect();
        view.toggleObject(t.object);
        // All objects are checked, not just the expected ones, so a companion from the wrong group
        // fails too.
        for (CData* o : objects)
            EXPECT_EQ(o->isSelected(), o == t.object || std::count(t.along.begin(), t.along.end(), o) == 1)
                << t.what << ": " << o->name().toStdString();
    }

    // Which groups stay selected when an object is unselected.
    struct Unselect
    {
        const char* what;
        CData* object;
        bool groups, meshes, connections;
    };
    // True means that the groups of that kind stay selected. An area counts with the plates and
    // clears the meshes, a member clears the design groups, and a node clears none.
    const Unselect unselects[] = {
        {"a member", m3, false, true, true},
        {"a design group", beams, false, true, true},
        {"a plate", p1, true, false, true},
        {"an area", area, true, false, true},
        {"a connection group", other, true, true, false},
        {"a node", a, true, true, true},
    };
    for (const Unselect& u : unselects) {
        // The groups are selected again for each row, as the row before may have cleared some of
        // them.
        for (CData* group : std::initializer_list<CData*>{beams, posts, deck, shear, other})
            group->select();
        view.applySelection(CGraphicView::smUnselect, u.object);
        EXPECT_FALSE(u.object->isSelected()) << u.what;
        // Posts, Deck and Shear speak for their kinds. In the rows that unselect Beams or Other
        // they are not the object named, so the check shows that the other groups of the same
        // manager go as well.
        EXPECT_EQ(posts->isSelected(), u.groups) << u.what;
        EXPECT_EQ(deck->isSelected(), u.meshes) << u.what;
        EXPECT_EQ(shear->isSelected(), u.connections) << u.what;
    }
    // In a model window nothing but the object.
    view.filter().setWindowType(wtModel);
    for (CData* group : std::initializer_list<CData*>{beams, posts, deck, shear})
        group->select();
    view.applySelection(CGraphicView::smUnselect, m3);
    EXPECT_TRUE(posts->isSelected() && deck->isSelected() && shear->isSelected());
}

// Unselecting all in a design window (a click on empty space, the start of a drawing) leaves
// nothing selected: the design groups, meshes, connection groups and connections too, which no
// member or plate of the model carries.
TEST_F(PickingTest, UnselectingAllInADesignWindowUnselectsItsDesignObjects)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(100, 0, 0);
    CNode* c = node(100, 100, 0);
    CMember* m1 = member(a, b);
    CMember* m2 = member(b, c);
    auto* p1 = new CPlanar(a, b, c, nullptr);
    ASSERT_TRUE(theController.add(p1));
    auto* beams = new CDesignGroup("Beams");
    beams->addMember(m1);
    ASSERT_TRUE(theGroupManager.add(beams));
    auto* deck = new CDesignMesh("Deck");
    ASSERT_TRUE(deck->addPlate(p1));
    ASSERT_TRUE(theMeshManager.add(deck));
    auto* shear = new CConnectionGroup("Shear");
    ASSERT_TRUE(shear->addConnection(CConnection("C1", ectShear, m1)));
    ASSERT_TRUE(theConnectionManager.add(shear));
    // C2 is in the waiting list and in no group, so clearing the groups alone would miss it.
    ASSERT_TRUE(CConnectionGroup::addToWaitingList(new CConnection("C2", ectShear, m2)));
    // The waiting list belongs to the class and not to this test. The guard empties it on every
    // way out, also when a failed ASSERT returns early.
    const auto clearList = qScopeGuard([] { CConnectionGroup::clearWaitingList(); });
    const std::vector<CData*> model = {a, m1, m2, p1};
    const std::vector<CData*> design = {beams, deck, shear, shear->connection(1),
                                        CConnectionGroup::waitingListConnection(1, false)};

    // A model window shows no design objects: they stay as they are there.
    CGraphicView view;
    // Both rounds select everything afresh and differ only in the window type, so the different
    // outcome for the design objects comes from that alone.
    for (const int type : {wtDesign, wtModel}) {
        view.filter().setWindowType(type);
        for (const auto* list : {&model, &design})
            for (CData* o : *list)
                o->select();
        // Something has to count as selected beforehand, or the zero at the end of the round would
        // prove nothing.
        ASSERT_GT(view.selectedObjectCount(), 0);
        EXPECT_TRUE(view.unselectAll());
        for (CData* o : model)
            EXPECT_FALSE(o->isSelected()) << type << " " << o->name().toStdString();
        for (CData* o : design)
            EXPECT_EQ(o->isSelected(), type == wtModel) << type << " " << o->name().toStdString();
        // In the round of the model window the design objects are still selected here, so a count
        // of zero also shows that such a window leaves them out.
        EXPECT_EQ(view.selectedObjectCount(), 0) << type;
    }
}

// A small frame in a shown view for the tests that use the mouse. Members ab and bc meet at node
// b, all in the plane z = 0. Members are named by their order, so pick name 1 is ab and 2 is bc.
class ClickTest : public PickingTest
{
protected:
    void SetUp() override
    {
        PickingTest::SetUp();
        a = node(0, 0, 0);
        b = node(200, 0, 0);
        c = node(200, 150, 0);
        ab = member(a, b);
        bc = member(b, c);
        node(-200, -150, 0); // keeps the model clear of the view cube's corner
        // Names with different first letters, for the tests of the name filter and the prefix.
        ab->name(QStringLiteral("B1"));
        bc->name(QStringLiteral("C1"));
        view = shownView(400, 300);
        // The click rules depend on what the mouse did before, so each test begins with that state
        // reset.
        view->resetMouseState();
    }
    // The view goes first, while the project it shows is still there.
    void TearDown() override
    {
        view.reset();
        PickingTest::TearDown();
    }
    // The middle in the pixels of pixelOf, which are device pixels: at a pixel ratio of 2 they
    // have to be halved before they serve as a mouse position. The z of 0 holds because both
    // members lie in that plane.
    QPoint middleOf(const CMember* m)
    {
        return pixelOf(*view, (m->node(1)->x() + m->node(2)->x()) / 2, (m->node(1)->y() + m->node(2)->y()) / 2, 0);
    }
    CNode *a = nullptr, *b = nullptr, *c = nullptr;
    CMember *ab = nullptr, *bc = nullptr;
    std::unique_ptr<CGraphicView> view;
    const QPoint empty{390, 10};
};

TEST_F(ClickTest, TheFirstClickNeverClearsAndCtrlOnEmptySpaceKeeps)
{
    // Selected directly and not by a click, so the click that follows is still the first. The Ctrl
    // click comes second on purpose of order: no longer the first, it can spare the selection only
    // because of Ctrl.
    ab->select();
    click(*view, empty);
    EXPECT_TRUE(ab->isSelected()) << "the first click of the view's life";
    click(*view, empty, Qt::ControlModifier);
    EXPECT_TRUE(ab->isSelected()) << "Ctrl on empty space";
    click(*view, empty);
    EXPECT_FALSE(ab->isSelected()) << "a later click on empty space clears";
}

TEST_F(ClickTest, AClickReplacesCtrlAddsAndBothAnnounce)
{
    // The announcements go to the main window, so the frame has to take that place before the
    // first click.
    AfxSetMainWnd(&frame);
    click(*view, middleOf(ab));
    EXPECT_TRUE(ab->isSelected());
    click(*view, middleOf(bc));
    EXPECT_TRUE(bc->isSelected());
    EXPECT_FALSE(ab->isSelected()) << "a click on an unselected object replaces the selection";
    click(*view, middleOf(ab), Qt::ControlModifier);
    EXPECT_TRUE(ab->isSelected() && bc->isSelected()) << "Ctrl adds";
    click(*view, middleOf(ab), Qt::ControlModifier);
    EXPECT_FALSE(ab->isSelected()) << "and toggles";
    // The messages are posted and arrive only when events are processed; counting earlier could
    // miss some of them.
    QCoreApplication::processEvents();
    EXPECT_GE(selectionMessages(), 4) << "each click is announced";
}

TEST_F(ClickTest, ShiftTakesTheNameFilterAndCtrlShiftTheNamePrefix)
{
    // A second member whose name starts with B. The prefix click has to find it without its being
    // touched.
    CMember* ca = member(c, a);
    ca->name(QStringLiteral("B2"));
    view->filter().setNameFilter(CWindowFilter::memberNameFilter, QStringLiteral("C*"));
    // Hidden by the window's filter: B1 and B2. Shift+click on C1 selects what the filter passes.
    click(*view, middleOf(bc), Qt::ShiftModifier);
    EXPECT_TRUE(bc->isSelected());
    EXPECT_FALSE(ab->isSelected() || ca->isSelected()) << "members the name filter hides stay as they were";
    view->filter().setNameFilter(CWindowFilter::memberNameFilter, QString());
    // The members hidden until now are not in the last frame, so a new one is drawn before B1 is
    // clicked.
    view->update();
    view->grabFramebuffer();
    // The click is on B1, whose name gives the prefix B, so B2 comes along. C1 does not match it
    // and stays selected only because Ctrl keeps what was there.
    click(*view, middleOf(ab), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(ab->isSelected() && ca->isSelected()) << "the prefix B";
    EXPECT_TRUE(bc->isSelected()) << "Ctrl keeps the rest";
}

TEST_F(ClickTest, TheSpaceBarTurnsClicksIntoMissesAndDragsIntoBoxes)
{
    // Pressed without a release, so the key counts as held through the click and the drag below.
    QTest::keyPress(view.get(), Qt::Key_Space);
    ASSERT_TRUE(view->spaceDown());
    click(*view, middleOf(ab));
    EXPECT_FALSE(ab->isSelected()) << "a miss";
    const QPoint p = pixelOf(*view, 200, 0, 0);
    // With the space bar held no Shift is needed. The drag goes up and to the left around node b,
    // in a box of 40 x 40 pixels.
    drag(*view, p + QPoint(20, 20), p - QPoint(20, 20), Qt::NoModifier);
    EXPECT_TRUE(b->isSelected()) << "the drag drew a box over the node";
    QTest::keyRelease(view.get(), Qt::Key_Space);
    EXPECT_FALSE(view->spaceDown());
}

TEST_F(ClickTest, ADragStrutTakesNoClickOutsideModelWindows)
{
    ab->setAsDragStrut(true);
    // Hits made by hand, with ab as the one member under the mouse. Both calls get the same hits,
    // so only the window type can change the answer.
    CHitRecordCollection hits = hitsOf({record(PickName(pickMember, 1), 0.5)});
    view->filter().setWindowType(wtResults);
    EXPECT_FALSE(view->clickSelect(pickMember, Qt::NoModifier, hits));
    EXPECT_FALSE(ab->isSelected());
    view->filter().setWindowType(wtModel);
    EXPECT_TRUE(view->clickSelect(pickMember, Qt::NoModifier, hits));
    EXPECT_TRUE(ab->isSelected());
}

TEST_F(ClickTest, AHoleTogglesItsAreaAndAnUnselectedAreaCountsNothing)
{
    CArea* area = areaWithHole();
    ASSERT_TRUE(area);
    theModel.unSelectEverything();
    EXPECT_EQ(view->selectedObjectCount(), 0) << "an area alone selects nothing";
    // The hole is nearer and its area lies behind it. The name (1 << 16) | 1 means part 1 of area
    // 1.
    const CHitRecordCollection hits =
        hitsOf({record(PickName(pickAreaHole, (1 << 16) | 1), 0.5), record(PickName(pickArea, 1), 0.6)});
    EXPECT_TRUE(view->clickSelect(pickAreaHole, Qt::NoModifier, hits));
    EXPECT_TRUE(area->hole(1)->isSelected());
    EXPECT_TRUE(area->isSelected()) << "the hole's area with it";
    // vertex() gives a pointer to const, while selecting changes the point, hence the cast.
    const_cast<CCoordinate*>(area->vertex(2))->select();
    // Two and not three: the hole is still selected but adds nothing to the count.
    EXPECT_EQ(view->selectedObjectCount(), 2) << "the area and its one selected vertex";
}

TEST_F(ClickTest, ClicksBeforeTheFirstFrameOrInAResultViewWithoutResultsDoNothing)
{
    view->filter().setWindowType(wtResults);
    ASSERT_EQ(view->resultCase(), nullptr);
    // The count is compared as well as the selection, because an ignored click must not even be
    // counted. Otherwise it would use up the first click, which has a rule of its own.
    const int clicks = view->clickCount();
    click(*view, middleOf(ab));
    EXPECT_FALSE(ab->isSelected());
    EXPECT_EQ(view->clickCount(), clicks);
    view->filter().setWindowType(wtModel);

    // Given a size but never shown, so it has no frame that could be picked from.
    auto fresh = std::make_unique<CGraphicView>();
    fresh->resize(200, 200);
    click(*fresh, QPoint(100, 100));
    EXPECT_EQ(fresh->clickCount(), 0) << "never drawn";
}

// ---------------------------------------------------------------------------------------------
// Boxes

TEST_F(ClickTest, ABoxToTheRightLeavesWhatItCutsToTheLeftTakesIt)
{
    // A box around node a and half of member ab.
    const QPoint pa = pixelOf(*view, 0, 0, 0), pb = pixelOf(*view, 200, 0, 0);
    // Window y runs downwards, so subtracting gives the upper left corner. The box leaves 15
    // pixels around node a, and its right edge cuts ab in the middle, well short of node b.
    const QPoint topLeft(pa.x() - 15, pa.y() - 15), bottomRight((pa.x() + pb.x()) / 2, pa.y() + 15);
    drag(*view, topLeft, bottomRight, Qt::ShiftModifier);
    EXPECT_TRUE(a->isSelected()) << "wholly inside";
    EXPECT_FALSE(ab->isSelected()) << "cut by the box's edge";
    EXPECT_EQ(view->interactionFlags() & CGraphicView::ifSelectionBox, 0);
    theModel.unSelectEverything();
    // The same two corners in the other order: the direction of the drag alone decides whether a
    // member that is cut counts.
    drag(*view, bottomRight, topLeft, Qt::ShiftModifier);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(ab->isSelected()) << "touched";
    EXPECT_FALSE(b->isSelected());
}

TEST_F(ClickTest, ARightClickOrEscapeEndsABoxAndReleasesTheMouse)
{
    const QPoint p = pixelOf(*view, 200, 0, 0);
    // The first way ends the box with the right button, the second calls cancelMouseTool(). Both
    // must leave the same state.
    for (int way = 0; way < 2; ++way) {
        mouse(*view, QEvent::MouseButtonPress, p + QPoint(30, 30), Qt::LeftButton, Qt::ShiftModifier);
        mouse(*view, QEvent::MouseMove, p - QPoint(30, 30), Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_TRUE(view->interactionFlags() & CGraphicView::ifSelectionBox);
        if (way == 0)
            mouse(*view, QEvent::MouseButtonPress, p, Qt::RightButton);
        else
            view->cancelMouseTool();
        EXPECT_FALSE(view->interactionFlags() & CGraphicView::ifSelectionBox);
        // A view that kept the grab would go on taking the mouse events meant for other windows.
        EXPECT_NE(QWidget::mouseGrabber(), view.get());
        // The left button is still down when the box ends, so its release arrives late. It comes
        // at the box's far corner and would select node b if the box were still alive.
        mouse(*view, QEvent::MouseButtonRelease, p - QPoint(30, 30), Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_FALSE(b->isSelected()) << "nothing selected";
    }
}

TEST_F(PickingTest, ABoxOver20000NodesSelectsEveryOne)
{
    // A grid of 200 by 100 nodes, 10 apart. The drag runs to the right, so only what lies wholly
    // inside the box is taken, and every node has to be counted however many hits one box gives.
    for (int i = 0; i < 20000; ++i)
        theModel.add(new CNode(10.0 * (i % 200), 10.0 * (i / 200), 0));
    auto view = shownView(600, 400);
    view->resetMouseState();
    drag(*view, QPoint(2, 2), QPoint(597, 397), Qt::ShiftModifier);
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 20000);
}

TEST_F(ClickTest, MiddleDragPansShiftTurnsAndTheWheelZooms)
{
    const QPoint pb = pixelOf(*view, 200, 0, 0);
    mouse(*view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton);
    mouse(*view, QEvent::MouseMove, QPoint(130, 90), Qt::MiddleButton);
    mouse(*view, QEvent::MouseButtonRelease, QPoint(130, 90), Qt::MiddleButton);
    // From (100, 100) to (130, 90) the mouse moves 30 to the right and 10 up, and node b must move
    // by just that many pixels.
    EXPECT_EQ(pixelOf(*view, 200, 0, 0), pb + QPoint(30, -10)) << "the model follows the pan";
    const CPoint3D before = view->camera().angles;
    mouse(*view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton);
    mouse(*view, QEvent::MouseMove, QPoint(150, 100), Qt::MiddleButton, Qt::ShiftModifier);
    mouse(*view, QEvent::MouseButtonRelease, QPoint(150, 100), Qt::MiddleButton);
    // The mouse moves 50 pixels to the right, and 50 pixels make a turn of one radian.
    EXPECT_NEAR(view->camera().angles.y - before.y, 50.0 / 50.0, 1e-9) << "a turn about the vertical";
    const double zoom = view->camera().zoom;
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(200, 150), view->mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    // The zoom value gets smaller as the model gets larger on the screen, so zooming in divides by
    // the step.
    EXPECT_NEAR(view->camera().zoom, zoom / ini.filter().zoomStep, 1e-9) << "away from the user zooms in";
}

// ---------------------------------------------------------------------------------------------
// The view cube

TEST(ViewCubeTest, TargetsAndTheNorthArrowTable)
{
    // The elevation goes to x and the azimuth to y, in radians, and z is always 0 in these rows.
    // Angles below zero appear as their positive equals, 315 for -45, so a turn has to find its
    // short way itself.
    const struct
    {
        int index;
        double elevation, azimuth;
    } targets[] = {{0, 0, 0}, {1, 0, 180}, {2, 90, 0}, {5, 0, 270}, {7, 45, 315}, {13, 315, 225}, {25, 315, 270}};
    for (const auto& t : targets) {
        const CPoint3D a = CViewCube::target(t.index);
        EXPECT_NEAR(a.x, M_PI * t.elevation / 180, 1e-12) << t.index;
        EXPECT_NEAR(a.y, M_PI * t.azimuth / 180, 1e-12) << t.index;
        EXPECT_EQ(a.z, 0.0);
    }
    // Starts at a value that none of the results has, so the 0 below must have been written by the
    // call.
    double turn = 7;
    EXPECT_TRUE(CViewCube::northTurn(2, 1, turn));
    EXPECT_EQ(turn, 0) << "Z up, north axis 1: not turned";
    EXPECT_FALSE(CViewCube::northTurn(1, 2, turn)) << "Y up, north along Y: no arrow";
    EXPECT_TRUE(CViewCube::northTurn(0, 4, turn));
    EXPECT_EQ(turn, -90);
}

TEST_F(PickingTest, TheCubeTurnsTheShortWayAndTheFaceShownStartsNoTurn)
{
    node(0, 0, 0);
    node(100, 100, 0);
    auto view = shownView(400, 300);
    CViewCube& cube = view->viewCube();
    // The front face is in the middle of the cube's square at angles 0, 0.
    const QPoint front(50, 300 - 50);
    // The click finds the part under the mouse by a pick, so the view's context is made current
    // for the whole test.
    view->makeCurrent();
    // From 350 degrees to 0 the short way is 10 degrees forward and the long way 350 back. The
    // click takes the angles by reference and overwrites them with the target.
    CPoint3D angles(0, 350.0 * M_PI / 180, 0);
    ASSERT_TRUE(cube.click(angles, front, view->rect(), 7));
    EXPECT_EQ(angles, CPoint3D(0, 0, 0)) << "the view takes the target at once";
    ASSERT_TRUE(cube.isTurning());
    // Sets the clock of the turn by hand. A turn lasts 1000 ms, so at 500 it stands halfway from
    // 350 to 360, at 355 degrees, which reads as -5.
    cube.setElapsedForTest(500);
    CPoint3D now;
    cube.turnAngles(now);
    EXPECT_NEAR(now.y * 180 / M_PI, -5.0, 1e-9) << "halfway through a turn of 10 degrees";
    cube.setElapsedForTest(1000);
    cube.turnAngles(now);
    EXPECT_NEAR(now.y, 0.0, 1e-12);
    EXPECT_FALSE(cube.isTurning()) << "ended after a second";

    // The front face is already shown here apart from the third angle, so there is nothing to turn
    // through, but the angles must still come out clean.
    angles = CPoint3D(0, 0, 0.3);
    ASSERT_TRUE(cube.click(angles, front, view->rect(), 7));
    EXPECT_EQ(angles, CPoint3D(0, 0, 0)) << "the third angle is cleared";
    EXPECT_FALSE(cube.isTurning()) << "the face shown starts no turn";
    EXPECT_FALSE(cube.click(angles, QPoint(2, 300 - 98), view->rect(), 3)) << "the square's corner holds no part";
    view->doneCurrent();
}

TEST_F(PickingTest, TheCubeHoversItsSquareAndAClickOnItsTopTurnsTheView)
{
    node(0, 0, 0);
    node(100, 100, 0);
    auto view = shownView(400, 300);
    view->resetMouseState();
    CViewCube& cube = view->viewCube();
    const QRect client = view->rect();
    // The square is measured from the lower left corner of the window: x up to 100 and y from 200
    // to 299 in this view of 300 rows. These points lie on its edges, the next two just outside.
    EXPECT_TRUE(cube.inCubeArea(client, QPoint(100, 200)));
    EXPECT_TRUE(cube.inCubeArea(client, QPoint(0, 299)));
    EXPECT_FALSE(cube.inCubeArea(client, QPoint(100, 199))) << "one pixel above";
    EXPECT_FALSE(cube.inCubeArea(client, QPoint(101, 250))) << "one pixel to the right";

    // A move without a button, so the cube only hovers and no drag begins.
    mouse(*view, QEvent::MouseMove, QPoint(50, 250), Qt::NoButton);
    EXPECT_EQ(cube.hoverIndex(), 0) << "the front face";
    mouse(*view, QEvent::MouseMove, QPoint(300, 100), Qt::NoButton);
    EXPECT_EQ(cube.hoverIndex(), CViewCube::kNoHover);

    // Turn the view a little so the top face shows above the front, then click it.
    view->rotateX(0.6);
    view->grabFramebuffer();
    // Scans down the middle column until the top face answers. The x of 50 means that a point once
    // found is never null, so isNull() can end the loop. The extra 3 pixels bring the click inside
    // the face, off its border.
    QPoint top;
    for (int y = 200; y < 250 && top.isNull(); ++y) {
        mouse(*view, QEvent::MouseMove, QPoint(50, y), Qt::NoButton);
        if (cube.hoverIndex() == 2)
            top = QPoint(50, y + 3);
    }
    ASSERT_FALSE(top.isNull()) << "the top face shows above the front";
    click(*view, top);
    // The camera has the target angle of 90 degrees at once, while the cube is still turning
    // towards it.
    EXPECT_NEAR(view->camera().angles.x, M_PI / 2, 1e-12) << "looking down";
    EXPECT_TRUE(cube.isTurning());
}

TEST_F(PickingTest, TheCubeNamesItsFaceAndPointsNorth)
{
    // Nothing of the model under the cube's square in the lower left.
    node(300, 400, 0);
    node(400, 300, 0);
    auto view = shownView(400, 300);
    // Draws a new frame at each call, so a setting changed before the call is already in the
    // picture that is counted.
    const auto count = [&](const QRect& square, auto test) {
        // The frame's alpha is not shown: its colours as they stand on the screen.
        const QImage image = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // The middle of the front face (clear of the corners and edges), and the halves of the square.
    const QRect middle(32, 240, 36, 20), left(0, 200, 50, 100), right(50, 200, 50, 100);
    // The caption's grey over the face's light grey (230).
    const auto caption = [](const QColor& c) { return c.red() < 215 && c.green() < 215 && c.blue() < 215; };
    // Reddish pixels: red at least 40 above both other channels, which no grey of the cube or its
    // caption can be.
    const auto arrow = [](const QColor& c) {
        return c.red() > 150 && c.red() - c.green() > 40 && c.red() - c.blue() > 40;
    };
    // Looking at the front face: its caption in the middle of the cube.
    EXPECT_GT(count(middle, caption), 15) << "\"Front\"";
    // With the text switched off the count has to drop to zero. This shows that the dark pixels
    // found before were the caption and not edges of the cube.
    view->viewCube().setTextEnabledForTest(false);
    EXPECT_EQ(count(middle, caption), 0) << "no caption without the text";
    view->viewCube().setTextEnabledForTest(true);
    // Looking down on the top: the north arrow lies over it, its head towards the north.
    view->camera().setAngles(CViewCube::target(2));
    theProject.designCriteria().setVerticalDirection(1);
    theProject.designCriteria().setNorthAxis(ndPlusX);
    // The head covers more pixels than the tail, so the half with more red tells which way the
    // arrow points.
    const int eastHalf = count(right, arrow), westHalf = count(left, arrow);
    EXPECT_GT(eastHalf, westHalf) << "north along +X: the head to the right";
    EXPECT_GT(westHalf, 50) << "the arrow's tail";
    // Only the north axis changes, and the fuller half has to change sides with it.
    theProject.designCriteria().setNorthAxis(ndMinusX);
    EXPECT_GT(count(left, arrow), count(right, arrow)) << "north along -X: the head to the left";
}

TEST_F(ClickTest, ADoubleClickSelectsExceptInAReadOnlyProject)
{
    const QPoint atB = pixelOf(*view, 200, 0, 0);
    theProject.mode(ETProjectMode(1));
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, atB);
    EXPECT_FALSE(b->isSelected()) << "a read-only project";
    theProject.mode(pmNormal);
    // This time the bare double click event is sent, with no press before it, so the selection
    // comes from the double click alone.
    mouse(*view, QEvent::MouseButtonDblClick, atB, Qt::LeftButton);
    EXPECT_TRUE(b->isSelected());
    // A plain toggle would switch the node off here.
    mouse(*view, QEvent::MouseButtonDblClick, atB, Qt::LeftButton);
    EXPECT_TRUE(b->isSelected()) << "a selected object stays selected";
}

TEST_F(ClickTest, TheZoomBoxZoomsToItsRectangleOrOneStepWhenSmall)
{
    const double zoom = view->camera().zoom;
    view->startZoomBox();
    // The box measures 160 x 120 in a view of 400 x 300, which is 0.4 both ways, so the zoom
    // becomes 0.4 of what it was. The tolerance of one percent leaves room for rounding to pixels.
    drag(*view, QPoint(150, 100), QPoint(310, 220), Qt::NoModifier);
    EXPECT_NEAR(view->camera().zoom, zoom * 0.4, zoom * 0.01) << "the box's rectangle";
    // Both flags are gone after the drag: the tool serves for one box and has to be started again
    // for the next.
    EXPECT_EQ(view->interactionFlags() & (CGraphicView::ifZoomBox | CGraphicView::ifZoomBoxArmed), 0);
    const double before = view->camera().zoom;
    view->startZoomBox();
    drag(*view, QPoint(310, 220), QPoint(150, 100), Qt::NoModifier);
    EXPECT_NEAR(view->camera().zoom, before / ini.filter().zoomStep, 1e-9) << "dragged up and left: one step in";
    EXPECT_NE(QWidget::mouseGrabber(), view.get());
}

TEST_F(ClickTest, TheTitleIsDraggedAndAMiddleDoubleClickShowsTheWholeModel)
{
    // Five pixels inside the title's corner; the next line makes sure that the title is really hit
    // there, as the drag would otherwise start on empty space.
    const QPoint title(view->filter().titleX() + 5, view->filter().titleY() + 5);
    ASSERT_TRUE(view->titleBlock().PointIsOver(title.x(), title.y()));
    drag(*view, title, title + QPoint(40, 20), Qt::NoModifier);
    // The title starts at 10, 10 and moves by as much as the mouse does.
    EXPECT_EQ(view->filter().titleX(), 10 + 40);
    EXPECT_EQ(view->filter().titleY(), 10 + 20);
    EXPECT_FALSE(a->isSelected() || ab->isSelected()) << "a title drag selects nothing";

    // A copy of the camera, not a reference, so zooming and panning below leave the values to
    // compare with alone.
    const CViewCamera fitted = view->camera();
    view->zoomIn();
    view->pan(30, 30);
    mouse(*view, QEvent::MouseButtonDblClick, QPoint(200, 150), Qt::MiddleButton);
    EXPECT_NEAR(view->camera().zoom, fitted.zoom, fitted.zoom * 0.2) << "back to the whole model";
}

// Needs a GL context but no project and no view: the cubes are clicked directly.
class ViewCubeSafetyTest : public bvtest::GLContextFixture
{};

TEST_F(ViewCubeSafetyTest, EachCubeCountsItsOwnFrames)
{
    CViewCube first, second;
    const QRect client(0, 0, 400, 300);
    // Each cube gets angles of its own, because a click overwrites them with the target. From 1.0
    // radian about the vertical to the front face there is a real turn to make.
    CPoint3D a(0, 1.0, 0), b(0, 1.0, 0);
    ASSERT_TRUE(first.click(a, QPoint(50, 250), client, 7));
    ASSERT_TRUE(second.click(b, QPoint(50, 250), client, 7));
    // A turn whose frames never advance it ends by itself; another cube's turn goes on.
    int asked = 0;
    // Only isTurning() is called here, never turnAngles(), so the turn gets no chance to finish by
    // its clock. The second condition keeps a turn that never ends from hanging the test.
    while (first.isTurning() && asked < 20000)
        ++asked;
    EXPECT_LT(asked, 20000) << "the stuck turn ended";
    // The lower limit makes sure that the turn is not given up too early, since a slow turn may be
    // asked about many times.
    EXPECT_GT(asked, 10000);
    // The second cube has not been asked until now. If the two shared a count, its turn would have
    // ended along with the first.
    EXPECT_TRUE(second.isTurning()) << "the other cube keeps its turn";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A screen of device pixel ratio 2

// The probe of the test below, run in a process of its own with QT_SCALE_FACTOR=2: the view
// draws over its whole window in device pixels, its text at twice the pixels, its picture at the
// device size, and a click where the user sees a member picks that member.
TEST_F(ClickTest, DISABLED_HighDpiProbe)
{
    // Ends the test at once on a screen of any other ratio. The view has 400 x 300 window pixels,
    // so sizes in device pixels are twice that.
    ASSERT_DOUBLE_EQ(view->pixelRatio(), 2.0);
    EXPECT_EQ(view->deviceRect(), QRect(0, 0, 800, 600));
    EXPECT_EQ(view->camera().viewportWidth, 800);
    EXPECT_EQ(view->camera().viewportHeight, 600);
    GLint viewport[4] = {};
    // glGetIntegerv answers for the current context, so the view's own has to be current around
    // it.
    view->makeCurrent();
    glGetIntegerv(GL_VIEWPORT, viewport);
    view->doneCurrent();
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);

    // The picture copied has the device size, and the member stands where the camera puts it:
    // right of the middle (the model spans x from -200 to 200), not in the lower left quarter.
    const QImage picture = view->renderFrame();
    EXPECT_EQ(picture.size(), QSize(800, 600));
    ASSERT_TRUE(view->copyToClipboard());
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(800, 600));
    const QPoint onAB = middleOf(ab);
    EXPECT_GT(onAB.x(), 500);
    EXPECT_LT(onAB.y(), 450);
    // A pixel near the upper right corner, away from the model, serves as the background colour.
    const QColor background = picture.pixelColor(790, 10);
    int drawn = 0;
    // Looks three pixels up and down from the expected row, so a line drawn slightly beside it
    // still counts.
    for (int dy = -3; dy <= 3; ++dy)
        drawn += picture.pixelColor(onAB.x(), onAB.y() + dy) != background;
    EXPECT_GT(drawn, 0) << "the member is drawn at its device pixel";

    // Text takes twice the pixels of a screen of ratio 1.
    CGLTextureText text;
    text.AddLine(QStringLiteral("Result Case: Dead"));
    // With the view the text is measured for its pixel ratio of 2, with null for a ratio of 1. The
    // 2 pixels taken off below allow for rounding of the font's size.
    const QRect sharp = text.boundingRect(view.get(), QStringLiteral("Arial"), 10, 0, 0);
    const QRect plain = text.boundingRect(nullptr, QStringLiteral("Arial"), 10, 0, 0);
    EXPECT_GE(sharp.height(), 2 * plain.height() - 2);

    // A click where the user sees the member's middle (window pixels, half the device's) picks it.
    theModel.unSelectEverything();
    // Mouse events carry window pixels while onAB is in device pixels, hence the division by 2.
    click(*view, QPoint(onAB.x() / 2, onAB.y() / 2));
    EXPECT_TRUE(ab->isSelected());
    EXPECT_FALSE(bc->isSelected());
    // The view cube keeps its size on the screen: the front face answers at the middle of the
    // lower left 100 x 100 window pixels.
    mouse(*view, QEvent::MouseMove, QPoint(50, 300 - 50), Qt::NoButton);
    EXPECT_EQ(view->viewCube().hoverIndex(), 0);
}

// Qt reads QT_SCALE_FACTOR when the application starts, so a running process cannot change its
// ratio. This test therefore starts its own executable again with the variable set and judges the
// probe by its exit code and output.
TEST(HighDpiTest, AViewOnAScreenOfPixelRatioTwoFillsItsWindowAndPicksWhereClicked)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    probe.setProcessEnvironment(env);
    // Errors go into the same stream as the output, so the text shown on a failure holds both.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ClickTest.DISABLED_HighDpiProbe"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(probe.waitForStarted(30000));
    ASSERT_TRUE(probe.waitForFinished(180000));
    const QByteArray out = probe.readAll();
    EXPECT_EQ(probe.exitCode(), 0) << out.toStdString();
    // An exit code of 0 would also come from a run whose filter matched no test. This line proves
    // that the probe was found and ran, so renaming it without changing the filter fails here.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// The cube answers the mouse where it is drawn: over its square every point where a part of the
// cube shows hovers a part, and every point that hovers one shows the cube; a turned cube offers
// its seven near corners and three faces.
TEST_F(PickingTest, TheCubeAnswersTheMouseWhereItIsDrawn)
{
    node(300, 400, 0);
    node(400, 300, 0);
    // Y up with the north along it: no north arrow over the cube.
    theProject.designCriteria().setVerticalDirection(1);
    theProject.designCriteria().setNorthAxis(ETNorthDirection(2));
    auto view = shownView(400, 300);
    view->resetMouseState();
    // Turned about both axes, so that the front, the top and one side face the viewer together.
    view->camera().setAngles(CPoint3D(0.5, 0.6, 0.0));
    // One picture taken before the mouse moves serves for all points, so the highlight of a
    // hovered part cannot disturb the comparison.
    const QImage frame = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // A point outside the cube's square where the model does not reach.
    const QColor background = frame.pixelColor(150, 150);
    CViewCube& cube = view->viewCube();
    std::set<int> parts;
    int drawnWithoutPart = 0, partNotDrawn = 0, drawn = 0;
    // Every third pixel in both directions over the square: 33 rows of 33 points, 1089 in all.
    for (int y = 300 - 98; y < 300; y += 3)
        for (int x = 2; x < 100; x += 3) {
            // Drawn: anything but the background within the pick's square (a click takes the
            // pixels around the mouse, as large as the large width).
            bool shows = false;
            // Half the width on each side of the middle pixel and one more for rounding. The clamp
            // below keeps the reads inside the picture of 400 x 300.
            const int reach = CGraphicView::largeWidth() / 2 + 1;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    shows =
                        shows || frame.pixelColor(std::clamp(x + dx, 0, 399), std::clamp(y + dy, 0, 299)) != background;
            mouse(*view, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
            const int part = cube.hoverIndex();
            if (part != CViewCube::kNoHover)
                parts.insert(part);
            drawn += shows;
            // Asks more than shows does: the very pixel under the mouse must be drawn, as a point
            // just beside the cube's edge may rightly miss it.
            drawnWithoutPart += shows && part == CViewCube::kNoHover && frame.pixelColor(x, y) != background;
            partNotDrawn += part != CViewCube::kNoHover && !shows;
        }
    EXPECT_GT(drawn, 200) << "the cube fills a good part of its square";
    // No exception is allowed in this direction, while the next check lets up to one point in
    // twenty of those drawn go without an answer.
    EXPECT_EQ(partNotDrawn, 0) << "no part answers where nothing is drawn";
    EXPECT_LT(drawnWithoutPart, drawn / 20) << "the cube answers wherever it shows";
    for (int face : {0, 2, 4})
        EXPECT_TRUE(parts.count(face)) << "face " << face;
    int corners = 0;
    // Parts 6 to 13 are the eight corners. One is hidden behind the cube, and five of the other
    // seven are enough, since the scan looks only at every third pixel.
    for (int corner = 6; corner < 14; ++corner)
        corners += int(parts.count(corner));
    EXPECT_GE(corners, 5) << "the near corners";
}
