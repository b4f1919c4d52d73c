/*
 * Lets the user pick saved views from a list and deletes them from the project. The constructor
 * builds the list, OnInitDialog fills it with the saved names, and OnOK removes the selected ones.
 * Nothing is removed before OK, so a cancel leaves the views as they were.
 */
#include "shell/DeleteViewsDialog.h"

#include "QMTData/Project.h"
#include "QMTData/SavedViewManager.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/SaveViewDialog.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CDeleteViewsDialog::CDeleteViewsDialog(QWidget* parent) : CDialog(IDD, parent)
{
    const CResourceHandleScope program(Brevant10Module());
    setWindowTitle(QStringLiteral("Delete Saved Views"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Select view(s) to remove:"), this));
    auto* names = new QListWidget(this);
    // Extended selection allows several views to be picked with Ctrl or Shift and removed in one
    // go.
    names->setSelectionMode(QAbstractItemView::ExtendedSelection);
    names->setMinimumWidth(260);
    top->addWidget(SetDlgCtrlID(names, IDC_SAVED_NAMES), 1);
    auto* buttons = new QDialogButtonBox(this);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    top->addWidget(buttons);
}

CDeleteViewsDialog::~CDeleteViewsDialog() = default;

BOOL CDeleteViewsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* names = dlgItem<QListWidget>(IDC_SAVED_NAMES))
        names->addItems(SavedViewNames());
    return TRUE;
}

void CDeleteViewsDialog::OnOK()
{
    if (auto* names = dlgItem<QListWidget>(IDC_SAVED_NAMES)) {
        CSavedViewManager& views = theProject.savedViewManager();
        // A view is identified by the text of its row, so the rows must show the names exactly as
        // the manager knows them. With nothing selected the loop does not run and OK just closes
        // the dialog.
        for (const QListWidgetItem* item : names->selectedItems())
            views.removeView(item->text());
    }
    CDialog::OnOK();
}

int DeleteViewsDialog(QWidget* parent)
{
    CDeleteViewsDialog dialog(parent);
    return int(dialog.DoModal());
}
