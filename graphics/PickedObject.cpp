/*
 * Translates the hit records of a pick pass into model objects and loads, and screen positions
 * into model points and back. PickedObject answers for one wanted kind from all records under a
 * click, and each kind has its own rule for which record counts: the first, the nearest of its
 * kind, or the nearest of all. PickedRecordObject decodes a single record of a box selection by
 * the kind it carries. The names must come from the scene passed in, because area parts and
 * connections are decoded with its name table.
 */
#include "graphics/PickedObject.h"

#include "QMTCore/GridManager.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Chain.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/ElementLoad.h"
#include "QMTData/Foundation.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/WindowFilter.h"
#include "graphics/GraphicScene.h"

#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

// Only the first name of a record is decoded. -1 matches no kind, so records without names drop
// out of the searches by kind.
int kindOf(const CHitRecord& r)
{
    return r.names.empty() ? -1 : PickKindOf(r.names.front());
}

// Needs a record with at least one name; callers make sure of that through kindOf or a
// nearest-record search.
int indexOf(const CHitRecord& r)
{
    return PickIndexOf(r.names.front());
}

// The first record of the kind (null when none).
const CHitRecord* firstOfKind(const CHitRecordCollection& hits, int kind)
{
    for (int i = 0; i < hits.count(); ++i)
        if (kindOf(hits.record(i)) == kind)
            return &hits.record(i);
    return nullptr;
}

// The nearest record of all that has a name (ties go to the earlier record).
const CHitRecord* nearestNamed(const CHitRecordCollection& hits)
{
    const CHitRecord* best = nullptr;
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        if (!r.names.empty() && (!best || r.nearDepth < best->nearDepth))
            best = &r;
    }
    return best;
}

// The nearest record of all when it is of the kind.
const CHitRecord* nearestIfOfKind(const CHitRecordCollection& hits, int kind)
{
    const CHitRecord* r = nearestNamed(hits);
    return r && kindOf(*r) == kind ? r : nullptr;
}

// The nearest record among those of the kind.
const CHitRecord* nearestOfKind(const CHitRecordCollection& hits, int kind)
{
    const CHitRecord* best = nullptr;
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        if (kindOf(r) == kind && (!best || r.nearDepth < best->nearDepth))
            best = &r;
    }
    return best;
}

// The first record of the kind whose load exists in the case.
template <typename Lookup>
CData* firstExistingLoad(const CHitRecordCollection& hits, int kind, Lookup lookup)
{
    // Unlike firstOfKind, this goes on when a record's load is not found, so a name without a load
    // does not hide a later valid one.
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        if (kindOf(r) != kind)
            continue;
        if (CData* load = lookup(indexOf(r)))
            return load;
    }
    return nullptr;
}

// Accepts a null record, so the result of firstOfKind can be passed in directly. The name gives
// area and part numbers, and each is checked against the model before use where a count is at
// hand.
CData* areaPart(const CHitRecord* r, const CGraphicScene& scene)
{
    int a = 0, part = 0;
    if (!r || !scene.pickNames().areaPart(r->names.front(), a, part))
        return nullptr;
    if (a > theModel.areas(EScope::All).size())
        return nullptr;
    CArea* area = theModel.area(a, EScope::All);
    if (!area)
        return nullptr;
    switch (kindOf(*r)) {
    case pickAreaVertex:
        // The points of a chain are parts of the area; their selection changes in place.
        return part <= area->vertices() ? const_cast<CChain&>(area->boundary()).point(part) : nullptr;
    case pickAreaSide:
        // Sides are limited by the vertex count, the same bound as for vertices.
        return part <= area->vertices() ? area->areaSide(part) : nullptr;
    case pickAreaCorridor:
        return const_cast<CChain*>(area->corridor(part));
    case pickAreaHole:
        return const_cast<CChain*>(area->hole(part));
    default:
        return nullptr;
    }
}

// Gives the area only when it is the nearest named record, after leaving out meshed plates in
// model and design windows. In other window types a meshed plate in front of the area therefore
// prevents the pick.
CData* pickedArea(const CHitRecordCollection& hits, CServiceCase* lc, const CGraphicScene& scene)
{
    const int type = scene.filter().windowType();
    CAreaSideLoad* sideLoad = nullptr;
    const CHitRecord* nearest = nullptr;
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        const int kind = kindOf(r);
        if (kind < 0 || (kind == pickMeshedPlate && (type == wtModel || type == wtDesign)))
            continue;
        // Taken whatever its depth, and each further side-load record replaces the one before, so
        // the last one in the list is tested against the area below.
        if (kind == pickAreaSideLoad && type == wtModel && lc)
            sideLoad = lc->areaSideLoad(indexOf(r), false);
        if (!nearest || r.nearDepth < nearest->nearDepth)
            nearest = &r;
    }
    // Nothing is searched behind the nearest record: a member in front of the area gives null, not
    // the area.
    if (!nearest || kindOf(*nearest) != pickArea)
        return nullptr;
    CArea* area = theModel.area(indexOf(*nearest), EScope::All);
    if (!area)
        return nullptr;
    // A side load drawn over the area takes the click.
    if (sideLoad)
        if (const CAreaSide* side = sideLoad->side(); side && side->hasArea(*area))
            return nullptr;
    return area;
}

