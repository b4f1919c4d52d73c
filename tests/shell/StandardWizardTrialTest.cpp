// The "Generate Standard Shapes" wizard in the running program, tried as a new user would: in the
// Create tab the Howe truss is pressed (its picture in the help pane) and double-clicked, the
// wizard generates it at the selected node; then the cylindrical mesh; each is one undo step.
// With BREVANT_SCREENSHOT_DIR set, the program with the wizard over it is saved there
// (standard-wizard.png).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/model/StandardMeshPages.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "dialogs/model/StandardWizardState.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/CreateTree.h"
#include "shell/ProjectBar.h"
#include "toolkit/PropertySheet.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

using bvtest::ScriptedDialogs;

namespace {

// Asks the sheet for its active page on every call, so the same expression reaches the new page
// once Next has been pressed. The cast requires d to be a CPropertySheet.
QWidget* page(QDialog& d)
{
    return static_cast<CPropertySheet&>(d).GetActivePage();
}

// The template id is compared with a page class's IDD after each Next. This proves the wizard
// really advanced before values go into control ids that belong to the following page.
UINT active(QDialog& d)
{
    return static_cast<CPropertySheet&>(d).GetActivePage()->templateId();
}

// Units::show turns the inches into text in length units, so the tests can state their sizes in
// inches whatever units are displayed. The control id is printed when typing fails.
void length(QDialog& d, int id, double inches)
{
    EXPECT_TRUE(CDlgItems::type(page(d), id, Units::show(unLength, inches, true))) << id;
}

class StandardWizardTrial : public bvtest::CommandTest
{
protected:
    // The page state and mesh memory are static and outlive a dialog. They are cleared once the
    // base fixture is ready, so nothing chosen in an earlier wizard run fills in these pages.
    void SetUp() override
    {
        bvtest::CommandTest::SetUp();
        TGenerateStandardPage::resetState();
        ResetStandardMeshMemory();
    }
    // Clears the same static state for the tests that follow, in the reverse order of SetUp: the
    // wizard's memory first, the base fixture last.
    void TearDown() override
    {
        TGenerateStandardPage::resetState();
        ResetStandardMeshMemory();
        bvtest::CommandTest::TearDown();
    }
};

} // namespace

