/*
 * Chooses what goes to the clipboard, builds the text and puts it there. The scope (all or
 * selected) decides through updateKinds which kinds can be ticked, and updateCase copies the
 * chosen service case into gOut. OnWizardNext gathers the ticks, scope and case into a
 * CExportChoice, and the counts of the export go into the sheet for the summary page. The four
 * kinds are handled by index 0 to 3 throughout, so their order must agree wherever they are
 * listed.
 */
#include "tools/ExOutPage.h"

#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ExchangeSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

// Control ID and help number in pairs up to the zero pair; the four kinds share one number, as do
// the loads box and its list.
const int CExOutPage::smHelpContext[] = {IDC_ALL,     5074, IDC_SELECTED,  5075, IDC_NODES,   5072,
                                         IDC_MEMBERS, 5072, IDC_PLATES,    5072, IDC_SPRINGS, 5072,
                                         IDC_LOADS,   5076, IDC_CASE_LIST, 5076, 0,           0};

namespace {
// The export's choices, kept for the program run.
struct OutState
{
    // OnInitDialog sets this back to 0 each time the dialog is set up, and updateCase fills it in.
    int caseIndex = 0; // 1-based index of the chosen service case; 0 none
};
OutState gOut;

// The index in this array also selects the count in countOf, the caption in the constructor and
// the entry in CExportChoice::kinds. A new order here needs the same order in all three.
const int kKindIds[4] = {CExOutPage::IDC_NODES, CExOutPage::IDC_MEMBERS, CExOutPage::IDC_PLATES,
                         CExOutPage::IDC_SPRINGS};

int countOf(int kind, bool selectedOnly)
{
    switch (kind) {
    case 0:
        return theModel.nodes(selectedOnly);
    case 1:
        return theModel.elements(eeMember, selectedOnly);
    case 2:
        return theModel.elements(eePlanar, selectedOnly);
    // Index 3, the springs, is served by the default branch.
    default:
        return theModel.elements(eeSpring, selectedOnly);
    }
}
} // namespace

CExOutPage::CExOutPage() : CToolPage(IDD, QStringLiteral("Clipboard Exchange"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(ExchangePicture(this), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    auto* group = new QGroupBox(QStringLiteral("Export Options:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* all = new QRadioButton(QStringLiteral("&All objects"), group);
    auto* selected = new QRadioButton(QStringLiteral("&Selected objects"), group);
    groupLayout->addWidget(SetDlgCtrlID(all, IDC_ALL));
    groupLayout->addWidget(SetDlgCtrlID(selected, IDC_SELECTED));
    layout->addWidget(group);
    const char* kinds[4] = {"&Nodes", "&Members", "&Plates", "&Springs"};
    auto* row = new QHBoxLayout;
    for (int k = 0; k < 4; ++k)
        row->addWidget(SetDlgCtrlID(new QCheckBox(QString::fromLatin1(kinds[k]), this), kKindIds[k]));
    layout->addLayout(row);
    auto* loads = new QCheckBox(QStringLiteral("&Loads, select Service Load Case:"), this);
    layout->addWidget(SetDlgCtrlID(loads, IDC_LOADS));
    layout->addWidget(SetDlgCtrlID(new QComboBox(this), IDC_CASE_LIST));
    layout->addStretch(1);
    layout->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("Writing data to the clipboard:"), this), IDC_WRITING_TEXT));
    layout->addWidget(SetDlgCtrlID(new QProgressBar(this), IDC_WRITING_PROGRESS));
    // The handlers hang on clicked, which Qt sends for user clicks and not for a state set by
    // code, so OnInitDialog has to call updateKinds itself.
    connect(all, &QRadioButton::clicked, this, [this] { updateKinds(); });
    connect(selected, &QRadioButton::clicked, this, [this] { updateKinds(); });
    connect(loads, &QCheckBox::clicked, this, [this] { updateCase(); });
}

CExchangeSheet& CExOutPage::sheet() const
{
    return *static_cast<CExchangeSheet*>(GetSheet());
}

BOOL CExOutPage::OnInitDialog()
{
    CToolPage::OnInitDialog();
    // One selected object of any of the four kinds is enough to preselect the selection; otherwise
    // that button is disabled and All is checked.
    const bool anySelected = theModel.nodes(EScope::Selected).size()
            + theModel.elements(eeMember, EScope::Selected).size()
            + theModel.elements(eePlanar, EScope::Selected).size()
            + theModel.elements(eeSpring, EScope::Selected).size()
        > 0;
    if (!anySelected) {
        CheckDlgButton(IDC_ALL, BST_CHECKED);
        EnableDlgItem(IDC_SELECTED, FALSE);
    } else {
        CheckDlgButton(IDC_SELECTED, BST_CHECKED);
    }
    CheckDlgButton(IDC_LOADS, BST_UNCHECKED);
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_CASE_LIST));
    list->clear();
    list->setEnabled(false);
    gOut.caseIndex = 0;
    // Cases without loads are left out, so a position in the list is not a case index, and the
    // index is kept as item data. If only cases 1 and 3 have loads, entries 0 and 1 carry 1 and 3.
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        const auto* lc = static_cast<const CServiceCase*>(theProject.loadCase(lcService, i));
        if (lc->loads() > 0)
            list->addItem(lc->name(), i);
    }
    if (list->count() > 0) {
        list->setCurrentIndex(0);
        CheckDlgButton(IDC_LOADS, BST_CHECKED);
        list->setEnabled(true);
    } else {
        EnableDlgItem(IDC_LOADS, FALSE);
    }
    // Comes last because it reads the scope button and, through updateCase, the loads box and list
    // prepared above.
    updateKinds();
    return TRUE;
}

