// The tool commands: the five tools of the tools library with their reports, the foundations and
// the footing program, and the window help box.
#include "shell/commands/ToolCommands.h"

#include "shell/FootingExport.h"
#include "shell/MainFrame.h"
#include "shell/WindowHelpDlg.h"
#include "shell/commands/AnalysisCommands.h"

#include "BVUser/Controller.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Element.h"
#include "QMTData/Foundation.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MeshedDataLock.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodeIterator.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/entry/DesignEntries.h"
#include "dialogs/framework/DialogMode.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/GraphView.h"
#include "results/ReportView.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/MessageBox.h"
#include "tools/Kitwell.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryFile>

#include <fstream>

namespace {
// The constructor's table pairs these item ids with the tool numbers of the library, so nothing
// here relies on the ids being consecutive.
constexpr UINT ID_TOOL_BILL_OF_MATERIALS = 39502;
constexpr UINT ID_TOOL_CLIPBOARD_EXCHANGE = 39503;
constexpr UINT ID_TOOL_SOIL_SPRINGS = 39504;
constexpr UINT ID_TOOL_RESPONSE_SPECTRUM = 39505;
constexpr UINT ID_TOOL_FILE_TRANSFER = 39506;
// File > Import > STD/SDNF File: the file transfer started on its import page.
constexpr UINT ID_TOOL_FILE_IMPORT = 39511;
constexpr UINT IDS_REASON_TOOL_UNAVAILABLE = 5953;
constexpr UINT ID_FOOTING_EXPORT = 33067;
constexpr UINT ID_CREATE_FOUNDATION = 39500;
constexpr UINT ID_DESIGN_FOUNDATION = 39499;
constexpr UINT IDS_REASON_NO_FOOTING_PROGRAM = 7077;

// The report a tool's result asks for: named after the tool, holding one tool design block.
CReport toolReport(int tool)
{
    // The library may give no name (null), in which case a fixed title stands in. The same title
    // names both the report and its one block.
    const char* name = theTools.DescriptiveName(tool);
    const QString title = name ? QString::fromLatin1(name) : QStringLiteral("Tool Report");
    CReport report(title, 0);
    // The kind kToolReport is the mark by which holdsToolReport later recognizes the report, so a
    // report built without it would not be found by toolReportView.
    report.addObject(std::make_unique<CReportDesign>(0, title, CReportDesign::kToolReport));
    return report;
}

// Looks through the report's objects for a design block of the tool kind. The cast passes over
// other kinds of object, and the kind is tested as well because a CReportDesign can hold something
// other than a tool report.
bool holdsToolReport(const CReport& report)
{
    for (int i = 0; i < report.objects(); ++i)
        if (const auto* design = dynamic_cast<const CReportDesign*>(report.object(i));
            design && design->designKind() == CReportDesign::kToolReport)
            return true;
    return false;
}
} // namespace

