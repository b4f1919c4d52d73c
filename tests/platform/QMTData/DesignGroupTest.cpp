// Design groups, meshes and connection groups, their managers' look-ups and the design record.
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AluminumParameters.h"
#include "QMTData/Area.h"
#include "QMTData/DataLinks.h"
#include "QMTData/DesignGroupIterator.h"
#include "QMTData/DesignMeshIterator.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/Model.h"
#include "QMTData/ModelState.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Report.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "QMTData/SteelParameters.h"
#include "QMTData/WoodParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A small model: members M1 .. M4 along x, plates P1 .. P3 in the plane z = 0 and an area A1, and
// no design objects.
struct DesignObjectsTest : ::testing::Test
{
    // The vectors count from 0 while the names and the managers count from 1: M1 is m[0] and P1 is
    // p[0].
    std::vector<CMember*> m;
    std::vector<CPlanar*> p;
    CArea* area = nullptr;

    void SetUp() override
    {
        // The managers and the model are global, so leftovers are cleared before building as well
        // as after the test.
        clearAll();
        std::vector<CNode*> n;
        for (int i = 0; i < 5; ++i) {
            n.push_back(new CNode(120.0 * i, 0, 0));
            theModel.add(n.back());
        }
        for (int i = 0; i < 4; ++i) {
            // Neighbouring members share a node, and each is 120 long. The effective length test
            // works its numbers out from that length.
            m.push_back(new CMember(n[size_t(i)], n[size_t(i + 1)]));
            theModel.add(m.back());
        }
        for (int i = 0; i < 3; ++i) {
            auto* a = new CNode(120.0 * i, 120.0, 0);
            auto* b = new CNode(120.0 * i, 240.0, 0);
            theModel.add(a);
            theModel.add(b);
            p.push_back(new CPlanar(n[size_t(i)], n[size_t(i + 1)], b, a));
            theModel.add(p.back());
        }
        // The area lies at z = 36, above the plates. That height is what the look-up test expects
        // as the level of the mesh made from it.
        CChain boundary;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
            boundary.addPoint(CCoordinate(x, y, 36.0));
        area = new CArea(boundary);
        theModel.add(area);
    }
    void TearDown() override { clearAll(); }
    static void clearAll() { modelState().reset(); }

    // Takes member numbers from 1, as in M1. The manager keeps the group, and the returned pointer
    // is only for the test to work with.
    CDesignGroup* addGroup(const char* name, int type, std::initializer_list<int> members)
    {
        auto* g = new CDesignGroup(name, type);
        for (int i : members)
            g->addMember(m[size_t(i - 1)]);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(theGroupManager.add(g));
        return g;
    }
};

