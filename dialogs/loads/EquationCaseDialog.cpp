/*
 * Edits a combination that scales service cases by a factor for each load source and by one
 * overall case factor. The dialog works directly on the scratch case it is given: factor edits go
 * in as soon as they are accepted, the rest when OnOK runs. The lists hold source numbers and case
 * ids as row data and fetch their texts through callbacks, so sorting and repainting follow the
 * current data. OnOK also sets the copy flags that tell which parts changed. Sort directions and
 * the answer to the large-factor question are shared by all dialogs of this class during the run.
 */
#include "dialogs/loads/EquationCaseDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SortNames.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace CaseDialogParts;

namespace {

SortDirections<CEquationCaseDialog::kFactorColumns> factorDirections;
SortDirections<CEquationCaseDialog::kCaseColumns> caseDirections;
// Whether a case scale factor above 10 is still to be asked about (cleared once confirmed).
bool askLargeCaseFactor = true;

// Puts the sort directions and the large-factor question back to their starting state, both at
// program start and through resetRemembered.
void startRemembered()
{
    factorDirections.descending = {true, false};
    caseDirections.descending = {true, false, false, false};
    askLargeCaseFactor = true;
}
// The comma expression runs startRemembered while the program's static objects are set up. It has
// to stand below the direction objects, because objects in one source file are initialized in the
// order they are written.
const bool started = (startRemembered(), true);

// What a comparison needs besides its two rows. It is passed as an LPARAM holding the address of a
// local variable, so it is valid only while SortItems runs.
struct SortRequest
{
    const CFactoredSourceCase* combination;
    int column;
    bool descending;
};

// The row data are load source numbers. The factor column compares the combination's factors for
// them; the other column sorts by the source number itself, not by the displayed name.
int compareSources(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const int c = r.column == CEquationCaseDialog::colFactor
        ? compareFactors(r.combination->factor(ETLoadSource(a)), r.combination->factor(ETLoadSource(b)))
        : int(a) - int(b);
    return r.descending ? -c : c;
}

int compareCases(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const auto* ca = static_cast<const CServiceCase*>(theProject.loadCaseById(std::uint32_t(a)));
    const auto* cb = static_cast<const CServiceCase*>(theProject.loadCaseById(std::uint32_t(b)));
    // An id that no longer leads to a case compares as equal, so the sort goes on without touching
    // a null pointer.
    if (!ca || !cb)
        return 0;
    int c = 0;
    switch (r.column) {
    case CEquationCaseDialog::colName:
        c = sortNames(ca->name(), cb->name());
        break;
    case CEquationCaseDialog::colCaseSource:
        c = ca->loadSource() - cb->loadSource();
        break;
    case CEquationCaseDialog::colSelfWeight:
        c = ca->selfWeight() - cb->selfWeight();
        break;
    default:
        c = ca->loads() - cb->loads();
        break;
    }
    // Descending order just flips the sign, so equal cases stay equal in both directions.
    return r.descending ? -c : c;
}

} // namespace

const int CEquationCaseDialog::smHelpContext[] = {IDC_CASE_FACTOR, 22601, IDC_FACTORS, 22602, 0, 0};

void CEquationCaseDialog::resetRemembered()
{
    startRemembered();
}

