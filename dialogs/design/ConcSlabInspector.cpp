/*
 * Shows and edits the selected design meshes through a constant table whose small functions read
 * and write the parameters of one mesh. Load hands the meshes to m_rows, edits go into its scratch
 * mesh, and Apply gathers the meshes again and has the scratch applied to them under one undo
 * label. The copy flag of a row names the parameter it edits, and the hide rules look at the
 * scratch. A typed thickness takes one step more: the mesh manager is told of it after the apply
 * succeeded.
 */
#include "dialogs/design/ConcSlabInspector.h"

#include "QMTData/DesignMeshIterator.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Material.h"
#include "QMTData/MeshManager.h"
#include "QMTData/gui/SlabDetailsDialog.h"
#include "dialogs/design/DesignGroupRows.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>

namespace {

using SI = CConcSlabInspector;
using P = CCoslParameters;
using Row = TInspectorRow<CDesignMesh>;
using Rule = THideRule<CDesignMesh>;
using Rows = TInspectorRows<CDesignMesh>;

// The help of the section rows: the Modify tab's.
constexpr unsigned kSectionHelp = 20770;
// Lengths and strengths of two meshes within this are the same.
constexpr double kSameWithin = 0.1;

// One state for all inspectors of this class, made on the first call and kept until the program
// ends.
CInspectorClassState& state()
{
    static CInspectorClassState s;
    return s;
}

// The constness of the mesh picks the overload: getters and comparisons take a const mesh and can
// only read, while setters take a plain one and reach the parameters through
// non_const_parameters(), whose pointer must not be null here.
const P& params(const CDesignMesh& m)
{
    return m.parameters();
}
P& params(CDesignMesh& m)
{
    return *m.non_const_parameters();
}
// The tolerance applies to the stored numbers, whatever the row's unit: strengths of 60.00 and
// 60.05 count as the same, 60.0 and 60.5 do not.
bool sameWithin(double a, double b)
{
    return equal(a, b, kSameWithin);
}

Row section(const char* label)
{
    return Row{.label = label, .cell = ctSection, .helpId = kSectionHelp};
}

// The field is a template argument, so the lambdas need no capture and each field gets its own
// pair of functions.
template <bool P::*F>
Row flagRow(const char* label, int copyFlag, unsigned help)
{
    return Row{.label = label,
               .cell = ctCheck,
               .helpId = help,
               .copyFlag = copyFlag,
               .flag = [](const CDesignMesh& m) { return params(m).*F; },
               .setFlag = [](CDesignMesh& m, bool on) { params(m).*F = on; }};
}

// A number above 0 in its unit; Within: two meshes within kSameWithin are the same (else exactly).
template <double P::*F, bool Within>
Row valueRow(const char* label, int copyFlag, unsigned help, ETUnit unit)
{
    return Row{.label = label,
               .cell = ctText,
               .helpId = help,
               .copyFlag = copyFlag,
               .unit = unit,
               .range = urPositive,
               .number = [](const CDesignMesh& m) { return params(m).*F; },
               .setNumber =
                   [](CDesignMesh& m, double v) {
                       params(m).*F = v;
                       return true;
                   },
               .same =
                   [](const CDesignMesh& a, const CDesignMesh& b) {
                       // The steel ratios need the exact comparison: 0.0018 and 0.0200 differ by
                       // only 0.0182, so kSameWithin would take two quite different ratios for the
                       // same.
                       return Within ? sameWithin(params(a).*F, params(b).*F) : params(a).*F == params(b).*F;
                   }};
}

// A two-entry list, stored by entry: the layers 1 and 2 (SlabLayersName, Offset 0), or the
// outside layer 0 and 1 (OutsideLayerName, Offset 1).
template <int P::*F, int Offset>
Row listRow(const char* label, int copyFlag, unsigned help)
{
    // List entries count from 1, the name tables from 0. With Offset 0 a stored 2 is entry 2 and
    // reads name 1; with Offset 1 a stored 0 is entry 1 and reads name 0, and choosing entry 2
    // stores 1. The choice and choose functions must stay inverse to each other.
    return Row{.label = label,
               .cell = ctDropList,
               .helpId = help,
               .copyFlag = copyFlag,
               .choices = [](const CDesignMesh&) { return 2; },
               .choiceName =
                   [](const CDesignMesh&, int i) {
                       return Offset == 0 ? DesignRows::TableItem(SlabLayersName, i - 1)
                                          : DesignRows::TableItem(OutsideLayerName, i - 1);
                   },
               .choice = [](const CDesignMesh& m) { return params(m).*F + Offset; },
               .choose =
                   [](CDesignMesh& m, int i) {
                       params(m).*F = i - Offset;
                       return true;
                   },
               // Both show the first mesh's.
               .same = [](const CDesignMesh&, const CDesignMesh&) { return true; }};
}

// The slab details dialog on a copy of the scratch's bars; the copy goes back after OK.
int editBars(CDesignMesh& m)
{
    // Returns 1 after OK and 2 otherwise, when the scratch has not been written to. The layer
    // count read before the dialog is put back after setDesignDetails, so the dialog cannot change
    // it; the Bar Layers row is where it is edited.
    P& p = params(m);
    CConcreteSlabDetails details = p.designDetails();
    const int layers = p.layers;
    CSlabDetailsDialog dlg(QApplication::activeWindow(), m.areUnityChecksValid(), layers == 2, details);
    if (dlg.DoModal() != IDOK)
        return 2;
    p.setDesignDetails(details);
    p.layers = layers;
    return 1;
}

// All four bar rows open the same dialog and carry the same copy flag, so the bars are edited and
// marked as one set, whichever button was pressed. Meshes are compared by the spacing and size of
// this row's layer alone, not by the text shown.
template <int Bars>
Row barsRow(const char* label)
{
    return Row{.label = label,
               .cell = ctEllipsis,
               .helpId = 20193,
               .copyFlag = P::flagBars,
               // A button for one mesh only.
               .cellOf = [](const Rows& r, int) { return r.count() > 1 ? ctReadOnly : ctEllipsis; },
               .text = [](const CDesignMesh& m) { return params(m).designDetails().text(Bars, false, false); },
               .same =
                   [](const CDesignMesh& a, const CDesignMesh& b) {
                       const CConcreteSlabDetails& x = params(a).designDetails();
                       const CConcreteSlabDetails& y = params(b).designDetails();
                       return equal(x.barSpacing(Bars), y.barSpacing(Bars)) && x.barSize(Bars) == y.barSize(Bars);
                   },
               .press = &editBars};
}

// With one centred layer the top bars are the x and y bars.
template <const char* Two, const char* One>
QString layerLabel(const CDesignMesh& m)
{
    return QString::fromLatin1(params(m).layers < 2 ? One : Two);
}
// Named arrays, because a string literal cannot be a template argument of layerLabel.
constexpr char kTopX[] = "   Top x Bars:";
constexpr char kX[] = "   x Bars";
constexpr char kTopY[] = "   Top y Bars:";
constexpr char kY[] = "   y Bars";

// Takes the row by value, so a row fresh from a factory can be given its changing label inside the
// table's initialiser.
Row withLabel(Row row, QString (*labelOf)(const CDesignMesh&))
{
    row.labelOf = labelOf;
    return row;
}

// Entry n - 1 is row n of the enum: Thickness is the eleventh entry and rowThickness is 11. The
// hide rules and Apply go by these numbers.
const Row kRows[] = {
    section("Wall/Slab"),
    Row{.label = "   Mesh Name:",
        .cell = ctText,
        .helpId = 20281,
        .copyFlag = 1,
        .oneObjectOnly = true,
        .text = [](const CDesignMesh& m) { return m.name(); },
        .setText =
            [](CDesignMesh& m, const QString& text, QString&) {
                m.name(text);
                return true;
            }},
    Row{.label = "   Specification:",
        .cell = ctReadOnly,
        .helpId = 20903,
        .text = [](const CDesignMesh&) { return QStringLiteral("ACI 318-08"); },
        .same = [](const CDesignMesh&, const CDesignMesh&) { return true; }},
    flagRow<&P::highSeismic>("   High Seismic?", P::flagHighSeismic, 20190),
    flagRow<&P::specifyMinimumRatio>("   Specify Rho Min.?", P::flagMinimumRatio, 30016),
    valueRow<&P::ratioY, false>("      y-dir. As/Ag:", P::flagMinimumRatio, 30020, unNumber),
    valueRow<&P::ratioX, false>("      x-dir. As/Ag:", P::flagMinimumRatio, 30021, unNumber),
    flagRow<&P::useAciWallMinimum>("   Use ACI Wall Min.?", P::flagWallMinimum, 20208),
    Row{.label = "   Concrete f'c",
        .cell = ctReadOnly,
        .helpId = 20188,
        .unit = unStress,
        .number = [](const CDesignMesh& m) { return m.material().concreteStrength(); },
        .same =
            [](const CDesignMesh& a, const CDesignMesh& b) {
                return sameWithin(a.material().concreteStrength(), b.material().concreteStrength());
            }},
    section("Details"),
    Row{.label = "   Thickness:",
        .cell = ctText,
        .helpId = 20200,
        .copyFlag = P::flagThickness,
        .unit = unSmallLength,
        .range = urPositive,
        .number = [](const CDesignMesh& m) { return params(m).designDetails().designThickness(); },
        .setNumber =
            [](CDesignMesh& m, double v) {
                // The thickness is set through the mesh and not in the parameters directly, though
                // the row reads it back from the design details.
                m.setDesignThickness(v);
                return true;
            },
        .same =
            [](const CDesignMesh& a, const CDesignMesh& b) {
                return sameWithin(params(a).designDetails().designThickness(),
                                  params(b).designDetails().designThickness());
            }},
    withLabel(barsRow<esbTopX>(kTopX), &layerLabel<kTopX, kX>),
    withLabel(barsRow<esbTopY>(kTopY), &layerLabel<kTopY, kY>),
    barsRow<esbBottomX>("   Bottom x Bars:"),
    barsRow<esbBottomY>("   Bottom y Bars:"),
    section("Reinforcement"),
    Row{.label = "   Steel Fy:",
        .cell = ctText,
        .helpId = 20189,
        .copyFlag = P::flagFy,
        .unit = unStress,
        .limited = true,
        .minimum = 0.0001,
        .maximum = 100.0,
        .number = [](const CDesignMesh& m) { return params(m).fy; },
        .setNumber =
            [](CDesignMesh& m, double v) {
                params(m).fy = v;
                return true;
            },
        .same = [](const CDesignMesh& a, const CDesignMesh& b) { return sameWithin(params(a).fy, params(b).fy); }},
    listRow<&P::layers, 0>("   Bar Layers:", P::flagLayers, 20194),
    listRow<&P::outsideLayer, 1>("   Outside Layer:", P::flagOutsideLayer, 20198),
    valueRow<&P::topCover, true>("   Top Cover:", P::flagTopCover, 20206, unSmallLength),
    valueRow<&P::bottomCover, true>("   Bottom Cover:", P::flagBottomCover, 20185, unSmallLength),
};
// Stops the build when a row is added here but not in the enum, or the other way round; it cannot
// notice two rows in the wrong order.
static_assert(std::size(kRows) == std::size_t(SI::rowCount));

bool loaded(const Rows& r)
{
    return r.count() > 0;
}

// The rules look at the scratch, so they follow the edited values and not those still in the
// meshes. The minimum ratio rows and the ACI wall minimum row hang on the same flag with opposite
// sense, so one flag value never hides both.
const Rule kHide[] = {
    {.when = [](const Rows& r) { return !loaded(r); }, .rows = {{1, SI::rowCount}}},
    {.when = [](const Rows& r) { return params(r.scratch()).layers < 2; },
     .rows = {SI::rowBottomX, SI::rowBottomY, SI::rowTopCover, SI::rowBottomCover}},
    // Their own minimum ratios replace the wall minimum.
    {.when = [](const Rows& r) { return !params(r.scratch()).specifyMinimumRatio; },
     .rows = {SI::rowRhoY, SI::rowRhoX}},
    {.when = [](const Rows& r) { return params(r.scratch()).specifyMinimumRatio; }, .rows = {SI::rowWallMinimum}},
};

// Must stay below kRows and kHide: objects in one source file are initialised in the order of
// their definitions, and this one is built from both.
const TInspectorTable<CDesignMesh> kTable = {
    .rows = kRows,
    .hide = kHide,
    .countName = "%d Design Meshes",
    .groupLabel = SI::UndoLabel,
};

} // namespace