// Registers a handler and a state update for each command. In the state updates the order of the
// conditions given to firstFailing decides which reason is recorded, so the missing project comes
// first.
CToolCommands::CToolCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_WINDOW_HELP, [this] { OnWindowHelp(); });
    onState(ID_WINDOW_HELP, [](CCmdUI* ui) { ui->Enable(TRUE); });

    onCommand(ID_CREATE_FOUNDATION, [this] { OnCreateFoundation(); });
    // Both conditions are evaluated before firstFailing is called, so selectionDefinesFoundation
    // also runs with no project open. As a side effect it refills the foundation template whenever
    // it succeeds.
    onState(ID_CREATE_FOUNDATION, [this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT},
                                     {selectionDefinesFoundation(), IDS_REASON_NOTHING_SELECTED}}));
    });
    onCommand(ID_DESIGN_FOUNDATION, [this] { OnDesignFoundation(); });
    onState(ID_DESIGN_FOUNDATION, [this](CCmdUI* ui) {
        // The two causes are treated differently: without a project the reason is recorded, while
        // a missing foundation program just disables the item.
        ui->Enable(isProjectOpen() && foundationProgramFound());
        if (!isProjectOpen())
            recordDisabledReason(ui->m_nID, IDS_REASON_NO_PROJECT);
    });

    // Export to Padloft: the reactions of the selected supported nodes to the footing program.
    onCommand(ID_FOOTING_EXPORT, [this] {
        if (isProjectOpen())
            CFootingExport::onFootingExport();
    });
    onState(ID_FOOTING_EXPORT, [this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT},
                                     {!CFootingExport::programPath().isEmpty(), IDS_REASON_NO_FOOTING_PROGRAM}}));
    });

    // Pairs each menu item with its tool number. The loop below gives every entry its handler and
    // state update, so a further tool needs an entry here and no registration of its own.
    const std::pair<UINT, int> tools[] = {
        {ID_TOOL_BILL_OF_MATERIALS, BillOfMaterialsTool}, {ID_TOOL_CLIPBOARD_EXCHANGE, ClipboardExchangeTool},
        {ID_TOOL_SOIL_SPRINGS, SoilSpringGenerator},      {ID_TOOL_RESPONSE_SPECTRUM, ResponseSpectrumGenerator},
        {ID_TOOL_FILE_TRANSFER, FileTransferTool},
    };
    for (const auto& [id, tool] : tools) {
        if (tool == SoilSpringGenerator) {
            // The generator reads the meshed plates: their data stay put and the background set-up
            // rests while it runs.
            onCommand(id, [this] {
                // The order of the two guards matters: they are released in reverse, so the lock
                // on the meshed data goes first and the engine pause ends last, once the tool has
                // returned.
                const CEnginePause pause;
                const CMeshedDataLock meshed;
                runTool(SoilSpringGenerator);
            });
        } else {
            // The init-capture copies the tool number into the handler, which outlives both the
            // local table and the loop's binding to it.
            onCommand(id, [this, tool = tool] { runTool(tool); });
        }
        if (tool == FileTransferTool)
            onCommand(ID_TOOL_FILE_IMPORT, [this] {
                // The request has to be set before runTool, because the transfer is started from
                // there. Clearing it afterwards keeps it from applying to a later start through
                // the ordinary menu item.
                RequestFileTransferImport(true);
                runTool(FileTransferTool);
                RequestFileTransferImport(false); // the tool did not run (its report was kept)
            });
        // The response spectrum generator needs no project.
        const bool needsProject = tool != ResponseSpectrumGenerator;
        // For a tool that needs no project the first condition holds by itself: with
        // ResponseSpectrumGenerator needsProject is false, so !needsProject is true and just
        // toolAvailable decides. The import item shares this update with the file transfer tool.
        const auto update = [this, tool = tool, needsProject](CCmdUI* ui) {
            enableOrRecord(ui,
                           firstFailing({{!needsProject || isProjectOpen(), IDS_REASON_NO_PROJECT},
                                         {toolAvailable(tool), IDS_REASON_TOOL_UNAVAILABLE}}));
        };
        onState(id, update);
        if (tool == FileTransferTool)
            onState(ID_TOOL_FILE_IMPORT, update);
    }
}

bool CToolCommands::toolAvailable(int tool)
{
    return theProject.mode() != pmReadOnly && theTools.ToolMenuIsEnabled(tool);
}

// A report can sit in two places: on the report tab of a graphic window, or as the widget of a
// window of its own. Both are tried for each subwindow, and the first match is returned.
CReportView* CToolCommands::toolReportView(int tool) const
{
    if (!frame().mdiArea())
        return nullptr;
    for (QMdiSubWindow* child : frame().mdiArea()->subWindowList()) {
        CReportView* view = nullptr;
        if (auto* graphic = qobject_cast<CGraphicWindowChildFrame*>(child))
            view = graphic->reportView();
        else
            view = dynamic_cast<CReportView*>(child->widget());
        // The number alone is not enough. OnShowToolReport sets it on the active report view
        // before the report is opened, so the view's report must hold a tool block too.
        if (view && view->toolNumber() == tool && holdsToolReport(view->report()))
            return view;
    }
    return nullptr;
}

