#pragma once
// The File menu's commands of the frame: Save, Save As, Close, Exit, and the enabling of Print and
// Print Preview (which the views run); and what the frame does when a project starts, opens and
// closes. New, Open and the recent files are the application's; the
// drawings' import and export are the DXF family's.
#include "shell/commands/FrameCommands.h"
#include "toolkit/core/WinTypes.h"

#include <QString>

class CFileCommands : public CFrameCommands
{
public:
    explicit CFileCommands(CMainFrame& frame);

    // Save and Save As: forwarded to the current document; nothing without one.
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    // Exit: closes the main window as WM_CLOSE does; when it closed, the event loop ends with 0.
    void OnAppExit();

    // ---- The project's life in the frame.
    // A new project (after File New and after a batch project load): the windows and bars start
    // afresh.
    void resetForNewProject();
    // After a project was read: the bars, the prototypes and the title follow it.
    void projectOpened();
    // The project was closed: its windows close and the bars forget it.
    void projectClosed();
    // The prototype filters and the bars forget the project.
    void resetWindowFilters();
    // Timed recovery copies as the Files preferences say: on, and every so many minutes, or off.
    void applyTimedBackups();
    // WM_SAVE_PROJECT_COPY: saves the open, changed project under the path (wParam, a QString*)
    // and puts the project's own path in the buffer (lParam); 0 when nothing was saved.
    LRESULT OnSaveProjectCopy(WPARAM path, LPARAM buffer);
    // WM_START_NEW_PROJECT: closes the project (unless the user keeps it) and starts a new one.
    LRESULT OnStartNewProject(WPARAM, LPARAM);
    // The frame title of a project path: "<path> - Brevant - <version>", shortened in the middle
    // of a long path.
    static QString projectTitle(const QString& path, const QString& version);
};
