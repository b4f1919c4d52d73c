/*
 * The default row keeps what it is given and refuses every typed value, so a derived row with a
 * value overrides setText.
 */
#include "QMTCore/gui/BaseProperty.h"

CBaseProperty::CBaseProperty(const QString& name, int number, bool flag, const QString& description)
    : m_name(name), m_number(number), m_flag(flag), m_description(description)
{
}

CBaseProperty::~CBaseProperty() = default;

bool CBaseProperty::setText(const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("\"%1\" has no value to enter.").arg(m_name);
    return false;
}
