#pragma once
// CChainInspector: the selected holes and corridors of areas on the Modify tab ("Hole/Corridor").
// It only shows: the kind of chain, the area it belongs to (and which hole or corridor of it it
// is) and its area. Nothing can be edited and the model never changes through it.
//
// Rows: 1 Hole/Corridor (heading); 2 type; 3 belongs to; 4 area.
#include "QMTData/Chain.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CChainInspector : public CInspector
{
public:
    enum : int { rowHeading = 1, rowType = 2, rowBelongsTo = 3, rowArea = 4, rowCount = 4 };

    CChainInspector();

    void Load() override;
    bool Apply() override { return false; }
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

    // The " Belongs to:" text of a chain: its area's name and, when the area has a hole or a
    // corridor at the chain's centroid, which one ("Floor (hole 2)").
    static QString BelongsTo(const CChain& chain);

private:
    TInspectorRows<CChain> m_rows;
};
