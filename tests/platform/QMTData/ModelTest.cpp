/*
 * Exercises the model and its objects: naming, ownership and one-based look-ups, copying by flags,
 * section and material values, cables, structure types, integrity checks, binary reading and
 * writing, and nodes attached along elements. The fixture tests share the global theModel, which
 * is emptied before and after each of them. The stream tests write a model to an obfstream, read
 * its bytes into another CModel and compare the two object by object. Copying depends on flags
 * held statically in CData, so a test has to set them before a copy and reset them before the next
 * choice.
 */
#include "QMTData/Model.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Cable.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SharedRecords.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <unordered_set>

namespace {

// The nodes of a non-owning pointer array, in order.
std::vector<CNode*> asVector(const TPointerArray<CNode>& nodes)
{
    // TPointerArray counts its places from 1 to count, while the vector starts at 0.
    std::vector<CNode*> out;
    for (int i = 1; i <= nodes.count; ++i)
        out.push_back(nodes[i]);
    return out;
}

// Every test starts from an empty space-frame model with the default prefixes and no copy flags.
struct ModelFixture : ::testing::Test
{
    void SetUp() override
    {
        // The model, the structure, the prefixes and the copy flags are global and outlive a test.
        // One test turns the structure into a plane frame and another changes the member prefix;
        // TearDown leaves both alone, so they are put right here.
        theModel.clear();
        theStructure.setType(esSpaceFrame);
        resetPrefixes();
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        // Frees the objects now, so that later tests on the same global model do not meet them.
        theModel.clear();
        CData::resetCopyFlags();
    }

    static CNode* addNode(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
};

CChain square(double size, double z = 0, double at = 0)
{
    // The corners run counter-clockwise seen from above, so the normal is global +Z. Both x and y
    // begin at the last argument: square(20, 7, 200) goes from (200, 200, 7) to (220, 220, 7).
    CChain c;
    c.addPoint(CCoordinate(at, at, z));
    c.addPoint(CCoordinate(at + size, at, z));
    c.addPoint(CCoordinate(at + size, at + size, z));
    c.addPoint(CCoordinate(at, at + size, z));
    return c;
}

// A model that uses every class of the model: nodes with supports and masses, a member with every
// end feature, a plate, a spring, a cable, an area with a hole and a corridor, its sides, a rigid
// diaphragm, a foundation and a custom section.
void buildFullModel()
{
    // Nodes come first, as the elements, the diaphragm and the foundation below are built on them.
    // The many values set from here on are there so that a field lost in writing or reading can
    // show in expectSameModel.
    auto* n1 = new CNode(0, 0, 0);
    n1->fixSupport(edAll);
    n1->mass(0.5, 0);
    n1->mass(2.5, edAll);
    auto* n2 = new CNode(120, 0, 0);
    n2->isScissor(true);
    auto* n3 = new CNode(120, 120, 0);
    auto* n4 = new CNode(0, 120, 0);
    n4->fixSupport(edY);
    for (CNode* n : {n1, n2, n3, n4})
        theModel.add(n);
    // The one selected node, which the read-back test counts in the copy.
    n3->select();

    auto* m = new CMember(n1, n2);
    CProperty p;
    p.dimension(8, esdIFlangeWidth, false);
    p.dimension(0.5, esdIFlangeThick, false);
    p.dimension(0.3, esdIWebThick, false);
    p.dimension(12, esdIDepth, false);
    // The dimensions are stored with false and the type is set last with true, so the section's
    // values are worked out once, from the full set.
    p.standardType(estIBeam, true);
    p.beta(0.25);
    p.setStiffnessFactor(0.7, 2);
    m->property(p, 1);
    m->setRelease(2, edRZ, true);
    m->setTaper(etSingle, 10, 60);
    m->setTaperDepth(18);
    m->setEndZone(eezFlexible, 1, 6, 0.5);
    m->setCenterlineOffset(edY, 1.5);
    CSemiRigidConnection c;
    c.type(CSemiRigidConnection::powerModel);
    c.powerModelN(3);
    c.powerModelInitialStiffness(5e4);
    c.powerModelMu(900);
    m->setSemiRigid(1, edRY, c);
    m->setFramingType(efBeam);
    m->oneWayAction(eowTwoWay);
    m->non_const_material().name("A992");
    theModel.add(m);

    auto* plate = new CPlanar(n1, n2, n3, n4);
    plate->thickness(8);
    plate->isMembraneOnly(true);
    plate->non_const_material().type(emtConcrete);
    plate->non_const_material().concreteStrength(4);
    theModel.add(plate);

    auto* s = new CSpring(n2);
    s->direction(CSpring::rotational);
    s->cosines(0, 0, 1);
    s->stiffness(3000);
    theModel.add(s);

    auto* cable = new CCable(n3, n4);
    cable->catenaryLength(125);
    theModel.add(cable);

    // A combined member through a node at its middle, and a cable split at a meshed sub-node.
    auto* n5 = new CNode(60, 0, 0);
    // The chord is 120 and the cable 125, so it hangs below its chord; a node has to be placed on
    // the curve to be accepted as a sub-node.
    const CCoordinate onCable = cable->catenaryLocation(0.25);
    auto* n6 = new CNode(onCable.x(), onCable.y(), onCable.z());
    theModel.add(n5);
    theModel.add(n6);
    EXPECT_TRUE(m->addSubNode(n5));
    EXPECT_TRUE(cable->addSubNode(n6, false));

    auto* area = new CArea(square(120));
    // The hole covers 20 to 30 and the corridor 60 to 65 in both directions, so both lie inside
    // the 120 square and apart from each other.
    area->addHole(square(10, 0, 20));
    area->addCorridor(square(5, 0, 60));
    area->isOneWay(true);
    area->spanDirection(0, 1, 0);
    area->generatesPlates(true);
    area->meshThickness(5);
    area->loadBraces(true);
    theModel.add(area);
    // Makes the four sides of the area, which has to be in the model by then; the calls below need
    // side 2 to exist.
    theModel.createMissingAreaSides();
    theModel.areaSide(2, EScope::All)->support().fixSupport(edZ);
    theModel.areaSide(2, EScope::All)->overridesNodeSupport(true);

    auto* rd = new CRigidDiaphragm(ecZ, 0);
    // Not simple, so its nodes are given one by one. All three lie in its plane z = 0.
    rd->simple(false);
    rd->addNode(n1);
    rd->addNode(n2);
    rd->addNode(n3);
    rd->mass(1.25);
    rd->massLocation(60, 60, 0);
    theModel.add(rd);

    auto* f = new CFoundation;
    f->supportDirection(edY);
    f->thickness(24);
    // A failed ASSERT leaves this helper only, not the test that called it. n4 was given its Y
    // support above, the direction the foundation carries.
    ASSERT_TRUE(f->addNode(n4));
    theModel.add(f);

    CProperty blob;
    blob.type(eptCustom);
    blob.name("Blob");
    blob.setValues(10, 5, 5, 20, 30, 40, 6, 4);
    theModel.addProperty(blob);
}

// Every object of both models in order, compared field by field.
void expectSameModel(const CModel& a, const CModel& b)
{
    // Equal counts are asserted before each loop, so the same position exists in both models. A
    // difference in count ends this helper, and the later lists are then not compared.
    ASSERT_EQ(a.nodes(false), b.nodes(false));
    for (int i = 1; i <= a.nodes(false); ++i)
        EXPECT_TRUE(a.node(i, false)->isEqual(*b.node(i, false))) << "node " << i;
    // Elements are kept in one list per kind, so position i is meant within kind k.
    for (int k = 0; k < eeCount; ++k) {
        ASSERT_EQ(a.elements(k, false), b.elements(k, false)) << k;
        for (int i = 1; i <= a.elements(k, false); ++i)
            EXPECT_TRUE(a.element(k, i, false)->isEqual(*b.element(k, i, false))) << "kind " << k << " element " << i;
    }
    ASSERT_EQ(a.areas(false), b.areas(false));
    for (int i = 1; i <= a.areas(false); ++i)
        EXPECT_TRUE(a.area(i, false)->isEqual(*b.area(i, false)));
    ASSERT_EQ(a.areaSides(false), b.areaSides(false));
    for (int i = 1; i <= a.areaSides(false); ++i)
        EXPECT_TRUE(a.areaSide(i, false)->isEqual(*b.areaSide(i, false)));
    ASSERT_EQ(a.rigidDiaphragms(false), b.rigidDiaphragms(false));
    for (int i = 1; i <= a.rigidDiaphragms(false); ++i)
        EXPECT_TRUE(a.rigidDiaphragm(i, false)->isEqual(*b.rigidDiaphragm(i, false)));
    ASSERT_EQ(a.foundations(false), b.foundations(false));
    for (int i = 1; i <= a.foundations(false); ++i)
        EXPECT_TRUE(a.foundation(i, false)->isEqual(*b.foundation(i, false)));
    ASSERT_EQ(a.properties(), b.properties());
    for (int i = 1; i <= a.properties(); ++i)
        EXPECT_TRUE(*a.property(i) == *b.property(i));
}

// ---------------------------------------------------------------------------------------------
// Ownership, order, names and look-ups

TEST_F(ModelFixture, NewObjectsGetTheNextFreeNameOfTheirPrefix)
{
    CNode* a = addNode(0, 0, 0);
    auto* named = new CNode(1, 0, 0);
    named->name("N2");
    theModel.add(named);
    CNode* c = addNode(2, 0, 0);
    EXPECT_EQ(a->name(), "N1");
    EXPECT_EQ(c->name(), "N3"); // N2 is taken
    // The digits at the end of the given prefix are dropped: Beam7 makes the prefix Beam, and the
    // first member is called Beam1.
    smartPrefix(pkMember, "Beam7");
    auto* m = new CMember(a, c);
    theModel.add(m);
    EXPECT_EQ(m->name(), "Beam1");
    // Names are kept per list: a member may be called like a node.
    EXPECT_EQ(theModel.nodeByName("N3"), c);
    EXPECT_EQ(theModel.element(eeMember, "Beam1"), m);
    EXPECT_EQ(theModel.element(eePlanar, "Beam1"), nullptr);
    // A rename is seen by the look-up at once.
    c->name("Top");
    EXPECT_EQ(theModel.nodeByName("Top"), c);
    EXPECT_EQ(theModel.nodeByName("N3"), nullptr);
}

TEST_F(ModelFixture, OneBasedGettersWithTheSelectedOnlyFlag)
{
    CNode* n[4];
    for (int i = 0; i < 4; ++i)
        n[i] = addNode(i, 0, 0);
    n[1]->select();
    n[3]->select();
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 4);
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 2);
    // With EScope::Selected a position counts selected nodes alone: n[1] and n[3] stand at 1 and
    // 2, and 3 is already past the end.
    EXPECT_EQ(theModel.node(1, EScope::Selected), n[1]);
    EXPECT_EQ(theModel.node(2, EScope::Selected), n[3]);
    EXPECT_EQ(theModel.node(3, EScope::Selected), nullptr);
    // Positions run from 1 to 4 here; 0 and 5 give null.
    EXPECT_EQ(theModel.node(0, EScope::All), nullptr);
    EXPECT_EQ(theModel.node(5, EScope::All), nullptr);
    EXPECT_EQ(theModel.index(n[2]), 3);
    int seen = 0;
    // The streamed ++seen is evaluated when the expectation fails, so it only numbers the
    // messages.
    for (CNodeIterator it(true); it; ++it)
        EXPECT_TRUE((*it)->isSelected()) << ++seen;
    n[0]->select(); // the selected list follows a change of selection
    // n[0] comes first because the selected list keeps the model's order, not the order of
    // selecting.
    EXPECT_EQ(theModel.node(1, EScope::Selected), n[0]);

