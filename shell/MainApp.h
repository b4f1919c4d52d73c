#pragma once
// CMainApp (theApp): the one application object of the program. It brings the system up in a
// fixed order (settings base and version, the libraries, batch or validation mode, the data
// library and its settings, the main frame, the document templates, the crash reporter, the
// command line, crash recovery and the start-up action), serves the application's File and Help
// commands, routes help requests to the help file, and tears down in ExitInstance.
//
// The program creates it right after the QApplication (main.cpp); a batch or validation run
// returns FALSE from InitInstance, so the event loop never runs and ExitInstance gives the exit
// code.
#include "shell/CommandLineInfo.h"
#include "shell/ProgramState.h"
#include "shell/RecentFileList.h"
#include "toolkit/CmdTarget.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class CBVDocument;
class CBVMultiDocTemplate;
class CMainFrame;
class CMessageBoxResponder;
class CModalDriver;
class CMultiDocTemplate;

using LONG = long;

// The program's key below either settings root.
inline constexpr const char* REGISTRY_LOCATION = "SOFTWARE\\QMT\\Brevant\\10.0";
// The name the program runs under as a single instance (the main window class of old).
inline constexpr const char* kWindowClassName = "BVWindowClass";

// Exit codes of a batch run (the shell sees them modulo 256: -1 is 255, -4 is 252).
constexpr int kBatchAnalysed = 0;          // analysed, the report written
constexpr int kBatchNotAnalysed = -1;      // a switch without its value, an unreadable input, or no STAAD file
constexpr int kBatchAnalysisFailed = -2;   // the analysis failed: its code and diagnostics written
constexpr int kBatchNotRead = -3;          // the STAAD reader refused the file: its text written
constexpr int kBatchOutputNotWritten = -4; // the output file could not be written

// The output of a batch run without the "o" switch: beside the input, ending in "txt", never the
// input itself.
QString DefaultBatchOutputPath(const QString& input);
// The built-in "Batch Results" report of a batch run (not yet created).
class CReport;
CReport BatchResultsReport();

// Command ids of the application's message map.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_FINDER = 57670;
constexpr UINT ID_FILE_OPEN_EXAMPLE = 59394;
constexpr UINT ID_HELP_UPDATE = 32845;
constexpr UINT ID_HELP_FAQ = 33014;
constexpr UINT ID_HELP_TECHNICAL_SUPPORT = 33015;
constexpr UINT ID_HELP_TRAINING_VIDEOS = 33166;
constexpr UINT ID_HELP_EMAIL_SUPPORT = 33167;

// Resource ids.
constexpr UINT IDR_MAINFRAME = 170; // menu, accelerators and the document template string

// Help commands of WinHelp.
constexpr UINT HELP_CONTEXT = 1;
constexpr UINT HELP_FINDER = 11;

class CMainApp : public CCmdTarget
{
public:
    CMainApp();
    ~CMainApp() override;

    virtual BOOL InitInstance();
    // Idle processing: count 0 makes the program's own resources current again (the dialogs
    // library switches them at every entry). Returns whether more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();
    // Opens a project file as the one document (the current one must agree to close first).
    // Null when the file could not be opened or the user kept the open project.
    virtual CBVDocument* OpenDocumentFile(const QString& path);
    // Opens the help file: a context topic for HELP_CONTEXT, else the table of contents.
    virtual void WinHelp(DWORD data, UINT command = HELP_CONTEXT);

    // The application's commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileOpenExample();
    void OnFilePageSetup();
    // Takes the orientation pages are printed in from the "Print in landscape by default"
    // preference (the default printer's settings too, when there is one).
    void applyPrinterOrientation();
    void OnAppAbout();
    void OnHelpUpdate();
    void OnHelpFaq();
    void OnHelpTechnicalSupport();
    void OnHelpTrainingVideos();
    void OnHelpEmailSupport();
    // A recent file (ID_FILE_MRU_FILE1 ..); an entry that cannot be opened leaves the list.
    BOOL OnOpenRecentFile(UINT nID);

    // Steps of start-up.
    BOOL initializeData();
    bool registerWindowClass();
    void createDocTemplates();
    // Opens a project left by a crash; 0 when one was opened, else 1.
    int openRecoveryFile();
    void runStartupAction();
    // The building codes of the load-combination file named in the settings.
    static void readLoadCombinations();
    void installCrashReporter();
    // Tells the user of a crash report found at start-up (runCount: the run that crashed; inDrawing:
    // it crashed while drawing) and decides whether the report is kept for sending (the program
    // itself sends nothing).
    static BOOL crashCallback(int runCount, const QString& report, bool inDrawing);

    // Batch analysis: the batch switches (true when batch mode is asked for) and the run.
    bool checkBatchCommandLine();
    int runBatch();
    int runBatchSteps();

    // Parses the "Build" setting ("%d.%2d.%4d"): true when all three numbers are found, with the
    // build number and the version code.
    static bool parseBuildValue(const QString& text, int* buildNumber, int* versionCode);
    // Called by main before Qt starts: batch and validation runs use Qt's offscreen platform.
    static void prepareProcess(int argc, char** argv);
    // Called by main before anything else: --help and --version are answered on standard output,
    // and an interactive start without a display is refused with a message on the error output.
    // The exit code of such an answer, or -1 when the program goes on to start.
    static int answerBeforeStart(const QStringList& arguments);
    // Called by main once the display is open: the toolkit's messages go their usual way again.
    static void displayOpened();
    // The installed build's version (the "Build" setting of the machine), or the built-in one:
    // sets the version text, build number and version code of the program state.
    static void readInstalledVersion();
    // Whether the command line asks for an unattended run (validation or batch switches).
    static bool unattendedCommandLine(const QStringList& arguments);

    CMainFrame* mainFrame() const;
    CBVDocument* currentDocument() const;
    CRecentFileList& recentFiles() { return m_recentFiles; }
    const CCommandLineInfo& commandLineInfo() const { return m_cmdInfo; }
    CBVMultiDocTemplate* graphicTemplate() const { return m_templates[0]; }
    CMultiDocTemplate* docTemplate(int index) const;
    bool isFirstInstance() const { return m_firstInstance; }
    QPageLayout::Orientation printerOrientation() const { return m_printerOrientation; }
    bool hasPrinterSettings() const { return m_hasPrinter; }

    // Adds a file to the recent-file list (the document does so when it gets a path).
    void AddToRecentFileList(const QString& path);

private:
    // In batch mode: message boxes go to the error output, progress dialogs show no window.
    void enterBatchMode();
    void deleteMainFrame();
    void deleteTemplates();

    QPointer<CMainFrame> m_pMainWnd;
    std::array<CBVMultiDocTemplate*, 4> m_templates{};
    CMultiDocTemplate* m_gridTemplate = nullptr;
    CRecentFileList m_recentFiles;
    CCommandLineInfo m_cmdInfo;
    bool m_firstInstance = true;
    bool m_hasPrinter = false;
    QPageLayout::Orientation m_printerOrientation = QPageLayout::Portrait;
    std::unique_ptr<CMessageBoxResponder> m_batchResponder;
    CMessageBoxResponder* m_previousResponder = nullptr;
    std::unique_ptr<CModalDriver> m_batchDialogs;
    CModalDriver* m_previousModalDriver = nullptr;
    QMetaObject::Connection m_idleConnection;
};

// The application object; null before it is constructed and after it is destroyed.
extern CMainApp* theApp;
