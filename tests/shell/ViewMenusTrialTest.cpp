// The graphic view's context menu, data tip, quick report and Report Selected tried as a new user
// would, on the generated frame (2 x 2 bays, 3 storeys): a click selects a roof beam and a
// right click opens its menu (context-menu.png); the cursor rests on a roof corner node until its
// tip shows (data-tip.png); in the Results tab a double click on the beam opens its quick report
// (quick-report.png); two beams selected are reported through Report Selected.
#include "shell/ShellTestSupport.h"

#include "../bench/FrameProjectGenerator.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "dialogs/framework/XInfoTip.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/GraphicsTestSupport.h"
#include "results/ReportView.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

using bvtest::CommandTest;
using bvtest::saveScreenArea;

namespace {

// The beam along X from (x, h, z).
CMember* beamAt(double x, double h, double z)
{
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        auto* m = static_cast<CMember*>(e);
        const CNode *a = m->node(1), *b = m->node(2);
        if (std::abs(a->y() - h) < 1e-6 && std::abs(b->y() - h) < 1e-6 && std::abs(a->z() - z) < 1e-6
            && std::abs(b->z() - z) < 1e-6 && std::abs(std::min(a->x(), b->x()) - x) < 1e-6)
            return m;
    }
    return nullptr;
}

QPoint middleOf(CGraphicView& view, const CMember* m)
{
    const CNode *a = m->node(1), *b = m->node(2);
    return bvtest::pixelOf(view, (a->x() + b->x()) / 2, (a->y() + b->y()) / 2, (a->z() + b->z()) / 2);
}

} // namespace

TEST_F(CommandTest, TheMenuTheTipTheQuickReportAndReportSelectedOnTheGeneratedFrame)
{
    f->resize(1400, 1000);
    bvbench::FrameProject p;
    p.bays = 2;
    p.storeys = 3;
    {
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    CGraphicView* v = view();
    v->filter().setFlag(CWindowFilter::showLoads, false);
    v->rotateX(25);
    v->rotateY(-35);
    v->zoomExtents(false);
    bvtest::settle(v);
    v->grabFramebuffer();
    f->mdiArea()->setActiveSubWindow(nullptr);
    f->mdiArea()->setActiveSubWindow(window);
    theModel.unSelectEverything();

    // A click on a roof beam selects it; a right click opens its menu.
    const double roof = p.storeyHeight * p.storeys;
    CMember* beam = beamAt(0, roof, 0);
    CMember* next = beamAt(p.bayWidth, roof, 0);
    ASSERT_TRUE(beam && next);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, middleOf(*v, beam));
    ASSERT_TRUE(beam->isSelected());
    QTest::mousePress(v, Qt::RightButton, Qt::NoModifier, middleOf(*v, beam));
    QTest::mouseRelease(v, Qt::RightButton, Qt::NoModifier, middleOf(*v, beam));
    QMenu* menu = v->contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    EXPECT_TRUE(menu->isVisible());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Split Member(s)...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Apply Member Load(s)...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("&Report Member '%1'").arg(beam->name())));
    saveScreenArea(f, "context-menu.png");
    menu->hide();

    // The cursor rests on the roof's corner node: its tip.
    CNode* corner = nullptr;
    for (CNode* n : theModel.nodes(EScope::All))
        if (std::abs(n->y() - roof) < 1e-6 && n->x() == 0 && n->z() == 0)
            corner = n;
    ASSERT_NE(corner, nullptr);
    const QPoint at = bvtest::pixelOf(*v, corner->x(), corner->y(), corner->z());
    QCursor::setPos(v->mapToGlobal(at));
    QTest::mouseMove(v, at);
    CXInfoTip* tip = v->dataTip();
    // The first tick sees where the cursor came to rest, the second finds it still there.
    tip->OnTimer(tip->hoverTimer());
    tip->OnTimer(tip->hoverTimer());
    tip->OnTimer(tip->showTimer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 5000));
    EXPECT_TRUE(tip->text().startsWith(QStringLiteral("Node: ") + corner->name())) << tip->text().toStdString();
    EXPECT_TRUE(tip->isVisible());
    saveScreenArea(f, "data-tip.png");
    tip->Hide();

    // The Results tab: a double click on the beam opens its quick report.
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_EQ(v->windowType(), wtResults);
    ASSERT_TRUE(v->filter().resultCase() && v->filter().resultCase()->isValid()) << "the tab analysed the frame";
    // Undisplaced, so that the beam lies where the model has it.
    v->filter().setFlag(CWindowFilter::showDisplaced, false);
    v->update();
    bvtest::settle(v);
    v->grabFramebuffer();
    // As the window system delivers a double click: press, release, double click, release.
    const QPoint onBeam = middleOf(*v, beam);
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, onBeam);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, onBeam);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(onBeam), v->mapToGlobal(QPointF(onBeam)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &dbl);
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, onBeam);
    EXPECT_TRUE(beam->isSelected()) << "the double click selects the beam";

    EXPECT_TRUE(QTest::qWaitFor([&] { return f->activeReportView() != nullptr; }, 5000));
    // The report shows in the window's report tab.
    CReportView* quick = f->activeReportView();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->report().name(), QStringLiteral("Quick Analysis Results"));
    EXPECT_EQ(window->tabWindow()->tabControl()->currentIndex(), int(wtReport));
    saveScreenArea(f, "quick-report.png");

    // Two beams selected, Report Selected: the member results pages of both.
    theModel.unSelectEverything();
    beam->select();
    next->select();
    EXPECT_EQ(v->reportSelectedText(), QStringLiteral("&Report Selected Members"));
    CReport report;
    v->reportSelection(report);
    ASSERT_EQ(report.objects(), 1);
    EXPECT_EQ(report.object(0)->part(), rpPageSet);
    EXPECT_EQ(report.elementOption(eeMember), ooSelected);
}
