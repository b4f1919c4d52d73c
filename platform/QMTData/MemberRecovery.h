#pragma once
// CMemberRecovery: results along members between their ends, worked out when they are asked for.
// A result case keeps per member only its end forces and its deformation at the ends of its
// deformable part, and per load case the loads along the members; the analysis that filled the
// case supplies the recovery that turns these into internal forces and displacements anywhere
// along a member, and into the true extremes of each internal force (between result stations too).
//
// The layout of the result cases holds the recovery (CResultLayout::memberRecovery); member
// indices are the layout's. The loads are the analysis's own (Loads, opaque here); a combination
// holds the factored loads of the cases it sums.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CMemberRecovery
{
public:
    // The loads along the members of one analysed load case.
    class Loads
    {
    public:
        virtual ~Loads();
    };
    // Factored loads: one term for an analysed case, one per summed case for a combination.
    using LoadTerms = std::vector<std::pair<double, std::shared_ptr<const Loads>>>;

    // What a result case holds that the results along members derive from.
    struct Case
    {
        const double* nodeDisplacement = nullptr;  // 6 per node, global
        const double* memberEndForce = nullptr;    // 12 per member, local
        const double* memberDeformation = nullptr; // 12 per member that keeps it, local
        const LoadTerms* loads = nullptr;
    };

    virtual ~CMemberRecovery();

    // Entries of a case's member deformations: 12 for each member whose deformation does not
    // follow from the displacements of its nodes (a member with released ends).
    virtual std::size_t memberDeformationSize() const = 0;

    // Internal forces (N Vy Vz T My Mz, as CResult::force) at x from the member's start.
    virtual void forces(const Case& c, int member, double x, double out[6]) const = 0;
    // Translations and rotations of the member's axis at x, local axes.
    virtual void displacements(const Case& c, int member, double x, double translation[3],
                               double rotation[3]) const = 0;
    // The same at count places x (ascending) at once, 3 translations and 3 rotations per place; a
    // recovery that follows the axis from place to place does the member's work once.
    virtual void displacementsAlong(const Case& c, int member, const double* x, int count, double* translations,
                                    double* rotations) const;
    // The smallest and largest value of each internal force over the whole member.
    virtual void forceRange(const Case& c, int member, double lo[6], double hi[6]) const = 0;
};
