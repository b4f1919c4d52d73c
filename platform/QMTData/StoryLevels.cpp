/*
 * Reduces node elevations to sorted, distinct levels and finds by two binary searches the run of
 * levels a member crosses. One tolerance, taken from the largest elevation, serves both the
 * merging and the searches.
 */
#include "QMTData/StoryLevels.h"

#include <algorithm>
#include <cmath>

CStoryLevels::CStoryLevels(std::vector<double> elevations) : m_levels(std::move(elevations))
{
    double extent = 0.0;
    for (double z : m_levels)
        extent = std::max(extent, std::abs(z));
    m_tolerance = 1e-6 * std::max(1.0, extent);
    std::sort(m_levels.begin(), m_levels.end());
    // Needs the sort, since b - a is taken without its sign. Each elevation is compared with the
    // last one kept, so the lowest of a close group survives: with tolerance 1e-6, of 0, 0.8e-6
    // and 1.6e-6 the middle one goes.
    m_levels.erase(
        std::unique(m_levels.begin(), m_levels.end(), [this](double a, double b) { return b - a <= m_tolerance; }),
        m_levels.end());
}

CStoryLevels::Crossing CStoryLevels::crossing(double z1, double z2) const
{
    Crossing c;
    if (std::isnan(z1) || std::isnan(z2) || z1 == z2)
        return c;
    c.lowEnd = z1 < z2 ? 1 : 2;
    const double low = std::min(z1, z2), high = std::max(z1, z2);
    // Level l is crossed when low <= l + tolerance < high.
    c.first = std::size_t(std::lower_bound(m_levels.begin(), m_levels.end(), low,
                                           [this](double l, double z) { return l + m_tolerance < z; })
                          - m_levels.begin());
    // With levels 0, 120, 240 and ends at 240 and 0, first is 0 and last is 2: the level at the
    // upper end is not crossed, and lowEnd is 2.
    c.last = std::size_t(std::lower_bound(m_levels.begin(), m_levels.end(), high,
                                          [this](double l, double z) { return l + m_tolerance < z; })
                         - m_levels.begin());
    // Resets lowEnd to 0 too when both ends lie between the same two levels.
    if (c.last <= c.first)
        c = {};
    return c;
}
