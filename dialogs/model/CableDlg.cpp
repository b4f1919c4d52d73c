/*
 * Edits one cable's name, section, material and total length. The constructor copies the section
 * into m_property and builds the controls; OnInitDialog must run before they hold values. The
 * radio buttons and the shape picker then work on m_property and the boxes, and the cable gets its
 * name, length and section in OnOK, once the entries have been checked. A chosen material goes
 * into the cable at once. OnOK tells a typed length from an untouched one by comparing the box
 * with the text first shown.
 */
#include "dialogs/model/CableDlg.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Cable.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/gui/MaterialTreeDlg.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "dialogs/model/ModelToolParts.h"
#include "toolkit/core/MessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

// Pairs of a control id and a help id, closed by a pair of zeros. Controls that belong together
// share a help id, as the round button and its diameter box do with 21922.
const int CCableDlg::smHelpContext[] = {IDC_NAME,
                                        21920,
                                        IDC_DATABASE,
                                        21921,
                                        IDC_SHAPE,
                                        21921,
                                        IDC_SHAPE_BUTTON,
                                        21921,
                                        IDC_ROUND,
                                        21922,
                                        IDC_DIAMETER,
                                        21922,
                                        IDC_MATERIAL,
                                        21923,
                                        IDC_MATERIAL_BUTTON,
                                        21923,
                                        IDC_LENGTH,
                                        21924,
                                        IDC_STRAIGHT,
                                        21924,
                                        0,
                                        0};

namespace {
const QString kNoShape = QStringLiteral("<< Click button to select >>");

bool isRoundBar(const CProperty& p)
{
    return p.type() == eptStandard && p.standardType() == estRound;
}
} // namespace

double CCableDlg::equivalentDiameter(double a)
{
    // Solves a = pi d^2 / 4 for d: an area of 0.7854 gives 2 sqrt(0.25) = 1.0. A negative area
    // would give NaN, so showShape calls this only for a positive one.
    return 2.0 * std::sqrt(a / std::numbers::pi);
}

// m_property is a working copy, so section edits reach the cable only through OnOK. The cable
// itself is held by reference and must outlive the dialog.
CCableDlg::CCableDlg(CCable& cable, ETDialog mode, QWidget* parent)
    : CBVDialog(IDD, parent, smHelpContext, "cable"), m_cable(cable), m_mode(mode), m_property(cable.property())
{
    // A new cable starts as a round bar: any other section it came with is replaced by one of
    // diameter 1.0. An edited cable keeps its section.
    if (mode == edNew && !isRoundBar(m_property)) {
        m_property.dimension(1.0, esdRoundDiameter, false);
        m_property.standardType(estRound, true);
    }
    // With a database section m_diameter stays 1.0, which is what OnRound then offers.
    if (m_property.type() == eptStandard)
        m_diameter = m_property.dimension(esdRoundDiameter);

    setWindowTitle(QStringLiteral("Cable Edit"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    auto* name = new QLineEdit(this);
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, row, 0);
    grid->addWidget(SetDlgCtrlID(name, IDC_NAME), row++, 1, 1, 2);
    auto* database = new QRadioButton(QStringLiteral("&Database:"), this);
    grid->addWidget(SetDlgCtrlID(database, IDC_DATABASE), row, 0);
    auto* shape = new QLineEdit(this);
    shape->setReadOnly(true);
    grid->addWidget(SetDlgCtrlID(shape, IDC_SHAPE), row, 1);
    grid->addWidget(SetDlgCtrlID(new QPushButton(QStringLiteral("..."), this), IDC_SHAPE_BUTTON), row++, 2);
    auto* round = new QRadioButton(QStringLiteral("&Standard Round, Diameter:"), this);
    grid->addWidget(SetDlgCtrlID(round, IDC_ROUND), row, 0);
    m_diameterEdit = new CUnitsEditCtrl(1, this);
    grid->addWidget(SetDlgCtrlID(m_diameterEdit, IDC_DIAMETER), row++, 1);
    auto* sections = new QButtonGroup(this);
    sections->addButton(database);
    sections->addButton(round);
    auto* materialLabel = new QLabel(QStringLiteral("&Material:"), this);
    grid->addWidget(materialLabel, row, 0);
    auto* material = new QLineEdit(this);
    materialLabel->setBuddy(material);
    material->setReadOnly(true);
    grid->addWidget(SetDlgCtrlID(material, IDC_MATERIAL), row, 1);
    grid->addWidget(SetDlgCtrlID(new QPushButton(QStringLiteral("..."), this), IDC_MATERIAL_BUTTON), row++, 2);
    auto* lengthLabel = new QLabel(QStringLiteral("&Total length:"), this);
    grid->addWidget(lengthLabel, row, 0);
    m_length = new CUnitsEditCtrl(1, this);
    lengthLabel->setBuddy(m_length);
    grid->addWidget(SetDlgCtrlID(m_length, IDC_LENGTH), row, 1);
    grid->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("(straight = XXX ft)"), this), IDC_STRAIGHT), row++, 2);
    top->addLayout(grid);
    ModelToolParts::addButtons(*this, top);

    // Qt emits clicked for a user's click but not for setChecked, so a state set by code needs its
    // handler called directly, as OnInitDialog does.
    connect(database, &QRadioButton::clicked, this, [this] { OnDatabase(); });
    connect(round, &QRadioButton::clicked, this, [this] { OnRound(); });
    connect(dlgItem<QPushButton>(IDC_SHAPE_BUTTON), &QPushButton::clicked, this, [this] { OnChooseShape(); });
    connect(dlgItem<QPushButton>(IDC_MATERIAL_BUTTON), &QPushButton::clicked, this, [this] { OnChooseMaterial(); });
}

