/*
 * Loads an icon from the module found to hold its file.
 */
#include "toolkit/ResourceIcon.h"

#include "toolkit/core/ResourceHandle.h"

QIcon LoadResourceIcon(int id)
{
    const QString file = QStringLiteral("icons/%1.svg").arg(id);
    HINSTANCE module = AfxFindFileResourceHandle(file);
    return module ? QIcon(module->filePath(file)) : QIcon();
}
