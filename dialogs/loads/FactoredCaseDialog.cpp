/*
 * Lets the user build a combination by typing a factor beside each listed service case. Rows hold
 * only load case ids; cell text, sorting and edits look the case up again by id, so the list keeps
 * no copy of the factors. A factor edit goes straight into the scratch combination, while name,
 * include box and categories are applied in OnOK, which also raises the copy flags. Sort
 * directions live at file scope and so outlast a single dialog.
 */
#include "dialogs/loads/FactoredCaseDialog.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SortNames.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace CaseDialogParts;

namespace {

// Shared by every instance of the dialog, so a reopened dialog carries on from the directions last
// used until resetSortDirections is called.
CaseDialogParts::SortDirections<CFactoredCaseDialog::kColumns> sortDirections;

void startDirections()
{
    sortDirections.descending = {true, false, false, false, false};
}

// Everything compareRows needs besides the two rows, passed through its single LPARAM. It points
// at a local of sortByColumn, so it is valid only while SortItems runs.
struct SortRequest
{
    const CFactoredCase* combination;
    int column;
    bool descending;
};

// Compares two rows by the case ids in their item data. An id that no longer resolves makes the
// pair equal. For load counts 3 and 5 the difference is -2, which puts 3 first; descending negates
// it to 2 and puts 5 first.
int compareRows(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const auto* ca = static_cast<const CServiceCase*>(theProject.loadCaseById(std::uint32_t(a)));
    const auto* cb = static_cast<const CServiceCase*>(theProject.loadCaseById(std::uint32_t(b)));
    if (!ca || !cb)
        return 0;
    int c = 0;
    switch (r.column) {
    case CFactoredCaseDialog::colFactor:
        c = compareFactors(r.combination->factor(ca), r.combination->factor(cb));
        break;
    case CFactoredCaseDialog::colName:
        c = sortNames(ca->name(), cb->name());
        break;
    case CFactoredCaseDialog::colSource:
        c = ca->loadSource() - cb->loadSource();
        break;
    case CFactoredCaseDialog::colSelfWeight:
        c = ca->selfWeight() - cb->selfWeight();
        break;
    default:
        c = ca->loads() - cb->loads();
        break;
    }
    return r.descending ? -c : c;
}

// Runs startDirections during static initialization. It must stay below sortDirections, because
// objects in one source file are initialized in the order of their definition.
const bool directionsStarted = (startDirections(), true);

} // namespace

const int CFactoredCaseDialog::smHelpContext[] = {IDC_LIST, 22600, 0, 0};

void CFactoredCaseDialog::resetSortDirections()
{
    startDirections();
}

