// The graphic view's part in making areas: an outline drawn with the area tool or traced by the
// area generator becomes a new area of the model.
#include "graphics/GraphicView.h"

#include "BVUser/Controller.h"
#include "QMTCore/Vector3D.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Project.h"

#include <memory>

namespace {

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

} // namespace

void CGraphicView::addArea(QWidget*, const CChain& drawn)
{
    if (!drawn.formsAPlane())
        return;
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
