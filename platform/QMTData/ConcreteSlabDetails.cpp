/*
 * Stores a bar layer's size and spacing after checking them, and turns a layer into its display
 * text.
 */
#include "QMTData/ConcreteSlabDetails.h"

#include "QMTData/DesignNames.h"

void CConcreteSlabDetails::setBars(int bars, int size, double spacing)
{
    if (!valid(bars) || size < 0 || size >= 19)
        return;
    m_size[bars] = size;
    // Zero stands for no bars, so a negative spacing becomes 0 and text() then gives "None".
    m_spacing[bars] = spacing > 0.0 ? spacing : 0.0;
}

QString CConcreteSlabDetails::text(int bars, bool shortForm, bool withoutUnit) const
{
    if (!valid(bars) || m_spacing[bars] <= 0.0)
        return QStringLiteral("None");
    const QString size = QString::fromLatin1(RebarSizeName[m_size[bars]]);
    if (shortForm)
        return size;
    QString t = QStringLiteral("%1 @ %2").arg(size).arg(m_spacing[bars], 0, 'g', 4);
    if (!withoutUnit)
        t += QStringLiteral(" in");
    return t;
}
