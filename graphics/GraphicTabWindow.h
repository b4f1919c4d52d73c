#pragma once
// CGraphicTabWindow: the client of a graphic window: the windows of its tabs, one shown at a time,
// over the tab strip (CGraphicTabControl). Windows that are not under a tab yet (the grid and the
// multi-member graph) are kept hidden until a tab takes them.
#include <QWidget>

#include <vector>

class CGraphicTabControl;
class QStackedWidget;

class CGraphicTabWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CGraphicTabWindow(QWidget* parent = nullptr);

    CGraphicTabControl* tabControl() const { return m_tabs; }
    // Adds a tab with its caption and window; answers its index.
    int addTab(QWidget* window, const QString& caption);
    // Keeps a window that no tab shows yet.
    void addHiddenWindow(QWidget* window);
    int tabCount() const { return int(m_windows.size()); }
    // The window under a tab (null out of range).
    QWidget* tabWindow(int index) const;
    // The tab shown.
    int activeTab() const;
    // Shows the tab (its window and its place on the strip) without telling anyone.
    void activateTab(int index);
    // Shows the tab of a window; nothing when the window is not under a tab.
    void activateTab(QWidget* window);
    // The window shown.
    QWidget* activeWindow() const;

private:
    friend class CGraphicTabControl;
    void setTabWindow(int index, QWidget* window);

    QStackedWidget* m_stack;
    CGraphicTabControl* m_tabs;
    std::vector<QWidget*> m_windows;
};
