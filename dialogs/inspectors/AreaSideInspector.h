#pragma once
// CAreaSideInspector: the selected area sides on the Modify tab ("Area Side"). It shows a side's
// name and the areas it belongs to, and edits the name, the support of the nodes along the side
// (by standard type or direction by direction, the node inspector's support rows) and whether
// that support overrides supports given to those nodes by hand. Every edit is one undo step
// "Edit Sides"; an apply without an edit changes nothing.
//
// Rows: 1 side name; 2 area names; 3 Support (4 type, 5-10 fixity of X, Y, Z displacement and
// rotation, 11 user node override).
#include "QMTData/AreaSide.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CAreaSideInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowAreaNames = 2,
        rowSupport = 3,
        rowSupportType = 4,
        rowFixity = 5, // + the 0-based direction, up to 10
        rowOverride = 11,
        rowCount = 11
    };
    static constexpr const char* UndoLabel = "Edit Sides";

    CAreaSideInspector();

    void Load() override;
    bool Apply() override;
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

private:
    TInspectorRows<CAreaSide> m_rows;
};
