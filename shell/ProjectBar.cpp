#include "shell/ProjectBar.h"

#include "BVUser/Controller.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/framework/BVHelpPane.h"

#include <QTabWidget>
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
    // The help pane of the dialogs library; the tab window takes 83 % of the height, the pane the
    // rest.
    BVHelpPane.Create(inside);
    layout->addWidget(m_tabs, 83);
    layout->addWidget(BVHelpPane.window(), 17);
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
    m_selectionCase = nullptr;
    m_reportTable = m_designBlock = nullptr;
}

void CProjectBar::activateTab(int tab)
{
    if (m_tabs->currentIndex() != tab)
        m_tabs->setCurrentIndex(tab);
}

void CProjectBar::OnWindowChange(const CWindowFilter& filter, const CReport*)
{
    if (!m_tabs || !theController.isProjectOpen())
        return;
    const int type = filter.windowType();
    if (type == m_lastWindowType && type != wtReport)
        return;
    if (type < wtModel || type > wtMultiInfluenceGraph)
        return;
    m_lastWindowType = type;
    // Create, tab 1, Filter, Grid, Cut.
    static const bool kEnabled[5][5] = {
        {true, true, true, true, true},   // model view
        {true, true, true, false, true},  // result view
        {true, true, true, false, true},  // design view
        {true, true, false, false, false}, // report
        {true, false, true, false, false}, // graphs
    };
    const int row = type >= wtMemberGraph ? 4 : type;
    for (int tab = 0; tab < 5; ++tab)
        m_tabs->setTabEnabled(tab, kEnabled[row][tab]);
    const bool results = type == wtResults || type >= wtMemberGraph;
    m_tabs->setTabText(tabModify, results ? QStringLiteral("Results") : QStringLiteral("Modify"));
    if (type == wtReport)
        activateTab(tabModify);
    else if (type >= wtMemberGraph)
        activateTab(tabFilter);
    m_tabs->update();
}

void CProjectBar::OnSelectionChange(CLoadCase* lc)
{
    if (!theController.isProjectOpen())
        return;
    m_selectionCase = lc;
}

void CProjectBar::OnProjectChange(const CWindowFilter&)
{
    if (!m_tabs || !theController.isProjectOpen())
        return;
    const int tab = m_tabs->currentIndex();
    if (tab != tabModify && tab != tabGrid)
        activateTab(tabModify);
}

void CProjectBar::showLayers(int changeKind)
{
    if (!m_tabs || !theController.isProjectOpen())
        return;
    m_layerChange = changeKind;
    m_tabs->setTabEnabled(tabCut, true);
    activateTab(tabCut);
}

void CProjectBar::OnReportTableChange(const void* table, const void* designBlock)
{
    if (!theController.isProjectOpen())
        return;
    m_reportTable = table;
    m_designBlock = designBlock;
}
