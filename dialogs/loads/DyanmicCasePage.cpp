/*
 * Lists the response cases followed by the time-history cases, and opens the matching dialog to
 * create or modify one. The list is not patched row by row: after a dialog is accepted, rebuild is
 * called, and rows() supplies the case pointers and texts from the project. Selection and deletion
 * come from the base page.
 */
#include "dialogs/loads/DyanmicCasePage.h"

#include "QMTData/DataKind.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/entry/LoadCaseEntries.h"

#include <QBoxLayout>

// Pairs of control ID and help number, ended by a pair of zeros.
const int CDyanmicCasePage::smHelpContext[] = {
    IDC_LIST, 22720, IDC_CREATE_RESPONSE, 22721, IDC_CREATE_HISTORY, 22722, IDC_MODIFY, 22723, IDC_DELETE, 22724, 0, 0};

CDyanmicCasePage::CDyanmicCasePage(CPropertySheet*)
    : CCaseListPage(LoadCaseManagerState::largePages() ? IDD_LARGE : IDD, QStringLiteral("Dynamic"), smHelpContext,
                    "load case manager;dynamic", 2, IDC_LIST, IDC_MODIFY, IDC_DELETE)
{
    auto* top = new QVBoxLayout(this);
    QBoxLayout* buttons = listWithButtons(top);
    addButton(buttons, QStringLiteral("Create &Response..."), IDC_CREATE_RESPONSE, [this] {
        if (ResponseCaseDialog(this, edNew, nullptr) == 1)
            rebuild(false);
    });
    addButton(buttons, QStringLiteral("Create &Time History..."), IDC_CREATE_HISTORY, [this] {
        if (TimeHistoryCaseDialog(this, edNew, nullptr) == 1)
            rebuild(false);
    });
    addButton(buttons, QStringLiteral("&Modify..."), IDC_MODIFY, [this] { modify(); });
    addButton(buttons, QStringLiteral("&Delete"), IDC_DELETE, [this] { deleteSelected(); });
    buttons->addStretch();
}

BOOL CDyanmicCasePage::OnInitDialog()
{
    // The four columns must stay in the order in which rows() gives its texts.
    setColumns({{"Case Name", 2}, {"ID #", 2}, {"Type", 5}, {"Quick Information", 8}});
    rebuild(false);
    return TRUE;
}

std::vector<std::pair<CLoadCase*, QStringList>> CDyanmicCasePage::rows() const
{
    std::vector<std::pair<CLoadCase*, QStringList>> rows;
    for (int i = 1; i <= theProject.loadCases(lcResponse); ++i) {
        CLoadCase* lc = theProject.loadCase(lcResponse, i);
        rows.push_back(
            {lc,
             {lc->name(), CaseIndexText(lc), QString::fromLatin1(LoadCaseName[lc->kind()]).trimmed(), lc->list(85)}});
    }
    // Time histories are stored among the service cases, so only those with time steps are taken
    // here. Both loops count from 1, as the project numbers its cases.
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        CLoadCase* lc = theProject.loadCase(lcService, i);
        if (lc->isTimeStep())
            rows.push_back({lc, {lc->name(), CaseIndexText(lc), QStringLiteral("Time History"), lc->list(328)}});
    }
    return rows;
}

void CDyanmicCasePage::modify()
{
    const std::vector<CLoadCase*> cases = selectedCases();
    if (cases.size() != 1)
        return;
    // 2 is the dialogs' cancel result; starting from it means that a case of another kind leaves
    // the list alone.
    int result = 2;
    // The kind is tested before the cast, because the selection holds plain CLoadCase pointers and
    // static_cast checks nothing.
    switch (KindOf(*cases.front())) {
    case dkResponseCase:
        result = ResponseCaseDialog(this, edEdit, static_cast<CResponseCase*>(cases.front()));
        break;
    case dkServiceCase:
        result = TimeHistoryCaseDialog(this, edEdit, static_cast<CServiceCase*>(cases.front()));
        break;
    default:
        break;
    }
    if (result != 2)
        rebuild(false);
}
