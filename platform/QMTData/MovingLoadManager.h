#pragma once
// CMovingLoadManager (theMovingLoadManager): the user's trucks of the project and the number of
// load positions per member at which the analysis places a moving truck. The trucks are saved
// with the project.
//
// It also answers influence lines: the response at a point of the structure (a member at a
// distance from its start, or a node) to a unit load standing at a station of a loaded member.
// A loaded member has steppingPoints() stations, the first at its start and the last at its end.
// The answers come from the influence source the analysis engine installs; they are worked out
// for a whole loaded member at once and kept while an InfluenceScope is open (a scope that names
// the loaded members works them all out together). Without a source, or when the model cannot
// be analysed, an answer is NaN.
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CInfluenceSource;
class CMember;
class CNode;
class CTruck;
class ibfstream;
class obfstream;

class CMovingLoadManager
{
public:
    CMovingLoadManager();
    ~CMovingLoadManager();
    CMovingLoadManager(const CMovingLoadManager&) = delete;
    CMovingLoadManager& operator=(const CMovingLoadManager&) = delete;

    int truckCount() const { return int(m_trucks.size()); }
    // Truck i from 1; null when out of range.
    CTruck* truck(int i) const;
    // The user truck of that exact name, or null.
    CTruck* truck(const QString& name) const;
    // Takes ownership of the truck; false (the caller keeps it) when it is null or already here.
    bool addTruck(CTruck* truck);
    // Removes and deletes truck i from 1; false when out of range.
    bool removeTruck(int i);
    void removeAllTrucks();

    // Load positions per member, 1 to 1000.
    int steppingPoints() const { return m_steppingPoints; }
    void setSteppingPoints(int points);

    // --- influence lines (station from 1; see above)
    // Translation of the member's axis at distance (internal length from its start) along local x,
    // y or z (direction 1, 2, 4); with magnitude its size.
    double memberDisplacementInfluence(const CMember* member, double distance, int direction, const CMember* loaded,
                                       int station, bool magnitude = false) const;
    // Internal force of the member at distance: N, Vy, Vz, T, My, Mz (direction 1 to 32).
    double memberForceInfluence(const CMember* member, double distance, int direction, const CMember* loaded,
                                int station) const;
    // The node's displacement (global, direction 1 to 32).
    double nodalDisplacementInfluence(const CNode* node, int direction, const CMember* loaded, int station) const;
    // The support reaction at the node (global, direction 1 to 32).
    double nodalForceInfluence(const CNode* node, int direction, const CMember* loaded, int station) const;

    // While a scope is open, influence answers are worked out once per loaded member and kept;
    // opening and closing one forgets what was kept.
    class InfluenceScope
    {
    public:
        explicit InfluenceScope(const std::vector<const CMember*>& loaded = {});
        ~InfluenceScope();
        InfluenceScope(const InfluenceScope&) = delete;
        InfluenceScope& operator=(const InfluenceScope&) = delete;
    };
    // The analysis engine's influence source (null: none); not owned.
    static void setInfluenceSource(CInfluenceSource* source) { s_influence = source; }
    static CInfluenceSource* influenceSource() { return s_influence; }

    void swap(CMovingLoadManager& other)
    {
        m_trucks.swap(other.m_trucks);
        std::swap(m_steppingPoints, other.m_steppingPoints);
    }
    // Back to no trucks and the default stepping (a new project).
    void clear();
    void write(obfstream& out) const;
    // Replaces the trucks by those of the stream; on a failed stream nothing is changed.
    bool read(ibfstream& in);
    bool isEqual(const CMovingLoadManager& other) const;

private:
    double influenceAt(int response, const CMember* member, const CNode* node, double distance, int direction,
                       const CMember* loaded, int station) const;

    std::vector<std::unique_ptr<CTruck>> m_trucks;
    int m_steppingPoints = 10;
    inline static CInfluenceSource* s_influence = nullptr;
};

extern CMovingLoadManager& theMovingLoadManager; // a member of the model state, QMTData/ModelState.h
