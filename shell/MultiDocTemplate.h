#pragma once
// A document template: which document, child frame and view a kind of window is made of, and the
// template string (resource 170: window title, file extension, default title, filter, ...).
#include "toolkit/core/WinTypes.h"

#include <QString>

class CMultiDocTemplate
{
public:
    // The parts of the template string, in the order the string holds them.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    // resourceId: the template string's id; viewName: the view the template's windows show.
    CMultiDocTemplate(UINT resourceId, QString viewName);
    virtual ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    UINT resourceId() const { return m_resourceId; }
    const QString& viewName() const { return m_viewName; }
    // Part of the template string; empty when the string or the part is missing.
    QString GetDocString(DocStringIndex index) const;

private:
    UINT m_resourceId;
    QString m_viewName;
};
