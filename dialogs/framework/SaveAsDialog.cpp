#include "dialogs/framework/SaveAsDialog.h"

#include "BVFile/QMTFileType.h"
#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "dialogs/framework/DialogInit.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

int BVSaveAsDialog(const QString& proposed, QString& path, ETQMTFileType& fileKind)
{
    UseDialogResources();
    theController.initializeFileSaveVariables();

    const QFileInfo start(QDir::fromNativeSeparators(proposed));
    QString folder = start.isAbsolute() ? start.absolutePath() : QDir::fromNativeSeparators(ini.file().projectFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();

    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Replacing a file is asked below, through the program's own message box.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("bvp"));
    dialog.setNameFilters({QStringLiteral("%1 (*.bvp)").arg(FileTypeName(qftCurrent))});
    dialog.setDirectory(folder);
    dialog.selectFile(start.fileName());

    for (;;) {
        if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        QString chosen = dialog.selectedFiles().constFirst();
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".bvp");
        if (QFileInfo::exists(chosen)
            && AfxMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(chosen)),
                             MB_YESNO | MB_ICONWARNING)
                != IDYES)
            continue;
        path = QDir::toNativeSeparators(chosen);
        fileKind = qftCurrent;
        return IDOK;
    }
}
