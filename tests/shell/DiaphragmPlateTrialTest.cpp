// A floor made rigid and a plate laid on it from the Model menu, tried as a new user would: four
// nodes at one level and two below, Create Rigid Diaphragm as an advanced diaphragm over the four
// nodes picked in "Select Nodes" with a mass, one undo taking it away, then Generate One Plate on
// the four nodes selected. With BREVANT_SCREENSHOT_DIR set, "Select Nodes" (select-nodes.png),
// the diaphragm dialog (rigid-diaphragm-dialog.png), the plate sheet (new-plate.png) and the frame
// with the plate (new-plate-frame.png) are saved there.
#include "shell/ShellTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/RigidDiaphragm.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/NodeListCtrl.h"
#include "dialogs/model/NodeListDlg.h"
#include "dialogs/model/PlanarPages.h"
#include "dialogs/model/RigidDiaphragmDlg.h"
#include "shell/EditCommandIds.h"
#include "shell/ModelCommandIds.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/DlgItems.h"

#include <QTest>

using bvtest::ScriptedDialogs;

namespace {

class DiaphragmPlateTrial : public bvtest::CommandTest
{
protected:
    static void shot(QWidget& widget, const char* name)
    {
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
        bvtest::saveShot(&widget, name);
    }
};

} // namespace

TEST_F(DiaphragmPlateTrial, AnAdvancedDiaphragmOverAFloorThenAPlateOnIt)
{
    Units::resetToDefaults();
    f->resize(1300, 900);
    std::vector<CNode*> floor;
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
        floor.push_back(node(x, 144, z));
    node(0, 0, 0);
    node(240, 0, 0);
    for (CNode* n : theModel.nodes(EScope::All))
        n->unSelect();
    theController.clearUndoList();

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Rigid Diaphragm"), [](QDialog& d) {
        using R = CRigidDiaphragmDlg;
        EXPECT_EQ(CDlgItems::text(&d, R::IDC_NAME), "Rigid Diaphragm 1");
        ASSERT_TRUE(CDlgItems::click(&d, R::IDC_ADVANCED));
        ASSERT_TRUE(CDlgItems::click(&d, R::IDC_CHOOSE));
        EXPECT_EQ(CDlgItems::text(&d, R::IDC_COUNT), "4 nodes included");
        ASSERT_TRUE(CDlgItems::type(&d, R::IDC_MASS, QStringLiteral("20 kip")));
        shot(d, "rigid-diaphragm-dialog.png");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    dialogs.expect(QStringLiteral("Select nodes with the same Y coordinate"), [](QDialog& d) {
        CNodeListCtrl& list = *static_cast<CNodeListDlg&>(d).list();
        ASSERT_EQ(list.GetItemCount(), 6);
        // The diaphragm offered lies at Y = 0 so far: the two nodes there are chosen.
        EXPECT_EQ(list.GetSelectedCount(), 2u);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 5000));
        // The user clicks the four floor rows on and the two others off, one after the other.
        for (int row = 0; row < 6; ++row)
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                              list.visualRect(list.model()->index(row, 0)).center());
        EXPECT_EQ(list.GetSelectedCount(), 4u);
        shot(d, "select-nodes.png");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    run(ID_CREATE_RIGID_DIAPHRAGM);
    ASSERT_EQ(theModel.rigidDiaphragms(EScope::All).size(), 1);
    const CRigidDiaphragm* diaphragm = theModel.rigidDiaphragm(1, EScope::All);
    EXPECT_FALSE(diaphragm->simple());
    EXPECT_EQ(diaphragm->normalDirection(), 1);
    EXPECT_EQ(diaphragm->nodes(), 4);
    EXPECT_DOUBLE_EQ(diaphragm->planeCoordinate(), 144.0);
    EXPECT_NEAR(diaphragm->mass(), Units::parse(unMass, QStringLiteral("20 kip")), 1e-9);

    // One undo takes it away.
    run(ID_EDIT_UNDO);
    EXPECT_EQ(theModel.rigidDiaphragms(EScope::All).size(), 0);

    // A plate on the four floor nodes, selected.
    for (CNode* n : floor)
        n->select();
    dialogs.then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Plate: ");
        static_cast<CPropertySheet&>(d).SetActivePage(2);
        EXPECT_EQ(CDlgItems::checkState(&d, TPlanarConnectionPage::IDC_TRIANGLE), UINT(BST_UNCHECKED));
        shot(d, "new-plate.png");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    run(ID_NEW_PLATE);
    ASSERT_EQ(theModel.elements(eePlanar, EScope::All).size(), 1);
    const CElement* plate = theModel.element(eePlanar, 1, EScope::All);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plate->node(i + 1), floor[std::size_t(i)]);
    // Turned so that the floor is seen from above and aside.
    for (UINT turn : {ID_ROTATE_X_PLUS, ID_ROTATE_X_PLUS, ID_ROTATE_Y_PLUS, ID_ROTATE_Y_PLUS})
        run(turn);
    ASSERT_TRUE(f->OnCmdMsg(ID_ZOOM_NORMAL, CN_COMMAND, nullptr, nullptr));
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "new-plate-frame.png");
}
