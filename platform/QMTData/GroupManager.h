#pragma once
// CGroupManager (theGroupManager): the design groups of the project, in order. Counts and getters
// are 1-based and take a selected-only flag. isMemberGrouped answers from an index of grouped
// members that is rebuilt only after groups or their members changed, so the pick pages may ask
// it for every member of a large model.
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignManager.h"

#include <unordered_map>

class CGroupManager : public TDesignManager<CDesignGroup>
{
public:
    int groups(bool selectedOnly) const { return count(selectedOnly); }
    CDesignGroup* group(int i, bool selectedOnly) const { return at(i, selectedOnly); }
    CDesignGroup* group(const QString& name) const { return byName(name); }
    // 1-based index (among all groups) of the first group that holds the member; 0 for none.
    int isMemberGrouped(const CMember* member) const;
    // The group that holds the member; null for none.
    CDesignGroup* groupOf(const CMember* member) const { return group(isMemberGrouped(member), false); }
    // True when a group's design selected sections its members do not have yet.
    bool hasDesignChanged() const;
    // Each group is selected exactly while one of its members is (the design view works on
    // the groups of the members the user picks).
    void followMemberSelection();

private:
    mutable std::unordered_map<std::uint32_t, int> m_grouped;
    mutable std::uint64_t m_indexGeneration = ~std::uint64_t(0);
    mutable std::uint64_t m_indexMembership = 0;
};

extern CGroupManager& theGroupManager; // a member of the model state, QMTData/ModelState.h
