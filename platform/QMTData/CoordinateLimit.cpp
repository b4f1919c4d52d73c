#include "QMTData/CoordinateLimit.h"

#include "QMTCore/Units.h"

#include <cmath>

QString CoordinateProblem(double x, double y, double z)
{
    const double v[3] = {x, y, z};
    for (int c = 0; c < 3; ++c)
        if (!(std::abs(v[c]) <= kMaxCoordinate))
            return QStringLiteral("The %1 coordinate %2 lies beyond %3 of the origin.")
                .arg(QLatin1Char("XYZ"[c]))
                .arg(std::isfinite(v[c]) ? Units::showFormat(unLength, v[c], sfUnit | sfTrim, 6)
                                         : QStringLiteral("(not a number)"))
                .arg(Units::showFormat(unLength, kMaxCoordinate, sfUnit | sfTrim, 6));
    return {};
}
