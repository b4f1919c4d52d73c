// The window layout record: its bytes, the round trip through a project stream, fitting a layout
// to another desktop, older versions and damaged records.
#include "shell/WindowLayout.h"

#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "graphics/ViewCamera.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Rect = CWindowLayout::Rect;
using Placement = CWindowLayout::Placement;

// A layout view that holds its state in plain fields. The filter travels as one QString, so a test
// can follow it through a stream, and calls such as setPlacement leave a trace that tells which
// path the reader took.
class FakeView : public CWindowLayout::View
{
public:
    bool hasWindow() const override { return true; }
    int windowType() const override { return type; }
    void setWindowType(int t) override { type = t; }
    Rect frameRect() const override { return rect; }
    int showState() const override { return show; }
    void setPlacement(int showCommand, const Rect& r) override
    {
        placedShow = showCommand;
        rect = r;
        placed = true;
    }
    void writeFilter(obfstream& out) override { out << filter; }
    void readFilter(ibfstream& in) override { in >> filter; }
    CViewCamera& camera() override { return cam; }
    void refresh() override { ++refreshes; }

    int type = 0;
    // Edges run left, right, top, bottom, so this window is 400 wide and 300 high.
    Rect rect{10, 410, 20, 320};
    int show = 0;
    QString filter = QStringLiteral("model filter");
    CViewCamera cam;
    // Set only by setPlacement. With maximised it tells a window put at its saved rect from one
    // handed to maximiseWindow.
    bool placed = false;
    int placedShow = 0;
    int refreshes = 0;
    bool maximised = false;
    bool closed = false;
};

// A desktop, frame and set of graphic windows held in memory. Tests set the fields before a read
// or write and look at them afterwards. The view it is handed back is cast straight to FakeView,
// so it must come from this host.
class FakeHost : public CWindowLayout::Host
{
public:
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    int monitorCount() const override { return monitors; }
    Rect virtualDesktop() const override { return desktop; }
    bool frameMaximised() const override { return placement.showCommand == CWindowLayout::SW_SHOWMAXIMIZED; }
    Placement framePlacement() const override { return placement; }
    void setFramePlacement(const Placement& p) override
    {
        placement = p;
        ++placements;
    }
    bool ignoreSavedPlacement() const override { return ignorePlacement; }
    int projectFileVersion() const override { return fileVersion; }
    bool designPresent() const override { return true; }
    int graphicViewCount() const override { return int(openViews().size()); }
    // Numbers start at 1 and count open windows only, so closing one shifts the numbers after it.
    // A number out of range makes at() throw.
    CWindowLayout::View* graphicView(int n) override { return openViews().at(n - 1); }
    int documentViewCount() const override { return int(openViews().size()); }
    // The filter is cleared so that a filter found after a read can only have come from the
    // record, not from the default text.
    CWindowLayout::View* openGraphicWindow() override
    {
        views.push_back(std::make_unique<FakeView>());
        views.back()->filter.clear();
        ++opened;
        return views.back().get();
    }
    void takePrototypeFilter(CWindowLayout::View* view) override { prototype = static_cast<FakeView*>(view)->filter; }
    // Only marks the view. The object stays in views, so pointers to it remain valid and a test
    // can still see that it was opened and then closed.
    void closeWindow(CWindowLayout::View* view) override { static_cast<FakeView*>(view)->closed = true; }
    void maximiseWindow(CWindowLayout::View* view) override { static_cast<FakeView*>(view)->maximised = true; }

    std::vector<FakeView*> openViews() const
    {
        std::vector<FakeView*> out;
        for (const auto& v : views)
            if (!v->closed)
                out.push_back(v.get());
        return out;
    }
    // The pointer returned stays good when more views are added: the vector may move its
    // unique_ptrs, but not the views they own.
    FakeView* addView()
    {
        views.push_back(std::make_unique<FakeView>());
        return views.back().get();
    }

