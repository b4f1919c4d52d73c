/*
 * Edits the factors of a superposition case in a list with one row for each component result set.
 * A row carries its component's number as item data, and its cell texts are fetched through a
 * callback from the scratch case, so the list holds no copy of the factors. An edited factor goes
 * through endFactorEdit into the case, and rowsChanged then renews the included flags and the
 * count text. Sorting moves rows, not components. OnOK writes the name and the categories, counts
 * the included sets again and closes if the count passes.
 */
#include "dialogs/loads/SuperCaseDlg.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/SortNames.h"
#include "QMTData/SuperCase.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "toolkit/core/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace CaseDialogParts;

namespace {

SortDirections<CSuperCaseDlg::kColumns> sortDirections;
// Factor starts with the opposite setting to the two text columns. The directions are global to
// the program run, so they outlive a dialog until resetSortDirections restores them.
void startDirections()
{
    sortDirections.descending = {true, false, false};
}
// Runs startDirections during the initialization of this file's globals. It must stand after
// sortDirections, since globals of one file are initialized in the order of their definitions.
const bool started = (startDirections(), true);

struct SortRequest
{
    const CSuperCase* superCase;
    int column;
    bool descending;
};

// Gets the item data of two rows, which are component numbers, and the address of a SortRequest. A
// number without a component makes the pair count as equal; a component without a load case sorts
// by an empty name in the case column. Descending order is the ascending result negated, so ties
// stay 0.
int compareRows(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const CSuperCase::superCaseInfo* ia = r.superCase->caseInfo(int(a), false);
    const CSuperCase::superCaseInfo* ib = r.superCase->caseInfo(int(b), false);
    if (!ia || !ib)
        return 0;
    const CLoadCase* ca = ia->loadCase();
    const CLoadCase* cb = ib->loadCase();
    int c = 0;
    switch (r.column) {
    case CSuperCaseDlg::colFactor:
        c = compareFactors(ia->factor, ib->factor);
        break;
    case CSuperCaseDlg::colCase:
        c = sortNames(ca ? ca->name() : QString(), cb ? cb->name() : QString());
        break;
    default:
        c = sortNames(CSuperCase::resultTimeName(ia->time, ca), CSuperCase::resultTimeName(ib->time, cb));
        break;
    }
    return r.descending ? -c : c;
}

} // namespace

// Pairs of a control id and its help number, ended by two zeros.
const int CSuperCaseDlg::smHelpContext[] = {IDC_NAME, 22690, IDC_LIST, 22691, 0, 0};

void CSuperCaseDlg::resetSortDirections()
{
    startDirections();
}

CSuperCaseDlg::CSuperCaseDlg(QWidget* parent, CSuperCase& scratch, ETDialog mode)
    : CBVDialog(IDD, parent, smHelpContext, "superposition"), m_case(scratch), m_mode(mode)
{
    (void)started;
    setWindowTitle(QStringLiteral("Superposition Combination"));
    resize(460, 500);
    auto* top = new QVBoxLayout(this);
    addNameRow(*this, top);
    auto* design = new QGroupBox(QStringLiteral("Design:"), this);
    auto* designLayout = new QHBoxLayout(design);
    designLayout->addWidget(categoryBoxes(*this, design));
    top->addWidget(design);
    auto* count = new QLabel(QStringLiteral("Enter a nonzero factor for each result case to include:"), this);
    count->setWordWrap(true);
    top->addWidget(SetDlgCtrlID(count, IDC_COUNT));
    m_list = new CBVListCtrl(this);
    SetDlgCtrlID(m_list, IDC_LIST);
    // Single selection is cleared because the selected rows show the included sets, and there may
    // be several. Label editing works on the first column, so Factor must be the first one
    // inserted.
    m_list->ModifyStyle(LVS_SINGLESEL, LVS_EDITLABELS | LVS_SHOWSELALWAYS);
    top->addWidget(m_list, 1);
    addOkCancel(*this, top);

    // The typed text is refused as the row's own label: the Factor cell keeps drawing from the
    // case, and endFactorEdit decides whether the case changes.
    connect(m_list, &CListCtrl::endLabelEdit, this, [this](int row, const QString& text, bool* accept) {
        *accept = false;
        endFactorEdit(row, text);
    });
    connect(m_list, &CListCtrl::itemChanged, this, [this] { rowsChanged(); });
    connect(m_list, &CListCtrl::columnClick, this, [this](int column) { sortByColumn(column); });
}

