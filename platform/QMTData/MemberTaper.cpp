/*
 * Computes the outline of a tapered member from plain numbers, and reduces the taper values and
 * lengths of the model's selected members to shared ones. The outline reads nothing from the
 * model. The selection queries walk the selected members afresh on each call and keep nothing
 * between calls; the two that return shared values fold the members one by one through the same
 * helper, seeded by the first member.
 */
#include "QMTData/MemberTaper.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"

std::vector<QPointF> TaperOutline(int type, double L, double start, double end, double d1, double d2)
{
    const double h1 = d1 / 2;
    const double h2 = d2 / 2;
    if ((type == etSingle || type == etSingleHaunch) && end <= start)
        end = L;
    // Both tapers of a symmetric member must fit, so each stops at mid-length at the latest: with
    // L = 240 and start = 20, an end of 150 becomes 120, and the points at end and L - end
    // coincide.
    if ((type == etDouble || type == etDoubleHaunch) && (end <= start || end > L / 2))
        end = L / 2;
    switch (type) {
    case etNone:
        return {{0, -h1}, {L, -h1}, {L, h1}, {0, h1}, {0, -h1}};
    case etSingle:
        return {{0, -h1}, {start, -h1}, {end, -h2}, {L, -h2}, {L, h2}, {end, h2}, {start, h1}, {0, h1}, {0, -h1}};
    // The edge at y = h1 stays straight and the other one moves to give the depth d2: d1 = 10 and
    // d2 = 16 put it at 5 - 16 = -11.
    case etSingleHaunch:
        return {{0, -h1}, {start, -h1}, {end, h1 - d2}, {L, h1 - d2}, {L, h1}, {0, h1}, {0, -h1}};
    case etDouble:
        return {{0, -h1},        {start, -h1},  {end, -h2}, {L - end, -h2}, {L - start, -h1}, {L, -h1}, {L, h1},
                {L - start, h1}, {L - end, h2}, {end, h2},  {start, h1},    {0, h1},          {0, -h1}};
    case etDoubleHaunch:
        return {{0, -h1}, {start, -h1}, {end, h1 - d2}, {L - end, h1 - d2}, {L - start, -h1}, {L, -h1},
                {L, h1},  {0, h1},      {0, -h1}};
    default:
        return {{0, -h1}, {0, h1}};
    }
}

bool selectedMembersCanTaper()
{
    bool any = false;
    for (CElement* e : theModel.elements(eeMember, EScope::Selected)) {
        if (!static_cast<const CMember*>(e)->property(1).canTaper())
            return false;
        any = true;
    }
    return any;
}

namespace {
// Folds one more value into the group. A difference leaves -1, which the test for group >= 0 then
// keeps for good: 100, 100, 120, 100 gives 100, 100, -1, -1. This relies on the values themselves
// not being negative.
void share(double& group, double value, bool first)
{
    if (first)
        group = value;
    else if (group >= 0 && !equal(group, value))
        group = -1;
}
} // namespace

std::optional<STaperShared> selectedMembersSharedTaper()
{
    STaperShared shared;
    const CMember* first = nullptr;
    for (CElement* element : theModel.elements(eeMember, EScope::Selected)) {
        const auto* m = static_cast<const CMember*>(element);
        const bool isFirst = first == nullptr;
        if (isFirst)
            first = m;
        else if (m->taperType() != first->taperType())
            return std::nullopt;
        share(shared.start, m->taperStartOffset(), isFirst);
        share(shared.end, m->taperEndOffset(), isFirst);
        share(shared.depth1, m->taperDepth(1), isFirst);
        share(shared.depth2, m->taperDepth(2), isFirst);
        share(shared.length, m->length(), isFirst);
    }
    if (!first)
        return std::nullopt;
    return shared;
}

double selectedMembersSharedLength()
{
    double length = -1;
    // The initial -1 would read as "they differ", so the first member has to overwrite it.
    bool first = true;
    for (CElement* element : theModel.elements(eeMember, EScope::Selected)) {
        share(length, static_cast<const CMember*>(element)->length(), first);
        first = false;
    }
    return length;
}
