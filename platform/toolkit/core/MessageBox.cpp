/*
 * Turns each message box call into a Request and passes it to answer, which moves to the
 * application's thread if needed and then asks the installed responder. With no responder, the
 * text goes to stderr and the default answer is returned. The static helpers derive button sets
 * and fallback answers from the type flags alone.
 */
#include "toolkit/core/MessageBox.h"

#include "toolkit/core/ResourceHandle.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdio>

namespace {

// Not owned: nothing here deletes it, so a responder must be replaced before it is destroyed.
std::atomic<CMessageBoxResponder*> gResponder{nullptr};

int answer(const CMessageBoxResponder::Request& request)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        int result = 0;
        // Blocking keeps request and result, both captured by reference, alive until the call has
        // run. The thread test above matters: a blocking call to the current thread would
        // deadlock. The application's thread must be processing events, or the caller waits on.
        QMetaObject::invokeMethod(
            app, [&] { result = answer(request); }, Qt::BlockingQueuedConnection);
        return result;
    }
    if (CMessageBoxResponder* responder = gResponder.load())
        return responder->respond(request);
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.text));
    return CMessageBoxResponder::defaultAnswer(request.type);
}

QString applicationCaption()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Brevant") : name;
}

} // namespace

QList<int> CMessageBoxResponder::buttons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int CMessageBoxResponder::defaultAnswer(UINT type)
{
    const QList<int> b = buttons(type);
    // The shift turns the flag into a list index: MB_DEFBUTTON2 (0x100) gives 1, which is IDNO for
    // MB_YESNO. MB_DEFBUTTON3 gives 2, past that set's end, so IDYES is returned.
    const qsizetype index = (type & MB_DEFMASK) >> 8;
    return index < b.size() ? b[index] : b.front();
}

int CMessageBoxResponder::dismissAnswer(UINT type)
{
    const QList<int> b = buttons(type);
    if (b.contains(IDCANCEL))
        return IDCANCEL;
    if (b.contains(IDNO))
        return IDNO;
    if (b.contains(IDABORT))
        return IDABORT;
    return defaultAnswer(type);
}

CMessageBoxResponder* AfxSetMessageBoxResponder(CMessageBoxResponder* responder)
{
    return gResponder.exchange(responder);
}

CMessageBoxResponder* AfxGetMessageBoxResponder()
{
    return gResponder.load();
}

int AfxMessageBox(const QString& text, UINT nType, UINT nIDHelp)
{
    return answer({text, applicationCaption(), nType, nIDHelp});
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    // UINT(-1) means no help id was given, so an explicit 0 is kept.
    return answer({AfxLoadString(nIDPrompt), applicationCaption(), nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp});
}

int MessageBox(CMsgTarget*, const QString& text, const QString& caption, UINT nType)
{
    return answer({text, caption.isEmpty() ? applicationCaption() : caption, nType, 0});
}
