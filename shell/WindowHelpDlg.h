#pragma once
// CWindowHelpDlg ("Window Help"): a short, fixed help text for the kind of the active window,
// shown read-only on a light yellow ground. The main frame opens it for the help item of the
// windows' context menus (command 60031) with the active window's type.
#include "toolkit/Dialog.h"

class QTextEdit;

class CWindowHelpDlg : public CDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 255, IDC_HELP_TEXT = 1149 };

    explicit CWindowHelpDlg(int windowType, QWidget* parent = nullptr);
    ~CWindowHelpDlg() override;

    // Chooses the title and the text by the window type and fills the text box.
    BOOL OnInitDialog() override;

    int windowType() const { return m_windowType; }

    // The title and the text of a window type: 1 result view, 2 design view, 3 report, 4 to 7 the
    // graphs, any other the model view. Every line of the text ends with a line break.
    static QString title(int windowType);
    static QString text(int windowType);

private:
    QTextEdit* m_richEdit = nullptr;
    int m_windowType = 0;
};
