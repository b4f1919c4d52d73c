#pragma once
// The base of the dialogs of the dialogs library: a dialog with the library's context help.
// A dialog class passes its help table and keyword list; F1 (or "What's This?") on a control
// shows the control's help from the table, the Help button (IDHELP) asks the program for help.
// Shift+F1 enters "What's This?" mode where the window manager draws no caption help button.
//
//     class CRenameDlg : public CBVDialog
//     {
//     public:
//         static const int smHelpContext[];
//         explicit CRenameDlg(QWidget* parent) : CBVDialog(3012, parent, smHelpContext, "rename") {}
//     };
//     const int CRenameDlg::smHelpContext[] = {IDC_WHAT, 20311, IDC_ORDER, 20312, 0};
#include "toolkit/Dialog.h"

class QDialogButtonBox;

class CBVDialog : public CDialog
{
    Q_OBJECT

public:
    // helpContext: the class's smHelpContext table (kept, not copied); keywords: its keyword list.
    CBVDialog(UINT nIDTemplate, QWidget* parent, const int* helpContext, const char* keywords);

    // Makes the dialogs library's resources current, then help for the control.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
    // Asks the program for help (the Help button).
    void OnHelpButton();

    const int* helpContext() const { return m_helpContext; }

    // The row of OK (the default button), Cancel and, withHelp, "&Help", with their ids; the
    // caller puts it in its layout.
    QDialogButtonBox* addButtonBox(bool withHelp);

protected:
    // Shift+F1 enters "What's This?" mode.
    void keyPressEvent(QKeyEvent* e) override;

private:
    const int* m_helpContext;
    const char* m_keywords;
};