    int width = 1920, height = 1080, monitors = 1;
    Rect desktop{0, 1920, 0, 1080};
    // The second value is the show command, 1 for a normal window; the rect at the end is the
    // frame's normal position, 1000 wide and 800 high.
    Placement placement{0, 1, -1, -1, -1, -1, {100, 1100, 50, 850}};
    bool ignorePlacement = false;
    // From 49 on, a record starts with its own version header. A test of an older layout has to
    // lower this, as the bytes alone do not say that the header is absent.
    int fileVersion = 60;
    std::vector<std::unique_ptr<FakeView>> views;
    QString prototype;
    int opened = 0;
    int placements = 0;
};

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; the bytes
// come back even when the write reports an error.
QByteArray write(FakeHost& host)
{
    obfstream out;
    EXPECT_EQ(CWindowLayout(host).write(out), CWindowLayout::kOk);
    return out.data();
}

// Hands the result code back unchecked, since many tests want a refusal.
int read(FakeHost& host, const QByteArray& bytes)
{
    ibfstream in(bytes);
    return CWindowLayout(host).read(in);
}

} // namespace

TEST(WindowLayoutTest, WritesTheRecordByteForByte)
{
    FakeHost host;
    FakeView* view = host.addView();
    view->show = CWindowLayout::kShowMinimised;
    const QByteArray bytes = write(host);

    obfstream expected;
    // Record version, screen width and height, then the frame's maximised flag, which is 0 because
    // the show command is 1.
    expected << std::int16_t(12) << std::int32_t(1920) << std::int32_t(1080) << std::int16_t(0);
    expected << std::int32_t(100) << std::int32_t(1100) << std::int32_t(50) << std::int32_t(850);
    expected << std::int16_t(1);
    // The placement without its normal rect, which went out earlier, ahead of the monitor count.
    expected << std::int32_t(0) << std::int32_t(1) << std::int32_t(-1) << std::int32_t(-1) << std::int32_t(-1)
             << std::int32_t(-1);
    // A marker closes the frame part, and the number of views follows.
    expected << std::int16_t(12) << std::int16_t(1);
    // One view: marker, rect, show state and window type. Minimised is stored as 1.
    expected << std::int16_t(12) << std::int32_t(10) << std::int32_t(410) << std::int32_t(20) << std::int32_t(320)
             << std::int16_t(1) << std::int16_t(0);
    // Markers also fence the filter and the camera, so a reader that loses its place can notice
    // it.
    expected << QStringLiteral("model filter") << std::int16_t(12) << std::int16_t(12);
    view->cam.write(expected);
    expected << std::int16_t(12);
    EXPECT_EQ(bytes.toHex().toStdString(), expected.data().toHex().toStdString());
}

TEST(WindowLayoutTest, ARecordReadBackOpensTheSameWindows)
{
    FakeHost saved;
    FakeView* first = saved.addView();
    first->filter = QStringLiteral("first");
    first->cam.zoom = 2.5;
    first->cam.angles = CPoint3D(0.1, 0.2, 0.3);
    FakeView* second = saved.addView();
    second->rect = {500, 900, 100, 400};
    second->show = CWindowLayout::kShowMaximised;
    second->filter = QStringLiteral("second");
    saved.placement.showCommand = CWindowLayout::SW_SHOWMAXIMIZED;
    const QByteArray bytes = write(saved);

    FakeHost opened;
    // Emptied first, so that the comparison below proves the placement came from the record.
    opened.placement = {};
    ASSERT_EQ(read(opened, bytes), CWindowLayout::kOk);
    EXPECT_EQ(opened.placement, saved.placement);
    ASSERT_EQ(opened.views.size(), 2u);
    const FakeView& a = *opened.views[0];
    const FakeView& b = *opened.views[1];
    EXPECT_EQ(a.filter, QStringLiteral("first"));
    EXPECT_EQ(a.rect, first->rect);
    EXPECT_TRUE(a.placed);
    EXPECT_EQ(a.placedShow, CWindowLayout::SW_SHOWNORMAL);
    EXPECT_EQ(a.cam.zoom, 2.5);
    EXPECT_EQ(a.cam.angles.y, 0.2);
    EXPECT_FALSE(a.maximised);
    EXPECT_EQ(b.filter, QStringLiteral("second"));
    // A maximised window is never given its saved rect; it goes to maximiseWindow instead.
    EXPECT_FALSE(b.placed);
    EXPECT_TRUE(b.maximised);
    // Each call to takePrototypeFilter overwrites the last, and the second window's filter is the
    // one left.
    EXPECT_EQ(opened.prototype, QStringLiteral("second"));
    EXPECT_EQ(a.type, 0);
}

