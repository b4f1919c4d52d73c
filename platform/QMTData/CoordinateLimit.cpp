#include "QMTData/CoordinateLimit.h"

#include "QMTCore/Units.h"

#include <cmath>

// A length far beyond any structure, in the current unit with six significant digits
// ("8.33333e+298 ft"): the fixed-point form would spell out hundreds of digits.
static QString farLength(double inches)
{
    const QString unit = Units::showUnit(unLength);
    const QString number = QString::number(Units::displayValue(unLength, inches), 'g', 6);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString CoordinateProblem(double x, double y, double z)
{
    const double v[3] = {x, y, z};
    for (int c = 0; c < 3; ++c)
        if (!(std::abs(v[c]) <= kMaxCoordinate))
            return QStringLiteral("The %1 coordinate %2 lies beyond %3 of the origin.")
                .arg(QLatin1Char("XYZ"[c]))
                .arg(std::isfinite(v[c]) ? farLength(v[c]) : QStringLiteral("(not a number)"))
                .arg(farLength(kMaxCoordinate));
    return {};
}
