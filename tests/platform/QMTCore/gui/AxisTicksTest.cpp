// The ticks of the charts' value axes: round steps, labels rounded to the step (the rounding noise
// of a sum that means zero is "0"), and as many ticks as the axis' length has room for.
#include "QMTCore/gui/AxisTicks.h"

#include <QCategoryAxis>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AxisTicks, LabelsAreRoundedToTheStep)
{
    struct Case
    {
        double value, step;
        const char* label;
    } const cases[] = {
        {-5.551e-17, 0.1, "0"},
        {2.7755575615628914e-17, 0.5, "0"},
        {-0.0, 0.2, "0"},
        {0.0, 1.0, "0"},
        {-4e-13, 5.0, "0"},
        {0.30000000000000004, 0.1, "0.3"},
        {-0.19999999999999998, 0.1, "-0.2"},
        {0.15000000000000002, 0.05, "0.15"},
        {-1.5, 0.5, "-1.5"},
        {2.0000000000000004, 0.5, "2"},
        {0.75, 0.25, "0.75"},
        {12.000000000000002, 2.0, "12"},
        {-40.0, 20.0, "-40"},
        {25000000.0, 5e6, "25000000"},
        {3.0000000000000004e-7, 1e-7, "3e-07"},
        {-1.2e-12, 2e-13, "-1.2e-12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAxisTicks::label(c.value, c.step), QString::fromLatin1(c.label))
            << c.value << " on a step of " << c.step;
}

TEST(AxisTicks, StepsAreRoundAndTicksAreTheirMultiples)
{
    struct Case
    {
        double span;
        int divisions;
        double step;
    } const cases[] = {
        {60.0, 8, 10.0},     {1.0, 4, 0.2}, {0.55, 6, 0.1}, {3.0, 8, 0.5},
        {2.4e-12, 4, 5e-13}, {0.0, 4, 1.0}, {-1.0, 4, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CAxisTicks::niceStep(c.span, c.divisions), c.step) << c.span << " in " << c.divisions;

    EXPECT_DOUBLE_EQ(CAxisTicks::coarserStep(0.1), 0.2);
    EXPECT_DOUBLE_EQ(CAxisTicks::coarserStep(0.2), 0.5);
    EXPECT_DOUBLE_EQ(CAxisTicks::coarserStep(0.5), 1.0);

    // From -0.3 to 0.3 by 0.1: seven ticks, the middle one exactly zero.
    const std::vector<double> ticks = CAxisTicks::values(-0.3, 0.3, 0.1);
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks[3], 0.0);
    EXPECT_NEAR(ticks.front(), -0.3, 1e-15);
    EXPECT_NEAR(ticks.back(), 0.3, 1e-15);
    // A range between two multiples: none; a step that would give a million: none either.
    EXPECT_TRUE(CAxisTicks::values(0.31, 0.39, 0.1).empty());
    EXPECT_TRUE(CAxisTicks::values(0.0, 1.0, 1e-6).empty());
}

TEST(AxisTicks, AnAxisShowsTheTicksItsLengthHasRoomFor)
{
    // Labels 30 pixels each: 600 pixels hold the eight divisions asked for, 150 only a few.
    auto thirty = [](const QString&) { return 30.0; };
    EXPECT_DOUBLE_EQ(CAxisTicks::fittingStep(0.0, 60.0, 600.0, 8, thirty), 10.0);
    const double step = CAxisTicks::fittingStep(0.0, 60.0, 150.0, 8, thirty);
    EXPECT_GE(step, 20.0);
    EXPECT_LE(30.0 * double(CAxisTicks::values(0.0, 60.0, step).size() + 1), 150.0);
    // No room at all: still one tick at least.
    EXPECT_FALSE(CAxisTicks::values(0.3, 0.7, CAxisTicks::fittingStep(0.3, 0.7, 5.0, 4, thirty)).empty());

    // On an axis: the ticks as categories standing on their values, labelled, zero as "0".
    QCategoryAxis axis;
    axis.setRange(-0.35, 0.3);
    EXPECT_TRUE(CAxisTicks::apply(&axis, Qt::Vertical, 1000.0, 6));
    EXPECT_EQ(axis.categoriesLabels(),
              QStringList({QStringLiteral("-0.3"), QStringLiteral("-0.2"), QStringLiteral("-0.1"), QStringLiteral("0"),
                           QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.3")}));
    EXPECT_EQ(axis.endValue(QStringLiteral("0")), 0.0);
    EXPECT_EQ(axis.labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
    // The same again changes nothing; a short axis takes fewer ticks.
    EXPECT_FALSE(CAxisTicks::apply(&axis, Qt::Vertical, 1000.0, 6));
    EXPECT_TRUE(CAxisTicks::apply(&axis, Qt::Vertical, 120.0, 6));
    EXPECT_LT(axis.categoriesLabels().size(), 4);
    EXPECT_TRUE(axis.categoriesLabels().contains(QStringLiteral("0")));
}

} // namespace