    SelectionCountData counts;
    theModel.getCurrentSelectionCount(counts);
    EXPECT_EQ(counts.nodes, 3);
    EXPECT_EQ(counts.total, 3);
    EXPECT_TRUE(theModel.isSomethingSelected());
    theModel.unSelectEverything();
    EXPECT_FALSE(theModel.isSomethingSelected());
}

TEST_F(ModelFixture, SelectionCountsTakeTheCasesLoadsAndDesignObjectsWhenAsked)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(120, 0, 0);
    auto* m = new CMember(a, b);
    theModel.add(m);
    a->select();
    m->select();
    CServiceCase dead(QStringLiteral("Dead"));
    auto* load = new CNodalLoad();
    load->node(b);
    ASSERT_TRUE(dead.add(load));
    load->select();
    // The fixture does not empty the group manager, so groups of other tests are removed here and
    // this one's at the end.
    theGroupManager.clear();
    auto* group = new CDesignGroup("Beams", 1);
    ASSERT_TRUE(theGroupManager.add(group));
    group->select();

    struct Case
    {
        const CServiceCase* lc;
        bool modelOnly;
        int nodalLoads;
        int designGroups;
        int total;
    };
    // The node and the member give 2. A case that is passed adds its load, and the group is added
    // when modelOnly is false, so with both the total is 4.
    for (const Case& c : {Case{nullptr, true, 0, 0, 2}, Case{&dead, true, 1, 0, 3}, Case{&dead, false, 1, 1, 4},
                          Case{nullptr, false, 0, 1, 3}}) {
        SCOPED_TRACE(c.total);
        SelectionCountData counts;
        theModel.getCurrentSelectionCount(counts, c.lc, c.modelOnly);
        EXPECT_EQ(counts.nodes, 1);
        EXPECT_EQ(counts.members, 1);
        EXPECT_EQ(counts.nodalLoads, c.nodalLoads);
        EXPECT_EQ(counts.designGroups, c.designGroups);
        EXPECT_EQ(counts.total, c.total);
    }
    theGroupManager.clear();
}

TEST_F(ModelFixture, RemovalAndReinsertionKeepTheOrder)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(1, 0, 0);
    CNode* c = addNode(2, 0, 0);
    // The member ends at a and c, which leaves b as the one free node.
    auto* m = new CMember(a, c);
    theModel.add(m);
    // A node in use stays.
    EXPECT_EQ(theModel.remove(a), 0);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
    // A free node comes out with its place and goes back there.
    const int place = theModel.remove(b);
    EXPECT_EQ(place, 2);
    // Once removed, the node belongs to the caller; the pointer would free it if the test ended
    // here, and release hands it back to the model.
    std::unique_ptr<CNode> owned(b);
    // 0 means not in the model, as places start at 1.
    EXPECT_EQ(theModel.index(b), 0);
    EXPECT_TRUE(theModel.insert(owned.release(), place));
    EXPECT_EQ(theModel.node(2, EScope::All), b);
    EXPECT_EQ(theModel.node(3, EScope::All), c);
    // Adding twice or adding null is refused.
    EXPECT_FALSE(theModel.add(b));
    EXPECT_FALSE(theModel.add(nullptr));
    // A copy that stands for a model object gets its own identifier when added as a new one.
    auto* copy = static_cast<CNode*>(a->clone());
    EXPECT_EQ(copy->id(), a->id());
    // The cast picks the const char* overload, and null leaves the copy nameless. It is then named
    // on being added: N1 to N3 are in use, so it gets N4.
    copy->name(static_cast<const char*>(nullptr));
    EXPECT_TRUE(theModel.add(copy));
    EXPECT_NE(copy->id(), a->id());
    EXPECT_EQ(copy->name(), "N4");
}

