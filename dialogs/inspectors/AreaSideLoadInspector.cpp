/*
 * Supplies the row table, hide rules and class state that m_rows needs for area side loads. The
 * rows and rules come from the TConcentratedLoadRows template, and only the labels, help ids and
 * side name are given here.
 */
#include "dialogs/inspectors/AreaSideLoadInspector.h"

#include "QMTData/AreaSide.h"

// Kept outside the anonymous namespace because the header passes its address to the template.
CConcentratedLoadClassState& AreaSideLoadInspectorState()
{
    static CConcentratedLoadClassState s;
    return s;
}

namespace {

const TInspectorTable<CAreaSideLoad>& table()
{
    using Rows = CAreaSideLoadInspector::Rows;
    static const std::vector<TInspectorRow<CAreaSideLoad>> rows =
        Rows::table({.section = "Area Side Load",
                     .placement = "   On Side:",
                     .typeHelp = 21119,
                     .valueHelp = 21120,
                     .placementHelp = 21118,
                     .object = [](const CAreaSideLoad& l) {
                         // A load may have no side, so the pointer is tested before its name is
                         // read.
                         const CAreaSide* side = l.side();
                         return side ? side->name() : QStringLiteral("bad side");
                     }});
    static const std::vector<THideRule<CAreaSideLoad>> hide = Rows::hideRules();
    static const TInspectorTable<CAreaSideLoad> t{
        .rows = rows, .hide = hide, .groupLabel = CAreaSideLoadInspector::UndoLabel};
    return t;
}

} // namespace

CAreaSideLoadInspector::CAreaSideLoadInspector(CServiceCase* lc)
    : m_rows(table(), AreaSideLoadInspectorState()), m_lc(lc)
{
}
