// The member graph of the running program, tried as a user would: the portal frame example opened
// and analysed, the graph tab of its window, a member picked, the graph customised, then a chain
// of three beams selected, and the print preview. With BREVANT_SCREENSHOT_DIR set it saves
// member-graph.png (the chain), member-graph-member.png (one member) and
// member-graph-preview.png (the preview).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GraphCustomizeDlg.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MultiMemberView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/core/PrivateMessages.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

// The portal frame example opened: its graphic window, or null (with the failure told).
CGraphicWindowChildFrame* openPortalFrame(CMainApp& app, CMainFrame* f)
{
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    if (!app.OpenDocumentFile(path)) {
        ADD_FAILURE() << path.toStdString() << " does not open";
        return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    return f->windows().activeGraphicFrame();
}

} // namespace

TEST_F(NewProjectTest, MemberGraphOfThePortalFrameThenOfAChainOfBeams)
{
    Units::resetToDefaults();
    f->resize(1400, 1000);
    CGraphicWindowChildFrame* window = openPortalFrame(*app, f);
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    // The results tab analyses the frame; the graph tab then shows the graphic view's case.
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_TRUE(window->graphicView()->filter().resultCase());
    window->tabWindow()->tabControl()->setCurrentIndex(wtMemberGraph);
    CMultiMemberView* graph = window->multiMemberView();
    ASSERT_EQ(f->windows().activeMultiMemberGraph(), graph);
    bvtest::settle(graph);

    // Nothing selected: the first member of the model, with the frame's default plots.
    CMember* first = static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All));
    ASSERT_EQ(graph->memberChain().size(), 1u);
    EXPECT_EQ(graph->memberChain().front(), first);
    EXPECT_GE(graph->panelCount(), 2);
    // Pick the second member: the selection change graphs it.
    CMember* second = static_cast<CMember*>(theModel.element(eeMember, 2, EScope::All));
    second->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    ASSERT_EQ(graph->memberChain().front(), second);

    // Customise: no grid lines, thicker lines; kept for the next chain graph.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Customize Graph"), [](QDialog& d) {
            CDlgItems::setCheckState(&d, CGraphCustomizeDlg::IDC_GRID, 0);
            auto* width = qobject_cast<QSpinBox*>(CDlgItems::find(&d, CGraphCustomizeDlg::IDC_LINE_WIDTH));
            ASSERT_TRUE(width);
            width->setValue(3);
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(sendMessage(f, WM_CUSTOMIZE_GRAPH, 0, 0), 1);
    }
    EXPECT_FALSE(graph->graphSettings().gridLines);
    EXPECT_EQ(graph->graphSettings().lineWidth, 3);
    bvtest::settle(window);
    saveShot(window, "member-graph-member.png");

    // A beam of three spans beside the frame, analysed: selected, it is graphed as one chain.
    std::vector<CNode*> nodes;
    for (int i = 0; i < 4; ++i) {
        auto* n = new CNode(400.0 + 240.0 * i, 0.0, 0.0);
        n->supportState(i == 0 ? edX | edY : edY);
        ASSERT_TRUE(theModel.add(n));
        nodes.push_back(n);
    }
    std::vector<CMember*> beams;
    for (int i = 0; i < 3; ++i) {
        auto* m = new CMember(nodes[size_t(i)], nodes[size_t(i + 1)]);
        CProperty p;
        p.setValues(10.0, 0.0, 0.0, 20.0, 50.0, 100.0, 10.0, 6.0);
        m->property(p, 1);
        CMaterial mat;
        mat.modulusOfElasticity(29000.0);
        m->material(mat);
        m->name(QStringLiteral("B%1").arg(i + 1));
        ASSERT_TRUE(theModel.add(m));
        beams.push_back(m);
    }
    auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
    ASSERT_TRUE(lc);
    for (CMember* m : beams) {
        auto* load = new CMemberLoad;
        load->member(m);
        load->type(mlUniform);
        load->direction(edY);
        load->setGlobal(true);
        load->magnitude(-0.1, 0);
        load->magnitude(-0.1, 1);
        load->setFullLength(true);
        ASSERT_TRUE(lc->add(load));
    }
    theProject.invalidateAllResults();
    ASSERT_TRUE(f->runAnalysis());
    graph->filter().setLoadCase(lc);
    graph->filter().setResultCase(lc->resultCase(kFirstOrderResultTime));
    second->unSelect();
    for (CMember* m : beams)
        m->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    ASSERT_EQ(graph->memberChain().size(), 3u);
    EXPECT_EQ(graph->memberChain().front(), beams[0]);
    EXPECT_EQ(graph->graphData().annotations.size(), 4u);
    EXPECT_FALSE(graph->graphSettings().gridLines);
    bvtest::settle(window);
    saveShot(window, "member-graph.png");

    // Print preview: one page with the chart.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Print Preview"), [](QDialog& d) {
            d.resize(900, 1000);
            d.show();
            bvtest::settle(&d);
            saveShot(&d, "member-graph-preview.png");
            d.reject();
        });
        f->OnCommand(MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    }
}