CEquationCaseDialog::CEquationCaseDialog(QWidget* parent, CFactoredSourceCase& scratch, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "combination;equation"), m_case(scratch), m_mode(mode)
{
    (void)started;
    setWindowTitle(QStringLiteral("Equation Combination"));
    resize(760, 560);
    auto* top = new QVBoxLayout(this);
    addNameRow(*this, top);

    auto* options = new QGroupBox(QStringLiteral(" Options "), this);
    auto* optionsLayout = new QHBoxLayout(options);
    auto* left = new QFormLayout;
    left->addRow(SetDlgCtrlID(new QCheckBox(QStringLiteral("Include in &analysis"), options), IDC_INCLUDE));
    m_caseFactor = new CUnitsEditCtrl(1, options);
    left->addRow(QStringLiteral("&Case scale factor:"), SetDlgCtrlID(m_caseFactor, IDC_CASE_FACTOR));
    optionsLayout->addLayout(left);
    optionsLayout->addWidget(categoryBoxes(*this, options), 1);
    top->addWidget(options);

    auto* lists = new QHBoxLayout;
    auto* caseColumn = new QVBoxLayout;
    auto* casesLabel = new QLabel(QStringLiteral("&Select service cases to include:"), this);
    caseColumn->addWidget(casesLabel);
    m_cases = new CBVListCtrl(this);
    casesLabel->setBuddy(m_cases);
    SetDlgCtrlID(m_cases, IDC_LIST);
    // Taking away the single-selection style lets several cases be selected; the selection itself
    // is what OnOK reads as the set of included cases.
    m_cases->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    caseColumn->addWidget(m_cases, 1);
    auto* factorColumn = new QVBoxLayout;
    factorColumn->addWidget(new QLabel(QStringLiteral("Factors (by load source):"), this));
    m_factors = new CBVListCtrl(this);
    SetDlgCtrlID(m_factors, IDC_FACTORS);
    // Label editing is how a factor is typed in, one row at a time.
    m_factors->ModifyStyle(0, LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    factorColumn->addWidget(m_factors, 1);
    lists->addLayout(caseColumn, 3);
    lists->addLayout(factorColumn, 2);
    top->addLayout(lists, 1);
    addOkCancel(*this, top);

    // The edit is always declined as far as the list is concerned. endFactorEdit stores an
    // accepted number in the case, and the text callback draws it from there.
    connect(m_factors, &CListCtrl::endLabelEdit, this, [this](int row, const QString& text, bool* accept) {
        *accept = false;
        endFactorEdit(row, text);
    });
    connect(m_factors, &CListCtrl::columnClick, this, [this](int column) { sortFactors(column); });
    connect(m_cases, &CListCtrl::columnClick, this, [this](int column) { sortCases(column); });
}

BOOL CEquationCaseDialog::OnInitDialog()
{
    m_name = m_case.name();
    SetDlgItemText(IDC_NAME, m_name);
    // A new combination starts out included, whatever the scratch case says; an existing one shows
    // the opposite of its ignore flag.
    CheckDlgButton(IDC_INCLUDE, m_mode == edEdit ? !m_case.ignoreFlag() : BST_CHECKED);
    showCategories(*this, m_case);
    m_caseFactor->SetupControl(IDC_CASE_FACTOR, m_caseFactor->parentWidget(), unNumber, urAny);
    m_caseFactor->SetValue(m_case.caseFactor());

    m_factors->InsertColumn(colFactor, QStringLiteral("Factor"), LVCFMT_RIGHT, 80);
    m_factors->InsertColumn(colSource, QStringLiteral("Source"), LVCFMT_LEFT, 140);
    // The callback gets a displayed column and has to turn it into the column's own number with
    // columnAt before comparing it.
    m_factors->SetTextCallback([this](int, int sub, LPARAM data) {
        if (m_factors->columnAt(sub) == colFactor)
            return factorText(m_case.factor(ETLoadSource(data), false, false));
        return QString::fromLatin1(LoadSourceName[data]).trimmed();
    });
    for (int source = 0; source < kLoadSources; ++source) {
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = source;
        item.pszText = LPSTR_TEXTCALLBACK;
        // The source number stays with the row when the list is sorted, so an edit or a comparison
        // never depends on the row's position.
        item.lParam = source;
        m_factors->SetItemTextCallback(m_factors->InsertItem(&item), colSource);
    }
    fitColumn(m_factors, colFactor);

    m_cases->InsertColumn(colName, QStringLiteral("Service Case Name"), LVCFMT_LEFT, 136);
    m_cases->InsertColumn(colCaseSource, QStringLiteral("Source"), LVCFMT_LEFT, 100);
    m_cases->InsertColumn(colSelfWeight, QStringLiteral("Self Weight"), LVCFMT_LEFT, 80);
    m_cases->InsertColumn(colLoads, QStringLiteral("Loads"), LVCFMT_RIGHT, 60);
    m_cases->SetTextCallback([this](int, int sub, LPARAM data) -> QString {
        const auto* lc = static_cast<const CServiceCase*>(theProject.loadCaseById(std::uint32_t(data)));
        if (!lc)
            return {};
        switch (m_cases->columnAt(sub)) {
        case colName:
            return lc->name();
        case colCaseSource:
            return lc->list(200);
        case colSelfWeight:
            return lc->list(207);
        default:
            return lc->list(204);
        }
    });
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        // Time-history cases and cases with moving loads are not offered. Since OnOK walks only
        // the listed rows, it neither adds nor removes such cases.
        const CLoadCase* lc = theProject.loadCase(lcService, i);
        if (lc->isTimeStep() || lc->haveMovingLoads())
            continue;
        const int row = addCallbackRow(m_cases, LPARAM(lc->id()), kCaseColumns);
        // A new combination begins with every listed case selected, an existing one with those
        // that already contribute.
        if (m_mode == edNew || m_case.isContributing(lc))
            m_cases->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    return TRUE;
}

void CEquationCaseDialog::endFactorEdit(int row, const QString& text)
{
    // A null text means that there is nothing to store, which differs from an empty text; that one
    // goes on to parseFactor.
    if (row < 0 || row >= m_factors->GetItemCount() || text.isNull())
        return;
    double value = 0.0;
    // The confirmation is asked only for text that parses, and either failure leaves the old
    // factor in place.
    if (!parseFactor(text, false, value) || !confirmFactor(value))
        return;
    m_case.setFactor(ETLoadSource(m_factors->GetItemData(row)), value);
    // Remembered until OnOK, which clears the copy flags first and would otherwise lose the fact
    // that a factor was edited.
    m_factorsChanged = true;
    fitColumn(m_factors, colFactor);
    // The texts come from a callback, so the list has to be repainted to show the new number.
    m_factors->viewport()->update();
}

void CEquationCaseDialog::sortFactors(int displayColumn)
{
    // The clicked position is translated to the column's own number, and anything outside the
    // known columns is ignored. The direction is then taken from the state shared by all dialogs
    // of this class.
    const int column = m_factors->columnAt(displayColumn);
    if (column < 0 || column >= kFactorColumns)
        return;
    SortRequest request{&m_case, column, factorDirections.next(column)};
    m_factors->SortItems(compareSources, reinterpret_cast<LPARAM>(&request));
}

void CEquationCaseDialog::sortCases(int displayColumn)
{
    const int column = m_cases->columnAt(displayColumn);
    if (column < 0 || column >= kCaseColumns)
        return;
    SortRequest request{&m_case, column, caseDirections.next(column)};
    m_cases->SortItems(compareCases, reinterpret_cast<LPARAM>(&request));
}

void CEquationCaseDialog::OnOK()
{
    // Every press of OK starts with clear flags, including one that follows a refused attempt. The
    // steps below write to the scratch case as they go, so a refusal further down keeps the dialog
    // open with the earlier changes already in it.
    CData::resetCopyFlags();
    applyName(*this, m_name, m_case);
    if (m_factorsChanged)
        CData::setCopyFlag(CDependentCase::flagFactors);
    applyInclude(*this, m_case);
    if (!m_caseFactor->HasValidData(nullptr, true))
        return;
    const double caseFactor = m_caseFactor->GetValue();
    // Only a changed factor is examined, so an existing combination with a case factor of 12 can
    // be confirmed again without a question.
    if (!equal(caseFactor, m_case.caseFactor())) {
        if (std::fabs(caseFactor) <= TOLERANCE) {
            AfxMessageBox(QStringLiteral("A zero case factor results in No results!  Please enter a different value; "
                                         "1.0 is the default."),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The size counts without its sign: 10 passes, while -12 is asked about. No is the default
        // button and keeps the dialog open; after one Yes the question stays off until
        // resetRemembered.
        if (std::fabs(caseFactor) > 10.0 && askLargeCaseFactor) {
            if (AfxMessageBox(
                    QString::asprintf("A case factor of %lg seems unreasonable.  Are you sure this is what you "
                                      "want?",
                                      caseFactor),
                    MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
                != IDYES)
                return;
            askLargeCaseFactor = false;
        }
        m_case.caseFactor(caseFactor);
        CData::setCopyFlag(CFactoredSourceCase::flagCaseFactor);
    }
    // Brings the contributing cases in line with the selection, row by row, whether or not a row
    // was changed.
    for (int row = 0; row < m_cases->GetItemCount(); ++row) {
        const CLoadCase* lc = theProject.loadCaseById(std::uint32_t(m_cases->GetItemData(row)));
        if (m_cases->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            m_case.addLoadCase(lc);
        else
            m_case.removeLoadCase(lc);
    }
    // With an empty list there is nothing the user could select, so the combination is then let
    // through without a service case.
    if (m_case.contributingCases() == 0 && m_cases->GetItemCount() > 0) {
        AfxMessageBox(QStringLiteral("Please select at least one service case to include."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A factor belongs to a load source, so two selected cases from one source with a zero factor
    // lead to two questions. A single No ends the OK. Contributing cases that are not service
    // cases are passed over.
    for (int i = 1; i <= m_case.contributingCases(); ++i) {
        const auto* lc = dynamic_cast<const CServiceCase*>(m_case.contributingCase(i));
        if (!lc || std::fabs(m_case.factor(lc->loadSource())) > TOLERANCE)
            continue;
        if (AfxMessageBox(QStringLiteral("Contributing case '%1' has a zero factor. Is this OK?").arg(lc->name()),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
            != IDYES)
            return;
    }
    // Categories and the contents flag come last, after the last point at which the OK can be
    // refused.
    applyCategories(*this, m_case);
    CData::setCopyFlag(CDependentCase::flagContents);
    CBVDialog::OnOK();
}
