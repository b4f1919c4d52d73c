/*
 * Lists the cold-formed steel fields after those of the base class; an override and its two
 * factors share one copy flag.
 */
#include "QMTData/CFSParameters.h"

#include "QMTData/DesignFieldList.h"

void CCFSParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagSpecification, designCode, 0, 9);
    list.add(flagStrengthIncrease, strengthIncrease);
    list.add(flagKPhi, kPhi);
    list.add(flagCb, overrideCb);
    list.add(flagCb, cbz);
    list.add(flagCb, cby);
    list.add(flagCm, overrideCm);
    list.add(flagCm, cmz);
    list.add(flagCm, cmy);
}
