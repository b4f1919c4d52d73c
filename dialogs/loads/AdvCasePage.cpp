/*
 * Shows two kinds of load case in one list, service cases that carry moving loads and result
 * superpositions, and opens the dialogs that create or change them. rows() reads the entries
 * afresh from theProject and keeps no copy, so after a dialog has changed the project the handlers
 * call rebuild() to bring the list up to date. The creating handlers first check that the project
 * can use such a case. The envelope check box stands apart from the list and changes the project
 * setting as soon as it is clicked.
 */
#include "dialogs/loads/AdvCasePage.h"

#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTData/SuperCase.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/DialogController.h"
#include "toolkit/core/MessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>

// Pairs of control ID and help topic, closed by a pair of zeros.
const int CAdvCasePage::smHelpContext[] = {IDC_LIST,   22730, IDC_CREATE_MOVING, 22731, IDC_CREATE_SUPER, 22732,
                                           IDC_MODIFY, 22733, IDC_DELETE,        22734, IDC_ENVELOPES,    22735,
                                           0,          0};

CAdvCasePage::CAdvCasePage(CPropertySheet*)
    : CCaseListPage(LoadCaseManagerState::largePages() ? IDD_LARGE : IDD, QStringLiteral("Advanced"), smHelpContext,
                    "load case manager;advanced", 3, IDC_LIST, IDC_MODIFY, IDC_DELETE)
{
    auto* top = new QVBoxLayout(this);
    QBoxLayout* buttons = listWithButtons(top);
    addButton(buttons, QStringLiteral("Create &Moving Load..."), IDC_CREATE_MOVING, [this] { createMoving(); });
    addButton(buttons, QStringLiteral("Create &Result Superposition..."), IDC_CREATE_SUPER, [this] { createSuper(); });
    addButton(buttons, QStringLiteral("&Modify..."), IDC_MODIFY, [this] { modify(); });
    addButton(buttons, QStringLiteral("&Delete"), IDC_DELETE, [this] { deleteSelected(); });
    buttons->addStretch();
    auto* envelopes = new QCheckBox(QStringLiteral("&Calculate envelope results?"), this);
    top->addWidget(SetDlgCtrlID(envelopes, IDC_ENVELOPES));
    // clicked comes from the user and not from setting the state in code, so showing the stored
    // value does not count as a change to the project.
    connect(envelopes, &QCheckBox::clicked, this, [this](bool on) {
        DialogController().modifyProjectSettings([on] { theProject.calculateEnvelopes(on); },
                                                 QStringLiteral("Calculate Envelope Results"));
    });
}

BOOL CAdvCasePage::OnInitDialog()
{
    // Four columns, in the order in which rows() fills its string lists; a change to one needs the
    // same change in the other.
    setColumns({{"Case Name", 2}, {"ID #", 2}, {"Type", 4}, {"Notes", 6}});
    CheckDlgButton(IDC_ENVELOPES, theProject.calculateEnvelopes());
    rebuild(false);
    return TRUE;
}

std::vector<std::pair<CLoadCase*, QStringList>> CAdvCasePage::rows() const
{
    std::vector<std::pair<CLoadCase*, QStringList>> rows;
    // Load cases are numbered from 1, so the loop includes the count itself.
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, i));
        if (!lc->haveMovingLoads())
            continue;
        // The note describes just the first moving load, however many the case has, and stays
        // empty if there is none.
        const CMovingLoad* first = lc->movingLoad(1);
        rows.push_back({lc,
                        {lc->name(), CaseIndexText(lc), QStringLiteral("Moving Load"),
                         first ? QStringLiteral("%1, %2").arg(first->list(3), first->list(1)) : QString()}});
    }
    for (int i = 1; i <= theProject.loadCases(lcSuper); ++i) {
        auto* lc = static_cast<CSuperCase*>(theProject.loadCase(lcSuper, i));
        rows.push_back({lc,
                        {lc->name(), CaseIndexText(lc), QString::fromLatin1(LoadCaseName[lc->kind()]).trimmed(),
                         QStringLiteral("%1 Component Cases").arg(lc->componentCases(true))}});
    }
    return rows;
}

void CAdvCasePage::createMoving()
{
    // The first failing test decides the message, so a wrong structure type is reported before a
    // lack of members.
    QString refusal;
    const int members = theModel.elements(eeMember, EScope::All).size();
    if (theStructure.type != esSpaceFrame)
        refusal =
            QStringLiteral("Moving loads require a 'Space Frame' structure type.  Change the structure-type in the "
                           "Design Criteria settings under Modify in Project Manager, when nothing is selected.");
    else if (members == 0)
        refusal = QStringLiteral("There are no members in the model. Please create members first, then you may create "
                                 "moving loads.");
    else if (members == 1)
        refusal =
            QStringLiteral("Brevant does not allow moving loads on a single-member element. Please split your member "
                           "element into multiple parts before using the moving load feature.  You may 'Combine' "
                           "the parts, if you wish.");
    if (!refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONWARNING);
        EnableDlgItem(IDC_CREATE_MOVING, false);
        return;
    }
    // A result of 1 is IDOK; after a cancel the list is still right.
    if (MovingCaseDialog(this, edNew, nullptr) == 1)
        rebuild(false);
}

void CAdvCasePage::createSuper()
{
    // One case of any of the three kinds is enough to go on.
    if (theProject.loadCases(lcResponse) == 0 && theProject.movingLoadCases(false) == 0
        && theProject.timeStepCases(false) == 0) {
        AfxMessageBox(
            QStringLiteral("There are no dynamic load cases or moving load case that would justify using result "
                           "superposition. Please create one of these first, or use normal load combinations."),
            MB_OK | MB_ICONWARNING);
        return;
    }
    if (SuperCaseDialog(this, edNew, nullptr) == 1)
        rebuild(false);
}

void CAdvCasePage::modify()
{
    const std::vector<CLoadCase*> cases = selectedCases();
    // The size test comes first because front() needs a non-empty vector. Any result but 2,
    // IDCANCEL, refreshes the list.
    if (cases.size() == 1 && EditLoadCaseDialog(this, cases.front()) != 2)
        rebuild(false);
}
