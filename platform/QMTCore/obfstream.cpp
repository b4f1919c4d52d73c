/*
 * Encodes values into a buffer that either stays in memory or is passed on to a CSafeFile. m_base
 * is the offset of the buffer's start, m_pos the write position inside the buffer and m_length its
 * filled part, so the next byte lands at m_base + m_pos. writeSlow makes room by flushing or
 * growing the buffer. For a file, close() flushes and commits, while cancel() and the destructor
 * abandon what was written.
 */
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

obfstream::obfstream() : CStreamState(false)
{
}

obfstream::obfstream(const QString& path) : CStreamState(false)
{
    open(path);
}

obfstream::~obfstream()
{
    cancel();
}

void obfstream::reset()
{
    m_buffer.clear();
    m_ptr = nullptr;
    m_capacity = m_pos = m_length = m_base = m_fileSize = 0;
}

bool obfstream::open(const QString& path)
{
    cancel();
    // cancel() returns early when no file is open, so this call is needed to drop what a memory
    // stream held.
    reset();
    m_isFile = true;
    m_failed = false;
    m_error.clear();
    auto file = std::make_unique<CSafeFile>(path);
    if (!file->open()) {
        m_error = file->errorString();
        m_failed = true;
        return false;
    }
    m_file = std::move(file);
    return true;
}

// Writes bytes to the file at m_base.
bool obfstream::toFile(const char* bytes, std::int64_t count)
{
    if (!m_file || !m_file->writeAt(m_base, bytes, count)) {
        if (m_file)
            m_error = m_file->errorString();
        m_failed = true;
        return false;
    }
    // The observer is told of a block only after it was written. Seeking back can make it see the
    // same offsets again.
    if (m_observer)
        m_observer(m_base, bytes, count);
    return true;
}

bool obfstream::flush()
{
    if (!m_isFile)
        return !m_failed;
    if (m_failed)
        return false;
    if (m_length > 0) {
        if (!toFile(m_buffer.constData(), m_length))
            return false;
        // Rewriting earlier bytes must not shrink the size: with m_fileSize 100, m_base 20 and
        // m_length 10 it stays 100.
        m_fileSize = std::max(m_fileSize, m_base + m_length);
    }
    // Moves by m_pos and not by m_length, because after a seek the write position may lie inside
    // the filled part.
    m_base += m_pos;
    m_pos = m_length = 0;
    return true;
}

bool obfstream::close()
{
    if (!m_isFile)
        return !m_failed;
    if (!m_file) {
        m_failed = true;
        return false;
    }
    // This flush can itself set m_failed, which is why the flag is tested again before the commit.
    if (!m_failed)
        flush();
    // Everything written must be on the disk, and read back whole, before it replaces the old.
    bool written = false;
    if (m_failed) {
        m_file->abandon();
    } else {
        // size() has to be taken here, before reset() sets the counters to zero.
        written = m_file->commit(size(), m_check);
        if (!written)
            m_error = m_file->errorString();
    }
    m_file.reset();
    reset();
    if (!written)
        m_failed = true;
    return written;
}

void obfstream::cancel()
{
    if (!m_isFile || !m_file)
        return;
    m_file->abandon(); // the target stays as it was
    m_file.reset();
    reset();
}

bool obfstream::is_open() const
{
    return !m_isFile || m_file != nullptr;
}

std::int64_t obfstream::tellp() const
{
    return m_failed || (m_isFile && !m_file) ? -1 : m_base + m_pos;
}

std::int64_t obfstream::size() const
{
    return std::max(m_fileSize, m_base + m_length);
}

obfstream& obfstream::seekp(std::int64_t pos)
{
    if (m_failed || (m_isFile && !m_file) || pos < 0 || pos > size()) {
        m_failed = true;
        return *this;
    }
    // A move within the buffered bytes needs no file access: with m_base 100 and m_length 50, a
    // seek to 120 sets m_pos to 20.
    if (pos >= m_base && pos <= m_base + m_length) {
        m_pos = pos - m_base;
        return *this;
    }
    // Only a file stream's buffer can start after 0: the position lies in what went to the file.
    if (flush()) {
        m_base = pos;
        m_pos = m_length = 0;
    }
    return *this;
}

