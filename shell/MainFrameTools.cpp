// The main frame's tool commands: the five tools of the tools library with their reports and the
// report stream lent to them, and the window help box.
#include "shell/FootingExport.h"
#include "shell/MainFrame.h"
#include "shell/WindowHelpDlg.h"

#include "BVUser/Controller.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "dialogs/framework/DesignEntries.h"
#include "dialogs/framework/DialogMode.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/GraphView.h"
#include "results/ReportView.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/MessageBox.h"
#include "tools/Kitwell.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryFile>

#include <fstream>

namespace {
// The tool ids are paired with their tool numbers in the table of mapToolCommands. The two kinds
// of number are unrelated, so a new tool needs both an id here and a row there.
constexpr UINT ID_TOOL_BILL_OF_MATERIALS = 39502;
constexpr UINT ID_TOOL_CLIPBOARD_EXCHANGE = 39503;
constexpr UINT ID_TOOL_SOIL_SPRINGS = 39504;
constexpr UINT ID_TOOL_RESPONSE_SPECTRUM = 39505;
constexpr UINT ID_TOOL_FILE_TRANSFER = 39506;
// The IDS_REASON ids name the texts that the update handlers pass on as the reason why a command
// is greyed.
constexpr UINT IDS_REASON_TOOL_UNAVAILABLE = 5953;
constexpr UINT ID_FOOTING_EXPORT = 33067;
constexpr UINT IDS_REASON_NO_FOOTING_PROGRAM = 7077;

// The report a tool's result asks for: named after the tool, holding one tool design block.
CReport toolReport(int tool)
{
    // The name may come back null; the title then falls back to a fixed text, since it is used for
    // both the report and its design block.
    const char* name = theTools.DescriptiveName(tool);
    const QString title = name ? QString::fromLatin1(name) : QStringLiteral("Tool Report");
    CReport report(title, 0);
    // This block is the one that holdsToolReport looks for later, so a report built without it
    // would not be recognised as a tool's report.
    report.addObject(std::make_unique<CReportDesign>(0, title, CReportDesign::kToolReport));
    return report;
}

// The cast passes over objects of other kinds, so a report that mixes blocks still counts as soon
// as one of them is a tool block. An empty report gives false.
bool holdsToolReport(const CReport& report)
{
    for (int i = 0; i < report.objects(); ++i)
        if (const auto* design = dynamic_cast<const CReportDesign*>(report.object(i));
            design && design->designKind() == CReportDesign::kToolReport)
            return true;
    return false;
}
} // namespace

// Each command gets two handlers: one that does the work and one that decides whether its menu
// item is enabled.
void CMainFrame::mapToolCommands()
{
    mapCommand(ID_WINDOW_HELP, [this] { OnWindowHelp(); });
    mapUpdateCommandUI(ID_WINDOW_HELP, [](CCmdUI* ui) { ui->Enable(TRUE); });

    // Export to Padloft: the reactions of the selected supported nodes to the footing program.
    mapCommand(ID_FOOTING_EXPORT, [this] {
        // The project is checked here as well as in the update handler, so the command does
        // nothing when it arrives by a way that did not ask the menu item first.
        if (isProjectOpen())
            CFootingExport::onFootingExport();
    });
    mapUpdateCommandUI(ID_FOOTING_EXPORT, [this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT},
                                     {!CFootingExport::programPath().isEmpty(), IDS_REASON_NO_FOOTING_PROGRAM}}));
    });

    const std::pair<UINT, int> tools[] = {
        {ID_TOOL_BILL_OF_MATERIALS, BillOfMaterialsTool}, {ID_TOOL_CLIPBOARD_EXCHANGE, ClipboardExchangeTool},
        {ID_TOOL_SOIL_SPRINGS, SoilSpringGenerator},      {ID_TOOL_RESPONSE_SPECTRUM, ResponseSpectrumGenerator},
        {ID_TOOL_FILE_TRANSFER, FileTransferTool},
    };
    for (const auto& [id, tool] : tools) {
        if (tool == SoilSpringGenerator) {
            // The generator reads the meshed plates: their data stay put and the background set-up
            // rests while it runs.
            mapCommand(id, [this] {
                // runTool also returns normally when the user declines to close an open report, so
                // the unlocking and the restart below follow in that case too. Anything added
                // between these lines must not return early, or the mesh data would stay locked
                // and the background set-up stopped.
                theModel.meshed_lockData();
                theEngine.stopSetupFEABackgroundProcessor(true);
                runTool(SoilSpringGenerator);
                theModel.meshed_unlockData();
                theEngine.startSetupFEABackgroundProcessor(false);
            });
        } else {
            // The init-capture copies the tool number into the handler: a structured binding
            // cannot be captured by its plain name in C++17, and the handler outlives the loop.
            mapCommand(id, [this, tool = tool] { runTool(tool); });
        }
        // The response spectrum generator needs no project.
        const bool needsProject = tool != ResponseSpectrumGenerator;
        // The conditions stand in the order in which their reasons matter: a missing project comes
        // before an unavailable tool. For the response spectrum generator the first condition is
        // true even without a project, so only its availability decides.
        mapUpdateCommandUI(id, [this, tool = tool, needsProject](CCmdUI* ui) {
            enableOrRecord(ui,
                           firstFailing({{!needsProject || isProjectOpen(), IDS_REASON_NO_PROJECT},
                                         {toolAvailable(tool), IDS_REASON_TOOL_UNAVAILABLE}}));
        });
    }
}

