#pragma once
// CResultLayout: what the result cases of one analysis share: the objects that have results
// (nodes, members and springs, known by identifier), the node positions the analysis used, the
// result stations along each member with the member's local axes and the section values that turn
// forces into stresses, and the weight of the structure with its centre.
//
// The analysis builds one layout and hands it to every result case it fills; a layout does not
// change afterwards, so result cases share it (std::shared_ptr<const CResultLayout>).
#include "QMTData/MemberRecovery.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CResultLayout
{
public:
    enum class Kind : std::uint8_t { Node, Member, Spring, Cable, Diaphragm, Plate };

    // The section values that turn member forces into stresses: the area and the section moduli
    // of bending about y at the +z and -z faces and about z at the +y and -y faces (0: unknown,
    // the stress is then 0).
    struct Section
    {
        double area = 0.0;
        double syPlusZ = 0.0, syMinusZ = 0.0, szPlusY = 0.0, szMinusY = 0.0;
    };

    // Points along every cable where its tension is kept: evenly spaced over its unstressed
    // length, both ends included.
    static constexpr int kCableStations = 11;

    // Adders; each answers the object's index among its kind. An identifier may appear once.
    int addNode(std::uint32_t id, double x, double y, double z);
    // axes: local x, y and z as rows, in global terms; stations: distances from the member's
    // start, ascending, at least one.
    // A member whose section varies along it also has its section at each station.
    int addMember(std::uint32_t id, const double axes[3][3], const std::vector<double>& stations,
                  const Section& section, const std::vector<Section>& stationSections = {});
    int addSpring(std::uint32_t id, bool rotational);
    int addCable(std::uint32_t id);
    // A rigid diaphragm, whose motion is that of its master node.
    int addDiaphragm(std::uint32_t id);
    // A plate: its local axes as rows, in global terms, its thickness and its corner nodes (indices
    // among the layout's nodes; the fourth -1 for a triangle).
    int addPlate(std::uint32_t id, const double axes[3][3], double thickness, const std::array<int, 4>& corners);
    void setWeight(double weight, double cx, double cy, double cz);
    // What works out the results along the members from a case's end forces, deformations and
    // loads (for cases that keep no values at the stations).
    void setMemberRecovery(std::shared_ptr<const CMemberRecovery> recovery) { m_recovery = std::move(recovery); }
    const CMemberRecovery* memberRecovery() const { return m_recovery.get(); }

    int nodeCount() const { return int(m_nodeIds.size()); }
    int memberCount() const { return int(m_memberIds.size()); }
    int springCount() const { return int(m_springIds.size()); }
    int cableCount() const { return int(m_cableIds.size()); }
    int diaphragmCount() const { return int(m_diaphragmIds.size()); }
    int plateCount() const { return int(m_plateIds.size()); }
    int stationCount() const { return int(m_stationPositions.size()); }
    // Count of a kind, and the offset of its first entry among all objects (nodes, members, springs, cables,
    // diaphragms, plates).
    int count(Kind kind) const;
    int firstOf(Kind kind) const;

    struct Entry
    {
        Kind kind;
        int index;
    };
    // The object of that identifier; null when the layout has none. Plates meshed for an area
    // share the area's identifier: the first of them.
    const Entry* find(std::uint32_t id) const;
    // The plates that share an identifier (those of an area's mesh, in the mesh's order): the
    // index of the first and how many; 0 plates when none has it.
    int platesOf(std::uint32_t id, int& first) const;

    std::uint32_t nodeId(int i) const { return m_nodeIds[i]; }
    std::uint32_t memberId(int i) const { return m_memberIds[i]; }
    std::uint32_t springId(int i) const { return m_springIds[i]; }
    std::uint32_t cableId(int i) const { return m_cableIds[i]; }
    std::uint32_t diaphragmId(int i) const { return m_diaphragmIds[i]; }
    std::uint32_t plateId(int i) const { return m_plateIds[i]; }
    // Component c of local axis a of plate i, in global terms; its axes as rows; its thickness.
    double plateAxis(int i, int a, int c) const { return m_plateAxes[9 * std::size_t(i) + 3 * a + c]; }
    void plateAxes(int i, double axes[3][3]) const;
    double plateThickness(int i) const { return m_plateThickness[i]; }
    const std::array<int, 4>& plateCorners(int i) const { return m_plateCorners[i]; }
    std::uint32_t id(Kind kind, int i) const;

    // Node position coordinate c (0 X, 1 Y, 2 Z).
    double nodePosition(int i, int c) const { return m_nodePositions[3 * std::size_t(i) + c]; }

    // Stations of member i: how many, the index of its first among all stations, and positions.
    int memberStations(int i) const { return m_stationStart[i + 1] - m_stationStart[i]; }
    int memberFirstStation(int i) const { return m_stationStart[i]; }
    double stationPosition(int i, int k) const { return m_stationPositions[m_stationStart[i] + k]; }
    // Component c of local axis a (0 x, 1 y, 2 z) of member i, in global terms.
    double memberAxis(int i, int a, int c) const { return m_axes[9 * std::size_t(i) + 3 * a + c]; }
    const Section& memberSection(int i) const { return m_sections[i]; }
    // The section of member i at its station k: its own where it does not vary.
    const Section& memberSection(int i, int k) const
    {
        return m_stationSectionStart[i] < 0 ? m_sections[i] : m_stationSections[size_t(m_stationSectionStart[i] + k)];
    }
    bool hasStationSections(int i) const { return m_stationSectionStart[i] >= 0; }

    bool springIsRotational(int i) const { return m_springRotational[i] != 0; }

    double weight() const { return m_weight; }
    double weightCentre(int c) const { return m_centre[c]; }

private:
    void index(std::uint32_t id, Kind kind, int i);

    std::vector<std::uint32_t> m_nodeIds, m_memberIds, m_springIds, m_cableIds, m_diaphragmIds, m_plateIds;
    std::vector<double> m_plateAxes, m_plateThickness;
    std::vector<std::array<int, 4>> m_plateCorners;
    std::vector<double> m_nodePositions;
    std::vector<int> m_stationStart{0};
    std::vector<double> m_stationPositions;
    std::vector<double> m_axes;
    std::vector<Section> m_sections;
    std::vector<int> m_stationSectionStart; // per member, -1 where the section does not vary
    std::vector<Section> m_stationSections;
    std::vector<char> m_springRotational;
    std::unordered_map<std::uint32_t, Entry> m_byId;
    std::unordered_map<std::uint32_t, int> m_sharedPlates; // plates per identifier, where more than one
    std::shared_ptr<const CMemberRecovery> m_recovery;
    double m_weight = 0.0;
    std::array<double, 3> m_centre{};
};