QByteArray obfstream::data() const
{
    if (m_isFile)
        return QByteArray();
    // The data is shared with the caller from here on: the next write takes a copy of its own.
    m_buffer.resize(m_length);
    m_capacity = m_length;
    // A null pointer sends writeSlow through its resize and data() calls again, where the buffer
    // parts from the copy handed out.
    m_ptr = nullptr;
    return m_buffer;
}

void obfstream::clear()
{
    if (m_isFile)
        return;
    m_pos = m_length = 0;
    m_failed = false;
}

obfstream& obfstream::writeSlow(const void* bytes, std::int64_t count)
{
    if (m_failed || count < 0 || (m_isFile && !m_file)) {
        m_failed = true;
        return *this;
    }
    if (m_isFile && count > m_capacity - m_pos) {
        // A successful flush leaves m_pos at 0 and m_base at the write position, so a large block
        // can go straight to the file at m_base and a smaller one starts an empty buffer.
        if (!flush())
            return *this;
        if (count >= kFileChunk) { // a large block goes to the file as it is
            if (!toFile(static_cast<const char*>(bytes), count))
                return *this;
            m_base += count;
            m_fileSize = std::max(m_fileSize, m_base);
            return *this;
        }
    }
    const std::int64_t need = m_pos + count;
    if (need > m_capacity || !m_ptr) {
        // A memory buffer at least doubles, so that many small writes cause few copies: at 4096
        // bytes, a need of 4097 gives 8192.
        std::int64_t capacity = m_isFile ? kFileChunk : std::max<std::int64_t>({need, 2 * m_capacity, 4096});
        capacity = std::max(capacity, need);
        // Stopping at half the maximum also keeps 2 * m_capacity from overflowing at the next
        // growth.
        if (capacity > std::int64_t(std::numeric_limits<qsizetype>::max() / 2)) {
            m_failed = true;
            return *this;
        }
        m_buffer.resize(qsizetype(capacity)); // also takes a copy of data() shared earlier
        m_capacity = capacity;
        m_ptr = m_buffer.data();
    }
    return write(bytes, count);
}

obfstream& obfstream::operator<<(bool v)
{
    return *this << static_cast<std::uint8_t>(v ? 1 : 0);
}

obfstream& obfstream::operator<<(float v)
{
    return *this << std::bit_cast<std::uint32_t>(v);
}

obfstream& obfstream::operator<<(double v)
{
    return *this << std::bit_cast<std::uint64_t>(v);
}

obfstream& obfstream::writeCounted(const char* bytes, std::int64_t count)
{
    // The count is stored in 32 bits, so a longer block is refused rather than written with a
    // cut-off count.
    if (count < 0 || count > std::int64_t(std::numeric_limits<std::uint32_t>::max())) {
        m_failed = true;
        return *this;
    }
    *this << static_cast<std::uint32_t>(count);
    return write(bytes, count);
}

obfstream& obfstream::operator<<(const QString& s)
{
    // Short plain-ASCII texts (names, mostly) need no conversion of their own.
    constexpr qsizetype kShort = 64;
    const qsizetype n = s.size();
    if (n <= kShort) {
        char ascii[kShort];
        const QChar* u = s.constData();
        qsizetype i = 0;
        // An ASCII character is the same single byte in UTF-8. The first other character ends the
        // loop early, and the whole string is then converted by toUtf8.
        for (; i < n && u[i].unicode() < 0x80; ++i)
            ascii[i] = char(u[i].unicode());
        if (i == n)
            return writeCounted(ascii, n);
    }
    return *this << s.toUtf8();
}

obfstream& obfstream::operator<<(const std::string& s)
{
    return writeCounted(s.data(), std::int64_t(s.size()));
}

obfstream& obfstream::operator<<(const char* s)
{
    // A null pointer is written as an empty string, a count of 0 without bytes, so a reader still
    // finds a field here.
    return s ? writeCounted(s, std::int64_t(std::char_traits<char>::length(s))) : writeCounted("", 0);
}

obfstream& obfstream::operator<<(const QByteArray& bytes)
{
    return writeCounted(bytes.constData(), bytes.size());
}
