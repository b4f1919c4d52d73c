#pragma once
// CMeshManager (theMeshManager): the design meshes of the project, in order. isPlateMeshed and
// isAreaMeshed answer from an index rebuilt only after meshes or their plates changed. A plate
// that meshing generated for an area counts as meshed when a mesh designs that area.
#include "QMTData/DesignManager.h"
#include "QMTData/DesignMesh.h"

#include <unordered_map>

class CMeshManager : public TDesignManager<CDesignMesh>
{
public:
    int meshes(bool selectedOnly) const { return count(selectedOnly); }
    CDesignMesh* mesh(int i, bool selectedOnly) const { return at(i, selectedOnly); }
    CDesignMesh* mesh(const QString& name) const { return byName(name); }
    // 1-based index of the mesh that holds the plate (or designs its area); 0 for none.
    int isPlateMeshed(const CPlanar* plate) const;
    // True when a mesh designs the area.
    bool isAreaMeshed(const CArea* area) const;
    // True when a mesh holds plates made by hand.
    bool haveMeshesWithManualPlates() const;
    // True when the selected plates of the model lie in one of the mesh planes (XY, YZ, ZX) at one
    // perpendicular coordinate.
    static bool selectedPlatesFormAPlane();
    // True when a mesh's design chose a thickness its plates do not have yet.
    bool hasDesignChanged() const;

private:
    void index() const;

    mutable std::unordered_map<std::uint32_t, int> m_plates;
    mutable std::unordered_map<std::uint32_t, int> m_areas;
    mutable std::uint64_t m_indexGeneration = ~std::uint64_t(0);
    mutable std::uint64_t m_indexMembership = 0;
};

extern CMeshManager theMeshManager;
