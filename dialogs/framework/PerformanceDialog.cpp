/*
 * Edits two stores from one modal dialog: the project's performance setting with its four section
 * counts, and the ini section that holds the iteration limit and the custom counts. Opening copies
 * the stored values into members and controls, and each choice in the setting list refills the
 * four rows through showSetting. While another setting is on show, m_sections keeps the custom
 * counts. Nothing outside the dialog changes before OnOK, which validates, then asks about coarse
 * settings, then changes the project and last the ini.
 */
#include "dialogs/framework/PerformanceDialog.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "dialogs/framework/DialogController.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

const int CPerformanceDialog::smHelpContext[] = {0};

namespace {

// Positions in the setting list: 1 to 3 are rows of defPerform, 4 takes the typed counts, and 0
// has no counts to show.
constexpr int kFast = 1;
constexpr int kCustom = 4;

const char* const kSectionLabels[4] = {"&No loads:", "&Full-span load:", "&Partial-span load:", "&Concentrated load:"};

} // namespace

CPerformanceDialog::CPerformanceDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "performance")
{
    setWindowTitle(QStringLiteral("Analysis Performance"));
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Member Results: Speed vs Accuracy"), this);
    auto* grid = new QGridLayout(group);
    auto* settingLabel = new QLabel(QStringLiteral("&Setting:"), group);
    m_settingList = new QComboBox(group);
    SetDlgCtrlID(m_settingList, IDC_SETTING);
    settingLabel->setBuddy(m_settingList);
    grid->addWidget(settingLabel, 0, 0);
    grid->addWidget(m_settingList, 0, 1);
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(QString::fromLatin1(kSectionLabels[k]), group);
        m_sectionEdits[k] = new CUnitsEditCtrl(1, group);
        // The row number is added to the base ids, so row 2 gets edit 1012 and label 1022.
        // showSetting finds the controls by the same sums.
        m_sectionEdits[k]->SetupControl(IDC_SECTIONS + k, this, unNumber, urPositive);
        SetDlgCtrlID(m_sectionEdits[k], IDC_SECTIONS + k);
        SetDlgCtrlID(label, IDC_SECTIONS_LABEL + k);
        label->setBuddy(m_sectionEdits[k]);
        grid->addWidget(label, k + 1, 0);
        grid->addWidget(m_sectionEdits[k], k + 1, 1);
    }
    top->addWidget(group);
    auto* iterations = new QGridLayout;
    auto* iterationLabel = new QLabel(QStringLiteral("&Maximum one-way element iterations:"), this);
    m_iterationEdit = new CUnitsEditCtrl(1, this);
    m_iterationEdit->SetupControl(IDC_ITERATIONS, this, unNumber, urPositive);
    SetDlgCtrlID(m_iterationEdit, IDC_ITERATIONS);
    iterationLabel->setBuddy(m_iterationEdit);
    iterations->addWidget(iterationLabel, 0, 0);
    iterations->addWidget(m_iterationEdit, 0, 1);
    // The template's memory row: never shown, never read.
    auto* memoryLabel = new QLabel(QStringLiteral("&Temporary memory allocation:"), this);
    auto* memory = new QLabel(QStringLiteral("KB"), this);
    SetDlgCtrlID(memory, IDC_MEMORY);
    // Both labels are children of the dialog but stand in no layout, so unless hidden they would
    // appear on top of the other controls.
    memoryLabel->hide();
    memory->hide();
    top->addLayout(iterations);
    top->addWidget(addButtonBox(false));
    // The activated signal comes only from the user's choice. Filling the list in OnInitDialog
    // therefore does not run this handler and cannot overwrite m_setting.
    connect(m_settingList, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index < 0 || index > kCustom)
            return;
        // Leaving the custom setting keeps what was typed for a return to it.
        if (m_setting == kCustom)
            for (int k = 0; k < 4; ++k)
                if (m_sectionEdits[k]->HasValidData())
                    m_sections[size_t(k)] = int(std::lround(m_sectionEdits[k]->GetValue()));
        m_setting = index;
        showSetting();
    });
}

BOOL CPerformanceDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_setting = theProject.performance();
    for (int k = 0; k < 4; ++k) {
        m_sections[size_t(k)] = theProject.memberSections(k);
        // Both ends of the range are odd, so rounding an even count up in OnOK stays inside it:
        // 200 becomes 201.
        m_sectionEdits[k]->ChangeRange(3, 201);
    }
    m_iterations = ini.analysis().iterationLimit;
    m_iterationEdit->ChangeRange(3, 25);
    m_iterationEdit->SetValue(m_iterations);
    m_settingList->clear();
    for (int i = 0; i < 5; ++i)
        m_settingList->addItem(QString::fromLatin1(PerformanceName[i]));
    // Selecting by code sends no activated signal, hence the direct call of showSetting after it.
    m_settingList->setCurrentIndex(m_setting);
    showSetting();
    return TRUE;
}

