#pragma once
// CNodalLoadInspector: the selected nodal loads of one service case on the Modify tab ("Nodal
// Load"): the type and direction as one choice, the magnitude in the unit of the load's kind,
// the node of a single load, and with several loads the count and the totals of the selection per
// type and direction (ConcentratedLoadRows.h). An edit of several loads is one undo step "Edit
// Nodal Loads".
#include "QMTData/NodalLoad.h"
#include "QMTData/NodalLoadIterator.h"
#include "dialogs/inspectors/ConcentratedLoadRows.h"
#include "dialogs/inspectors/Inspector.h"

class CServiceCase;

CConcentratedLoadClassState& NodalLoadInspectorState();

class CNodalLoadInspector : public CInspector
{
public:
    using Rows = TConcentratedLoadRows<CNodalLoad, &NodalLoadInspectorState>;
    static constexpr const char* UndoLabel = "Edit Nodal Loads";

    // lc: the service case whose selected nodal loads are edited (not owned).
    explicit CNodalLoadInspector(CServiceCase* lc);

    CONCENTRATED_LOAD_INSPECTOR_SLOTS(m_rows, m_lc, CNodalLoadIterator)

private:
    TInspectorRows<CNodalLoad> m_rows;
    CServiceCase* m_lc = nullptr;
};