CFactoredCaseDialog::CFactoredCaseDialog(QWidget* parent, CFactoredCase& scratch, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "combination;factored"), m_case(scratch), m_mode(mode)
{
    (void)directionsStarted;
    setWindowTitle(QStringLiteral("Factored Combination"));
    resize(640, 460);
    auto* top = new QVBoxLayout(this);
    addNameRow(*this, top);

    auto* options = new QGroupBox(QStringLiteral(" Options "), this);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Include in &analysis"), options), IDC_INCLUDE));
    optionsLayout->addWidget(categoryBoxes(*this, options), 1);
    top->addWidget(options);

    top->addWidget(SetDlgCtrlID(
        new QLabel(QStringLiteral("Double-click on the factor to set it and include a case in the combination."), this),
        IDC_PROMPT));
    m_list = new CBVListCtrl(this);
    SetDlgCtrlID(m_list, IDC_LIST);
    // Label editing works on the first column, which is why the factor is column 0.
    m_list->ModifyStyle(0, LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    top->addWidget(m_list, 1);
    addOkCancel(*this, top);

    connect(m_list, &CListCtrl::endLabelEdit, this, [this](int row, const QString& text, bool* accept) {
        *accept = false; // the cell shows the factor through its text callback
        endFactorEdit(row, text);
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int column) { sortByColumn(column); });
}

QString CFactoredCaseDialog::cellText(LPARAM data, int column) const
{
    const auto* lc = static_cast<const CServiceCase*>(theProject.loadCaseById(std::uint32_t(data)));
    if (!lc)
        return {};
    switch (column) {
    case colFactor:
        return factorText(m_case.factor(lc));
    case colName:
        return lc->name();
    case colSource:
        return lc->list(200);
    case colSelfWeight:
        return lc->list(207);
    case colLoads:
        return lc->list(204);
    default:
        return {};
    }
}

BOOL CFactoredCaseDialog::OnInitDialog()
{
    m_name = m_case.name();
    SetDlgItemText(IDC_NAME, m_name);
    // The combination stores the opposite of the check box, an ignore flag. Outside edit mode the
    // flag is not consulted and the box starts checked.
    CheckDlgButton(IDC_INCLUDE, m_mode == edEdit ? !m_case.ignoreFlag() : BST_CHECKED);
    showCategories(*this, m_case);

    m_list->InsertColumn(colFactor, QStringLiteral("Factor"), LVCFMT_RIGHT, 60);
    m_list->InsertColumn(colName, QStringLiteral("Service Case Name"), LVCFMT_LEFT, 136);
    m_list->InsertColumn(colSource, QStringLiteral("Source"), LVCFMT_LEFT, 120);
    m_list->InsertColumn(colSelfWeight, QStringLiteral("Self Weight"), LVCFMT_LEFT, 80);
    m_list->InsertColumn(colLoads, QStringLiteral("Loads"), LVCFMT_RIGHT, 48);
    // The callback receives a display position; columnAt turns it into the col... value that
    // cellText switches on.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) { return cellText(data, m_list->columnAt(sub)); });
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        const CLoadCase* lc = theProject.loadCase(lcService, i);
        // Time-step cases and cases with moving loads get no row, so no factor can be typed for
        // them here.
        if (lc->isTimeStep() || lc->haveMovingLoads())
            continue;
        addCallbackRow(m_list, LPARAM(lc->id()), kColumns);
    }
    fitColumn(m_list, colFactor);
    return TRUE;
}

// Changes the combination at once rather than on OK. A null text, an unknown case, an unparsable
// factor or a declined confirmation leaves it untouched.
void CFactoredCaseDialog::endFactorEdit(int row, const QString& text)
{
    const CLoadCase* lc = theProject.loadCaseById(std::uint32_t(m_list->GetItemData(row)));
    if (!lc || text.isNull())
        return;
    double value = 0.0;
    if (!parseFactor(text, true, value))
        return;
    // Anything within TOLERANCE of zero counts as zero and takes the case out, so a tiny remainder
    // never stays as a contributing case.
    if (std::fabs(value) <= TOLERANCE) {
        m_case.removeLoadCase(lc);
    } else {
        if (!confirmFactor(value))
            return;
        m_case.addLoadCase(lc);
        m_case.factor(lc, value);
    }
    m_factorsChanged = true;
    fitColumn(m_list, colFactor);
    // No cell text is stored, so a repaint is what makes the list ask cellText for the new factor.
    m_list->viewport()->update();
}

void CFactoredCaseDialog::sortByColumn(int displayColumn)
{
    const int column = m_list->columnAt(displayColumn);
    // Leaving here, before next() is called, keeps a click outside the known columns from
    // affecting the remembered directions.
    if (column < 0 || column >= kColumns)
        return;
    SortRequest request{&m_case, column, sortDirections.next(column)};
    m_list->SortItems(compareRows, reinterpret_cast<LPARAM>(&request));
}

void CFactoredCaseDialog::OnOK()
{
    // Flags are cleared first so that those left at the end describe this OK alone, including
    // after an earlier attempt was refused below.
    CData::resetCopyFlags();
    applyName(*this, m_name, m_case);
    // The check is skipped when the list is empty, since the user would then have no case to
    // include and could never leave with OK.
    if (m_case.contributingCases() == 0 && m_list->GetItemCount() > 0) {
        AfxMessageBox(QStringLiteral("Please include at least one service case.  To include load cases, edit the "
                                     "factors.  A non-zero factor includes the associated case."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    applyInclude(*this, m_case);
    applyCategories(*this, m_case);
    // One edit can change both which cases belong and their factors, so the two flags are raised
    // together.
    if (m_factorsChanged) {
        CData::setCopyFlag(CDependentCase::flagContents);
        CData::setCopyFlag(CDependentCase::flagFactors);
    }
    CBVDialog::OnOK();
}
