#pragma once
// CCustomBlobDialog ("New Custom 'Blob' Shape"): a member section given by its section properties
// alone: area, inertias, torsion constant, four section moduli and two shear areas. On OK the new
// section is assigned to the CProperty given; the dialog never touches the model. A new section
// needs a name no section of the model has; an edited one keeps its name. Unreadable or negative
// values are refused with a message and the dialog stays open. The values last accepted are
// offered for the next new section (resetRemembered for tests).
#include "toolkit/Dialog.h"

class CProperty;
class CUnitsEditCtrl;

class CCustomBlobDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3006,
        IDC_NAME = 1300,
        IDC_AREA = 1301, // then Iz, Iy, J, Sz (+y), Sz (-y), Sy (+z), Sy (-z), shear z, shear y
        IDC_SHEAR_NOTE = 1320,
        IDC_LABEL = 1330, // + the index of the value
    };
    static constexpr int valueCount = 10;

    CCustomBlobDialog(QWidget* parent, CProperty& property, bool edit);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static void resetRemembered();

private:
    CProperty& m_property;
    bool m_edit;
    CUnitsEditCtrl* m_value[valueCount];
};
