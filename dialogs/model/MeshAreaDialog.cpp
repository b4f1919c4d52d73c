/*
 * Builds the plate mesh dialog, fills it from an area and a plate template, and hands the choices
 * back on OK. The constructor only lays out controls and gives them their ids; OnInitDialog then
 * sets up the two length fields and loads the values. Until OnOK runs, a chosen material waits in
 * m_material and the other entries stay in their controls, so neither object changes early. The
 * element size goes into neither object: the caller reads it from elementSize().
 */
#include "dialogs/model/MeshAreaDialog.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Planar.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Pairs of control id and help number, closed by a pair of zeros; a new control's pair goes before
// the zeros.
const int CMeshAreaDialog::smHelpContext[] = {
    IDC_LONGEST,   21930, IDC_SHORTEST, 21930, IDC_SIZE,      21931, IDC_SPLIT, 21932,
    IDC_TRIANGLES, 21933, IDC_QUADS,    21933, IDC_THICKNESS, 21934, 0,         0};

CMeshAreaDialog::CMeshAreaDialog(QWidget* parent, CArea& area, CPlanar& plate)
    : CBVDialog(IDD, parent, smHelpContext, "mesh"), m_area(area), m_plate(plate)
{
    setWindowTitle(QStringLiteral("Generate Plate Mesh"));
    auto* top = new QVBoxLayout(this);
    auto* sizes = new QGroupBox(QStringLiteral("Area Size:"), this);
    auto* sizesLayout = new QGridLayout(sizes);
    sizesLayout->addWidget(new QLabel(QStringLiteral("Longest boundary side:"), sizes), 0, 0);
    sizesLayout->addWidget(SetDlgCtrlID(new QLabel(sizes), IDC_LONGEST), 0, 1);
    sizesLayout->addWidget(new QLabel(QStringLiteral("Shortest boundary side:"), sizes), 1, 0);
    sizesLayout->addWidget(SetDlgCtrlID(new QLabel(sizes), IDC_SHORTEST), 1, 1);
    top->addWidget(sizes);

    auto* grid = new QGridLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("Average Element &Size"), this);
    grid->addWidget(sizeLabel, 0, 0);
    m_sizeEdit = new CUnitsEditCtrl(1, this);
    sizeLabel->setBuddy(m_sizeEdit);
    grid->addWidget(SetDlgCtrlID(m_sizeEdit, IDC_SIZE), 0, 1, 1, 2);
    top->addLayout(grid);
    top->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Split members at generated nodes (recommended)"), this), IDC_SPLIT));
    auto* triangles = new QRadioButton(QStringLiteral("&Triangular Elements"), this);
    auto* quads = new QRadioButton(QStringLiteral("&Quadrilateral Elements"), this);
    auto* shapes = new QButtonGroup(this);
    shapes->addButton(triangles);
    shapes->addButton(quads);
    top->addWidget(SetDlgCtrlID(triangles, IDC_TRIANGLES));
    top->addWidget(SetDlgCtrlID(quads, IDC_QUADS));

    auto* plateGrid = new QGridLayout;
    auto* thicknessLabel = new QLabel(QStringLiteral("T&hickness:"), this);
    plateGrid->addWidget(thicknessLabel, 0, 0);
    m_thickness = new CUnitsEditCtrl(1, this);
    thicknessLabel->setBuddy(m_thickness);
    plateGrid->addWidget(SetDlgCtrlID(m_thickness, IDC_THICKNESS), 0, 1, 1, 2);
    auto* materialLabel = new QLabel(QStringLiteral("&Material:"), this);
    plateGrid->addWidget(materialLabel, 1, 0);
    auto* material = new QLineEdit(this);
    materialLabel->setBuddy(material);
    material->setReadOnly(true);
    plateGrid->addWidget(SetDlgCtrlID(material, IDC_MATERIAL), 1, 1);
    plateGrid->addWidget(SetDlgCtrlID(new QPushButton(QStringLiteral("..."), this), IDC_MATERIAL_BUTTON), 1, 2);
    top->addLayout(plateGrid);

    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
    // The button is looked up by its id, so this must come after the line that gives it
    // IDC_MATERIAL_BUTTON.
    connect(dlgItem<QPushButton>(IDC_MATERIAL_BUTTON), &QPushButton::clicked, this, [this] { OnChooseMaterial(); });
}

BOOL CMeshAreaDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    // Both fields get their unit kind and positive range here, before SetValue first fills them.
    m_sizeEdit->SetupControl(IDC_SIZE, this, unLength, urPositive);
    m_thickness->SetupControl(IDC_THICKNESS, this, unSmallLength, urPositive);
    const double shortest = m_area.boundary().shortestSide();
    const double longest = m_area.boundary().longestSide();
    SetDlgItemText(IDC_SHORTEST, Units::show(unLength, shortest, true));
    SetDlgItemText(IDC_LONGEST, Units::show(unLength, longest, true));
    // Sides of 240 and 120 offer (240 + 120) / 5 = 72.
    m_sizeEdit->SetValue((longest + shortest) / 5.0);
    // A template without a positive thickness would offer an entry that OnOK refuses, so 1.0
    // stands in for it.
    m_thickness->SetValue(m_plate.thickness() > 0.0 ? m_plate.thickness() : 1.0);
    CheckDlgButton(IDC_SPLIT, m_area.splitBeamElements() ? BST_CHECKED : BST_UNCHECKED);
    // CheckRadioButton works on the whole id range from first to last, so the two ids must stay
    // next to each other and in this order.
    CheckRadioButton(IDC_TRIANGLES, IDC_QUADS, m_area.useQuadrilateralElements() ? IDC_QUADS : IDC_TRIANGLES);
    m_material = m_plate.material();
    SetDlgItemText(IDC_MATERIAL, m_material.name());
    return TRUE;
}

void CMeshAreaDialog::OnChooseMaterial()
{
    MatDB::CMaterialTreeDlg dialog(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis, this);
    // The tree opens at the material held now, which after an earlier choice is that choice and
    // not the plate's own.
    dialog.SetSelection(m_material.GetDBMaterialPath(true));
    // Cancel, and OK with no material picked, both keep the material held so far.
    if (dialog.DoModal() != IDOK || !dialog.GetMaterial())
        return;
    m_material.SetupFromDBMaterial(*dialog.GetMaterial());
    SetDlgItemText(IDC_MATERIAL, m_material.name());
}

void CMeshAreaDialog::OnOK()
{
    // A size or thickness that is not a positive length would reach the mesher: refused, and the
    // box says why.
    for (CUnitsEditCtrl* edit : {m_sizeEdit, m_thickness})
        if (!edit->HasValidData(nullptr, true)) {
            // The loop stops at the first bad field, size before thickness, and puts the cursor
            // there.
            edit->setFocus();
            return;
        }
    // Both fields have passed by now, so the area and the plate get either all the choices or
    // none. Up to this line elementSize() returns kDefaultSize, which is also what a cancelled
    // dialog reports.
    m_size = m_sizeEdit->GetValue();
    m_plate.thickness(m_thickness->GetValue());
    m_area.useQuadrilateralElements(IsDlgButtonChecked(IDC_QUADS) == BST_CHECKED);
    m_area.splitBeamElements(IsDlgButtonChecked(IDC_SPLIT) == BST_CHECKED);
    m_plate.non_const_material() = m_material;
    CBVDialog::OnOK();
}
