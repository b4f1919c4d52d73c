/*
 * Keeps the library's process-wide state: the program folder and the batch flag.
 * initializeDataLibrary checks its arguments before it stores the folder, so a refused call leaves
 * the earlier state as it was. The search for the connection module depends on that folder and
 * answers false until it is set.
 */
#include "QMTData/DataLibrary.h"

#include "QMTData/Data.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
QString gProgramFolder;
bool gBatchMode = false;
} // namespace

bool initializeDataLibrary(const QString& programFolder, std::uint32_t interfaceRevision, bool freshSession)
{
    if (interfaceRevision != kDataLibraryInterface)
        return false;
    const QFileInfo folder(programFolder);
    if (programFolder.isEmpty() || !folder.isDir())
        return false;
    gProgramFolder = QDir::toNativeSeparators(QDir::cleanPath(folder.absoluteFilePath()));
    // The stored folder ends in one separator, so callers can append a file name directly.
    if (!gProgramFolder.endsWith(QDir::separator()))
        gProgramFolder += QDir::separator();
    if (freshSession) {
        resetPrefixes();
        CData::resetCopyFlags();
    }
    return true;
}

QString DataLibraryProgramFolder()
{
    return gProgramFolder;
}

void setBatchMode(bool on)
{
    gBatchMode = on;
}

bool isBatchMode()
{
    return gBatchMode;
}

bool ConnectionToolsAreInstalled()
{
    if (gProgramFolder.isEmpty())
        return false;
    // Only the program's own folder is searched (never the system's library path).
    QLibrary module(QDir(gProgramFolder).filePath(QString::fromLatin1(kConnectionModuleName)));
    if (!module.load())
        return false;
    // Loading alone is not enough: the module must also export the expected entry point.
    const bool installed = module.resolve(kConnectionModuleEntry) != nullptr;
    module.unload();
    return installed;
}

QString NoDesignModuleText()
{
    return QStringLiteral("No design module is installed.");
}

void resetDataLibrary()
{
    gProgramFolder.clear();
    gBatchMode = false;
}
