#pragma once
// CResultCase: one set of analysis results of a load case (its static results, or one step, mode
// or envelope of a dynamic analysis), with a CResult for every node, member, spring, cable, rigid diaphragm and plate
// that the analysis saw. The load case owns its result cases (CResultCaseList) and keeps them for its lifetime, so
// windows may hold on to a result case: discarding results (invalidate) empties it and a new analysis fills it again.
//
// Results are only ever valid when every value is a number: setResults refuses values that hold a
// NaN or an infinity, and the case stays invalid.
//
// Extremes over the model (minimumDisplacement, ...) look at all objects with results, or with
// selectedOnly at the selected objects of theModel. The member forces and stresses are found
// together in one walk and kept, so that asking for each of them costs one walk in all. Resultants
// (appliedForceResultant, reactionResultant) are taken about the global origin: forces for directions 1, 2, 4, moments
// for 8, 16, 32.
#include "QMTData/Result.h"
#include "QMTData/ResultTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CBearingPressures;
class CArea;
class CAreaSideResults;
class CData;
class CLoadCase;
class CPlanar;

class CResultCase
{
public:
    // The values of a result case, in the layout's order. Results along the members come either
    // from values at every station, or, with the stations' arrays empty, from the member
    // deformations and loads through the layout's member recovery.
    struct Values
    {
        std::vector<double> nodeDisplacement;    // 6 per node, global
        std::vector<double> nodeReaction;        // 6 per node, global
        std::vector<double> memberEndForce;      // 12 per member: end 1 then end 2, local
        std::vector<double> stationForce;        // 6 per station: N Vy Vz T My Mz
        std::vector<double> stationDisplacement; // 3 per station: translations, local
        std::vector<double> stationRotation;     // 3 per station: rotations, local
        // emsCount per station (ETMemberStress), where the stresses are not those of the station's
        // forces: an envelope's, each the extreme of its own over the enveloped cases. Empty for
        // the others.
        std::vector<double> stationStress;
        std::vector<double> memberDeformation;   // at the ends of members' deformable parts (CMemberRecovery)
        CMemberRecovery::LoadTerms memberLoads;  // the loads along the members, factored
        std::vector<double> springForce;         // 1 per spring
        std::vector<double> springDeformation;   // 1 per spring
        std::vector<double> cableForce;      // 4 per cable: tension at node 1, at node 2, largest, across the weight
        std::vector<double> cableSag;        // 1 per cable: distance below its chord, along the weight
        std::vector<double> cableTension;    // CResultLayout::kCableStations per cable, from node 1 (or none)
        std::vector<double> diaphragmMotion; // 6 per rigid diaphragm: its master node's displacement, global
        std::vector<double> plateForce;      // kPlanarLocations x kPlanarForces per plate (PlanarResults.h)
        // 6 per node, global, for results that move in time (the steps of a time history); empty
        // for the others, whose nodes do not move.
        std::vector<double> nodeVelocity;
        std::vector<double> nodeAcceleration;
        std::array<double, 6> applied{};    // resultant of the applied loads about the origin
        std::array<double, 3> selfWeight{}; // the structure's weight applied along X, Y, Z
        // The reactions' resultant about the origin where it is not the sum of the nodes'
        // reactions: a response case's is each mode's resultant, combined like any modal value
        // (its nodes' combined magnitudes would add up reactions that oppose each other).
        std::array<double, 6> reactionTotal{};
        bool hasReactionTotal = false;
        // The story forces where they are not the sum of the members' (a response case's, worked
        // out mode by mode and combined), for each axis X, Y, Z taken as vertical: 4 per level
        // crossed by members, from the lowest: its elevation, then FX, FY, FZ (global). Empty for
        // the other cases.
        std::array<std::vector<double>, 3> storyForce;
    };

    // Where the values of an envelope came from: the result cases it was taken over (their load
    // case's identifier, time key and name), and for each value of the arrays below (each as long
    // as its array of Values, or empty) the index of its result case among them.
    struct Source
    {
        std::uint32_t loadCase = 0;
        double time = 0.0;
        QString name;
    };
    struct Governing
    {
        std::vector<Source> sources;
        std::vector<std::uint16_t> nodeDisplacement, nodeReaction, memberEndForce, stationForce, stationDisplacement,
            stationRotation, stationStress, springForce, springDeformation, cableForce, cableSag, cableTension,
            diaphragmMotion, plateForce;
    };
    // The arrays of Values that an envelope takes value by value, each with its array of Governing.
    using ValueArray = std::vector<double> Values::*;
    using SourceArray = std::vector<std::uint16_t> Governing::*;
    static constexpr int kEnvelopeArrays = 14;
    static const std::pair<ValueArray, SourceArray> envelopeArrays[kEnvelopeArrays];

