/*
 * Takes load cases out of theProject and puts them back at a given position for the undo
 * machinery.
 */
#include "BVUser/CaseStore.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"

int CCaseStore::take(CData* object)
{
    auto* lc = dynamic_cast<CLoadCase*>(object);
    const int at = theProject.index(lc);
    // Positions count from 1, so 0 can report that nothing was taken.
    return at > 0 && theProject.take(lc) ? at : 0;
}

bool CCaseStore::put(CData* object, int position)
{
    auto* lc = dynamic_cast<CLoadCase*>(object);
    if (!lc || !theProject.add(lc))
        return false;
    theProject.move(lc, position);
    return true;
}

int CCaseStore::position(const CData* object) const
{
    return theProject.index(dynamic_cast<const CLoadCase*>(object));
}
