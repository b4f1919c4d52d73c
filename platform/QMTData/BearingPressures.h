#pragma once
// CBearingPressures: the pressure the ground puts on plates that rest on it through springs (a
// Winkler foundation), in one result case. At a corner node of the plates it is the compression of
// the node's displacement springs, each taken along the plates' normal there, over the node's
// tributary area: its share of each plate at it (a quarter of a quadrilateral, which is the
// integral of the corner's bilinear shape over a parallelogram, a third of a triangle). It is
// positive where the ground presses on the plates, negative where the springs hold them down.
#include <vector>

class CResultCase;
class CResultLayout;

class CBearingPressures
{
public:
    explicit CBearingPressures(const CResultCase& resultCase);

    // Whether a corner of plate i (among the result layout's plates) rests on springs.
    bool bears(int plate) const;
    // The bearing pressure at node i of the layout; 0 at a node without springs.
    double atNode(int node) const;
    // Whether node i of the layout has displacement springs (its pressure means something).
    bool onSprings(int node) const;

    // Whether a displacement spring of the layout stands at a corner of one of its plates: the
    // result cases of such an analysis hold bearing pressures.
    static bool platesRestOnSprings(const CResultLayout& layout);

private:
    std::vector<double> m_pressure;
    std::vector<char> m_springs;
    std::vector<char> m_bears;
};
