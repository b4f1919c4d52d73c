#pragma once
// CInfluenceSource: what works out influence lines for the moving-load manager: the response at
// one point of the structure to a unit load (one force unit, down along the vertical axis)
// standing at a load station of a member. The analysis engine provides it
// (CMovingLoadManager::setInfluenceSource); the model library only asks.
//
// Stations: a member of n stations has station k (1 to n) at (k - 1) / (n - 1) of its length from
// its start (a member of one station: at its start).
#include <vector>

class CMember;
class CNode;

class CInfluenceSource
{
public:
    enum ETResponse : int {
        irMemberDisplacement = 0, // translation of a member's axis at a distance, local x y z (1 2 4)
        irMemberForce = 1,        // internal force at a distance: N Vy Vz T My Mz (1 2 4 8 16 32)
        irNodeDisplacement = 2,   // node translation or rotation, global (1 2 4 8 16 32)
        irNodeReaction = 3,       // support reaction at a node, global (1 2 4 8 16 32)
    };

    virtual ~CInfluenceSource() = default;

    // The response to the unit load at each of the stations of the loaded member, in station
    // order; false (and out empty) when it cannot be worked out (an object missing from the
    // model, a model that cannot be analysed).
    virtual bool influence(ETResponse response, const CMember* member, const CNode* node, double distance,
                           int direction, const CMember& loaded, int stations, std::vector<double>& out) = 0;
    // Works out, in one go, what later questions about these loaded members need.
    virtual void prepare(const std::vector<const CMember*>& loaded, int stations) = 0;
    // Forgets what was worked out (the model may have changed).
    virtual void forget() = 0;
};