TEST_F(DesignObjectsTest, ManagerLookUps)
{
    CDesignGroup* g1 = addGroup("G1", ecvSteel, {1, 2});
    CDesignGroup* g2 = addGroup("G2", ecvWood, {3});
    auto* d1 = new CDesignMesh("D1");
    // The two meshes get their plates in different ways: D1 lists them by hand, D2 stands for
    // whatever belongs to its area.
    d1->addPlate(p[0]);
    d1->addPlate(p[1]);
    theMeshManager.add(d1);
    auto* d2 = new CDesignMesh("D2");
    d2->setAreaParent(area);
    theMeshManager.add(d2);
    // A plate meshing generated for the area.
    CPlanar generated(p[2]->node(1), p[2]->node(2), p[2]->node(3));
    // The owner identifier is the plate's only tie to D2. It is neither in the model nor added to
    // a mesh.
    generated.owner(area->id());

    struct MemberCase
    {
        int member;
        int group;
    };
    // The answer is the group's number counted from 1, and 0 means the member is in no group, as
    // for M4.
    for (const MemberCase c : {MemberCase{1, 1}, {2, 1}, {3, 2}, {4, 0}}) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(theGroupManager.isMemberGrouped(m[size_t(c.member - 1)]), c.group);
    }
    struct PlateCase
    {
        const CPlanar* plate;
        int mesh;
    };
    // P1 and P2 are found in D1's list and the generated plate through its owner area. A loose
    // plate and a null pointer both give 0.
    for (const PlateCase c : {PlateCase{p[0], 1}, {p[1], 1}, {p[2], 0}, {&generated, 2}, {nullptr, 0}})
        EXPECT_EQ(theMeshManager.isPlateMeshed(c.plate), c.mesh);
    EXPECT_TRUE(theMeshManager.isAreaMeshed(area));
    EXPECT_TRUE(theMeshManager.haveMeshesWithManualPlates());
    EXPECT_EQ(d1->plane(), empXY);
    EXPECT_EQ(d2->list(13), "XY");
    // Both texts come from the parent area, since D2 has no plates of its own: plane XY at level
    // 36.
    EXPECT_EQ(d2->list(14), "36");

    // Selection flags: counts, getters and the iterators.
    EXPECT_EQ(theGroupManager.groups(true), 0);
    g2->select();
    EXPECT_EQ(theGroupManager.groups(true), 1);
    // With true the numbers run over selected groups only, so G2, second overall, is number 1 and
    // there is no number 2.
    EXPECT_EQ(theGroupManager.group(1, true), g2);
    EXPECT_EQ(theGroupManager.group(2, true), nullptr);
    std::vector<CDesignGroup*> walked;
    for (CDesignGroupIterator it(true); it; ++it)
        walked.push_back(*it);
    EXPECT_EQ(walked, std::vector<CDesignGroup*>{g2});
    walked.clear();
    for (CDesignGroupIterator it(false); it; ++it)
        walked.push_back(*it);
    EXPECT_EQ(walked, (std::vector<CDesignGroup*>{g1, g2}));
    int meshes = 0;
    for (CDesignMeshIterator it(false); it; ++it)
        ++meshes;
    EXPECT_EQ(meshes, 2);
    EXPECT_EQ(theGroupManager.group("G2"), g2);
    EXPECT_EQ(theGroupManager.group(3, false), nullptr);
    EXPECT_EQ(theGroupManager.group(0, false), nullptr);

    // The index follows later changes of the groups and of the manager.
    g2->addMember(m[3]);
    // M4 was looked up above and found in no group, so an index built then must be renewed when
    // the group gains it.
    EXPECT_EQ(theGroupManager.isMemberGrouped(m[3]), 2);
    g1->removeAllMembers();
    EXPECT_EQ(theGroupManager.isMemberGrouped(m[0]), 0);
    EXPECT_EQ(theGroupManager.take(g1), 1);
    // With G1 taken out, G2 moves up from number 2 to 1, and its member M3 must report the new
    // number.
    EXPECT_EQ(theGroupManager.isMemberGrouped(m[2]), 1);
    // After take() the manager no longer holds the group, so the test has to delete it.
    delete g1;
    d1->removePlate(p[0]);
    EXPECT_EQ(theMeshManager.isPlateMeshed(p[0]), 0);
}

TEST_F(DesignObjectsTest, ARemovedMemberDropsOutOfItsGroupAndComesBack)
{
    CDesignGroup* g = addGroup("G1", ecvSteel, {1, 2, 3});
    ASSERT_EQ(g->members(), 3);
    // The position is kept so that the same member can go back to its old place in the model.
    // Taking it out does not delete it.
    const int at = theModel.remove(m[1]);
    ASSERT_GT(at, 0);
    EXPECT_EQ(g->members(), 2);
    EXPECT_EQ(g->member(1), m[0]);
    EXPECT_EQ(g->member(2), m[2]);
    // M3 moves from third to second while M2 is away, so numbers cover only members that are in
    // the model.
    EXPECT_EQ(g->memberIndex(m[2]), 2);
    EXPECT_EQ(g->member(3), nullptr);
    ASSERT_TRUE(theModel.insert(m[1], at));
    EXPECT_EQ(g->members(), 3);
    // Nothing adds M2 to the group again, yet it returns as second and not at the end. The group
    // therefore still knows the member and its place while it is out of the model.
    EXPECT_EQ(g->member(2), m[1]);
}

