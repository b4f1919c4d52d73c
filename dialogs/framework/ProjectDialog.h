#pragma once
// "Project Notes": edits the free text the project carries. ProjectNotesDialog runs it; OK hands
// the text to the controller as one undoable change of the project's settings, Cancel changes
// nothing.
#include "dialogs/framework/BVDialog.h"

class QPlainTextEdit;

class TProjectDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3230, IDC_NOTES = 1001 };
    static const int smHelpContext[];

    explicit TProjectDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    QPlainTextEdit* m_notes = nullptr;
};

// Runs "Project Notes"; the modal result (IDOK, or IDCANCEL = 2).
int ProjectNotesDialog(QWidget* parent);
