/*
 * Runs a dialog modally and routes its buttons, keys and help requests to overridable handlers.
 * DoModal prepares the controls through OnInitDialog, hands over to AfxRunModal and returns the
 * result that done recorded. Buttons reach OnOK and OnCancel through the command map, Qt's own
 * endings through accept and reject, and both handlers end in EndDialog. Help requests go to
 * OnHelpInfo first and then to the dialog's own topic.
 */
#include "toolkit/Dialog.h"

#include "toolkit/HelpContext.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWhatsThis>

CDialog::CDialog(QWidget* parent) : CDialog(0, parent)
{
}

CDialog::CDialog(UINT nIDTemplate, QWidget* parent) : QDialog(parent), m_nIDTemplate(nIDTemplate)
{
    // The lambdas make virtual calls when the command arrives, so an override in a derived class
    // is reached although the mapping is made in the base constructor.
    mapCommand(IDOK, [this] { OnOK(); });
    mapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    // Reset at each run, so a dialog object can be run again. An EndDialog call inside
    // OnInitDialog sets m_ended and skips the modal run.
    m_ended = false;
    m_result = -1;
    OnInitDialog();
    if (!m_ended)
        AfxRunModal(*this);
    if (!m_ended) {
        // The run ended without the dialog being ended (a driver that pressed nothing): a cancel.
        m_ended = true;
        m_result = IDCANCEL;
        QDialog::done(IDCANCEL);
    }
    return m_result;
}

// DoModal does not look at the returned value; ending the dialog from here takes EndDialog.
BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    done(nResult);
}

void CDialog::done(int nResult)
{
    // Recorded before QDialog::done, which emits the finished signals: slots connected to them
    // already see isEnded() and modalResult() up to date.
    m_ended = true;
    m_result = nResult;
    QDialog::done(nResult);
}

BOOL CDialog::OnHelpInfo(HELPINFO*)
{
    return FALSE;
}

LRESULT CDialog::OnHelpHitTest(WPARAM, LPARAM)
{
    // Template id 100 gives 0x20000 + 100 = 0x20064; 0 stands for no topic.
    return m_nIDTemplate != 0 ? LRESULT(DialogHelpContext(m_nIDTemplate)) : 0;
}

bool CDialog::helpRequest(QWidget* child, const QPoint& globalPos)
{
    // The control is the nearest widget with an id at or above child, inside this dialog.
    int id = 0;
    // An inner widget without an id, such as the line edit of a combo box, is thus reported under
    // its parent's id. Passing the dialog itself leaves id 0.
    for (QWidget* w = child; w && w != this && id == 0; w = w->parentWidget())
        id = CDlgItems::id(w);
    HELPINFO info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = id;
    info.MousePos.x = globalPos.x();
    info.MousePos.y = globalPos.y();
    return OnHelpInfo(&info) != FALSE;
}

bool CDialog::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::QueryWhatsThis:
        // Every control of a dialog takes part in "What's This?" mode.
        e->accept();
        return true;
    case QEvent::WhatsThis: {
        auto* he = static_cast<QHelpEvent*>(e);
        QWidget* child = childAt(he->pos());
        bool answered = helpRequest(child ? child : this, he->globalPos());
        if (!answered) {
            const QPoint p = he->pos();
            if (const LRESULT context = OnHelpHitTest(0, MAKELPARAM(UINT(p.x()), UINT(p.y())))) {
                AfxShowHelpContext(DWORD(context));
                answered = true;
            }
        }
        if (!answered) {
            e->ignore();
            return false;
        }
        // The click got its help: the mode ends, as it does where Qt shows a widget's own text.
        QWhatsThis::leaveWhatsThisMode();
        e->accept();
        return true;
    }
    default:
        return QDialog::event(e);
    }
}

void CDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        // mapTo below needs a widget inside this dialog, so anything else counts as no focus.
        if (focus && !isAncestorOf(focus))
            focus = nullptr;
        if (helpRequest(focus ? focus : this, QCursor::pos())) {
            e->accept();
            return;
        }
        // No help of the control's own: the dialog's topic, as a help-mode click there opens it.
        const QPoint p = focus ? focus->mapTo(this, focus->rect().center()) : rect().center();
        if (const LRESULT context = OnHelpHitTest(0, MAKELPARAM(UINT(p.x()), UINT(p.y())))) {
            AfxShowHelpContext(DWORD(context));
            e->accept();
        } else {
            e->ignore();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

// QDialog::accept is not called: an OnOK override that returns without EndDialog, say after a
// failed check, keeps the dialog open.
void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

// The whole trimmed text must parse. "-5" read as signed returns 4294967291, which casts back to
// -5; read as unsigned it fails, giving 0 and FALSE in *pTrans.
UINT CDialog::GetDlgItemInt(int id, BOOL* pTrans, BOOL bSigned) const
{
    bool ok = false;
    const QString text = GetDlgItemText(id).trimmed();
    UINT value = 0;
    if (bSigned)
        value = UINT(text.toInt(&ok));
    else
        value = text.toUInt(&ok);
    if (pTrans)
        *pTrans = ok ? TRUE : FALSE;
    return ok ? value : 0;
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL bSigned)
{
    SetDlgItemText(id, bSigned ? QString::number(int(value)) : QString::number(value));
}

QWidget* CDialog::SetDlgCtrlID(QWidget* control, int id)
{
    CDlgItems::setId(control, id);
    // The id travels in the low word and the notification code in the high word. Call this once
    // per control: a second call adds connections beside the first ones.
    auto notify = [this, control, id](UINT code) { OnCommand(MAKEWPARAM(UINT(id), code), LPARAM(control)); };
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        connect(b, &QAbstractButton::clicked, this, [notify] { notify(BN_CLICKED); });
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // textChanged also fires when code sets the text, so EN_CHANGE can arrive during
        // OnInitDialog. The combo box's activated, by contrast, stays silent on setCurrentIndex.
        connect(e, &QLineEdit::textChanged, this, [notify] { notify(EN_CHANGE); });
        connect(e, &QLineEdit::editingFinished, this, [notify] { notify(EN_KILLFOCUS); });
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        connect(c, &QComboBox::activated, this, [notify] {
            notify(CBN_SELCHANGE);
            notify(CBN_SELENDOK);
        });
        connect(c, &QComboBox::editTextChanged, this, [notify] { notify(CBN_EDITCHANGE); });
    } else if (auto* l = qobject_cast<QListWidget*>(control)) {
        connect(l, &QListWidget::currentRowChanged, this, [notify] { notify(LBN_SELCHANGE); });
        connect(l, &QListWidget::itemDoubleClicked, this, [notify] { notify(LBN_DBLCLK); });
    }
    return control;
}

QPushButton* CDialog::addButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    // In a QDialog a focused auto-default button would take Enter; switched off, Enter stays with
    // the IDOK button.
    button->setAutoDefault(false);
    button->setDefault(id == IDOK);
    SetDlgCtrlID(button, id);
    return button;
}
