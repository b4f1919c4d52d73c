// The report commands: Save Report As for the active report view, saving its report as a custom
// style, the report style manager, the report and table properties, the report wizard, Report
// Selected and the ten quick custom styles.
#include "shell/commands/ReportCommands.h"

#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"

#include "QMTCore/ProjectFilePath.h"
#include "QMTData/Ini.h"
#include "QMTData/StyleManager.h"
#include "dialogs/framework/ReportDialogs.h"
#include "dialogs/framework/ReportStyleDialogs.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/GraphView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "toolkit/CmdUI.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include "BVUser/Controller.h"
#include "QMTData/WindowFilter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace {

constexpr UINT ID_SAVE_REPORT_AS = 38306;
constexpr UINT ID_SAVE_REPORT_STYLE = 39405;
constexpr UINT ID_MANAGE_REPORT_STYLES = 39406;
constexpr UINT ID_REPORT_PROPERTIES = 39407;
constexpr UINT ID_TABLE_PROPERTIES = 39408;
constexpr UINT ID_REPORT_WIZARD = 38580;
constexpr UINT ID_REPORT_SELECTED = 38579;
constexpr UINT IDS_REASON_NO_QUICK_REPORT = 6971;

constexpr UINT IDS_REASON_NO_STYLE = 5959;

} // namespace

// Pairs each command with a handler and, separately, a state update that enables its menu item.
// The lambdas hold this object's pointer, so they may run only while it lives. Most handlers test
// their precondition again instead of relying on the disabled menu item.
CReportCommands::CReportCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_SAVE_REPORT_AS, [this] { OnSaveReportAs(); });
    // Either view type is enough, because saveActiveReport can write a workbook straight from a
    // spreadsheet view without a report view.
    onState(ID_SAVE_REPORT_AS,
            [this](CCmdUI* ui) { ui->Enable(activeReportView() != nullptr || activeGridView() != nullptr); });
    // Save Report as Style and Report Properties: a report view whose report is not a run's
    // temporary one.
    const auto reportNotTemporary = [this](CCmdUI* ui) {
        const CReportView* view = activeReportView();
        ui->Enable(view != nullptr && !view->report().isTemporary());
        // The reason is recorded only when no report view is active. A temporary report disables
        // the item without one.
        if (!view)
            recordDisabledReason(ui->m_nID, IDS_REASON_NO_REPORT);
    };
    onCommand(ID_SAVE_REPORT_STYLE, [this] { OnSaveReportStyle(); });
    onState(ID_SAVE_REPORT_STYLE, reportNotTemporary);
    onCommand(ID_MANAGE_REPORT_STYLES, [this] { OnManageReportStyles(); });
    const auto needsProject = [this](CCmdUI* ui) {
        ui->Enable(isProjectOpen());
        if (!isProjectOpen())
            recordDisabledReason(ui->m_nID, IDS_REASON_NO_PROJECT);
    };
    onState(ID_MANAGE_REPORT_STYLES, needsProject);
    onCommand(ID_REPORT_PROPERTIES, [this] {
        // Repeats the test of reportNotTemporary, so running the command while its item is
        // disabled does nothing.
        if (CReportView* view = activeReportView(); view && !view->report().isTemporary())
            view->EditReportProperties();
    });
    onState(ID_REPORT_PROPERTIES, reportNotTemporary);
    onCommand(ID_TABLE_PROPERTIES, [this] {
        if (CReportView* view = activeReportView(); view && view->CanEditTableProperties())
            view->EditObjectProperties();
    });
    onState(ID_TABLE_PROPERTIES, [this](CCmdUI* ui) {
        const CReportView* view = activeReportView();
        ui->Enable(view != nullptr && view->CanEditTableProperties());
        if (!view)
            recordDisabledReason(ui->m_nID, IDS_REASON_NO_REPORT);
    });
    onCommand(ID_REPORT_WIZARD, [this] { OnReportWizard(); });
    onState(ID_REPORT_WIZARD, needsProject);
    // Item numbers start at 1 but command IDs at ID_CUSTOM_STYLE_FIRST, so item 3 gets
    // ID_CUSTOM_STYLE_FIRST + 2. The IDs must stay consecutive, and i is captured by value so that
    // each item keeps its own number.
    for (int i = 1; i <= kCustomStyleItems; ++i) {
        onCommand(ID_CUSTOM_STYLE_FIRST + UINT(i - 1), [this, i] { showCustomStyle(i); });
        onState(ID_CUSTOM_STYLE_FIRST + UINT(i - 1), [this, i](CCmdUI* ui) { updateCustomStyle(ui, i); });
    }
    onCommand(ID_REPORT_SELECTED, [this] { OnReportSelected(); });
    onState(ID_REPORT_SELECTED, [this](CCmdUI* ui) {
        clearDisabledReasons();
        if (!isProjectOpen()) {
            enableOrRecord(ui, IDS_REASON_NO_PROJECT);
            return;
        }
        QString text;
        // The menu text comes from the active view. The order, graphic view first and then graph
        // view, matches OnReportSelected, so the text describes the report that the command will
        // build.
        if (const CGraphicView* view = activeGraphicView())
            text = view->reportSelectedText();
        else if (auto* graph = dynamic_cast<CGraphView*>(activeView()))
            text = graph->ReportMenuText();
        else {
            enableOrRecord(ui, IDS_REASON_NO_QUICK_REPORT);
            return;
        }
        // The part after the tab is the shortcut shown beside the item.
        ui->SetText(QStringLiteral("%1\tCtrl+Q").arg(text));
        ui->Enable(true);
    });
}

