#include "tools/SpectrumGraph.h"

#include "QMTCore/gui/AxisTicks.h"
#include "toolkit/PropertySheet.h"
#include "tools/ResponseSpectrum.h"
#include "tools/SpectrumFile.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The most divisions of the period and the acceleration axes.
constexpr int kPeriodDivisions = 8;
constexpr int kAccelerationDivisions = 6;
// The room about an axis title along the axis (the chart's padding on either side, and a little),
// and the lines of text the chart takes above and below its plot.
constexpr double kTitleRoom = 24.0;
constexpr double kLinesAround = 9.0;
} // namespace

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
    series->setName(CSpectrumWizardState::kept().spectrum.title);
    const size_t count = std::min(CSpectrumWizardState::kept().spectrum.periods.size(),
                                  CSpectrumWizardState::kept().spectrum.accelerations.size());
    double largest = 0, longest = 0;
    for (size_t i = 0; i < count; ++i) {
        series->append(CSpectrumWizardState::kept().spectrum.periods[i],
                       CSpectrumWizardState::kept().spectrum.accelerations[i]);
        largest = std::max(largest, CSpectrumWizardState::kept().spectrum.accelerations[i]);
        longest = std::max(longest, CSpectrumWizardState::kept().spectrum.periods[i]);
    }
    series->setPointsVisible(true);
    series->setPen(QPen(QColor(0, 0, 255), 2));

    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(CSpectrumWizardState::kept().spectrum.title);
    chart->legend()->hide();
    chart->setBackgroundBrush(QColor(0xC0, 0xC0, 0xC0));
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    // Axes of round ticks and whole labels (CAxisTicks).
    auto* x = new QCategoryAxis;
    x->setTitleText(QStringLiteral("Period, T"));
    x->setRange(0, longest > 0 ? longest : 1);
    auto* y = new QCategoryAxis;
    y->setTitleText(QStringLiteral("Response Acceleration, Sa"));
    y->setRange(0, largest > 0 ? largest * 1.05 : 1);
    for (QCategoryAxis* axis : {x, y})
        axis->setGridLineVisible(true);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    CAxisTicks::follow(x, chart, Qt::Horizontal, kPeriodDivisions);
    CAxisTicks::follow(y, chart, Qt::Vertical, kAccelerationDivisions);

    m_chart = new QChartView(chart, this);
    m_chart->setRenderHint(QPainter::Antialiasing);
    // The acceleration axis' title stands along the plot, which is to be as tall as the title is
    // long or the chart cuts the title short: the page asks for that height and the room the
    // chart takes above and below its plot (its title, the period axis' numbers and title, and
    // the margins, about nine lines of text).
    QTextDocument title; // measured as the chart measures it
    title.setDocumentMargin(0.5);
    title.setDefaultFont(y->titleFont());
    title.setPlainText(y->titleText());
    const double line = QFontMetricsF(y->titleFont()).height();
    m_chart->setMinimumHeight(int(std::ceil(title.size().width() + kTitleRoom + kLinesAround * line)));
    SetDlgCtrlID(m_chart, IDC_CHART);
    layout()->addWidget(m_chart);
    return CToolPage::OnSetActive();
}

LRESULT CSpectrumGraph::OnWizardBack()
{
    return CSpectrumWizardState::kept().backPage;
}

BOOL CSpectrumGraph::OnWizardFinish()
{
    if (!CSpectrumWizardState::kept().pending)
        return TRUE;
    return AppendSpectrumEntry(CSpectrumWizardState::kept().spectrum.title,
                               CSpectrumWizardState::kept().spectrum.periods,
                               CSpectrumWizardState::kept().spectrum.accelerations)
        ? TRUE
        : FALSE;
}
