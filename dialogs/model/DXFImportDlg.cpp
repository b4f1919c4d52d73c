/*
 * Lets the user choose what to take from a scanned drawing, with the application state's dxfImport
 * as both source and destination. OnInitDialog loads the counts, layers and options from it into
 * the widgets, and OnOK checks the two number fields and then writes the choices back for the
 * import to read. The template buttons go another way: each edits a scratch copy in a property
 * sheet and stores it as soon as that sheet is accepted. A kind index from 0 to 6 links the check
 * boxes, buttons, labels, counts and flags, so these tables must keep one order.
 */
#include "dialogs/model/DXFImportDlg.h"

#include "BVUser/AppState.h"
#include "BVUser/Controller.h"
#include "BVUser/DxfImportData.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/DxfUnitList.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberShapePage.h"
#include "dialogs/model/NamesPage.h"
#include "dialogs/model/NodePages.h"
#include "dialogs/model/PlanarPages.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <type_traits>

const int CDXFImportDlg::smHelpContext[] = {0};

namespace {

// Set while the templates still have to be taken from the controller's seeds.
bool gTemplatesUninitialised = true;

// The %1 is replaced by the number of entities found, first by 0 in the constructor and then by
// the real count in OnInitDialog.
const char* const kKindLabels[CDXFImportDlg::kKinds] = {
    "%1 Points as Nodes?",     "%1 Lines as Members?", "%1 PolyLines as Members?", "%1 Circles as Members?",
    "%1 Ellipses as Members?", "%1 Arcs as Members?",  "%1 Solids as Plates?",
};
const char* const kTemplateLabels[CDXFImportDlg::kKinds] = {
    "Nodes...",           "Line Members...", "PolyLine Members...", "Circle Members...",
    "Ellipse Members...", "Arc Members...",  "Solid Plates...",
};

// Copies the scan's counts into kind order to pick one. The index is not checked, so kind must lie
// between 0 and kKinds - 1.
int countOf(int kind)
{
    const dxfImportData& d = appState().dxfImport;
    const int counts[CDXFImportDlg::kKinds] = {d.pointCount,   d.lineCount, d.polylineCount, d.circleCount,
                                               d.ellipseCount, d.arcCount,  d.solidCount};
    return counts[kind];
}

// Answers a pointer into the live application state, through which OnOK writes the choice for that
// kind.
bool* flagOf(int kind)
{
    dxfImportData& d = appState().dxfImport;
    bool* flags[CDXFImportDlg::kKinds] = {&d.importPoints,   &d.importLines, &d.importPolylines, &d.importCircles,
                                          &d.importEllipses, &d.importArcs,  &d.importSolids};
    return flags[kind];
}

// The sheets have no Apply button, which fits editors that take over their scratch copy only after
// the sheet has returned IDOK.
constexpr DWORD kTemplateSheetFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;

// A template taken from a seed: the seed's properties, named with its name's prefix (a member
// last edited as "M12" gives the template "M", so the import names its members M1, M2 and on), on
// no nodes (the seed's may belong to a project closed since).
template <class T>
void takeSeed(T& templ, const T& seed)
{
    templ = seed;
    templ.unSelect();
    // Strips digits from the end only, so "B2-07" becomes "B2-". A name made of digits alone ends
    // empty, and the isEmpty test keeps back() from being called on it.
    QString prefix = seed.name();
    while (!prefix.isEmpty() && prefix.back().isDigit())
        prefix.chop(1);
    templ.name(prefix);
    // Compiled in only for types derived from CElement, so that the same function also serves
    // types without node slots. The slots count from 1.
    if constexpr (std::is_base_of_v<CElement, T>)
        for (int k = 1; k <= templ.nodeSlots(); ++k)
            templ.node(k, nullptr);
}

// Names that cannot be shown stand for the drawing's default layer.
QString shownLayerName(const QString& name)
{
    // Changes the text in the list only. The stored name stays as it is, and OnOK matches layers
    // by position, so several rows may read "0" without being confused.
    return name.isEmpty() || name.size() >= 512 ? QStringLiteral("0") : name;
}

} // namespace

void CDXFImportDlg::resetTemplates()
{
    // Copies nothing itself; the next OnInitDialog sees the flag and replaces all the templates,
    // including any edited since.
    gTemplatesUninitialised = true;
}

