/*
 * Puts another window under a tab: the owner's list changes first, then the strip and the stack
 * follow, while m_switching shuts out a nested call.
 */
#include "graphics/GraphicTabControl.h"

#include "graphics/GraphicTabWindow.h"

#include <QSignalBlocker>

CGraphicTabControl::CGraphicTabControl(CGraphicTabWindow* owner) : QTabBar(owner), m_owner(owner)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setDrawBase(false);
}

int CGraphicTabControl::totalTabWidth() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width += tabSizeHint(i).width();
    return width;
}

void CGraphicTabControl::replaceTabWindow(int index, QWidget* window)
{
    // A call that comes while a replacement runs is dropped, not queued.
    if (m_switching || index < 0 || index >= count() || !window)
        return;
    m_switching = true;
    m_owner->setTabWindow(index, window);
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    m_owner->activateTab(index);
    m_switching = false;
}
