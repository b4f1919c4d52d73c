/*
 * An on/off row whose text() and setText() mirror each other: the words it shows are accepted back
 * when typed.
 */
#include "QMTCore/gui/CheckBoxProperty.h"

CCheckBoxProperty::CCheckBoxProperty(const QString& name, int style, const QString& description)
    : CBaseProperty(name, 0, false, description), m_style(style)
{
}

QString CCheckBoxProperty::text() const
{
    return m_state ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool CCheckBoxProperty::setText(const QString& text, QString* error)
{
    // Blanks and letter case go first, so " YES " compares as "yes"; an empty text falls through
    // to the refusal with m_state unchanged.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("1") || t == QLatin1String("true")) {
        m_state = true;
        return true;
    }
    if (t == QLatin1String("no") || t == QLatin1String("0") || t == QLatin1String("false")) {
        m_state = false;
        return true;
    }
    if (error)
        *error = QStringLiteral("Enter Yes or No for \"%1\".").arg(name());
    return false;
}
