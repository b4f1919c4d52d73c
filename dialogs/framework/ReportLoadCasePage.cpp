/*
 * Lets the user report all load cases or a selection of them. The rows of the list hold pointers
 * to the project's load cases, and the cell texts, the sorting and the storing all work from those
 * pointers. The option is read from the report in the constructor, kept in m_option while the page
 * is used, and written back with the selected cases by store. Every way of leaving the page that
 * is handled here goes through store, which can be repeated without harm.
 */
#include "dialogs/framework/ReportLoadCasePage.h"

#include "QMTData/LoadCase.h"
#include "QMTData/LoadCaseIterator.h"
#include "QMTData/Report.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SortNames.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/framework/ReportPageLists.h"
#include "toolkit/PropertySheet.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ReportPageLists;

namespace {

// Continues the control IDs of the header, which end at 1104, and must stay different from them.
constexpr int IDC_STALE = 1105;

// One set of directions for all instances of the page, so the sort order last used carries over to
// the next dialog.
CaseDialogParts::SortDirections<TReportLoadCasePage::kColumns>& sortDirections()
{
    static auto directions = namesFirstDescending<TReportLoadCasePage::kColumns>();
    return directions;
}

// Compares two rows by the cases they point to; negative means a comes first. For the yes/no
// columns, no counts as 0 and yes as 1, so cases without valid results come before those with
// them. The direction is not dealt with here.
int compareCases(LPARAM a, LPARAM b, int column)
{
    const auto& ca = *reinterpret_cast<const CLoadCase*>(a);
    const auto& cb = *reinterpret_cast<const CLoadCase*>(b);
    int c = 0;
    switch (column) {
    case TReportLoadCasePage::colName:
        c = sortNames(ca.name(), cb.name());
        break;
    case TReportLoadCasePage::colType:
        c = int(ca.kind()) - int(cb.kind());
        break;
    case TReportLoadCasePage::colResults:
        c = int(ca.areAnyResultsValid()) - int(cb.areAnyResultsValid());
        break;
    case TReportLoadCasePage::colStrength:
        c = int(ca.isDesignStrengthCase()) - int(cb.isDesignStrengthCase());
        break;
    default:
        c = int(ca.isDesignDeflectionCase()) - int(cb.isDesignDeflectionCase());
        break;
    }
    return c;
}

} // namespace

const int TReportLoadCasePage::smHelpContext[] = {IDC_ALL, 0, IDC_PICK, 0, IDC_CASES, 0, 0, 0};

// The parameter says edit while the member says wizard, so it is stored inverted.
TReportLoadCasePage::TReportLoadCasePage(CReport& report, bool edit)
    : CBVPropertyPage(IDD, QStringLiteral("Load Cases to Report"), smHelpContext, "report;load cases"),
      m_report(report), m_wizard(!edit), m_option(report.loadCaseOption())
{
    auto* top = new QVBoxLayout(this);
    auto* all = new QRadioButton(QStringLiteral("&Report all load cases."), this);
    auto* pick = new QRadioButton(QStringLiteral("&Select from the load cases below:"), this);
    SetDlgCtrlID(all, IDC_ALL);
    SetDlgCtrlID(pick, IDC_PICK);
    top->addWidget(all);
    top->addWidget(pick);
    auto* label = new QLabel(QStringLiteral("&Select load cases:"), this);
    SetDlgCtrlID(label, IDC_LABEL);
    top->addWidget(label);
    m_list = new CBVListCtrl(this);
    // Removing LVS_SINGLESEL allows several cases to be picked, and LVS_SHOWSELALWAYS keeps the
    // picks visible when the focus is elsewhere.
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    SetDlgCtrlID(m_list, IDC_CASES);
    label->setBuddy(m_list);
    top->addWidget(m_list, 1);
    // The wizard passes an empty list, so the report's stale cases are mentioned only when
    // editing.
    top->addWidget(staleCasesNote(*this, IDC_STALE, edit ? report.staleCases() : QStringList()));
    mapCommand(IDC_ALL, [this] { setOption(0); });
    mapCommand(IDC_PICK, [this] { setOption(1); });
    connect(m_list, &CListCtrl::columnClick, this, [this](int sub) { onColumnClick(sub); });
}

