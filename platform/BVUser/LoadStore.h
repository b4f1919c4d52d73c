#pragma once
// CLoadStore: the loads of one service case, each kind in its own order, as a store of the undo
// machinery.
#include "BVUser/ObjectStore.h"

class CServiceCase;

class CLoadStore : public CObjectStore
{
public:
    explicit CLoadStore(CServiceCase* lc) : m_case(lc) {}

    int take(CData* object) override;
    bool put(CData* object, int position) override;
    int position(const CData* object) const override;

private:
    CServiceCase* m_case;
};
