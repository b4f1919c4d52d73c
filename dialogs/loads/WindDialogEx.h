#pragma once
// CWindDialogEx ("Wind Loads (Directional Procedure) |  ASCE 7-10"): the advanced wind settings of
// a wind or ice case: the directionality factor Kd, the topographic effect of a hill or
// escarpment, the reduction factor of a large volume with openings and the air density. While the
// user types it shows the topographic factors K1, K2, K3 and Kzt, the reduction factor Ri and the
// coefficient of the velocity pressure formula. OK writes the inputs into the wind design it was
// built on; Cancel writes nothing.
#include "QMTData/ASCE_7_10_WindDesign.h"
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;

class CWindDialogEx : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3109,
        IDC_KD = 287,
        IDC_TOPOGRAPHIC = 1037,
        IDC_SHAPE = 1035,
        IDC_H = 1033,
        IDC_LH = 1034,
        IDC_X = 1036,
        IDC_TOPO_TEXT = 312,
        IDC_LARGE_VOLUME = 564,
        IDC_AOG = 713,
        IDC_VI = 549,
        IDC_RI_TEXT = 315,
        IDC_AIR = 255,
        IDC_DENSITY = 122,
        IDC_QZ_TEXT = 318,
    };
    static const int smHelpContext[];

    explicit CWindDialogEx(CASCE_7_10_WindDesign& wind);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The inputs as typed (unreadable values count as 0), on a copy of the wind design.
    CASCE_7_10_WindDesign typed() const;
    void showTopographic();
    void showRi();
    void showAirDensity();
    void enableGroups();

    CASCE_7_10_WindDesign& m_wind;
    CUnitsEditCtrl* m_kd = nullptr;
    CUnitsEditCtrl* m_h = nullptr;
    CUnitsEditCtrl* m_lh = nullptr;
    CUnitsEditCtrl* m_x = nullptr;
    CUnitsEditCtrl* m_aog = nullptr;
    CUnitsEditCtrl* m_vi = nullptr;
    CUnitsEditCtrl* m_density = nullptr;
};
