/*
 * Asks a question with three buttons and remembers a blanket yes. The dialog ends with the id of
 * the button pressed, and ask() reduces that to IDYES or IDNO; m_yesToAll makes later calls return
 * before a dialog is built.
 */
#include "QMTCore/gui/YesToAllMessage.h"

#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

class CYesToAllDialog : public CDialog
{
public:
    CYesToAllDialog(const QString& text, QWidget* parent) : CDialog(parent)
    {
        setWindowTitle(QStringLiteral("Brevant"));
        auto* top = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        top->addLayout(row);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const auto& [id, caption] : {std::pair{IDYES, "&Yes"}, std::pair{IDNO, "&No"},
                                          std::pair{CYesToAllMessage::IDYESTOALL, "Yes to &All"}}) {
            auto* button = new QPushButton(QString::fromLatin1(caption), this);
            SetDlgCtrlID(button, id);
            // The handler captures its own copy, because the loop variables are gone by the time a
            // button is clicked.
            const int answer = id;
            connect(button, &QPushButton::clicked, this, [this, answer] { EndDialog(answer); });
            buttons->addWidget(button);
        }
        top->addLayout(buttons);
    }
    // Cancelling ends the dialog with No, one of the answers that ask() knows.
    void OnCancel() override { EndDialog(IDNO); }
};

} // namespace

int CYesToAllMessage::ask(const QString& text, QWidget* parent)
{
    if (m_yesToAll)
        return IDYES;
    CYesToAllDialog dialog(text, parent);
    const int answer = int(dialog.DoModal());
    if (answer == IDYESTOALL) {
        m_yesToAll = true;
        return IDYES;
    }
    // A result that is none of the three button ids also counts as No.
    return answer == IDYES ? IDYES : IDNO;
}