TEST_F(ModelFixture, BoundingBoxAndLookUpsByPlace)
{
    double min[3], max[3];
    EXPECT_FALSE(theModel.boundingBox(min, max));
    addNode(-1, 2, 3);
    CNode* b = addNode(4, -5, 6);
    ASSERT_TRUE(theModel.boundingBox(min, max));
    // Each limit is taken for itself: x -1 comes from the first node, y -5 and z 6 from the
    // second.
    EXPECT_EQ(min[0], -1);
    EXPECT_EQ(min[1], -5);
    EXPECT_EQ(max[2], 6);
    // 0.00001 off is still the same place, 1 is not.
    EXPECT_EQ(theModel.nodeAt(4, -5, 6.00001), b);
    EXPECT_EQ(theModel.nodeAt(4, -5, 7), nullptr);
}

TEST_F(ModelFixture, TheBoxOfTheSelectionTakesTheNodesOfSelectedObjects)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(100, 10, 0);
    // Far away and never selected, so it would show in a box that took in unselected nodes.
    addNode(500, 500, 500);
    auto* m = new CMember(a, b);
    ASSERT_TRUE(theModel.add(m));
    auto* area = new CArea(square(20, 7, 200));
    ASSERT_TRUE(theModel.add(area));
    double min[3], max[3];
    EXPECT_FALSE(theModel.boundingBox(min, max, EScope::Selected)) << "nothing selected";

    struct Case
    {
        const char* what;
        std::function<void()> select;
        double lo[3], hi[3];
    } cases[] = {
        {"a node", [&] { b->select(); }, {100, 10, 0}, {100, 10, 0}},
        {"a member: its two nodes", [&] { m->select(); }, {0, 0, 0}, {100, 10, 0}},
        {"an area: its vertices", [&] { area->select(); }, {200, 200, 7}, {220, 220, 7}},
        {"one area vertex", [&] { const_cast<CCoordinate*>(area->vertex(3))->select(); }, {220, 220, 7}, {220, 220, 7}},
    };
    for (const Case& c : cases) {
        // Without this the selections of earlier cases would add up and widen the box.
        theModel.unSelectEverything();
        c.select();
        ASSERT_TRUE(theModel.boundingBox(min, max, EScope::Selected)) << c.what;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(min[k], c.lo[k]) << c.what;
            EXPECT_EQ(max[k], c.hi[k]) << c.what;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Copy flags: each class copies exactly the marked groups

TEST_F(ModelFixture, NodeCopyFlags)
{
    CNode target(1, 2, 3), tmpl(10, 20, 30);
    target.fixSupport(edX | edRZ);
    tmpl.fixSupport(edY);
    tmpl.mass(4, 0);
    tmpl.name("T");

    // Moving by adds the template's coordinates: (1, 2, 3) becomes (11, 22, 33). Supports and name
    // stay, since no flag marks them.
    CData::setCopyFlag(CNode::flagMoveBy);
    target.copy(tmpl);
    EXPECT_EQ(target.x(), 11);
    EXPECT_EQ(target.z(), 33);
    EXPECT_EQ(target.supportState(), edX | edRZ);
    EXPECT_EQ(target.name(), "");

    // Only Y and Z rotation of the support group: X stays fixed, Y becomes fixed, RZ freed.
    CData::resetCopyFlags();
    CData::setCopyFlag(CNode::flagSupportGroup);
    // The flag of a direction is flagSupportX plus its number from 0, so + 1 is Y and + 5 is RZ. A
    // marked direction takes the template's state even when that is free.
    CData::setCopyFlag(CNode::flagSupportX + 1);
    CData::setCopyFlag(CNode::flagSupportX + 5);
    target.copy(tmpl);
    EXPECT_EQ(target.supportState(), edX | edY);
    // The template's mass 4 stays behind, as flagMasses is not set yet.
    EXPECT_EQ(target.mass(0), 0);

    CData::resetCopyFlags();
    // Aligning sets y to the template's 20 instead of adding it, and leaves x at 11 from the move
    // above.
    CData::setCopyFlag(CNode::flagAlignY);
    CData::setCopyFlag(CNode::flagMasses);
    target.copy(tmpl);
    EXPECT_EQ(target.x(), 11);
    EXPECT_EQ(target.y(), 20);
    EXPECT_EQ(target.mass(0), 4);

    // A cylindrical increment about Z: the radius grows by 1.
    CNode onAxis(3, 4, 0), inc(1, 0, 0);
    // The template's coordinates are read as steps in cylindrical coordinates: (3, 4) has radius
    // 5, which grows by 1 to 6 while the angle stays.
    CData::resetCopyFlags();
    CData::setCopyFlag(CNode::flagCylindricalZ);
    onAxis.copy(inc);
    EXPECT_NEAR(onAxis.cylindrical_r(ecZ), 6, 1e-12);
    EXPECT_NEAR(onAxis.cylindrical_theta(ecZ), std::atan2(4, 3), 1e-12);
}

TEST_F(ModelFixture, MemberCopyFlags)
{
    CNode a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
    // The template has other nodes than the target, one of them null, so a link copied by mistake
    // would show.
    CMember target(&a, &b), tmpl(&c, nullptr);
    target.setRelease(1, edRY, true);
    tmpl.setRelease(1, edRZ, true);
    tmpl.setRelease(2, edRZ, true);
    tmpl.setEndZone(eezRigid, 2, 4, 1);
    CProperty p;
    p.dimension(6, esdRoundDiameter, false);
    p.standardType(estRound, true);
    p.beta(1);
    tmpl.property(p, 1);

    // One release at end 2 through the release group.
    CData::setCopyFlag(CMember::flagReleaseGroup);
    // Six flags per end, so + 6 leads to end 2 and + 5 to its RZ. End 1 of the template has RZ
    // released too, but that is not marked and end 1 keeps its edRY.
    CData::setCopyFlag(CMember::flagReleaseStart + 6 + 5);
    target.copy(tmpl);
    EXPECT_EQ(target.releaseCode(1), edRY);
    EXPECT_EQ(target.releaseCode(2), edRZ);
    EXPECT_EQ(target.node(1), &a);

    // The section without the orientation keeps the member's beta.
    CData::resetCopyFlags();
    CData::setCopyFlag(CMember::flagSection);
    CData::setCopyFlag(CMember::flagEndZone2);
    target.copy(tmpl);
    EXPECT_EQ(target.property(1).standardType(), estRound);
    // The template's beta is 1; the section flag alone does not bring it.
    EXPECT_EQ(target.property(1).beta(), 0);
    EXPECT_EQ(target.endZoneType(2), eezRigid);
    EXPECT_EQ(target.endZoneType(1), eezNone);

    CData::resetCopyFlags();
    // Marks one end: node 2 stays b although the template has none there.
    CData::setCopyFlag(CMember::flagNode1);
    target.copy(tmpl);
    EXPECT_EQ(target.node(1), &c);
    EXPECT_EQ(target.node(2), &b);
}

TEST_F(ModelFixture, AreaMovesGloballyOrInItsOwnAxes)
{
    CArea area(square(10));
    CArea tmpl;
    tmpl.moveOffset(0, 0, 2); // 2 along the area's normal (global Z here)
    CData::setCopyFlag(CArea::flagMoveLocal);
    area.copy(tmpl);
    EXPECT_NEAR(area.vertex(1)->z(), 2, 1e-12);
    // Cleared first, or the flag for the area's own axes would still be set in the second copy.
    CData::resetCopyFlags();
    CData::setCopyFlag(CArea::flagMoveGlobal);
    tmpl.moveOffset(1, 0, 0);
    area.copy(tmpl);
    EXPECT_NEAR(area.vertex(1)->x(), 1, 1e-12);
    // The outline still belongs to this area and did not take over the template's identifier.
    EXPECT_EQ(area.boundary().owner(), area.id());
}

// ---------------------------------------------------------------------------------------------
// Sections, cables, structure

// Copies of a section share their values until one changes: a change through any setter, or a
// read, reaches only the copy it was made on.
TEST(Property, CopiesAreIndependentOnceChanged)
{
    const CProperty original;
    struct Case
    {
        const char* name;
        // Each case goes through one way of writing to a section, so a setter that wrote into
        // shared values would alter the other copies.
        std::function<void(CProperty&)> change;
    };
    const Case cases[] = {
        {"name", [](CProperty& p) { p.name(QStringLiteral("C1")); }},
        {"dimension", [](CProperty& p) { p.dimension(20, esdSquareSide, true); }},
        {"standard type", [](CProperty& p) { p.standardType(estIBeam, true); }},
        {"values", [](CProperty& p) { p.setValues(1, 2, 3, 4, 5, 6, 7, 8); }},
        {"beta", [](CProperty& p) { p.beta(0.5); }},
        {"stiffness factor", [](CProperty& p) { p.setStiffnessFactor(0.35, 1); }},
        {"read",
         [](CProperty& p) {
             // Reading is a change as well: the bytes of another section are loaded over p.
             CProperty other;
             other.name(QStringLiteral("read"));
             obfstream out;
             other.write(out);
             ibfstream in(out.data());
             ASSERT_TRUE(p.read(in));
         }},
    };
    for (const Case& c : cases) {
        CProperty copy = original;
        EXPECT_TRUE(copy == original) << c.name;
        // Taken while the copy is still unchanged, so three sections hold the same values when
        // change runs.
        const CProperty second = copy;
        c.change(copy);
        EXPECT_FALSE(copy == original) << c.name;
        EXPECT_TRUE(second == original) << c.name;
        // The original is checked against the defaults themselves, since comparing it with the
        // second copy would miss a change that reached both.
        EXPECT_EQ(original.name(), QString()) << c.name;
        EXPECT_EQ(original.dimension(esdSquareSide), 12.0) << c.name;
        EXPECT_EQ(original.beta(), 0.0) << c.name;
        EXPECT_EQ(original.stiffnessFactor(1), 1.0) << c.name;
    }
    EXPECT_DOUBLE_EQ(CProperty().area(), 144.0);
}

// Materials are shared the same way: a change reaches only the copy it was made on.
TEST(Material, CopiesAreIndependentOnceChanged)
{
    const CMaterial original;
    struct Case
    {
        const char* name;
        std::function<void(CMaterial&)> change;
    };
    const Case cases[] = {
        {"name", [](CMaterial& m) { m.name(QStringLiteral("A36")); }},
        {"modulus", [](CMaterial& m) { m.modulusOfElasticity(3600); }},
        {"type", [](CMaterial& m) { m.type(emtConcrete); }},
        {"wood types", [](CMaterial& m) { m.woodTypeNames({QStringLiteral("DF")}); }},
        {"colour", [](CMaterial& m) { m.color(0x112233); }},
    };
    for (const Case& c : cases) {
        CMaterial copy = original;
        const CMaterial second = copy;
        c.change(copy);
        EXPECT_FALSE(copy == original) << c.name;
        EXPECT_TRUE(second == original) << c.name;
        EXPECT_EQ(original.name(), QStringLiteral("Steel")) << c.name;
        EXPECT_EQ(original.modulusOfElasticity(), 29000.0) << c.name;
        EXPECT_EQ(original.type(), emtSteel) << c.name;
        EXPECT_EQ(original.woodTypeNames(), 0) << c.name;
        EXPECT_EQ(original.color(), 0x8080C0u) << c.name;
    }
}

TEST(Property, IShapeValuesFromItsDimensions)
{
    CProperty p;
    p.dimension(8, esdIFlangeWidth, false);
    p.dimension(0.5, esdIFlangeThick, false);
    p.dimension(0.25, esdIWebThick, false);
    p.dimension(12, esdIDepth, false);
    p.standardType(estIBeam, true);
    // Two flanges of 8 x 0.5 and a web of 12 - 2 x 0.5 = 11 by 0.25: 8 + 2.75 = 10.75.
    EXPECT_DOUBLE_EQ(p.area(0), 2 * 8 * 0.5 + 11 * 0.25);
    // The full 8 by 12 rectangle less the space beside the web, 7.75 wide and 11 high: 1152 -
    // 859.604 = 292.396.
    const double Iz = 8 * std::pow(12, 3) / 12 - (8 - 0.25) * std::pow(11, 3) / 12;
    EXPECT_NEAR(p.momentOfInertia(2), Iz, 1e-9);
    EXPECT_NEAR(p.momentOfInertia(1), 2 * 0.5 * std::pow(8, 3) / 12 + 11 * std::pow(0.25, 3) / 12, 1e-9);
    // The outer fibre is half the depth away, so the modulus is Iz / 6, about 48.73.
    EXPECT_NEAR(p.principalSectionModulus(2), Iz / 6, 1e-9);
    EXPECT_DOUBLE_EQ(p.depth(), 12);
    EXPECT_DOUBLE_EQ(p.width(), 8);
    EXPECT_NEAR(p.alpha(), 0, 1e-12);
    EXPECT_TRUE(p.canTaper());
    EXPECT_TRUE(p.checkDimensions().isEmpty());
    // A flange as thick as half the depth is no I-shape.
    p.dimension(6, esdIFlangeThick, true);
    // Two flanges of 6 use up the depth of 12 and leave no web. The area below is then 0, not the
    // value of the dimensions before.
    EXPECT_FALSE(p.checkDimensions().isEmpty());
    EXPECT_EQ(p.area(0), 0);
}

TEST(Property, AngleHasRotatedPrincipalAxes)
{
    CProperty p;
    p.dimension(6, esdAngleHeight, false);
    p.dimension(0.5, esdAngleVertThick, false);
    p.dimension(4, esdAngleWidth, false);
    p.dimension(0.5, esdAngleHorzThick, false);
    p.standardType(estAngle, true);
    // The corner belongs to both legs and is counted once: 4 x 0.5 + (6 - 0.5) x 0.5 = 4.75.
    EXPECT_DOUBLE_EQ(p.area(0), 4 * 0.5 + 5.5 * 0.5);
    // Legs of 6 and 4 are unequal, so the principal axes are turned from the legs; the sign is
    // left open.
    EXPECT_GT(std::fabs(p.alpha()), 0.1);
    EXPECT_GT(p.principalSectionModulus(3), 0);
}

// A section record as the first version of the project file wrote it, with its kind in that
// version's numbers (database shapes 2, built-up -3, composite -2).
QByteArray version1Section(std::int32_t kind)
{
    // The fields have no tags, so their order and widths are the format, and the integer sizes are
    // spelled out for that reason. The leading 1 is the version that makes the reader map the
    // kind.
    obfstream out;
    out << std::uint16_t(1) << QStringLiteral("S1") << kind << std::int32_t(0) << std::int32_t(estRectangle);
    for (int i = 0; i < esdCount; ++i)
        out << 6.0;
    out << QStringLiteral("W12X26") << true;
    for (int i = 0; i < 3 + 3 + 4; ++i)
        out << 2.0;
    // 0.25 is the beta the test looks for. It occurs once in the record, so a reader out of step
    // would not find it.
    out << 12.0 << 6.0 << 0.0 << 0.25;
    for (int i = 0; i < 3; ++i)
        out << 1.0;
    out << 0.0;
    return out.data();
}

TEST(Property, OlderProjectFilesHaveTheirSectionKindsMapped)
{
    struct Case
    {
        std::int32_t before;
        // -100 is this table's own mark for a record that must be refused.
        int after;
    };
    const Case cases[] = {
        {2, eptDatabase},
        {-3, eptDatabaseBuiltUp},
        {-2, eptDatabaseComposite},
        {-1, eptStandard},
        {0, eptUser},
        {1, eptCustom},
        {5, -100},
        {3, -100},
        {-4, -100}, // not kinds of that version: the record is refused
    };
    for (const Case& c : cases) {
        ibfstream in(version1Section(c.before));
        CProperty p;
        const bool ok = p.read(in);
        EXPECT_EQ(ok, c.after != -100) << c.before;
        if (!ok)
            continue;
        EXPECT_EQ(p.type(), c.after) << c.before;
        EXPECT_EQ(p.dbShapeName(), QStringLiteral("W12X26")) << c.before;
        EXPECT_DOUBLE_EQ(p.beta(), 0.25) << c.before;
    }
}

TEST(Property, EverySectionKindReadsBackAsWritten)
{
    for (int kind : {int(eptWood), int(eptDatabase), int(eptStandard), int(eptUser), int(eptCustom),
                     int(eptDatabaseBuiltUp), int(eptDatabaseComposite), int(eptSTAADDatabase)}) {
        CProperty p;
        if (kind != eptStandard)
            p.setUpFromDatabase(QStringLiteral("W12X26"), -1, {0, 0, 0, 0}, 7.65, 2.8, 3.1, 0.3, 17.3, 204, 12.2, 6.49,
                                kind);
        // Set after the database values, because setUpFromDatabase turns eptUser into eptDatabase,
        // as the end of this test shows.
        p.type(kind);
        ASSERT_EQ(p.type(), kind);
        obfstream out;
        p.write(out);
        ibfstream in(out.data());
        CProperty back;
        ASSERT_TRUE(back.read(in)) << kind;
        EXPECT_EQ(back.type(), kind);
        EXPECT_TRUE(back == p) << kind;
    }
    CProperty p;
    p.type(2); // no kind any more: ignored
    EXPECT_EQ(p.type(), eptStandard);
    p.setUpFromDatabase(QStringLiteral("W12X26"), -1, {0, 0, 0, 0}, 7.65, 2.8, 3.1, 0.3, 17.3, 204, 12.2, 6.49,
                        eptUser);
    EXPECT_EQ(p.type(), eptDatabase); // a database shape is of a database kind
}

TEST_F(ModelFixture, HangingCableSagsAndKeepsItsLength)
{
    CNode a(0, 0, 0), b(100, 0, 0);
    CCable cable(&a, &b);
    // 10 longer than the chord of 100, so the cable hangs, by about 20 at its middle.
    cable.catenaryLength(110);
    double sagMid = 0, sagQuarter = 0, arc = 0;
    const CCoordinate mid = cable.catenaryLocation(0.5, nullptr, &sagMid);
    cable.catenaryLocation(0.25, nullptr, &sagQuarter);
    cable.catenaryLocation(1.0, &arc);
    // Sag is negative below the chord, so the smaller number is the deeper one.
    EXPECT_LT(sagMid, sagQuarter);
    EXPECT_LT(sagMid, -10);
    // The chord lies at y = 0, so the height of the point is the sag itself.
    EXPECT_NEAR(mid.y(), sagMid, 1e-9);
    // At fraction 1 the length along the curve is the whole cable, and by symmetry half of it, 55,
    // lies before the middle.
    EXPECT_NEAR(arc, 110, 1e-6);
    EXPECT_NEAR(cable.fractionCatenaryLength(0, 0.5), 55, 1e-6);
    // Not longer than the chord: taut.
    cable.catenaryLength(50);
    cable.catenaryLocation(0.5, nullptr, &sagMid);
    EXPECT_EQ(sagMid, 0);
    // A length of 50 cannot span 100, so the length reported is that of the chord.
    EXPECT_EQ(cable.catenaryLength(), 100);
}

TEST(Structure, TypesSetTheirFlagsAndDirections)
{
    struct Case
    {
        int type;
        bool truss, space;
        int nodeDirs, memberDirs;
        bool bend;
    };
    // Nodes move in global directions and members in their own, which is why a truss member has X
    // alone while its nodes also move in Y, and in space in Z.
    const Case cases[] = {
        {esPlaneTruss, true, false, edX | edY, edX, false},
        {esPlaneFrame, false, false, edX | edY | edRZ, edX | edY | edRZ, false},
        {esSpaceTruss, true, true, edTranslations, edX, false},
        {esSpaceFrame, false, true, edAll, edAll, true},
    };
    CStructure s;
    for (const Case& c : cases) {
        s.setType(c.type);
        EXPECT_EQ(s.truss, c.truss) << c.type;
        EXPECT_EQ(s.frame, !c.truss) << c.type;
        EXPECT_EQ(s.space, c.space) << c.type;
        EXPECT_EQ(s.planar, !c.space) << c.type;
        EXPECT_EQ(s.activeDirections(), c.nodeDirs) << c.type;
        EXPECT_EQ(s.usesCoordinate(ecZ), c.space) << c.type;
        EXPECT_EQ(s.canPlanarsBend(), c.bend) << c.type;
        EXPECT_TRUE(s.canPlanarsStretch()) << c.type;
        // IntToETDir turns 0 to 5 into the bit of one direction, so each answer is held against
        // its bit in the table's masks.
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(s.canNodesDisplace(IntToETDir(d)), bool(c.nodeDirs & IntToETDir(d))) << c.type << d;
            EXPECT_EQ(s.canMembersDisplace(IntToETDir(d)), bool(c.memberDirs & IntToETDir(d))) << c.type << d;
        }
    }
    s.setType(9); // not a structure type: nothing changes
    EXPECT_EQ(s.type, esSpaceFrame);
}

