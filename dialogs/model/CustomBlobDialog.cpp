/*
 * Turns ten typed numbers and a name into a member section and hands it back through the CProperty
 * reference given to the constructor. One index, 0 to 9, ties together the start values, the label
 * rows, valueOf, the control IDs and the array read in OnOK, so a new order has to be made in each
 * of them. The constructor lays out the widgets, OnInitDialog gives them units and values, and
 * OnOK checks the input before it assigns the section. The file-level array remembered carries the
 * numbers from one dialog to the next.
 */
#include "dialogs/model/CustomBlobDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Property.h"
#include "toolkit/core/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// Area, Iz, Iy, J, Sz (+y), Sz (-y), Sy (+z), Sy (-z), shear area z, shear area y.
constexpr double kStart[CCustomBlobDialog::valueCount] = {1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0, 0};
// Outlives the dialog objects: OnInitDialog fills the fields from it, and OnOK stores the ten
// values in it once its checks are passed.
double remembered[CCustomBlobDialog::valueCount] = {1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0, 0};

// Row i describes value i. The rows are indexed without a check, so they must keep the order of
// kStart.
const struct
{
    const char* label;
    ETUnit unit;
    ETUnitRange range;
} kRows[CCustomBlobDialog::valueCount] = {
    {"&Area, Ax:", unSectionArea, urPositive},        {"&Inertia, Iz:", unMomentOfInertia, urPositive},
    {"I&nertia, Iy:", unMomentOfInertia, urPositive}, {"&Torsion, J:", unMomentOfInertia, urPositive},
    {"S&z (+y):", unSectionModulus, urPositive},      {"S&z (-y):", unSectionModulus, urPositive},
    {"S&y (+z):", unSectionModulus, urPositive},      {"S&y (-z):", unSectionModulus, urPositive},
    {"&Shear area z:", unSectionArea, urNonNegative}, {"S&hear area y:", unSectionArea, urNonNegative},
};

// Reads value i of an existing section, the reverse of setUpAsCustom in OnOK. The section numbers
// its axes 0 x, 1 y, 2 z, but the dialog lists z before y, so the indices cross: value 1 (Iz) is
// momentOfInertia(2), value 6 (Sy, +z) is principalSectionModulus(0). The default branch answers
// for value 9.
double valueOf(const CProperty& p, int i)
{
    switch (i) {
    case 0:
        return p.area(0);
    case 1:
        return p.momentOfInertia(2);
    case 2:
        return p.momentOfInertia(1);
    case 3:
        return p.momentOfInertia(0);
    case 4:
        return p.principalSectionModulus(2);
    case 5:
        return p.principalSectionModulus(3);
    case 6:
        return p.principalSectionModulus(0);
    case 7:
        return p.principalSectionModulus(1);
    case 8:
        return p.area(2);
    default:
        return p.area(1);
    }
}

} // namespace

void CCustomBlobDialog::resetRemembered()
{
    std::copy(std::begin(kStart), std::end(kStart), std::begin(remembered));
}

// Keeps a reference to the property, not a copy, so the caller's object must outlive the dialog.
CCustomBlobDialog::CCustomBlobDialog(QWidget* parent, CProperty& property, bool edit)
    : CDialog(IDD, parent), m_property(property), m_edit(edit)
{
    setWindowTitle(QStringLiteral("New Custom 'Blob' Shape"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    auto* name = new QLineEdit(this);
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(SetDlgCtrlID(name, IDC_NAME), 0, 1, 1, 3);
    for (int i = 0; i < valueCount; ++i) {
        auto* l = new QLabel(QString::fromLatin1(kRows[i].label), this);
        m_value[i] = new CUnitsEditCtrl(1, this);
        l->setBuddy(m_value[i]);
        // Values 0 to 3 fill rows 1 to 4 on the left, 4 to 7 the same rows on the right: value 6
        // gets row 3, column 2, and its edit column 3. For values 8 and 9 the conditions in the
        // addWidget calls choose rows 5 and 6 instead.
        const int row = 1 + (i < 4 ? i : i < 8 ? i - 4 : 4);
        const int column = i < 4 ? 0 : i < 8 ? 2 : (i - 8) * 2;
        grid->addWidget(SetDlgCtrlID(l, IDC_LABEL + i), i < 8 ? row : 5 + (i - 8), i < 8 ? column : 0);
        grid->addWidget(SetDlgCtrlID(m_value[i], IDC_AREA + i), i < 8 ? row : 5 + (i - 8), i < 8 ? column + 1 : 1);
    }
    top->addLayout(grid);
    top->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("Shear areas must be turned on in the Preferences, Analysis."), this),
                     IDC_SHEAR_NOTE));
    auto* noteBox = new QGroupBox(this);
    auto* noteLayout = new QVBoxLayout(noteBox);
    auto* note = new QLabel(QStringLiteral("Properties should be principal axes: I1 == Iz, I2 ==Iy!\n"
                                           "A section drawn with its shape gives the analysis and the design more "
                                           "to work with than a shapeless one."),
                            noteBox);
    note->setWordWrap(true);
    noteLayout->addWidget(note);
    top->addWidget(noteBox);
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

