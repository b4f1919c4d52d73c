// The window filter: display switches by structure type, graph styles, and the groups a copy takes.
#include "QMTData/WindowFilter.h"

#include "LoadFixture.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Switches = std::array<bool, CWindowFilter::skCount>;

Switches switchesOf(const CWindowFilter& f)
{
    Switches s{};
    for (int k = 0; k < CWindowFilter::skCount; ++k)
        s[size_t(k)] = f.shows(k);
    return s;
}

} // namespace

TEST(WindowFilterTest, StructureTypeDecidesTheDisplaySwitchesOfANewProject)
{
    struct Case
    {
        int structure;
        Switches shown; // nodes, members, plates, cables, springs, areas, loads
    };
    const Case cases[] = {
        {esPlaneTruss, {true, true, false, false, false, false, false}},
        {esPlaneFrame, {true, true, false, false, false, true, false}},
        {esSpaceTruss, {true, true, true, false, false, false, false}},
        {esSpaceFrame, {true, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        CWindowFilter f;
        f.setStructureDefaults(c.structure);
        EXPECT_EQ(switchesOf(f), c.shown) << "structure type " << c.structure;
    }
    // An unknown type leaves the switches alone.
    CWindowFilter f;
    f.setQuick(CWindowFilter::skCables);
    const Switches before = switchesOf(f);
    f.setStructureDefaults(esUnknown);
    f.setStructureDefaults(7);
    EXPECT_EQ(switchesOf(f), before);
}

TEST(WindowFilterTest, MemberGraphStyleFollowsStructureAndFraming)
{
    struct Case
    {
        int structure;
        int framing;
        int style;
    };
    const Case cases[] = {
        {esPlaneTruss, -1, 0}, {esSpaceTruss, 10, 0}, {esPlaneFrame, -1, 4},
        {esSpaceFrame, 2, 4},  {esPlaneFrame, 10, 3}, {esSpaceFrame, 10, 3},
        {esUnknown, 10, 9}, // keeps its own
    };
    for (const Case& c : cases) {
        CWindowFilter f(wtMemberGraph);
        f.setMemberGraphStyle(9);
        f.setDefaultMemberGraphStyle(c.structure, c.framing);
        EXPECT_EQ(f.memberGraphStyle(), c.style) << c.structure << "/" << c.framing;
    }
}

using WindowFilterObjectsTest = LoadFixture;

TEST_F(WindowFilterObjectsTest, CopyTakesOnlyTheNamedGroups)
{
    auto* lc = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theProject.add(lc));
    CWindowFilter saved(wtResults);
    saved.setQuick(CWindowFilter::skPlates);
    saved.setMemberGraphStyle(3);
    saved.setLoadCase(lc);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.zoom = 2.5;
    camera.angles = {0.1, 0.2, 0.3};
    saved.setCamera(camera);

    CWindowFilter settingsOnly;
    settingsOnly.copyWindowFilter(saved, CWindowFilter::copySettings);
    EXPECT_EQ(settingsOnly.windowType(), wtResults);
    EXPECT_EQ(switchesOf(settingsOnly), switchesOf(saved));
    EXPECT_EQ(settingsOnly.memberGraphStyle(), 3);
    EXPECT_EQ(settingsOnly.loadCase(), nullptr);
    EXPECT_FALSE(settingsOnly.camera().valid);

    CWindowFilter withoutCamera;
    withoutCamera.copyWindowFilter(saved, CWindowFilter::copySettings | CWindowFilter::copyCases);
    EXPECT_EQ(withoutCamera.loadCase(), lc);
    EXPECT_FALSE(withoutCamera.camera().valid);

    CWindowFilter all;
    all.copyWindowFilter(saved, CWindowFilter::copySettings | CWindowFilter::copyCamera | CWindowFilter::copyCases);
    EXPECT_EQ(all, saved);

    all.reset();
    EXPECT_EQ(all, CWindowFilter());
}

// A filter names what it shows; once the case, its result set, the member or the node leaves the
// project the filter shows none of them (and finds them again when an undo brings them back).
TEST_F(WindowFilterObjectsTest, WhatAFilterShowsIsGoneWhenItLeavesTheProject)
{
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theProject.add(dead));
    CResultCase* rc = dead->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    CWindowFilter filter(wtResults);
    filter.setLoadCase(dead);
    filter.setResultCase(rc);
    filter.setMember(m1);
    filter.setSecondMember(m2);
    CNode* free = addNode(0, 0, 999);
    filter.setNode(free);
    ASSERT_EQ(filter.loadCase(), dead);
    ASSERT_EQ(filter.resultCase(), rc);

    // Removing the members and node hands them back; the filter no longer shows them.
    std::unique_ptr<CMember> member(m1), second(m2);
    ASSERT_GT(theModel.remove(m1), 0);
    ASSERT_GT(theModel.remove(m2), 0);
    std::unique_ptr<CNode> node(free);
    ASSERT_GT(theModel.remove(free), 0);
    EXPECT_EQ(filter.member(), nullptr);
    EXPECT_EQ(filter.secondMember(), nullptr);
    EXPECT_EQ(filter.node(), nullptr);
    ASSERT_TRUE(theModel.add(member.get()));
    EXPECT_EQ(filter.member(), member.release()) << "an undo brings the member back";
    ASSERT_TRUE(theModel.add(second.release()));
    ASSERT_TRUE(theModel.add(node.release()));

    // Discarded result sets and a deleted case are gone (never read through a freed pointer).
    dead->results().clear();
    EXPECT_EQ(filter.resultCase(), nullptr);
    ASSERT_TRUE(theProject.remove(dead));
    EXPECT_EQ(filter.loadCase(), nullptr);
    EXPECT_EQ(theProject.isValid(filter.loadCase()), nullptr);
    EXPECT_EQ(filter.resultCase(), nullptr);

    // Closing the project deletes every case.
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theProject.add(live));
    filter.setLoadCase(live);
    theProject.newProject();
    EXPECT_EQ(filter.loadCase(), nullptr);
}

