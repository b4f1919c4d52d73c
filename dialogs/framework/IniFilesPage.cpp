/*
 * Edits the file preferences in three stages: OnInitDialog copies ini.file() into the controls,
 * OnKillActive refuses to leave the page while an entry is invalid, and OnApply writes the
 * controls back and tells the controller. Three check boxes each govern a group of fields, and
 * follow() enables or disables these groups to match. Checking and storing share the same number
 * ranges. Paths are shown with native separators and converted to Qt's forward slashes where they
 * are compared or tested.
 */
#include "dialogs/framework/IniFilesPage.h"

#include "BVUser/Controller.h"
#include "QMTCore/DataFiles.h"
#include "QMTCore/gui/LaunchWebPage.h"
#include "QMTData/Ini.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const int TIniFilesPage::smHelpContext[] = {
    IDC_TIMED_BACKUPS, 20234, IDC_INTERVAL,        20235, IDC_HISTORY, 20233, IDC_HISTORY_DIR, 20231, IDC_BROWSE, 20232,
    IDC_SPECTRUM_FILE, 20238, IDC_SPECTRUM_BROWSE, 20240, 0,           0};

namespace {
// These upper limits serve both OnKillActive and OnApply, so a number that passes the check is not
// dropped when it is stored.
constexpr int kMaxInterval = 999;
constexpr int kMaxHistory = 999;
// In KB, and still below the largest 32-bit int, 2147483647, so a parsed limit fits into an int.
constexpr int kMaxSize = 2000000000;
} // namespace

TIniFilesPage::TIniFilesPage() : TIniPage(IDD, QStringLiteral("Behavior::Files"), smHelpContext, "preferences;files")
{
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        SetDlgCtrlID(e, id);
        return e;
    };
    // The labels get ids too, because follow() greys them together with the fields they describe.
    auto label = [this](int id, const char* text) {
        return SetDlgCtrlID(new QLabel(QString::fromLatin1(text), this), id);
    };
    grid->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Perform automatic &timed backups"), this), IDC_TIMED_BACKUPS), 0, 0,
        1, 4);
    grid->addWidget(label(IDC_INTERVAL_LABEL, "every"), 1, 1);
    grid->addWidget(edit(IDC_INTERVAL), 1, 2);
    grid->addWidget(label(IDC_INTERVAL_UNIT, "minutes"), 1, 3);
    grid->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Create a &history file on project open"), this), IDC_HISTORY), 2, 0,
        1, 4);
    grid->addWidget(label(IDC_HISTORY_COUNT_LABEL, "Maximum history files per project:"), 3, 1);
    grid->addWidget(edit(IDC_HISTORY_COUNT), 3, 2);
    grid->addWidget(label(IDC_HISTORY_DIR_LABEL, "History directory:"), 4, 1);
    grid->addWidget(edit(IDC_HISTORY_DIR), 4, 2, 1, 2);
    grid->addWidget(addButton(IDC_BROWSE, QStringLiteral("B&rowse...")), 5, 3);
    grid->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("&Save analysis results"), this), IDC_SAVE_RESULTS), 6, 0,
                    1, 4);
    grid->addWidget(label(IDC_SIZE_LABEL, "File size limit:"), 7, 1);
    grid->addWidget(edit(IDC_SIZE_LIMIT), 7, 2);
    grid->addWidget(label(IDC_SIZE_UNIT, "KB"), 7, 3);
    grid->addWidget(
        SetDlgCtrlID(
            new QCheckBox(QStringLiteral("Always &ignore the project's window size and location layout"), this),
            IDC_IGNORE_LAYOUT),
        8, 0, 1, 4);
    grid->addWidget(label(IDC_SPECTRUM_LABEL, "Response &spectrum file:"), 9, 0, 1, 2);
    grid->addWidget(edit(IDC_SPECTRUM_FILE), 9, 2);
    grid->addWidget(addButton(IDC_SPECTRUM_BROWSE, QStringLiteral("Br&owse...")), 9, 3);
    // The label's mnemonic moves the focus to its buddy, so the edit field has to exist before
    // this line.
    dlgItem<QLabel>(IDC_SPECTRUM_LABEL)->setBuddy(dlgItem<QLineEdit>(IDC_SPECTRUM_FILE));
    // The check boxes start in column 0 and span all four columns, while the fields they govern
    // start in column 1. The minimum width of column 0 therefore indents those fields.
    grid->setColumnMinimumWidth(0, 20);
    grid->setColumnStretch(2, 1);
    top->addLayout(grid);
    top->addWidget(new QLabel(QStringLiteral("Customizable data files:"), this));
    auto* link = new QLabel(this);
    link->setTextFormat(Qt::RichText);
    SetDlgCtrlID(link, IDC_DATA_FOLDER);
    connect(link, &QLabel::linkActivated, this, [this] { OnDataFolder(); });
    top->addWidget(link);
    top->addStretch(1);

    // These three boxes have dependent fields, so a click updates the enabling as well as the
    // modified state. The layout box below governs nothing and only marks the page.
    for (int id : {IDC_TIMED_BACKUPS, IDC_HISTORY, IDC_SAVE_RESULTS})
        mapCommand(id, [this] {
            follow();
            markModified();
        });
    mapCommand(IDC_IGNORE_LAYOUT, [this] { markModified(); });
    for (int id : {IDC_HISTORY_DIR, IDC_INTERVAL, IDC_HISTORY_COUNT, IDC_SIZE_LIMIT, IDC_SPECTRUM_FILE})
        mapNotify(EN_CHANGE, id, [this] { markModified(); });
    mapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    mapCommand(IDC_SPECTRUM_BROWSE, [this] { OnBrowseSpectrum(); });
}