TEST_F(DesignObjectsTest, GroupCopyFlags)
{
    CDesignGroup* target = addGroup("G1", ecvSteel, {1});
    // A separate copy to edit, as a dialog would do. Each value set below differs from what a
    // fresh group holds, so a field that crosses over without its flag shows up.
    CDesignGroup scratch(*target);
    scratch.name("Renamed");
    scratch.addMember(m[1]);
    scratch.useSeismicOverstrength(true);
    scratch.disable(true);
    auto* steel = static_cast<CSteelParameters*>(scratch.non_const_parameters());
    // The rows that expect false for fy and composite depend on the defaults being something other
    // than 36 and true.
    steel->fy = 36.0;
    steel->composite = true;

    struct Case
    {
        int flag;
        bool name, members, overstrength, disabled, fy, composite;
    };
    // Each row marks one flag, and exactly one column is true: the field which that flag carries.
    const Case cases[] = {
        {1, true, false, false, false, false, false},   {2, false, false, false, true, false, false},
        {502, false, true, false, false, false, false}, {503, false, false, true, false, false, false},
        {702, false, false, false, false, true, false}, {703, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        CDesignGroup g("G1", ecvSteel);
        // The group starts with one member, so a count of 2 shows that the scratch's member list
        // was taken.
        g.addMember(m[0]);
        // Flags are static and add up, so the mark of the previous row has to go first.
        CData::resetCopyFlags();
        CData::setCopyFlag(c.flag, true);
        g.copy(scratch);
        const auto* params = static_cast<const CSteelParameters*>(g.parameters());
        EXPECT_EQ(g.name() == "Renamed", c.name);
        EXPECT_EQ(g.members() == 2, c.members);
        EXPECT_EQ(g.useSeismicOverstrength(), c.overstrength);
        EXPECT_EQ(g.disabled(), c.disabled);
        EXPECT_EQ(params->fy == 36.0, c.fy);
        EXPECT_EQ(params->composite, c.composite);
    }

    // With no flag the group takes the whole copy (its identifier stays its own).
    CData::resetCopyFlags();
    CDesignGroup whole("Other", ecvWood);
    whole.copy(scratch);
    // The target began as wood. An unflagged copy changes the type and, with it, the class of the
    // parameters.
    EXPECT_EQ(whole.designType(), ecvSteel);
    EXPECT_TRUE(whole.parameters()->isEqual(*scratch.parameters()));
    EXPECT_EQ(whole.memberIds(), scratch.memberIds());
    EXPECT_NE(whole.id(), scratch.id());

    // A steel scratch never carries its parameters onto an aluminum group.
    CDesignGroup aluminum("A1", ecvAluminum);
    CData::setCopyFlag(702, true);
    CData::setCopyFlag(1, true);
    aluminum.copy(scratch);
    // The new name proves that the copy ran, so the unchanged aluminum defaults below come from
    // the parameter group being skipped.
    EXPECT_EQ(aluminum.name(), "Renamed");
    EXPECT_TRUE(aluminum.parameters()->isEqual(CAluminumParameters()));
}

TEST_F(DesignObjectsTest, ADesignChangedWhenItsSelectionIsNotTheModelsYet)
{
    CDesignGroup* g = addGroup("G1", ecvSteel, {1});
    auto* mesh = new CDesignMesh("D1");
    mesh->addPlate(p[0]);
    theMeshManager.add(mesh);
    EXPECT_FALSE(theGroupManager.hasDesignChanged());
    EXPECT_FALSE(theMeshManager.hasDesignChanged());
    // A design that chose another section, or a thickness the plates do not have.
    g->setCheckResults(QStringLiteral("W12X26"), true);
    // The design's section differs from the one the group's members have, and that difference is
    // what counts as a change.
    EXPECT_TRUE(theGroupManager.hasDesignChanged());
    // Works on a copy of the property, which has to be handed back to the group. Once the group
    // has the designed section, nothing is left to change.
    CProperty designed = g->property(1);
    designed.name(QStringLiteral("W12X26"));
    g->property(designed, 1);
    EXPECT_FALSE(theGroupManager.hasDesignChanged());
    mesh->setDesignThickness(p[0]->thickness() + 2.0);
    EXPECT_FALSE(theMeshManager.hasDesignChanged()); // not checked by a design yet
    // Two things are needed before a mesh reports a change: valid check results and a design
    // thickness other than that of its plates.
    mesh->setUnityChecksValid(true);
    EXPECT_TRUE(theMeshManager.hasDesignChanged());
    // Raising the plate by the same 2.0 closes the gap, though the design results themselves stay
    // as they were.
    p[0]->thickness(p[0]->thickness() + 2.0);
    EXPECT_FALSE(theMeshManager.hasDesignChanged());
}

TEST_F(DesignObjectsTest, GroupsAndMeshesFollowTheSelectionOfTheirMembersAndPlates)
{
    CDesignGroup* beams = addGroup("Beams", ecvSteel, {1, 2});
    CDesignGroup* posts = addGroup("Posts", ecvSteel, {3});
    auto* deck = new CDesignMesh("Deck");
    deck->addPlate(p[0]);
    deck->addPlate(p[1]);
    auto* slab = new CDesignMesh("Slab");
    slab->setAreaParent(area);
    theMeshManager.add(deck);
    theMeshManager.add(slab);
    struct Case
    {
        std::vector<CData*> picked;
        bool beams, posts, deck, slab;
    };
    // One picked member or plate is enough for its group or mesh, as M2 alone selects Beams. Slab
    // has no listed plates and follows its area instead.
    const Case cases[] = {
        {{m[1]}, true, false, false, false},        {{m[0], m[2]}, true, true, false, false},
        {{m[3], p[2]}, false, false, false, false}, // in no group or mesh
        {{p[1]}, false, false, true, false},        {{area}, false, false, false, true},
        {{}, false, false, false, false},
    };
    // A group picked by itself with none of its members goes too.
    posts->select();
    for (const Case& c : cases) {
        // Starts each row from an empty selection, so picks from the row before do not count.
        theModel.unSelectEverything();
        for (CData* o : c.picked)
            o->select();
        // The call works both ways: it selects groups with a picked member and clears those
        // without one.
        theGroupManager.followMemberSelection();
        theMeshManager.followPlateSelection();
        SCOPED_TRACE(testing::Message() << c.picked.size() << " picked");
        EXPECT_EQ(beams->isSelected(), c.beams);
        EXPECT_EQ(posts->isSelected(), c.posts);
        EXPECT_EQ(deck->isSelected(), c.deck);
        EXPECT_EQ(slab->isSelected(), c.slab);
    }
}

TEST_F(DesignObjectsTest, PlatesMakeAMeshOnlyInOneAxisPlane)
{
    // A plate 10 ft square at height z whose far edge rises by tilt.
    auto plateAt = [](double z, double tilt) {
        // The first two corners stay at height z and the far two at z + tilt. A tilt of 30 over
        // 120 lies in no axis plane.
        std::vector<CNode*> n{new CNode(600, 0, z), new CNode(720, 0, z), new CNode(720, 120, z + tilt),
                              new CNode(600, 120, z + tilt)};
        for (CNode* k : n)
            theModel.add(k);
        auto* plate = new CPlanar(n[0], n[1], n[2], n[3]);
        theModel.add(plate);
        return static_cast<const CPlanar*>(plate);
    };
    // Parallel to the fixture's plates but 48 higher, so it shares their direction and not their
    // plane.
    const CPlanar* high = plateAt(48, 0);
    const CPlanar* skew = plateAt(0, 30);
    const struct
    {
        const char* what;
        std::vector<const CPlanar*> plates;
        bool valid;
    } rows[] = {
        {"none", {}, true},
        {"one skew plate", {skew}, true},
        {"two plates at z = 0", {p[0], p[1], p[2]}, true},
        {"a plate higher up", {p[0], high}, false},
        {"a skew plate with another", {p[0], skew}, false},
        {"a missing plate", {p[0], nullptr}, false},
    };
    // The plane rule only matters from the second plate on: an empty list and a single skew plate
    // both pass. A null entry is refused.
    for (const auto& r : rows) {
        QString why;
        EXPECT_EQ(CDesignMesh::ArePlatesAValidMesh(r.plates, &why), r.valid) << r.what;
        // The reason must be filled in exactly when the plates are refused.
        EXPECT_EQ(why.isEmpty(), r.valid) << r.what;
    }
}

TEST_F(DesignObjectsTest, DesignTypeChangesTheParametersClassOnly)
{
    CDesignGroup g("G", ecvSteel);
    static_cast<CSteelParameters*>(g.non_const_parameters())->fy = 36.0;
    g.designType(ecvSteelEarlier); // the same parameters class: the values stay
    EXPECT_EQ(static_cast<const CSteelParameters*>(g.parameters())->fy, 36.0);
    g.designType(ecvWood);
    // Wood needs another parameters class, so the steel object cannot be kept and is replaced.
    EXPECT_NE(dynamic_cast<const CWoodParameters*>(g.parameters()), nullptr);
    // The type -1 means no design, and such a group has no parameters at all. Callers have to
    // expect null here.
    g.designType(-1);
    EXPECT_EQ(g.parameters(), nullptr);
    g.designType(12); // ignored
    // A type out of range leaves the group as it was, which is -1 from the step before.
    EXPECT_EQ(g.designType(), -1);
    EXPECT_EQ(g.list(12), "None");
}

TEST_F(DesignObjectsTest, ConnectionGroupsAndTheWaitingList)
{
    auto* shear = new CConnection("C1", ectShear, m[0]);
    auto* moment = new CConnection("C2", ectMoment, m[1]);
    ASSERT_TRUE(CConnectionGroup::addToWaitingList(shear));
    ASSERT_TRUE(CConnectionGroup::addToWaitingList(moment));
    // A connection that already waits is refused, so the count below stays at 2.
    EXPECT_FALSE(CConnectionGroup::addToWaitingList(shear));
    moment->select();
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 2);
    EXPECT_EQ(CConnectionGroup::waitingListCount(true), 1);
    // As with the groups, the number counts selected entries only: C2 is second in the list but
    // first among the selected.
    EXPECT_EQ(CConnectionGroup::waitingListConnection(1, true), moment);

    CConnectionGroup group("CG1");
    group.type(ectMoment);
    // The group's type decides what it accepts, so the shear connection stays out of a moment
    // group.
    EXPECT_FALSE(group.addConnection(*shear)); // another tool
    EXPECT_TRUE(group.addConnection(*moment));
    EXPECT_FALSE(group.addConnection(*moment)); // held already
    EXPECT_TRUE(CConnectionGroup::removeFromWaitingList(moment));
    // Leaving the waiting list does not take the connection out of the group that accepted it.
    EXPECT_EQ(group.connectionCount(), 1);
    EXPECT_EQ(group.connection(1)->member(), m[1]);
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 1);
    auto* held = new CConnectionGroup(group);
    theConnectionManager.add(held);
    // The look-up is given the connection from the local group, yet it must answer the group the
    // manager holds.
    EXPECT_EQ(theConnectionManager.findGroup(*group.connection(1)), held);
    EXPECT_EQ(theConnectionManager.groupedConnection(1, false)->name(), "C2");
}

