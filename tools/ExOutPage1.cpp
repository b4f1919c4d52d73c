/*
 * Writes the members of the model to an SDNF file, either all or the selected ones. The scope is
 * not kept in the page but in the file transfer's shared setting: OnInitDialog gives it a first
 * value, clicks change it, and OnWizardNext reads it back. The path comes from the sheet, where
 * the first page put it, and the number written returns there for the summary.
 */
#include "tools/ExOutPage1.h"

#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "tools/AdditionalInfoPage.h"
#include "tools/ExProgressPage1.h"
#include "tools/FileExchangeSheet.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

const int CExOutPage1::smHelpContext[] = {IDC_ALL, 835, IDC_SELECTED, 836, 0, 0};

CExOutPage1::CExOutPage1() : CToolPage(IDD, QStringLiteral("Steel Detailer Exchange"), smHelpContext)
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Export Options:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* all = new QRadioButton(QStringLiteral("&All objects"), group);
    auto* selected = new QRadioButton(QStringLiteral("&Selected objects"), group);
    groupLayout->addWidget(SetDlgCtrlID(all, IDC_ALL));
    groupLayout->addWidget(SetDlgCtrlID(selected, IDC_SELECTED));
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Writing data to the file"), this), IDC_WRITING_TEXT));
    layout->addWidget(SetDlgCtrlID(new QProgressBar(this), IDC_WRITING_PROGRESS));
    // When Selected is clicked, All is already off as clicked arrives, so testing IDC_ALL alone
    // gives the scope for both buttons.
    const auto choose = [this] { SetFileTransferSelectedOnly(IsDlgButtonChecked(IDC_ALL) != BST_CHECKED); };
    connect(all, &QRadioButton::clicked, this, choose);
    connect(selected, &QRadioButton::clicked, this, choose);
}

CFileExchangeSheet& CExOutPage1::sheet() const
{
    // Valid only while the page sits in a CFileExchangeSheet, since the cast checks nothing.
    return *static_cast<CFileExchangeSheet*>(GetSheet());
}

BOOL CExOutPage1::OnInitDialog()
{
    CToolPage::OnInitDialog();
    const bool anySelected = theModel.elements(eeMember, EScope::Selected).size() > 0;
    // The setting is written here explicitly because clicked does not follow a check mark set by
    // code. Without this line an earlier scope could apply while the buttons show another.
    SetFileTransferSelectedOnly(anySelected);
    EnableDlgItem(IDC_SELECTED, anySelected);
    CheckDlgButton(IDC_ALL, anySelected ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SELECTED, anySelected ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CExOutPage1::showWriting(bool on)
{
    ShowDlgItem(IDC_WRITING_TEXT, on);
    ShowDlgItem(IDC_WRITING_PROGRESS, on);
    EnableDlgItem(IDC_WRITING_TEXT, on);
    EnableDlgItem(IDC_WRITING_PROGRESS, on);
}

BOOL CExOutPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    showWriting(false);
    return CToolPage::OnSetActive();
}

LRESULT CExOutPage1::OnWizardNext()
{
    showWriting(true);
    const bool selectedOnly = FileTransferSelectedOnly();
    auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(IDC_WRITING_PROGRESS));
    // The range and the writer get the same scope, so the bar's length matches the members to be
    // written.
    bar->setRange(0, SDNFExportCount(selectedOnly));
    bar->setValue(0);
    // The file is written inside this handler, before control returns to the event loop, so the
    // text and bar are painted at once.
    repaint();
    int written = 0;
    QString error;
    {
        const CWaitCursor wait;
        error = WriteSDNFFile(sheet().path(), SDNFExportOptions(), selectedOnly, &written,
                              [bar] { bar->setValue(bar->value() + 1); });
    }
    // A null error means success. On failure the progress items are hidden again, -1 keeps the
    // page, and the sheet's count is left untouched.
    if (!error.isNull()) {
        showWriting(false);
        AfxMessageBox(QStringLiteral("The file '%1' could not be written: %2").arg(sheet().path(), error),
                      MB_ICONERROR);
        return -1;
    }
    sheet().setExportedCount(written);
    return CExProgressPage1::IDD;
}

LRESULT CExOutPage1::OnWizardBack()
{
    return CAdditionalInfoPage::IDD;
}
