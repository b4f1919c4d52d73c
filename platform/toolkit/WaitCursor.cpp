#include "toolkit/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// How many begun waits of the current (innermost unpaused) level are not ended yet. The
// override cursor is set while it is above 0.
int gDepth = 0;

void showWait()
{
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void hideWait()
{
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}
} // namespace

void BeginWaitCursor()
{
    if (gDepth++ == 0)
        showWait();
}

void EndWaitCursor()
{
    if (gDepth == 0)
        return;
    if (--gDepth == 0)
        hideWait();
}

bool IsWaitCursorShown()
{
    return gDepth > 0;
}

CWaitCursor::CWaitCursor()
{
    BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    EndWaitCursor();
}

CWaitCursor::Pause::Pause() : m_depth(gDepth)
{
    if (gDepth > 0)
        hideWait();
    gDepth = 0;
}

CWaitCursor::Pause::~Pause()
{
    if (gDepth > 0)
        hideWait();
    gDepth = m_depth;
    if (gDepth > 0)
        showWait();
}