// The graph tab of a window at its default size, as a new window opens: the window's caption
// names the graph (and follows the member picked), and the result tab's caption comes back with
// its tab.
TEST_F(NewProjectTest, TheGraphTabNamesItsGraph)
{
    Units::resetToDefaults();
    CGraphicWindowChildFrame* window = openPortalFrame(*app, f);
    ASSERT_NE(window, nullptr);
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_TRUE(window->graphicView()->filter().resultCase());
    const QString results = window->windowTitle();
    EXPECT_TRUE(results.startsWith(QStringLiteral("Result View: "))) << results.toStdString();
    window->tabWindow()->tabControl()->setCurrentIndex(wtMemberGraph);
    CMultiMemberView* graph = window->multiMemberView();
    bvtest::waitUntil([&] { return !graph->memberChain().empty(); }, 5000);
    ASSERT_FALSE(graph->memberChain().empty());
    EXPECT_EQ(window->windowTitle(), graph->memberChain().front()->name() + QStringLiteral(" - Member Graph"));
    CMember* second = static_cast<CMember*>(theModel.element(eeMember, 2, EScope::All));
    theModel.unSelectEverything();
    second->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    bvtest::waitUntil([&] { return window->windowTitle() == second->name() + QStringLiteral(" - Member Graph"); },
                      5000);
    EXPECT_EQ(window->windowTitle(), second->name() + QStringLiteral(" - Member Graph"));
    bvtest::settle(window); // the charts laid out

    // Every chart has the same room below its plot for the distance numbers, the lowest as
    // well: the distance title is under the charts and never cuts the numbers down to "...".
    QList<QChartView*> charts = graph->findChildren<QChartView*>();
    ASSERT_GE(charts.size(), 2);
    std::sort(charts.begin(), charts.end(), [](QChartView* a, QChartView* b) { return a->y() < b->y(); });
    auto roomBelowPlot = [](QChartView* view) {
        return view->chart()->size().height() - view->chart()->plotArea().bottom();
    };
    for (QChartView* view : charts)
        EXPECT_EQ(roomBelowPlot(view), roomBelowPlot(charts.front())) << "the chart at " << view->y();
    const QList<QLabel*> titles = graph->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](QLabel* l) {
        return l->text().startsWith(QStringLiteral("Distance")) && l->text().endsWith(QStringLiteral("(ft)"))
            && l->y() >= charts.back()->geometry().bottom();
    })) << "the distance title under the lowest chart";

    saveShot(window, "member-graph-tab-caption.png");

    // Back on the results tab: its own caption.
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Result View: ")));
}

// Analyze Now, then the beam of the result view picked and Member Graph chosen from the view's
// context menu: the graph shows the beam with the case and result case the view shows, at the
// first try and again after the view is given another case.
TEST_F(NewProjectTest, MemberGraphFromTheContextMenuShowsTheResultsOfTheView)
{
    Units::resetToDefaults();
    CGraphicWindowChildFrame* window = openPortalFrame(*app, f);
    ASSERT_NE(window, nullptr);
    f->OnCommand(MAKEWPARAM(ID_ANALYZE_NOW, 0), 0);
    ASSERT_EQ(window->activeTab(), int(wtResults));
    CGraphicView* view = window->graphicView();
    view->setProperty("noMenuPopup", true);
    CMember* beam = static_cast<CMember*>(theModel.element(eeMember, 2, EScope::All));
    ASSERT_NE(beam, nullptr);

    for (const char* name : {"Dead", "Wind"}) {
        SCOPED_TRACE(name);
        CLoadCase* lc = nullptr;
        for (int k = 1; CLoadCase* c = theProject.loadCase(lcService, k); ++k)
            if (c->name() == QLatin1String(name))
                lc = c;
        ASSERT_NE(lc, nullptr);
        f->mdiArea()->setActiveSubWindow(window);
        window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
        EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(lc)), 1);
        CResultCase* shown = view->filter().resultCase();
        ASSERT_NE(shown, nullptr);
        theModel.unSelectEverything();
        beam->select();
        sendMessage(f, WM_SELECTION_CHANGED, 0, 0);

        view->OnRButtonDown(QPoint(20, 20));
        QAction* item = nullptr;
        for (QMenu* menu : view->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("Member Graph"))
                    item = action;
        ASSERT_NE(item, nullptr) << "the context menu offers Member Graph";
        item->trigger();

        CMemberView* graph = f->windows().activeMemberGraph();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->filter().loadCase(), lc);
        EXPECT_EQ(graph->filter().resultCase(), shown);
        EXPECT_EQ(graph->filter().member(), beam);
        EXPECT_GE(graph->panelCount(), 1) << "a graph, not \"There are no results available.\"";
        ASSERT_GE(graph->graphData().lines.size(), 3);
        EXPECT_TRUE(graph->graphData().lines[1].startsWith(QStringLiteral("  Member: ") + beam->name()));
        EXPECT_TRUE(graph->graphData().lines[2].startsWith(QStringLiteral("  Load Case: ") + shown->name()));
    }
}
