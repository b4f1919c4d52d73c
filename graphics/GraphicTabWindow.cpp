/*
 * Pairs a strip of tabs with a stack of windows. m_windows holds the window of each tab by tab
 * index, while the stack may hold more windows, so tabs find theirs in the stack by pointer and
 * not by stack index. A tab is added to the strip and to m_windows in one call, which keeps the
 * two indexes equal.
 */
#include "graphics/GraphicTabWindow.h"

#include "graphics/GraphicTabControl.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

CGraphicTabWindow::CGraphicTabWindow(QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedWidget(this);
    m_tabs = new CGraphicTabControl(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_tabs, 0, Qt::AlignLeft);
}

int CGraphicTabWindow::addTab(QWidget* window, const QString& caption)
{
    if (m_stack->indexOf(window) < 0)
        m_stack->addWidget(window);
    m_windows.push_back(window);
    const QSignalBlocker quiet(m_tabs);
    return m_tabs->addTab(caption);
}

void CGraphicTabWindow::addHiddenWindow(QWidget* window)
{
    if (m_stack->indexOf(window) < 0)
        m_stack->addWidget(window);
}

QWidget* CGraphicTabWindow::tabWindow(int index) const
{
    return index >= 0 && index < tabCount() ? m_windows[size_t(index)] : nullptr;
}

int CGraphicTabWindow::activeTab() const
{
    return m_tabs->currentIndex();
}

void CGraphicTabWindow::activateTab(int index)
{
    QWidget* window = tabWindow(index);
    if (!window)
        return;
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_stack->setCurrentWidget(window);
}

void CGraphicTabWindow::activateTab(QWidget* window)
{
    // With one window under two tabs the first tab is taken.
    const auto at = std::find(m_windows.begin(), m_windows.end(), window);
    if (at != m_windows.end())
        activateTab(int(at - m_windows.begin()));
}

QWidget* CGraphicTabWindow::activeWindow() const
{
    return m_stack->currentWidget();
}

void CGraphicTabWindow::setTabWindow(int index, QWidget* window)
{
    if (index < 0 || index >= tabCount())
        return;
    // The window replaced stays in the stack, so it can be put back under a tab later.
    if (m_stack->indexOf(window) < 0)
        m_stack->addWidget(window);
    m_windows[size_t(index)] = window;
}
