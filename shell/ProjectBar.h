#pragma once
// The docking "Project Manager" bar: a tab window with the tabs "Create", "Modify", "Filter",
// "Grid" and "Cut" over the help pane. The tabs follow the active window, the selection and the
// project; they are disabled while no project window has been shown.
#include <QDockWidget>

class QTabWidget;
class QTextBrowser;

class CProjectBar : public QDockWidget
{
    Q_OBJECT

public:
    explicit CProjectBar(QWidget* parent = nullptr);

    // Creates the tabs and the help pane.
    bool Create(QWidget* parent, const QString& title);

    QTabWidget* tabs() const { return m_tabs; }
    // Project closed: every tab is disabled until the next window change.
    void clear();
    int lastWindowType() const { return m_lastWindowType; }

private:
    QTabWidget* m_tabs = nullptr;
    QTextBrowser* m_helpPane = nullptr;
    int m_lastWindowType = -1;
};
