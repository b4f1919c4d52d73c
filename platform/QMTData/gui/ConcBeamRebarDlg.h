#pragma once
// The bars of a concrete beam: the top bars at the left end, the middle and the right end, the
// bottom bars in the middle and at the ends, the side bars (each a number of bars of one size)
// and the stirrup spacing. OK puts them into the parameters it was given; a count that is no whole
// number of bars from 0 to 99, or a stirrup spacing that is no length of 0 or more, is refused
// with a message and the dialog stays. Cancel changes nothing.
//
//     TConcBeamRebarDlg dlg(params, parent);
//     if (dlg.DoModal() == IDOK)
//         ... params.beamRebar and params.stirrupSpacing are the new ones
#include "toolkit/Dialog.h"

class CConcreteParameters;
class CUnitsEditCtrl;

class TConcBeamRebarDlg : public CDialog
{
    Q_OBJECT
public:
    // The count box of set k is IDC_COUNT + k, its size box IDC_SIZE + k (sets 0 to 5).
    enum : int { IDD = 3320, IDC_COUNT = 1001, IDC_SIZE = 1011, IDC_STIRRUP_SPACING = 1021 };

    TConcBeamRebarDlg(CConcreteParameters& params, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CConcreteParameters& m_params;
    CUnitsEditCtrl* m_spacing;
};
