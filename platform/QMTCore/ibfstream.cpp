#include "QMTCore/ibfstream.h"

#include <QBuffer>
#include <QFile>

#include <bit>
#include <cstring>

ibfstream::ibfstream() : CStreamState(true) {}

ibfstream::ibfstream(const QString& path) : CStreamState(true)
{
    open(path);
}

ibfstream::ibfstream(const QByteArray& bytes) : CStreamState(false), m_memory(bytes)
{
    auto buffer = std::make_unique<QBuffer>(&m_memory);
    buffer->open(QIODevice::ReadOnly);
    m_size = m_memory.size();
    m_device = std::move(buffer);
    m_failed = false;
}

ibfstream::~ibfstream() = default;

bool ibfstream::open(const QString& path)
{
    close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        m_failed = true;
        return false;
    }
    m_size = file->size();
    m_device = std::move(file);
    m_failed = false;
    return true;
}

void ibfstream::close()
{
    m_device.reset();
    m_memory.clear();
    m_size = 0;
}

bool ibfstream::is_open() const
{
    return m_device != nullptr;
}

std::int64_t ibfstream::tellg() const
{
    return m_failed || !m_device ? -1 : m_device->pos();
}

std::int64_t ibfstream::remaining() const
{
    if (m_failed || !m_device)
        return 0;
    const std::int64_t left = m_size - m_device->pos();
    return left > 0 ? left : 0;
}

bool ibfstream::canHold(std::int64_t count, std::int64_t bytesEach) const
{
    if (count < 0 || bytesEach < 0)
        return false;
    if (bytesEach == 0 || count == 0)
        return !m_failed;
    return count <= remaining() / bytesEach;
}

ibfstream& ibfstream::seekg(std::int64_t pos)
{
    if (m_failed || !m_device || pos < 0 || pos > m_size || !m_device->seek(pos))
        m_failed = true;
    return *this;
}

ibfstream& ibfstream::skip(std::int64_t count)
{
    if (count < 0 || count > remaining())
        m_failed = true;
    else
        seekg(m_device->pos() + count);
    return *this;
}

ibfstream& ibfstream::read(void* bytes, std::int64_t count)
{
    if (count <= 0)
        return *this;
    if (!m_failed && count <= remaining()
        && m_device->read(static_cast<char*>(bytes), count) == count)
        return *this;
    m_failed = true;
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
    if (count <= 0)
        return *this;
    bytes.resize(count);
    read(bytes.data(), count);
    if (m_failed)
        bytes.clear();
    return *this;
}

ibfstream& ibfstream::operator>>(QString& s)
{
    QByteArray utf8;
    *this >> utf8;
    s = QString::fromUtf8(utf8);
    return *this;
}

ibfstream& ibfstream::operator>>(std::string& s)
{
    s.clear();
    const std::int64_t count = readCount();
    if (count <= 0)
        return *this;
    s.resize(std::size_t(count));
    read(s.data(), count);
    if (m_failed)
        s.clear();
    return *this;
}
