/*
 * Lists the aluminum design fields under the copy flags that select them, after those of the base
 * parameters.
 */
#include "QMTData/AluminumParameters.h"

#include "QMTData/DesignFieldList.h"

int CAluminumParameters::overrideFlag(int which)
{
    // Ordered as ETOverride, so which = 8 (Ct) gives flagCt, 706; a number outside the list
    // answers 0.
    static constexpr int kFlags[kOverrides] = {flagFtu,  flagFty,  flagFcy,  flagFsu, flagFtuw,
                                               flagFtyw, flagFcyw, flagFsuw, flagCt,  flagCb};
    return which >= 0 && which < kOverrides ? kFlags[which] : 0;
}

void CAluminumParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagSpecification, designCode, 0, 1);
    list.add(flagStructureType, structureType, 0, 1);
    list.add(flagHeatAffected, heatAffected);
    for (int i = 0; i < kOverrides; ++i) {
        list.add(overrideFlag(i), overrides[i].on);
        list.add(overrideFlag(i), overrides[i].value);
    }
}
