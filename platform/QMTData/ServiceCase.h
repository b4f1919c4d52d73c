#pragma once
// CServiceCase: a load case that holds loads: static loads of every kind, the moving loads of a
// moving-load case, and the forcing function of a time-history case. It has a load source (which
// building-code combinations use it), the structure's self weight, a live-load pattern number and
// the ASCE 7 wind criteria of wind and ice cases.
//
// The case owns its loads. The copy constructor and assignment copy the case's settings and no
// loads (loads are added and removed on their own); clone() copies the loads as well.
//
// Copy flags (besides those of CLoadCase):
//   103 time steps   104 time increment   105 gamma   106 beta   107 damping
//   108 forcing function   109 time-history type
//   1800 load source   1801 self weight (type and factors)   1802 the moving loads
//   1804 building-code exclusion   1805 wind criteria   1806 live-load pattern
#include <array>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QMTData/ASCE_7_10_WindDesign.h"
#include "QMTData/Direction.h"
#include "QMTData/ForcingFunction.h"
#include "QMTData/LoadCase.h"
#include "QMTData/SlotCounts.h"

class CAreaLoad;
class CAreaSide;
class CAreaSideLoad;
class CElementLoad;
class CLoad;
class CMovingLoad;
class CNodalLoad;
class CNode;
class CRigidDiaphragmLoad;

class CServiceCase : public CLoadCase
{
public:
    enum : int {
        flagTimeSteps = 103,
        flagTimeIncrement = 104,
        flagGamma = 105,
        flagBeta = 106,
        flagDamping = 107,
        flagForcingFunction = 108,
        flagTimeHistoryType = 109,
        flagLoadSource = 1800,
        flagSelfWeight = 1801,
        flagMovingLoads = 1802,
        flagBuildingCode = 1804,
        flagWindDesign = 1805,
        flagLiveLoadPattern = 1806,
    };

    CServiceCase();
    explicit CServiceCase(const QString& name);
    CServiceCase(const CServiceCase& other);
    CServiceCase& operator=(const CServiceCase& other);
    ~CServiceCase() override;

    CData* clone() const override;
    ETLoadCase kind() const override { return lcService; }
    QString defaultNamePrefix() const override { return QStringLiteral("Service Case "); }

    // --- load source and options
    ETLoadSource loadSource() const { return m_source; }
    void setLoadSource(ETLoadSource source);
    bool isWindLoad() const { return IsWindSource(m_source); }
    bool isIceLoad() const { return IsIceSource(m_source); }
    bool isDirectionalSource() const { return IsDirectionalSource(m_source); }
    // Self weight: ETSelfWeight 0 none, 1 along the minus vertical axis, 2 factored per axis.
    int selfWeight() const { return m_selfWeight; }
    void selfWeight(int type);
    double gravityFactor(int axis) const;
    void gravityFactor(double x, double y, double z);
    // The factor of the structure's weight along a global axis, as the analysis applies it.
    double selfWeightFactor(int axis) const;
    int liveLoadPattern() const { return m_pattern; }
    void setLiveLoadPattern(int pattern) { m_pattern = pattern < 0 ? 0 : pattern; }
    bool isLiveLoadPattern() const { return m_source == lsLive && m_pattern > 0; }
    bool isExcludedFromBuildingCode() const { return m_excluded; }
    void excludeFromBuildingCode(bool on) { m_excluded = on; }
    CASCE_7_10_WindDesign& windLoadDesign() { return m_wind; }
    const CASCE_7_10_WindDesign& windLoadDesign() const { return m_wind; }

    // --- time history
    ETTimeHistory timeHistoryType() const { return m_timeHistory; }
    void setTimeHistoryType(int type);
    bool isTimeStep() const override { return m_timeHistory != thNone; }
    int timeSteps() const { return m_timeSteps; }
    void timeSteps(int steps) { m_timeSteps = steps < 1 ? 1 : steps; }
    double timeIncrement() const { return m_timeIncrement; }
    void timeIncrement(double dt) { m_timeIncrement = dt; }
    double gamma() const { return m_gamma; }
    void gamma(double g) { m_gamma = g; }
    double beta() const { return m_beta; }
    void beta(double b) { m_beta = b; }
    double damping() const { return m_damping; }
    void damping(double d) { m_damping = d; }
    CForcingFunction& forcingFunction() { return m_forcing; }
    const CForcingFunction& forcingFunction() const { return m_forcing; }
    void forcingFunction(const CForcingFunction& f) { m_forcing = f; }
    double Ao() const override { return m_forcing.Ao(); }
    double omega() const override { return m_forcing.omega(); }

