#pragma once
// Rows that several object inspectors share, as row-table entries for the row engine
// (InspectorRows.h):
//  - NameRow: the name of one object (read-only, the count text, for several);
//  - NodeRow<T, I>: node I of one element, typed by name (refused when no node has that name);
//  - CElementTotalsState: the class-wide state of an element inspector with the totals of the
//    elements it loaded;
//  - AppendMaterialRows: the material section of an element (source list, name with the material
//    picker, strength, elasticity, Poisson, density, thermal), with MaterialStrengthHidden for
//    its hide rule and AddNewMaterial for the "<Add New>" entry of the source list.
#include "QMTCore/Units.h"
#include "QMTData/DBMaterial.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "dialogs/inspectors/InspectorRows.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <vector>

// The name of one object; a name equal to the present one changes nothing.
template <class T>
TInspectorRow<T> NameRow(const char* label, unsigned helpId)
{
    TInspectorRow<T> row{
        .label = label, .cell = ctText, .helpId = helpId, .copyFlag = CData::flagName, .oneObjectOnly = true};
    row.text = [](const T& o) { return o.name(); };
    row.setText = [](T& o, const QString& text, QString&) {
        if (text == o.name())
            return false;
        o.name(text);
        return true;
    };
    return row;
}

// The class-wide state of an element inspector: its sections, and the count and totals of the
// elements selected at the latest Load (what the total rows show).
class CElementTotalsState : public CInspectorClassState
{
public:
    int count = 0;
    double length = 0;
    double area = 0;
    double weight = 0;
    void clearTotals()
    {
        count = 0;
        length = area = weight = 0;
    }
    void reset() override
    {
        CInspectorClassState::reset();
        clearTotals();
    }
};

// Node I (1-based) of one element, typed by name; "Varies" while there is none (several objects).
// An unknown name, or the node the slot already holds, changes nothing.
template <class T, int I>
TInspectorRow<T> NodeRow(const char* label, unsigned helpId, int copyFlag)
{
    TInspectorRow<T> row{.label = label, .cell = ctText, .helpId = helpId, .copyFlag = copyFlag, .oneObjectOnly = true};
    row.text = [](const T& e) {
        const CNode* n = e.node(I);
        return n ? n->name() : QString::fromLatin1(VARIES_TEXT);
    };
    row.setText = [](T& e, const QString& text, QString&) {
        CNode* n = theModel.nodeByName(text.trimmed());
        if (!n || n == e.node(I))
            return false;
        e.node(I, n);
        return true;
    };
    return row;
}

// The texts of an element's material rows (labels with their blanks; the source list's two
// entries; the strength row's help).
struct SMaterialRowTexts
{
    const char* section;
    const char* source;
    const char* database;
    const char* name;
    const char* strength;
    const char* elasticity;
    const char* poisson;
    const char* density;
    const char* thermal;
    unsigned strengthHelp;
};

// The entry of the source list that adds a material to the database.
inline constexpr const char* ADD_NEW_MATERIAL = "<Add New>";

// Runs the material dialog of the "<Add New>" entry; true when a material was chosen, which the
// material then holds.
inline bool AddNewMaterial(CMaterial& material)
{
    const CResourceHandleScope resources(BVDialogModule());
    MatDB::CMaterialDlg dialog(MatDB::mpsAnalysis);
    if (dialog.DoModal() != IDOK || !dialog.GetMaterial())
        return false;
    material.SetupFromDBMaterial(*dialog.GetMaterial());
    return true;
}

// The strength that the strength row shows: the concrete or masonry strength (the row is hidden
// for other materials).
inline double MaterialStrength(const CMaterial& m)
{
    return m.isConcrete() ? m.concreteStrength() : m.masonryStrength();
}

// Appends the material rows of an element: the section, the source list (entry 1 the database, 2
// "<Add New>", which the inspector's SelectDropItem runs with AddNewMaterial), the name with the
// material picker, and the figures, read-only. texts is a static object of the inspector.
template <class T, const SMaterialRowTexts& texts>
void AppendMaterialRows(std::vector<TInspectorRow<T>>& t)
{
    t.push_back({.label = texts.section, .cell = ctSection, .helpId = MODIFY_TAB_HELP_ID});
    TInspectorRow<T> source{.label = texts.source, .cell = ctDropList, .helpId = 20482};
    source.choices = [](const T&) { return 2; };
    source.choiceName = [](const T&, int i) {
        return QString::fromLatin1(i == 1 ? texts.database : i == 2 ? ADD_NEW_MATERIAL : ERROR_TEXT);
    };
    source.choice = [](const T&) { return 1; };
    source.same = [](const T&, const T&) { return true; };
    t.push_back(source);
    TInspectorRow<T> name{.label = texts.name, .cell = ctEllipsis, .helpId = 20479, .copyFlag = CElement::flagMaterial};
    name.text = [](const T& e) { return e.material().name(); };
    name.same = [](const T& a, const T& b) { return a.material().haveSameProperties(b.material()); };
    name.press = [](T& e) {
        MatDB::CMaterialTreeDlg dialog(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis);
        dialog.SetSelection(e.material().GetDBMaterialPath(true));
        if (dialog.DoModal() != IDOK || !dialog.GetMaterial())
            return 2;
        e.non_const_material().SetupFromDBMaterial(*dialog.GetMaterial());
        return 1;
    };
    t.push_back(name);
    const auto figure = [](const char* label, unsigned help, int unit, double (*value)(const T&)) {
        TInspectorRow<T> row{.label = label, .helpId = help, .unit = unit};
        row.number = value;
        return row;
    };
    t.push_back(figure(texts.strength, texts.strengthHelp, unStress,
                       [](const T& e) { return MaterialStrength(e.material()); }));
    t.push_back(
        figure(texts.elasticity, 20477, unStress, [](const T& e) { return e.material().modulusOfElasticity(); }));
    t.push_back(figure(texts.poisson, 20481, unNumber, [](const T& e) { return e.material().poissonRatio(); }));
    t.push_back(figure(texts.density, 20475, unWeightDensity, [](const T& e) { return e.material().weightDensity(); }));
    t.push_back(figure(texts.thermal, 20474, unThermalCoefficient,
                       [](const T& e) { return e.material().thermalCoefficient(); }));
}

// The strength row shows only for one concrete or masonry material that every object shares.
template <class T>
bool MaterialStrengthHidden(const TInspectorRows<T>& rows, int nameRow)
{
    const CMaterial& m = rows.scratch().material();
    return !rows.isSame(nameRow) || !(m.isConcrete() || m.isMasonry());
}
