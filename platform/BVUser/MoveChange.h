#pragma once
// CMoveChange: an object moved from one store to another (a load moved to another load case). The
// object is always in one of the two stores, which own it; the change never does.
#include "BVUser/Change.h"

#include <memory>

class CData;
class CObjectStore;

class CMoveChange : public CChange
{
public:
    // The object has just been moved from position fromAt of from to position toAt of to.
    CMoveChange(std::shared_ptr<CObjectStore> from, int fromAt, std::shared_ptr<CObjectStore> to, int toAt,
                CData* object);

    void undo() override;
    void redo() override;
    ETChangeCode code() const override { return ccModify; }

private:
    std::shared_ptr<CObjectStore> m_from;
    std::shared_ptr<CObjectStore> m_to;
    int m_fromAt;
    int m_toAt;
    CData* m_object;
};
