#include "BVFile/ProjectFileHeader.h"

#include "BVFile/QMTFileType.h"
#include "QMTCore/LittleEndian.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QList>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

const char CProjectFileHeader::kMagic[8] = {'\x89', 'B', 'V', 'P', '\r', '\n', '\x1a', '\n'};

namespace {
constexpr int kHeaderCrcOffset = 28;

template <class T>
void put(QByteArray& b, int offset, T v)
{
    littleEndian::store(v, reinterpret_cast<unsigned char*>(b.data()) + offset);
}

template <class T>
T get(const QByteArray& b, int offset)
{
    return littleEndian::load<T>(reinterpret_cast<const unsigned char*>(b.constData()) + offset);
}
} // namespace

std::uint32_t CProjectFileHeader::crc(const char* bytes, std::int64_t count, std::uint32_t running)
{
    uLong c = running;
    const auto* p = reinterpret_cast<const Bytef*>(bytes);
    while (count > 0) {
        const uInt n = count > (1 << 30) ? uInt(1 << 30) : uInt(count);
        c = crc32(c, p, n);
        p += n;
        count -= n;
    }
    return std::uint32_t(c);
}

QByteArray CProjectFileHeader::toBytes() const
{
    QByteArray b(kSize, '\0');
    std::memcpy(b.data(), kMagic, sizeof(kMagic));
    put<std::uint16_t>(b, 8, formatVersion);
    put<std::uint16_t>(b, 10, 0);
    put<std::uint32_t>(b, 12, content);
    put<std::uint64_t>(b, 16, payloadLength);
    put<std::uint32_t>(b, 24, payloadCrc);
    put<std::uint32_t>(b, kHeaderCrcOffset, crc(b.constData(), kHeaderCrcOffset));
    return b;
}

bool CProjectFileHeader::hasMagic(const QByteArray& bytes)
{
    return bytes.size() >= qsizetype(sizeof(kMagic)) && std::memcmp(bytes.constData(), kMagic, sizeof(kMagic)) == 0;
}

bool CProjectFileHeader::fromBytes(const QByteArray& bytes, QString* why)
{
    auto fail = [why](const char* text) {
        if (why)
            *why = QString::fromLatin1(text);
        return false;
    };
    if (!hasMagic(bytes))
        return fail("The file is not a project file.");
    if (bytes.size() < kSize)
        return fail("The project file is truncated.");
    if (get<std::uint32_t>(bytes, kHeaderCrcOffset) != crc(bytes.constData(), kHeaderCrcOffset))
        return fail("The project file is damaged (its header is corrupt).");
    const auto version = get<std::uint16_t>(bytes, 8);
    if (version > kFormatVersion)
        return fail("The project file was written by a newer version of the program.");
    if (version < kOldestFormatVersion)
        return fail("The project file's format is too old to be read.");
    formatVersion = version;
    content = get<std::uint32_t>(bytes, 12);
    payloadLength = get<std::uint64_t>(bytes, 16);
    payloadCrc = get<std::uint32_t>(bytes, 24);
    return true;
}