TEST_F(DesignObjectsTest, TheDesignRecordReadsBackEqualAndRefusesDamage)
{
    addGroup("G1", ecvSteel, {1, 2});
    addGroup("G2", ecvConcreteColumn, {3})->select();
    auto* mesh = new CDesignMesh("D1");
    mesh->addPlate(p[0]);
    theMeshManager.add(mesh);
    auto* cg = new CConnectionGroup("CG1");
    CConnection c("C1", ectShear, m[3]);
    cg->addConnection(c);
    theConnectionManager.add(cg);
    CConnectionGroup::addToWaitingList(new CConnection("C2", ectMoment, m[0]));

    obfstream out;
    CDesignObjects::write(out, false);
    const QByteArray bytes = out.data();
    // Reads into a staged set, apart from the open design. Identifiers in the record are looked up
    // among the objects registered here, so this must come before the read and the scope must
    // outlive it. Bytes left over count as a failure too.
    auto readBack = [&](const QByteArray& data, CDesignObjects& staged) {
        // The model's members, plates and areas, as a project file's reader registers them.
        CDataLinks links;
        for (int kind : {int(eeMember), int(eePlanar)})
            for (CElement* e : theModel.elements(kind, EScope::All))
                CDataLinks::add(e);
        for (CArea* a : theModel.areas(EScope::All))
            CDataLinks::add(a);
        ibfstream in(data);
        return staged.read(in) && in.atEnd();
    };
    CDesignObjects staged;
    ASSERT_TRUE(readBack(bytes, staged));
    // The open managers were not touched by the read, so they can serve as the yardstick for the
    // staged objects.
    EXPECT_TRUE(staged.isEqualToOpen());

    // Every cut of the record is refused.
    for (int cut = 0; cut < bytes.size(); cut += 7) {
        // A new set for each cut keeps the remains of one failed read out of the next. The cuts go
        // in steps of 7, from 0.
        CDesignObjects part;
        EXPECT_FALSE(readBack(bytes.left(cut), part)) << cut;
    }
    // A group naming a member the model does not hold is refused.
    ASSERT_GT(theModel.remove(m[2]), 0);
    CDesignObjects missing;
    EXPECT_FALSE(readBack(bytes, missing));
    // The member was taken out of the model and not put back, so the test has to delete it.
    delete m[2];
}

} // namespace

