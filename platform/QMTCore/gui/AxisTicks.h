#pragma once
// CAxisTicks: the value axes of the program's charts (result graphs, the spectrum chart) with round
// ticks and whole labels. An axis is a QCategoryAxis whose boundaries are the ticks and whose labels
// stand on them, so that the chart shows the labels written here rather than numbers of its own:
//
//   - the step is 1, 2 or 5 times a power of ten, the ticks are its multiples within the range;
//   - a label is the tick's value rounded to the step's decimals, without trailing zeros: "0.25",
//     "-1.5", "2", and "0" for zero and for the rounding noise of a sum that means zero (never
//     "-5.551e-17" or "-0");
//   - an axis shows as many ticks as its length on screen holds with room for each label, up to
//     the number of divisions asked for, so that the chart never cuts a label down to "...".
//
// follow() keeps an axis so while its range and its chart's plot area change.
#include <QString>
#include <Qt>

#include <functional>
#include <vector>

class QCategoryAxis;
class QChart;

class CAxisTicks
{
public:
    // A round step (1, 2 or 5 times a power of ten) for about `divisions` divisions of span; 1 for
    // a span that is not a positive number.
    static double niceStep(double span, int divisions);
    // The next round step above step (1 -> 2 -> 5 -> 10).
    static double coarserStep(double step);
    // The decimals that the labels of a step show (none for steps of 1 and more).
    static int decimals(double step);
    // The label of a tick at value on an axis of step (steps finer than a millionth: in the
    // exponent form, "3e-07").
    static QString label(double value, double step);
    // The ticks of an axis from lo to hi: the multiples of step in that range (rounded to the step,
    // so that a tick meant to be zero is zero).
    static std::vector<double> values(double lo, double hi, double step);

    // The step for an axis of the range lo to hi, length pixels long: the finest round step of at
    // most maxDivisions divisions whose labels each have room along the axis; spaceOf gives the
    // room a label takes along the axis. At least one division.
    static double fittingStep(double lo, double hi, double length, int maxDivisions,
                              const std::function<double(const QString&)>& spaceOf);

    // Sets the axis' ticks for its present range and a length (pixels) along the orientation;
    // nothing changes when the ticks stay the same. False when nothing changed.
    static bool apply(QCategoryAxis* axis, Qt::Orientation orientation, double length, int maxDivisions);
    // Keeps the axis' ticks fitted to its range and to the chart's plot area (the axis must be
    // added to the chart with the given orientation); sets them at once.
    static void follow(QCategoryAxis* axis, QChart* chart, Qt::Orientation orientation, int maxDivisions);

    // The room a label needs along an axis of that orientation, with the chart's padding about it.
    static double labelSpace(const QCategoryAxis* axis, Qt::Orientation orientation, const QString& text);
};
