#pragma once
// obfstream: the binary output stream of project files and clipboard data.
//
// Values are written little-endian: integers with their own width (short 2 bytes, int 4, long and
// long long 8), bool as one byte 0 or 1, float and double as IEEE 754 (4 and 8 bytes), strings as
// a 32-bit byte count followed by their UTF-8 bytes (QString and std::string alike).
//
// A file stream writes to a temporary file beside the target and only replaces the target in
// close(), when everything was written; a stream that failed, or that is destroyed without close(),
// leaves the target as it was. A stream built without a path writes into memory (data()).
//
// The first failure (a write the device refused, a seek outside the data) sets the fail state,
// which sticks: later writes do nothing, and close() reports the failure.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "QMTCore/LittleEndian.h"
#include "QMTCore/StreamState.h"

class QIODevice;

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


    // Position of the next write, in bytes from the start; -1 when failed.
    std::int64_t tellp() const;
    // Moves the write position within the bytes written so far (0 .. size); a later write
    // overwrites what lies there. Another position fails the stream.
    obfstream& seekp(std::int64_t pos);
    // Bytes written so far.
    std::int64_t size() const;

    // The bytes of a memory stream.
    QByteArray data() const;

    // Raw bytes, as they are.
    obfstream& write(const void* bytes, std::int64_t count);

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    obfstream& operator<<(T v)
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

private:
    obfstream& writeCounted(const char* bytes, std::int64_t count);

    std::unique_ptr<QIODevice> m_device;
    QByteArray m_memory;
    bool m_isFile = false;
};