TEST_F(ModelFixture, IntegrityChecksFindWhatIsWrong)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(10, 0, 0);
    CMember m(a, b);
    EXPECT_TRUE(m.checkIntegrity().isEmpty());
    // Releasing the axial direction at both ends lets the member slide along itself.
    m.setRelease(1, edX, true);
    m.setRelease(2, edX, true);
    EXPECT_FALSE(m.checkIntegrity().isEmpty());
    // Both ends at one node give a member without length.
    CMember same(a, a);
    EXPECT_FALSE(same.checkIntegrity().isEmpty());
    // A spring about X in a plane frame cannot act.
    theStructure.setType(esPlaneFrame);
    CSpring s(a);
    // The check follows the global structure type: nodes of a plane frame rotate about Z alone, so
    // the same spring is wrong about X and right about Z.
    s.direction(CSpring::rotational);
    s.cosines(1, 0, 0);
    EXPECT_FALSE(s.checkIntegrity().isEmpty());
    s.cosines(0, 0, 1);
    EXPECT_TRUE(s.checkIntegrity().isEmpty());
    // A diaphragm needs three nodes in its plane.
    CRigidDiaphragm rd(ecZ, 0);
    rd.simple(false);
    rd.addNode(a);
    rd.addNode(b);
    EXPECT_FALSE(rd.checkIntegrity().isEmpty());
    // The third node, also at z = 0, makes it sound; the fourth at z = 5 lies off the plane and
    // spoils it again.
    rd.addNode(addNode(0, 10, 0));
    EXPECT_TRUE(rd.checkIntegrity().isEmpty());
    rd.addNode(addNode(0, 10, 5));
    EXPECT_FALSE(rd.checkIntegrity().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Reading and writing

TEST_F(ModelFixture, WholeModelReadsBackEqual)
{
    buildFullModel();
    ASSERT_EQ(theModel.areaSides(EScope::All).size(), 4);
    obfstream out;
    theModel.write(out);
    ASSERT_TRUE(out.good());

    CModel copy;
    ibfstream in(out.data());
    QString error;
    ASSERT_TRUE(copy.read(in, &error)) << error.toStdString();
    // The reader has to use up exactly what was written; bytes left over mean that the two are out
    // of step.
    EXPECT_TRUE(in.atEnd());
    expectSameModel(theModel, copy);
    // Links point into the copy, not into the original.
    auto* m = static_cast<CMember*>(copy.element(eeMember, 1, false));
    // Nodes are compared by address, since a link into the original would pass a comparison of
    // values.
    EXPECT_EQ(m->node(1), copy.node(1, false));
    EXPECT_EQ(copy.rigidDiaphragm(1, false)->node(3), copy.node(3, false));
    EXPECT_EQ(copy.foundation(1, false)->node(1), copy.node(4, false));
    EXPECT_TRUE(m->isSemiRigid(1, edRY));
    EXPECT_EQ(copy.nodes(true), 1);
    copy.clear();
}

// A model of many members writes each distinct section and material once: a member with a section
// already written costs far fewer bytes than one with a new section, and every member reads back
// with its own section and material, also when sections alternate.
TEST_F(ModelFixture, SectionsAndMaterialsAreWrittenOncePerModel)
{
    // Fills the global model and returns the size of its stream. The model of the last call stays
    // in place, and the read-back below uses it.
    auto sizeWith = [](int members, bool alternate) {
        theModel.clear();
        CProperty wide;
        wide.dimension(14, esdIDepth, true);
        CMaterial concrete;
        concrete.type(emtConcrete);
        concrete.modulusOfElasticity(3600);
        for (int i = 0; i < members; ++i) {
            auto* m = new CMember(addNode(i * 10.0, 0, 0), addNode(i * 10.0, 10, 0));
            // Every second member takes the wide section and the concrete, so a writer that
            // remembered just the member before would write them again and again.
            if (alternate && i % 2 == 1) {
                m->property(wide, 1);
                m->property(wide, 2);
                m->material(concrete);
            }
            theModel.add(m);
        }
        obfstream out;
        theModel.write(out);
        EXPECT_TRUE(out.good());
        return out.size();
    };
    const std::int64_t one = sizeWith(1, false);
    const std::int64_t two = sizeWith(2, false);
    const std::int64_t many = sizeWith(12, true);
    // The second member adds its nodes and a member record without any section or material.
    EXPECT_LT(two - one, one / 3);
    // The first member costs one, the further ones about two - one each, and two thirds of one are
    // left for the second section and material, which are to be written once.
    EXPECT_LT(many, 12 * (two - one) + one + 2 * one / 3);

    obfstream out;
    theModel.write(out);
    CModel copy;
    ibfstream in(out.data());
    ASSERT_TRUE(copy.read(in));
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(copy.elements(eeMember, false), 12);
    for (int i = 1; i <= 12; ++i) {
        auto* a = static_cast<CMember*>(theModel.element(eeMember, i, EScope::All));
        auto* b = static_cast<CMember*>(copy.element(eeMember, i, false));
        EXPECT_TRUE(a->property(1) == b->property(1)) << i;
        EXPECT_TRUE(a->property(2) == b->property(2)) << i;
        EXPECT_TRUE(a->material() == b->material()) << i;
        EXPECT_TRUE(a->isEqual(*b)) << i;
    }
    copy.clear();
}

// Outside a scope a section is its full record; inside one, an index past the values read so far
// is refused.
TEST(SharedRecords, IndexPastTheTableFailsTheStream)
{
    CProperty p;
    p.dimension(9, esdIDepth, true);
    obfstream plain;
    CSharedRecords::write(plain, p);
    obfstream own;
    p.write(own);
    // With no scope open there is no table to refer to, so the bytes are the same as those of the
    // section's own write.
    EXPECT_EQ(plain.data(), own.data());

    obfstream shared;
    {
        // The scope is not passed on: the static write finds the open one, and the table ends with
        // this block.
        CSharedRecords scope;
        CSharedRecords::write(shared, p);
        CSharedRecords::write(shared, p);
        EXPECT_EQ(scope.sections(), 1);
    }
    // Two 4-byte indexes are added, one for each value; the second value is its index alone.
    EXPECT_EQ(shared.size(), own.size() + 8);
    struct Case
    {
        const char* name;
        // The index put in place of the second one. One value is in the table by then, so 0
        // repeats it, 1 announces a new value whose record does not follow, and 2 skips a place.
        std::uint32_t second;
        bool ok;
    };
    for (const Case& c :
         {Case{"the first value again", 0, true}, Case{"a new value", 1, false}, Case{"past the table", 2, false}}) {
        QByteArray bytes = shared.data();
        // The last 4 bytes are the second index; they are cut off and the case's own index takes
        // their place.
        bytes.chop(4);
        obfstream tail;
        tail << c.second;
        bytes += tail.data();
        // A new scope per case starts with an empty table, so the first read has to fill place 0.
        CSharedRecords scope;
        ibfstream in(bytes);
        CProperty a, b;
        EXPECT_TRUE(CSharedRecords::read(in, a)) << c.name;
        EXPECT_EQ(CSharedRecords::read(in, b), c.ok) << c.name;
        if (c.ok) {
            EXPECT_TRUE(b == p) << c.name;
            EXPECT_TRUE(in.atEnd()) << c.name;
        }
    }
}

TEST_F(ModelFixture, TruncatedOrDamagedDataFailsAndChangesNothing)
{
    buildFullModel();
    obfstream out;
    theModel.write(out);
    const QByteArray bytes = out.data();

    CModel target;
    // Must still be in the model after the failed reads, as the same object.
    auto* keep = new CNode(7, 7, 7);
    target.add(keep);
    // Each length short of the whole is tried, from 0 up, so the data ends once at every byte.
    for (int n = 0; n < bytes.size(); ++n) {
        ibfstream in(bytes.left(n));
        QString error;
        ASSERT_FALSE(target.read(in, &error)) << n;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(target.nodes(false), 1);
    EXPECT_EQ(target.node(1, false), keep);

    // Every single byte flipped: reading either fails or gives a model, never a crash.
    for (int n = 0; n < bytes.size(); ++n) {
        QByteArray damaged = bytes;
        damaged[n] = char(damaged[n] ^ 0xFF);
        ibfstream in(damaged);
        CModel scratch;
        // The result is not looked at: a changed byte may still make a valid model, as in a
        // coordinate. Clearing afterwards walks over whatever was built.
        scratch.read(in);
        scratch.clear();
    }
    target.clear();
}

// ---------------------------------------------------------------------------------------------
// Sub-nodes of members and cables: where a node may be attached, their order, how they travel with
// copies and reversals, and that the model keeps a node in use while an element passes through it.

TEST_F(ModelFixture, MemberTakesNodesStrictlyBetweenItsEndsInOrder)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(100, 0, 0);
    auto* m = new CMember(a, b);
    ASSERT_TRUE(theModel.add(m));
    // Made out of order along the line, so the order of the sub-nodes has to come from their place
    // and not from when they were attached.
    CNode* at75 = addNode(75, 0, 0);
    CNode* at25 = addNode(25, 0, 0);
    CNode* off = addNode(50, 0.5, 0);
    CNode* beyond = addNode(120, 0, 0);
    CNode* nearA = addNode(0.00001, 0, 0);

    struct Case
    {
        CNode* node;
        // The distance from the line that is still accepted; off lies 0.5 away, so 1.0 takes it
        // and 0 does not.
        double tol;
        bool taken;
    };
    const Case cases[] = {
        {at75, 0, true},     {at25, 0, true},   {at25, 0, false}, // a second time
        {off, 0, false},     {off, 1.0, true},                    // off the line, unless the tolerance allows it
        {beyond, 0, false},  {nearA, 0, false}, {a, 0, false},    // outside, at an end, an end itself
        {nullptr, 0, false},
    };
    // The rows work on one member in turn, so their order matters: at25 is refused the second time
    // because an earlier row attached it.
    for (const Case& c : cases)
        EXPECT_EQ(m->addSubNode(c.node, true, c.tol), c.taken) << (c.node ? c.node->x() : -1);
    ASSERT_EQ(m->subNodes(), 3);
    EXPECT_EQ(m->subNode(1), at25);
    EXPECT_EQ(m->subNode(2), off);
    EXPECT_EQ(m->subNode(3), at75);
    EXPECT_TRUE(m->hasExposedSubNodes());
    EXPECT_FALSE(m->hasMeshedSubNodes());
    // true adds the member's end nodes to the list; false further down leaves them out.
    EXPECT_EQ(asVector(m->exposedSubNodes(true)), (std::vector<CNode*>{a, at25, off, at75, b}));
    EXPECT_TRUE(m->line3D().is_on_segment(CPoint3D(at75->x(), at75->y(), at75->z())));
    EXPECT_FALSE(m->line3D().is_on_segment(CPoint3D(off->x(), off->y(), off->z())));

    // Reversing the member reverses them; exposed and meshed ones are told apart.
    m->reverseNodes();
    EXPECT_EQ(asVector(m->exposedSubNodes(false)), (std::vector<CNode*>{at75, off, at25}));
    m->removeSubNode(off);
    // The second argument false attaches the node as meshed, so removing the exposed ones takes
    // at25 and at75 and leaves it.
    ASSERT_TRUE(m->addSubNode(off, false, 1.0));
    EXPECT_TRUE(m->hasMeshedSubNodes());
    m->removeExposedSubNodes();
    EXPECT_EQ(m->subNodes(), 1);
    EXPECT_FALSE(m->hasExposedSubNodes());
    EXPECT_FALSE(m->containsExposedSubNode(off));
}

TEST_F(ModelFixture, ANodeAnElementPassesThroughStaysInTheModel)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(100, 0, 0);
    CNode* mid = addNode(50, 0, 0);
    auto* m = new CMember(a, b);
    ASSERT_TRUE(theModel.add(m));
    ASSERT_TRUE(m->addSubNode(mid));
    // Passing through counts as use even though mid is no end of the member.
    EXPECT_TRUE(theModel.isNodeUsed(mid));
    EXPECT_EQ(theModel.remove(mid), 0);
    EXPECT_EQ(m->checkIntegrity(), QString());
    // A sub-node that no longer lies on the member makes it unsound.
    mid->set(50, 10, 0);
    // Moving the node does not detach it; the check finds it 10 off the line.
    EXPECT_FALSE(m->checkIntegrity().isEmpty());
}

