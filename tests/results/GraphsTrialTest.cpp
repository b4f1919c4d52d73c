// The node and influence graphs of the running program, tried as a user would: a new project with
// a one-storey frame shaken by a harmonic force and a three-span beam crossed by a truck, analysed;
// a node graph of the floor, customised and previewed; then an influence line at the middle of a
// beam and one of a support's reaction across the three beams; and at the sizes windows open with,
// an influence diagram and a member graph with their axes whole. With BREVANT_SCREENSHOT_DIR set it
// saves node-graph.png, node-graph-preview.png, influence-graph-member.png, influence-graph.png and
// influence-graph-default-size.png.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GraphCustomizeDlg.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTData/Truck.h"
#include "common/ChartTexts.h"
#include "common/ContextHelpProbe.h"
#include "common/HelpModeClick.h"
#include "common/ScriptedDialogs.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MultiMemberInfluenceView.h"
#include "results/MultiMemberView.h"
#include "results/NodeView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ViewCommandIds.h"
#include "shell/commands/AnalysisCommands.h"
#include "toolkit/core/PrivateMessages.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTest>
#include <QWhatsThis>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

CNode* addNode(double x, double y, int fixed, const char* name)
{
    auto* n = new CNode(x, y, 0.0);
    n->supportState(fixed);
    n->name(QString::fromLatin1(name));
    EXPECT_TRUE(theModel.add(n));
    return n;
}

CMember* addMember(CNode* a, CNode* b, const char* name, double Iz = 100.0)
{
    auto* m = new CMember(a, b);
    CProperty p;
    p.setValues(10.0, 0.0, 0.0, 20.0, 50.0, Iz, 10.0, 6.0);
    m->property(p, 1);
    CMaterial mat;
    mat.modulusOfElasticity(29000.0);
    m->material(mat);
    m->name(QString::fromLatin1(name));
    EXPECT_TRUE(theModel.add(m));
    return m;
}

// A beam of three spans of 20 ft from x0 (inches), pinned at its first support (S1) and on rollers
// at the others (S2 to S4), its spans M1 to M3, and a case "Truck" that runs a one-axle truck of
// 10 kip over each span.
struct STruckedBeam
{
    std::vector<CNode*> supports;
    std::vector<CMember*> beams;
    CServiceCase* truck = nullptr;
};

STruckedBeam addTruckedBeam(double x0)
{
    STruckedBeam beam;
    for (int i = 0; i < 4; ++i)
        beam.supports.push_back(addNode(x0 + 240.0 * i, 0.0, i == 0 ? edX | edY : edY,
                                        i == 0       ? "S1"
                                            : i == 1 ? "S2"
                                            : i == 2 ? "S3"
                                                     : "S4"));
    for (int i = 0; i < 3; ++i)
        beam.beams.push_back(addMember(beam.supports[size_t(i)], beam.supports[size_t(i + 1)],
                                       i == 0       ? "M1"
                                           : i == 1 ? "M2"
                                                    : "M3"));
    beam.truck = new CServiceCase(QStringLiteral("Truck"));
    EXPECT_TRUE(theProject.add(beam.truck));
    CTruck oneAxle(trUser);
    oneAxle.name(QStringLiteral("One axle"));
    oneAxle.addAxleLoad(-10.0, 0.0);
    for (CMember* m : beam.beams) {
        auto* ml = new CMovingLoad(QStringLiteral("Truck"), *m, edY);
        ml->setTruck(oneAxle);
        EXPECT_TRUE(beam.truck->add(ml));
    }
    return beam;
}

} // namespace

