#pragma once
// CAreaSideLoadIterator: walks the area-side loads of a service case in the case's order, all or the selected
// ones only.     for (CAreaSideLoadIterator it(sc, true); it; ++it) use(*it);
#include "QMTData/AreaSideLoad.h"
#include "QMTData/LoadIterator.h"

using CAreaSideLoadIterator = TLoadKindIterator<CAreaSideLoad, lkAreaSide>;
