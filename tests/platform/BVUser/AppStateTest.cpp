/*
 * Checks that the application state and the program's global names refer to the same controller
 * and model, and that a reset brings everything back to what a fresh program has. The state is
 * shared by the whole process, so the reset tests first call reset to drop what an earlier test
 * left. They then change the state, reset again and compare.
 */
#include "BVUser/AppState.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AppState, HoldsTheControllerAndTheModelState)
{
    EXPECT_EQ(&theController, &appState().controller);
    EXPECT_EQ(&appState().data(), &modelState());
}

// A project with an undo step, a current load case and changed file-save choices: reset leaves a
// fresh program's controller, model and project.
TEST(AppState, ResetReturnsTheControllerAndTheModelToAFreshProgram)
{
    CAppState& s = appState();
    s.reset();
    s.controller.openNewProject();
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(s.controller.add(dead));
    ASSERT_TRUE(s.controller.add(new CNode(0, 0, 0)));
    s.currentLoadCase = dead;
    s.controller.setWithLayout(false);
    s.controller.setWithResults(false);
    // Without an undo step here, the empty undo menu after the reset would prove nothing.
    ASSERT_FALSE(s.controller.undoMenu().isEmpty());

    s.reset();
    EXPECT_FALSE(s.controller.isProjectOpen());
    EXPECT_TRUE(s.controller.undoMenu().isEmpty());
    EXPECT_EQ(s.currentLoadCase, nullptr);
    EXPECT_TRUE(theModel.isEmpty());
    // The pointer serves only as a value to look up. The case went with the project, so nothing
    // after the reset may read through it.
    EXPECT_EQ(theProject.isValidServiceCase(dead), nullptr) << "the case went with the project";
    EXPECT_TRUE(s.controller.withLayout());
    EXPECT_TRUE(s.controller.withResults());
}

// Changed DXF choices and counts, and databases read from another file: reset leaves the choices
// of a fresh program and the databases of the shared data folder.
TEST(AppState, ResetReturnsTheDxfChoicesAndTheDatabasesToAFreshProgram)
{
    CAppState& s = appState();
    s.reset();
    s.dxfImport.layerNames = {QStringLiteral("Beams")};
    s.dxfImport.layerFlags = {false};
    s.dxfImport.lineCount = 4;
    s.dxfImport.importLines = false;
    s.dxfImport.coordinateScale = 12;
    s.dxfImport.nodeTemplate.name(QStringLiteral("DXF"));
    s.dxfImport.nodeTemplate.fixSupport(edAll);
    s.dxfExport.memberLayer = QStringLiteral("Steel");
    s.dxfExport.writeText = false;
    s.dxfExport.nodes = 8;
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database\n");
    // Closing writes out the buffered text, so the loads below read the whole file.
    file.close();
    // Both loads fail, yet the shape database no longer finds W14X90 afterwards, so the second
    // reset has something to restore.
    EXPECT_FALSE(ShapeDB::g_ShapeDatabase.load(other));
    EXPECT_FALSE(MatDB::g_MaterialDatabase.load(other));
    ASSERT_EQ(ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")), nullptr);

    s.reset();
    // The template's name is compared with that of a newly built object, so the test holds
    // whatever the default name is.
    const dxfImportData fresh;
    EXPECT_TRUE(s.dxfImport.layerNames.isEmpty());
    EXPECT_TRUE(s.dxfImport.layerFlags.empty());
    EXPECT_EQ(s.dxfImport.lineCount, 0);
    EXPECT_TRUE(s.dxfImport.importLines);
    EXPECT_EQ(s.dxfImport.coordinateScale, 1.0);
    EXPECT_EQ(s.dxfImport.nodeTemplate.name(), fresh.nodeTemplate.name());
    EXPECT_TRUE(s.dxfImport.nodeTemplate.isFree(edAll)) << "nodes of a drawing stand free";
    EXPECT_EQ(s.dxfExport.memberLayer, QStringLiteral("Members"));
    EXPECT_TRUE(s.dxfExport.writeText);
    EXPECT_EQ(s.dxfExport.nodes, 0);
    EXPECT_NE(ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")), nullptr);
    // The path must return as well as the contents, as the other file lies in a temporary folder
    // that is deleted when the test ends.
    EXPECT_EQ(ShapeDB::g_ShapeDatabase.fileName(), ShapeDB::g_ShapeDatabase.defaultPath());
    EXPECT_NE(MatDB::g_MaterialDatabase.FindMaterial(QStringLiteral("A36")), nullptr);
    EXPECT_EQ(MatDB::g_MaterialDatabase.fileName(), MatDB::g_MaterialDatabase.defaultPath());
}

} // namespace
