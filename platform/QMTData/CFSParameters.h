#pragma once
// CCFSParameters: the parameters of the cold-formed steel design (design type 4): specification,
// strength increase from cold work of forming, the flange connection stiffness K-phi and the Cb
// and Cm overrides.
//
// Copy flags (besides those of CParameters): 1100 specification, 1101 strength increase,
// 1102 K-phi, 1103 Cb override (flag, Cbz, Cby), 1104 Cm override (flag, Cmz, Cmy).
#include "QMTData/Parameters.h"

class CCFSParameters : public CParameters
{
public:
    enum : int {
        flagSpecification = 1100,
        flagStrengthIncrease = 1101,
        flagKPhi = 1102,
        flagCb = 1103,
        flagCm = 1104,
    };

    CParameters* clone() const override { return new CCFSParameters(*this); }
    std::vector<int> supportedPropertySets() const override { return {5}; }
    // The ASD specifications design with ASD combinations, the others with LRFD combinations.
    int caseType() const override
    {
        return designCode == 0 || designCode == 3 || designCode == 6 || designCode == 8 ? 2 : 1;
    }

    int designCode = 0; // ColdSpecificationName
    bool strengthIncrease = false;
    double kPhi = 0.0; // kips (force unit)
    bool overrideCb = false;
    double cbz = 1.0;
    double cby = 1.0;
    bool overrideCm = false;
    double cmz = 0.85;
    double cmy = 0.85;

protected:
    void describe(CDesignFieldList& list) override;
};
