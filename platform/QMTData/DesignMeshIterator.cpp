/*
 * Steps a 1-based index through the mesh manager and caches the mesh found there; a null one ends
 * the walk.
 */
#include "QMTData/DesignMeshIterator.h"

#include "QMTData/MeshManager.h"

CDesignMeshIterator::CDesignMeshIterator(bool selectedOnly) : m_selectedOnly(selectedOnly)
{
    reset();
}

CDesignMeshIterator& CDesignMeshIterator::operator++()
{
    m_current = theMeshManager.mesh(++m_index, m_selectedOnly);
    return *this;
}

void CDesignMeshIterator::reset()
{
    m_index = 1;
    m_current = theMeshManager.mesh(m_index, m_selectedOnly);
}
