/*
 * Keeps the user's choice of result cases in the page and writes it to the report when the page
 * loses activity or the user presses Back or Finish. The option lives in m_option, and the picked
 * cases are the selection of the list, whose rows carry pointers to the project's CResultCase
 * objects. Cell text and sorting both work from these pointers, so the cases must outlive the
 * page. store can run more than once, since it rebuilds the report's cases from the selection.
 */
#include "dialogs/framework/ReportResultCasePage.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "dialogs/framework/ReportPageLists.h"
#include "toolkit/PropertySheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace ReportPageLists;

namespace {

// Must differ from the ids in the header's enum, which end at 1203.
constexpr int IDC_STALE = 1204;

CaseDialogParts::SortDirections<TReportResultCasePage::kColumns>& sortDirections()
{
    // Static, so the directions outlast the page and later pages go on with them.
    static auto directions = namesFirstDescending<TReportResultCasePage::kColumns>();
    return directions;
}

int compareCases(LPARAM a, LPARAM b, int column)
{
    const auto& ca = *reinterpret_cast<const CResultCase*>(a);
    const auto& cb = *reinterpret_cast<const CResultCase*>(b);
    int c = 0;
    switch (column) {
    case TReportResultCasePage::colName:
        c = ca.name().compare(cb.name());
        break;
    case TReportResultCasePage::colType:
        c = int(ca.timeType()) - int(cb.timeType());
        break;
    case TReportResultCasePage::colDesign:
        // Design and Seismic sort by the type numbers of the case and not by the text cellText
        // shows for them.
        c = ca.combinationType() - cb.combinationType();
        break;
    default:
        c = ca.seismicType() - cb.seismicType();
        break;
    }
    return c;
}

} // namespace

const int TReportResultCasePage::smHelpContext[] = {IDC_OPTION, 0, IDC_CASES, 0, 0, 0};

// edit false means that the page runs in the wizard. The report supplies the starting option here
// and is not written before store.
TReportResultCasePage::TReportResultCasePage(CReport& report, bool edit)
    : CBVPropertyPage(IDD, QStringLiteral("Result Cases to Report"), smHelpContext, "report;result cases"),
      m_report(report), m_wizard(!edit), m_option(report.resultCaseOption())
{
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* optionLabel = new QLabel(QStringLiteral("&Report:"), this);
    auto* option = new QComboBox(this);
    SetDlgCtrlID(option, IDC_OPTION);
    optionLabel->setBuddy(option);
    row->addWidget(optionLabel);
    row->addWidget(option, 1);
    top->addLayout(row);
    auto* label = new QLabel(QStringLiteral("&Select Result Cases:"), this);
    SetDlgCtrlID(label, IDC_LABEL);
    top->addWidget(label);
    m_list = new CBVListCtrl(this);
    // The first argument removes a style and the second adds one: several cases can be selected,
    // and the selection stays visible without the focus.
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    SetDlgCtrlID(m_list, IDC_CASES);
    label->setBuddy(m_list);
    top->addWidget(m_list, 1);
    // The wizard passes an empty list, which keeps the note hidden.
    top->addWidget(staleCasesNote(*this, IDC_STALE, edit ? report.staleCases() : QStringList()));
    mapNotify(CBN_SELCHANGE, IDC_OPTION, [this, option] {
        m_option = option->currentData().toInt();
        EnableDlgItem(IDC_CASES, m_option == rcoListed);
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int sub) { onColumnClick(sub); });
}

QString TReportResultCasePage::cellText(const CResultCase& rc, int column)
{
    switch (column) {
    case colName:
        return rc.name();
    case colType:
        return QString::fromLatin1(ResultTimeName[rc.timeType()]).trimmed();
    case colDesign:
        return rc.owner() ? rc.owner()->list(2) : QString();
    default:
        return rc.owner() ? rc.owner()->list(3) : QString();
    }
}

BOOL TReportResultCasePage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    setWindowTitle(QStringLiteral("Select Result Cases to Report"));
    auto* option = dlgItem<QComboBox>(IDC_OPTION);
    {
        // The first item added to an empty box becomes current by itself; blocked signals keep
        // that from passing for a choice.
        const QSignalBlocker quiet(option);
        for (int i = 0; i < rcoCount; ++i)
            option->addItem(ResultCaseOptionName(i), i);
        // Works because option i was added at index i, so m_option must lie between 0 and rcoCount
        // - 1.
        option->setCurrentIndex(m_option);
    }
    EnableDlgItem(IDC_CASES, m_option == rcoListed);
    m_list->InsertColumn(colName, QStringLiteral("Result Case"), LVCFMT_LEFT, 127);
    m_list->InsertColumn(colType, QStringLiteral("Type"), LVCFMT_LEFT, 100);
    m_list->InsertColumn(colDesign, QStringLiteral("Design"), LVCFMT_LEFT, 75);
    m_list->InsertColumn(colSeismic, QStringLiteral("Seismic"), LVCFMT_RIGHT, 75);
    // Rows hold no text of their own. sub is a display position, which columnAt turns into the
    // logical column that cellText expects.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CResultCase*>(data), m_list->columnAt(sub));
    });
    const QSignalBlocker quiet(m_list);
    const int count = theProject.resultCases(true);
    // The project numbers its cases from 1; a number that yields null gets no row.
    for (int i = 1; i <= count; ++i) {
        const CResultCase* rc = theProject.resultCase(i, true);
        if (!rc)
            continue;
        const int row = CaseDialogParts::addCallbackRow(m_list, reinterpret_cast<LPARAM>(rc), kColumns);
        if (m_wizard || m_report.listsResultCase(*rc))
            m_list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    return TRUE;
}

BOOL TReportResultCasePage::OnSetActive()
{
    if (m_wizard)
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    EnableDlgItem(IDC_CASES, m_option == rcoListed);
    return CBVPropertyPage::OnSetActive();
}

void TReportResultCasePage::store()
{
    m_report.setResultCaseOption(m_option);
    // With another option the report's list of cases is left as it was and the selection in the
    // page is not written.
    if (m_option != rcoListed)
        return;
    // Without the flush, cases the user has deselected would stay in the report.
    m_report.flushResultCases();
    for (LPARAM data : selectedData(m_list))
        m_report.addResultCase(*reinterpret_cast<const CResultCase*>(data));
}

BOOL TReportResultCasePage::OnKillActive()
{
    store();
    return CBVPropertyPage::OnKillActive();
}

LRESULT TReportResultCasePage::OnWizardBack()
{
    store();
    return 0;
}

BOOL TReportResultCasePage::OnWizardFinish()
{
    // Storing comes first because the test below reads the names from the report. Answering No
    // keeps the wizard open, with the choice already stored.
    store();
    if (m_option == rcoListed && m_report.resultCaseNames().isEmpty()
        && !askNoDefault(QStringLiteral(
            "No results cases are included in the report, result tables will be empty!  Continue anyway?")))
        return FALSE;
    return TRUE;
}

void TReportResultCasePage::onColumnClick(int sub)
{
    sortOnClick(m_list, sub, sortDirections(), compareCases);
}