// Settings 1 to 3 show their fixed counts greyed, the custom setting shows m_sections for editing,
// and setting 0 hides the rows and leaves the values in the edits alone.
void CPerformanceDialog::showSetting()
{
    for (int k = 0; k < 4; ++k) {
        const bool shown = m_setting != 0;
        ShowDlgItem(IDC_SECTIONS + k, shown);
        ShowDlgItem(IDC_SECTIONS_LABEL + k, shown);
        const bool custom = m_setting == kCustom;
        EnableDlgItem(IDC_SECTIONS + k, shown && custom);
        EnableDlgItem(IDC_SECTIONS_LABEL + k, shown && custom);
        if (m_setting >= 1 && m_setting <= 3)
            m_sectionEdits[k]->SetValue(defPerform[m_setting][k]);
        else if (custom)
            m_sectionEdits[k]->SetValue(m_sections[size_t(k)]);
    }
}

// Each early return keeps the dialog open and comes before the first change to project or ini, so
// a refused value or a declined warning leaves both as they were.
void CPerformanceDialog::OnOK()
{
    // Starts from the project's present counts, which are handed back unchanged when the setting
    // is not the custom one.
    std::array<int, 4> counts{};
    for (int k = 0; k < 4; ++k)
        counts[size_t(k)] = theProject.memberSections(k);
    if (m_setting == kCustom) {
        for (int k = 0; k < 4; ++k) {
            if (!m_sectionEdits[k]->HasValidData(nullptr, true))
                return;
            int n = int(std::lround(m_sectionEdits[k]->GetValue()));
            // An odd count puts a section at mid-span.
            if (n % 2 == 0)
                ++n;
            counts[size_t(k)] = n;
        }
    }
    // Out of 3 to 25 the edit refuses, saying the range.
    if (!m_iterationEdit->HasValidData(nullptr, true))
        return;

    // Counts are compared after rounding: 20 typed over a stored 21 is no change.
    bool performanceChanged = m_setting != theProject.performance();
    if (m_setting == kCustom)
        for (int k = 0; k < 4; ++k)
            performanceChanged = performanceChanged || counts[size_t(k)] != theProject.memberSections(k);
    if (performanceChanged) {
        // One low row is enough: a custom count at or below the fast setting's count for the same
        // kind of load brings up the warning.
        bool fast = m_setting == kFast;
        if (m_setting == kCustom)
            for (int k = 0; k < 4; ++k)
                fast = fast || counts[size_t(k)] <= defPerform[kFast][k];
        if (fast
            && AfxMessageBox(QStringLiteral("Caution: These 'fast' settings could significantly underestimate forces "
                                            "or stresses in member elements.  Continue with these settings?"),
                             MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                != IDYES)
            return;
        // The function captures copies, so it needs neither this dialog nor its controls when the
        // controller runs it.
        const int setting = m_setting;
        DialogController().modifyProjectSettings(
            [setting, counts] { theProject.performance(setting, counts[0], counts[1], counts[2], counts[3]); },
            QStringLiteral("Analysis Performance"));
    }

    CAnalysisSection& section = ini.analysis();
    bool settingsChanged = false;
    const int iterations = int(std::lround(m_iterationEdit->GetValue()));
    if (iterations != section.iterationLimit) {
        section.iterationLimit = iterations;
        settingsChanged = true;
    }
    // The custom counts in the ini are replaced only under the custom setting; choosing another
    // one leaves the saved counts for later.
    if (m_setting == kCustom) {
        for (int k = 0; k < 4; ++k)
            settingsChanged = settingsChanged || section.customSections[size_t(k)] != counts[size_t(k)];
        if (settingsChanged)
            for (int k = 0; k < 4; ++k)
                section.customSections[size_t(k)] = counts[size_t(k)];
    }
    if (settingsChanged) {
        DialogController().haveNewIniValues();
        section.write();
    }
    // Without a service, factored source or factored case in the project the reminder is left out.
    if ((performanceChanged || settingsChanged)
        && theProject.loadCases(lcService) + theProject.loadCases(lcFactoredSource) + theProject.loadCases(lcFactored)
            > 0)
        AfxMessageBox(QStringLiteral("You will need to re-analyze for these changes to take effect."),
                      MB_ICONINFORMATION);
    CBVDialog::OnOK();
}

int PerformanceDialog(QWidget* parent)
{
    // Declared before the dialog, so the resource scope is still in force while the dialog runs
    // and is destroyed.
    const CResourceHandleScope resources(BVDialogModule());
    CPerformanceDialog dialog(parent);
    return int(dialog.DoModal());
}
