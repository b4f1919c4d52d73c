/*
 * Paints a colour swatch and reports its row through onPick when the left button is released
 * inside it; a release after dragging off the swatch does nothing.
 */
#include "dialogs/framework/ObjectColorWindow.h"

#include "toolkit/CommonDialogs.h"

#include <QMouseEvent>
#include <QPainter>

TObjectColorWindow::TObjectColorWindow(QWidget* parent, int row, std::function<COLORREF()> color)
    : QWidget(parent), m_row(row), m_color(std::move(color))
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TObjectColorWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(QColorFromRef(m_color()));
    // The outline pen reaches one pixel past the rectangle's width and height, so without the
    // adjustment the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TObjectColorWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPick)
        onPick(m_row);
}
