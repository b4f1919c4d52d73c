#pragma once
// CChangeSpringDialog ("Adjust Spring Stiffness"): a multiplier and increments of the axial and the
// rotational stiffness for the selected springs (new stiffness = old stiffness x multiplier +
// increment). It only collects the values; Adjust Spring Stiffness applies them. An increment is
// offered only for a kind of spring the selection holds with a finite stiffness.
#include "toolkit/Dialog.h"

class CUnitsEditCtrl;

class CChangeSpringDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 10116,
        IDC_MULTIPLIER = 1150,
        IDC_AXIAL = 1151,
        IDC_ROTATIONAL = 1152,
        IDC_AXIAL_LABEL = 1153,
        IDC_ROTATIONAL_LABEL = 1154,
    };

    CChangeSpringDialog(bool axialEnabled, bool rotationalEnabled, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    double multiplier() const { return m_multiplier; }
    double axialIncrement() const { return m_axialIncrement; }
    double rotationalIncrement() const { return m_rotationalIncrement; }

private:
    bool m_axialEnabled;
    bool m_rotationalEnabled;
    double m_multiplier = 1.0;
    double m_axialIncrement = 0.0;
    double m_rotationalIncrement = 0.0;
    CUnitsEditCtrl* m_multiplierEdit = nullptr;
    CUnitsEditCtrl* m_axialEdit = nullptr;
    CUnitsEditCtrl* m_rotationalEdit = nullptr;
};
