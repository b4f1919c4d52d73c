#pragma once
// CPlacementChange: an object that entered a store (an addition) or left it (a removal), with the
// position it had there. While the object is out of its store the change owns it and deletes it
// when the change itself is forgotten (an addition undone and then dropped from the redo list, a
// removal dropped from the undo list).
#include "BVUser/Change.h"

#include <memory>

class CData;
class CObjectStore;

class CPlacementChange : public CChange
{
public:
    // added: the object has just been put into the store at position; otherwise it has just been
    // taken out of position and the change owns it.
    CPlacementChange(std::shared_ptr<CObjectStore> store, CData* object, int position, bool added);
    ~CPlacementChange() override;
    CPlacementChange(const CPlacementChange&) = delete;
    CPlacementChange& operator=(const CPlacementChange&) = delete;

    void undo() override;
    void redo() override;
    ETChangeCode code() const override { return m_added ? ccAdd : ccRemove; }

    CData* object() const { return m_object; }
    bool inStore() const { return m_inStore; }

private:
    void takeOut();
    void putBack();

    std::shared_ptr<CObjectStore> m_store;
    CData* m_object;
    int m_position;
    bool m_added;
    bool m_inStore;
};
