#pragma once
// CNodalLoadIterator: walks the nodal loads of a service case in the case's order, all or the selected
// ones only.     for (CNodalLoadIterator it(sc, true); it; ++it) use(*it);
#include "QMTData/LoadIterator.h"
#include "QMTData/NodalLoad.h"

using CNodalLoadIterator = TLoadKindIterator<CNodalLoad, lkNodal>;
