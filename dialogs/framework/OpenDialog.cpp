#include "dialogs/framework/OpenDialog.h"

#include "QMTData/Ini.h"
#include "dialogs/framework/DialogInit.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"
#include <QApplication>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
const QStringList& openFilters()
{
    static const QStringList filters{
        QStringLiteral("BV Project (*.bvp)"),  QStringLiteral("BV Backup Project (*.bv!)"),
        QStringLiteral("DXF Drawing (*.dxf)"), QStringLiteral("STAAD Script (*.std)"),
        QStringLiteral("All Files (*)"),
    };
    return filters;
}
} // namespace

int BVOpenDialog(QString& path)
{
    UseDialogResources();

    QString start = path;
    if (start.isEmpty())
        start = QDir(QDir::fromNativeSeparators(ini.file().projectFolder)).filePath(QStringLiteral("*.bvp"));

    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("bvp"));
    dialog.setNameFilters(openFilters());
    const QFileInfo info(QDir::fromNativeSeparators(start));
    dialog.setDirectory(info.absolutePath());
    if (!info.fileName().contains(QLatin1Char('*')))
        dialog.selectFile(info.fileName());

    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return IDOK;
}
