/*
 * Fills the flat arrays that hold the objects of an analysis and finds where an object sits in
 * them. An adder takes the present count of its kind as the new index, appends to that kind's
 * arrays and files the identifier through index(), so one index reaches all the arrays of a kind.
 * Lookups by identifier go through the single map that index() keeps for every kind. Array indices
 * are not checked here, so callers must stay within count().
 */
#include "QMTData/ResultLayout.h"

// A repeated plate identifier leaves the map entry at the first plate and is only counted. Any
// other repeat replaces the entry, so identifiers must be unique across the other kinds.
void CResultLayout::index(std::uint32_t id, Kind kind, int i)
{
    if (kind == Kind::Plate) {
        const auto it = m_byId.find(id);
        if (it != m_byId.end() && it->second.kind == Kind::Plate) {
            // Another plate of an area's mesh: the first keeps the identifier.
            auto [count, added] = m_sharedPlates.emplace(id, 1);
            // The count starts at 1 for the plate already filed, so the second plate makes it 2
            // and the third 3.
            ++count->second;
            (void)added;
            return;
        }
    }
    m_byId[id] = Entry{kind, i};
}

int CResultLayout::platesOf(std::uint32_t id, int& first) const
{
    const auto it = m_byId.find(id);
    if (it == m_byId.end() || it->second.kind != Kind::Plate)
        return 0;
    // first is written only when a plate is found. An identifier without a shared count belongs to
    // a single plate, hence 1. Callers can step from first through the count only if the plates
    // were added one after another.
    first = it->second.index;
    const auto shared = m_sharedPlates.find(id);
    return shared == m_sharedPlates.end() ? 1 : shared->second;
}

int CResultLayout::addNode(std::uint32_t id, double x, double y, double z)
{
    const int i = nodeCount();
    m_nodeIds.push_back(id);
    m_nodePositions.insert(m_nodePositions.end(), {x, y, z});
    index(id, Kind::Node, i);
    return i;
}

int CResultLayout::addMember(std::uint32_t id, const double axes[3][3], const std::vector<double>& stations,
                             const Section& section, const std::vector<Section>& stationSections)
{
    const int i = memberCount();
    m_memberIds.push_back(id);
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            m_axes.push_back(axes[a][c]);
    m_stationPositions.insert(m_stationPositions.end(), stations.begin(), stations.end());
    // The list begins with a 0 and gains the running end of the stations, so member i runs from
    // entry i up to entry i + 1: members with 3 and 2 stations give 0, 3, 5.
    m_stationStart.push_back(int(m_stationPositions.size()));
    m_sections.push_back(section);
    // Station sections are used only when there is one for every station; otherwise a start of -1
    // sends lookups to the member's single section.
    const bool varies = !stationSections.empty() && stationSections.size() == stations.size();
    m_stationSectionStart.push_back(varies ? int(m_stationSections.size()) : -1);
    if (varies)
        m_stationSections.insert(m_stationSections.end(), stationSections.begin(), stationSections.end());
    index(id, Kind::Member, i);
    return i;
}

int CResultLayout::addSpring(std::uint32_t id, bool rotational)
{
    const int i = springCount();
    m_springIds.push_back(id);
    m_springRotational.push_back(rotational ? 1 : 0);
    index(id, Kind::Spring, i);
    return i;
}

int CResultLayout::addCable(std::uint32_t id)
{
    const int i = cableCount();
    m_cableIds.push_back(id);
    index(id, Kind::Cable, i);
    return i;
}

int CResultLayout::addDiaphragm(std::uint32_t id)
{
    const int i = diaphragmCount();
    m_diaphragmIds.push_back(id);
    index(id, Kind::Diaphragm, i);
    return i;
}

int CResultLayout::addPlate(std::uint32_t id, const double axes[3][3], double thickness,
                            const std::array<int, 4>& corners)
{
    m_plateCorners.push_back(corners);
    const int i = plateCount();
    m_plateIds.push_back(id);
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            m_plateAxes.push_back(axes[a][c]);
    m_plateThickness.push_back(thickness);
    index(id, Kind::Plate, i);
    return i;
}

void CResultLayout::plateAxes(int i, double axes[3][3]) const
{
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            axes[a][c] = plateAxis(i, a, c);
}

void CResultLayout::setWeight(double weight, double cx, double cy, double cz)
{
    m_weight = weight;
    m_centre = {cx, cy, cz};
}

int CResultLayout::count(Kind kind) const
{
    switch (kind) {
    case Kind::Node:
        return nodeCount();
    case Kind::Member:
        return memberCount();
    case Kind::Spring:
        return springCount();
    case Kind::Cable:
        return cableCount();
    case Kind::Diaphragm:
        return diaphragmCount();
    case Kind::Plate:
        return plateCount();
    }
    return 0;
}

// With 10 nodes, 4 members and 2 springs the cables begin at 16. A new kind must be added to the
// sum of every kind that comes after it.
int CResultLayout::firstOf(Kind kind) const
{
    switch (kind) {
    case Kind::Node:
        return 0;
    case Kind::Member:
        return nodeCount();
    case Kind::Spring:
        return nodeCount() + memberCount();
    case Kind::Cable:
        return nodeCount() + memberCount() + springCount();
    case Kind::Diaphragm:
        return nodeCount() + memberCount() + springCount() + cableCount();
    case Kind::Plate:
        return nodeCount() + memberCount() + springCount() + cableCount() + diaphragmCount();
    }
    return 0;
}

const CResultLayout::Entry* CResultLayout::find(std::uint32_t id) const
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : &it->second;
}

std::uint32_t CResultLayout::id(Kind kind, int i) const
{
    switch (kind) {
    case Kind::Node:
        return m_nodeIds[i];
    case Kind::Member:
        return m_memberIds[i];
    case Kind::Spring:
        return m_springIds[i];
    case Kind::Cable:
        return m_cableIds[i];
    case Kind::Diaphragm:
        return m_diaphragmIds[i];
    case Kind::Plate:
        return m_plateIds[i];
    }
    return 0;
}
