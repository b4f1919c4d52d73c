/*
 * Lays the results of a chain of members end to end and plots them against the distance along the
 * chain. FillGraph gets the members from BuildMemberChain, whose last step, orientChain, works out
 * which way each one runs; it then cuts the chain to the point limit and hands joints, distances
 * and values to the graph base. m_chain and m_reversed are indexed together, so whatever changes
 * one must bring the other into line. The report methods work on m_chain as the fill left it, cut
 * or not.
 */
#include "results/MultiMemberView.h"

#include "BVUser/CombineMembers.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"
#include "results/ProgramFrame.h"
#include "results/ProjectTitle.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <memory>

CMultiMemberView::CMultiMemberView(QWidget* parent) : CMemberView(wtMemberGraph, parent)
{
    init();
}

CMultiMemberView::CMultiMemberView(int windowType, QWidget* parent) : CMemberView(windowType, parent)
{
    init();
}

void CMultiMemberView::init()
{
    SettingsFileName(QStringLiteral("MultiMemberView"));
}

CMultiMemberView::~CMultiMemberView() = default;

void CMultiMemberView::showEvent(QShowEvent* event)
{
    // The grandparent's handler is called directly, so CMemberView::showEvent does not run here.
    CGraphView::showEvent(event);
    if (!m_filled)
        FillGraph(nullptr, 0, 0);
    // An empty chain leaves the flag unset, so a later show can still set the caption.
    if (!m_captionSet && !m_chain.empty()) {
        // The caption names the chain of the first fill; later fills leave it.
        m_captionSet = true;
        const QString caption = ChainDescription(true);
        setWindowTitle(caption);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->setWindowTitle(caption);
    }
}

// A member held by the filter wins over the selection. A combined chain leaves the filter without
// one, so the next fill looks at the selection again, while a single member is stored in the
// filter and stays the chosen one until it is changed there.
void CMultiMemberView::BuildMemberChain()
{
    m_chain.clear();
    m_reversed.clear();
    if (CMember* member = filter().member()) {
        m_chain.push_back(member);
    } else {
        CCombineMembers combiner(true, true);
        if (combiner.CanCombine(false) == ecCanCombine) {
            m_chain = combiner.chain();
            filter().setMember(nullptr);
        } else {
            const bool selected = theModel.elements(eeMember, EScope::Selected).size() > 0;
            if (auto* first = dynamic_cast<CMember*>(theModel.element(eeMember, 1, selected))) {
                m_chain.push_back(first);
                filter().setMember(first);
            }
        }
    }
    orientChain();
}

// Expects neighbours in the chain to share a node. With members N1-N2, N2-N3 and N4-N3, the first
// two run forwards and end at N3; the third has its node 2 there, so it is reversed and the end
// moves on to N4. A single member is never reversed.
void CMultiMemberView::orientChain()
{
    // Which way each member runs along the chain: the chain starts at the end of the first member
    // that the second does not touch.
    m_reversed.assign(m_chain.size(), false);
    if (m_chain.size() > 1) {
        const CNode* start = m_chain[0]->node(1);
        const CMember* second = m_chain[1];
        if (start == second->node(1) || start == second->node(2))
            m_reversed[0] = true;
        const CNode* end = m_reversed[0] ? m_chain[0]->node(1) : m_chain[0]->node(2);
        for (size_t i = 1; i < m_chain.size(); ++i) {
            m_reversed[i] = m_chain[i]->node(2) == end;
            end = m_reversed[i] ? m_chain[i]->node(1) : m_chain[i]->node(2);
        }
    }
}

QString CMultiMemberView::ChainDescription(bool withSuffix) const
{
    QString text;
    if (!m_chain.empty())
        text = m_chain.front()->name();
    if (m_chain.size() > 1)
        text += QStringLiteral("..") + m_chain.back()->name();
    if (withSuffix)
        text += QStringLiteral(" - Member Graph");
    return text;
}

