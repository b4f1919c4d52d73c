// The node graph: a node's results over the steps of a time history (times, curves, titles), the
// choice of curves from the filter's node-graph switches, the model-change codes, the node report
// and printing as lines and text.
#include "results/NodeView.h"

#include "BVUser/ChangeCodes.h"
#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "dialogs/inspectors/WinInspector.h"
#include "platform/QMTEngineering/ProjectBuilder.h"
#include "results/RecordingGraph.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;
using graphtest::Recording;
using W = CWindowFilter;

namespace {

using NodeGraph = Recording<CNodeView>;

const std::vector<int> kAllSwitches = {
    W::showReactionFX, W::showReactionFY,     W::showReactionFZ,     W::showReactionMX,     W::showReactionMY,
    W::showReactionMZ, W::graphDisplacementX, W::graphDisplacementY, W::graphDisplacementZ, W::graphVelocityX,
    W::graphVelocityY, W::graphVelocityZ,     W::graphAccelerationX, W::graphAccelerationY, W::graphAccelerationZ};

class NodeGraphTest : public ProjectFixture
{
protected:
    // One storey of a plane frame: columns fixed at their bases under a beam, a harmonic force
    // along X at the floor in the time history "Shake" (steps of dt), a static "Push" beside it.
    static constexpr double dt = 0.01;
    static constexpr int steps = 60;
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theStructure.setType(esPlaneFrame);
        base = node(0, 0, 0, edAll);
        CNode* b2 = node(240, 0, 0, edAll);
        floor = node(0, 144, 0);
        CNode* t2 = node(240, 144, 0);
        floor->mass(0.2, 0);
        t2->mass(0.2, 0);
        member(base, floor, 20.0, 500.0, 500.0);
        member(b2, t2, 20.0, 500.0, 500.0);
        member(floor, t2, 20.0, 500.0, 5000.0);
        shake = serviceCase("Shake");
        nodalLoad(shake, floor, edX, 2.0);
        shake->setTimeHistoryType(thHarmonic);
        shake->forcingFunction().setHarmonic(true);
        shake->forcingFunction().setAo(1.0);
        shake->forcingFunction().setOmega(20.0);
        shake->timeIncrement(dt);
        shake->timeSteps(steps);
        push = serviceCase("Push");
        nodalLoad(push, floor, edX, 1.0);
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    }

    std::unique_ptr<NodeGraph> graphOn(CLoadCase* lc, CNode* n, std::initializer_list<int> on)
    {
        auto g = std::make_unique<NodeGraph>();
        g->resize(900, 700);
        g->filter().setLoadCase(lc);
        g->filter().setResultCase(lc ? lc->resultCase(1) : nullptr);
        g->filter().setNode(n);
        for (int sw : kAllSwitches)
            g->filter().setFlag(sw, false);
        for (int sw : on)
            g->filter().setFlag(sw, true);
        return g;
    }
    static QStringList labels(const NodeGraph& g)
    {
        QStringList out;
        for (const auto& [s, series] : g.series)
            if (s > 0)
                out << series.label;
        return out;
    }

    CNode* base = nullptr;
    CNode* floor = nullptr;
    CServiceCase* shake = nullptr;
    CServiceCase* push = nullptr;
};

