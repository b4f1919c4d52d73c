#pragma once
// Story levels: the distinct elevations of the nodes along a vertical axis, and which of them a
// member crosses. A member crosses a level when one end is at or below it and the other above it;
// the forces carried across the level are those the joint at the lower end exerts on the member.
// Elevations within a millionth of the largest (at least 1e-6) are the same level.
#include <cstddef>
#include <utility>
#include <vector>

class CStoryLevels
{
public:
    explicit CStoryLevels(std::vector<double> elevations);

    const std::vector<double>& levels() const { return m_levels; }
    std::size_t count() const { return m_levels.size(); }
    // The levels a member with its ends at elevations z1 and z2 crosses, [first, last), and the
    // end (1 or 2) below them; last == first (end 0) when it crosses none.
    struct Crossing
    {
        std::size_t first = 0, last = 0;
        int lowEnd = 0;
    };
    Crossing crossing(double z1, double z2) const;

private:
    std::vector<double> m_levels;
    double m_tolerance = 1e-6;
};
