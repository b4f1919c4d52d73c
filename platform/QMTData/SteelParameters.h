#pragma once
// CSteelParameters: the parameters of the steel design (design types 6 and 7): specification,
// composite beams (slab, deck and studs), seismic compactness, torsion and the Fy and Cb
// overrides.
//
// Copy flags (besides those of CParameters): 700 specification, 701 Cb override (flag and value),
// 702 Fy override (flag and value), 703 composite beam, 704 slab f'c, 705 concrete weight,
// 706 slab thickness, 707 spandrel, 708 beam spacing, 709 overhang, 710 shored, 712 deck kind,
// 713 rib height, 714 rib width, 715 stud kind, 716 stud length, 717 stud Fu, 718 rows of studs,
// 719 stud height above the deck web, 720 slab reinforcement area, 721 its height, 722 advanced
// torsion with both torsional end conditions, 723 seismic compactness (its three flags).
// Lengths in inches, stresses in ksi, areas in square inches.
#include "QMTData/Parameters.h"

class CSteelParameters : public CParameters
{
public:
    enum : int {
        flagSpecification = 700,
        flagCb = 701,
        flagFy = 702,
        flagComposite = 703,
        flagSlabStrength = 704,
        flagConcreteWeight = 705,
        flagSlabThickness = 706,
        flagSpandrel = 707,
        flagBeamSpacing = 708,
        flagOverhang = 709,
        flagShored = 710,
        flagDeck = 712,
        flagRibHeight = 713,
        flagRibWidth = 714,
        flagStud = 715,
        flagStudLength = 716,
        flagStudFu = 717,
        flagStudRows = 718,
        flagStudHeight = 719,
        flagSlabSteelArea = 720,
        flagSlabSteelHeight = 721,
        flagTorsion = 722,
        flagSeismicCompact = 723,
    };

    CSteelParameters();
    CParameters* clone() const override { return new CSteelParameters(*this); }
    std::vector<int> supportedPropertySets() const override;
    int caseType() const override { return designCode == 3 ? 2 : 1; }
    // True when the specification checks seismic compactness (the two AISC specifications).
    bool supportsSeismicCompact() const { return designCode == 3 || designCode == 4; }

    int designCode = 4; // code 2, 3 or 4 (mapInt2SteelCode)
    bool composite = false;
    bool seismicCompact = false; // check on
    bool seismicFirst = false;   // first variant
    bool seismicSecond = false;  // second variant
    bool overrideCb = false;
    double cb = 1.0;
    bool overrideFy = false;
    double fy = 50.0;
    bool advancedTorsion = false;
    int torsionStart = 1; // TorsionBCName; 2 free
    int torsionEnd = 1;
    double slabStrength = 4.0;
    double slabThickness = 4.0;
    double beamSpacing = 96.0;
    double overhang = 12.0;
    int concreteWeight = 0; // ConcreteName
    bool spandrel = false;
    bool shored = false;
    int deck = 0; // DeckName; 0 no deck
    double ribHeight = 3.0;
    double ribWidth = 6.0;
    int stud = 0; // StudName
    double studLength = 5.0;
    double studFu = 65.0;
    double studHeight = 2.0;
    int studRows = 1;
    double slabSteelArea = 0.0;
    double slabSteelHeight = 2.0;

protected:
    void describe(CDesignFieldList& list) override;
};
