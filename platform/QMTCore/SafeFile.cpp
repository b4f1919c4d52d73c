#include "QMTCore/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

CSafeFile::Fault& fault()
{
    static CSafeFile::Fault f;
    return f;
}

int injected(CSafeFile::Step step, std::int64_t pos = 0, std::int64_t count = 0)
{
    return fault() ? fault()(step, pos, count) : 0;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString folderOf(const QString& path)
{
    return native(QFileInfo(path).absolutePath());
}

// What stands between a target's file name and the random tag, and after the tag, in the name of
// a new file.
const QLatin1String kTagStart(".~brevant-");
const QLatin1String kTagEnd(".tmp");
constexpr qsizetype kMaxTag = 13; // a 64-bit number in base 36

// A new file must be this many seconds old before it can be stale: its writer locks it just after
// it creates it.
constexpr std::time_t kSettleSeconds = 2;

// The length of the target's file name within a new file's name; -1 when the name is not one.
qsizetype targetNameLength(const QString& fileName)
{
    if (!fileName.endsWith(kTagEnd))
        return -1;
    const qsizetype start = fileName.lastIndexOf(kTagStart);
    if (start <= 0)
        return -1;
    const qsizetype tag = fileName.size() - kTagEnd.size() - start - kTagStart.size();
    if (tag < 1 || tag > kMaxTag)
        return -1;
    for (qsizetype i = start + kTagStart.size(); i < fileName.size() - kTagEnd.size(); ++i) {
        const QChar c = fileName[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return -1;
    }
    return start;
}

// Whether the new file at path was left by a writer that ended: a regular file, older than a
// moment, that nobody holds locked. Its modification time goes to *modified.
bool isStale(const QString& path, std::time_t* modified)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {};
    bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + kSettleSeconds < std::time(nullptr);
    // A writer holds its file locked: a lock that cannot be had means the write goes on. A file
    // system without locks tells nothing, and the file is left alone.
    stale = stale && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    *modified = st.st_mtime;
    return stale;
}

// The stale new files in a folder whose names pass the test, the newest first.
QStringList staleFiles(const QString& folder, const std::function<bool(const QString&)>& ours)
{
    std::vector<std::pair<std::time_t, QString>> found;
    const QDir dir(folder);
    for (const QString& fileName : dir.entryList({QStringLiteral("*") + kTagStart + QStringLiteral("*") + kTagEnd},
                                                 QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours(fileName))
            continue;
        const QString path = dir.filePath(fileName);
        std::time_t modified = 0;
        if (isStale(path, &modified))
            found.emplace_back(modified, path);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList paths;
    for (const auto& f : found)
        paths << f.second;
    return paths;
}

} // namespace

CSafeFile::CSafeFile(const QString& target)
{
    QFileInfo info(target);
    // Saving through a link replaces the file it points to, not the link.
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

CSafeFile::~CSafeFile()
{
    abandon();
}

void CSafeFile::setFaultForTests(Fault f)
{
    fault() = std::move(f);
}

QString CSafeFile::reasonOf(int errorCode, const QString& path)
{
    switch (errorCode) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("There is not enough space on the disk for '%1'.").arg(native(path));
    case EACCES:
    case EPERM:
        return QStringLiteral("You have no permission to write in the folder '%1'.").arg(folderOf(path));
    case EROFS:
        return QStringLiteral("The folder '%1' is on a read-only disk.").arg(folderOf(path));
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("The folder '%1' does not exist.").arg(folderOf(path));
    case EFBIG:
        return QStringLiteral("'%1' is too large for the disk.").arg(native(path));
    case EIO:
        return QStringLiteral("The disk reported an error while '%1' was written.").arg(native(path));
    default:
        return QStringLiteral("'%1' could not be written: %2.")
            .arg(native(path), QString::fromLocal8Bit(std::strerror(errorCode)));
    }
}

bool CSafeFile::fail(int errorCode)
{
    return fail(reasonOf(errorCode, m_target));
}

bool CSafeFile::fail(const QString& reason)
{
    m_error = reason;
    abandon();
    return false;
}

bool CSafeFile::open()
{
    abandon();
    m_error.clear();
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing
    {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(QStringLiteral("'%1' is a folder.").arg(native(m_target)));
    if (exists && !S_ISREG(existing.st_mode))
        return fail(QStringLiteral("'%1' is not a regular file.").arg(native(m_target)));
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            return fail(EROFS);
        return fail(QStringLiteral("'%1' is read-only.").arg(native(m_target)));
    }

    // A unique name beside the target, plainly ours; the permissions follow the user's mask like
    // any new file.
    const QString stem = m_target + kTagStart;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = stem + QString::number(QRandomGenerator::global()->generate64(), 36) + kTagEnd;
        if (const int e = injected(Step::Create))
            return fail(e);
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        m_fd = fd;
        m_temp = candidate;
        // Held until the file is renamed or removed: while it is held nobody takes the file for
        // the leftover of a write that never finished. Without locks on the file system the file
        // is written all the same.
        m_lockFd = ::open(QFile::encodeName(candidate).constData(), O_RDONLY | O_CLOEXEC);
        if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_lockFd);
            m_lockFd = -1;
        }
        if (exists)
            ::fchmod(m_fd, existing.st_mode & 07777); // best effort: a file the user owns keeps its mode
        return true;
    }
    return fail(EEXIST);
}

