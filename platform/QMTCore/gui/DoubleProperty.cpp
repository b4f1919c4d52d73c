/*
 * Holds a number and exchanges it with the grid as text. A typed text is stripped, parsed and
 * checked against both limits before it replaces the value; a refusal gives the limits in words
 * picked by rangeText.
 */
#include "QMTCore/gui/DoubleProperty.h"

#include <cmath>
#include <limits>

namespace {

// The limits as the refusal names them: "0 or more", "more than 0", "at most 10", "from 1 to 10".
QString rangeText(double lowest, double highest)
{
    const bool open = highest >= std::numeric_limits<double>::max();
    // The smallest normal positive double stands for "more than 0"; printed as a limit it would
    // read 2.225073859e-308.
    const bool tinyLowest = lowest > 0 && lowest <= std::numeric_limits<double>::min();
    const auto n = [](double v) { return QString::number(v, 'g', 10); };
    if (open && tinyLowest)
        return QStringLiteral("a number greater than 0");
    if (open)
        return QStringLiteral("a number of %1 or more").arg(n(lowest));
    if (lowest <= -std::numeric_limits<double>::max())
        return QStringLiteral("a number of at most %1").arg(n(highest));
    return QStringLiteral("a number from %1 to %2").arg(n(lowest), n(highest));
}

} // namespace

CDoubleProperty::CDoubleProperty(const QString& name, const QString& description, double value, double lowest,
                                 double highest)
    : CBaseProperty(name, 0, false, description), m_value(value), m_lowest(lowest), m_highest(highest)
{
}

QString CDoubleProperty::text() const
{
    return QString::number(m_value, 'g', 10);
}

bool CDoubleProperty::setText(const QString& text, QString* error)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('$')))
        t = t.mid(1).trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < m_lowest || v > m_highest) {
        if (error)
            *error = QStringLiteral("Enter %1 for \"%2\".").arg(rangeText(m_lowest, m_highest), name());
        return false;
    }
    m_value = v;
    return true;
}
