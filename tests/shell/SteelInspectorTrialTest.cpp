// The steel design-group inspector on the Modify tab of the running program, tried as a new user
// would: a design view of a small frame with two steel groups and a wood group, the steel ones
// selected, an Fy override set with the mouse and keyboard, the Bracing section collapsed, and the
// edit undone. The harness selects the groups and makes the view a design view as the program's
// commands would. With BREVANT_SCREENSHOT_DIR set it saves steel-inspector.png.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Model.h"
#include "QMTData/SteelParameters.h"
#include "dialogs/design/SteelInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicView.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using SI = CSteelInspector;

namespace {

CSteelParameters& steel(CDesignGroup& g)
{
    return *dynamic_cast<CSteelParameters*>(g.non_const_parameters());
}

} // namespace

TEST_F(CommandTest, SteelGroupsTakeAnFyOverrideOnTheModifyTabAndUndo)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    theController.setDesignSoftware(true, true, false);
    f->resize(1300, 1000);
    CMember* columnA = member(node(0, 0, 0), node(0, 144, 0));
    CMember* columnB = member(node(240, 0, 0), node(240, 144, 0));
    CMember* beam = member(node(0, 144, 0), node(240, 144, 0));
    const auto makeGroup = [](const char* name, int type, std::initializer_list<CMember*> members) {
        auto* g = new CDesignGroup(name, type);
        for (CMember* m : members)
            g->addMember(m);
        QString why;
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    };
    CDesignGroup* columns = makeGroup("Columns", ecvSteel, {columnA, columnB});
    CDesignGroup* beams = makeGroup("Beams", ecvSteel, {beam});
    CDesignGroup* wood = makeGroup("Purlins", ecvWood, {});
    const double fy = steel(*columns).fy;
    theController.clearUndoList();

    CGraphicView* v = view();
    ASSERT_NE(v, nullptr);
    v->filter().setWindowType(wtDesign);
    sendMessage(f, WM_VIEW_ACTIVE, 0, LPARAM(&v->filter()));
    // The user picks a column and the beam: the design view selects their groups.
    theModel.unSelectEverything();
    columnA->select();
    beam->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    EXPECT_TRUE(columns->isSelected());
    EXPECT_TRUE(beams->isSelected());
    EXPECT_FALSE(wood->isSelected());
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    bvtest::ModifyTab tab{bar};
    ASSERT_TRUE(dynamic_cast<SI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.grid()->inspector()->Count(), 2);
    EXPECT_EQ(tab.lineOf(SI::rowName), -1) << "no name for two groups";
    EXPECT_EQ(tab.lineOf(SI::rowOverrideFy), -1) << "Overrides starts collapsed";

    // Overrides open, Fy overridden and typed: both steel groups, one undo step.
    bvtest::clickRow(tab.grid(), SI::rowOverrides, 0);
    ASSERT_GE(tab.lineOf(SI::rowOverrideFy), 0);
    bvtest::clickRow(tab.grid(), SI::rowOverrideFy);
    EXPECT_TRUE(steel(*columns).overrideFy);
    EXPECT_TRUE(steel(*beams).overrideFy);
    tab.type(SI::rowFy, QStringLiteral("55"));
    EXPECT_DOUBLE_EQ(steel(*columns).fy, 55.0);
    EXPECT_DOUBLE_EQ(steel(*beams).fy, 55.0);
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");
    EXPECT_FALSE(wood->isSelected());
    EXPECT_EQ(wood->name(), "Purlins");

    // Bracing collapsed: its rows go, nothing is applied.
    ASSERT_GE(tab.lineOf(13), 0);
    bvtest::clickRow(tab.grid(), SI::rowBracing, 0);
    EXPECT_EQ(tab.lineOf(13), -1);
    EXPECT_EQ(tab.valueOf(SI::rowFy), Units::show(unStress, 55.0, true));
    v->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "steel-inspector.png");

    // Undone: the typed Fy, then the override.
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    for (const char* name : {"Columns", "Beams"}) {
        CDesignGroup* g = theGroupManager.group(QString::fromLatin1(name));
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(steel(*g).overrideFy) << name;
        EXPECT_DOUBLE_EQ(steel(*g).fy, fy) << name;
    }
    EXPECT_FALSE(theController.undoLastChange());
    theController.setDesignSoftware(false, false, false);
}
