/*
 * Offers export to or import from the clipboard and does the reading part of an import.
 * OnInitDialog settles what depends on the model and project (whether Export is possible, the list
 * of service cases), while OnSetActive asks about the clipboard again at each activation and picks
 * the radio button from the answer. OnWizardNext records the direction, which the summary page
 * reads later, and leaves what it read in the sheet's import object for the pages that follow.
 */
#include "tools/ExIntroPage.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ExchangeSheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

// Pairs of control ID and help number, closed by a pair of zeros.
const int CExIntroPage::smHelpContext[] = {IDC_IMPORT, 5060, IDC_EXPORT, 5059, 0, 0};

CExIntroPage::CExIntroPage(CServiceCase* lc)
    : CToolPage(IDD, QStringLiteral("Clipboard Exchange"), smHelpContext), m_case(lc)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(ExchangePicture(this), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    auto* welcome = new QLabel(
        QStringLiteral("Welcome to the Clipboard Exchange!\n\nUse this tool to import or export basic model and load "
                       "items through "
                       "the clipboard.  You can add or modify data in a spreadsheet and import back into Brevant."),
        this);
    welcome->setWordWrap(true);
    layout->addWidget(welcome);
    auto* exportButton = new QRadioButton(QStringLiteral("&Export to clipboard"), this);
    auto* importButton = new QRadioButton(QStringLiteral("&Import from clipboard"), this);
    layout->addWidget(SetDlgCtrlID(exportButton, IDC_EXPORT));
    layout->addWidget(SetDlgCtrlID(importButton, IDC_IMPORT));
    auto* grid = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("&Default import service case:"), this);
    auto* list = new QComboBox(this);
    label->setBuddy(list);
    grid->addWidget(SetDlgCtrlID(label, IDC_CASE_LABEL), 0, 0);
    grid->addWidget(SetDlgCtrlID(list, IDC_CASE_LIST), 0, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("Scanning clipboard data.  Please wait....."), this), IDC_SCAN_TEXT));
    layout->addWidget(SetDlgCtrlID(new QProgressBar(this), IDC_SCAN_PROGRESS));
    // Both buttons share one handler that reads the state of Import afresh, so it does no harm
    // that one change of choice can call it twice.
    connect(exportButton, &QRadioButton::toggled, this, [this] { enableCaseChoice(); });
    connect(importButton, &QRadioButton::toggled, this, [this] { enableCaseChoice(); });
}

CExchangeSheet& CExIntroPage::sheet() const
{
    // The cast is not checked at run time: the page must be placed in a CExchangeSheet and not
    // used through sheet() before that.
    return *static_cast<CExchangeSheet*>(GetSheet());
}

BOOL CExIntroPage::OnInitDialog()
{
    CToolPage::OnInitDialog();
    EnableDlgItem(IDC_EXPORT, theModel.nodes(EScope::All).size() > 0);
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_CASE_LIST));
    list->clear();
    list->setEnabled(false);
    const int cases = theProject.loadCases(lcService);
    if (cases > 0) {
        int current = 0;
        // Load cases count from 1 and combo entries from 0, so the case index travels as item
        // data. The third case becomes entry 2 with data 3. If m_case is not among the cases,
        // current stays 0 and the first one is offered.
        for (int i = 1; i <= cases; ++i) {
            const CLoadCase* lc = theProject.loadCase(lcService, i);
            list->addItem(lc->name(), i);
            if (lc == m_case)
                current = i - 1;
        }
        list->setCurrentIndex(current);
        list->setEnabled(true);
    }
    return TRUE;
}

void CExIntroPage::enableCaseChoice()
{
    // The case list matters to an import alone, and it stays disabled when the project gave it no
    // entries.
    const bool importing = IsDlgButtonChecked(IDC_IMPORT) == BST_CHECKED;
    EnableDlgItem(IDC_CASE_LABEL, importing);
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_CASE_LIST));
    list->setEnabled(importing && list->count() > 0);
}

BOOL CExIntroPage::OnSetActive()
{
    CPropertySheet* s = GetSheet();
    s->SetWizardButtons(PSWIZB_NEXT);
    // Import wins whenever the clipboard has exchange data. Otherwise Export is taken if
    // OnInitDialog left it enabled, and with neither possible the wizard can only be finished
    // here.
    EnableDlgItem(IDC_IMPORT, ClipboardHasExchangeData());
    if (IsDlgItemEnabled(IDC_IMPORT)) {
        CheckDlgButton(IDC_IMPORT, BST_CHECKED);
        CheckDlgButton(IDC_EXPORT, BST_UNCHECKED);
    } else if (IsDlgItemEnabled(IDC_EXPORT)) {
        CheckDlgButton(IDC_EXPORT, BST_CHECKED);
        CheckDlgButton(IDC_IMPORT, BST_UNCHECKED);
    } else {
        s->SetWizardButtons(PSWIZB_FINISH);
    }
    ShowDlgItem(IDC_SCAN_PROGRESS, false);
    ShowDlgItem(IDC_SCAN_TEXT, false);
    // Called directly as well, because the toggled signals do not come when the buttons already
    // had the right state.
    enableCaseChoice();
    return CToolPage::OnSetActive();
}

LRESULT CExIntroPage::OnWizardNext()
{
    if (IsDlgButtonChecked(IDC_IMPORT) != BST_CHECKED) {
        SetExchangeDirection(exExport);
        return CExOutPage::IDD;
    }
    SetExchangeDirection(exImport);
    ShowDlgItem(IDC_SCAN_PROGRESS, true);
    ShowDlgItem(IDC_SCAN_TEXT, true);
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_CASE_LIST));
    // The default case is set before any text is read. An empty list has index -1 and leaves the
    // import's default as it was.
    if (list->currentIndex() >= 0)
        if (auto* lc = dynamic_cast<CServiceCase*>(theProject.loadCase(lcService, list->currentData().toInt())))
            sheet().import().setDefaultCase(lc);
    auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(IDC_SCAN_PROGRESS));
    // One step is counted here once the clipboard text has arrived, which leaves 20 for the
    // callback passed to read; Qt ignores a value beyond the range.
    bar->setRange(0, 21);
    bar->setValue(0);
    const auto step = [bar] { bar->setValue(bar->value() + 1); };
    QString text;
    // An empty text is read first, so that after a failed clipboard access the next page meets the
    // outcome of this read and not that of an earlier import. Both a failure and a text without
    // usable items are reported, and the wizard still moves on to the import page.
    sheet().import().read(QString());
    if (!GetExchangeText(text)) {
        AfxMessageBox(QStringLiteral("Error getting data from clipboard"));
    } else {
        step();
        sheet().import().read(text, step);
        if (sheet().import().parsedTotal() == 0)
            AfxMessageBox(QStringLiteral("The clipboard holds no nodes, members, plates, springs or loads that can "
                                         "be imported."),
                          MB_ICONEXCLAMATION);
    }
    return CExImportPage::IDD;
}
