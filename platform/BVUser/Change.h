#pragma once
// CChange: one recorded change of an undo step. undo() takes it back, redo() makes it again; the
// two alternate, starting with undo() (the change has been made when it is recorded).
#include "BVUser/ChangeCodes.h"

class CChange
{
public:
    virtual ~CChange() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // What the change did when it was made: ccAdd, ccModify or ccRemove.
    virtual ETChangeCode code() const = 0;
};
