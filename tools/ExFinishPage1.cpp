/*
 * Closes the file transfer wizard with a fixed message and, after a STAAD import, a list of what
 * was read and what was left out. Each activation empties and hides the list, then fills it from
 * the lines the sheet kept from the read. The counts are taken from theModel and theProject at
 * that moment, so they describe the model as a whole and not just what the file added.
 */
#include "tools/ExFinishPage1.h"

#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "toolkit/PropertySheet.h"
#include "tools/FileExchangeSheet.h"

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
    // While the list is hidden this spacer takes the free height and keeps the labels at the top;
    // once shown, the list has the larger stretch and takes it instead.
    layout->addStretch(0);
}

CFileExchangeSheet& CExFinishPage1::sheet() const
{
    return *static_cast<CFileExchangeSheet*>(GetSheet());
}

namespace {

// "1 joint", "2 joints".
QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

QStringList CExFinishPage1::STAADImportNotes(const QStringList& passedOver)
{
    // What the model now holds, then every line of the file it does not follow.
    int loads = 0;
    const int cases = theProject.loadCases(lcService);
    // Load cases are numbered from 1. One that is not a CServiceCase adds nothing to the load
    // count but still counts as a case.
    for (int i = 1; i <= cases; ++i)
        if (const auto* lc = dynamic_cast<const CServiceCase*>(theProject.loadCase(lcService, i)))
            loads += lc->loads();
    QStringList lines;
    lines << QStringLiteral("Your file was read successfully.");
    // Gives, for example, "Read: 12 joints, 1 member, 0 plates, 2 load cases with 5 loads, 0
    // combinations."
    lines << QStringLiteral("Read: %1, %2, %3, %4 with %5, %6.")
                 .arg(counted(theModel.nodes(EScope::All).size(), "joint", "joints"),
                      counted(theModel.elements(eeMember, EScope::All).size(), "member", "members"),
                      counted(theModel.elements(eePlanar, EScope::All).size(), "plate", "plates"),
                      counted(cases, "load case", "load cases"), counted(loads, "load", "loads"),
                      counted(theProject.loadCases(lcFactored), "combination", "combinations"));
    if (passedOver.isEmpty()) {
        lines << QStringLiteral("Nothing was left out.");
    } else {
        lines << QStringLiteral("Left out, so the model differs from the file:");
        for (const QString& line : passedOver)
            lines << QStringLiteral("   ") + line;
    }
    return lines;
}

BOOL CExFinishPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_FINISH);
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(IDC_NOTES));
    list->clear();
    ShowDlgItem(IDC_NOTES, false);
    // The list stays hidden for an export or when the sheet holds no STAAD result. Otherwise it
    // appears even if nothing was left out, as the notes have at least three lines.
    if (!FileTransferExports() && sheet().staadImported()) {
        const QStringList notes = STAADImportNotes(*sheet().staadImported());
        if (!notes.isEmpty()) {
            list->addItems(notes);
            ShowDlgItem(IDC_NOTES, true);
        }
    }
    return CToolPage::OnSetActive();
}
