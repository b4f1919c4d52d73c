#include "QMTData/DataFolder.h"

#include "QMTCore/DataFiles.h"

#include <QDir>

#ifndef BREVANT_DATA_DIR
#define BREVANT_DATA_DIR ""
#endif

QString BVDataFilePath(const QString& fileName)
{
    const QString found = QMTDataFile(fileName);
    if (!found.isEmpty())
        return found;
    // Not present (or not set up yet): name the file where it is expected, so that a failure to
    // open it says where it was looked for.
    QString folder = QMTDataFolder();
    if (folder.isEmpty())
        folder = QStringLiteral(BREVANT_DATA_DIR);
    return QDir(folder).filePath(fileName);
}