QString TReportLoadCasePage::cellText(const CLoadCase& lc, int column)
{
    switch (column) {
    case colName:
        return lc.name();
    case colType:
        // The order of the tests decides: a time step case that also has moving loads is shown as
        // "Time History". The name of the kind is used only when neither test holds.
        if (lc.isTimeStep())
            return QStringLiteral("Time History");
        if (lc.haveMovingLoads())
            return QStringLiteral("Moving Loads");
        return QString::fromLatin1(LoadCaseName[lc.kind()]);
    case colResults:
        return lc.list(4);
    case colStrength:
        return lc.list(2);
    default:
        return lc.list(3);
    }
}

BOOL TReportLoadCasePage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    setWindowTitle(m_wizard ? QStringLiteral("Choose Load Case Option") : QStringLiteral("Load Cases"));
    m_list->InsertColumn(colName, QStringLiteral("Load Case"), LVCFMT_LEFT, 102);
    m_list->InsertColumn(colType, QStringLiteral("Type"), LVCFMT_LEFT, 80);
    m_list->InsertColumn(colResults, QStringLiteral("Results"), LVCFMT_LEFT, 60);
    m_list->InsertColumn(colStrength, QStringLiteral("Strength"), LVCFMT_LEFT, 60);
    m_list->InsertColumn(colService, QStringLiteral("Service"), LVCFMT_RIGHT, 60);
    // Rows store no text; it is fetched from the case when needed, so the cases must live as long
    // as the list does.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CLoadCase*>(data), m_list->columnAt(sub));
    });
    // Holds back the list's signals until this function returns, while rows are added and
    // selected.
    const QSignalBlocker quiet(m_list);
    for (int kind = 0; kind < kLoadCaseKinds; ++kind) {
        // Mode shape cases are not offered for selection.
        if (kind == lcModeShape)
            continue;
        for (CLoadCaseIterator it(ETLoadCase(kind), false); it; ++it) {
            const CLoadCase* lc = *it;
            // The cast gives null for other kinds of case, so only service cases can be dropped
            // for being empty.
            if (const auto* sc = dynamic_cast<const CServiceCase*>(lc); sc && sc->isEmpty())
                continue;
            const int row = CaseDialogParts::addCallbackRow(m_list, reinterpret_cast<LPARAM>(lc), kColumns);
            // The selection is made whatever the option is, so it is already there when the user
            // switches to picking.
            if (m_wizard || m_report.listsCase(*lc))
                m_list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    return TRUE;
}

// Option 1 means the picked cases; any other value is shown as all cases. Disabling the list does
// not clear its selection.
void TReportLoadCasePage::setOption(int option)
{
    m_option = option;
    CheckRadioButton(IDC_ALL, IDC_PICK, option == 1 ? IDC_PICK : IDC_ALL);
    EnableDlgItem(IDC_CASES, option == 1);
    EnableDlgItem(IDC_LABEL, option == 1);
}

BOOL TReportLoadCasePage::OnSetActive()
{
    // Result cases are the next step only if the report has results; otherwise this page is the
    // last one. Asked at each activation, because going back and changing the items can change the
    // answer.
    if (m_wizard)
        GetSheet()->SetWizardButtons(m_report.hasResults() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_FINISH);
    setOption(m_option);
    return CBVPropertyPage::OnSetActive();
}

void TReportLoadCasePage::store()
{
    m_report.setLoadCaseOption(m_option);
    // With all cases reported, the case list already in the report is left untouched.
    if (m_option != 1)
        return;
    // Emptied first so that storing again replaces the list: after A and B, storing B alone leaves
    // just B.
    m_report.flushCases();
    for (LPARAM data : selectedData(m_list))
        m_report.addCase(*reinterpret_cast<const CLoadCase*>(data));
}

BOOL TReportLoadCasePage::OnKillActive()
{
    store();
    return CBVPropertyPage::OnKillActive();
}

// Stores before going back, so the picks are in the report even if the user leaves in that
// direction.
LRESULT TReportLoadCasePage::OnWizardBack()
{
    store();
    return 0;
}

LRESULT TReportLoadCasePage::OnWizardNext()
{
    store();
    return 0;
}

BOOL TReportLoadCasePage::OnWizardFinish()
{
    store();
    // Asks only when picking was chosen and nothing was picked. cases() is up to date because
    // store has just run; returning FALSE keeps the wizard open.
    if (m_option == 1 && m_report.cases().isEmpty()
        && !askNoDefault(QStringLiteral("No load cases are included in the report.  Continue anyway?")))
        return FALSE;
    return TRUE;
}

void TReportLoadCasePage::onColumnClick(int sub)
{
    // Passes the shared directions, so that a click here also affects pages opened later.
    sortOnClick(m_list, sub, sortDirections(), compareCases);
}
