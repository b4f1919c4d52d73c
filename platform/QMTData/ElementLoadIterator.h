#pragma once
// CElementLoadIterator: walks the loads on one element kind (eeMember, eePlanar) of a service
// case in the case's order, all or the selected ones only.
//     for (CElementLoadIterator it(sc, eeMember, true); it; ++it) use(*it);
// Element kinds that carry no loads give nothing.
#include "QMTData/ElementLoad.h"
#include "QMTData/LoadIterator.h"

class CElementLoadIterator : public CLoadIterator
{
public:
    CElementLoadIterator(const CServiceCase* sc, int elementKind, bool selectedOnly = false);
    CElementLoad* operator*() const { return static_cast<CElementLoad*>(current()); }
    CElementLoadIterator& operator++()
    {
        CLoadIterator::operator++();
        return *this;
    }
};
