#pragma once
// The templates of the program's windows over the one project document. Opening a file through a
// template makes the document and no window: the windows are opened by the main frame.
#include "shell/MultiDocTemplate.h"

class CBVDocument;

class CBVMultiDocTemplate : public CMultiDocTemplate
{
public:
    using CMultiDocTemplate::CMultiDocTemplate;

    // Creates the document. With a path the file is read (a wait cursor meanwhile) and becomes
    // the document's path and a recent file; null when reading fails. Without a path the document
    // gets the default title, is embedded when it is not to be made visible, and is set up as a
    // new project (null on failure). Returns the document.
    virtual CBVDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    // Untitled documents made so far (numbers the default titles).
    int untitledCount() const { return m_untitledCount; }

protected:
    virtual CBVDocument* CreateNewDocument();
    void SetDefaultTitle(CBVDocument* document);

private:
    int m_untitledCount = 0;
};
