#pragma once
// TDesignStore: the design objects of one manager (theGroupManager, theMeshManager or
// theConnectionManager) as a store of the undo machinery.
#include "BVUser/ObjectStore.h"
#include "QMTData/DesignManager.h"

template <class T>
class TDesignStore : public CObjectStore
{
public:
    explicit TDesignStore(TDesignManager<T>& manager) : m_manager(manager) {}

    int take(CData* object) override { return m_manager.take(dynamic_cast<T*>(object)); }
    bool put(CData* object, int position) override { return m_manager.insert(dynamic_cast<T*>(object), position); }
    int position(const CData* object) const override { return m_manager.index(dynamic_cast<const T*>(object)); }

private:
    TDesignManager<T>& m_manager;
};
