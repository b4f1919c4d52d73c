#pragma once
// CCFSInspector: the selected cold-formed steel design groups (design type 4) on the Modify tab,
// in 53 rows: the specification and options of the group (strength increase from cold work, the
// flange connection stiffness K-phi), lateral bracing, deflection limits, effective-length
// factors, the depth and width limits of a design search, and the Cb and Cm overrides.
//
// Second-order analysis has no K factors: the Axial section is not shown then.
#include "QMTData/CFSParameters.h"
#include "dialogs/design/DesignGroupRows.h"
#include "dialogs/inspectors/Inspector.h"

class CCFSInspector : public CInspector
{
public:
    enum : int {
        rowColdFormed = 1,
        rowName = 2,
        rowSpecification = 3,
        rowMemberType = 4,
        rowOverstrength = 5,
        rowShapeCategory = 6,
        rowDesignSelection = 7,
        rowDisable = 8,
        rowMembers = 9,
        rowStrengthIncrease = 10,
        rowKPhi = 11,
        rowBracing = 12, // 13 .. 21: type, length, fractions of the top, bottom and strong locations
        rowDeflections = 22,
        rowStrongType = 23, // 24 .. 27 the limits of the case types
        rowWeakType = 28,   // 29 .. 32
        rowAxial = 33,
        rowManualKz = 34,
        rowSideswayZ = 35,
        rowKz = 36,
        rowManualKy = 37,
        rowSideswayY = 38,
        rowKy = 39,
        rowConstraints = 40,
        rowLimitDepth = 41, // 42 minimum, 43 maximum
        rowLimitWidth = 44, // 45 minimum, 46 maximum
        rowOverrides = 47,
        rowOverrideCb = 48,
        rowCbz = 49,
        rowCby = 50,
        rowOverrideCm = 51,
        rowCmz = 52,
        rowCmy = 53,
        rowCount = 53
    };

    CCFSInspector();

    DESIGN_GROUP_INSPECTOR_SLOTS(CCFSParameters)
    int CheckState(int row) override { return loaded() ? m_rows.CheckState(row) : 0; }

private:
    DesignRows::Rows m_rows;
};
