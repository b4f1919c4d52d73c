/*
 * Forwards painting to the current shape; a null shape paints nothing.
 */
#include "QMTData/gui/ShapeDrawer.h"

#include "QMTData/Shape.h"

namespace ShapeDB {

void CShapeDrawer::Draw(QPainter& dc, const QRect& rect)
{
    if (m_shape)
        m_shape->Draw(dc, rect);
}

} // namespace ShapeDB
