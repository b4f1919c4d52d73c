/*
 * Builds a motion-JPEG AVI in three stages that share one open file. InitEngine checks the
 * settings and writes the headers with placeholders for the totals, AddFrame encodes a picture,
 * appends it as a chunk and notes its place in m_index, and ReleaseEngine appends the index, seeks
 * back to patch the totals and commits. Name, rate and picture size have to be set before
 * InitEngine and left alone until release, because the headers are written from them once. A
 * failure in InitEngine or AddFrame goes through fail(), which drops the file, so frames are
 * refused until InitEngine succeeds again.
 */
#include "QMTCore/gui/AVIGenerator.h"

#include "QMTCore/LittleEndian.h"
#include "QMTCore/SafeFileDevice.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QWidget>

#include <limits>

namespace {

// The layout of the headers written by InitEngine (byte offsets from the start of the file).
constexpr std::int64_t kRiffSize = 4;
// These offsets depend on the sequence of writes in InitEngine: a field added or dropped there
// shifts all that follow it, and ReleaseEngine would then patch the wrong bytes.
constexpr std::int64_t kMaxBytesPerSecond = 36;
constexpr std::int64_t kTotalFrames = 48;
constexpr std::int64_t kSuggestedBuffer = 60;
constexpr std::int64_t kStreamSuggestedBuffer = 144;
constexpr std::int64_t kStreamLength = 140;
constexpr std::int64_t kMoviSize = 216;
// Where the 'movi' list's own four characters are: index offsets count from there.
constexpr std::int64_t kMoviStart = 220;
constexpr std::int64_t kHeaderBytes = 224;

// The same bit for two places: kHasIndex goes into the flags of the main header, kKeyFrame into
// each index entry, since a JPEG frame decodes without its neighbours.
constexpr std::uint32_t kHasIndex = 0x10;
constexpr std::uint32_t kKeyFrame = 0x10;

// Room for the index and the list headers on top of the frames: a file must stay within the 4 GB
// the 32-bit sizes of the format can count.
constexpr std::int64_t kMaxFileBytes = std::int64_t(std::numeric_limits<std::uint32_t>::max()) - (1 << 20);

// Collects a header, chunk or index in memory so that it reaches the file in one write, with
// numbers stored low byte first as RIFF has them.
struct Bytes
{
    QByteArray data;

    // Reads exactly four characters, so a shorter code needs its padding space, as in "AVI ".
    void fourcc(const char* code) { data.append(code, 4); }
    void u32(std::uint32_t v)
    {
        unsigned char b[4];
        littleEndian::store(v, b);
        data.append(reinterpret_cast<const char*>(b), 4);
    }
    void u16(std::uint16_t v)
    {
        unsigned char b[2];
        littleEndian::store(v, b);
        data.append(reinterpret_cast<const char*>(b), 2);
    }
};

} // namespace

// Defined here because the header only forward-declares CSafeFileDevice, and unique_ptr needs the
// complete type to delete it.
CAVIGenerator::CAVIGenerator() = default;

CAVIGenerator::~CAVIGenerator()
{
    Abandon();
}

void CAVIGenerator::SetBitmapHeader(const QWidget* view)
{
    if (view)
        SetBitmapHeader(view->width(), view->height());
    else
        SetBitmapHeader(0, 0);
}

void CAVIGenerator::SetBitmapHeader(int width, int height)
{
    m_header = BitmapHeader();
    // 642 becomes 640, and a width under 4 becomes 0, which leaves the header empty so that
    // InitEngine returns -3. With a multiple of 4 a row takes exactly width x 3 bytes, 1920 for
    // 640, with no padding; AddFrame relies on that.
    width -= width % 4;
    if (width <= 0 || height <= 0)
        return;
    m_header.width = width;
    m_header.height = height;
    m_header.sizeImage = std::int64_t(width) * height * 3;
}

// Callers pair this with a code through the comma operator: the false is dropped and the negative
// number returned. Their message takes m_file->errorString() before the call, so it is complete
// when the file is reset here.
bool CAVIGenerator::fail(const QString& message)
{
    m_error = message;
    m_failed = true;
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    return false;
}

