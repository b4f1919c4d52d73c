/*
 * Builds the row table for loads placed on nodes and gives it to the inspector's row object
 * together with one state shared by the whole class. The rows and hide rules come from the Rows
 * template; this code adds the labels, the help ids and the way to name the place of a load.
 */
#include "dialogs/inspectors/NodalLoadInspector.h"

#include "QMTData/Node.h"

CConcentratedLoadClassState& NodalLoadInspectorState()
{
    static CConcentratedLoadClassState s;
    return s;
}

namespace {

const TInspectorTable<CNodalLoad>& table()
{
    using Rows = CNodalLoadInspector::Rows;
    // These statics are built once, on the first call, and in this order, because the table below
    // is initialized from both lists.
    static const std::vector<TInspectorRow<CNodalLoad>> rows = Rows::table({.section = "Nodal Load",
                                                                            .placement = "   On Node:",
                                                                            .typeHelp = 20634,
                                                                            .valueHelp = 20635,
                                                                            .placementHelp = 20660,
                                                                            .object = [](const CNodalLoad& l) {
                                                                                // A load without a node shows an empty place.
                                                                                const CNode* n = l.node();
                                                                                return n ? n->name() : QString();
                                                                            }});
    static const std::vector<THideRule<CNodalLoad>> hide = Rows::hideRules();
    static const TInspectorTable<CNodalLoad> t{
        .rows = rows, .hide = hide, .groupLabel = CNodalLoadInspector::UndoLabel};
    return t;
}

} // namespace

CNodalLoadInspector::CNodalLoadInspector(CServiceCase* lc) : m_rows(table(), NodalLoadInspectorState()), m_lc(lc)
{
}