TEST_F(ModelFixture, UsedNodesInOnePassAreTheNodesInUse)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(100, 0, 0);
    CNode* mid = addNode(50, 0, 0);
    CNode* tied = addNode(0, 100, 0);
    CNode* footed = addNode(100, 100, 0);
    // 63 sets the bits of all six directions, done before the foundation takes the node.
    footed->fixSupport(63);
    CNode* free = addNode(200, 200, 0);
    auto* m = new CMember(a, b);
    ASSERT_TRUE(theModel.add(m));
    ASSERT_TRUE(m->addSubNode(mid));
    auto* diaphragm = new CRigidDiaphragm;
    diaphragm->defineAsAdvanced();
    ASSERT_TRUE(diaphragm->addNode(tied));
    ASSERT_TRUE(theModel.add(diaphragm));
    auto* foundation = new CFoundation;
    ASSERT_TRUE(foundation->addNode(footed));
    ASSERT_TRUE(theModel.add(foundation));
    const std::unordered_set<const CNode*> used = theModel.usedNodes();
    EXPECT_EQ(used, (std::unordered_set<const CNode*>{a, b, mid, tied, footed}));
    for (const CNode* n : theModel.nodes(EScope::All))
        EXPECT_EQ(used.contains(n), theModel.isNodeUsed(n)) << n->name().toStdString();
    EXPECT_FALSE(used.contains(free));
}

