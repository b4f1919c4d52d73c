#pragma once
// CProjectFileHeader: the fixed 32-byte header of a project file (.bvp) and the recognition of
// file kinds from their first bytes.
//
// Layout (little-endian):
//   offset  0  8 bytes  magic "\x89BVP\r\n\x1a\n" (a text-mode transfer or a truncated first line
//                       spoils it, so a mangled file is never taken for a project)
//   offset  8  uint16   format version (kFormatVersion as written)
//   offset 10  uint16   reserved, 0
//   offset 12  uint32   content flags (EContent bits: what the writer included)
//   offset 16  uint64   payload length in bytes (everything after the header)
//   offset 24  uint32   CRC-32 of the payload
//   offset 28  uint32   CRC-32 of bytes 0 .. 27
// The payload follows at offset 32 (see CProjectFile in BVUser for its records).
#include "BVFile/QMTFileType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CProjectFileHeader
{
public:
    static constexpr int kSize = 32;
    // 1: records with their lengths in front; 2: records back to back with a table of them at the
    // end of the payload (see CProjectFile).
    static constexpr std::uint16_t kFormatVersion = 2;
    // The oldest format version the reader accepts.
    static constexpr std::uint16_t kOldestFormatVersion = 1;
    static const char kMagic[8];

    // What a project file holds besides the model and the project settings.
    enum EContent : std::uint32_t {
        withLoads = 0x1,    // load cases and their loads
        withResults = 0x2,  // analysis results
        withDesign = 0x4,   // design groups, meshes and connection groups
        withLayout = 0x8,   // the main frame's window layout record
        recoveryCopy = 0x10 // written as a recovery copy of an unsaved project
    };

    std::uint16_t formatVersion = kFormatVersion;
    std::uint32_t content = 0;
    std::uint64_t payloadLength = 0;
    std::uint32_t payloadCrc = 0;

    // The 32 bytes of the header.
    QByteArray toBytes() const;
    // Reads a header from the first bytes of a file. False, with a text that says why, when the
    // bytes are not a header of a format version this reader knows.
    bool fromBytes(const QByteArray& bytes, QString* why = nullptr);

    // True when the bytes begin with the magic of a project file (whatever its version).
    static bool hasMagic(const QByteArray& bytes);
    // CRC-32 of a block of bytes; with running, the CRC-32 of the bytes whose CRC-32 is running
    // followed by this block.
    static std::uint32_t crc(const char* bytes, std::int64_t count, std::uint32_t running = 0);
};

// The kind of the file at path (ETQMTFileType), found from its contents: 13 for a project file of
// the current format version, 12 for an earlier version of the same format, 1 for a DXF drawing,
// 2 for a STAAD input file, 0 when the file cannot be read or is none of these.
ETQMTFileType DetermineFileType(const QString& path);

// Why the file at path cannot be read at all, without opening it: it does not exist, is a folder
// or a special file (a pipe, a device: opening one could wait for ever), or may not be read.
// Empty when it is a regular file this process may read.
QString FileAccessProblem(const QString& path);

// Why the file at path is no project file this program reads: its access problem, the reader's
// own reason for a damaged or newer project file, or that it is not a project file at all.
QString UnrecognisedFileReason(const QString& path);
