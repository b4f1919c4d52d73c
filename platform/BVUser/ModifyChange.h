#pragma once
// CModifyChange: an object changed in place. The change keeps a full copy of the object's other
// state (before the change while it is done, after it while it is undone); undo and redo swap
// that copy with the object's fields, so the object keeps its address and identifier and every
// object that refers to it stays valid.
#include "BVUser/Change.h"

#include <memory>

class CData;

class CModifyChange : public CChange
{
public:
    // object: the changed object; before: a full copy of it taken before the change.
    CModifyChange(CData* object, std::unique_ptr<CData> before);
    ~CModifyChange() override;

    void undo() override { swapState(); }
    void redo() override { swapState(); }
    ETChangeCode code() const override { return ccModify; }

    CData* object() const { return m_object; }

    // A full copy of an object's state for a modify record: clone(), except for objects whose
    // clone also copies the objects they hold (a service case's loads), which are copied alone.
    static std::unique_ptr<CData> stateOf(const CData& object);
    // Gives object every field of state, its selection included (identifier and owner stay).
    static void assignState(CData& object, const CData& state);

private:
    void swapState();

    CData* m_object;
    std::unique_ptr<CData> m_state;
};