CDXFImportDlg::CDXFImportDlg() : CBVDialog(IDD, nullptr, smHelpContext, "dxf import")
{
    UseDialogResources();
    setWindowTitle(QStringLiteral("DXF Import Options"));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;

    auto* items = new QGroupBox(QStringLiteral("Select Items to Import"), this);
    auto* itemGrid = new QGridLayout(items);
    itemGrid->addWidget(new QLabel(QStringLiteral("Set Default Properties:"), items), 0, 1);
    // The template editors, in the order of the kinds.
    using Editor = int (CDXFImportDlg::*)();
    // Entry k is run by button k through a member pointer, so a wrong order here would open the
    // editor of another kind.
    static constexpr Editor editors[kKinds] = {
        &CDXFImportDlg::PointsButton,  &CDXFImportDlg::LinesButton,    &CDXFImportDlg::PolyLinesButton,
        &CDXFImportDlg::CirclesButton, &CDXFImportDlg::EllipsesButton, &CDXFImportDlg::ArcsButton,
        &CDXFImportDlg::SolidsButton,
    };
    for (int k = 0; k < kKinds; ++k) {
        m_kinds[k] = new QCheckBox(QString::fromLatin1(kKindLabels[k]).arg(0), items);
        SetDlgCtrlID(m_kinds[k], IDC_KIND + k);
        itemGrid->addWidget(m_kinds[k], k + 1, 0);
        auto* button = new QPushButton(QString::fromLatin1(kTemplateLabels[k]), items);
        SetDlgCtrlID(button, IDC_TEMPLATE + k);
        itemGrid->addWidget(button, k + 1, 1);
        connect(button, &QPushButton::clicked, this, [this, k] { (this->*editors[k])(); });
        // The clicked signal comes from the user's clicks, not from setChecked, which is why
        // OnInitDialog has to call UpdateChecks itself.
        connect(m_kinds[k], &QCheckBox::clicked, this, [this] { UpdateChecks(); });
    }
    auto* useNames = new QCheckBox(QStringLiteral("&Use Layer Names in Objects"), items);
    SetDlgCtrlID(useNames, IDC_USE_LAYER_NAMES);
    itemGrid->addWidget(useNames, kKinds + 1, 0, 1, 2);
    columns->addWidget(items);

    auto* layerBox = new QGroupBox(QStringLiteral("Layers to Import:"), this);
    auto* layerColumn = new QVBoxLayout(layerBox);
    m_layers = new QListWidget(layerBox);
    m_layers->setSelectionMode(QAbstractItemView::MultiSelection);
    SetDlgCtrlID(m_layers, IDC_LAYERS);
    layerColumn->addWidget(m_layers);
    auto* all = new QCheckBox(QStringLiteral("Import All Layers?"), layerBox);
    SetDlgCtrlID(all, IDC_ALL_LAYERS);
    connect(all, &QCheckBox::clicked, this, [this] { ImportAllCheck(); });
    layerColumn->addWidget(all);
    columns->addWidget(layerBox);
    top->addLayout(columns);

    auto* general = new QGroupBox(QStringLiteral("General Options:"), this);
    auto* generalGrid = new QGridLayout(general);
    // Creates the unit list and the multiplier edit and hands them back through the last two
    // arguments; the rows added below continue at row 3.
    AddDxfUnitRows(this, generalGrid, IDC_UNITS, IDC_MULTIPLIER, IDC_SWAP, &m_units, &m_multiplier);
    auto* connectBox = new QCheckBox(QStringLiteral("Connect Crossing Members"), general);
    SetDlgCtrlID(connectBox, IDC_CONNECT);
    generalGrid->addWidget(connectBox, 3, 0, 1, 2);
    auto* paper = new QCheckBox(QStringLiteral("&Ignore paper space"), general);
    SetDlgCtrlID(paper, IDC_PAPER_SPACE);
    generalGrid->addWidget(paper, 4, 0, 1, 2);
    auto* divisionsLabel = new QLabel(QStringLiteral("&Arc/Circle Segment Divisions:"), general);
    m_divisions = new CUnitsEditCtrl(1, general);
    m_divisions->SetupControl(IDC_DIVISIONS, this, unNumber, urPositive);
    SetDlgCtrlID(m_divisions, IDC_DIVISIONS);
    divisionsLabel->setBuddy(m_divisions);
    generalGrid->addWidget(divisionsLabel, 5, 0);
    generalGrid->addWidget(m_divisions, 5, 1);
    top->addWidget(general);

    top->addWidget(addButtonBox(true));
}