TEST(WindowLayoutTest, ALayoutFromAWiderDesktopIsFittedAndScaled)
{
    FakeHost saved;
    saved.placement.normal = {0, 1920, 0, 1000};
    saved.addView()->rect = {300, 900, 150, 450};
    const QByteArray bytes = write(saved);

    FakeHost opened;
    opened.width = 1280;
    opened.height = 1024;
    opened.desktop = {0, 1280, 0, 1024};
    ASSERT_EQ(read(opened, bytes), CWindowLayout::kOk);
    EXPECT_EQ(opened.placement.normal, (Rect{0, 1280, 0, 1000}));
    ASSERT_EQ(opened.views.size(), 1u);
    // The frame shrinks from 1920 to 1280 wide, so 300 and 900 become 200 and 600. Its height of
    // 1000 fits into 1024 and is kept, so top and bottom stay at 150 and 450 although the screens
    // differ in height.
    const double f = 1280.0 / 1920.0;
    EXPECT_EQ(opened.views[0]->rect, (Rect{int(300 * f), int(900 * f), 150, 450}));
}

TEST(WindowLayoutTest, FittingTheFrameToTheDesktop)
{
    // Size is kept in each case. A frame wholly outside loses both offsets, while one partly
    // outside moves only along the axis that sticks out: right edge 2300 is 380 past 1920, so left
    // goes from 1500 to 1120.
    struct Case
    {
        Rect in, out;
    } cases[] = {
        {{2000, 2800, 100, 700}, {0, 800, 0, 600}},       // wholly to the right: top left, same size
        {{-900, -100, 100, 700}, {0, 800, 0, 600}},       // wholly to the left
        {{100, 900, 1100, 1500}, {0, 800, 0, 400}},       // wholly below
        {{-100, 700, 100, 700}, {0, 800, 100, 700}},      // left edge off: moved right
        {{1500, 2300, 100, 700}, {1120, 1920, 100, 700}}, // right edge off: moved left
        {{100, 900, -50, 550}, {100, 900, 0, 600}},       // top edge off: moved down
        {{100, 900, 800, 1400}, {100, 900, 480, 1080}},   // bottom edge off: moved up
        {{100, 900, 100, 700}, {100, 900, 100, 700}},     // inside: kept
    };
    FakeHost host;
    for (const Case& c : cases) {
        CWindowLayout layout(host);
        EXPECT_EQ(layout.fitFrame(c.in, 1920, 1080), c.out) << c.in.left << "," << c.in.top;
    }
}

TEST(WindowLayoutTest, AWindowOutsideTheDesktopMovesToTheTopLeft)
{
    FakeHost saved;
    saved.addView()->rect = {2500, 2900, 100, 400};
    const QByteArray bytes = write(saved);
    FakeHost opened;
    ASSERT_EQ(read(opened, bytes), CWindowLayout::kOk);
    // The frame is unchanged, so nothing is scaled: 2900 - 2500 and 400 - 100 give the 400 by 300
    // size kept here.
    EXPECT_EQ(opened.views.at(0)->rect, (Rect{0, 400, 0, 300}));
}

