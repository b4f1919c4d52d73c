#include "shell/MainApp.h"
#include "QMTCore/gui/WebPages.h"
#include "toolkit/core/ProductVersion.h"
#include "toolkit/core/SettingsStore.h"

#include "BVUser/Controller.h"
#include "QMTCore/CrashFile.h"
#include "QMTCore/DataFiles.h"
#include "QMTCore/FirstInstance.h"
#include "QMTCore/IniKeys.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/LaunchWebPage.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCaseUtilities.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "QMTData/StyleManager.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/OpenDialog.h"
#include "dialogs/framework/StartupWizard.h"
#include "dialogs/model/StandardStructureGenerator.h"
#include "graphics/GraphChildFrame.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "results/MemberInfluenceView.h"
#include "results/MultiMemberInfluenceView.h"
#include "results/NodeView.h"
#include "results/ObjGridChildFrm.h"
#include "results/ObjGridDoc.h"
#include "results/ReportView.h"
#include "results/ValidationRunner.h"
#include "shell/AboutDlg.h"
#include "shell/BVDocument.h"
#include "shell/BVMultiDocTemplate.h"
#include "shell/BVStatusBar.h"
#include "shell/ConsoleMessageBoxes.h"
#include "shell/ConsoleModalDriver.h"
#include "shell/CrashReporter.h"
#include "shell/FindTool.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/MainFrame.h"
#include "shell/ShortcutKeys.h"
#include "shell/UpdateCheck.h"
#include "shell/UpdateInfo.h"
#include "shell/commands/FileCommands.h"
#include "toolkit/CmdUI.h"
#include "toolkit/HelpContext.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/View.h"
#include "toolkit/core/CommandLineParser.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandle.h"
#include "tools/ToolLibrary.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSysInfo>
#include <QUrl>
#include <cstdio>
#include <limits>
#include <new>

namespace {
CProgramState gProgramState;
} // namespace

// References into the one program state, constant-initialised (bound before any code runs).
constinit QString& gVersionText = gProgramState.versionText;
constinit QString& gProgramFolder = gProgramState.programFolder;
constinit bool& gBatchMode = gProgramState.batchMode;

CProgramState::CProgramState() : versionText(QStringLiteral(BV_VERSION_TEXT))
{
}

CProgramState& programState()
{
    return gProgramState;
}

CMainApp* theApp = nullptr;

namespace {
// The settings value that keeps the unit style and decimal places between sessions.
constexpr const char* kUnitsValue = "Units";

// The application's printer settings.
std::unique_ptr<QPrinter> gPrinter;

// The structure type of the project File New makes: a space frame, but for the new project of
// the start-up action, which may be of another type.
ETStructure gNewProjectType = esSpaceFrame;

void newProjectOfType(CMainApp& app, ETStructure type)
{
    gNewProjectType = type > esUnknown && type < esCount ? type : esSpaceFrame;
    app.OnFileNew();
    gNewProjectType = esSpaceFrame;
}

// The validation run opens projects as File Open does.
class CProgramValidationHost : public CValidationHost
{
public:
    bool openProject(const QString& path) override
    {
        CBVDocument* doc = theApp ? theApp->OpenDocumentFile(path) : nullptr;
        // The open project may have stayed instead of the one asked for.
        return doc && QFileInfo(doc->GetPathName()) == QFileInfo(path);
    }
    void forgetChanges() override
    {
        if (CBVDocument* doc = CBVDocument::current())
            doc->SetModifiedFlag(false);
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CMainApp::CMainApp()
{
    theApp = this;

    readInstalledVersion();

    // The libraries: the tools library's texts join the resource chain.
    AfxSetInstanceHandle(Brevant10Module());
    InitToolDLL();

    // The application's message map.
    mapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    mapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    mapCommand(ID_FILE_OPEN_EXAMPLE, [this] { OnFileOpenExample(); });
    mapCommand(ID_FILE_PAGE_SETUP, [this] { OnFilePageSetup(); });
    mapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    mapCommand(ID_HELP_UPDATE, [this] { OnHelpUpdate(); });
    mapCommand(ID_HELP_FAQ, [this] { OnHelpFaq(); });
    mapCommand(ID_HELP_TECHNICAL_SUPPORT, [this] { OnHelpTechnicalSupport(); });
    mapCommand(ID_HELP_TRAINING_VIDEOS, [this] { OnHelpTrainingVideos(); });
    mapCommand(ID_HELP_EMAIL_SUPPORT, [this] { OnHelpEmailSupport(); });
    mapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](UINT id) { OnOpenRecentFile(id); });
    mapUpdateCommandUIRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](CCmdUI* ui) {
        ui->Enable(int(ui->m_nID - ID_FILE_MRU_FILE1) < m_recentFiles.count());
    });
    mapUpdateCommandUI(ID_HELP_EMAIL_SUPPORT, [](CCmdUI* ui) {
        const QString address = SupportMailAddress();
        ui->SetText(address.isEmpty() ? QStringLiteral("&E-mail Support...")
                                      : QStringLiteral("&E-mail Support (%1)...").arg(address));
    });

    // Every idle period starts with OnIdle(0).
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        m_idleConnection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { OnIdle(0); });
}

