#pragma once
// CWoodParameters: the parameters of the wood design (design type 5): specification, bolt holes,
// laminations, beam type and loading pattern, Lbi, end notches, the conditions of the adjustment
// factors (C-factors) and the overrides of single factors and strengths.
//
// Copy flags (besides those of CParameters; the wood search limits carry their increments with
// 600 and 601): 900 specification, 901 bolt holes, 902 bolt count, 903 hole diameter,
// 904 multi-piece laminations, 905 beam type, 906 loading pattern, 907 use Lbi, 908 Lbi,
// 909 notch type, 910 notch depth, 911 notch offset, 912 repetitive member, 913 incised,
// 914 pressure treated, 915 high moisture content, 916 buckling stiffness factor, 917 KM choice,
// 918 single pile, 919 temperature range, 920 .. 932 and 934 .. 937 the overrides (flag and
// value; see overrideFlag), 933 the curvature factor Cc.
#include "QMTData/Parameters.h"

class CWoodParameters : public CParameters
{
public:
    enum : int {
        flagSpecification = 900,
        flagBoltHoles = 901,
        flagBoltCount = 902,
        flagHoleDiameter = 903,
        flagMultiPieceLams = 904,
        flagBeamType = 905,
        flagLoadingPattern = 906,
        flagUseLbi = 907,
        flagLbi = 908,
        flagNotchType = 909,
        flagNotchDepth = 910,
        flagNotchOffset = 911,
        flagRepetitive = 912,
        flagIncised = 913,
        flagTreated = 914,
        flagHighMoisture = 915,
        flagBucklingStiffness = 916,
        flagKM = 917,
        flagSinglePile = 918,
        flagTemperature = 919,
        flagCurvature = 933,
    };
    // The overridable factors and strengths, in the order of overrides[].
    enum ETOverride : int {
        SclFbWeak,
        SclFvWeak,
        PoleFt,
        CM,
        Ct,
        CL,
        CP,
        Ci,
        Cr,
        Cfu,
        CF,
        CV,
        CT,
        Csp,
        Cu,
        Ccs,
        COV,
        kOverrides
    };

    struct Override
    {
        bool on = false;
        double value = 1.0;
    };

    CWoodParameters();
    CParameters* clone() const override { return new CWoodParameters(*this); }
    std::vector<int> supportedPropertySets() const override { return {1, 13}; }
    int caseType() const override { return designCode == 0 ? 2 : 1; }
    // The copy flag of an override (920 .. 932, 934 .. 937).
    static int overrideFlag(int which);

    int designCode = 0; // WoodCodeNames: 0 ASD, 1 LRFD
    bool boltHoles = false;
    int boltCount = 0;
    double holeDiameter = 0.8125;
    bool multiPieceLams = false;
    int beamType = 0;       // WoodBeamName
    int loadingPattern = 2; // WoodLoadingPatternName
    bool useLbi = false;
    double lbi = 0.0;
    int notchType = 0; // WoodNotchName
    double notchDepth = 0.0;
    double notchOffset = 0.0;
    bool repetitive = false;
    bool incised = false;
    bool pressureTreated = false;
    bool highMoisture = false;
    bool bucklingStiffness = false;
    bool singlePile = false;
    bool kmSecond = false;    // false: first entry of WoodKMName, true: the second
    int temperatureRange = 0; // WoodTempName
    double curvature = 1.0;   // Cc
    Override overrides[kOverrides];

protected:
    void describe(CDesignFieldList& list) override;
    int incrementFlag(int c) const override { return c == ecDepth ? flagDepthLimits : flagWidthLimits; }
};
