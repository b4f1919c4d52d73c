/*
 * Shows one wizard page that collects the texts of an SDNF export and passes them on through the
 * options object that SDNFExportOptions() returns. The constructor builds the edits from a table
 * of control ids, and the other methods reach them by those ids. Initialising copies the options
 * into the edits; only a Next that passes its checks copies them back, so going Back leaves the
 * options as they were.
 */
#include "tools/AdditionalInfoPage.h"

#include "QMTData/Project.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ExIntroPage1.h"
#include "tools/ExOutPage1.h"
#include "tools/FileExchangeSheet.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The page has no help texts of its own.
const int kNoHelp[] = {0, 0};

struct Field
{
    int id;
    const char* label;
};
const Field kFields[6] = {
    {CAdditionalInfoPage::IDC_CLIENT, "&Client:"},
    {CAdditionalInfoPage::IDC_PROJECT, "&Project:"},
    {CAdditionalInfoPage::IDC_PROJECT_CONT, "Project (&cont):"},
    {CAdditionalInfoPage::IDC_REVISION, "&Revision#:"},
    {CAdditionalInfoPage::IDC_ISSUE_CODE, "&Issue Code:"},
    {CAdditionalInfoPage::IDC_DESIGN_CODE, "&Design Code:"},
};
} // namespace

CAdditionalInfoPage::CAdditionalInfoPage() : CToolPage(IDD, QStringLiteral("SDNF Export Options"), kNoHelp)
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("You can choose to enter the following optional information which will be written to the file:"),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    for (const Field& f : kFields) {
        auto* edit = new QLineEdit(this);
        // The revision gets a short limit of its own because it is read as a number; the other
        // fields share the limit for SDNF texts.
        edit->setMaxLength(f.id == IDC_REVISION ? 16 : SDNF_MAX_TEXT);
        form->addRow(QString::fromLatin1(f.label), SetDlgCtrlID(edit, f.id));
    }
    layout->addLayout(form);
    layout->addStretch(1);
}

BOOL CAdditionalInfoPage::OnInitDialog()
{
    CToolPage::OnInitDialog();
    const CSDNFExportOptions& o = SDNFExportOptions();
    SetDlgItemText(IDC_CLIENT, o.client);
    // The project's own title is offered as long as no project text is stored.
    SetDlgItemText(IDC_PROJECT, o.project.isEmpty() ? theProject.title() : o.project);
    SetDlgItemText(IDC_PROJECT_CONT, o.projectCont);
    SetDlgItemText(IDC_REVISION, QString::number(o.revision));
    SetDlgItemText(IDC_ISSUE_CODE, o.issueCode);
    SetDlgItemText(IDC_DESIGN_CODE, o.designCode);
    return TRUE;
}

BOOL CAdditionalInfoPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CToolPage::OnSetActive();
}

LRESULT CAdditionalInfoPage::OnWizardNext()
{
    bool ok = false;
    // An empty field, letters and a number too large for an int all fail here: "3000000000" gets
    // the plain integer message, "1000001" the one about the range.
    const int revision = GetDlgItemText(IDC_REVISION).trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("Please enter an integer."), MB_ICONEXCLAMATION);
        GetDlgItem(IDC_REVISION)->setFocus();
        // Returning -1 keeps the wizard on this page.
        return -1;
    }
    if (revision < 0 || revision > kMaxRevision) {
        AfxMessageBox(QStringLiteral("Please enter an integer between 0 and %1.").arg(kMaxRevision),
                      MB_ICONEXCLAMATION);
        GetDlgItem(IDC_REVISION)->setFocus();
        return -1;
    }
    // Nothing is stored until the revision has passed both checks, so a refused Next changes none
    // of the options.
    CSDNFExportOptions& o = SDNFExportOptions();
    o.client = GetDlgItemText(IDC_CLIENT);
    o.project = GetDlgItemText(IDC_PROJECT);
    o.projectCont = GetDlgItemText(IDC_PROJECT_CONT);
    o.revision = revision;
    o.issueCode = GetDlgItemText(IDC_ISSUE_CODE);
    o.designCode = GetDlgItemText(IDC_DESIGN_CODE);
    return CExOutPage1::IDD;
}

LRESULT CAdditionalInfoPage::OnWizardBack()
{
    return CExIntroPage1::IDD;
}
