#pragma once
// CLoadScaleDialog ("Scale Loads"): the factor M and the added term A with which the Scale Loads
// command adjusts the selected loads of a service case: new magnitude = M * old magnitude + A. The
// dialog changes nothing itself. A can be given only when every selected load the command adjusts
// has a magnitude of the same unit kind (a force added to a load per length would mean nothing);
// otherwise only M. Both must be numbers, and not both zero.
#include "dialogs/framework/BVDialog.h"

class CLoad;
class CServiceCase;
class CUnitsEditCtrl;

class CLoadScaleDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3067, IDC_FACTOR = 1001, IDC_ADD = 1002, IDC_FORMULA = 1003 };
    static const int smHelpContext[];

    CLoadScaleDialog(QWidget* parent, CServiceCase& lc);

    BOOL OnInitDialog() override;
    void OnOK() override;

    double factor() const { return m_factor; }
    double addend() const { return m_addend; }
    bool canAdd() const { return m_canAdd; }

    // The unit kind (ETUnit) of what scaling changes in a load; 0 when scaling leaves the load
    // alone (an ASCE 7 wind load computes its own magnitude); -1 when its values are of more than
    // one kind (the forces and moments of a rigid-diaphragm load).
    static int unitKind(const CLoad& load);
    // The one unit kind shared by every selected load of the case that scaling changes; -1 when
    // they differ or none is selected.
    static int sharedUnitKind(const CServiceCase& lc);

private:
    CServiceCase& m_case;
    double m_factor = 1.0;
    double m_addend = 0.0;
    bool m_canAdd = false;
    CUnitsEditCtrl* m_factorEdit = nullptr;
    CUnitsEditCtrl* m_addEdit = nullptr;
};
