// The commands of DXF drawings (File, Import and Export, DXF File) and the two File menu items
// that only tell where other programs' files are handled.
#include "shell/commands/DxfCommands.h"

#include "shell/MainApp.h"
#include "shell/MainFrame.h"

#include "BVUser/AppState.h"
#include "BVUser/Controller.h"
#include "BVUser/DxfConversion.h"
#include "QMTCore/Drawing.h"
#include "QMTCore/DxfFileWrite.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/framework/DXFSaveDlg.h"
#include "dialogs/model/DXFImportDlg.h"
#include "graphics/GraphicView.h"
#include "toolkit/CmdUI.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kDxfFilter = QStringLiteral("DXF Files (*.dxf)");

// A file dialog of DXF drawings; a file chosen to be replaced is asked about through the
// program's own message box.
QFileDialog* dxfFileDialog(QWidget* parent, const QString& title, bool save)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QStringLiteral("dxf"));
    dialog->setNameFilters({kDxfFilter, QStringLiteral("All Files (*)")});
    return dialog;
}

// True when the box of the model lies so far from the origin that the drawing's units or origin
// are likely wrong: its centre more than a mile (63,360 inches) away on an axis. A box that
// reaches over the origin on every axis never counts as far.
bool modelLiesFarAway()
{
    double lo[3], hi[3];
    if (!theModel.boundingBox(lo, hi))
        return false;
    bool aroundOrigin = true;
    for (int k = 0; k < 3; ++k)
        aroundOrigin = aroundOrigin && lo[k] <= 0 && hi[k] >= 0;
    if (aroundOrigin)
        return false;
    for (int k = 0; k < 3; ++k)
        if (std::fabs((lo[k] + hi[k]) / 2) > 63360)
            return true;
    return false;
}

} // namespace