    CResultCase(CLoadCase* owner, double time, ETResultCase type, ETResultTime timeType);
    CResultCase(const CResultCase&) = delete;
    CResultCase& operator=(const CResultCase&) = delete;
    ~CResultCase();

    // --- what the case is
    CLoadCase* owner() const { return m_owner; }
    const QString& name() const { return m_name; }
    ETResultCase type() const { return m_type; }
    ETResultTime timeType() const { return m_timeType; }
    double time() const { return m_time; }
    // The name of the case's time: the row of ResultTimeName, or "Time = t" for a time step.
    QString timeName() const;
    // Design and seismic categories of the owning case when it was analysed.
    int combinationType() const { return m_combinationType; }
    int seismicType() const { return m_seismicType; }
    // Plates of the case rest on the ground and carry bearing pressures.
    bool hasBearingPressures() const { return m_bearingPressures; }
    // The bearing pressures of the case's plates, worked out on first use and kept with the
    // results; null when the case holds none.
    const CBearingPressures* bearingPressures() const;

    // --- filling and discarding
    // Takes the results of an analysis. False, with the case left invalid, when the values do not
    // fit the layout or hold a value that is not a number.
    bool setResults(const QString& name, std::shared_ptr<const CResultLayout> layout, Values values,
                    int combinationType = 0, int seismicType = 0, bool bearingPressures = false);
    // Gives valid results the result cases each value came from (an envelope's); false, with
    // nothing kept, when an array's length or an index does not fit.
    bool setGoverning(Governing governing);
    // Null for results that are not an envelope's.
    const Governing* governing() const { return m_governing.get(); }
    // The result case value i of an array came from; null when it is not known.
    const Source* governingSource(SourceArray array, std::size_t i) const;
    // Discards the results (the case stays, empty and invalid).
    void invalidate();
    bool isValid() const { return m_valid; }

    // --- results
    const CResultLayout* layout() const { return m_layout.get(); }
    const std::shared_ptr<const CResultLayout>& sharedLayout() const { return m_layout; }
    const Values& values() const { return m_values; }
    // The result of an object (by the object or its identifier); null when the case is invalid or
    // the object has none.
    CResult* result(const CData* object) const;
    CResult* result(std::uint32_t id) const;
    // The result of plate k (from 0, in the order of the area's mesh) of the plates the analysis
    // meshed the area of that identifier into (they report under the area's identifier, one after
    // the other); null when there is none. Given the plate as the model meshes the area now
    // (CModel::meshed_planar), null too when its corners are not where the analysis had them: the
    // area was meshed again since.
    CResult* meshedPlateResult(std::uint32_t areaId, int k, const CPlanar* asMeshed = nullptr) const;
    // What side `side` of an area (1-based: the boundary edge from vertex `side`, CArea::areaSide)
    // passes in the case, worked out from the area's plates once and kept while the side stays
    // where it is; null when the case is invalid or the area has no such side. Empty
    // (CAreaSideResults::valid false) when no plate of the area has results along it.
    const CAreaSideResults* areaSideResults(const CArea& area, int side) const;
    int results() const { return int(m_results.size()); }
    CResult* resultAt(int i) const;

