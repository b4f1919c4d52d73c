/*
 * Shows the result of the finished exchange as a table with one row per kind of item, and any
 * messages below it. OnSetActive does all the filling: the recorded direction decides the columns,
 * the buttons and whether the numbers come from the sheet's export counts or its import object.
 * Nothing is computed or changed in the model here, so the page can be filled again at each
 * activation.
 */
#include "tools/ExProgressPage.h"

#include "toolkit/ListCtrl.h"
#include "toolkit/PropertySheet.h"
#include "tools/ExchangeSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const int CExProgressPage::smHelpContext[] = {IDC_MESSAGES, 5071, IDC_SUMMARY, 5071, 0, 0};

CExProgressPage::CExProgressPage() : CToolPage(IDD, QStringLiteral("Clipboard Exchange"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(ExchangePicture(this), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    layout->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Import/export has finished."), this), IDC_FINISHED));
    auto* list = new CListCtrl(this);
    // Columns and their headings appear only in the report style of a list control.
    list->ModifyStyle(0, LVS_REPORT);
    layout->addWidget(SetDlgCtrlID(list, IDC_SUMMARY), 2);
    layout->addWidget(new QLabel(QStringLiteral("Messages:"), this));
    auto* messages = new QPlainTextEdit(this);
    messages->setReadOnly(true);
    layout->addWidget(SetDlgCtrlID(messages, IDC_MESSAGES), 1);
}

CExchangeSheet& CExProgressPage::sheet() const
{
    return *static_cast<CExchangeSheet*>(GetSheet());
}

BOOL CExProgressPage::OnSetActive()
{
    const bool exported = ExchangeDirection() == exExport;
    // Back is offered after an export only, which is why OnWizardBack can name the export page
    // without asking for the direction.
    GetSheet()->SetWizardButtons(exported ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_FINISH);
    SetDlgItemText(IDC_FINISHED, exported ? QStringLiteral("Export completed") : QStringLiteral("Import completed"));
    auto* list = qobject_cast<CListCtrl*>(GetDlgItem(IDC_SUMMARY));
    // Rows and columns from an earlier activation are removed first, or they would pile up. Column
    // 0 is deleted repeatedly because the others move down after each deletion.
    list->DeleteAllItems();
    while (list->GetColumnCount() > 0)
        list->DeleteColumn(0);
    list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    if (exported) {
        list->InsertColumn(0, QStringLiteral("Item type"), LVCFMT_CENTER, 100);
        list->InsertColumn(1, QStringLiteral("Number exported"), LVCFMT_CENTER, 100);
    } else {
        const char* titles[5] = {"Object Type", "Added", "Modified", "Unchanged", "Ignored"};
        const int widths[5] = {150, 46, 54, 74, 50};
        for (int c = 0; c < 5; ++c)
            list->InsertColumn(c, QString::fromLatin1(titles[c]), LVCFMT_CENTER, widths[c]);
    }
    // The names stand in the order of ETExchangeKind, and the index also picks the entry in the
    // export counts: row 2, "Plates", shows rows[2]. A new kind needs its name at the same
    // position.
    static const char* const kinds[exKindCount] = {"Nodes",       "Members",      "Plates",     "Springs",
                                                   "Nodal Loads", "Member Loads", "Plate Loads"};
    for (int k = 0; k < exKindCount; ++k) {
        const int row = list->InsertItem(k, QString::fromLatin1(kinds[k]));
        if (exported) {
            list->SetItemText(row, 1, QString::number(sheet().exported().rows[size_t(k)]));
        } else {
            const CImportCounts& c = sheet().import().counts(ETExchangeKind(k));
            // Same order as the titles above. Column 0 holds the name, so value i goes to column i
            // + 1: added in 1, ignored in 4.
            const int values[4] = {c.added, c.modified, c.unchanged, c.ignored};
            for (int i = 0; i < 4; ++i)
                list->SetItemText(row, i + 1, QString::number(values[i]));
        }
    }
    QString messages;
    if (exported) {
        // An export has a message only if some wind or ice loads were converted; otherwise the
        // empty string clears the box of older text.
        if (const int n = sheet().exported().windIceAsUniform)
            messages = QStringLiteral("%1 wind or ice member load(s) were written as uniform loads.").arg(n);
    } else {
        messages = sheet().import().messagesText();
    }
    qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_MESSAGES))->setPlainText(messages);
    return CToolPage::OnSetActive();
}

LRESULT CExProgressPage::OnWizardBack()
{
    return CExOutPage::IDD;
}
