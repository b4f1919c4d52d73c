/*
 * Keeps one process-wide help text behind a mutex, so threads can share it.
 */
#include "QMTCore/HelpString.h"

#include <mutex>

namespace {
std::mutex gMutex;
QString gText;
} // namespace

QString globalHelpString()
{
    std::lock_guard lock(gMutex);
    return gText;
}

void setGlobalHelpString(const QString& text)
{
    std::lock_guard lock(gMutex);
    gText = text;
}