// The steps of the time history against their times, each curve the node's result at that step.
TEST_F(NodeGraphTest, TimeHistoryGraphsEveryStepAgainstItsTime)
{
    auto g = graphOn(shake, floor, {W::graphDisplacementX, W::graphVelocityX, W::graphAccelerationX});
    g->FillGraph();
    ASSERT_TRUE(g->calls.contains(QStringLiteral("change")));
    const int n = shake->resultCaseCount(false);
    ASSERT_EQ(g->points, n);
    EXPECT_EQ(g->calls.filter(QStringLiteral("counts")), QStringList{QStringLiteral("counts 3 %1 0 0").arg(n)});
    EXPECT_TRUE(g->marks.empty());
    EXPECT_EQ(g->series[0].label, QStringLiteral("Time - t"));
    EXPECT_EQ(g->series[0].unit, Units::showUnit(unTime));
    EXPECT_EQ(labels(*g), (QStringList{"DX", "VX", "AX"}));
    EXPECT_EQ(g->series[1].unit, Units::showUnit(unSmallLength));
    EXPECT_EQ(g->series[2].unit, Units::showUnit(unVelocity));
    EXPECT_EQ(g->series[3].unit, Units::showUnit(unAcceleration));
    bool moves = false;
    for (int k = 1; k <= n; ++k) {
        const double t = shake->resultCaseTime(k);
        EXPECT_DOUBLE_EQ(g->series[0].values[size_t(k - 1)], t);
        const CResult* r = shake->resultCase(t)->result(floor);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(g->series[1].values[size_t(k - 1)],
                         Units::displayValue(unSmallLength, r->displacement(edX, 0)));
        EXPECT_DOUBLE_EQ(g->series[2].values[size_t(k - 1)], Units::displayValue(unVelocity, r->velocity(edX, 0)));
        EXPECT_DOUBLE_EQ(g->series[3].values[size_t(k - 1)],
                         Units::displayValue(unAcceleration, r->acceleration(edX, 0)));
        moves = moves || std::abs(r->displacement(edX, 0)) > 1e-6;
    }
    EXPECT_TRUE(moves);
    // The last step is the case's last: dt x steps.
    EXPECT_NEAR(g->series[0].values.back(), steps * dt, 1e-12);

    ASSERT_EQ(g->lines.size(), 3);
    EXPECT_TRUE(g->lines[0].startsWith(QStringLiteral("Brevant ")));
    EXPECT_TRUE(g->lines[1].startsWith(QStringLiteral("  Node: %1|").arg(floor->name())));
    EXPECT_TRUE(g->lines[2].startsWith(QStringLiteral("  Load Case: %1|").arg(shake->resultCase(1)->name())));
    EXPECT_EQ(g->windowCaption(), QStringLiteral("%1 - Node Graph").arg(floor->name()));
    EXPECT_EQ(g->ReportMenuText(), QStringLiteral("&Report Node Results: %1").arg(floor->name()));

    // Copied as tab-separated values: the times and the three curves.
    const QStringList rows = g->tabSeparatedValues().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), n + 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Time - t")));
    EXPECT_EQ(rows[1].split(QLatin1Char('\t')).size(), 4);
}

// The time axis is in the time unit of the unit style, the one its heading names.
TEST_F(NodeGraphTest, TheTimeAxisIsInTheTimeUnitItNames)
{
    const int style = Units::currentStyle();
    const struct
    {
        const char* unit;
        double factor; // of a time in seconds
    } units[] = {{"s", 1.0}, {"ms", 1000.0}, {"min", 1.0 / 60.0}};
    ASSERT_TRUE(Units::setStyle(CustomUnitStyle, false));
    for (const auto& u : units) {
        int index = -1;
        for (int i = 0; i < int(Units::UnitArray.size()); ++i)
            if (Units::UnitArray[size_t(i)].kind == unTime && QLatin1String(Units::UnitArray[size_t(i)].name) == u.unit)
                index = i;
        ASSERT_TRUE(Units::setCustomUnit(unTime, index)) << u.unit;
        auto g = graphOn(shake, floor, {W::graphDisplacementX});
        g->FillGraph();
        const int n = shake->resultCaseCount(false);
        ASSERT_EQ(int(g->series[0].values.size()), n) << u.unit;
        EXPECT_EQ(g->series[0].unit, QLatin1String(u.unit));
        for (int k = 1; k <= n; ++k)
            EXPECT_NEAR(g->series[0].values[size_t(k - 1)], shake->resultCaseTime(k) * u.factor, 1e-9)
                << u.unit << " step " << k;
    }
    Units::resetCustomStyle(0);
    Units::setStyle(style, false);
}

