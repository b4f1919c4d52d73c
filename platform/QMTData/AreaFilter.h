#pragma once
// CAreaFilter: how a window shows area-side results: the result drawn (ETAreaResult, 0 none), how
// it is taken (resultKind, AreaSubResultNames: 0 the force per length at each point, 1 its
// average along the side, 2 the side's resultant) and the colours' range.
#include <utility>

class CResult;
class CResultCase;

class CAreaFilter
{
public:
    int resultType = 0; // ETAreaResult; 0 no area-side results drawn
    int resultKind = 0; // areaResultType
    double rangeMin = 0.0;
    double rangeMax = 0.0;

    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }
    // The range of the values over the sides of the model's areas with results in the case:
    // (the end of larger magnitude, the other end), also kept as (rangeMax, rangeMin).
    std::pair<double, double> SetResultRange(const CResultCase* rc);
    // The value drawn at point i (1-based) along side `side` of an area, from the area's result
    // (CResult area-side operations); 0 without a result type.
    double resultValue(const CResult& areaResult, int side, int point) const;

    bool operator==(const CAreaFilter&) const = default;
};