// The model answers which elements use a node from what it keeps between questions: the answers
// stay those of a walk over the model whatever changes the links between elements and nodes.
TEST_F(ModelFixture, ElementsAtANodeFollowEveryChangeOfTheLinks)
{
    std::vector<CNode*> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(addNode(100.0 * i, 0, 0));
    CNode* above = addNode(0, 100, 0);
    auto* first = new CMember(nodes[0], nodes[2]);
    auto* second = new CMember(nodes[2], nodes[4]);
    auto* post = new CMember(nodes[0], above);
    for (CMember* m : {first, second, post})
        ASSERT_TRUE(theModel.add(m));
    // Makes the answers for EScope::Selected differ from those for all.
    second->select();
    // Each question asked twice: the second may be answered from what the first left.
    auto expectAsWalked = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int pass = 0; pass < 2; ++pass)
            for (const CNode* n : theModel.nodes(EScope::All)) {
                // What a plain walk over all kinds finds for n: elements ending at it, the
                // selected ones among them, and those that pass through it. A sub-node counts for
                // used but not for at.
                std::vector<CElement*> at, selected, through;
                bool used = false;
                for (int k = 0; k < eeCount; ++k)
                    for (CElement* e : theModel.elements(k, EScope::All)) {
                        if (e->usesNode(n)) {
                            at.push_back(e);
                            if (e->isSelected())
                                selected.push_back(e);
                        }
                        if (e->usesSubNode(n))
                            through.push_back(e);
                        used = used || e->usesNode(n) || e->usesSubNode(n);
                    }
                ASSERT_EQ(theModel.elementsAt(n, EScope::All), int(at.size())) << n->name().toStdString();
                for (int i = 1; i <= int(at.size()); ++i)
                    EXPECT_EQ(theModel.elementAt(n, i, EScope::All), at[size_t(i - 1)]);
                // One place past the last gives null, also where no element uses the node.
                EXPECT_EQ(theModel.elementAt(n, int(at.size()) + 1, EScope::All), nullptr);
                ASSERT_EQ(theModel.elementsAt(n, EScope::Selected), int(selected.size()));
                for (int i = 1; i <= int(selected.size()); ++i)
                    EXPECT_EQ(theModel.elementAt(n, i, EScope::Selected), selected[size_t(i - 1)]);
                EXPECT_EQ(theModel.elementsThrough(n), through);
                EXPECT_EQ(theModel.isNodeUsed(n), used);
            }
    };
    expectAsWalked("as built");
    first->node(2, nodes[1]);
    expectAsWalked("an end moved to another node");
    ASSERT_TRUE(second->addSubNode(nodes[3]));
    expectAsWalked("a sub-node added");
    second->removeSubNode(nodes[3]);
    expectAsWalked("the sub-node removed");
    // The link of post changes by assignment here, not by a call of its node setter, and has to be
    // noticed all the same.
    CMember moved(*post);
    moved.node(2, nodes[3]);
    *post = moved;
    expectAsWalked("an element given another's values");
    // Owns the member from here on, as the model gives up what it removes.
    std::unique_ptr<CData> taken(first);
    ASSERT_GT(theModel.remove(first), 0);
    expectAsWalked("an element taken out");
    auto* again = new CMember(nodes[1], above);
    ASSERT_TRUE(theModel.add(again));
    expectAsWalked("an element added");
    // A node in use stays; a node no element uses any more goes.
    EXPECT_EQ(theModel.remove(nodes[2]), 0);
    // second was the last element at nodes[2], since first is out of the model. Both its ends now
    // share nodes[4], which does not matter where only links are asked for.
    second->node(1, nodes[4]);
    // Asked for its effect: the model has just answered about the node when it is removed and
    // deleted.
    theModel.elementsAt(nodes[2], EScope::All);
    ASSERT_GT(theModel.remove(nodes[2]), 0);
    delete nodes[2];
}

