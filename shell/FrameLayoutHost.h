/*
 * Adapts the main frame to the CWindowLayout::Host interface, so layout code reaches the frame and
 * its windows through virtual calls alone. Graphic windows cross that interface as
 * CWindowLayout::View pointers. The GraphicWindow objects are owned by this host and go away with
 * it, so such a pointer must not outlive it.
 */
#pragma once
// The main frame as the window layout record sees it: its display, its placement and the graphic
// windows of the project document.
#include "shell/WindowLayout.h"

#include <memory>
#include <vector>

class CGraphicView;
class CMainFrame;

class CFrameLayoutHost : public CWindowLayout::Host
{
public:
    explicit CFrameLayoutHost(CMainFrame& frame);
    // Declared here but defined elsewhere because GraphicWindow is incomplete in this header and
    // destroying its unique_ptr needs the full type.
    ~CFrameLayoutHost() override;

    int screenWidth() const override;
    int screenHeight() const override;
    int monitorCount() const override;
    CWindowLayout::Rect virtualDesktop() const override;
    bool frameMaximised() const override;
    CWindowLayout::Placement framePlacement() const override;
    void setFramePlacement(const CWindowLayout::Placement& placement) override;
    bool ignoreSavedPlacement() const override;
    int projectFileVersion() const override;
    bool designPresent() const override;
    int graphicViewCount() const override;
    CWindowLayout::View* graphicView(int n) override;
    int documentViewCount() const override;
    CWindowLayout::View* openGraphicWindow() override;
    void takePrototypeFilter(CWindowLayout::View* view) override;
    void closeWindow(CWindowLayout::View* view) override;
    void maximiseWindow(CWindowLayout::View* view) override;

private:
    class GraphicWindow;
    CWindowLayout::View* adapterFor(CGraphicView* view);

    CMainFrame& m_frame;
    std::vector<std::unique_ptr<GraphicWindow>> m_windows;
};
