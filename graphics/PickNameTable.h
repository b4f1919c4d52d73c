#pragma once
// Pick names: the 32-bit name a pick pass loads before it draws an object. The top byte is the
// kind of object (ETPickKind); the low 24 bits say which one: its 1-based index in its model list
// or load case.
//
// The parts of an area (vertices, sides, corridors, holes) carry the area in bits 16 to 23 and the
// part in bits 0 to 15, and a grouped connection carries (group - 1) * 10000 + connection. Parts
// of areas past 255, parts past 65535 and connections past 9999 in a group do not fit those
// fields: CPickNameTable names them through a table of its own, so that they can still be picked
// and never decode as another object.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// The kind of object a pick name stands for.
enum ETPickKind : int {
    pickNode = 0,
    pickAreaVertex = 1,
    pickMember = 2,
    pickPlate = 3,
    pickSpring = 4,
    pickCable = 5,
    pickAreaSide = 6,
    pickAreaCorridor = 7,
    pickAreaHole = 8,
    pickArea = 9,
    pickFoundation = 10,
    pickRigidDiaphragm = 11,
    pickMeshedNode = 12,
    pickNodalLoad = 13,
    pickMemberLoad = 14,
    pickPlateLoad = 15,
    pickMovingLoad = 16,
    pickAreaLoad = 17,
    pickAreaSideLoad = 18,
    pickViewCube = 20,
    pickRigidDiaphragmLoad = 27,
    pickMeshedPlate = 28,
    pickConnection = 29,
    pickWaitingConnection = 30,
    // Not a kind of object: every kind at once (selection by name).
    pickAllKinds = 31,
};

constexpr std::uint32_t PickName(int kind, int index)
{
    return (std::uint32_t(kind) << 24) | (std::uint32_t(index) & 0xFFFFFFu);
}
constexpr int PickKindOf(std::uint32_t name)
{
    return int(name >> 24);
}
constexpr int PickIndexOf(std::uint32_t name)
{
    return int(name & 0xFFFFFFu);
}

class CPickNameTable
{
public:
    // The largest area and part, and the largest connection of a group, that the name's own fields
    // hold.
    static constexpr int kMaxFieldArea = 255;
    static constexpr int kMaxFieldPart = 0xFFFF;
    static constexpr int kMaxFieldConnection = 9999;
    // Connection names from this value on (in the low 24 bits) are entries of the table.
    static constexpr std::uint32_t kConnectionTableBase = 0xF00000u;

    // The name of part (1-based) of area (1-based) for one of the area part kinds (vertex, side,
    // corridor, hole); 0 for an area or part below 1 or a table that is full.
    std::uint32_t areaPartName(int kind, int area, int part);
    // The area and part a name of an area part kind stands for; false when it stands for none.
    bool areaPart(std::uint32_t name, int& area, int& part) const;

    // The name of connection (1-based) of group (1-based); 0 for values below 1 or a full table.
    std::uint32_t connectionName(int group, int connection);
    // The group and connection of a connection name; false when it stands for none (low bits 0).
    bool connection(std::uint32_t name, int& group, int& connection) const;

    // Names given by the table stay the same until it is cleared (the model changed), so that the
    // names of several picks of one box can be compared.
    void clear();
    int entries() const { return int(m_entries.size()); }

private:
    std::uint32_t entry(int kind, int a, int b, std::uint32_t limit);

    std::vector<std::pair<int, int>> m_entries; // entry i + 1
    std::unordered_map<std::uint64_t, std::uint32_t> m_index;
};
