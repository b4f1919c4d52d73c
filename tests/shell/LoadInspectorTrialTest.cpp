// The load inspectors of the running program, tried as a new user would on a small space frame: a
// floor plate with a rigid diaphragm and a roof diaphragm above it, and in the Dead case three
// nodal loads on the roof, a pressure on the plate and a load on the floor diaphragm. The harness
// selects loads through the model and tells the frame as the view would. Three nodal loads
// selected show their totals; the plate load becomes linear; the diaphragm load goes to the roof
// and acts at the roof's first node; both changes are undone. With BREVANT_SCREENSHOT_DIR set it
// saves load-inspector.png (the three nodal loads and their totals).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/NodalLoadInspector.h"
#include "dialogs/inspectors/PlateLoadInspector.h"
#include "dialogs/inspectors/RigidDiaphragmLoadInspector.h"
#include "graphics/GraphicView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using NR = CNodalLoadInspector::Rows;
using PLI = CPlateLoadInspector;
using RLI = CRigidDiaphragmLoadInspector;

namespace {

struct ModifyTab
{
    CProjectBar* bar;

    CEditGrid* grid() const { return bar->editGrid(); }
    int lineOf(int row) const { return bvtest::lineOfRow(grid(), row); }
    QString valueOf(int row) const { return grid()->GetItemText(lineOf(row), 1); }
    QString labelOf(int row) const { return grid()->GetItemText(lineOf(row), 0); }
    void choose(int row, int index) const
    {
        const int line = lineOf(row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        grid()->clickCell(line, 1);
        ASSERT_TRUE(grid()->chooseFromList(line, 1, index));
    }
};

} // namespace

TEST_F(CommandTest, LoadInspectorsShowTotalsAndChangeAPlateAndADiaphragmLoad)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 900);
    CNode* a = node(0, 0, 0);
    CNode* b = node(240, 0, 0);
    CNode* c = node(240, 240, 0);
    CNode* d = node(0, 240, 0);
    CNode* roof[3] = {node(0, 0, 144), node(240, 0, 144), node(240, 240, 144)};
    for (CNode* n : {a, b, c, d})
        member(n, n == a ? roof[0] : n == b ? roof[1] : n == c ? roof[2] : roof[0]);
    auto* plate = new CPlanar(a, b, c, d);
    ASSERT_TRUE(theController.add(plate));
    const auto diaphragm = [](double z) {
        auto* r = new CRigidDiaphragm(ecZ, z);
        r->simple(true);
        r->collectNodes();
        EXPECT_TRUE(theController.add(r));
        return r;
    };
    CRigidDiaphragm* floor = diaphragm(0.0);
    CRigidDiaphragm* top = diaphragm(144.0);
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    CNodalLoad* nodal[3];
    const double values[3] = {-10.0, -10.0, -4.0};
    for (int i = 0; i < 3; ++i) {
        nodal[i] = new CNodalLoad();
        nodal[i]->node(roof[i]);
        nodal[i]->direction(edY);
        nodal[i]->magnitude(values[i], 0);
        ASSERT_TRUE(theController.add(dead, nodal[i]));
    }
    auto* pressure = new CPlanarLoad();
    pressure->planar(plate);
    pressure->magnitude(-0.001, 0);
    pressure->setUniform(true);
    ASSERT_TRUE(theController.add(dead, pressure));
    auto* push = new CRigidDiaphragmLoad();
    push->diaphragm(floor);
    push->location(c);
    push->rdl_magnitude(20.0, edX);
    ASSERT_TRUE(theController.add(dead, push));

    CGraphicView* v = view();
    ASSERT_NE(v, nullptr);
    v->setLoadCase(dead);
    CProjectBar* bar = f->projectBar();
    ModifyTab tab{bar};
    const auto select = [&](std::initializer_list<CLoad*> loads) {
        theModel.unSelectEverything();
        for (ETLoadKind kind : {lkNodal, lkPlanar, lkRigidDiaphragm})
            for (int i = 1; i <= dead->loads(kind); ++i)
                dead->load(kind, i)->unSelect();
        for (CLoad* l : loads)
            l->select();
        sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
        bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    };

    // Three nodal loads: their count and totals.
    select({nodal[0], nodal[1], nodal[2]});
    ASSERT_TRUE(dynamic_cast<CNodalLoadInspector*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.grid()->GetItemText(0, 1), "3 Nodal Loads");
    EXPECT_EQ(tab.valueOf(NR::rowCount), "3");
    EXPECT_EQ(tab.labelOf(NR::rowTotal + 1), "   Force Y");
    EXPECT_EQ(tab.valueOf(NR::rowTotal + 1), Units::show(unForce, -24.0, true));
    EXPECT_LT(tab.lineOf(NR::rowTotal), 0) << "no Force X total";
    v->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "load-inspector.png");

    // The plate load becomes linear, its corners taking its pressure.
    select({pressure});
    ASSERT_TRUE(dynamic_cast<PLI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(PLI::rowType), "Uniform");
    tab.choose(PLI::rowType, 1);
    EXPECT_EQ(pressure->type(), plLinear);
    EXPECT_EQ(tab.valueOf(PLI::rowType), "Linear");
    EXPECT_GE(tab.lineOf(PLI::rowNode1 + 3), 0) << "a four-node plate shows four corners";
    EXPECT_EQ(theController.undoMenu(), "Modify Load");

    // The diaphragm load goes to the roof: its node c is not there, so it acts at the roof's first.
    select({push});
    ASSERT_TRUE(dynamic_cast<RLI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(RLI::rowLocationNode), c->name());
    tab.choose(RLI::rowDiaphragm, theModel.index(top) - 1);
    EXPECT_EQ(push->diaphragm(), top);
    EXPECT_EQ(push->location(), roof[0]);
    EXPECT_EQ(tab.valueOf(RLI::rowDiaphragm), top->name());
    EXPECT_EQ(tab.valueOf(RLI::rowLocationNode), roof[0]->name());
    EXPECT_EQ(theController.undoMenu(), "Edit Rigid Diaphragm Loads");

    // Each undone.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(push->diaphragm(), floor);
    EXPECT_EQ(push->location(), c);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(pressure->type(), plUniform);
}
