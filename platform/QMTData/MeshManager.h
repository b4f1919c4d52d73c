#pragma once
// CMeshManager (theMeshManager): the design meshes of the project, in order. isPlateMeshed and
// isAreaMeshed answer from an index rebuilt only after meshes or their plates changed. A plate
// that meshing generated for an area counts as meshed when a mesh designs that area.
#include "QMTData/DesignManager.h"
#include "QMTData/DesignMesh.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    // The mesh's design thickness is not its plates' yet: a design chose it, or it was typed by
    // hand (designChange).
    bool hasDesignChanged(const CDesignMesh& mesh) const;
    // The design thickness of the meshes was typed by hand: from now on, whenever it is not their
    // plates' thickness, it is a design change that Synchronize Design Changes carries to the
    // model, with or without a design. An undo that puts the old thickness back ends it by itself.
    void designChange(const std::vector<CDesignMesh*>& meshes);
    // Each mesh is selected exactly while one of its plates, or its area, is.
    void followPlateSelection();

    // A new set of meshes forgets the thicknesses typed for the old ones.
    void clear();
    void swap(TDesignManager<CDesignMesh>& other);

private:
    void index() const;

    // The meshes (by identifier) whose design thickness was typed by hand.
    std::unordered_set<std::uint32_t> m_typedThickness;
    mutable std::unordered_map<std::uint32_t, int> m_plates;
    mutable std::unordered_map<std::uint32_t, int> m_areas;
    mutable std::uint64_t m_indexGeneration = ~std::uint64_t(0);
    mutable std::uint64_t m_indexMembership = 0;
};

extern CMeshManager& theMeshManager; // a member of the model state, QMTData/ModelState.h
