/*
 * Frames one spreadsheet grid as an MDI window: it ties a document to a view, passes activation on
 * to the view, and answers the open and save commands. Each command first asks for a path and,
 * unless that comes back empty, calls the public method that does the work, so callers with a path
 * can skip the dialog. The reading, writing and cell handling are left to the view.
 */
#include "results/ObjGridChildFrm.h"

#include "results/ObjGridDoc.h"
#include "results/ObjGridView.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QFileDialog>

namespace {

// The workbook file the engineer picks: empty when the dialog is cancelled.
QString askWorkbook(QWidget* parent, const QString& title, bool save)
{
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Excel Files (*.xlsx)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (AfxRunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

CObjGridChildFrm::CObjGridChildFrm(CObjGridDoc* document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document ? document : new CObjGridDoc), m_view(new CObjGridView)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Spreadsheet"));
    setWidget(m_view);
    m_document->AddView(m_view);
    // Commands the view leaves go on to its window.
    m_view->SetNextCmdTarget(this);
    // Only the change from inactive to active counts; other state changes of a window that is
    // already active do not activate the view again.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive) && m_view)
            m_view->OnActivateView();
    });
    mapCommand(ID_GRID_OPEN_WORKBOOK, [this] {
        const QString path = askWorkbook(this, tr("Open Workbook"), false);
        if (!path.isEmpty())
            openWorkbook(path);
    });
    mapCommand(ID_GRID_SAVE_WORKBOOK, [this] {
        const QString path = askWorkbook(this, tr("Save Workbook"), true);
        if (!path.isEmpty())
            saveWorkbook(path);
    });
}

// The document member is destroyed before the base class deletes its child widgets, so the view
// has to be detached here, while both still exist.
CObjGridChildFrm::~CObjGridChildFrm()
{
    // The view goes with the window's widgets; it leaves the document first.
    if (m_view)
        m_document->RemoveView(m_view);
}

bool CObjGridChildFrm::openWorkbook(const QString& path)
{
    return m_view->openWorkbook(path);
}

bool CObjGridChildFrm::saveWorkbook(const QString& path)
{
    // SaveAsExcelFile only hands back the reason of a failure, so the message is shown here;
    // openWorkbook needs none, as the view shows its own.
    QString error;
    if (m_view->SaveAsExcelFile(path, &error))
        return true;
    AfxMessageBox(QStringLiteral("Unable to save the workbook %1:\n%2").arg(path, error), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
