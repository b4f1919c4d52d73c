#pragma once
// CNewSideLoadDlg ("Create New Side Load(s)"): one load for every selected area side (see
// CConcentratedLoadDlg). A direction change shows the remembered value of the new kind.
#include "dialogs/loads/ConcentratedLoadDlg.h"

class CAreaSideLoad;

class CNewSideLoadDlg : public CConcentratedLoadDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 3111 };
    static const int smHelpContext[];

    CNewSideLoadDlg(QWidget* parent, CAreaSideLoad& load);

    static void resetRemembered();

protected:
    QString selectionLine() const override;
    bool keepsTypedValue() const override { return false; }
};
