/*
 * Hands a model change to the bound window, which gives it back through passOn to be signalled in
 * two rounds, while a selection change goes straight to its followers.
 */
#include "BVUser/ChangeNotifier.h"

void CChangeNotifier::bindWindow(HWND window, UINT message)
{
    m_window = window;
    m_message = message;
}

void CChangeNotifier::raiseModelChange(ETChangeCode code, LPARAM value)
{
    if (m_window && m_message)
        sendMessage(m_window, m_message, WPARAM(code), value);
}

void CChangeNotifier::passOn(ETChangeCode code, LPARAM value)
{
    emit modelChanged(code, value);
    emit afterModelChanged(code, value);
}

void CChangeNotifier::raiseSelectionChange(int code, QObject* view)
{
    emit selectionChanged(code, view);
}

CChangeNotifier& changeNotifier()
{
    static CChangeNotifier notifier;
    return notifier;
}
