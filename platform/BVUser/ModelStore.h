#pragma once
// CModelStore: the model's lists (theModel) as a store of the undo machinery.
#include "BVUser/ObjectStore.h"

class CModelStore : public CObjectStore
{
public:
    int take(CData* object) override;
    bool put(CData* object, int position) override;
    int position(const CData* object) const override;
};
