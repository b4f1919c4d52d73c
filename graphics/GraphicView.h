#pragma once
// CGraphicView: the view of a graphic window's model, result and design tabs. It keeps the
// window's own filter and repaints when the filter, the case or the document changes.
#include "QMTData/WindowFilter.h"
#include "graphics/ViewCamera.h"
#include "toolkit/View.h"

#include <QWidget>

class CGraphicView : public QWidget, public CView
{
    Q_OBJECT

public:
    explicit CGraphicView(QWidget* parent = nullptr);

    CWindowFilter& filter() { return m_filter; }
    const CWindowFilter& filter() const { return m_filter; }
    int windowType() const { return m_filter.windowType(); }
    // The window's camera: how the model is turned, panned and zoomed in it.
    CViewCamera& camera() { return m_camera; }
    const CViewCamera& camera() const { return m_camera; }

    // The filter was changed from outside (a project bar grid, a display toggle).
    virtual void onFilterChanged();
    // Draws the window again.
    virtual void refresh();
    // Shows another load case.
    virtual void setLoadCase(CLoadCase* lc);
    // Takes the settings of a saved view (CWindowFilter copy flags).
    virtual void applySavedView(const CWindowFilter& saved, int flags);
    // Fits the picture to the model, or to the selected objects only.
    virtual void zoomExtents(bool selectionOnly);
    // The view became the active one: the main window hears of it with the view's filter
    // (WM_VIEW_ACTIVE).
    virtual void OnActivateView();

    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWindowFilter m_filter;
    CViewCamera m_camera;
};