CDXFImportDlg::~CDXFImportDlg() = default;

BOOL CDXFImportDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    dxfImportData& d = appState().dxfImport;
    CheckDlgButton(IDC_SWAP, d.swapYZ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PAPER_SPACE, d.ignorePaperSpace ? BST_CHECKED : BST_UNCHECKED);
    // The scale is not carried over from an earlier import: the stored value and the field both
    // start again at 1.
    d.coordinateScale = 1.0;
    m_multiplier->SetValue(1.0);
    m_divisions->SetValue(d.segmentDivisions);
    FillDxfUnitList(m_units);
    for (int k = 0; k < kKinds; ++k) {
        // The boxes follow the scan, not the flags of the last import. A kind with no entities is
        // unticked and disabled, so OnOK stores false for it.
        const int count = countOf(k);
        m_kinds[k]->setText(QString::fromLatin1(kKindLabels[k]).arg(count));
        m_kinds[k]->setEnabled(count >= 1);
        m_kinds[k]->setChecked(count >= 1);
    }
    UpdateChecks();
    m_layers->clear();
    // Rows must stay in the order of layerNames, because OnOK pairs them by index. The item is
    // created in the list before it is selected, since setSelected has no effect on an item that
    // belongs to no list.
    for (const QString& name : d.layerNames) {
        auto* item = new QListWidgetItem(shownLayerName(name), m_layers);
        item->setSelected(true);
    }
    CheckDlgButton(IDC_CONNECT, d.connectCrossingMembers ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_USE_LAYER_NAMES, d.useLayerNames ? BST_CHECKED : BST_UNCHECKED);
    // Runs once until resetTemplates is called, so templates edited in one import are still there
    // for the next.
    if (gTemplatesUninitialised) {
        takeSeed(d.nodeTemplate, theController.lastNode());
        // Has to follow takeSeed, whose assignment would overwrite the support set here.
        d.nodeTemplate.freeSupport(63);
        // Each kind gets its own copy of the last member, so that editing the template for lines
        // leaves the one for arcs alone.
        for (CMember* m : {&d.lineMemberTemplate, &d.polylineMemberTemplate, &d.arcMemberTemplate,
                           &d.circleMemberTemplate, &d.ellipseMemberTemplate})
            takeSeed(*m, theController.lastMember());
        takeSeed(d.plateTemplate, theController.lastPlanar());
        gTemplatesUninitialised = false;
    }
    return TRUE;
}

void CDXFImportDlg::UpdateChecks()
{
    for (int k = 0; k < kKinds; ++k)
        EnableDlgItem(IDC_TEMPLATE + k, m_kinds[k]->isChecked());
    // OnOK relies on this state: while the field is disabled it neither checks the divisions nor
    // stores them.
    EnableDlgItem(IDC_DIVISIONS, m_kinds[kArcs]->isChecked() || m_kinds[kCircles]->isChecked());
}

// Ticking the box selects each row and locks the list. OnOK looks at the rows and not at this box,
// so the selection is what counts. Unticking unlocks the list with the rows still selected, ready
// for single ones to be taken out.
void CDXFImportDlg::ImportAllCheck()
{
    const bool all = IsDlgButtonChecked(IDC_ALL_LAYERS) == BST_CHECKED;
    if (all)
        m_layers->selectAll();
    m_layers->setEnabled(!all);
}

int CDXFImportDlg::PointsButton()
{
    // The pages work on this copy, and the template changes only if the sheet returns IDOK. It is
    // declared before the sheet and the pages so that it outlives them.
    CNode scratch(appState().dxfImport.nodeTemplate);
    CData::resetCopyFlags();
    CPropertySheet sheet(QStringLiteral("Node Properties"), this, 0);
    TNamesPage names(scratch);
    TNodeSupportPage support(scratch, edEdit);
    sheet.AddPage(&names);
    sheet.AddPage(&support);
    sheet.m_psh.dwFlags = kTemplateSheetFlags;
    const int result = int(sheet.DoModal());
    if (result == IDOK)
        appState().dxfImport.nodeTemplate = scratch;
    return result;
}

