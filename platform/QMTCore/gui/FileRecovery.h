#pragma once
// Recovery copies of the open project. While a project is open the object asks the main window,
// at a fixed interval, to write the project to its recovery copy: it sends WM_SAVE_PROJECT_COPY
// with
//     wParam  const QString*  the path of the copy to write,
//     lParam  QString*        a buffer the window fills with the project's own path (empty for an
//                             untitled project),
// and the window answers 1 when it wrote the copy, 0 when it did not (a saved, unmodified project
// needs no copy). The copy is removed when the project is saved or closed and when the object
// ends with the program; a copy that outlives its process is a crash's leftover, which the next
// start finds with CrashFileExists.
//
// Copies live in the user's private recovery folder under unique names (see CrashFile.h), one
// per open project and process; the process holds a lock beside its copy so that another
// instance never takes it for a leftover. The interval is read below the registry location given
// at construction ("RecoveryMinutes", 5 when absent or out of range, 0 = no timed copies, at most what a timer
// can wait for, some 24 days).
#include "toolkit/core/Message.h"

#include <QString>
#include <memory>

class QLockFile;
class QTimer;

class CFileRecovery
{
public:
    CFileRecovery(const QString& registryLocation, HWND target, const QString& extension);
    ~CFileRecovery();
    CFileRecovery(const CFileRecovery&) = delete;
    CFileRecovery& operator=(const CFileRecovery&) = delete;

    // A new project record: the copy of the previous project is removed and the next copy gets a
    // new name. The timer is left as it is.
    void newRegistry();
    // A new, untitled project: a new record, and copies start.
    void newProject();
    // A project read from a file (by default the core library's current project file path): a new
    // record named after it, and copies start.
    void openProject(const QString& projectPath);
    void openProject();
    // The project was saved: its copy is no longer needed.
    void projectWasSaved();
    // The project was closed: its copy is removed and copies stop.
    void closeProject();

    // One round of the timer now: asks for a copy unless copies are stopped, one is being written
    // or a progress dialog is up. True when the window wrote the copy.
    bool saveCopyNow();

    // Whether copies are being made (between a new or opened project and its closing).
    bool isActive() const { return m_active; }
    // Milliseconds between copies; 0 stops the timer but leaves saveCopyNow working.
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    // The path of the current copy (empty before the first copy of a record); whether it exists.
    QString copyPath() const { return m_copyPath; }
    bool hasCopy() const;
    // The project path the window reported with the last copy.
    QString copyProjectPath() const { return m_projectPath; }

private:
    bool reserveName();
    void dropCopy();
    void startTimer();

    QString m_registry;
    HWND m_target;
    QString m_extension;
    QString m_title;
    QString m_copyPath;
    QString m_projectPath;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QTimer> m_timer;
    int m_interval = 0;
    bool m_active = false;
    bool m_busy = false;
};
