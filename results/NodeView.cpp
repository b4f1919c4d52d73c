/*
 * Plots the results of one node against time, one point for each result case of the filter's load
 * case. FillGraph turns the plots chosen in the filter into flags, finds each flag's row in the
 * Curves table and reads that quantity from the node's result at each step. The first show fills
 * the graph, and OnModelMessage later refills it or marks it out of date. The filter starts as a
 * copy of the program frame's, and the chosen plots are copied back there after a change of case.
 */
#include "results/NodeView.h"

#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/ContextHelp.h"

#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"
#include "results/ProgramFrame.h"
#include "results/ProjectTitle.h"
#include "toolkit/CmdUI.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QWhatsThis>

#include <algorithm>
#include <memory>

namespace {

constexpr UINT kReportSelected = 38579;
constexpr int kNodeGraphIcon = 153;

using W = CWindowFilter;
enum { qDisplacement = 0, qForce = 1, qVelocity = 2, qAcceleration = 3 };

// The node's result of a curve in one result case.
double quantity(const CResult& r, const SNodeGraphCurve& c)
{
    switch (c.quantity) {
    case qDisplacement:
        return r.displacement(c.direction, 0, false);
    case qForce:
        return r.force(c.direction, 0, false);
    case qVelocity:
        return r.velocity(c.direction, 0, false);
    default:
        return r.acceleration(c.direction, 0, false);
    }
}

} // namespace

// The direction is a bit: 1, 2 and 4 stand for X, Y and Z, and for forces 8, 16 and 32 stand for
// the moments about them. The row order does not set the drawing order, which follows the filter,
// but the first row is FillGraph's fallback. OnModelMessage copies the flag of each row to the
// frame, so a new row is covered there as well.
const std::vector<SNodeGraphCurve>& CNodeView::Curves()
{
    static const std::vector<SNodeGraphCurve> curves = {
        {W::graphDisplacementY, qDisplacement, 2, unSmallLength, "DY"},
        {W::showReactionFY, qForce, 2, unForce, "FY"},
        {W::showReactionMZ, qForce, 32, unMoment, "MZ"},
        {W::graphDisplacementZ, qDisplacement, 4, unSmallLength, "DZ"},
        {W::showReactionFZ, qForce, 4, unForce, "FZ"},
        {W::showReactionMY, qForce, 16, unMoment, "MY"},
        {W::showReactionFX, qForce, 1, unForce, "FX"},
        {W::showReactionMX, qForce, 8, unMoment, "MX"},
        {W::graphDisplacementX, qDisplacement, 1, unSmallLength, "DX"},
        {W::graphVelocityX, qVelocity, 1, unVelocity, "VX"},
        {W::graphVelocityY, qVelocity, 2, unVelocity, "VY"},
        {W::graphVelocityZ, qVelocity, 4, unVelocity, "VZ"},
        {W::graphAccelerationX, qAcceleration, 1, unAcceleration, "AX"},
        {W::graphAccelerationY, qAcceleration, 2, unAcceleration, "AY"},
        {W::graphAccelerationZ, qAcceleration, 4, unAcceleration, "AZ"},
    };
    return curves;
}

CNodeView::CNodeView(QWidget* parent) : CGraphView(wtNodeGraph, parent)
{
    if (CProgramFrame* frame = CProgramFrame::get()) {
        filter() = frame->nodeGraphFilter();
        // The type is set after the assignment, which could otherwise replace it with the frame's.
        filter().setWindowType(wtNodeGraph);
    }
    m_resultCase = filter().resultCase();
    mapCommand(kReportSelected, [this] { reportSelected(QStringLiteral("Node Results")); });
    // The text is built anew at each update of the command, so it follows the current node, and an
    // out-of-date view has the command disabled.
    mapUpdateCommandUI(kReportSelected, [this](CCmdUI* ui) {
        ui->SetText(ReportMenuText() + QStringLiteral("\tCtrl+Q"));
        ui->Enable(!m_outOfDate);
    });
}

CNodeView::~CNodeView()
{
    m_resultCase = nullptr;
}

