/*
 * Builds a column of radio buttons and turns the checked one into a 1-based number. The buttons
 * get consecutive ids in the order of the choices, and both the check at the start and the reading
 * back rely on that. OnInitDialog resets the result, and OnOK or OnCancel sets it before the
 * dialog ends.
 */
#include "QMTCore/gui/ChoiceDlg.h"

#include "toolkit/core/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CChoiceDlg::CChoiceDlg(const QString& prompt, const QStringList& choices, int defaultChoice, QWidget* parent,
                       const QString& title)
    : CDialog(parent), m_choices(choices),
      m_default(defaultChoice >= 1 && defaultChoice <= choices.size() ? defaultChoice : 1)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(prompt, this);
    label->setWordWrap(true);
    label->setMinimumWidth(360);
    layout->addWidget(SetDlgCtrlID(label, IDC_PROMPT));
    for (int i = 0; i < choices.size(); ++i)
        layout->addWidget(SetDlgCtrlID(new QRadioButton(choices[i], this), IDC_FIRST_CHOICE + i));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("OK")));
    buttons->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
}

BOOL CChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_choice = 0;
    // With three choices the ids run from 1001 to 1003 and default 2 checks 1002; without choices
    // the range is empty and OK is disabled.
    const int last = IDC_FIRST_CHOICE + choiceCount() - 1;
    CheckRadioButton(IDC_FIRST_CHOICE, last, IDC_FIRST_CHOICE + m_default - 1);
    EnableDlgItem(IDOK, choiceCount() > 0);
    return TRUE;
}

void CChoiceDlg::OnOK()
{
    const int checked = GetCheckedRadioButton(IDC_FIRST_CHOICE, IDC_FIRST_CHOICE + choiceCount() - 1);
    if (checked == 0)
        return; // nothing to choose: only Cancel ends the dialog
    m_choice = checked - IDC_FIRST_CHOICE + 1;
    CDialog::OnOK();
}

void CChoiceDlg::OnCancel()
{
    m_choice = 0;
    CDialog::OnCancel();
}
