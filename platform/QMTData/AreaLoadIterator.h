#pragma once
// CAreaLoadIterator: walks the area loads of a service case in the case's order, all or the selected
// ones only.     for (CAreaLoadIterator it(sc, true); it; ++it) use(*it);
#include "QMTData/AreaLoad.h"
#include "QMTData/LoadIterator.h"

using CAreaLoadIterator = TLoadKindIterator<CAreaLoad, lkArea>;
