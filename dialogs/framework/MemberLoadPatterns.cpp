#include "dialogs/framework/MemberLoadPatterns.h"

#include "QMTCore/CoreMath.h"

std::vector<double> EvenlySpacedPositions(double offset, double spacing, double length)
{
    std::vector<double> positions;
    if (!(spacing > 0.0) || offset < 0.0)
        return positions;
    // Each position from the offset by a whole number of spacings (no running sum, so that the
    // last one lands on the end when it should).
    for (long k = 0;; ++k) {
        const double p = offset + double(k) * spacing;
        if (p > length + TOLERANCE)
            break;
        positions.push_back(p > length ? length : p);
    }
    return positions;
}

std::vector<double> FractionalSpanPositions(int n, bool ends, double length)
{
    std::vector<double> positions;
    if (n < 1 || length <= 0.0)
        return positions;
    if (ends)
        positions.push_back(0.0);
    for (int k = 1; k < n; ++k)
        positions.push_back(length * k / n);
    if (ends)
        positions.push_back(length);
    return positions;
}