// A read-only project rules out every tool, also the one that needs no open project; otherwise the
// tools library decides.
bool CMainFrame::toolAvailable(int tool)
{
    return theProject.mode() != pmReadOnly && theTools.ToolMenuIsEnabled(tool);
}

// Finds the window that still shows a report of this tool, or null. The number alone is not
// enough, because a view can keep its tool number after another report has been put into it; the
// report must also hold a tool design block.
CReportView* CMainFrame::toolReportView(int tool) const
{
    if (!m_mdiArea)
        return nullptr;
    // A graphic window carries its report view as one of its tabs and is asked for it, whichever
    // tab is in front. For other windows the widget itself must be the report view.
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
        CReportView* view = nullptr;
        if (auto* graphic = qobject_cast<CGraphicWindowChildFrame*>(child))
            view = graphic->reportView();
        else
            view = dynamic_cast<CReportView*>(child->widget());
        if (view && view->toolNumber() == tool && holdsToolReport(view->report()))
            return view;
    }
    return nullptr;
}

// Runs one tool from start to finish: clears away its earlier report, activates it with the
// current service case and then carries out what its result asks for.
void CMainFrame::runTool(int tool)
{
    if (CReportView* open = toolReportView(tool)) {
        // The second button, No, is the default, so pressing Enter by habit keeps the open report.
        // Declining returns before the tool is activated, so nothing has changed by then.
        if (MessageBox(this,
                       QStringLiteral("Continuing will close the open report for this tool. Do you want to continue?"),
                       QStringLiteral("Brevant"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING)
            != IDYES)
            return;
        // A report window of its own closes; the report tab of a graphic window lets the report go.
        bool closed = false;
        // The list is a copy, so closing a window does not disturb the loop, which ends at the
        // first match anyway.
        for (QMdiSubWindow* child : m_mdiArea->subWindowList())
            if (child->widget() == open) {
                child->close();
                closed = true;
                break;
            }
        // Nothing matched, so the view belongs to a graphic window, which must stay open with its
        // model view. Only the report in the tab is replaced, by one without a title.
        if (!closed) {
            open->setToolNumber(5);
            open->SetReport(CReport(QString(), 1));
        }
    }
    CGraphicView* view = activeGraphicView();
    // The tool gets a service case only when a graphic view is active and shows one; a case of
    // another kind, or no graphic view, hands it null.
    auto* serviceCase = view ? dynamic_cast<CServiceCase*>(view->filter().loadCase()) : nullptr;
    // The result is a set of bits, each tested on its own, so one run can ask for several
    // follow-ups. They are done in a fixed order: report, fit, analysis, design groups.
    const int bits = theTools.ActivateTool(tool, serviceCase);
    if (bits & CKitwell::ShowReport)
        OnShowToolReport(tool);
    // The active view is asked for again here, because showing the report may have brought another
    // tab to the front; without a graphic view in front there is nothing to fit.
    if (bits & CKitwell::FitView)
        if (CGraphicView* active = activeGraphicView()) {
            active->zoomExtents(false);
            active->update();
        }
    if (bits & CKitwell::RunAnalysis)
        OnAnalyzeNow();
    // The design group dialog is opened with the members selected, and they are unselected
    // afterwards. Elements count from 1, and an element that comes back null is skipped.
    if ((bits & CKitwell::CreateDesignGroups) && theController.beamDesignSoftwareIsPresent()) {
        const int members = theModel.elements(eeMember, false);
        for (int i = 1; i <= members; ++i)
            if (CElement* m = theModel.element(eeMember, i, false))
                m->select();
        DesignGroupDialog(this, edNew, false, false);
        // The count is read afresh instead of reusing the one from before the dialog.
        for (int i = 1; i <= theModel.elements(eeMember, false); ++i)
            if (CElement* m = theModel.element(eeMember, i, false))
                m->unSelect();
        // Sent once after the whole loop, so that followers see the finished selection and not
        // each step of it.
        notifySelectionChanged(0, nullptr);
    }
}

// Accepts tool numbers from 0 up to, but not including, ToolCount. Without a report view to show
// it in, the request is dropped silently.
void CMainFrame::OnShowToolReport(int tool)
{
    if (tool < 0 || tool >= CKitwell::ToolCount)
        return;
    CReportView* view = activeReportView();
    if (!view)
        return;
    // The number marks the view as this tool's, which is how toolReportView finds it on the next
    // run.
    view->setToolNumber(tool);
    openReportWindow(toolReport(tool), true, tool);
}

// Lets the tool write its report as text into a temporary file and then has the design block read
// that file. If the file cannot be created or read back, the user gets a message.
void CMainFrame::writeToolReport(CReportDesign& design, const CReport&, int tool)
{
    // A file of our own, made afresh with a unique name in the temporary folder and removed when
    // the report has been read.
    const QString folder = QDir::tempPath(); // empty when the folder does not exist
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("ToolReptXXXXXX.txt")));
    std::ofstream out;
    // Opening the temporary file creates it and settles its unique name. It is closed at once so
    // that the standard stream can open the same file; the file itself stays until the
    // QTemporaryFile object goes out of scope.
    if (!folder.isEmpty() && file.open()) {
        file.close();
        out.open(QFile::encodeName(file.fileName()).toStdString(), std::ios::out | std::ios::trunc);
    }
    if (!out.is_open()) {
        // The file has no name yet if it was never opened, so the message then shows the name it
        // would roughly have had.
        const QString name =
            file.fileName().isEmpty() ? QDir(folder).filePath(QStringLiteral("ToolRept.txt")) : file.fileName();
        AfxMessageBox(QStringLiteral("Cannot create temporary file: '%1', for the tool report.\n%2")
                          .arg(QDir::toNativeSeparators(name), file.errorString()),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The tool writes through this pointer to a local stream, so it is valid only during the calls
    // below and must be null again before the function ends.
    m_reportStream = &out;
    theTools.ReportNeedsLoadCases(tool);
    theTools.Report(tool);
    m_reportStream = nullptr;
    // Closing flushes the last buffered text; reading before that could find the report cut short.
    out.close();
    QString error;
    // The stream is tested first, so a report whose writing failed, for instance on a full disk,
    // is not read at all.
    if (out.fail() || !design.readToolReport(file.fileName(), &error))
        AfxMessageBox(QStringLiteral("The tool report could not be read back from '%1'.\n%2")
                          .arg(QDir::toNativeSeparators(file.fileName()), error),
                      MB_OK | MB_ICONEXCLAMATION);
}

// Windows that are neither graph nor graphic get the report help, because activeWindowType answers
// wtReport for them.
int CMainFrame::windowHelpType() const
{
    // A graph window holds no graphic view; its help is the graphs', as its menu item says.
    if (const auto* graph = dynamic_cast<const CGraphView*>(activeView()))
        return graph->filter().windowType();
    return activeWindowType();
}

void CMainFrame::OnWindowHelp()
{
    CWindowHelpDlg dialog(windowHelpType(), this);
    dialog.DoModal();
}
