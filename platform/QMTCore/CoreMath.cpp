/*
 * Decimal rounding and axis-step selection, both done by scaling with a power of ten.
 */
#include "QMTCore/CoreMath.h"

double round(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    const double factor = std::pow(10.0, digits);
    // For 1234 and -2 digits the factor is 0.01: 12.34 rounds to 12 and gives 1200.
    const double scaled = value * factor;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) // 2^52: no fraction left
        return value;
    const double rounded = std::round(scaled) / factor;
    return std::isfinite(rounded) ? rounded : value;
}

double nice(double value, bool roundIt)
{
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? 0.0 : value;
    // For 230 the power is 100 and the fraction 2.3, giving 200 with roundIt and 500 without.
    const double magnitude = std::fabs(value);
    const double power = std::pow(10.0, std::floor(std::log10(magnitude)));
    const double fraction = magnitude / power; // 1 <= fraction < 10
    double niceFraction;
    if (roundIt)
        niceFraction = fraction < 1.5 ? 1.0 : fraction < 3.0 ? 2.0 : fraction < 7.0 ? 5.0 : 10.0;
    else
        niceFraction = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
    return std::copysign(niceFraction * power, value);
}
