#pragma once
// CProjectLock: marks a project file as open, with a lock file beside it (".<file name>.lock",
// holding the process id, the host and the program's name). Another instance that opens the same
// file finds the lock and can tell the user which process holds it. A lock left behind by a
// process that has ended is taken over. Within one process the locks of one file are shared, so
// a project opened again in the same program keeps its lock while the old document goes.
#include <QString>

#include <memory>

class QLockFile;

class CProjectLock
{
public:
    enum EState {
        locked,        // this process holds the lock
        heldElsewhere, // another running process holds it (see holder())
        unavailable    // no lock can be made (a read-only folder): the file is open unmarked
    };

    // Tries to take the lock of the project file at path at once.
    explicit CProjectLock(const QString& projectPath);
    // Releases the lock (the last lock of the file in this process removes the lock file).
    ~CProjectLock();
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;

    EState state() const { return m_state; }
    // Who holds the lock when it is held elsewhere: "process 1234 of Brevant10 on host".
    const QString& holder() const { return m_holder; }
    const QString& projectPath() const { return m_project; }

    // The lock file of a project file.
    static QString lockPathOf(const QString& projectPath);

private:
    QString m_project;
    QString m_holder;
    EState m_state = unavailable;
    std::shared_ptr<QLockFile> m_file;
};