// The effective length table lists each member of a design group with the unbraced lengths its
// group's bracing gives and the factors the group fixes; a factor the design works out is blank.
TEST_F(DesignObjectsTest, EffectiveLengthTableFollowsTheGroupsBracing)
{
    CDesignGroup* g = addGroup("G1", ecvSteel, {1, 2});
    // The parameters belong to the group, so the later changes through this pointer reach the
    // table the next time the report is created.
    CParameters* p = g->non_const_parameters();
    ASSERT_TRUE(p);
    p->setBraceType(eblTop, 4); // at third points
    p->setBraceType(eblBottom, 1);
    p->specifyLu(eblBottom, 50.0);
    // Braces at fractions 0.25 and 0.5 cut the length of 120 into 30, 30 and 60, and the longest
    // piece is the one reported.
    p->setBraceType(eblStrong, 2);
    p->setFractions(eblStrong, {0.25, 0.5});
    // The first argument picks the axis, and false is the strong one: the value 2.1 must appear
    // there while the weak axis stays blank.
    p->overrideK(false, true);
    p->setK(false, 2.1);
    CReport report;
    report.addObject(std::make_unique<CReportTable>(tbMemberEffectiveLengths));
    report.create();
    // The report owns the table and refills it on each create(), so this reference and the look-up
    // below stay usable after later calls.
    const auto& t = *static_cast<const CReportTable*>(report.object(0));
    ASSERT_EQ(t.rows(), 2);
    // Finds the column by its field code, so the test does not depend on column order. A missing
    // column is recorded as a failure and gives 0.0, and the test goes on.
    const auto at = [&t](int row, int field) {
        for (int c = 1; c <= t.columns(); ++c)
            if (t.column(c).field == field)
                return t.value(row, c);
        ADD_FAILURE() << "no column " << field;
        return 0.0;
    };
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(t.rowObject(row), m[size_t(row - 1)]);
        EXPECT_DOUBLE_EQ(at(row, fdLength), 120.0);
        // Braces at third points leave 120 / 3 = 40.
        EXPECT_DOUBLE_EQ(at(row, fdUnbracedTop), 40.0);
        // The length of 50 given by specifyLu is used as it stands.
        EXPECT_DOUBLE_EQ(at(row, fdUnbracedBottom), 50.0);
        EXPECT_DOUBLE_EQ(at(row, fdUnbracedStrong), 60.0); // the gap from 0.5 to the end
        EXPECT_DOUBLE_EQ(at(row, fdKStrong), 2.1);
        // A blank cell is a NaN, which equals nothing, not even itself, so it needs isnan instead
        // of a comparison.
        EXPECT_TRUE(std::isnan(at(row, fdKWeak))) << "worked out by the design";
    }
    // Continuous bracing leaves nothing unbraced; a member in no group has no row.
    p->setBraceType(eblTop, 3);
    // Rows keep the values of the last create(), so a change in the bracing shows only after
    // another one.
    report.create();
    EXPECT_DOUBLE_EQ(at(1, fdUnbracedTop), 0.0);
    // Only the group loses M2; the member stays in the model, and the row still has to go.
    g->removeMember(m[1]);
    report.create();
    EXPECT_EQ(t.rows(), 1);
}
