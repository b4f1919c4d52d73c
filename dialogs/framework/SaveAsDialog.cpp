/*
 * Asks where to save a project and which of its parts to write, then passes the answer to the
 * caller and the dialog controller. BVSaveAsDialog resets the controller's save switches, builds
 * the dialog from its state and, on OK, reads back path, file type and flags. The four flags kept
 * in the parts box are the shared state: clicks update them, a change of filter sets the boxes
 * from them again, and accept() reads the boxes a last time before it asks its questions.
 */
#include "dialogs/framework/SaveAsDialog.h"

#include "QMTData/Ini.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/ProjectPartsBox.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

using PP = CProjectPartsBox;

const QStringList& CBVSaveAsDialog::filters()
{
    static const QStringList filters{
        QStringLiteral("%1 (*.bvp)").arg(FileTypeName(qftCurrent)),
        QStringLiteral("%1 (*)").arg(FileTypeName(qftCurrent)),
    };
    return filters;
}

// Entries count from 1 in the order of filters(), so a filter added or moved there has to be
// matched here.
ETQMTFileType CBVSaveAsDialog::fileTypeOfFilter(int entry)
{
    return entry == 1 || entry == 2 ? qftCurrent : qftUnknown;
}

CBVSaveAsDialog::CBVSaveAsDialog(QWidget* parent, const QString& proposed, bool withResults, bool designPresent)
    : QFileDialog(parent, QStringLiteral("Save As")), m_designPresent(designPresent)
{
    const QString name = proposed.isEmpty() ? QStringLiteral("Untitled") : proposed;
    const QFileInfo start(QDir::fromNativeSeparators(name));
    // An absolute proposal opens in its own folder, any other in the settings' project folder; if
    // that folder is unset or does not exist, the home directory is used.
    QString folder = start.isAbsolute() ? start.absolutePath() : QDir::fromNativeSeparators(ini.file().projectFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();

    setOption(QFileDialog::DontUseNativeDialog);
    // Replacing a file is asked in accept(), through the program's own message box.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(QStringLiteral("bvp"));
    setNameFilters(filters());
    setDirectory(folder);
    selectFile(start.fileName());

    m_parts = new CProjectPartsBox(QStringLiteral("Save with Project"), this);
    // Set before showBoxes(), which reads these flags to fill the boxes.
    m_parts->flags = {true, withResults, designPresent, true};
    showBoxes();
    // The boxes and the flags agree at every moment, so that a change of the list keeps them.
    connect(m_parts, &CProjectPartsBox::clicked, this, [this] {
        // A disabled box is passed over, so its flag keeps its value until the box can be used
        // again.
        for (PP::ETPart part : {PP::ppLoads, PP::ppResults, PP::ppDesign, PP::ppLayout})
            if (m_parts->box(part)->isEnabled())
                m_parts->flags[part] = m_parts->checked(part);
    });
    connect(this, &QFileDialog::filterSelected, this, [this] { filterChanged(); });
}

const std::array<bool, 4>& CBVSaveAsDialog::flags() const
{
    return m_parts->flags;
}

void CBVSaveAsDialog::filterChanged()
{
    m_fileType = fileTypeOfFilter(CProjectPartsBox::filterEntry(*this));
    showBoxes();
}

void CBVSaveAsDialog::showBoxes()
{
    const auto& f = m_parts->flags;
    if (m_fileType == qftCurrent) {
        m_parts->showBox(PP::ppLoads, true, true);
        m_parts->showBox(PP::ppResults, f[PP::ppResults], true);
        m_parts->showBox(PP::ppDesign, m_designPresent && f[PP::ppDesign], true);
        m_parts->showBox(PP::ppLayout, f[PP::ppLayout], true);
        return;
    }
    for (PP::ETPart part : {PP::ppLoads, PP::ppResults, PP::ppDesign, PP::ppLayout})
        m_parts->showBox(part, false, false);
}

QString CBVSaveAsDialog::chosenPath() const
{
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return QString();
    QString path = chosen.constFirst();
    // "bridge" becomes "bridge.bvp", while "bridge.old" already has a suffix and stays as it is.
    // accept() and BVSaveAsDialog both take the path from here, so the file asked about is the
    // file returned.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".bvp");
    return path;
}

void CBVSaveAsDialog::accept()
{
    const QString path = chosenPath();
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        QFileDialog::accept();
        return;
    }
    auto& f = m_parts->flags;
    for (PP::ETPart part : {PP::ppLoads, PP::ppResults, PP::ppDesign, PP::ppLayout})
        f[part] = m_parts->checked(part);
    // An answer other than Yes returns without the base accept(), so the dialog stays open for
    // another try. No is the preset button here, unlike in the question about replacing a file.
    if (m_fileType == qftCurrent && !f[PP::ppLoads]
        && AfxMessageBox(QStringLiteral("Are you sure you wish to save without loads and load cases?"),
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
            != IDYES)
        return;
    if (QFileInfo::exists(path)
        && AfxMessageBox(
               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
               MB_YESNO | MB_ICONWARNING)
            != IDYES)
        return;
    QFileDialog::accept();
}

int BVSaveAsDialog(const QString& proposed, QString& path, ETQMTFileType& fileKind)
{
    UseDialogResources();
    CDialogController& controller = DialogController();
    // Has to come before the dialog is built, since withResults() is read from the controller
    // after this reset.
    controller.initializeFileSaveVariables();

    CBVSaveAsDialog dialog(QApplication::activeWindow(), proposed, controller.withResults(),
                           controller.designSoftwareIsPresent());
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return IDCANCEL;
    path = QDir::toNativeSeparators(dialog.chosenPath());
    fileKind = dialog.fileType();
    CProjectPartsBox::tell(controller, dialog.flags());
    return IDOK;
}
