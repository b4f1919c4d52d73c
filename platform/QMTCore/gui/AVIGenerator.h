#pragma once
// CAVIGenerator: writes an animation as a RIFF/AVI file of motion-JPEG frames, one frame at a
// time, as the graphic view records it. The caller sets the frame rate, the picture size (from a
// window's client area) and the file name, starts the writer (InitEngine), adds the frames and
// releases the writer. The file is written aside and put in place only when ReleaseEngine
// finishes it: a writer released after a failure, abandoned or destroyed unfinished leaves no
// file behind (and an older file of that name as it was).
//
// Frames come as a device-independent bitmap would hold them: rows from the bottom up, three
// bytes per pixel in the order blue, green, red, width x height of the header.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CSafeFileDevice;
class QWidget;

class CAVIGenerator
{
public:
    // The picture of each frame (the bitmap header's fields that matter here).
    struct BitmapHeader
    {
        int width = 0;
        int height = 0;
        int bitCount = 24;
        // width x height x 3 bytes.
        std::int64_t sizeImage = 0;
    };

    CAVIGenerator();
    ~CAVIGenerator();
    CAVIGenerator(const CAVIGenerator&) = delete;
    CAVIGenerator& operator=(const CAVIGenerator&) = delete;

    void SetRate(int framesPerSecond) { m_rate = framesPerSecond; }
    int rate() const { return m_rate; }
    // The picture size: a window's client area, or a size; the width is cut down to a multiple of
    // 4 pixels (rows of whole words, as bitmaps have them). A size not above 0 leaves no size.
    void SetBitmapHeader(const QWidget* view);
    void SetBitmapHeader(int width, int height);
    const BitmapHeader& GetBitmapHeader() const { return m_header; }
    void SetFileName(const QString& path) { m_path = path; }
    const QString& fileName() const { return m_path; }
    // JPEG quality of the frames, 1 to 100 (90 unless set).
    void SetQuality(int quality) { m_quality = quality; }

    // Opens the file and writes the headers: 0 when the writer is ready, negative on failure
    // (GetLastErrorMessage says why).
    int InitEngine();
    // Adds one frame (see above): 0 when it was written, negative on failure.
    int AddFrame(const unsigned char* bits);
    // Finishes the file (totals and index) and puts it in place. False, with nothing left on disk,
    // when the writer failed before, was never started or cannot finish.
    bool ReleaseEngine();
    // Drops the file being written: nothing is left on disk.
    void Abandon();

    // The frames written so far.
    int frames() const { return int(m_index.size()); }
    QString GetLastErrorMessage() const { return m_error; }

private:
    bool fail(const QString& message);
    bool writeAt(std::int64_t position, std::uint32_t value);

    struct IndexEntry
    {
        std::uint32_t offset;
        std::uint32_t size;
    };

    int m_rate = 0;
    int m_quality = 90;
    BitmapHeader m_header;
    QString m_path;
    QString m_error;
    std::unique_ptr<CSafeFileDevice> m_file;
    bool m_failed = false;
    std::vector<IndexEntry> m_index;
    std::uint32_t m_largestFrame = 0;
    std::int64_t m_moviBytes = 0;
};
