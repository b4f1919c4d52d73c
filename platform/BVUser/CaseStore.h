#pragma once
// CCaseStore: the project's load cases (theProject), each kind in its own order, as a store of the
// undo machinery.
#include "BVUser/ObjectStore.h"

class CCaseStore : public CObjectStore
{
public:
    int take(CData* object) override;
    bool put(CData* object, int position) override;
    int position(const CData* object) const override;
};
