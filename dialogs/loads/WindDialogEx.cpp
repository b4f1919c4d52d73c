/*
 * Edits the wind settings of a design and shows the factors that follow from them while the user
 * types. Each of three groups has a check box that enables its fields and a text line with its
 * result. A change in a field leads to one of the show methods, which takes a temporary design
 * from typed and asks it for the factor. The stored design is replaced only in OnOK, so the
 * previews leave no trace when the dialog is cancelled.
 */
#include "dialogs/loads/WindDialogEx.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Project.h"
#include "dialogs/framework/CaseDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// Control ids paired with help numbers, ended by two zeros.
const int CWindDialogEx::smHelpContext[] = {
    IDC_KD,           22630, IDC_TOPOGRAPHIC, 22631, IDC_SHAPE, 22632, IDC_H,   22633, IDC_LH,      22634, IDC_X, 22635,
    IDC_LARGE_VOLUME, 22636, IDC_AOG,         22637, IDC_VI,    22638, IDC_AIR, 22639, IDC_DENSITY, 22640, 0,     0};

namespace {

// The edit becomes a child of the form's parent widget, so the form must already be installed on
// its group box when this is called.
CUnitsEditCtrl* addEdit(CDialog& dialog, QFormLayout* form, const char* label, int id)
{
    auto* edit = new CUnitsEditCtrl(1, form->parentWidget());
    form->addRow(QString::fromLatin1(label), dialog.SetDlgCtrlID(edit, id));
    return edit;
}

QLabel* addText(CDialog& dialog, QFormLayout* form, int id)
{
    auto* text = new QLabel(form->parentWidget());
    // Lets the user select the results with the mouse and copy them.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(dialog.SetDlgCtrlID(text, id));
    return text;
}

// Called without arguments, HasValidData is a plain test, and an unreadable entry counts as 0. The
// previews need this, because a number is often incomplete while it is being typed.
double valueOf(CUnitsEditCtrl* edit)
{
    return edit->HasValidData() ? edit->GetValue() : 0.0;
}

} // namespace

