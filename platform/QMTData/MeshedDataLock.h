#pragma once
// CMeshedDataLock: the meshed nodes and plates of the model stay as they are for a scope (see
// CModel::meshed_lockData), and are let go when the scope is left, by its end, an early return
// or an exception. Locks nest.
//
//     {
//         const CMeshedDataLock meshed;
//         ... read theModel.meshed_planar(i) ...
//     }
#include "QMTData/Model.h"

class CMeshedDataLock
{
public:
    explicit CMeshedDataLock(const CModel& model = theModel) : m_model(model) { m_model.meshed_lockData(); }
    ~CMeshedDataLock() { m_model.meshed_unlockData(); }
    CMeshedDataLock(const CMeshedDataLock&) = delete;
    CMeshedDataLock& operator=(const CMeshedDataLock&) = delete;

private:
    const CModel& m_model;
};
