/*
 * Lists the selected holes and corridors read-only, through four fixed rows. Load walks the
 * model's areas and adds each selected chain to the row helper, whose cells then get their values
 * from the lambdas in the table. BelongsTo searches the areas again to turn a chain into a
 * readable place.
 */
#include "dialogs/inspectors/ChainInspector.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/Model.h"

#include <vector>

namespace {

using CI = CChainInspector;

CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// Indexed directly by chainType(), without a range check, so the order must follow the values of
// that type: 0 gives "Area", 2 "Corridor".
const char* const kChainTypeName[3] = {"Area", "Hole", "Corridor"};

// The position in this table is the row number of the enum, so new rows must be added in both at
// the same place.
const std::vector<TInspectorRow<CChain>>& rowTable()
{
    static const std::vector<TInspectorRow<CChain>> rows = [] {
        std::vector<TInspectorRow<CChain>> t;
        TInspectorRow<CChain> heading{.label = "Hole/Corridor", .helpId = MODIFY_TAB_HELP_ID};
        heading.text = [](const CChain&) { return QString(); };
        heading.same = [](const CChain&, const CChain&) { return true; };
        t.push_back(heading);
        TInspectorRow<CChain> type{.label = " Type:", .helpId = MODIFY_TAB_HELP_ID};
        type.text = [](const CChain& c) { return QString::fromLatin1(kChainTypeName[c.chainType()]); };
        t.push_back(type);
        TInspectorRow<CChain> owner{.label = " Belongs to:", .helpId = MODIFY_TAB_HELP_ID};
        owner.text = &CI::BelongsTo;
        owner.same = [](const CChain& a, const CChain& b) { return a.owner() == b.owner(); };
        t.push_back(owner);
        TInspectorRow<CChain> area{.label = " Area:", .helpId = MODIFY_TAB_HELP_ID, .unit = unArea};
        area.number = [](const CChain& c) { return c.area(); };
        t.push_back(area);
        Q_ASSERT(int(t.size()) == CI::rowCount);
        return t;
    }();
    return rows;
}

const TInspectorTable<CChain>& table()
{
    static const TInspectorTable<CChain> t{.rows = rowTable()};
    return t;
}

} // namespace

CChainInspector::CChainInspector() : m_rows(table(), state())
{
}

void CChainInspector::Load()
{
    // Every area's holes, then its corridors, in the model's order; the first selected one is shown.
    m_rows.beginLoad();
    // Goes through all areas, not just selected ones, because a hole can be selected while its
    // area is not. Holes and corridors count from 1.
    for (const CArea* area : theModel.areas(EScope::All)) {
        for (int i = 1; i <= area->holes(); ++i)
            if (area->hole(i)->isSelected())
                m_rows.add(*area->hole(i));
        for (int i = 1; i <= area->corridors(); ++i)
            if (area->corridor(i)->isSelected())
                m_rows.add(*area->corridor(i));
    }
    m_rows.endLoad();
}

// Finds the owner by id first, then compares centroids within that area only. Holes are tried
// before corridors and the lowest number wins, so two chains with one centroid get the same text.
QString CChainInspector::BelongsTo(const CChain& chain)
{
    for (int a = 1; a <= theModel.areas(EScope::All).size(); ++a) {
        const CArea* area = theModel.area(a, EScope::All);
        if (!chain.isOwnedBy(area->id()))
            continue;
        // By place, not identity: the chain may be a copy.
        const CCoordinate at = chain.centroid();
        for (int i = 1; i <= area->holes(); ++i)
            if (area->hole(i)->centroid() == at)
                return QStringLiteral("%1 (hole %2)").arg(area->name()).arg(i);
        for (int i = 1; i <= area->corridors(); ++i)
            if (area->corridor(i)->centroid() == at)
                return QStringLiteral("%1 (corridor %2)").arg(area->name()).arg(i);
        // The area owns the chain, but no hole or corridor has its centroid, so the name stands
        // alone.
        return area->name();
    }
    // No area owns the chain; the cell stays empty.
    return {};
}
