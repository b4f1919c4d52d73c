#include "shell/ProjectBar.h"

#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

CProjectBar::CProjectBar(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("Project Manager"));
}

bool CProjectBar::Create(QWidget*, const QString& title)
{
    setWindowTitle(title);
    auto* inside = new QWidget(this);
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabWidget(inside);
    m_tabs->setObjectName(QStringLiteral("59648"));
    for (const char* name : {"Create", "Modify", "Filter", "Grid", "Cut"})
        m_tabs->addTab(new QWidget(m_tabs), QString::fromUtf8(name));
    m_helpPane = new QTextBrowser(inside);
    m_helpPane->setObjectName(QStringLiteral("HelpPane"));
    // The tab window takes 83 % of the height, the help pane the rest.
    layout->addWidget(m_tabs, 83);
    layout->addWidget(m_helpPane, 17);
    setWidget(inside);
    m_tabs->setCurrentIndex(0);
    clear();
    return true;
}

void CProjectBar::clear()
{
    if (!m_tabs)
        return;
    for (int tab : {0, 3, 1, 2, 4})
        m_tabs->setTabEnabled(tab, false);
    m_tabs->setCurrentIndex(0);
    m_lastWindowType = -1;
}
