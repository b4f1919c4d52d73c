#pragma once
// CRigidDiaphragmLoadIterator: walks the rigid-diaphragm loads of a service case in the case's order, all or the
// selected ones only.     for (CRigidDiaphragmLoadIterator it(sc, true); it; ++it) use(*it);
#include "QMTData/LoadIterator.h"
#include "QMTData/RigidDiaphragmLoad.h"

using CRigidDiaphragmLoadIterator = TLoadKindIterator<CRigidDiaphragmLoad, lkRigidDiaphragm>;