namespace {

// True when the text opens like an ASCII DXF file: group code 0, then SECTION (or a 999 comment
// line first).
bool looksLikeDxf(const QByteArray& head)
{
    if (head.startsWith("AutoCAD Binary DXF"))
        return true;
    QList<QByteArray> lines = head.left(512).split('\n');
    int i = 0;
    auto line = [&](int k) { return k < lines.size() ? lines[k].trimmed() : QByteArray(); };
    while (line(i) == "999" && i + 2 < lines.size())
        i += 2; // comment: code 999 and its text
    return line(i) == "0" && line(i + 1).toUpper() == "SECTION";
}

// True when the first command of a text is a STAAD job header ("STAAD SPACE", "STAAD PLANE",
// "STAAD TRUSS", "STAAD FLOOR", the second word cut to four letters or more), split into words as
// the STAAD reader splits it: words apart by blanks, tabs and commas, a line whose first word
// starts with "*" a comment (any number of them may come first), ";" or a line end closing a
// command, "-" alone at the end of a line going on with the next line, a byte-order mark skipped.
// The text is read in blocks until the first command has shown itself.
bool looksLikeStaad(QIODevice& file)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '\f' || c == '\v'; };
    int words = 0;          // words of the first command so far
    QByteArray word;        // the first letters of the word being read, in upper case
    qsizetype wordSize = 0; // the word's whole length
    bool lineStart = true;  // only blanks so far on this line
    bool comment = false;   // within a comment line
    bool dash = false;      // a word "-" that may end its line (and go on with the next)
    // A whole word of the first command: 1 when it shows the text to be STAAD input, 0 when it
    // shows it is not, -1 while that is not known.
    const auto count = [&words](const QByteArray& w) {
        if (++words == 1)
            return w == "STAAD" ? -1 : 0;
        for (const char* choice : {"SPACE", "PLANE", "TRUSS", "FLOOR"})
            if (w.size() >= 4 && QByteArray(choice).startsWith(w))
                return 1;
        return 0;
    };
    // Ends the word being read at the separator.
    const auto endWord = [&](char separator) {
        if (wordSize == 0)
            return -1;
        const QByteArray w = wordSize <= word.size() ? word : QByteArray();
        word.clear();
        wordSize = 0;
        if (w == "-" && separator != ';') {
            dash = true;
            return -1;
        }
        return count(w);
    };
    bool first = true;
    for (;;) {
        const QByteArray block = file.read(1 << 16);
        if (block.isEmpty())
            break;
        qsizetype i = first && block.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        first = false;
        for (; i < block.size(); ++i) {
            const char c = block[i];
            if (comment) {
                comment = c != '\n';
                lineStart = !comment;
                continue;
            }
            if (dash && !blank(c)) {
                dash = false;
                if (c == '\n') { // the command goes on with the next line
                    lineStart = true;
                    continue;
                }
                if (const int known = count("-"); known >= 0)
                    return known == 1;
            }
            if (c == '\n' || c == ';' || blank(c)) {
                if (const int known = endWord(c); known >= 0)
                    return known == 1;
                if (dash && c == '\n') {
                    dash = false;
                    lineStart = true;
                } else if (c == '\n' || c == ';') {
                    if (words > 0)
                        return false; // the first command ended without its second word
                    lineStart = c == '\n';
                }
                continue;
            }
            if (lineStart && wordSize == 0 && c == '*') {
                comment = true;
                continue;
            }
            lineStart = false;
            if (word.size() < 8)
                word += char(std::toupper(static_cast<unsigned char>(c)));
            ++wordSize;
        }
    }
    return !dash && endWord('\n') == 1;
}

} // namespace

QString FileAccessProblem(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    struct stat st
    {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == EACCES)
            return QStringLiteral("You have no permission to open the folder of '%1'.").arg(shown);
        return QStringLiteral("The file '%1' does not exist.").arg(shown);
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("'%1' is a folder, not a file.").arg(shown);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("'%1' is not a regular file (it is a pipe, a device or a socket).").arg(shown);
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) != 0)
        return QStringLiteral("You have no permission to read '%1'.").arg(shown);
    return {};
}

QString UnrecognisedFileReason(const QString& path)
{
    const QString problem = FileAccessProblem(path);
    if (!problem.isEmpty())
        return problem;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("'%1' could not be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    const QByteArray head = file.read(CProjectFileHeader::kSize);
    QString why;
    if (head.isEmpty())
        return QStringLiteral("'%1' is empty.").arg(QDir::toNativeSeparators(path));
    if (CProjectFileHeader::hasMagic(head) && !CProjectFileHeader().fromBytes(head, &why))
        return why;
    return QStringLiteral("'%1' is not a project file.").arg(QDir::toNativeSeparators(path));
}

ETQMTFileType DetermineFileType(const QString& path)
{
    // A pipe or a device is never opened: reading it could wait for ever.
    if (!FileAccessProblem(path).isEmpty())
        return qftUnknown;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return qftUnknown;
    const QByteArray head = file.read(4096);
    if (CProjectFileHeader::hasMagic(head)) {
        CProjectFileHeader h;
        if (!h.fromBytes(head))
            return qftUnknown;
        return h.formatVersion == CProjectFileHeader::kFormatVersion ? qftCurrent : qftBV90;
    }
    if (looksLikeDxf(head))
        return qftDXF;
    file.seek(0);
    if (looksLikeStaad(file))
        return qftSTAAD;
    return qftUnknown;
}