void CReportCommands::OnSaveReportStyle()
{
    // A run's temporary report is not offered as a style.
    if (CReportView* view = activeReportView(); view && !view->report().isTemporary())
        ReportSaveStyleDialog(&frame(), view->report());
    // The Create tab lists the styles as they are now.
    frame().projectBar()->refreshCreateTree();
}

void CReportCommands::OnManageReportStyles()
{
    // Only the dialog depends on an open project; the refresh below runs in either case.
    if (isProjectOpen())
        ReportStyleManager(&frame());
    frame().projectBar()->refreshCreateTree();
}

// Sets the text and state of quick style item i, counted from 1. The item ends up in one of four
// states: no project, no style in this place, a style without a usable name, or a named style
// ready to open.
void CReportCommands::updateCustomStyle(CCmdUI* ui, int i)
{
    if (!isProjectOpen()) {
        ui->Enable(FALSE);
        recordDisabledReason(ui->m_nID, IDS_REASON_NO_PROJECT);
        return;
    }
    const CStyleManager& styles = theStyleManager();
    // With three custom styles, items 1 to 3 go on to the name lookup and item 4 onwards shows the
    // disabled placeholder.
    if (i > styles.customStyles()) {
        ui->SetText(QStringLiteral("Add a custom style"));
        ui->Enable(FALSE);
        recordDisabledReason(ui->m_nID, IDS_REASON_NO_STYLE);
        return;
    }
    const CReport* style = styles.customStyle(i);
    const QString name = style ? style->name() : QString();
    // A missing style and an unnamed one are treated alike: the item shows only its number, for
    // instance "&4" with 4 as the access key, and stays disabled with no reason recorded here.
    if (name.isEmpty()) {
        ui->SetText(QStringLiteral("&%1").arg(i));
        ui->Enable(FALSE);
        return;
    }
    ui->SetText(name);
    ui->Enable(TRUE);
}

void CReportCommands::showCustomStyle(int i)
{
    if (!isProjectOpen())
        return;
    const CReport* style = theStyleManager().customStyle(i);
    if (!style)
        return;
    // The command's copy goes; the window keeps a copy of its own.
    const CReport report(*style);
    frame().windows().openReportWindow(report);
}

// Builds a fresh report from the active view and opens it in a report window. With neither a
// graphic nor a graph view active it does nothing.
void CReportCommands::OnReportSelected()
{
    if (!isProjectOpen())
        return;
    if (const CGraphicView* view = activeGraphicView()) {
        // Only design windows need valid design results; other graphic windows go straight to the
        // report.
        if (view->windowType() == wtDesign && !theController.designCasesHaveValidResults()) {
            AfxMessageBox(QStringLiteral("Design results are not available. Please analyze all of your design load "
                                         "cases, or modify your design cases, before trying to report the results."),
                          MB_OK | MB_ICONINFORMATION);
        } else {
            CReport report(QString(), 1);
            view->reportSelection(report);
            frame().windows().openReportWindow(report);
        }
    } else if (auto* graph = dynamic_cast<CGraphView*>(activeView())) {
        CReport report(QString(), 1);
        graph->AddResultsToReport(&report);
        frame().windows().openReportWindow(report);
    }
}

void CReportCommands::OnReportWizard()
{
    if (!isProjectOpen())
        return;
    CReport report(QString(), 1);
    // The wizard fills the local report. Any result other than ID_WIZFINISH discards it and opens
    // no window.
    if (ReportWizardDialog(&frame(), report) == ID_WIZFINISH)
        frame().windows().openReportWindow(report);
}

