/*
 * Answers message box requests with a modal QMessageBox and translates between the Windows style
 * button ids and Qt's standard buttons. A static initialiser installs the presenter as the
 * responder; respond then builds a box from the request's type, runs it and maps the clicked
 * button back to its id.
 */
#include "toolkit/MessageBoxPresenter.h"

#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::StandardButton standardButton(int id)
{
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon icon(UINT type)
{
    // The mask keeps just the icon bits, so the buttons combined into the same type do not matter:
    // MB_YESNO | MB_ICONQUESTION gives Question.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Installed as the library loads, so every program that links the widgets shows real boxes.
[[maybe_unused]] const bool gInstalled = [] {
    if (!AfxGetMessageBoxResponder())
        AfxSetMessageBoxResponder(&CMessageBoxPresenter::instance());
    return true;
}();

} // namespace

CMessageBoxPresenter& CMessageBoxPresenter::instance()
{
    // Built on the first call, so gInstalled can use it during static initialisation, whatever the
    // order.
    static CMessageBoxPresenter presenter;
    return presenter;
}

int CMessageBoxPresenter::respond(const Request& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return defaultAnswer(request.type); // no widgets can be shown
    // A modal widget comes first, so a box raised from an open dialog is owned by that dialog.
    // With no active window either, the box has no owner.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(icon(request.type), request.caption, request.text, QMessageBox::NoButton, owner);
    const QList<int> ids = buttons(request.type);
    for (int id : ids)
        box.addButton(standardButton(id));
    box.setDefaultButton(standardButton(defaultAnswer(request.type)));
    box.setEscapeButton(box.button(standardButton(dismissAnswer(request.type))));
    {
        const CWaitCursor::Pause notBusy; // the box waits for the user, not the program
        box.exec();
    }
    // Looks the click up by the same mapping that added the buttons: a click on Yes gives IDYES.
    for (int id : ids)
        if (box.clickedButton() == box.button(standardButton(id)))
            return id;
    // No listed button was clicked, so this counts as dismissing the box.
    return dismissAnswer(request.type);
}
