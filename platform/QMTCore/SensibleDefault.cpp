/*
 * Picks a US or a metric default by the name of the current unit and rounds it as the user sees
 * it, returning internal units.
 */
#include "QMTCore/SensibleDefault.h"

#include <QLatin1String>
#include <QString>

#include <cmath>

bool IsUSCustomaryUnit(ETUnit kind)
{
    const QString name = QLatin1String(Units::UnitArray[std::size_t(Units::currentUnit(kind))].name);
    // "min" contains "in" and would pass for inches below.
    if (name == QLatin1String("min"))
        return false;
    for (const char* us : {"ft", "in", "kip", "lb", "ksf", "ksi", "psf", "psi", "kcf", "pcf", "pci", "degF"})
        if (name.contains(QLatin1String(us)))
            return true;
    return false;
}

double SensibleDefault(ETUnit kind, double usValue, double metricValue)
{
    const double shown = Units::displayValue(kind, IsUSCustomaryUnit(kind) ? usValue : metricValue);
    if (shown == 0.0 || !std::isfinite(shown))
        return Units::internalValue(kind, shown);
    // Three significant digits: the power of ten of the third one.
    const double step = std::pow(10.0, std::floor(std::log10(std::abs(shown))) - 2.0);
    // For 509.86 the step is 1, giving 510; for 0.00069444 it is 0.000001, giving 0.000694.
    return Units::internalValue(kind, std::round(shown / step) * step);
}
