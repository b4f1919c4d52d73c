/*
 * Collects a stiffness multiplier and two increments and keeps them for the caller to read. The
 * constructor builds the controls with their ids, OnInitDialog gives the edits their units and
 * ranges and loads the members into them, and OnOK checks the edits and stores what they hold. The
 * members change only when OnOK accepts the input, so after a cancel the getters still return the
 * values the dialog was constructed with.
 */
#include "shell/ChangeSpringDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CChangeSpringDialog::CChangeSpringDialog(bool axialEnabled, bool rotationalEnabled, QWidget* parent)
    : CDialog(IDD, parent), m_axialEnabled(axialEnabled), m_rotationalEnabled(rotationalEnabled)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Adjust Spring Stiffness"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_multiplierEdit = new CUnitsEditCtrl(1, this);
    m_axialEdit = new CUnitsEditCtrl(1, this);
    m_rotationalEdit = new CUnitsEditCtrl(1, this);
    const auto row = [&](int line, const QString& text, CUnitsEditCtrl* edit, int editId, int labelId) {
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        // A labelId of 0 leaves the label without a control id. The multiplier row can do so
        // because OnInitDialog does not switch it on or off, while the other two labels are found
        // by id to be enabled with their edits.
        grid->addWidget(labelId ? SetDlgCtrlID(label, labelId) : label, line, 0);
        grid->addWidget(SetDlgCtrlID(edit, editId), line, 1);
    };
    row(0, QStringLiteral("&Multiply by:"), m_multiplierEdit, IDC_MULTIPLIER, 0);
    row(1, QStringLiteral("&Axial increase/decrease:"), m_axialEdit, IDC_AXIAL, IDC_AXIAL_LABEL);
    row(2, QStringLiteral("&Rotational increase/decrease:"), m_rotationalEdit, IDC_ROTATIONAL, IDC_ROTATIONAL_LABEL);
    top->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

BOOL CChangeSpringDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The multiplier takes no negative number; the increments take either sign, so a stiffness can
    // be lowered as well as raised.
    m_multiplierEdit->SetupControl(IDC_MULTIPLIER, this, unNumber, urNonNegative);
    m_multiplierEdit->SetValue(m_multiplier);
    m_axialEdit->SetupControl(IDC_AXIAL, this, unForcePerLength, urAny);
    m_axialEdit->SetValue(m_axialIncrement);
    m_rotationalEdit->SetupControl(IDC_ROTATIONAL, this, unRotationalStiffness, urAny);
    m_rotationalEdit->SetValue(m_rotationalIncrement);
    EnableDlgItem(IDC_AXIAL, m_axialEnabled);
    EnableDlgItem(IDC_AXIAL_LABEL, m_axialEnabled);
    EnableDlgItem(IDC_ROTATIONAL, m_rotationalEnabled);
    EnableDlgItem(IDC_ROTATIONAL_LABEL, m_rotationalEnabled);
    return TRUE;
}

void CChangeSpringDialog::OnOK()
{
    // A value that is not a number keeps the dialog open; its edit says why.
    if (!m_multiplierEdit->HasValidData(nullptr, true))
        return;
    // A disabled edit is not checked, as the user could not correct its text and OK would be
    // blocked.
    if (m_axialEnabled && !m_axialEdit->HasValidData(nullptr, true))
        return;
    if (m_rotationalEnabled && !m_rotationalEdit->HasValidData(nullptr, true))
        return;
    const double multiplier = m_multiplierEdit->GetValue();
    // A disabled increment counts as 0 whatever its edit holds, both in the test below and in the
    // stored result.
    const double axial = m_axialEnabled ? m_axialEdit->GetValue() : 0.0;
    const double rotational = m_rotationalEnabled ? m_rotationalEdit->GetValue() : 0.0;
    // Only all three at zero are refused. Multiplier 0 with axial increment 500 passes: old x 0 +
    // 500 gives each axial stiffness the value 500.
    if (zero(multiplier) && zero(axial) && zero(rotational)) {
        AfxMessageBox(QStringLiteral("You must enter a nonzero value for something"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_multiplier = multiplier;
    m_axialIncrement = axial;
    m_rotationalIncrement = rotational;
    CDialog::OnOK();
}