    // --- loads (indices from 1; with selectedOnly the i-th selected load)
    int loads(bool selectedOnly = false) const;
    int loads(ETLoadKind kind, bool selectedOnly = false) const;
    CLoad* load(ETLoadKind kind, int i, bool selectedOnly = false) const;
    int nodalLoads(bool selectedOnly = false) const;
    CNodalLoad* nodalLoad(int i, bool selectedOnly = false) const;
    // Element kind eeMember or eePlanar (ETElement); other kinds hold no loads.
    int elementLoads(int elementKind, bool selectedOnly = false) const;
    CElementLoad* elementLoad(int elementKind, int i, bool selectedOnly = false) const;
    int areaLoads(bool selectedOnly = false) const;
    CAreaLoad* areaLoad(int i, bool selectedOnly = false) const;
    int areaSideLoads(bool selectedOnly = false) const;
    CAreaSideLoad* areaSideLoad(int i, bool selectedOnly = false) const;
    int rigidDiaphragmLoads(bool selectedOnly = false) const;
    CRigidDiaphragmLoad* rigidDiaphragmLoad(int i, bool selectedOnly = false) const;
    int movingLoads(bool selectedOnly = false) const;
    CMovingLoad* movingLoad(int i, bool selectedOnly = false) const;
    bool haveMovingLoads() const override { return movingLoads() > 0; }

    // Takes ownership of the load and makes this its case; false (the caller keeps it) for a null
    // load or one already held here.
    bool add(CLoad* load);
    // As add, before position (1-based) among the loads of its kind; past the end appends (an
    // undo puts a load back where it was).
    bool insert(CLoad* load, int position);
    // Gives a held load back to the caller (no longer held); null when it is not held here.
    CLoad* take(CLoad* load);
    // Removes and deletes a held load; false when it is not held here.
    bool remove(CLoad* load);
    void removeAllLoads();
    bool contains(const CLoad* load) const;
    // Position from 1 of a held load among the loads of its kind; 0 when not held.
    int index(const CLoad* load) const;
    void selectAllLoads(bool selected);

    // The nodal load at a node with that type and direction, or null.
    CNodalLoad* loadAt(const CNode* node, int type, int direction) const;
    // The side load at an area side with that type and direction, or null.
    CAreaSideLoad* loadAt(const CAreaSide* side, int type, int direction) const;

    // No loads, no self weight and no ground motion: the analysis has nothing to do.
    bool isEmpty() const;

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Fields: 200 the load source's name, 204 the number of loads, 207 the self weight, 328 the
    // time-history summary.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    // The loads follow a new identifier of their case.
    void onIdChanged() override;

private:
    void copySettings(const CServiceCase& other);
    void cloneLoads(ETLoadKind kind, const CServiceCase& from);
    void loadsReordered(int kind) const
    {
        m_positionsValid[size_t(kind)] = false;
        m_selectedCounts[size_t(kind)].valid = false;
    }
    // The loads of a kind with the holes closed and the insertions put off made (insertionsOnly:
    // the holes kept).
    const std::vector<std::unique_ptr<CLoad>>& settled(int kind, bool insertionsOnly = false) const;
    void settleAll() const;
    // The 1-based slot of a load of a kind held in place (not put off); 0 when not held there.
    int slotOf(const CLoad* load) const;

    ETLoadSource m_source = lsDead;
    int m_selfWeight = swNone;
    std::array<double, 3> m_gravity{};
    int m_pattern = 0;
    bool m_excluded = false;
    CASCE_7_10_WindDesign m_wind;
    ETTimeHistory m_timeHistory = thNone;
    int m_timeSteps = 100;
    double m_timeIncrement = 0.01;
    double m_gamma = 0.5;
    double m_beta = 0.25;
    double m_damping = 0.0;
    CForcingFunction m_forcing;
    // The loads of each kind; null in a hole left by a load taken out of the middle. Taking loads
    // out of the middle leaves holes and inserting in the middle is put off (SlotCounts.h), so
    // that a run of them (the loads going with a part of a large model deleted, their undo and
    // redo) neither moves the loads nor numbers them again for each one; the holes are closed and
    // the insertions made in one pass when the loads are next read in order.
    mutable std::array<std::vector<std::unique_ptr<CLoad>>, kLoadKinds> m_loads;
    mutable std::array<std::size_t, kLoadKinds> m_holes{};
    mutable std::array<CSlotCounts, kLoadKinds> m_live; // of the slots, while there are holes
    // The insertions put off, in order, each with its position when it was asked for.
    mutable std::array<std::vector<std::pair<std::unique_ptr<CLoad>, int>>, kLoadKinds> m_pending;
    mutable std::array<std::unordered_set<const CLoad*>, kLoadKinds> m_pendingLoads;
    // Whether each load of a kind knows its slot in the list: numbered on demand and kept while
    // loads are only appended or taken out (a file read adds many loads, each checked for being
    // held already).
    mutable std::array<bool, kLoadKinds> m_positionsValid{};
    // The number of selected loads of each kind, counted once for the selection as it stands
    // (CData::selectionGeneration) and the list as it stands: the commands' state asks for it
    // whenever the program is idle, over lists of a hundred thousand loads. The selected loads
    // themselves are listed once as well when one of them is asked for by its number, so that a
    // walk over them by number is not quadratic.
    struct SelectedCount
    {
        std::uint64_t selection = 0;
        int count = 0;
        bool valid = false;
        bool listed = false;
        std::vector<CLoad*> loads;
    };
    // The kind's entry, counted again when the selection or the list changed since.
    SelectedCount& selectedOf(ETLoadKind kind) const;
    mutable std::array<SelectedCount, kLoadKinds> m_selectedCounts{};
};