CWindDialogEx::CWindDialogEx(CASCE_7_10_WindDesign& wind)
    : CBVDialog(IDD, nullptr, smHelpContext, "wind;topographic"), m_wind(wind)
{
    setWindowTitle(QStringLiteral("Wind Loads (Directional Procedure) |  ASCE 7-10"));
    auto* top = new QVBoxLayout(this);
    auto* kdForm = new QFormLayout;
    m_kd = new CUnitsEditCtrl(1, this);
    kdForm->addRow(QStringLiteral("Kd:"), SetDlgCtrlID(m_kd, IDC_KD));
    top->addLayout(kdForm);

    auto* topo = new QGroupBox(this);
    auto* topoForm = new QFormLayout(topo);
    topoForm->addRow(SetDlgCtrlID(new QCheckBox(QStringLiteral("Topographic Effects"), topo), IDC_TOPOGRAPHIC));
    auto* shape = new QComboBox(topo);
    topoForm->addRow(QStringLiteral("Hill Shape:"), SetDlgCtrlID(shape, IDC_SHAPE));
    m_h = addEdit(*this, topoForm, "H:", IDC_H);
    m_lh = addEdit(*this, topoForm, "Lh:", IDC_LH);
    m_x = addEdit(*this, topoForm, "x:", IDC_X);
    addText(*this, topoForm, IDC_TOPO_TEXT);
    top->addWidget(topo);

    auto* volume = new QGroupBox(this);
    auto* volumeForm = new QFormLayout(volume);
    volumeForm->addRow(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Large Volume Reduction Factor"), volume), IDC_LARGE_VOLUME));
    m_aog = addEdit(*this, volumeForm, "Aog:", IDC_AOG);
    m_vi = addEdit(*this, volumeForm, "Vi:", IDC_VI);
    addText(*this, volumeForm, IDC_RI_TEXT);
    top->addWidget(volume);

    auto* air = new QGroupBox(this);
    auto* airForm = new QFormLayout(air);
    airForm->addRow(SetDlgCtrlID(new QCheckBox(QStringLiteral("Air Density Adjustment"), air), IDC_AIR));
    m_density = addEdit(*this, airForm, "Air Density:", IDC_DENSITY);
    addText(*this, airForm, IDC_QZ_TEXT);
    top->addWidget(air);
    CaseDialogParts::addOkCancel(*this, top);

    // The clicked signal comes from the user and not from CheckDlgButton, so OnInitDialog has to
    // bring the groups and texts up to date itself.
    connect(dlgItem<QCheckBox>(IDC_TOPOGRAPHIC), &QCheckBox::clicked, this, [this] {
        enableGroups();
        showTopographic();
    });
    connect(shape, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { showTopographic(); });
    // Recalculates at each change of text, including the changes that SetValue makes in
    // OnInitDialog.
    for (auto* edit : {m_h, m_lh, m_x})
        connect(edit, &QLineEdit::textChanged, this, [this] { showTopographic(); });
    connect(dlgItem<QCheckBox>(IDC_LARGE_VOLUME), &QCheckBox::clicked, this, [this] {
        enableGroups();
        showRi();
    });
    for (auto* edit : {m_aog, m_vi})
        connect(edit, &QLineEdit::textChanged, this, [this] { showRi(); });
    connect(dlgItem<QCheckBox>(IDC_AIR), &QCheckBox::clicked, this, [this] {
        enableGroups();
        showAirDensity();
    });
    connect(m_density, &QLineEdit::textChanged, this, [this] { showAirDensity(); });
}

BOOL CWindDialogEx::OnInitDialog()
{
    m_kd->SetupControl(IDC_KD, m_kd->parentWidget(), unNumber, urAny);
    m_kd->ChangeRange(0.0, 1.0);
    m_kd->SetValue(m_wind.Kd);
    // These six edits are all set up before the first of them gets a value: a new text runs a show
    // method, and typed then reads every one of them, not just the one that changed.
    m_h->SetupControl(IDC_H, m_h->parentWidget(), unLength, urNonNegative);
    m_lh->SetupControl(IDC_LH, m_lh->parentWidget(), unLength, urNonNegative);
    // x is signed: negative upwind of the crest, positive downwind.
    m_x->SetupControl(IDC_X, m_x->parentWidget(), unLength, urAny);
    m_aog->SetupControl(IDC_AOG, m_aog->parentWidget(), unArea, urNonNegative);
    m_vi->SetupControl(IDC_VI, m_vi->parentWidget(), unVolume, urNonNegative);
    m_density->SetupControl(IDC_DENSITY, m_density->parentWidget(), unWeightDensity, urNonNegative);
    m_h->SetValue(m_wind.H);
    m_lh->SetValue(m_wind.Lh);
    m_x->SetValue(m_wind.x);
    m_aog->SetValue(m_wind.Aog);
    m_vi->SetValue(m_wind.Vi);
    m_density->SetValue(m_wind.airDensity);
    auto* shape = dlgItem<QComboBox>(IDC_SHAPE);
    {
        // Adding the first item to an empty combo box makes it current, which would start a
        // recalculation before the stored shape is selected.
        const QSignalBlocker block(shape);
        shape->addItem(QStringLiteral("2-D Escarpment"), 0);
        shape->addItem(QStringLiteral("2-D Ridge"), 1);
        shape->addItem(QStringLiteral("3-D Axisymmetric Hill"), 2);
        // The position in the list is the hill shape itself, so the order of the items must not
        // change. A stored value outside the range goes to the nearest end: 5 becomes 2.
        shape->setCurrentIndex(std::clamp(m_wind.hillShape, 0, 2));
    }
    CheckDlgButton(IDC_TOPOGRAPHIC, m_wind.topographicEffects);
    CheckDlgButton(IDC_LARGE_VOLUME, m_wind.largeVolumeReduction);
    CheckDlgButton(IDC_AIR, m_wind.airDensityAdjustment);
    // Needed once the boxes are set, since the texts written during SetValue were calculated with
    // the boxes and the shape not yet loaded.
    enableGroups();
    showTopographic();
    showRi();
    showAirDensity();
    return TRUE;
}

// Only enables or disables; the entries stay in their fields, so switching a group off and on
// again loses nothing.
void CWindDialogEx::enableGroups()
{
    const bool topo = IsDlgButtonChecked(IDC_TOPOGRAPHIC) == BST_CHECKED;
    for (int id : {int(IDC_SHAPE), int(IDC_H), int(IDC_LH), int(IDC_X), int(IDC_TOPO_TEXT)})
        EnableDlgItem(id, topo);
    const bool volume = IsDlgButtonChecked(IDC_LARGE_VOLUME) == BST_CHECKED;
    for (int id : {int(IDC_AOG), int(IDC_VI), int(IDC_RI_TEXT)})
        EnableDlgItem(id, volume);
    const bool air = IsDlgButtonChecked(IDC_AIR) == BST_CHECKED;
    EnableDlgItem(IDC_DENSITY, air);
    EnableDlgItem(IDC_QZ_TEXT, air);
}

// Copies the stored design and puts the current entries over it. Kd is not read here and keeps its
// stored value. Fields of a disabled group are read as well, so their values are kept along with
// the cleared option.
CASCE_7_10_WindDesign CWindDialogEx::typed() const
{
    CASCE_7_10_WindDesign w = m_wind;
    w.topographicEffects = IsDlgButtonChecked(IDC_TOPOGRAPHIC) == BST_CHECKED;
    // An empty combo box has index -1, as happens when the first values are set in OnInitDialog;
    // it is read as shape 0.
    w.hillShape = std::max(dlgItem<QComboBox>(IDC_SHAPE)->currentIndex(), 0);
    w.H = valueOf(m_h);
    w.Lh = valueOf(m_lh);
    w.x = valueOf(m_x);
    w.largeVolumeReduction = IsDlgButtonChecked(IDC_LARGE_VOLUME) == BST_CHECKED;
    w.Aog = valueOf(m_aog);
    w.Vi = valueOf(m_vi);
    w.airDensityAdjustment = IsDlgButtonChecked(IDC_AIR) == BST_CHECKED;
    w.airDensity = valueOf(m_density);
    return w;
}

void CWindDialogEx::showTopographic()
{
    // The height comes from the project's design criteria and not from this dialog. It is used for
    // the factors and is also shown beside K3 and Kzt in the user's length unit.
    const double z = theProject.designCriteria().getWindRoofHeight();
    const auto f = typed().topographicFactors(z);
    const QString height = Units::show(unLength, z);
    // Factors are shown with three significant digits, so 1.2345 appears as 1.23.
    SetDlgItemText(IDC_TOPO_TEXT,
                   QString::asprintf("K1 = %.3lg\r\nK2 = %.3lg\r\n", f.K1, f.K2)
                       + QStringLiteral("K3 (at %1) = %2\r\n").arg(height, QString::asprintf("%.3lg", f.K3))
                       + QStringLiteral("Kzt (at %1) = %2\r\n").arg(height, QString::asprintf("%.3lg", f.Kzt)));
}

void CWindDialogEx::showRi()
{
    SetDlgItemText(IDC_RI_TEXT, QStringLiteral("Ri = %1").arg(Units::show(unNumber, typed().Ri())));
}

void CWindDialogEx::showAirDensity()
{
    // Six decimals are printed, so a coefficient of 0.00256 appears as 0.002560. The unit in the
    // text is fixed and does not follow the user's units.
    SetDlgItemText(IDC_QZ_TEXT,
                   QString::asprintf("qz = %lf*Kz*Kzt*(V^2)*I   (lb/ft^2)", typed().velocityPressureCoefficient()));
}

// Disabled edits are not checked, so a bad entry in a group that is switched off does not hold up
// OK; typed then stores 0 for it.
void CWindDialogEx::OnOK()
{
    // An entry that cannot be read is named by its edit, and nothing is written.
    for (auto* edit : {m_kd, m_h, m_lh, m_x, m_aog, m_vi, m_density})
        if (edit->isEnabled() && !edit->HasValidData(nullptr, true))
            return;
    // The new design is completed before it is assigned, with Kd added because typed leaves it
    // out.
    m_wind = [this] {
        CASCE_7_10_WindDesign w = typed();
        w.Kd = valueOf(m_kd);
        return w;
    }();
    CBVDialog::OnOK();
}
