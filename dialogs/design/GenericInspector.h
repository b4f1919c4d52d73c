#pragma once
// CGenericInspector: the selected design groups of the generic stress check (design type 3) on
// the Modify tab: the group's options, its deflection limits, the combination kind (LRFD or ASD)
// and four stress checks (axial, strong-axis bending, weak-axis bending, combined), each with a
// tension and a compression limit. The compression limit is typed and shown as a magnitude and
// stored negative. With several groups the name, members and the stress checks hide and only
// what the groups share is edited.
//
// Every edited row carries a copy flag (a stress check with its limits: the check's whole limit),
// so an apply never replaces a group whole.
#include "QMTData/GenericParameters.h"
#include "dialogs/design/DesignGroupRows.h"
#include "dialogs/inspectors/Inspector.h"

class CGenericInspector : public CInspector
{
public:
    enum : int {
        rowStressChecks = 1,
        rowName = 2,
        rowOverstrength = 3,
        rowDisable = 4,
        rowMembers = 5,
        rowDeflections = 6,
        rowStrongType = 7, // 8 .. 11 the limits of the case types
        rowWeakType = 12,  // 13 .. 16
        rowStressLimits = 17,
        rowCaseType = 18,
        rowAxial = 19, // check, tension, compression
        rowStrongBending = 22,
        rowWeakBending = 25,
        rowCombined = 28,
        rowCount = 30
    };

    // The check (ETDesignCheck) of a stress-limit row given as row - 1: 4 for rows 19 to 21, 5 for
    // 22 to 24, 6 for 25 to 27, 3 for 28 to 30; 0 for any other row.
    static int GenericCheckOfRow(int rowMinusOne);

    CGenericInspector();

    DESIGN_GROUP_INSPECTOR_SLOTS(CGenericParameters)
    // Varying values draw no box (-1).
    int CheckState(int row) override;

private:
    DesignRows::Rows m_rows;
};
