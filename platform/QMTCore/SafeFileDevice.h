#pragma once
// CSafeFileDevice: a CSafeFile that writers use as a QIODevice (text streams, picture writers,
// parts written in pieces), the program's one way to write a file the user sees: reports,
// exports, logs, pictures and animations.
//
// open(WriteOnly) creates the new file beside the target; write() and seek() go to it (through a
// buffer of its own, every run of bytes that reaches the disk checked); commit() puts it in place
// of the target once it is whole on the disk. The first failure sticks: later writes fail,
// commit() answers false, the target is left exactly as it was and errorString() says why (no
// space on the disk, no permission, a read-only disk...). A device destroyed or closed without
// commit() leaves the target alone.
//
// Unlike QSaveFile, a failure of the last bytes to reach the disk is never lost: QSaveFile
// answers success for a file cut short when the disk fills as it closes.
#include "QMTCore/SafeFile.h"

#include <QByteArray>
#include <QIODevice>

class CSafeFileDevice : public QIODevice
{
public:
    explicit CSafeFileDevice(const QString& target);
    ~CSafeFileDevice() override;
    CSafeFileDevice(const CSafeFileDevice&) = delete;
    CSafeFileDevice& operator=(const CSafeFileDevice&) = delete;

    // Write-only (Text allowed: nothing is translated); false, with the reason, when the new file
    // cannot be created.
    bool open(OpenMode mode) override;
    // Abandons the new file, as cancelWriting().
    void close() override;
    // Puts the new file in place of the target; false (the target untouched) when anything
    // failed on the way. The check, when given, sees the complete new file first.
    bool commit(const CSafeFile::ContentCheck& check = {});
    // Abandons the new file; the target stays as it was.
    void cancelWriting();

    // The file that commit() replaces.
    QString fileName() const { return m_file.target(); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_length; }
    bool seek(qint64 pos) override;

    // Writes bytes to the target at once: open, write, commit. An empty answer on success, else
    // why the file could not be written (the target then left as it was).
    static QString writeWhole(const QString& target, const QByteArray& bytes);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 count) override;

private:
    bool flushBuffer();
    bool failed();

    CSafeFile m_file;
    QByteArray m_buffer; // bytes not yet on the disk, to go at m_bufferAt
    qint64 m_bufferAt = 0;
    qint64 m_length = 0; // the file's length so far
    bool m_failed = false;
};
