#pragma once
// CMemberFilter: how a window shows member results: the result drawn (ETMemberResult, 0 none), as
// a diagram or as colours along the members, the sections per member, the range the colours
// span, and the member graph's style and its six plot slots.
#include <array>
#include <cstddef>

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
    // The result of plot slot 0 to 5 (0: empty); other slots read 0 and are not set.
    int getPlotType(int plot) const { return plot >= 0 && plot < 6 ? m_plots[std::size_t(plot)] : 0; }
    void setPlotType(int plot, int type);
    int GetGraphType() const { return graphType ? graphType : resultType; }
    void SetResultRange(double lo, double hi) { rangeMin = lo, rangeMax = hi; }

    bool operator==(const CMemberFilter&) const = default;

private:
    friend class CWindowFilter;
    int m_graphStyle = 0;
    std::array<int, 6> m_plots{};
};
