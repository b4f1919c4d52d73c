/*
 * Decides whether an object of the model lies in a cut view, and saves and loads the record of
 * one. The test finds the object's type by casts in turn and reduces it to its corner points, or a
 * load to the object it loads; each point is then put to the cut plane with the caller's
 * tolerance. The record holds a version, the name and the plane, so reading leaves the kind as it
 * was.
 */
#include "QMTData/Layer.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Element.h"
#include "QMTData/ElementLoad.h"
#include "QMTData/Foundation.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"

namespace {

CPoint3D place(const CCoordinate& c)
{
    return {c.x(), c.y(), c.z()};
}

} // namespace

bool CLayer::contains(const CData& object, double tolerance) const
{
    // An empty corner slot counts as inside, so it does not hide the object; the other corners
    // decide.
    auto in = [&](const CCoordinate* c) { return !c || contains(place(*c), tolerance); };
    if (auto* c = dynamic_cast<const CCoordinate*>(&object))
        return in(c);
    // Every corner of n, got one-based.
    auto all = [&](int n, auto corner) {
        for (int i = 1; i <= n; ++i)
            if (!in(corner(i)))
                return false;
        return true;
    };
    if (auto* e = dynamic_cast<const CElement*>(&object))
        return all(e->nodeSlots(), [e](int i) { return e->node(i); });
    if (auto* a = dynamic_cast<const CArea*>(&object))
        return all(a->vertices(), [a](int i) { return a->vertex(i); });
    if (auto* s = dynamic_cast<const CAreaSide*>(&object))
        return in(&s->startPoint()) && in(&s->endPoint());
    if (auto* d = dynamic_cast<const CRigidDiaphragm*>(&object))
        return all(d->nodes(), [d](int i) { return d->node(i); });
    if (auto* f = dynamic_cast<const CFoundation*>(&object))
        return all(f->nodes(), [f](int i) { return f->node(i); });
    // A load goes with the object it loads; a load whose object is gone is shown nowhere.
    auto loaded = [&](const CData* target) { return target && contains(*target, tolerance); };
    if (auto* l = dynamic_cast<const CNodalLoad*>(&object))
        return loaded(l->node());
    if (auto* l = dynamic_cast<const CElementLoad*>(&object))
        return loaded(l->element());
    if (auto* l = dynamic_cast<const CAreaLoad*>(&object))
        return loaded(l->area());
    if (auto* l = dynamic_cast<const CAreaSideLoad*>(&object))
        return loaded(l->side());
    if (auto* l = dynamic_cast<const CRigidDiaphragmLoad*>(&object))
        return loaded(l->diaphragm());
    // A new type that has a place in space needs its own branch above, or it shows in every cut
    // view.
    return true;
}

void CLayer::write(obfstream& out) const
{
    out << std::uint16_t(1) << m_name;
    m_plane.write(out);
}

bool CLayer::read(ibfstream& in)
{
    std::uint16_t version = 0;
    QString name;
    in >> version >> name;
    // Name and plane are read into locals, so a damaged record leaves the cut view unchanged.
    CCutPlane plane;
    if (!in || version != 1 || name.isEmpty() || !plane.read(in)) {
        in.setFailed();
        return false;
    }
    m_name = name;
    m_plane = plane;
    return true;
}
