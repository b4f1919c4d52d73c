#pragma once
// CDocument: what the windows of a program show. It keeps the list of its views (not owned: each
// view belongs to its window) and passes changes on to them.
#include "toolkit/core/WinTypes.h"

#include <vector>

class CObject;
class CView;
class QWidget;

class CDocument
{
public:
    CDocument();
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Attaches a view (it leaves any other document first); a view already attached stays once.
    void AddView(CView* view);
    // Detaches a view; nothing when it is not attached.
    void RemoveView(CView* view);
    const std::vector<CView*>& views() const { return m_views; }
    int viewCount() const { return int(m_views.size()); }

    // Whether the document has changes that are not saved; SetModifiedFlag marks or clears them.
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Calls OnUpdate (sender, hint, hintObject) of every view but the sender, in the order the
    // views were attached. A view that leaves the document during the round is not called after.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // Asked by a frame window that shows views of this document before it closes: FALSE keeps
    // the frame open. By default TRUE.
    virtual BOOL CanCloseFrame(QWidget* frame);
    // Called after a view was attached or detached.
    virtual void OnChangedViewList();
    // A view that is being destroyed leaves its document (from ~CView). The view is half torn
    // down by then: the document must not let anything reach the windows from here. By default
    // as RemoveView; a document whose reaction does reach them defers it.
    virtual void OnViewDestroyed(CView* view);

private:
    std::vector<CView*> m_views;
    bool m_modified = false;
};
