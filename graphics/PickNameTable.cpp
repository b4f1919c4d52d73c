/*
 * Turns area parts and grouped connections into 24-bit pick indices and back. Numbers that fit are
 * packed straight into the name; the others go through entry, which stores the pair in m_entries
 * and uses its 1-based position instead. Both sorts of part share that one list, and m_index makes
 * a repeated request return the number already given.
 */
#include "graphics/PickNameTable.h"

namespace {
// Table entries of area parts: the area byte is 0 (no area has number 0) and the low 16 bits hold
// the entry.
constexpr std::uint32_t kMaxAreaEntries = 0xFFFF;
// 0xFFFFFF - 0xF00000 = 0xFFFFF entries, so the base plus an entry number stays within 24 bits.
constexpr std::uint32_t kMaxConnectionEntries = 0xFFFFFFu - CPickNameTable::kConnectionTableBase;

bool isAreaPartKind(int kind)
{
    return kind == pickAreaVertex || kind == pickAreaSide || kind == pickAreaCorridor || kind == pickAreaHole;
}
} // namespace

// Both are cleared together: a key left in m_index would hand out a number whose entry is gone.
void CPickNameTable::clear()
{
    m_entries.clear();
    m_index.clear();
}

std::uint32_t CPickNameTable::entry(int kind, int a, int b, std::uint32_t limit)
{
    const std::uint64_t key = (std::uint64_t(std::uint8_t(kind)) << 56) | (std::uint64_t(std::uint32_t(a)) << 28)
        | std::uint64_t(std::uint32_t(b) & 0xFFFFFFFu);
    if (auto it = m_index.find(key); it != m_index.end())
        return it->second;
    // The limit is compared with the whole list, whichever kinds filled it. 0 can mean "full"
    // because entries count from 1.
    if (m_entries.size() >= limit)
        return 0;
    m_entries.emplace_back(a, b);
    const auto number = std::uint32_t(m_entries.size());
    m_index.emplace(key, number);
    return number;
}

std::uint32_t CPickNameTable::areaPartName(int kind, int area, int part)
{
    if (area < 1 || part < 1 || !isAreaPartKind(kind))
        return 0;
    if (area <= kMaxFieldArea && part <= kMaxFieldPart)
        return PickName(kind, (area << 16) | part);
    // Area 300, part 4 as the first entry gets the low bits 1: area byte 0, part 1, which areaPart
    // reads back as entry 1.
    const std::uint32_t number = entry(kind, area, part, kMaxAreaEntries);
    return number ? PickName(kind, int(number)) : 0;
}

bool CPickNameTable::areaPart(std::uint32_t name, int& area, int& part) const
{
    if (!isAreaPartKind(PickKindOf(name)))
        return false;
    const int low = PickIndexOf(name);
    area = low >> 16;
    part = low & 0xFFFF;
    if (area == 0) {
        if (part < 1 || part > int(m_entries.size()))
            return false;
        area = m_entries[size_t(part - 1)].first;
        part = m_entries[size_t(part - 1)].second;
    }
    return area >= 1 && part >= 1;
}

std::uint32_t CPickNameTable::connectionName(int group, int connection)
{
    if (group < 1 || connection < 1)
        return 0;
    if (connection <= kMaxFieldConnection) {
        const long long n = (long long)(group - 1) * 10000 + connection;
        // Group 3, connection 12 packs to 20012. The fields reach up to group 1573, connection
        // 8639 (15728639); the next connection equals the base and goes to the table.
        if (n < kConnectionTableBase)
            return PickName(pickConnection, int(n));
    }
    const std::uint32_t number = entry(pickConnection, group, connection, kMaxConnectionEntries);
    return number ? PickName(pickConnection, int(kConnectionTableBase + number)) : 0;
}

bool CPickNameTable::connection(std::uint32_t name, int& group, int& connection) const
{
    const auto n = std::uint32_t(PickIndexOf(name));
    if (n == 0)
        return false;
    if (n > kConnectionTableBase) {
        const std::uint32_t number = n - kConnectionTableBase;
        if (number > m_entries.size())
            return false;
        group = m_entries[number - 1].first;
        connection = m_entries[number - 1].second;
        return true;
    }
    if (n == kConnectionTableBase)
        return false;
    group = int(n / 10000) + 1;
    connection = int(n % 10000);
    // A remainder of 0 is no connection, since connections count from 1.
    return connection >= 1;
}
