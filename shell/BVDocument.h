#pragma once
// CBVDocument: the one open project. It holds no model data itself (the model lives in the data
// library and the controller); it is the anchor of the windows and the way files are opened and
// saved. Reading, saving and closing go through the controller; the analysis engine's background
// work is stopped around each of them.
//
// Saving never loses the file on disk: the controller writes a new file beside the target and
// puts it in place only when it is on the disk and reads back whole. A save that did not put the
// project into the file is reported with its reason and leaves the project unsaved.
//
// The project file is locked while it is open (CProjectLock): another instance that opens it is
// told which process has it open, and opens it only when the user agrees.
#include "BVFile/QMTFileType.h"
#include "toolkit/Document.h"

#include <QString>

#include <cstdint>
#include <memory>

class CProjectLock;

class CBVDocument : public CDocument
{
public:
    CBVDocument();
    ~CBVDocument() override;
    // Makes this document the current one again (a document made for a file that could not be
    // read leaves the one before it current).
    void makeCurrent();

    // The current document (set by the constructor, cleared by the destructor and by File New
    // and Open); null when none.
    static CBVDocument* current();
    static void clearCurrent();

    // The file kind the next save writes (qftCurrent unless the Save As dialog chose another);
    // reset to qftCurrent by a new document, a project read and Save.
    static ETQMTFileType fileTypeToSave();
    static void setFileTypeToSave(ETQMTFileType kind);

    // A new, empty project: the frame's title becomes "Brevant - <version>", the document is
    // marked modified and the current project file path is cleared.
    virtual BOOL OnNewDocument();
    // Reads the project file (project formats, STAAD input, DXF drawings); TRUE when read.
    virtual BOOL OnOpenDocument(const QString& path);
    // Writes the project to the path; TRUE when the file at the path holds the project.
    virtual BOOL OnSaveDocument(const QString& path);
    // Asks to save a modified, unsaved project before it closes; FALSE keeps it open.
    virtual BOOL SaveModified();
    // The last view gone closes the project; when it went by being destroyed, once the
    // destruction is over (never from a view's destructor).
    void OnChangedViewList() override;
    void OnViewDestroyed(CView* view) override;
    // One of several graphic windows closes alone; the last one closes the project, when the
    // project agrees (ConfirmCloseProject).
    BOOL CanCloseFrame(QWidget* frame) override;

    const QString& GetPathName() const { return m_pathName; }
    // The path of the project's file (its title the file name); with addToMru it joins the
    // recent-file list.
    void SetPathName(const QString& path, bool addToMru = true);
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    // Saves to the path (with replace it becomes the document's path); TRUE when saved.
    BOOL DoSave(const QString& path, bool replace = true);
    // Saves to the document's own path.
    BOOL DoFileSave();

    // Save: a project with a file of the current format is written to it, any other asks for a
    // name (Save As).
    virtual void OnFileSave();
    // Save As: asks for a name until a save succeeds or the user cancels.
    virtual void OnFileSaveAs();

    // An import that put another project in place of the one the document's file holds (STAAD
    // input read into the open project) leaves that project without a file: the document lets go
    // of the file, so that Save asks for a name as for a new project and the file keeps what it
    // holds. Nothing happens while the project is the file's (or has no file).
    void letGoOfReplacedFile();

    // The views leave the document without closing the project (the controller holds another
    // project already).
    void releaseViews();
    // Closes the project: the windows go, the controller forgets the project, the frame's bars
    // reset. The document stays the current one, marked closed.
    void closeProject();

    // The project has a file of the current format: Save writes it without asking for a name.
    bool isNamed() const { return m_named; }
    void setNamed(bool named) { m_named = named; }
    // The project was closed: no save prompt, no windows.
    bool isClosed() const { return m_closed; }
    bool isEmbedded() const { return m_embedded; }
    void setEmbedded(bool embedded) { m_embedded = embedded; }

    // The name Save As proposes for a project without a file: its title with the characters a
    // file name cannot hold replaced by hyphens, else "untitled.bvp".
    static QString proposedFileName(const QString& projectTitle);
    // The frame title of a saved project: "<path> - Brevant - <version>", with the middle of a
    // long path left out.
    static QString savedProjectTitle(const QString& path, const QString& version);

private:
    // Reads the file; layoutRead tells whether its window layout was read.
    bool readProject(const QString& path, bool* layoutRead);
    // Writes the project to path; true when the file at path holds the project.
    bool saveProjectTo(const QString& path);
    // The lock of the project file at path; the user is asked before a file that another process
    // holds is opened. Null (and refused true) when the user declined.
    std::unique_ptr<CProjectLock> lockForOpening(const QString& path, bool* refused);
    // The files that saves of the project at path left beside it when they never finished (the
    // program was stopped while it saved). The newest, when it is a whole project written after
    // the file, is offered in the file's place; the others are removed.
    static void settleUnfinishedSaves(const QString& path);

    QString m_pathName;
    QString m_title;
    // The project (CProject::id) that the document's file holds: read from it or saved to it.
    std::uint32_t m_fileProject = 0;
    bool m_reading = false;
    bool m_named = false;
    bool m_closed = false;
    bool m_embedded = false;
    bool m_closing = false;
    // The lock of the project's file while it is open (null: none could be taken).
    std::unique_ptr<CProjectLock> m_lock;
    // A view is leaving from its destructor.
    bool m_viewDestroyed = false;
    // Points at the document while it lives: a deferred close finds out whether it still does.
    std::shared_ptr<CBVDocument*> m_alive = std::make_shared<CBVDocument*>(this);
};

// Closes the current project after the save prompt; true when it closed (or none was open).
BOOL CloseCurrentProject();
// Asked by a graphic window that is about to close: TRUE lets it close.
BOOL ConfirmCloseProject();
