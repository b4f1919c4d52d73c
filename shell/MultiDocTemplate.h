#pragma once
// A document template: which document, child frame and view a kind of window is made of, and the
// template string (resource 170: window title, file extension, default title, filter, ...).
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <functional>

class CDocument;
class QMdiSubWindow;

class CMultiDocTemplate
{
public:
    // The parts of the template string, in the order the string holds them.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    // Makes the frame of a new window with its views, the views attached to the document.
    using FrameMaker = std::function<QMdiSubWindow*(CDocument*)>;

    // resourceId: the template string's id; viewName: the view the template's windows show;
    // makeFrame: how a new window is made (a template without it makes none).
    CMultiDocTemplate(UINT resourceId, QString viewName, FrameMaker makeFrame = {});
    virtual ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    UINT resourceId() const { return m_resourceId; }
    const QString& viewName() const { return m_viewName; }
    // Part of the template string; empty when the string or the part is missing.
    QString GetDocString(DocStringIndex index) const;

    // A new window over the document in the main frame's MDI area, not yet shown; null when the
    // template makes no windows or there is no main frame.
    virtual QMdiSubWindow* CreateNewFrame(CDocument* document);

private:
    UINT m_resourceId;
    QString m_viewName;
    FrameMaker m_makeFrame;
};
