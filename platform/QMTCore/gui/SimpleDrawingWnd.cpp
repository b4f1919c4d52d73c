/*
 * Paints white and then the drawer's content, through one routine shared by the screen and render.
 */
#include "QMTCore/gui/SimpleDrawingWnd.h"

#include "toolkit/DlgItems.h"

#include <QImage>
#include <QPainter>

CSimpleDrawingWnd::CSimpleDrawingWnd(QWidget* parent) : QWidget(parent)
{
    // paint fills the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CSimpleDrawingWnd::Create(const QRect& rect, QWidget* parent, int id)
{
    if (!parent)
        return false;
    setParent(parent);
    setGeometry(rect);
    CDlgItems::setId(this, id);
    show();
    return true;
}

void CSimpleDrawingWnd::SetDrawer(CSimpleDrawer* drawer)
{
    // Not owned: the drawer must outlive its use here.
    m_drawer = drawer;
    update();
}

void CSimpleDrawingWnd::paint(QPainter& dc) const
{
    const QRect r(0, 0, width(), height());
    dc.fillRect(r, Qt::white);
    if (m_drawer)
        m_drawer->Draw(dc, r);
}

QImage CSimpleDrawingWnd::render() const
{
    // At least 1 by 1, since QPainter cannot paint on an empty image.
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    QPainter dc(&image);
    paint(dc);
    return image;
}

void CSimpleDrawingWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    paint(dc);
}