BOOL CCustomBlobDialog::OnInitDialog()
{
    auto* name = dlgItem<QLineEdit>(IDC_NAME);
    if (!m_edit) {
        // The number runs from 0 to 32767 and may repeat a name in use; the uniqueness check in
        // OnOK catches that.
        name->setText(QStringLiteral("Blob_%1").arg(QRandomGenerator::global()->bounded(32768)));
        name->setFocus();
        name->selectAll();
    } else {
        name->setText(m_property.name());
        name->setEnabled(false);
        setWindowTitle(QStringLiteral("Edit Custom 'Blob' Shape"));
        for (int i = 0; i < valueCount; ++i)
            remembered[i] = valueOf(m_property, i);
    }
    for (int i = 0; i < valueCount; ++i) {
        // Zero is accepted: the range only refuses negative values here.
        m_value[i]->SetupControl(IDC_AREA + i, this, kRows[i].unit, urNonNegative);
        m_value[i]->SetValue(remembered[i]);
    }
    // Disabled shear fields still hold their values, and OnOK reads all ten, so a section keeps
    // its shear areas while the preference is off.
    const bool shear = ini.desktop().shearDeformation;
    for (int i = 8; i < valueCount; ++i) {
        EnableDlgItem(IDC_AREA + i, shear);
        EnableDlgItem(IDC_LABEL + i, shear);
    }
    ShowDlgItem(IDC_SHEAR_NOTE, !shear);
    if (!shear)
        SetDlgItemText(IDC_SHEAR_NOTE, QStringLiteral("Enable shear areas in the Preferences, Analysis."));
    return TRUE;
}

void CCustomBlobDialog::OnOK()
{
    const QString name = dlgItem<QLineEdit>(IDC_NAME)->text().trimmed();
    if (!m_edit) {
        if (name.isEmpty()) {
            AfxMessageBox(QStringLiteral("Please enter a name for this custom shape."), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Neither a section of the model's list nor one its members use may have the name.
        bool used = false;
        // The list counts from 1 and may hold null entries. Names are compared exactly, case
        // included.
        for (int i = 1; i <= theModel.properties(); ++i)
            used = used || (theModel.property(i) && theModel.property(i)->name() == name);
        for (CElementIterator it(eeMember); it && !used; ++it) {
            const auto* m = static_cast<const CMember*>(*it);
            used = m->property(1).name() == name || m->property(2).name() == name;
        }
        if (used) {
            AfxMessageBox(QStringLiteral("Please choose a unique name for this custom shape."),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    // Every value must be readable and not negative; the edit says what is wrong with it.
    double v[valueCount];
    for (int i = 0; i < valueCount; ++i) {
        ETUnitError error = ueNone;
        // This first call only fetches the kind of error, so that a negative value among the first
        // eight can get the dialog's own message. For other errors the second call lets the edit
        // report. The first bad field ends OnOK with nothing stored.
        if (!m_value[i]->HasValidData(&error, false)) {
            if (error == ueNegative && i < 8) {
                AfxMessageBox(QStringLiteral("All basic properties (A,I,J,S) must be positive values."),
                              MB_OK | MB_ICONEXCLAMATION);
                m_value[i]->setFocus();
            } else {
                m_value[i]->HasValidData(nullptr, true);
            }
            return;
        }
        v[i] = m_value[i]->GetValue();
    }
    if (v[4] > v[1] || v[5] > v[1] || v[6] > v[2] || v[7] > v[2]) {
        if (AfxMessageBox(QStringLiteral("It is unusual for 'civil/structural' section modulus values to be less than "
                                         "the corresponding moment of inertia.  Is this OK?"),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
            != IDYES)
            return;
    }
    std::copy(std::begin(v), std::end(v), std::begin(remembered));
    CProperty section;
    // The argument order differs from the field order: area, shear z, shear y, Iz, Iy, J, then the
    // two Sy before the two Sz. They are all doubles, so a swap would compile unnoticed.
    section.setUpAsCustom(v[0], v[8], v[9], v[1], v[2], v[3], v[6], v[7], v[4], v[5]);
    // An edited section's name has to be read before the next line overwrites m_property.
    section.name(m_edit ? m_property.name() : name);
    m_property = section;
    CDialog::OnOK();
}
