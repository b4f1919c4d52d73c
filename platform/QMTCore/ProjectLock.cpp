/*
 * Shares one QLockFile between all CProjectLock objects of a file in this process. The map holds
 * weak pointers, so it finds a live lock without keeping it alive, and the last object to go
 * releases it. The constructor tries the map first, then the lock file, and sorts a failure into
 * held elsewhere or unavailable.
 */
#include "QMTCore/ProjectLock.h"

#include <QFileInfo>
#include <QLockFile>

#include <map>

namespace {

// The lock files this process holds, by the lock file's path.
std::map<QString, std::weak_ptr<QLockFile>>& held()
{
    static std::map<QString, std::weak_ptr<QLockFile>> locks;
    return locks;
}

} // namespace

QString CProjectLock::lockPathOf(const QString& projectPath)
{
    const QFileInfo info(projectPath);
    // For example, /work/a.prj gives /work/.a.prj.lock.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

// The absolute path is stored so that the destructor finds the same map key even if the working
// directory has changed.
CProjectLock::CProjectLock(const QString& projectPath) : m_project(QFileInfo(projectPath).absoluteFilePath())
{
    const QString path = lockPathOf(m_project);
    auto& locks = held();
    if (auto shared = locks[path].lock()) {
        m_file = std::move(shared);
        m_state = locked;
        return;
    }
    auto file = std::make_shared<QLockFile>(path);
    // Only a lock whose process has ended is stale, however old it is.
    file->setStaleLockTime(0);
    // A timeout of 0 means one attempt without waiting.
    if (file->tryLock(0)) {
        m_file = file;
        locks[path] = file;
        m_state = locked;
        return;
    }
    // LockFailedError means somebody else has the lock; other errors mean that the lock file could
    // not be made.
    if (file->error() != QLockFile::LockFailedError) {
        m_state = unavailable;
        return;
    }
    m_state = heldElsewhere;
    qint64 pid = 0;
    QString host, program;
    if (file->getLockInfo(&pid, &host, &program))
        m_holder = QStringLiteral("process %1 of %2 on %3")
                       .arg(pid)
                       .arg(program.isEmpty() ? QStringLiteral("an unknown program") : program, host);
    else
        m_holder = QStringLiteral("another process");
}

CProjectLock::~CProjectLock()
{
    if (!m_file)
        return;
    const QString path = lockPathOf(m_project);
    // This object's share must go before expired() is asked, or the entry would still look alive
    // and stay in the map.
    m_file.reset();
    auto& locks = held();
    auto it = locks.find(path);
    if (it != locks.end() && it->second.expired())
        locks.erase(it);
}