TEST_F(NewProjectTest, NodeGraphOfAShakenFrameThenInfluenceLinesOfABeam)
{
    Units::resetToDefaults();
    theStructure.setType(esPlaneFrame);
    f->resize(1400, 1000);

    // The frame: columns fixed at their bases, the floor's weight as masses at its joints.
    CNode* b1 = addNode(0, 0, edAll, "B1");
    CNode* b2 = addNode(240, 0, edAll, "B2");
    CNode* top = addNode(0, 144, 0, "Top");
    CNode* t2 = addNode(240, 144, 0, "T2");
    top->mass(0.2, 0);
    t2->mass(0.2, 0);
    addMember(b1, top, "C1", 500.0);
    addMember(b2, t2, "C2", 500.0);
    addMember(top, t2, "Floor", 5000.0);

    // The cases, as the load dialogs would write them.
    auto* shake = new CServiceCase(QStringLiteral("Shake"));
    ASSERT_TRUE(theProject.add(shake));
    auto* push = new CNodalLoad;
    push->node(top);
    push->type(nlLoad);
    push->direction(edX);
    push->magnitude(2.0, 0);
    ASSERT_TRUE(shake->add(push));
    shake->setTimeHistoryType(thHarmonic);
    shake->forcingFunction().setHarmonic(true);
    shake->forcingFunction().setAo(1.0);
    shake->forcingFunction().setOmega(20.0);
    shake->timeIncrement(0.01);
    shake->timeSteps(150);
    // The beam: three spans crossed by a truck.
    const STruckedBeam beam = addTruckedBeam(480.0);
    const std::vector<CNode*>& supports = beam.supports;
    const std::vector<CMember*>& beams = beam.beams;
    CServiceCase* truck = beam.truck;
    theMovingLoadManager.setSteppingPoints(20);
    // The statics check may hold the results up for a look (the truck's loads are no case of
    // their own); the results are there all the same.
    f->runAnalysis();
    const QStringList& diagnostics = f->commands<CAnalysisCommands>()->analysisState().diagnostics;
    ASSERT_TRUE(diagnostics.isEmpty()) << diagnostics.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(shake->areAnyResultsValid());
    ASSERT_TRUE(truck->areAnyResultsValid());

    // The results window on the time history, the floor's joint picked: New Node Graph, with its
    // sway, velocity and acceleration chosen.
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(shake)), 1);
    ASSERT_TRUE(window->graphicView()->filter().resultCase());
    top->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    CWindowFilter& prototype = f->nodeGraphFilter();
    for (int sw : {CWindowFilter::showReactionFX, CWindowFilter::showReactionFY, CWindowFilter::showReactionMZ,
                   CWindowFilter::graphDisplacementY})
        prototype.setFlag(sw, false);
    for (int sw : {CWindowFilter::graphDisplacementX, CWindowFilter::graphVelocityX, CWindowFilter::graphAccelerationX})
        prototype.setFlag(sw, true);
    f->OnCommand(MAKEWPARAM(ID_NODE_GRAPH, 0), 0);
    CNodeView* nodeGraph = f->windows().activeNodeGraph();
    ASSERT_NE(nodeGraph, nullptr);
    EXPECT_EQ(nodeGraph->filter().node(), top);
    EXPECT_EQ(nodeGraph->panelCount(), 3);
    EXPECT_EQ(nodeGraph->graphData().points, shake->resultCaseCount(false));
    auto* nodeWindow = qobject_cast<QMdiSubWindow*>(nodeGraph->parentWidget());
    ASSERT_NE(nodeWindow, nullptr);
    EXPECT_EQ(nodeWindow->windowTitle(), QStringLiteral("Top - Node Graph"));

    // Customise: thicker lines.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Customize Graph"), [](QDialog& d) {
            auto* width = qobject_cast<QSpinBox*>(CDlgItems::find(&d, CGraphCustomizeDlg::IDC_LINE_WIDTH));
            ASSERT_TRUE(width);
            width->setValue(3);
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(sendMessage(f, WM_CUSTOMIZE_GRAPH, 0, 0), 1);
    }
    EXPECT_EQ(nodeGraph->graphSettings().lineWidth, 3);
    bvtest::settle(nodeWindow);
    saveShot(nodeWindow, "node-graph.png");

    // Help mode, then a click on the graph: a pop-up says what the window is for.
    ASSERT_TRUE(f->OnCmdMsg(ID_CONTEXT_HELP, CN_COMMAND, nullptr, nullptr));
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    bvtest::clickAt(nodeGraph, nodeGraph->rect().center());
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(bvtest::shownHelp(),
              QStringLiteral("This window shows graphs of a single node over time.\n"
                             "Choose the node and the results to graph under Graph Details "
                             "on the Filter tab of the Project Manager.\n"
                             "Right-click the graph to customize it, to export its values or "
                             "to print it."));
    bvtest::saveScreenArea(f, "node-graph-context-help.png");
    bvtest::closeContextHelp();
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Print Preview"), [](QDialog& d) {
            d.resize(900, 1000);
            d.show();
            bvtest::settle(&d);
            saveShot(&d, "node-graph-preview.png");
            d.reject();
        });
        nodeGraph->OnCommand(MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    }

    // Back in the results window, the truck case: the middle beam picked, New Influence Diagram
    // shows the moment at its middle as the load crosses it.
    f->mdiArea()->setActiveSubWindow(window);
    EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(truck)), 1);
    // The result bar's choice of the case's envelope.
    window->graphicView()->filter().setResultCase(truck->resultCase(kEnvelopeMaxResultTime));
    top->unSelect();
    beams[1]->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    ASSERT_EQ(f->windows().activeGraphicView(), window->graphicView());
    f->OnCommand(MAKEWPARAM(ID_INFLUENCE_DIAGRAM, 0), 0);
    CMultiMemberInfluenceView* atMiddle = f->windows().activeMultiInfluenceGraph();
    ASSERT_NE(atMiddle, nullptr);
    EXPECT_EQ(atMiddle->influenceMember(), beams[1]);
    EXPECT_NEAR(atMiddle->filter().influenceDistance(), 120.0, 1e-9);
    ASSERT_GE(atMiddle->panelCount(), 1);
    bvtest::settle(atMiddle);
    saveShot(atMiddle->parentWidget(), "influence-graph-member.png");

    // The second support picked instead: its reaction as the load runs over the three beams.
    f->mdiArea()->setActiveSubWindow(window);
    beams[1]->unSelect();
    supports[1]->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    f->OnCommand(MAKEWPARAM(ID_INFLUENCE_DIAGRAM, 0), 0);
    CMultiMemberInfluenceView* across = f->windows().activeMultiInfluenceGraph();
    ASSERT_NE(across, nullptr);
    ASSERT_NE(across, atMiddle);
    EXPECT_EQ(across->influenceNode(), supports[1]);
    ASSERT_EQ(across->memberChain().size(), 3u);
    const SGraphData& data = across->graphData();
    EXPECT_EQ(data.points, 60);
    EXPECT_EQ(data.annotations.size(), 4u);
    ASSERT_FALSE(data.curves.empty());
    EXPECT_EQ(data.curves.front().label, QStringLiteral("Fy"));
    // One force unit on the support itself; nothing at the other supports.
    EXPECT_NEAR(data.curves.front().values[19], 1.0, 1e-6);
    EXPECT_NEAR(data.curves.front().values[0], 0.0, 1e-6);
    EXPECT_NEAR(data.curves.front().values[59], 0.0, 1e-6);
    bvtest::settle(across);
    saveShot(across->parentWidget(), "influence-graph.png");
    theMovingLoadManager.clear();
}

