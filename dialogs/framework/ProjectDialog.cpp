/*
 * Loads the project's annotation into a plain text edit and, on OK, hands the whole text back
 * through the controller, whether or not it was changed.
 */
#include "dialogs/framework/ProjectDialog.h"

#include "QMTData/Project.h"
#include "dialogs/framework/DialogController.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const int TProjectDialog::smHelpContext[] = {0};

TProjectDialog::TProjectDialog(QWidget* parent) : CBVDialog(IDD, parent, smHelpContext, "notes")
{
    setWindowTitle(QStringLiteral("Project Notes"));
    auto* top = new QVBoxLayout(this);
    m_notes = new QPlainTextEdit(this);
    // Tab moves on to the buttons instead of putting a tab character into the notes.
    m_notes->setTabChangesFocus(true);
    SetDlgCtrlID(m_notes, IDC_NOTES);
    top->addWidget(m_notes);
    top->addWidget(addButtonBox(false));
    resize(460, 300);
}

BOOL TProjectDialog::OnInitDialog()
{
    CBVDialog::OnInitDialog();
    m_notes->setPlainText(theProject.annotation());
    return TRUE;
}

void TProjectDialog::OnOK()
{
    const QString text = m_notes->toPlainText();
    // The text is captured by value, so the change does not depend on the edit still existing.
    DialogController().modifyProjectSettings([text] { theProject.annotation(text); }, QStringLiteral("Project Notes"));
    CBVDialog::OnOK();
}

int ProjectNotesDialog(QWidget* parent)
{
    // Must outlive the dialog, so it is declared first.
    const CResourceHandleScope resources(BVDialogModule());
    TProjectDialog dialog(parent);
    return int(dialog.DoModal());
}
