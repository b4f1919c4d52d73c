// The wood design-group inspector on the Modify tab of the running program, tried as a new user
// would: a design view of a small frame with a concrete beam group, a glulam wood group and a
// design mesh of a slab. The wood group selected, a C-factor condition and Lbi are set with the
// mouse and keyboard and undone; the concrete group selected next shows its own inspector; the
// mesh selected, its bars are edited in the slab details dialog and undone. The harness picks a
// member or plate and makes the view a design view as the program's commands would. With
// BREVANT_SCREENSHOT_DIR set it saves wood-inspector.png; with BREVANT_TRIAL_PROJECT set it saves
// the project it starts from there.
#include "shell/ShellTestSupport.h"

#include "BVFile/QMTFileType.h"
#include "QMTCore/Units.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/WoodParameters.h"
#include "QMTData/gui/SlabDetailsDialog.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/design/ConcSlabInspector.h"
#include "dialogs/design/ConcreteInspector.h"
#include "dialogs/design/WoodInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicView.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using WI = CWoodInspector;

namespace {

CWoodParameters& wood(CDesignGroup& g)
{
    return *dynamic_cast<CWoodParameters*>(g.non_const_parameters());
}

// The user picks a member of the group or a plate of the mesh in the design view; the frame
// then selects the group or mesh.
void selectOnly(CDesignGroup* group, CDesignMesh* mesh)
{
    theModel.unSelectEverything();
    if (group)
        group->member(1)->select();
    if (mesh)
        mesh->plate(1)->select();
}

} // namespace

TEST_F(CommandTest, AWoodGroupTakesACFactorAndLbiOnTheModifyTabAndUndo)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    Units::setStyle(0, false); // kip-ft: member lengths in feet
    theController.setDesignSoftware(true, true, false);
    f->resize(1300, 1000);
    CMember* columnA = member(node(0, 0, 0), node(0, 144, 0));
    CMember* columnB = member(node(240, 0, 0), node(240, 144, 0));
    CMember* girder = member(node(0, 144, 0), node(240, 144, 0));
    CMember* rafter = member(node(0, 144, 0), node(120, 192, 0));
    const auto makeGroup = [](const char* name, int type, std::initializer_list<CMember*> members) {
        auto* g = new CDesignGroup(name, type);
        for (CMember* m : members)
            g->addMember(m);
        return g;
    };
    CDesignGroup* concrete = makeGroup("Girders", ecvConcreteBeam, {girder, columnA, columnB});
    CDesignGroup* glulam = makeGroup("Rafters", ecvWood, {rafter});
    wood(*glulam).designAsCategory(QStringLiteral("Glulam"), ShapeDB::spsGlulam);
    QString why;
    ASSERT_TRUE(theController.add(concrete, &why)) << why.toStdString();
    ASSERT_TRUE(theController.add(glulam, &why)) << why.toStdString();
    auto* plate = new CPlanar(node(0, 144, 0), node(240, 144, 0), node(240, 144, 240), node(0, 144, 240));
    CMaterial slabConcrete;
    slabConcrete.type(emtConcrete);
    slabConcrete.concreteStrength(4.0);
    plate->material(slabConcrete);
    ASSERT_TRUE(theController.add(plate));
    auto* mesh = new CDesignMesh("Roof Slab");
    mesh->addPlate(plate);
    ASSERT_TRUE(theController.add(mesh, &why)) << why.toStdString();
    theController.clearUndoList();
    // The project, for a try of the program by hand (BREVANT_TRIAL_PROJECT names the file).
    if (const QString path = qEnvironmentVariable("BREVANT_TRIAL_PROJECT"); !path.isEmpty())
        EXPECT_TRUE(theController.saveProject(path, qftCurrent, false));

    CGraphicView* v = view();
    ASSERT_NE(v, nullptr);
    v->filter().setWindowType(wtDesign);
    sendMessage(f, WM_VIEW_ACTIVE, 0, LPARAM(&v->filter()));
    selectOnly(glulam, nullptr);
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    bvtest::ModifyTab tab{bar};
    ASSERT_TRUE(dynamic_cast<WI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(WI::rowName), "Rafters");
    EXPECT_GE(tab.lineOf(WI::rowCurvature), 0) << "a glulam beam has its curvature factor";
    EXPECT_EQ(tab.lineOf(WI::rowFirstOverride), -1) << "Overrides starts collapsed";

    // A C-factor condition ticked, then Lbi used and typed in feet and inches: three undo steps.
    bvtest::clickRow(tab.grid(), WI::rowRepetitive);
    EXPECT_TRUE(wood(*glulam).repetitive);
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");
    ASSERT_EQ(tab.lineOf(WI::rowLbi), -1);
    bvtest::clickRow(tab.grid(), WI::rowUseLbi);
    ASSERT_GE(tab.lineOf(WI::rowLbi), 0);
    tab.type(WI::rowLbi, QStringLiteral("16'6\""));
    EXPECT_DOUBLE_EQ(wood(*glulam).lbi, 198.0);
    EXPECT_EQ(tab.valueOf(WI::rowLbi), Units::show(unLength, 198.0, true));
    EXPECT_EQ(tab.valueOf(WI::rowRepetitive), "Yes");
    // The Beam section folded away and open again, with nothing applied.
    bvtest::clickRow(tab.grid(), WI::rowBracing, 0);
    EXPECT_EQ(tab.lineOf(11), -1);
    v->zoomExtents(false);
    bvtest::settle(f);
    tab.grid()->scrollTo(tab.grid()->model()->index(tab.lineOf(WI::rowCurvature), 0));
    bvtest::saveScreenShot(f, "wood-inspector.png");

    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    CDesignGroup* back = theGroupManager.group(QStringLiteral("Rafters"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(wood(*back).repetitive);
    EXPECT_FALSE(wood(*back).useLbi);
    EXPECT_DOUBLE_EQ(wood(*back).lbi, 0.0);
    EXPECT_FALSE(theController.undoLastChange());

    // The concrete group next: its own inspector, though the tab still shows design groups.
    selectOnly(concrete, nullptr);
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    ASSERT_TRUE(dynamic_cast<CConcreteInspector*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(CConcreteInspector::rowName), "Girders");
    EXPECT_EQ(tab.lineOf(CConcreteInspector::rowDetails), -1) << "no unity checks, no details";

    // The mesh: its bars in the slab details dialog, then undone.
    selectOnly(nullptr, mesh);
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    ASSERT_TRUE(dynamic_cast<CConcSlabInspector*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(CConcSlabInspector::rowName), "Roof Slab");
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Wall/Slab Reinforcement", [](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, CSlabDetailsDialog::spacingId(esbTopX), "10 in"));
            CDlgItems::click(&d, IDOK);
        });
        const int line = tab.lineOf(CConcSlabInspector::rowTopX);
        ASSERT_GE(line, 0);
        QTest::mouseClick(tab.grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tab.grid()->EllipsisButtonRect(line, 1).center());
    }
    CDesignMesh* slab = theMeshManager.mesh(QStringLiteral("Roof Slab"));
    ASSERT_NE(slab, nullptr);
    EXPECT_DOUBLE_EQ(slab->parameters().designDetails().barSpacing(esbTopX), 10.0);
    EXPECT_EQ(theController.undoMenu(), "Edit Design Meshes");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(theMeshManager.mesh(QStringLiteral("Roof Slab"))->parameters().designDetails().barSpacing(esbTopX),
                     0.0);
    Units::resetToDefaults();
    theController.setDesignSoftware(false, false, false);
}