// At the sizes windows open with (the frame three quarters of the screen, a graph window three
// quarters of the frame's window area), the influence diagram of a support across three spans and
// the member graph of the spans show their axes whole, with round ticks.
TEST_F(NewProjectTest, GraphsAtTheirDefaultSizeShowTheirAxesWhole)
{
    Units::resetToDefaults();
    theStructure.setType(esPlaneFrame);
    const STruckedBeam beam = addTruckedBeam(0.0);
    theMovingLoadManager.setSteppingPoints(20);
    f->runAnalysis();
    ASSERT_TRUE(beam.truck->areAnyResultsValid());

    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isMaximized());
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(beam.truck)), 1);
    window->graphicView()->filter().setResultCase(beam.truck->resultCase(kEnvelopeMaxResultTime));
    beam.supports[1]->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    f->OnCommand(MAKEWPARAM(ID_INFLUENCE_DIAGRAM, 0), 0);
    CMultiMemberInfluenceView* influence = f->windows().activeMultiInfluenceGraph();
    ASSERT_NE(influence, nullptr);
    ASSERT_FALSE(influence->parentWidget()->isMaximized());
    EXPECT_GE(influence->panelCount(), 2);
    bvtest::settle(influence);
    bvtest::waitUntil([&] { return bvtest::axisFaults(influence).isEmpty(); });
    EXPECT_EQ(bvtest::axisFaults(influence), QStringList());
    saveShot(influence->parentWidget(), "influence-graph-default-size.png");

    // The spans' member graph in the results window, at that window's size.
    f->mdiArea()->setActiveSubWindow(window);
    beam.supports[1]->unSelect();
    for (CMember* m : beam.beams)
        m->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    window->tabWindow()->tabControl()->setCurrentIndex(wtMemberGraph);
    CMultiMemberView* graph = window->multiMemberView();
    ASSERT_EQ(f->windows().activeMultiMemberGraph(), graph);
    bvtest::settle(graph);
    ASSERT_EQ(graph->memberChain().size(), 3u);
    EXPECT_GE(graph->panelCount(), 2);
    bvtest::waitUntil([&] { return bvtest::axisFaults(graph).isEmpty(); });
    EXPECT_EQ(bvtest::axisFaults(graph), QStringList());
    theMovingLoadManager.clear();
}