// The user's own folder comes first; an empty answer falls back to the general data folder. The
// link text and OnDataFolder both call this, so the folder opened is the one shown.
QString TIniFilesPage::dataFolder()
{
    const QString user = QMTUserDataFolder();
    return QDir::toNativeSeparators(user.isEmpty() ? QMTDataFolder() : user);
}

BOOL TIniFilesPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    const CFileSection& f = ini.file();
    SetDlgItemInt(IDC_INTERVAL, UINT(f.backupInterval));
    SetDlgItemInt(IDC_HISTORY_COUNT, UINT(f.maxHistoryFiles));
    SetDlgItemInt(IDC_SIZE_LIMIT, UINT(f.fileSizeLimit));
    // An empty stored directory means the current one, which is shown here in full. OnApply turns
    // it back into an empty string, so opening and applying the page does not pin the path.
    SetDlgItemText(IDC_HISTORY_DIR,
                   QDir::toNativeSeparators(f.historyDirectory.isEmpty() ? QDir::currentPath() : f.historyDirectory));
    SetDlgItemText(IDC_SPECTRUM_FILE, QDir::toNativeSeparators(f.spectrumFile));
    CheckDlgButton(IDC_TIMED_BACKUPS, f.timedBackups ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HISTORY, f.historyFile ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SAVE_RESULTS, f.saveResults ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_IGNORE_LAYOUT, f.ignoreWindowLayout ? BST_CHECKED : BST_UNCHECKED);
    // This reads the check boxes, so it must come after they have been set from ini.
    follow();
    // The page always stores what it shows when the sheet applies.
    markModified();
    // The label shows rich text, so the path is escaped: a folder named R&D would otherwise be
    // read as the start of an HTML entity. The link target is only a placeholder, as linkActivated
    // is handled by OnDataFolder.
    dlgItem<QLabel>(IDC_DATA_FOLDER)->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(dataFolder().toHtmlEscaped()));
    return TRUE;
}

// Reads the state from the check boxes and not from ini, so it also holds for clicks that have not
// been applied yet. Disabled fields keep their text, which returns to use when the box is ticked
// again.
void TIniFilesPage::follow()
{
    const bool backups = IsDlgButtonChecked(IDC_TIMED_BACKUPS) == BST_CHECKED;
    for (int id : {IDC_INTERVAL, IDC_INTERVAL_LABEL, IDC_INTERVAL_UNIT})
        EnableDlgItem(id, backups);
    const bool history = IsDlgButtonChecked(IDC_HISTORY) == BST_CHECKED;
    for (int id : {IDC_HISTORY_DIR, IDC_HISTORY_DIR_LABEL, IDC_HISTORY_COUNT, IDC_HISTORY_COUNT_LABEL, IDC_BROWSE})
        EnableDlgItem(id, history);
    const bool results = IsDlgButtonChecked(IDC_SAVE_RESULTS) == BST_CHECKED;
    for (int id : {IDC_SIZE_LABEL, IDC_SIZE_LIMIT, IDC_SIZE_UNIT})
        EnableDlgItem(id, results);
}

