#pragma once
// CAluminumParameters: the parameters of the aluminum design (design type 8): specification,
// structure type, design with the heat-affected (welded) strengths, and overrides of the material
// strengths and of Ct and Cb.
//
// Copy flags (besides those of CParameters; the numbers mean other fields than those of
// CSteelParameters): 700 specification, 701 Cb override, 702 Ftu, 703 Fty, 704 Fcy, 705 Fsu,
// 706 Ct override, 707 structure type, 708 heat affected, 709 Ftuw, 710 Ftyw, 711 Fcyw,
// 712 Fsuw (each override its flag and its value). Stresses in ksi.
#include "QMTData/Parameters.h"

class CAluminumParameters : public CParameters
{
public:
    enum : int {
        flagSpecification = 700,
        flagCb = 701,
        flagFtu = 702,
        flagFty = 703,
        flagFcy = 704,
        flagFsu = 705,
        flagCt = 706,
        flagStructureType = 707,
        flagHeatAffected = 708,
        flagFtuw = 709,
        flagFtyw = 710,
        flagFcyw = 711,
        flagFsuw = 712,
    };
    // The overridable values, in the order of overrides[].
    enum ETOverride : int { Ftu, Fty, Fcy, Fsu, Ftuw, Ftyw, Fcyw, Fsuw, Ct, Cb, kOverrides };

    struct Override
    {
        bool on = false;
        double value = 0.0;
    };

    CParameters* clone() const override { return new CAluminumParameters(*this); }
    std::vector<int> supportedPropertySets() const override { return {15}; }
    int caseType() const override { return designCode == 0 ? 2 : 1; }
    // The copy flag of an override.
    static int overrideFlag(int which);

    int designCode = 0;    // AluminumCodeNames: 0 ASD, 1 LRFD
    int structureType = 0; // AluminumStructureTypeNames
    bool heatAffected = false;
    Override overrides[kOverrides];

protected:
    void describe(CDesignFieldList& list) override;
};
