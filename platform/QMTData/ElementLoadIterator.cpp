/*
 * Gives the base iterator a null case for element kinds other than members and plates.
 */
#include "QMTData/ElementLoadIterator.h"

CElementLoadIterator::CElementLoadIterator(const CServiceCase* sc, int elementKind, bool selectedOnly)
    : CLoadIterator(elementKind == eeMember || elementKind == eePlanar ? sc : nullptr,
                    elementKind == eePlanar ? lkPlanar : lkMember, selectedOnly)
{
}
