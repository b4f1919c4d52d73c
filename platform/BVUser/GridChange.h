#pragma once
// An edit of the drawing grids (added, removed, renamed, moved, shown or hidden ...): the grids
// as they were before and after. Undo and redo put one or the other in place, in theGridManager
// and in the controller's copy of the grids last recorded, so the next edit is compared with what
// the user now sees.
#include "BVUser/Change.h"
#include "QMTCore/GridManager.h"

class CGridChange : public CChange
{
public:
    CGridChange(CGridManager before, CGridManager after, CGridManager* recorded)
        : m_before(std::move(before)), m_after(std::move(after)), m_recorded(recorded)
    {
    }

    void undo() override { restore(m_before); }
    void redo() override { restore(m_after); }
    ETChangeCode code() const override { return ccModify; }

private:
    void restore(const CGridManager& grids)
    {
        theGridManager = grids;
        if (m_recorded)
            *m_recorded = grids;
    }

    CGridManager m_before;
    CGridManager m_after;
    CGridManager* m_recorded;
};
