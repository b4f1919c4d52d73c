#pragma once
// CSpatialGrid: a uniform grid of cubic cells over which objects are spread by their boxes, so
// that the objects near a point or a segment are found without a walk over all of them. An
// object is entered with its box and taken out by its address; a query answers every object
// whose box meets the query box (some more that only share a cell), each once.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CSpatialGrid
{
public:
    using Box = std::array<double, 6>; // x, y, z low, then x, y, z high

    // An empty grid of cells of that edge length (at least 1e-9).
    explicit CSpatialGrid(double cell = 120.0);

    void clear();
    // Enters the object with its box (entered again: the new box replaces the old).
    void insert(const void* object, const Box& box);
    void remove(const void* object);
    bool contains(const void* object) const { return m_boxes.count(object) > 0; }
    // The objects whose cells meet the box, each once (in no particular order).
    void query(const Box& box, std::vector<const void*>& out) const;
    std::size_t size() const { return m_boxes.size(); }

private:
    using Key = std::uint64_t;
    // The cell range of a box; false when it spans so many cells that a walk is cheaper.
    void range(const Box& box, std::array<std::int64_t, 6>& cells) const;
    static Key key(std::int64_t i, std::int64_t j, std::int64_t k);

    double m_cell;
    std::unordered_map<Key, std::vector<const void*>> m_cells;
    std::unordered_map<const void*, Box> m_boxes;
    // Objects whose boxes span too many cells to enter cell by cell; every query answers them.
    std::vector<const void*> m_large;
};
