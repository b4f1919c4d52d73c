/*
 * Measures a member's section depth once, on construction, by running through the polygons of its
 * shape's geometries.
 */
#include "QMTData/CrossSection.h"

#include "QMTData/Member.h"
#include "QMTData/Property.h"
#include "QMTData/Shape.h"
#include "QMTData/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

CCrossSection::CCrossSection(const CMember& member)
{
    const ShapeDB::CShape* shape = member.property(1).GetDBShape();
    if (!shape)
        return;
    // Points without a finite y are skipped, as one infinite value would become the depth.
    for (int g = 0; g < shape->NumGeometries(); ++g)
        if (const ShapeDB::CShapeGeometry* geometry = shape->GetGeometry(g))
            for (const QPointF& p : geometry->polygon(0.3))
                if (std::isfinite(p.y()))
                    m_depth = std::max(m_depth, std::abs(p.y()));
}