// Serves the five member kinds. The argument is a reference into the application state, so the
// assignment after IDOK is already the lasting change, whatever the import dialog itself returns
// later.
int CDXFImportDlg::TemplateMemberDialog(CMember& templ)
{
    CMember scratch(templ);
    CData::resetCopyFlags();
    TPropertySheet sheet(QStringLiteral("Member Properties"), this, 0);
    TNamesPage names(scratch);
    // The material page shows the template's own material (not whether the model's selected
    // members share one, as it does when a selection is edited).
    TMaterialPage material(scratch, edEdit, TMaterialPage::Member);
    TMemberShapePage shape(scratch, edEditSelected, 1);
    sheet.AddPage(&names);
    sheet.AddPage(&shape);
    sheet.AddPage(&material);
    sheet.m_psh.dwFlags = kTemplateSheetFlags;
    const int result = int(sheet.DoModal());
    if (result == IDOK)
        templ = scratch;
    return result;
}

int CDXFImportDlg::LinesButton()
{
    return TemplateMemberDialog(appState().dxfImport.lineMemberTemplate);
}

int CDXFImportDlg::PolyLinesButton()
{
    return TemplateMemberDialog(appState().dxfImport.polylineMemberTemplate);
}

int CDXFImportDlg::CirclesButton()
{
    return TemplateMemberDialog(appState().dxfImport.circleMemberTemplate);
}

int CDXFImportDlg::EllipsesButton()
{
    return TemplateMemberDialog(appState().dxfImport.ellipseMemberTemplate);
}

int CDXFImportDlg::ArcsButton()
{
    return TemplateMemberDialog(appState().dxfImport.arcMemberTemplate);
}

// Works as PointsButton does, on the plate template, with a properties page and a material page
// and no names page.
int CDXFImportDlg::SolidsButton()
{
    CPlanar scratch(appState().dxfImport.plateTemplate);
    CData::resetCopyFlags();
    CPropertySheet sheet(QStringLiteral("Plate Properties"), this, 0);
    TPlanarPropertiesPage properties(scratch, edEdit, true);
    TMaterialPage material(scratch, edEdit, TMaterialPage::Plate);
    sheet.AddPage(&properties);
    sheet.AddPage(&material);
    sheet.m_psh.dwFlags = kTemplateSheetFlags;
    const int result = int(sheet.DoModal());
    if (result == IDOK)
        appState().dxfImport.plateTemplate = scratch;
    return result;
}

void CDXFImportDlg::OnOK()
{
    // A multiplier of 0 or of text, or divisions that are none, say why on their field and keep
    // the dialog open with nothing taken (they were once read as 1 and as the last divisions).
    if (!m_multiplier->HasValidData(nullptr, true))
        return;
    // A disabled field is passed over, so a bad entry there cannot block an import without arcs or
    // circles.
    if (m_divisions->isEnabled() && !m_divisions->HasValidData(nullptr, true))
        return;
    dxfImportData& d = appState().dxfImport;
    d.swapYZ = IsDlgButtonChecked(IDC_SWAP) == BST_CHECKED;
    d.ignorePaperSpace = IsDlgButtonChecked(IDC_PAPER_SPACE) == BST_CHECKED;
    // Drawing coordinates times the multiplier are in the unit chosen.
    double scale = m_multiplier->GetValue();
    // Brings the scale to inches: a multiplier of 2 with a unit of 12 inches gives 24. If the unit
    // yields no positive size, the multiplier alone is the scale.
    if (const double inches = DxfUnitInches(m_units); inches > 0.0)
        scale *= inches;
    d.coordinateScale = scale;
    if (m_divisions->isEnabled())
        d.segmentDivisions = m_divisions->GetValue();
    for (int k = 0; k < kKinds; ++k)
        *flagOf(k) = m_kinds[k]->isChecked();
    d.spare = false;
    d.layerCount = int(d.layerNames.size());
    // Clears the flags of the last import and makes one per layer name, then sets those whose row
    // is selected. With three layers and the second row unselected the result is true, false,
    // true. The loop stops at the shorter of the two lists, so a layer without a row stays false.
    d.layerFlags.assign(size_t(d.layerCount), false);
    for (int i = 0; i < d.layerCount && i < m_layers->count(); ++i)
        d.layerFlags[size_t(i)] = m_layers->item(i)->isSelected();
    d.connectCrossingMembers = IsDlgButtonChecked(IDC_CONNECT) == BST_CHECKED;
    d.useLayerNames = IsDlgButtonChecked(IDC_USE_LAYER_NAMES) == BST_CHECKED;
    // Comes last, so that the caller finds dxfImport complete when the dialog closes.
    CBVDialog::OnOK();
}