CMainApp::~CMainApp()
{
    QObject::disconnect(m_idleConnection);
    if (m_batchResponder)
        AfxSetMessageBoxResponder(m_previousResponder);
    if (m_batchDialogs)
        AfxSetModalDriver(m_previousModalDriver);
    // The application owns the main frame it made: one that ExitInstance did not delete (a batch
    // run's, or an application that ends without ExitInstance) goes with it.
    deleteMainFrame();
    deleteTemplates();
    if (theApp == this)
        theApp = nullptr;
}

void CMainApp::readInstalledVersion()
{
    gVersionText = QStringLiteral(BV_VERSION_TEXT);
    programState().buildNumber = 0;
    programState().versionCode = 0x1000;
    setIniBase(HKEY_LOCAL_MACHINE, QString::fromLatin1(REGISTRY_LOCATION));
    QString build;
    if (readIniString(QStringLiteral("Build"), build) == INI_OK) {
        int number = 0, code = 0;
        if (parseBuildValue(build, &number, &code)) {
            gVersionText = build.trimmed();
            programState().buildNumber = number;
            programState().versionCode = code;
        }
    }
}

bool CMainApp::parseBuildValue(const QString& text, int* buildNumber, int* versionCode)
{
    const QByteArray bytes = text.toLatin1();
    int major = 0, minor = 0, build = 0;
    if (std::sscanf(bytes.constData(), "%d.%2d.%4d", &major, &minor, &build) != 3)
        return false;
    if (buildNumber)
        *buildNumber = build;
    if (versionCode)
        *versionCode = (major * 16 + minor / 10) * 16 + minor % 10;
    return true;
}

bool CMainApp::unattendedCommandLine(const QStringList& arguments)
{
    const CCommandLineParser parser(arguments);
    return parser.findSwitch(QStringLiteral("v")) > 0 || parser.findSwitch(QStringLiteral("i")) > 0;
}

