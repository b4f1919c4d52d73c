/*
 * Shows the selected foundations as a short table of rows and lets a single one be edited through
 * it. The row table and the class state are function-local statics shared by every
 * CFoundationInspector, while each inspector holds its own loaded foundations in m_rows. Load()
 * fills m_rows from the selection; RowValue() and Apply() then check how many were loaded before
 * they hand over to it, so both answer for what the last Load() found.
 */
#include "dialogs/inspectors/FoundationInspector.h"

#include "QMTData/Model.h"
#include "dialogs/inspectors/ElementRows.h"

#include <vector>

namespace {

using FI = CFoundationInspector;

CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// What rests on the foundation (its information items).
template <int Item>
TInspectorRow<CFoundation> restingRow(const char* label, unsigned helpId)
{
    TInspectorRow<CFoundation> row{.label = label, .helpId = helpId};
    row.text = [](const CFoundation& f) { return f.list(Item); };
    return row;
}

// Built on first use and kept for the run of the program. The order of the push_back calls gives
// the row numbers: the name is row 1 and the plates row 5, so a row moved or added here needs the
// same change in the header's enum.
const std::vector<TInspectorRow<CFoundation>>& rowTable()
{
    static const std::vector<TInspectorRow<CFoundation>> rows = [] {
        std::vector<TInspectorRow<CFoundation>> t;
        TInspectorRow<CFoundation> name = NameRow<CFoundation>("Name", 20346);
        t.push_back(name);
        // Several foundations are shown, not changed: the thickness is the first one's.
        TInspectorRow<CFoundation> thickness{.label = "Thickness",
                                             .cell = ctText,
                                             .helpId = 20348,
                                             .copyFlag = CFoundation::flagThickness,
                                             .oneObjectOnly = true,
                                             .unit = unSmallLength,
                                             .range = urPositive};
        thickness.number = [](const CFoundation& f) { return f.thickness(); };
        thickness.setNumber = [](CFoundation& f, double v) {
            // Written as !(v > 0) so that a NaN is refused together with zero and negative
            // numbers.
            if (!(v > 0))
                return false;
            f.thickness(v);
            return true;
        };
        t.push_back(thickness);
        t.push_back({.label = "Information", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        t.push_back(restingRow<CFoundation::itemColumns>("   Columns", 20345));
        t.push_back(restingRow<CFoundation::itemWalls>("   Plates", 20347));
        // Catches a row count that differs from the enum, but not two rows swapped.
        Q_ASSERT(int(t.size()) == FI::rowCount);
        return t;
    }();
    return rows;
}

const TInspectorTable<CFoundation>& table()
{
    static const TInspectorTable<CFoundation> t{.rows = rowTable()};
    return t;
}

} // namespace

CFoundationInspector::CFoundationInspector() : m_rows(table(), state())
{
}

void CFoundationInspector::Load()
{
    m_rows.beginLoad();
    for (CFoundation* footing : theModel.foundations(EScope::Selected))
        m_rows.add(*footing);
    m_rows.endLoad();
}

QString CFoundationInspector::RowValue(int row)
{
    // The name and what rests on each are one foundation's.
    if (m_rows.count() > 1 && (row == rowName || row == rowColumns || row == rowPlates))
        return QString::fromLatin1(VARIES_TEXT);
    return m_rows.RowValue(row);
}

bool CFoundationInspector::Apply()
{
    // Only one foundation is ever changed, and only in the rows edited.
    if (m_rows.count() != 1)
        return false;
    return m_rows.Apply();
}
