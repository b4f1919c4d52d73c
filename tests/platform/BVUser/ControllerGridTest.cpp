// The drawing grids as project data: kept in the project file and read back equal, scaled with
// the model, the default grid for a new project, and every grid edit one undo step that marks the
// project changed.
#include "ControllerTestSupport.h"
#include "common/ArrayValues.h"

#include "BVFile/QMTFileType.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/IrregularGrid.h"
#include "common/TestEnvironment.h"

namespace {

using bvtest::ControllerFixture;

// Grids of several kinds, edited the way the Grid tab edits them.
void editGrids()
{
    theGridManager.grid(1)->setName("Levels");
    theGridManager.grid(1)->setVisibility(false);
    CGraphicGrid* polar = theGridManager.addGrid(ggtPolarZ, "Tank");
    polar->setSpacing(CPoint3D(48, 0, 96));
    polar->setDivisions(CPoint3D(4, 16, 3));
    polar->setOrigin(CPoint3D(240, 0, 0));
    auto* irregular = static_cast<CIrregularGrid*>(theGridManager.addGrid(ggtIrregular3D, "Bays"));
    irregular->setPointSpacings(CPoint3D(0, 0, -12), bvtest::arrayOf<double>({240, 300, 240}),
                                bvtest::arrayOf<double>({144}), bvtest::arrayOf<double>({120, 120}));
    irregular->setBigDots(true);
    CGraphicGrid* sphere = theGridManager.addGrid(ggtSpherical, "Dome");
    sphere->setRotationUsingAngles(CPoint3D(0.25, 0, 0));
}

TEST_F(ControllerFixture, GridsAreSavedWithTheProjectAndReadBackEqual)
{
    editGrids();
    theController.gridModify();
    const CGridManager edited = theGridManager;
    const QString path = bvtest::scratchDir() + "/grids.bvp";
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false)) << theController.lastFileError().toStdString();

    theController.openNewProject();
    EXPECT_TRUE(theGridManager == CGridManager()); // a new project has the default grid only
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 1.0));
    EXPECT_EQ(theGridManager.gridCount(), 4);
    EXPECT_TRUE(theGridManager == edited);
    EXPECT_EQ(theController.undoMenu(), QString()); // opening is no edit

    // Opened at twice the size, the grids grow with the model.
    ASSERT_TRUE(theController.openProject(path, nullptr, nullptr, qftCurrent, false, 2.0));
    EXPECT_NEAR(theGridManager.grid(2)->origin().x, 480, 1e-9);
    EXPECT_NEAR(theGridManager.grid(2)->spacing().x, 96, 1e-9);
    EXPECT_EQ(static_cast<CIrregularGrid*>(theGridManager.grid(3))->pointSpacings(0)[2], 600);
}

TEST_F(ControllerFixture, AGridEditIsOneUndoStepAndMarksTheProjectChanged)
{
    const QString path = bvtest::scratchDir() + "/grid-undo.bvp";
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    ASSERT_TRUE(theController.isProjectSaved());
    const CGridManager before = theGridManager;

    editGrids();
    theController.gridModify();
    const CGridManager after = theGridManager;
    EXPECT_FALSE(theController.isProjectSaved());
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Grids"));

    // A call that finds nothing changed records nothing more.
    theController.gridModify();
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(theGridManager == before);
    EXPECT_EQ(theController.undoMenu(), QString());
    ASSERT_TRUE(theController.redoLastUndo());
    EXPECT_TRUE(theGridManager == after);

    // The next edit is compared with the grids as undo and redo left them.
    ASSERT_TRUE(theController.undoLastChange());
    theGridManager.grid(1)->setOrigin(CPoint3D(0, 0, 120));
    theController.gridModify();
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(theGridManager == before);
}

} // namespace