CConcSlabInspector::CConcSlabInspector() : m_rows(kTable, state())
{
    // Nothing shows before a Load found a mesh.
    m_rows.UpdateShownRows();
}

// The meshes are added between beginLoad and endLoad, and null entries are passed over. With
// nothing selected the count is 0 and the first hide rule takes all rows away.
void CConcSlabInspector::Load()
{
    m_rows.beginLoad();
    for (CDesignMeshIterator it(true); it; ++it)
        if (*it)
            m_rows.add(**it);
    m_rows.endLoad();
}

bool CConcSlabInspector::Apply()
{
    // The targets are gathered afresh from the mesh manager, whose meshes count from 1, rather
    // than remembered from Load.
    std::vector<CDesignMesh*> targets;
    for (int i = 1; i <= theMeshManager.meshes(true); ++i)
        if (CDesignMesh* m = theMeshManager.mesh(i, true))
            targets.push_back(m);
    // Asked before ApplyScratch, so the answer does not depend on what applying does to the edit
    // marks.
    const bool thicknessTyped = m_rows.isEdited(rowThickness);
    if (!DesignRows::ApplyScratch(m_rows, targets, UndoLabel))
        return false;
    // A thickness typed here is a design change the model takes on Synchronize Design Changes
    // (or the next analysis); told once the meshes have it, so a refused edit leaves no trace.
    if (thicknessTyped)
        theMeshManager.designChange(targets);
    return true;
}