// More than a test: with valid results it also points the filter at the load case's first result
// case, whose name FillGraph puts in the titles. It fails without a result case or a node.
bool CNodeView::canCreateWindow()
{
    CLoadCase* lc = filter().loadCase();
    const bool valid = lc && lc->areAnyResultsValid();
    if (valid)
        filter().setResultCase(lc->resultCase(1));
    m_resultCase = filter().resultCase();
    return valid && m_resultCase && filter().node();
}

bool CNodeView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::QueryWhatsThis:
        // Accepting the query tells Qt that this widget has help to show.
        event->accept();
        return true;
    case QEvent::WhatsThis:
        ContextHelp(CBVHelpPane::WindowHelpID(filter().windowType()), nullptr);
        QWhatsThis::leaveWhatsThisMode();
        event->accept();
        return true;
    default:
        return CGraphView::event(event);
    }
}

void CNodeView::showEvent(QShowEvent* event)
{
    CGraphView::showEvent(event);
    if (m_filled)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowIcon(LoadResourceIcon(kNodeGraphIcon));
    FillGraph();
    // FillGraph sets the caption only when it gets to its end, so it is set here for a graph
    // without data too.
    UpdateWindowTitle();
}

void CNodeView::FillGraph()
{
    CWindowFilter& f = filter();
    CLoadCase* lc = f.loadCase();
    const CNode* node = f.node();
    if (!lc || !lc->areAnyResultsValid() || !node)
        return;
    m_filled = true;
    ClearGraphData();

    // Titles.
    const QString title = ProjectFileTitle();
    QStringList lines{QStringLiteral("Brevant %1||").arg(theProject.versionString())};
    if (CResultCase* rc = f.resultCase()) {
        lines << QStringLiteral("  Node: %1|%2|%3  ").arg(node->name(), title, theProject.engineer())
              << QStringLiteral("  Load Case: %1|%2|%3  ").arg(rc->name(), theProject.company(), GraphTimeStamp());
    } else {
        lines << QStringLiteral("  Node: %1|%2|").arg(node->name(), title);
    }
    SetTitles(title, lines);

    // The curves: the plots of the filter, in its order.
    const std::vector<SNodeGraphCurve>& all = Curves();
    // An unknown flag falls back to the first row, so each plotted flag still yields a series and
    // the number of series matches the count given to SetupGraphCounts.
    auto find = [&](int flag) -> const SNodeGraphCurve& {
        for (const SNodeGraphCurve& c : all)
            if (c.flag == flag)
                return c;
        return all.front();
    };
    m_plotted.clear();
    for (int kind : f.nodeGraphPlots(lc->isTimeStep()))
        m_plotted.push_back(CWindowFilter::nodeKindSwitch(kind));
    if (m_plotted.empty()) {
        // Nothing to show: the node's displacements in the directions the structure allows.
        for (const auto& [flag, dir] : {std::pair{W::graphDisplacementY, 2}, std::pair{W::graphDisplacementZ, 4},
                                        std::pair{W::graphDisplacementX, 1}})
            if (theStructure.canNodesDisplace(dir)) {
                // The choice is written back to the filter, so its switches agree with what is
                // drawn. In a structure whose nodes move in X and Y only, this gives DY and then
                // DX.
                f.setFlag(flag, true);
                m_plotted.push_back(flag);
            }
    }

    const int n = lc->resultCaseCount(false);
    if (m_plotted.empty() || !SetupGraphCounts(int(m_plotted.size()), n, 0))
        return;

    std::vector<double> times(size_t(n), 0.0);
    // The results are looked up once per step and then serve every curve. A null entry stands for
    // a missing result and becomes 0.0 below, so each curve has all n points.
    std::vector<const CResult*> results(size_t(n), nullptr);
    for (int k = 1; k <= n; ++k) {
        times[size_t(k - 1)] = lc->resultCaseTime(k);
        // A step without valid results, or without the node, reads as zero.
        if (lc->areResultsValid(times[size_t(k - 1)]))
            if (CResultCase* rc = lc->resultCase(times[size_t(k - 1)]))
                results[size_t(k - 1)] = rc->result(node);
    }
    // The axis shows the times in the time unit it names.
    std::vector<double> shownTimes(size_t(n), 0.0);
    for (int k = 0; k < n; ++k)
        shownTimes[size_t(k)] = Units::displayValue(unTime, times[size_t(k)]);
    SetDataPoints(0, shownTimes.data(), QStringLiteral("Time - t"), Units::showUnit(unTime));

    std::vector<double> values(size_t(n), 0.0);
    int series = 0;
    for (int flag : m_plotted) {
        const SNodeGraphCurve& c = find(flag);
        for (int k = 0; k < n; ++k)
            values[size_t(k)] =
                results[size_t(k)] ? Units::displayValue(ETUnit(c.unit), quantity(*results[size_t(k)], c)) : 0.0;
        SetDataPoints(++series, values.data(), QString::fromLatin1(c.label), Units::showUnit(ETUnit(c.unit)));
    }
    ChangeGraph();
    UpdateWindowTitle();
}

