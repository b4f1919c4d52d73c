#pragma once
// CMemberLoadTransfer: the member loads of the service cases carried from members that are split
// or combined onto the members that take their place, so that the structure stays loaded as it
// was.
//
// Positions are lengths from node 1 of the member that is split (or of the member that the pieces
// are combined into). A point load goes to the piece that holds its position; a uniform or linear
// load is cut at the piece ends (a linear load takes the values between); temperature, wind and
// ice loads act on the whole member and go to every piece. Patterns of concentrated loads are
// not carried: the split or combination is refused.
#include <QString>

#include <memory>
#include <vector>

class CMember;
class CMemberLoad;
class CServiceCase;

class CMemberLoadTransfer
{
public:
    // A member that runs along another from position from to position to; reversed when its
    // node 1 lies at to.
    struct Piece
    {
        const CMember* member = nullptr;
        double from = 0;
        double to = 0;
        bool reversed = false;
    };
    // A new load for a service case.
    struct Placed
    {
        CServiceCase* serviceCase = nullptr;
        std::unique_ptr<CMemberLoad> load;
    };

    // Copies of the loads on whole, spread over the pieces (in order along whole, none reversed).
    // False, with the reason, when a load cannot be carried.
    static bool split(const CMember& whole, const std::vector<Piece>& pieces, std::vector<Placed>& out,
                      QString* reason);
    // Copies of the loads on the pieces, placed on into, which runs along all of them. False,
    // with the reason, when a load cannot be carried.
    static bool combine(const std::vector<Piece>& pieces, const CMember& into, std::vector<Placed>& out,
                        QString* reason);
    // True when the member carries a load in any service case.
    static bool isLoaded(const CMember& member);
};
