#pragma once
// The dialog base. DoModal runs OnInitDialog, then the dialog (the event loop, or the installed
// modal driver in tests), and returns what EndDialog was given: IDOK from OnOK, IDCANCEL from
// OnCancel, or any value of the dialog's own. The OK and Cancel buttons (ids IDOK and IDCANCEL),
// the Enter and Escape keys and closing the window end in OnOK and OnCancel.
//
// Layouts are built in code; each control gets its numeric id with SetDlgCtrlID, which also
// sends its notifications to the dialog's command map (CCmdTarget): a button click as the
// command of its id, an edit's change as EN_CHANGE, a combo box choice as CBN_SELCHANGE and
// CBN_SELENDOK, a list box selection as LBN_SELCHANGE, a double click as LBN_DBLCLK. Commands the
// dialog does not handle go on to its next command target (its owner, then the application).
//
// Context help: F1 over a control, and a click on a control in "What's This?" mode (the caption's
// "?" button), arrive in OnHelpInfo with the control's id and the mouse position. A help-mode
// click that OnHelpInfo does not answer (FALSE) is the help-mode hit test's (OnHelpHitTest): a
// help context opens the program's help at that topic (HelpContext.h). A dialog that answers
// neither passes the click on to the dialog around it (a page to its sheet). A click that was
// answered ends "What's This?" mode, as one that nobody answered does. F1 that OnHelpInfo does not
// answer opens the topic of the hit test at the focused control.
#include "toolkit/CmdTarget.h"
#include "toolkit/DlgItems.h"
#include "toolkit/HelpInfo.h"

#include <QDialog>

using INT_PTR = std::intptr_t;

// The result of a wizard ended with its Finish button (also that button's id).
constexpr int ID_WIZFINISH = 12325;

class CDialog : public QDialog, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CDialog(QWidget* parent = nullptr);
    // nIDTemplate: the dialog's resource id, kept for help and for telling dialogs apart.
    explicit CDialog(UINT nIDTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    UINT templateId() const { return m_nIDTemplate; }

    virtual INT_PTR DoModal();
    // Before the dialog is shown; the controls exist. May end the dialog at once (EndDialog).
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);
    // A help request for a control of this dialog (see above). TRUE: answered.
    virtual BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    // The help-mode hit test: the help context of a help-mode click at a point of the dialog (client
    // coordinates, x in the low word of lParam, y in the high word) that OnHelpInfo left; 0: none,
    // the click goes on to the dialog around. By default the dialog's own help context
    // (DialogHelpContext of its template id), 0 for a dialog without a template id.
    virtual LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    bool isEnded() const { return m_ended; }
    int modalResult() const { return m_result; }

    // Controls by id.
    QWidget* SetDlgCtrlID(QWidget* control, int id);
    QWidget* GetDlgItem(int id) const { return CDlgItems::find(this, id); }
    template <class T>
    T* dlgItem(int id) const
    {
        return qobject_cast<T*>(GetDlgItem(id));
    }
    QString GetDlgItemText(int id) const { return CDlgItems::text(this, id); }
    void SetDlgItemText(int id, const QString& text) { CDlgItems::setText(this, id, text); }
    // The control's text as an integer; *pTrans (when given) tells whether it was one.
    UINT GetDlgItemInt(int id, BOOL* pTrans = nullptr, BOOL bSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL bSigned = TRUE);
    void CheckDlgButton(int id, UINT nCheck) { CDlgItems::setCheckState(this, id, nCheck); }
    UINT IsDlgButtonChecked(int id) const { return CDlgItems::checkState(this, id); }
    void CheckRadioButton(int first, int last, int check) { CDlgItems::checkRadio(this, first, last, check); }
    int GetCheckedRadioButton(int first, int last) const { return CDlgItems::checkedRadio(this, first, last); }
    void EnableDlgItem(int id, BOOL bEnable = TRUE) { CDlgItems::setEnabled(this, id, bEnable != FALSE); }
    bool IsDlgItemEnabled(int id) const { return CDlgItems::isEnabled(this, id); }
    void ShowDlgItem(int id, BOOL bShow = TRUE) { CDlgItems::setShown(this, id, bShow != FALSE); }
    bool IsDlgItemShown(int id) const { return CDlgItems::isShown(this, id); }
    void SetWindowText(const QString& title) { setWindowTitle(title); }
    QString GetWindowText() const { return windowTitle(); }

    // Standard buttons: a push button with the id, the text and, for IDOK, the default role.
    QPushButton* addButton(int id, const QString& text);

public Q_SLOTS:
    // Enter, Escape and closing the window arrive here and go to OnOK and OnCancel.
    void accept() override;
    void reject() override;
    // Every way of ending the dialog passes here; it records the result DoModal returns.
    void done(int nResult) override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Builds the request for the control at or around child and offers it to OnHelpInfo.
    bool helpRequest(QWidget* child, const QPoint& globalPos);

    UINT m_nIDTemplate = 0;
    int m_result = -1;
    bool m_ended = false;
};
