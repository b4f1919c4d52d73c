#pragma once
// CCombineMembers: finds whether members form one straight chain (node to node, no branch, no
// gap), gives the chain in order, and combines it into one member that passes through the joints
// as exposed sub-nodes.
//
// chainOnly: the combiner is asked only for the chain (graphs, moving-load paths, design chains);
// otherwise it is to combine them, and the members must also be fit to become one member: the
// same section, material and member options, no taper, and nothing at the inner joints (end
// releases, end zones, semi-rigid ends) that one member could not keep. includeRigid: rigid links
// and drag struts may be part of the chain (never of a combination).
#include "QMTData/Member.h"
#include "toolkit/core/PointerArray.h"

#include <QString>

#include <vector>

// Answers of CanCombine.
enum ETCombine : int {
    ecCanCombine = 0,
    ecTooFew = 1,       // fewer members than a chain needs (one to find a chain, two to combine)
    ecNotConnected = 2, // a gap, a member without nodes, or a closed ring
    ecBranched = 3,     // three or more of the members meet at a node
    ecNotStraight = 4,  // the chain bends or folds back
    ecReversed = 5,     // a member runs against the chain (asked for with sameDirection)
    ecNotCombinable = 6 // the members could not become one member (see above)
};

class CCombineMembers
{
public:
    // Over the model's selected members, in model order.
    CCombineMembers(bool chainOnly, bool includeRigid);
    // Over the given members (the array does not hand over ownership); rigid links and drag
    // struts may take part in a chain that is only to be found.
    CCombineMembers(const TPointerArray<CMember>& members, bool chainOnly);
    explicit CCombineMembers(const std::vector<CMember*>& members, bool chainOnly = false);

    // ecCanCombine when the members form one chain; sameDirection: each member must also run
    // along the chain from its node 1 to its node 2.
    ETCombine CanCombine(bool sameDirection);
    // The members in order along the chain (after a successful CanCombine; empty otherwise). The
    // chain starts at the end where the first member in chain order has its node 1 when the
    // members allow it.
    TPointerArray<const CMember> GetChain() const;
    const std::vector<CMember*>& chain() const { return m_chain; }
    // Replaces the chain by one member through its joints, with the loads of the pieces, as one
    // undo step ("Combine Members"); false, with the reason, when refused.
    bool CombineMembers(QString* reason = nullptr);
    // The member that CombineMembers made (null before).
    CMember* combined() const { return m_combined; }

private:
    ETCombine findChain();

    std::vector<CMember*> m_members;
    bool m_chainOnly = false;
    bool m_includeRigid = false;
    std::vector<CMember*> m_chain;
    std::vector<bool> m_reversed; // per chain member: runs from the chain's end towards its start
    CMember* m_combined = nullptr;
};