void CMultiMemberView::FillGraph(const char*, int, int)
{
    if (!hasValidResults())
        return;
    BuildMemberChain();
    if (m_chain.empty())
        return;
    m_filled = true;
    // In a graphic window's tab the view names the chain it shows now (the window takes the
    // caption from it); a window of its own keeps the caption of its first fill.
    if (!qobject_cast<QMdiSubWindow*>(parentWidget()))
        setWindowTitle(ChainDescription(true));
    CWindowFilter& f = filter();
    // The style is applied when none has been applied yet, when the filter has no kinds for this
    // structure type, or when the first member's framing type differs from the one on record. The
    // kinds are read afresh after this call.
    if (!(m_styleApplied && !f.memberFilter().graphKinds(theStructure.type).empty()
          && m_chain.front()->framingType() == m_framingType))
        ApplyMemberGraphStyle();

    ClearGraphData();
    SetTitles(ProjectFileTitle(), titleLines(ChainDescription(false)));

    const std::vector<int> kinds = f.memberFilter().graphKinds(theStructure.type);
    const int curves = std::min(int(kinds.size()), kMaxCurves);
    const auto [first, second] = graphCases();
    const bool envelope = f.resultCase()->type() == ercEnvelope;
    if (first)
        m_resultCase = first;
    if (!first || (envelope && !second))
        return;

    // The station limit: the chain ends with the last member that still fits.
    int total = 0;
    // Members without results add no stations but stay in the chain. With a limit of 10,000,
    // members of 4,000 stations each reach 8,000 after two, and the third cuts the chain to two. A
    // first member over the limit by itself empties the chain, which leaves total at 0 and ends
    // the fill below.
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const CResult* r = m_resultCase->result(m_chain[i]);
        if (!r)
            continue;
        if (total + r->locations() > kMaxPoints) {
            m_chain.resize(i);
            m_reversed.resize(i);
            break;
        }
        total += r->locations();
    }
    const int n = int(m_chain.size());
    if (total == 0 || curves < 1)
        return;
    SetupGraphCounts(curves, total, n + 1, envelope);

    // The joints: the start node of each member along the chain, then the end of the last.
    double s = 0.0;
    auto startNode = [&](size_t i) { return m_chain[i]->node(m_reversed[i] ? 2 : 1); };
    auto endNode = [&](size_t i) { return m_chain[i]->node(m_reversed[i] ? 1 : 2); };
    for (int i = 0; i < n; ++i) {
        const CNode* node = startNode(size_t(i));
        SetXAnnotations(i + 1, Units::displayValue(unLength, s),
                        QStringLiteral("Node: %1").arg(node ? node->name() : QString()));
        s += m_chain[size_t(i)]->length();
    }
    const CNode* last = endNode(size_t(n - 1));
    SetXAnnotations(n + 1, Units::displayValue(unLength, s),
                    QStringLiteral("Node: %1").arg(last ? last->name() : QString()));

    // Distances, member by member; a member that runs against the chain is read from its end.
    std::vector<double> x(size_t(total), 0.0);
    double before = 0.0;
    int o = 0;
    // A member without results still adds its length, so the members after it keep their place and
    // the points have a gap. A member 6 long that starts at 10 and has 3 stations gives 10, 13 and
    // 16.
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const CResult* r = m_resultCase->result(m_chain[i]);
        const double length = m_chain[i]->length();
        if (r) {
            const int k = r->locations();
            for (int j = 0; j < k; ++j)
                x[size_t(o + j)] = Units::displayValue(unLength, k > 1 ? double(j) / (k - 1) * length : 0.0)
                    + Units::displayValue(unLength, before);
            o += k;
        }
        before += length;
    }
    SetDataPoints(0, x.data(), QStringLiteral("Distance From Start"), Units::showUnit(unLength), 0);

    // For an envelope the first half holds the maximum and the second half the minimum: with 33
    // points, entry 5 belongs with entry 38.
    std::vector<double> values(size_t(envelope ? 2 * total : total), 0.0);
    int series = 0;
    for (int kind : kinds) {
        const SMemberGraphKind* kd = MemberGraphKind(kind);
        if (!kd || series >= curves)
            continue;
        o = 0;
        for (size_t i = 0; i < m_chain.size(); ++i) {
            const CResult* r1 = m_resultCase->result(m_chain[i]);
            if (!r1)
                continue;
            const CResult* r2 = envelope ? second->result(m_chain[i]) : nullptr;
            const int k = r1->locations();
            for (int j = 1; j <= k; ++j) {
                const int station = m_reversed[i] ? k + 1 - j : j;
                values[size_t(o + j - 1)] =
                    Units::displayValue(ETUnit(kd->unit), MemberResultValue(*r1, kind, station));
                // The station count comes from the first case, so the second is read only where it
                // has that station as well.
                if (r2 && station <= r2->locations())
                    values[size_t(total + o + j - 1)] =
                        Units::displayValue(ETUnit(kd->unit), MemberResultValue(*r2, kind, station));
            }
            o += k;
        }
        SetDataPoints(++series, values.data(), QString::fromLatin1(kd->shortLabel), Units::showUnit(ETUnit(kd->unit)),
                      kd->flag);
    }
    ChangeGraph(nullptr, 0, 0);
}

LRESULT CMultiMemberView::OnFilterChanged()
{
    // Goes straight to CGraphView and so passes over CMemberView's handler.
    return CGraphView::OnFilterChanged();
}

QString CMultiMemberView::ReportMenuText()
{
    QString text = QStringLiteral("&Report Member Results: ");
    // Names three members at most: a chain of M1 to M5 gives "M1 M2 M3 ...".
    for (size_t i = 0; i < std::min<size_t>(3, m_chain.size()); ++i)
        text += m_chain[i]->name() + QLatin1Char(' ');
    if (m_chain.size() > 3)
        text += QStringLiteral("...");
    return text;
}

void CMultiMemberView::AddResultsToReport(CReport* report)
{
    if (!report)
        return;
    report->setElementOption(eeMember, 1);
    if (CLoadCase* lc = filter().loadCase())
        report->windowFilter().setLoadCase(lc);
    // The model's own member selection is replaced by the chain before the tables are added, and
    // the former one is not restored here.
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        e->unSelect();
    for (CMember* m : m_chain)
        m->select();
    AddNewTable(*report, 13);
    AddNewTable(*report, 14);
}
