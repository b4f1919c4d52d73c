/*
 * Fills the displacements at many places with one call per place; place k writes entries 3k to 3k
 * + 2 of both output arrays.
 */
#include "QMTData/MemberRecovery.h"

CMemberRecovery::Loads::~Loads() = default;
CMemberRecovery::~CMemberRecovery() = default;

void CMemberRecovery::displacementsAlong(const Case& c, int member, const double* x, int count, double* translations,
                                         double* rotations) const
{
    for (int k = 0; k < count; ++k)
        displacements(c, member, x[k], translations + 3 * k, rotations + 3 * k);
}
