/*
 * Answers membership, pending-design and selection questions by walking the unfiltered group list;
 * the membership lookup alone keeps a cache, keyed by member id.
 */
#include "QMTData/GroupManager.h"

#include "QMTData/Member.h"

int CGroupManager::isMemberGrouped(const CMember* member) const
{
    if (!member)
        return 0;
    if (m_indexGeneration != generation() || m_indexMembership != CDesignGroup::membershipGeneration()) {
        m_grouped.clear();
        // Counting down lets lower numbers overwrite higher ones: a member in groups 2 and 5 is
        // stored as 5, then as 2.
        for (int i = groups(false); i >= 1; --i) // the first group that holds a member wins
            for (std::uint32_t id : group(i, false)->memberIds())
                m_grouped[id] = i;
        m_indexGeneration = generation();
        m_indexMembership = CDesignGroup::membershipGeneration();
    }
    auto it = m_grouped.find(member->id());
    return it == m_grouped.end() ? 0 : it->second;
}

bool CGroupManager::hasDesignChanged() const
{
    for (int i = 1; i <= groups(false); ++i)
        if (group(i, false)->hasDesignChanged())
            return true;
    return false;
}

void CGroupManager::followMemberSelection()
{
    for (int i = 1; i <= groups(false); ++i) {
        CDesignGroup* g = group(i, false);
        bool any = false;
        // Stops at the first selected member; an empty group leaves the flag false and is
        // unselected.
        for (int k = 1; k <= g->members() && !any; ++k)
            any = g->member(k)->isSelected();
        if (any)
            g->select();
        else
            g->unSelect();
    }
}
