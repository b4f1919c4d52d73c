// The drawing of a database shape: the GUI half of CShape (QMTDataGui), so that the model itself
// needs no painting library.
#include "QMTData/Shape.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ShapeDB {

void CShape::Draw(QPainter& dc, const QRect& rect) const
{
    if (NumGeometries() == 0 || rect.width() < 8 || rect.height() < 8)
        return;
    // The outlines are laid out about the centroid: the farthest point on each side decides.
    std::vector<QList<QPointF>> outlines;
    double ex = 0.0, ey = 0.0;
    for (int g = 0; g < NumGeometries(); ++g) {
        outlines.push_back(GetGeometry(g)->polygon(0.02));
        for (const QPointF& p : outlines.back()) {
            ex = std::max(ex, std::fabs(p.x()));
            ey = std::max(ey, std::fabs(p.y()));
        }
    }
    if (ex <= 0.0 || ey <= 0.0)
        return;
    const double margin = std::max(16.0, 0.1 * std::min(rect.width(), rect.height()));
    const double halfW = rect.width() / 2.0 - margin, halfH = rect.height() / 2.0 - margin;
    if (halfW <= 0.0 || halfH <= 0.0)
        return;
    const double scale = std::min(halfW / ex, halfH / ey);
    const QPointF centre(rect.left() + rect.width() / 2.0, rect.top() + rect.height() / 2.0);

    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QList<QPointF>& outline : outlines) {
        QPolygonF mapped;
        for (const QPointF& p : outline)
            mapped << QPointF(centre.x() + p.x() * scale, centre.y() - p.y() * scale);
        path.addPolygon(mapped);
        path.closeSubpath();
    }

    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setClipRect(rect);
    dc.fillPath(path, QColor(176, 196, 222));
    dc.setPen(QPen(Qt::black, 1.0));
    dc.drawPath(path);

    // Centroidal axes across the window: z to the right, y up.
    QPen axis(QColor(200, 0, 0), 1.0, Qt::DashDotLine);
    dc.setPen(axis);
    dc.drawLine(QPointF(rect.left() + 4.0, centre.y()), QPointF(rect.right() - 4.0, centre.y()));
    dc.drawLine(QPointF(centre.x(), rect.top() + 4.0), QPointF(centre.x(), rect.bottom() - 4.0));
    dc.setPen(QColor(200, 0, 0));
    QFont font = dc.font();
    font.setPixelSize(11);
    dc.setFont(font);
    dc.drawText(QRectF(rect.right() - 14.0, centre.y() - 14.0, 12.0, 12.0), Qt::AlignCenter, QStringLiteral("z"));
    dc.drawText(QRectF(centre.x() + 2.0, rect.top() + 2.0, 12.0, 12.0), Qt::AlignCenter, QStringLiteral("y"));
    dc.restore();
}

} // namespace ShapeDB
