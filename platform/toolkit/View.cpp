/*
 * Tells the document when an attached view is destroyed.
 */
#include "toolkit/View.h"

#include "toolkit/Document.h"

CView::CView() = default;

CView::~CView()
{
    if (m_document)
        m_document->OnViewDestroyed(this);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
}
