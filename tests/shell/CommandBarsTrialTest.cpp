// Both command bars and the status bar of the running program, tried as a new user would: the
// portal frame example opened, another case chosen in the case list of the model bar, the Result
// View tab brought forward (which analyses the frame) and its case list read, then both bars shown
// one above the other with the cursor's coordinates in the status bar. With
// BREVANT_SCREENSHOT_DIR set it saves bars.png.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/MainApp.h"
#include "toolkit/DlgItems.h"

#include <QAction>
#include <QKeyEvent>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

// Every list the bar shows lies whole inside the bar.
void expectListsWhole(BVCommandBar* bar)
{
    for (UINT id : {BVCommandBar::IDC_CASE_LIST, BVCommandBar::IDC_REPORT_LIST, BVCommandBar::IDC_SAVED_VIEW_LIST,
                    BVCommandBar::IDC_UNIT_LIST}) {
        if (!bar->isListShown(id))
            continue;
        const QRect placed = bar->list(id)->geometry();
        EXPECT_TRUE(bar->rect().contains(placed)) << bar->objectName().toStdString() << " list " << id;
        // The entries read whole: the widest shown text fits beside the drop-down button.
        const QFontMetrics metrics(bar->list(id)->font());
        EXPECT_LT(metrics.horizontalAdvance(bar->list(id)->currentText()), placed.width()) << id;
    }
}

} // namespace

TEST_F(NewProjectTest, TheCommandBarsFollowTheExampleFromModelToResults)
{
    Units::resetToDefaults();
    f->resize(1600, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    CGraphicView* view = window->graphicView();

    // The model bar lists the example's cases; choosing one shows it.
    BVCommandBar* model = f->modelBar();
    CImageComboBox* cases = model->list(BVCommandBar::IDC_CASE_LIST);
    ASSERT_GE(cases->count(), 2);
    EXPECT_EQ(cases->currentText(), view->loadCase()->name());
    ASSERT_TRUE(CDlgItems::choose(model, BVCommandBar::IDC_CASE_LIST, cases->count() - 1));
    const QString chosen = cases->currentText();
    EXPECT_EQ(view->loadCase()->name(), chosen);
    EXPECT_TRUE(window->windowTitle().endsWith(chosen)) << window->windowTitle().toStdString();

    // The result tab analyses the frame; the result bar lists the cases with results and keeps the
    // chosen one.
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_EQ(view->windowType(), wtResults);
    BVCommandBar* results = f->resultBar();
    EXPECT_FALSE(results->isHidden());
    EXPECT_TRUE(model->isHidden());
    EXPECT_EQ(results->list(BVCommandBar::IDC_CASE_LIST)->currentText(), chosen);
    int withResults = 0;
    for (ETLoadCase kind : {lcService, lcFactoredSource, lcFactored, lcResponse, lcSuper})
        withResults += theProject.loadCases(kind, true);
    EXPECT_EQ(results->list(BVCommandBar::IDC_CASE_LIST)->count(), withResults);
    EXPECT_GT(withResults, theProject.loadCases(lcService)) << "the combinations are listed too";

    // The member graph tab: Up and Down released in the graph step the lists of both bars.
    window->tabWindow()->tabControl()->setCurrentIndex(wtMemberGraph);
    CMemberView* graph = f->windows().activeMemberGraph();
    if (graph) {
        auto* graphWidget = dynamic_cast<QWidget*>(graph);
        ASSERT_NE(graphWidget, nullptr);
        CImageComboBox* graphCases = results->list(BVCommandBar::IDC_CASE_LIST);
        const int before = graphCases->currentIndex();
        QKeyEvent down(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(graphWidget, &down);
        const int after = (before + 1) % graphCases->count();
        EXPECT_EQ(graphCases->currentIndex(), after);
        EXPECT_EQ(model->list(BVCommandBar::IDC_CASE_LIST)->currentIndex(), after) << "both bars step";
        EXPECT_EQ(graph->filter().loadCase()->name(), graphCases->currentText());
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(graphWidget, &up);
        EXPECT_EQ(graphCases->currentIndex(), before);
    } else {
        ADD_FAILURE() << "the member graph tab shows no member graph";
    }
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);

    // Both bars, one above the other, and the cursor somewhere over the frame.
    f->insertToolBarBreak(results);
    model->show();
    f->statusBar()->showCoordinates(240, 120, 0);
    bvtest::settle(f);
    expectListsWhole(model);
    expectListsWhole(results);
    EXPECT_FALSE(f->statusBar()->paneText(ID_INDICATOR_COORDINATES).trimmed().isEmpty());
    saveShot(f, "bars.png");
}
