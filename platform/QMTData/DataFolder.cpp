#include "QMTData/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef BREVANT_DATA_DIR
#define BREVANT_DATA_DIR ""
#endif

QString BVDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("BREVANT_DATA_DIR");
    if (!fromEnvironment.isEmpty() && QFileInfo(fromEnvironment).isDir())
        return QDir::cleanPath(fromEnvironment);
    if (QCoreApplication::instance()) {
        const QDir exe(QCoreApplication::applicationDirPath());
        for (const QString& candidate : {exe.filePath(QStringLiteral("data")), exe.filePath(QStringLiteral("../share/brevant"))}) {
            if (QFileInfo(candidate).isDir())
                return QDir::cleanPath(candidate);
        }
    }
    return QDir::cleanPath(QStringLiteral(BREVANT_DATA_DIR));
}

QString BVDataFilePath(const QString& fileName)
{
    return QDir(BVDataFolder()).filePath(fileName);
}