bool CSafeFile::writeAt(std::int64_t pos, const char* bytes, std::int64_t count)
{
    if (m_fd < 0)
        return m_error.isEmpty() ? fail(EBADF) : false;
    while (count > 0) {
        const int e = injected(Step::Write, pos, count);
        if (e == kDropBytes)
            return true;
        if (e)
            return fail(e);
        const ssize_t n = ::pwrite(m_fd, bytes, size_t(count), off_t(pos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(ENOSPC);
        pos += n;
        bytes += n;
        count -= n;
    }
    return true;
}

bool CSafeFile::commit(std::int64_t size, const ContentCheck& check)
{
    if (m_fd < 0)
        return m_error.isEmpty() ? fail(EBADF) : false;
    // On the disk first: a file system reports space it could not find at the latest here.
    if (const int e = injected(Step::Sync))
        return fail(e);
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);

    // Read back what the disk holds.
    const QByteArray temp = QFile::encodeName(m_temp);
    struct stat written
    {};
    if (::stat(temp.constData(), &written) != 0)
        return fail(errno);
    if (std::int64_t(written.st_size) != size)
        return fail(QStringLiteral("'%1' could not be written whole (the disk holds %2 of its %3 bytes).")
                        .arg(native(m_target))
                        .arg(qint64(written.st_size))
                        .arg(qint64(size)));
    if (check) {
        const QString wrong = check(m_temp);
        if (!wrong.isEmpty())
            return fail(QStringLiteral("'%1' could not be written correctly: %2").arg(native(m_target), wrong));
    }

    if (const int e = injected(Step::Rename))
        return fail(e);
    if (::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_temp.clear();
    releaseLock();
    // The rename itself is on the disk once the folder is.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void CSafeFile::abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(QFile::encodeName(m_temp).constData());
        m_temp.clear();
    }
    releaseLock();
}

void CSafeFile::releaseLock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

bool CSafeFile::isTemporaryName(const QString& fileName, const QString& targetFileName)
{
    return !targetFileName.isEmpty() && targetNameLength(fileName) == targetFileName.size()
        && fileName.startsWith(targetFileName);
}

QStringList CSafeFile::staleTemporariesOf(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    return staleFiles(info.absolutePath(),
                      [&name](const QString& fileName) { return isTemporaryName(fileName, name); });
}

QStringList CSafeFile::staleTemporariesIn(const QString& folder)
{
    return staleFiles(folder, [](const QString& fileName) { return targetNameLength(fileName) > 0; });
}