// Works in three stages: an open report of the tool is cleared away, the tool runs, and its result
// bits are acted on one after another. The bits are independent, so a result of 3 (1 + 2) shows
// the report and then fits the view.
void CToolCommands::runTool(int tool)
{
    if (CReportView* open = toolReportView(tool)) {
        // No is the default button, so pressing Enter keeps the report. Any answer but Yes returns
        // before the tool has been started.
        if (MessageBox(&frame(),
                       QStringLiteral("Continuing will close the open report for this tool. Do you want to continue?"),
                       QStringLiteral("Brevant"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING)
            != IDYES)
            return;
        // A report window of its own closes; the report tab of a graphic window lets the report go.
        bool closed = false;
        for (QMdiSubWindow* child : frame().mdiArea()->subWindowList())
            if (child->widget() == open) {
                // Closing the window may destroy the view, so this branch does not touch the
                // pointer again and leaves the loop at once.
                child->close();
                closed = true;
                break;
            }
        if (!closed) {
            // 5 lies just past the tool numbers 0 to 4, so the view no longer counts as showing a
            // tool. The empty report set next holds no tool block either, and toolReportView will
            // pass this view over.
            open->setToolNumber(5);
            open->SetReport(CReport(QString(), 1));
        }
    }
    // Looked up after the old report is gone, as closing a window can change which one is active.
    // The service case is null when there is no graphic view or its load case is of another kind.
    CGraphicView* view = activeGraphicView();
    auto* serviceCase = view ? dynamic_cast<CServiceCase*>(view->filter().loadCase()) : nullptr;
    const int bits = theTools.ActivateTool(tool, serviceCase);
    if (bits & CKitwell::ShowReport)
        OnShowToolReport(tool);
    if (bits & CKitwell::FitView)
        if (CGraphicView* active = activeGraphicView()) {
            // The active view is asked for again instead of reusing the earlier pointer, because
            // running the tool or showing its report may have changed the active window.
            active->zoomExtents(false);
            active->update();
        }
    if (bits & CKitwell::RunAnalysis)
        frame().commands<CAnalysisCommands>()->OnAnalyzeNow();
    if ((bits & CKitwell::CreateDesignGroups) && theController.beamDesignSoftwareIsPresent()) {
        // The dialog is given no list of members, so they are all selected before it opens.
        // Indices start at 1. Afterwards all members are unselected, which also ends any member
        // selection the user had before, and the windows are told once at the end.
        const int members = theModel.elements(eeMember, EScope::All).size();
        for (int i = 1; i <= members; ++i)
            if (CElement* m = theModel.element(eeMember, i, EScope::All))
                m->select();
        DesignGroupDialog(&frame(), edNew, false, false);
        for (CElement* m : theModel.elements(eeMember, EScope::All))
            m->unSelect();
        frame().windows().notifySelectionChanged(0, nullptr);
    }
}

// Numbers outside 0 to ToolCount - 1 are ignored, as is a call with no active report view. The
// view gets its tool number before the report is opened, and toolReportView later relies on that
// number.
void CToolCommands::OnShowToolReport(int tool)
{
    if (tool < 0 || tool >= CKitwell::ToolCount)
        return;
    CReportView* view = activeReportView();
    if (!view)
        return;
    view->setToolNumber(tool);
    frame().windows().openReportWindow(toolReport(tool), true, tool);
}

int CToolCommands::windowHelpType() const
{
    // A graph window holds no graphic view; its help is the graphs', as its menu item says.
    if (const auto* graph = dynamic_cast<const CGraphView*>(activeView()))
        return graph->filter().windowType();
    return frame().windows().activeWindowType();
}

void CToolCommands::OnWindowHelp()
{
    CWindowHelpDlg dialog(windowHelpType(), &frame());
    dialog.DoModal();
}

// ---------------------------------------------------------------------------------------------
// Foundations

namespace {
// The foundation the enabling test of Create Foundation makes of the selection.
CFoundation& foundationTemplate()
{
    // Shared state: selectionDefinesFoundation fills this object and OnCreateFoundation reads it.
    // As a function-local static it is constructed at the first call and not during program start.
    static CFoundation foundation;
    return foundation;
}

bool usedByOtherFoundation(const CNode* n)
{
    for (const CFoundation* f : theModel.foundations(EScope::All))
        if (f && f->hasNode(n))
            return true;
    return false;
}

bool supportedIn(const CNode* n, int direction)
{
    return n->isFixed(direction) || n->springSupport(direction);
}

// A node the new foundation takes: supported, accepted and not another foundation's.
bool takeNode(CFoundation& f, CNode* n)
{
    // addNode comes last because it changes the foundation. A node without support, or one that
    // another foundation holds, is refused before f is touched.
    return supportedIn(n, f.supportDirection()) && !usedByOtherFoundation(n) && f.addNode(n);
}
} // namespace

bool CToolCommands::foundationProgramFound()
{
    return !CFoundation::GetPedmontExecutable().isEmpty();
}

// Builds the foundation in a local object and copies it to the template just before returning
// true. When the answer is false, the template therefore keeps what the last successful call put
// there, and callers must test the result before reading it.
bool CToolCommands::selectionDefinesFoundation()
{
    const int selected = theModel.foundations(EScope::Selected).size();
    if (selected == 1) {
        // The copy keeps the name of the selected foundation. By that name OnCreateFoundation
        // finds the existing one and extends it instead of adding a second.
        foundationTemplate() = *theModel.foundation(1, EScope::Selected);
        return true;
    }
    if (selected > 1)
        return false;
    CFoundation f;
    const int dir = f.supportDirection();
    // One refused node rejects the whole selection. This is stricter than the loops below, which
    // pass over nodes that are not fixed.
    for (CNodeIterator it(true); it; ++it)
        if (!takeNode(f, *it))
            return false;
    // Takes the fixed ends of the selected members. With end 1 fixed and end 2 free, end 1 is
    // added and end 2 is skipped; but a fixed end that takeNode refuses makes the selection
    // invalid. The hasNode test lets two members share an end without the second one being
    // refused.
    for (const CElement* m : theModel.elements(eeMember, EScope::Selected)) {
        for (int end = 1; end <= 2; ++end)
            if (CNode* n = m->node(end); n && n->isFixed(dir) && !f.hasNode(n) && !takeNode(f, n))
                return false;
    }
    // The same rule for plates, over all their node slots; a slot may be empty, hence the null
    // test.
    for (const CElement* p : theModel.elements(eePlanar, EScope::Selected)) {
        for (int k = 1; k <= p->nodeSlots(); ++k)
            if (CNode* n = p->node(k); n && n->isFixed(dir) && !f.hasNode(n) && !takeNode(f, n))
                return false;
    }
    for (const CAreaSide* side : theModel.areaSides(EScope::Selected))
        if (side && side->support().isFixed(dir))
            f.addSide(*side);
    // The clean-up runs before the test below, so the columns and walls counted there are those
    // that remain after it.
    f.cleanUpNodes();
    if (f.columns().isEmpty() && f.walls().isEmpty() && f.sides() == 0)
        return false;
    foundationTemplate() = f;
    return true;
}

void CToolCommands::OnCreateFoundation()
{
    // The test is run again here, not just for its answer: it refills the template from the
    // present selection, which may differ from the one seen at the last menu update.
    if (!isProjectOpen() || !selectionDefinesFoundation())
        return;
    CFoundation& proto = foundationTemplate();
    if (const QString reason = proto.checkIntegrity(); !reason.isEmpty()) {
        MessageBox(&frame(),
                   QStringLiteral("The selected elements do not define a valid foundation or a foundation already "
                                  "exists here!  A reason for this is: ")
                       + reason,
                   QStringLiteral("Brevant"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The name chooses the path. An unnamed template, or one whose name no foundation bears, leads
    // to a new foundation; a name that is found leads to a change of that foundation.
    CFoundation* existing = nullptr;
    if (!proto.name().isEmpty())
        for (CFoundation* f : theModel.foundations(EScope::All))
            if (f->name() == proto.name()) {
                existing = f;
                break;
            }
    QString reason;
    bool done = false;
    if (!existing) {
        auto* fresh = new CFoundation(proto);
        // The name is cleared before the foundation is added, so the new one does not bring along
        // a name copied from the template.
        fresh->name(QString());
        done = theController.add(fresh, &reason);
    } else {
        // The nodes are gathered in a copy, and the foundation in the model changes just through
        // modify. usedByOtherFoundation looks at the existing foundation as well, so nodes it
        // already has are skipped and not added twice.
        CFoundation copy(*existing);
        for (CNode* n : theModel.nodes(EScope::All)) {
            if (n->isFixed(copy.supportDirection()) && copy.hitTest(n) && !usedByOtherFoundation(n))
                copy.addNode(n);
        }
        copy.cleanUpNodes();
        done = theController.modify(existing, &copy, &reason);
    }
    if (!done) {
        if (!reason.isEmpty())
            AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (CGraphicView* view = activeGraphicView()) {
        view->filter().setFlag(CWindowFilter::showFoundations, true);
        view->update();
    }
}

void CToolCommands::OnDesignFoundation()
{
    if (!isProjectOpen())
        return;
    // Results of service cases in the analysis.
    bool anyResults = false, allResults = true;
    // Ignored cases count neither way. With one case ignored, one with results and one without,
    // anyResults is true and allResults is false, which leads to the question further down. With
    // no case to count, anyResults stays false and the design is refused.
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        const CLoadCase* lc = theProject.loadCase(lcService, i);
        if (!lc || lc->ignoreFlag())
            continue;
        if (lc->areAnyResultsValid())
            anyResults = true;
        else
            allResults = false;
    }
    if (!anyResults) {
        AfxMessageBox(QStringLiteral("Foundation design is not available because the service cases have no results.  "
                                     "Use the load case manager and turn on the 'Include in analysis' option for all "
                                     "your service cases."),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString program = CFoundation::GetPedmontExecutable();
    if (program.isEmpty()) {
        AfxMessageBox(
            QStringLiteral("We are unable to locate the Pedmont program. Are you sure it is installed on this "
                           "computer where program files are located? "),
            MB_OK | MB_ICONSTOP);
        return;
    }
    if (!allResults
        && AfxMessageBox(QStringLiteral("You have service load cases without results. QMT recommends that you enable "
                                        "these in Load Case Manager and then re-analyze. Continue anyway?"),
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP)
            != IDYES)
        return;
    if (theModel.foundations(EScope::Selected).size() != 1) {
        AfxMessageBox(QStringLiteral("Please select the one foundation to design."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CFoundation* selected = theModel.foundation(1, EScope::Selected);

    // The exchange file: a unique name of our own, removed whatever happens.
    QTemporaryFile exchange(QDir(QDir::tempPath()).filePath(QStringLiteral("vfpXXXXXX.vfp")));
    if (QDir::tempPath().isEmpty() || !exchange.open()) {
        AfxMessageBox(QStringLiteral("We are unable to create the Pedmont data model. Please contact QMT technical "
                                     "support for help."),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    // Closed so that the foundation data can be written under this name and the other program can
    // open the file. The file itself stays until the QTemporaryFile is destroyed at the end of the
    // method.
    exchange.close();
    // Both the export and the reading back work on this copy. Each return on a failure below
    // therefore leaves the selected foundation as it was.
    CFoundation copy(*selected);
    QString why;
    if (!copy.createPedmontData(exchange.fileName(), &why)) {
        AfxMessageBox(QStringLiteral("We are unable to create the Pedmont data model. Please contact QMT technical "
                                     "support for help.\n%1")
                          .arg(why),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    AfxMessageBox(QStringLiteral("Brevant will now be disabled until you exit Pedmont, when it will be automatically "
                                 "restored."),
                  MB_OK | MB_ICONEXCLAMATION);
    // The program runs with its arguments as they are (no shell); the frame stays disabled but
    // keeps repainting until it ends.
    QProcess process;
    process.setProgram(program);
    process.setArguments(
        {QStringLiteral("padding"), QStringLiteral("-BV"), QDir::toNativeSeparators(exchange.fileName())});
    frame().setEnabled(false);
    process.start();
    process.waitForStarted();
    while (process.state() != QProcess::NotRunning) {
        // Waiting up to 50 ms a round keeps the loop from spinning, yet returns often enough for
        // repainting. User input is excluded from the events processed here. If the program could
        // not start, the state is already NotRunning and the loop is not entered.
        process.waitForFinished(50);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // No return lies between disabling the frame and this line, so it is enabled again on each
    // path, before any message box opens.
    frame().setEnabled(true);
    // A plain test for any error would not do: a wait of 50 ms that runs out sets the error to
    // Timedout, even when the program later ends normally. Hence just a failed start and a crash
    // are tested.
    if (process.error() == QProcess::FailedToStart || process.exitStatus() == QProcess::CrashExit) {
        AfxMessageBox(QStringLiteral("An internal error occurred while executing Pedmont. The internal error code is "
                                     "%1. Please contact QMT technical support for help.\n%2")
                          .arg(int(process.error()))
                          .arg(process.errorString()),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    if (process.exitCode() != 0) {
        AfxMessageBox(QStringLiteral("Pedmont exited with an error code of %1. Please contact QMT technical support "
                                     "for help.")
                          .arg(process.exitCode()),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    if (!copy.readPedmontData(exchange.fileName(), &why)) {
        AfxMessageBox(QStringLiteral("We are unable to get the Pedmont data model. If you made any changes to the "
                                     "foundation size, they are not passed back to the Brevant model. Please contact "
                                     "QMT technical support for help.\n%1")
                          .arg(why),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    CData::resetCopyFlags();
    QString reason;
    if (!theController.modify(selected, &copy, &reason) && !reason.isEmpty())
        AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
}

void CToolCommands::writeToolReport(CReportDesign& design, const CReport&, int tool)
{
    // A file of our own, made afresh with a unique name in the temporary folder and removed when
    // the report has been read.
    const QString folder = QDir::tempPath(); // empty when the folder does not exist
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("ToolReptXXXXXX.txt")));
    std::ofstream out;
    if (!folder.isEmpty() && file.open()) {
        // The Qt file reserves a unique name and removes the file later. The writing is done
        // through a standard stream, because reportStream() hands out a std::ostream.
        file.close();
        out.open(QFile::encodeName(file.fileName()).toStdString(), std::ios::out | std::ios::trunc);
    }
    if (!out.is_open()) {
        // If the folder is missing or the file was not opened, there may be no generated name, so
        // the message falls back to a readable one.
        const QString name =
            file.fileName().isEmpty() ? QDir(folder).filePath(QStringLiteral("ToolRept.txt")) : file.fileName();
        AfxMessageBox(QStringLiteral("Cannot create temporary file: '%1', for the tool report.\n%2")
                          .arg(QDir::toNativeSeparators(name), file.errorString()),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The published pointer refers to a local stream. It must be set back to null before this
    // method returns, or reportStream() would hand out a stream that no longer exists.
    m_reportStream = &out;
    theTools.ReportNeedsLoadCases(tool);
    theTools.Report(tool);
    m_reportStream = nullptr;
    // Closing writes out what is still buffered, so it must come before the file is read. It also
    // lets out.fail() below cover a failure of that last write; in that case nothing is read and
    // the error text stays empty.
    out.close();
    QString error;
    if (out.fail() || !design.readToolReport(file.fileName(), &error))
        AfxMessageBox(QStringLiteral("The tool report could not be read back from '%1'.\n%2")
                          .arg(QDir::toNativeSeparators(file.fileName()), error),
                      MB_OK | MB_ICONEXCLAMATION);
}