    // --- extremes (displacements of nodes, or of the selected members when members but no nodes
    // are selected; reactions of nodes; internal forces, stresses and drifts of members; forces
    // of translational springs and moments of rotational ones)
    double minimumDisplacement(int dir, bool selectedOnly) const;
    double maximumDisplacement(int dir, bool selectedOnly) const;
    double minimumReaction(int dir, bool selectedOnly) const;
    double maximumReaction(int dir, bool selectedOnly) const;
    double minimumMemberResult(int dir, bool selectedOnly) const;
    double maximumMemberResult(int dir, bool selectedOnly) const;
    double minimumMemberStressResult(int kind, bool selectedOnly) const;
    double maximumMemberStressResult(int kind, bool selectedOnly) const;
    double minimumMemberDrift(int dir, bool selectedOnly) const;
    double maximumMemberDrift(int dir, bool selectedOnly) const;
    // found tells whether any spring of the kind took part.
    double minimumSpringForceResult(bool selectedOnly, bool& found) const;
    double maximumSpringForceResult(bool selectedOnly, bool& found) const;
    double minimumSpringMomentResult(bool selectedOnly, bool& found) const;
    double maximumSpringMomentResult(bool selectedOnly, bool& found) const;
    // Plates: a stress (ETPlanarStress, the plate's axes) over every location and both faces (the
    // middle plane lies between them), and a force per length (ETPlanarForce, the plate's axes)
    // over every location.
    double minimumPlanarStressResult(int stress, bool selectedOnly) const;
    double maximumPlanarStressResult(int stress, bool selectedOnly) const;
    double minimumPlanarForceResult(int force, bool selectedOnly) const;
    double maximumPlanarForceResult(int force, bool selectedOnly) const;
    // The bearing pressure at the corners of the plates that rest on springs.
    double minimumPlanarBearingPressureResult(bool selectedOnly) const;
    double maximumPlanarBearingPressureResult(bool selectedOnly) const;
    // Cables: the tension and the axial stress (tension over the section's area) along them.
    double minimumCableForce(bool selectedOnly) const;
    double maximumCableForce(bool selectedOnly) const;
    double minimumCableStress(bool selectedOnly) const;
    double maximumCableStress(bool selectedOnly) const;

    // Area sides: a force (moment) per length of a kind (CAreaSideResults::ETKind) at the points
    // along the sides, and the sides' resultants, over the sides of the meshed areas with results
    // (or the selected sides).
    double minimumAreaUnitForce(int kind, bool selectedOnly) const;
    double maximumAreaUnitForce(int kind, bool selectedOnly) const;
    double minimumAreaResultant(int kind, bool selectedOnly) const;
    double maximumAreaResultant(int kind, bool selectedOnly) const;

    // --- statics
    double appliedForceResultant(int dir) const;
    double reactionResultant(int dir) const;
    // |applied + reaction| relative to the largest applied or reaction resultant of the same kind
    // (forces or moments; moments also against the largest force times the model's size); 0 when
    // nothing acts.
    double RelativeStaticsError(int dir) const;
    // Whether the reactions should balance the applied loads: static results (first or second
    // order, or found by iteration), not a mode shape, a response-spectrum sum, a time step (whose
    // inertia and damping forces are not applied loads) or an envelope.
    bool hasStaticsCheck() const
    {
        return m_type != ercModeShape
            && (m_timeType == ertFirstOrder || m_timeType == ertSecondOrder || m_timeType == ertNonlinear);
    }
    // The structure's weight that the case applies along X (1), Y (2) or Z (4), and the
    // coordinate of the structure's centre of weight along that axis.
    double selfWeight(int dir) const;
    double selfWeightLocation(int dir) const;

private:
    struct Extreme;
    // The extremes of every member force and stress, found in one walk over the members and kept
    // until the results or (for the selected members) the selection change.
    struct MemberSummary;
    const MemberSummary& memberSummary(bool selectedOnly) const;
    template <class Value>
    void scan(CResultLayout::Kind kind, bool selectedOnly, Extreme& e, Value value) const;
    Extreme displacements(int dir, bool selectedOnly) const;
    Extreme reactions(int dir, bool selectedOnly) const;
    template <class Value>
    Extreme memberStations(bool selectedOnly, Value value) const;
    Extreme springs(bool rotational, bool selectedOnly, bool& found) const;
    Extreme planarStresses(int stress, bool selectedOnly) const;
    Extreme planarForces(int force, bool selectedOnly) const;
    Extreme planarBearingPressures(bool selectedOnly) const;
    Extreme cables(bool stress, bool selectedOnly) const;
    Extreme areaSides(int kind, bool resultant, bool selectedOnly) const;

    CLoadCase* m_owner;
    double m_time;
    ETResultCase m_type;
    ETResultTime m_timeType;
    QString m_name;
    int m_combinationType = 0;
    int m_seismicType = 0;
    bool m_bearingPressures = false;
    bool m_valid = false;
    std::shared_ptr<const CResultLayout> m_layout;
    Values m_values;
    std::unique_ptr<Governing> m_governing;
    std::vector<CResult> m_results;
    // Of all members and of the selected ones.
    mutable std::unique_ptr<MemberSummary> m_memberSummary[2];
    mutable std::unique_ptr<CBearingPressures> m_bearing;
    // The area sides' results worked out so far.
    struct SideCache;
    mutable std::unique_ptr<SideCache> m_sides;
};