void CMainApp::prepareProcess(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CCommandLineParser::setProcessArguments(arguments);
    // The graphic views share their OpenGL objects.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Without hardware acceleration (the graphics preference, or the fall-back after a failed
    // OpenGL set-up) the views draw with the software renderer. The driver is chosen when the
    // display opens, so the switch is read before the application starts.
    const QVariant hardware =
        CSettingsStore::value(ETSettingsScope::User,
                              CSettingsStore::productKey() + QStringLiteral("/Settings/Graphics/HardwareAcceleration"));
    if (hardware.isValid() && !hardware.toBool() && qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    CSettingsStore::reset();
    // Unattended runs need no display: Qt's offscreen platform, unless one was chosen outright.
    if (unattendedCommandLine(arguments) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// ---------------------------------------------------------------------------------------------
// Start-up

BOOL CMainApp::InitInstance()
{
    programState().exiting = false;
    programState().exitCode = 0;
    gBatchMode = false;
    setBatchMode(false);
    // The unattended runs (validation and batch analysis) read the user's settings and data files
    // and write none of them: "touches no file but the output file".
    CSettingsStore::setReadOnly(unattendedCommandLine(CCommandLineParser::processArguments()));

    // Validation mode, else batch mode. Both are known before any data file is read: what start-up
    // has to say about a damaged file goes to the error output, and no box waits for a click.
    if (CheckValidationCommandLine() || checkBatchCommandLine()) {
        gBatchMode = true;
        enterBatchMode();
    }

    if (!initializeData()) {
        AfxMessageBox(QStringLiteral("Failed in initializeDataLibrary?"));
        return FALSE;
    }
    // The custom report styles (a batch run reads them itself, as it starts on the input); a style
    // file that cannot be used is reported and no style is loaded.
    if (!gBatchMode)
        if (const QString stylesError = theStyleManager().restoreFromFile(); !stylesError.isEmpty())
            AfxMessageBox(stylesError, MB_ICONEXCLAMATION);

    m_firstInstance = FirstInstance(QString::fromLatin1(kWindowClassName));
    registerWindowClass();

    // The main frame.
    auto* frame = new (std::nothrow) CMainFrame;
    if (!frame) {
        AfxMessageBox(QStringLiteral("Failed to new CMainFrame?"));
        return FALSE;
    }
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        delete frame;
        AfxMessageBox(QStringLiteral("Failed to Load Frame Window?"));
        return FALSE;
    }
    m_pMainWnd = frame;
    AfxSetMainWnd(frame);
    // A help-mode click that a window answers with a help context opens that topic.
    AfxSetHelpContextHandler([this](DWORD context) { WinHelp(context, HELP_CONTEXT); });
    if (gBatchMode)
        frame->findTool()->hide();

    createDocTemplates();

    // The project learns the program's version; the controller the design add-ons it may count on.
    theProject.setup(programState().versionCode, gVersionText, true);
    theController.setDesignSoftware(true, true, ConnectionToolsAreInstalled());

    // The update check of an interactive start runs while the program starts; it prompts when the
    // list arrives, and start-up goes on whatever the answer.
    if (!gValidationMode && !gBatchMode && !UpdatesSuppressed()) {
        CUpdateCheck& check = CUpdateCheck::instance();
        QObject::connect(
            &check, &CUpdateCheck::finished, frame, [] { StartupUpdateCheck(programState().buildNumber); },
            Qt::SingleShotConnection);
        check.start(CUpdateCheck::productCode());
    }

    if (gValidationMode || gBatchMode) {
        frame->hide();
        CProgramValidationHost host;
        programState().exitCode = gValidationMode ? RunValidation(host) : runBatch();
        sendMessage(frame, WM_CLOSE);
        return FALSE;
    }

    // Interactive start.
    installCrashReporter();
    frame->setAcceptDrops(true);
    m_cmdInfo.parse(CCommandLineParser::processArguments());
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;

    frame->show();
    frame->shortcuts().loadCustomised();

    // A file named on the command line that cannot be opened has been reported with its reason;
    // the program starts with no project, as after a cancelled open.
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        OpenDocumentFile(m_cmdInfo.m_strFileName);

    bool recovered = false;
    if (m_firstInstance)
        recovered = openRecoveryFile() == 0;
    if (!recovered && m_cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen)
        runStartupAction();
    return TRUE;
}

void CMainApp::enterBatchMode()
{
    if (!m_batchResponder) {
        m_batchResponder = std::make_unique<CConsoleMessageBoxes>();
        m_previousResponder = AfxSetMessageBoxResponder(m_batchResponder.get());
    }
    // A dialog is never shown either: its title goes to the error output and it is cancelled.
    if (!m_batchDialogs) {
        m_batchDialogs = std::make_unique<CConsoleModalDriver>();
        m_previousModalDriver = AfxSetModalDriver(m_batchDialogs.get());
    }
    SetProgressDialogWindowsEnabled(false);
    setBatchMode(true);
}

BOOL CMainApp::initializeData()
{
    gProgramFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!gProgramFolder.endsWith(QDir::separator()))
        gProgramFolder += QDir::separator();
    InitDialog(QFile::encodeName(gProgramFolder).constData());

    // Count this run.
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    // A count that is negative or cannot grow any more starts again from 1.
    const qint64 runs = qint64(readIniInt(QStringLiteral("ExeCount"), 0)) + 1;
    programState().runCount = runs >= 1 && runs <= std::numeric_limits<int>::max() ? int(runs) : 1;
    writeIniInt(QStringLiteral("ExeCount"), programState().runCount);

    // The data files and the settings. A missing shared data folder leaves the databases empty;
    // the program still runs.
    SetupQMTDataFiles(!CSettingsStore::isReadOnly());
    if (!initializeDataLibrary(gProgramFolder, kDataLibraryInterface, true))
        return FALSE;
    ini.read();
    // The unit style and decimal places of the last session; a damaged value leaves the units as
    // they are.
    QString units;
    if (readIniString(QString::fromLatin1(kUnitsValue), units) == 0)
        Units::restoreState(units);
    smartPrefix(pkNode, ini.data().nodePrefix);
    // New springs, members and plates start from the defaults of the settings.
    theController.resetSeeds();
    QString viewsError;
    if (!theProject.savedViewManager().initialize(&viewsError))
        AfxMessageBox(viewsError, MB_ICONEXCLAMATION);
    readLoadCombinations();
    theStandardGenerator.ReadData();
    applyPrinterOrientation();
    return TRUE;
}

void CMainApp::readLoadCombinations()
{
    // Without the file the program has no building codes to offer, and goes on; a damaged file is
    // reported and left out.
    QString error;
    if (!LoadCaseUtilities::ReadLoadCombinationsFile(ini.file().loadCombinationFile, &error) && !error.isEmpty())
        AfxMessageBox(error + QStringLiteral("\n\nThe building-code combinations are not available."),
                      MB_ICONEXCLAMATION);
}

void CMainApp::applyPrinterOrientation()
{
    // Without a printer the pages are laid out as the preference says; Page Setup changes them.
    m_printerOrientation = ini.desktop().printLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        m_hasPrinter = false;
        return;
    }
    m_hasPrinter = true;
    if (!gPrinter)
        gPrinter = std::make_unique<QPrinter>(printer);
    gPrinter->setPageOrientation(m_printerOrientation);
}

