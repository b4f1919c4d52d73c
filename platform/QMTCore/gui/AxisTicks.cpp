#include "QMTCore/gui/AxisTicks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QSignalBlocker>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// The room the chart keeps on either side of a label, and the margin of the text documents it
// draws labels with.
constexpr double kLabelPadding = 4.0;
constexpr double kTextMargin = 0.5;
// The most ticks an axis is ever given.
constexpr double kMostTicks = 1000.0;

} // namespace

double CAxisTicks::niceStep(double span, int divisions)
{
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    const double raw = span / std::max(1, divisions);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0) * power;
}

double CAxisTicks::coarserStep(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double f = step / power;
    return (f < 1.5 ? 2.0 : f < 3.0 ? 5.0 : 10.0) * power;
}

int CAxisTicks::decimals(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    for (int d = 0; d < 15; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * scaled)
            return d;
    }
    return 15;
}

QString CAxisTicks::label(double value, double step)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const int d = decimals(step);
    const double scale = std::pow(10.0, d);
    const double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0 || (step > 0.0 && std::abs(rounded) < 1e-6 * step))
        return QStringLiteral("0");
    if (d <= 6) {
        // Without trailing zeros: 0.5, 1, 1.5 rather than 0.5, 1.0, 1.5.
        QString text = QString::number(rounded, 'f', d);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        return text;
    }
    // Steps of a millionth and finer: as many significant digits as reach the step's decimals.
    const int digits = std::max(1, int(std::floor(std::log10(std::abs(rounded)))) + d + 1);
    return QString::number(rounded, 'g', std::min(digits, 15));
}

std::vector<double> CAxisTicks::values(double lo, double hi, double step)
{
    std::vector<double> ticks;
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi) || hi < lo || (hi - lo) / step > kMostTicks)
        return ticks;
    const double first = std::ceil(lo / step - 1e-9);
    const double last = std::floor(hi / step + 1e-9);
    for (double k = first; k <= last; k += 1.0)
        ticks.push_back(k == 0.0 ? 0.0 : k * step);
    return ticks;
}

double CAxisTicks::fittingStep(double lo, double hi, double length, int maxDivisions,
                               const std::function<double(const QString&)>& spaceOf)
{
    double step = niceStep(hi - lo, std::max(1, maxDivisions));
    if (!(hi - lo > 0.0))
        return step;
    // Coarser steps until every label has its room: the chart shares the axis' length out equally
    // among the ticks and the point the axis starts at. A step that would leave no tick at all is
    // not taken.
    for (int guard = 0; guard < 64; ++guard) {
        const std::vector<double> ticks = values(lo, hi, step);
        double widest = 0.0;
        for (double v : ticks)
            widest = std::max(widest, spaceOf(label(v, step)));
        if (ticks.size() <= 1 || widest * double(ticks.size() + 1) <= length)
            return step;
        const double coarser = coarserStep(step);
        if (values(lo, hi, coarser).empty())
            return step;
        step = coarser;
    }
    return step;
}

double CAxisTicks::labelSpace(const QCategoryAxis* axis, Qt::Orientation orientation, const QString& text)
{
    // Measured as the chart measures its labels: a text document of the labels' font.
    QTextDocument document;
    document.setDocumentMargin(kTextMargin);
    document.setDefaultFont(axis->labelsFont());
    document.setPlainText(text);
    const QSizeF size = document.size();
    return (orientation == Qt::Horizontal ? size.width() : size.height()) + 2.0 * kLabelPadding;
}

bool CAxisTicks::apply(QCategoryAxis* axis, Qt::Orientation orientation, double length, int maxDivisions)
{
    if (!axis)
        return false;
    const double lo = axis->min(), hi = axis->max();
    const double step = fittingStep(lo, hi, length, maxDivisions,
                                    [&](const QString& text) { return labelSpace(axis, orientation, text); });
    const std::vector<double> ticks = values(lo, hi, step);
    QStringList labels;
    for (double v : ticks)
        labels.append(label(v, step));
    // The same ticks at the same places: nothing to do (the chart lays itself out on each change).
    const QStringList shown = axis->categoriesLabels();
    bool same = shown == labels && axis->startValue() == lo;
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = axis->endValue(shown[i]) == ticks[size_t(i)];
    if (same)
        return false;
    for (const QString& old : shown)
        axis->remove(old);
    axis->setStartValue(lo);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (size_t i = 0; i < ticks.size(); ++i)
        axis->append(labels[qsizetype(i)], ticks[i]);
    // The chart lays an axis' labels out at once when its range changes, but only at its next
    // layout when its categories do: a picture taken before then (a screenshot, a print) shows
    // the old ticks. A change of range the axis' own listeners do not hear, and back, lays them
    // out now.
    {
        const QSignalBlocker quiet(axis);
        axis->setRange(lo, hi + (hi > lo ? hi - lo : 1.0));
    }
    axis->setRange(lo, hi);
    return true;
}

void CAxisTicks::follow(QCategoryAxis* axis, QChart* chart, Qt::Orientation orientation, int maxDivisions)
{
    if (!axis || !chart)
        return;
    auto fit = [axis, chart, orientation, maxDivisions] {
        const QRectF plot = chart->plotArea();
        const double length = orientation == Qt::Horizontal ? plot.width() : plot.height();
        apply(axis, orientation, length > 0.0 ? length : 400.0, maxDivisions);
    };
    // After the change that asked for it: the chart is laying itself out when it reports a new
    // plot area, and the axis' range may still change with the curves attached to it.
    auto later = [axis, fit] { QMetaObject::invokeMethod(axis, fit, Qt::QueuedConnection); };
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, later);
    QObject::connect(chart, &QChart::plotAreaChanged, axis, later);
    fit();
}
