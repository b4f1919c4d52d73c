#pragma once
// CConcreteParameters: the parameters of the concrete beam and column design (design types 0 and
// 1): reinforcement strengths, covers and spacings, stirrups, the column rebar pattern, splices
// and factors, and the reinforcement of a beam or column.
//
// Copy flags (besides those of CParameters; 608 the member type): 780 high seismic, 781 main Fy,
// 782 stirrup Fy, 783 start column width (beam depth for a column), 784 end column width,
// 785 stirrup size, 786 top cover, 787 bottom cover, 788 beam spacing, 789 stirrup legs,
// 790 symmetric stirrups, 791 the beam reinforcement (with the stirrup spacing), 793 column
// cover, 794 splice type, 796 Parme beta, 797 moment magnifier z, 798 moment magnifier y,
// 799 the column reinforcement, 800 rebar pattern. Lengths in inches, stresses in ksi.
#include "QMTData/ConcreteBeamDetail.h"
#include "QMTData/Parameters.h"

class CConcreteParameters : public CParameters
{
public:
    enum : int {
        flagHighSeismic = 780,
        flagMainFy = 781,
        flagStirrupFy = 782,
        flagStartWidth = 783,
        flagEndWidth = 784,
        flagStirrupSize = 785,
        flagTopCover = 786,
        flagBottomCover = 787,
        flagBeamSpacing = 788,
        flagLegs = 789,
        flagSymmetric = 790,
        flagBeamRebar = 791,
        flagColumnCover = 793,
        flagSplice = 794,
        flagBeta = 796,
        flagMagnifierZ = 797,
        flagMagnifierY = 798,
        flagColumnRebar = 799,
        flagPattern = 800,
    };

    CConcreteParameters();
    CParameters* clone() const override { return new CConcreteParameters(*this); }
    std::vector<int> supportedPropertySets() const override { return {13, 14}; }
    // The stirrups as the reports show them ("#4 @ 6 in"); "-None-" without a stirrup spacing.
    QString stirrupText() const;

    bool highSeismic = false;
    double mainFy = 60.0;
    double stirrupFy = 60.0;
    double startWidth = 12.0;
    double endWidth = 12.0;
    double topCover = 1.5;
    double bottomCover = 1.5;
    double beamSpacing = 120.0;
    double confinementSpacing = 0.0;
    double stirrupSpacing = 0.0;
    int stirrupSize = 1; // RebarSizeName
    int stirrupLegs = 2; // 2 .. 99
    bool symmetricStirrups = true;
    int rebarPattern = 0; // ColumnRebarPattern
    double columnCover = 1.5;
    int spliceType = 0; // ColumnSpliceNames
    double beta = 0.65;
    double magnifierZ = 1.0;
    double magnifierY = 1.0;
    SRebarSet columnRebar;
    CConcreteBeamDetail beamRebar;
    double flangeWidth = 0.0;
    double stemWidth = 0.0;

protected:
    void describe(CDesignFieldList& list) override;
};