bool CMainApp::registerWindowClass()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QMT"));
    QCoreApplication::setApplicationName(QStringLiteral("Brevant"));
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        gui->setWindowIcon(QIcon(QStringLiteral(":/Brevant10/icons/program.svg")));
    m_recentFiles.ReadList();
    return true;
}

void CMainApp::createDocTemplates()
{
    deleteTemplates();
    m_templates[0] = new CBVMultiDocTemplate(IDR_MAINFRAME, QStringLiteral("CGraphicView"));
    // The graph windows: a graph view in a frame of its own, starting from the frame's prototype
    // of its kind.
    const auto graphWindow = [](auto makeView, bool nodeGraph) {
        return [makeView, nodeGraph](CDocument* doc) -> QMdiSubWindow* {
            CGraphView* view = makeView();
            if (CMainFrame* frame = GetMainFrame(); frame && nodeGraph)
                view->filter() = frame->nodeGraphFilter();
            if (!view->canCreateWindow()) {
                delete view;
                return nullptr;
            }
            doc->AddView(view);
            return new CGraphChildFrame(view);
        };
    };
    m_templates[1] = new CBVMultiDocTemplate(IDR_MAINFRAME, QStringLiteral("CMemberInfluenceView"),
                                             graphWindow([] { return new CMemberInfluenceView; }, false));
    m_templates[2] = new CBVMultiDocTemplate(IDR_MAINFRAME, QStringLiteral("CNodeView"),
                                             graphWindow([] { return new CNodeView; }, true));
    m_templates[3] = new CBVMultiDocTemplate(IDR_MAINFRAME, QStringLiteral("CMultiMemberInfluenceView"),
                                             graphWindow([] { return new CMultiMemberInfluenceView; }, false));
    // A spreadsheet window over a document of its own (CObjGridDoc), which the window takes.
    m_gridTemplate = new CMultiDocTemplate(IDR_MAINFRAME, QStringLiteral("CObjGridView"), [](CDocument* doc) {
        auto* gridDoc = dynamic_cast<CObjGridDoc*>(doc);
        return gridDoc ? static_cast<QMdiSubWindow*>(new CObjGridChildFrm(gridDoc)) : nullptr;
    });
}