int CAVIGenerator::InitEngine()
{
    // Drops a file still being written, then clears the index and counters, since the offsets of
    // new frames are worked out from them.
    Abandon();
    m_failed = false;
    m_error.clear();
    m_index.clear();
    m_largestFrame = 0;
    m_moviBytes = 0;
    if (m_path.isEmpty())
        return fail(QStringLiteral("No file name was given for the animation.")), -1;
    if (m_rate <= 0)
        return fail(QStringLiteral("The frame rate of the animation must be above 0.")), -2;
    if (m_header.width <= 0 || m_header.height <= 0)
        return fail(QStringLiteral("The animation has no picture size.")), -3;
    m_file = std::make_unique<CSafeFileDevice>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Unable to create the animation file %1: %2")
                        .arg(QDir::toNativeSeparators(m_path), m_file->errorString())),
               -4;
    const std::uint32_t w = std::uint32_t(m_header.width), h = std::uint32_t(m_header.height);
    Bytes b;
    b.fourcc("RIFF");
    b.u32(0); // patched
    b.fourcc("AVI ");
    b.fourcc("LIST");
    // Bytes from 'hdrl' to the LIST of 'movi', file offsets 20 to 212. The 116 of the inner list
    // covers 96 to 212 in the same way.
    b.u32(192);
    b.fourcc("hdrl");
    b.fourcc("avih");
    b.u32(56);
    // Rounded down, so 30 frames per second give 33333; the stream header below keeps the rate
    // exact, as m_rate over a scale of 1.
    b.u32(std::uint32_t(1000000 / m_rate)); // microseconds per frame
    b.u32(0);                               // bytes per second (patched)
    b.u32(0);                               // padding granularity
    b.u32(kHasIndex);
    b.u32(0); // total frames (patched)
    b.u32(0); // initial frames
    b.u32(1); // streams
    b.u32(0); // suggested buffer (patched)
    b.u32(w);
    b.u32(h);
    for (int i = 0; i < 4; ++i)
        b.u32(0);
    b.fourcc("LIST");
    b.u32(116);
    b.fourcc("strl");
    b.fourcc("strh");
    b.u32(56);
    b.fourcc("vids");
    b.fourcc("MJPG");
    b.u32(0); // flags
    b.u16(0); // priority
    b.u16(0); // language
    b.u32(0); // initial frames
    b.u32(1); // scale
    b.u32(std::uint32_t(m_rate));
    b.u32(0);           // start
    b.u32(0);           // length (patched)
    b.u32(0);           // suggested buffer (patched)
    b.u32(0xFFFFFFFFu); // quality: the default
    b.u32(0);           // sample size: frames differ in size
    b.u16(0);
    b.u16(0);
    b.u16(std::uint16_t(std::min<std::uint32_t>(w, 0xFFFF)));
    b.u16(std::uint16_t(std::min<std::uint32_t>(h, 0xFFFF)));
    b.fourcc("strf");
    b.u32(40);
    b.u32(40);
    b.u32(w);
    b.u32(h);
    b.u16(1);
    b.u16(24);
    b.fourcc("MJPG");
    b.u32(std::uint32_t(std::min<std::int64_t>(m_header.sizeImage, std::numeric_limits<std::uint32_t>::max())));
    for (int i = 0; i < 4; ++i)
        b.u32(0);
    b.fourcc("LIST");
    // Counts only the four characters of 'movi' until the size of the frames is known.
    b.u32(4); // patched
    b.fourcc("movi");
    Q_ASSERT(b.data.size() == kHeaderBytes);
    if (m_file->write(b.data) != b.data.size())
        return fail(QStringLiteral("Unable to write the animation file %1: %2")
                        .arg(QDir::toNativeSeparators(m_path), m_file->errorString())),
               -5;
    return 0;
}

