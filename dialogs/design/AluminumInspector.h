#pragma once
// CAluminumInspector: the selected aluminum design groups (design type 8) on the Modify tab, in 69
// rows: the specification, structure type and heat-affected design of the group, lateral bracing,
// deflection limits, the column K factors, the limits of a design search, and the overrides of
// the material strengths, Ct and Cb.
//
// Heat-affected design is offered only where the group's four welded strengths are all above 0;
// a section as deep as wide has no width limits; second-order analysis has no K factors. A
// specification needs the design combinations it checks (LRFD or ASD): a choice without them is
// refused with a message and changes nothing.
#include "QMTData/AluminumParameters.h"
#include "dialogs/design/DesignGroupRows.h"
#include "dialogs/inspectors/Inspector.h"

class CAluminumInspector : public CInspector
{
public:
    enum : int {
        rowAluminum = 1,
        rowName = 2,
        rowSpecification = 3,
        rowStructureType = 4,
        rowMemberType = 5,
        rowOverstrength = 6,
        rowShapeCategory = 7,
        rowDesignSelection = 8,
        rowDisable = 9,
        rowHeatAffected = 10,
        rowMembers = 11,
        rowBracing = 12, // 13 .. 21: type, length, fractions of the top, bottom and strong locations
        rowDeflections = 22,
        rowStrongType = 23, // 24 .. 27 the limits of the case types
        rowWeakType = 28,   // 29 .. 32
        rowColumns = 33,
        rowManualKz = 34,
        rowSideswayZ = 35,
        rowKz = 36,
        rowManualKy = 37,
        rowSideswayY = 38,
        rowKy = 39,
        rowConstraints = 40,
        rowLimitDepth = 41, // 42 minimum, 43 increment, 44 maximum
        rowLimitWidth = 45, // 46 .. 48
        rowOverrides = 49,
        rowFirstOverride = 50, // check rows 50, 52 .. 68, each with its value row under it
        rowCount = 69
    };

    static constexpr const char* NeedsLrfd = DesignRows::NeedsLrfd;
    static constexpr const char* NeedsAsd = DesignRows::NeedsAsd;

    CAluminumInspector();

    DESIGN_GROUP_INSPECTOR_SLOTS(CAluminumParameters)
    int CheckState(int row) override { return loaded() ? m_rows.CheckState(row) : 0; }

private:
    DesignRows::Rows m_rows;
};
