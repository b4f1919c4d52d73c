#pragma once
// CSafeFile: a file that replaces its target only when it is whole on the disk.
//
// open() creates a new file with a unique name beside the target (same folder, so the final
// rename stays on one file system): the target's file name followed by ".~brevant-", a random
// tag and ".tmp" ("Frame.bvp.~brevant-1x9k2c.tmp"), plainly ours and telling whose file it would
// have become. Its writer holds a lock on it (flock) until it is renamed or removed, so a new file
// that nobody holds was left by a writer that ended before it finished (the program was killed,
// the machine stopped): staleTemporariesOf() finds those. Every write is checked; commit() syncs
// the file to the disk, closes it, reads back its length, lets the caller check its contents, and
// only then renames it over the target and syncs the folder. Any failure on the way removes the
// new file and leaves the target exactly as it was, with the reason in errorString(): no space on
// the disk, no permission, a read-only folder or file, a missing folder, a disk error.
//
// The new file takes the permissions of the file it replaces; a target that is a symbolic link is
// replaced through it (the link stays).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CSafeFile
{
public:
    explicit CSafeFile(const QString& target);
    // Abandons the new file unless commit() succeeded.
    ~CSafeFile();
    CSafeFile(const CSafeFile&) = delete;
    CSafeFile& operator=(const CSafeFile&) = delete;

    // Creates the new file beside the target; false (with the reason) when it cannot.
    bool open();
    bool isOpen() const { return m_fd >= 0; }
    // Writes count bytes at pos of the new file; false (with the reason) when the disk took less.
    bool writeAt(std::int64_t pos, const char* bytes, std::int64_t count);

    // Checks a complete new file before it replaces the target: given its path, answers an empty
    // text when the contents are right, else what is wrong.
    using ContentCheck = std::function<QString(const QString& path)>;
    // Puts the new file in place of the target once it is on the disk, exactly size bytes long and
    // passes check. False (the target untouched, the new file removed) on any failure.
    bool commit(std::int64_t size, const ContentCheck& check = {});
    // Removes the new file; the target stays as it was.
    void abandon();

    const QString& target() const { return m_target; }
    // Why the last open, write or commit failed (empty when nothing failed).
    const QString& errorString() const { return m_error; }

    // A stand-in for a failing disk in tests. Before each step the fault is asked; it answers 0 to
    // go on, an errno value for the step to fail with, or kDropBytes for a write that reports
    // success but puts nothing on the disk (as a device that loses data without saying so).
    enum class Step { Create, Write, Sync, Rename };
    static constexpr int kDropBytes = -1;
    using Fault = std::function<int(Step step, std::int64_t pos, std::int64_t count)>;
    static void setFaultForTests(Fault fault);

    // The user's text for a system error code met while saving the file at path.
    static QString reasonOf(int errorCode, const QString& path);

    // Whether a file name is that of a new file written for the target file name (both without
    // their folder).
    static bool isTemporaryName(const QString& fileName, const QString& targetFileName);
    // The new files of the target, beside it, that no writer holds any more: left by writes that
    // never finished. Only files named as ours, regular, unlocked and not written to in the last
    // seconds (a writer takes its lock just after it creates the file) are answered; the newest
    // first.
    static QStringList staleTemporariesOf(const QString& target);
    // The same for every target in a folder (a folder of the program's own files).
    static QStringList staleTemporariesIn(const QString& folder);

private:
    bool fail(int errorCode);
    bool fail(const QString& reason);
    void releaseLock();

    QString m_target; // the file replaced (a symbolic link resolved)
    QString m_temp;   // the new file while it exists
    QString m_error;
    int m_fd = -1;
    int m_lockFd = -1; // holds the lock on the new file until it is renamed or removed
};
