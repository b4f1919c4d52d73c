#pragma once
// CMainFrame: the program's MDI main window. It owns the standard toolbar, the two command bars,
// the status bar, the project bar and the find tool; binds the controller, the analysis engine,
// the project and the area manager to its window so that their notifications arrive as private
// messages; keeps the record of why commands are disabled; and swallows every command while a
// progress dialog is up. Its menu commands are command families (shell/commands) in its command
// table, which stands next on the route; commands they do not handle go on to the application.
#include "QMTData/WindowFilter.h"
#include "results/ProgramFrame.h"
#include "results/ProjectTitle.h"
#include "shell/DisabledReasons.h"
#include "shell/FrameWindows.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/CommandFamily.h"
#include "toolkit/core/Message.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <vector>

class BVCommandBar;
class BVStatusBar;
class CCmdUI;
class CCommandUpdater;
class CFileRecovery;
class CFindTool;
class CFrameWindows;
class CMdiWindowMenu;
class CGraphView;
class CGraphicView;
class CGraphicWindowChildFrame;
class CLoadCase;
class CServiceCase;
class CMemberInfluenceView;
class CMemberView;
class CMultiMemberInfluenceView;
class CMultiMemberView;
class CNodeView;
class CObjGridView;
class CProjectBar;
class CShortcutKeys;
class QMdiSubWindow;
class CMember;
class CNode;
class CMultiDocTemplate;
class CReport;
class CReportDesign;
class CReportView;
class CView;
class QKeyEvent;
class QMdiArea;
class QToolBar;
class ibfstream;
class obfstream;

// Frame command ids of its own.
constexpr UINT ID_CANCEL_MODE = 38000; // the Escape key
constexpr UINT ID_QUICK_START_TUTORIALS = 33012;
constexpr UINT ID_WINDOW_HELP = 60031;
constexpr UINT ID_VIEW_PROJECT_MANAGER = 32922;
constexpr UINT ID_VIEW_FIND_TOOL = 33155;
constexpr UINT ID_VIEW_GRID_MANAGER = 38572;
// The Load menu.
constexpr UINT ID_LOAD_CASE_MANAGER = 33123;
constexpr UINT ID_NEW_NODAL_LOADS = 39115;
constexpr UINT ID_NEW_MEMBER_LOADS = 39116;
constexpr UINT ID_NEW_PLATE_LOADS = 39117;
constexpr UINT ID_NEW_AREA_LOADS = 60013;
constexpr UINT ID_NEW_AREA_SIDE_LOADS = 60015;
constexpr UINT ID_NEW_RIGID_DIAPHRAGM_LOADS = 60016;
constexpr UINT ID_EDIT_LOAD_CASE = 39126;
constexpr UINT ID_SCALE_LOADS = 39158;
// The Analyze menu.
constexpr UINT ID_CHECK_MODEL = 33044;
constexpr UINT ID_ANALYSIS_OPTIONS = 39310;
constexpr UINT ID_PERFORMANCE = 32923;
constexpr UINT ID_ANALYZE_NOW = 39201;
constexpr UINT ID_TOSS_RESULTS = 32996;
constexpr UINT ID_RESULT_VALIDATION = 33046;
// No menu item: reached by a keyboard shortcut the user gives it.
constexpr UINT ID_CLEAR_ANALYSIS_HISTORY = 33035;

// Resource ids of the frame's bars.
constexpr UINT IDR_STANDARD_TOOLBAR = 171;
constexpr UINT IDR_MODEL_BAR = 172;
constexpr UINT IDR_RESULT_BAR = 173;
constexpr UINT IDR_MENU_IMAGES = 229; // the menu items that show their command's image

// Status bar panes and their strings.
constexpr UINT ID_INDICATOR_PROJECT = 41106;
constexpr UINT ID_INDICATOR_COORDINATES = 41107;

