#pragma once
// CWindowLayout: the window layout record of a project file, so that a project reopens as it was
// left. The project writer and reader ask the main frame for it in the middle of the project
// stream (WM_WRITE_WINDOW_LAYOUT, WM_READ_WINDOW_LAYOUT); the frame hands the stream to this
// class together with a Host that stands for the frame, its desktop and its graphic windows.
//
// The record (little-endian; short 16-bit, int 32-bit), version 12 as written:
//     short 12 (version); int screen width, int screen height; short maximised;
//     int frame left, right, top, bottom (normal position); short monitor count;
//     int placement flags, int show command, int minimised x, y, int maximised x, y;
//     short 12; short view count; the view records; short 12.
// A view record: short 12; int left, right, top, bottom (the window's normal rectangle in the
// MDI area); short show state (0 normal, 1 minimised, 2 maximised); short 0; the window filter
// in its own format; short 12; short 12; the camera record.
// Older versions are read as far as they go: no header before project file version 49, the
// maximised flag from version 2, the placement from 3, the filter from 8, the monitor count
// from 9, the markers from 11, a legacy camera record (passed over) in versions 8 to 11.
//
// A layout saved on another desktop is fitted to the desktop of today: a frame wider or higher
// than the desktop is shrunk to it (and every window rectangle scaled by the same factors), and a
// frame or window that lies wholly outside it moves to the top left corner with its size.
#include <QString>

class CViewCamera;
class ibfstream;
class obfstream;

class CWindowLayout
{
public:
    static constexpr short kVersion = 12;
    static constexpr short kMarker = 12;
    // Results of writing and reading.
    enum : int { kOk = 0, kCancelled = 1, kNotRead = 8, kWriteFailed = 10 };
    // Show states of a view record; show commands of a placement.
    enum : int { kShowNormal = 0, kShowMinimised = 1, kShowMaximised = 2 };
    enum : int { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

    // A rectangle as the record holds it: right and bottom lie just outside.
    struct Rect
    {
        int left = 0, right = 0, top = 0, bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool isEmpty() const { return left >= right || top >= bottom; }
        bool operator==(const Rect&) const = default;
    };
    // A window placement: flags, show command, minimised and maximised positions, normal rectangle.
    struct Placement
    {
        int flags = 0;
        int showCommand = SW_SHOWNORMAL;
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
        Rect normal;
        bool operator==(const Placement&) const = default;
    };

    // A graphic window as the record sees it.
    class View
    {
    public:
        virtual ~View() = default;
        // Whether the window exists; the window type of its view (0 model, 1 results, 2 design).
        virtual bool hasWindow() const = 0;
        virtual int windowType() const = 0;
        virtual void setWindowType(int type) = 0;
        // The window's rectangle in the MDI area (its normal rectangle when it is minimised or
        // maximised) and its show state.
        virtual Rect frameRect() const = 0;
        virtual int showState() const = 0;
        // Places the window (show command 1 normal or 2 minimised, and the rectangle).
        virtual void setPlacement(int showCommand, const Rect& rect) = 0;
        // The view's window filter in its own format; reading it makes the view follow it.
        virtual void writeFilter(obfstream& out) = 0;
        virtual void readFilter(ibfstream& in) = 0;
        virtual CViewCamera& camera() = 0;
        virtual void refresh() = 0;
    };

    // The main frame, its desktop and its windows.
    class Host
    {
    public:
        virtual ~Host() = default;
        // The resolution of the frame's display, the monitors and the virtual desktop.
        virtual int screenWidth() const = 0;
        virtual int screenHeight() const = 0;
        virtual int monitorCount() const = 0;
        virtual Rect virtualDesktop() const = 0;
        // The frame's state and placement.
        virtual bool frameMaximised() const = 0;
        virtual Placement framePlacement() const = 0;
        virtual void setFramePlacement(const Placement& placement) = 0;
        // The settings' switch that keeps windows where they are instead of where a project
        // left them.
        virtual bool ignoreSavedPlacement() const = 0;
        // The version of the project file being read (the layout has its header from 49 on).
        virtual int projectFileVersion() const = 0;
        // Whether the design add-on is present (design windows are closed again without it).
        virtual bool designPresent() const = 0;
        // The document's graphic windows in its view order (1 to count), and all its views.
        virtual int graphicViewCount() const = 0;
        virtual View* graphicView(int n) = 0;
        virtual int documentViewCount() const = 0;
        // Opens a new graphic window, starting as a model window; null when none was made.
        virtual View* openGraphicWindow() = 0;
        // The model prototype filter takes the view's filter.
        virtual void takePrototypeFilter(View* view) = 0;
        // Closes a window without asking; maximises one.
        virtual void closeWindow(View* view) = 0;
        virtual void maximiseWindow(View* view) = 0;
    };

    explicit CWindowLayout(Host& host) : m_host(host) {}

    // 0 written (also when the stream had already failed and nothing was written), 10 when the
    // stream failed or the progress dialog was cancelled.
    int write(obfstream& out);
    // 0 read, 1 cancelled in the progress dialog, 8 not read (missing, implausible or unsupported
    // data). Windows opened before a failure stay open.
    int read(ibfstream& in);

    // The frame rectangle fitted to a desktop of width w and height h; the scale factors are
    // kept for the window rectangles that follow.
    Rect fitFrame(Rect r, int w, int h);
    // A window rectangle scaled by the factors of the frame and moved onto the desktop when it
    // lies wholly outside it.
    Rect fitWindow(Rect r) const;

private:
    void writeView(obfstream& out, View* view);
    int readView(ibfstream& in);
    void applyFramePlacement();

    Host& m_host;
    short m_header = 0;
    int m_width = 0, m_height = 0;
    double m_fx = 0.0, m_fy = 0.0;
    bool m_scaleX = false, m_scaleY = false;
    Placement m_placement;
    View* m_maximise = nullptr;
};
