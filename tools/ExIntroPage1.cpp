/*
 * Takes the direction and file name of a file transfer and sends the work one of four ways, by
 * direction and by file format. OnWizardNext checks the name, stores it in the sheet and hands
 * over to exportFile or importFile, whose result is the ID of the next page, or -1 to stay. STAAD
 * files are written or read completely here; for SDNF an export only moves on to further pages,
 * and an import only scans the file into the sheet's contents. The path and results are shared
 * with the later pages through the CFileExchangeSheet.
 */
#include "tools/ExIntroPage1.h"

#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/gui/FileEditCtrl.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "tools/FileExchangeSheet.h"
#include "tools/STAADReader.h"
#include "tools/STAADWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

const int CExIntroPage1::smHelpContext[] = {IDC_IMPORT, 833, IDC_EXPORT, 834, IDC_FILE, 837, 0, 0};

CExIntroPage1::CExIntroPage1() : CToolPage(IDD, QStringLiteral("File Translation Tool"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    QLabel* picture = DialogPictureLabel(this);
    ShowDialogPicture(picture, QStringLiteral("IDB_INTRO1"));
    outer->addWidget(picture, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    auto* welcome =
        new QLabel(QStringLiteral("Welcome to the File Translation tool.\n\n     Use this tool to import or "
                                  "export Brevant\n     project information from or to other programs.\n\n"),
                   this);
    layout->addWidget(welcome);
    layout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Import"), this), IDC_IMPORT));
    layout->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("&Export"), this), IDC_EXPORT));
    auto* label = new QLabel(QStringLiteral("Specify &file name:"), this);
    layout->addWidget(label);
    m_file = new CFileEditCtrl(this);
    // The edit must accept a name that does not exist yet, as an export needs; importFile tests
    // for itself whether the file can be opened.
    m_file->setMustExist(false);
    m_file->setDefaultSuffix(QStringLiteral("std"));
    m_file->setFilter({QStringLiteral("STAAD or SDNF Files"), QStringLiteral("*.std *.sdnf")});
    SetDlgCtrlID(m_file->lineEdit(), IDC_FILE);
    label->setBuddy(m_file->lineEdit());
    layout->addWidget(m_file);
    layout->addStretch(1);
    layout->addWidget(
        SetDlgCtrlID(new QLabel(QStringLiteral("(Select the file type in the dialog...)"), this), IDC_NOTE));
    layout->addWidget(SetDlgCtrlID(new QProgressBar(this), IDC_PROGRESS));
}

CFileExchangeSheet& CExIntroPage1::sheet() const
{
    // The cast is unchecked, so the page must belong to a CFileExchangeSheet before any method
    // that uses sheet() runs.
    return *static_cast<CFileExchangeSheet*>(GetSheet());
}

QString CExIntroPage1::DefaultFileName()
{
    // The open project's own file: the settings keep the last project's name also while a new,
    // untitled project is open.
    QString name = GetCurrentProjectFilePath();
    if (name.isEmpty())
        name = theProject.title();
    if (name.trimmed().isEmpty())
        name = QStringLiteral("ExportBV");
    QFileInfo info(name);
    QString file = info.fileName();
    // Only the last extension is cut, and only from the file part, so dots in folder names do not
    // count: "jobs.old/Tower.v2.abc" becomes "jobs.old/Tower.v2.std".
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        file.truncate(dot);
    file += QStringLiteral(".std");
    // A name that brings its own folder keeps it. A bare name, such as a project title, goes into
    // the project folder from the settings, or stays bare if none is set.
    if (name.contains(QLatin1Char('/')) || name.contains(QDir::separator()))
        return info.dir().filePath(file);
    const QString folder = ini.file().projectFolder;
    return folder.isEmpty() ? file : QDir(folder).filePath(file);
}

BOOL CExIntroPage1::OnInitDialog()
{
    CToolPage::OnInitDialog();
    // An import starts without a name: the export's default would name the project's own file.
    if (!sheet().startsWithImport())
        m_file->setText(DefaultFileName());
    // Export chosen with the name still empty offers the export's default name.
    if (auto* exportButton = qobject_cast<QRadioButton*>(GetDlgItem(IDC_EXPORT)))
        connect(exportButton, &QRadioButton::toggled, this, [this](bool on) {
            // A name already typed is kept; only an empty or blank edit is filled.
            if (on && m_file->text().trimmed().isEmpty())
                m_file->setText(DefaultFileName());
        });
    return TRUE;
}