// Reasons recorded for disabled commands (string ids of the program).
constexpr UINT IDS_REASON_READ_ONLY = 5911;
constexpr UINT IDS_REASON_NO_PROJECT = 5912;
constexpr UINT IDS_REASON_NO_ELEMENTS = 5914;
constexpr UINT IDS_REASON_NO_RESULTS = 5917;
constexpr UINT IDS_NOT_AVAILABLE_BECAUSE = 5916;
constexpr UINT IDS_REASON_NO_NODES = 5918;
constexpr UINT IDS_REASON_NO_SERVICE_CASES = 5925;
constexpr UINT IDS_REASON_NOT_SPACE_FRAME = 5926;
constexpr UINT IDS_REASON_NO_PLATES = 5927;
constexpr UINT IDS_REASON_NOTHING_SELECTED = 5928;
constexpr UINT IDS_REASON_NO_MODEL_VIEW = 5937;
constexpr UINT IDS_REASON_NOTHING_TO_UNDO = 5939;
constexpr UINT IDS_REASON_NO_REPORT = 5941;
constexpr UINT IDS_REASON_NOTHING_TO_FIND = 5942;
constexpr UINT IDS_REASON_NO_MODEL_EDIT_WINDOW = 5948;
constexpr UINT IDS_REASON_NO_LOADS_SELECTED = 5961;
constexpr UINT IDS_REASON_NO_DIAPHRAGMS = 6970;
constexpr UINT IDS_REASON_MOVING_LOAD_CASE = 7074;
constexpr UINT IDS_REASON_NO_AREAS = 7079;
constexpr UINT IDS_REASON_NOTHING_TO_PRINT = 5956;

// File menu commands of DXF drawings and of other programs' files.
constexpr UINT ID_IMPORT_DXF = 32880;
constexpr UINT ID_EXPORT_DXF = 32879;
constexpr UINT ID_EXPORT_SKETCHUP = 32871;
constexpr UINT ID_REVIT_STRUCTURE = 33168;
constexpr UINT IDS_REASON_NOTHING_TO_EXPORT = 5954;

// The bar layout's version; a saved layout of another version is not restored.
constexpr int kToolbarVersion = 1316;

class CMainFrame : public QMainWindow, public CCmdTarget, public CMsgTarget, public CProgramFrame
{
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window: its place on the screen, then OnCreate. False when creation failed.
    bool LoadFrame(UINT resourceId = 170);
    // Builds the bars and binds the outside libraries to the frame; -1 when a step failed.
    int OnCreate();

    // Routing: while a progress dialog is up every command is swallowed (handled, no effect).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CCmdTarget* GetRoutingDelegate() const override;
    // The command families (shell/commands), by command id: the frame's next target on the route,
    // followed by the application.
    CCommandTable& commandTable() const { return *m_commands; }
    // The family of the class in the table; null when there is none.
    template <class F>
    F* commands() const
    {
        return m_commands->family<F>();
    }

    // The private messages (and WM_CLOSE).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The help context of the window at point (frame coordinates) for a help-mode click: the graphic,
    // graph and report views, the project bar (its tab's), the command bars, the status bar, a window
    // with a "helpId" property, else the frame's. Stored as the last help id (gLastHelpId).
    DWORD helpContextAt(const QPoint& point);
    // The context-help ids of the frame, its command bars and its status bar.
    static constexpr DWORD kHelpId = 20410;
    static constexpr DWORD kCommandBarHelpId = 21083;
    static constexpr DWORD kStatusBarHelpId = 21097;

    // Why commands are disabled, as their updates recorded it.
    CDisabledReasons& disabledReasons() { return m_disabledReasons; }

    // Shows the result command bar for window types 1 to 7 and the model bar for the others,
    // unless the bar to be replaced is hidden.
    void showCommandBarFor(int windowType);
    // Hides the bars for print preview (remembering which were shown) or restores them.
    void hideBarsForPreview(bool hide) override;
    bool barsHiddenForPreview() const { return m_hiddenForPreview; }

    // Has the tool write its report into a private temporary file, published as the frame's
    // report stream while the tool writes, and fills the design block from it; the file is
    // removed afterwards. A file that cannot be made is said so; the block stays as it was.
    void writeToolReport(CReportDesign& design, const CReport& report, int tool) override;
    int printerOrientation() const override;

    // Save Report As (38306): the report family's (CReportCommands).
    void OnSaveReportAs() override;