TEST_F(ModelFixture, SubNodesTravelWithTheNodeGroupsOnly)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(100, 0, 0);
    CNode* mid = addNode(50, 0, 0);
    CMember source(a, b);
    ASSERT_TRUE(source.addSubNode(mid));
    CMember target(a, b);

    CData::resetCopyFlags();
    CData::setCopyFlag(CMember::flagSection, true);
    target.copy(source);
    // Sub-nodes depend on the ends they lie between, so they come with a node flag and not with
    // the section.
    EXPECT_EQ(target.subNodes(), 0);
    CData::setCopyFlag(CMember::flagNode2, true);
    target.copy(source);
    EXPECT_EQ(target.subNodes(), 1);
    CData::resetCopyFlags();

    CCable cableSource(a, b), cable(a, b);
    ASSERT_TRUE(cableSource.addSubNode(mid));
    // With no flag set, copy takes the sub-node as well.
    cable.copy(cableSource);
    EXPECT_EQ(cable.subNode(1), mid);
}

TEST_F(ModelFixture, HangingCableTakesNodesOnItsCurveNotOnItsChord)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(100, 0, 0);
    auto* cable = new CCable(a, b);
    cable->catenaryLength(110);
    ASSERT_TRUE(theModel.add(cable));
    const CCoordinate p30 = cable->catenaryLocation(0.3);
    const CCoordinate p70 = cable->catenaryLocation(0.7);
    CNode* on70 = addNode(p70.x(), p70.y(), p70.z());
    CNode* on30 = addNode(p30.x(), p30.y(), p30.z());
    CNode* chord = addNode(50, 0, 0);
    // The middle of the chord lies about 20 above the cable.
    EXPECT_FALSE(cable->addSubNode(chord));
    // Attached before the one at 0.3, which still comes out first: the cable orders them by place.
    EXPECT_TRUE(cable->addSubNode(on70));
    EXPECT_TRUE(cable->addSubNode(on30));
    EXPECT_EQ(cable->subNode(1), on30);
    EXPECT_EQ(cable->subNode(2), on70);
    EXPECT_EQ(cable->checkIntegrity(), QString());
}

} // namespace