BOOL CCableDlg::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_diameterEdit->SetupControl(IDC_DIAMETER, this, unSmallLength, urPositive);
    m_length->SetupControl(IDC_LENGTH, this, unLength, urPositive);
    auto* name = dlgItem<QLineEdit>(IDC_NAME);
    name->setText(m_cable.name());
    name->setFocus();
    name->selectAll();
    // The handler brings the enabled boxes and the shown section in line with the button. OnRound
    // writes m_diameter back into m_property, so m_diameter must already hold the cable's
    // diameter, which the constructor sees to.
    if (m_property.type() == eptStandard) {
        CheckRadioButton(IDC_DATABASE, IDC_ROUND, IDC_ROUND);
        OnRound();
    } else {
        CheckRadioButton(IDC_DATABASE, IDC_ROUND, IDC_DATABASE);
        OnDatabase();
    }
    SetDlgItemText(IDC_MATERIAL, m_cable.material().name());
    const double straight = m_cable.length();
    SetDlgItemText(IDC_STRAIGHT, QStringLiteral("(straight = %1)").arg(Units::show(unLength, straight, true)));
    m_length->SetValue(m_mode == edNew ? straight : m_cable.catenaryLength());
    // Has to be read back after SetValue, because OnOK compares this text with the box's; taken
    // earlier, an untouched length would count as typed.
    m_shownLength = m_length->text();
    if (m_property.type() == eptStandard) {
        m_diameterEdit->SetValue(m_property.dimension(esdRoundDiameter));
        EnableDlgItem(IDC_DIAMETER, TRUE);
    } else {
        showShape();
        EnableDlgItem(IDC_DIAMETER, FALSE);
    }
    return TRUE;
}

void CCableDlg::showShape()
{
    const ShapeDB::CShape* shape = m_property.GetDBShape();
    if (!shape && m_property.dbShapeName().isEmpty()) {
        SetDlgItemText(IDC_SHAPE, kNoShape);
        return;
    }
    // A section can name a shape that GetDBShape does not return; its name and area then come from
    // m_property. An area of zero or less leaves the diameter box as it was.
    SetDlgItemText(IDC_SHAPE, shape ? shape->name() : m_property.dbShapeName());
    const double area = shape ? shape->area() : m_property.area(0);
    if (area > 0.0)
        m_diameterEdit->SetValue(equivalentDiameter(area));
}

