/*
 * Shows the outcome of an SDNF transfer from what the sheet holds. The constructor only builds
 * empty controls; OnSetActive fills them each time the page is shown, choosing the export or
 * import layout by FileTransferExports(). The earlier pages must therefore have stored the
 * exported count or the import result in the sheet before this page becomes active.
 */
#include "tools/ExProgressPage1.h"

#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "tools/ExImportPage1.h"
#include "tools/ExOutPage1.h"
#include "tools/FileExchangeSheet.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const int CExProgressPage1::smHelpContext[] = {IDC_MESSAGES, 30320, 0, 0};

CExProgressPage1::CExProgressPage1() : CToolPage(IDD, QStringLiteral("SDNF Summary"), smHelpContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SetDlgCtrlID(new QLabel(this), IDC_COMPLETED));
    auto* list = new CBVListCtrl(this);
    list->ModifyStyle(0, LVS_REPORT);
    list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    layout->addWidget(SetDlgCtrlID(list, IDC_SUMMARY), 2);
    layout->addWidget(new QLabel(QStringLiteral("Messages:"), this));
    auto* messages = new QPlainTextEdit(this);
    messages->setReadOnly(true);
    layout->addWidget(SetDlgCtrlID(messages, IDC_MESSAGES), 1);
}

CFileExchangeSheet& CExProgressPage1::sheet() const
{
    // The cast is unchecked, so the page may only be added to a CFileExchangeSheet.
    return *static_cast<CFileExchangeSheet*>(GetSheet());
}

QString CExProgressPage1::ImportMessages(const CSDNFImportResult& r)
{
    // The flags are independent: several paragraphs can follow one another in this order, and an
    // import with none of them set gives an empty text.
    QString text;
    if (r.nodeFailed)
        text += QStringLiteral("At least one node failed to create.\r\n\r\n");
    if (r.memberFailed)
        text += QStringLiteral("At least one member failed to create.\r\n\r\n");
    if (r.madeSpaceFrame)
        text += QStringLiteral("The file holds points off the plane of the structure: the structure type was "
                               "changed to a space frame.\r\n\r\n");
    return text;
}

BOOL CExProgressPage1::OnSetActive()
{
    const bool exported = FileTransferExports();
    // After an import only Finish is offered, so OnWizardBack serves the export case alone.
    GetSheet()->SetWizardButtons(exported ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_FINISH);
    SetDlgItemText(IDC_COMPLETED, exported ? QStringLiteral("Export completed") : QStringLiteral("Import completed"));
    auto* list = qobject_cast<CBVListCtrl*>(GetDlgItem(IDC_SUMMARY));
    list->DeleteAllItems();
    // Deleting the rows leaves the columns, and an export needs two where an import needs four, so
    // a repeated activation would otherwise add to the old set. Column 0 is deleted each time
    // because the remaining ones move down.
    while (list->GetColumnCount() > 0)
        list->DeleteColumn(0);
    const int row = [&] {
        if (exported) {
            list->InsertColumn(0, QStringLiteral("Item type"), LVCFMT_LEFT, 60);
            list->InsertColumn(1, QStringLiteral("Number exported"), LVCFMT_LEFT, 100);
            const int r = list->InsertItem(0, QStringLiteral("Members"));
            list->SetItemText(r, 1, QString::number(sheet().exportedCount()));
            return r;
        }
        // An import that added 12 members, modified 3 and ignored 1 gives the single row
        // "Members", 12, 3, 1.
        list->InsertColumn(0, QString(), LVCFMT_LEFT, 50);
        list->InsertColumn(1, QStringLiteral("Added"), LVCFMT_LEFT, 46);
        list->InsertColumn(2, QStringLiteral("Modified"), LVCFMT_LEFT, 54);
        list->InsertColumn(3, QStringLiteral("Ignored"), LVCFMT_LEFT, 50);
        const CSDNFImportResult& r = sheet().imported();
        const int at = list->InsertItem(0, QStringLiteral("Members"));
        list->SetItemText(at, 1, QString::number(r.added));
        list->SetItemText(at, 2, QString::number(r.modified));
        list->SetItemText(at, 3, QString::number(r.ignored));
        return at;
    }();
    Q_UNUSED(row);
    // The widths given at insertion are only starting values; the columns are fitted once the
    // headings and cells have their texts.
    for (int c = 0; c < list->GetColumnCount(); ++c)
        FitListColumn(list, c, false);
    // An export sets an empty text, which also clears messages left from an earlier activation.
    qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_MESSAGES))
        ->setPlainText(exported ? QString() : ImportMessages(sheet().imported()));
    return CToolPage::OnSetActive();
}

LRESULT CExProgressPage1::OnWizardBack()
{
    return CExOutPage1::IDD;
}
