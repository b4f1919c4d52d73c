#pragma once
// CSpectrumIBC03 (9002): a design spectrum by IBC 2003/2006. For site classes A to E the user
// gives the mapped accelerations Ss and S1 and the page shows the site coefficients Fa and Fv and
// the coefficients SDS, SD1, T0 and Ts; for class F (a site-specific evaluation) the user types
// SDS, SD1, T0 and Ts. Next builds the curve up to the cutoff period and goes to the chart.
#include "tools/ToolPage.h"

class CUnitsEditCtrl;

class CSpectrumIBC03 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 9002,
        IDC_TITLE = 9018,
        IDC_CUTOFF = 9027,
        IDC_POINTS = 9028,
        IDC_SS_LABEL = 9036,
        IDC_S1_LABEL = 9037,
        IDC_SS = 9038,
        IDC_S1 = 9039,
        IDC_SITE_CLASS = 9040,
        IDC_FV = 9043,
        IDC_FA = 9044,
        IDC_T0_LABEL = 9045,
        IDC_T0 = 9046,
        IDC_TS_LABEL = 9047,
        IDC_TS = 9048,
        IDC_SDS = 9049,
        IDC_SD1 = 9050,
    };
    static const int smHelpContext[];

    CSpectrumIBC03();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    void OnSiteClassChanged();
    void UpdateFactors();

    int m_siteClass = 0; // 0 to 5: classes A to F
    double m_Ss = 0, m_S1 = 0, m_Fa = 0, m_Fv = 0, m_SMS = 0, m_SM1 = 0, m_SDS = 0, m_SD1 = 0, m_T0 = 0, m_Ts = 0;

private:
    // Takes over the value of an edit that holds a valid one.
    static void takeValid(CUnitsEditCtrl* edit, double& value);
    void takeSiteSpecificValues();
    // A refusal: the message, and the page stays.
    LRESULT refuse(const QString& text);

    CUnitsEditCtrl* m_cutoff;
    CUnitsEditCtrl* m_points;
    CUnitsEditCtrl* m_ss;
    CUnitsEditCtrl* m_s1;
    CUnitsEditCtrl* m_t0;
    CUnitsEditCtrl* m_ts;
    CUnitsEditCtrl* m_sds;
    CUnitsEditCtrl* m_sd1;
};

// The most intervals of the falling branch a code page accepts.
constexpr int SpectrumMostIntervals = 1000;
