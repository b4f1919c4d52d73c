#pragma once
// Results along the members of a linear analysis (CMemberRecovery) from the analysis's member
// elements: internal forces by equilibrium from the start force and the span loads, displacements
// by integrating the strains from the start of the deformable part, and the true extremes of the
// internal forces. Between the points where a load starts, ends or acts, each internal force is a
// polynomial of degree three at most: its extremes are at the ends of those pieces (both sides of
// a point load) or where its derivative vanishes.
#include "QMTData/MemberRecovery.h"
#include "QMTEngineering/fea/FrameElement.h"
#include "QMTEngineering/fea/SpanLoads.h"

#include <vector>

class CFrameRecovery : public CMemberRecovery
{
public:
    // The span loads of one load case: per member an index into the list, -1 for none.
    class CaseLoads : public CMemberRecovery::Loads
    {
    public:
        std::vector<CSpanLoads> loads;
        std::vector<int> index;

        const CSpanLoads* of(int member) const
        {
            return member < int(index.size()) && index[member] >= 0 ? &loads[index[member]] : nullptr;
        }
    };

    // The analysed members, by member index.
    std::vector<CFrameElement> members;

    // Numbers the members whose deformation a case keeps (those with released ends; the others'
    // follows from their nodes' displacements): slot of each member, -1 for none.
    void numberDeformations();
    int deformationSlot(int member) const { return mSlot[member]; }
    std::size_t memberDeformationSize() const override { return 12 * std::size_t(mSlots); }

    void forces(const Case& c, int member, double x, double out[6]) const override;
    void displacements(const Case& c, int member, double x, double translation[3], double rotation[3]) const override;
    void forceRange(const Case& c, int member, double lo[6], double hi[6]) const override;

private:
    // The member's loads in the case: those of its one term, or the factored terms summed into scratch.
    const CSpanLoads* loadsOf(const Case& c, int member, CSpanLoads& scratch) const;
    CFrameElement::Recovery recovery(const Case& c, int member, const CFrameElement::Vector12d& u) const;
    CFrameElement::Vector12d nodeDisplacements(const Case& c, int member) const;

    std::vector<int> mSlot;
    int mSlots = 0;
};
