#pragma once
// CCoslParameters: the parameters of the concrete wall and slab design of a design mesh (design
// type 2): reinforcement strength and covers, the bar layers and which of them lies outside, the
// minimum reinforcement ratios and the design details (thickness and bars).
//
// Copy flags: 2300 high seismic, 2301 ACI wall minimum, 2302 steel Fy, 2303 top cover,
// 2304 bottom cover, 2305 outside layer, 2308 bar layers, 2309 the bars of the details,
// 2310 minimum ratios (the flag and both ratios), 2311 design thickness. (The shared member
// design fields of CParameters do not apply to a mesh and are carried with a normal copy only.)
#include "QMTData/ConcreteSlabDetails.h"
#include "QMTData/Parameters.h"

class CCoslParameters : public CParameters
{
public:
    enum : int {
        flagHighSeismic = 2300,
        flagWallMinimum = 2301,
        flagFy = 2302,
        flagTopCover = 2303,
        flagBottomCover = 2304,
        flagOutsideLayer = 2305,
        flagLayers = 2308,
        flagBars = 2309,
        flagMinimumRatio = 2310,
        flagThickness = 2311,
    };

    CCoslParameters();
    CParameters* clone() const override { return new CCoslParameters(*this); }
    const CConcreteSlabDetails& designDetails() const { return m_details; }
    void setDesignDetails(const CConcreteSlabDetails& details) { m_details = details; }
    CConcreteSlabDetails& non_const_designDetails() { return m_details; }

    bool highSeismic = false;
    bool useAciWallMinimum = false;
    double fy = 60.0;
    double topCover = 1.5;
    double bottomCover = 1.5;
    int outsideLayer = 0; // OutsideLayerName
    bool specifyMinimumRatio = false;
    double ratioY = 0.0018;
    double ratioX = 0.0018;
    int layers = 2; // 1 or 2

protected:
    void describe(CDesignFieldList& list) override;

private:
    CConcreteSlabDetails m_details;
};