// Goes by the order of the records, not by depth, and handles grouped and waiting connections in
// the same pass, so asking for either kind can return the other.
CData* pickedConnection(const CHitRecordCollection& hits, const CGraphicScene& scene)
{
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        const int kind = kindOf(r);
        if (kind == pickConnection) {
            int group = 0, connection = 0;
            // Low bits of 0 name no connection, so the search goes on; any other name that does
            // not decode ends it with null.
            if (PickIndexOf(r.names.front()) == 0)
                continue;
            if (!scene.pickNames().connection(r.names.front(), group, connection))
                return nullptr;
            CConnectionGroup* g = theConnectionManager.group(group, false);
            return g ? g->connection(connection) : nullptr;
        }
        // A waiting-list index beyond the present count is passed over and later records still get
        // their turn.
        if (kind == pickWaitingConnection && indexOf(r) <= CConnectionGroup::waitingListCount(false))
            return CConnectionGroup::waitingListConnection(indexOf(r), false);
    }
    return nullptr;
}

CElement* element(int kind, const CHitRecord* r)
{
    return r ? theModel.element(kind, indexOf(*r), EScope::All) : nullptr;
}

} // namespace

// Returns null when no record satisfies the rule for the kind. Model objects are looked up without
// a service case; loads need lc.
CData* PickedObject(int kind, const CHitRecordCollection& hits, CServiceCase* lc, const CGraphicScene& scene)
{
    switch (kind) {
    case pickNode:
        for (int i = 0; i < hits.count(); ++i) {
            const CHitRecord& r = hits.record(i);
            // Node records with more than one name are passed over. The first record that
            // qualifies decides, even if another node lies nearer.
            if (r.names.size() == 1 && kindOf(r) == pickNode)
                return theModel.node(indexOf(r), EScope::All);
        }
        return nullptr;
    case pickAreaVertex:
    case pickAreaSide:
    case pickAreaCorridor:
    case pickAreaHole:
        return areaPart(firstOfKind(hits, kind), scene);
    case pickMember:
        // A member must be the nearest record of all, so anything named in front of it blocks the
        // pick. A plate only has to be the nearest plate, and springs and cables are taken from
        // their first record at any depth.
        return element(eeMember, nearestIfOfKind(hits, pickMember));
    case pickPlate:
        return element(eePlanar, nearestOfKind(hits, pickPlate));
    case pickSpring:
        return element(eeSpring, firstOfKind(hits, pickSpring));
    case pickCable:
        return element(eeCable, firstOfKind(hits, pickCable));
    case pickArea:
        return pickedArea(hits, lc, scene);
    case pickFoundation: {
        const CHitRecord* r = nearestIfOfKind(hits, pickFoundation);
        return r ? theModel.foundation(indexOf(*r), EScope::All) : nullptr;
    }
    case pickRigidDiaphragm: {
        const CHitRecord* r = firstOfKind(hits, pickRigidDiaphragm);
        return r ? theModel.rigidDiaphragm(indexOf(*r), EScope::All) : nullptr;
    }
    case pickConnection:
    case pickWaitingConnection:
        return pickedConnection(hits, scene);
    default:
        break;
    }
    // Loads, of the view's service case.
    if (!lc)
        return nullptr;
    switch (kind) {
    case pickNodalLoad:
        // For these four kinds of load the order of the records decides and depth plays no part.
        return firstExistingLoad(hits, kind, [lc](int i) { return lc->nodalLoad(i, false); });
    case pickMemberLoad:
        return firstExistingLoad(hits, kind, [lc](int i) { return lc->elementLoad(eeMember, i, false); });
    case pickAreaSideLoad:
        return firstExistingLoad(hits, kind, [lc](int i) { return lc->areaSideLoad(i, false); });
    case pickRigidDiaphragmLoad:
        return firstExistingLoad(hits, kind, [lc](int i) { return lc->rigidDiaphragmLoad(i, false); });
    // Plate, moving and area loads, by contrast, must be the nearest record of all; otherwise the
    // result is null.
    case pickPlateLoad: {
        const CHitRecord* r = nearestIfOfKind(hits, kind);
        return r ? lc->elementLoad(eePlanar, indexOf(*r), false) : nullptr;
    }
    case pickMovingLoad: {
        const CHitRecord* r = nearestIfOfKind(hits, kind);
        return r ? lc->movingLoad(indexOf(*r), false) : nullptr;
    }
    case pickAreaLoad: {
        const CHitRecord* r = nearestIfOfKind(hits, kind);
        return r ? lc->areaLoad(indexOf(*r), false) : nullptr;
    }
    default:
        // Meshed nodes and view cube parts are never decoded here; the model holds no meshed
        // plates of its own to decode.
        return nullptr;
    }
}

