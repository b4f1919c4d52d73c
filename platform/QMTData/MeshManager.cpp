/*
 * Finds the design mesh that holds a plate or designs an area, and tells which meshes have a
 * thickness the model lacks. The lookups use two maps from identifier to 1-based mesh position,
 * rebuilt on demand. The marks for typed thicknesses are kept by mesh identifier, apart from those
 * maps, and last until the set of meshes is cleared or swapped. The selection functions use
 * neither: they read the selection state of plates and areas directly.
 */
#include "QMTData/MeshManager.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Area.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"

void CMeshManager::index() const
{
    // Both counters must match: a change in the manager's list shifts the stored positions, while
    // a change in what the meshes hold makes the identifiers stale.
    if (m_indexGeneration == generation() && m_indexMembership == CDesignMesh::membershipGeneration())
        return;
    m_plates.clear();
    m_areas.clear();
    for (int i = meshes(false); i >= 1; --i) { // the first mesh wins
        const CDesignMesh* m = mesh(i, false);
        for (std::uint32_t id : m->plateIds())
            m_plates[id] = i;
        if (m->areaParentId() != 0)
            m_areas[m->areaParentId()] = i;
    }
    m_indexGeneration = generation();
    m_indexMembership = CDesignMesh::membershipGeneration();
}

int CMeshManager::isPlateMeshed(const CPlanar* plate) const
{
    if (!plate)
        return 0;
    index();
    // Direct membership goes before the area: a plate held by mesh 3 whose area is designed by
    // mesh 1 answers 3.
    if (auto it = m_plates.find(plate->id()); it != m_plates.end())
        return it->second;
    if (plate->areaOwner() != 0)
        if (auto it = m_areas.find(plate->areaOwner()); it != m_areas.end())
            return it->second;
    return 0;
}

bool CMeshManager::isAreaMeshed(const CArea* area) const
{
    if (!area)
        return false;
    index();
    return m_areas.count(area->id()) > 0;
}

bool CMeshManager::hasDesignChanged() const
{
    for (int i = 1; i <= meshes(false); ++i)
        if (hasDesignChanged(*mesh(i, false)))
            return true;
    return false;
}

bool CMeshManager::hasDesignChanged(const CDesignMesh& mesh) const
{
    // A typed mark alone is not a change; it counts only while the thicknesses differ, so the mark
    // can stay in the set after they agree again.
    return mesh.hasDesignChanged() || (m_typedThickness.count(mesh.id()) > 0 && mesh.thicknessDiffersFromModel());
}

void CMeshManager::designChange(const std::vector<CDesignMesh*>& meshes)
{
    // Null entries and meshes this manager does not hold are passed over.
    for (const CDesignMesh* m : meshes)
        if (m && contains(m))
            m_typedThickness.insert(m->id());
}

void CMeshManager::clear()
{
    TDesignManager::clear();
    m_typedThickness.clear();
}

void CMeshManager::swap(TDesignManager<CDesignMesh>& other)
{
    TDesignManager::swap(other);
    // The marks belong to the meshes just handed over, and a base-class manager has no place to
    // receive them.
    m_typedThickness.clear();
}

bool CMeshManager::haveMeshesWithManualPlates() const
{
    for (int i = 1; i <= meshes(false); ++i)
        if (mesh(i, false)->plates() > 0)
            return true;
    return false;
}

bool CMeshManager::selectedPlatesFormAPlane()
{
    const int n = theModel.elements(eePlanar, EScope::Selected).size();
    if (n < 1)
        return false;
    double at = 0.0;
    const auto* first = static_cast<const CPlanar*>(theModel.element(eePlanar, 1, EScope::Selected));
    const int plane = CDesignMesh::FindMeshPlane(*first, &at);
    // A skew plate has no common plane to compare others with, so it passes only when selected
    // alone.
    if (plane == empSkew)
        return n == 1;
    for (int i = 2; i <= n; ++i) {
        double other = 0.0;
        const auto* p = static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::Selected));
        // The plane has to match exactly, the perpendicular coordinate only within the tolerance
        // of equal.
        if (CDesignMesh::FindMeshPlane(*p, &other) != plane || !equal(other, at))
            return false;
    }
    return true;
}

void CMeshManager::followPlateSelection()
{
    for (int i = 1; i <= meshes(false); ++i) {
        CDesignMesh* m = mesh(i, false);
        const CArea* area = m->areaParent();
        if (m->hasSelectedPlates() || (area && area->isSelected()))
            m->select();
        else
            m->unSelect();
    }
}
