/*
 * Shows the selected plates as a table of rows and edits them through one scratch plate. Load
 * walks the selection, adds each plate to the rows and sums area and weight into a state shared by
 * the class, from which the two Information rows read. Edits go through the setters of the rows,
 * and Apply leaves the writing to the row object. Only the material source needs its own handling,
 * because choosing its second entry creates a material.
 */
#include "dialogs/inspectors/PlateInspector.h"

#include "QMTData/Model.h"
#include "dialogs/inspectors/ElementRows.h"

#include <vector>

namespace {

using PI = CPlateInspector;
using Rows = TInspectorRows<CPlanar>;

CElementTotalsState& state()
{
    static CElementTotalsState s;
    return s;
}

// A compile-time constant, because it is passed to AppendMaterialRows as a template argument.
constexpr SMaterialRowTexts kMaterialTexts{.section = "Material",
                                           .source = "   Source:",
                                           .database = "Database",
                                           .name = "   Name:",
                                           .strength = "   Strength:",
                                           .elasticity = "   Elasticity:",
                                           .poisson = "   Poisson:",
                                           .density = "   Density:",
                                           .thermal = "   Thermal:",
                                           .strengthHelp = MODIFY_TAB_HELP_ID};

// Makes a row for a figure of the whole selection. It has no setter, and its comparison always
// reports equal because the value does not come from the plates compared.
TInspectorRow<CPlanar> total(const char* label, unsigned helpId, int unit, double (*value)(const CPlanar&))
{
    TInspectorRow<CPlanar> row{.label = label, .helpId = helpId, .unit = unit};
    row.number = value;
    row.same = [](const CPlanar&, const CPlanar&) { return true; };
    return row;
}

const std::vector<TInspectorRow<CPlanar>>& rowTable()
{
    static const std::vector<TInspectorRow<CPlanar>> rows = [] {
        std::vector<TInspectorRow<CPlanar>> t;
        t.push_back(NameRow<CPlanar>("Name:", 20708));
        TInspectorRow<CPlanar> thickness{.label = "Thickness:",
                                         .cell = ctText,
                                         .helpId = 20709,
                                         .copyFlag = CPlanar::flagThickness,
                                         .unit = unSmallLength,
                                         .range = urPositive};
        thickness.number = [](const CPlanar& p) { return p.thickness(); };
        thickness.setNumber = [](CPlanar& p, double v) {
            // Written as a negation so that a value that is not a number is refused as well as
            // zero and negative ones.
            if (!(v > 0))
                return false;
            p.thickness(v);
            return true;
        };
        t.push_back(thickness);
        TInspectorRow<CPlanar> membrane{
            .label = "Membrane Only:", .cell = ctCheck, .helpId = 20720, .copyFlag = CPlanar::flagMembrane};
        membrane.flag = [](const CPlanar& p) { return p.isMembraneOnly(); };
        membrane.setFlag = [](CPlanar& p, bool on) { p.isMembraneOnly(on); };
        t.push_back(membrane);
        // Must add exactly eight rows, 4 to 11, since the enum expects Connections at 12.
        AppendMaterialRows<CPlanar, kMaterialTexts>(t);
        t.push_back({.label = "Connections", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        // The copy flags of the corners follow each other, so corner n uses flagNode1 + n - 1, as
        // its row is rowNode1 + n - 1.
        t.push_back(NodeRow<CPlanar, 1>("   Node 1:", 20705, CPlanar::flagNode1));
        t.push_back(NodeRow<CPlanar, 2>("   Node 2:", 20705, CPlanar::flagNode1 + 1));
        t.push_back(NodeRow<CPlanar, 3>("   Node 3:", 20705, CPlanar::flagNode1 + 2));
        t.push_back(NodeRow<CPlanar, 4>("   Node 4:", 20705, CPlanar::flagNode1 + 3));
        t.push_back({.label = "Information", .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
        t.push_back(total("   Area:", 20710, unSectionArea, [](const CPlanar&) { return state().area; }));
        t.push_back(total("   Weight:", 20733, unForce, [](const CPlanar&) { return state().weight; }));
        Q_ASSERT(int(t.size()) == PI::rowCount);
        return t;
    }();
    return rows;
}

const std::vector<THideRule<CPlanar>>& hideRules()
{
    // Several plates lose the name and rows 12 to 16, the whole Connections section. A single
    // plate with three nodes loses only row 16, its missing fourth corner.
    static const std::vector<THideRule<CPlanar>> rules = {
        {.when = [](const Rows& r) { return MaterialStrengthHidden(r, PI::rowMaterialName); },
         .rows = {PI::rowStrength}},
        {.when = [](const Rows& r) { return r.count() > 1; },
         .rows = {PI::rowName, {PI::rowConnections, PI::rowNode1 + 3}}},
        {.when = [](const Rows& r) { return r.count() == 1 && r.scratch().nodes() == 3; }, .rows = {PI::rowNode1 + 3}},
    };
    return rules;
}

const TInspectorTable<CPlanar>& table()
{
    static const TInspectorTable<CPlanar> t{.rows = rowTable(),
                                            .hide = hideRules(),
                                            .countName = "%d Plates",
                                            .forSeveral =
                                                [](CPlanar& p) {
                                                    // Clears all four corners, so that no single plate's
                                                    // nodes stand for several plates.
                                                    for (int i = 1; i <= 4; ++i)
                                                        p.node(i, nullptr);
                                                },
                                            .groupLabel = PI::UndoLabel};
    return t;
}

} // namespace

CPlateInspector::CPlateInspector() : m_rows(table(), state())
{
}

void CPlateInspector::Load()
{
    // Load adds to the totals, so they must start at zero: without this, loading a plate of area
    // 10 twice would show 20.
    state().clearTotals();
    m_rows.beginLoad();
    for (CElement* e : theModel.elements(eePlanar, EScope::Selected)) {
        // The cast is unchecked and relies on the eePlanar filter delivering nothing but CPlanar
        // elements.
        const auto* p = static_cast<const CPlanar*>(e);
        state().area += p->area();
        state().weight += p->weight();
        m_rows.add(*p);
    }
    m_rows.endLoad();
}

// Handles the second entry of the source list, which adds a new material; every other row goes to
// the row object.
bool CPlateInspector::SelectDropItem(int row, int index)
{
    if (row != rowSource)
        return m_rows.SelectDropItem(row, index);
    if (!m_rows.IsRowShown(row) || index != 2)
        return false; // the database entry is the present one
    // If no material is added, the method ends before any row is marked, and Apply finds no edit
    // from here.
    if (!AddNewMaterial(m_rows.scratch().non_const_material()))
        return false;
    // The new material is applied through the name row, so that row gets the edit mark and not the
    // source row. The shown rows are then refreshed, because whether Strength is hidden depends on
    // the material.
    m_rows.setEdited(rowMaterialName);
    m_rows.UpdateShownRows();
    return true;
}

bool CPlateInspector::Apply()
{
    return m_rows.Apply();
}