TEST(WindowFilterTest, NodeSwitchesTravelTogether)
{
    CWindowFilter graph(wtNodeGraph);
    graph.setNodeGraphDefaults();
    EXPECT_TRUE(graph.shows(CWindowFilter::skNodes));
    EXPECT_TRUE(graph.showsSupports());
    EXPECT_FALSE(graph.shows(CWindowFilter::skMembers));

    CWindowFilter model;
    model.setStructureDefaults(esSpaceFrame); // nodes on, supports off
    graph.copyNodeFilter(model);
    EXPECT_TRUE(graph.shows(CWindowFilter::skNodes));
    EXPECT_FALSE(graph.showsSupports());
    EXPECT_FALSE(graph.shows(CWindowFilter::skMembers)) << "only the node switches are copied";

    model.setQuick(CWindowFilter::skNodes);
    EXPECT_TRUE(model.showsSupports()) << "nodes alone bring their supports";
    model.setQuick(99);
    EXPECT_TRUE(model.shows(CWindowFilter::skNodes)) << "an unknown kind changes nothing";
}

TEST(WindowFilterTest, TheRecordReadsBackAndADamagedOneChangesNothing)
{
    CWindowFilter saved(wtResults);
    saved.setShow(CWindowFilter::skAreas, false);
    saved.setShowSupports(false);
    saved.setMemberGraphStyle(3);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.angles = {0.1, 0.2, 0.3};
    camera.zoom = 2.5;
    camera.panCentre = {1, 2, 3};
    saved.setCamera(camera);
    obfstream out;
    saved.write(out);
    const QByteArray bytes = out.data();

    CWindowFilter read;
    ibfstream in(bytes);
    ASSERT_TRUE(read.read(in));
    EXPECT_EQ(read, saved);
    EXPECT_TRUE(in.atEnd());

    // A later version and a cut record are refused whole.
    QByteArray otherVersion = bytes;
    otherVersion[0] = 2;
    for (const QByteArray& damaged : {otherVersion, bytes.left(bytes.size() - 3)}) {
        CWindowFilter kept(wtNodeGraph);
        ibfstream bad(damaged);
        EXPECT_FALSE(kept.read(bad));
        EXPECT_TRUE(bad.fail());
        EXPECT_EQ(kept, CWindowFilter(wtNodeGraph));
    }
}
