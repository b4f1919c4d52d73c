/*
 * Keeps a document's list of views in step with the document pointer inside each view, and passes
 * updates round that list.
 */
#include "toolkit/Document.h"

#include "toolkit/View.h"

#include <algorithm>

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The views outlive the document, so their pointers are cleared.
    for (CView* view : m_views)
        view->m_document = nullptr;
}

BOOL CDocument::CanCloseFrame(QWidget*)
{
    return TRUE;
}

void CDocument::AddView(CView* view)
{
    if (!view || view->m_document == this)
        return;
    // Leaving the old document first keeps a view in one list at a time.
    if (view->m_document)
        view->m_document->RemoveView(view);
    m_views.push_back(view);
    view->m_document = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_document = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A copy: a view may close (and leave) while it updates.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        // Membership is checked in the live list before the pointer is used, since an earlier
        // view's update may have removed this one.
        if (view == sender || std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            continue;
        view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::OnChangedViewList()
{
}

void CDocument::OnViewDestroyed(CView* view)
{
    RemoveView(view);
}
