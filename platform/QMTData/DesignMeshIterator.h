#pragma once
// CDesignMeshIterator: walks the design meshes of theMeshManager in manager order, all or the
// selected ones only (as CDesignGroupIterator).
class CDesignMesh;

class CDesignMeshIterator
{
public:
    explicit CDesignMeshIterator(bool selectedOnly = false);
    explicit operator bool() const { return m_current != nullptr; }
    CDesignMesh* operator*() const { return m_current; }
    CDesignMeshIterator& operator++();
    void reset();

private:
    bool m_selectedOnly;
    int m_index = 0;
    CDesignMesh* m_current = nullptr;
};
