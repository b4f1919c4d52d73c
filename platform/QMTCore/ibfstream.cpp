/*
 * Decodes values from bytes held in memory, either a whole file or a copy of a byte array.
 * Fixed-size values go through read() and counted ones through readCount(); both compare with the
 * bytes left before m_pos moves, so m_pos stays between 0 and m_size.
 */
#include "QMTCore/ibfstream.h"

#include <QFile>

#include <bit>
#include <cstring>

ibfstream::ibfstream() : CStreamState(true)
{
}

ibfstream::ibfstream(const QString& path) : CStreamState(true)
{
    open(path);
}

ibfstream::ibfstream(const QByteArray& bytes) : CStreamState(false), m_memory(bytes)
{
    m_data = m_memory.constData();
    m_size = m_memory.size();
    m_open = true;
}

ibfstream::~ibfstream() = default;

bool ibfstream::open(const QString& path)
{
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_failed = true;
        return false;
    }
    const std::int64_t size = file.size();
    m_memory = file.readAll();
    // A short read is a failure, so that a partly read file is not taken for a whole one.
    if (m_memory.size() != size) {
        m_memory.clear();
        m_failed = true;
        return false;
    }
    // Points into the buffer of m_memory, which therefore must not change while the stream is
    // open.
    m_data = m_memory.constData();
    m_size = size;
    m_open = true;
    m_failed = false;
    return true;
}

void ibfstream::close()
{
    m_memory.clear();
    m_data = nullptr;
    m_pos = m_size = 0;
    m_open = false;
}

bool ibfstream::is_open() const
{
    return m_open;
}

std::int64_t ibfstream::tellg() const
{
    return m_failed || !m_open ? -1 : m_pos;
}

std::int64_t ibfstream::remaining() const
{
    if (m_failed || !m_open)
        return 0;
    return m_size - m_pos;
}

bool ibfstream::canHold(std::int64_t count, std::int64_t bytesEach) const
{
    if (count < 0 || bytesEach < 0)
        return false;
    if (bytesEach == 0 || count == 0)
        return !m_failed;
    // Dividing avoids the overflow that count * bytesEach could cause. With 10 bytes left and 4
    // bytes each, 2 items fit and 3 do not.
    return count <= remaining() / bytesEach;
}

ibfstream& ibfstream::seekg(std::int64_t pos)
{
    if (m_failed || !m_open || pos < 0 || pos > m_size)
        m_failed = true;
    else
        m_pos = pos;
    return *this;
}

ibfstream& ibfstream::skip(std::int64_t count)
{
    if (count < 0 || count > remaining())
        m_failed = true;
    else
        m_pos += count;
    return *this;
}

ibfstream& ibfstream::readFailed(void* bytes, std::int64_t count)
{
    m_failed = true;
    // A negative count must not reach memset, where it would turn into a huge size.
    if (count > 0)
        std::memset(bytes, 0, std::size_t(count));
    return *this;
}

ibfstream& ibfstream::operator>>(bool& v)
{
    std::uint8_t b = 0;
    *this >> b;
    if (b > 1)
        m_failed = true;
    v = !m_failed && b == 1;
    return *this;
}

ibfstream& ibfstream::operator>>(float& v)
{
    std::uint32_t bits = 0;
    *this >> bits;
    v = std::bit_cast<float>(bits);
    return *this;
}

ibfstream& ibfstream::operator>>(double& v)
{
    std::uint64_t bits = 0;
    *this >> bits;
    v = std::bit_cast<double>(bits);
    return *this;
}

std::int64_t ibfstream::readCount()
{
    std::uint32_t count = 0;
    *this >> count;
    // Widening to 64 bits keeps a count such as 4000000000 positive for the comparison.
    if (m_failed || std::int64_t(count) > remaining()) {
        m_failed = true;
        return -1;
    }
    return count;
}

ibfstream& ibfstream::operator>>(QByteArray& bytes)
{
    bytes.clear();
    const std::int64_t count = readCount();
    // Covers both -1 for a failed count and 0 for an empty block.
    if (count <= 0)
        return *this;
    bytes = QByteArray(m_data + m_pos, qsizetype(count));
    m_pos += count;
    return *this;
}

ibfstream& ibfstream::operator>>(QString& s)
{
    s.clear();
    const std::int64_t count = readCount();
    if (count <= 0)
        return *this;
    s = QString::fromUtf8(m_data + m_pos, qsizetype(count));
    // The count is in UTF-8 bytes, not characters, so the position moves by count and not by the
    // length of s.
    m_pos += count;
    return *this;
}

ibfstream& ibfstream::operator>>(std::string& s)
{
    s.clear();
    const std::int64_t count = readCount();
    if (count <= 0)
        return *this;
    s.assign(m_data + m_pos, std::size_t(count));
    m_pos += count;
    return *this;
}
