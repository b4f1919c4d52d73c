#pragma once
// CConcreteInspector: the selected concrete beam and column design groups (design types 0 and 1)
// on the Modify tab, in 50 rows: the specification and member type of the group, the depth and
// width of a design search, the reinforcement of the last design with its Edit Bars button, the
// beam or column options, the stirrups (a column's confinement) and the column factors.
//
// A beam has no column rows; a column no beam bars, spacing or covers. The width follows the
// depth for a square section and for a column with a round rebar pattern: its rows are hidden
// and a new depth range is the width's too. The reinforcement shows only while the first
// group's unity checks are valid. Every edit but one of the bars makes the groups' unity checks
// out of date.
#include "QMTData/ConcreteParameters.h"
#include "dialogs/design/DesignGroupRows.h"
#include "dialogs/inspectors/Inspector.h"

class CConcreteInspector : public CInspector
{
public:
    enum : int {
        rowConcrete = 1,
        rowName = 2,
        rowSpecification = 3,
        rowMemberType = 4,
        rowOverstrength = 5,
        rowDisable = 6,
        rowMembers = 7,
        rowHighSeismic = 8,
        rowDesign = 9,
        rowDesignSelection = 10,
        rowMinDepth = 11,
        rowMaxDepth = 12,
        rowDepthIncrement = 13,
        rowMinWidth = 14,
        rowMaxWidth = 15,
        rowWidthIncrement = 16,
        rowDetails = 17,
        rowAdjustRebar = 18,
        rowTopRebar = 19,
        rowBottomRebar = 20,
        rowSideRebar = 21,
        rowStirrupSpacing = 22,
        rowColumnRebar = 23,
        rowOptions = 24,
        rowPattern = 25,
        rowMainFy = 26,
        rowStrength = 27,
        rowBeamSpacing = 28,
        rowTopCover = 29,
        rowBottomCover = 30,
        rowCover = 31,
        rowSplice = 32,
        rowStartWidth = 33,
        rowEndWidth = 34,
        rowStirrups = 35,
        rowStirrupFy = 36,
        rowStirrupSize = 37,
        rowConfinement = 38,
        rowLegs = 39,
        rowSymmetric = 40,
        rowColumns = 41,
        rowBeta = 42,
        rowSideswayZ = 43,
        rowManualKz = 44,
        rowKz = 45,
        rowSideswayY = 46,
        rowManualKy = 47,
        rowKy = 48,
        rowMagnifierZ = 49,
        rowMagnifierY = 50,
        rowCount = 50
    };

    static constexpr const char* Specification = "ACI 318-08";
    static constexpr const char* LegsOutOfRange = "Stirrup legs must be in the range of 2-99";

    CConcreteInspector();

    DESIGN_GROUP_INSPECTOR_QUERIES(CConcreteParameters)
    int CheckState(int row) override { return loaded() ? m_rows.CheckState(row) : 0; }
    // The Edit Bars button: the beam or column rebar dialog on the scratch's parameters; the
    // members and design selection buttons as the family's.
    int EllipsisPressed(int row) override;
    // The family's apply, with the width following the depth where it does, the bars' flag, and
    // the groups' unity checks out of date unless only their bars were edited.
    bool Apply() override;

    // The width rows follow the depth (a square section, a column with a round pattern).
    static bool WidthFollowsDepth(const CDesignGroup& scratch);

private:
    DesignRows::Rows m_rows;
};
