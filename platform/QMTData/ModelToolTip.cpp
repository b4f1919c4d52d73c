/*
 * Builds the text that describes one model object, worded by its kind. ModelWindowToolTip switches
 * on the kind, casts the object to the matching class and fills a template. The helpers above it
 * turn names, lengths and load magnitudes into text; the load helpers first derive the unit from
 * the load's type and direction, since the stored magnitude is a bare number. Nothing here changes
 * the object or keeps state between calls.
 */
#include "QMTData/ModelToolTip.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/DataKind.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Property.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Spring.h"

namespace {

// A null object reads "?", so an element lacking its second node still gives a complete line such
// as "From N1 to ?".
QString nameOf(const CData* d)
{
    return d ? d->name() : QStringLiteral("?");
}

QString length(double value)
{
    return Units::show(unLength, value);
}

// "   From N1 to N2" and the length of a two-node element.
QString ends(const CElement& e)
{
    // The arg() overload taking several strings fills the placeholders in one pass, so a node name
    // that happens to contain "%3" is left as it is. Chained calls would substitute into it.
    return QStringLiteral("\n   From %1 to %2\n   Length: %3")
        .arg(nameOf(e.node(1)), nameOf(e.node(2)), length(e.length()));
}

// A nodal load's magnitude as the user reads it: in the unit of a force, a moment, a settlement
// or a rotation, with the unit's symbol.
QString nodalLoadValue(const CNodalLoad& l)
{
    const bool translation = isTranslation(l.direction());
    // The load type picks the pair of units and the direction picks within it: a settlement along
    // an axis is a small length, one about an axis an angle. Every other type is shown as a force
    // or a moment.
    const ETUnit unit =
        l.type() == nlSettlement ? (translation ? unSmallLength : unAngle) : (translation ? unForce : unMoment);
    return Units::show(unit, l.magnitude(0));
}

// A plate load's magnitude as the user reads it: the pressure at its first corner, or its
// temperature change or gradient, with the unit's symbol.
QString planarLoadValue(const CPlanarLoad& l)
{
    // Types other than the two temperature ones fall through to pressure, so a new plate load type
    // with another unit needs its own branch here.
    const ETUnit unit = l.type() == plTempChange ? unTemperatureChange
        : l.type() == plTempGradient             ? unTemperatureGradient
                                                 : unPressure;
    return Units::show(unit, l.magnitude(0));
}

// A member load's magnitude as the user reads it (both ends of a linear load); wind and ice give
// the load per length they work out to.
QString memberLoadValue(const CMemberLoad& l)
{
    const bool translation = isTranslation(l.direction());
    switch (l.type()) {
    case mlUniform:
    case mlLinear:
    case mlWind:
    case mlIce: {
        const ETUnit unit = translation ? unForcePerLength : unMomentPerLength;
        QString text = Units::show(unit, l.magnitude(0));
        // Only a linear load has its second end value shown, so its text has the form "start ->
        // end", each value with its unit. The other types in this group show the first value
        // alone.
        if (l.type() == mlLinear)
            text += QStringLiteral(" -> ") + Units::show(unit, l.magnitude(1));
        return text;
    }
    // Temperature loads take their unit from the type alone; the direction plays no part.
    case mlTempChange:
        return Units::show(unTemperatureChange, l.magnitude(0));
    case mlTempGradient:
        return Units::show(unTemperatureGradient, l.magnitude(0));
    // The remaining types are shown as concentrated loads, without "per length": a force along an
    // axis, a moment about one.
    default:
        return Units::show(translation ? unForce : unMoment, l.magnitude(0));
    }
}

} // namespace

