#pragma once
// CPlateFilter: how a window shows plate results: the result drawn (ETPlateResult, 0 none), the
// plane it is taken in (mid, top or bottom: at most one set), global or local axes, principal
// values, the quantity graphed and the colours' range.
#include <array>

class CPlateFilter
{
public:
    int resultType = 0; // ETPlateResult; 0 no plate results drawn
    int graphType = -1; // the quantity graphed; below 0 nothing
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

    bool operator==(const CPlateFilter&) const = default;
};
