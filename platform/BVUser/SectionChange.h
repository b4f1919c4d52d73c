#pragma once
// An edit of one of the model's own (custom) sections, by its number in the model's list: the
// section as it was before and after. Undo and redo put one or the other in place. The members
// keep sections of their own, so nothing else changes with it.
#include "BVUser/Change.h"
#include "QMTData/Model.h"
#include "QMTData/Property.h"

class CSectionChange : public CChange
{
public:
    CSectionChange(int index, CProperty before, CProperty after)
        : m_index(index), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void undo() override { restore(m_before); }
    void redo() override { restore(m_after); }
    ETChangeCode code() const override { return ccModify; }

private:
    void restore(const CProperty& section)
    {
        if (CProperty* kept = theModel.property(m_index))
            *kept = section;
    }

    int m_index;
    CProperty m_before;
    CProperty m_after;
};
