#pragma once
// Results along the members of a linear analysis (CMemberRecovery) from the analysis's member
// elements: internal forces by equilibrium from the start force and the span loads, displacements
// by integrating the strains from the start of the deformable part, and the true extremes of the
// internal forces. Between the points where a load starts, ends or acts, each internal force is a
// polynomial of degree three at most: its extremes are at the ends of those pieces (both sides of
// a point load) or where its derivative vanishes.
//
// A member that passes through nodes along its length is analysed as several elements, one between
// each pair of its nodes; its results read along the whole member as one. A case keeps the forces
// at the start and end of every element after the first of such a member (the member's own end
// forces are those at its ends).
#include "QMTData/MemberRecovery.h"
#include "QMTEngineering/fea/FrameElement.h"
#include "QMTEngineering/fea/SpanLoads.h"

#include <vector>

class CFrameRecovery : public CMemberRecovery
{
public:
    // The span loads of one load case: per element an index into the list, -1 for none.
    class CaseLoads : public CMemberRecovery::Loads
    {
    public:
        std::vector<CSpanLoads> loads;
        std::vector<int> index;

        const CSpanLoads* of(int element) const
        {
            return element < int(index.size()) && index[element] >= 0 ? &loads[index[element]] : nullptr;
        }
    };

    // The analysed elements, member by member (CFrameElement::member), and where each member's
    // elements start in that list (then their total), and each member's length.
    std::vector<CFrameElement> members;
    std::vector<int> firstElement{0};
    std::vector<double> memberLength;

    int memberCount() const { return int(firstElement.size()) - 1; }
    // The element of a member that holds x (the earlier one at a node between two).
    int elementAt(int member, double x) const;

    // Numbers the elements whose deformation a case keeps (those with released or semi-rigid
    // ends; the others' follows from their nodes' displacements), and those whose end forces it
    // keeps (every element of a member after its first): slot of each element, -1 for none.
    void numberDeformations();
    int deformationSlot(int element) const { return mSlot[element]; }
    int forceSlot(int element) const { return mForceSlot[element] < 0 ? -1 : mSlots + mForceSlot[element]; }
    // Nodes from userNodes on are hidden nodes inside members (CAnalysisModel::hiddenNodes): a
    // case keeps their displacements after the elements' deformations and forces, 6 per node.
    void setHiddenNodes(int userNodes, int hidden)
    {
        mUserNodes = userNodes;
        mHidden = hidden;
    }
    std::size_t hiddenNodeSlot() const { return 12 * std::size_t(mSlots + mForceSlots); }
    std::size_t memberDeformationSize() const override { return hiddenNodeSlot() + 6 * std::size_t(mHidden); }

    void forces(const Case& c, int member, double x, double out[6]) const override;
    void displacements(const Case& c, int member, double x, double translation[3], double rotation[3]) const override;
    void displacementsAlong(const Case& c, int member, const double* x, int count, double* translations,
                            double* rotations) const override;
    void forceRange(const Case& c, int member, double lo[6], double hi[6]) const override;

private:
    // The element's loads in the case: those of its one term, or the factored terms summed into scratch.
    const CSpanLoads* loadsOf(const Case& c, int element, CSpanLoads& scratch) const;
    CFrameElement::Recovery recovery(const Case& c, int element, const CFrameElement::Vector12d& u) const;
    CFrameElement::Vector12d nodeDisplacements(const Case& c, int element) const;

    void elementForceRange(const Case& c, int element, double lo[6], double hi[6]) const;

    std::vector<int> mSlot, mForceSlot;
    int mSlots = 0, mForceSlots = 0;
    int mUserNodes = 0, mHidden = 0;
};