void TIniFilesPage::OnBrowse()
{
    QFileDialog dialog(this, QStringLiteral("Select folder for '%1'").arg(QStringLiteral("backup files")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString typed = GetDlgItemText(IDC_HISTORY_DIR).trimmed();
    // With nothing typed the browser starts at the root of the file system.
    dialog.setDirectory(typed.isEmpty() ? QDir::rootPath() : typed);
    // On cancel, or when nothing was selected, the typed folder stays and the page is not marked.
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetDlgItemText(IDC_HISTORY_DIR, QDir::toNativeSeparators(dialog.selectedFiles().front()));
    markModified();
}

void TIniFilesPage::OnBrowseSpectrum()
{
    QFileDialog dialog(this, QStringLiteral("Select the response spectrum file"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Spectrum Files (*.txt)"), QStringLiteral("All Files (*)")});
    const QFileInfo typed(QDir::fromNativeSeparators(GetDlgItemText(IDC_SPECTRUM_FILE).trimmed()));
    // Only the folder has to exist, not the file, so a path whose file went missing still opens
    // the browser where that file used to be.
    if (typed.absoluteDir().exists())
        dialog.setDirectory(typed.absolutePath());
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetDlgItemText(IDC_SPECTRUM_FILE, QDir::toNativeSeparators(dialog.selectedFiles().front()));
    markModified();
}

void TIniFilesPage::OnDataFolder()
{
    CLaunchWebPage(QUrl::fromLocalFile(dataFolder()).toString(), true);
}

// Returning FALSE keeps the user on this page. Fields behind an unticked box are not checked, so a
// bad entry there cannot block leaving. The parsed numbers are thrown away, since ini is written
// only in OnApply; the base class gets its turn once everything has passed.
BOOL TIniFilesPage::OnKillActive()
{
    int value = 0;
    if (IsDlgButtonChecked(IDC_TIMED_BACKUPS) == BST_CHECKED
        && !readInt(IDC_INTERVAL, QStringLiteral("The backup interval"), 1, kMaxInterval, value))
        return FALSE;
    if (IsDlgButtonChecked(IDC_HISTORY) == BST_CHECKED) {
        if (!readInt(IDC_HISTORY_COUNT, QStringLiteral("The maximum number of history files"), 1, kMaxHistory, value))
            return FALSE;
        // The history folder must already exist; nothing here creates it. Blanks around the typed
        // path are ignored.
        const QFileInfo dir(GetDlgItemText(IDC_HISTORY_DIR).trimmed());
        if (GetDlgItemText(IDC_HISTORY_DIR).trimmed().isEmpty() || !dir.isDir()) {
            AfxMessageBox(QStringLiteral("Please select a valid backup directory."), MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    // Zero is accepted here, unlike the interval and the history count, which start at 1.
    if (IsDlgButtonChecked(IDC_SAVE_RESULTS) == BST_CHECKED
        && !readInt(IDC_SIZE_LIMIT, QStringLiteral("The file size limit"), 0, kMaxSize, value))
        return FALSE;
    // A file typed must exist (the stored one is kept as it is, even when it went missing).
    const QString spectrum = GetDlgItemText(IDC_SPECTRUM_FILE).trimmed();
    // Both sides are compared in native form, so an untouched path is not taken for a change. An
    // empty field passes only while the stored path is empty too, because an empty name is not a
    // file.
    if (spectrum != QDir::toNativeSeparators(ini.file().spectrumFile)
        && (spectrum.size() > CFileSection::kPathLength || !QFileInfo(QDir::fromNativeSeparators(spectrum)).isFile())) {
        AfxMessageBox(QStringLiteral("Please select an existing response spectrum file."), MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TIniPage::OnKillActive();
}

BOOL TIniFilesPage::OnApply()
{
    // Nothing is written when no change is pending. OnInitDialog marks the page at the end, so the
    // first apply does write.
    if (!m_pageModified)
        return TRUE;
    CFileSection& f = ini.file();
    int value = 0;
    f.timedBackups = IsDlgButtonChecked(IDC_TIMED_BACKUPS) == BST_CHECKED;
    // While backups are off the interval is not read, and the previous one stays in ini for when
    // they are switched on again.
    if (f.timedBackups && parseInt(GetDlgItemText(IDC_INTERVAL), 1, kMaxInterval, value))
        f.backupInterval = value;
    f.historyFile = IsDlgButtonChecked(IDC_HISTORY) == BST_CHECKED;
    if (f.historyFile) {
        if (parseInt(GetDlgItemText(IDC_HISTORY_COUNT), 1, kMaxHistory, value))
            f.maxHistoryFiles = value;
        // cleanPath removes doubled and trailing separators and resolves "..", so that different
        // spellings of one folder compare equal: "/jobs/old/../" becomes "/jobs".
        const QString dir = QDir::cleanPath(QDir::fromNativeSeparators(GetDlgItemText(IDC_HISTORY_DIR).trimmed()));
        // The current directory is stored as an empty string, the form OnInitDialog expands again.
        // The comparison ignores case.
        f.historyDirectory = dir.compare(QDir::cleanPath(QDir::currentPath()), Qt::CaseInsensitive) == 0
            ? QString()
            : QDir::toNativeSeparators(dir);
    }
    f.saveResults = IsDlgButtonChecked(IDC_SAVE_RESULTS) == BST_CHECKED;
    f.ignoreWindowLayout = IsDlgButtonChecked(IDC_IGNORE_LAYOUT) == BST_CHECKED;
    // This limit is stored whether or not results are saved; text that does not parse leaves the
    // old limit.
    if (parseInt(GetDlgItemText(IDC_SIZE_LIMIT), 0, kMaxSize, value))
        f.fileSizeLimit = value;
    const QString spectrum = GetDlgItemText(IDC_SPECTRUM_FILE).trimmed();
    // Only an existing file replaces the stored path, so a stored file that went missing keeps its
    // entry. A relative path is made absolute, so it does not depend on the current directory
    // later.
    if (QFileInfo(QDir::fromNativeSeparators(spectrum)).isFile())
        f.spectrumFile = QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(spectrum)).absoluteFilePath());
    // Called after the last field is written, so the controller sees the complete set.
    theController.haveNewIniValues();
    m_pageModified = false;
    return TRUE;
}
