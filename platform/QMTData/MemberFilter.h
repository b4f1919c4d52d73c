#pragma once
// CMemberFilter: how a window shows member results: the result drawn (ETMemberResult, 0 none), as
// a diagram or as colours along the members, the sections per member, the range the colours
// span, and the member graph's style and its six plot slots.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

class CResult;
class CResultCase;

// The value of a member result type (ETMemberResult) at a location of a member's result: internal
// forces, displacements and rotations in the member's axes, stresses; the deflected shape is the
// length of the global translation, the rendered stress the larger magnitude of the combined
// stresses. 0 for no result type.
double MemberResultValue(const CResult& result, int type, int location);
// The unit kind (ETUnit) in which values of a member result type are shown.
int MemberResultUnit(int type);
// The colours' range of a set of values: (the end of larger magnitude, the other end); ends of
// equal magnitude keep (largest, smallest). (0, 0) for no values.
std::pair<double, double> ResultRangeOf(double smallest, double largest);

class CMemberFilter
{
public:
    int resultType = 0;    // ETMemberResult; 0 no member results drawn
    int graphType = 0;     // the quantity the tips and legends report (0: the result type's own)
    bool diagram = true;   // memberResultDiagram
    bool contour = false;  // memberResultColors
    int sections = 11;     // memberResultSections
    double rangeMin = 0.0; // the colours' range, filled from the results shown
    double rangeMax = 0.0;

    int getMemberGraphStyle() const { return m_graphStyle; }
    void setMemberGraphStyle(int style) { m_graphStyle = style; }
    // The style that suits the structure type and the framing type of the member shown (-1: no
    // member): trusses 0, frames 4 (3 for a member of framing type 10); other types keep theirs.
    void setDefaultMemberGraphStyle(int structureType, int framingType = -1);
    // The results (ETMemberResult 1 to 20) a member graph plots, in order, each once: the plot
    // slots for custom plots (style 0), else the results of the style that the structure type
    // carries: 1 axial force; 2 shear and moment; 3 shear, moment and deflection; 4 every force
    // and moment; 5 the moments. Custom plots with every slot empty plot as style 4.
    std::vector<int> graphKinds(int structureType) const;
    // The result of plot slot 0 to 5 (0: empty); other slots read 0 and are not set.
    int getPlotType(int plot) const { return plot >= 0 && plot < 6 ? m_plots[std::size_t(plot)] : 0; }
    void setPlotType(int plot, int type);
    int GetGraphType() const { return graphType ? graphType : resultType; }
    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }
    // The range of the graph type's values over every member result of the case, between the
    // result stations too where the case keeps its loads along the members: (the end of larger
    // magnitude, the other end), also kept as (rangeMax, rangeMin). (0, 0) without a case, a
    // valid case or a graph type.
    std::pair<double, double> SetResultRange(const CResultCase* rc);

    bool operator==(const CMemberFilter&) const = default;

private:
    friend class CWindowFilter;
    int m_graphStyle = 0;
    std::array<int, 6> m_plots{};
};
