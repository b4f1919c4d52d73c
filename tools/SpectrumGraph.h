#pragma once
// CSpectrumGraph (9004): the chart of the spectrum held, acceleration Sa over period T, titled
// with the spectrum's title. Back returns to the page the curve came from; Finish appends a
// computed spectrum to the spectrum file (the wizard stays when the file refuses it) and closes
// the wizard; a spectrum loaded from the file is not written again.
#include "tools/ToolPage.h"

class QChartView;

class CSpectrumGraph : public CToolPage
{
    Q_OBJECT

public:
    enum : int { IDD = 9004, IDC_PLACEHOLDER = -1, IDC_CHART = 1001 };
    static const int smHelpContext[];

    CSpectrumGraph();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    // The chart shown; null before the page was first shown.
    QChartView* chart() const { return m_chart; }

private:
    QChartView* m_chart = nullptr;
};
