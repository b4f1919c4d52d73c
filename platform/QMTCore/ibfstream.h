#pragma once
// ibfstream: the binary input stream of project files and clipboard data; it reads what obfstream
// writes (see there for the encoding).
//
// Reading never trusts the data: a value that runs past the end, a string whose byte count exceeds
// the bytes left, or a bool byte other than 0 or 1 sets the fail state. The fail state sticks:
// every later read does nothing, and every value read by a failed read is zero, false or empty, so
// a caller can read a whole record and test the stream once at the end. No read allocates more than
// the bytes that are really left.
//
// The stream reads from memory: a file is read whole when it is opened, so reading a value is a
// copy of its bytes.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "QMTCore/LittleEndian.h"
#include "QMTCore/StreamState.h"

class ibfstream : public CStreamState
{
public:
    // A stream with nothing to read (failed until open() succeeds).
    ibfstream();
    // A stream that reads the file at path (see open()).
    explicit ibfstream(const QString& path);
    // A stream that reads a copy of bytes (clipboard data, tests).
    explicit ibfstream(const QByteArray& bytes);
    ~ibfstream();
    ibfstream(const ibfstream&) = delete;
    ibfstream& operator=(const ibfstream&) = delete;

    // Opens the file at path for reading from its start; a file that cannot be opened leaves the
    // stream failed. An open stream is closed first.
    bool open(const QString& path);
    void close();
    bool is_open() const;

    // True when every byte has been read.
    bool atEnd() const { return remaining() == 0; }

    // Position of the next read, in bytes from the start; -1 when failed.
    std::int64_t tellg() const;
    // Moves the read position to pos (0 .. size); another position fails the stream.
    ibfstream& seekg(std::int64_t pos);
    // Passes over count bytes; fails when fewer are left.
    ibfstream& skip(std::int64_t count);
    // Size of the data in bytes.
    std::int64_t size() const { return m_size; }
    // Bytes left after the read position (0 when failed).
    std::int64_t remaining() const;
    // True when count items of at least bytesEach bytes each can still be in the data; a caller
    // checks a count it has read before it builds that many objects.
    bool canHold(std::int64_t count, std::int64_t bytesEach) const;

    // Exactly count raw bytes into bytes; on failure they are zeroed.
    ibfstream& read(void* bytes, std::int64_t count)
    {
        if (!m_failed && count >= 0 && count <= m_size - m_pos) {
            if (count > 0)
                std::memcpy(bytes, m_data + m_pos, std::size_t(count));
            m_pos += count;
            return *this;
        }
        return readFailed(bytes, count);
    }

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) ibfstream& operator>>(T& v)
    {
        unsigned char b[sizeof(T)];
        read(b, sizeof(T));
        v = littleEndian::load<T>(b);
        return *this;
    }
    ibfstream& operator>>(bool& v);
    ibfstream& operator>>(float& v);
    ibfstream& operator>>(double& v);
    ibfstream& operator>>(QString& s);
    ibfstream& operator>>(std::string& s);
    ibfstream& operator>>(QByteArray& bytes);

private:
    // The byte count of a counted string or block; -1 (stream failed) when it exceeds the bytes left.
    std::int64_t readCount();
    ibfstream& readFailed(void* bytes, std::int64_t count);

    QByteArray m_memory;
    const char* m_data = nullptr;
    std::int64_t m_pos = 0;
    std::int64_t m_size = 0;
    bool m_open = false;
};
