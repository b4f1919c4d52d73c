// The envelope of a portal frame's results in the running program, tried as a user would: a frame
// under dead load and wind with three combinations, analysed with envelopes asked for; the
// envelope chosen in the results window; its members' moments as contours, the result inspector's
// ranges, the window inspector's Envelope Type, a member graph of the maximum and the minimum and
// a report of the envelope results all read the same numbers; the diagrams draw both extremes and
// the data tip names the case each value came from. With BREVANT_SCREENSHOT_DIR set it saves
// envelope-contour.png and envelope-member-graph.png.
#include "common/ChartTexts.h"
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Envelope.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/ResultInspector.h"
#include "dialogs/inspectors/WinInspector.h"
#include "graphics/DataTipTexts.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberView.h"
#include "results/MultiMemberView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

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

CMember* addMember(CNode* a, CNode* b, const char* name)
{
    auto* m = new CMember(a, b);
    CProperty p;
    p.setValues(10.0, 0.0, 0.0, 20.0, 50.0, 100.0, 10.0, 6.0);
    m->property(p, 1);
    CMaterial mat;
    mat.modulusOfElasticity(29000.0);
    m->material(mat);
    m->name(QString::fromLatin1(name));
    EXPECT_TRUE(theModel.add(m));
    return m;
}

void addCombination(const char* name, std::initializer_list<std::pair<CLoadCase*, double>> terms)
{
    auto* c = new CFactoredCase(QString::fromLatin1(name));
    EXPECT_TRUE(theProject.add(c));
    for (const auto& [lc, factor] : terms) {
        EXPECT_TRUE(c->addLoadCase(lc));
        EXPECT_TRUE(c->factor(lc, factor));
    }
}

QString valueOf(CEditGrid* grid, int row)
{
    const int line = bvtest::lineOfRow(grid, row);
    return line < 0 ? QStringLiteral("<hidden>") : grid->GetItemText(line, 1);
}

} // namespace

