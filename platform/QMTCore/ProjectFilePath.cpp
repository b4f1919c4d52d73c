/*
 * Keeps one process-wide project path; a mutex guards both the write and the copy returned.
 */
#include "QMTCore/ProjectFilePath.h"

#include <mutex>

namespace {
std::mutex gMutex;
QString gPath;
} // namespace

void SetCurrentProjectFilePath(const QString& path)
{
    std::lock_guard lock(gMutex);
    gPath = path;
}

QString GetCurrentProjectFilePath()
{
    std::lock_guard lock(gMutex);
    return gPath;
}
