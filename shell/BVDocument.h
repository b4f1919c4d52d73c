#pragma once
// CBVDocument: the one open project. It holds no model data itself (the model lives in the data
// library and the controller); it is the anchor of the windows and the way files are opened and
// saved. Reading, saving and closing go through the controller; the analysis engine's background
// work is stopped around each of them.
#include "toolkit/Document.h"
#include "toolkit/core/WinTypes.h"

#include <QString>

class CBVDocument : public CDocument
{
public:
    CBVDocument();
    virtual ~CBVDocument();
    CBVDocument(const CBVDocument&) = delete;
    CBVDocument& operator=(const CBVDocument&) = delete;

    // The current document (set by the constructor, cleared by the destructor and by File New
    // and Open); null when none.
    static CBVDocument* current();
    static void clearCurrent();

    // A new, empty project: the frame's title becomes "Brevant - <version>", the document is
    // marked modified and the current project file path is cleared.
    virtual BOOL OnNewDocument();
    // Reads the project file; TRUE when read.
    virtual BOOL OnOpenDocument(const QString& path);
    // Writes the project to the path; TRUE when saved.
    virtual BOOL OnSaveDocument(const QString& path);
    // Asks to save a modified project before it closes; FALSE keeps it open.
    virtual BOOL SaveModified();
    virtual void OnFileSave();
    virtual void OnFileSaveAs();

    // Closes the project: the document stays the current one, marked closed.
    void closeProject();

    const QString& GetPathName() const { return m_pathName; }
    // The path of the project's file; with addToMru it joins the recent-file list.
    void SetPathName(const QString& path, bool addToMru = true);
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool isEmbedded() const { return m_embedded; }
    void setEmbedded(bool embedded) { m_embedded = embedded; }
    // The project has a file of the current format: Save writes it without asking for a name.
    bool isNamed() const { return m_named; }
    void setNamed(bool named) { m_named = named; }
    // The project was closed: no save prompt, no windows.
    bool isClosed() const { return m_closed; }

private:
    bool readProject(const QString& path);

    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    bool m_embedded = false;
    bool m_named = false;
    bool m_closed = false;
};

// Closes the current project after the save prompt; true when it closed (or none was open).
BOOL CloseCurrentProject();
