/*
 * Makes a project document and either fills it from a file or sets it up as a new project. A
 * unique_ptr holds it until the last line, so a failed step destroys it and returns null; only
 * success releases the pointer to the caller.
 */
#include "shell/BVMultiDocTemplate.h"

#include "shell/BVDocument.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <memory>
#include <new>

constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61700;

CBVDocument* CBVMultiDocTemplate::CreateNewDocument()
{
    return new (std::nothrow) CBVDocument;
}

void CBVMultiDocTemplate::SetDefaultTitle(CBVDocument* document)
{
    QString title = GetDocString(fileNewName);
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    // The count rises only after OnNewDocument succeeds: the first title ends in 1, and a failed
    // attempt leaves its number for the next one.
    document->SetTitle(title + QString::number(m_untitledCount + 1));
}

CBVDocument* CBVMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    std::unique_ptr<CBVDocument> document(CreateNewDocument());
    if (!document) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (!path.isEmpty()) {
        BOOL opened = FALSE;
        {
            const CWaitCursor wait;
            opened = document->OnOpenDocument(path);
        }
        if (!opened)
            return nullptr;
        // Reading names the document itself (a STAAD input becomes a project of its own name);
        // the name asked for stands only where it did not.
        if (document->GetPathName().isEmpty())
            document->SetPathName(path, true);
    } else {
        // Title and embedded flag are set first, so they already stand while OnNewDocument runs.
        SetDefaultTitle(document.get());
        if (!makeVisible)
            document->setEmbedded(true);
        if (!document->OnNewDocument())
            return nullptr;
        ++m_untitledCount;
    }
    return document.release();
}
