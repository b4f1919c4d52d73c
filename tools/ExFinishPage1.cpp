#include "tools/ExFinishPage1.h"

#include "toolkit/PropertySheet.h"
#include "tools/FileExchangeSheet.h"
#include "tools/STAADReader.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

const int CExFinishPage1::smHelpContext[] = {802, 0, 0, 0};

CExFinishPage1::CExFinishPage1() : CToolPage(IDD, QStringLiteral("File Transfer"), smHelpContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The operation was presumably a success!"), this));
    auto* disclaimer = new QLabel(
        QStringLiteral("Disclaimer: Importing may introduce 'translation' errors.  Please check your data carefully."),
        this);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);
    layout->addWidget(SetDlgCtrlID(new QListWidget(this), IDC_NOTES), 1);
    layout->addStretch(0);
}

CFileExchangeSheet& CExFinishPage1::sheet() const
{
    return *static_cast<CFileExchangeSheet*>(GetSheet());
}

QStringList CExFinishPage1::STAADImportNotes()
{
    QStringList lines;
    if (!g_StaadShapeNotFound && g_StaadIgnoredCommands.isEmpty())
        return lines;
    lines << QStringLiteral("Your file was read successfully.");
    lines << (g_StaadShapeNotFound ? QStringLiteral("There was at least one import problem reported.")
                                   : QStringLiteral("There may still be errors or missing data."));
    if (!g_StaadIgnoredCommands.isEmpty()) {
        lines << QStringLiteral("The following unsupported commands were ignored:");
        lines << g_StaadIgnoredCommands;
    }
    return lines;
}

BOOL CExFinishPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_FINISH);
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_NOTES));
    list->clear();
    ShowDlgItem(IDC_NOTES, false);
    if (!FileTransferExports() && sheet().staadImported()) {
        const QStringList notes = STAADImportNotes();
        if (!notes.isEmpty()) {
            list->addItems(notes);
            ShowDlgItem(IDC_NOTES, true);
        }
    }
    return CToolPage::OnSetActive();
}
