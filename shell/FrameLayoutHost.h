#pragma once
// The main frame as the window layout record sees it: its display, its placement and its graphic
// windows.
#include "shell/WindowLayout.h"

class CMainFrame;

class CFrameLayoutHost : public CWindowLayout::Host
{
public:
    explicit CFrameLayoutHost(CMainFrame& frame) : m_frame(frame) {}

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
    // The frame opens no graphic windows yet: it has none to record and opens none from a record.
    int graphicViewCount() const override { return 0; }
    CWindowLayout::View* graphicView(int) override { return nullptr; }
    int documentViewCount() const override { return 0; }
    CWindowLayout::View* openGraphicWindow() override { return nullptr; }
    void takePrototypeFilter(CWindowLayout::View*) override {}
    void closeWindow(CWindowLayout::View*) override {}
    void maximiseWindow(CWindowLayout::View*) override {}

private:
    CMainFrame& m_frame;
};