TEST(WindowLayoutTest, ImplausibleRecordsAreNotRead)
{
    FakeHost saved;
    saved.addView();
    const QByteArray good = write(saved);

    // Works on a copy, so each case has a single damaged field. The low byte goes first, as in the
    // stream.
    auto patched = [&](int offset, std::int16_t v) {
        QByteArray b = good;
        b[offset] = char(v & 0xFF);
        b[offset + 1] = char((v >> 8) & 0xFF);
        return b;
    };
    auto patched32 = [&](int offset, std::int32_t v) {
        QByteArray b = good;
        for (int k = 0; k < 4; ++k)
            b[offset + k] = char((v >> (8 * k)) & 0xFF);
        return b;
    };
    // Offsets into the record: version at 0, screen width at 2 and height at 6, frame left, right,
    // top and bottom at 12, 16, 20 and 24. The good right and bottom are 1100 and 850, which 2000
    // and 900 exceed. Thirty bytes end just after the monitor count.
    const QByteArray cases[] = {
        patched(0, 6),       // header too old
        patched(0, 13),      // header too new
        patched32(2, 0),     // no screen width
        patched32(6, -5),    // negative screen height
        patched32(12, 2000), // frame left beyond its right
        patched32(20, 900),  // frame top beyond its bottom
        good.left(30),       // cut short
        QByteArray(),        // nothing
    };
    for (const QByteArray& bytes : cases) {
        FakeHost opened;
        EXPECT_EQ(read(opened, bytes), CWindowLayout::kNotRead) << bytes.toHex().toStdString();
    }

    // Saved and present monitor counts agree here, so it is the zero itself that is refused.
    FakeHost noMonitors;
    noMonitors.monitors = 0;
    const QByteArray zero = write(noMonitors);
    FakeHost opened;
    opened.monitors = 0;
    EXPECT_EQ(read(opened, zero), CWindowLayout::kNotRead);
}

TEST(WindowLayoutTest, ADamagedViewRecordClosesItsWindowAndKeepsOneOpen)
{
    FakeHost saved;
    saved.addView();
    const QByteArray good = write(saved);
    FakeHost opened;
    // The cut falls in the tail of the view record, so its window is already open when the data
    // runs out.
    EXPECT_EQ(read(opened, good.left(good.size() - 20)), CWindowLayout::kNotRead);
    // The half-read window is closed, and a fresh one is opened so that the user is not left
    // without any.
    ASSERT_EQ(opened.views.size(), 2u);
    EXPECT_TRUE(opened.views[0]->closed);
    EXPECT_FALSE(opened.views[1]->closed);

    // A view record whose marker is wrong opens nothing.
    QByteArray wrongMarker = good;
    // Low byte of the first view's marker: 54 bytes of frame data, then a marker and the view
    // count of two bytes each.
    wrongMarker[58] = 11;
    FakeHost other;
    EXPECT_EQ(read(other, wrongMarker), CWindowLayout::kNotRead);
    EXPECT_TRUE(other.views.empty());
}

