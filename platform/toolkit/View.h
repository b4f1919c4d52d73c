#pragma once
// CView: a window that shows a document. A view attaches itself to its document (CDocument::
// AddView) and leaves it when it is destroyed; the document tells every view of a change with
// UpdateAllViews, which reaches each view's OnUpdate.
#include "toolkit/core/WinTypes.h"

class CDocument;
class CObject;

class CView
{
public:
    CView();
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    CDocument* GetDocument() const { return m_document; }

    // A change of the document: sender is the view that caused it (null: none), hint a code and
    // hintObject what goes with it (null: nothing).
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};