BOOL CSuperCaseDlg::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_case.name());
    showCategories(*this, m_case);
    m_case.updateCaseArray();
    m_list->InsertColumn(colFactor, QStringLiteral("Factor"), LVCFMT_RIGHT, 52);
    m_list->InsertColumn(colCase, QStringLiteral("Service Case"), LVCFMT_LEFT, 102);
    m_list->InsertColumn(colResult, QStringLiteral("Result Type"), LVCFMT_LEFT, 102);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) -> QString {
        const CSuperCase::superCaseInfo* info = m_case.caseInfo(int(data), false);
        if (!info)
            return {};
        switch (m_list->columnAt(sub)) {
        case colFactor:
            return factorText(info->factor);
        case colCase:
            return info->loadCase() ? info->loadCase()->name() : QString();
        default:
            return CSuperCase::resultTimeName(info->time, info->loadCase());
        }
    });
    {
        // Without the block, itemChanged would run rowsChanged while the list is still being
        // filled. One call after the loop does that work.
        const QSignalBlocker block(m_list);
        for (int i = 1; i <= m_case.componentCases(false); ++i) {
            CSuperCase::superCaseInfo* info = m_case.caseInfo(i, false);
            LVITEM item;
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i - 1;
            item.pszText = LPSTR_TEXTCALLBACK;
            // Row 0 carries 1, row 1 carries 2 and so on. After a sort the position no longer
            // tells the component, so code that starts from a row must go through this number.
            item.lParam = i;
            const int row = m_list->InsertItem(&item);
            m_list->SetItemTextCallback(row, colCase);
            m_list->SetItemTextCallback(row, colResult);
            info->included = std::fabs(info->factor) > TOLERANCE;
            m_list->SetItemState(row, info->included ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }
    rowsChanged();
    fitColumn(m_list, colFactor);
    return TRUE;
}

void CSuperCaseDlg::rowsChanged()
{
    int included = 0;
    bool envelope = false;
    for (int i = 1; i <= m_case.componentCases(false); ++i) {
        CSuperCase::superCaseInfo* info = m_case.caseInfo(i, false);
        // The flag comes from the factor, not from the row's selection, so selecting a row by hand
        // includes nothing. Factors 1, 0 and -1 give two included sets.
        info->included = std::fabs(info->factor) > TOLERANCE;
        if (!info->included)
            continue;
        ++included;
        // One included service case with moving loads or time steps is enough for the envelope
        // note.
        if (const CLoadCase* lc = info->loadCase())
            envelope = envelope || (lc->kind() == lcService && (lc->haveMovingLoads() || lc->isTimeStep()));
    }
    if (included == 0)
        SetDlgItemText(IDC_COUNT,
                       QStringLiteral("Select those load case results which are to be added together to "
                                      "yield this case's results."));
    else
        SetDlgItemText(IDC_COUNT,
                       QStringLiteral("%1 cases will be superimposed.").arg(included)
                           + (envelope ? QStringLiteral("  The case has envelope results.") : QString()));
}

void CSuperCaseDlg::endFactorEdit(int row, const QString& text)
{
    CSuperCase::superCaseInfo* info = m_case.caseInfo(int(m_list->GetItemData(row)), false);
    // A null text keeps the old factor; an empty text is not null and goes on to parseFactor.
    if (!info || text.isNull())
        return;
    double value = 0.0;
    if (!parseFactor(text, false, value) || !confirmFactor(value))
        return;
    info->factor = value;
    m_list->SetItemState(row, std::fabs(value) > TOLERANCE ? LVIS_SELECTED : 0, LVIS_SELECTED);
    rowsChanged();
    fitColumn(m_list, colFactor);
    // No text stored in the list has changed, so a repaint is needed to fetch the new factor
    // through the callback. The rows are not sorted again here.
    m_list->viewport()->update();
}

void CSuperCaseDlg::sortByColumn(int displayColumn)
{
    const int column = m_list->columnAt(displayColumn);
    // Keeps an index outside the columns away from sortDirections.
    if (column < 0 || column >= kColumns)
        return;
    // A local request is enough, because compareRows uses it only while SortItems runs.
    SortRequest request{&m_case, column, sortDirections.next(column)};
    m_list->SortItems(compareRows, reinterpret_cast<LPARAM>(&request));
}

void CSuperCaseDlg::OnOK()
{
    CData::resetCopyFlags();
    m_case.name(readName(*this));
    CData::setCopyFlag(CData::flagName);
    applyCategories(*this, m_case);
    int included = 0;
    for (int i = 1; i <= m_case.componentCases(false); ++i) {
        CSuperCase::superCaseInfo* info = m_case.caseInfo(i, false);
        info->included = std::fabs(info->factor) > TOLERANCE;
        included += info->included;
    }
    // The name and the categories are already in the scratch case when this refusal returns; the
    // next OK clears the flags and starts over. An empty list skips the check.
    if (included < 2 && m_list->GetItemCount() > 0) {
        AfxMessageBox(QStringLiteral("Please select at least 2 sets of results that may be combined to create this "
                                     "superposition case."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CData::setCopyFlag(CDependentCase::flagContents);
    CBVDialog::OnOK();
}
