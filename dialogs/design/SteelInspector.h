#pragma once
// CSteelInspector: the selected steel design groups (design types 6 and 7) on the Modify tab, in
// 75 rows: the specification and options of the group, lateral bracing, deflection limits, the
// concrete slab, metal deck and shear studs of a composite beam, effective-length factors, the
// depth and width limits of a design search, and the Fy, Cb and torsion overrides.
//
// A composite group shows its slab, deck and stud sections and hides the bracing, the weak-axis
// deflections and the Cb and torsion overrides. A specification needs the design combinations it
// checks (LRFD or ASD) and the Canadian one takes no composite group: a choice without them is
// refused with a message and changes nothing; so is a torsional end condition that would leave
// both ends free.
#include "QMTData/SteelParameters.h"
#include "dialogs/design/DesignGroupRows.h"
#include "dialogs/inspectors/Inspector.h"

class CSteelInspector : public CInspector
{
public:
    enum : int {
        rowSteel = 1,
        rowName = 2,
        rowSpecification = 3,
        rowMemberType = 4,
        rowComposite = 5,
        rowOverstrength = 6,
        rowSeismic = 7,
        rowShapeCategory = 8,
        rowDesignSelection = 9,
        rowDisable = 10,
        rowMembers = 11,
        rowBracing = 12, // 13 .. 21: type, length, fractions of the top, bottom and strong locations
        rowDeflections = 22,
        rowStrongType = 23, // 24 .. 27 the limits of the case types
        rowWeakType = 28,   // 29 .. 32
        rowSlab = 33,
        rowShored = 34,
        rowSlabStrength = 35,
        rowSlabThickness = 36,
        rowConcreteWeight = 37,
        rowBeamSpacing = 38,
        rowSpandrel = 39,
        rowOverhang = 40,
        rowSlabSteelArea = 41,
        rowSlabSteelHeight = 42,
        rowDeck = 43,
        rowDeckType = 44,
        rowRibHeight = 45,
        rowRibWidth = 46,
        rowStudType = 47,
        rowStudLength = 48,
        rowStudRows = 49,
        rowStudFu = 50,
        rowStudHeight = 51,
        rowAxial = 52,
        rowManualKz = 53,
        rowSideswayZ = 54,
        rowKz = 55,
        rowManualKy = 56,
        rowSideswayY = 57,
        rowKy = 58,
        rowConstraints = 59,
        rowLimitDepth = 60, // 61 minimum, 62 increment, 63 maximum
        rowLimitWidth = 64, // 65 .. 67
        rowOverrides = 68,
        rowOverrideFy = 69,
        rowFy = 70,
        rowOverrideCb = 71,
        rowCb = 72,
        rowTorsion = 73,
        rowTorsionStart = 74,
        rowTorsionEnd = 75,
        rowCount = 75
    };

    // The refusals of the Specification and torsional end condition rows.
    static constexpr const char* NoCompositeInCisc = "Composite Beam design is not supported in CISC.  Sorry.";
    static constexpr const char* NeedsLrfd = DesignRows::NeedsLrfd;
    static constexpr const char* NeedsAsd = DesignRows::NeedsAsd;
    static constexpr const char* BothEndsFree = "Both torsional end conditions can not be free.";

    CSteelInspector();

    DESIGN_GROUP_INSPECTOR_SLOTS(CSteelParameters)
    int CheckState(int row) override { return loaded() ? m_rows.CheckState(row) : 0; }

private:
    DesignRows::Rows m_rows;
};