void CMainApp::deleteMainFrame()
{
    delete m_pMainWnd.data();
    m_pMainWnd = nullptr;
}

void CMainApp::deleteTemplates()
{
    for (CBVMultiDocTemplate*& t : m_templates) {
        delete t;
        t = nullptr;
    }
    delete m_gridTemplate;
    m_gridTemplate = nullptr;
}

CMultiDocTemplate* CMainApp::docTemplate(int index) const
{
    if (index >= 0 && index < int(m_templates.size()))
        return m_templates[std::size_t(index)];
    return index == int(m_templates.size()) ? m_gridTemplate : nullptr;
}

int CMainApp::openRecoveryFile()
{
    // Writes of recovery copies that never finished are of no use to anyone.
    RemoveUnfinishedRecoveryFiles();
    const QString found = CrashFileExists(QStringLiteral(".BV!"));
    if (found.isEmpty() || found.size() <= 17)
        return 1;
    // A project named on the command line is open already: it is replaced only when the user
    // agrees; otherwise the copy stays for the next start.
    if (const CBVDocument* named = CBVDocument::current();
        named && m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen && !named->GetPathName().isEmpty()) {
        const QFileInfo copy(found);
        const QString question =
            QStringLiteral("Brevant did not end normally and left a recovery copy of the unsaved project '%1', "
                           "written %2.\n\nOpen the recovery copy in place of '%3', the project named on the "
                           "command line?  No keeps '%3' open and the recovery copy for the next start.")
                .arg(copy.fileName().left(copy.fileName().size() - 17),
                     QLocale().toString(copy.lastModified(), QLocale::ShortFormat),
                     QDir::toNativeSeparators(named->GetPathName()));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 1;
    }
    // The copy takes the project's name; a file of that name (an earlier recovered project) is
    // the user's and stays: the copy gets a name of its own, "<name> (2).BVP" and so on.
    const QString stem = found.left(found.size() - 17);
    QString recovered = stem + QStringLiteral(".BVP");
    for (int n = 2; QFileInfo::exists(recovered) || QFileInfo(recovered).isSymLink(); ++n) {
        if (n > 9999)
            return 1;
        recovered = stem + QStringLiteral(" (%1).BVP").arg(n);
    }
    if (!QFile::rename(found, recovered))
        return 1;
    if (!OpenDocumentFile(recovered))
        return 1;
    AfxMessageBox(QStringLiteral("The project '%1' has been opened up in the temporary file directory, you should save "
                                 "it in a more permanent location as soon as possible.")
                      .arg(QDir::toNativeSeparators(recovered)),
                  MB_OK | MB_ICONINFORMATION);
    return 0;
}

