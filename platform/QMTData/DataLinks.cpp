/*
 * Chains the open scopes of each thread through m_outer, so scopes must close in the reverse of
 * their opening order, as stack objects do; the maps hold plain pointers and free nothing.
 */
#include "QMTData/DataLinks.h"

#include "QMTData/Data.h"

namespace {
thread_local CDataLinks* gActive = nullptr;
}

CDataLinks::CDataLinks() : m_outer(gActive)
{
    gActive = this;
}

CDataLinks::~CDataLinks()
{
    gActive = m_outer;
}

void CDataLinks::add(CData* object)
{
    if (gActive && object)
        gActive->m_objects[object->id()] = object;
}

CData* CDataLinks::find(std::uint32_t id)
{
    if (id == 0)
        return nullptr;
    for (CDataLinks* scope = gActive; scope; scope = scope->m_outer) {
        auto it = scope->m_objects.find(id);
        if (it != scope->m_objects.end())
            return it->second;
    }
    return nullptr;
}