BOOL CExIntroPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    const bool canExport = theModel.nodes(EScope::All).size() > 0;
    // Export is preselected only if the model has nodes and the sheet was not started for an
    // import. This runs at each activation, so coming back to the page sets the choice anew.
    const bool exporting = canExport && !sheet().startsWithImport();
    EnableDlgItem(IDC_EXPORT, canExport);
    CheckDlgButton(IDC_EXPORT, exporting ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_IMPORT, exporting ? BST_UNCHECKED : BST_CHECKED);
    ShowDlgItem(IDC_PROGRESS, false);
    EnableDlgItem(IDC_PROGRESS, false);
    return CToolPage::OnSetActive();
}

LRESULT CExIntroPage1::OnWizardNext()
{
    // Whatever is not Import counts as export, and the direction is recorded before the name is
    // checked.
    const bool exporting = IsDlgButtonChecked(IDC_IMPORT) != BST_CHECKED;
    SetFileTransferExports(exporting);
    const QString name = m_file->text().trimmed();
    if (name.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please specify an export/import file."), MB_ICONERROR);
        return -1;
    }
    // The path is stored before its extension is examined, so the sheet also holds a name that is
    // then refused; exportFile and importFile take the path from there.
    sheet().setPath(name);
    const ETTransferFormat format = TransferFormatOf(name);
    if (format == tfNone) {
        AfxMessageBox(QStringLiteral("Please select a file with either an .std or .sdnf extension!"), MB_ICONERROR);
        return -1;
    }
    // The name offered is the project's with the extension changed: often the very input file a
    // STAAD project was opened from, which an export would otherwise replace unasked.
    if (exporting && QFileInfo::exists(name)
        && AfxMessageBox(
               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name)),
               MB_YESNO | MB_ICONWARNING)
            != IDYES)
        return -1;
    return exporting ? exportFile(format == tfSTAAD) : importFile(format == tfSTAAD);
}

LRESULT CExIntroPage1::exportFile(bool staad)
{
    // Nothing is written yet for SDNF: the next page asks for the export texts, and CExOutPage1
    // later writes to the path kept in the sheet.
    if (!staad)
        return CAdditionalInfoPage::IDD;
    // A null string means success. The test is isNull and not isEmpty, so an empty but non-null
    // string would count as a failure.
    QString error;
    {
        // The inner block ends the wait cursor before a message box can appear.
        const CWaitCursor wait;
        error = writeSTAAD(sheet().path());
    }
    if (!error.isNull()) {
        AfxMessageBox(QStringLiteral("The file '%1' could not be written: %2").arg(sheet().path(), error),
                      MB_ICONERROR);
        return -1;
    }
    return CExFinishPage1::IDD;
}

LRESULT CExIntroPage1::importFile(bool staad)
{
    const QString path = sheet().path();
    {
        // Opening the file once gives the user the system's reason for a failure. The block closes
        // it again before the reader opens it by path.
        QFile test(path);
        if (!test.open(QIODevice::ReadOnly)) {
            AfxMessageBox(QStringLiteral("The file '%1' could not be opened: %2").arg(path, test.errorString()),
                          MB_ICONERROR);
            return -1;
        }
    }
    if (staad) {
        // The earlier result is dropped before reading, so a failed import leaves no result in the
        // sheet, and the new one is stored only after ok().
        sheet().setStaadImported(std::nullopt);
        CSTAADReadResult read;
        {
            const CWaitCursor wait;
            read = ReadSTAADFile(path);
        }
        if (!read.ok()) {
            AfxMessageBox(read.error, MB_OK);
            return -1;
        }
        sheet().setStaadImported(read.passedOver);
        return CExFinishPage1::IDD;
    }
    SetDlgItemText(IDC_NOTE, QStringLiteral("Scanning import file..."));
    auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(IDC_PROGRESS));
    QString error;
    {
        const CWaitCursor wait;
        // The scan fills the sheet's contents, which the next page lists.
        error = ScanSDNFFile(path, sheet().contents(), [this, bar](int total, int done) {
            // The call with done == 0 shows the bar and sets its range, so it has to come before
            // the others. With a total of 200, done = 50 then stands at a quarter.
            if (done == 0) {
                ShowDlgItem(IDC_PROGRESS, true);
                EnableDlgItem(IDC_PROGRESS, true);
                bar->setRange(0, total);
            }
            bar->setValue(done);
        });
    }
    if (!error.isNull()) {
        AfxMessageBox(error, MB_OK);
        return -1;
    }
    return CExImportPage1::IDD;
}
