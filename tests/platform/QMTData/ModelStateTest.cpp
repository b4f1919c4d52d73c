/*
 * Checks that the program's global names refer to the members of one CModelState, and that
 * resetting it brings back the values of a fresh start. Both tests work on the single object
 * modelState() returns, so changes left by one would be seen by the next. The second changes the
 * members it later checks, resets, and compares them with defaults.
 */
#include "QMTData/ModelState.h"
#include "QMTCore/GraphicGrid.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/Layer.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/Truck.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The familiar names are the state's own objects, not copies.
TEST(ModelState, TheGlobalNamesAreItsMembers)
{
    CModelState& s = modelState();
    EXPECT_EQ(&theModel, &s.model);
    EXPECT_EQ(&theStructure, &s.structure);
    EXPECT_EQ(&theProject, &s.project);
    EXPECT_EQ(&theGridManager, &s.grids);
    EXPECT_EQ(&theGroupManager, &s.groups);
    EXPECT_EQ(&theMeshManager, &s.meshes);
    EXPECT_EQ(&theConnectionManager, &s.connections);
    EXPECT_EQ(&theMovingLoadManager, &s.movingLoads);
    EXPECT_EQ(&theLayerManager, &s.layers);
    EXPECT_EQ(&theCheckManager, &s.checks);
    EXPECT_EQ(&theAreaManager, &s.areas);
    EXPECT_EQ(&ini, &s.ini);
    EXPECT_EQ(&ShapeDB::g_ShapeDatabase, &s.shapes);
    EXPECT_EQ(&MatDB::g_MaterialDatabase, &s.materials);
}

// Everything the state holds, changed, goes back to what a fresh program holds.
TEST(ModelState, ResetReturnsEverythingToAFreshProgram)
{
    CModelState& s = modelState();
    // Other tests of the same process may have used the globals, so the id and the changes below
    // start from a known state.
    s.reset();
    // Kept to show below that reset starts another project instead of emptying this one.
    const std::uint32_t freshProject = s.project.id();
    auto* a = new CNode(0, 0, 0);
    auto* b = new CNode(120, 0, 0);
    ASSERT_TRUE(s.model.add(a));
    ASSERT_TRUE(s.model.add(b));
    auto* m = new CMember(a, b);
    ASSERT_TRUE(s.model.add(m));
    s.structure.setType(esPlaneTruss);
    s.project.title(QStringLiteral("Shed"));
    s.project.calculateEnvelopes(true);
    ASSERT_NE(s.grids.addGrid(ggtRectXY, QStringLiteral("Floor")), nullptr);
    auto layer =
        std::make_unique<CLayer>(QStringLiteral("Bay"), CCutPlane(COrientedBox(CAABB({-1, -1, -1}, {1, 1, 1}))));
    ASSERT_TRUE(s.layers.addCustomViewVolume(layer));
    auto* group = new CDesignGroup("Beams", 0);
    group->addMember(m);
    ASSERT_TRUE(s.groups.add(group));
    ASSERT_TRUE(s.movingLoads.addTruck(new CTruck));
    s.movingLoads.setSteppingPoints(7);
    s.areas.totalElementCount(64);
    s.ini.data().verticalAxis = 2;
    // The copy flags are static to CData and not a member of the state, yet reset has to clear
    // them too.
    CData::setCopyFlag(1);

    s.reset();
    EXPECT_TRUE(s.model.isEmpty());
    EXPECT_EQ(s.structure.type, esSpaceFrame);
    EXPECT_TRUE(s.project.title().isEmpty());
    EXPECT_FALSE(s.project.calculateEnvelopes());
    EXPECT_NE(s.project.id(), freshProject) << "a new project";
    // A default-made object gives the expected value, so a changed default needs no change here.
    EXPECT_EQ(s.grids, CGridManager());
    EXPECT_EQ(s.layers.layers(lkAny), 0);
    EXPECT_EQ(s.groups.count(false), 0);
    EXPECT_EQ(s.movingLoads.truckCount(), 0);
    EXPECT_EQ(s.movingLoads.steppingPoints(), CMovingLoadManager().steppingPoints());
    EXPECT_EQ(s.areas.totalElementCount(), CAreaManager::kDefaultElementCount);
    EXPECT_TRUE(s.ini == CIni());
    EXPECT_TRUE(CData::copyFlagSet().empty());
}

} // namespace
