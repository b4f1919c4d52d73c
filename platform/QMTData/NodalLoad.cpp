/*
 * Ties a load to its node by storing the node's id instead of a pointer, so each access looks the
 * node up again, and turns the load's type and direction into text for lists.
 */
#include "QMTData/NodalLoad.h"

#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"

BV_POOLED_ALLOCATION_DEFINE(CNodalLoad)

QString ConcentratedLoadName(int type, int direction)
{
    static const char* const kinds[2][2] = {{"Force", "Moment"}, {"Settlement", "Rotation"}};
    const int d = ETDirToInt(direction);
    if (d < 0 || (type != nlLoad && type != nlSettlement))
        return {};
    // Indexes 0 to 2 are displacements and 3 to 5 rotations: index 4 takes the second word of its
    // pair and AxisName[1].
    return QStringLiteral("%1 %2").arg(QLatin1String(kinds[type][d < 3 ? 0 : 1]), QLatin1String(AxisName[d % 3]));
}

CNode* CNodalLoad::node() const
{
    return modelLookup::node(objectId());
}

void CNodalLoad::node(const CNode& n)
{
    setObjectId(n.id());
}

void CNodalLoad::node(const CNode* n)
{
    setObjectId(n ? n->id() : 0);
}

QString CNodalLoad::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 3: {
        const CNode* n = node();
        return n ? n->name() : QString();
    }
    case 4:
        return ConcentratedLoadName(type(), direction());
    case 5:
        return QString::number(magnitude(), 'g', 6);
    default:
        return CConcentratedLoad::list(field, a, b, c, d);
    }
}
