// The graphic view's part in making areas: an outline drawn with the area tool or traced by the
// area generator is classified against the areas of the model and, as the user chooses, becomes a
// new area, a hole or a corridor of an area, or is merged with or cut from the area it touches.
#include "graphics/GraphicView.h"

#include "BVUser/ChainOperations.h"
#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/Vector3D.h"
#include "QMTCore/gui/ChoiceDlg.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "toolkit/core/MessageBox.h"

#include <functional>
#include <memory>

namespace {

// The last answer of each of the three questions, for the run (1: the first choice).
int gInsideChoice = 1;
int gTouchChoice = 1;
int gCutChoice = 1;

// Asks one of the questions with its last answer checked; 0 when the user cancelled.
int ask(QWidget* parent, const QString& prompt, const QStringList& choices, int& last)
{
    CChoiceDlg dlg(prompt, choices, last, parent);
    if (dlg.DoModal() != IDOK || dlg.choice() < 1)
        return 0;
    last = dlg.choice();
    return dlg.choice();
}

// Whether the outline's points must be reversed so that its normal points along a positive global
// axis, or, when it lies along none, has no part against the vertical axis of the project.
bool runsAgainstTheAxes(const CChain& chain)
{
    double n[3] = {0, 0, 0};
    chain.normal(n[0], n[1], n[2]);
    const int axis = CVector3D(n[0], n[1], n[2]).direction();
    if (axis >= 3)
        return true;
    if (axis >= 0)
        return false;
    const int vertical = theProject.designCriteria().getVerticalDirection();
    return vertical >= 0 && vertical <= 2 && n[vertical] < 0;
}

CPoint3D point3(const CCoordinate& p)
{
    return CPoint3D(p.x(), p.y(), p.z());
}

CChain asChain(const CChain& drawn, int type)
{
    CChain c(type);
    for (int i = 1; i <= drawn.points(); ++i) {
        const CCoordinate* p = drawn.point(i);
        c.addPoint(CCoordinate(p->x(), p->y(), p->z()));
    }
    return c;
}

enum class Relation { none, inside, touching };

// Where a drawn point lies against an area's boundary (its holes and corridors do not count: an
// outline drawn over a hole still lies inside the area, and is refused as a hole there).
enum class Place { outside, boundary, inside };
Place placeOf(const CArea& area, const CCoordinate& p)
{
    switch (area.advancedHitTest(p, nullptr, -1)) {
    case CArea::ahOffPlane:
    case CArea::ahOutside:
        return Place::outside;
    case CArea::ahVertex:
    case CArea::ahBoundary:
        return Place::boundary;
    default:
        return Place::inside;
    }
}

// How the drawn outline lies against one area of its plane.
Relation relate(const CChain& drawn, const CArea& area)
{
    const CChain& boundary = area.boundary();
    const int n = drawn.points(), m = boundary.points();
    // Every drawn point is a point of the boundary: a chord through the area, or the outline of a
    // part of its edge.
    bool allOnVertices = true;
    for (int i = 1; i <= n && allOnVertices; ++i) {
        bool found = false;
        for (int j = 1; j <= m && !found; ++j)
            found = drawn.point(i)->distanceTo(*boundary.point(j)) <= TOLERANCE;
        allOnVertices = found;
    }
    if (allOnVertices) {
        for (int i = 1; i <= n; ++i) {
            const CCoordinate &a = *drawn.point(i), &b = *drawn.point(i % n + 1);
            const CCoordinate mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (a.z() + b.z()) / 2);
            if (area.advancedHitTest(mid, nullptr, -1) == CArea::ahInside)
                return Relation::inside;
        }
        return Relation::touching;
    }
    bool allInside = true;
    for (int i = 1; i <= n && allInside; ++i)
        allInside = placeOf(area, *drawn.point(i)) == Place::inside;
    if (allInside)
        return Relation::inside;
    bool encloses = true;
    for (int j = 1; j <= m && encloses; ++j)
        encloses = drawn.isPointContained(*boundary.point(j));
    if (encloses)
        return Relation::touching;
    for (int i = 1; i <= n; ++i) {
        const CLine3D edge(point3(*drawn.point(i)), point3(*drawn.point(i % n + 1)));
        for (int j = 1; j <= m; ++j) {
            const CLine3D side(point3(*boundary.point(j)), point3(*boundary.point(j % m + 1)));
            if (edge.JL_lines_cross(side))
                return Relation::touching;
            if (edge.is_parallel(side, TOLERANCE)) {
                const int on = int(side.is_on_segment(edge.p1)) + int(side.is_on_segment(edge.p2))
                    + int(edge.is_on_segment(side.p1)) + int(edge.is_on_segment(side.p2));
                if (on > 1)
                    return Relation::touching;
            }
        }
    }
    return Relation::none;
}

// Whether a drawn point lies in or on one of the area's holes.
bool touchesAHole(const CChain& drawn, const CArea& area)
{
    for (int h = 1; h <= area.holes(); ++h)
        for (int i = 1; i <= drawn.points(); ++i)
            if (area.hole(h)->isPointContained(*drawn.point(i)))
                return true;
    return false;
}

// Replaces the area by a copy changed by edit, taking only the chains of the copy flag.
bool replaceArea(CArea* area, int copyFlag, const std::function<void(CArea&)>& edit)
{
    std::unique_ptr<CArea> copy(static_cast<CArea*>(area->clone()));
    edit(*copy);
    CData::resetCopyFlags();
    CData::setCopyFlag(copyFlag);
    const bool done = theController.modify(area, copy.get());
    CData::resetCopyFlags();
    return done;
}

} // namespace