TEST_F(ModelFixture, RangesWalkWhatIndexLoopsWalk)
{
    std::vector<CNode*> n;
    for (int i = 0; i < 5; ++i)
        n.push_back(addNode(12.0 * i, 0, 0));
    auto* m1 = new CMember(n[0], n[1]);
    auto* m2 = new CMember(n[1], n[2]);
    ASSERT_TRUE(theModel.add(m1));
    ASSERT_TRUE(theModel.add(m2));
    n[1]->select();
    n[3]->select();
    m2->select();

    // The index loop a range stands for, with a body that may change the selection.
    const auto byIndex = [](bool selected, const std::function<void(CNode*)>& body) {
        std::vector<CNode*> seen;
        // The position is asked anew on each turn, so a change by body shifts what follows. With
        // n[1] and n[3] selected and each node unselected on its visit, n[1] is seen, the list is
        // then n[3] alone, position 2 is null and the walk ends.
        for (int i = 1; CNode* node = theModel.node(i, selected); ++i) {
            seen.push_back(node);
            body(node);
        }
        return seen;
    };
    const auto byRange = [](EScope scope, const std::function<void(CNode*)>& body) {
        std::vector<CNode*> seen;
        // Must visit the same nodes as byIndex, also where that skips one, so the range may not
        // work from a list fixed at the start.
        for (CNode* node : theModel.nodes(scope)) {
            seen.push_back(node);
            body(node);
        }
        return seen;
    };
    const std::function<void(CNode*)> bodies[] = {
        [](CNode*) {},
        [](CNode* node) { node->unSelect(); }, // the walk of the selected objects shrinks under it
        [&](CNode* node) {
            if (node == n[0])
                n[4]->select(); // one further on joins it
        },
    };
    for (const bool selected : {false, true})
        for (size_t b = 0; b < std::size(bodies); ++b) {
            SCOPED_TRACE(testing::Message() << (selected ? "selected" : "all") << ", body " << b);
            // The bodies change the selection, so it is noted here and put back after each walk;
            // both walks and the next case start alike.
            std::vector<bool> before;
            for (CNode* node : n)
                before.push_back(node->isSelected());
            const auto expected = byIndex(selected, bodies[b]);
            for (size_t i = 0; i < n.size(); ++i)
                before[i] ? n[i]->select() : n[i]->unSelect();
            EXPECT_EQ(byRange(selected ? EScope::Selected : EScope::All, bodies[b]), expected);
            for (size_t i = 0; i < n.size(); ++i)
                before[i] ? n[i]->select() : n[i]->unSelect();
        }

    EXPECT_EQ(theModel.nodes(EScope::All).size(), 5);
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 2);
    std::vector<CElement*> members;
    for (CElement* e : theModel.elements(eeMember, EScope::Selected))
        members.push_back(e);
    EXPECT_EQ(members, std::vector<CElement*>{m2});
    EXPECT_TRUE(theModel.areas(EScope::All).empty());
    EXPECT_TRUE(theModel.elements(eePlanar, EScope::Selected).empty());
    EXPECT_FALSE(theModel.elements(eeMember, EScope::All).empty());
}
