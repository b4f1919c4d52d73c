/*
 * Seeds a wood design's parameters from the ini design section and lists its fields, each under
 * its copy flag, after those of the base class.
 */
#include "QMTData/WoodParameters.h"

#include "QMTData/DesignFieldList.h"
#include "QMTData/Ini.h"

CWoodParameters::CWoodParameters()
{
    // Only these four start from the ini settings; the other members keep the initial values given
    // in the class.
    const CDesignSection& d = ini.design();
    repetitive = d.isRepeat;
    pressureTreated = d.isTreated;
    highMoisture = d.isWet;
    boltHoles = d.holeReduction;
}

int CWoodParameters::overrideFlag(int which)
{
    // Indexed by ETOverride, so both orders must match. 933 is left out because flagCurvature uses
    // it: CT (12) gives 932, Csp (13) gives 934. An enumerator added without a number here would
    // silently get 0.
    static constexpr int kFlags[kOverrides] = {920, 921, 922, 923, 924, 925, 926, 927, 928,
                                               929, 930, 931, 932, 934, 935, 936, 937};
    return which >= 0 && which < kOverrides ? kFlags[which] : 0;
}

void CWoodParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagSpecification, designCode, 0, 1);
    list.add(flagBoltHoles, boltHoles);
    list.add(flagBoltCount, boltCount, 0, 100000);
    list.add(flagHoleDiameter, holeDiameter);
    list.add(flagMultiPieceLams, multiPieceLams);
    list.add(flagBeamType, beamType, 0, 2);
    list.add(flagLoadingPattern, loadingPattern, 0, 12);
    list.add(flagUseLbi, useLbi);
    list.add(flagLbi, lbi);
    list.add(flagNotchType, notchType, 0, 2);
    list.add(flagNotchDepth, notchDepth);
    list.add(flagNotchOffset, notchOffset);
    list.add(flagRepetitive, repetitive);
    list.add(flagIncised, incised);
    list.add(flagTreated, pressureTreated);
    list.add(flagHighMoisture, highMoisture);
    list.add(flagBucklingStiffness, bucklingStiffness);
    list.add(flagKM, kmSecond);
    list.add(flagSinglePile, singlePile);
    list.add(flagTemperature, temperatureRange, 0, 2);
    list.add(flagCurvature, curvature);
    for (int i = 0; i < kOverrides; ++i) {
        // Switch and value go in under the same flag, so one flag stands for the whole override.
        list.add(overrideFlag(i), overrides[i].on);
        list.add(overrideFlag(i), overrides[i].value);
    }
}