void CMainApp::runStartupAction()
{
    QStringList recent;
    for (const QString& name : m_recentFiles.names())
        if (!name.isEmpty())
            recent << name;

    switch (const int action = ini.desktop().startupProject) {
    case 0:
        return;
    case esPlaneTruss:
    case esPlaneFrame:
    case esSpaceTruss:
    case esSpaceFrame:
        newProjectOfType(*this, ETStructure(action));
        return;
    case 5:
        if (!m_recentFiles[0].isEmpty())
            OnOpenRecentFile(ID_FILE_MRU_FILE1);
        return;
    case 6: {
        int choice = 1;
        ETStructure structure = esSpaceFrame;
        int index = -1;
        if (StartupProjectWizard(m_pMainWnd, recent, choice, structure, index) != ID_WIZFINISH)
            return;
        switch (choice) {
        case 0:
            newProjectOfType(*this, structure);
            break;
        case 1:
            if (index >= 0)
                OnOpenRecentFile(ID_FILE_MRU_FILE1 + UINT(index));
            break;
        case 2:
            OnFileOpenExample();
            break;
        case 3:
            OnFileOpen();
            break;
        default:
            break;
        }
        return;
    }
    default:
        OnFileNew();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The crash reporter

void CMainApp::installCrashReporter()
{
    CCrashReporter::install(QStringLiteral("Brevant"), gVersionText, programState().runCount);

    // A report left by an earlier run is told of now, the newest one only.
    const QStringList pending = CCrashReporter::pendingReports();
    for (int i = 0; i < pending.size(); ++i) {
        if (i > 0) {
            CCrashReporter::keepReport(pending[i]);
            continue;
        }
        const int runCount = CCrashReporter::reportRunCount(pending[i]);
        if (crashCallback(runCount < 0 ? programState().runCount : runCount, pending[i],
                          CCrashReporter::reportInDrawing(pending[i])))
            CCrashReporter::keepReport(pending[i]);
        else
            CCrashReporter::discardReport(pending[i]);
    }
}

BOOL CMainApp::crashCallback(int runCount, const QString& report, bool inDrawing)
{
    if (programState().exiting)
        return FALSE;
    const QString kept = QString(report).replace(QStringLiteral(".pending"), QStringLiteral(".txt"));
    const QString where =
        QStringLiteral("\n\nA report of the crash was saved as %1.").arg(QDir::toNativeSeparators(kept));
    if (NoNewerBuildKnown(programState().buildNumber)) {
        // Only a crash while drawing may be the graphics driver's: then, in the first runs, the
        // graphics preferences are lowered.
        if (inDrawing && runCount < 5) {
            QString text = QStringLiteral("Something has gone wrong...you may need to update your video-card driver. "
                                          "Brevant graphics preferences will be reduced to lower quality.");
            const QString faq = WebPageAddress(ETWebPage::Faq);
            if (!faq.isEmpty())
                text += QStringLiteral("\n\nSee %1").arg(faq);
            AfxMessageBox(text + where, MB_OK | MB_ICONSTOP);
            ini.graphics().reduceQuality();
            ini.graphics().write();
        } else {
            AfxMessageBox(QStringLiteral("We're sorry, something has gone wrong in Brevant or the system.") + where,
                          MB_OK | MB_ICONSTOP);
        }
        return TRUE;
    }
    AfxMessageBox(QStringLiteral("Brevant has crashed. Please download and install the latest update, which may have "
                                 "corrected this issue."),
                  MB_OK | MB_ICONSTOP);
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Idle and exit

BOOL CMainApp::OnIdle(LONG lCount)
{
    const BOOL more = lCount < 1;
    if (lCount != 0)
        return more;
    if (m_pMainWnd)
        AfxSetResourceHandle(Brevant10Module());
    return TRUE;
}

int CMainApp::ExitInstance()
{
    programState().exiting = true;
    CCrashReporter::setExiting(true);
    if (gBatchMode)
        return programState().exitCode;

    // Style changes not yet written (the style manager's Close writes them) are kept at exit.
    if (theStyleManager().isDirty())
        if (const QString stylesError = theStyleManager().saveStyles(); !stylesError.isEmpty())
            AfxMessageBox(stylesError, MB_ICONEXCLAMATION);
    // The units chosen in this session are the next session's.
    if (const QString key = iniKey(QString::fromLatin1(kUnitsValue)); !key.isEmpty()) {
        CSettingsStore::setValue(iniBaseRoot(), key, Units::saveState());
        CSettingsStore::sync();
    }
    ReleaseInstance(QString::fromLatin1(kWindowClassName));
    AfxSetHelpContextHandler({});
    deleteMainFrame();
    deleteTemplates();
    delete CBVDocument::current();
    m_recentFiles.WriteList();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Documents

CMainFrame* CMainApp::mainFrame() const
{
    return m_pMainWnd;
}

CBVDocument* CMainApp::currentDocument() const
{
    return CBVDocument::current();
}

namespace {

// A project the user agreed to let go of (No at the save prompt) that stays open after all, because
// no other file was chosen or read, is still marked changed: closing it later asks again.
void keepChangedMark(CBVDocument* doc, bool wasChanged)
{
    if (doc && wasChanged && CBVDocument::current() == doc && !theController.isProjectSaved())
        doc->SetModifiedFlag(true);
}

} // namespace

CBVDocument* CMainApp::OpenDocumentFile(const QString& path)
{
    // The open project must agree to go (the save prompt), but it goes only once the new file has
    // been read: a file that cannot be read leaves it open as it was.
    CBVDocument* old = CBVDocument::current();
    const bool oldWasModified = old && old->IsModified();
    if (old && !old->SaveModified())
        return old;
    if (!m_templates[0])
        return nullptr;
    QList<QPointer<QMdiSubWindow>> oldWindows;
    if (m_pMainWnd && m_pMainWnd->mdiArea())
        for (QMdiSubWindow* w : m_pMainWnd->mdiArea()->subWindowList())
            oldWindows << w;
    CBVDocument* doc = m_templates[0]->OpenDocumentFile(path, true);
    if (!doc) {
        if (old) {
            old->makeCurrent();
            keepChangedMark(old, oldWasModified);
        }
        return nullptr;
    }
    if (old) {
        // The controller holds the new project already; the old document takes its windows along.
        theEngine.cleanUp();
        old->releaseViews();
        for (const QPointer<QMdiSubWindow>& w : oldWindows) {
            if (!w)
                continue;
            w->hide();
            if (m_pMainWnd && m_pMainWnd->mdiArea())
                m_pMainWnd->mdiArea()->removeSubWindow(w);
            w->deleteLater();
        }
        delete old;
        doc->makeCurrent();
    }
    if (m_pMainWnd && m_pMainWnd->statusBar())
        m_pMainWnd->statusBar()->showProjectLine();
    return doc;
}

void CMainApp::AddToRecentFileList(const QString& path)
{
    // A validation run opens projects for checking, not for the user to come back to: the
    // engineer's own recent projects stay.
    if (gValidationMode)
        return;
    m_recentFiles.Add(path);
    m_recentFiles.WriteList();
}

BOOL CMainApp::OnOpenRecentFile(UINT nID)
{
    const int index = int(nID - ID_FILE_MRU_FILE1);
    const QString name = m_recentFiles[index];
    if (name.isEmpty())
        return FALSE;
    if (!OpenDocumentFile(name)) {
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList();
    }
    return TRUE;
}

void CMainApp::OnFileNew()
{
    // The set-up starts afresh on whatever project is open afterwards: the new one, or the old one
    // when it stays.
    const CEnginePause pause({.stopRunningEngine = true, .waitForEngine = true, .resumeFresh = true});
    if (CBVDocument* doc = CBVDocument::current()) {
        if (!CloseCurrentProject())
            return;
        delete doc;
        CBVDocument::clearCurrent();
    }
    if (!m_templates[0])
        return;
    CBVDocument* doc = m_templates[0]->OpenDocumentFile(QString(), true);
    if (doc) {
        const QString user = ini.data().userName.isEmpty() ? qEnvironmentVariable("USER") : ini.data().userName;
        theProject.engineer(user);
        theController.openNewProject();
        // The empty project starts as the type chosen at start-up, before anyone hears of it.
        theStructure.setType(gNewProjectType);
        theController.newProjectSetup(false);
        doc->setNamed(false);
        if (m_pMainWnd)
            m_pMainWnd->commands<CFileCommands>()->resetForNewProject();
    }
}

void CMainApp::OnFileOpen()
{
    // The open project is asked to be saved first; it is closed when the chosen file was read.
    CBVDocument* doc = CBVDocument::current();
    const bool changed = doc && doc->IsModified();
    if (doc && !doc->SaveModified())
        return;
    QString path;
    if (BVOpenDialog(path) != IDOK || !OpenDocumentFile(path))
        keepChangedMark(doc, changed);
}

void CMainApp::OnFileOpenExample()
{
    const QString projectFolder = ini.file().projectFolder;
    const QString currentProject = ini.file().currentProjectPath;
    QString path = QDir::toNativeSeparators(gProgramFolder + QStringLiteral("Examples/*.bvp"));
    CBVDocument* doc = CBVDocument::current();
    const bool changed = doc && doc->IsModified();
    if (doc && !doc->SaveModified())
        return;
    bool opened = false;
    if (BVOpenDialog(path) == IDOK) {
        // Examples open without their window layout.
        theController.setWithLayout(false);
        opened = OpenDocumentFile(path) != nullptr;
        theController.setWithLayout(true);
    }
    if (!opened)
        keepChangedMark(doc, changed);
    // An example never becomes the last project in the settings as stored; the example that is
    // open stays the project's own file, which Save writes and the title and reports name.
    const QString openProject = ini.file().currentProjectPath;
    ini.file().projectFolder = projectFolder;
    ini.file().currentProjectPath = currentProject;
    ini.file().write();
    if (opened)
        ini.file().currentProjectPath = openProject;
}

void CMainApp::OnFilePageSetup()
{
    if (!gPrinter)
        gPrinter = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(gPrinter.get(), m_pMainWnd);
    if (AfxRunModal(dialog) != QDialog::Accepted)
        return;
    const QPageLayout::Orientation before = m_printerOrientation;
    m_printerOrientation = gPrinter->pageLayout().orientation();
    // The report shown takes the new orientation (one with pictures is laid out anew).
    if (m_printerOrientation != before)
        if (CMainFrame* frame = mainFrame())
            if (CReportView* report = frame->activeReportView())
                report->OnPrinterChanged(m_printerOrientation == QPageLayout::Landscape ? 2 : 1);
}

void CMainApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}

void CMainApp::OnHelpUpdate()
{
    CheckForUpdate(programState().buildNumber, true);
}

void CMainApp::OnHelpFaq()
{
    ShowHelpTopic(QFile::decodeName(gHelpFile), QString::fromLatin1(kHelpFaqTopic));
}

void CMainApp::OnHelpTechnicalSupport()
{
    OpenWebPage(ETWebPage::TechnicalSupport);
}

void CMainApp::OnHelpTrainingVideos()
{
    OpenWebPage(ETWebPage::TrainingVideos);
}

void CMainApp::OnHelpEmailSupport()
{
    const QString address = SupportMailAddress();
    QString subject = QStringLiteral("BV_%1_%2").arg(gVersionText, QSysInfo::machineUniqueId().toHex().left(8));
    subject.replace(QLatin1Char(' '), QLatin1Char('_'));
    subject.remove(QLatin1Char(',')).remove(QLatin1Char(';'));
    if (!address.isEmpty()) {
        const CLaunchWebPage mail(QStringLiteral("mailto:%1?subject=%2").arg(address, subject));
        if (mail.lastError() > 32)
            return;
    }
    AfxMessageBox(QStringLiteral("Please send an e-mail to %1 with:\n1. Specific questions\n2. Product name and "
                                 "version\n3. A project file (if helpful)")
                      .arg(address.isEmpty() ? QStringLiteral("technical support") : address),
                  MB_OK | MB_ICONINFORMATION);
}

void CMainApp::WinHelp(DWORD data, UINT command)
{
    if (!m_pMainWnd)
        return;
    const QString helpFile = QFile::decodeName(gHelpFile);
    // A context without a topic of its own opens the contents.
    QString topic = command == HELP_CONTEXT ? HelpTopicForContext(helpFile, data) : QString();
    if (topic.isEmpty())
        topic = QString::fromLatin1(kHelpContentsTopic);
    ShowHelpTopic(helpFile, topic);
}
