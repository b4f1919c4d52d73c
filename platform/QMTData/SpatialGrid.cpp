#include "QMTData/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
// A box that spans more cells than this goes to the list every query answers.
constexpr std::int64_t kMaxCells = 512;
// Cell numbers are kept within this (far past any model): a coordinate beyond it, however large,
// cannot overflow the arithmetic on cells.
constexpr double kFarthestCell = 4.0e15;

// How many cells the range spans; kMaxCells + 1 for any more, 0 for a range that is no range (a
// coordinate that is not a number).
std::int64_t cellCount(const std::array<std::int64_t, 6>& c)
{
    std::int64_t count = 1;
    for (size_t a = 0; a < 3; ++a) {
        const std::int64_t extent = c[a + 3] - c[a] + 1;
        if (extent <= 0)
            return 0;
        if (extent > kMaxCells || (count *= extent) > kMaxCells)
            return kMaxCells + 1;
    }
    return count;
}
} // namespace

CSpatialGrid::CSpatialGrid(double cell) : m_cell(std::max(cell, 1e-9))
{
}

void CSpatialGrid::clear()
{
    m_cells.clear();
    m_boxes.clear();
    m_large.clear();
}

CSpatialGrid::Key CSpatialGrid::key(std::int64_t i, std::int64_t j, std::int64_t k)
{
    // 21 bits per axis, wrapping: cells far apart may share a key, which only adds candidates.
    const auto bits = [](std::int64_t v) { return std::uint64_t(v) & 0x1FFFFFu; };
    return (bits(i) << 42) | (bits(j) << 21) | bits(k);
}

void CSpatialGrid::range(const Box& box, std::array<std::int64_t, 6>& cells) const
{
    const auto cellOf = [this](double v) {
        const double c = std::floor(v / m_cell);
        return std::isnan(c) ? std::int64_t(0) : std::int64_t(std::clamp(c, -kFarthestCell, kFarthestCell));
    };
    for (int a = 0; a < 3; ++a) {
        cells[size_t(a)] = cellOf(box[size_t(a)]);
        cells[size_t(a + 3)] = cellOf(box[size_t(a + 3)]);
        // A box with a coordinate that is not a number spans no cells: it goes to the large ones.
        if (std::isnan(box[size_t(a)]) || std::isnan(box[size_t(a + 3)]))
            cells[size_t(a + 3)] = cells[size_t(a)] - 1;
    }
}

void CSpatialGrid::insert(const void* object, const Box& box)
{
    remove(object);
    m_boxes[object] = box;
    std::array<std::int64_t, 6> c;
    range(box, c);
    const std::int64_t count = cellCount(c);
    if (count > kMaxCells || count <= 0) {
        m_large.push_back(object);
        return;
    }
    for (std::int64_t i = c[0]; i <= c[3]; ++i)
        for (std::int64_t j = c[1]; j <= c[4]; ++j)
            for (std::int64_t k = c[2]; k <= c[5]; ++k)
                m_cells[key(i, j, k)].push_back(object);
}

void CSpatialGrid::remove(const void* object)
{
    const auto it = m_boxes.find(object);
    if (it == m_boxes.end())
        return;
    const Box box = it->second;
    m_boxes.erase(it);
    const auto large = std::find(m_large.begin(), m_large.end(), object);
    if (large != m_large.end()) {
        m_large.erase(large);
        return;
    }
    std::array<std::int64_t, 6> c;
    range(box, c);
    for (std::int64_t i = c[0]; i <= c[3]; ++i)
        for (std::int64_t j = c[1]; j <= c[4]; ++j)
            for (std::int64_t k = c[2]; k <= c[5]; ++k) {
                const auto cell = m_cells.find(key(i, j, k));
                if (cell == m_cells.end())
                    continue;
                auto& list = cell->second;
                list.erase(std::remove(list.begin(), list.end(), object), list.end());
                if (list.empty())
                    m_cells.erase(cell);
            }
}

void CSpatialGrid::query(const Box& box, std::vector<const void*>& out) const
{
    out.clear();
    std::array<std::int64_t, 6> c;
    range(box, c);
    const std::int64_t count = cellCount(c);
    if (count > kMaxCells || count <= 0) {
        for (const auto& entry : m_boxes)
            out.push_back(entry.first);
        return;
    }
    std::unordered_set<const void*> seen;
    for (std::int64_t i = c[0]; i <= c[3]; ++i)
        for (std::int64_t j = c[1]; j <= c[4]; ++j)
            for (std::int64_t k = c[2]; k <= c[5]; ++k) {
                const auto cell = m_cells.find(key(i, j, k));
                if (cell != m_cells.end())
                    for (const void* o : cell->second)
                        if (seen.insert(o).second)
                            out.push_back(o);
            }
    for (const void* o : m_large)
        if (seen.insert(o).second)
            out.push_back(o);
}