void CExOutPage::updateCase()
{
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_CASE_LIST));
    const bool loads = IsDlgButtonChecked(IDC_LOADS) == BST_CHECKED;
    list->setEnabled(loads && list->count() > 0);
    // With the loads box unticked the old index stays in gOut, so users of caseIndex must look at
    // the box too, as OnWizardNext does.
    if (loads && list->currentIndex() >= 0)
        gOut.caseIndex = list->currentData().toInt();
}

void CExOutPage::updateKinds()
{
    const bool selectedOnly = IsDlgButtonChecked(IDC_ALL) != BST_CHECKED;
    updateCase();
    for (int k = 0; k < 4; ++k) {
        const bool any = countOf(k, selectedOnly) > 0;
        // The ticks are set anew from the counts: a change of scope ticks each kind that has
        // objects, even one the user had unticked, and disables the empty ones.
        CheckDlgButton(kKindIds[k], any ? BST_CHECKED : BST_UNCHECKED);
        EnableDlgItem(kKindIds[k], any);
    }
}

BOOL CExOutPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    ShowDlgItem(IDC_WRITING_TEXT, FALSE);
    ShowDlgItem(IDC_WRITING_PROGRESS, FALSE);
    return CToolPage::OnSetActive();
}

LRESULT CExOutPage::OnWizardBack()
{
    return CExIntroPage::IDD;
}

LRESULT CExOutPage::OnWizardNext()
{
    CExportChoice choice;
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        choice.kinds[size_t(k)] = IsDlgButtonChecked(kKindIds[k]) == BST_CHECKED;
        any = any || choice.kinds[size_t(k)];
    }
    // Picking another entry in the case list triggers no handler, so the current entry is fetched
    // here before caseIndex is used.
    updateCase();
    const bool loads = IsDlgButtonChecked(IDC_LOADS) == BST_CHECKED && gOut.caseIndex > 0;
    if (!any && !loads) {
        MessageBox(nullptr, QStringLiteral("Please check at least one object type, or choose Cancel."),
                   QStringLiteral("Clipboard Exchange"), MB_ICONWARNING);
        // Returning the page's own ID keeps the wizard here.
        return IDD;
    }
    choice.selectedOnly = IsDlgButtonChecked(IDC_ALL) != BST_CHECKED;
    if (loads)
        choice.loads = dynamic_cast<const CServiceCase*>(theProject.loadCase(lcService, gOut.caseIndex));
    ShowDlgItem(IDC_WRITING_TEXT, TRUE);
    ShowDlgItem(IDC_WRITING_PROGRESS, TRUE);
    auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(IDC_WRITING_PROGRESS));
    // A range of 0 to 0 would turn a QProgressBar into a busy indicator, hence at least 1.
    bar->setRange(0, std::max(1, ExportItemCount(choice)));
    bar->setValue(0);
    const QString text = BuildExchangeText(choice, sheet().exported(), [bar] { bar->setValue(bar->value() + 1); });
    // The text was built but did not reach the clipboard, so the counts are replaced by fresh ones
    // and the summary does not report items as exported.
    if (!PutExchangeText(text))
        sheet().exported() = CExportCounts();
    return CExProgressPage::IDD;
}