CData* PickedRecordObject(const CHitRecord& record, CServiceCase* lc, const CGraphicScene& scene)
{
    if (record.names.empty())
        return nullptr;
    const int kind = kindOf(record);
    // A box takes every record by its own kind: an area is not withheld for a side load. The
    // common kinds are looked up at once (a box may hold tens of thousands of records).
    switch (kind) {
    case pickNode:
        return record.names.size() == 1 ? theModel.node(indexOf(record), EScope::All) : nullptr;
    case pickMember:
        return theModel.element(eeMember, indexOf(record), EScope::All);
    case pickPlate:
        return theModel.element(eePlanar, indexOf(record), EScope::All);
    case pickSpring:
        return theModel.element(eeSpring, indexOf(record), EScope::All);
    case pickCable:
        return theModel.element(eeCable, indexOf(record), EScope::All);
    case pickArea:
        return theModel.area(indexOf(record), EScope::All);
    default:
        break;
    }
    // The remaining kinds reuse the rules of PickedObject. In a collection of one, the record is
    // both first and nearest, so the depth rules cannot reject it.
    CHitRecordCollection one;
    one.add(record);
    return PickedObject(kind, one, lc, scene);
}

// Casts a ray through the window position and returns the candidate point closest to it: grid
// points, vertices of visible areas and visible nodes. No pixel limit applies, so a caller gets
// the closest point even when it lies far from the cursor. out is written only when the result is
// true.
bool FindSnapPoint(CPoint3D& out, const CWindowFilter& filter, double windowX, double windowY)
{
    // Depths 0 and 1 are the near and far ends of the view volume, so the line through both points
    // holds everything drawn under that position.
    CPoint3D nearPoint, farPoint;
    if (!Get3DPointFromScreen(windowX, windowY, 0.0, &nearPoint)
        || !Get3DPointFromScreen(windowX, windowY, 1.0, &farPoint))
        return false;
    const CLine3D ray(nearPoint, farPoint);
    double best = BIG;
    bool found = false;
    // The nearest point of the visible construction grids comes first.
    {
        const CPoint3D gridPoint = theGridManager.closestGridPoint(ray, best);
        // best still at BIG means that no grid point was found.
        if (best < BIG) {
            out = gridPoint;
            found = true;
        }
    }
    const auto consider = [&](const CPoint3D& p) {
        const double d = ray.distance_to(p, TOLERANCE);
        // With <= a tie goes to the later candidate: an area vertex replaces a grid point at the
        // same distance, and a node replaces both.
        if (d <= best) {
            best = d;
            out = p;
            found = true;
        }
    };
    for (const CArea* area : theModel.areas(EScope::All)) {
        if (!area || !filter.isVisible(area))
            continue;
        for (int v = 1; v <= area->vertices(); ++v)
            if (const CCoordinate* p = area->vertex(v))
                consider(CPoint3D(p->x(), p->y(), p->z()));
    }
    const CNameFilter& names = filter.nameFilter(CWindowFilter::nodeNameFilter);
    for (const CNode* node : theModel.nodes(EScope::All)) {
        // A node has to pass the window's node name filter as well as the visibility test; area
        // vertices are tested only through their area.
        if (node && names.passes(node->name()) && filter.isVisible(node))
            consider(CPoint3D(node->x(), node->y(), node->z()));
    }
    return found;
}

// Snaps a position along a member to the nearest quarter point. The limits lie halfway between the
// quarters and belong to the upper one: 0.6 gives 0.5, and exactly 0.125 gives 0.25. Values
// outside 0 to 1 go to the nearer end, so -0.3 gives 0 and 1.4 gives 1.
double MemberSnapParameter(double t)
{
    if (t < 0.125)
        return 0.0;
    if (t < 0.375)
        return 0.25;
    if (t < 0.625)
        return 0.5;
    if (t < 0.875)
        return 0.75;
    return 1.0;
}

// Uses the matrices and viewport in force at the moment of the call, so the scene's view must
// already be loaded in the current context. On failure x and y keep their old values.
bool ProjectToWindow(const CPoint3D& model, int& x, int& y)
{
    if (!QOpenGLContext::currentContext())
        return false;
    GLdouble mv[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(model.x, model.y, model.z, mv, proj, viewport, &wx, &wy, &wz) != GL_TRUE)
        return false;
    x = int(wx);
    // OpenGL counts y upwards from the bottom and window positions count downwards: in a viewport
    // at 0, 0 that is 600 high, wy = 150.7 is cut to 150 and gives y = 450.
    y = viewport[3] - int(wy) - viewport[1];
    return true;
}