CDxfCommands::CDxfCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_IMPORT_DXF, [this] { OnImportDxf(); });
    onCommand(ID_EXPORT_DXF, [this] { OnExportDxf(); });
    onCommand(ID_EXPORT_SKETCHUP, [] {
        AfxMessageBox(QStringLiteral("Export to Sketchup is no longer supported in Brevant, please contact QMT "
                                     "technical support for information."),
                      MB_OK | MB_ICONINFORMATION);
    });
    onCommand(ID_REVIT_STRUCTURE, [] {
        AfxMessageBox(QStringLiteral("The free BVRevitLink utility works WITHIN Revit Structure to import and export "
                                     "Brevant project files (.bvp).  \nIf you have already installed it, run Revit "
                                     "Structure to access these features."),
                      MB_OK | MB_ICONINFORMATION);
    });

    onState(ID_IMPORT_DXF,
            [this](CCmdUI* ui) { enableOrRecord(ui, theProject.mode() == pmReadOnly ? IDS_REASON_READ_ONLY : 0); });
    onState(ID_EXPORT_DXF, [this](CCmdUI* ui) {
        const bool objects =
            theModel.elements(eeMember, EScope::All).size() > 0 || theModel.elements(eePlanar, EScope::All).size() > 0;
        enableOrRecord(
            ui, theProject.mode() != pmReadOnly && isProjectOpen() && objects ? 0 : IDS_REASON_NOTHING_TO_EXPORT);
    });
    for (UINT id : {ID_EXPORT_SKETCHUP, ID_REVIT_STRUCTURE})
        onState(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

void CDxfCommands::OnImportDxf()
{
    if (!isProjectOpen() && theApp)
        theApp->OnFileNew();
    std::unique_ptr<QFileDialog> dialog(dxfFileDialog(&frame(), QStringLiteral("Import from DXF"), false));
    if (AfxRunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    if (path.isEmpty() || !isProjectOpen())
        return;
    const QString why = importDxf(path, false);
    if (!why.isEmpty())
        AfxMessageBox(why, MB_OK | MB_ICONSTOP);
}

QString CDxfCommands::importDxf(const QString& path, bool fresh, bool* cancelled)
{
    const QString file = QDir::toNativeSeparators(path);
    // The drawing is read and checked whole before the model is touched.
    CDrawing drawing;
    {
        const CWaitCursor wait;
        if (!drawing.LoadDXFFile(path))
            return QStringLiteral("The DXF file '%1' could not be imported. %2").arg(file, drawing.errorString());
    }
    CountDxfEntities(drawing, appState().dxfImport);
    // An unattended run (a validation run opening a drawing) asks nothing: the drawing comes in
    // with the options as they stand, every layer taken.
    if (!gBatchMode) {
        CDXFImportDlg options;
        if (options.DoModal() != IDOK) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
    }
    if (DxfEntitiesToImport(drawing, appState().dxfImport) == 0)
        return QStringLiteral("The DXF file '%1' could not be imported. The drawing holds no points, lines, "
                              "polylines, arcs, circles, ellipses, solids or 3D faces of the kinds and on the layers "
                              "chosen for import.")
            .arg(file);

    DxfImportCounts counts;
    QString why;
    bool hadNodes = false;
    bool imported = false;
    {
        // The engine's background work waits while the model is rewritten.
        const CEnginePause pause({.stopRunningEngine = true, .restartEngine = true});
        const CWaitCursor wait;
        if (fresh) {
            // A new project, like the one File New starts, in place of the open one.
            theController.openNewProject();
            theProject.engineer(ini.data().userName.isEmpty() ? qEnvironmentVariable("USER") : ini.data().userName);
            theController.newProjectSetup(true);
        }
        hadNodes = theModel.nodes(EScope::All).size() > 0;
        // A large drawing takes a while: the progress shows, and Cancel takes back all it made.
        StartProgressDialog(QStringLiteral("Importing DXF file"), true, true, false, &frame());
        imported = ImportDxfEntities(drawing, appState().dxfImport, &counts, &why,
                                     [](double fraction) { return !UpdateProgressDialog(fraction); });
        const bool stopped = ProgressDialogWasCancelled();
        KillProgressDialog();
        if (stopped) {
            if (cancelled)
                *cancelled = true;
            return {};
        }
    }
    if (!imported)
        return QStringLiteral("The DXF file '%1' could not be imported. %2").arg(file, why);

    if (!hadNodes && theModel.nodes(EScope::All).size() > 0 && modelLiesFarAway())
        AfxMessageBox(QStringLiteral("Your DXF coordinates appear to be garbage! You may be able to Move the model "
                                     "(closer to the Origin) to make it visible."),
                      MB_OK | MB_ICONWARNING);
    // The import is not one of the steps the user can take back.
    theController.clearUndoList();
    AfxMessageBox(QStringLiteral("Imported %1 nodes, %2 members, and %3 plates. %4")
                      .arg(counts.nodes)
                      .arg(counts.members)
                      .arg(counts.plates)
                      .arg(QString()),
                  MB_OK | MB_ICONINFORMATION);
    if (CGraphicView* view = activeGraphicView())
        view->zoomExtents(false);
    return {};
}

void CDxfCommands::OnExportDxf()
{
    // The counts of an earlier export are forgotten.
    appState().dxfExport.reset();
    {
        CDXFSaveDlg options(&frame());
        if (options.DoModal() != IDOK)
            return;
    }
    // The open project's own file: the settings keep the last project's also while a new,
    // untitled one is open.
    QString proposed = QDir::fromNativeSeparators(GetCurrentProjectFilePath());
    if (proposed.isEmpty()) {
        proposed = QStringLiteral("untitled.dxf");
    } else {
        const QFileInfo info(proposed);
        proposed = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".dxf"));
    }
    std::unique_ptr<QFileDialog> dialog(dxfFileDialog(&frame(), QStringLiteral("Export to DXF"), true));
    const QFileInfo start(proposed);
    if (start.isAbsolute())
        dialog->setDirectory(start.absolutePath());
    dialog->selectFile(start.fileName());
    QString path;
    for (;;) {
        if (AfxRunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return;
        path = dialog->selectedFiles().constFirst();
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".dxf");
        if (!QFileInfo::exists(path)
            || AfxMessageBox(
                   QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                   MB_YESNO | MB_ICONWARNING)
                == IDYES)
            break;
    }
    const QString why = exportDxf(path);
    if (!why.isEmpty()) {
        AfxMessageBox(why, MB_OK | MB_ICONSTOP);
        return;
    }
    AfxMessageBox(QStringLiteral("%1 nodes, %2 members, %3 plates, and %4 text items have been exported to the DXF "
                                 "file.")
                      .arg(appState().dxfExport.nodes)
                      .arg(appState().dxfExport.members)
                      .arg(appState().dxfExport.plates)
                      .arg(appState().dxfExport.texts),
                  MB_OK | MB_ICONINFORMATION);
    frame().windows().redrawActiveGraphicView();
}

QString CDxfCommands::exportDxf(const QString& path)
{
    const CWaitCursor wait;
    const bool existed = QFileInfo::exists(path);
    CDxfFileWrite writer;
    if (writer.Create(path, true)) {
        InsertDxfEntities(writer, appState().dxfExport);
        if (writer.Close())
            return {};
    }
    appState().dxfExport.reset();
    QString text = QStringLiteral("The model could not be exported to '%1'. %2")
                       .arg(QDir::toNativeSeparators(path), writer.errorString());
    if (existed)
        text += QStringLiteral("\nThe file that was there is unchanged.");
    return text;
}