TEST_F(NewProjectTest, TheEnvelopeOfAPortalFrameReadsTheSameEverywhere)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    theStructure.setType(esPlaneFrame);
    f->resize(1400, 1000);

    CNode* a = addNode(0, 0, edAll, "A");
    CNode* b = addNode(0, 144, 0, "B");
    CNode* c = addNode(240, 144, 0, "C");
    CNode* d = addNode(240, 0, edAll, "D");
    CMember* left = addMember(a, b, "Left");
    CMember* beam = addMember(b, c, "Beam");
    addMember(d, c, "Right");
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theProject.add(dead));
    auto* uniform = new CMemberLoad;
    uniform->member(beam);
    uniform->type(mlUniform);
    uniform->direction(edY);
    uniform->setGlobal(true);
    uniform->magnitude(-0.1, 0);
    uniform->magnitude(-0.1, 1);
    uniform->setFullLength(true);
    ASSERT_TRUE(dead->add(uniform));
    auto* wind = new CServiceCase(QStringLiteral("Wind"));
    ASSERT_TRUE(theProject.add(wind));
    auto* push = new CNodalLoad;
    push->node(b);
    push->direction(edX);
    push->magnitude(1.0, 0);
    ASSERT_TRUE(wind->add(push));
    addCombination("1.4D", {{dead, 1.4}});
    addCombination("1.2D+1.6W", {{dead, 1.2}, {wind, 1.6}});
    addCombination("0.9D-1.6W", {{dead, 0.9}, {wind, -1.6}});
    theProject.calculateEnvelopes(true);
    f->runAnalysis();
    ASSERT_TRUE(theProject.haveEnvelopeResults());
    CLoadCase* envelope = theProject.envelopeLoadCase(1, true);
    ASSERT_NE(envelope, nullptr);
    const CResultCase* maximum = envelope->envelopeCase()->maximum();
    const CResultCase* minimum = envelope->envelopeCase()->minimum();

    // The envelope chosen in the results window: its maximum shows first.
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    CGraphicView* view = window->graphicView();
    EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(envelope)), 1);
    ASSERT_EQ(view->filter().loadCase(), envelope);
    ASSERT_EQ(view->filter().resultCase(), maximum);

    // The members' moments as contours: the legend runs over the maximum's moments.
    CMemberFilter& members = view->filter().memberFilter();
    members.resultType = emrMomentZ;
    members.contour = true;
    members.diagram = true;
    view->filter().setFlag(CWindowFilter::showMemberLegend, true);
    view->filter().setFlag(CWindowFilter::showMemberExtremeLabels, true);
    CGraphicScene& scene = view->scene();
    ASSERT_TRUE(scene.refreshResultRanges(view->filter()));
    const std::array<double, 8>& ranges = scene.resultRanges();
    EXPECT_NEAR(std::max(ranges[0], ranges[1]), maximum->maximumMemberResult(edRZ, false), 1e-9);
    EXPECT_NEAR(std::min(ranges[0], ranges[1]), maximum->minimumMemberResult(edRZ, false), 1e-9);

    // The diagrams draw both extremes at one scale, the maximum's and the minimum's moments on
    // each member; the extreme labels are the largest of the one and the smallest of the other.
    ASSERT_EQ(scene.otherExtreme(), minimum);
    const double scale = scene.diagramScale(eeMember);
    ASSERT_GT(scale, 0.0);
    for (int i = 1; i <= theModel.elements(eeMember, EScope::All).size(); ++i) {
        const CElement* e = theModel.element(eeMember, i, EScope::All);
        const CResult* high = maximum->result(e);
        const CResult* low = minimum->result(e);
        const auto drawnHigh = scene.diagramPoints(eeMember, i, scale);
        const auto drawnLow = scene.diagramPoints(eeMember, i, scale, minimum);
        ASSERT_EQ(int(drawnHigh.size()), high->locations());
        ASSERT_EQ(int(drawnLow.size()), low->locations());
        double largest = -1e300, smallest = 1e300;
        for (int k = 1; k <= high->locations(); ++k) {
            EXPECT_NEAR(drawnHigh[size_t(k - 1)].value, high->force(edRZ, k), 1e-9);
            EXPECT_NEAR(drawnLow[size_t(k - 1)].value, low->force(edRZ, k), 1e-9);
            EXPECT_LE(low->force(edRZ, k), high->force(edRZ, k));
            largest = std::max(largest, high->force(edRZ, k));
            smallest = std::min(smallest, low->force(edRZ, k));
        }
        const auto labels = scene.extremeLabels(eeMember, i);
        ASSERT_EQ(labels.size(), 2u) << e->name().toStdString();
        EXPECT_NEAR(labels[0].value, largest, 1e-9);
        EXPECT_NEAR(labels[1].value, smallest, 1e-9);
    }
    window->showMaximized();
    bvtest::settle(f);
    view->zoomExtents(false);
    view->refresh();
    bvtest::settle(f);
    bvtest::saveScreenArea(f, "envelope-contour.png");

    // The data tip over the left column names the case of each end of its moments' range, as
    // the report does; over the base of the column, the case of its moment reaction.
    {
        const CResult* high = maximum->result(left);
        int lo = 1, hi = 1;
        for (int k = 2; k <= high->locations(); ++k) {
            lo = high->force(edRZ, k) < high->force(edRZ, lo) ? k : lo;
            hi = high->force(edRZ, k) > high->force(edRZ, hi) ? k : hi;
        }
        const QString tip = MemberResultTip(left, maximum, members);
        EXPECT_EQ(tip,
                  QStringLiteral("Member: Left \n   Mz: %1 (%2) -> %3 (%4)")
                      .arg(Units::show(unMoment, high->force(edRZ, lo), 1), high->governingCase(edRZ, lo, true),
                           Units::show(unMoment, high->force(edRZ, hi), 1), high->governingCase(edRZ, hi, true)));
        EXPECT_FALSE(high->governingCase(edRZ, lo, true).isEmpty());
        const CResult* base = minimum->result(a);
        EXPECT_TRUE(
            NodeResultTip(a, minimum)
                .contains(QStringLiteral("\n   MZ: %1 (%2) ")
                              .arg(Units::show(unMoment, base->force(edRZ, 0), 1), base->governingCase(edRZ, 0, true))))
            << NodeResultTip(a, minimum).toStdString();
    }

    // The result inspector's ranges run from the minimum's smallest to the maximum's largest.
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    CEditGrid* grid = bar->editGrid();
    ASSERT_TRUE(dynamic_cast<CResultInspector*>(grid->inspector()));
    const double lowest = minimum->minimumMemberResult(edRZ, false),
                 highest = maximum->maximumMemberResult(edRZ, false);
    EXPECT_LT(lowest, highest);
    EXPECT_EQ(valueOf(grid, CResultInspector::rowMemberMz),
              Units::report(unMoment, lowest, -1, -1, false) + QStringLiteral(" -> ")
                  + Units::report(unMoment, highest, -1, -1, true));
    EXPECT_EQ(valueOf(grid, CResultInspector::rowFX + 5),
              Units::report(unMoment, minimum->minimumReaction(edRZ, false), -1, -1, false) + QStringLiteral(" -> ")
                  + Units::report(unMoment, maximum->maximumReaction(edRZ, false), -1, -1, true));

    // The window inspector: the Envelope Type row offers the maximum and the minimum, the
    // Analysis Type and Time Step rows are gone; choosing the minimum shows it.
    {
        CWinInspector inspector(&view->filter());
        EXPECT_TRUE(inspector.IsRowShown(CWinInspector::rowEnvelopeType));
        EXPECT_FALSE(inspector.IsRowShown(CWinInspector::rowAnalysisType));
        EXPECT_FALSE(inspector.IsRowShown(CWinInspector::rowTimeStep));
        ASSERT_EQ(inspector.DropCount(CWinInspector::rowEnvelopeType), 2);
        EXPECT_EQ(inspector.DropItem(CWinInspector::rowEnvelopeType, 1), QStringLiteral("Maximum"));
        EXPECT_EQ(inspector.DropItem(CWinInspector::rowEnvelopeType, 2), QStringLiteral("Minimum"));
        EXPECT_EQ(inspector.DropCurrent(CWinInspector::rowEnvelopeType), 1);
        EXPECT_TRUE(inspector.SelectDropItem(CWinInspector::rowEnvelopeType, 2));
        EXPECT_EQ(view->filter().resultCase(), minimum);
        EXPECT_EQ(inspector.DropCurrent(CWinInspector::rowEnvelopeType), 2);
        EXPECT_TRUE(inspector.SelectDropItem(CWinInspector::rowEnvelopeType, 1));
        EXPECT_EQ(view->filter().resultCase(), maximum);
    }

    // The left column's graph: two curves, the maximum's moments and then the minimum's.
    theModel.unSelectEverything();
    left->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    window->tabWindow()->tabControl()->setCurrentIndex(wtMemberGraph);
    CMultiMemberView* graph = window->multiMemberView();
    ASSERT_EQ(f->windows().activeMultiMemberGraph(), graph);
    ASSERT_EQ(graph->filter().resultCase(), maximum);
    bvtest::settle(graph);
    const SGraphData& data = graph->graphData();
    ASSERT_TRUE(data.twoCurves);
    const CResult* high = maximum->result(left);
    const CResult* low = minimum->result(left);
    ASSERT_EQ(data.points, high->locations());
    bool moments = false;
    for (const SGraphCurve& curve : data.curves) {
        if (curve.label != QString::fromLatin1(MemberGraphKind(emrMomentZ)->shortLabel))
            continue;
        moments = true;
        ASSERT_EQ(int(curve.values.size()), 2 * data.points);
        for (int k = 1; k <= data.points; ++k) {
            EXPECT_NEAR(curve.values[size_t(k - 1)], Units::displayValue(unMoment, high->force(edRZ, k)), 1e-9);
            EXPECT_NEAR(curve.values[size_t(data.points + k - 1)], Units::displayValue(unMoment, low->force(edRZ, k)),
                        1e-9);
        }
    }
    EXPECT_TRUE(moments) << "the graph shows the moments";
    // Every tick the axes ask for is drawn as soon as the graph has settled (the last panel used
    // to show the ticks of its first, cramped layout until the next round of events: "0" alone
    // on both axes).
    EXPECT_EQ(bvtest::axisFaults(graph->parentWidget()), QStringList());
    saveShot(graph->parentWidget(), "envelope-member-graph.png");

    // The report of the envelope results: the left column's moments at its stations, each with
    // the case it came from.
    CReport report;
    report.setResultCaseOption(rcoEnvelopes);
    auto forces = std::make_unique<CReportTable>(tbMemberInternalForces);
    report.addObject(std::move(forces));
    report.create();
    const auto& table = *static_cast<CReportTable*>(report.object(0));
    int caseColumn = 0, stationColumn = 0, momentColumn = 0;
    for (int col = 1; col <= table.columns(); ++col) {
        const int field = table.column(col).field;
        caseColumn = field == fdResultCase ? col : caseColumn;
        stationColumn = field == fdStation ? col : stationColumn;
        momentColumn = field == fdMomentZ ? col : momentColumn;
    }
    ASSERT_TRUE(caseColumn && stationColumn && momentColumn);
    int leftRows = 0;
    for (int row = 1; row <= table.rows(); ++row) {
        if (table.rowObject(row) != left)
            continue;
        ++leftRows;
        const CResult* r = table.cell(row, caseColumn) == maximum->name() ? high : low;
        int k = 1;
        while (k < r->locations() && std::abs(r->location(k) - table.value(row, stationColumn)) > 1e-9)
            ++k;
        EXPECT_DOUBLE_EQ(table.value(row, momentColumn), r->force(edRZ, k));
        EXPECT_EQ(table.governingCase(row, momentColumn), r->governingCase(edRZ, k, true));
        EXPECT_TRUE(table.cell(row, momentColumn).contains(r->governingCase(edRZ, k, true)));
    }
    EXPECT_EQ(leftRows, 2 * high->locations());
}
