/*
 * Shows the desktop preferences and writes them back to the shared ini object. The constructor
 * builds the controls, OnInitDialog fills them from ini.desktop(), and OnApply copies them back.
 * One table ties each check box to its preference, and those three methods walk it, so they cannot
 * disagree. The two buttons work outside this path: one shows the keyboard shortcuts, the other
 * resets ini itself and closes the sheet.
 */
#include "dialogs/framework/IniDesktopPage.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/ShellMessages.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct Check
{
    int id;
    const char* text;
    bool CDesktopSection::*field;
};
// Each row carries a pointer to member, so one loop can read or write any of these preferences. A
// further check box needs only its id and a row here to be built, filled and stored.
const Check kChecks[] = {
    {TIniDesktopPage::IDC_WARN_RESULTS, "&Warn before tossing analysis results", &CDesktopSection::warnResults},
    {TIniDesktopPage::IDC_WARN_DELETE, "Warn before &deleting objects", &CDesktopSection::warnDelete},
    {TIniDesktopPage::IDC_ASK_SPLIT, "Always &ask to split or combine members when drawing",
     &CDesktopSection::askSplitCombine},
    {TIniDesktopPage::IDC_LANDSCAPE, "Print in &landscape by default", &CDesktopSection::printLandscape},
};
} // namespace

// Pairs of control id and help id; the pair of zeros ends the list.
const int TIniDesktopPage::smHelpContext[] = {
    IDC_WARN_RESULTS, 20229, IDC_WARN_DELETE,      20228, IDC_STARTUP, 20441, IDC_LANDSCAPE, 156, IDC_ASK_SPLIT, 20421,
    IDC_HOT_KEYS,     20413, IDC_RESTORE_DEFAULTS, 20841, 0,           0};

TIniDesktopPage::TIniDesktopPage()
    : TIniPage(IDD, QStringLiteral("Behavior::Desktop"), smHelpContext, "preferences;desktop")
{
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Startup &Project:"), SetDlgCtrlID(new QComboBox(this), IDC_STARTUP));
    top->addLayout(form);
    for (const Check& c : kChecks) {
        top->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(c.text), this), c.id));
        mapCommand(c.id, [this] { markModified(); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(IDC_HOT_KEYS, QStringLiteral("Keyboard &Hot Keys...")));
    buttons->addWidget(addButton(IDC_RESTORE_DEFAULTS, QStringLiteral("Restore All Default Preferences...")));
    buttons->addStretch(1);
    top->addLayout(buttons);
    top->addStretch(1);
    mapNotify(CBN_SELCHANGE, IDC_STARTUP, [this] { SetModified(TRUE); });
    mapCommand(IDC_HOT_KEYS, [this] { OnHotKeys(); });
    mapCommand(IDC_RESTORE_DEFAULTS, [this] { OnRestoreDefaults(); });
}

BOOL TIniDesktopPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    for (const Check& c : kChecks)
        CheckDlgButton(c.id, ini.desktop().*c.field ? BST_CHECKED : BST_UNCHECKED);
    auto* startup = dlgItem<QComboBox>(IDC_STARTUP);
    // Each item carries the value to store as its data, so the position of a row in the list never
    // reaches ini.
    startup->addItem(QStringLiteral("None"), 0);
    for (int type = esPlaneTruss; type <= esSpaceFrame; ++type)
        startup->addItem(QString::fromLatin1(StructureName[type]), type);
    startup->addItem(QStringLiteral("Last Opened"), 5);
    startup->addItem(QStringLiteral("Quick Start Wizard"), 6);
    const int stored = ini.desktop().startupProject;
    // A stored value outside 0 to 6 counts as 0, and findData's -1 for a missing value is raised
    // to row 0. A stored 9 thus becomes 0 and selects "None".
    startup->setCurrentIndex(std::max(0, startup->findData(stored >= 0 && stored <= 6 ? stored : 0)));
    // Filling the controls is not an edit by the user, so the flag is cleared after the last of
    // them is set.
    m_pageModified = false;
    return TRUE;
}

void TIniDesktopPage::OnHotKeys()
{
    if (CShellMessages::showShortcuts())
        markModified();
}

void TIniDesktopPage::OnRestoreDefaults()
{
    // No is the default button, so pressing Enter at once keeps the preferences.
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to reset all your preferences to default values?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    ini.restoreDefaults(true, true);
    markModified();
    // The pages hold the values they showed: the sheet ends without asking them to apply.
    if (CPropertySheet* sheet = GetSheet())
        sheet->EndDialog(IDOK);
}

BOOL TIniDesktopPage::OnApply()
{
    for (const Check& c : kChecks)
        ini.desktop().*c.field = IsDlgButtonChecked(c.id) == BST_CHECKED;
    // The check boxes are already in ini here, so the controller finds the new values when it is
    // told. Without an edit it is not called.
    if (m_pageModified) {
        theController.haveNewIniValues();
        m_pageModified = false;
    }
    // An empty selection has index -1 and leaves the stored start-up project alone.
    if (auto* startup = dlgItem<QComboBox>(IDC_STARTUP); startup && startup->currentIndex() >= 0)
        ini.desktop().startupProject = startup->currentData().toInt();
    return TRUE;
}
