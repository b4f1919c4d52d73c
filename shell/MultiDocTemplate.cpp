/*
 * Builds an MDI window for a document by calling the stored maker and hands the result to the main
 * frame's MDI area, and looks up single parts of the template string.
 */
#include "shell/MultiDocTemplate.h"

#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QStringList>

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, QString viewName, FrameMaker makeFrame)
    : m_resourceId(resourceId), m_viewName(std::move(viewName)), m_makeFrame(std::move(makeFrame))
{
}

QMdiSubWindow* CMultiDocTemplate::CreateNewFrame(CDocument* document)
{
    CMainFrame* main = GetMainFrame();
    // Tested before the maker runs, so no frame is built that has no MDI area to go to.
    if (!m_makeFrame || !document || !main || !main->mdiArea())
        return nullptr;
    QMdiSubWindow* frame = m_makeFrame(document);
    if (frame)
        main->mdiArea()->addSubWindow(frame);
    return frame;
}

CMultiDocTemplate::~CMultiDocTemplate() = default;

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    QString text;
    if (!Brevant10Module()->loadString(m_resourceId, &text))
        return {};
    // Empty parts are kept, so each part stays at its index: "A\n\nB" gives "B" at index 2.
    const QStringList parts = text.split(QLatin1Char('\n'));
    return index < parts.size() ? parts[index] : QString();
}
