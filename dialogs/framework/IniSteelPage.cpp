/*
 * Edits the steel design defaults directly in the settings' design section, without a copy in
 * between. OnInitDialog fills the controls from it, a change in a control marks the page modified,
 * and OnApply reads the controls back in a fixed order. The controller hears of the new values
 * once the three edits have been accepted.
 */
#include "dialogs/framework/IniSteelPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

const int TIniSteelPage::smHelpContext[] = {IDC_SHORED, 20892,       IDC_SLAB_FC, 20330, IDC_SLAB_THICKNESS,
                                            20898,      IDC_SPACING, 20901,       0,     0};

TIniSteelPage::TIniSteelPage() : TIniPage(IDD, QStringLiteral("Design::Steel"), smHelpContext, "preferences;steel")
{
    auto* top = new QVBoxLayout(this);
    top->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral(" Is shored?"), this), IDC_SHORED));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Slab thickness:"), SetDlgCtrlID(new QLineEdit(this), IDC_SLAB_THICKNESS));
    form->addRow(QStringLiteral("Slab f'c:"), SetDlgCtrlID(new QLineEdit(this), IDC_SLAB_FC));
    form->addRow(QStringLiteral("Beam spacing:"), SetDlgCtrlID(new QLineEdit(this), IDC_SPACING));
    top->addLayout(form);
    top->addStretch(1);
    // The check box reports a command and the edits a change notification, so they are mapped
    // separately to the same mark.
    mapCommand(IDC_SHORED, [this] { markModified(); });
    for (int id : {int(IDC_SLAB_THICKNESS), int(IDC_SLAB_FC), int(IDC_SPACING)})
        mapNotify(EN_CHANGE, UINT(id), [this] { markModified(); });
}

BOOL TIniSteelPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    const CDesignSection& d = ini.design();
    CheckDlgButton(IDC_SHORED, d.shored ? BST_CHECKED : BST_UNCHECKED);
    showUnitValue(IDC_SLAB_THICKNESS, unSmallLength, d.slabThickness);
    showUnitValue(IDC_SLAB_FC, unStress, d.slabStrength);
    showUnitValue(IDC_SPACING, unSmallLength, d.steelBeamSpacing);
    // Filling the edits can raise the change notifications mapped in the constructor, so both the
    // page's flag and the sheet's are cleared after the last control is set.
    m_pageModified = false;
    SetModified(FALSE);
    return TRUE;
}

BOOL TIniSteelPage::OnApply()
{
    CDesignSection& d = ini.design();
    // Stored before the edits are checked, so it stays stored even when one of them is refused.
    d.shored = IsDlgButtonChecked(IDC_SHORED) == BST_CHECKED;
    // The bounds are in internal units, whatever unit the edit shows. A refused text leaves the
    // field as it was and ends the apply with the page still marked modified: with a thickness of
    // 4 in and an f'c of 12 ksi the thickness is stored, the f'c is not and the spacing is not
    // read.
    if (!readUnitValue(IDC_SLAB_THICKNESS, unSmallLength, 2.0, 36.0,
                       QStringLiteral("Please enter a slab thickness between 2.0 and 36.0 in (or equivalent)"),
                       d.slabThickness))
        return FALSE;
    if (!readUnitValue(IDC_SLAB_FC, unStress, 2.0, 10.0,
                       QStringLiteral("Please enter a slab f'c between 2.0 and 10.0 ksi (or equivalent)"),
                       d.slabStrength))
        return FALSE;
    if (!readUnitValue(IDC_SPACING, unSmallLength, 6.0, 500.0,
                       QStringLiteral("Please enter a beam spacing between 6.0 and 500.0 in (or equivalent)"),
                       d.steelBeamSpacing))
        return FALSE;
    theController.haveNewIniValues();
    m_pageModified = false;
    return TRUE;
}
