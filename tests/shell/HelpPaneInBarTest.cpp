// The help pane at the foot of the project manager bar: created with the bar, and the active
// window's tips follow the window the user works in.
#include "shell/ShellTestSupport.h"

#include "dialogs/framework/BVHelpPane.h"
#include "graphics/GraphicView.h"
#include "results/GraphView.h"
#include "results/ReportView.h"
#include "shell/ProjectBar.h"

#include <QMouseEvent>
#include <QTabWidget>
#include <QTextBrowser>

using bvtest::ShellTest;

TEST_F(ShellTest, HelpPaneSitsUnderTheTabsAndFollowsTheActiveWindow)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(BVHelpPane.isCreated());
    CProjectBar* bar = frame()->projectBar();
    EXPECT_TRUE(bar->isAncestorOf(BVHelpPane.window()));
    EXPECT_TRUE(BVHelpPane.window()->toPlainText().startsWith(QStringLiteral("Brevant 10.0")));
    EXPECT_FALSE(BVHelpPane.isTipTimerRunning()) << "no rotation before a window is shown";

    app->OnFileNew();
    ASSERT_NE(frame()->windows().activeGraphicView(), nullptr);
    frame()->windows().activeGraphicView()->OnActivateView();
    EXPECT_EQ(BVHelpPane.area(), uiModelView);
    EXPECT_TRUE(BVHelpPane.window()->toPlainText().startsWith(QStringLiteral("Model View Tips")));
    EXPECT_TRUE(BVHelpPane.isTipTimerRunning());

    // A report window shows the report tips.
    CReportView report;
    report.OnActivateView();
    EXPECT_EQ(BVHelpPane.area(), uiReport);
    EXPECT_TRUE(BVHelpPane.window()->toPlainText().startsWith(QStringLiteral("Report Tips")));

    // Moving the mouse over a graph, then over the report again, switches the tips each time.
    CGraphView graph(wtNodeGraph);
    const QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&graph, const_cast<QMouseEvent*>(&move));
    EXPECT_EQ(BVHelpPane.area(), uiGraph);
    EXPECT_TRUE(BVHelpPane.window()->toPlainText().startsWith(QStringLiteral("Graph Tips")));
    QCoreApplication::sendEvent(&report, const_cast<QMouseEvent*>(&move));
    EXPECT_EQ(BVHelpPane.area(), uiReport);
}
