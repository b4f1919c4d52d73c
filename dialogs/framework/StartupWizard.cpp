#include "dialogs/framework/StartupWizard.h"

#include "dialogs/framework/DialogInit.h"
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
    CStartupWizard wizard(parent, recentFiles, choice, structure, index, choice != 0);
    return int(wizard.DoModal());
}

CStartupWizard::CStartupWizard(QWidget* parent, const QStringList& recentFiles, int& choice, ETStructure& structure,
                               int& index, bool withPage)
    : CDialog(parent), m_recentFiles(recentFiles), m_callerChoice(choice), m_callerStructure(structure),
      m_callerIndex(index), m_withPage(withPage)
{
    setWindowTitle(QStringLiteral("New Project Setup"));
    auto* layout = new QVBoxLayout(this);
    if (m_withPage) {
        auto* caption = new QLabel(QStringLiteral("Brevant Startup Wizard"), this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        layout->addWidget(caption);
        for (int i = 0; i < 4; ++i) {
            m_radios[i] = new QRadioButton(QString::fromUtf8(kRadioTexts[i]), this);
            SetDlgCtrlID(m_radios[i], IDC_NEW + i);
            layout->addWidget(m_radios[i]);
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_finish = addButton(ID_WIZFINISH, QStringLiteral("Finish"));
    m_finish->setDefault(true);
    buttons->addWidget(m_finish);
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    mapCommand(ID_WIZFINISH, [this] { OnWizardFinish(); });
}

BOOL CStartupWizard::OnInitDialog()
{
    if (!m_withPage)
        return TRUE;
    for (const QString& path : m_recentFiles)
        if (!path.isEmpty())
            m_recent->addItem(path);
    for (int type = esPlaneTruss; type <= esSpaceFrame; ++type)
        m_structure->addItem(QString::fromUtf8(StructureName[type]), type);
    m_structure->setCurrentIndex(m_structure->findData(int(esSpaceFrame)));
    if (m_recent->count() == 0) {
        m_choice = 0;
        m_radios[1]->setEnabled(false);
        m_recent->setEnabled(false);
    } else {
        m_choice = 1;
        m_recent->setCurrentRow(0);
    }
    m_radios[m_choice]->setChecked(true);
    showForChoice();
    return TRUE;
}

void CStartupWizard::setChoice(int choice)
{
    m_choice = choice;
    showForChoice();
}

void CStartupWizard::showForChoice()
{
    if (!m_withPage)
        return;
    m_structure->setVisible(m_choice == 0);
    m_recent->setVisible(m_choice == 1);
    m_details->setVisible(m_choice != 1);
    m_hint->setText(QString::fromUtf8(kHints[m_choice]));
    m_finish->setText(QString::fromUtf8(kFinishTexts[m_choice]));
    if (m_choice == 1)
        m_recent->setFocus();
}

void CStartupWizard::OnWizardFinish()
{
    if (m_withPage) {
        m_callerChoice = m_choice;
        if (m_choice == 0)
            m_callerStructure = ETStructure(m_structure->currentData().toInt());
        else if (m_choice == 1)
            m_callerIndex = m_recent->currentRow();
    }
    EndDialog(ID_WIZFINISH);
}
