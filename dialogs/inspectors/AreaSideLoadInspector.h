#pragma once
// CAreaSideLoadInspector: the selected area-side loads of one service case on the Modify tab
// ("Area Side Load"), the twin of the nodal-load inspector (ConcentratedLoadRows.h): the type and
// direction as one choice, the magnitude, the side of a single load ("bad side" when it has none),
// the count and totals of several. An edit of several loads is one undo step "Edit Area Side
// Loads".
#include "QMTData/AreaSideLoad.h"
#include "QMTData/AreaSideLoadIterator.h"
#include "dialogs/inspectors/ConcentratedLoadRows.h"
#include "dialogs/inspectors/Inspector.h"

class CServiceCase;

CConcentratedLoadClassState& AreaSideLoadInspectorState();

class CAreaSideLoadInspector : public CInspector
{
public:
    using Rows = TConcentratedLoadRows<CAreaSideLoad, &AreaSideLoadInspectorState>;
    static constexpr const char* UndoLabel = "Edit Area Side Loads";

    // lc: the service case whose selected area-side loads are edited (not owned).
    explicit CAreaSideLoadInspector(CServiceCase* lc);

    CONCENTRATED_LOAD_INSPECTOR_SLOTS(m_rows, m_lc, CAreaSideLoadIterator)

private:
    TInspectorRows<CAreaSideLoad> m_rows;
    CServiceCase* m_lc = nullptr;
};
