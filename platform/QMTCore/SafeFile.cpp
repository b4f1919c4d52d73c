#include "QMTCore/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // A unique name beside the target; the permissions follow the user's mask like any new file.
    const QString stem = m_target + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            stem + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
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
}
