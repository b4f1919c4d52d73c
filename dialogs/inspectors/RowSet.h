#pragma once
// CRowSet: the rows an inspector rule names, 1 to 255, written as single rows and runs:
// CRowSet{1, 2, {7, 9}} holds rows 1, 2, 7, 8 and 9. Built at compile time for the static tables.
#include <cstdint>
#include <initializer_list>

// One row or a run of rows (first to last) of a rule.
struct CRowRange
{
    constexpr CRowRange(int row) : first(row), last(row) {}
    constexpr CRowRange(int firstRow, int lastRow) : first(firstRow), last(lastRow) {}
    int first;
    int last;
};

// The set itself.
class CRowSet
{
public:
    static constexpr int capacity = 256;
    constexpr CRowSet() = default;
    constexpr CRowSet(std::initializer_list<CRowRange> ranges)
    {
        for (const CRowRange& r : ranges)
            for (int row = r.first; row <= r.last; ++row)
                if (row >= 0 && row < capacity)
                    m_bits[row / 64] |= std::uint64_t(1) << (row % 64);
    }
    constexpr bool has(int row) const { return row >= 0 && row < capacity && (m_bits[row / 64] >> (row % 64)) & 1u; }

private:
    std::uint64_t m_bits[capacity / 64]{};
};
