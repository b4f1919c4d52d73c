/*
 * Gives the window layout code its view of the main frame and the graphic windows, translating
 * between Qt's widgets and the layout's own rectangles and show states. Each graphic view is
 * wrapped in an adapter that is made on first request and kept by the host, so the same view
 * yields the same adapter. The adapters look up their child frame afresh at each call, and the
 * host reads the list of views from the current document each time. Requests on a window therefore
 * do nothing, or return a default, when the view sits in no child frame.
 */
#include "shell/FrameLayoutHost.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/Monitors.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVDocument.h"
#include "shell/MainFrame.h"
#include "toolkit/View.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {
// Project files of this program always carry the layout record's header (older files without it
// are not read by this program).
constexpr int kProjectFileVersionWithLayoutHeader = 49;

// The frame has no window handle until its native window exists; until then the primary screen
// stands in. With no screen at all the size is 0 by 0.
QRect frameScreen(const CMainFrame& frame)
{
    const QScreen* screen = frame.windowHandle() ? frame.windowHandle()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

CWindowLayout::Rect toRect(const QRect& r)
{
    // The values go in as left, right, top, bottom, with right and bottom just past the last
    // pixel. QRect::right() would be one less: left 100 and width 800 give 900 here, not 899.
    return {r.left(), r.left() + r.width(), r.top(), r.top() + r.height()};
}
} // namespace

int CFrameLayoutHost::screenWidth() const
{
    return frameScreen(m_frame).width();
}

int CFrameLayoutHost::screenHeight() const
{
    return frameScreen(m_frame).height();
}

int CFrameLayoutHost::monitorCount() const
{
    return CMonitors::GetMonitorCount();
}

CWindowLayout::Rect CFrameLayoutHost::virtualDesktop() const
{
    return toRect(CMonitors::GetVirtualDesktopRect());
}

bool CFrameLayoutHost::frameMaximised() const
{
    return m_frame.isMaximized();
}

CWindowLayout::Placement CFrameLayoutHost::framePlacement() const
{
    CWindowLayout::Placement p;
    p.showCommand = m_frame.isMaximized() ? CWindowLayout::SW_SHOWMAXIMIZED
        : m_frame.isMinimized()           ? CWindowLayout::SW_SHOWMINIMIZED
                                          : CWindowLayout::SW_SHOWNORMAL;
    // A maximised or minimised frame reports the rectangle it returns to, not the one it covers
    // now. The current geometry serves when Qt has no normal one.
    const QRect normal = m_frame.normalGeometry().isValid() ? m_frame.normalGeometry() : m_frame.geometry();
    p.normal = toRect(normal);
    return p;
}

// The rectangle is set before the show state, so a frame that is then maximised has it to return
// to. An empty rectangle leaves the geometry alone.
void CFrameLayoutHost::setFramePlacement(const CWindowLayout::Placement& placement)
{
    const CWindowLayout::Rect& r = placement.normal;
    if (!r.isEmpty())
        m_frame.setGeometry(r.left, r.top, r.width(), r.height());
    // The show calls below would make a hidden frame visible, so it takes the geometry only and
    // the show state is dropped.
    if (!m_frame.isVisible())
        return;
    if (placement.showCommand == CWindowLayout::SW_SHOWMAXIMIZED)
        m_frame.showMaximized();
    else if (placement.showCommand == CWindowLayout::SW_SHOWMINIMIZED)
        m_frame.showMinimized();
    else
        m_frame.showNormal();
}

bool CFrameLayoutHost::ignoreSavedPlacement() const
{
    return ini.file().ignoreWindowLayout;
}

int CFrameLayoutHost::projectFileVersion() const
{
    return kProjectFileVersionWithLayoutHeader;
}

bool CFrameLayoutHost::designPresent() const
{
    return theController.designSoftwareIsPresent();
}

// ---------------------------------------------------------------------------------------------
// The graphic windows

class CFrameLayoutHost::GraphicWindow : public CWindowLayout::View
{
public:
    // The adapter only refers to the view and does not delete it.
    explicit GraphicWindow(CGraphicView* view) : m_view(view) {}
    CGraphicView* view() const { return m_view; }
    // Walks up the parents to the nearest child frame; null when the view is not inside one.
    CGraphicWindowChildFrame* frame() const
    {
        for (QWidget* w = m_view->parentWidget(); w; w = w->parentWidget())
            if (auto* f = qobject_cast<CGraphicWindowChildFrame*>(w))
                return f;
        return nullptr;
    }

