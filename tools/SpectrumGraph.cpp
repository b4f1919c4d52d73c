#include "tools/SpectrumGraph.h"

#include "toolkit/PropertySheet.h"
#include "tools/ResponseSpectrum.h"
#include "tools/SpectrumFile.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

const int CSpectrumGraph::smHelpContext[] = {IDC_PLACEHOLDER, 925, IDC_CHART, 925, 0, 0};

CSpectrumGraph::CSpectrumGraph() : CToolPage(IDD, QStringLiteral("Response Spectrum Generator"), smHelpContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

BOOL CSpectrumGraph::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    delete m_chart;

    auto* series = new QLineSeries;
    series->setName(g_SpectrumTitle);
    const size_t count = std::min(g_SpectrumPeriods.size(), g_SpectrumAccelerations.size());
    double largest = 0, longest = 0;
    for (size_t i = 0; i < count; ++i) {
        series->append(g_SpectrumPeriods[i], g_SpectrumAccelerations[i]);
        largest = std::max(largest, g_SpectrumAccelerations[i]);
        longest = std::max(longest, g_SpectrumPeriods[i]);
    }
    series->setPointsVisible(true);
    series->setPen(QPen(QColor(0, 0, 255), 2));

    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(g_SpectrumTitle);
    chart->legend()->hide();
    chart->setBackgroundBrush(QColor(0xC0, 0xC0, 0xC0));
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Period, T"));
    x->setRange(0, longest > 0 ? longest : 1);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Response Acceleration, Sa"));
    y->setRange(0, largest > 0 ? largest * 1.05 : 1);
    for (QValueAxis* axis : {x, y}) {
        axis->setGridLineVisible(true);
        axis->setLabelFormat(QStringLiteral("%.2f"));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);

    m_chart = new QChartView(chart, this);
    m_chart->setRenderHint(QPainter::Antialiasing);
    SetDlgCtrlID(m_chart, IDC_CHART);
    layout()->addWidget(m_chart);
    return CToolPage::OnSetActive();
}

LRESULT CSpectrumGraph::OnWizardBack()
{
    return g_SpectrumBackPage;
}

BOOL CSpectrumGraph::OnWizardFinish()
{
    if (!g_SpectrumPending)
        return TRUE;
    return AppendSpectrumEntry(g_SpectrumTitle, g_SpectrumPeriods, g_SpectrumAccelerations) ? TRUE : FALSE;
}
