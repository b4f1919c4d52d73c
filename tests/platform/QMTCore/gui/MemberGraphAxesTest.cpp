// The axes of the graph's panels: whatever range a panel's axis ends with once its curves are
// attached, its ticks divide that range into a handful of steps. (A curve of rounding noise, such
// as the force of a zero-force truss member, gets a range of the chart's own choosing; ticks left at
// the step of the noise asked for about 10^12 labels, and the program stopped answering while its
// memory grew.)
#include "QMTCore/gui/MemberGraph.h"
#include "common/ChartTexts.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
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
            // The distance and value axes (the marks' axis along the top holds the nodes).
            for (Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
                const QList<QAbstractAxis*> axes =
                    view->chart()->axes(side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
                QCategoryAxis* axis = nullptr;
                for (QAbstractAxis* a : axes)
                    if (a->alignment() == side)
                        axis = qobject_cast<QCategoryAxis*>(a);
                ASSERT_NE(axis, nullptr) << c.what;
                const qsizetype ticks = axis->categoriesLabels().size();
                EXPECT_TRUE(ticks >= 1 && ticks <= 20)
                    << c.what << ": range " << axis->min() << " to " << axis->max() << " with " << ticks << " ticks";
            }
        }
    }
}

// A graph of three panels in a small window: every tick label and title whole (the chart cuts a
// text it has no room for down to "..."), and the ticks of the values round: zero is "0".
TEST(MemberGraphAxes, InASmallWindowEveryLabelIsWhole)
{
    CMemberGraph graph;
    graph.resize(560, 380);
    graph.show();
    constexpr int n = 61;
    ASSERT_TRUE(graph.SetupGraphCounts(3, n, 4, false));
    std::vector<double> distances(n), force(n), moment(n), drift(n);
    for (int i = 0; i < n; ++i) {
        distances[size_t(i)] = 12.0 * i;
        force[size_t(i)] = std::sin(i * 0.1) * 0.3 - 0.1; // sums that come close to zero
        moment[size_t(i)] = -15.0 + 0.5 * i;
        drift[size_t(i)] = i % 2 ? -5.551115123125783e-17 : 0.0;
    }
    for (int k = 1; k <= 4; ++k)
        graph.SetXAnnotations(k, 240.0 * (k - 1), QStringLiteral("S%1").arg(k));
    graph.SetDataPoints(0, distances.data(), QStringLiteral("Distance"), QStringLiteral("in"), 0);
    graph.SetDataPoints(1, force.data(), QStringLiteral("Fy"), QStringLiteral("kip"), 1);
    graph.SetDataPoints(2, moment.data(), QStringLiteral("Mz"), QStringLiteral("kip-ft"), 3);
    graph.SetDataPoints(3, drift.data(), QStringLiteral("Dx"), QStringLiteral("in"), 0);
    graph.ChangeGraph(nullptr, 0, 0);
    const QList<QChartView*> views = bvtest::chartViews(&graph);
    ASSERT_EQ(views.size(), 3);
    // The ticks follow the room the panels are laid out with; then the charts lay the labels out.
    (void)QTest::qWaitFor([&] { return bvtest::axisFaults(&graph).isEmpty(); }, 3000);
    EXPECT_EQ(bvtest::axisFaults(&graph), QStringList());
}

// The labels of a curve's largest and smallest values stay in the plot, clear of the axes' labels,
// wherever the extremes lie: the largest above its point and the smallest below where there is
// room, and a label at either end of the distances moved in rather than across the value axis.
TEST(MemberGraphAxes, ExtremeLabelsStayInThePlotAndClearOfTheirPoints)
{
    struct Curve
    {
        const char* what;
        double (*value)(int i, int n);
        int labels;
    };
    const Curve curves[] = {
        {"largest at the start, smallest at the end", [](int i, int n) { return -0.01018 * i / (n - 1) + 0.004; }, 2},
        {"a drop between two stations", [](int i, int n) { return i < n / 2 ? 12.0 : -14.4 + 0.1 * i; }, 2},
        {"smallest at the start", [](int i, int) { return -9.6 + 0.9 * i; }, 2},
        {"one value all along", [](int, int) { return 0.0; }, 1},
    };
    constexpr int n = 21;
    for (const int height : {500, 200})
        for (const Curve& c : curves) {
            CMemberGraph graph;
            graph.resize(700, height);
            graph.show();
            ASSERT_TRUE(graph.SetupGraphCounts(1, n, 2, false)) << c.what;
            std::vector<double> distances(n), values(n);
            for (int i = 0; i < n; ++i) {
                distances[size_t(i)] = 36.0 * i;
                values[size_t(i)] = c.value(i, n);
            }
            graph.SetXAnnotations(1, 0.0, QStringLiteral("N1"));
            graph.SetXAnnotations(2, 720.0, QStringLiteral("N2"));
            graph.SetDataPoints(0, distances.data(), QStringLiteral("Distance"), QStringLiteral("in"), 0);
            graph.SetDataPoints(1, values.data(), QStringLiteral("Vy"), QStringLiteral("kip"), 3);
            graph.ChangeGraph(nullptr, 0, 0);
            (void)QTest::qWaitFor([&] { return bvtest::axisFaults(&graph).isEmpty(); }, 3000);
            const QList<QChartView*> views = bvtest::chartViews(&graph);
            ASSERT_EQ(views.size(), 1) << c.what;
            QChart* chart = views[0]->chart();
            const QRectF plotInView = views[0]->mapFromScene(chart->mapRectToScene(chart->plotArea())).boundingRect();
            const QRectF plot(views[0]->viewport()->mapTo(&graph, plotInView.topLeft()), plotInView.size());

            const auto labels = graph.extremeLabels();
            ASSERT_EQ(int(labels.size()), c.labels) << c.what;
            const double* hi = &*std::max_element(values.begin(), values.end());
            const double* lo = &*std::min_element(values.begin(), values.end());
            for (size_t k = 0; k < labels.size(); ++k) {
                const auto& [text, r] = labels[k];
                const double* v = k == 0 ? hi : lo;
                EXPECT_EQ(text, QString::number(*v)) << c.what;
                EXPECT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(r)) << c.what << ": " << text.toStdString();
                const QPointF point = graph.curvePosition(1, distances[size_t(v - values.data())], *v);
                EXPECT_FALSE(r.intersects(QRectF(point - QPointF(3, 3), QSizeF(6, 6))))
                    << c.what << ": the label covers its point";
                if (c.labels == 2 && height == 500)
                    EXPECT_EQ(r.bottom() < point.y(), k == 0) << c.what << ": largest above, smallest below";
            }
        }
}

} // namespace
