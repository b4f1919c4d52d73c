#pragma once
// CAVIReader: reads back the motion-JPEG animations that CAVIGenerator writes (and other AVI files
// of JPEG frames): the picture size, the frame rate and every frame. The movie player plays with
// it. A file that is not such an AVI (or is cut short) does not open, with a reason.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

class CAVIReader
{
public:
    // Reads the file's headers and the places of its frames (the frames themselves are decoded on
    // demand); false, with errorMessage() saying why, when it is not a readable animation.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return !m_path.isEmpty(); }
    const QString& fileName() const { return m_path; }

    int frameCount() const { return int(m_frames.size()); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Frames per second (the stream's rate over its scale); above 0 in an open file.
    double frameRate() const { return m_frameRate; }
    // Frame i (from 0) as a picture; a null image outside or when it cannot be decoded.
    QImage frame(int i) const;

    QString errorMessage() const { return m_error; }

private:
    bool fail(const QString& message);

    struct FrameEntry
    {
        qint64 offset;
        quint32 size;
    };

    QString m_path;
    QString m_error;
    QByteArray m_data;
    std::vector<FrameEntry> m_frames;
    int m_width = 0;
    int m_height = 0;
    double m_frameRate = 0.0;
};
