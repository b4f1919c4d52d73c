/*
 * Lets the user drag a column heading to a new place and reports the move through a callback,
 * without moving the column itself. A press on a heading arms the drag, enough sideways movement
 * starts it, further movement tracks the drop position, and the release ends it. Until a drag
 * starts, events also go to QHeaderView, so clicks and resizing keep working.
 */
#include "dialogs/framework/BVHeaderCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <cstdlib>

namespace {
// How far the mouse must move across before a press becomes a drag.
constexpr int kDragStart = 6;
} // namespace

CBVHeaderCtrl::CBVHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
}

CBVHeaderCtrl::CBVHeaderCtrl(QWidget* parent, Callback callback)
    : QHeaderView(Qt::Horizontal, parent), m_callback(std::move(callback))
{
}

// Tells a resize grip from the body of a heading, so that resizing never starts a drag. With a
// grip of 4 and a heading from 100 to 180, x below 104 or from 176 on is divider.
bool CBVHeaderCtrl::onDivider(int x, int section) const
{
    if (sectionResizeMode(section) != QHeaderView::Interactive)
        return false;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int left = sectionViewportPosition(section);
    const int right = left + sectionSize(section);
    // The left edge of the first heading is no divider.
    return right - x <= grip || (visualIndex(section) > 0 && x - left < grip);
}

void CBVHeaderCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const int x = e->position().toPoint().x();
        const int section = logicalIndexAt(x);
        if (section >= 0 && !onDivider(x, section)) {
            m_fromColumn = section;
            m_pressed = true;
        }
        m_pressPoint = e->position().toPoint();
    }
    QHeaderView::mousePressEvent(e);
}

// Finds the column under x, measured from the start of the contents, using the widths saved when
// the drag began. With widths 80, 50 and 60, x = 100 gives 1 with left = 80, while x = 200 gives 3
// with left = 190, the place after the last column.
int CBVHeaderCtrl::itemAt(int x, int* left) const
{
    int edge = 0;
    for (int i = 0; i < m_widths.size(); ++i) {
        if (x < edge + m_widths[i]) {
            *left = edge;
            return i;
        }
        edge += m_widths[i];
    }
    *left = edge;
    return m_widths.size();
}

void CBVHeaderCtrl::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton)) {
        m_pressed = false;
        m_dragging = false;
        QHeaderView::mouseMoveEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    if (!m_dragging) {
        if (!m_pressed || std::abs(pos.x() - m_pressPoint.x()) < kDragStart) {
            QHeaderView::mouseMoveEvent(e);
            return;
        }
        m_pressed = false;
        m_dragging = true;
        // Starting at the dragged column means no marker appears until the mouse reaches another
        // one.
        m_dropIndex = m_fromColumn;
        // The mouse stays with the header while the button is down.
        m_widths.resize(count());
        for (int i = 0; i < count(); ++i)
            m_widths[i] = sectionSize(i);
        return;
    }
    int left = 0;
    // Adding offset() turns the viewport position into a contents position, as the header may be
    // scrolled; x0 below is converted back.
    const int item = itemAt(pos.x() + offset(), &left);
    if (item == m_dropIndex)
        return;
    m_dropIndex = item;
    // Repaints the old marker area before it is replaced, otherwise the previous triangle would
    // remain.
    viewport()->update(m_marker);
    const int x0 = left - offset();
    const int h = height();
    m_marker = QRect(QPoint(x0 - 6, h - 12), QPoint(x0 + 6, h));
    viewport()->update(m_marker);
}

void CBVHeaderCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_dragging) {
        m_pressed = false;
        QHeaderView::mouseReleaseEvent(e);
        return;
    }
    m_dragging = false;
    m_widths.clear();
    m_marker = QRect();
    viewport()->update();
    const int from = m_fromColumn;
    const int to = m_dropIndex;
    // The header's own handling of the release, away from every heading: the drag is no click.
    QMouseEvent away(e->type(), QPointF(-1e6, -1e6), e->globalPosition(), e->button(), e->buttons(), e->modifiers());
    QHeaderView::mouseReleaseEvent(&away);
    // The target is the gap before column "to". For column 1, gaps 1 and 2 both leave it in place,
    // so neither is reported. The callback comes last, when the drag state is already reset.
    if (to != from && to != from + 1 && m_callback)
        m_callback(from, to);
}

void CBVHeaderCtrl::paintEvent(QPaintEvent* e)
{
    QHeaderView::paintEvent(e);
    if (!m_dragging || m_marker.isNull())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Base));
    const int x0 = m_marker.center().x();
    const int h = height();
    // Points down at the gap; its 10 by 10 size stays inside the marker rectangle that
    // mouseMoveEvent repaints.
    const QPoint triangle[3] = {QPoint(x0, h), QPoint(x0 - 5, h - 10), QPoint(x0 + 5, h - 10)};
    painter.drawPolygon(triangle, 3);
}
