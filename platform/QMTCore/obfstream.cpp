#include "QMTCore/obfstream.h"

#include <QBuffer>
#include <QSaveFile>

#include <bit>
#include <cstdint>
#include <limits>

obfstream::obfstream() : CStreamState(false)
{
    auto buffer = std::make_unique<QBuffer>(&m_memory);
    buffer->open(QIODevice::WriteOnly);
    m_device = std::move(buffer);
}

obfstream::obfstream(const QString& path) : CStreamState(false)
{
    open(path);
}

obfstream::~obfstream()
{
    cancel();
}

bool obfstream::open(const QString& path)
{
    cancel();
    m_memory.clear();
    m_isFile = true;
    m_failed = false;
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        m_failed = true;
        return false;
    }
    m_device = std::move(file);
    return true;
}

bool obfstream::close()
{
    if (!m_isFile)
        return !m_failed;
    auto* file = static_cast<QSaveFile*>(m_device.get());
    if (!file) {
        m_failed = true;
        return false;
    }
    if (m_failed)
        file->cancelWriting();
    const bool written = file->commit() && !m_failed;
    m_device.reset();
    if (!written)
        m_failed = true;
    return written;
}

void obfstream::cancel()
{
    if (!m_isFile || !m_device)
        return;
    auto* file = static_cast<QSaveFile*>(m_device.get());
    file->cancelWriting();
    file->commit(); // removes the temporary file; the target stays as it was
    m_device.reset();
}

bool obfstream::is_open() const
{
    return m_device != nullptr;
}

std::int64_t obfstream::tellp() const
{
    return m_failed || !m_device ? -1 : m_device->pos();
}

obfstream& obfstream::seekp(std::int64_t pos)
{
    if (m_failed || !m_device || pos < 0 || pos > m_device->size() || !m_device->seek(pos))
        m_failed = true;
    return *this;
}

std::int64_t obfstream::size() const
{
    return m_device ? m_device->size() : 0;
}

QByteArray obfstream::data() const
{
    return m_isFile ? QByteArray() : m_memory;
}

obfstream& obfstream::write(const void* bytes, std::int64_t count)
{
    if (m_failed)
        return *this;
    if (!m_device || count < 0 || m_device->write(static_cast<const char*>(bytes), count) != count)
        m_failed = true;
    return *this;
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
    if (count < 0 || count > std::int64_t(std::numeric_limits<std::uint32_t>::max())) {
        m_failed = true;
        return *this;
    }
    *this << static_cast<std::uint32_t>(count);
    return write(bytes, count);
}

obfstream& obfstream::operator<<(const QString& s)
{
    return *this << s.toUtf8();
}

obfstream& obfstream::operator<<(const std::string& s)
{
    return writeCounted(s.data(), std::int64_t(s.size()));
}

obfstream& obfstream::operator<<(const char* s)
{
    return s ? writeCounted(s, std::int64_t(std::char_traits<char>::length(s))) : writeCounted("", 0);
}

obfstream& obfstream::operator<<(const QByteArray& bytes)
{
    return writeCounted(bytes.constData(), bytes.size());
}
