#pragma once
// The start-up wizard: offers four ways to begin work (a new project of a chosen structure type,
// a recent project, an example project, browsing for a project). It only asks; the program carries
// out the choice. StartupProjectWizard is the library's entry; CStartupWizard is its page.
#include "QMTData/Structure.h"
#include "dialogs/framework/BVPropertyPage.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

// Runs the wizard. The page is shown only when choice is nonzero on entry (the program passes 1,
// structure 4 and index -1). Returns ID_WIZFINISH when finished, IDCANCEL (2) when cancelled; on
// Finish choice receives 0 new project (structure: the type chosen), 1 recent project (index: the
// 0-based entry of recentFiles), 2 example project or 3 browse. Cancel leaves all three untouched.
int StartupProjectWizard(QWidget* parent, const QStringList& recentFiles, int& choice, ETStructure& structure,
                         int& index);

// The wizard's one page, on the library's property sheet.
class CStartupWizard : public CBVPropertyPage
{
    Q_OBJECT

public:
    // Control ids.
    enum : int {
        IDC_NEW = 1001,
        IDC_RECENT = 1002,
        IDC_EXAMPLE = 1003,
        IDC_BROWSE = 1004,
        IDC_STRUCTURE = 1005,
        IDC_RECENT_LIST = 1006,
        IDC_DETAILS = 1007,
        IDC_HINT = 1008,
        IDC_PICTURE = 1009,
    };
    enum : UINT { IDD = 3229 };
    static const int smHelpContext[];

    CStartupWizard(const QStringList& recentFiles, int& choice, ETStructure& structure, int& index);
    ~CStartupWizard() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Finish: writes the choice back; the sheet ends with ID_WIZFINISH.
    BOOL OnWizardFinish() override;

    int currentChoice() const { return m_choice; }

private:
    void setChoice(int choice);
    void showForChoice();

    const QStringList& m_recentFiles;
    int& m_callerChoice;
    ETStructure& m_callerStructure;
    int& m_callerIndex;
    int m_choice = 0;

    QRadioButton* m_radios[4] = {};
    QComboBox* m_structure = nullptr;
    QListWidget* m_recent = nullptr;
    QGroupBox* m_details = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_picture = nullptr;
};
