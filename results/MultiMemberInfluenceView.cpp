/*
 * Draws influence curves along a chain of members: the response at one point, on a member or at a
 * node, for a unit load at each station of the chain. FillGraph reads the point from the filter,
 * buildInfluenceChain picks the members the load runs along, and the base class's orientChain
 * works out their directions. The point must be read before the chain is built, because a member
 * as the point overrules every other choice of path.
 */
#include "results/MultiMemberInfluenceView.h"

#include "BVUser/CombineMembers.h"
#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "results/InfluenceCurves.h"
#include "results/ProjectTitle.h"

#include <cmath>

CMultiMemberInfluenceView::CMultiMemberInfluenceView(QWidget* parent) : CMultiMemberView(wtMultiInfluenceGraph, parent)
{
    // The base constructor has already set its own settings name through init, so this later call
    // is the one that stands.
    SettingsFileName(QStringLiteral("MultiMemberInfluenceView"));
    m_hideReportItem = true;
    m_member = filter().member();
    m_node = filter().node();
    // A new window puts the influence point at mid-member, whatever distance the filter held: a
    // member 12 long gives 6.
    if (m_member)
        filter().setInfluenceDistance(m_member->length() * 0.5);
}

CMultiMemberInfluenceView::~CMultiMemberInfluenceView()
{
    m_member = nullptr;
    m_node = nullptr;
}

// Any valid result of the load case is enough here; the time of the filter's result case, which
// the base class tests, plays no part.
bool CMultiMemberInfluenceView::hasValidResults() const
{
    const CLoadCase* lc = filter().loadCase();
    return lc && lc->areAnyResultsValid();
}

// Keeps ids instead of pointers, so that a member deleted later is noticed when
// buildInfluenceChain looks it up. Null entries are dropped, and the new path takes effect only at
// the next fill.
void CMultiMemberInfluenceView::setLoadPath(const std::vector<CMember*>& members)
{
    m_path.clear();
    for (const CMember* m : members)
        if (m)
            m_path.push_back(m->id());
}

void CMultiMemberInfluenceView::buildInfluenceChain()
{
    m_chain.clear();
    if (m_member) {
        m_chain.push_back(m_member);
    } else {
        for (std::uint32_t id : m_path) {
            CMember* m = modelLookup::member(id);
            if (!m) { // a member of the path has gone: the path no longer holds
                m_chain.clear();
                break;
            }
            m_chain.push_back(m);
        }
        // The chain is empty here both when no path was set and when a member of the path was
        // missing, so both cases fall back to the selection.
        if (m_chain.empty()) {
            CCombineMembers combiner(true, true);
            if (combiner.CanCombine(false) == ecCanCombine) {
                m_chain = combiner.chain();
            } else {
                // The node stays the influence point: the member is not made the filter's.
                const bool selected = theModel.elements(eeMember, EScope::Selected).size() > 0;
                if (auto* first = dynamic_cast<CMember*>(theModel.element(eeMember, 1, selected)))
                    m_chain.push_back(first);
            }
        }
    }
    orientChain();
}

