#include "QMTData/DataFolder.h"

#include "QMTCore/DataFiles.h"

#include <QDir>

QString BVDataFilePath(const QString& fileName)
{
    const QString found = QMTDataFile(fileName);
    if (!found.isEmpty())
        return found;
    // Not present: name the file where it is expected, so that a failure to open it says where it
    // was looked for.
    return QDir(QMTDataFolder()).filePath(fileName);
}