int CAVIGenerator::AddFrame(const unsigned char* bits)
{
    if (!m_file || m_failed) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The animation file is not open.");
        return -1;
    }
    // The caller's buffer must hold m_header.sizeImage bytes and stay valid during the call.
    if (!bits)
        return fail(QStringLiteral("Frame %1 of the animation has no picture.").arg(frames() + 1)), -2;
    // Bottom-up rows of blue, green and red bytes, as read from the frame buffer.
    const QImage picture =
        QImage(bits, m_header.width, m_header.height, m_header.width * 3, QImage::Format_BGR888).mirrored(false, true);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(m_quality);
    if (!writer.write(picture))
        return fail(QStringLiteral("Unable to encode frame %1 of the animation as JPEG: %2")
                        .arg(frames() + 1)
                        .arg(writer.errorString())),
               -3;
    // Code and length take 8 bytes, and an odd picture gets a pad byte: 1001 bytes of JPEG make a
    // chunk of 1010. The length field and the index still say 1001.
    const std::int64_t chunk = 8 + jpeg.size() + (jpeg.size() & 1);
    // Includes the index as it would be with this frame, 16 bytes an entry, so that ReleaseEngine
    // still has room to write it.
    if (kHeaderBytes + m_moviBytes + chunk + 16 * std::int64_t(m_index.size() + 1) > kMaxFileBytes)
        return fail(QStringLiteral("The animation file %1 would be larger than 4 GB.")
                        .arg(QDir::toNativeSeparators(m_path))),
               -4;
    Bytes b;
    b.fourcc("00dc");
    b.u32(std::uint32_t(jpeg.size()));
    b.data.append(jpeg);
    if (jpeg.size() & 1)
        b.data.append('\0');
    if (m_file->write(b.data) != b.data.size())
        return fail(QStringLiteral("Unable to write the animation file %1: %2")
                        .arg(QDir::toNativeSeparators(m_path), m_file->errorString())),
               -5;
    // The first frame gets 224 - 220 + 0 = 4, the second 4 plus the first chunk. The entry is made
    // only after the write succeeded, and before m_moviBytes moves on to the next chunk.
    m_index.push_back({std::uint32_t(kHeaderBytes - kMoviStart + m_moviBytes), std::uint32_t(jpeg.size())});
    m_moviBytes += chunk;
    m_largestFrame = std::max(m_largestFrame, std::uint32_t(jpeg.size()));
    return 0;
}

// Leaves the file position just after the patched value, so anything to be appended must be
// written before the first call.
bool CAVIGenerator::writeAt(std::int64_t position, std::uint32_t value)
{
    unsigned char b[4];
    littleEndian::store(value, b);
    return m_file->seek(position) && m_file->write(reinterpret_cast<const char*>(b), 4) == 4;
}

bool CAVIGenerator::ReleaseEngine()
{
    if (!m_file) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The animation file is not open.");
        return false;
    }
    Bytes index;
    index.fourcc("idx1");
    index.u32(std::uint32_t(16 * m_index.size()));
    for (const IndexEntry& e : m_index) {
        index.fourcc("00dc");
        index.u32(kKeyFrame);
        index.u32(e.offset);
        index.u32(e.size);
    }
    const std::int64_t end = kHeaderBytes + m_moviBytes + index.data.size();
    const std::uint32_t count = std::uint32_t(m_index.size());
    // Average chunk, rounded down, times the rate: 10 frames taking 10100 bytes at 25 per second
    // give 1010 x 25 = 25250. Without frames it is 0, which avoids a division by zero.
    const std::uint32_t perSecond =
        count ? std::uint32_t(std::min<std::int64_t>(m_moviBytes / count * m_rate, 0xFFFFFFFFll)) : 0;
    // The index must come first, while the position is still at the end of the frames. The RIFF
    // size leaves out its own 8-byte header, and the first step that fails skips the rest and the
    // commit.
    const bool written = m_file->write(index.data) == index.data.size() && writeAt(kRiffSize, std::uint32_t(end - 8))
        && writeAt(kMaxBytesPerSecond, perSecond) && writeAt(kTotalFrames, count)
        && writeAt(kSuggestedBuffer, m_largestFrame + 8) && writeAt(kStreamLength, count)
        && writeAt(kStreamSuggestedBuffer, m_largestFrame + 8) && writeAt(kMoviSize, std::uint32_t(4 + m_moviBytes));
    if (!written || !m_file->commit()) {
        m_error = QStringLiteral("Unable to write the animation file %1: %2")
                      .arg(QDir::toNativeSeparators(m_path), m_file->errorString());
        m_file.reset();
        return false;
    }
    m_file.reset();
    return true;
}

// Keeps m_index, so frames() still gives the old count until the next InitEngine.
void CAVIGenerator::Abandon()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}
