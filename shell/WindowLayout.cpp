/*
 * Saves the main frame's placement and its graphic windows as one record in a project stream, and
 * rebuilds them from such a record. Writing and reading are mirror images that must take the same
 * fields in the same order, because nothing in the record gives lengths to skip by. Reading fits
 * the frame to the present desktop first, keeps the scale factors and desktop size in members, and
 * then runs every window rectangle through them. The header version, also a member, decides which
 * fields are expected.
 */
#include "shell/WindowLayout.h"

#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "graphics/ViewCamera.h"

#include <algorithm>
#include <cstdint>

namespace {
// The project file version from which the record starts with its header.
constexpr int kFirstFileVersionWithHeader = 49;

void writeRect(obfstream& out, const CWindowLayout::Rect& r)
{
    // The order is left, right, top, bottom, not the usual left, top, right, bottom. It matches
    // the member order of Rect, which readRect relies on when it builds one from a brace list.
    out << std::int32_t(r.left) << std::int32_t(r.right) << std::int32_t(r.top) << std::int32_t(r.bottom);
}

CWindowLayout::Rect readRect(ibfstream& in)
{
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
    in >> left >> right >> top >> bottom;
    return {left, right, top, bottom};
}

std::int16_t readShort(ibfstream& in)
{
    // Callers read several values and then test the stream once, so a value from here counts only
    // after that test.
    std::int16_t v = 0;
    in >> v;
    return v;
}

// Shares what is left of the progress dialog's range evenly among count steps.
void divideProgress(int count)
{
    // With the position at 0.4, the end at 1.0 and 3 steps, each step advances by 0.2. The count
    // must not be zero; both callers test for that.
    double position = 0.0, end = 1.0;
    GetProgressDialogData(&position, &end);
    SetProgressDialogIncrement((end - position) / count);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Writing

int CWindowLayout::write(obfstream& out)
{
    if (!out.good())
        return kOk;
    const Placement placement = m_host.framePlacement();
    out << std::int16_t(kVersion) << std::int32_t(m_host.screenWidth()) << std::int32_t(m_host.screenHeight())
        << std::int16_t(m_host.frameMaximised() ? 1 : 0);
    // Only the normal rectangle goes here. The rest of the placement follows the monitor count,
    // and read() picks the two parts up at the same places.
    writeRect(out, placement.normal);
    out << std::int16_t(m_host.monitorCount());
    out << std::int32_t(placement.flags) << std::int32_t(placement.showCommand) << std::int32_t(placement.minX)
        << std::int32_t(placement.minY) << std::int32_t(placement.maxX) << std::int32_t(placement.maxY);
    out << std::int16_t(kMarker);

    const int views = m_host.graphicViewCount();
    out << std::int16_t(views);
    if (views > 0)
        divideProgress(views);
    for (int n = 1; n <= views; ++n) {
        // A cancel stops between two views and leaves the record incomplete, so it is reported as
        // a failed write.
        if (IncrementProgressDialog())
            return kWriteFailed;
        writeView(out, m_host.graphicView(n));
    }
    out << std::int16_t(kMarker);
    return out.good() ? kOk : kWriteFailed;
}

void CWindowLayout::writeView(obfstream& out, View* view)
{
    out << std::int16_t(kMarker);
    if (!view || !view->hasWindow() || view->windowType() < 0 || view->windowType() > 2)
        return;
    Rect r = view->frameRect();
    // An empty rectangle would make the reader pass over the filter and camera that follow it.
    r.right = std::max(r.right, r.left + 1);
    // A window with top and bottom both at 40 is stored as 40 to 41, which isEmpty() no longer
    // takes for empty.
    r.bottom = std::max(r.bottom, r.top + 1);
    writeRect(out, r);
    out << std::int16_t(view->showState()) << std::int16_t(0);
    view->writeFilter(out);
    // The reader consumes these two shorts separately. In version 11 the old camera record stands
    // between them; in version 12 nothing does.
    out << std::int16_t(kMarker) << std::int16_t(kMarker);
    view->camera().write(out);
}

// ---------------------------------------------------------------------------------------------
// Reading

CWindowLayout::Rect CWindowLayout::fitFrame(Rect r, int w, int h)
{
    // Both flags are cleared on each call, since a factor left from an earlier frame must not
    // scale the windows of this one. A factor has meaning only while its flag is set.
    m_scaleX = m_scaleY = false;
    if (r.width() > w) {
        m_scaleX = true;
        // A frame 2560 wide on a desktop of 1920 gives 0.75, and the frame then spans 0 to 1920. A
        // window from 400 to 1200 later becomes 300 to 900 in fitWindow.
        m_fx = double(w) / double(r.width());
        r.left = 0;
        r.right = w;
    }
    if (r.height() > h) {
        m_scaleY = true;
        m_fy = double(h) / double(r.height());
        r.top = 0;
        r.bottom = h;
    }
    const int width = r.width(), height = r.height();
    if (r.right <= 0 || r.left >= w || r.bottom <= 0 || r.top >= h || r.isEmpty() || width > w || height > h)
        return {0, width, 0, height};
    if (r.left < 0) {
        r.left = 0;
        r.right = std::min(width, w);
    }
    // The frame is pushed back in with its width kept: 1500 to 2300 on a desktop of 1920 becomes
    // 1120 to 1920.
    if (r.right > w) {
        r.left = std::max(0, w - width);
        r.right = w;
    }
    if (r.top < 0) {
        r.top = 0;
        r.bottom = std::min(height, h);
    }
    if (r.bottom > h) {
        r.top = std::max(0, h - height);
        r.bottom = h;
    }
    return r;
}

CWindowLayout::Rect CWindowLayout::fitWindow(Rect r) const
{
    if (m_scaleX) {
        r.left = int(r.left * m_fx);
        r.right = int(r.right * m_fx);
    }
    if (m_scaleY) {
        r.top = int(r.top * m_fy);
        r.bottom = int(r.bottom * m_fy);
    }
    // A window that is only partly outside stays where it is, unlike the frame, which is pulled in
    // completely.
    if (r.right <= 0 || r.left >= m_width || r.bottom <= 0 || r.top >= m_height)
        return {0, r.width(), 0, r.height()};
    return r;
}

void CWindowLayout::applyFramePlacement()
{
    if (!m_host.ignoreSavedPlacement())
        m_host.setFramePlacement(m_placement);
}

int CWindowLayout::read(ibfstream& in)
{
    m_maximise = nullptr;
    if (!in.good())
        return kNotRead;

    // With -1 every later test for a minimum version fails, so a record without a header takes the
    // oldest path.
    m_header = -1;
    if (m_host.projectFileVersion() >= kFirstFileVersionWithHeader) {
        m_header = readShort(in);
        if (!in.good() || m_header < 7 || m_header > kVersion)
            return kNotRead;
    }

    std::int32_t savedWidth = 0, savedHeight = 0;
    in >> savedWidth >> savedHeight;
    if (!in.good() || savedWidth < 1 || savedHeight < 1)
        return kNotRead;
    // Accepted headers run from 7 to 12, so this test is false only for a record without one.
    const bool maximised = m_header >= 2 ? readShort(in) != 0 : false;
    const Rect frame = readRect(in);
    if (!in.good() || frame.isEmpty())
        return kNotRead;

    // The desktop the layout goes onto.
    m_width = m_host.screenWidth();
    m_height = m_host.screenHeight();
    if (m_header >= 9) {
        const int savedMonitors = readShort(in);
        const int monitors = m_host.monitorCount();
        if (!in.good())
            return kNotRead;
        // The whole virtual desktop is used only when the number of monitors is unchanged.
        // Otherwise the frame has to fit the size of the single screen.
        if (savedMonitors == monitors) {
            if (savedMonitors <= 0)
                return kNotRead;
            const Rect desktop = m_host.virtualDesktop();
            if (desktop.width() > 0 && desktop.height() > 0) {
                m_width = desktop.width();
                m_height = desktop.height();
            }
        }
    }

    m_placement = Placement();
    m_placement.showCommand = maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (m_header >= 3) {
        std::int32_t v[6] = {};
        for (std::int32_t& x : v)
            in >> x;
        m_placement.flags = v[0];
        m_placement.showCommand = v[1];
        m_placement.minX = v[2];
        m_placement.minY = v[3];
        m_placement.maxX = v[4];
        m_placement.maxY = v[5];
    }
    if (m_header >= 11)
        readShort(in);
    if (!in.good())
        return kNotRead;

    // This must come before the views, because it sets the factors that fitWindow applies to them.
    // It runs even when the settings ignore the saved placement.
    m_placement.normal = fitFrame(frame, m_width, m_height);
    applyFramePlacement();

    const int views = readShort(in);
    if (!in.good() || views < 0)
        return kNotRead;
    if (views > 0)
        divideProgress(views);
    for (int n = 0; n < views; ++n) {
        if (IncrementProgressDialog())
            return kCancelled;
        const int result = readView(in);
        if (result != kOk)
            return result;
    }
    if (m_header >= 11)
        readShort(in);
    if (!in.good())
        return kNotRead;
    // Maximising waits until all views are read. If several were saved as maximised, the last one
    // read wins.
    if (m_maximise)
        m_host.maximiseWindow(m_maximise);
    return kOk;
}

int CWindowLayout::readView(ibfstream& in)
{
    if (readShort(in) != kMarker || !in.good())
        return kNotRead;
    const Rect saved = readRect(in);
    const int showState = readShort(in);
    readShort(in);
    if (!in.good())
        return kNotRead;
    if (saved.isEmpty())
        return kOk;
    const Rect r = fitWindow(saved);

    View* view = m_host.openGraphicWindow();
    if (!view)
        return kNotRead;
    if (m_header >= 8) {
        view->readFilter(in);
        view->setWindowType(0);
        m_host.takePrototypeFilter(view);
        if (m_header >= 11)
            readShort(in);
        if (m_header < 12) {
            if (CViewCamera::ReadLegacyViewState(in) != kOk)
                return kNotRead;
            // These nine numbers are read only to move the stream past them.
            double ignored = 0.0;
            for (int k = 0; k < 9; ++k)
                in >> ignored;
        }
        if (m_header >= 11)
            readShort(in);
        // A camera record of another version cannot be passed over: what follows it would be
        // read from the wrong place.
        if (m_header >= 12 && in.good() && !view->camera().read(in))
            in.setFailed();
    }

    // Both a stream failure and a refused camera end here. If this is the document's only view,
    // another window is opened first, so that closing this one does not leave the document without
    // a view.
    if (!in.good()) {
        if (m_host.documentViewCount() < 2)
            m_host.openGraphicWindow();
        m_host.closeWindow(view);
        return kNotRead;
    }
    if (view->windowType() == 2 && !m_host.designPresent()) {
        m_host.closeWindow(view);
        return kOk;
    }
    if (showState == kShowMaximised) {
        // The fitted rectangle is not applied to a maximised window; read() maximises it at the
        // end.
        m_maximise = view;
    } else if (!m_host.ignoreSavedPlacement()) {
        view->setPlacement(showState == kShowMinimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL, r);
        view->refresh();
    }
    return kOk;
}
