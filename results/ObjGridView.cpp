#include "results/ObjGridView.h"

CObjGridView::CObjGridView(QWidget* parent) : QWidget(parent)
{
}

void CObjGridView::setReport(const CReport& report)
{
    m_report = std::make_unique<CReport>(report);
    update();
}

void CObjGridView::rebuildReport()
{
    update();
}

void CObjGridView::OnUpdate(CView*, LPARAM, CObject*)
{
    update();
}
