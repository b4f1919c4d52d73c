/*
 * Loads a whole AVI into memory, walks its chunks once and decodes single frames on request.
 * open() takes size, rate and format from the headers and notes where each picture lies in m_data;
 * frame() later decodes straight from those bytes, so they stay loaded until close(). The frames
 * are found by walking the chunks, and the file's index is not used.
 */
#include "QMTCore/gui/AVIReader.h"

#include "QMTCore/LittleEndian.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

// Animations bigger than this are not read (the reader holds the file in memory).
constexpr qint64 kMaxFileBytes = qint64(1) << 31;

// Does not check bounds: callers must already know that four bytes are there.
std::uint32_t u32(const QByteArray& data, qint64 at)
{
    return littleEndian::load<std::uint32_t>(reinterpret_cast<const unsigned char*>(data.constData() + at));
}

bool isCode(const QByteArray& data, qint64 at, const char* code)
{
    return std::memcmp(data.constData() + at, code, 4) == 0;
}

} // namespace

// Clears whatever was read so far, so a refused file leaves no frames or size behind, only the
// reason.
bool CAVIReader::fail(const QString& message)
{
    close();
    m_error = message;
    return false;
}

void CAVIReader::close()
{
    m_path.clear();
    m_data.clear();
    m_frames.clear();
    m_width = m_height = 0;
    m_frameRate = 0.0;
}

bool CAVIReader::open(const QString& path)
{
    close();
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Unable to open %1: %2").arg(shown, file.errorString()));
    if (file.size() > kMaxFileBytes)
        return fail(QStringLiteral("%1 is too large to play.").arg(shown));
    m_data = file.readAll();
    const qint64 size = m_data.size();
    if (size < 12 || !isCode(m_data, 0, "RIFF") || !isCode(m_data, 8, "AVI "))
        return fail(QStringLiteral("%1 is not an AVI file.").arg(shown));
    // Bytes after the RIFF chunk are ignored. If the file is shorter than its RIFF size says, the
    // end of the data is the limit, and a chunk reaching past it counts as damage.
    const qint64 end = std::min<qint64>(size, 8 + qint64(u32(m_data, 4)));
    std::uint32_t microseconds = 0, rate = 0, scale = 0;
    bool jpeg = false;
    // Walks the chunks between at and stop, entering the lists that matter, in file order.
    bool damaged = false;
    // The lambda gets itself as a parameter because it cannot name itself. The shared damaged flag
    // ends the loops of the outer levels too.
    const auto walk = [&](auto&& self, qint64 at, qint64 stop, int depth) -> void {
        while (!damaged && at + 8 <= stop) {
            const qint64 length = u32(m_data, at + 4);
            const qint64 body = at + 8;
            if (body + length > stop) {
                damaged = true;
                return;
            }
            if (isCode(m_data, at, "LIST") && length >= 4) {
                // Other lists are skipped whole, and the depth limit bounds the recursion for
                // files with lists nested in lists.
                if (depth < 4
                    && (isCode(m_data, body, "hdrl") || isCode(m_data, body, "strl") || isCode(m_data, body, "movi")
                        || isCode(m_data, body, "rec ")))
                    self(self, body + 4, body + length, depth + 1);
            } else if (isCode(m_data, at, "avih") && length >= 40) {
                // The length test above covers the furthest read, 4 bytes at body + 36. A size too
                // big for int turns negative and is refused below.
                microseconds = u32(m_data, body);
                m_width = int(u32(m_data, body + 32));
                m_height = int(u32(m_data, body + 36));
            } else if (isCode(m_data, at, "strh") && length >= 28 && isCode(m_data, body, "vids")) {
                scale = u32(m_data, body + 20);
                rate = u32(m_data, body + 24);
                jpeg = jpeg || isCode(m_data, body + 4, "MJPG") || isCode(m_data, body + 4, "mjpg");
            } else if (isCode(m_data, at, "strf") && length >= 20) {
                jpeg = jpeg || isCode(m_data, body + 16, "MJPG") || isCode(m_data, body + 16, "mjpg");
            } else if (m_data.at(at + 2) == 'd' && (m_data.at(at + 3) == 'c' || m_data.at(at + 3) == 'b')) {
                // Matches codes such as 00dc and 00db, whatever the stream number. The offset
                // counts from the start of the file.
                m_frames.push_back({body, std::uint32_t(length)});
            }
            // Chunks start at even distances: after a body of 1001 bytes the next one begins 1002
            // further on.
            at = body + length + (length & 1);
        }
    };
    walk(walk, 12, end, 0);
    if (damaged)
        return fail(QStringLiteral("%1 is cut short or damaged.").arg(shown));
    if (!jpeg)
        return fail(QStringLiteral("%1 does not hold JPEG frames.").arg(shown));
    if (m_width <= 0 || m_height <= 0 || m_frames.empty())
        return fail(QStringLiteral("%1 holds no pictures.").arg(shown));
    // Prefers the stream's exact ratio, 30 / 1 = 30; the header's 33333 microseconds would give
    // about 30.0003.
    if (scale > 0 && rate > 0)
        m_frameRate = double(rate) / double(scale);
    else if (microseconds > 0)
        m_frameRate = 1e6 / double(microseconds);
    else
        m_frameRate = 15.0;
    // Set last, because isOpen() goes by the path.
    m_path = path;
    return true;
}

QImage CAVIReader::frame(int i) const
{
    if (i < 0 || i >= frameCount())
        return {};
    const FrameEntry& e = m_frames[size_t(i)];
    return QImage::fromData(
        QByteArrayView(reinterpret_cast<const uchar*>(m_data.constData() + e.offset), qsizetype(e.size)), "JPG");
}
