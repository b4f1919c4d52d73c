#pragma once
// CCableFilter: how a window shows cable results: the result drawn (ETCableResult, 0 none), as a
// diagram or as colours, the sections per cable and the colours' range.
#include <utility>

class CCable;
class CResult;
class CResultCase;

// The value of a cable result type (ETCableResult) at a location of the cable's result (1 at node
// 1 to CResultLayout::kCableStations at node 2): its tension, its tension over its area, its sag.
double CableResultValue(const CCable& cable, const CResult& result, int type, int location);
// The unit kind (ETUnit) in which values of a cable result type are shown.
int CableResultUnit(int type);

class CCableFilter
{
public:
    int resultType = 0;   // ETCableResult; 0 no cable results drawn
    int graphType = 0;    // the quantity reported (0: the result type's own)
    bool diagram = true;  // cableResultDiagram
    bool contour = false; // cableResultColors
    int sections = 11;    // cableResultSections
    double rangeMin = 0.0;
    double rangeMax = 0.0;

    int GetGraphType() const { return graphType ? graphType : resultType; }
    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }
    // The range of the graph type's values over the cables of the model with a result in the case:
    // (the end of larger magnitude, the other end), also kept as (rangeMax, rangeMin).
    std::pair<double, double> SetResultRange(const CResultCase* rc);

    bool operator==(const CCableFilter&) const = default;
};
