#pragma once
// The help pane at the foot of the project manager bar (one object, BVHelpPane): a small
// read-only text area that rotates short tips for the part of the user interface in use, shows
// temporary tips and warnings (a refused inspector entry), string-table help texts, and a
// picture of a standard structure or mesh kind.
//
// The program's project bar creates its window (Create) and the views tell it which window is
// active (updateActiveWindow, forceActiveWindow). Every operation but Create does nothing while
// the window does not exist. The tip timer (TIP_TIMER, every 10 s) shows a new random tip of the
// current area; setUIArea and showTempTip (re)start it; a temporary tip or warning stays for
// those 10 seconds, then the rotation resumes.
//
// Every text given to the pane is shown as it stands: names, paths and messages that hold "<",
// "&" or the like are escaped, never taken for markup. Only the pane's own tips carry marks
// (bold, line breaks).
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

class QPainter;

// The areas of the user interface whose tips the pane shows.
enum ETUIArea : int {
    uiModelView = 0,
    uiResultView = 1,
    uiDesignView = 2,
    uiReport = 3,
    uiGraph = 4,
    uiFindTool = 5,
    uiCreateTab = 6,
    uiProjectManager = 7,
    uiCutView = 10,
    uiNone = 11, // internal: no area shown yet, or forgotten by forceActiveWindow
};

class CBVHelpPane
{
public:
    enum : int { IDC_PANE = 200, IDC_PICTURE = 1000 };
    static constexpr unsigned TIP_TIMER = 5207;
    static constexpr int TIP_PERIOD_MS = 10000;

    // The pane's backgrounds: normal, temporary tip, warning.
    static const QColor normalBackground;
    static const QColor tempBackground;
    static const QColor warningBackground;

    // What the picture child shows (kept for the whole library): a fixed picture (0 quadrilateral
    // mesh, 1 disk mesh, 2 cylinder mesh) or a standard shape of the standard-structure generator
    // (one-based).
    struct PictureSelection
    {
        bool standardShape = false;
        int fixedPicture = 0;
        int shapeIndex = 1;
    };

    CBVHelpPane() = default;
    CBVHelpPane(const CBVHelpPane&) = delete;
    CBVHelpPane& operator=(const CBVHelpPane&) = delete;

    // Creates the pane (control id 200) as a child of parent, with its hidden picture child, and
    // shows the program's title and motto. The tip timer is not started. Nonzero on success.
    int Create(QWidget* parent);
    bool isCreated() const { return !m_window.isNull(); }
    // The pane's window (null before Create or after its parent went).
    QTextBrowser* window() const { return m_window; }
    // Moves and sizes the pane; the picture child covers it.
    void SetWindowLocation(int x, int y, int width, int height);

    // The active window's type (ETWindowType): 0 model, 1 result and 2 design view, 3 report, 4 to 7
    // the graph windows (area 4); other types are ignored.
    void updateActiveWindow(int windowType);
    // The same, showing a fresh tip even when the area does not change.
    void forceActiveWindow(int windowType);
    // Switches to area's tips (when it is not the current one): its title over a random tip, and
    // the timer restarted.
    void setUIArea(ETUIArea area);
    // Takes area and shows the text of the library's string id alone ("STRING NOT FOUND _ids = n"
    // when there is none), or the given text alone. The tip timer runs on or stays stopped.
    void setUIAreaAndText(ETUIArea area, unsigned stringId);
    void setUIAreaAndText(ETUIArea area, const QString& text);
    // A temporary tip (white) or warning (yellow): the text's first line is the title when it
    // holds a line feed, else "Quick Tip" or "Warning:". Stays 10 s, then the rotation resumes.
    void showTempTip(const QString& text, bool warning);
    // Shows the picture child: n 0 to 2 the fixed picture n, 3 to 999 the standard shape n - 2;
    // other n change nothing.
    void showBitmap(int n);
    void hideBitmap();

    // The string id of the help text that describes a window type; 0 for other types.
    static int WindowHelpID(int windowType);
    // The title over an area's tips ("Model View Tips" ...); empty for area 11 (none).
    static QString areaTitle(int area);

    // The timer's tick (also called directly by tests): a new random tip of the area.
    void OnTimer(unsigned id);

    // --- what the pane shows (for the program's tests and its own)
    ETUIArea area() const { return m_area; }
    // The markup last put into the pane.
    const QString& text() const { return m_text; }
    QColor background() const;
    bool isTipTimerRunning() const;
    bool isPictureShown() const;
    const PictureSelection& pictureSelection() const { return m_picture; }
    // Paints the selected picture over size (the picture child's client area).
    void drawPicture(QPainter& painter, const QSize& size) const;

    // Where the pictures come from: what paints a picture, and what follows the picture shown
    // (the standard shapes' wizard starts from the shape the pane showed last). The dialogs of the
    // standard shapes set it as the library loads; the pane itself knows no shapes.
    struct PictureSource
    {
        std::function<void(QPainter&, const QSize&, const PictureSelection&)> draw;
        std::function<void(const PictureSelection&)> shown;
    };
    static void setPictureSource(PictureSource source);

private:
    static PictureSource& pictureSource();
    void setBackground(const QColor& color);
    void startTipTimer();
    void killTipTimer();
    // Puts title and text into the pane in the layout their presence asks for (the temporary
    // layouts when temporary); both empty keeps the markup it has. Both are markup already.
    void setPlainText(const QString& title, const QString& text, bool temporary);
    QString nextTip() const;

    QPointer<QTextBrowser> m_window;
    QPointer<QWidget> m_pictureChild;
    QPointer<QTimer> m_timer;
    ETUIArea m_area = uiNone;
    QString m_text;
    PictureSelection m_picture;
};

// The dialogs library's help pane.
extern CBVHelpPane BVHelpPane;

// One of the pane's tips as markup: the text escaped, "\b" and "\b0" as bold on and off, "\line"
// and line feeds as line breaks. (Texts from elsewhere carry no marks: they are shown as they
// stand.)
QString HelpPaneMarkup(const QString& tip);
