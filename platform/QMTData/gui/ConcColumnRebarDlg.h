#pragma once
// The bars of a concrete column: a number of longitudinal bars of one size. OK puts them into the
// parameters it was given; a count that is no whole number of bars from 0 to 99 is refused with
// a message and the dialog stays. Cancel changes nothing.
//
//     TConcColumnRebarDlg dlg(params, parent);
//     if (dlg.DoModal() == IDOK)
//         ... params.columnRebar is the new set
#include "toolkit/Dialog.h"

class CConcreteParameters;

class TConcColumnRebarDlg : public CDialog
{
    Q_OBJECT
public:
    enum : int { IDD = 3321, IDC_COUNT = 1001, IDC_SIZE = 1011 };

    TConcColumnRebarDlg(CConcreteParameters& params, QWidget* parent = nullptr);

    void OnOK() override;

private:
    CConcreteParameters& m_params;
};