void CCableDlg::OnDatabase()
{
    EnableDlgItem(IDC_SHAPE, TRUE);
    EnableDlgItem(IDC_SHAPE_BUTTON, TRUE);
    EnableDlgItem(IDC_DIAMETER, FALSE);
    // Choosing Database does not alter m_property: it stays a round bar until OnChooseShape sets
    // up a shape. Its diameter is kept in m_diameter so that OnRound can bring it back.
    if (m_property.type() == eptStandard) {
        m_diameter = m_property.dimension(esdRoundDiameter);
        SetDlgItemText(IDC_SHAPE, kNoShape);
    } else {
        showShape();
    }
    CData::setCopyFlag(CCable::flagSection, true);
}

void CCableDlg::OnRound()
{
    EnableDlgItem(IDC_SHAPE, FALSE);
    EnableDlgItem(IDC_SHAPE_BUTTON, FALSE);
    EnableDlgItem(IDC_DIAMETER, TRUE);
    // This replaces a database shape held in m_property, so a later switch to Database starts
    // again from the prompt to select one.
    m_property.dimension(m_diameter, esdRoundDiameter, false);
    m_property.standardType(estRound, true);
    m_diameterEdit->SetValue(m_diameter);
    CData::setCopyFlag(CCable::flagSection, true);
}

void CCableDlg::OnChooseShape()
{
    ShapeDB::CShapeTreeDlg dialog(m_property.GetDBShape(), ShapeDB::spsCable, 1, this);
    if (dialog.DoModal() != IDOK || !dialog.GetShape())
        return;
    m_property.SetUpFromDBShape(*dialog.GetShape());
    showShape();
    CData::setCopyFlag(CCable::flagSection, true);
}

void CCableDlg::OnChooseMaterial()
{
    MatDB::CMaterialTreeDlg dialog(MatDB::g_MaterialDatabase, 1, MatDB::mpsAnalysis, this);
    dialog.SetSelection(m_cable.material().GetDBMaterialPath(true));
    if (dialog.DoModal() != IDOK || !dialog.GetMaterial())
        return;
    // Written to m_cable directly, with no working copy like m_property, so it does not wait for
    // OnOK.
    m_cable.non_const_material().SetupFromDBMaterial(*dialog.GetMaterial());
    SetDlgItemText(IDC_MATERIAL, m_cable.material().name());
    // A group edit carries the chosen material to every selected cable.
    CData::setCopyFlag(CElement::flagMaterial, true);
}

void CCableDlg::OnOK()
{
    // Each check covers only what will be used: the diameter when the round button is selected,
    // the length when its text differs from the one first shown.
    const bool round = IsDlgButtonChecked(IDC_ROUND) == BST_CHECKED;
    if (round && !m_diameterEdit->HasValidData(nullptr, true)) {
        m_diameterEdit->setFocus();
        return;
    }
    const bool lengthTyped = m_length->text() != m_shownLength;
    if (lengthTyped && !m_length->HasValidData(nullptr, true)) {
        m_length->setFocus();
        return;
    }
    m_cable.name(GetDlgItemText(IDC_NAME));
    // A length shown and left alone is no change, whatever its rounding in the box.
    if (lengthTyped) {
        const double length = m_length->GetValue();
        if (length != m_cable.catenaryLength()) {
            m_cable.catenaryLength(length);
            CData::setCopyFlag(CCable::flagCatenary, true);
        }
    } else if (m_mode == edNew) {
        // A new cable whose length box was left alone takes the unrounded straight distance, not
        // the box's text.
        m_cable.catenaryLength(m_cable.length());
    }
    // No handler follows typing in the diameter box, so its value enters m_property here.
    if (round) {
        m_diameter = m_diameterEdit->GetValue();
        m_property.dimension(m_diameter, esdRoundDiameter, false);
        m_property.standardType(estRound, true);
    }
    CData::setCopyFlag(CCable::flagSection, true);
    m_cable.property(m_property);
    CBVDialog::OnOK();
}
