#pragma once
// The parametric shape dialog: makes a section one of the eleven standard shapes, chosen from a
// list and given by its dimensions (labels from stdDimName). OK checks the dimensions as the
// member shape page does (the edit's message, or the shape's: "I flange thickness is greater
// than half the depth." and the like) and keeps the dialog open while they are wrong; then the
// section it was given becomes that standard shape (its name, beta angle and stiffness factors
// kept). Cancel leaves the section as it was.
//
//     CProperty copy = section;
//     CParametricDlg dlg(copy, parent);
//     if (dlg.DoModal() == IDOK)
//         section = copy;
#include "toolkit/Dialog.h"

class CProperty;
class CUnitsEditCtrl;

class CParametricDlg : public CDialog
{
    Q_OBJECT
public:
    enum : int { IDD = 3312, IDC_TYPE = 1001, IDC_DIM1 = 1010 }; // boxes 1010..1013, labels 1020..1023

    explicit CParametricDlg(CProperty& section, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static int boxId(int box) { return IDC_DIM1 + box; }
    static int labelId(int box) { return IDC_DIM1 + 10 + box; }

private:
    void showType();

    CProperty& m_section;
    CUnitsEditCtrl* m_box[4];
    double m_dims[4] = {0, 0, 0, 0};
};
