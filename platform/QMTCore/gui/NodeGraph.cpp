#include "QMTCore/gui/NodeGraph.h"

#include <QPainter>
#include <QPicture>

#include <algorithm>

CNodeGraph::CNodeGraph(QWidget* parent) : CMemberGraph(parent)
{
    SettingsFileName(QString::fromLatin1(kSettingsName));
}

CNodeGraph::~CNodeGraph() = default;

void CNodeGraph::DrawVectorPicture(QPainter& painter, const QRectF& target, QSize layout) const
{
    if (target.isEmpty())
        return;
    if (layout.isEmpty())
        layout = size();
    if (layout.width() < 200 || layout.height() < 150)
        layout = QSize(800, 600);
    const double scale = std::min(target.width() / layout.width(), target.height() / layout.height());
    // Recorded as a picture of drawing commands first: a widget drawn straight onto a printer
    // would be turned into an image.
    QPicture picture;
    {
        QPainter recorder(&picture);
        RenderCopy(recorder, layout);
    }
    // A picture plays back at the resolution of the device it is drawn on: what it scales up by
    // itself is taken out of the scale.
    const QPaintDevice* device = painter.device();
    const double own =
        device && picture.logicalDpiX() > 0 ? double(device->logicalDpiX()) / picture.logicalDpiX() : 1.0;
    const double ownY =
        device && picture.logicalDpiY() > 0 ? double(device->logicalDpiY()) / picture.logicalDpiY() : 1.0;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(layout)));
    painter.scale(1.0 / own, 1.0 / ownY);
    painter.drawPicture(QPointF(0, 0), picture);
    painter.restore();
}
