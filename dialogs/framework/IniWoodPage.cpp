/*
 * Edits four yes/no defaults of wood design, each tied to one check box. OnInitDialog sets the
 * boxes from the settings' design section, a click marks the page modified, and OnApply writes the
 * boxes back and tells the controller.
 */
#include "dialogs/framework/IniWoodPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"

#include <QCheckBox>
#include <QVBoxLayout>

const int TIniWoodPage::smHelpContext[] = {IDC_REPEAT, 20809,     IDC_TREATED, 20767, IDC_WET,
                                           20412,      IDC_HOLES, 20157,       0,     0};

TIniWoodPage::TIniWoodPage() : TIniPage(IDD, QStringLiteral("Design::Wood"), smHelpContext, "preferences;wood")
{
    auto* top = new QVBoxLayout(this);
    // The order here is the order of the boxes on the page. A further box also needs its line in
    // OnInitDialog and in OnApply, which name the controls one by one.
    const std::pair<int, const char*> checks[] = {
        {IDC_REPEAT, " Is repeat?"},
        {IDC_TREATED, " Is treated?"},
        {IDC_WET, " Is wet?"},
        {IDC_HOLES, " Use hole reduction factor?"},
    };
    for (const auto& [id, text] : checks) {
        top->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(text), this), id));
        mapCommand(UINT(id), [this] { markModified(); });
    }
    top->addStretch(1);
}

BOOL TIniWoodPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    const CDesignSection& d = ini.design();
    CheckDlgButton(IDC_REPEAT, d.isRepeat ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TREATED, d.isTreated ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_WET, d.isWet ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HOLES, d.holeReduction ? BST_CHECKED : BST_UNCHECKED);
    // Cleared after the boxes are set, so that filling the page does not count as an edit.
    m_pageModified = false;
    SetModified(FALSE);
    return TRUE;
}

BOOL TIniWoodPage::OnApply()
{
    CDesignSection& d = ini.design();
    // A box has no range to check, so unlike the steel page this apply has no refusal and answers
    // TRUE.
    d.isRepeat = IsDlgButtonChecked(IDC_REPEAT) == BST_CHECKED;
    d.isTreated = IsDlgButtonChecked(IDC_TREATED) == BST_CHECKED;
    d.isWet = IsDlgButtonChecked(IDC_WET) == BST_CHECKED;
    d.holeReduction = IsDlgButtonChecked(IDC_HOLES) == BST_CHECKED;
    theController.haveNewIniValues();
    m_pageModified = false;
    return TRUE;
}
