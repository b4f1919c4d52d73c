#include "tools/STAADReader.h"

#include <QFileInfo>

QString ReadSTAADFile(const QString& path)
{
    if (!QFileInfo(path).isReadable())
        return QStringLiteral("Could not open file: '%1'").arg(path);
    // The STAAD reader is not part of this version of the tools library.
    return QStringLiteral("STAAD input files cannot be read by this version of Brevant: '%1'").arg(path);
}