TEST(WindowLayoutTest, OlderFilesHaveNoHeaderAndFewerFields)
{
    // File version below 49: no header, so no maximised flag, placement, monitors, markers,
    // filter or camera.
    obfstream old;
    // Screen size, frame rect, view count, then the views. The 12 that opens a view record is
    // present even here.
    old << std::int32_t(1024) << std::int32_t(768);
    old << std::int32_t(10) << std::int32_t(810) << std::int32_t(10) << std::int32_t(610);
    old << std::int16_t(1);
    old << std::int16_t(12) << std::int32_t(5) << std::int32_t(305) << std::int32_t(5) << std::int32_t(205)
        << std::int16_t(0) << std::int16_t(0);
    FakeHost opened;
    opened.fileVersion = 48;
    ASSERT_EQ(read(opened, old.data()), CWindowLayout::kOk);
    EXPECT_EQ(opened.placement.normal, (Rect{10, 810, 10, 610}));
    EXPECT_EQ(opened.placement.showCommand, CWindowLayout::SW_SHOWNORMAL);
    ASSERT_EQ(opened.views.size(), 1u);
    // Not scaled although the screen grew from 1024 to 1920 wide, because the frame itself fitted
    // and kept its size.
    EXPECT_EQ(opened.views[0]->rect, (Rect{5, 305, 5, 205}));

    // Version 10: filter, a legacy camera and nine doubles, no markers.
    obfstream v10;
    // The host's file version stays at 60, so the header is read, and its 10 selects the older set
    // of fields.
    v10 << std::int16_t(10) << std::int32_t(1024) << std::int32_t(768) << std::int16_t(1);
    v10 << std::int32_t(10) << std::int32_t(810) << std::int32_t(10) << std::int32_t(610);
    // The 3 is the show command for a maximised frame, in agreement with the flag of 1 above.
    v10 << std::int16_t(1) << std::int32_t(0) << std::int32_t(3) << std::int32_t(0) << std::int32_t(0)
        << std::int32_t(0) << std::int32_t(0);
    v10 << std::int16_t(1);
    v10 << std::int16_t(12) << std::int32_t(5) << std::int32_t(305) << std::int32_t(5) << std::int32_t(205)
        << std::int16_t(0) << std::int16_t(0) << QStringLiteral("old filter");
    v10 << std::int16_t(1);
    for (int k = 0; k < 8; ++k)
        v10 << 1.0;
    v10 << std::int32_t(0) << std::int32_t(0) << std::int16_t(0);
    for (int k = 0; k < 7 + 64 + 6 + 9; ++k)
        v10 << 1.0;
    FakeHost host10;
    ASSERT_EQ(read(host10, v10.data()), CWindowLayout::kOk);
    EXPECT_EQ(host10.placement.showCommand, CWindowLayout::SW_SHOWMAXIMIZED);
    ASSERT_EQ(host10.views.size(), 1u);
    EXPECT_EQ(host10.views[0]->filter, QStringLiteral("old filter"));
    EXPECT_EQ(host10.views[0]->cam.zoom, 1.0); // the legacy camera is passed over
}

TEST(WindowLayoutTest, AFailedStreamWritesNothingAndTheSwitchKeepsWindowsWhereTheyAre)
{
    FakeHost host;
    host.addView();
    obfstream out;
    out.setFailed();
    // A stream that had already failed is not reported as a layout error; the caller has to look
    // at the stream itself.
    EXPECT_EQ(CWindowLayout(host).write(out), CWindowLayout::kOk);
    EXPECT_EQ(out.size(), 0);

    const QByteArray bytes = write(host);
    FakeHost opened;
    opened.ignorePlacement = true;
    ASSERT_EQ(read(opened, bytes), CWindowLayout::kOk);
    // Neither the frame nor the window is moved, yet the window is still opened.
    EXPECT_EQ(opened.placements, 0);
    ASSERT_EQ(opened.views.size(), 1u);
    EXPECT_FALSE(opened.views[0]->placed);
}

TEST(WindowLayoutTest, CancellingTheProgressDialogStopsBothDirections)
{
    SetProgressDialogWindowsEnabled(false);
    FakeHost host;
    host.addView();
    // Made before the cancel, since write() expects success and a cancelled dialog would make it
    // fail.
    const QByteArray bytes = write(host);

    StartProgressDialog(QStringLiteral("Saving Project File"));
    CancelProgressDialog();
    obfstream out;
    EXPECT_EQ(CWindowLayout(host).write(out), CWindowLayout::kWriteFailed);
    FakeHost opened;
    ibfstream in(bytes);
    EXPECT_EQ(CWindowLayout(opened).read(in), CWindowLayout::kCancelled);
    EXPECT_TRUE(opened.views.empty());
    // The frame is placed before the cancel is noticed, which happens before the first window
    // opens.
    EXPECT_EQ(opened.placements, 1);
    // The dialog state is shared by the whole program; left cancelled, it would stop reads and
    // writes in later tests.
    KillProgressDialog();
    SetProgressDialogWindowsEnabled(true);
}
