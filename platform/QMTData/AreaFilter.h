#pragma once
// CAreaFilter: how a window shows area-side results: the result drawn (ETAreaResult, 0 none), its
// type (areaResultType, 0-based) and the colours' range.
class CAreaFilter
{
public:
    int resultType = 0; // ETAreaResult; 0 no area-side results drawn
    int resultKind = 0; // areaResultType
    double rangeMin = 0.0;
    double rangeMax = 0.0;

    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }

    bool operator==(const CAreaFilter&) const = default;
};
