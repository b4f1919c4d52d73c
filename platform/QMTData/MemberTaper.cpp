#include "QMTData/MemberTaper.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/Member.h"

double fGroupStart = -1;
double fGroupEnd = -1;
double fGroupDepth1 = -1;
double fGroupDepth2 = -1;
double fGroupLength = -1;

std::vector<QPointF> TaperOutline(int type, double L, double start, double end, double d1, double d2)
{
    const double h1 = d1 / 2;
    const double h2 = d2 / 2;
    if ((type == etSingle || type == etSingleHaunch) && end <= start)
        end = L;
    if ((type == etDouble || type == etDoubleHaunch) && (end <= start || end > L / 2))
        end = L / 2;
    switch (type) {
    case etNone:
        return {{0, -h1}, {L, -h1}, {L, h1}, {0, h1}, {0, -h1}};
    case etSingle:
        return {{0, -h1}, {start, -h1}, {end, -h2}, {L, -h2}, {L, h2}, {end, h2}, {start, h1}, {0, h1}, {0, -h1}};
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
    for (CElementIterator it(eeMember, true); it; ++it) {
        if (!static_cast<const CMember*>(*it)->property(1).canTaper())
            return false;
        any = true;
    }
    return any;
}

namespace {
void share(double& group, double value, bool first)
{
    if (first)
        group = value;
    else if (group >= 0 && !equal(group, value))
        group = -1;
}
} // namespace

bool selectedMembersHaveSameTaper()
{
    fGroupStart = fGroupEnd = fGroupDepth1 = fGroupDepth2 = fGroupLength = -1;
    const CMember* first = nullptr;
    for (CElementIterator it(eeMember, true); it; ++it) {
        const auto* m = static_cast<const CMember*>(*it);
        const bool isFirst = first == nullptr;
        if (isFirst)
            first = m;
        else if (m->taperType() != first->taperType())
            return false;
        share(fGroupStart, m->taperStartOffset(), isFirst);
        share(fGroupEnd, m->taperEndOffset(), isFirst);
        share(fGroupDepth1, m->taperDepth(1), isFirst);
        share(fGroupDepth2, m->taperDepth(2), isFirst);
        share(fGroupLength, m->length(), isFirst);
    }
    return first != nullptr;
}
