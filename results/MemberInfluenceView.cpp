/*
 * Fills the influence graph by moving a unit load along the path member and plotting the response
 * at one member point or node. FillGraph takes the influence point from the filter, the curves
 * from the shared influence functions and the path from the case's first moving load. Window
 * handling, the first fill on show and the caption come from the member graph.
 */
#include "results/MemberInfluenceView.h"

#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "results/InfluenceCurves.h"
#include "results/ProjectTitle.h"

#include <cmath>
#include <vector>

CMemberInfluenceView::CMemberInfluenceView(QWidget* parent) : CMemberView(wtInfluenceGraph, parent)
{
    // The base constructor has already set its own settings name, so this later call is the one
    // that holds.
    SettingsFileName(QStringLiteral("MemberInfluenceView"));
    // The member graph's command update reads this field, while the menu asks hidesReportItem;
    // both must agree.
    m_hideReportItem = true;
    m_member = filter().member();
    m_node = filter().node();
    if (m_member)
        filter().setInfluenceDistance(m_member->length() * 0.5);
}

CMemberInfluenceView::~CMemberInfluenceView()
{
    m_member = nullptr;
    m_node = nullptr;
}

// Looser than the member graph's test: any valid results of the case are enough, and no result
// case is needed. The inherited validity check uses this version.
bool CMemberInfluenceView::hasValidResults() const
{
    const CLoadCase* lc = filter().loadCase();
    return lc && lc->areAnyResultsValid();
}

// Steps past the member graph's version, which would apply the default member style to the filter.
LRESULT CMemberInfluenceView::OnFilterChanged()
{
    return CGraphView::OnFilterChanged();
}

void CMemberInfluenceView::FillGraph(const char*, int, int)
{
    CWindowFilter& f = filter();
    m_member = f.member();
    m_node = f.node();
    auto* sc = dynamic_cast<CServiceCase*>(f.loadCase());
    if (!hasValidResults() || (!m_member && !m_node) || !sc || !sc->haveMovingLoads())
        return;
    const CMovingLoad* moving = sc->movingLoad(1);
    const CMember* path = moving ? moving->member() : nullptr;
    if (!path)
        return;
    m_filled = true;
    ClearGraphData();
    const double stored = f.influenceDistance();
    SetTitles(ProjectFileTitle(),
              InfluenceTitleLines(*sc, QStringLiteral("On Member %1").arg(path->name()), m_member, stored, m_node));

    // A stored distance off the member stands for its middle.
    double distance = stored;
    if (m_member && (distance < 0.0 || distance > m_member->length()))
        distance = 0.5 * m_member->length();
    const std::vector<SInfluenceCurve> curves =
        m_member ? MemberInfluenceCurves(f) : NodeInfluenceCurves(f, *m_node, false);
    // At least one station keeps the arrays below from being empty.
    const int n = std::max(1, theMovingLoadManager.steppingPoints());
    if (curves.empty() || !SetupGraphCounts(int(curves.size()), n, 2, false))
        return;
    const double L = path->length();
    SetXAnnotations(1, 0.0, QStringLiteral("Node: %1").arg(path->node(1) ? path->node(1)->name() : QString()));
    SetXAnnotations(2, Units::displayValue(unLength, L),
                    QStringLiteral("Node: %1").arg(path->node(2) ? path->node(2)->name() : QString()));
    std::vector<double> x(size_t(n), 0.0);
    // The stations are evenly spaced: 5 on a path of length 20 lie at 0, 5, 10, 15 and 20 before
    // conversion. The test for a single station avoids dividing by zero.
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = n > 1 ? Units::displayValue(unLength, double(i) / (n - 1) * L) : 0.0;
    SetDataPoints(0, x.data(), QStringLiteral("Distance From Start"), Units::showUnit(unLength), 0);

    // The scope object must outlive the loop below, since all influence values are asked for while
    // it exists.
    CMovingLoadManager::InfluenceScope scope({path});
    std::vector<double> values(size_t(n), 0.0);
    int series = 0;
    for (const SInfluenceCurve& c : curves) {
        for (int k = 1; k <= n; ++k) {
            // Stations count from 1 and the array from 0.
            const double v = InfluenceValue(c, m_member, distance, m_node, path, k);
            if (!std::isfinite(v))
                return; // the structure cannot be analysed as it stands: titles only
            values[size_t(k - 1)] = Units::displayValue(ETUnit(c.unit), v);
        }
        SetDataPoints(++series, values.data(), c.label, Units::showUnit(ETUnit(c.unit)), 0);
    }
    ChangeGraph(nullptr, 0, 0);
    if (f.resultCase())
        UpdateWindowTitle();
}
