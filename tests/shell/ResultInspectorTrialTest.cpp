// The result inspector of the running program, tried as a new user would: the portal frame
// example opened, its Result View tab (which analyses it) brought forward, the statics check and
// the reactions read on the Modify tab with nothing selected, then one member selected (the
// harness selects it through the model and tells the frame as the view would) and its force range
// read; every label and value is shown whole. With BREVANT_SCREENSHOT_DIR set it saves
// result-inspector.png (nothing selected) and result-inspector-member.png (one member).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/ResultCase.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/ResultInspector.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

QString valueOf(CEditGrid* grid, int row)
{
    const int line = bvtest::lineOfRow(grid, row);
    return line < 0 ? QStringLiteral("<hidden>") : grid->GetItemText(line, 1);
}
QString labelOf(CEditGrid* grid, int row)
{
    const int line = bvtest::lineOfRow(grid, row);
    return line < 0 ? QStringLiteral("<hidden>") : grid->GetItemText(line, 0);
}

// Every label and value of the grid has the room to be shown whole in its column.
void expectWholeTexts(CEditGrid* grid, const char* what)
{
    ASSERT_GT(grid->GetRowCount(), 5) << what;
    for (int line = 0; line < grid->GetRowCount(); ++line)
        for (int col : {0, 1})
            EXPECT_LE(grid->CellContentWidth(line, col), grid->GetColumnWidth(col))
                << what << ": \"" << grid->GetItemText(line, col).toStdString() << "\" is cut short";
}

} // namespace

TEST_F(NewProjectTest, ResultInspectorReadsTheStaticsAndAMembersForces)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    CGraphicView* view = window->graphicView();
    ASSERT_EQ(view->windowType(), wtResults);
    const CResultCase* rc = view->filter().resultCase();
    ASSERT_TRUE(rc && rc->isValid()) << "the tab analysed the frame";

    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    CEditGrid* grid = bar->editGrid();
    ASSERT_TRUE(dynamic_cast<CResultInspector*>(grid->inspector()));

    // Nothing selected: the whole model, the statics check balanced.
    EXPECT_EQ(labelOf(grid, CResultInspector::rowStatics), QStringLiteral("Statics Check"));
    const int dir = CResultInspector::StaticsDirection();
    const ETUnit unit = dir == edX || dir == edY || dir == edZ ? unForce : unMoment;
    EXPECT_EQ(valueOf(grid, CResultInspector::rowApplied), Units::report(unit, rc->appliedForceResultant(dir)));
    EXPECT_EQ(valueOf(grid, CResultInspector::rowReaction), Units::report(unit, rc->reactionResultant(dir)));
    EXPECT_NEAR(rc->appliedForceResultant(dir) + rc->reactionResultant(dir), 0.0, 1e-6);
    EXPECT_NE(valueOf(grid, CResultInspector::rowFX + 1), QStringLiteral("<hidden>"));
    // The members' moment range ("-13.823 -> 16.177 kip-ft") is shown whole, the labels too.
    EXPECT_TRUE(valueOf(grid, CResultInspector::rowMemberMz).contains(QStringLiteral(" -> ")));
    expectWholeTexts(grid, "nothing selected");
    bvtest::settle(f);
    saveShot(f, "result-inspector.png");

    // One member: its own forces, the statics gone.
    CElement* member = theModel.element(eeMember, 1, EScope::All);
    ASSERT_NE(member, nullptr);
    theModel.unSelectEverything();
    member->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    grid = bar->editGrid();
    ASSERT_TRUE(dynamic_cast<CResultInspector*>(grid->inspector()));
    EXPECT_EQ(labelOf(grid, CResultInspector::rowMembers), QStringLiteral("Sel. Members"));
    EXPECT_EQ(valueOf(grid, CResultInspector::rowMembers), member->name());
    EXPECT_EQ(valueOf(grid, CResultInspector::rowStatics), QStringLiteral("<hidden>"));
    const QString mz = valueOf(grid, CResultInspector::rowMemberMz);
    EXPECT_NE(mz, QStringLiteral("<hidden>"));
    EXPECT_EQ(mz.contains(QStringLiteral(" -> ")),
              !equal(rc->minimumMemberResult(edRZ, true), rc->maximumMemberResult(edRZ, true), 0.001));
    expectWholeTexts(grid, "one member");
    bvtest::settle(f);
    saveShot(f, "result-inspector-member.png");
}
