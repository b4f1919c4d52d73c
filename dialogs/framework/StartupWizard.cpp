/*
 * Runs a one-page wizard that asks how to begin work and writes the answer into the caller's
 * variables. StartupProjectWizard puts the page on a sheet and runs it modally; OnInitDialog fills
 * the lists and picks the first choice, and OnSetActive sets up the buttons. From then on m_choice
 * drives the page: a radio button changes it through setChoice(), and showForChoice() adapts the
 * controls to it. The caller's variables are written in OnWizardFinish and nowhere else, so
 * cancelling leaves them alone.
 */
#include "dialogs/framework/StartupWizard.h"

#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/DialogPicture.h"
#include "dialogs/framework/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// This table and the two below are indexed by the choice: 0 new, 1 recent, 2 example, 3 browse.
// The control ids from IDC_NEW on follow the same order, so a change of order has to be made in
// all of them.
const char* const kHints[4] = {
    "Create an empty project. Select the type above (you can change it later using Design Criteria in the "
    "Project Manager.\n\n\nChange default startup: Edit | Preferences, Desktop.",
    "",
    "Example projects can help you learn Brevant or understand a specific feature.  Find tutorials under Help | "
    "Quick Start Tutorials.\n\n\nChange default startup: Edit | Preferences, Desktop.",
    "Click 'Browse' to locate other saved project files.\n\n\n\n\nChange default startup: Edit | Preferences, "
    "Desktop.",
};
const char* const kFinishTexts[4] = {"Start!", "Open!", "Open!", "Browse!"};
const char* const kRadioTexts[4] = {"Start a &New project", "Open a &Recent project", "Open an &Example project",
                                    "&Browse for an existing project"};
} // namespace

int StartupProjectWizard(QWidget* parent, const QStringList& recentFiles, int& choice, ETStructure& structure,
                         int& index)
{
    UseDialogResources();
    TPropertySheet sheet(QStringLiteral("New Project Setup"), parent, 0, 0);
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;
    // The page keeps references to these arguments, not copies, so they must stay alive until
    // DoModal() has returned.
    CStartupWizard page(recentFiles, choice, structure, index);
    if (choice != 0)
        sheet.AddPage(&page);
    return int(sheet.DoModal());
}

const int CStartupWizard::smHelpContext[] = {0};

CStartupWizard::CStartupWizard(const QStringList& recentFiles, int& choice, ETStructure& structure, int& index)
    : CBVPropertyPage(IDD, QStringLiteral("Brevant Startup Wizard"), smHelpContext, "startup"),
      m_recentFiles(recentFiles), m_callerChoice(choice), m_callerStructure(structure), m_callerIndex(index)
{
    auto* top = new QHBoxLayout(this);
    m_picture = DialogPictureLabel(this);
    SetDlgCtrlID(m_picture, IDC_PICTURE);
    top->addWidget(m_picture, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    top->addLayout(layout);
    auto* caption = new QLabel(QStringLiteral("Brevant Startup Wizard"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(kRadioTexts[i]), this);
        SetDlgCtrlID(m_radios[i], IDC_NEW + i);
        layout->addWidget(m_radios[i]);
        // The id gives the choice by its distance from IDC_NEW: 1003 is IDC_NEW + 2, the example
        // project. The structure list and the recent list are created inside this loop so that
        // each stands directly under its own radio button.
        mapCommand(UINT(IDC_NEW + i), [this, i] { setChoice(i); });
        if (i == 0) {
            m_structure = new QComboBox(this);
            SetDlgCtrlID(m_structure, IDC_STRUCTURE);
            layout->addWidget(m_structure);
        } else if (i == 1) {
            m_recent = new QListWidget(this);
            SetDlgCtrlID(m_recent, IDC_RECENT_LIST);
            layout->addWidget(m_recent);
        }
    }
    m_details = new QGroupBox(QStringLiteral("More Details"), this);
    SetDlgCtrlID(m_details, IDC_DETAILS);
    auto* detailsLayout = new QVBoxLayout(m_details);
    m_hint = new QLabel(m_details);
    m_hint->setWordWrap(true);
    SetDlgCtrlID(m_hint, IDC_HINT);
    detailsLayout->addWidget(m_hint);
    layout->addWidget(m_details);
}

CStartupWizard::~CStartupWizard() = default;

BOOL CStartupWizard::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    for (const QString& path : m_recentFiles)
        if (!path.isEmpty())
            m_recent->addItem(path);
    m_structure->clear();
    // The type is stored as item data, so OnWizardFinish can read it back without relying on row
    // numbers. The range needs the enumerators from esPlaneTruss to esSpaceFrame to be
    // consecutive, with a name in StructureName for each.
    for (int type = esPlaneTruss; type <= esSpaceFrame; ++type)
        m_structure->addItem(QString::fromUtf8(StructureName[type]), type);
    m_structure->setCurrentIndex(m_structure->findData(int(esSpaceFrame)));
    // The first choice depends on the list alone, not on the value the caller passed in. With no
    // recent file the radio button and the list are disabled, so choice 1 cannot be made without
    // an entry to open.
    if (m_recent->count() == 0) {
        m_choice = 0;
        m_radios[1]->setEnabled(false);
        m_recent->setEnabled(false);
    } else {
        m_choice = 1;
        m_recent->setCurrentRow(0);
    }
    m_radios[m_choice]->setChecked(true);
    return TRUE;
}

BOOL CStartupWizard::OnSetActive()
{
    const BOOL shown = CBVPropertyPage::OnSetActive();
    GetSheet()->SetWizardButtons(PSWIZB_FINISH);
    // The one page: no way back.
    GetSheet()->HideBackButton();
    // Brings the controls and the Finish text into line with the choice made in OnInitDialog,
    // which sets m_choice without calling showForChoice().
    showForChoice();
    return shown;
}

void CStartupWizard::setChoice(int choice)
{
    m_choice = choice;
    showForChoice();
}

// Choice 0 shows the structure list and the details, choice 1 the recent list alone, choices 2 and
// 3 the details alone.
void CStartupWizard::showForChoice()
{
    m_structure->setVisible(m_choice == 0);
    m_recent->setVisible(m_choice == 1);
    m_details->setVisible(m_choice != 1);
    m_hint->setText(QString::fromUtf8(kHints[m_choice]));
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetDlgItemText(ID_WIZFINISH, QString::fromUtf8(kFinishTexts[m_choice]));
    if (m_choice == 1)
        m_recent->setFocus();
}

BOOL CStartupWizard::OnWizardFinish()
{
    m_callerChoice = m_choice;
    // Choices 2 and 3 need no further value, so structure and index then keep what the caller had
    // in them.
    if (m_choice == 0)
        m_callerStructure = ETStructure(m_structure->currentData().toInt());
    else if (m_choice == 1)
        m_callerIndex = m_recent->currentRow();
    return CBVPropertyPage::OnWizardFinish();
}
