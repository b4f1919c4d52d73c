#pragma once
// CGraphicTabControl: the tab strip of a graphic window. Each tab names a window of the tab
// window; replaceTabWindow puts another window under a tab (the report tab shows the report as
// rich text or as a grid, the graph tab a member or a multi-member graph).
#include <QTabBar>

class CGraphicTabWindow;

class CGraphicTabControl : public QTabBar
{
    Q_OBJECT

public:
    explicit CGraphicTabControl(CGraphicTabWindow* owner);

    // The width of all tabs together.
    int totalTabWidth() const;
    // Puts window under tab index and shows it; nothing while a replacement runs, for an index
    // beyond the tabs or without a window.
    void replaceTabWindow(int index, QWidget* window);
    bool isSwitching() const { return m_switching; }

private:
    CGraphicTabWindow* m_owner;
    bool m_switching = false;
};
