#include "shell/MultiDocTemplate.h"

#include "resources/Brevant10/Brevant10Module.h"

#include <QStringList>

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, QString viewName)
    : m_resourceId(resourceId), m_viewName(std::move(viewName))
{
}

CMultiDocTemplate::~CMultiDocTemplate() = default;

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    QString text;
    if (!Brevant10Module()->loadString(m_resourceId, &text))
        return {};
    const QStringList parts = text.split(QLatin1Char('\n'));
    return index < parts.size() ? parts[index] : QString();
}
