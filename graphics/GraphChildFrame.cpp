#include "graphics/GraphChildFrame.h"

#include "results/GraphView.h"

CGraphChildFrame::CGraphChildFrame(CGraphView* view, QWidget* parent) : QMdiSubWindow(parent), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
}
