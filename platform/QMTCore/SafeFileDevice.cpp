/*
 * Gathers written bytes in a buffer and passes them to a CSafeFile, which replaces the target only
 * on commit(). The buffer holds one unbroken run of bytes that starts at m_bufferAt in the file.
 * Once a step has failed, m_failed blocks writing, seeking and committing until the next open().
 * Leaving by any way other than commit() abandons the new file.
 */
#include "QMTCore/SafeFileDevice.h"

#include <algorithm>

namespace {

// Bytes gathered before they go to the disk: small writes (a picture's chunks, a text stream's
// lines) cost one system call per buffer.
constexpr qsizetype kBufferBytes = qsizetype(1) << 18;

} // namespace

CSafeFileDevice::CSafeFileDevice(const QString& target) : m_file(target)
{
}

CSafeFileDevice::~CSafeFileDevice()
{
    cancelWriting();
}

bool CSafeFileDevice::open(OpenMode mode)
{
    cancelWriting();
    m_failed = false;
    m_length = 0;
    if ((mode & ~Text) != WriteOnly) {
        setErrorString(QStringLiteral("'%1' can only be written anew.").arg(m_file.target()));
        return false;
    }
    if (!m_file.open())
        return failed();
    m_buffer.reserve(kBufferBytes);
    return QIODevice::open(mode);
}

void CSafeFileDevice::close()
{
    cancelWriting();
}

void CSafeFileDevice::cancelWriting()
{
    m_file.abandon();
    m_buffer.clear();
    m_bufferAt = 0;
    if (isOpen())
        QIODevice::close();
}

bool CSafeFileDevice::failed()
{
    m_failed = true;
    m_buffer.clear();
    setErrorString(m_file.errorString());
    return false;
}

bool CSafeFileDevice::flushBuffer()
{
    if (m_buffer.isEmpty())
        return true;
    if (!m_file.writeAt(m_bufferAt, m_buffer.constData(), m_buffer.size()))
        return failed();
    m_bufferAt += m_buffer.size();
    // Unlike clear(), this keeps the reserved memory for the next run.
    m_buffer.resize(0);
    return true;
}

qint64 CSafeFileDevice::writeData(const char* data, qint64 count)
{
    if (m_failed || !isOpen())
        return -1;
    const qint64 at = pos();
    // Bytes that do not follow the buffer, or do not fit in it, go after it.
    if (at != m_bufferAt + m_buffer.size() || m_buffer.size() + count > kBufferBytes) {
        // With 100 bytes buffered at 0, a write at 100 is appended, while one at 20 first sends
        // the 100 bytes out and starts a new run at 20.
        if (!flushBuffer())
            return -1;
        m_bufferAt = at;
    }
    // The buffer is empty here: a block this large fits beside no buffered byte, so the test above
    // has flushed any. Writing it directly keeps the order of the bytes.
    if (count >= kBufferBytes) {
        if (!m_file.writeAt(at, data, count)) {
            failed();
            return -1;
        }
        m_bufferAt = at + count;
    } else {
        m_buffer.append(data, qsizetype(count));
    }
    // Rewriting earlier bytes must not shorten the length, because commit() compares it with the
    // size on the disk.
    m_length = std::max(m_length, at + count);
    return count;
}

bool CSafeFileDevice::seek(qint64 pos)
{
    if (m_failed || pos < 0)
        return false;
    return QIODevice::seek(pos);
}

bool CSafeFileDevice::commit(const CSafeFile::ContentCheck& check)
{
    if (!isOpen()) {
        if (!m_failed)
            setErrorString(QStringLiteral("'%1' was not open for writing.").arg(m_file.target()));
        return false;
    }
    // The last run has to be flushed before the file is checked. An earlier failure skips both
    // steps, so its reason stays in errorString().
    const bool ok = !m_failed && flushBuffer() && (m_file.commit(m_length, check) || failed());
    if (!ok)
        m_file.abandon();
    m_buffer.clear();
    QIODevice::close();
    return ok;
}

QString CSafeFileDevice::writeWhole(const QString& target, const QByteArray& bytes)
{
    CSafeFileDevice file(target);
    if (file.open(WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return file.errorString();
}