void CGraphicView::resetAreaQuestions()
{
    gInsideChoice = gTouchChoice = gCutChoice = 1;
}

void CGraphicView::addArea(QWidget* parent, const CChain& drawn)
{
    if (!drawn.formsAPlane())
        return;
    const CPlane3D plane = CArea(drawn).plane();
    CArea* found = nullptr;
    Relation relation = Relation::none;
    for (CArea* area : theModel.areas(EScope::All)) {
        if (!area->formsAPlane())
            return;
        if (!(area->plane() == plane))
            continue;
        // The outline of an area of the model again (a second run of the area generator): there is
        // nothing to make and nothing to ask.
        if (area->boundary().hasSameOutline(drawn))
            return;
        relation = relate(drawn, *area);
        if (relation != Relation::none) {
            found = area;
            break;
        }
    }

    enum class Make { nothing, area, embedded, hole, corridor, merge, subtract };
    Make make = Make::area;
    if (relation == Relation::inside) {
        const int choice =
            ask(parent, QStringLiteral("Would you like to make this area?"),
                {QStringLiteral("Make it a &Hole."), QStringLiteral("Make it a &Corridor."),
                 QStringLiteral("Embed it as a new &Area."), QStringLiteral("&Oops! That's not what I had in mind.")},
                gInsideChoice);
        make = choice == 1 ? Make::hole : choice == 2 ? Make::corridor : choice == 3 ? Make::embedded : Make::nothing;
    } else if (relation == Relation::touching) {
        int outside = 0, inside = 0, onBoundary = 0;
        for (int i = 1; i <= drawn.points(); ++i) {
            const Place place = placeOf(*found, *drawn.point(i));
            outside += place == Place::outside;
            onBoundary += place == Place::boundary;
            inside += place == Place::inside;
        }
        const QString prompt = QStringLiteral("What would you like to do with the area you drew?");
        const QString oops = QStringLiteral("&Oops! That's not what I had in mind.");
        if (inside >= 1 && outside == 0 && onBoundary > 1) {
            const int choice = ask(parent, prompt,
                                   {QStringLiteral("Subtract it from the area it touches creating a &hole."),
                                    QStringLiteral("Add it to the area it touches creating a &corridor."),
                                    QStringLiteral("Create or Embed it as a &new area."), oops},
                                   gCutChoice);
            make = choice == 1 ? Make::subtract
                : choice == 2  ? Make::corridor
                : choice == 3  ? Make::embedded
                               : Make::nothing;
        } else {
            const int choice = ask(
                parent, prompt,
                {QStringLiteral("&Merge it with the area it touches."), QStringLiteral("Make it a &new area."), oops},
                gTouchChoice);
            make = choice == 1                             ? Make::merge
                : choice == 2 && inside > 0 && outside > 0 ? Make::embedded
                : choice == 2                              ? Make::area
                                                           : Make::nothing;
        }
    }

    switch (make) {
    case Make::nothing:
        return;
    case Make::merge:
    case Make::subtract: {
        CChain merged;
        if (mergeChains(drawn, found->boundary(), *found, merged, make == Make::subtract))
            replaceArea(found, CArea::flagBoundary, [&merged](CArea& a) { a.boundary(merged); });
        return;
    }
    case Make::hole:
        if (touchesAHole(drawn, *found)) {
            AfxMessageBox(QStringLiteral("This new hole contacts an existing hole. New holes must be isolated and "
                                         "cannot contact an existing one."));
            return;
        }
        replaceArea(found, CArea::flagHoles, [&drawn](CArea& a) { a.addHole(asChain(drawn, ectHole)); });
        return;
    case Make::corridor:
        replaceArea(found, CArea::flagCorridors, [&drawn](CArea& a) { a.addCorridor(asChain(drawn, ectCorridor)); });
        return;
    default:
        break;
    }

    // A new area; an embedded one also leaves its place in the area around it, as one step.
    TChangeGroup<CController> step(theController, QStringLiteral("Add Area"), cgKeep, make == Make::embedded);
    if (make == Make::embedded && !touchesAHole(drawn, *found)) {
        CChain part;
        if (intersectChains(drawn, found->boundary(), *found, part)) {
            bool wholeInside = true;
            for (int i = 1; i <= drawn.points() && wholeInside; ++i)
                wholeInside = placeOf(*found, *drawn.point(i)) == Place::inside;
            if (wholeInside) {
                replaceArea(found, CArea::flagHoles, [&part](CArea& a) { a.addHole(asChain(part, ectHole)); });
            } else {
                CChain rest;
                if (mergeChains(part, found->boundary(), *found, rest, true))
                    replaceArea(found, CArea::flagBoundary, [&rest](CArea& a) { a.boundary(rest); });
            }
        }
    }

    CChain outline(ectArea);
    const bool reverse = runsAgainstTheAxes(drawn);
    for (int i = 1; i <= drawn.points(); ++i)
        outline.addPoint(*drawn.point(reverse ? drawn.points() + 1 - i : i));
    auto area = std::make_unique<CArea>(theController.lastArea());
    while (area->holes() > 0)
        area->removeHole(1);
    while (area->corridors() > 0)
        area->removeCorridor(1);
    area->boundary(outline);
    area->mesh(CAreaMesh()); // made for the last area's outline, not this one
    area->name(QString());
    area->select();
    if (!m_filter.flag(CWindowFilter::showAreas))
        m_filter.setFlag(CWindowFilter::showAreas, true);
    if (theController.add(area.get()))
        area.release(); // the model's now
}
