// The member inspector of the running program, tried as a new user would, on the portal frame
// example: two members selected (the harness selects them through the model and tells the frame as
// the view would), "Simple Connect" chosen on the Modify tab, another shape picked in the database
// dialog behind the Type row's button, both undone; then a custom "blob" section defined for one
// member from the Source list, and undone. With BREVANT_SCREENSHOT_DIR set it saves
// member-inspector.png (the two members after the shape was picked).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Element.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/gui/DatabaseTreeDlg.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/MemberInspector.h"
#include "dialogs/model/CustomBlobDialog.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;
using MI = CMemberInspector;

namespace {

struct ModifyTab
{
    CEditGrid* grid;

    int lineOf(int row) const { return bvtest::lineOfRow(grid, row); }
    QString valueOf(int row) const { return grid->GetItemText(lineOf(row), 1); }
    void click(int line, int col) const
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(line, col).center());
    }
    void choose(int row, int index) const
    {
        const int line = lineOf(row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        click(line, 1);
        ASSERT_TRUE(grid->chooseFromList(line, 1, index));
    }
    void pressButton(int row) const
    {
        const int line = lineOf(row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->EllipsisButtonRect(line, 1).center());
    }
};

} // namespace

TEST_F(NewProjectTest, MemberInspectorConnectsPicksAShapeAndMakesABlob)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    CCustomBlobDialog::resetRemembered();
    f->resize(1200, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    ASSERT_GE(theModel.elements(eeMember, EScope::All).size(), 2);
    auto* m1 = static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All));
    auto* m2 = static_cast<CMember*>(theModel.element(eeMember, 2, EScope::All));
    const CMember before1 = *m1, before2 = *m2;

    CProjectBar* bar = f->projectBar();
    ModifyTab tab{bar->editGrid()};
    theModel.unSelectEverything();
    m1->select();
    m2->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    tab.grid = bar->editGrid();
    ASSERT_TRUE(dynamic_cast<MI*>(tab.grid->inspector()));
    EXPECT_EQ(tab.grid->GetItemText(0, 1), "2 Members");

    // Simple Connect for both.
    tab.choose(MI::rowConnectionType, MI::ctSimple);
    EXPECT_EQ(tab.valueOf(MI::rowConnectionType), "Simple Connect");
    EXPECT_EQ(MI::ConnectionType(*m1), MI::ctSimple);
    EXPECT_EQ(MI::ConnectionType(*m2), MI::ctSimple);
    EXPECT_EQ(theController.undoMenu(), "Edit Member Connections");

    // A database shape for both, picked in the shape dialog.
    int steps = 2;
    if (tab.lineOf(MI::rowDatabaseShape) < 0) {
        tab.choose(MI::rowSource, 1); // "Database Shape"
        ++steps;
    }
    ASSERT_GE(tab.lineOf(MI::rowDatabaseShape), 0);
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, CDatabaseTreeDlg::IDC_FIND, "W12X26"));
            CDlgItems::click(&d, IDOK);
        });
        tab.pressButton(MI::rowDatabaseShape);
    }
    EXPECT_EQ(m1->property(1).name(), "W12X26");
    EXPECT_EQ(m2->property(1).name(), "W12X26");
    EXPECT_EQ(tab.valueOf(MI::rowDatabaseShape), "W12X26");
    bvtest::settle(f);
    saveShot(f, "member-inspector.png");

    // Both undone.
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(m1->property(1).name(), before1.property(1).name());
    EXPECT_EQ(m1->releaseCode(1), before1.releaseCode(1));
    EXPECT_EQ(m2->releaseCode(2), before2.releaseCode(2));

    // A custom blob for the first member alone, then undone.
    theModel.unSelectEverything();
    m1->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    tab.grid = bar->editGrid();
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, CCustomBlobDialog::IDC_NAME, "PLATE GIRDER"));
            EXPECT_TRUE(CDlgItems::type(&d, CCustomBlobDialog::IDC_AREA, "40 in^2"));
            EXPECT_TRUE(CDlgItems::type(&d, CCustomBlobDialog::IDC_AREA + 1, "4000 in^4"));
            CDlgItems::click(&d, IDOK);
        });
        tab.choose(MI::rowSource, 3); // "<Add Custom 'Blob'...>"
    }
    EXPECT_EQ(m1->property(1).name(), "PLATE GIRDER");
    EXPECT_EQ(m1->property(1).type(), eptCustom);
    EXPECT_EQ(tab.valueOf(MI::rowCustomBlob), "PLATE GIRDER");
    bvtest::settle(f);
    saveShot(f, "member-inspector-blob.png");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(m1->property(1).name(), before1.property(1).name());
}
