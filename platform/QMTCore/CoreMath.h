#pragma once
// The core library's numeric constants and tolerant comparisons. Every geometric test of the program
// uses TOLERANCE unless it names a tolerance of its own; comparisons are absolute (internal units:
// inches, kips, radians).
#include <cmath>

// Absolute tolerance of the geometric and numeric tests.
inline constexpr double TOLERANCE = 1.0e-6;
// A value larger than any coordinate, distance or result: "nothing found yet", "undefined".
inline constexpr double BIG = 1.0e20;
inline constexpr double RAD2DEG = 180.0 / M_PI;
inline constexpr double DEG2RAD = M_PI / 180.0;
// A member is vertical when the sine of its angle to the vertical axis is below this: the one
// rule of the model's member axes and the analysis engine's.
inline constexpr double MEMBER_VERTICAL_TOLERANCE = 1.0e-9;

// |a - b| within the library's TOLERANCE, or within tolerance.
inline bool equal(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}
inline bool equal(double a, double b)
{
    return equal(a, b, TOLERANCE);
}
// |value| within the library's TOLERANCE, or within tolerance.
inline bool zero(double value, double tolerance)
{
    return std::fabs(value) <= tolerance;
}
inline bool zero(double value)
{
    return zero(value, TOLERANCE);
}
// -1, 0 or 1 after the sign of value (0 for 0 and NaN).
inline double sign(double value)
{
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

// value rounded to digits decimal places (negative digits round to tens, hundreds, ...), halves
// away from zero. Values too large to carry that many places come back unchanged.
double round(double value, int digits);
// A "nice" number near value for axis scales and tick steps: 1, 2 or 5 times a power of ten, with
// the sign of value (0 for 0). With roundIt the nearest such number, otherwise the smallest one not
// below |value|.
double nice(double value, bool roundIt = true);
