#pragma once
// CWoodInspector: the selected wood design groups (design type 5) on the Modify tab, in 104 rows:
// the specification and options of the group, lateral bracing, the limits of a design search,
// bolt holes and laminations, effective-length factors, the beam's type, loading, Lbi and end
// notches, deflection limits, the conditions of the adjustment factors (C-factors) and the
// overrides of single factors and strengths.
//
// A column (member type 0) has no beam, deflection or curvature rows; the curvature factor Cc
// shows for glued-laminated shapes only. Lbi is a member length and the notch offset a section
// dimension, each shown and typed in that one unit. A specification needs the design
// combinations it checks (LRFD or ASD): a choice without them is refused with a message and
// changes nothing.
#include "QMTData/WoodParameters.h"
#include "dialogs/design/DesignGroupRows.h"
#include "dialogs/inspectors/Inspector.h"

class CWoodInspector : public CInspector
{
public:
    enum : int {
        rowWood = 1,
        rowName = 2,
        rowSpecification = 3,
        rowMemberType = 4,
        rowShapeCategory = 5,
        rowDesignSelection = 6,
        rowOverstrength = 7,
        rowDisable = 8,
        rowMembers = 9,
        rowBracing = 10, // 11 .. 19: type, length, fractions of the top, bottom and strong locations
        rowConstraints = 20,
        rowLimitDepth = 21, // 22 minimum, 23 increment, 24 maximum
        rowLimitWidth = 25, // 26 .. 28
        rowConfiguration = 29,
        rowBoltHoles = 30,
        rowBolts = 31,
        rowHoleDiameter = 32,
        rowMultiPiece = 33,
        rowAxial = 34,
        rowManualKz = 35,
        rowSideswayZ = 36,
        rowKz = 37,
        rowManualKy = 38,
        rowSideswayY = 39,
        rowKy = 40,
        rowBeam = 41,
        rowBeamType = 42,
        rowLoadingPattern = 43,
        rowUseLbi = 44,
        rowLbi = 45,
        rowNotchType = 46,
        rowNotchDepth = 47,
        rowNotchOffset = 48,
        rowDeflections = 49,
        rowStrongType = 50, // 51 .. 54 the limits of the case types
        rowWeakType = 55,   // 56 .. 59
        rowCFactors = 60,
        rowRepetitive = 61,
        rowIncised = 62,
        rowTreated = 63,
        rowHighMoisture = 64,
        rowBucklingStiffness = 65,
        rowKM = 66,
        rowSinglePile = 67,
        rowTemperature = 68,
        rowCurvature = 69,
        rowOverrides = 70,
        rowFirstOverride = 71, // check rows 71, 73 .. 103, each with its value row under it
        rowCount = 104
    };

    static constexpr const char* NeedsLrfd = DesignRows::NeedsLrfd;
    static constexpr const char* NeedsAsd = DesignRows::NeedsAsd;

    CWoodInspector();

    DESIGN_GROUP_INSPECTOR_SLOTS(CWoodParameters)
    int CheckState(int row) override { return loaded() ? m_rows.CheckState(row) : 0; }

private:
    DesignRows::Rows m_rows;
};
