#pragma once
// The modeless progress dialog of long operations (reading and saving projects, checks, analyses,
// generators, reports). The operation drives it: it opens the dialog, sets its range and step,
// advances it as it goes and asks at each step whether the user pressed Cancel; the dialog has no
// event loop of its own (each advance lets the user interface catch up). Several dialogs may be up
// at once, told apart by a small slot number (the last argument of every call; 0 in most callers,
// 1 for the analysis).
//
// Position and range: the bar shows position / end (end 1 unless set). Each increment adds the
// step to the position, never beyond the end.
//
// Without a display (batch and validation runs use the offscreen platform) or after
// SetProgressDialogWindowsEnabled(false) no window is shown, but every counter, the texts and the
// cancel state work as with the window, so the same code runs headless.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

inline constexpr int PROGRESS_DIALOG_SLOTS = 4;

// Opens the dialog of the slot (or starts it afresh when it is already open): position 0, end 1,
// step 0.01, no text, not cancelled.
//   canCancel:   a Cancel button (and Escape or closing the window) cancels;
//   showPercent: a line with the percentage done and the time elapsed;
//   showText:    a line for the operation's current text (see the update calls);
//   owner:       the window the dialog stands over (null: none).
// False only for a slot number out of range.
bool StartProgressDialog(const QString& title, bool canCancel = true, bool showPercent = false, bool showText = false,
                         QWidget* owner = nullptr, int id = 0);
// Sets the position and the end of the range.
void SetProgressDialogData(double position, double end, int id = 0);
// Reads them (either pointer may be null); 0 and 1 for a slot that is not open.
void GetProgressDialogData(double* position, double* end, int id = 0);
// The amount each increment adds.
void SetProgressDialogIncrement(double step, int id = 0);
// Advances by the step; a non-empty text replaces the current text. True when the user cancelled.
bool IncrementProgressDialog(int id = 0, const QString& text = QString());
// Sets the position; a non-empty text replaces the current text. True when the user cancelled.
bool UpdateProgressDialog(double position, const QString& text = QString(), int id = 0);
// Closes the dialog of the slot. Its cancel state stays readable until the slot is opened again.
void KillProgressDialog(int id = 0);
// Whether the slot's dialog is open; with -1 whether any is.
bool IsProgressDialogActive(int id = -1);
// Whether the user cancelled the slot's dialog (also after it was closed).
bool ProgressDialogWasCancelled(int id = 0);

// Cancels as the Cancel button does (any thread; a batch run's interrupt uses it).
void CancelProgressDialog(int id = 0);
// The current text of the slot.
QString ProgressDialogText(int id = 0);
// Whether dialogs show a window when a display exists (on unless switched off).
void SetProgressDialogWindowsEnabled(bool enabled);
bool ProgressDialogWindowsEnabled();
// The window of the slot's dialog; null when it is not open or runs without a window.
QDialog* ProgressDialogWindow(int id = 0);

// The window itself. Its controls carry their ids (CDlgItems): the text line, the bar, the
// percentage line and Cancel (IDCANCEL).
class CProgressDialog : public QDialog
{
    Q_OBJECT
public:
    enum { IDC_PROGRESS_TEXT = 1000, IDC_PROGRESS_BAR = 1001, IDC_PROGRESS_PERCENT = 1002 };

    CProgressDialog(int id, QWidget* owner);

    void setup(const QString& title, bool canCancel, bool showPercent, bool showText);
    // Shows position / end and the text; elapsed is the time since the start in seconds.
    void showState(double fraction, const QString& text, qint64 elapsed);

protected:
    void reject() override; // Escape
    void closeEvent(QCloseEvent* e) override;

private:
    void cancelPressed();

    int m_id;
    bool m_canCancel = true;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_percent = nullptr;
    QPushButton* m_cancel = nullptr;
};
