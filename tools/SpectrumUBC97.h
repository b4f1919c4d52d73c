#pragma once
// CSpectrumUBC97 (9001): a design spectrum by UBC 1997. The zone, the soil profile and, in zone 4,
// the seismic source type and its distance give the seismic coefficients Ca and Cv (zone 4 through
// the near-source factors Na and Nv). The cutoff period is kept at least 1.1 Cv/(2.5 Ca). Next
// builds the curve and goes to the chart.
#include "tools/ToolPage.h"

class CUnitsEditCtrl;

class CSpectrumUBC97 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 9001,
        IDC_TITLE = 9018,
        IDC_ZONE = 9019,
        IDC_SOIL = 9021,
        IDC_SOURCE = 9023,
        IDC_CA = 9025,
        IDC_CV = 9026,
        IDC_CUTOFF = 9027,
        IDC_POINTS = 9028,
        IDC_DISTANCE = 9030,
        IDC_DISTANCE_LABEL = 9032,
        IDC_NA = 9033,
        IDC_NV = 9034,
        IDC_KM = 9035,
    };

    CSpectrumUBC97();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    void OnSelectionChanged();
    void OnDistanceChanged();
    void UpdateCoefficients();

    int m_zone = 0;   // 0 to 4: zones 1, 2A, 2B, 3, 4
    int m_soil = 0;   // 0 to 4: profiles Sa to Se
    int m_source = 0; // 0 to 2: source types A to C
    double m_Na = 1.0, m_Nv = 1.0, m_Ca = 0, m_Cv = 0;

private:
    LRESULT refuse(const QString& text);

    CUnitsEditCtrl* m_cutoff;
    CUnitsEditCtrl* m_points;
    CUnitsEditCtrl* m_distance;
};