void CMultiMemberInfluenceView::FillGraph(const char*, int, int)
{
    CWindowFilter& f = filter();
    m_member = f.member();
    m_node = f.node();
    buildInfluenceChain();
    auto* sc = dynamic_cast<CServiceCase*>(f.loadCase());
    if (!hasValidResults() || (!m_member && !m_node) || !sc)
        return;
    // Set before the later exits, so a graph that ends with titles only still counts as filled and
    // is not filled again by the next showEvent.
    m_filled = true;
    ClearGraphData();
    const double stored = f.influenceDistance();
    SetTitles(ProjectFileTitle().left(255),
              InfluenceTitleLines(*sc, QStringLiteral("On Members %1").arg(ChainDescription(false)), m_member, stored,
                                  m_node));
    const int n = int(m_chain.size());
    if (n < 1)
        return;

    double distance = stored;
    if (m_member && (distance < 0.0 || distance > m_member->length()))
        distance = 0.5 * m_member->length(); // a stored distance off the member stands for its middle
    const std::vector<SInfluenceCurve> curves =
        m_member ? MemberInfluenceCurves(f) : NodeInfluenceCurves(f, *m_node, true);
    const int k = std::max(1, theMovingLoadManager.steppingPoints());
    const int total = k * n;

    // The marks: every joint with a member as the point; with a node, thinned to about three
    // member starts (members 1, 1 + step, ...) and the chain's end.
    auto startNode = [&](int i) { return m_chain[size_t(i)]->node(m_reversed[size_t(i)] ? 2 : 1); };
    auto endNode = [&](int i) { return m_chain[size_t(i)]->node(m_reversed[size_t(i)] ? 1 : 2); };
    std::vector<std::pair<double, QString>> marks;
    double s = 0.0;
    const int step = std::max(1, n / 3);
    // Starting at n makes the first member pass the test below. With 10 members the step is 3, so
    // the starts of members 1, 4, 7 and 10 are marked, then the chain's end.
    int counter = n;
    for (int i = 0; i < n; ++i) {
        const CNode* start = startNode(i);
        const QString name = start ? start->name() : QString();
        if (m_member) {
            marks.push_back({s, QStringLiteral("Node: %1").arg(name)});
        } else if (++counter >= step) {
            marks.push_back({s, name});
            counter = 0;
        }
        s += m_chain[size_t(i)]->length();
    }
    const CNode* last = endNode(n - 1);
    marks.push_back({s,
                     m_member ? QStringLiteral("Node: %1").arg(last ? last->name() : QString())
                              : (last ? last->name() : QString())});

    if (curves.empty() || !SetupGraphCounts(int(curves.size()), total, int(marks.size()), false))
        return;
    for (size_t i = 0; i < marks.size(); ++i)
        SetXAnnotations(int(i) + 1, Units::displayValue(unLength, marks[i].first), marks[i].second);

    std::vector<double> x(size_t(total), 0.0);
    double before = 0.0;
    for (int i = 0; i < n; ++i) {
        // With 5 stations, members 8 and 4 long give 0, 2, 4, 6, 8 and then 8, 9, 10, 11, 12, so a
        // joint has two points. A single station sits at the member's start, which avoids dividing
        // by zero.
        const double L = m_chain[size_t(i)]->length();
        for (int j = 0; j < k; ++j)
            x[size_t(i * k + j)] = Units::displayValue(unLength, k > 1 ? double(j) / (k - 1) * L : 0.0)
                + Units::displayValue(unLength, before);
        before += L;
    }
    SetDataPoints(0, x.data(), QStringLiteral("Distance From Start"), Units::showUnit(unLength), 0);

    CMovingLoadManager::InfluenceScope scope(std::vector<const CMember*>(m_chain.begin(), m_chain.end()));
    std::vector<double> values(size_t(total), 0.0);
    int series = 0;
    for (const SInfluenceCurve& c : curves) {
        for (int i = 0; i < n; ++i)
            for (int j = 1; j <= k; ++j) {
                // A member that runs against the chain is read from its end.
                const int station = m_reversed[size_t(i)] ? k + 1 - j : j;
                // For a reversed member with 5 stations, j = 1 reads station 5 and j = 5 reads
                // station 1, while the value is still stored in chain order.
                const double v = InfluenceValue(c, m_member, distance, m_node, m_chain[size_t(i)], station);
                if (!std::isfinite(v))
                    return; // the structure cannot be analysed as it stands: titles only
                values[size_t(i * k + j - 1)] = Units::displayValue(ETUnit(c.unit), v);
            }
        SetDataPoints(++series, values.data(), c.label, Units::showUnit(ETUnit(c.unit)), 0);
    }
    ChangeGraph(nullptr, 0, 0);
}
