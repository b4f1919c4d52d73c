#pragma once
// The start-up wizard: offers four ways to begin work (a new project of a chosen structure type,
// a recent project, an example project, browsing for a project). It only asks; the program carries
// out the choice. StartupProjectWizard is the library's entry; CStartupWizard is its page.
#include "QMTData/Structure.h"
#include "toolkit/Dialog.h"

#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// Runs the wizard. The page is shown only when choice is nonzero on entry (the program passes 1,
// structure 4 and index -1). Returns ID_WIZFINISH when finished, IDCANCEL (2) when cancelled; on
// Finish choice receives 0 new project (structure: the type chosen), 1 recent project (index: the
// 0-based entry of recentFiles), 2 example project or 3 browse. Cancel leaves all three untouched.
int StartupProjectWizard(QWidget* parent, const QStringList& recentFiles, int& choice, ETStructure& structure,
                         int& index);

class CStartupWizard : public CDialog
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
    };

    CStartupWizard(QWidget* parent, const QStringList& recentFiles, int& choice, ETStructure& structure, int& index,
                   bool withPage);

    BOOL OnInitDialog() override;
    // Finish: writes the choice back and ends with ID_WIZFINISH.
    void OnWizardFinish();

    int currentChoice() const { return m_choice; }

private:
    void setChoice(int choice);
    void showForChoice();

    const QStringList& m_recentFiles;
    int& m_callerChoice;
    ETStructure& m_callerStructure;
    int& m_callerIndex;
    bool m_withPage;
    int m_choice = 0;

    QRadioButton* m_radios[4] = {};
    QComboBox* m_structure = nullptr;
    QListWidget* m_recent = nullptr;
    QGroupBox* m_details = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_finish = nullptr;
};