    bool hasWindow() const override { return frame() != nullptr; }
    int windowType() const override { return m_view->windowType(); }
    void setWindowType(int type) override { m_view->filter().setWindowType(type); }
    CWindowLayout::Rect frameRect() const override
    {
        return frame() ? toRect(frame()->geometry()) : CWindowLayout::Rect{};
    }
    // Answers in the kShow constants, while setPlacement() compares its command with the SW_ ones.
    int showState() const override
    {
        const CGraphicWindowChildFrame* f = frame();
        if (!f)
            return CWindowLayout::kShowNormal;
        return f->isMinimized() ? CWindowLayout::kShowMinimised
            : f->isMaximized()  ? CWindowLayout::kShowMaximised
                                : CWindowLayout::kShowNormal;
    }
    // The window is made normal first, so that the rectangle applies to its normal state, and is
    // minimised afterwards if asked. A maximise command is not carried out here; maximiseWindow()
    // does that.
    void setPlacement(int showCommand, const CWindowLayout::Rect& r) override
    {
        CGraphicWindowChildFrame* f = frame();
        if (!f)
            return;
        f->showNormal();
        f->setGeometry(r.left, r.top, r.width(), r.height());
        if (showCommand == CWindowLayout::SW_SHOWMINIMIZED)
            f->showMinimized();
    }
    void writeFilter(obfstream& out) override { m_view->filter().write(out); }
    void readFilter(ibfstream& in) override
    {
        // The filter finds its load case among the project's cases.
        CDataLinks scope;
        // The cases are registered before the filter is read. Numbering starts at 1, and the first
        // null ends a kind.
        for (int kind = 0; kind < kLoadCaseKinds; ++kind)
            for (int i = 1; CLoadCase* lc = theProject.loadCase(ETLoadCase(kind), i); ++i)
                CDataLinks::add(lc);
        m_view->filter().read(in);
    }
    CViewCamera& camera() override { return m_view->camera(); }
    void refresh() override { m_view->refresh(); }

private:
    CGraphicView* m_view;
};

CFrameLayoutHost::CFrameLayoutHost(CMainFrame& frame) : m_frame(frame)
{
}

// Defined here because GraphicWindow is a complete type only in this file, which deleting the
// adapters needs.
CFrameLayoutHost::~CFrameLayoutHost() = default;

CWindowLayout::View* CFrameLayoutHost::adapterFor(CGraphicView* view)
{
    if (!view)
        return nullptr;
    // Views are matched by address. The adapters are allocated one by one, so pointers handed out
    // earlier stay valid when the vector grows.
    for (const auto& w : m_windows)
        if (w->view() == view)
            return w.get();
    m_windows.push_back(std::make_unique<GraphicWindow>(view));
    return m_windows.back().get();
}

namespace {
// The graphic views of the project document, in its view order.
std::vector<CGraphicView*> documentGraphicViews()
{
    std::vector<CGraphicView*> out;
    // Without a current document the list is empty, and the count is 0.
    if (const CBVDocument* doc = CBVDocument::current())
        for (CView* view : doc->views())
            if (auto* graphic = dynamic_cast<CGraphicView*>(view))
                out.push_back(graphic);
    return out;
}
} // namespace

int CFrameLayoutHost::graphicViewCount() const
{
    return int(documentGraphicViews().size());
}

// Numbers start at 1: graphicView(1) is the first view in the list, and 0 or a number above the
// count gives null. The list is read anew at each call, so a number may mean another window after
// one opens or closes.
CWindowLayout::View* CFrameLayoutHost::graphicView(int n)
{
    const std::vector<CGraphicView*> views = documentGraphicViews();
    return n >= 1 && n <= int(views.size()) ? adapterFor(views[std::size_t(n - 1)]) : nullptr;
}

int CFrameLayoutHost::documentViewCount() const
{
    // A graphic window carries the views of its tabs: the windows are counted.
    return graphicViewCount();
}

// The new window starts with window type 0. When no window or view came about, adapterFor() turns
// the null into a null result.
CWindowLayout::View* CFrameLayoutHost::openGraphicWindow()
{
    CGraphicWindowChildFrame* frame = m_frame.windows().openGraphicWindow();
    CGraphicView* view = frame ? frame->graphicView() : nullptr;
    if (view)
        view->filter().setWindowType(0);
    return adapterFor(view);
}

// Copies the view's filter over the frame's model filter. A null or foreign view fails the cast
// and changes nothing.
void CFrameLayoutHost::takePrototypeFilter(CWindowLayout::View* view)
{
    if (auto* w = dynamic_cast<GraphicWindow*>(view))
        m_frame.modelFilter() = w->view()->filter();
}

void CFrameLayoutHost::closeWindow(CWindowLayout::View* view)
{
    // The cast also covers a null view, and a view without a child frame is passed over.
    if (auto* w = dynamic_cast<GraphicWindow*>(view); w && w->frame())
        w->frame()->close();
}

void CFrameLayoutHost::maximiseWindow(CWindowLayout::View* view)
{
    if (auto* w = dynamic_cast<GraphicWindow*>(view); w && w->frame())
        w->frame()->showMaximized();
}
