#include "results/ProjectTitle.h"

#include "QMTCore/ProjectFilePath.h"
#include "QMTData/Project.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

QString ProjectFileTitle()
{
    if (!theProject.title().isEmpty())
        return theProject.title();
    // The open project's own file: a new project has none, whatever was open before it.
    const QString path = QDir::fromNativeSeparators(GetCurrentProjectFilePath());
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return QStringLiteral("Untitled");
    name.remove(QStringLiteral(".bvp")).remove(QStringLiteral(".BVP"));
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

QString GraphTimeStamp()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM dd, yyyy; hh:mm AP"));
}