// Which switches become curves: velocities and accelerations first (time histories only), at most
// six; with none the structure allows, its displacements are switched on.
TEST_F(NodeGraphTest, SwitchesBecomeCurvesByRule)
{
    struct Row
    {
        const char* what;
        int structure;
        bool timeHistory;
        std::vector<int> on;
        QStringList expected;
    };
    const std::vector<Row> rows = {
        {"all in space, time history: the six motions",
         esSpaceFrame,
         true,
         kAllSwitches,
         {"VX", "VY", "VZ", "AX", "AY", "AZ"}},
        {"all in space, static: the six forces",
         esSpaceFrame,
         false,
         kAllSwitches,
         {"FY", "MZ", "FZ", "MY", "FX", "MX"}},
        {"motions of a static case do not count",
         esSpaceFrame,
         false,
         {W::graphVelocityX, W::graphAccelerationY},
         {"DY", "DZ", "DX"}},
        {"none in a plane frame: DY and DX", esPlaneFrame, true, {}, {"DY", "DX"}},
        {"plane frame: Z motions do not count",
         esPlaneFrame,
         true,
         {W::graphVelocityZ, W::graphVelocityX, W::graphDisplacementX, W::showReactionMZ},
         {"MZ", "DX", "VX"}},
        {"forces, then displacements while room",
         esSpaceFrame,
         false,
         {W::showReactionFX, W::showReactionFY, W::showReactionFZ, W::showReactionMX, W::showReactionMY,
          W::graphDisplacementY, W::graphDisplacementX},
         {"DY", "FY", "FZ", "MY", "FX", "MX"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        theStructure.setType(ETStructure(row.structure));
        auto g = std::make_unique<NodeGraph>();
        g->filter().setLoadCase(row.timeHistory ? shake : push);
        g->filter().setResultCase((row.timeHistory ? shake : push)->resultCase(1));
        g->filter().setNode(floor);
        for (int sw : kAllSwitches)
            g->filter().setFlag(sw, false);
        for (int sw : row.on)
            g->filter().setFlag(sw, true);
        g->FillGraph();
        EXPECT_EQ(labels(*g), row.expected);
        if (row.on.empty() || row.expected == QStringList{"DY", "DZ", "DX"})
            for (const QString& l : row.expected)
                EXPECT_TRUE(g->filter().flag(l == "DY"       ? W::graphDisplacementY
                                                 : l == "DZ" ? W::graphDisplacementZ
                                                             : W::graphDisplacementX))
                    << "the default is switched on in the filter";
        // Switches left out stay on in the filter.
        for (int sw : row.on)
            EXPECT_TRUE(g->filter().flag(sw));
    }
    theStructure.setType(esPlaneFrame);
}

// The plot rows of the Project Manager (Graph Details) against the graph: row k names curve k,
// and a choice in one row changes that curve alone, the others keeping their kinds and places.
TEST_F(NodeGraphTest, RowKNamesPlotKAndAChoiceChangesThatPlotAlone)
{
    // A new graph of the time history with the switches a filter starts with (the forces and
    // moments, and DX): in a plane frame FX, FY, MZ and DX.
    auto g = std::make_unique<NodeGraph>();
    g->filter().setLoadCase(shake);
    g->filter().setResultCase(shake->resultCase(1));
    g->filter().setNode(floor);
    CWinInspector rows(&g->filter());
    auto plots = [&] {
        g->reset();
        g->FillGraph();
        return labels(*g);
    };
    // The kinds the shown rows name, short ("Force Y" is FY), up to the first "No Results".
    auto named = [&] {
        rows.UpdateShownRows();
        QStringList out;
        for (int row = CWinInspector::rowNodePlot1; row < CWinInspector::rowNodePlot1 + 6; ++row) {
            const QString name = rows.RowValue(row);
            if (!rows.IsRowShown(row) || name == QStringLiteral("No Results"))
                break;
            out << QString(name.front()) + name.back();
        }
        return out;
    };
    auto choose = [&](int plot, const char* kind) {
        const int row = CWinInspector::rowNodePlot1 + plot - 1;
        for (int k = 1; k <= rows.DropCount(row); ++k)
            if (rows.DropItem(row, k) == QLatin1String(kind))
                return rows.SelectDropItem(row, k);
        ADD_FAILURE() << kind << " is not offered";
        return false;
    };
    EXPECT_EQ(plots(), (QStringList{"FY", "MZ", "FX", "DX"}));
    EXPECT_EQ(named(), plots());

    struct Step
    {
        int plot;
        const char* kind;
        bool taken;
        QStringList expected;
    };
    const Step steps[] = {
        {1, "Displacement Y", true, {"DY", "MZ", "FX", "DX"}},
        {3, "Velocity X", true, {"DY", "MZ", "VX", "DX"}},
        {2, "Displacement X", false, {"DY", "MZ", "VX", "DX"}}, // plot 4 shows it
        {5, "Acceleration X", true, {"DY", "MZ", "VX", "DX", "AX"}},
        {2, "No Results", true, {"DY", "VX", "DX", "AX"}},
        {1, "No Results", true, {"DY", "VX", "DX", "AX"}}, // plot 1 is never empty: DY again
        {4, "Moment Z", true, {"DY", "VX", "DX", "MZ"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("plot ") + std::to_string(step.plot) + " " + step.kind);
        EXPECT_EQ(choose(step.plot, step.kind), step.taken);
        EXPECT_EQ(plots(), step.expected);
        EXPECT_EQ(named(), step.expected);
        // The row after the last plot offers the next one; the rows beyond it are hidden.
        const int next = CWinInspector::rowNodePlot1 + int(step.expected.size());
        EXPECT_TRUE(rows.IsRowShown(next));
        EXPECT_EQ(rows.RowValue(next), QStringLiteral("No Results"));
        if (next + 1 < CWinInspector::rowNodePlot1 + 6)
            EXPECT_FALSE(rows.IsRowShown(next + 1));
    }
    // A static case offers no motions: they leave the graph and its rows alike.
    g->filter().setLoadCase(push);
    g->filter().setResultCase(push->resultCase(1));
    EXPECT_EQ(plots(), (QStringList{"DY", "DX", "MZ"}));
    EXPECT_EQ(named(), plots());
}

// The fill needs a case with valid results and a node; the window needs a result case too.
TEST_F(NodeGraphTest, NothingToGraphLeavesTheChartAsItWas)
{
    auto g = graphOn(shake, floor, {W::graphDisplacementX});
    g->FillGraph();
    ASSERT_EQ(g->panelCount(), 1);
    EXPECT_TRUE(g->canCreateWindow());

    g->reset();
    g->filter().setNode(nullptr);
    g->FillGraph();
    EXPECT_TRUE(g->calls.isEmpty());
    EXPECT_EQ(g->panelCount(), 1);
    EXPECT_FALSE(g->canCreateWindow());

    g->filter().setNode(floor);
    g->filter().setLoadCase(nullptr);
    g->FillGraph();
    EXPECT_TRUE(g->calls.isEmpty());
    EXPECT_FALSE(g->canCreateWindow());

    // A deleted node is no node.
    g->filter().setLoadCase(shake);
    CNode* lone = node(500, 500, 0);
    g->filter().setNode(lone);
    ASSERT_GT(theModel.remove(lone), 0);
    delete lone;
    g->FillGraph();
    EXPECT_TRUE(g->calls.isEmpty());

    // Results lost: nothing is filled.
    g->filter().setNode(floor);
    shake->results().invalidate();
    g->FillGraph();
    EXPECT_TRUE(g->calls.isEmpty());
    EXPECT_FALSE(g->canCreateWindow());
}

// Model-change codes: validity checks, refills and the out-of-date mark.
TEST_F(NodeGraphTest, ModelChangeCodes)
{
    struct Row
    {
        int code;
        bool refills;
        bool outOfDateWhenValid;
    };
    const std::vector<Row> rows = {{0, false, false},  {1, false, false},  {2, false, false},  {10, false, false},
                                   {11, false, false}, {20, true, false},  {21, false, false}, {22, false, false},
                                   {28, true, false},  {29, false, false}, {31, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        auto g = graphOn(shake, floor, {W::graphDisplacementX});
        g->OnModelMessage(row.code, 0);
        EXPECT_EQ(g->calls.contains(QStringLiteral("change")), row.refills);
        EXPECT_EQ(g->isOutOfDate(), row.outOfDateWhenValid);
    }
    // Codes 20 and 28 with a case show that case.
    auto g = graphOn(shake, floor, {W::graphDisplacementX});
    g->OnModelMessage(20, LPARAM(push));
    EXPECT_EQ(g->filter().loadCase(), push);
    EXPECT_EQ(g->points, push->resultCaseCount(false));

    // With the results gone the validity check marks the graph out of date; code 1 does not.
    auto h = graphOn(shake, floor, {W::graphDisplacementX});
    shake->results().invalidate();
    h->OnModelMessage(1, 0);
    EXPECT_FALSE(h->isOutOfDate());
    h->OnModelMessage(5, 0);
    EXPECT_TRUE(h->isOutOfDate());
}

// The node report: the case, its time steps, the node alone, the node tables.
TEST_F(NodeGraphTest, NodeReportCoversTheNodeAndTheStepsOfItsCase)
{
    base->select();
    auto g = graphOn(shake, floor, {W::graphDisplacementX});
    CReport report(QStringLiteral("Node Results"));
    g->AddResultsToReport(&report);
    EXPECT_EQ(report.loadCaseOption(), 1);
    EXPECT_EQ(report.cases(), QStringList{shake->name()});
    EXPECT_EQ(report.resultCaseOption(), 1);
    // The steps are listed (under their case's name).
    EXPECT_EQ(report.resultCaseNames(), QStringList{shake->resultCase(1)->name()});
    EXPECT_EQ(report.nodeOption(), 1);
    EXPECT_TRUE(floor->isSelected());
    EXPECT_FALSE(base->isSelected());
    ASSERT_EQ(report.objects(), 2);
    EXPECT_EQ(dynamic_cast<const CReportTable*>(report.object(0))->code(), 2);
    EXPECT_EQ(dynamic_cast<const CReportTable*>(report.object(1))->code(), 54);

    // A static case holds the tables but no result case; without a case only the option is set.
    CReport still(QStringLiteral("Node Results"));
    auto s = graphOn(push, floor, {W::graphDisplacementX});
    s->AddResultsToReport(&still);
    EXPECT_TRUE(still.resultCaseNames().isEmpty());
    EXPECT_EQ(still.objects(), 2);
    CReport none(QStringLiteral("Node Results"));
    auto n = graphOn(nullptr, floor, {});
    n->AddResultsToReport(&none);
    EXPECT_EQ(none.loadCaseOption(), 1);
    EXPECT_EQ(none.objects(), 0);
}

// Printed to PDF the node graph is lines and text: its titles can be read back from the page.
TEST_F(NodeGraphTest, PrintsAsLinesAndText)
{
    theProject.company(QStringLiteral("Acme Structures"));
    auto g = graphOn(shake, floor, {W::graphDisplacementX, W::graphVelocityX});
    g->FillGraph();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("node.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(g->PrintTo(printer, false));
    ASSERT_TRUE(QFile::exists(path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_FALSE(bytes.contains("/Subtype /Image")) << "the chart is not a picture";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Node: %1").arg(floor->name()))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Acme Structures"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("DX")));
}

} // namespace
