#pragma once
// CCableFilter: how a window shows cable results: the result drawn (ETCableResult, 0 none), as a
// diagram or as colours, the sections per cable and the colours' range.
class CCableFilter
{
public:
    int resultType = 0;    // ETCableResult; 0 no cable results drawn
    int graphType = 0;     // the quantity reported (0: the result type's own)
    bool diagram = true;   // cableResultDiagram
    bool contour = false;  // cableResultColors
    int sections = 11;     // cableResultSections
    double rangeMin = 0.0;
    double rangeMax = 0.0;

    int GetGraphType() const { return graphType ? graphType : resultType; }
    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }

    bool operator==(const CCableFilter&) const = default;
};