QString ModelWindowToolTip(const CData* object)
{
    // Null has to be answered first, because KindOf is given the dereferenced object.
    if (!object)
        return QStringLiteral("-NA-");
    // The static_casts below are unchecked: each is valid only while the kind reported here
    // corresponds to the class named in its case.
    switch (KindOf(*object)) {
    case dkNode: {
        auto* n = static_cast<const CNode*>(object);
        QString text = QStringLiteral("Node: %1\n   X: %2, Y: %3, Z: %4")
                           .arg(n->name(), length(n->x()), length(n->y()), length(n->z()));
        static const char* const dirs[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
        QStringList fixed;
        // Each degree of freedom is one bit, 1 << d, so the order of dirs must follow the bits: X
        // is 1, Z is 4, RX is 8 and RZ is 32. A node fixed for 1, 2 and 4 reads "Fixed: X Y Z"; a
        // free node gets no such line.
        for (int d = 0; d < 6; ++d)
            if (n->isFixed(1 << d))
                fixed << QString::fromLatin1(dirs[d]);
        if (!fixed.isEmpty())
            text += QStringLiteral("\n   Fixed: ") + fixed.join(QLatin1Char(' '));
        return text;
    }
    case dkMember:
    case dkDesignGroup: // a design group is a member too
    {
        auto* m = static_cast<const CMember*>(object);
        QString text = QStringLiteral("Member: %1").arg(m->name()) + ends(*m);
        if (const QString section = m->property(1).name(); !section.isEmpty())
            text += QStringLiteral("\n   Section: ") + section;
        if (m->isARigidLink())
            text += QStringLiteral("\n   Rigid Link");
        return text;
    }
    case dkCable: {
        auto* c = static_cast<const CCable*>(object);
        return QStringLiteral("Cable: %1").arg(c->name()) + ends(*c);
    }
    case dkPlate: {
        auto* p = static_cast<const CPlanar*>(object);
        QStringList nodes;
        // Plate nodes are numbered from 1, so the loop includes p->nodes() itself. A null node
        // still takes its place in the list as "?".
        for (int i = 1; i <= p->nodes(); ++i)
            nodes << nameOf(p->node(i));
        return QStringLiteral("Plate: %1\n   Nodes: %2\n   Thickness: %3")
            .arg(p->name(), nodes.join(QStringLiteral(", ")), Units::show(unSmallLength, p->thickness()));
    }
    case dkSpring: {
        auto* s = static_cast<const CSpring*>(object);
        // The optional part brings its own line break, so a spring that is not rotational ends
        // without an empty line.
        return QStringLiteral("Spring Support: %1\n   Node: %2%3")
            .arg(s->name(), nameOf(s->node()), s->isRotational() ? QStringLiteral("\n   Rotational") : QString());
    }
    case dkArea: {
        auto* a = static_cast<const CArea*>(object);
        QString text = QStringLiteral("Area: %1\n   Vertices: %2").arg(a->name()).arg(a->boundary().points());
        if (a->holes() > 0)
            text += QStringLiteral("\n   Holes: %1").arg(a->holes());
        return text;
    }
    case dkAreaSide: {
        auto* side = static_cast<const CAreaSide*>(object);
        return QStringLiteral("Area Side: %1\n   Length: %2").arg(side->name(), length(side->length()));
    }
    case dkRigidDiaphragm: {
        auto* r = static_cast<const CRigidDiaphragm*>(object);
        return QStringLiteral("Rigid Diaphragm: %1\n   Nodes: %2").arg(r->name()).arg(r->nodes());
    }
    case dkNodalLoad: {
        auto* l = static_cast<const CNodalLoad*>(object);
        return QStringLiteral("Nodal Load: %1 %2\n   Node: %3").arg(l->list(4), nodalLoadValue(*l), l->list(3));
    }
    case dkMemberLoad: {
        auto* l = static_cast<const CMemberLoad*>(object);
        return QStringLiteral("Member Load: %1 %2\n   Member: %3").arg(l->list(4), memberLoadValue(*l), l->list(3));
    }
    case dkPlateLoad: {
        auto* l = static_cast<const CPlanarLoad*>(object);
        return QStringLiteral("Plate Load: %1 %2\n   Plate: %3").arg(l->list(4), planarLoadValue(*l), l->list(3));
    }
    case dkAreaLoad: {
        auto* l = static_cast<const CAreaLoad*>(object);
        return QStringLiteral("Area Load: %1 %2\n   Area: %3")
            .arg(l->list(4), Units::show(unPressure, l->magnitude(0)), l->list(3));
    }
    // A kind without a case of its own still gets a usable text, the bare name.
    default:
        return object->name();
    }
}
