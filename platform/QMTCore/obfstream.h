#pragma once
// obfstream: the binary output stream of project files and clipboard data.
//
// Values are written little-endian: integers with their own width (short 2 bytes, int 4, long and
// long long 8), bool as one byte 0 or 1, float and double as IEEE 754 (4 and 8 bytes), strings as
// a 32-bit byte count followed by their UTF-8 bytes (QString and std::string alike).
//
// A file stream writes to a new file beside the target (CSafeFile) and only replaces the target in
// close(), when everything is on the disk and reads back whole; a stream that failed, or that is
// destroyed without close(), leaves the target as it was, and errorString() says why it failed.
// A stream built without a path writes into memory (data()).
//
// Both kinds write into a buffer of their own, so that writing a value is a copy of its bytes: a
// memory stream's buffer is its data (grown by doubling), a file stream's buffer holds up to
// kFileChunk bytes and goes to the temporary file when it is full, when the stream seeks outside
// it, and in close().
//
// The first failure (a write the device refused, a seek outside the data) sets the fail state,
// which sticks: later writes do nothing, and close() reports the failure.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "QMTCore/LittleEndian.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/StreamState.h"

class obfstream : public CStreamState
{
public:
    // A stream that writes into memory.
    obfstream();
    // A stream that writes the file at path (see open()).
    explicit obfstream(const QString& path);
    ~obfstream();
    obfstream(const obfstream&) = delete;
    obfstream& operator=(const obfstream&) = delete;

    // Starts writing the file at path (through a temporary file beside it). A stream that cannot
    // create it is failed. An open file stream is abandoned first.
    bool open(const QString& path);
    // Ends a file stream: when the stream is good, the written file replaces the target and close()
    // answers true; otherwise the target is left alone and close() answers false (the stream is
    // failed). A memory stream just answers whether it is good.
    bool close();
    // Ends a file stream without touching the target.
    void cancel();
    bool is_open() const;
    // Why a file stream failed to create, write or replace its file (empty when it did not, or
    // when the writer itself gave up).
    const QString& errorString() const { return m_error; }
    // A check of the complete file that close() runs before the file replaces the target (a
    // writer that reads back its own checksum); a text it answers fails the stream.
    void setContentCheck(CSafeFile::ContentCheck check) { m_check = std::move(check); }

    // Position of the next write, in bytes from the start; -1 when failed.
    std::int64_t tellp() const;
    // Moves the write position within the bytes written so far (0 .. size); a later write
    // overwrites what lies there. Another position fails the stream.
    obfstream& seekp(std::int64_t pos);
    // Bytes written so far.
    std::int64_t size() const;

    // The bytes of a memory stream.
    QByteArray data() const;
    // The bytes of a memory stream without a copy (size() of them), valid until the next write.
    const char* constData() const { return m_isFile ? nullptr : m_buffer.constData(); }
    // Empties a memory stream for reuse: its buffer stays, and a failure is forgotten.
    void clear();

    // Raw bytes, as they are.
    obfstream& write(const void* bytes, std::int64_t count)
    {
        if (!m_failed && m_ptr && count >= 0 && count <= m_capacity - m_pos) {
            if (count > 0)
                std::memcpy(m_ptr + m_pos, bytes, std::size_t(count));
            m_pos += count;
            if (m_pos > m_length)
                m_length = m_pos;
            return *this;
        }
        return writeSlow(bytes, count);
    }

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) obfstream& operator<<(T v)
    {
        unsigned char b[sizeof(T)];
        littleEndian::store(v, b);
        return write(b, sizeof(T));
    }
    obfstream& operator<<(bool v);
    obfstream& operator<<(float v);
    obfstream& operator<<(double v);
    obfstream& operator<<(const QString& s);
    obfstream& operator<<(const std::string& s);
    obfstream& operator<<(const char* s);
    obfstream& operator<<(const QByteArray& bytes);
    // Any other pointer would silently be written as a bool.
    template <class T>
    obfstream& operator<<(const T*) = delete;

    // A file stream hands every run of bytes that goes to the file, with its position in the file,
    // to the observer (a writer that keeps a checksum of what it wrote).
    using FileObserver = std::function<void(std::int64_t pos, const char* bytes, std::int64_t count)>;
    void setFileObserver(FileObserver observer) { m_observer = std::move(observer); }
    // Hands what a file stream keeps in its buffer to the file now; false when that failed.
    bool flush();

    // Bytes a file stream keeps before it hands them to the file.
    static constexpr std::int64_t kFileChunk = std::int64_t(1) << 20;

private:
    obfstream& writeSlow(const void* bytes, std::int64_t count);
    obfstream& writeCounted(const char* bytes, std::int64_t count);
    void reset();
    bool toFile(const char* bytes, std::int64_t count);

    std::unique_ptr<CSafeFile> m_file;
    FileObserver m_observer;
    CSafeFile::ContentCheck m_check;
    QString m_error;
    // The buffer: all the data of a memory stream, the bytes from m_base on of a file stream.
    // m_ptr is its writable start, or null when the next write must take the slow way (no
    // buffer yet, or data() shares it).
    mutable QByteArray m_buffer;
    mutable char* m_ptr = nullptr;
    mutable std::int64_t m_capacity = 0; // bytes usable in the buffer
    std::int64_t m_pos = 0;              // write position in the buffer
    std::int64_t m_length = 0;           // bytes of the buffer in use
    std::int64_t m_base = 0;             // file position of the buffer's first byte
    std::int64_t m_fileSize = 0;         // bytes already in the file
    bool m_isFile = false;
};
