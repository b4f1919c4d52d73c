#pragma once
// CAreaSideResults: what an area meshed into plates passes across one of its sides in one result
// case, worked out from the results of the plates whose edges lie along the side.
//
// At each node along the side (its points, ordered from the side's start) the forces per length
// on the side's face are taken from the corner results of the plates there (the mean where two
// plate edges meet): the normal force (tension positive) and the in-plane shear along the side's
// direction, the out-of-plane shear, the bending moment about the side and the twisting moment. The normal points out
// of the area across the side; the out-of-plane shear acts along the area's local z, and the
// moment is positive when it stretches the area's bottom face (local -z), as for plates. The
// resultant is the integral along the side (exact for values that vary linearly along each plate
// edge); the average is the resultant over the side's length.
#include <cstddef>
#include <cstdint>
#include <vector>

class CArea;
class CAreaSide;
class CResultCase;

class CAreaSideResults
{
public:
    // The twisting moment turns about the side's normal (positive as the bending moment turned
    // to the side's direction).
    enum ETKind : int { askNormal = 0, askInPlaneShear = 1, askOutOfPlaneShear = 2, askMoment = 3, askTwist = 4 };
    static constexpr int kKinds = 5;

    // The side's results in the case; empty (valid() false) when the case has no results of
    // plates of the area along the side.
    CAreaSideResults(const CResultCase& resultCase, const CArea& area, const CAreaSide& side);

    bool valid() const { return !m_points.empty(); }
    // The points along the side, from its start (0-based).
    int points() const { return int(m_points.size()); }
    // A point's node among the result layout's nodes, and its distance from the side's start.
    int node(int i) const { return m_points[std::size_t(i)].node; }
    double offset(int i) const { return m_points[std::size_t(i)].offset; }
    // The force (moment) per length of a kind at a point.
    double unitForce(int kind, int i) const { return m_points[std::size_t(i)].value[kind]; }
    // The largest (sign above 0) or smallest force per length of a kind along the side.
    double extremeUnitForce(int kind, int sign) const;
    double averageUnitForce(int kind) const { return m_length > 0.0 ? m_resultant[kind] / m_length : 0.0; }
    // The force (moment) of a kind the whole side carries.
    double resultant(int kind) const { return m_resultant[kind]; }
    // The value a window draws at point i (1-based): of result type `type` (ETAreaResult 1 to 4,
    // the kind plus 1), taken by `how` (0 the force per length at the point, 1 its average along
    // the side, 2 the resultant); 0 for another type or a point off the side.
    double shownValue(int type, int how, int i) const;
    // The length of the side the plates cover.
    double length() const { return m_length; }

    // Identifiers of the plates in the results that belong to the area (meshed for it, or made
    // from its mesh).
    static bool isPlateOfArea(std::uint32_t plateId, const CArea& area);

private:
    struct Point
    {
        int node = -1;
        double offset = 0.0;
        double value[kKinds] = {};
        int edges = 0;
    };
    std::vector<Point> m_points;
    double m_resultant[kKinds] = {};
    double m_length = 0.0;
};