    // ---- The prototype filters new windows start from.
    CWindowFilter& modelFilter() override;
    CWindowFilter& memberGraphFilter() override;
    void projectBarFollows(const CWindowFilter& filter) override;
    CWindowFilter& nodeGraphFilter() override;

    // The project's windows: the active one of each kind, the prototypes of new ones, opening
    // them, and their following the bars' and views' messages.
    CFrameWindows& windows() const { return *m_windows; }
    // The active report view (the windows'); unless viewOnly, else the one embedded in the active
    // graphic window.
    CReportView* activeReportView(bool viewOnly = false) const override;

    // Runs an analysis when one is needed: the analysis family's (CAnalysisCommands::runAnalysis).
    bool runAnalysis() override;

    // ---- Reactions to the private messages (replies as the message table gives them).
    LRESULT OnModelChanged(WPARAM code, LPARAM value);

    // The bars.
    QToolBar* standardBar() const { return m_standardBar; }
    BVCommandBar* modelBar() const { return m_modelBar; }
    BVCommandBar* resultBar() const { return m_resultBar; }
    BVStatusBar* statusBar() const { return m_statusBar; }
    CProjectBar* projectBar() const { return m_projectBar; }
    void showProjectBar() override;
    bool projectBarShown() const override;
    bool findToolShown() const override;
    int currentSplitMembersMode() const override;
    void showCoordinates(double x, double y, double z) override;
    void showProgress(unsigned percent, const QString& text) override;
    bool stepCommandBarCase(int windowType, int step) override;
    CFindTool* findTool() const { return m_findTool; }
    // While the frame passes a model change on to its followers: the filter the bars and the find
    // tool follow (the active graphic view's, else the prototype of new windows, which has lost
    // its case); null at any other time.
    CWindowFilter* changeFollowedFilter() const { return m_changeFollowed; }
    QMdiArea* mdiArea() const override { return m_mdiArea; }
    // The current project document.
    CDocument* projectDocument() const override;
    CFileRecovery* recovery() const { return m_recovery.get(); }
    CCommandUpdater* commandUpdater() const { return m_updater; }
    CMdiWindowMenu* windowMenu() const { return m_windowMenu; }
    // The keyboard shortcuts.
    CShortcutKeys& shortcuts() const { return *m_shortcuts; }

    // The settings names of the bar layout.
    static QString barLayoutKey();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mapCommands();
    void buildMenus();
    bool createStandardBar();
    bool restoreBarLayout();
    void saveBarLayout();
    void showMenuPrompt(QAction* action);
    void updateRecentFileMenu(QMenu* menu);

    // The filter the bars follow while a change is passed on (changeFollowedFilter).
    CWindowFilter* m_changeFollowed = nullptr;

    QToolBar* m_standardBar = nullptr;
    BVCommandBar* m_modelBar = nullptr;
    BVCommandBar* m_resultBar = nullptr;
    BVStatusBar* m_statusBar = nullptr;
    CProjectBar* m_projectBar = nullptr;
    CFindTool* m_findTool = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    CMdiWindowMenu* m_windowMenu = nullptr;
    CCommandUpdater* m_updater = nullptr;
    std::unique_ptr<CShortcutKeys> m_shortcuts;
    std::unique_ptr<CCommandTable> m_commands;
    std::unique_ptr<CFrameWindows> m_windows;
    std::unique_ptr<CFileRecovery> m_recovery;

    CDisabledReasons m_disabledReasons;

    bool m_hiddenForPreview = false;
    struct PreviewVisibility
    {
        bool modelBar = false, resultBar = false, projectBar = false, findTool = false;
    } m_beforePreview;
    bool m_created = false;
};

class CServiceCase;
// The current load case of the load commands, program-wide (null: none); read it through
// CurrentLoadCase, which answers null for a case no longer in the project.
extern CServiceCase*& gCurrentLoadCase; // a member of the application state, BVUser/AppState.h
CServiceCase* CurrentLoadCase();

// The main frame: the application's main window when it is a CMainFrame; null otherwise.
CMainFrame* GetMainFrame();
