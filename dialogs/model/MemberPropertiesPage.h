#pragma once
// The "Properties" page of the member sheet: the section properties of the member's section at
// node 1, as the shape page left them, with the member's length and weight, read-only. In mode 3
// the boxes stay empty when the selected members have different sections. Labels of quantities
// the structure type does not use are greyed. It writes nothing and marks no copy flag.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CMember;
class CUnitsEditCtrl;

class TMemberPropertiesPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3122,
        IDC_AREA = 151,
        IDC_SHEAR_Y = 983,
        IDC_SHEAR_Z = 989,
        IDC_TORSION = 561,
        IDC_IY = 557,
        IDC_IZ = 559,
        IDC_SZ_PLUS = 993,
        IDC_SZ_MINUS = 991,
        IDC_SY_PLUS = 987,
        IDC_SY_MINUS = 985,
        IDC_LENGTH = 574,
        IDC_WEIGHT = 1087,
        IDC_NOTE = 1088,
        kBoxes = 12,
    };
    // The label of a box: its id + 10000.
    static int labelOf(int box) { return box + 10000; }
    static const int smHelpContext[];
    static const int smBoxes[kBoxes];

    TMemberPropertiesPage(CMember& member, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

private:
    void readValues();

    CMember& m_member;
    ETDialog m_mode;
    double m_value[kBoxes] = {};
    CUnitsEditCtrl* m_box[kBoxes];
};
