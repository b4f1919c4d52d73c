#pragma once
// CPlateFilter: how a window shows plate results: the result drawn (ETPlateResult, 0 none), the
// plane it is taken in (mid, top or bottom: at most one set), global or local axes, principal
// values, the quantity graphed and the colours' range.
#include <array>
#include <utility>

class CPlanar;
class CResult;
class CResultCase;

class CPlateFilter
{
public:
    int resultType = 0;                            // ETPlateResult; 0 no plate results drawn
    int graphType = -1;                            // the quantity graphed; below 0 nothing
    std::array<bool, 3> plane{true, false, false}; // platePlane: mid, top, bottom
    bool global = true;
    bool principal = false;
    double rangeMin = 0.0;
    double rangeMax = 0.0;

    int GetGraphType() const { return graphType; }
    bool isGlobal() const { return global; }
    bool isPrincipal() const { return principal; }
    // The plane shown: 0 mid, 1 top, 2 bottom (mid when none is set); another index changes nothing.
    int planeIndex() const { return plane[1] ? 1 : plane[2] ? 2 : 0; }
    void setPlane(int index)
    {
        if (index >= 0 && index < 3)
            plane = {index == 0, index == 1, index == 2};
    }
    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }
    // The range of the result type's values over the plates of the model with a result in the
    // case, at their corners and centres, on the plane shown and in global or local terms:
    // (the end of larger magnitude, the other end), also kept as (rangeMax, rangeMin).
    std::pair<double, double> SetResultRange(const CResultCase* rc);
    // The value of the result type at a location of a plate's result (ETPlanarLocation) on the
    // plane shown (bearing pressures: those of the plate's result case, 0 where it holds none).
    double resultValue(const CPlanar& plate, const CResult& result, int location) const;

    bool operator==(const CPlateFilter&) const = default;
};