void CNodeView::refresh()
{
    FillGraph();
    update();
}

QString CNodeView::windowCaption() const
{
    const CNode* node = filter().node();
    return QStringLiteral("%1 - Node Graph").arg(node ? node->name() : QString());
}

void CNodeView::UpdateWindowTitle()
{
    const QString caption = windowCaption();
    setWindowTitle(caption);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowTitle(caption);
}

// ---------------------------------------------------------------------------------------------
// Model changes

void CNodeView::OnModelMessage(int code, LPARAM value)
{
    // These codes only trigger a check: the view goes out of date when its load case is gone or
    // holds no valid results, and is otherwise left as it is, without a refill.
    if ((code >= 2 && code <= 10) || code == 21 || code == 22) {
        CLoadCase* lc = filter().loadCase();
        if (!lc || !lc->areAnyResultsValid())
            markOutOfDate();
    } else if (code == 20 || code == 28) {
        // For these codes a nonzero value must be the address of a CLoadCase; zero refills with
        // the filter's present case.
        if (value)
            filter().setLoadCase(reinterpret_cast<CLoadCase*>(value));
        FillGraph();
        // Copied after the fill, so displacements that FillGraph switched on by default reach the
        // frame's filter too. The constructor starts from that filter, so the next node graph
        // opens with the same plots.
        if (CProgramFrame* frame = CProgramFrame::get()) {
            for (const SNodeGraphCurve& c : Curves())
                frame->nodeGraphFilter().setFlag(c.flag, filter().flag(c.flag));
            for (int p = 0; p < CWindowFilter::kNodePlots; ++p)
                frame->nodeGraphFilter().setNodePlot(p, filter().nodePlot(p));
        }
    } else if (code == 31) {
        markOutOfDate();
    }
}

void CNodeView::OnActivateView()
{
    OnFilterChanged();
}

// ---------------------------------------------------------------------------------------------
// Report

QString CNodeView::ReportMenuText()
{
    const CNode* node = filter().node();
    return QStringLiteral("&Report Node Results: %1").arg(node ? node->name() : QString());
}

void CNodeView::AddResultsToReport(CReport* report)
{
    if (!report)
        return;
    report->setLoadCaseOption(1);
    CLoadCase* lc = filter().loadCase();
    if (!lc)
        return;
    report->addCase(*lc);
    report->setResultCaseOption(1);
    report->flushResultCases();
    for (int k = 1; k <= lc->resultCaseCount(true); ++k) {
        CResultCase* rc = lc->resultCase(k);
        // Only time steps with valid results go into the report; rc is tested first because its
        // time type is read in the same condition.
        if (rc && lc->areResultsValid(k) && rc->timeType() == ertTimeStep)
            report->addResultCase(*rc);
    }
    report->setNodeOption(1);
    // The node replaces the model's whole node selection before the tables are added, and the
    // former selection is not restored here.
    for (CNode* n : theModel.nodes(EScope::All))
        n->unSelect();
    if (CNode* node = filter().node())
        node->select();
    AddNewTable(*report, 2);
    AddNewTable(*report, 54);
}

// ---------------------------------------------------------------------------------------------
// Printing

void CNodeView::drawPrintPicture(QPainter& painter, QPrinter& printer)
{
    // Only the size is used: a printable area of 4000 by 6000 pixels at offset 100, 100 is drawn
    // from 0, 0 to 4000, 6000.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The page's printable rectangle, in the painter's coordinates (which start at its corner).
    DrawVectorPicture(painter, QRectF(0, 0, page.width(), page.height()));
}
