/*
 * Builds the About box in code and fills in its version when the dialog is initialised. The
 * constructor lays out the labels and buttons and gives the labels their control ids, through
 * which OnInitDialog sets the texts.
 */
#include "shell/AboutDlg.h"

#include "dialogs/framework/MySystemDialog.h"
#include "shell/MainApp.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ProductVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("About Brevant"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral(BV_PRODUCT_NAME " " BV_PRODUCT_VERSION), this);
    // This is a copy, so the changes reach the label only through setFont. A 10 point font becomes
    // 14 point.
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(SetDlgCtrlID(new QLabel(this), IDC_VERSION));
    layout->addWidget(SetDlgCtrlID(new QLabel(this), IDC_INFO));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(IDC_SYSTEM_INFO, QStringLiteral("&System Info...")));
    buttons->addStretch();
    buttons->addWidget(addButton(IDOK, QStringLiteral("Close")));
    layout->addLayout(buttons);
    mapCommand(IDC_SYSTEM_INFO, [this] { OnSystemInfo(); });
}

BOOL CAboutDlg::OnInitDialog()
{
    SetDlgItemText(IDC_VERSION, QStringLiteral("Version: ") + gVersionText);
    SetDlgItemText(IDC_INFO, QString());
    // Puts the box's centre on the parent's: with the parent's centre at (499, 399) and the box's
    // own at (149, 99), it moves to (350, 300).
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    return TRUE;
}

void CAboutDlg::OnSystemInfo()
{
    CMySystemDialog dialog(this);
    dialog.DoModal();
}
