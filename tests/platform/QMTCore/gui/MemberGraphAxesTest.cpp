// The axes of the graph's panels: whatever range a panel's axis ends with once its curves are
// attached, its ticks divide that range into a handful of steps. (A curve of rounding noise, such
// as the force of a zero-force truss member, gets a range of the chart's own choosing; ticks left at
// the step of the noise asked for about 10^12 labels, and the program stopped answering while its
// memory grew.)
#include "QMTCore/gui/MemberGraph.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Case
{
    const char* what;
    double value; // every point of the first curve
};

TEST(MemberGraphAxes, EveryPanelHasAHandfulOfTicksWhateverItsValues)
{
    const Case cases[] = {
        {"rounding noise of a zero-force member", -5.4574424360198199e-13},
        {"noise of the other sign", 3.0e-14},
        {"exactly zero", 0.0},
        {"an ordinary force", -6.0},
        {"a large value", 2.5e7},
    };
    for (const Case& c : cases) {
        CMemberGraph graph;
        graph.resize(700, 500);
        graph.show();
        constexpr int n = 11;
        ASSERT_TRUE(graph.SetupGraphCounts(2, n, 2, false)) << c.what;
        std::vector<double> distances(n), first(n, c.value), second(n, 0.0);
        for (int i = 0; i < n; ++i)
            distances[size_t(i)] = 12.0 * i;
        graph.SetXAnnotations(1, 0.0, QStringLiteral("N1"));
        graph.SetXAnnotations(2, 120.0, QStringLiteral("N2"));
        graph.SetDataPoints(0, distances.data(), QStringLiteral("Distance"), QStringLiteral("in"), 0);
        graph.SetDataPoints(1, first.data(), QStringLiteral("P"), QStringLiteral("kip"), 3);
        graph.SetDataPoints(2, second.data(), QStringLiteral("Vy"), QStringLiteral("kip"), 3);
        graph.ChangeGraph(nullptr, 0, 0);
        QApplication::processEvents();

        const QList<QChartView*> views = graph.findChildren<QChartView*>();
        ASSERT_EQ(views.size(), 2) << c.what;
        for (QChartView* view : views) {
            for (QAbstractAxis* a : view->chart()->axes()) {
                auto* axis = qobject_cast<QValueAxis*>(a);
                if (!axis || qobject_cast<QCategoryAxis*>(a) || axis->tickType() != QValueAxis::TicksDynamic)
                    continue;
                const double steps = (axis->max() - axis->min()) / axis->tickInterval();
                EXPECT_TRUE(std::isfinite(steps) && steps >= 1.0 && steps <= 20.0)
                    << c.what << ": range " << axis->min() << " to " << axis->max() << " in steps of "
                    << axis->tickInterval();
            }
        }
    }
}

} // namespace
