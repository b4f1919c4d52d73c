#pragma once
// CNewNodeLoadDlg ("Create New Nodal Load(s)"): one load for every selected node (see
// CConcentratedLoadDlg). A direction change keeps the value typed for the kind it was typed for,
// so that switching back shows it again.
#include "dialogs/loads/ConcentratedLoadDlg.h"

class CNodalLoad;

class CNewNodeLoadDlg : public CConcentratedLoadDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 3083 };
    static const int smHelpContext[];

    CNewNodeLoadDlg(QWidget* parent, CNodalLoad& load);

    static void resetRemembered();

protected:
    QString selectionLine() const override;
    bool keepsTypedValue() const override { return true; }
};
