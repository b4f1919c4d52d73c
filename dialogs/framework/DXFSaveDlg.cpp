/*
 * Builds the export options in code, fills them from the model and the application state's
 * dxfExport, and stores the user's choices there on OK. OnInitDialog settles the selection box
 * first and then lets UpdateChecks derive captions, checks and enabled states from the object
 * counts; a click on that box repeats this step. The four kinds share one index throughout, 0
 * nodes, 1 members, 2 plates and 3 text, which is added to IDC_WRITE and IDC_LAYER, so ids and
 * arrays must keep that order.
 */
#include "dialogs/framework/DXFSaveDlg.h"

#include "BVUser/AppState.h"
#include "BVUser/DxfExportData.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/DxfUnitList.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const int CDXFSaveDlg::smHelpContext[] = {0};

namespace {

constexpr int kText = 3; // after nodes, members and plates

} // namespace

CDXFSaveDlg::CDXFSaveDlg(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "dxf export")
{
    UseDialogResources();
    setWindowTitle(QStringLiteral("DXF Export Options"));
    auto* top = new QVBoxLayout(this);
    auto* items = new QGroupBox(QStringLiteral("Select Items to Export"), this);
    auto* itemGrid = new QGridLayout(items);
    // Box k gets id 1001 + k and its layer edit 1011 + k, so plates (k = 2) have 1003 and 1013.
    // The box has no caption yet because UpdateChecks writes one that includes the count.
    for (int k = 0; k < 4; ++k) {
        auto* box = new QCheckBox(items);
        SetDlgCtrlID(box, IDC_WRITE + k);
        itemGrid->addWidget(box, k, 0);
        itemGrid->addWidget(new QLabel(QStringLiteral("Layer Name:"), items), k, 1);
        auto* layer = new QLineEdit(items);
        SetDlgCtrlID(layer, IDC_LAYER + k);
        itemGrid->addWidget(layer, k, 2);
    }
    auto* selected = new QCheckBox(QStringLiteral("&Export Only Selected Items"), items);
    SetDlgCtrlID(selected, IDC_SELECTED);
    // Qt emits clicked for the user's action and not for setChecked, so OnInitDialog calls
    // UpdateChecks itself.
    connect(selected, &QCheckBox::clicked, this, [this] { UpdateChecks(); });
    itemGrid->addWidget(selected, 4, 0, 1, 3);
    top->addWidget(items);

    auto* general = new QGroupBox(QStringLiteral("General Options:"), this);
    auto* generalGrid = new QGridLayout(general);
    AddDxfUnitRows(this, generalGrid, IDC_UNITS, IDC_MULTIPLIER, IDC_SWAP, &m_units, &m_multiplier);
    top->addWidget(general);

    top->addWidget(addButtonBox(true));
}

CDXFSaveDlg::~CDXFSaveDlg() = default;

BOOL CDXFSaveDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    dxfExportData& d = appState().dxfExport;
    CheckDlgButton(IDC_SWAP, d.swapYZ ? BST_CHECKED : BST_UNCHECKED);
    d.coordinateScale = 1.0;
    m_multiplier->SetValue(1.0);
    FillDxfUnitList(m_units);
    const bool anySelected = theModel.nodes(EScope::Selected).size() > 0
        || theModel.elements(eeMember, EScope::Selected).size() > 0
        || theModel.elements(eePlanar, EScope::Selected).size() > 0;
    // With nothing selected the box is cleared and disabled, so the export cannot be limited to an
    // empty selection.
    CheckDlgButton(IDC_SELECTED, anySelected ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(IDC_SELECTED, anySelected);
    const QString layers[4] = {d.nodeLayer, d.memberLayer, d.plateLayer, d.textLayer};
    for (int k = 0; k < 4; ++k)
        SetDlgItemText(IDC_LAYER + k, layers[k]);
    // Must follow the setting of the selection box, whose state decides what is counted.
    UpdateChecks();
    return TRUE;
}

// Sets the four boxes anew from the counts on each call, so what the user checked or cleared among
// them does not survive a click on the selection box. A kind with a count of 0 is cleared and
// disabled.
void CDXFSaveDlg::UpdateChecks()
{
    const bool selectedOnly = IsDlgButtonChecked(IDC_SELECTED) == BST_CHECKED;
    const int counts[3] = {theModel.nodes(selectedOnly), theModel.elements(eeMember, selectedOnly),
                           theModel.elements(eePlanar, selectedOnly)};
    const char* const labels[3] = {"%1 Nodes as Points?", "%1 Members as Lines?", "%1 Plates as Solids?"};
    for (int k = 0; k < 3; ++k) {
        SetDlgItemText(IDC_WRITE + k, QString::fromLatin1(labels[k]).arg(counts[k]));
        CheckDlgButton(IDC_WRITE + k, counts[k] > 0 ? BST_CHECKED : BST_UNCHECKED);
        EnableDlgItem(IDC_WRITE + k, counts[k] > 0);
    }
    const bool plane = !theStructure.space;
    SetDlgItemText(IDC_WRITE + kText,
                   plane ? QStringLiteral("Element/Node names as text?") : QStringLiteral("Text not allowed in 3-D"));
    // Names need a plane structure and at least one object to label: counts of 0, 2 and 0 offer
    // text, three zeros do not.
    const bool text = plane && counts[0] + counts[1] + counts[2] > 0;
    CheckDlgButton(IDC_WRITE + kText, text ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(IDC_WRITE + kText, text);
}

void CDXFSaveDlg::OnOK()
{
    // A multiplier of 0 or of text says why on its field and keeps the dialog open with nothing
    // taken (it was once read as 1).
    if (!m_multiplier->HasValidData(nullptr, true))
        return;
    dxfExportData& d = appState().dxfExport;
    d.swapYZ = IsDlgButtonChecked(IDC_SWAP) == BST_CHECKED;
    d.selectedOnly = IsDlgButtonChecked(IDC_SELECTED) == BST_CHECKED;
    const double multiplier = m_multiplier->GetValue();
    // Model inches become drawing units; importing the drawing with the same unit and multiplier
    // gives the model back.
    const double inches = DxfUnitInches(m_units);
    // With a unit of 12 inches and a multiplier of 2 the scale is 1/24, so 240 model inches become
    // 10 drawing units. The test on inches also keeps a unit without a length out of the division.
    d.coordinateScale = inches > 0.0 ? 1.0 / (inches * multiplier) : multiplier;
    bool* flags[4] = {&d.writeNodes, &d.writeMembers, &d.writePlates, &d.writeText};
    QString* layers[4] = {&d.nodeLayer, &d.memberLayer, &d.plateLayer, &d.textLayer};
    for (int k = 0; k < 4; ++k) {
        *flags[k] = IsDlgButtonChecked(IDC_WRITE + k) == BST_CHECKED;
        // The layer name of an unchecked kind is not taken over, so the name stored earlier stays
        // for the next opening.
        if (*flags[k]) {
            // A drawing has no layer without a name: such objects go on its default layer.
            const QString layer = GetDlgItemText(IDC_LAYER + k).trimmed();
            *layers[k] = layer.isEmpty() ? QStringLiteral("0") : layer;
        }
    }
    CBVDialog::OnOK();
}