// The order is a contract: a filter's position is the kind that saveActiveReport takes and the
// index into the suffix list of OnSaveReportAs. A new or moved entry must be changed in all three
// places.
QStringList CReportCommands::reportFileFilters()
{
    return {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("Plain Text File (*.txt)"),
            QStringLiteral("Comma Delimited File (*.csv)"), QStringLiteral("Tab Delimited File (*.txt)"),
            QStringLiteral("Excel Workbook (*.xlsx)")};
}

// Writes the report to path in the format kind, an index into reportFileFilters, and returns
// whether that worked. Kinds 0 to 3 need an active report view; kind 4 goes through a spreadsheet
// view.
bool CReportCommands::saveActiveReport(const QString& path, int kind)
{
    CReportView* view = activeReportView();
    if (kind == 4) {
        // The workbook is the spreadsheet view's: the active one, else the one of the active
        // graphic window, which then shows the report view's report.
        CObjGridView* grid = activeGridView();
        if (!grid && view)
            if (CGraphicWindowChildFrame* frame = activeGraphicFrame(); frame && frame->gridView()) {
                grid = frame->gridView();
                grid->ShowReport(view->report());
            }
        // Without a spreadsheet view at hand a sheet of its own writes the workbook: a workbook
        // file never holds rich text.
        std::unique_ptr<CObjGridView> own;
        // The owner is declared outside this block because grid is only a raw pointer to the
        // sheet, which must survive until SaveAsExcelFile below has finished.
        if (!grid && view) {
            own = std::make_unique<CObjGridView>();
            own->ShowReport(view->report());
            grid = own.get();
        }
        if (grid) {
            const CWaitCursor wait;
            QString error;
            if (grid->SaveAsExcelFile(path, &error))
                return true;
            // A failed workbook is reported here, while the other formats only return false.
            AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Kind 4 gets this far only when there is neither a spreadsheet nor a report view, so it never
    // reaches the switch.
    if (!view)
        return false;
    const CWaitCursor wait;
    switch (kind) {
    case 1:
        return view->SaveAsRichText(path, 1) == 1;
    case 2:
        return view->SaveAsText(path);
    case 3:
        return view->SaveAsTabDelimited(path);
    default:
        // Kind 0, rich text, lands here. It shares SaveAsRichText with plain text, and the second
        // argument, 2 or 1, tells them apart. Only a return value of 1 counts as success.
        return view->SaveAsRichText(path, 2) == 1;
    }
}

void CReportCommands::OnSaveReportAs()
{
    const bool gridOnly = activeGridView() != nullptr;
    if (!activeReportView() && !gridOnly)
        return;
    const QString project = QDir::fromNativeSeparators(GetCurrentProjectFilePath());
    QString proposed = QStringLiteral("Untitled");
    if (!project.isEmpty()) {
        const QFileInfo info(project);
        // Proposes a name beside the project file: a project C:/Jobs/Tower.v2.abc gives
        // C:/Jobs/Tower.v2Report, since completeBaseName drops only the last extension. The
        // dialog's default suffix supplies the ending.
        proposed = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("Report"));
    }
    QFileDialog dialog(&frame(), QStringLiteral("Specify Report File Name"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With the spreadsheet view active the workbook comes first.
    QStringList filters = reportFileFilters();
    // Reorders only the local copy. Kinds are still looked up in a fresh reportFileFilters list,
    // where the workbook stays at 4.
    if (gridOnly)
        filters.move(4, 0);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(gridOnly ? QStringLiteral("xlsx") : QStringLiteral("rtf"));
    dialog.selectFile(proposed);
    const QStringList suffixes = {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("csv"),
                                  QStringLiteral("txt"), QStringLiteral("xlsx")};
    // Keeps the default suffix in step with the chosen filter. The lookup uses the unmoved list,
    // so it is right in both orders; an unknown filter gives index -1, for which value returns
    // rtf.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, suffixes](const QString& filter) {
        dialog.setDefaultSuffix(suffixes.value(int(reportFileFilters().indexOf(filter)), QStringLiteral("rtf")));
    });
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Converts the filter text back to a kind, whatever order the dialog showed: the workbook
    // gives 4 even when listed first. A filter that is not found gives -1, which is raised to 0,
    // rich text.
    const int kind = std::max(0, int(reportFileFilters().indexOf(dialog.selectedNameFilter())));
    saveActiveReport(dialog.selectedFiles().first(), kind);
}
