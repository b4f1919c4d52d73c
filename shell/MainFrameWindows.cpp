// The main frame opens the windows of the project: graphic windows from the model prototype, and
// reports in the report view of the active graphic window.
#include "shell/MainFrame.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberView.h"
#include "results/MultiMemberView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVDocument.h"
#include "shell/FindTool.h"
#include "shell/ProjectBar.h"

#include <QMdiArea>

CGraphicWindowChildFrame* CMainFrame::openGraphicWindow()
{
    CBVDocument* doc = CBVDocument::current();
    if (!doc || !m_mdiArea)
        return nullptr;
    // The first service case, else the first response case, else the first mode shape.
    CLoadCase* lc = theProject.loadCase(lcService, 1);
    if (!lc)
        lc = theProject.loadCase(lcResponse, 1);
    if (!lc)
        lc = theProject.loadCase(lcModeShape, 1);
    m_modelFilter.setLoadCase(lc);

    auto* view = new CGraphicView;
    view->filter() = m_modelFilter;
    auto* frame = new CGraphicWindowChildFrame(view);
    doc->AddView(view);
    doc->AddView(frame->reportView());
    doc->AddView(frame->gridView());
    doc->AddView(frame->memberView());
    doc->AddView(frame->multiMemberView());
    m_mdiArea->addSubWindow(frame);
    const QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    if (active && active != frame && active->isMaximized())
        frame->showMaximized();
    else
        frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    showCommandBarFor(wtModel);
    return frame;
}

void CMainFrame::openReportWindow(const CReport& report, bool forceTab, int tab)
{
    CReportView* view = activeReportView();
    if (!view)
        return;
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame())
        frame->selectTab(wtReport);
    m_reportFilter.setWindowType(wtReport);
    if (forceTab)
        view->setForcedTab(tab);
    view->SetReport(report);
    m_modelBar->showReport(view->report());
    m_resultBar->showReport(view->report());
    m_projectBar->OnWindowChange(view->filter(), &view->report());
    m_findTool->OnWindowChange(view->filter());
    showCommandBarFor(wtReport);
}
