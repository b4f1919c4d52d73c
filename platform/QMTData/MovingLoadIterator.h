#pragma once
// CMovingLoadIterator: walks the moving loads of a service case in the case's order, all or the selected
// ones only.     for (CMovingLoadIterator it(sc, true); it; ++it) use(*it);
#include "QMTData/LoadIterator.h"
#include "QMTData/MovingLoad.h"

using CMovingLoadIterator = TLoadKindIterator<CMovingLoad, lkMoving>;