// Makes two structures through the wizard and takes them back one at a time. The counts of 29
// members and 48 plates show at each stage which of the two is in the model.
TEST_F(StandardWizardTrial, HoweAtASelectedNodeThenACylinder)
{
    f->resize(1300, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    theStandardGenerator.ReadData();
    // The node lies away from the global origin on purpose: a truss that ignored the selection
    // would start at x = 0 and miss the end point checked below.
    CNode* at = theController.generateNode(120, 0, 0);
    ASSERT_NE(at, nullptr);
    // The selection has to be made before the wizard opens, because the origin page is expected to
    // come up with its node choice already checked.
    at->select();

    CProjectBar* bar = f->projectBar();
    bar->refreshCreateTree();
    bar->tabs()->setTabEnabled(CProjectBar::tabCreate, true);
    bar->tabs()->setCurrentIndex(CProjectBar::tabCreate);
    CCreateTree* tree = bar->createTree();
    HTREEITEM trusses = bvtest::child(*tree, TVI_ROOT, QStringLiteral("Trusses"));
    ASSERT_NE(trusses, nullptr);
    tree->Expand(trusses, TVE_EXPAND);
    HTREEITEM howe = bvtest::child(*tree, trusses, QStringLiteral("Howe Truss"));
    ASSERT_NE(howe, nullptr);
    tree->EnsureVisible(howe);
    const QPoint onHowe = bvtest::labelPoint(*tree, howe);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onHowe);
    QTest::mouseMove(tree->viewport(), onHowe);
    EXPECT_TRUE(BVHelpPane.isPictureShown()) << "Howe's picture in the help pane";
    EXPECT_TRUE(BVHelpPane.pictureSelection().standardShape);

    // Howe: 40 ft span, 8 ft high, 8 panels, from the selected node.
    QImage wizardShot;
    {
        // The steps are queued before the double-click that opens the wizard, and run while it is
        // showing. An ASSERT inside a step leaves only that step, so the model is checked again
        // after the block.
        ScriptedDialogs dialogs;
        bvtest::ScriptedMessageBoxes boxes; // none may appear
        dialogs.expect(QStringLiteral("Mesh Origin"), [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::checkState(page(d), TGenerateOriginPage::IDC_NODE_RADIO));
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZNEXT));
            ASSERT_EQ(active(d), UINT(TGenerateGeneralParameterPage::IDD));
            // Controls 408 and 410 take the span and the height: 480 in is 40 ft and 96 in is 8
            // ft.
            length(d, 408, 480);
            length(d, 410, 96);
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZNEXT));
            ASSERT_EQ(active(d), UINT(TGenerateGeneralGradationPage::IDD));
            EXPECT_TRUE(CDlgItems::type(page(d), 379, QStringLiteral("8")));
            d.resize(560, 330);
            d.show();
            bvtest::settle(&d);
            // The picture must be taken before Finish closes the wizard. It is kept outside the
            // block because it is drawn over the main window's picture at the end.
            wizardShot = d.grab().toImage();
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZFINISH));
        });
        bvtest::doubleClick(*tree, howe);
    }
    // A truss of 8 panels has 16 joints, and 2 × 16 − 3 = 29 members.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 29);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Standard"));
    // The node at x = 120 plus the span of 480 puts the far support at x = 600.
    EXPECT_NE(theModel.nodeAt(600, 0, 0, 1e-6), nullptr) << "the span runs from the node";

    // A cylinder of 5 ft radius and 10 ft along Y, 4 by 12 plates, at the origin.
    {
        ScriptedDialogs dialogs;
        bvtest::ScriptedMessageBoxes boxes;
        dialogs.expect(QStringLiteral("Rotation Origin"), [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::click(page(d), TGenerateOriginPage::IDC_POINT_RADIO));
            // With the axis through x = -120 and a radius of 60, the cylinder covers x from -180
            // to -60 and stays clear of the truss, which begins at 120.
            length(d, TGenerateOriginPage::IDC_X, -120);
            length(d, TGenerateOriginPage::IDC_Y, 0);
            length(d, TGenerateOriginPage::IDC_Z, 0);
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZNEXT));
            ASSERT_EQ(active(d), UINT(TGenerateRotationAxisPage::IDD));
            EXPECT_TRUE(CDlgItems::click(page(d), TGenerateAxisPage::IDC_LIST_RADIO));
            EXPECT_TRUE(CDlgItems::choose(page(d), TGenerateAxisPage::IDC_LIST, 1)); // Y
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZNEXT));
            ASSERT_EQ(active(d), UINT(TGenerateStartAxisPage::IDD));
            EXPECT_TRUE(CDlgItems::choose(page(d), TGenerateAxisPage::IDC_LIST, 0)); // X
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZNEXT));
            ASSERT_EQ(active(d), UINT(TGenerateCylinderPage::IDD));
            length(d, TGenerateCylinderPage::IDC_RADIUS, 60);
            length(d, TGenerateCylinderPage::IDC_LENGTH, 120);
            EXPECT_TRUE(CDlgItems::type(page(d), TGenerateMeshCountPage::IDC_M, QStringLiteral("4")));
            EXPECT_TRUE(CDlgItems::type(page(d), TGenerateMeshCountPage::IDC_N, QStringLiteral("12")));
            EXPECT_TRUE(CDlgItems::click(&d, ID_WIZFINISH));
        });
        // The plates a foot thick.
        dialogs.expect(QStringLiteral("Define Meshed Plate Properties"), [](QDialog& d) {
            // Control 1502 takes the thickness; the 12 in typed here is read back from plate 1
            // below.
            EXPECT_TRUE(CDlgItems::type(static_cast<CPropertySheet&>(d).GetActivePage(), 1502,
                                        Units::show(unLength, 12, true)));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        HTREEITEM meshes = bvtest::child(*tree, TVI_ROOT, QStringLiteral("Plates & Tanks"));
        ASSERT_NE(meshes, nullptr);
        tree->Expand(meshes, TVE_EXPAND);
        bvtest::doubleClick(*tree, bvtest::child(*tree, meshes, QStringLiteral("Cylindrical Mesh")));
    }
    // 4 by 12 divisions make 48 plates.
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 48);
    EXPECT_NEAR(static_cast<const CPlanar*>(theModel.element(eePlanar, 1, EScope::All))->thickness(), 12, 1e-9);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Cylinder Mesh"));
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 29);

    f->windows().activeGraphicFrame()->showMaximized();
    f->windows().activeGraphicView()->rotateX(0.35);
    f->windows().activeGraphicView()->rotateY(-0.5);
    f->windows().activeGraphicView()->zoomExtents(false);
    bvtest::settle(f);
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    // wizardShot is still null if the first step stopped before its grab, and then no picture is
    // composed.
    if (!dir.isEmpty() && f->screen() && !wizardShot.isNull()) {
        QCoreApplication::processEvents();
        QImage shot = f->screen()->grabWindow(f->winId()).toImage();
        QPainter p(&shot);
        // The wizard's last page, smaller, over the bottom left of the graphic window.
        wizardShot = wizardShot.scaledToWidth(wizardShot.width() * 4 / 5, Qt::SmoothTransformation);
        const QPoint corner(312, shot.height() - wizardShot.height() - 60);
        // The black rectangle starts 2 pixels up and left and is 4 pixels larger each way, which
        // leaves a 2 pixel border around the wizard.
        p.fillRect(QRect(corner - QPoint(2, 2), wizardShot.size() + QSize(4, 4)), Qt::black);
        p.drawImage(corner, wizardShot);
        p.end();
        QDir().mkpath(dir);
        shot.save(QDir(dir).filePath(QStringLiteral("standard-wizard.png")));
    }

    // One undo each.
    ASSERT_TRUE(theController.undoLastChange());
    // The latest change goes first: the 48 plates disappear while the 29 members of the truss
    // stay.
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 0);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 29);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
}
