#pragma once
// The choice dialog: a prompt over a column of mutually exclusive choices, one of them checked at
// the start, with OK and Cancel. After OK, choice() is the 1-based number of the checked choice;
// after Cancel (or closing the window) it is 0.
//
//     CChoiceDlg dlg(prompt, {"Exterior", "Selected", "All", "Cancel"}, lastChoice, parent);
//     if (dlg.DoModal() == IDOK)
//         lastChoice = dlg.choice();
#include "toolkit/Dialog.h"

#include <QStringList>

class CChoiceDlg : public CDialog
{
    Q_OBJECT
public:
    // Control ids: the prompt, and the choices from IDC_FIRST_CHOICE on.
    enum { IDC_PROMPT = 1000, IDC_FIRST_CHOICE = 1001 };

    // defaultChoice: 1-based; a number outside the choices checks the first.
    CChoiceDlg(const QString& prompt, const QStringList& choices, int defaultChoice = 1, QWidget* parent = nullptr,
               const QString& title = QStringLiteral("Brevant"));

    int choice() const { return m_choice; }
    int choiceCount() const { return int(m_choices.size()); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    QStringList m_choices;
    int m_default;
    int m_choice = 0;
};
